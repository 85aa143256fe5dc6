// The rows of quantity steps saved by position, for article prices and group discounts alike.
#include "articles/tests/articles_support.h"

#include "articles/QuantumRijen.h"

using namespace articles;

namespace {

struct Tables {
    const char* name;
    QuantumTabel t;
};

TEST(QuantumRijen, SavedByPosition)
{
    arttest::FileDossier d;
    db::Connection c = d.connect();
    const qint64 code = d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('Q', 'Q')"));
    QVector<qint64> steps;
    for (int n : {50, 10, 20, 40, 30})
        steps << d.insert(QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenID, Aantal, Korting) VALUES (?, ?, 0)"),
                          {code, n});
    const qint64 groep = d.insert(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('K', 'K')"));
    const qint64 owner = 7;
    for (const Tables& k : {Tables{"prices", QuantumTabel::prijzen()}, Tables{"discounts", QuantumTabel::kortingen()}}) {
        SCOPED_TRACE(k.name);
        auto keys = [&] {
            QVector<qint64> out;
            db::Recordset rs = c.query(QStringLiteral("SELECT %1ID FROM %1 ORDER BY %1ID").arg(k.t.table));
            for (; !rs.eof(); rs.moveNext())
                out << rs.value(0).toLong();
            return out;
        };
        // the fill from a code: every step by quantity, no value
        QVector<QuantumRij> rows = RijenVanCode(c, code);
        ASSERT_EQ(rows.size(), 5);
        EXPECT_EQ(rows[0].aantal.toDouble(), 10);
        EXPECT_TRUE(rows[0].waarde.isNull());
        for (int i = 0; i < rows.size(); ++i)
            rows[i].waarde = 100.0 - i;
        SaveQuantumRijen(c, k.t, owner, groep, rows);
        const QVector<qint64> five = keys();
        ASSERT_EQ(five.size(), 5);

        // 5 stored, 3 in the grid: the three lowest keys rewritten in grid order, two deleted
        QVector<QuantumRij> three = {rows[4], rows[0], rows[2]};
        SaveQuantumRijen(c, k.t, owner, groep, three);
        EXPECT_EQ(keys(), five.mid(0, 3));
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %2ID = ?").arg(k.t.valueColumn, k.t.table), {five[0]}).toDouble(), 96);

        // an empty grid writes nothing
        SaveQuantumRijen(c, k.t, owner, groep, {});
        EXPECT_EQ(keys().size(), 3);

        // 2 stored, 5 in the grid: both rewritten, three added
        SaveQuantumRijen(c, k.t, owner, groep, {rows[0], rows[1]});
        SaveQuantumRijen(c, k.t, owner, groep, rows);
        const QVector<qint64> now = keys();
        ASSERT_EQ(now.size(), 5);
        EXPECT_EQ(now.mid(0, 2), five.mid(0, 2));
        const QVector<QuantumRij> loaded = LoadQuantumRijen(c, k.t, owner, groep);
        ASSERT_EQ(loaded.size(), 5);
        EXPECT_EQ(loaded[0].aantal.toDouble(), 10);
        EXPECT_EQ(loaded[4].waarde.toDouble(), 96);
        EXPECT_TRUE(LoadQuantumRijen(c, k.t, owner, groep + 1).isEmpty());

        // a failure part way leaves the stored rows as they were
        c.execute(QStringLiteral("CREATE TRIGGER weiger BEFORE INSERT ON %1 WHEN NEW.%2 = 666 BEGIN SELECT RAISE(ABORT, 'geweigerd'); END")
                      .arg(k.t.table, k.t.valueColumn));
        QVector<QuantumRij> failing = rows;
        failing[0].waarde = 1.0;
        failing << QuantumRij{steps[0], 50, 666.0};
        EXPECT_THROW(SaveQuantumRijen(c, k.t, owner, groep, failing), db::Error);
        EXPECT_EQ(keys(), now);
        EXPECT_EQ(LoadQuantumRijen(c, k.t, owner, groep)[0].waarde.toDouble(), 100);
        c.execute(QStringLiteral("DROP TRIGGER weiger"));
    }
}

} // namespace
