#pragma once
// The reads of a document's payments from the payment tables beside the same reads from the
// payment views they replace, on the join-forms fixture and a table of payment cases: part
// payments through the bank and miscellaneous entries, credit notes refunded, payment
// differences on both sides, documents never paid, lines of a lost journal or month, and lines
// naming a document no longer there. Shared by the file and the server tests.
#include "schema/Queries.h"
#include "schema/tests/join_forms_data.h"

#include <functional>

namespace paymentreads {

using moneydata::d;
using moneydata::insert;

inline QString view(bool sales) { return sales ? "sp_KlantenRekening_Credit" : "sp_LeveranciersRekening_Debet"; }

// `sql` as it read before: every read of the payment tables put back as a read of the view.
inline QString fromTheView(QString sql, bool sales, const QString& filter)
{
    const QString docId = sales ? "VerkoopboekMasterID" : "InkoopboekMasterID";
    const QString v = view(sales);
    sql.replace("(" + schema::paidPerDocument(sales, filter) + ")",
                "(SELECT " + v + "." + docId + ", Sum(" + v + ".Bedrag) AS Betaald FROM " + v + " GROUP BY " + v + "." + docId + ")");
    sql.replace("(" + schema::documentPayments(sales, filter) + ") P", v + " P");
    return sql;
}

// Every row with its doubles written out in full (or to `decimals`), sorted: a tie of the
// ORDER BY may come out in either order.
inline QStringList exactRows(db::Connection& c, const QString& sql, const db::Params& params = {}, int decimals = -1)
{
    db::Recordset rs = c.query(sql, params);
    QStringList out;
    for (const QVector<db::Value>& row : rs.getRows()) {
        QStringList cells;
        for (const db::Value& v : row)
            cells << (v.isNull()                             ? QStringLiteral("<null>")
                      : v.type() == db::Value::Type::Double
                          ? (decimals < 0 ? QString::number(v.toDouble(), 'g', 17) : QString::number(v.toDouble(), 'f', decimals))
                                                             : v.toString());
        out << cells.join(QLatin1Char('|'));
    }
    out.sort();
    return out;
}

// Beyond the join-forms fixture: one open document of each kind per side, in the ordinary and
// the suspense journal, each with a case of its own.
inline void insertCases(db::Connection& c, int gintTrue)
{
    joinforms::insertMore(c, gintTrue);
    const qint64 maand = c.scalar(QStringLiteral("SELECT max(BoekmaandenID) FROM Boekmaanden")).toLong();
    const qint64 bank = c.scalar(QStringLiteral("SELECT min(DagboekenID) FROM Dagboeken WHERE Code = 'BK2'")).toLong();
    const qint64 klant = c.scalar(QStringLiteral("SELECT min(KlantenID) FROM Klanten")).toLong();
    const qint64 lev = c.scalar(QStringLiteral("SELECT min(LeveranciersID) FROM Leveranciers")).toLong();
    int nr = 900;
    auto doc = [&](bool sales, qint64 journal, const char* soort, double bedrag, int dueDay) {
        return insert(c, sales ? "VerkoopboekMaster" : "InkoopboekMaster",
                      {{"DagboekenID", journal}, {"BoekmaandenID", maand}, {"Factuurnr", ++nr},
                       {sales ? "KlantenID" : "LeveranciersID", sales ? klant : lev}, {"Datum", d(2027, 5, 4)},
                       {"Vervaldag", d(2027, 5, dueDay)}, {"Bedrag", bedrag}, {"Soort", soort}, {"Openstaand", gintTrue}});
    };
    auto bankLine = [&](bool sales, qint64 docId, double bedrag, qint64 journal, qint64 month, int day) {
        const qint64 m = insert(c, "FinancieelMaster", {{"DagboekenID", journal}, {"BoekmaandenID", month}, {"Uittrekselnr", ++nr},
                                                        {"Datum", d(2027, 5, day)}});
        const qint64 op = insert(c, "FinancieelSubmaster", {{"FinancieelMasterID", m}, {"Bedrag", bedrag}});
        insert(c, "FinancieelDetail", {{"FinancieelSubmasterID", op}, {"Datum", d(2027, 5, day - 1)}, {"Bedrag", bedrag},
                                       {"Info", "bank"}, {sales ? "VerkoopboekMasterID" : "InkoopboekMasterID", docId},
                                       {"Openstaand", 0}});
    };
    auto miscLine = [&](bool sales, qint64 docId, double bedrag, const char* side, qint64 month, int day) {
        const qint64 m = insert(c, "DiversDagboekMaster", {{"DagboekenID", 3}, {"BoekmaandenID", month},
                                                           {"Datum", d(2027, 5, day)}, {"Volgnr", ++nr}});
        insert(c, "DiversDagboekDetail", {{"DiversDagboekMasterID", m}, {"Bedrag", bedrag}, {"Debet_Credit", side},
                                          {"Info", "divers"}, {sales ? "VerkoopboekMasterID" : "InkoopboekMasterID", docId},
                                          {"Openstaand", 0}});
    };
    auto unchecked = [&](const std::function<void()>& f) { testsupport::withoutRelations(c, f); };
    for (const bool sales : {true, false}) {
        const double sign = sales ? 1 : -1;     // a purchase is paid with money going out
        const char* settles = sales ? "C" : "D";
        const char* against = sales ? "D" : "C";
        for (const qint64 journal : {sales ? qint64(1) : qint64(2), sales ? qint64(6) : qint64(7)}) {
            // Part payments whose sum is not exact in binary: 0.1 + 0.2 + 0.3 of 1.7.
            const qint64 part = doc(sales, journal, "F", 1.7, 10);
            bankLine(sales, part, sign * 0.1, bank, maand, 12);
            bankLine(sales, part, sign * 0.2, bank, maand, 13);
            miscLine(sales, part, 0.3, settles, maand, 14);
            // A credit note refunded in part, and a refund booked back.
            const qint64 credit = doc(sales, journal, "C", -60.5, 11);
            bankLine(sales, credit, sign * -20.25, bank, maand, 15);
            miscLine(sales, credit, 3.1, against, maand, 16);
            // A payment difference: paid 99.99 of 100 and 0.01 written off, and a line booked against it.
            const qint64 diff = doc(sales, journal, "F", 100.0, 25);
            bankLine(sales, diff, sign * 99.99, bank, maand, 17);
            miscLine(sales, diff, 0.01, settles, maand, 18);
            miscLine(sales, diff, 0.07, against, maand, 18);
            // Never paid, due later.
            doc(sales, journal, "F", 41.3, 28);
            // Lines of a statement whose journal is gone and of an entry whose month is gone (as an
            // older dossier without enforced references may hold them): no payments.
            const qint64 lost = doc(sales, journal, "F", 7.7, 9);
            unchecked([&] {
                bankLine(sales, lost, sign * 1.1, 999, maand, 19);
                miscLine(sales, lost, 2.2, settles, 999, 20);
            });
            bankLine(sales, lost, sign * 0.4, bank, maand, 21);
        }
        // A line naming a document that is no longer there.
        unchecked([&] { miscLine(sales, 999999, 5.5, settles, maand, 22); });
    }
}

struct Case {
    const char* name;
    QString now;
    QString before;
    int atLeast;
    db::Params params = {};
    // A sum over the whole dossier adds its lines in another order: the same to the cent.
    int decimals = -1;
};

// The views and the barometer's sums, each against its reading of the payment view.
inline std::vector<Case> viewCases(const db::Dialect& dialect)
{
    auto text = [&](const schema::StoredQuery* q) { return dialect.isServer() && !q->postgres.isEmpty() ? q->postgres : q->sqlite; };
    std::vector<Case> out;
    for (const bool sales : {true, false}) {
        const QString docId = sales ? "VerkoopboekMasterID" : "InkoopboekMasterID";
        const QString doc = sales ? "VerkoopboekMaster" : "InkoopboekMaster";
        const QString suspense = sales ? "qr_KlantenWachtrekeningen" : "qr_LeveranciersWachtrekeningen";
        const QString ageing = sales ? "qr_VervaldagenKlanten" : "qr_VervaldagenLeveranciers";
        const schema::StoredQuery* s = schema::dossierModel().query(suspense);
        const schema::StoredQuery* a = schema::dossierModel().query(ageing);
        const QString sf = sales ? "D.DagboekenID = 6 AND D.Openstaand <> 0" : "D.DagboekenID = 7 AND D.Openstaand <> 0";
        out.push_back({"suspense", "SELECT * FROM " + suspense, fromTheView(text(s), sales, sf), 12});
        out.push_back({"ageing", "SELECT * FROM " + ageing, fromTheView(text(a), sales, "D.Openstaand <> 0"), 14});
        out.push_back({"every payment of a document", "SELECT * FROM (" + schema::documentPayments(sales, {}) + ") X",
                       "SELECT " + docId + ", Bedrag, Datum FROM " + view(sales) + " WHERE " + docId + " IN (SELECT " + docId
                           + " FROM " + doc + ")",
                       20});
        out.push_back({"barometer's sum", "SELECT SUM(P.Bedrag) FROM (" + schema::documentPayments(sales, {}) + ") P",
                       "SELECT SUM(P.Bedrag) FROM " + view(sales) + " P INNER JOIN " + doc + " M ON M." + docId + " = P." + docId, 1, {}, 2});
    }
    return out;
}

inline void checkSameRows(db::Connection& c, const std::vector<Case>& cases)
{
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SCOPED_TRACE(k.now.left(60).toStdString());
        const QStringList now = exactRows(c, k.now, k.params, k.decimals);
        EXPECT_GE(now.size(), k.atLeast);
        EXPECT_EQ(now.join(QLatin1Char('\n')).toStdString(), exactRows(c, k.before, k.params, k.decimals).join(QLatin1Char('\n')).toStdString());
    }
}

} // namespace paymentreads
