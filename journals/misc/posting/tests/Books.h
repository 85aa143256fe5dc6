/*
 * Gives the posting tests a known dossier and short ways to act on it. Constructing Books inserts
 * the master data and documents through one connection and keeps their keys. From those keys
 * entry() builds an unsaved entry, save() and remove() hand work to the posting code with a fresh
 * context, and saved() makes the same object stand for the stored entry. stateOf() and
 * unbalancedEntries() read the tables directly, so a check does not depend on what a save reports.
 */
#pragma once
// A small dossier for the miscellaneous journal, written the same way on both engines: year
// 2024 with its months (January blocked) and a month of 2023, two customers and a supplier,
// accounts, a sales invoice of 121 with 21 paid at the bank, an advance invoice, a purchase
// invoice of 121, and the template's journals "DD", "DWRK", "DWRL".
#include "core/Globals.h"
#include "core/posting/Context.h"
#include "journals/misc/posting/Posting.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/PostingYear.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

namespace misctest {

// Runs one single-row INSERT and returns its key. The key is read on the same connection straight
// after the statement, so no other insert may come between.
inline qint64 insert(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    return c.lastInsertId();
}

inline double num(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return c.scalar(sql, p).toDouble();
}

// A line as a test writes it into a line set.
struct L {
    L() = default;
    // The order of the arguments lets a test write a line as a brace list: {'K', b.klantA,
    // b.factuur, 0, 100} is a customer credit of 100 that settles the invoice, and omitted fields
    // keep their empty defaults.
    L(char c, qint64 i, qint64 d = 0, double de = 0, double cr = 0, QString n = {}, qint64 k = 0, QString in = {})
        : cat(c), id(i), doc(d), debet(de), credit(cr), nr(std::move(n)), kp(k), info(std::move(in)) {}
    char cat = 'R';
    qint64 id = 0;                          // account or party
    qint64 doc = 0;                         // settled document, 0 for an advance
    double debet = 0, credit = 0;           // 0 leaves the field empty
    QString nr;                             // account number
    qint64 kp = 0;                          // cost centre
    QString info;
};

// Writes just the fields a test has filled: a 0 or an empty text in L leaves the field of the new
// row unset, which is how the tests get lines without an amount or a document.
inline void addLine(db::Recordset& rs, const L& l)
{
    rs.addNew();
    rs.setValue(misc::f::Categorie, QString(QLatin1Char(l.cat)));
    if (l.id)
        rs.setValue(misc::f::ID, db::Value(l.id));
    if (!l.nr.isEmpty())
        rs.setValue(misc::f::Nr, l.nr);
    if (l.debet)
        rs.setValue(misc::f::Debet, l.debet);
    if (l.credit)
        rs.setValue(misc::f::Credit, l.credit);
    // The category chooses the field: a document on a 'K' line is a sales document, one on another
    // line a purchase document. Account lines therefore keep doc at 0.
    if (l.doc)
        rs.setValue(l.cat == 'K' ? misc::f::VerkoopboekMasterID : misc::f::InkoopboekMasterID, db::Value(l.doc));
    if (l.kp)
        rs.setValue(misc::f::KostenplaatsenID, db::Value(l.kp));
    if (!l.info.isEmpty())
        rs.setValue(misc::f::Info, l.info);
    rs.update();
}

struct Books {
    qint64 jaar = 0, jaar23 = 0, maand23 = 0, klantA = 0, klantB = 0, levA = 0;
    qint64 kosten = 0, omzet = 0, diversen = 0, kas = 0, kp = 0;
    qint64 factuur = 0, voorschot = 0, aankoop = 0, bankLijn = 0, dd2 = 0;
    QVector<core::BoekmaandRij> months;
    misc::JournalIds ids;
    static constexpr qint32 dd = 3;

    explicit Books(db::Connection& c)
    {
        const int t = c.dialect().trueValue();
        jaar23 = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2023, 0)"));
        maand23 = insert(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                         {jaar23, db::Value(QDate(2023, 12, 1))});
        const testsupport::PostingYear year = testsupport::addPostingYear(c, 1);
        jaar = year.id;
        months = year.months;
        const qint64 landB = c.scalar(QStringLiteral("SELECT MIN(LandenID) FROM Landen WHERE LandCode = 'B'")).toLong();
        const qint64 landF = insert(c, QStringLiteral("INSERT INTO Landen (LandCode, Naam) VALUES ('XF', 'Testland')"));
        // Customer A gets both a municipality and a residence text, supplier A only the text. The
        // line query test relies on the pair: it expects "9000  Gent" for the customer and "Lille"
        // for the supplier.
        const qint64 gent = insert(c, QStringLiteral("INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('9000', 'Gent')"));
        klantA = insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Adres, LandenID, GemeentenID, Woonplaats, Saldo) "
                                          "VALUES (901, 'Klant A', 'Veldstraat 1', ?, ?, 'niet gebruikt', 500)"),
                        {landB, gent});
        klantB = insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (902, 'Klant B')"));
        levA = insert(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, LandenID, Woonplaats, Saldo) "
                                        "VALUES (801, 'Leverancier A', ?, 'Lille', -100)"),
                      {landF});
        kosten = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('610900', 'Kosten test')"));
        omzet = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('700900', 'Omzet test')"));
        diversen = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('499900', 'Diversen test')"));
        kas = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('570900', 'Kas test')"));
        kp = insert(c, QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('ABC', 'Afdeling')"));
        // Both sales documents start open and belong to customer A; they differ in number, amount
        // and advance flag. months is indexed from 0, so months[1] is February, the month of the
        // date given here.
        auto sales = [&](int nr, double bedrag, bool advance) {
            return insert(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, "
                                            "DocumentTypesID, Datum, Bedrag, Soort, Openstaand, VoorschotFactuur) "
                                            "VALUES (1, ?, ?, ?, 1, ?, ?, 'F', ?, ?)"),
                          {months[1].BoekmaandenID, nr, klantA, db::Value(QDate(2024, 2, 10)), bedrag, t, advance ? t : 0});
        };
        factuur = sales(501, 121.0, false);
        voorschot = sales(502, 100.0, true);
        aankoop = insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, "
                                           "DocumentTypesID, Datum, Bedrag, Soort, Openstaand) VALUES (2, ?, 77, ?, 1, ?, 121, 'F', ?)"),
                         {months[1].BoekmaandenID, levA, db::Value(QDate(2024, 2, 12)), t});
        // The bank payment takes three linked rows. Its 21 leaves 121 - 21 = 100 to pay on the
        // invoice, which is why the tests settle it with a credit of 100 and leave it open with
        // 90.
        const qint64 fm = insert(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr) "
                                                   "VALUES (1, ?, 1)"),
                                 {months[1].BoekmaandenID});
        const qint64 fs = insert(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 21)"), {fm});
        bankLijn = insert(c, QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, VerkoopboekMasterID, Bedrag) "
                                            "VALUES (?, ?, 21)"),
                          {fs, factuur});
        dd2 = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('DD2', 'Tweede divers')"));
        ids = misc::LookUpJournalIds(c);
    }

    // Builds a new context at each call, so a test can alter its copy, for instance close the
    // year, without affecting later saves.
    engine::DossierContext context() const { return testsupport::postingContext(months); }

    // A new entry in `month` of 2024 with the given lines.
    misc::Entry entry(const QVector<L>& lines, int month = 3, const QString& volgnr = QStringLiteral("1")) const
    {
        // nieuw stays true, voorgesteld empty and boekmaand invalid, so the number counts as typed
        // and the month follows from the date. Month 3 gives "15-03-2024".
        misc::Entry e;
        e.dagboekenID = dd;
        e.volgnr = volgnr;
        e.datum = QStringLiteral("15-%1-2024").arg(month, 2, 10, QLatin1Char('0'));
        for (const L& l : lines)
            addLine(e.lines, l);
        return e;
    }

    misc::SaveResult save(misc::Entry& e) const { return misc::SaveEntry(context(), e, ids); }

    // Saves `e` and turns it into the stored entry with its stored lines.
    qint32 saved(misc::Entry& e, db::Connection& c) const
    {
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A warning on a save that went through also fails here; cases that
        // expect one call save().
        const misc::SaveResult r = save(e);
        EXPECT_EQ(r.outcome, misc::Outcome::Saved);
        for (const auto& m : r.meldingen)
            ADD_FAILURE() << m.text.toStdString();
        // From here the object stands for a changed entry: with the key set, a second save()
        // replaces this entry instead of adding one.
        e.nieuw = false;
        e.masterID = r.masterID;
        e.voorgesteld.clear();
        e.lines = misc::Rs(c, r.masterID);
        return r.masterID;
    }

    misc::DeleteResult remove(qint32 id) const
    {
        return misc::DeleteEntry(context(), id, ids, [] { return true; });
    }
};

// Everything a save or delete may change, as one text.
inline QString stateOf(db::Connection& c)
{
    // Sums weighted by key show a shift between rows that a plain total hides: moving 10 from
    // customer 1 to customer 2 leaves SUM(Saldo) alone but raises SUM(Saldo * KlantenID) by 10.
    // The keys of miscellaneous lines are left out, so a save that rewrites the same lines gives
    // the same text.
    QStringList out;
    const char* queries[] = {
        "SELECT COUNT(*), COALESCE(SUM(Volgnr), 0), COALESCE(SUM(BoekmaandenID), 0) FROM DiversDagboekMaster",
        "SELECT COUNT(*), COALESCE(SUM(Bedrag), 0), COALESCE(SUM(CASE WHEN Debet_Credit = 'D' THEN 1 ELSE 0 END), 0), "
        "COALESCE(SUM(CASE WHEN Openstaand <> 0 THEN 1 ELSE 0 END), 0) FROM DiversDagboekDetail",
        "SELECT COUNT(*), COALESCE(SUM(CASE WHEN Openstaand <> 0 THEN VerkoopboekMasterID ELSE 0 END), 0), "
        "COUNT(AangiftePeriode) FROM VerkoopboekMaster",
        "SELECT COUNT(*), COALESCE(SUM(CASE WHEN Openstaand <> 0 THEN InkoopboekMasterID ELSE 0 END), 0) FROM InkoopboekMaster",
        "SELECT COALESCE(SUM(Saldo), 0), COALESCE(SUM(Saldo * KlantenID), 0) FROM Klanten",
        "SELECT COALESCE(SUM(Saldo), 0), COALESCE(SUM(Saldo * LeveranciersID), 0) FROM Leveranciers",
        "SELECT Nr_wachtrekening FROM ParametersBoekhouding WHERE ParametersBoekhoudingID = 1",
        "SELECT COUNT(*) FROM AfpuntenMaster",
        "SELECT COUNT(*) FROM AfpuntenDetail",
        "SELECT COALESCE(SUM(CASE WHEN Openstaand <> 0 THEN FinancieelDetailID ELSE 0 END), 0) FROM FinancieelDetail",
    };
    for (const char* q : queries) {
        db::Recordset rs = c.query(QString::fromLatin1(q));
        for (int i = 0; i < rs.fieldCount(); ++i)
            out << QString::number(rs.value(i).toDouble(), 'f', 2);
    }
    return out.join(QLatin1Char('|'));
}

// Entries whose stored lines do not balance at 2 decimals.
inline qint64 unbalancedEntries(db::Connection& c)
{
    // Debits count positive and credits negative per entry. 100.01 against 100.00 leaves 0.01 and
    // is counted, while a rest of 1e-12 from adding doubles stays below 0.005. An entry without
    // lines forms no group and is not counted.
    return c.scalar(QStringLiteral(
                        "SELECT COUNT(*) FROM (SELECT DiversDagboekMasterID FROM DiversDagboekDetail GROUP BY DiversDagboekMasterID "
                        "HAVING ABS(SUM(CASE WHEN Debet_Credit = 'D' THEN Bedrag ELSE -Bedrag END)) >= 0.005) u"))
        .toLong();
}

} // namespace misctest
