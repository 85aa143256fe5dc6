#pragma once
// What one step works with: the dossier connection, the layout editor (file dossiers), the
// model, and the generic work that brings the model's objects of the step into the database.
#include "platform/schema/Editor.h"
#include "schema/Model.h"
#include "schema/upgrade/Steps.h"

#include <optional>

namespace db {
class Connection;
}

namespace upgrade {

class StepRun {
public:
    StepRun(db::Connection& c, const QString& step, RunResult* result);

    db::Connection& c;
    const schema::Model& m;
    const QString step;
    RunResult* result;

    bool fileDossier() const { return ed_.has_value(); }
    schema::Editor& ed();
    int yes() const;                          // the stored true: -1 file, 1 server

    // Throws when a test asked this step to fail at `point`.
    void fault(const QString& point);

    // Everything the model records under this step's name that the database lacks.
    // Returns the columns ("Table.Column") and tables it added.
    struct Made {
        QStringList tables;
        QStringList columns;
        bool added(const QString& table, const QString& column) const;
        bool addedTable(const QString& table) const;
    };
    Made ensureModel();
    // ensureModel, then whether this run added the column: only that run fills it (past the
    // test's "data" fault point).
    bool ensureModelAdding(const QString& table, const QString& column);

    // One model table as far as this step and the steps before it make it.
    void createModelTable(const QString& table);
    // The column's type, width, required and default as the model has them, in one rebuild
    // of the table for all the listed columns. Missing columns are passed over.
    void align(const QString& table, const QStringList& columns);
    void ensureIndex(const schema::Index& i);
    void ensureRelation(const schema::Relation& r);
    // Relations of one many-side table, in one rebuild. `rowsChecked`: the step has just found
    // inside its transaction that the rows name only rows that exist (see Editor::changeTable).
    void ensureRelations(const QVector<schema::Relation>& relations, bool rowsChecked = false);
    void ensureQuery(const QString& name);
    void ensureSeeds(const QString& table, const QString& createdBy);

    void note(const QString& text);

private:
    // The rows of the many side hold a value that names no row of the one side.
    bool brokenByRows(const schema::Relation& r);
    std::optional<schema::Editor> ed_;
};

} // namespace upgrade
