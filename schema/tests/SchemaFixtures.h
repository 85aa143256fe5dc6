/*
 * Fills a dossier with linked test rows, runs its views and tries its relations by inserting and
 * deleting. Both engines go through the same helpers: put and putKey do the inserts, and
 * insertMinimal reads the model to make a row for a table it knows nothing else about. addFewRows
 * counts on a seeded dossier, as its rows point at low ids it does not insert. Failures are
 * recorded through gtest, so the helpers belong inside a running test.
 */
#pragma once
// Shared by the file and the server tests of the layout: a few rows of every kind the
// stored queries read, and a generic check of every relation of the model.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowWriter.h"
#include "schema/Model.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace schemafixtures {

using Values = QVector<QPair<QString, db::Value>>;

// True as a yes/no column takes it: -1 on SQLite and 1 elsewhere. A query that must work on both
// has to test for not zero, since a test for 1 would miss the SQLite rows.
inline int yes(db::Connection& c) { return c.provider() == db::Provider::SQLite ? -1 : 1; }

// Builds one placeholder per column and binds the values in the same order, so Code and Bedrag
// give INSERT INTO T (Code, Bedrag) VALUES (?, ?). Names go into the text unquoted, so they must
// be plain names from the tests or the model.
inline void put(db::Connection& c, const QString& table, const Values& values)
{
    QStringList cols, marks;
    db::Params params;
    for (const auto& [name, v] : values) {
        cols << name;
        marks << "?";
        params << v;
    }
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(", "), marks.join(", ")), params);
}

// The same, returning the key the row got (`key` "" = the table's name plus "ID").
inline qint64 putKey(db::Connection& c, const QString& table, const Values& values, const QString& key = {})
{
    db::RowValues row;
    for (const auto& [name, v] : values)
        row.append({name, v});
    return db::insertRow(c, table, row, key).toLong();
}

inline qint64 count(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return c.scalar(sql, p).toLong();
}

// A year, a month, a customer and a supplier with a sales and a purchase document, their
// payments through a bank statement and a miscellaneous entry, open suspense items, an
// article and a delivery address. Keys from 100, clear of the seed rows (the municipality
// from 5000, past the shipped postcodes).
inline void addFewRows(db::Connection& c)
{
    // Masters go in before their details, since a row that names a missing master is refused.
    const int t = yes(c);
    const QDate jan(2026, 1, 1);
    put(c, "Boekjaren", {{"BoekjarenID", 100}, {"Boekjaar", 2026}, {"Afgesloten", 0}, {"Startnr_Verkoopfacturen", 1},
                         {"Actueelnr_Verkoopfacturen", 2}});
    put(c, "Boekmaanden", {{"BoekmaandenID", 100}, {"BoekjarenID", 100}, {"Boekmaand", jan}, {"Afgesloten", 0}});
    put(c, "Gemeenten", {{"GemeentenID", 5000}, {"Postnr", "9000"}, {"Gemeente", "GENT"}, {"Hoofdgemeente", t}});
    put(c, "KlantenGroepen1", {{"KlantenGroepen1ID", 100}, {"Groep1", "A"}, {"Omschrijving", "Groep A"}});
    put(c, "Klanten", {{"KlantenID", 100}, {"Refnr", 10}, {"Naam", "Janssens"}, {"StrippedNaam", "JANSSENS"},
                       {"Aanhef", "Mevrouw"}, {"LandenID", 1}, {"GemeentenID", 5000}, {"KlantenGroepen1ID", 100},
                       {"ISOcode", "BE"}, {"BTWnr", "0123-456-789"}, {"Status", 1}, {"TalenID", 1}});
    put(c, "KlantenAdministratie", {{"KlantenAdministratieID", 100}, {"KlantenID", 100}});
    put(c, "KlantenLeveringsadressen", {{"KlantenLeveringsadressenID", 100}, {"KlantenID", 100}, {"Naam", "Depot"},
                                        {"Adres", "Kaai 1"}, {"Woonplaats", "Gent"}});
    put(c, "Leveranciers", {{"LeveranciersID", 100}, {"Refnr", 20}, {"Naam", "Peeters"}, {"StrippedNaam", "PEETERS"},
                            {"LandenID", 3}, {"Woonplaats", "Köln"}, {"Status", 1}, {"TalenID", 1}});
    put(c, "Dagboeken", {{"DagboekenID", 100}, {"Code", "BNK"}, {"Omschrijving", "Bank"}, {"RekeningenID", 18}});

    // The sale of 121.0 is the sum of its two lines, 100.0 and 21.0. The entries further down pay
    // 60.5 and 10.0 of it, which leaves 50.5, so Openstaand stays set.
    put(c, "VerkoopboekMaster", {{"VerkoopboekMasterID", 100}, {"DagboekenID", 1}, {"BoekmaandenID", 100}, {"Factuurnr", 1},
                                 {"KlantenID", 100}, {"Datum", QDate(2026, 1, 10)}, {"Vervaldag", QDate(2026, 2, 9)},
                                 {"Bedrag", 121.0}, {"Soort", "F"}, {"DocumentTypesID", 1}, {"Openstaand", t},
                                 {"AangiftePeriode", jan}});
    put(c, "VerkoopboekDetail", {{"VerkoopboekDetailID", 100}, {"VerkoopboekMasterID", 100}, {"RekeningenID", 25},
                                 {"BTWvoetenPerCode_VerkoopID", 4}, {"Bedrag", 100.0}, {"Info", ""}});
    put(c, "VerkoopboekDetail", {{"VerkoopboekDetailID", 101}, {"VerkoopboekMasterID", 100}, {"RekeningenID", 12},
                                 {"Bedrag", 21.0}, {"Info", ""}});
    // This document gets no lines and no payment. The test of the rebuilds adds a line to it and
    // then deletes the document to see the cascade.
    put(c, "VerkoopboekMaster", {{"VerkoopboekMasterID", 101}, {"DagboekenID", 6}, {"BoekmaandenID", 100}, {"Factuurnr", 1},
                                 {"KlantenID", 100}, {"Datum", QDate(2026, 1, 12)}, {"Bedrag", 50.0}, {"Openstaand", t},
                                 {"DocumentTypesID", 3}});
    // The purchase of 60.5 is 50.0 plus 10.5. It is paid in two parts, 30.0 through the statement
    // and 30.5 through the miscellaneous entry, so Openstaand is 0 here.
    put(c, "InkoopboekMaster", {{"InkoopboekMasterID", 100}, {"DagboekenID", 2}, {"BoekmaandenID", 100}, {"Factuurnr", 1},
                                {"LeveranciersID", 100}, {"Datum", QDate(2026, 1, 5)}, {"Vervaldag", QDate(2026, 1, 15)},
                                {"Bedrag", 60.5}, {"Soort", "F"}, {"DocumentTypesID", 1}, {"Openstaand", 0},
                                {"StatusOverschrijving", 0}});
    put(c, "InkoopboekDetail", {{"InkoopboekDetailID", 100}, {"InkoopboekMasterID", 100}, {"RekeningenID", 21},
                                {"BTWvoetenPerCode_InkoopID", 4}, {"Bedrag", 50.0}});
    put(c, "InkoopboekDetail", {{"InkoopboekDetailID", 101}, {"InkoopboekMasterID", 100}, {"RekeningenID", 5}, {"Bedrag", 10.5}});
    put(c, "InkoopboekMaster", {{"InkoopboekMasterID", 101}, {"DagboekenID", 7}, {"BoekmaandenID", 100}, {"Factuurnr", 1},
                                {"LeveranciersID", 100}, {"Datum", QDate(2026, 1, 6)}, {"Bedrag", 20.0}, {"Openstaand", t}});

    put(c, "FinancieelMaster", {{"FinancieelMasterID", 100}, {"DagboekenID", 100}, {"BoekmaandenID", 100},
                                {"Uittrekselnr", 1}, {"Datum", QDate(2026, 1, 20)}, {"Dagsaldo", 0.0}, {"Vorig_saldo", 0.0}});
    // The amount is the net of the two detail rows below: 60.5 received less 30.0 paid is 30.5.
    put(c, "FinancieelSubmaster", {{"FinancieelSubmasterID", 100}, {"FinancieelMasterID", 100}, {"Bedrag", 30.5}});
    put(c, "FinancieelDetail", {{"FinancieelDetailID", 100}, {"FinancieelSubmasterID", 100}, {"Datum", QDate(2026, 1, 20)},
                                {"Categorie", "K"}, {"Bedrag", 60.5}, {"VerkoopboekMasterID", 100}, {"Openstaand", 0}});
    put(c, "FinancieelDetail", {{"FinancieelDetailID", 101}, {"FinancieelSubmasterID", 100}, {"Datum", QDate(2026, 1, 20)},
                                {"Categorie", "L"}, {"Bedrag", -30.0}, {"InkoopboekMasterID", 100}, {"Openstaand", 0}});
    put(c, "DiversDagboekMaster", {{"DiversDagboekMasterID", 100}, {"DagboekenID", 3}, {"BoekmaandenID", 100},
                                   {"Datum", QDate(2026, 1, 25)}, {"Volgnr", 1}});
    put(c, "DiversDagboekDetail", {{"DiversDagboekDetailID", 100}, {"DiversDagboekMasterID", 100}, {"Categorie", "K"},
                                   {"Bedrag", 10.0}, {"Debet_Credit", "C"}, {"VerkoopboekMasterID", 100}});
    put(c, "DiversDagboekDetail", {{"DiversDagboekDetailID", 101}, {"DiversDagboekMasterID", 100}, {"Categorie", "L"},
                                   {"Bedrag", 30.5}, {"Debet_Credit", "D"}, {"InkoopboekMasterID", 100}});
    put(c, "DiversDagboekDetail", {{"DiversDagboekDetailID", 102}, {"DiversDagboekMasterID", 100}, {"Categorie", "R"},
                                   {"Bedrag", 40.5}, {"Debet_Credit", "C"}, {"RekeningenID", 18}, {"Openstaand", t}});

    put(c, "ArtikelsGroepen", {{"ArtikelsGroepenID", 100}, {"Groep", "GRP"}, {"Omschrijving", "Groep"}});
    // put stores just what it is given, so the stripped columns are spelled out by hand: a-1
    // becomes A1, and the description below loses its space.
    put(c, "Artikels", {{"ArtikelsID", 100}, {"Artikelcode", "a-1"}, {"StrippedArtikelcode", "A1"}, {"ArtikelsGroepenID", 100},
                        {"LeveranciersID", 100}, {"BTWcodes_VerkoopID", 4}, {"Verkoopprijs", 10.0}, {"Status", 1}});
    put(c, "ArtikelsOmschrijvingen", {{"ArtikelsOmschrijvingenID", 100}, {"ArtikelsID", 100}, {"TalenID", 1},
                                      {"Omschrijving", "Artikel een"}, {"StrippedOmschrijving", "ARTIKELEEN"}});
}

// Inserts a row holding only what the table requires (plus `fixed`) and returns its key.
// A required reference takes an existing row of its table, or a new one.
inline qint64 insertMinimal(db::Connection& c, const schema::Model& m, const QString& tableName, const Values& fixed = {})
{
    // One counter for all calls in the process, so the generated texts differ (1, 2, 3 and on) and
    // do not collide with one another on a unique text column.
    static int serial = 0;
    const schema::Table* t = m.table(tableName);
    Values v = fixed;
    // Looks in v, not in fixed, so it sees the caller's values along with those added so far.
    // Names are matched with sameName, as the model's spelling and the caller's may differ.
    auto given = [&](const QString& col) {
        for (const auto& p : v)
            if (schema::sameName(p.first, col))
                return true;
        return false;
    };
    for (const schema::Column& col : t->columns) {
        if (!col.required || !col.defaultValue.isEmpty() || given(col.name))
            continue;
        db::Value x;
        switch (col.type) {
        case schema::ColType::Text:
        case schema::ColType::Memo: x = QString::number(++serial); break;
        case schema::ColType::Double:
        case schema::ColType::Currency: x = 1.0; break;
        case schema::ColType::Date: x = QDate(2026, 1, 1); break;
        case schema::ColType::Boolean: x = 0; break;
        default: {
            // 1 serves for a number without a relation. For a reference the loop below replaces
            // it; with two relations on one column the later one decides.
            x = 1;
            for (const schema::Relation& r : m.relations)
                if (schema::sameName(r.foreignTable, t->name) && schema::sameName(r.foreignField, col.name)) {
                    // min over an empty table is NULL, not an error, and that is the sign that a
                    // master row has to be made first.
                    db::Value have = c.scalar(QStringLiteral("SELECT min(%1) FROM %2").arg(r.field, r.table));
                    // The call repeats itself up the chain of required references until it meets a
                    // table that has a row or needs no reference.
                    x = have.isNullOrEmpty() ? db::Value(insertMinimal(c, m, r.table)) : have;
                }
        }
        }
        v << qMakePair(col.name, x);
    }
    // A table without a primary key has nothing to return, so the caller gets 0, which is not a
    // usable key.
    if (!t->primaryKey.isEmpty())
        return putKey(c, t->name, v, t->primaryKey);
    put(c, t->name, v);
    return 0;
}

// Every relation of the model: a cascading one deletes the detail row with its master,
// any other refuses to delete a master that still has a detail row.
inline void checkEveryRelation(db::Connection& c, const schema::Model& m)
{
    for (const schema::Relation& r : m.relations) {
        SCOPED_TRACE(r.name.toStdString());
        // The key that comes back is used as the value of r.field, so this works for relations
        // that point at the primary key of their master.
        const qint64 parent = insertMinimal(c, m, r.table);
        insertMinimal(c, m, r.foreignTable, {{r.foreignField, parent}});
        const QString children = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(r.foreignTable, r.foreignField);
        const QString delParent = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(r.table, r.field);
        if (r.cascadeDelete) {
            c.execute(delParent, {parent});
            EXPECT_EQ(count(c, children, {parent}), 0);
        } else {
            try {
                c.execute(delParent, {parent});
                ADD_FAILURE() << "a master with lines was deleted";
            } catch (const db::Error& e) {
                // The number is checked too, so a failure for another reason, such as a faulty
                // statement, does not pass as a refusal.
                EXPECT_EQ(e.number(), db::err::Constraint) << e.description().toStdString();
            }
            EXPECT_EQ(count(c, children, {parent}), 1);
            c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(r.foreignTable, r.foreignField), {parent});
            c.execute(delParent, {parent});
        }
        // A line must name an existing master.
        EXPECT_THROW(insertMinimal(c, m, r.foreignTable, {{r.foreignField, 987654}}), db::Error);
    }
}

// Row counts of every view the engine has, by lower-case name.
inline QMap<QString, qint64> viewCounts(db::Connection& c, const schema::Model& m)
{
    QMap<QString, qint64> out;
    for (const schema::StoredQuery& q : m.queries) {
        // SQLite has a view only if its own text is filled; the server also counts a view that has
        // just the SQLite text.
        const bool here = c.provider() == db::Provider::SQLite ? !q.sqlite.trimmed().isEmpty()
                                                               : !(q.postgres + q.sqlite).trimmed().isEmpty();
        if (!here)
            continue;
        SCOPED_TRACE(q.name.toStdString());
        try {
            // A view that fails is reported and left out of the map, and the loop goes on so that
            // one run names the other failing views too.
            out[q.name.toLower()] = c.query("SELECT * FROM " + q.name).recordCount();
        } catch (const db::Error& e) {
            ADD_FAILURE() << q.name.toStdString() << ": " << e.description().toStdString();
        }
    }
    return out;
}

// Gives an empty string when the file can't be opened, so a comparison fails instead of stopping.
// Line ends are kept as stored, and a file with other line ends will not compare equal.
inline QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// A dossier of its own, copied from the template.
inline QString copyTemplate(const testsupport::TempFolder& dir, const QString& name = "Velora.mdb")
{
    const QString path = dir.file(name);
    // QFile::copy does not overwrite, so an earlier file of that name has to go first.
    QFile::remove(path);
    if (!QFile::copy(testsupport::templatePath(), path))
        ADD_FAILURE() << "no template at " << testsupport::templatePath().toStdString();
    return "PROVIDER=SQLite; Data Source=" + path + ";";
}

} // namespace schemafixtures
