#pragma once
// The data layer's test suite, run unchanged on both engines: the test program includes this
// header once and defines dbSuiteConnectionString() for the engine it runs on.
#include "platform/db/Connection.h"
#include "platform/db/NumberRows.h"
#include "platform/db/Presence.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowWriter.h"
#include "tests/support/Engines.h"

#include "tests/support/Workstation.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSet>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

QString dbSuiteConnectionString();
// A second database of the same engine.
QString dbSuiteOtherConnectionString();

VELORA_ON_BOTH_ENGINES();

class DbSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.open(dbSuiteConnectionString());
        pg = c.provider() == db::Provider::PostgreSQL;
        yes = pg ? 1 : -1;
        c.executeScript(QStringLiteral("DROP TABLE IF EXISTS Lijnen; DROP TABLE IF EXISTS Klanten;"));
        if (pg) {
            c.executeScript(QStringLiteral(
                "CREATE TABLE Klanten (KlantenID SERIAL PRIMARY KEY, Naam citext CONSTRAINT klanten_naam_len CHECK (length(Naam) <= 20), "
                "Bedrag double precision, Actief smallint NOT NULL DEFAULT 0, Datum date, Tijd timestamp, Memo citext, "
                "Aantal integer DEFAULT 7);"
                "CREATE TABLE Lijnen (LijnenID SERIAL PRIMARY KEY, KlantenID integer REFERENCES Klanten(KlantenID), "
                "Omschrijving citext, Bedrag double precision);"));
        } else {
            c.executeScript(QStringLiteral(
                "CREATE TABLE Klanten (KlantenID INTEGER PRIMARY KEY AUTOINCREMENT, "
                "Naam TEXT(20) COLLATE NOCASE CHECK (length(Naam) <= 20), Bedrag DOUBLE, Actief BOOLEAN NOT NULL DEFAULT 0, "
                "Datum DATE, Tijd DATETIME, Memo TEXT COLLATE NOCASE, Aantal INTEGER DEFAULT 7);"
                "CREATE TABLE Lijnen (LijnenID INTEGER PRIMARY KEY AUTOINCREMENT, KlantenID INTEGER REFERENCES Klanten(KlantenID), "
                "Omschrijving TEXT COLLATE NOCASE, Bedrag DOUBLE);"));
        }
    }

    void TearDown() override { c.close(); }

    qint64 insertKlant(const QString& naam, double bedrag, bool actief, const QDate& datum = {})
    {
        return c.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Naam, Bedrag, Actief, Datum) VALUES (?, ?, ?, ?)"),
                  {naam, bedrag, actief, datum.isValid() ? db::Value(datum) : db::Value::null()});
    }

    // Six customers in a known order; names differ in case from what the tests search for.
    void seed()
    {
        insertKlant("Alfa", 50, true, QDate(2024, 1, 31));
        insertKlant("bravo", 150, false, QDate(2024, 2, 1));
        insertKlant("Charlie", 250.5, true, QDate(2023, 12, 31));
        insertKlant("DELTA", 150, true);
        insertKlant("echo", -20, false, QDate(2024, 3, 15));
        c.execute(QStringLiteral("INSERT INTO Klanten (Naam, Actief) VALUES (NULL, 0)"));
    }

    QStringList names(db::Recordset& rs)
    {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << (rs.value("Naam").isNull() ? QStringLiteral("<null>") : rs.value("Naam").toString());
        return out;
    }

    qint64 count(const QString& table = QStringLiteral("Klanten"))
    {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLong();
    }

    db::Connection c;
    bool pg = false;
    int yes = -1;
};

TEST_F(DbSuite, EveryValueKindGoesInAndComesOut)
{
    const QDateTime stamp(QDate(2024, 2, 29), QTime(13, 45, 10));
    c.execute(QStringLiteral("INSERT INTO Klanten (KlantenID, Naam, Bedrag, Actief, Datum, Tijd, Memo, Aantal) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {2147483647, "", 0.1 + 0.2, true, QDate(2024, 2, 29), stamp, db::Value::null(), -2147483647 - 1});
    c.execute(QStringLiteral("INSERT INTO Klanten (KlantenID, Naam, Bedrag, Actief, Datum, Tijd, Memo, Aantal) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {1, db::Value::null(), -1234567.125, false, db::Value(), db::Value::null(), "x", 0});

    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM Klanten ORDER BY KlantenID DESC"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value("KlantenID").type(), db::Value::Type::Int);
    EXPECT_EQ(rs.value("KlantenID").toLong(), 2147483647);
    EXPECT_EQ(rs.value("Naam").type(), db::Value::Type::Text) << "empty text must not become null";
    EXPECT_EQ(rs.value("Naam").toString(), QString());
    EXPECT_EQ(rs.value("Bedrag").type(), db::Value::Type::Double);
    EXPECT_EQ(rs.value("Bedrag").toDouble(), 0.1 + 0.2);
    EXPECT_TRUE(rs.value("Actief").toBool());
    EXPECT_EQ(rs.value("Datum").type(), db::Value::Type::Date);
    EXPECT_EQ(rs.value("Datum").toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(rs.value("Tijd").type(), db::Value::Type::DateTime);
    EXPECT_EQ(rs.value("Tijd").toDateTime(), stamp);
    EXPECT_TRUE(rs.value("Memo").isNull());
    EXPECT_EQ(rs.value("Aantal").toLong(), -2147483648LL);
    rs.moveNext();
    EXPECT_TRUE(rs.value("Naam").isNull()) << "null must not become empty text";
    EXPECT_EQ(rs.value("Bedrag").toDouble(), -1234567.125);
    EXPECT_FALSE(rs.value("Actief").toBool());
    EXPECT_TRUE(rs.value("Datum").isNull()) << "an Empty parameter binds null";
    EXPECT_EQ(rs.value("Memo").toString(), QStringLiteral("x"));

    // Booleans are stored as the dossier's gintTrue: -1 in a file, 1 on the server.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Actief + 0 FROM Klanten WHERE KlantenID = ?"), {2147483647}).toLong(), yes);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Klanten WHERE Actief = ?"), {yes}).toLong(), 1);
    // Dates compare as dates through a bound parameter.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Klanten WHERE Datum >= ?"), {QDate(2024, 2, 1)}).toLong(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Klanten WHERE Datum > ?"), {QDate(2024, 2, 29)}).toLong(), 0);
    // Case-insensitive text, as both original engines compare.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Memo FROM Klanten WHERE Memo = ?"), {"X"}).toString(), QStringLiteral("x"));
    EXPECT_TRUE(c.scalar(QStringLiteral("SELECT Naam FROM Klanten WHERE KlantenID = -5")).isNull());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT CAST(Datum AS TEXT) FROM Klanten WHERE KlantenID = ?"), {2147483647}).toString(),
              QStringLiteral("2024-02-29"));
}

TEST_F(DbSuite, AForwardReadHandsOverEveryRowInOrderAndLeavesTheConnectionUsable)
{
    for (int i = 1; i <= 5; ++i)
        c.execute(QStringLiteral("INSERT INTO Klanten (KlantenID, Naam, Bedrag, Datum) VALUES (?, ?, ?, ?)"),
                  {i, QStringLiteral("n%1").arg(i), i * 1.5, QDate(2024, 1, i)});
    const QString sql = QStringLiteral("SELECT KlantenID, Naam, Bedrag, Datum FROM Klanten WHERE KlantenID >= ? ORDER BY KlantenID");

    QStringList seen;
    c.forEachRow(sql, {2}, [&](const db::RowView& r) {
        // Another statement on the same connection while the read is under way.
        const qint64 n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Klanten WHERE KlantenID <= ?"), {r.value(0)}).toLong();
        seen << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(r.value(QStringLiteral("klantenid")).toLong())
                    .arg(r.value(QStringLiteral("Naam")).toString())
                    .arg(r.value(r.fieldIndex(QStringLiteral("Bedrag"))).toDouble())
                    .arg(r.value(QStringLiteral("Datum")).toDate().toString(Qt::ISODate))
                    .arg(n);
        EXPECT_TRUE(r.value(QStringLiteral("Geen")).isNull());
    });
    EXPECT_EQ(seen, QStringList({"2 n2 3 2024-01-02 2", "3 n3 4.5 2024-01-03 3", "4 n4 6 2024-01-04 4", "5 n5 7.5 2024-01-05 5"}));

    // A callback that throws ends the read; the same text runs again from its first row.
    int calls = 0;
    EXPECT_THROW(c.forEachRow(sql, {1}, [&](const db::RowView&) {
        if (++calls == 2)
            throw db::Error(db::err::Generic, QStringLiteral("stop"));
    }), db::Error);
    EXPECT_EQ(calls, 2);
    QList<qint64> keys;
    c.forEachRow(sql, {4}, [&](const db::RowView& r) { keys << r.value(0).toLong(); });
    EXPECT_EQ(keys, QList<qint64>({4, 5}));
    EXPECT_THROW(c.forEachRow(QStringLiteral("SELECT Geen FROM Klanten"), {}, [](const db::RowView&) {}), db::Error);

    // A read inside a read, and a change committed from one, on the same connection: the outer
    // read goes on with every row it had, and the change stays.
    QStringList pairs;
    c.forEachRow(sql, {4}, [&](const db::RowView& outer) {
        const qint64 id = outer.value(0).toLong();
        c.forEachRow(sql, {id}, [&](const db::RowView& inner) { pairs << QStringLiteral("%1-%2").arg(id).arg(inner.value(0).toLong()); });
        db::Transaction t(c);
        c.execute(QStringLiteral("UPDATE Klanten SET Bedrag = ? WHERE KlantenID = ?"), {id * 10, id});
        t.commit();
    });
    EXPECT_EQ(pairs, QStringList({"4-4", "4-5", "5-5"}));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT SUM(Bedrag) FROM Klanten WHERE KlantenID >= 4")).toDouble(), 90);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Klanten")).toLong(), 5);
}

TEST_F(DbSuite, ARowOfNumbersReadsAsItsValuesRead)
{
    // Whole numbers, doubles that round either way from half, negatives, nulls, a number kept
    // as text with a decimal comma, and flags the engine evaluated (a server's truth reads as a
    // yes/no value does).
    c.execute(QStringLiteral("INSERT INTO Klanten (KlantenID, Naam, Bedrag, Aantal) VALUES (?, ?, ?, ?)"), {3, "7,5", 3.5, 41});
    c.execute(QStringLiteral("INSERT INTO Klanten (KlantenID, Naam, Bedrag, Aantal) VALUES (?, ?, ?, ?)"), {8, "-12.25", -2.7, -6});
    c.execute(QStringLiteral("INSERT INTO Klanten (KlantenID, Naam, Bedrag, Aantal) VALUES (?, ?, ?, ?)"),
              {9, db::Value::null(), db::Value::null(), db::Value::null()});
    const QString sql = QStringLiteral("SELECT KlantenID, Bedrag, Aantal, Naam, (Bedrag > ?), Bedrag * 2, KlantenID * 1000000000000 "
                                       "FROM Klanten WHERE KlantenID >= ? ORDER BY KlantenID");
    const db::Params params{0, 3};
    QStringList values, numbers;
    c.forEachRow(sql, params, [&](const db::RowView& r) {
        for (int i = 0; i < r.fieldCount() + 1; ++i)
            values << QStringLiteral("%1 %2 %3").arg(r.value(i).isNull()).arg(r.value(i).toLong()).arg(r.value(i).toDouble());
    });
    db::forEachNumberRow(c, sql, params, [&](const db::NumberRow& r) {
        // Another statement while the read is under way.
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Klanten")).toLong(), 3);
        for (int i = 0; i < 8; ++i)
            numbers << QStringLiteral("%1 %2 %3").arg(r.isNull(i)).arg(r.toLong(i)).arg(r.toDouble(i));
    });
    ASSERT_EQ(numbers.size(), 24);
    EXPECT_EQ(numbers, values);
    EXPECT_EQ(numbers.mid(0, 8), QStringList({"0 3 3", "0 4 3.5", "0 41 41", "0 8 7.5", QStringLiteral("0 %1 %1").arg(pg ? -1 : 1), "0 7 7",
                                              "0 3000000000000 3e+12", "1 0 0"}));

    // A callback that throws ends the read; the same text runs again from its first row.
    int calls = 0;
    EXPECT_THROW(db::forEachNumberRow(c, sql, params, [&](const db::NumberRow&) {
        if (++calls == 2)
            throw db::Error(db::err::Generic, QStringLiteral("stop"));
    }), db::Error);
    EXPECT_EQ(calls, 2);
    QList<qint64> keys;
    db::forEachNumberRow(c, sql, params, [&](const db::NumberRow& r) { keys << r.toLong(0); });
    EXPECT_EQ(keys, QList<qint64>({3, 8, 9}));
    EXPECT_THROW(db::forEachNumberRow(c, QStringLiteral("SELECT Geen FROM Klanten"), {}, [](const db::NumberRow&) {}), db::Error);
}

TEST_F(DbSuite, RollbackLeavesNothingBehind)
{
    c.beginTrans();
    insertKlant("weg", 1, false);
    EXPECT_EQ(count(), 1);
    c.rollbackTrans();
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(c.inTransaction());

    {
        db::Transaction t(c);
        insertKlant("ook weg", 1, false);
    }   // no commit: rolled back
    EXPECT_EQ(count(), 0);

    // A nested transaction rolls back alone; the outer one still commits.
    c.beginTrans();
    insertKlant("blijft", 1, false);
    c.beginTrans();
    insertKlant("inner", 1, false);
    c.rollbackTrans();
    c.commitTrans();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Naam FROM Klanten")).toString(), QStringLiteral("blijft"));

    // A failing statement inside a transaction still lets the caller roll back cleanly.
    c.beginTrans();
    insertKlant("ook niet", 1, false);
    EXPECT_THROW(c.execute(QStringLiteral("INSERT INTO Lijnen (KlantenID) VALUES (?)"), {999}), db::Error);
    c.rollbackTrans();
    EXPECT_EQ(count(), 1);
    EXPECT_THROW(c.commitTrans(), db::Error);
}

TEST_F(DbSuite, MovingFindFilterSortCloneBookmarksAndGetRowsOnOneSet)
{
    seed();
    db::Recordset rs = c.query(QStringLiteral("SELECT KlantenID, Naam, Bedrag, Actief, Datum FROM Klanten ORDER BY KlantenID"));
    ASSERT_EQ(rs.recordCount(), 6);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), 1);
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_THROW(rs.value("Naam"), db::Error);
    rs.moveLast();
    EXPECT_EQ(rs.absolutePosition(), 6);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.setAbsolutePosition(3);
    EXPECT_EQ(rs.value("naam").toString(), QStringLiteral("Charlie")) << "field names are case-insensitive";
    EXPECT_THROW(rs.value("Geen"), db::Error);

    // Find: text case-insensitive, numbers numerically, dates as dates, from the current row on.
    rs.moveFirst();
    EXPECT_TRUE(rs.find("Naam = 'BRAVO'"));
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_TRUE(rs.find("Bedrag = 150", 1));
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("DELTA"));
    EXPECT_TRUE(rs.find("Bedrag >= 150", 1, db::SearchDirection::Backward));
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("Charlie"));
    rs.moveFirst();
    EXPECT_TRUE(rs.find("Datum >= #2024-02-01#"));
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("bravo"));
    EXPECT_TRUE(rs.find(QStringLiteral("Actief = %1 AND Bedrag > 100").arg(yes)));
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("Charlie"));
    EXPECT_FALSE(rs.find("Naam = 'zulu'"));
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.find("Naam = = 'x'"), db::Error);

    // Bookmarks survive sorting and filtering.
    rs.moveFirst();
    rs.find("Naam = 'echo'");
    const db::Bookmark echo = rs.bookmark();
    rs.setSort("Bedrag DESC, Naam");
    EXPECT_EQ(names(rs), (QStringList{"Charlie", "bravo", "DELTA", "Alfa", "echo", "<null>"}));
    rs.setSort("Naam");
    EXPECT_EQ(names(rs), (QStringList{"<null>", "Alfa", "bravo", "Charlie", "DELTA", "echo"})) << "nulls first, case-insensitive";
    rs.setBookmark(echo);
    EXPECT_EQ(rs.value("Bedrag").toDouble(), -20);

    rs.setFilter(QStringLiteral("Actief = %1").arg(yes));
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(names(rs), (QStringList{"Alfa", "Charlie", "DELTA"})) << "the sort stays under a filter";
    EXPECT_FALSE(rs.hasBookmark(echo));
    EXPECT_THROW(rs.setBookmark(echo), db::Error);
    rs.setFilter("Naam LIKE 'c*' OR Naam LIKE '%LT_'");
    EXPECT_EQ(names(rs), (QStringList{"Charlie", "DELTA"}));
    rs.setFilter("Naam = NULL");
    EXPECT_EQ(rs.recordCount(), 1);
    rs.setFilter("");
    rs.setSort("");
    EXPECT_EQ(rs.recordCount(), 6);
    EXPECT_EQ(names(rs).front(), QStringLiteral("Alfa"));

    // A clone shares the rows but keeps its own cursor, filter and sort.
    db::Recordset cl = rs.clone();
    cl.setFilter("Bedrag > 100");
    EXPECT_EQ(cl.recordCount(), 3);
    EXPECT_EQ(rs.recordCount(), 6);
    rs.moveLast();
    cl.moveFirst();
    EXPECT_EQ(cl.value("Naam").toString(), QStringLiteral("bravo"));
    cl.setValue("Naam", "BRAVO!");
    rs.setBookmark(cl.bookmark());
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("BRAVO!")) << "the clone's edit is in the shared row";
    cl.cancelUpdate();
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("bravo"));

    // GetRows: from the current row, at most n rows, chosen fields.
    const auto rows = rs.getRows(2, {"Naam", "Bedrag"});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("bravo"));
    EXPECT_EQ(rows[1][1].toDouble(), 250.5);
    EXPECT_EQ(rs.absolutePosition(), 2) << "GetRows leaves the cursor";
    EXPECT_EQ(rs.getRows().size(), 5);
}

TEST_F(DbSuite, AddNewUpdateAndDeleteWriteThroughByKey)
{
    seed();
    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM Klanten ORDER BY KlantenID"));
    EXPECT_EQ(rs.baseTable().compare("Klanten", Qt::CaseInsensitive), 0);
    EXPECT_EQ(rs.keyField().compare("KlantenID", Qt::CaseInsensitive), 0);

    rs.addNew();
    EXPECT_TRUE(rs.editPending());
    rs.setValue("Naam", "Foxtrot");
    rs.setValue("Bedrag", 12.5);
    rs.setValue("Actief", true);
    rs.update();
    const qint64 id = rs.value("KlantenID").toLong();
    EXPECT_GT(id, 6);
    EXPECT_EQ(rs.value("Aantal").toLong(), 7) << "the column default is read back";
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Naam FROM Klanten WHERE KlantenID = ?"), {id}).toString(), QStringLiteral("Foxtrot"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Actief + 0 FROM Klanten WHERE KlantenID = ?"), {id}).toLong(), yes);
    EXPECT_EQ(rs.recordCount(), 7);

    rs.moveFirst();
    rs.setValue("Bedrag", 51.0);
    rs.setValue("Datum", QDate(2025, 6, 30));
    rs.moveNext();      // leaving the row writes its edit, as ADO does
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Bedrag FROM Klanten WHERE Naam = 'Alfa'")).toDouble(), 51.0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Datum FROM Klanten WHERE Naam = 'Alfa'")).toDate(), QDate(2025, 6, 30));

    rs.setValue("Naam", "veranderd");
    rs.cancelUpdate();
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("bravo"));

    // Delete, then MoveNext lands on the row after the deleted one.
    rs.deleteCurrent();
    EXPECT_EQ(count(), 6);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Klanten WHERE Naam = 'bravo'")).toLong(), 0);
    EXPECT_THROW(rs.value("Naam"), db::Error);
    rs.moveNext();
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("Charlie"));
    EXPECT_EQ(rs.recordCount(), 6);

    // A row changed behind the set's back is reported, not silently lost.
    c.execute(QStringLiteral("DELETE FROM Klanten WHERE Naam = 'Charlie'"));
    rs.setValue("Bedrag", 1.0);
    EXPECT_THROW(rs.update(), db::Error);
    rs.cancelUpdate();

    // A set of a join has no single base table: it refuses to write.
    db::Recordset join = c.query(QStringLiteral("SELECT k.Naam, l.Omschrijving FROM Klanten k LEFT JOIN Lijnen l ON l.KlantenID = k.KlantenID"));
    join.setValue("Naam", "x");
    EXPECT_THROW(join.update(), db::Error);
    join.cancelUpdate();

    // Aliased columns are written under their own names, the key found through its column.
    db::Recordset alias = c.query(QStringLiteral("SELECT KlantenID AS Nr, Naam AS N FROM Klanten WHERE Naam = 'Alfa'"));
    alias.setValue("N", "Alfa bis");
    alias.update();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Naam FROM Klanten WHERE KlantenID = ?"), {alias.value("Nr")}).toString(),
              QStringLiteral("Alfa bis"));

    // Read-only sets refuse edits.
    db::Recordset ro = c.query(QStringLiteral("SELECT * FROM Klanten"), {}, db::RecordsetOptions{db::LockMode::ReadOnly, {}, {}});
    EXPECT_THROW(ro.setValue("Naam", "x"), db::Error);
}

TEST_F(DbSuite, UpdateBatchOfADisconnectedSetIsAllOrNothing)
{
    seed();
    db::RecordsetOptions batch;
    batch.lock = db::LockMode::BatchOptimistic;
    db::Recordset rs = c.query(QStringLiteral("SELECT KlantenID, Naam, Bedrag FROM Klanten ORDER BY KlantenID"), {}, batch);
    rs.disconnect();
    EXPECT_TRUE(rs.isDisconnected());

    rs.moveFirst();
    rs.setValue("Bedrag", 99.0);
    rs.update();
    EXPECT_EQ(rs.status(), db::RowStatus::Modified);
    rs.moveNext();
    rs.deleteCurrent();
    rs.addNew();
    rs.setValue("Naam", "Golf");
    rs.setValue("Bedrag", 7.0);
    rs.update();
    EXPECT_TRUE(rs.hasPendingChanges());
    EXPECT_EQ(count(), 6) << "nothing is written before UpdateBatch";
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Bedrag FROM Klanten WHERE Naam = 'Alfa'")).toDouble(), 50.0);

    // A second new row breaks the length check: nothing at all is written and the set is kept.
    rs.addNew();
    rs.setValue("Naam", QString(30, QLatin1Char('x')));
    rs.update();
    try {
        rs.updateBatch(c);
        FAIL() << "the batch must fail";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::TextTooLong) << e.description().toStdString();
    }
    EXPECT_EQ(count(), 6);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Bedrag FROM Klanten WHERE Naam = 'Alfa'")).toDouble(), 50.0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Klanten WHERE Naam = 'bravo'")).toLong(), 1);
    EXPECT_TRUE(rs.hasPendingChanges());
    EXPECT_FALSE(c.inTransaction());

    rs.setValue("Naam", "Hotel");
    rs.update();
    rs.updateBatch(c);
    EXPECT_FALSE(rs.hasPendingChanges());
    EXPECT_EQ(count(), 7);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Bedrag FROM Klanten WHERE Naam = 'Alfa'")).toDouble(), 99.0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Klanten WHERE Naam = 'bravo'")).toLong(), 0);
    rs.moveLast();
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("Hotel"));
    EXPECT_EQ(rs.value("KlantenID").toLong(),
              c.scalar(QStringLiteral("SELECT KlantenID FROM Klanten WHERE Naam = 'Hotel'")).toLong())
        << "the key of a new row is read back";
    EXPECT_EQ(rs.status(), db::RowStatus::Unmodified);

    // CancelBatch puts the set back as it was read.
    rs.moveFirst();
    rs.setValue("Naam", "Anders");
    rs.update();
    rs.moveNext();
    rs.deleteCurrent();
    rs.cancelBatch();
    EXPECT_FALSE(rs.hasPendingChanges());
    EXPECT_EQ(rs.recordCount(), 7);
    rs.moveFirst();
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("Alfa"));
}

TEST_F(DbSuite, HierarchicalSetRelatesChildRowsByKey)
{
    seed();
    const qint64 alfa = c.scalar(QStringLiteral("SELECT KlantenID FROM Klanten WHERE Naam = 'Alfa'")).toLong();
    const qint64 bravo = c.scalar(QStringLiteral("SELECT KlantenID FROM Klanten WHERE Naam = 'bravo'")).toLong();
    for (int i = 0; i < 3; ++i)
        c.execute(QStringLiteral("INSERT INTO Lijnen (KlantenID, Omschrijving, Bedrag) VALUES (?, ?, ?)"),
                  {alfa, QStringLiteral("lijn %1").arg(i), 10.0 * i});
    c.execute(QStringLiteral("INSERT INTO Lijnen (KlantenID, Omschrijving, Bedrag) VALUES (?, 'b', 1)"), {bravo});

    db::Recordset parent = c.query(QStringLiteral("SELECT KlantenID, Naam FROM Klanten ORDER BY KlantenID"));
    db::Recordset lines = c.query(QStringLiteral("SELECT * FROM Lijnen ORDER BY LijnenID"));
    parent.relate("Lijnen", lines, "KlantenID", "KlantenID");
    EXPECT_EQ(parent.childNames(), QStringList{"Lijnen"});

    QVector<int> counts;
    for (parent.moveFirst(); !parent.eof(); parent.moveNext())
        counts << parent.childRows("Lijnen").recordCount();
    EXPECT_EQ(counts, (QVector<int>{3, 1, 0, 0, 0, 0}));

    parent.moveFirst();
    db::Recordset kids = parent.childRows("Lijnen");
    kids.setSort("Bedrag DESC");
    EXPECT_EQ(kids.value("Omschrijving").toString(), QStringLiteral("lijn 2"));
    // A row added under a parent carries the parent's key and is written through.
    kids.addNew();
    kids.setValue("Omschrijving", "nieuw");
    kids.update();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT KlantenID FROM Lijnen WHERE Omschrijving = 'nieuw'")).toLong(), alfa);
    EXPECT_EQ(parent.childRows("Lijnen").recordCount(), 4);
    EXPECT_THROW(parent.childRows("Geen"), db::Error);
}

TEST_F(DbSuite, HostileTextGoesInAndComesOutUnchanged)
{
    const QStringList texts = {
        "O'Brien", "''", "a; DROP TABLE Klanten; --", "100% zeker", "_%*?", "SELECT * FROM Klanten",
        "Robert'); DELETE FROM Klanten;--", "\"dubbel\"", "? en $1", "\\ backslash \\'", "é ü ß €", "x\ny",
    };
    for (const QString& t : texts)
        c.execute(QStringLiteral("INSERT INTO Klanten (Naam, Memo) VALUES (?, ?)"), {t.left(20), t});
    EXPECT_EQ(count(), texts.size());

    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM Klanten ORDER BY KlantenID"));
    for (const QString& t : texts) {
        EXPECT_EQ(rs.value("Memo").toString(), t);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Klanten WHERE Memo = ?"), {t}).toLong(), 1) << t.toStdString();
        // The same text written through a record set
        rs.setValue("Memo", t + t);
        rs.update();
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Memo FROM Klanten WHERE KlantenID = ?"), {rs.value("KlantenID")}).toString(), t + t);
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(count(), texts.size());
    EXPECT_EQ(count("Lijnen"), 0);
    // A '?' inside quotes or a comment is text, not a placeholder.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT '?' || ? /* ? */"), {"x"}).toString(), QStringLiteral("?x"));
    // Quotes in a criterion are escaped by doubling.
    rs.moveFirst();
    EXPECT_TRUE(rs.find("Naam = 'O''Brien'"));
}

TEST_F(DbSuite, EngineErrorsReachTheCallerWithTheEngineMessage)
{
    auto expectError = [](auto&& call, int number, const char* inMessage) {
        try {
            call();
            ADD_FAILURE() << "no error for " << inMessage;
        } catch (const db::Error& e) {
            if (number) {
                EXPECT_EQ(e.number(), number) << e.description().toStdString();
            }
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(inMessage), Qt::CaseInsensitive))
                << e.description().toStdString();
        }
    };
    expectError([&] { c.execute(QStringLiteral("SELEC * FROM Klanten")); }, 0, "syntax");
    expectError([&] { c.query(QStringLiteral("SELECT * FROM Bestaatniet")); }, 0, "bestaatniet");
    expectError([&] { c.scalar(QStringLiteral("SELECT Geen FROM Klanten")); }, 0, "geen");
    const qint64 id = insertKlant("Uniek", 1, false);
    expectError([&] { c.execute(QStringLiteral("INSERT INTO Klanten (KlantenID, Naam) VALUES (?, 'x')"), {id}); },
                db::err::Constraint, "");
    // A row naming one that is not there: the relation's refusal in the rule's words.
    expectError([&] { c.execute(QStringLiteral("INSERT INTO Lijnen (KlantenID) VALUES (?)"), {id + 100}); },
                db::err::RowNotFound, "werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.");
    expectError([&] { insertKlant(QString(21, QLatin1Char('z')), 1, false); }, db::err::TextTooLong, "");
    expectError([&] { c.execute(QStringLiteral("UPDATE Klanten SET Naam = ? WHERE KlantenID = ?"), {"x"}); }, 0, "parameter");
    expectError([&] { c.execute(QStringLiteral("DELETE FROM Klanten; DELETE FROM Lijnen")); }, 0, "");
    EXPECT_EQ(count(), 1) << "a second statement in one call runs nothing";

    // A write-through refused by the engine leaves the edit pending.
    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM Klanten"));
    rs.setValue("Naam", QString(25, QLatin1Char('y')));
    expectError([&] { rs.update(); }, db::err::TextTooLong, "");
    EXPECT_TRUE(rs.editPending());
    rs.cancelUpdate();
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("Uniek"));

    db::Connection closed;
    expectError([&] { closed.execute(QStringLiteral("SELECT 1")); }, db::err::ObjectClosed, "closed");
}

TEST_F(DbSuite, InMemorySetIsWrittenByUpdateBatch)
{
    db::Recordset rs({{"Naam", db::FieldType::Text, 20}, {"Bedrag", db::FieldType::Double}, {"Actief", db::FieldType::Boolean},
                      {"KlantenID", db::FieldType::Long}});
    rs.setBaseTable("Klanten");
    for (int i = 0; i < 3; ++i) {
        rs.addNew();
        rs.setValue("Naam", QStringLiteral("mem %1").arg(i));
        rs.setValue("Bedrag", 1.5 * i);
        rs.setValue("Actief", i == 1);
        rs.update();
    }
    EXPECT_EQ(count(), 0);
    rs.updateBatch(c);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Klanten WHERE Actief = ?"), {yes}).toLong(), 1);
    QSet<qint64> keys;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Naam FROM Klanten WHERE KlantenID = ?"), {rs.value("KlantenID")}).toString(),
                  rs.value("Naam").toString());
        keys.insert(rs.value("KlantenID").toLong());
    }
    EXPECT_EQ(keys.size(), 3);
    // Edits after the first batch become updates by the keys read back.
    rs.moveFirst();
    rs.setValue("Bedrag", 99.0);
    rs.update();
    rs.updateBatch(c);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Bedrag FROM Klanten WHERE Naam = 'mem 0'")).toDouble(), 99.0);
    EXPECT_EQ(count(), 3);
}

TEST_F(DbSuite, APendingEditIsWrittenOnlyByTheCursorThatMadeIt)
{
    seed();
    auto stored = [&](const db::Value& id) { return c.scalar(QStringLiteral("SELECT Naam FROM Klanten WHERE KlantenID = ?"), {id}).toString(); };
    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM Klanten ORDER BY KlantenID"));
    db::Recordset cl = rs.clone();
    rs.moveNext();
    const db::Value bravo = rs.value("KlantenID");
    rs.setValue("Naam", "Bravo!");

    // Every way a clone moves passes over or lands on the edited row.
    for (cl.moveFirst(); !cl.eof(); cl.moveNext()) {
    }
    cl.moveLast();
    cl.setBookmark(rs.bookmark());
    cl.moveNext();
    cl.setAbsolutePosition(2);
    cl.find("Naam = 'echo'");
    cl.setSort("Naam DESC");
    cl.setFilter("Bedrag > 100");
    cl.setFilter("");
    EXPECT_EQ(stored(bravo), QStringLiteral("bravo"));
    EXPECT_TRUE(rs.editPending());
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("Bravo!"));

    // The clone reads the pending value, but neither its update nor its cancel touches the edit.
    cl.setBookmark(rs.bookmark());
    EXPECT_EQ(cl.value("Naam").toString(), QStringLiteral("Bravo!"));
    EXPECT_FALSE(cl.editPending());
    cl.update();
    cl.cancelUpdate();
    EXPECT_EQ(stored(bravo), QStringLiteral("bravo"));
    EXPECT_TRUE(rs.editPending());

    // Its own cursor's move writes it.
    rs.moveNext();
    EXPECT_EQ(stored(bravo), QStringLiteral("Bravo!"));

    // A row another cursor is adding is not inserted by a clone passing over it.
    rs.addNew();
    rs.setValue("Naam", "Golf");
    for (cl.moveFirst(); !cl.eof(); cl.moveNext()) {
    }
    cl.moveLast();
    cl.moveFirst();
    EXPECT_EQ(count(), 6);
    rs.update();
    EXPECT_EQ(count(), 7);

    // A clone that edits the same row joins the edit: its update writes both changes.
    rs.moveFirst();
    rs.setValue("Bedrag", 1.5);
    cl.setBookmark(rs.bookmark());
    cl.setValue("Naam", "ALFA");
    cl.update();
    EXPECT_FALSE(rs.editPending());
    EXPECT_EQ(stored(rs.value("KlantenID")), QStringLiteral("ALFA"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Bedrag FROM Klanten WHERE KlantenID = ?"), {rs.value("KlantenID")}).toDouble(), 1.5);
}

TEST_F(DbSuite, TheRowWriterBindsEveryValueAndRefusesAVanishedRow)
{
    const QString hostile = QStringLiteral("'); DROP TABLE K;--");
    const qint64 a = db::insertRow(c, "Klanten", {{"Naam", hostile}, {"Actief", true}, {"Datum", QDate(2024, 2, 29)}}).toLong();
    const qint64 b = db::insertRow(c, "Klanten", {{"Naam", "b"}, {"Actief", false}}).toLong();
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Naam FROM Klanten WHERE KlantenID = ?"), {a}).toString(), hostile);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Actief FROM Klanten WHERE KlantenID = ?"), {a}).toLong(), yes);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Aantal FROM Klanten WHERE KlantenID = ?"), {b}).toLong(), 7) << "defaults apply";
    EXPECT_GT(db::insertRow(c, "Klanten", {{"Actief", 0}}).toLong(), b);

    db::updateRow(c, "Klanten", a, {{"Naam", "a"}, {"Bedrag", 2.5}});
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Naam FROM Klanten WHERE KlantenID = ?"), {a}).toString(), QStringLiteral("a"));
    EXPECT_EQ(count(), 3);
    EXPECT_TRUE(db::deleteRow(c, "Klanten", b));
    EXPECT_FALSE(db::deleteRow(c, "Klanten", b));

    // A vanished row is refused, also when there is nothing to change; a name that is no plain
    // identifier never reaches the SQL text.
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"update of a gone row", [&] { db::updateRow(c, "Klanten", b, {{"Naam", "weg"}}); }},
        {"empty update of a gone row", [&] { db::updateRow(c, "Klanten", b, {}); }},
        {"column that is SQL", [&] { db::updateRow(c, "Klanten", a, {{"Naam = 'x', Bedrag", 1}}); }},
        {"table that is SQL", [&] { db::insertRow(c, "Klanten; DROP TABLE Klanten", {{"Naam", "x"}}); }},
        {"key that is SQL", [&] { db::deleteRow(c, "Klanten", a, "KlantenID OR 1=1"); }},
    };
    for (const auto& [what, call] : refused) {
        try {
            call();
            ADD_FAILURE() << what << " was accepted";
        } catch (const db::Error& e) {
            if (QString::fromLatin1(what).contains("gone")) {
                EXPECT_EQ(e.number(), db::err::RowNotFound) << what;
            }
        }
    }
    db::updateRow(c, "Klanten", a, {});
    EXPECT_EQ(count(), 2);
    const qint64 k = c.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Naam, Actief) VALUES (?, 0)"), {"k"});
    EXPECT_EQ(k, c.scalar(QStringLiteral("SELECT KlantenID FROM Klanten WHERE Naam = 'k'")).toLong());
}

TEST_F(DbSuite, DialectTextsRunOnTheEngine)
{
    const db::Dialect d = c.dialect();
    if (pg)
        c.executeScript(QStringLiteral("CREATE SCHEMA IF NOT EXISTS dbo;"
                                       "CREATE OR REPLACE FUNCTION dbo.UCase(x text) RETURNS text AS $$ SELECT upper(x) $$ LANGUAGE sql"));
    // Lower case before upper case, so an order by code points differs from one without case.
    insertKlant("alfa", 50, true, QDate(2024, 1, 31));
    insertKlant("Bravo", 150, false, QDate(2024, 3, 1));
    struct Case {
        const char* what;
        QString sql;
        db::Params params;
        db::Value expected;
    };
    const std::vector<Case> cases = {
        {"function", "SELECT " + d.function("UCase", {"?"}), {"abc"}, "ABC"},
        {"true literal stored", "SELECT COUNT(*) FROM Klanten WHERE Actief = " + d.trueLiteral(), {}, 1},
        {"bool literal false", "SELECT COUNT(*) FROM Klanten WHERE Actief = " + d.boolLiteral(false), {}, 1},
        {"is true", "SELECT Naam FROM Klanten WHERE " + d.isTrue("Actief"), {}, "alfa"},
        {"days between", "SELECT " + d.days("?", "?"), {QDate(2024, 3, 1), QDate(2024, 2, 28)}, 2},
        {"add days across February", "SELECT COUNT(*) FROM Klanten WHERE Datum = " + d.addDays("?", "?"),
         {QDate(2024, 2, 29), 1}, 1},
        {"add negative days", "SELECT Naam FROM Klanten WHERE Datum = " + d.addDays("?", "-1"), {QDate(2024, 2, 1)}, "alfa"},
        {"today", "SELECT " + d.days(d.today(), d.today(3)), {}, 3},
        {"equals without case", "SELECT COUNT(*) FROM Klanten WHERE " + d.equalsNocase("Naam || 'X'", "?"), {"ALFAx"}, 1},
        {"like without case", "SELECT Naam FROM Klanten WHERE " + d.likeNocase("'(' || Naam || ')'", "?"), {"(bR%"}, "Bravo"},
        {"composed text ordered without case", "SELECT Naam FROM Klanten ORDER BY " + d.nocase("Naam || ''"), {}, "alfa"},
    };
    for (const Case& k : cases) {
        try {
            const db::Value got = c.scalar(k.sql, k.params);
            EXPECT_TRUE(got == k.expected) << k.what << ": " << got.toString().toStdString();
        } catch (const db::Error& e) {
            ADD_FAILURE() << k.what << ": " << e.description().toStdString();
        }
    }

    // A temporary table of the connection, filled by a query, and dropped again.
    c.execute(d.dropTemporaryTable("tmpNamen"));
    c.execute(d.createTemporaryTableAs("tmpNamen", "SELECT Naam FROM Klanten WHERE Bedrag > 100"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Naam FROM tmpNamen")).toString(), QStringLiteral("Bravo"));
    db::Connection other(c.connectionString());
    EXPECT_THROW(other.scalar(QStringLiteral("SELECT COUNT(*) FROM tmpNamen")), db::Error) << "another connection sees none";
    c.execute(d.dropTemporaryTable("tmpNamen"));
    EXPECT_THROW(c.scalar(QStringLiteral("SELECT COUNT(*) FROM tmpNamen")), db::Error);
}

// A process's presence is held for as long as the process lives, however it ends: a forked
// child's is its own and leaves its parent's alone, and it is let go when the child is killed;
// one lost is taken again under its number; one no longer needed ends when another database's
// is taken.
TEST_F(DbSuite, APresenceLivesAsLongAsItsProcess)
{
    const QString cs = c.connectionString();
    const qint32 mine = db::OwnPresence(cs);
    EXPECT_GT(mine, 0);
    EXPECT_EQ(db::OwnPresence(cs), mine);
    EXPECT_TRUE(db::PresenceHeld(c, mine));
    EXPECT_FALSE(db::PresenceHeld(c, mine == 1 ? 2 : 1));

    testsupport::Workstation child([&](testsupport::Workstation::Side& side) {
        side.tell(db::OwnPresence(cs));
        side.waitForGo();
        std::raise(SIGKILL);
        return 0;
    });
    ASSERT_TRUE(child.go());
    const int theirs = child.heard();
    EXPECT_GT(theirs, 0);
    EXPECT_NE(theirs, mine);
    EXPECT_TRUE(db::PresenceHeld(c, theirs));
    ASSERT_TRUE(child.go());
    EXPECT_EQ(child.killedBy(), SIGKILL);
    // The server ends a killed client's session a moment after the kill, not at it.
    for (int i = 0; i < 400 && db::PresenceHeld(c, theirs); ++i)
        QThread::msleep(25);
    EXPECT_FALSE(db::PresenceHeld(c, theirs));
    EXPECT_TRUE(db::PresenceHeld(c, mine));

    // Lost: the server ends the session. A side file that goes, is copied over or becomes a
    // link is judged no more; its holders are judged in their own file under its mark, and
    // without that one nothing is known of them. The holder moves to the new file under its
    // number, and keeps its lock in the old one.
    if (pg) {
        const qint64 pid = c.scalar(QStringLiteral("SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND objid = ? AND granted"),
                                    {mine})
                               .toLong();
        ASSERT_GT(pid, 0);
        c.scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        for (int i = 0; i < 200 && db::PresenceHeld(c, mine); ++i)
            QThread::msleep(10);
        EXPECT_FALSE(db::PresenceHeld(c, mine));
        EXPECT_EQ(db::OwnPresence(cs), mine);
        EXPECT_TRUE(db::PresenceHeld(c, mine));
    } else {
        const QString side = db::ConnectionString::parse(cs).value(QStringLiteral("DATA SOURCE")) + QStringLiteral("-sessies");
        const QByteArray name = QFile::encodeName(side);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.path() + QStringLiteral("/doel");
        struct Loss {
            std::function<void()> how;
            bool markedToo;                 // the file under its mark goes as well
        };
        const Loss loses[] = {
            {[&] { QFile::remove(side); }, false},
            {[&] {
                 QFile::copy(side, side + QStringLiteral(".kopie"));
                 ::rename(QFile::encodeName(side + QStringLiteral(".kopie")).constData(), name.constData());
             },
             false},
            {[&] {
                 QFile::remove(side);
                 QFile::link(target, side);
             },
             false},
            {[&] { QFile::remove(side); }, true},
        };
        for (size_t k = 0; k < std::size(loses); ++k) {
            SCOPED_TRACE(k);
            const db::OwnedPresence before = db::OwnPresenceMarks(cs);
            ASSERT_FALSE(before.now.place.isEmpty());
            // Another process took one here and ended: certainly gone, while its file stands.
            testsupport::Workstation gone([&](testsupport::Workstation::Side& w) {
                w.tell(db::OwnPresence(cs));
                return 0;
            });
            ASSERT_TRUE(gone.go());
            const qint32 theirs = gone.heard();
            EXPECT_EQ(gone.result(), 0);
            ASSERT_GT(theirs, 0);
            EXPECT_FALSE(db::PresenceHeld(c, theirs, before.now.place));
            loses[k].how();
            if (loses[k].markedToo)
                ASSERT_TRUE(QFile::remove(side + QLatin1Char('.') + before.now.place));
            EXPECT_TRUE(db::PresenceHeld(c, mine, before.now.place));
            EXPECT_EQ(db::PresenceHeld(c, theirs, before.now.place), loses[k].markedToo)
                << "gone, as its own file shows, unless that went too";
            const db::OwnedPresence after = db::OwnPresenceMarks(cs);
            EXPECT_EQ(after.now.id, mine);
            EXPECT_NE(after.now.place, before.now.place);
            EXPECT_TRUE(after.owns(before.now));
            EXPECT_TRUE(db::PresenceHeld(c, mine, after.now.place));
            EXPECT_FALSE(db::PresenceHeld(c, theirs, after.now.place));
            EXPECT_TRUE(db::PresenceHeld(c, mine, before.now.place)) << "its lock in the old file stays";
            EXPECT_FALSE(QFileInfo(side).isSymLink());
            EXPECT_FALSE(QFileInfo::exists(target)) << "a link at the name was followed";
        }
    }

    // Taking one on another database ends this one when it is no longer needed, and keeps
    // one that still is.
    const QString other = dbSuiteOtherConnectionString();
    db::Connection there(other);
    const qint32 second = db::OwnPresence(other, [&](db::Connection& on, qint32 id) {
        EXPECT_EQ(on.connectionString(), cs);
        EXPECT_EQ(id, mine);
        return false;
    });
    EXPECT_FALSE(db::PresenceHeld(c, mine));
    const qint32 again = db::OwnPresence(cs, [](db::Connection&, qint32) { return true; });
    EXPECT_TRUE(db::PresenceHeld(c, again));
    EXPECT_TRUE(db::PresenceHeld(there, second));
}
