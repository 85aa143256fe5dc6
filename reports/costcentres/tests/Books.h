/*
 * Fills a dossier with a small fixed set of bookings, so that tests can compare report figures
 * with amounts worked out by hand. The Books constructor works in order of dependency: year and
 * months, parties, bank journal and cost centres, then documents, and last the payments and
 * miscellaneous entries that refer to them. Each insert returns its generated key, which is kept
 * for later rows and for the tests. The helpers write a master row first and then its lines. The
 * accounts must already exist, since they are only looked up by number. useYear2024 separately
 * sets the global period and formats the dialogs read.
 */
#pragma once
// One worked dossier for both reports, written by plain inserts the same way on both engines.
// Year 2024 (months 2023-12 to 2025-01 exist). Cost centres A1 "Atelier", B2 "Bureau", C3 "Leeg"
// (no lines).
//
// Sales (customer 10):
//   S1 invoice 2024-03-15, 242: 700000 100 A1, 700000 100 A1, 451000 42 A1; settled by bank lines
//      of 121 (2024-04-20) and 121 (2024-05-20).
//   S2 credit note 2024-04-10, -60.5: 700000 -50 B2, 451000 -10.5; open, no payment.
//   S3 invoice 2024-06-15, 363: 700000 220 A1, 700000 -20 A1, 700000 100 B2, 451000 63; open,
//      100 paid by bank (2024-07-20).
//   S4 invoice 2023-12-20 (month 2023-12), 121: 700000 100 A1, 451000 21; settled by bank 2024-02-20.
//   S5 invoice 2024-08-15, 50: 700000 50 without cost centre.
//   S6 invoice 2024-09-15, 30: 700000 30 A1; settled through the miscellaneous journal only.
// Purchases (supplier 20): P1 invoice 2024-05-10, 242: 604000 200 A1, 411000 42 A1;
//   P2 credit note 2024-05-12, -60.5: 604000 -50 A1, 411000 -10.5.
// Bank statement 1 (2024-04), 2 (2024-05), 3 (2024-07), 4 (2024-02) settle the sales above;
//   statement 5 (2024-10): 610000 -100 A1, 610000 0 B2, 610000 100 B2, 610000 -70 without cost centre.
// Miscellaneous: entry 1 (month 2024-09): D 30 610000 B2, C 30 610000 A1, and D 30 settling S6;
//   entry 2 (month 2024-12, dated 2025-01-05): D 15 610000 A1; entry 3 (month 2025-01, dated
//   2024-12-31): D 99 610000 A1.
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"

#include <QDate>
#include <QMap>

namespace cctest {

// Fixed keys of the sales, purchase and miscellaneous journals; the bank journal is inserted by
// the constructor and its key kept in bank.
constexpr qint64 kVD = 1, kID = 2, kDD = 3;

struct Books {
    // Held by reference, so the connection must outlive this object.
    db::Connection& c;
    // Looked up with value(), which gives 0 for a month that was not inserted instead of failing;
    // use only 2023-12 to 2025-01.
    QMap<QString, qint64> month;       // "2024-03" -> BoekmaandenID
    qint64 klant = 0, leverancier = 0, bank = 0, a1 = 0, b2 = 0, c3 = 0;
    // These stay 0 when the constructor is told to leave out the postings.
    qint64 s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0;

    qint64 ins(const QString& sql, const db::Params& p = {}) { return c.insertReturningKey(sql, p); }
    qint64 acc(const char* nr)
    {
        return c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ?"), {QString::fromLatin1(nr)}).toLong();
    }
    // Key 0 means no cost centre and is bound as an empty value, so that the column does not get a
    // 0 that points to no record.
    static db::Value kp(qint64 id) { return id ? db::Value(id) : db::Value(); }
    // True is taken from the dialect because the engines may store it differently; false is 0 on
    // both.
    db::Value open(bool o) const { return o ? c.dialect().trueValue() : 0; }

    // The amount is signed, and kp 0 leaves the cost centre empty.
    struct Line { const char* rekening; double bedrag; qint64 kp; };

    // Type 1 is written as "F" and any other type as "C"; the sign is not derived from it, so
    // credit notes pass negative amounts. Nothing checks the lines against the total, so callers
    // must keep them equal, as in S3: 220 - 20 + 100 + 63 = 363. The due date is the document
    // date.
    qint64 sale(int type, const QString& m, const QDate& datum, int nr, double bedrag, bool openstaand, QVector<Line> lines,
                qint64 journal = kVD)
    {
        const qint64 id = ins(QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, "
                                             "Vervaldag, Bedrag, Soort, DocumentTypesID, Openstaand, Info) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {journal, month.value(m), nr, klant, db::Value(datum), db::Value(datum), bedrag, type == 1 ? "F" : "C", type,
                               open(openstaand), QStringLiteral("Verkoop %1").arg(nr)});
        for (const Line& l : lines)
            ins(QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, Bedrag, KostenplaatsenID) VALUES (?, ?, ?, ?)"),
                {id, acc(l.rekening), l.bedrag, kp(l.kp)});
        return id;
    }
    // Works like sale(), but the document is always stored as not open and without an info text.
    qint64 purchase(int type, const QString& m, const QDate& datum, int nr, double bedrag, QVector<Line> lines)
    {
        const qint64 id = ins(QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, "
                                             "Vervaldag, Bedrag, Soort, DocumentTypesID, Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                              {kID, month.value(m), nr, leverancier, db::Value(datum), db::Value(datum), bedrag, type == 1 ? "F" : "C", type});
        for (const Line& l : lines)
            ins(QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag, KostenplaatsenID) VALUES (?, ?, ?, ?)"),
                {id, acc(l.rekening), l.bedrag, kp(l.kp)});
        return id;
    }
    qint64 statement(const QString& m, int nr, const QDate& datum)
    {
        return ins(QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo, Vorig_saldo) "
                                  "VALUES (?, ?, ?, ?, 0, 0)"),
                   {bank, month.value(m), nr, db::Value(datum)});
    }
    // One operation with one line: settling a sales document, or on an account with its cost centre.
    void settle(qint64 stmt, const QDate& datum, qint64 doc, double bedrag)
    {
        // The operation and its single line carry the same amount and sign; the line points to the
        // sales document and names no account.
        const qint64 sub = ins(QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)"), {stmt, bedrag});
        ins(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, VerkoopboekMasterID, Openstaand) "
                           "VALUES (?, ?, 'K', ?, ?, 0)"),
            {sub, db::Value(datum), bedrag, doc});
    }
    void onAccount(qint64 stmt, const QDate& datum, const char* rekening, double bedrag, qint64 kostenplaats, const QString& info)
    {
        // Unlike in settle(), the operation gets the opposite sign of its line: a line of -100
        // stands under an operation of 100.
        const qint64 sub = ins(QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)"), {stmt, -bedrag});
        ins(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, RekeningenID, KostenplaatsenID, "
                           "Info, Openstaand) VALUES (?, ?, 'R', ?, ?, ?, ?, 0)"),
            {sub, db::Value(datum), bedrag, acc(rekening), kp(kostenplaats), info});
    }
    // Month and date are passed separately and may disagree; entries 2 and 3 rely on that.
    qint64 entry(const QString& m, int volgnr, const QDate& datum)
    {
        return ins(QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (?, ?, ?, ?)"),
                   {kDD, month.value(m), db::Value(datum), volgnr});
    }
    // The side is given by dc, "D" or "C", so the amount itself is passed as positive.
    void misc(qint64 e, const char* dc, double bedrag, const char* rekening, qint64 kostenplaats, const QString& info)
    {
        ins(QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, RekeningenID, "
                           "KostenplaatsenID, Info, Openstaand) VALUES (?, 'R', ?, ?, ?, ?, ?, 0)"),
            {e, bedrag, QString::fromLatin1(dc), acc(rekening), kp(kostenplaats), info});
    }

    explicit Books(db::Connection& cn, bool postings = true) : c(cn)
    {
        const qint64 jaar = ins(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2024, 0)"));
        // Runs over 14 months, all attached to the one year 2024, so that there is a month on
        // either side of the period useYear2024 sets.
        for (QDate m(2023, 12, 1); m <= QDate(2025, 1, 1); m = m.addMonths(1))
            month[m.toString(QStringLiteral("yyyy-MM"))] =
                ins(QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"), {jaar, db::Value(m)});
        klant = ins(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, StrippedNaam) VALUES (10, 'Klant Een', 'KLANTEEN')"));
        leverancier = ins(QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, StrippedNaam) VALUES (20, 'Leverancier Een', 'LEVERANCIEREEN')"));
        bank = ins(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('BNK', 'Bank', ?)"), {acc("550000")});
        a1 = ins(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('A1', 'Atelier')"));
        b2 = ins(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('B2', 'Bureau')"));
        c3 = ins(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('C3', 'Leeg')"));
        // Stops with master data only, which gives a dossier that has cost centres but no
        // bookings.
        if (!postings)
            return;
        // The two equal lines share document, account and cost centre, so they belong to one row
        // of the list; for the post-calculation they are two postings of 100.
        s1 = sale(1, "2024-03", QDate(2024, 3, 15), 1, 242, false, {{"700000", 100, a1}, {"700000", 100, a1}, {"451000", 42, a1}});
        s2 = sale(2, "2024-04", QDate(2024, 4, 10), 2, -60.5, true, {{"700000", -50, b2}, {"451000", -10.5, 0}});
        // One document on two cost centres: its total of 363 counts once under A1 and once under
        // B2, but only once in the total of the whole list. Its A1 lines net to 220 - 20 = 200.
        s3 = sale(1, "2024-06", QDate(2024, 6, 15), 3, 363, true,
                  {{"700000", 220, a1}, {"700000", -20, a1}, {"700000", 100, b2}, {"451000", 63, 0}});
        // The document lies before the 2024 period while its payment falls inside it, so choosing
        // by document date and by payment date give different results.
        s4 = sale(1, "2023-12", QDate(2023, 12, 20), 9, 121, false, {{"700000", 100, a1}, {"451000", 21, 0}});
        s5 = sale(1, "2024-08", QDate(2024, 8, 15), 4, 50, true, {{"700000", 50, 0}});
        s6 = sale(1, "2024-09", QDate(2024, 9, 15), 5, 30, false, {{"700000", 30, a1}});
        // Both lines carry A1, but only 604000 is in class 6 or 7; the post-calculation takes the
        // 200 and leaves out the 42 on 411000.
        purchase(1, "2024-05", QDate(2024, 5, 10), 1, 242, {{"604000", 200, a1}, {"411000", 42, a1}});
        purchase(2, "2024-05", QDate(2024, 5, 12), 2, -60.5, {{"604000", -50, a1}, {"411000", -10.5, 0}});
        // Two payments against a document of three lines: a plain join of both would give six
        // combinations and 726 paid, where the right figure is 121 + 121 = 242.
        settle(statement("2024-04", 1, QDate(2024, 4, 20)), QDate(2024, 4, 20), s1, 121);
        settle(statement("2024-05", 2, QDate(2024, 5, 20)), QDate(2024, 5, 20), s1, 121);
        settle(statement("2024-07", 3, QDate(2024, 7, 20)), QDate(2024, 7, 20), s3, 100);
        settle(statement("2024-02", 4, QDate(2024, 2, 20)), QDate(2024, 2, 20), s4, 121);
        const qint64 st5 = statement("2024-10", 5, QDate(2024, 10, 5));
        onAccount(st5, QDate(2024, 10, 5), "610000", -100, a1, QStringLiteral("Huur atelier"));
        // A zero amount with a cost centre is neither positive nor negative, which matters
        // wherever the sign decides between debit and credit.
        onAccount(st5, QDate(2024, 10, 5), "610000", 0, b2, QStringLiteral("Nulbedrag"));
        onAccount(st5, QDate(2024, 10, 5), "610000", 100, b2, QStringLiteral("Terugbetaling"));
        onAccount(st5, QDate(2024, 10, 5), "610000", -70, 0, QStringLiteral("Zonder kostenplaats"));
        const qint64 e1 = entry("2024-09", 1, QDate(2024, 9, 30));
        // The pair moves 30 from A1 to B2: each cost centre changes, while account 610000 as a
        // whole stays the same.
        misc(e1, "D", 30, "610000", b2, QStringLiteral("Doorrekening"));
        misc(e1, "C", 30, "610000", a1, QStringLiteral("Doorrekening"));
        // Written directly because misc() only makes lines on an account, and this one refers to a
        // sales document.
        ins(QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, VerkoopboekMasterID, "
                           "Openstaand) VALUES (?, 'K', 30, 'C', ?, 0)"),
            {e1, s6});
        // Booking month and date disagree on purpose of the two entries: by month, 2024 includes
        // the 15 and excludes the 99; by date it would be the other way round.
        misc(entry("2024-12", 2, QDate(2025, 1, 5)), "D", 15, "610000", a1, QStringLiteral("Geboekt in december"));
        misc(entry("2025-01", 3, QDate(2024, 12, 31)), "D", 99, "610000", a1, QStringLiteral("Geboekt in januari"));
    }
};

// Changes globals shared by the whole process and is not called by Books, so a test that needs the
// period calls it itself. The connection string is left alone.
inline void useYear2024()
{
    core::g.gintBoekjaar = 2024;
    core::g.gdteEersteBoekmaand = QDate(2024, 1, 1);
    // The first day of the last month, as the dialogs expect; the list dialog derives 2024-12-31
    // from it.
    core::g.gdteLaatsteBoekmaand = QDate(2024, 12, 1);
    // Matches the six-digit account numbers used above, such as 700000.
    core::g.gintLengteRekeningnr = 6;
    core::g.gintDecimalen = 2;
    core::g.gstrDossiernaam = QStringLiteral("Dossier Test");
}

} // namespace cctest
