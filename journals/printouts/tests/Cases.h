/*
 * Runs the report builders against a small ledger and compares table rows and page text with
 * expected values. Every test function takes a dossier, sets the globals through useDossierState,
 * opens a connection and constructs Books on it before it builds a report; some then add rows of
 * their own. Books creates the bank journal, while journals 1 to 4 and the accounts of the Account
 * enum must already be in the dossier. As whole row lists are compared, the journals must start
 * without postings in the tested periods.
 */
#pragma once
// Journal printouts on a small set of books written straight into the tables, the same on both
// engines: year 2024; a sales invoice, a credit note and a document without lines in the sales
// journal; a purchase invoice; a bank journal with statements that pay both; two
// miscellaneous entries. Every centralisation is held against sums taken directly here.
#include "core/Globals.h"
#include "journals/printouts/Build.h"
#include "journals/printouts/Queries.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/OlderRows.h"

#include <QMap>
#include <gtest/gtest.h>
#include <cmath>

namespace printtest {

// Runs one insert and returns the key it produced. Both calls go through the same connection, as
// the last key belongs to the session that inserted. Calls that write detail lines drop the
// result.
inline qint64 ins(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    return c.lastInsertId();
}

// Template accounts: 400000 customers, 440000 suppliers, 451000 VAT, 411000 VAT to reclaim,
// 550000 bank, 604000 purchases, 700000 sales.
enum Account { Klanten = 4, Terug = 5, Leveranciers = 11, Btw = 12, Bank = 18, Aankopen = 21, Verkopen = 25 };

// Inserts the ledger while it is constructed and keeps the keys that the tests bind later. Parents
// go in before children, since later inserts bind the keys returned by earlier ones. Documents
// with lines balance against them, for example 121 = 100 + 21, and that is what lets a
// centralisation end with equal debit and credit.
struct Books {
    QVector<qint64> month;                  // month[m] = BoekmaandenID of month m of 2024
    qint64 klant = 0, leverancier = 0, invoice = 0, creditNote = 0, empty = 0, june = 0, purchase = 0, bank = 0;

    explicit Books(db::Connection& c)
    {
        // The engines may write true differently, so the dialect supplies the value bound to
        // Openstaand.
        const int t = c.dialect().trueValue();
        const qint64 jaar = ins(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2024, 0)"));
        // Thirteen places make the month number the index; place 0 stays 0 and belongs to no
        // month.
        month.resize(13);
        // Boekmaand holds the first day of the month. A range of months is therefore a comparison
        // of dates, such as from 1 March up to but not including 1 May.
        for (int m = 1; m <= 12; ++m)
            month[m] = ins(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                           {jaar, db::Value(QDate(2024, m, 1))});
        klant = ins(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (901, 'Klant Alfa')"));
        leverancier = ins(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam) VALUES (801, 'Leverancier Beta')"));
        // Booking month and document date both come from m, so the document lies in the same month
        // whichever of the two a query tests.
        auto sale = [&](int nr, int m, double bedrag, const char* soort) {
            return ins(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, "
                                         "Bedrag, Soort, Openstaand) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"),
                       {month[m], nr, klant, db::Value(QDate(2024, m, 15)), bedrag, QString::fromLatin1(soort), t});
        };
        // Aantal is 1 for a line, so its sum counts lines. The two March lines on 451000 give the
        // q2 that salesCentralisationRows expects.
        auto saleLine = [&](qint64 doc, int acc, double bedrag) {
            ins(c, QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, Bedrag, Aantal) VALUES (?, ?, ?, 1)"),
                {doc, acc, bedrag});
        };
        // Two March documents with opposite signs: 121 = 100 + 21 and -60.5 = -50 - 10.5. The
        // customers' account thus nets 60.5, VAT -10.5 and sales -50, which adds up to 0.
        invoice = sale(1, 3, 121, "F");
        saleLine(invoice, Verkopen, 100);
        saleLine(invoice, Btw, 21);
        creditNote = sale(2, 3, -60.5, "C");
        saleLine(creditNote, Verkopen, -50);
        saleLine(creditNote, Btw, -10.5);
        // No saleLine call follows for this document, so an inner join from documents to lines
        // would lose it from the printout.
        empty = sale(3, 4, 0, "F");
        // June lies outside the March to April range, so its 242 must stay out of those month
        // reports; a range of numbers up to 4 does reach it.
        june = sale(4, 6, 242, "F");
        saleLine(june, Verkopen, 200);
        saleLine(june, Btw, 42);
        purchase = ins(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, "
                                         "Bedrag, Soort, Openstaand) VALUES (2, ?, 1, ?, ?, 121, 'F', ?)"),
                           {month[3], leverancier, db::Value(QDate(2024, 3, 5)), t});
        // The two lines, 100 and 21, make up the 121 of the purchase.
        for (auto [acc, b] : {std::pair{int(Aankopen), 100.0}, std::pair{int(Terug), 21.0}})
            ins(c, QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag, Aantal) VALUES (?, ?, ?, 2)"),
                {purchase, acc, b});

        // This journal's key comes from the insert, unlike the fixed 1, 2 and 3 of the others, so
        // tests take it from bank. Its own account is 550000, where the operations are totalled.
        bank = ins(c, QStringLiteral("INSERT INTO Dagboeken (Code, RekeningenID) VALUES ('BNK', ?)"), {int(Bank)});
        // The booking month follows from the date, so the two cannot disagree.
        auto statement = [&](int nr, const QDate& d) {
            return ins(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo) "
                                         "VALUES (?, ?, ?, ?, 0)"),
                       {bank, month[d.month()], nr, db::Value(d)});
        };
        auto operation = [&](qint64 st, double b) {
            return ins(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)"), {st, b});
        };
        // Category K points to a sales document, L to a purchase document and R to an account
        // directly. K and L lines leave acc null and get their account from the journal of the
        // document they settle, so a query must follow that path to place them.
        auto line = [&](qint64 op, const char* cat, double b, const db::Value& acc, const db::Value& vm, const db::Value& im,
                        const char* info) {
            ins(c, QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Categorie, Bedrag, Datum, RekeningenID, "
                                  "VerkoopboekMasterID, InkoopboekMasterID, Info, Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                {op, QString::fromLatin1(cat), b, db::Value(QDate(2024, 3, 1)), acc, vm, im, QString::fromLatin1(info)});
        };
        const qint64 s1 = statement(1, QDate(2024, 3, 1));
        // A receipt of 121 and a payment of -121 on one statement: the bank account nets 0 here
        // while the customers' and suppliers' accounts both move.
        line(operation(s1, 121), "K", 121, db::Value(), invoice, db::Value(), "ontvangst");
        line(operation(s1, -121), "L", -121, db::Value(), db::Value(), purchase, "betaling");
        // The last day of the tested range, which must still be included.
        const qint64 s2 = statement(2, QDate(2024, 3, 31));
        line(operation(s2, 50), "R", 50, int(Verkopen), db::Value(), db::Value(), "kasverkoop");
        operation(s2, 0);                   // an operation without lines
        // Numbered after statement 2 but dated before it, so the printed order 1, 3, 2 shows
        // sorting by date and not by number or key.
        statement(3, QDate(2024, 3, 20));   // a statement without operations
        // One day past the range, to test its upper end from the outside.
        const qint64 s4 = statement(4, QDate(2024, 4, 1));
        line(operation(s4, 7), "R", 7, int(Verkopen), db::Value(), db::Value(), "buiten");

        // Volgnr serves a range by entry numbers and the month m a range by months; entry 1 falls
        // in March and entry 2 in April.
        auto entry = [&](int volgnr, int m) {
            return ins(c, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (3, ?, ?, ?)"),
                       {month[m], db::Value(QDate(2024, m, 20)), volgnr});
        };
        // Amounts are positive on both sides and Debet_Credit names the side, where bank lines
        // carry the side in their sign. Both entries below balance: 30 against 30 and 40 against
        // 40.
        auto misc = [&](qint64 e, const char* cat, const char* dc, double b, const db::Value& acc, const db::Value& vm,
                        const db::Value& im) {
            ins(c, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Debet_Credit, Bedrag, RekeningenID, "
                                  "VerkoopboekMasterID, InkoopboekMasterID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {e, QString::fromLatin1(cat), QString::fromLatin1(dc), b, acc, vm, im});
        };
        const qint64 e1 = entry(1, 3);
        misc(e1, "R", "D", 30, int(Aankopen), db::Value(), db::Value());
        // No account is bound here: the credit reaches 400000 through the journal of the invoice.
        misc(e1, "K", "C", 30, db::Value(), invoice, db::Value());
        const qint64 e2 = entry(2, 4);
        misc(e2, "R", "D", 40, int(Bank), db::Value(), db::Value());
        misc(e2, "L", "C", 40, db::Value(), db::Value(), purchase);
    }
};

// Sets the globals that the reports depend on. The inputs carry no year, so gintBoekjaar decides
// which year a range of numbers covers; the formats turn a month into 03-2024 and a day into
// 01-03-2024. The values are shared by the whole process, so a test sets them itself and does not
// rely on an earlier one.
inline void useDossierState()
{
    core::g.gintBoekjaar = 2024;
    core::g.gstrDossiernaam = QStringLiteral("Testdossier BV");
    core::g.gstrMaandFormaat = QStringLiteral("MM-yyyy");
    core::g.gstrDatumFormaat = QStringLiteral("dd-MM-yyyy");
}

using Net = QMap<QString, double>;         // account number -> debit - credit, rounded to cents

// Rounds to two decimals, with halves away from zero: 60.4999999 becomes 60.5. Without it binary
// remainders would upset the comparisons with 0 and the exact equality of two maps.
inline double cents(double v) { return std::round(v * 100) / 100; }

// Debit - credit per account of a centralisation's rows, and the two column totals.
inline Net netOf(const report::Report& r, const QString& debet, const QString& credit, double* totDebet = nullptr,
                 double* totCredit = nullptr)
{
    // Columns are found by name, so their order does not matter; the purchase centralisation, for
    // one, has credit before debit.
    const report::Table& t = r.data();
    const int a = t.column(QStringLiteral("Rekeningnr")), d = t.column(debet), cr = t.column(credit);
    Net n;
    double sd = 0, sc = 0;
    for (const auto& row : t.rows) {
        // An account may fill several rows, for instance one per statement date, so amounts are
        // added up under its number and rounded at each step. A null account reads as an empty
        // string and collects under that key.
        n[row[a].toString()] = cents(n.value(row[a].toString()) + row[d].toDouble() - row[cr].toDouble());
        sd += row[d].toDouble();
        sc += row[cr].toDouble();
    }
    if (totDebet)
        *totDebet = cents(sd);
    if (totCredit)
        *totCredit = cents(sc);
    // Accounts that net to 0 are dropped, as netOfSql leaves them out too; otherwise a settled
    // account would count as a difference. The column totals were taken above and still include
    // them. erase returns the next entry, so the loop must not step forward again after it.
    for (auto it = n.begin(); it != n.end();)
        it = it.value() == 0 ? n.erase(it) : std::next(it);
    return n;
}

// Expects an account number in column 0 and debit minus credit in column 1. The query must group
// by account, because a second row with the same number would replace the first instead of adding
// to it.
inline Net netOfSql(db::Connection& c, const QString& sql, const db::Params& p)
{
    db::Recordset rs = c.query(sql, p);
    Net n;
    for (; !rs.eof(); rs.moveNext())
        if (cents(rs.value(1).toDouble()) != 0)
            n[rs.value(0).toString()] = cents(rs.value(1).toDouble());
    return n;
}

// The centralisations against sums taken straight from the journal's tables.
inline void centralisationsMatchDirectSums(testsupport::Dossier& dossier)
{
    useDossierState();
    db::Connection c = dossier.connect();
    const Books b(c);
    const int t = c.dialect().trueValue();
    (void)t;
    // One centralisation with an independent query for the same net amounts. direct returns the
    // signed sum per account, params fills its question marks in order, and debet and credit name
    // the report's columns, which are spelled differently from one report to another.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<report::Report>()> build;
        QString debet, credit;
        QString direct;
        db::Params params;
        bool balanced;
    };
    // The third value selects by month when 0 and by number when 1. Both months are given by their
    // first day and the last one counts in full, so 1 April takes in the whole of April.
    printouts::JournalInputs sales{0, 1, 0, QDate(2024, 3, 1), QDate(2024, 4, 1), {}, {}};
    printouts::JournalInputs purchases{1, 2, 0, QDate(2024, 3, 1), QDate(2024, 4, 1), {}, {}};
    // The bank range is in days, not months: its end must be 31 March, the date of statement 2, as
    // 1 March would stop after the first statement.
    const printouts::FinancialInputs bank{qint32(b.bank), QDate(2024, 3, 1), QDate(2024, 3, 31), false, false};
    const printouts::MiscInputs misc{3, 0, QDate(2024, 3, 1), QDate(2024, 4, 1), 0, 0};
    // Net amount per account for a sales or purchase journal: document totals on the journal's
    // account, then lines on their own accounts. %3 and %4 carry the signs. For sales the lines
    // get the minus, giving 60.5, -10.5 and -50; for purchases the total gets it, giving -121, 100
    // and 21. UNION ALL is needed because a plain UNION would merge two equal rows and lose an
    // amount.
    const QString docAccount = QStringLiteral(
        "SELECT R.Rekeningnr, SUM(X.Bedrag) FROM (SELECT D.RekeningenID AS Acc, %3M.Bedrag AS Bedrag FROM %1 M INNER JOIN Dagboeken D ON "
        "D.DagboekenID = M.DagboekenID INNER JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID WHERE M.DagboekenID = ? AND "
        "B.Boekmaand >= ? AND B.Boekmaand < ? UNION ALL SELECT L.RekeningenID, %4L.Bedrag FROM %1 M INNER JOIN %2 L ON "
        "L.%5 = M.%5 INNER JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID WHERE M.DagboekenID = ? AND B.Boekmaand >= ? AND "
        "B.Boekmaand < ?) X INNER JOIN Rekeningen R ON R.RekeningenID = X.Acc GROUP BY R.Rekeningnr");
    // The upper bound is the first day of the month after April and is compared with <, so April
    // is included. These three values serve one half of the union, which is why the cases append
    // the list to itself.
    const db::Params monthParams{1, db::Value(QDate(2024, 3, 1)), db::Value(QDate(2024, 5, 1))};
    const db::Params purchaseParams{2, db::Value(QDate(2024, 3, 1)), db::Value(QDate(2024, 5, 1))};
    // For the bank, operations count as they stand on 550000 and lines with a minus on their
    // account, which a CASE fetches through the settled document for K and L. In March that gives
    // 50 on 550000, -121 on 400000, 121 on 440000 and -50 on 700000, together 0. The miscellaneous
    // query needs no second half, because both sides of an entry are lines and Debet_Credit gives
    // the sign.
    const Case cases[] = {
        {"sales", [&] { return printouts::BuildJournalCentralisation(c, sales); }, "Debet", "Credit",
         docAccount.arg("VerkoopboekMaster", "VerkoopboekDetail", "", "-", "VerkoopboekMasterID"), monthParams + monthParams, true},
        {"purchases", [&] { return printouts::BuildJournalCentralisation(c, purchases); }, "Debet", "Credit",
         docAccount.arg("InkoopboekMaster", "InkoopboekDetail", "-", "", "InkoopboekMasterID"), purchaseParams + purchaseParams, true},
        {"bank", [&] { return printouts::BuildFinancialCentralisation(c, bank); }, "DEBET", "CREDIT",
         QStringLiteral(
             "SELECT R.Rekeningnr, SUM(X.Bedrag) FROM (SELECT D.RekeningenID AS Acc, S.Bedrag AS Bedrag FROM FinancieelSubmaster S "
             "INNER JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID INNER JOIN Dagboeken D ON D.DagboekenID = "
             "F.DagboekenID WHERE F.DagboekenID = ? AND F.Datum >= ? AND F.Datum <= ? UNION ALL SELECT CASE WHEN L.Categorie = 'K' THEN "
             "(SELECT DK.RekeningenID FROM VerkoopboekMaster VM INNER JOIN Dagboeken DK ON DK.DagboekenID = VM.DagboekenID WHERE "
             "VM.VerkoopboekMasterID = L.VerkoopboekMasterID) WHEN L.Categorie = 'L' THEN (SELECT DL.RekeningenID FROM InkoopboekMaster "
             "IM INNER JOIN Dagboeken DL ON DL.DagboekenID = IM.DagboekenID WHERE IM.InkoopboekMasterID = L.InkoopboekMasterID) ELSE "
             "L.RekeningenID END, -L.Bedrag FROM FinancieelDetail L INNER JOIN FinancieelSubmaster S ON S.FinancieelSubmasterID = "
             "L.FinancieelSubmasterID INNER JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID WHERE F.DagboekenID = ? "
             "AND F.Datum >= ? AND F.Datum <= ?) X INNER JOIN Rekeningen R ON R.RekeningenID = X.Acc GROUP BY R.Rekeningnr"),
         {b.bank, db::Value(QDate(2024, 3, 1)), db::Value(QDate(2024, 3, 31)), b.bank, db::Value(QDate(2024, 3, 1)),
          db::Value(QDate(2024, 3, 31))},
         true},
        {"miscellaneous", [&] { return printouts::BuildMiscCentralisation(c, misc); }, "DEBET", "CREDIT",
         QStringLiteral(
             "SELECT R.Rekeningnr, SUM(CASE WHEN L.Debet_Credit = 'D' THEN L.Bedrag ELSE -L.Bedrag END) FROM DiversDagboekDetail L "
             "INNER JOIN DiversDagboekMaster E ON E.DiversDagboekMasterID = L.DiversDagboekMasterID INNER JOIN Boekmaanden B ON "
             "B.BoekmaandenID = E.BoekmaandenID LEFT JOIN VerkoopboekMaster VM ON VM.VerkoopboekMasterID = L.VerkoopboekMasterID LEFT "
             "JOIN Dagboeken DK ON DK.DagboekenID = VM.DagboekenID LEFT JOIN InkoopboekMaster IM ON IM.InkoopboekMasterID = "
             "L.InkoopboekMasterID LEFT JOIN Dagboeken DL ON DL.DagboekenID = IM.DagboekenID INNER JOIN Rekeningen R ON R.RekeningenID = "
             "CASE WHEN L.Categorie = 'K' THEN DK.RekeningenID WHEN L.Categorie = 'L' THEN DL.RekeningenID ELSE L.RekeningenID END "
             "WHERE E.DagboekenID = 3 AND B.Boekmaand >= ? AND B.Boekmaand < ? GROUP BY R.Rekeningnr"),
         {db::Value(QDate(2024, 3, 1)), db::Value(QDate(2024, 5, 1))}, true},
    };
    for (const Case& k : cases) {
        // The checks below are shared by the cases, so the trace tells which one failed.
        SCOPED_TRACE(k.name);
        const std::shared_ptr<report::Report> r = k.build();
        double d = 0, cr = 0;
        const Net got = netOf(*r, k.debet, k.credit, &d, &cr);
        // Exact comparison of doubles works here because both sides went through cents.
        EXPECT_EQ(got, netOfSql(c, k.direct, k.params));
        // Two empty maps would be equal as well, so this rules out a match on no rows.
        EXPECT_FALSE(got.isEmpty());
        if (k.balanced) {
            EXPECT_DOUBLE_EQ(d, cr);
        }
    }
}

// The sales centralisation's sign rules, row by row: the credit note on the other side, the
// document without lines on the journal's account only, the two groups kept apart.
inline void salesCentralisationRows(testsupport::Dossier& dossier)
{
    useDossierState();
    db::Connection c = dossier.connect();
    const Books b(c);
    const auto r = printouts::BuildJournalCentralisation(c, {0, 1, 0, QDate(2024, 3, 1), QDate(2024, 4, 1), {}, {}});
    QStringList rows;
    const report::Table& t = r->data();
    for (const auto& row : t.rows)
        rows << QStringLiteral("%1 %2/%3 q%4")
                    .arg(row[t.column("Rekeningnr")].toString())
                    .arg(row[t.column("Debet")].toDouble())
                    .arg(row[t.column("Credit")].toDouble())
                    .arg(row[t.column("SumOfAantal")].toDouble());
    // The invoice puts 121 on debit and the credit note's -60.5 turns into 60.5 on credit; in the
    // same way VAT has 21 on credit and 10.5 on debit. The sides are thus not netted within a row.
    // Quantity is 0 on 400000, as the document totals bring none, and 2 where two lines were
    // summed. June's 242 is absent.
    EXPECT_EQ(rows, (QStringList{"400000 121/60.5 q0", "451000 10.5/21 q2", "700000 50/100 q2"}));
    const QString text = r->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Centralisatie verkoopboek"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Testdossier BV")));
    EXPECT_TRUE(text.contains(QStringLiteral("03-2024")));
    EXPECT_TRUE(text.contains(QStringLiteral("04-2024")));

    // Purchases by number, from 1 with no upper bound. The dates stay empty, so the year comes
    // from gintBoekjaar. The three rows expected are the suppliers' account and the two accounts
    // of the lines.
    const auto p = printouts::BuildJournalCentralisation(c, {1, 2, 1, {}, {}, QStringLiteral("1"), QString()});
    EXPECT_TRUE(p->toPlainText().contains(QStringLiteral("Centralisatie inkoopboek")));
    EXPECT_EQ(p->data().rows.size(), 3);
    // Lower case on both sides makes the order of the columns the point of this check, with credit
    // before debit.
    EXPECT_EQ(p->data().columns.mid(0, 4).join(QLatin1Char(',')).toLower(), QStringLiteral("rekeningnr,omschrijving,credit,debet"));
}

// The journal printout: documents in month and number order, a document without lines once,
// the credit note with its signs, the range and the dossier; a number range of the year.
inline void journalPrintout(testsupport::Dossier& dossier)
{
    useDossierState();
    db::Connection c = dossier.connect();
    const Books b(c);
    const auto r = printouts::BuildJournalPrint(c, {0, 1, 0, QDate(2024, 3, 1), QDate(2024, 4, 1), {}, {}});
    const report::Table& t = r->data();
    QStringList rows;
    // A missing amount becomes a dash, which sets a document without lines apart from a line of 0.
    for (const auto& row : t.rows)
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(row[t.column("Boekmaand")].toString(), row[t.column("Factuurnr")].toString(),
                         row[t.column("Rekeningnr")].toString())
                    .arg(row[t.column("VerkoopboekDetailBedrag")].isNullOrEmpty() ? QStringLiteral("-")
                                                                               : QString::number(row[t.column("VerkoopboekDetailBedrag")].toDouble()));
    // The month text in the rows is made by the query and follows the dialect: no leading zero on
    // a server, one on the file database. The page heading uses gstrMaandFormaat, so 03-2024 is
    // expected there on both.
    const bool server = c.dialect().isServer();
    const QString m3 = server ? QStringLiteral("3-2024") : QStringLiteral("03-2024");
    const QString m4 = server ? QStringLiteral("4-2024") : QStringLiteral("04-2024");
    // Within a document the lines stand in the order of entry, 700000 before 451000, not sorted by
    // account. Document 3 has an empty account, which leaves two spaces before the dash; document
    // 4 is out of range.
    EXPECT_EQ(rows, (QStringList{m3 + " 1 700000 100", m3 + " 1 451000 21", m3 + " 2 700000 -50", m3 + " 2 451000 -10.5",
                                 m4 + " 3  -"}));
    const QString text = r->toPlainText();
    // On the page amounts have a decimal comma and two places, unlike the plain numbers compared
    // above.
    for (const char* s : {"Verkoopboek", "Testdossier BV", "Van maand:", "03-2024", "Klant Alfa", "-60,50", "121,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();

    // Numbers 2 to 4 with both ends included: two lines of the credit note, one row for the
    // document without lines and two lines of June. Invoice 1 falls below the range.
    const auto n = printouts::BuildJournalPrint(c, {0, 1, 1, {}, {}, QStringLiteral("2"), QStringLiteral("4")});
    EXPECT_EQ(n->data().rows.size(), 2 + 1 + 2);
    EXPECT_TRUE(n->toPlainText().contains(QStringLiteral("Van factuurnr:")));
    // A bound with other characters than digits must be refused; reading it as 2 would print a
    // range that was not asked for.
    EXPECT_THROW(printouts::BuildJournalPrint(c, {0, 1, 1, {}, {}, QStringLiteral("2x"), {}}), db::Error);

    // Journal 4 holds no documents, yet a report with its title must come out and not an error.
    const auto d = printouts::BuildJournalPrint(c, {2, 4, 0, QDate(2024, 3, 1), QDate(2024, 4, 1), {}, {}});
    EXPECT_TRUE(d->data().rows.isEmpty());
    EXPECT_TRUE(d->toPlainText().contains(QStringLiteral("Dagontvangsten")));

    // The same first and last month selects that one month. The two rows are the lines of the
    // purchase.
    const auto p = printouts::BuildJournalPrint(c, {1, 2, 0, QDate(2024, 3, 1), QDate(2024, 3, 1), {}, {}});
    EXPECT_EQ(p->data().rows.size(), 2);
    EXPECT_TRUE(p->toPlainText().contains(QStringLiteral("Leverancier Beta")));
}

// The bank journal printout: the range's statements with their operations and lines (a
// statement without operations and an operation without lines once), customer, supplier and
// account lines by their own numbers, days outside left out.
inline void financialPrintout(testsupport::Dossier& dossier)
{
    useDossierState();
    db::Connection c = dossier.connect();
    const Books b(c);
    const auto r = printouts::BuildFinancialPrint(c, {qint32(b.bank), QDate(2024, 3, 1), QDate(2024, 3, 31), true, false});
    const report::Table& t = r->data();
    QStringList rows;
    for (const auto& row : t.rows)
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(row[t.column("Uittrekselnr")].toString(), row[t.column("Categorie")].toString(), row[t.column("NR")].toString(),
                         row[t.column("VOLGNR")].toString());
    // K shows the customer's Refnr 901, L the supplier's 801 and R the account number. The last
    // field is 1 for the settled documents, which both have number 1, and 0 for the account line.
    // Statement 3 comes before 2 because 20 March is the earlier date. The rows with just a
    // statement number are the statement without operations and the operation without lines.
    EXPECT_EQ(rows, (QStringList{"1 K 901 1", "1 L 801 1", "3   ", "2 R 700000 0", "2   "}));
    const QString text = r->toPlainText();
    for (const char* s : {"Testdossier BV", "Van datum:", "01-03-2024", "31-03-2024", "BNK", "Klant Alfa", "Leverancier Beta", "kasverkoop"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    // This is the info text on statement 4. Its line is dated 1 March, inside the range, so it
    // would be printed if the line's date decided and not the statement's.
    EXPECT_FALSE(text.contains(QStringLiteral("buiten")));
}

// The net amounts of the settled sales documents: each document line once by its key, summed
// per account group; hidden unless asked for.
inline void financialNetAmounts(testsupport::Dossier& dossier)
{
    useDossierState();
    db::Connection c = dossier.connect();
    const Books b(c);
    // A second line of the same amount on the revenue account, and a second payment of the invoice.
    ins(c, QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, 100)"),
        {b.invoice, int(Verkopen)});
    // A further statement within the range, whose customer line settles the same invoice again. A
    // join from payments to document lines now meets the invoice's lines twice.
    const qint64 s = ins(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum) "
                                           "VALUES (?, ?, 5, ?)"),
                         {b.bank, b.month[3], db::Value(QDate(2024, 3, 2))});
    const qint64 op = ins(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 1)"), {s});
    ins(c, QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Categorie, Bedrag, VerkoopboekMasterID) VALUES (?, 'K', 1, ?)"),
        {op, b.invoice});
    const auto r = printouts::BuildFinancialCentralisation(c, {qint32(b.bank), QDate(2024, 3, 1), QDate(2024, 3, 31), false, true});
    // The net amounts stand in a subreport with a table of its own, opened by name.
    const report::Table& net = r->OpenSubreport(QStringLiteral("crFinancieelDagboekCentralisatieII")).data();
    QMap<QString, double> perGroup;
    for (const auto& row : net.rows)
        perGroup[row[net.column("Groep")].toString()] += row[net.column("Bedrag")].toDouble();
    // Two lines of 100 give 200. Counting them once per payment would give 400, and removing
    // duplicates by amount instead of by key would give 100.
    EXPECT_EQ(perGroup.value(QStringLiteral("70")), 200);
    // VAT has a single line of 21, which two payments must not turn into 42.
    EXPECT_EQ(perGroup.value(QStringLiteral("45")), 21);
    EXPECT_TRUE(r->toPlainText().contains(QStringLiteral("Nettobedragen van rekening klanten")));
    // The same range with the last value false; the missing heading shows that the section is left
    // out.
    const auto hidden = printouts::BuildFinancialCentralisation(c, {qint32(b.bank), QDate(2024, 3, 1), QDate(2024, 3, 31), false, false});
    EXPECT_FALSE(hidden->toPlainText().contains(QStringLiteral("Nettobedragen van rekening klanten")));
}

// The miscellaneous printout and centralisation: customer and supplier lines by the party of
// the settled document, entry numbers of the year, the dossier name in both kinds of range.
inline void miscPrintouts(testsupport::Dossier& dossier)
{
    useDossierState();
    db::Connection c = dossier.connect();
    const Books b(c);
    // In a range by number the dates stay empty; 1 and 2 are entry numbers within the year of
    // gintBoekjaar.
    const auto r = printouts::BuildMiscPrint(c, {3, 1, {}, {}, 1, 2});
    const report::Table& t = r->data();
    QStringList rows;
    for (const auto& row : t.rows)
        rows << QStringLiteral("%1 %2 %3 %4/%5")
                    .arg(row[t.column("Volgnr")].toString(), row[t.column("Categorie")].toString(), row[t.column("NR")].toString())
                    .arg(row[t.column("DEBET")].toDouble())
                    .arg(row[t.column("CREDIT")].toDouble());
    // R shows the account number, K and L the Refnr of the customer or supplier behind the settled
    // document. Debet_Credit decides which column gets the amount, and the other reads 0.
    EXPECT_EQ(rows, (QStringList{"1 R 604000 30/0", "1 K 901 0/30", "2 R 550000 40/0", "2 L 801 0/40"}));
    const QString text = r->toPlainText();
    for (const char* s : {"Testdossier BV", "Van volgnr:", "Klant Alfa", "Leverancier Beta"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;

    // Entry 1 alone, so the 40 of entry 2 must be absent. The K line is totalled on 400000, the
    // account of the sales journal, where the printout above showed customer 901.
    const auto z = printouts::BuildMiscCentralisation(c, {3, 1, {}, {}, 1, 1});
    QStringList cent;
    const report::Table& zt = z->data();
    for (const auto& row : zt.rows)
        cent << QStringLiteral("%1 %2/%3").arg(row[zt.column("Rekeningnr")].toString()).arg(row[zt.column("DEBET")].toDouble())
                    .arg(row[zt.column("CREDIT")].toDouble());
    EXPECT_EQ(cent, (QStringList{"400000 0/30", "604000 30/0"}));
    EXPECT_TRUE(z->toPlainText().contains(QStringLiteral("Testdossier BV")));
    EXPECT_TRUE(z->toPlainText().contains(QStringLiteral("Van volgnr:")));
}

// A posting without an account is printed, never hidden: in every journal printout it keeps its
// line with an empty account, and every centralisation totals it under an empty account, so
// that debit still equals credit. August holds one such posting per journal, 13.37 each.
inline void postingsWithoutAnAccount(testsupport::Dossier& dossier)
{
    useDossierState();
    db::Connection c = dossier.connect();
    const Books b(c);
    const int t = c.dialect().trueValue();
    // Books posts nothing in August, so the rows added here are all that the reports below can
    // find and the counts in the page text can be exact.
    const QDate aug(2024, 8, 6);
    const qint64 sale = ins(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, "
                                              "Bedrag, Soort, Openstaand) VALUES (1, ?, 5, ?, ?, 13.37, 'F', ?)"),
                            {b.month[8], b.klant, db::Value(aug), t});
    // A sales or purchase line always names an account: here one that the chart no longer has,
    // as an older dossier without enforced references may hold it.
    const qint64 purchase = ins(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, "
                                                  "Datum, Bedrag, Soort, Openstaand) VALUES (2, ?, 2, ?, ?, 13.37, 'F', ?)"),
                                {b.month[8], b.leverancier, db::Value(aug), t});
    // 999999 is meant to match no account, so an enforced reference would reject these two
    // inserts. In a report, an inner join to the accounts would drop such a line and leave its
    // 13.37 on one side without a counterpart.
    testsupport::withoutRelations(c, [&] {
        ins(c, QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, 999999, 13.37)"), {sale});
        ins(c, QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, 999999, 13.37)"), {purchase});
    });
    const qint64 st = ins(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo) "
                                            "VALUES (?, ?, 8, ?, 0)"),
                          {b.bank, b.month[8], db::Value(aug)});
    const qint64 op = ins(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 13.37)"), {st});
    // RekeningenID is left out of the column list and stays null. The operation still posts on the
    // bank's own account, so one side has an account and the other has none.
    ins(c, QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Categorie, Bedrag, Datum, Info, Openstaand) "
                          "VALUES (?, 'R', 13.37, ?, 'zonder rekening', 0)"),
        {op, db::Value(aug)});
    const qint64 e = ins(c, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (3, ?, ?, 3)"),
                         {b.month[8], db::Value(aug)});
    // The debit line has no account and the credit line has 700000, so the entry balances and
    // yields exactly one row without an account.
    for (auto [dc, acc] : {std::pair{"D", db::Value()}, std::pair{"C", db::Value(int(Verkopen))}})
        ins(c, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Debet_Credit, Bedrag, RekeningenID, Info) "
                              "VALUES (?, 'R', ?, 13.37, ?, 'zonder rekening')"),
            {e, QString::fromLatin1(dc), acc});

    // Month ranges take the first day of August, while the bank range takes 6 August as both of
    // its ends.
    const QDate month(2024, 8, 1);
    const printouts::FinancialInputs bank{qint32(b.bank), aug, aug, true, false};
    struct Case {
        const char* name;
        std::function<std::shared_ptr<report::Report>()> build;
        QString account;                    // the column that names the account, or the party
        QString debet, credit;              // a centralisation's columns; "" for a printout
        // Tied to the layout of the report: adding or removing a group sum or total changes this
        // number even when the posting itself is printed correctly.
        int shown;
    };
    // `shown`: how often 13,37 stands on the page: the posting's own line, its document or
    // operation, group sums and the totals.
    const Case cases[] = {
        {"sales printout", [&] { return printouts::BuildJournalPrint(c, {0, 1, 0, month, month, {}, {}}); }, "Rekeningnr", {}, {}, 3},
        {"purchase printout", [&] { return printouts::BuildJournalPrint(c, {1, 2, 0, month, month, {}, {}}); }, "Rekeningnr", {}, {}, 3},
        {"bank printout", [&] { return printouts::BuildFinancialPrint(c, bank); }, "NR", {}, {}, 4},
        {"miscellaneous printout", [&] { return printouts::BuildMiscPrint(c, {3, 0, month, month, 0, 0}); }, "NR", {}, {}, 4},
        {"sales centralisation", [&] { return printouts::BuildJournalCentralisation(c, {0, 1, 0, month, month, {}, {}}); }, "Rekeningnr",
         "Debet", "Credit", 4},
        {"purchase centralisation", [&] { return printouts::BuildJournalCentralisation(c, {1, 2, 0, month, month, {}, {}}); },
         "Rekeningnr", "Debet", "Credit", 4},
        {"bank centralisation", [&] { return printouts::BuildFinancialCentralisation(c, bank); }, "Rekeningnr", "DEBET", "CREDIT", 6},
        {"miscellaneous centralisation", [&] { return printouts::BuildMiscCentralisation(c, {3, 0, month, month, 0, 0}); }, "Rekeningnr",
         "DEBET", "CREDIT", 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::shared_ptr<report::Report> r = k.build();
        const report::Table& data = r->data();
        const int a = data.column(k.account);
        // Must stop the test and not just record a failure, because row[a] below would use a
        // negative index.
        ASSERT_GE(a, 0);
        int without = 0;
        // Null and empty text both count as no account. The other postings in the range do have
        // one, so the sum must be exactly 1.
        for (const auto& row : data.rows)
            without += row[a].isNullOrEmpty() ? 1 : 0;
        EXPECT_EQ(without, 1);
        // The table may hold a row that the layout leaves out, so the amount is also looked for in
        // the page text.
        const QString text = r->toPlainText();
        EXPECT_EQ(text.count(QStringLiteral("13,37")), k.shown) << text.toStdString();
        // Printouts have an empty debet and skip this part. In a centralisation one of the totals
        // would be 0 if the row without an account were lost.
        if (!k.debet.isEmpty()) {
            double d = 0, cr = 0;
            netOf(*r, k.debet, k.credit, &d, &cr);
            EXPECT_DOUBLE_EQ(d, 13.37);
            EXPECT_DOUBLE_EQ(cr, 13.37);
        }
    }
}

// Two statements of one day are two statements on paper: each under its own heading with its
// number and balance.
inline void statementsOfOneDay(testsupport::Dossier& dossier)
{
    useDossierState();
    db::Connection c = dossier.connect();
    const Books b(c);
    const QDate day(2024, 9, 10);
    // The day is the same, but number, balance and amount differ, so a heading that merged the
    // statements or repeated the first balance would show up.
    for (auto [nr, saldo, bedrag] : {std::tuple{5, 111.11, 11.0}, std::tuple{6, 333.33, 22.0}}) {
        const qint64 st = ins(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo) "
                                                "VALUES (?, ?, ?, ?, ?)"),
                              {b.bank, b.month[9], nr, db::Value(day), saldo});
        const qint64 op = ins(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)"), {st, bedrag});
        ins(c, QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Categorie, Bedrag, Datum, RekeningenID, Info, Openstaand) "
                              "VALUES (?, 'R', ?, ?, ?, 'dag', 0)"),
            {op, bedrag, db::Value(day), int(Verkopen)});
    }
    const QString text = printouts::BuildFinancialPrint(c, {qint32(b.bank), day, day, false, false})->toPlainText();
    QStringList headings;
    // A heading is recognised by its first word. simplified folds runs of spaces into one, so the
    // widths of the layout play no part in the comparison.
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Uittreksel")))
            headings << line.simplified();
    // Grouping by date alone would give a single heading here. Both are expected, with statement 5
    // before 6 and its own balance on each.
    EXPECT_EQ(headings, (QStringList{"Uittreksel 5 10-09-2024 Dagsaldo 111,11", "Uittreksel 6 10-09-2024 Dagsaldo 333,33"}))
        << text.toStdString();
}

// A range whose first end lies after its last gives an empty report, in every printout and
// centralisation; a sales line booked on the journal's own account is a row of its own beside
// the document's total.
inline void reversedRangesAndTheOwnAccount(testsupport::Dossier& dossier)
{
    useDossierState();
    db::Connection c = dossier.connect();
    const Books b(c);
    // Passed below as first and last month in this reversed order. Books has postings in both
    // months, so a builder that swapped the ends would return rows and fail the check.
    const QDate apr(2024, 4, 1), mar(2024, 3, 1);
    const printouts::FinancialInputs bank{qint32(b.bank), QDate(2024, 3, 31), QDate(2024, 3, 1), false, false};
    struct Case {
        const char* name;
        std::function<std::shared_ptr<report::Report>()> build;
    };
    // The lambdas hold c, bank and the dates by reference, which works because they run before
    // this function returns. The number ranges are reversed too, 4 to 2 and 2 to 1, over numbers
    // that do exist.
    const Case cases[] = {
        {"sales printout", [&] { return printouts::BuildJournalPrint(c, {0, 1, 0, apr, mar, {}, {}}); }},
        {"sales centralisation", [&] { return printouts::BuildJournalCentralisation(c, {0, 1, 0, apr, mar, {}, {}}); }},
        {"sales numbers 4 to 2", [&] { return printouts::BuildJournalPrint(c, {0, 1, 1, {}, {}, QStringLiteral("4"), QStringLiteral("2")}); }},
        {"purchase printout", [&] { return printouts::BuildJournalPrint(c, {1, 2, 0, apr, mar, {}, {}}); }},
        {"bank printout", [&] { return printouts::BuildFinancialPrint(c, bank); }},
        {"bank centralisation", [&] { return printouts::BuildFinancialCentralisation(c, bank); }},
        {"miscellaneous printout", [&] { return printouts::BuildMiscPrint(c, {3, 0, apr, mar, 0, 0}); }},
        {"miscellaneous centralisation", [&] { return printouts::BuildMiscCentralisation(c, {3, 0, apr, mar, 0, 0}); }},
        {"miscellaneous numbers 2 to 1", [&] { return printouts::BuildMiscPrint(c, {3, 1, {}, {}, 2, 1}); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A report object must come back even without rows, as the result is dereferenced at once;
        // a reversed range is thus neither an error nor a null report.
        EXPECT_TRUE(k.build()->data().rows.isEmpty());
    }

    const int t = c.dialect().trueValue();
    const qint64 doc = ins(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, "
                                             "Bedrag, Soort, Openstaand) VALUES (1, ?, 9, ?, ?, 10, 'F', ?)"),
                           {b.month[7], b.klant, db::Value(QDate(2024, 7, 3)), t});
    // Klanten is also the account of sales journal 1, so the document's total of 10 and this line
    // of 10 meet on 400000, one on debit and one on credit.
    ins(c, QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, Bedrag, Aantal) VALUES (?, ?, 10, 1)"),
        {doc, int(Klanten)});
    const QDate jul(2024, 7, 1);
    const auto r = printouts::BuildJournalCentralisation(c, {0, 1, 0, jul, jul, {}, {}});
    QStringList rows;
    const report::Table& tab = r->data();
    for (const auto& row : tab.rows)
        rows << QStringLiteral("%1 %2/%3").arg(row[tab.column("Rekeningnr")].toString()).arg(row[tab.column("Debet")].toDouble())
                    .arg(row[tab.column("Credit")].toDouble());
    // Both rows have the same account number, which leaves their order open; sorting as text puts
    // 0/10 before 10/0.
    rows.sort();
    // A single row per account would read 10/10 and no longer tell the document's total from the
    // line.
    EXPECT_EQ(rows, (QStringList{"400000 0/10", "400000 10/0"}));
}

} // namespace printtest
