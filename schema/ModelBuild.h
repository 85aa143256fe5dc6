#pragma once
// Shorthand for writing the model: C("Naam", Text, 50).req().by("UpdateKlanten7").
#include "schema/Model.h"
#include "schema/Widths.h"

#include <initializer_list>

namespace schema::build {

struct C {
    Column c;
    C(const char* name, ColType t, int w = 0)
    {
        c.name = QString::fromLatin1(name);
        c.type = t;
        c.width = w;
        // A yes/no field reads false until written, as in the original engine.
        if (t == ColType::Boolean)
            c.defaultValue = false;
    }
    C& req() { c.required = true; return *this; }
    C& def(const db::Value& v) { c.defaultValue = v; return *this; }
    C& by(const char* step) { c.createdBy = QString::fromLatin1(step); return *this; }
};

// The key is the auto-increment column; the table is created by its key's step.
Table table(const char* name, std::initializer_list<C> cols, const char* primaryIndexName = "");

void addTablesAtoJ(QVector<Table>& out);
void addTablesKtoZ(QVector<Table>& out);
void addIndexes(QVector<Index>& out);
void addRelations(QVector<Relation>& out);
void addSeeds(QVector<SeedRow>& out);
// The Belgian postcodes (Gemeenten), starter rows.
void addPostcodes(QVector<SeedRow>& out);

} // namespace schema::build
