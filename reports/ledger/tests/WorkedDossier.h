#pragma once
// One worked dossier over two years with every kind of posting, written by plain inserts the
// same way on both engines (the journals' rows as their postings leave them).
//
// 2023: invoice S1 121 (700000 100, 451000 21), credit note S2 -60.5 (700000 -50, 451000 -10.5),
// purchase P1 242 (604000 200, 411000 42), an opening item OK1 of 1000 in "DOSK"; bank statement 1
// (journal BNK on 550000): 121 settling S1, -100 on 610000, 400 settling OK1, -242 settling P1
// (day balance 179); misc entry 1: D 60.5 settling S2, C 60.5 on 140000.
// 2024: invoice S3 242 (700000 200, 451000 42); statement 2: 600 settling OK1 (day balance 779);
// misc entry 2: D 30 on 610000 (open), C 30 on 570000.
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"

#include <QDate>
#include <QMap>
#include <QStringList>

namespace reporttest {

// Keys of the template's chart.
enum Acc : qint64 { A100000 = 1, A140000 = 2, A400000 = 4, A411000 = 5, A440000 = 11, A451000 = 12, A550000 = 18,
                    A570000 = 19, A580000 = 20, A604000 = 21, A610000 = 22, A700000 = 25 };
constexpr qint64 kVD = 1, kID = 2, kDD = 3, kDOSK = 5, kDOSL = 8;

struct Worked {
    db::Connection& c;
    QMap<QString, qint64> month;       // "2023-03" -> BoekmaandenID
    qint64 jaar2023 = 0, jaar2024 = 0, klant = 0, leverancier = 0, bank = 0;
    qint64 s1 = 0, s2 = 0, s3 = 0, p1 = 0, ok1 = 0;

    qint64 ins(const QString& sql, const db::Params& p = {}) { return c.insertReturningKey(sql, p); }

    qint64 year(int y, int fromMonth = 1, int toMonth = 12)
    {
        const qint64 id = ins(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (?, 0)"), {y});
        for (int m = fromMonth; m <= toMonth; ++m)
            month[QStringLiteral("%1-%2").arg(y).arg(m, 2, 10, QLatin1Char('0'))] =
                ins(QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                    {id, db::Value(QDate(y, m, 1))});
        return id;
    }
    qint64 sale(qint64 journal, const QString& m, int nr, double bedrag, QVector<QPair<qint64, double>> lines, qint64 party = 0)
    {
        const qint64 id = ins(QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, "
                                             "Vervaldag, Bedrag, Soort, Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                              {journal, month.value(m), nr, party ? party : klant, db::Value(QDate::fromString(m + "-15", "yyyy-MM-dd")),
                               db::Value(QDate::fromString(m + "-15", "yyyy-MM-dd")), bedrag, bedrag < 0 ? "C" : "F"});
        for (const auto& [acc, b] : lines)
            ins(QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, ?)"), {id, acc, b});
        return id;
    }
    qint64 purchase(const QString& m, int nr, double bedrag, QVector<QPair<qint64, double>> lines)
    {
        const qint64 id = ins(QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, "
                                             "Vervaldag, Bedrag, Soort, Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?, 'F', 0)"),
                              {kID, month.value(m), nr, leverancier, db::Value(QDate::fromString(m + "-10", "yyyy-MM-dd")),
                               db::Value(QDate::fromString(m + "-10", "yyyy-MM-dd")), bedrag});
        for (const auto& [acc, b] : lines)
            ins(QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, ?)"), {id, acc, b});
        return id;
    }
    qint64 statement(qint64 journal, const QString& m, int nr, double dagsaldo, double vorig)
    {
        return ins(QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo, Vorig_saldo) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {journal, month.value(m), nr, db::Value(QDate::fromString(m + "-20", "yyyy-MM-dd")), dagsaldo, vorig});
    }
    // One operation with one line: on an account, or settling a sales or purchase document.
    qint64 operation(qint64 stmt, double bedrag, const QString& what, qint64 key, double lineBedrag, bool open = false)
    {
        const qint64 sub = ins(QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)"), {stmt, bedrag});
        const QDate d = c.scalar(QStringLiteral("SELECT Datum FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {stmt}).toDate();
        const QString col = what == "R" ? "RekeningenID" : what == "K" ? "VerkoopboekMasterID" : "InkoopboekMasterID";
        ins(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, %1, Openstaand) "
                           "VALUES (?, ?, ?, ?, ?, ?)").arg(col),
            {sub, db::Value(d), what, lineBedrag, key, open ? c.dialect().trueValue() : 0});
        return sub;
    }
    qint64 entry(const QString& m, int volgnr)
    {
        return ins(QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (?, ?, ?, ?)"),
                   {kDD, month.value(m), db::Value(QDate::fromString(m + "-28", "yyyy-MM-dd")), volgnr});
    }
    void misc(qint64 e, const QString& dc, double bedrag, const QString& what, qint64 key, bool open = false)
    {
        const QString col = what == "R" ? "RekeningenID" : what == "K" ? "VerkoopboekMasterID" : "InkoopboekMasterID";
        ins(QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, %1, Openstaand) "
                           "VALUES (?, ?, ?, ?, ?, ?)").arg(col),
            {e, what, bedrag, dc, key, open ? c.dialect().trueValue() : 0});
    }

    explicit Worked(db::Connection& cn, bool postings = true) : c(cn)
    {
        jaar2023 = year(2023);
        jaar2024 = year(2024);
        klant = ins(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, StrippedNaam) VALUES (10, 'Klant Een', 'KLANTEEN')"));
        leverancier = ins(QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, StrippedNaam) VALUES (20, 'Leverancier Een', 'LEVERANCIEREEN')"));
        bank = ins(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('BNK', 'Bank', ?)"), {A550000});
        if (!postings)
            return;
        s1 = sale(kVD, "2023-03", 1, 121, {{A700000, 100}, {A451000, 21}});
        s2 = sale(kVD, "2023-04", 2, -60.5, {{A700000, -50}, {A451000, -10.5}});
        p1 = purchase("2023-05", 1, 242, {{A604000, 200}, {A411000, 42}});
        ok1 = sale(kDOSK, "2023-01", 900, 1000, {});
        const qint64 st1 = statement(bank, "2023-06", 1, 179, 0);
        operation(st1, 121, "K", s1, 121);
        operation(st1, -100, "R", A610000, -100);
        operation(st1, 400, "K", ok1, 400);
        operation(st1, -242, "L", p1, -242);
        const qint64 e1 = entry("2023-12", 1);
        misc(e1, "d", 60.5, "K", s2);     // typed in small letters: a debit all the same
        misc(e1, "C", 60.5, "R", A140000);
        s3 = sale(kVD, "2024-02", 3, 242, {{A700000, 200}, {A451000, 42}});
        const qint64 st2 = statement(bank, "2024-03", 2, 779, 179);
        operation(st2, 600, "K", ok1, 600);
        const qint64 e2 = entry("2024-04", 1);
        misc(e2, "D", 30, "R", A610000, true);
        misc(e2, "C", 30, "R", A570000);
    }
};

// Four postings on 610000, booked in March and April 2023, whose dates do not follow their
// booking months: a miscellaneous line booked in March and dated 2 April, then in April a bank
// line dated 30 March, a purchase dated 10 April and one without a date. Their Info texts in the
// ledger's order: booking month, date (none first), key.
inline QStringList outOfMonthPostings(Worked& w)
{
    db::Connection& c = w.c;
    const auto day = [](int m, int d) { return db::Value(QDate(2023, m, d)); };
    const qint64 e = w.ins(QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (?, ?, ?, 41)"),
                           {kDD, w.month.value("2023-03"), day(4, 2)});
    w.ins(QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, RekeningenID, "
                         "Openstaand, Info) VALUES (?, 'R', 11, 'D', ?, 0, 'maart op 2 april')"),
          {e, A610000});
    const qint64 p = w.purchase("2023-04", 41, 33, {});
    w.ins(QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag, Info) VALUES (?, ?, 33, 'april op 10 april')"),
          {p, A610000});
    const qint64 q = w.purchase("2023-04", 42, 44, {});
    c.execute(QStringLiteral("UPDATE InkoopboekMaster SET Datum = NULL WHERE InkoopboekMasterID = ?"), {q});
    w.ins(QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag, Info) VALUES (?, ?, 44, 'april zonder datum')"),
          {q, A610000});
    const qint64 st = w.statement(w.bank, "2023-04", 41, 0, 0);
    const qint64 sub = w.ins(QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, -22)"), {st});
    w.ins(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, RekeningenID, Openstaand, Info) "
                         "VALUES (?, ?, 'R', -22, ?, 0, 'april op 30 maart')"),
          {sub, day(3, 30), A610000});
    return {"maart op 2 april", "april zonder datum", "april op 30 maart", "april op 10 april"};
}

// `n` sales documents on 400000 and purchases on 440000 booked over both years, each settled by
// a line of a bank statement and one of a miscellaneous entry booked in other months, every one
// dated out of step with its booking month (one document without a date); each statement's two
// operations post to 550000. Amounts and numbers differ per posting of an account.
inline void journalAccountPostings(Worked& w, int n)
{
    db::Connection& c = w.c;
    const auto month = [](int i) { return QStringLiteral("%1-%2").arg(2023 + (i / 12) % 2).arg(1 + i % 12, 2, 10, QLatin1Char('0')); };
    const auto day = [](int i) { return db::Value(QDate(2023, 1, 1).addDays((i * 37) % 700)); };
    for (int i = 0; i < n; ++i) {
        const qint64 s = w.sale(kVD, month(i * 5), 100 + i, 10 + i, {{A700000, 10 + i}});
        c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Datum = ? WHERE VerkoopboekMasterID = ?"),
                  {i == 3 ? db::Value() : day(3 * i), s});
        const qint64 p = w.purchase(month(i * 7), 100 + i, 20 + i, {{A604000, 20 + i}});
        c.execute(QStringLiteral("UPDATE InkoopboekMaster SET Datum = ? WHERE InkoopboekMasterID = ?"), {day(3 * i + 1), p});
        const qint64 st = w.statement(w.bank, month(i * 3 + 1), 100 + i, 0, 0);
        c.execute(QStringLiteral("UPDATE FinancieelMaster SET Datum = ? WHERE FinancieelMasterID = ?"), {day(3 * i + 2), st});
        w.operation(st, 10 + i, "K", s, 10 + i);
        w.operation(st, -(20 + i), "L", p, -(20 + i));
        const qint64 e = w.entry(month(i * 11 + 2), 200 + i);
        c.execute(QStringLiteral("UPDATE DiversDagboekMaster SET Datum = ? WHERE DiversDagboekMasterID = ?"), {day(5 * i + 4), e});
        w.misc(e, "C", 1 + i, "K", s);
        w.misc(e, "D", 2 + i, "L", p);
    }
}

inline void useYear(int y)
{
    core::g.gintBoekjaar = y;
    core::g.gdteEersteBoekmaand = QDate(y, 1, 1);
    core::g.gdteLaatsteBoekmaand = QDate(y, 12, 1);
    core::g.gintLengteRekeningnr = 6;
    core::g.gintDecimalen = 2;
}

} // namespace reporttest
