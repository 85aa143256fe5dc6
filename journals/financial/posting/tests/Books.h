/*
 * Fills a dossier with known documents, balances and statements, builds operations and lines on
 * them, and reads the results back for comparison. Constructing Books writes the rows and keeps
 * their keys; its methods then make input for a posting without touching the database. The free
 * functions query the stored state, so a test can take figures before and after an action. The
 * amounts are chosen to agree with each other, so a change to one row usually means changing a
 * balance too.
 */
#pragma once
// A small bank journal on a test dossier, written the same way on both engines: year 2024, a
// customer with two invoices, a credit note and an advance invoice, a supplier with two
// invoices, the opening statement (1000) and statement 1 in March.
#include "core/Balances.h"
#include "core/Globals.h"
#include "core/posting/Context.h"
#include "journals/financial/posting/Posting.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/PostingYear.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

// GoogleTest finds this overload through the namespace of QString, so it has to stay outside
// banktest. Failed comparisons then show readable text, also for the elements of a QStringList.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace banktest {

// The key must be asked for straight after the insert on the same connection, before another
// insert replaces it.
inline qint32 insert(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    return qint32(c.lastInsertId());
}

struct Books {
    qint32 jaar = 0, klant = 0, leverancier = 0, bank = 0, s0 = 0, s1 = 0;
    qint32 f100 = 0, f200 = 0, c50 = 0, voorschot = 0, p60 = 0, p120 = 0;
    QVector<core::BoekmaandRij> months;
    financial::Opzet opzet;

    // The order matters: the year comes first because the documents need its months, and parties
    // and journal come before the rows that store their keys. A missing suspense journal or type W
    // makes LookUpOpzet throw, and then no Books exists.
    explicit Books(db::Connection& c)
    {
        // The engines may store true differently, so the dialect's own value is bound for the
        // yes/no columns.
        const int t = c.dialect().trueValue();
        const testsupport::PostingYear year = testsupport::addPostingYear(c);
        jaar = qint32(year.id);
        months = year.months;
        // The balance is the sum of the four open documents below: 100 + 200 - 50 + 121 = 371. The
        // supplier's 180 is likewise 60 + 120.
        klant = insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Saldo) VALUES (501, 'Klant', 371)"));
        leverancier = insert(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, Saldo) VALUES (1, 'Leverancier', 180)"));
        const QString vk = QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, "
                                          "Bedrag, Soort, DocumentTypesID, Openstaand, VoorschotFactuur) VALUES (1, ?, ?, ?, ?, ?, ?, 1, ?, ?)");
        const db::Value jan(QDate(2024, 1, 5));
        f100 = insert(c, vk, {months[0].BoekmaandenID, 1, klant, jan, 100.0, "F", t, 0});
        f200 = insert(c, vk, {months[0].BoekmaandenID, 2, klant, jan, 200.0, "F", t, 0});
        c50 = insert(c, vk, {months[0].BoekmaandenID, 3, klant, jan, -50.0, "C", t, 0});
        // The last value marks this one as an advance invoice; the three before it have 0 there.
        voorschot = insert(c, vk, {months[0].BoekmaandenID, 4, klant, jan, 121.0, "F", t, t});
        const QString ik = QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, "
                                          "Bedrag, Soort, DocumentTypesID, Openstaand) VALUES (2, ?, ?, ?, ?, ?, 'F', 1, ?)");
        p60 = insert(c, ik, {months[0].BoekmaandenID, 1, leverancier, jan, 60.0, t});
        p120 = insert(c, ik, {months[0].BoekmaandenID, 2, leverancier, jan, 120.0, t});
        bank = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('BNK', 'Bank', 18)"));
        const QString fm = QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, "
                                          "Dagsaldo, Vorig_saldo, Vorige_datum) VALUES (?, ?, ?, ?, ?, ?, ?)");
        // The first link of the chain has no previous date, and its previous balance equals its
        // day balance.
        s0 = insert(c, fm, {bank, months[0].BoekmaandenID, 0, db::Value(QDate(2024, 1, 1)), 1000.0, 1000.0, db::Value::null()});
        // Statement 1 takes over the date and the 1000 of statement 0 and has no operations yet,
        // so its day balance is 1000 as well. A recomputation therefore has nothing to change
        // before a test posts something.
        s1 = insert(c, fm, {bank, months[2].BoekmaandenID, 1, db::Value(QDate(2024, 3, 10)), 1000.0, 1000.0,
                            db::Value(QDate(2024, 1, 1))});
        opzet = financial::LookUpOpzet(c, 6);
    }

    engine::DossierContext context() const { return testsupport::postingContext(months); }

    // An operation on statement s1 (a new one unless `sub` is given).
    financial::Verrichting operation(const QString& bedrag, const financial::Regels& regels, qint32 sub = 0,
                                     qint32 master = -1) const
    {
        financial::Verrichting v;
        v.dagboekenID = bank;
        // Only a negative `master` stands for s1, because 0 already has a meaning of its own: a
        // new statement.
        v.financieelMasterID = master < 0 ? s1 : master;
        v.financieelSubmasterID = sub;
        // The date is given as typed text and equals the stored date of s1; `boekmaand` and
        // `boekmaandenID` name the same March.
        v.datum = QStringLiteral("10-03-2024");
        v.uittrekselnr = QStringLiteral("1");
        v.boekmaand = QDate(2024, 3, 1);
        v.boekmaandenID = months[2].BoekmaandenID;
        v.bedrag = bedrag;
        v.datumDetail = QStringLiteral("10-03-2024");
        // The line being edited is taken to be the last one; without lines the category falls back
        // to K.
        v.categorie = regels.isEmpty() ? QStringLiteral("K") : regels.last().categorie;
        v.regels = regels;
        return v;
    }

    // A line of the customer; without `doc` it refers to no sales document. L and Rk start from
    // this one and replace what differs, so a new default here reaches them too.
    financial::Regel K(std::optional<qint32> doc, double bedrag, bool open, const QString& info = {}) const
    {
        financial::Regel r;
        r.categorie = QStringLiteral("K");
        r.id = klant;
        r.verkoopboekMasterID = doc;
        r.bedrag = bedrag;
        r.openstaand = open;
        r.info = info;
        r.datum = QDate(2024, 3, 10);
        return r;
    }
    financial::Regel L(std::optional<qint32> doc, double bedrag, bool open, const QString& info = {}) const
    {
        // Passing nullopt keeps the sales key empty; the document goes into the purchase key
        // instead.
        financial::Regel r = K(std::nullopt, bedrag, open, info);
        r.categorie = QStringLiteral("L");
        r.id = leverancier;
        r.inkoopboekMasterID = doc;
        return r;
    }
    financial::Regel Rk(qint32 rekening, double bedrag) const
    {
        financial::Regel r = K(std::nullopt, bedrag, true);
        r.categorie = QStringLiteral("R");
        r.id = rekening;
        // The number is fixed, whatever key is passed in `rekening`.
        r.nr = QStringLiteral("657000");
        return r;
    }
};

// Every row of the tables a posting touches, as text, to compare before and after.
inline QStringList snapshot(db::Connection& c)
{
    // Each table is paired with its sort key, since without ORDER BY equal contents could come
    // back in another order. AfpuntenDetail needs two columns for a fixed order. A table that is
    // not listed here can change without a comparison noticing.
    static const char* const tables[][2] = {
        {"Klanten", "KlantenID"}, {"Leveranciers", "LeveranciersID"}, {"VerkoopboekMaster", "VerkoopboekMasterID"},
        {"InkoopboekMaster", "InkoopboekMasterID"}, {"FinancieelMaster", "FinancieelMasterID"},
        {"FinancieelSubmaster", "FinancieelSubmasterID"}, {"FinancieelDetail", "FinancieelDetailID"},
        {"AfpuntenMaster", "AfpuntenMasterID"}, {"AfpuntenDetail", "AfpuntenMasterID, FinancieelDetailID"},
        {"DiversDagboekDetail", "DiversDagboekDetailID"}, {"ParametersBoekhouding", "ParametersBoekhoudingID"}};
    QStringList out;
    for (const auto& t : tables) {
        db::Recordset rs = c.query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QLatin1String(t[0]), QLatin1String(t[1])));
        for (; !rs.eof(); rs.moveNext()) {
            // The table name leads the row, so a difference shows where it belongs and equal
            // values in two tables stay distinct.
            QStringList row{QLatin1String(t[0])};
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.value(i).toString();
            out << row.join(QLatin1Char('|'));
        }
    }
    return out;
}

inline double num(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return c.scalar(sql, p).toDouble();
}
inline bool open(db::Connection& c, const char* table, qint32 id)
{
    // The name serves twice: "VerkoopboekMaster" also gives the key column VerkoopboekMasterID. It
    // goes into the text unbound, so pass literals.
    return c.scalar(QStringLiteral("SELECT Openstaand FROM %1 WHERE %1ID = ?").arg(QLatin1String(table)), {id}).toBool();
}
inline double klantSaldo(db::Connection& c, const Books& b)
{
    // Starts at 371 in fresh books, so tests can reason from that figure.
    return num(c, QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {b.klant});
}
inline double leverancierSaldo(db::Connection& c, const Books& b)
{
    return num(c, QStringLiteral("SELECT Saldo FROM Leveranciers WHERE LeveranciersID = ?"), {b.leverancier});
}
inline qint64 counter(db::Connection& c)
{
    return c.scalar(QStringLiteral("SELECT Nr_wachtrekening FROM ParametersBoekhouding WHERE ParametersBoekhoudingID = 1")).toLong();
}
inline qint64 suspenseDocs(db::Connection& c, const Books& b)
{
    // Sales documents are counted in journal dwrk and purchase documents in dwrl; the invoices
    // made by Books lie in journals 1 and 2.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE DagboekenID = ?"), {b.opzet.dwrk}).toLong()
        + c.scalar(QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster WHERE DagboekenID = ?"), {b.opzet.dwrl}).toLong();
}

// The stored statements equal a recomputation of the whole chain from scratch.
inline void expectChainExact(db::Connection& c, const Books& b)
{
    // Amounts are written with two decimals, so rounding noise in the doubles does not count as a
    // difference. Sorting by key lines up the two readings.
    auto statements = [&] {
        QStringList out;
        db::Recordset rs = c.query(QStringLiteral("SELECT FinancieelMasterID, Vorige_datum, Vorig_saldo, Dagsaldo FROM FinancieelMaster "
                                                  "WHERE DagboekenID = ? ORDER BY FinancieelMasterID"),
                                   {b.bank});
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2 %3 %4").arg(rs.value(0).toString(), rs.value(1).toString())
                       .arg(rs.value(2).toDouble(), 0, 'f', 2).arg(rs.value(3).toDouble(), 0, 'f', 2);
        return out;
    };
    const QStringList stored = statements();
    // The recomputation overwrites the stored statements, so it runs in a transaction that is
    // rolled back. The fresh values have to be read before the rollback, which brings the stored
    // ones back.
    c.beginTrans();
    core::HerrekenSaldi(c, 0, b.bank, 2024, 2);
    const QStringList fresh = statements();
    c.rollbackTrans();
    EXPECT_EQ(stored, fresh);
}

} // namespace banktest
