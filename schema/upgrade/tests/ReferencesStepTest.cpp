// The update that makes every reference of the layout, on a dossier from before it whose rows
// name what is not there: one row for each of its relations and one of an older step's, beside
// 0s the program has always read as none. On both engines, through the whole update.
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/RowNames.h"
#include "platform/db/Recordset.h"
#include "platform/db/References.h"
#include "platform/schema/Editor.h"
#include "platform/ui/ScriptedResponder.h"
#include "schema/Model.h"
#include "schema/upgrade/Steps.h"
#include "schema/upgrade/Upgrade.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Engines.h"
#include "tests/support/OlderDossier.h"

#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

using namespace schema;

namespace {

// One relation's planted row: the value it names that is not there.
struct Planted {
    Relation r;
    qint64 row = 0;
    qint64 value = 0;
    bool operator==(const Planted& o) const { return r.name == o.r.name; }
};

// The relations the update makes on this dossier: its own and one an older step left out.
bool made(const Relation& r)
{
    return r.createdBy == QLatin1String("UpdateReferenties") || r.name == QLatin1String("DossierDagboeken");
}

class ReferencesStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::g.glngVersienummer = 812;
        core::SetProgramFolder(QFileInfo(testsupport::templatePath()).absolutePath());
        core::InstallRowNames();
        d.activate();
        if (testsupport::onServer()) {
            core::g.gstrPath = data.path();     // the side databases land here
            core::g.gstrDossierMap.clear();
        }
        c = d.connect();
        testsupport::dropRelations(c, made);
    }

    // A row of `table` with `values` and every other required column filled, the other
    // columns that name a row left empty.
    qint64 plant(const QString& table, const QVector<QPair<QString, db::Value>>& values)
    {
        const Model& m = dossierModel();
        const Table* t = m.table(table);
        QStringList cols, marks;
        db::Params p;
        auto add = [&](const QString& col, const db::Value& v) {
            cols << col;
            marks << QStringLiteral("?");
            p << v;
        };
        for (const auto& [col, v] : values)
            add(col, v);
        for (const Column& col : t->columns) {
            bool given = false;
            for (const auto& [name, v] : values)
                given = given || sameName(name, col.name);
            if (given || !col.required || col.type == ColType::AutoKey || !col.defaultValue.isEmpty())
                continue;
            ++counter;
            db::Value v;
            for (const Relation& r : m.relations)
                if (sameName(r.foreignTable, table) && sameName(r.foreignField, col.name))
                    v = c.scalar(QStringLiteral("SELECT MIN(%1) FROM %2").arg(r.field, r.table));
            if (!v.isNullOrEmpty()) {
            } else if (col.type == ColType::Text || col.type == ColType::Memo) {
                v = db::Value(QStringLiteral("r%1").arg(counter).right(col.width > 0 ? col.width : 10));
            } else if (col.type == ColType::Boolean) {
                v = testsupport::onServer() ? db::Value(false) : db::Value(0);
            } else if (col.type == ColType::Date) {
                v = db::Value(QDate(2031, 1, 1).addDays(counter));
            } else {
                v = db::Value(counter);
            }
            add(col.name, v);
        }
        return c.insertReturningKey(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t->name, cols.join(", "), marks.join(", ")),
                                    p, t->primaryKey);
    }

    upgrade::RunResult update()
    {
        ui::ScriptedScope s(false);
        upgrade::RunResult r;
        if (testsupport::onServer()) {
            db::Connection sc = d.connect();
            upgrade::runServerUpgrade(sc, QFileInfo(testsupport::serverScriptPath()).absolutePath(), &r);
        } else {
            r = upgrade::runUpgrade();
        }
        EXPECT_TRUE(r.ok()) << (r.failures.isEmpty() ? "" : r.failures.first().message.toStdString());
        EXPECT_TRUE(s->messages().isEmpty());
        return r;
    }

    bool hasRelation(const Relation& r)
    {
        if (testsupport::onServer())
            return c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_constraint WHERE contype = 'f' AND conname = ? AND "
                                           "conrelid = to_regclass(?)"),
                            {r.name.toLower(), r.foreignTable.toLower()})
                       .toLong()
                   > 0;
        return Editor(c).hasRelation(r.name);
    }

    // Every row of the tables the planted rows are in, as text.
    QStringList rowsOf(const QStringList& tables)
    {
        QStringList out;
        for (const QString& t : tables)
            for (const auto& row : c.query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t)).getRows()) {
                QStringList cells;
                for (const db::Value& v : row)
                    cells << (v.isNull() ? QStringLiteral("(null)") : v.toString());
                out << t + QStringLiteral(": ") + cells.join('|');
            }
        return out;
    }

    QString note(const Planted& p) const
    {
        const Table* t = dossierModel().table(p.r.foreignTable);
        return QStringLiteral("Tabel %1: %2 noemt in 1 rij %3 %4 niet bestaat: %5 (%6 %7). Geef die rijen een bestaande "
                              "waarde of maak %2 leeg; een volgende update maakt dan de relatie van %2 naar %8.")
            .arg(t->name, p.r.foreignField, db::indefiniteRowName(p.r.table), db::rowName(p.r.table).het ? "dat" : "die",
                 QString::number(p.value), t->primaryKey, QString::number(p.row), dossierModel().table(p.r.table)->name);
    }

    // One row for every relation the update makes, each naming a row that is not there, but
    // `leftOut`'s; the tables they are in.
    QVector<Planted> plantAll(const QStringList& leftOut, QStringList& tables)
    {
        QVector<Planted> out;
        qint64 value = 880000;
        for (const Relation& r : dossierModel().relations) {
            if (!made(r) || leftOut.contains(r.name))
                continue;
            Planted p{r, 0, ++value};
            p.row = plant(r.foreignTable, {{r.foreignField, p.value}});
            out << p;
            if (!tables.contains(r.foreignTable))
                tables << r.foreignTable;
        }
        return out;
    }

    QStringList danglingNotes(const upgrade::RunResult& r)
    {
        QStringList out = r.notes.filter(QStringLiteral(" niet bestaat: "));
        out.sort();
        return out;
    }
    QStringList notesOf(const QVector<Planted>& planted)
    {
        QStringList out;
        for (const Planted& p : planted)
            out << note(p);
        out.sort();
        return out;
    }

    testsupport::TempFolder data;
    testsupport::EngineDossier d{false};
    db::Connection c;
    qint64 counter = 0;
};

// The step alone changes no row but its 0s.
TEST_F(ReferencesStep, NothingButA0IsChanged)
{
    QStringList tables;
    const QVector<Planted> planted = plantAll({}, tables);
    ASSERT_GT(planted.size(), 90);
    const qint64 zero = plant(QStringLiteral("Klanten"), {{"GemeentenID", 0}, {"Naam", "Nul"}});
    const QStringList before = rowsOf(tables);
    upgrade::RunResult r;
    upgrade::runStep(QStringLiteral("UpdateReferenties"), c, &r);
    EXPECT_EQ(danglingNotes(r).join('\n').toStdString(), notesOf(planted).join('\n').toStdString());
    EXPECT_TRUE(c.scalar(QStringLiteral("SELECT GemeentenID FROM Klanten WHERE KlantenID = ?"), {zero}).isNull());
    c.execute(QStringLiteral("UPDATE Klanten SET GemeentenID = 0 WHERE KlantenID = ?"), {zero});
    EXPECT_EQ(rowsOf(tables).join('\n').toStdString(), before.join('\n').toStdString());
}

// A file dossier's table stored otherwise than the layout editor writes it is copied into its new
// form: its settled relations made, the broken one named, its rows kept.
VELORA_ONLY_ON_FILE(ReferencesStep, ATableStoredOtherwiseIsCopiedWithItsRelations);
TEST_F(ReferencesStep, ATableStoredOtherwiseIsCopiedWithItsRelations)
{
    const qint64 klant = plant(QStringLiteral("Klanten"), {{"Naam", "Contact"}});
    const qint64 named = plant(QStringLiteral("KlantenContacts"), {{"KlantenID", klant}, {"Naam3", "An"}});
    const qint64 missing = plant(QStringLiteral("KlantenContacts"), {{"KlantenContactsFunctiesID", 880001}, {"Naam3", "Bo"}});
    const qint64 version = c.scalar(QStringLiteral("PRAGMA schema_version")).toLong();
    c.execute(QStringLiteral("PRAGMA writable_schema = ON"));
    c.execute(QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'SMALLINT DEFAULT 0', 'SMALLINT DEFAULT (0)') "
                             "WHERE name = 'KlantenContacts'"));
    c.execute(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1));
    c.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
    c.close();
    c.open(d.connect().connectionString());
    upgrade::RunResult r;
    upgrade::runStep(QStringLiteral("UpdateReferenties"), c, &r);
    const QStringList notes = danglingNotes(r);
    ASSERT_EQ(notes.size(), 1) << notes.join('\n').toStdString();
    EXPECT_TRUE(notes.first().startsWith(QStringLiteral("Tabel KlantenContacts: KlantenContactsFunctiesID noemt in 1 rij een functie "
                                                        "die niet bestaat: 880001 (KlantenContactsID %1)").arg(missing)))
        << notes.first().toStdString();
    EXPECT_TRUE(hasRelation(*dossierModel().relation(QStringLiteral("KlantenKlantenContacts"))));
    EXPECT_TRUE(hasRelation(*dossierModel().relation(QStringLiteral("KlantenContactsAfdelingenKlantenContacts"))));
    EXPECT_FALSE(hasRelation(*dossierModel().relation(QStringLiteral("KlantenContactsFunctiesKlantenContacts"))));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Naam3 || KlantenID FROM KlantenContacts WHERE KlantenContactsID = ?"), {named}).toString(),
              QStringLiteral("An%1").arg(klant));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT KlantenContactsFunctiesID FROM KlantenContacts WHERE KlantenContactsID = ?"), {missing})
                  .toLong(),
              880001);
}

// Through the whole update: what names nothing is named and kept, the dossier works on, and
// each relation is made once the user mended its rows.
TEST_F(ReferencesStep, WhatNamesNothingIsNamedKeptAndItsRelationMadeOnceMended)
{
    // A 0 alone in the cost centre of the sales lines. The accounts' class, group and subgroup
    // are linked again from the account's number by a step before.
    const QString onlyZero = QStringLiteral("KostenplaatsenVerkoopboekDetail");
    QStringList tables;
    const QVector<Planted> planted = plantAll({onlyZero, QStringLiteral("RekeningKlassenRekeningen"),
                                               QStringLiteral("RekeningGroepenRekeningen"), QStringLiteral("RekeningSubgroepenRekeningen")},
                                              tables);
    ASSERT_GT(planted.size(), 90);
    const Planted* town = nullptr;
    for (const Planted& p : planted)
        if (p.r.name == QLatin1String("GemeentenKlanten"))
            town = &p;
    ASSERT_TRUE(town);
    // A 0 beside a customer's town that names nothing.
    const qint64 zeroTown = plant(QStringLiteral("Klanten"), {{"GemeentenID", 0}});
    const qint64 zeroLine = plant(QStringLiteral("VerkoopboekDetail"), {{"KostenplaatsenID", 0}, {"Bedrag", 12.5}});
    auto kept = [&](const QVector<Planted>& which) {
        for (const Planted& p : which) {
            const Table* t = dossierModel().table(p.r.foreignTable);
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(p.r.foreignField, t->name, t->primaryKey), {p.row})
                          .toLong(),
                      p.value)
                << p.r.name.toStdString();
        }
    };
    QMap<QString, qint64> rows;
    for (const QString& t : tables)
        rows[t] = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toLong();

    // Named in the notes, kept, their relations not made.
    upgrade::RunResult r = update();
    EXPECT_EQ(danglingNotes(r).join('\n').toStdString(), notesOf(planted).join('\n').toStdString());
    kept(planted);
    for (const QString& t : tables)
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toLong(), rows[t]) << t.toStdString();
    for (const Planted& p : planted)
        EXPECT_FALSE(hasRelation(p.r)) << p.r.name.toStdString();
    // The 0s are none now, and the relation whose column held nothing else is made.
    EXPECT_TRUE(c.scalar(QStringLiteral("SELECT KostenplaatsenID FROM VerkoopboekDetail WHERE VerkoopboekDetailID = ?"), {zeroLine})
                    .isNull());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Bedrag FROM VerkoopboekDetail WHERE VerkoopboekDetailID = ?"), {zeroLine}).toDouble(), 12.5);
    EXPECT_TRUE(hasRelation(*dossierModel().relation(onlyZero)));
    EXPECT_TRUE(c.scalar(QStringLiteral("SELECT GemeentenID FROM Klanten WHERE KlantenID = ?"), {zeroTown}).isNull());
    {
        // The dossier opens and works as before: a customer naming the missing town is still
        // stored, as the relation waits for the user.
        db::Connection opened = core::OpenDossier();
        opened.execute(QStringLiteral("UPDATE Klanten SET GemeentenID = ? WHERE KlantenID = ?"), {town->value, zeroTown});
        opened.execute(QStringLiteral("UPDATE Klanten SET GemeentenID = NULL WHERE KlantenID = ?"), {zeroTown});
    }

    // The user mends about half of them: those relations are made, the rest named again.
    QVector<Planted> waiting;
    for (int i = 0; i < planted.size(); ++i) {
        const Planted& p = planted[i];
        const Table* t = dossierModel().table(p.r.foreignTable);
        if (i % 2 == 0 && !t->column(p.r.foreignField)->required)
            c.execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 = ?").arg(t->name, p.r.foreignField, t->primaryKey), {p.row});
        else
            waiting << p;
    }
    ASSERT_LT(waiting.size(), planted.size() * 3 / 4);
    r = update();
    EXPECT_EQ(danglingNotes(r).join('\n').toStdString(), notesOf(waiting).join('\n').toStdString());
    kept(waiting);
    for (const Planted& p : planted)
        EXPECT_EQ(hasRelation(p.r), !waiting.contains(p)) << p.r.name.toStdString();

    // All mended: every relation made, nothing named, and a row naming what is not there refused.
    for (const Planted& p : waiting) {
        const Table* t = dossierModel().table(p.r.foreignTable);
        c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t->name, t->primaryKey), {p.row});
    }
    r = update();
    EXPECT_TRUE(danglingNotes(r).isEmpty()) << r.notes.join('\n').toStdString();
    for (const Planted& p : planted)
        EXPECT_TRUE(hasRelation(p.r)) << p.r.name.toStdString();
    try {
        c.execute(QStringLiteral("UPDATE Klanten SET GemeentenID = ? WHERE KlantenID = ?"), {town->value, zeroTown});
        ADD_FAILURE() << "stored";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("De gemeente werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen."));
    }
}

} // namespace
