/*
 * Works out a cash position: what customers owe, less what suppliers are owed, plus the latest
 * balance of each selected journal and the movements on one transfer account. computeBarometer
 * reads this from the database into a Barometer, and barometerPrintRows turns that result into
 * rows for printing without querying again. Both build their recordsets on the same three columns.
 */
#include "reports/profitloss/Barometer.h"

#include "core/Rounding.h"
#include "platform/db/Connection.h"
#include "schema/Queries.h"

namespace reports {

namespace {

// barometerPrintRows reads these columns by position, so their order must stay as it is.
QVector<db::FieldDef> fields()
{
    return {{"DagboekenID", db::FieldType::Double}, {"Code", db::FieldType::Text, 50}, {"Saldo", db::FieldType::Double}};
}

double openOn(db::Connection& c, bool sales)
{
    // Two scalar subqueries without an outer table give exactly one row, so it is read with no
    // test for the end. Documents of 1000 with payments of 400 leave 600 open.
    const QString doc = sales ? "VerkoopboekMaster" : "InkoopboekMaster";
    // Only payments of existing documents, as the per-document grouping of the documents gives.
    db::Recordset r = c.query("SELECT (SELECT SUM(Bedrag) FROM " + doc + "), (SELECT SUM(P.Bedrag) FROM ("
                              + schema::documentPayments(sales, {}) + ") P)");
    return r.value(0).toDouble() - r.value(1).toDouble();
}

} // namespace

Barometer computeBarometer(db::Connection& c, int lengteRekeningnr, int decimalen)
{
    Barometer b;
    b.klanten = core::RoundHalfEven(openOn(c, true), 2);
    // The supplier side is negated so that the parts can simply be added: 500 from customers and
    // 300 to suppliers give 500 and -300, a total of 200.
    b.leveranciers = -core::RoundHalfEven(openOn(c, false), 2);
    b.totaal = b.klanten + b.leveranciers;
    db::Recordset t(fields());
    db::Recordset j = c.query(QStringLiteral("SELECT DagboekenID, Code FROM Dagboeken WHERE DagboekenID >= 9 ORDER BY DagboekenID"));
    for (; !j.eof(); j.moveNext()) {
        // The latest statement only: the rest of the journal's statements is never read.
        db::Recordset s = c.query(QStringLiteral("SELECT Dagsaldo FROM FinancieelMaster WHERE DagboekenID = ? "
                                                 "ORDER BY Datum DESC, Uittrekselnr DESC LIMIT 1"),
                                  {j["DagboekenID"]});
        // A journal without statements still gets its row, with balance 0.
        const double saldo = s.eof() ? 0.0 : s["Dagsaldo"].toDouble();
        t.addNew();
        t.setValue("DagboekenID", j["DagboekenID"].toDouble());
        t.setValue("Code", j["Code"].toString());
        t.setValue("Saldo", saldo);
        t.update();
        b.totaal += saldo;
    }
    if (t.recordCount() > 0)
        t.moveFirst();
    b.journals = t;
    // Taken before the transfer movements are added, so it covers customers, suppliers and
    // journals; totaal goes on to include the movements.
    b.subtotaal = b.totaal;
    // The account number is cut to the dossier's length: with 6 digits it becomes 580000.
    db::Recordset lines = c.query(QStringLiteral("SELECT L.Bedrag FROM FinancieelDetail L INNER JOIN FinancieelSubmaster S ON "
                                                 "S.FinancieelSubmasterID = L.FinancieelSubmasterID INNER JOIN FinancieelMaster F ON "
                                                 "F.FinancieelMasterID = S.FinancieelMasterID INNER JOIN Rekeningen R ON "
                                                 "R.RekeningenID = L.RekeningenID WHERE R.Rekeningnr = ?"),
                                  {QStringLiteral("58000000").left(lengteRekeningnr)});
    for (const auto& v : lines.getRows())
        b.geldbewegingen = core::RoundHalfEven(v[0].toDouble() + b.geldbewegingen, decimalen);
    b.totaal += b.geldbewegingen;
    return b;
}

db::Recordset barometerPrintRows(const Barometer& b)
{
    db::Recordset t(fields());
    auto add = [&](const db::Value& id, const QString& code, double saldo) {
        t.addNew();
        // The three summary lines pass an empty id, and their DagboekenID is left unset.
        if (!id.isNullOrEmpty())
            t.setValue("DagboekenID", id);
        t.setValue("Code", code);
        t.setValue("Saldo", saldo);
        t.update();
    };
    // A Barometer whose journals were never filled gives just the three summary lines.
    if (b.journals.isOpen())
        for (const auto& v : b.journals.clone().getRows())
            add(v[0], v[1].toString(), v[2].toDouble());
    add({}, QStringLiteral("Tegoed van klanten :"), b.klanten);
    add({}, QStringLiteral("Te betalen aan leveranciers :"), b.leveranciers);
    add({}, QStringLiteral("Geldbewegingen :"), b.geldbewegingen);
    // Needs no test for an empty set, as the three lines above are added in any case.
    t.moveFirst();
    return t;
}

} // namespace reports
