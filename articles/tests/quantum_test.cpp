// The rows of quantity steps saved by position and loaded by the step's quantity, for article
// prices and group discounts alike, on both engines.
#include "articles/tests/articles_support.h"

#include "articles/QuantumRijen.h"
#include "tests/support/Engines.h"

VELORA_ON_BOTH_ENGINES();

using namespace articles;

namespace {

struct Tables {
    const char* name;
    QuantumTabel t;
};

// A row the table's rows belong to: an article or an article group.
qint64 newOwner(arttest::Dossier& d, const QuantumTabel& t, const QString& code)
{
    if (t.ownerColumn == QLatin1String("ArtikelsID"))
        return d.article(code, code);
    return d.insert(QStringLiteral("INSERT INTO ArtikelsGroepen (Groep, Omschrijving) VALUES (?, ?)"), {code, code});
}

TEST(QuantumRijen, SavedByPosition)
{
    arttest::EngineDossier d;
    db::Connection c = d.connect();
    const qint64 code = d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('Q', 'Q')"));
    QVector<qint64> steps;
    for (int n : {50, 10, 20, 40, 30})
        steps << d.insert(QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenID, Aantal, Korting) VALUES (?, ?, 0)"),
                          {code, n});
    const qint64 groep = d.insert(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('K', 'K')"));
    for (const Tables& k : {Tables{"prices", QuantumTabel::prijzen()}, Tables{"discounts", QuantumTabel::kortingen()}}) {
        SCOPED_TRACE(k.name);
        const qint64 owner = newOwner(d, k.t, QStringLiteral("O7"));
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
        testsupport::refuseRows(c, QStringLiteral("weiger"), QStringLiteral("INSERT ON ") + k.t.table,
                                QStringLiteral("NEW.%1 = 666").arg(k.t.valueColumn));
        QVector<QuantumRij> failing = rows;
        failing[0].waarde = 1.0;
        failing << QuantumRij{steps[0], 50, 666.0};
        EXPECT_THROW(SaveQuantumRijen(c, k.t, owner, groep, failing), db::Error);
        EXPECT_EQ(keys(), now);
        EXPECT_EQ(LoadQuantumRijen(c, k.t, owner, groep)[0].waarde.toDouble(), 100);
        testsupport::allowRows(c, QStringLiteral("weiger"), k.t.table);
    }
}

// The grid shows the rows by the quantity of their step, whatever order their keys have; a row
// without a step (one an older dossier kept after its step went) comes first with an empty quantity, and other owners'
// and groups' rows stay out.
TEST(QuantumRijen, LoadedByTheStepsQuantity)
{
    arttest::EngineDossier d;
    db::Connection c = d.connect();
    const qint64 code = d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('Q', 'Q')"));
    QMap<int, qint64> step;
    for (int n : {10, 30, 50, 20})
        step[n] = d.insert(QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenID, Aantal, Korting) VALUES (?, ?, 0)"),
                           {code, n});
    const qint64 groep = d.insert(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('K', 'K')"));
    const qint64 ander = d.insert(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('L', 'L')"));
    for (const Tables& k : {Tables{"prices", QuantumTabel::prijzen()}, Tables{"discounts", QuantumTabel::kortingen()}}) {
        SCOPED_TRACE(std::string(d.engine()) + " " + k.name);
        const qint64 owner = newOwner(d, k.t, QStringLiteral("O7"));
        const qint64 other = newOwner(d, k.t, QStringLiteral("O8"));
        // stored in this order, so the keys run 50, 10, none, 30, 20
        SaveQuantumRijen(c, k.t, owner, groep,
                         {{step[50], 50, 5.5}, {step[10], 10, 1.5}, {step[20], 20, 9.0}, {step[30], 30, 3.5}, {step[20], 20, 2.5}});
        c.execute(QStringLiteral("UPDATE %1 SET QuantumkortingenTabelID = NULL WHERE %2 = ? AND %1.%3 = 9")
                      .arg(k.t.table, k.t.ownerColumn, k.t.valueColumn),
                  {owner});
        SaveQuantumRijen(c, k.t, other, groep, {{step[10], 10, 77.0}});
        SaveQuantumRijen(c, k.t, owner, ander, {{step[10], 10, 88.0}});

        const QVector<QuantumRij> rows = LoadQuantumRijen(c, k.t, owner, groep);
        QStringList shown;
        for (const QuantumRij& r : rows)
            shown << (r.aantal.isNullOrEmpty() ? QStringLiteral("-") : QString::number(r.aantal.toDouble())) + QLatin1Char('=') +
                         QString::number(r.waarde.toDouble());
        EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(), "-=9 10=1.5 20=2.5 30=3.5 50=5.5");
    }
}

} // namespace

namespace {

// What a grid's rows name, deleted on another workstation before the save: the owner or a step
// of a row. The save is refused in the rule's words and stores nothing, for prices and group
// discounts alike.
TEST(QuantumRijen, ASaveNamingWhatWentMeanwhileStoresNothing)
{
    arttest::EngineDossier d;
    db::Connection c = d.connect();
    const qint64 code = d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('Q', 'Q')"));
    auto step = [&](int n) {
        return d.insert(QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenID, Aantal, Korting) VALUES (?, ?, 0)"),
                        {code, n});
    };
    const qint64 groep = d.insert(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('K', 'K')"));
    struct Case {
        const char* what;
        bool ownerGoes;                     // else the second row's step goes
        const char* refusal;
    };
    for (const Tables& k : {Tables{"prices", QuantumTabel::prijzen()}, Tables{"discounts", QuantumTabel::kortingen()}}) {
        for (const Case& cs : {Case{"owner", true, nullptr}, Case{"step", false, "De schijf van een quantumkorting"}}) {
            SCOPED_TRACE(std::string(k.name) + " " + cs.what);
            const qint64 owner = newOwner(d, k.t, QStringLiteral("W%1").arg(cs.ownerGoes));
            const qint64 kept = step(15), gone = step(25);
            SaveQuantumRijen(c, k.t, owner, groep, {{kept, 15, 7.5}});
            const QString table = k.t.ownerColumn.chopped(2);
            if (cs.ownerGoes) {
                c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.t.table, k.t.ownerColumn), {owner});
                c.execute(QStringLiteral("DELETE FROM %1 WHERE %1ID = ?").arg(table), {owner});
            } else {
                c.execute(QStringLiteral("DELETE FROM QuantumkortingenTabel WHERE QuantumkortingenTabelID = ?"), {gone});
            }
            const QString refusal = (cs.refusal ? QString::fromLatin1(cs.refusal) : k.t.ownerName)
                + QStringLiteral(" werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.");
            try {
                SaveQuantumRijen(c, k.t, owner, groep, {{kept, 15, 8.5}, {gone, 25, 6.5}});
                ADD_FAILURE() << "stored";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.description(), refusal);
            }
            EXPECT_FALSE(c.inTransaction());
            EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(k.t.table, k.t.ownerColumn), {owner}),
                      cs.ownerGoes ? 0 : 1);
            EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 8.5").arg(k.t.table, k.t.valueColumn)), 0);
        }
    }
}

} // namespace
