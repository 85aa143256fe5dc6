/*
 * Test bodies kept as inline functions, so that a test source can include them and run the same
 * checks on whatever dossier it passes in. The database cases connect to the dossier, lay down
 * years, months and accounts through Books, turn field texts into an investment and a schedule,
 * and write both through a posting session. Results are read back over the case's own connection,
 * after that session has ended. Several checks count whole tables, so the investment tables must
 * be empty when a case starts. The field checks at the end need no database.
 */
#pragma once
// Investments on both engines: the schedule of a stored document, the store and deletion with
// their schedules, all or nothing, and the depreciation report of a year.
#include "core/posting/Faults.h"
#include "core/posting/Session.h"
#include "journals/investments/DepreciationReport.h"
#include "journals/investments/Register.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "tests/support/DossierFixture.h"

#include <QDate>
#include <gtest/gtest.h>

namespace investmentstest {

using namespace investments;

// Rounds an expected amount to two decimals, the same number the cases pass to ComputeFor and
// LoadSchedule, so amounts can be compared exactly as Money instead of as doubles.
inline core::Money m(double x)
{
    return core::Money::fromDouble(x, 2, core::RoundPolicy::HalfEven);
}

// The bookkeeping rows the cases need before they can store anything. It borrows the connection,
// which must outlive it, and the constructor inserts straight away.
struct Books {
    db::Connection& c;
    QMap<int, QVector<qint32>> months;   // year -> month keys

    explicit Books(db::Connection& cnn, std::initializer_list<int> years = {2024, 2025, 2026, 2027, 2028, 2029}) : c(cnn)
    {
        for (int y : years) {
            const qint32 j = qint32(c.insertReturningKey(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (?, 0)"), {y}));
            // Months are appended from January on, so the key of a month sits at index month - 1;
            // inkoop() relies on that order.
            for (int mm = 1; mm <= 12; ++mm)
                months[y] << qint32(c.insertReturningKey(
                    QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                    {j, db::Value(QDate(y, mm, 1))}));
        }
    }
    qint32 rekening(const QString& nr, const QString& omschrijving) const
    {
        return qint32(c.insertReturningKey(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES (?, ?)"),
                                           {nr, omschrijving}));
    }
    // The year of datum must be one given to the constructor: for another year the map yields an
    // empty list and the month index falls outside it. 1 July 2024 takes months[2024][6].
    qint32 inkoop(const QDate& datum, int nr) const
    {
        return qint32(c.insertReturningKey(
            QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, Datum, Bedrag, Soort, Openstaand) "
                           "VALUES (2, ?, ?, ?, 10000, 'F', 0)"),
            {months[datum.year()][datum.month() - 1], nr, db::Value(datum)}));
    }
    int count(const QString& table) const { return int(c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLong()); }
};

// The session gets the global connection string, not the connection of the case, so that global
// must already point at the same dossier or the read-back would look at another database.
inline engine::DossierContext context()
{
    engine::DossierContext ctx;
    ctx.connectionString = core::g.gstrConnection;
    ctx.decimals = 2;
    ctx.boekjaar = 2025;
    return ctx;
}

// Field texts as a user would type them: 10000 over five years from 2024, which is 2000 a year.
// The cases change single fields from this base.
inline Coordinates coordinates(const QString& jaren = QStringLiteral("5"))
{
    Coordinates k;
    k.rekeningnr = QStringLiteral("210000");
    k.aanschafwaarde = QStringLiteral("10000");
    k.aanschafboekjaar = QStringLiteral("2024");
    k.aantalJaar = jaren;
    return k;
}

// Inserts when inv carries no investeringenID, otherwise updates that investment and returns the
// same key. When StoreInvestment or the commit throws, the session is destroyed uncommitted and
// the exception reaches the caller, which allOrNothing depends on.
inline qint32 store(const Investment& inv, const Schedule& rows)
{
    engine::PostingSession s(context());
    const qint32 id = StoreInvestment(s, inv, rows);
    s.commit();
    return id;
}

// A document of 1 July 2024 computed while 2025 is the current year: pro rata counts in 2024.
inline void documentSchedule(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    Coordinates k = coordinates();
    // Deliberately differs from the invoice date: with a document linked, the start year has to
    // come from that date, so 2024 wins over the 2025 typed here.
    k.aanschafboekjaar = QStringLiteral("2025");
    k.proRata = true;
    k.inkoopboekMasterID = b.inkoop(QDate(2024, 7, 1), 1);
    int start = 0;
    const Schedule rows = ComputeFor(c, k, 2, std::nullopt, &start);
    EXPECT_EQ(start, 2024);
    // Five years starting halfway through 2024 touch six calendar years. ASSERT stops the case
    // here on a wrong size, before rows[5] is indexed.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].boekjaar, 2024);
    // From 1 July to 31 December is 184 of the 366 days of 2024: 2000 * 184 / 366 = 1005.46.
    EXPECT_EQ(rows[0].afschrijvingswaarde, m(1005.46));
    // The last year takes what the first one left: 2000 - 1005.46 = 994.54, so the six rows add up
    // to 10000.
    EXPECT_EQ(rows[5].afschrijvingswaarde, m(994.54));

    // an investment on its own takes the dialog's days
    k.inkoopboekMasterID = db::Value::null();
    // 182 of 364 days is half a year, so half of 2000. Without a document the start year is the
    // typed 2025 again.
    EXPECT_EQ(ComputeFor(c, k, 2, ProRata{182, 364}, &start)[0].afschrijvingswaarde, m(1000));
    EXPECT_EQ(start, 2025);
    // A financial year of zero days cannot be divided by and is refused with an error, not treated
    // as a silent end.
    EXPECT_THROW(ComputeFor(c, k, 2, ProRata{10, 0}), db::Error);

    // silent ends: no basis, or an account outside class 2
    Coordinates none = coordinates(QStringLiteral("0"));
    EXPECT_TRUE(EndsSilently(none));
    Coordinates cost = coordinates();
    cost.rekeningnr = QStringLiteral("610000");
    EXPECT_TRUE(EndsSilently(cost));
    EXPECT_FALSE(EndsSilently(coordinates()));
    Coordinates pct = coordinates();
    // With basis 1 the percentage decides, so the five years still filled in do not count. The
    // text uses a decimal comma and still has to be read as zero.
    pct.berekeningsmethode = 1;
    pct.percentage = QStringLiteral("0,00");
    EXPECT_TRUE(EndsSilently(pct));
}

// Without a document or pro rata days the schedule starts in 2024 and has one row per year: "5"
// gives 2024 to 2028.
inline Schedule computed(db::Connection& c, const QString& jaren)
{
    return ComputeFor(c, coordinates(jaren), 2, std::nullopt);
}

inline void storeAndDelete(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c, {2024, 2025, 2026, 2027, 2028, 2029, 2030, 2031});
    const qint32 rek = b.rekening(QStringLiteral("210000"), QStringLiteral("Machines"));
    Investment inv = FromCoordinates(coordinates(), QStringLiteral("Draaibank"), rek, 2);
    inv.aanschafwaarde = 10000.004;   // stored at the currency's decimals
    const qint32 id = store(inv, computed(c, QStringLiteral("5")));
    EXPECT_DOUBLE_EQ(c.scalar(QStringLiteral("SELECT Aanschafwaarde FROM Investeringen WHERE InvesteringenID = ?"), {id}).toDouble(), 10000);
    // The basis is the number of years, so the percentage is stored as null, not as zero.
    EXPECT_TRUE(c.scalar(QStringLiteral("SELECT Percentage FROM Investeringen WHERE InvesteringenID = ?"), {id}).isNull());
    EXPECT_EQ(LoadSchedule(c, id, 2).size(), 5);

    inv.investeringenID = id;
    // With the key set, both passes update the same investment. Going from five rows to three
    // shows that surplus rows disappear, going from three to seven that missing ones are added.
    for (const auto& [jaren, expected] : {std::pair{QStringLiteral("3"), 3}, std::pair{QStringLiteral("7"), 7}}) {
        SCOPED_TRACE(expected);
        const Schedule rows = computed(c, jaren);
        EXPECT_EQ(store(inv, rows), id);
        const Schedule back = LoadSchedule(c, id, 2);
        ASSERT_EQ(back.size(), expected);
        for (int i = 0; i < back.size(); ++i) {
            EXPECT_EQ(back[i].boekjaar, 2024 + i);
            EXPECT_EQ(back[i].afschrijvingswaarde, rows[i].afschrijvingswaarde);
            EXPECT_EQ(back[i].restwaarde, rows[i].restwaarde);
        }
        // Counts the whole table, which holds only this investment's rows at this point, so rows
        // left behind from the previous schedule would show up.
        EXPECT_EQ(b.count(QStringLiteral("Afschrijvingen")), expected);
    }

    // an emptied schedule deletes the stored rows
    store(inv, {});
    EXPECT_EQ(b.count(QStringLiteral("Afschrijvingen")), 0);

    store(inv, computed(c, QStringLiteral("5")));
    // FromCoordinates sets no key here, so this becomes a second investment. Its three rows must
    // survive the deletion of the first one.
    const qint32 other = store(FromCoordinates(coordinates(), QStringLiteral("Heftruck"), rek, 2), computed(c, QStringLiteral("3")));
    {
        engine::PostingSession s(context());
        DeleteInvestment(s, id);
        s.commit();
    }
    EXPECT_EQ(b.count(QStringLiteral("Investeringen")), 1);
    EXPECT_EQ(LoadSchedule(c, id, 2).size(), 0);
    EXPECT_EQ(LoadSchedule(c, other, 2).size(), 3);

    // the running-investments list
    db::Recordset list = LoadInvestments(c);
    ASSERT_EQ(list.recordCount(), 1);
    list.moveFirst();
    EXPECT_EQ(list.value(QStringLiteral("Omschrijving")).toString(), QStringLiteral("Heftruck"));
    EXPECT_EQ(list.value(QStringLiteral("RekeningenOmschrijving")).toString(), QStringLiteral("Machines"));
    // Stored without an invoice, so the link to the purchase journal comes back empty.
    EXPECT_TRUE(list.value(QStringLiteral("InkoopboekMasterID")).isNullOrEmpty());
}

inline void allOrNothing(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    const qint32 rek = b.rekening(QStringLiteral("210000"), QStringLiteral("Machines"));
    Investment inv = FromCoordinates(coordinates(), QStringLiteral("Draaibank"), rek, 2);
    // One failure per named step, the commit included: by then both tables have been written
    // inside the session, yet nothing may remain. inv has no key yet, so each pass attempts a
    // fresh insert.
    for (const char* step : {steps::Investering, steps::Afschrijvingen, engine::steps::Commit}) {
        SCOPED_TRACE(step);
        engine::faults::Scoped f(QString::fromLatin1(step));
        EXPECT_THROW(store(inv, computed(c, QStringLiteral("5"))), db::Error);
        EXPECT_EQ(b.count(QStringLiteral("Investeringen")), 0);
        EXPECT_EQ(b.count(QStringLiteral("Afschrijvingen")), 0);
    }
    inv.investeringenID = store(inv, computed(c, QStringLiteral("5")));
    inv.omschrijving = QStringLiteral("gewijzigd");
    {
        // The update changes the description and shortens the schedule to three rows. A failure in
        // the schedule step must leave both as they were: five rows and "Draaibank".
        engine::faults::Scoped f(QString::fromLatin1(steps::Afschrijvingen));
        EXPECT_THROW(store(inv, computed(c, QStringLiteral("3"))), db::Error);
    }
    EXPECT_EQ(LoadSchedule(c, inv.investeringenID, 2).size(), 5);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Omschrijving FROM Investeringen")).toString(), QStringLiteral("Draaibank"));
    {
        engine::faults::Scoped f(QString::fromLatin1(steps::Investering));
        // Declared after the fault, so the session is destroyed first; the count below runs once
        // it has ended without a commit.
        engine::PostingSession s(context());
        EXPECT_THROW(DeleteInvestment(s, inv.investeringenID), db::Error);
    }
    EXPECT_EQ(b.count(QStringLiteral("Afschrijvingen")), 5);
}

inline void depreciationReport(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c, {2008, 2009, 2010, 2011});
    const qint32 rek = b.rekening(QStringLiteral("210000"), QStringLiteral("Machines"));
    // Builds a schedule by hand, each tuple being year, book value, depreciation and residual
    // value, with residual = book value - depreciation. StoreInvestment takes the rows as given,
    // so they need not match what the coordinates would compute.
    auto rows = [](std::initializer_list<std::tuple<int, double, double, double>> l) {
        Schedule s;
        for (const auto& [j, bw, a, r] : l)
            s.push_back({j, m(bw), m(a), m(r)});
        return s;
    };
    Investment finished = FromCoordinates(coordinates(), QStringLiteral("klaar"), rek, 2);
    store(finished, rows({{2009, 2000, 1000, 1000}, {2010, 1000, 1000, 0}}));
    Investment residue = FromCoordinates(coordinates(), QStringLiteral("rest"), rek, 2);
    store(residue, rows({{2007, 5000, 1000, 4000}, {2008, 4000, 2000, 2000}}));
    Investment noBasis = FromCoordinates(coordinates(QStringLiteral("0")), QStringLiteral("zonder"), rek, 2);
    noBasis.aanschafwaarde = 750;
    store(noBasis, {});
    Investment later = FromCoordinates(coordinates(), QStringLiteral("later"), rek, 2);
    // Starts after both years reported below, so it must be absent from either result.
    store(later, rows({{2012, 100, 50, 50}}));
    // schedules of a negative acquisition value run up to zero, their rows negative
    Coordinates negative = coordinates();
    negative.aanschafwaarde = QStringLiteral("-5000");
    store(FromCoordinates(negative, QStringLiteral("klaar negatief"), rek, 2), rows({{2009, -2000, -1000, -1000}, {2010, -1000, -1000, 0}}));
    store(FromCoordinates(negative, QStringLiteral("rest negatief"), rek, 2), rows({{2007, -5000, -1000, -4000}, {2008, -4000, -2000, -2000}}));

    struct Expect {
        QString omschrijving;
        int jaar;
        double boekwaarde, afschrijving, rest;
        QString methode;
    };
    // Runs the report query for a year and keys the rows by description. Equal descriptions would
    // overwrite each other, so every investment stored in this case needs its own.
    auto run = [&](int year) {
        const ReportQuery q = DepreciationQuery(year);
        db::Recordset rs = c.query(q.sql, q.params);
        QMap<QString, Expect> got;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            got[rs.value(QStringLiteral("Omschrijving")).toString()] = {
                rs.value(QStringLiteral("Omschrijving")).toString(), rs.value(QStringLiteral("AfschrijvingenBoekjaar")).toInt(),
                rs.value(QStringLiteral("Boekwaarde")).toDouble(), rs.value(QStringLiteral("Afschrijvingswaarde")).toDouble(),
                rs.value(QStringLiteral("Restwaarde")).toDouble(), rs.value(QStringLiteral("Methode")).toString()};
        return got;
    };
    auto got = run(2010);
    // Six investments are stored and "later" is left out.
    ASSERT_EQ(got.size(), 5);
    EXPECT_EQ(got[QStringLiteral("klaar negatief")].jaar, 2010);
    EXPECT_EQ(got[QStringLiteral("klaar negatief")].afschrijving, -1000);
    EXPECT_EQ(got[QStringLiteral("rest negatief")].jaar, 2008);
    EXPECT_EQ(got[QStringLiteral("rest negatief")].boekwaarde, -4000);
    EXPECT_EQ(got[QStringLiteral("rest negatief")].rest, -2000);
    EXPECT_EQ(got[QStringLiteral("rest negatief")].afschrijving, 0);
    EXPECT_EQ(got[QStringLiteral("klaar")].afschrijving, 1000);
    EXPECT_EQ(got[QStringLiteral("klaar")].jaar, 2010);
    EXPECT_EQ(got[QStringLiteral("klaar")].methode, QStringLiteral("Lineair"));
    // The schedule stopped in 2008 with 2000 left. The report keeps showing that last row with its
    // book value and residual value, but with no depreciation, because nothing is written off in
    // 2010.
    EXPECT_EQ(got[QStringLiteral("rest")].jaar, 2008);
    EXPECT_EQ(got[QStringLiteral("rest")].boekwaarde, 4000);
    EXPECT_EQ(got[QStringLiteral("rest")].rest, 2000);
    EXPECT_EQ(got[QStringLiteral("rest")].afschrijving, 0);
    // Without schedule rows the acquisition value serves as both book value and residual value.
    EXPECT_EQ(got[QStringLiteral("zonder")].boekwaarde, 750);
    EXPECT_EQ(got[QStringLiteral("zonder")].rest, 750);

    got = run(2011);
    ASSERT_EQ(got.size(), 5);
    EXPECT_EQ(got[QStringLiteral("klaar negatief")].jaar, 2010);
    EXPECT_EQ(got[QStringLiteral("klaar negatief")].boekwaarde, 0);
    EXPECT_EQ(got[QStringLiteral("klaar negatief")].rest, 0);
    EXPECT_EQ(got[QStringLiteral("rest negatief")].rest, -2000);
    EXPECT_EQ(got[QStringLiteral("klaar")].jaar, 2010);
    // Fully written off in 2010, so a year later the book value is 0 and not the 1000 of the
    // stored last row. Compare "rest", which still has a residual value and keeps its amounts.
    EXPECT_EQ(got[QStringLiteral("klaar")].boekwaarde, 0);
    EXPECT_EQ(got[QStringLiteral("klaar")].rest, 0);
    EXPECT_FALSE(got.contains(QStringLiteral("later")));

    Investment degr = FromCoordinates(coordinates(), QStringLiteral("degr"), rek, 2);
    degr.methode = 1;
    store(degr, rows({{2011, 10, 5, 5}}));
    EXPECT_EQ(run(2011)[QStringLiteral("degr")].methode, QStringLiteral("Degressief"));
}

inline void storeChecks()
{
    Coordinates k;
    k.berekeningsmethode = 1;
    // With the percentage as basis the empty number of years is not reported. Order and trailing
    // spaces of the messages are part of the comparison.
    EXPECT_EQ(CheckStoreFields(k, {}),
              (QStringList{QStringLiteral("Rekeningnr: niet leeg "), QStringLiteral("Omschrijving: niet leeg "),
                           QStringLiteral("Aanschafwaarde: niet leeg en numerisch"), QStringLiteral("Aanschafjaar: niet leeg en numerisch"),
                           QStringLiteral("Percentage: niet leeg en numerisch")}));
    k = coordinates();
    EXPECT_TRUE(CheckStoreFields(k, QStringLiteral("x")).isEmpty());
    k.aantalJaar = QStringLiteral("vijf");
    EXPECT_EQ(CheckStoreFields(k, QStringLiteral("x")), QStringList{QStringLiteral("Aantal jaar: niet leeg en numerisch")});
    // the basis not chosen is stored empty whatever its field holds
    k = coordinates();
    k.percentage = QStringLiteral("20");
    EXPECT_TRUE(FromCoordinates(k, QStringLiteral("x"), 1, 2).percentage.isNull());
    // Switching the basis reverses the outcome: the years are now dropped although "5" is still in
    // the field.
    k.berekeningsmethode = 1;
    EXPECT_TRUE(FromCoordinates(k, QStringLiteral("x"), 1, 2).aantalJaar.isNull());
}

} // namespace investmentstest
