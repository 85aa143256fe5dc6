/*
 * Checks the account printouts against small sets of books that each test writes itself and then
 * reads back through the production queries. The statement rules are a table of cases, run once
 * through `BuildStatement` and once through `ScratchStatement`, with `compare` holding both to the
 * same expected rows. The remaining tests cover the full statement, the selection filters,
 * separate scratch tables, the ageing bands and the short lists. Expected counts depend on what
 * was booked earlier in the same function, so adding a document in the middle can change later
 * results.
 */
#pragma once
// The account printouts on both engines: the statement's row rules, the same statement through
// a scratch table, the ageing bands and the short printouts.
#include "parties/openitems/tests/Books.h"
#include "platform/db/Recordset.h"
#include "reports/accounts/Printouts.h"
#include "reports/accounts/ScratchStatement.h"
#include "reports/accounts/Statement.h"
#include "schema/tests/payment_reads_data.h"

#include <QDate>
#include <gtest/gtest.h>

namespace accountstest {

using namespace reports::accounts;
using openitemstest::Books;
using F = StatementRow;

// What one statement row should carry: the document part (or none), the payment, the balance.
struct Expected {
    db::Value bedrag;       // null: no document columns on this row
    // Compared as a number only, so an empty payment and a payment of 0 look alike here;
    // `fullStatement` checks that difference.
    db::Value betaald;
    // The row's own share, shown amount minus payment, and not a running total. A document of 100
    // with a first payment of 60 gives 40, the next row with only a payment of 40 gives -40, and
    // together they make 0.
    double saldo;
    db::Value openst;       // null: the document part is not shown
};

// One set of books for a fresh customer and the rows it must give, in order. `books` returns a key
// only because the helpers do, which keeps the short lambdas to one expression; `statementRules`
// drops it.
struct StatementCase {
    const char* name;
    std::function<qint32(Books&, qint32 klant)> books;   // returns nothing of use
    QVector<Expected> rows;
};

// The date frame of the cases: cut-off June 2024, first full month March 2024. The cut-off is
// given as the first of the month but covers all of it, so a payment on 20 June still counts and
// one on 5 August does not. Documents from January and February fall under the earlier-month rule
// and are listed only while something is left to pay.
inline StatementRequest atJune(qint32 klant)
{
    StatementRequest r;
    r.filter.klantenID = klant;
    r.totMaand = QDate(2024, 6, 1);
    r.eersteVolledigeMaand = QDate(2024, 3, 1);
    return r;
}

inline const QVector<StatementCase>& statementCases()
{
    // Built once and shared by reference. The lambdas keep no state, so running a case against
    // another database starts from the same data.
    static const QVector<StatementCase> cases = {
        {"current invoice without payment", [](Books& b, qint32 k) { return b.verkoop(k, 1, 100, 4); },
         {{100.0, 0.0, 100, QStringLiteral(" ")}}},
        {"settled by two payments", [](Books& b, qint32 k) {
             // The last argument books the document as no longer open. It is still listed, because
             // April lies after the first full month, and both of its rows carry the mark "*".
             const qint32 d = b.verkoop(k, 2, 100, 4, QStringLiteral("F"), false);
             b.betaalVerkoop(d, 60, QDate(2024, 5, 2));
             return b.betaalVerkoop(d, 40, QDate(2024, 5, 3));
         },
         {{100.0, 60.0, 40, QStringLiteral("*")}, {db::Value(), 40.0, -40, QStringLiteral("*")}}},
        {"payment after the cut-off", [](Books& b, qint32 k) {
             // The August payment lies past the end of June, so the row stays but shows 0 paid and
             // the full 100 as balance.
             const qint32 d = b.verkoop(k, 3, 100, 5);
             return b.betaalVerkoop(d, 100, QDate(2024, 8, 5));
         },
         {{100.0, 0.0, 100, QStringLiteral(" ")}}},
        {"earlier month paid in full within rounding", [](Books& b, qint32 k) {
             // 100 - 100.004 leaves -0.004, which counts as nothing once rounded, so the January
             // document disappears instead of staying for a fraction of a cent.
             const qint32 d = b.verkoop(k, 4, 100, 1);
             return b.betaalVerkoop(d, 100.004, QDate(2024, 2, 1));
         },
         {}},
        {"earlier month paid before and after", [](Books& b, qint32 k) {
             // The 30 paid in February leaves 70 open, so this January document is listed. The
             // September payment keeps a row of its own but counts for 0, and the balances 70 and
             // 0 add up to what was open in June.
             const qint32 d = b.verkoop(k, 5, 100, 1);
             b.betaalVerkoop(d, 30, QDate(2024, 2, 1));
             return b.betaalVerkoop(d, 70, QDate(2024, 9, 1));
         },
         {{100.0, 30.0, 70, QStringLiteral(" ")}, {db::Value(), 0.0, 0, QStringLiteral(" ")}}},
        {"earlier month of amount 0", [](Books& b, qint32 k) { return b.verkoop(k, 6, 0, 2); }, {}},
        {"booked after the month, paid before its end", [](Books& b, qint32 k) {
             // The August document falls after the cut-off while its payment of 20 June falls
             // before it. Only the payment appears, as -50, with the document columns and the open
             // mark empty.
             const qint32 d = b.verkoop(k, 7, 200, 8);
             return b.betaalVerkoop(d, 50, QDate(2024, 6, 20));
         },
         {{db::Value(), 50.0, -50, db::Value()}}},
    };
    return cases;
}

inline void compare(const QVector<StatementRow>& got, const QVector<Expected>& want)
{
    // A fatal check, as the loop indexes `want` by the positions of `got`. It leaves only this
    // function, so the calling test goes on with its next step.
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        // Emptiness is tested apart from the value, because a missing amount and an amount of 0
        // mean different rows. The invoice number must be empty on exactly the same rows, since
        // the document columns come and go together.
        EXPECT_EQ(got[i][F::Bedrag].isNullOrEmpty(), want[i].bedrag.isNullOrEmpty());
        EXPECT_DOUBLE_EQ(got[i][F::Bedrag].toDouble(), want[i].bedrag.toDouble());
        EXPECT_EQ(got[i][F::Factuurnr].isNullOrEmpty(), want[i].bedrag.isNullOrEmpty());
        EXPECT_DOUBLE_EQ(got[i][F::BedragBetaald].toDouble(), want[i].betaald.toDouble());
        EXPECT_DOUBLE_EQ(got[i][F::Saldo].toDouble(), want[i].saldo);
        EXPECT_EQ(got[i][F::Openst].isNullOrEmpty(), want[i].openst.isNullOrEmpty());
        if (!want[i].openst.isNullOrEmpty()) {
            EXPECT_EQ(got[i][F::Openst].toString(), want[i].openst.toString());
        }
        // Required on payment-only rows too: even a row without document columns must name its
        // document key and its party.
        EXPECT_FALSE(got[i][F::MasterID].isNullOrEmpty());
        EXPECT_FALSE(got[i][F::Naam].isNullOrEmpty());
    }
}

// The rows of the scratch table in the statement's field names.
inline QVector<StatementRow> scratchRows(const ScratchStatement& s)
{
    QVector<StatementRow> out;
    db::Recordset rs = s.rows();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        StatementRow r;
        const QStringList names = StatementFieldNames();
        // Relies on `StatementFieldNames` listing the names in the order of the `StatementRow`
        // field indexes, because `f` serves for both.
        for (int f = 0; f < F::Count; ++f) {
            // The one field whose scratch column has another name; the report window makes the
            // same translation when it binds its fields.
            const QString column = names[f] == QLatin1String("BedragBetaald") ? QStringLiteral("Betaald") : names[f];
            r.v[f] = rs.value(column);
        }
        out.push_back(r);
    }
    return out;
}

// Runs each case through the in-memory statement and then through scratch tables. All cases share
// one set of books, so each gets a customer of its own and `atJune` filters on that key; otherwise
// the documents of earlier cases would show up.
inline void statementRules(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    // The scratch tables live on this second connection while the books are read through `c`, the
    // same split the report window uses.
    db::Connection work(core::g.gstrConnection);
    int refnr = 100;
    for (const StatementCase& sc : statementCases()) {
        SCOPED_TRACE(sc.name);
        // Gives each case its own reference number and customer name, 101 for the first.
        ++refnr;
        const qint32 k = b.klant(refnr, QStringLiteral("Klant %1").arg(refnr),
                                 {QStringLiteral("Gent"), db::Value::null(), db::Value::null(), db::Value::null()});
        c.execute(QStringLiteral("UPDATE Klanten SET IBAN = ? WHERE KlantenID = ?"), {QStringLiteral("BE71096123456769XXXXXXXXXXXXXX"), k});
        sc.books(b, k);
        const QVector<StatementRow> rows = BuildStatement(c, atJune(k));
        compare(rows, sc.rows);
        for (const StatementRow& r : rows)   // the whole IBAN
            EXPECT_EQ(r[F::Banknr].toString(), QStringLiteral("BE71096123456769XXXXXXXXXXXXXX"));

        // the scratch table holds the same rows (list kind 2: the earlier-month rule applies)
        ScratchStatement s(work);
        // `build` must report whether there are rows at all. It is false for the two cases with an
        // empty expectation, and the table is then not read.
        ASSERT_EQ(s.build(c, atJune(k), 2, false), !sc.rows.isEmpty());
        if (!sc.rows.isEmpty())
            compare(scratchRows(s), sc.rows);

        // open items at the month: a document settled by then goes with all its rows
        ScratchStatement open(work);
        // When a table is built, it must be empty for the case settled by two payments, whose
        // balances 40 and -40 cancel out, and must keep rows for the other cases. `build` can
        // therefore return true and still leave a table without rows.
        if (open.build(c, atJune(k), 2, true)) {
            const QVector<StatementRow> left = scratchRows(open);
            EXPECT_EQ(left.isEmpty(), QString::fromLatin1(sc.name) == QLatin1String("settled by two payments"));
        }
    }
}

// A statement without a cut-off: `totMaand` stays unset, and the document of September is listed
// along with the one of January.
inline void fullStatement(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    const qint32 k = b.klant(11, QStringLiteral("Volledig"));
    const qint32 doc = b.verkoop(k, 1, 100, 1);
    b.betaalVerkoop(doc, 10, QDate(2024, 2, 1));
    b.betaalVerkoop(doc, 20, QDate(2024, 3, 1));
    b.betaalVerkoop(doc, 30, QDate(2024, 4, 1));
    b.verkoop(k, 2, 55, 9);
    StatementRequest r;
    r.filter.klantenID = k;
    r.volledig = true;
    r.eersteVolledigeMaand = QDate(2024, 1, 1);
    const QVector<StatementRow> rows = BuildStatement(c, r);
    // Three payments give the first document three rows and the second document gets one, 4 in
    // all. The balances are 100 - 10 = 90, then -20, -30 and 55, which add up to 95.
    ASSERT_EQ(rows.size(), 4);
    double saldo = 0;
    for (const StatementRow& row : rows)
        saldo += row[F::Saldo].toDouble();
    EXPECT_DOUBLE_EQ(saldo, 95);
    EXPECT_FALSE(rows[0][F::Bedrag].isNullOrEmpty());
    EXPECT_TRUE(rows[1][F::Bedrag].isNullOrEmpty());
    EXPECT_TRUE(rows[3][F::BedragBetaald].isNullOrEmpty());   // a document without payment: empty, not 0
    EXPECT_DOUBLE_EQ(rows[3][F::Saldo].toDouble(), 55);

    // open items without a cut-off read only the documents open now
    c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Openstaand = 0 WHERE VerkoopboekMasterID = ?"), {doc});
    // Only 60 of the 100 was paid, yet the document drops out once its `Openstaand` flag is 0.
    // This selection goes by the flag and not by the sum of the payments, which leaves just the
    // document of 55.
    r.openstaandVolledig = true;
    EXPECT_EQ(BuildStatement(c, r).size(), 1);
}

// Quotes, masks and ranges reach the queries as bound values.
inline void selections(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    const qint32 g1 = qint32(c.insertReturningKey(QStringLiteral("INSERT INTO KlantenGroepen1 (Groep1) VALUES ('ABC')")));
    const qint32 obrien = b.klant(10, QStringLiteral("O'Brien"), {QStringLiteral("d'Hu"), db::Value::null(), g1, db::Value::null()});
    const qint32 dupont = b.klant(20, QStringLiteral("Dupont Frères"));
    const qint32 dupontx = b.klant(30, QStringLiteral("Dupontx"));
    b.klant(40, QStringLiteral("Zonder documenten"));
    // The fourth customer gets no document and so never appears in a result. The customer key
    // doubles as invoice number, which keeps the numbers distinct.
    for (qint32 k : {obrien, dupont, dupontx})
        b.verkoop(k, int(k), 10, 4);
    // Every customer with books has one unpaid document, so a statement gives one row each and the
    // list of `Refnr` values is the list of selected customers, in statement order.
    auto parties = [&](const PartyFilter& f) {
        StatementRequest r;
        r.filter = f;
        r.volledig = true;
        QVector<qint64> out;
        for (const StatementRow& row : BuildStatement(c, r))
            out << row[F::Refnr].toLong();
        return out;
    };
    PartyFilter names;
    // The range on names applies with `sortering` left at its default. The apostrophe must arrive
    // as data; pasted into the SQL text it would end the string literal.
    names.vanNaam = QStringLiteral("O'B");
    names.totNaam = QStringLiteral("O'Brien");
    EXPECT_EQ(parties(names), QVector<qint64>{10});
    names.vanNaam = QStringLiteral("De Smet");
    names.totNaam = QStringLiteral("Dupont");   // every name beginning with DUPONT
    EXPECT_EQ(parties(names), (QVector<qint64>{20, 30}));
    // Cleared bounds set no limit, so all three customers with a document come back.
    names.vanNaam.clear();
    names.totNaam.clear();
    EXPECT_EQ(parties(names).size(), 3);
    PartyFilter numbers;
    // With 1 the reference number range applies: 10 lies below 15 and drops out.
    numbers.sortering = 1;
    numbers.vanRefnr = 15;
    numbers.totRefnr = 99999;
    EXPECT_EQ(parties(numbers), (QVector<qint64>{20, 30}));
    PartyFilter town;
    // With 2 the town range applies. The trailing blanks in the upper bound must not matter, and
    // the lower bound is only the beginning of the name.
    town.sortering = 2;
    town.vanWoonplaats = QStringLiteral("d'H");
    town.totWoonplaats = QStringLiteral("d'Hu  ");
    EXPECT_EQ(parties(town), QVector<qint64>{10});
    // In a mask `?` stands for one character and `*` for any run, and case is ignored, so "a?c"
    // and "a*" both find group ABC. Only O'Brien has a group, hence 1 or 0. The mask with the
    // quote must find nothing rather than break the query.
    for (const auto& [mask, expected] : {std::pair{QStringLiteral("a?c"), 1}, std::pair{QStringLiteral("abc"), 1},
                                         std::pair{QStringLiteral("A?X"), 0}, std::pair{QStringLiteral("A'?"), 0},
                                         std::pair{QStringLiteral("a*"), 1}}) {
        SCOPED_TRACE(mask.toStdString());
        PartyFilter f;
        f.groep1 = mask;
        EXPECT_EQ(parties(f).size(), expected);
    }
    PartyFilter one;   // a single party ignores the masks
    one.klantenID = dupont;
    one.groep1 = QStringLiteral("ZZZ");
    EXPECT_EQ(parties(one), QVector<qint64>{20});
}

// Two statements open at the same time must not see or remove each other's rows, as happens when
// two report windows are open.
inline void twoScratchTables(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    const qint32 a = b.klant(11, QStringLiteral("Alfa")), z = b.klant(12, QStringLiteral("Zeta"));
    b.verkoop(a, 1, 10, 4);
    b.verkoop(z, 2, 20, 4);
    b.verkoop(z, 3, 30, 4);
    db::Connection w1(core::g.gstrConnection), w2(core::g.gstrConnection);
    // Held by pointer so that it can be destroyed halfway through, while `two` is still in use.
    auto one = std::make_unique<ScratchStatement>(w1);
    ScratchStatement two(w2);
    ASSERT_TRUE(one->build(c, atJune(a), 0, false));
    ASSERT_TRUE(two.build(c, atJune(z), 0, false));
    EXPECT_EQ(one->rows().recordCount(), 1);
    EXPECT_EQ(two.rows().recordCount(), 2);
    one.reset();
    EXPECT_EQ(two.rows().recordCount(), 2);
    // An unknown customer gives no rows: `build` returns false and no table name is left behind.
    // It also shows that `w1` can be used again after its first statement is gone.
    ScratchStatement none(w1);
    EXPECT_FALSE(none.build(c, atJune(424242), 0, false));
    EXPECT_TRUE(none.tableName().isEmpty());
}

inline void ageing(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    const qint32 k = b.klant(11, QStringLiteral("Alfa"));
    // `AgeingQuery` takes no reference date, so the due dates are set relative to today.
    const QDate today = QDate::currentDate();
    // The order matters: the position of a name in this list is the band number used in the rows
    // below.
    const QStringList bands = {QStringLiteral("NietVervallen"), QStringLiteral("VervallenMin30"), QStringLiteral("VervallenMin60"),
                               QStringLiteral("VervallenMin90"), QStringLiteral("Vervallen90")};
    struct Row {
        int daysAgo;      // -1: no due date
        int band;
    };
    // Both edges of each band. A document without a due date or due today is not overdue; day 1 to
    // 30 falls in the first band, 31 to 60 in the second, 61 to 90 in the third, and 91 opens the
    // last.
    const QVector<Row> rows = {{-1, 0}, {0, 0}, {1, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}, {90, 3}, {91, 4}};
    int nr = 0;
    for (const Row& r : rows) {
        const qint32 doc = b.verkoop(k, ++nr, 100, 3);
        c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Vervaldag = ? WHERE VerkoopboekMasterID = ?"),
                  {r.daysAgo < 0 ? db::Value::null() : db::Value(today.addDays(-r.daysAgo)), doc});
        if (nr == 3)
            b.betaalVerkoop(doc, 40, QDate(2024, 3, 20));   // partly paid: the rest in its band
    }
    b.verkoop(k, 99, 500, 3, QStringLiteral("F"), false);    // settled: not listed
    const SqlText q = AgeingQuery(0);
    db::Recordset rs = c.query(q.sql, q.params);
    // Nine rows from ten documents, as the settled one must be missing.
    ASSERT_EQ(rs.recordCount(), rows.size());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Invoice numbers were handed out from 1 in the order of `rows`, so subtracting 1 finds
        // the case again whatever order the query returns.
        const int i = rs.value(QStringLiteral("Factuurnr")).toInt() - 1;
        SCOPED_TRACE(rows[i].daysAgo);
        // Every band is checked, not just the expected one, so an amount counted in two bands
        // fails. The third document shows 100 - 40 = 60 in its band and 0 in the others.
        for (int band = 0; band < bands.size(); ++band)
            EXPECT_DOUBLE_EQ(rs.value(bands[band]).toDouble(), band == rows[i].band ? (i == 2 ? 60 : 100) : 0) << bands[band].toStdString();
    }
}

// The open and overdue documents read their payments from the payment tables, with the rows
// they had from the payment view.
inline void openDocumentsAsFromTheView(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    paymentreads::insertCases(c, schemafixtures::yes(c));
    std::vector<paymentreads::Case> cases;
    // Both party sides, each with all open documents and with the overdue ones, make four cases.
    // The comparison query is derived from the same SQL text and runs with the same parameters.
    for (const int k : {0, 1})
        for (const bool overdue : {false, true}) {
            const SqlText q = OpenDocumentsQuery(k, overdue, QDate(2027, 5, 10), c.dialect());
            cases.push_back({overdue ? "overdue documents" : "open documents", q.sql,
                             paymentreads::fromTheView(q.sql, k == 0, QStringLiteral("D.Openstaand <> 0")), overdue ? 5 : 14, q.params});
        }
    paymentreads::checkSameRows(c, cases);
}

inline void shortPrintouts(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    const db::Dialect dl = c.dialect();
    const qint32 belg = qint32(c.insertReturningKey(QStringLiteral("INSERT INTO Landen (LandCode) VALUES ('B')")));
    const qint32 gent = qint32(c.insertReturningKey(QStringLiteral("INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('9000', 'Gent')")));
    const qint32 k = b.klant(11, QStringLiteral("Alfa"), {QStringLiteral("vrij"), belg});
    c.execute(QStringLiteral("UPDATE Klanten SET GemeentenID = ? WHERE KlantenID = ?"), {gent, k});
    const qint32 f = b.klant(12, QStringLiteral("Foreign"), {QStringLiteral("Paris")});

    // opening items: every document of DOSK, paid or not
    c.execute(QStringLiteral("DELETE FROM Dagboeken WHERE Code = 'DOSL'"));
    // Without its journal the supplier side must fail with an error instead of giving an empty
    // list; the customer side has its own journal and still works.
    EXPECT_THROW(OpeningJournal(c, 1), db::Error);
    const qint32 dosk = OpeningJournal(c, 0);
    b.verkoop(k, 1, 10, 1, QStringLiteral("F"), true, dosk);
    b.verkoop(f, 2, 20, 1, QStringLiteral("F"), false, dosk);
    b.verkoop(k, 3, 30, 1);
    SqlText q = OpeningItemsQuery(0, OpeningJournal(c, 0), dl);
    db::Recordset rs = c.query(q.sql, q.params);
    // The settled document counts as well, while the third one, booked in another journal, does
    // not.
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    // The linked municipality wins over the free text "vrij" and is printed as postal code, two
    // blanks and name. The other customer has no such link, so the free text "Paris" is used.
    EXPECT_EQ(rs.value(QStringLiteral("WOONPLAATS")).toString(), QStringLiteral("9000  Gent"));
    rs.moveNext();
    EXPECT_EQ(rs.value(QStringLiteral("WOONPLAATS")).toString(), QStringLiteral("Paris"));

    // open and overdue: due on the working date counts, the day after does not
    const qint32 later = b.verkoop(k, 4, 40, 4);
    b.betaalVerkoop(later, 15, QDate(2024, 4, 15));
    b.betaalVerkoop(later, 5, QDate(2024, 4, 16));
    // Without a due date a document still belongs to the open list, but it can never be overdue.
    const qint32 nodue = b.verkoop(k, 5, 50, 3);
    c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Vervaldag = NULL WHERE VerkoopboekMasterID = ?"), {nodue});
    // Returns the paid amount by invoice number. The map sorts its keys, so the checks do not
    // depend on the order of the query.
    auto factuurnrs = [&](bool overdue, const QDate& werk = {}) {
        const SqlText t = OpenDocumentsQuery(0, overdue, werk, dl);
        db::Recordset r = c.query(t.sql, t.params);
        QMap<int, db::Value> out;
        for (r.moveFirst(); !r.eof(); r.moveNext())
            out[r.value(QStringLiteral("Factuurnr")).toInt()] = r.value(QStringLiteral("Betaald"));
        return out;
    };
    const auto open = factuurnrs(false);
    EXPECT_EQ(open.keys(), (QList<int>{1, 3, 4, 5}));
    EXPECT_TRUE(open[3].isNullOrEmpty());
    // The two payments of 15 and 5 arrive as one sum on the document, unlike the suspense list
    // further down, which gives a row for each payment.
    EXPECT_DOUBLE_EQ(open[4].toDouble(), 20);
    // the books' due dates are the 28th
    EXPECT_EQ(factuurnrs(true, QDate(2024, 1, 28)).keys(), (QList<int>{1, 3}));
    // One day before the due date of documents 1 and 3 nothing is overdue yet.
    EXPECT_TRUE(factuurnrs(true, QDate(2024, 1, 27)).isEmpty());

    // suspense: open documents of journal 6, one row per payment
    const qint32 w = b.verkoop(k, 6, 70, 3, QStringLiteral("F"), true, 6);
    b.betaalVerkoop(w, 30, QDate(2024, 3, 29));
    b.betaalVerkoop(w, 40, QDate(2024, 3, 30));
    b.verkoop(k, 7, 70, 3, QStringLiteral("F"), true, 6);
    b.verkoop(k, 8, 70, 3, QStringLiteral("F"), false, 6);
    q = SuspenseQuery(0);
    rs = c.query(q.sql, q.params);
    // Two rows for the document with two payments, one for the document without any, and none for
    // the settled one.
    EXPECT_EQ(rs.recordCount(), 3);

    // cost centre: one row per open document with a line on it, whatever its other lines
    const qint32 lev = b.leverancier(9, QStringLiteral("Gamma"));
    const qint32 kp1 = qint32(c.insertReturningKey(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('K1', 'Een')")));
    const qint32 kp2 = qint32(c.insertReturningKey(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('K2', 'Twee')")));
    auto line = [&](qint32 doc, const db::Value& kp) {
        c.execute(QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, Bedrag, KostenplaatsenID) VALUES (?, 1, ?)"), {doc, kp});
    };
    // Three lines on the same cost centre must still give one document, so a plain join on the
    // lines would show it three times.
    const qint32 three = b.inkoop(lev, 1, 300, 3);
    line(three, kp1), line(three, kp1), line(three, kp1);
    // Split over two cost centres, it is listed for K1 with its whole amount of 200, not with the
    // part on that centre.
    const qint32 mixed = b.inkoop(lev, 2, 200, 3);
    line(mixed, kp1), line(mixed, kp2);
    const qint32 elsewhere = b.inkoop(lev, 3, 100, 3);
    line(elsewhere, kp2);
    const qint32 paid = b.inkoop(lev, 4, 100, 3, false);
    line(paid, kp1);
    // A supplier payment is booked as a negative amount, and the payments query turns the sign:
    // -50 is read back as 50.
    b.betaalInkoop(mixed, -50, QDate(2024, 3, 29));
    q = CostCentreDocumentsQuery(kp1, dl);
    rs = c.query(q.sql, q.params);
    QMap<int, double> docs;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        docs[rs.value(QStringLiteral("Factuurnr")).toInt()] = rs.value(QStringLiteral("Bedrag")).toDouble();
    EXPECT_EQ(docs.keys(), (QList<int>{1, 2}));
    EXPECT_DOUBLE_EQ(docs[2], 200);
    q = CostCentrePaymentsQuery(dl);
    rs = c.query(q.sql, q.params);
    // The customer payments booked earlier in this test must not appear; the only supplier payment
    // is the one on the mixed document.
    ASSERT_EQ(rs.recordCount(), 1);
    rs.moveFirst();
    EXPECT_EQ(rs.value(QStringLiteral("MasterID")).toLong(), mixed);
    EXPECT_DOUBLE_EQ(rs.value(QStringLiteral("Betaald")).toDouble(), 50);
}

} // namespace accountstest
