/*
 * Draws up the opening balance of a book year from the end of the nearest earlier one.
 * computeBeginBalans has BalanceEngine read the accounts of that year, then replaces the balances
 * of customers, suppliers, bank and cash with figures from the source: the open items of
 * openItemsAt and the last statement per journal. A year that cannot be carried over comes back as
 * a status without rows. CreateBeginBalans runs this for the current book year, turns such a
 * status into a message and otherwise puts the rows in gRsBeginBalans.
 */
#include "reports/yearend/BeginBalans.h"

#include "core/Globals.h"
#include "core/Rounding.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "reports/ledger/BalanceEngine.h"
#include "reports/ledger/MonthText.h"

#include <QHash>
#include <QMap>

namespace reports {

// Gives the open amounts at the end of the month of cutOff: documents booked up to that month, set
// against payments dated before the next one. A payment counts by its own date, even when its
// document is booked later. For customers bank amounts and credit lines are subtracted. For
// suppliers a bank amount is added as it stands, so money going out has to be negative to lower
// the debt, and a debit line is subtracted.
OpenItems openItemsAt(db::Connection& c, const QDate& cutOff)
{
    // One pass over the documents and one over each kind of payment line, straight on the
    // tables: the payment views sort their rows, which a sum does not need.
    const QString numbered = QStringLiteral("%1.Refnr >= 1 AND %1.Refnr <= 999999999");
    // Parties numbered outside 1 to 999999999 do not count. Payment lines reach their party by
    // LEFT JOIN, so for a payment on a purchase document the PK test is not true and its CASE
    // gives 0.
    const QString pk = numbered.arg(QStringLiteral("PK")), pl = numbered.arg(QStringLiteral("PL"));
    const QString sql =
        QStringLiteral("SELECT SUM(K), SUM(L) FROM ("
                       "SELECT M.Bedrag AS K, 0 AS L FROM Boekmaanden B INNER JOIN VerkoopboekMaster M ON M.BoekmaandenID = "
                       "B.BoekmaandenID INNER JOIN Klanten PK ON PK.KlantenID = M.KlantenID WHERE %1 AND B.Boekmaand <= ? "
                       "UNION ALL SELECT 0, M.Bedrag FROM Boekmaanden B INNER JOIN InkoopboekMaster M ON M.BoekmaandenID = "
                       "B.BoekmaandenID INNER JOIN Leveranciers PL ON PL.LeveranciersID = M.LeveranciersID WHERE %2 AND "
                       "B.Boekmaand <= ? "
                       "UNION ALL SELECT CASE WHEN %1 THEN -F.Bedrag ELSE 0 END, CASE WHEN %2 THEN F.Bedrag ELSE 0 END "
                       "FROM FinancieelMaster FM INNER JOIN Boekmaanden B ON B.BoekmaandenID = FM.BoekmaandenID "
                       "INNER JOIN Dagboeken J ON J.DagboekenID = FM.DagboekenID "
                       "INNER JOIN FinancieelSubmaster S ON S.FinancieelMasterID = FM.FinancieelMasterID "
                       "INNER JOIN FinancieelDetail F ON F.FinancieelSubmasterID = S.FinancieelSubmasterID LEFT JOIN VerkoopboekMaster MK ON MK.VerkoopboekMasterID = F.VerkoopboekMasterID "
                       "LEFT JOIN Klanten PK ON PK.KlantenID = MK.KlantenID LEFT JOIN InkoopboekMaster ML ON "
                       "ML.InkoopboekMasterID = F.InkoopboekMasterID LEFT JOIN Leveranciers PL ON PL.LeveranciersID = "
                       "ML.LeveranciersID WHERE FM.Datum < ? AND (F.VerkoopboekMasterID IS NOT NULL OR F.InkoopboekMasterID IS NOT NULL) "
                       "UNION ALL SELECT CASE WHEN %1 THEN CASE WHEN D.Debet_Credit = 'C' THEN -D.Bedrag ELSE D.Bedrag END ELSE 0 END, "
                       "CASE WHEN %2 THEN CASE WHEN D.Debet_Credit = 'D' THEN -D.Bedrag ELSE D.Bedrag END ELSE 0 END "
                       "FROM DiversDagboekMaster DM INNER JOIN Boekmaanden B ON B.BoekmaandenID = DM.BoekmaandenID "
                       "INNER JOIN Dagboeken J ON J.DagboekenID = DM.DagboekenID "
                       "INNER JOIN DiversDagboekDetail D ON D.DiversDagboekMasterID = DM.DiversDagboekMasterID LEFT JOIN VerkoopboekMaster MK ON MK.VerkoopboekMasterID = D.VerkoopboekMasterID "
                       "LEFT JOIN Klanten PK ON PK.KlantenID = MK.KlantenID LEFT JOIN InkoopboekMaster ML ON "
                       "ML.InkoopboekMasterID = D.InkoopboekMasterID LEFT JOIN Leveranciers PL ON PL.LeveranciersID = "
                       "ML.LeveranciersID WHERE DM.Datum < ? AND (D.VerkoopboekMasterID IS NOT NULL OR D.InkoopboekMasterID IS NOT NULL)"
                       ") T")
            .arg(pk, pl);
    // The file engine takes the tables in the order written: documents from their booking months
    // through the documents' month index (which holds the amount and the party), payments from
    // their statements and entries before the cut-off. On an analysed dossier it would start
    // from the parties and look every document up by party.
    QString text = sql;
    // The blanks on both sides are part of the pattern: a join written without them in the text
    // above would stay an INNER JOIN. The LEFT JOINs are not touched.
    if (!c.dialect().isServer())
        text.replace(QStringLiteral(" INNER JOIN "), QStringLiteral(" CROSS JOIN "));
    const db::Value month(cutOff);
    // First day of the next month, compared with <, so that the whole last month counts: a cut-off
    // of 1 December 2024 takes payments up to 31 December.
    const db::Value before(QDate(cutOff.year(), cutOff.month(), 1).addMonths(1));
    // The values follow the order of the branches: both document branches take the month, both
    // payment branches the day limit. SUM without GROUP BY returns one row, so there is no empty
    // result to check for.
    db::Recordset rs = c.query(text, {month, month, before, before});
    return {rs.value(0).toDouble(), rs.value(1).toDouble()};
}

double openItemsAt(db::Connection& c, const QDate& cutOff, int kind)
{
    const OpenItems o = openItemsAt(c, cutOff);
    return kind == 0 ? o.klanten : o.leveranciers;
}

namespace {

// The row of an account, appended from the chart when the year left it without postings.
bool findOrAppend(db::Connection& c, db::Recordset& rows, const QString& nr)
{
    if (rows.recordCount() > 0) {
        rows.moveFirst();
        // The rows hold the account number as a number and the chart holds it as text, hence the
        // conversion.
        if (rows.find(QStringLiteral("Rekeningnr = %1").arg(nr.toLongLong())))
            return true;
    }
    db::Recordset acc = c.query(QStringLiteral("SELECT RekeningenID, Omschrijving FROM Rekeningen WHERE Rekeningnr = ?"), {nr});
    // An account missing from the chart is not made up; the caller then leaves its balance out.
    if (acc.eof())
        return false;
    // The new row is left current and unfinished: the caller still sets Saldo and calls update().
    rows.addNew();
    rows.setValue("Rekeningnr", nr.toDouble());
    rows.setValue("Omschrijving", acc["Omschrijving"].toString());
    rows.setValue("Debet", 0.0);
    rows.setValue("Credit", 0.0);
    rows.setValue("Saldo", 0.0);
    rows.setValue("RekeningenID", acc["RekeningenID"].toLong());
    return true;
}

} // namespace

BeginBalans computeBeginBalans(db::Connection& c, int boekjaar)
{
    BeginBalans out;
    // Takes the nearest earlier year, which need not be the year just before: with 2021 and 2023
    // present, 2024 starts from 2023.
    db::Recordset years = c.query(QStringLiteral("SELECT BoekjarenID, Boekjaar, Afgesloten FROM Boekjaren WHERE Boekjaar < ? "
                                                 "ORDER BY Boekjaar DESC"),
                                  {boekjaar});
    if (years.eof()) {
        out.status = BeginBalansStatus::FirstYear;
        return out;
    }
    out.vorigBoekjaar = years["Boekjaar"].toInt();
    // A closed year lost its settled documents and general-account lines: its balances are gone.
    if (years["Afgesloten"].toBool()) {
        out.status = BeginBalansStatus::PreviousYearClosed;
        return out;
    }
    db::Recordset months = c.query(QStringLiteral("SELECT Boekmaand FROM Boekmaanden WHERE BoekjarenID = ? ORDER BY Boekmaand"),
                                   {years["BoekjarenID"]});
    if (months.eof()) {
        out.status = BeginBalansStatus::EmptyYear;
        return out;
    }
    const QDate first = months["Boekmaand"].toDate();
    months.moveLast();
    const QDate last = months["Boekmaand"].toDate();

    BalanceEngine e;
    e.mstrVanMaand = monthText(first);
    e.mstrTotMaand = monthText(last);
    // The bounds take in accounts starting with 1 to 5; costs and revenue such as 604000 and
    // 700000 do not pass into the new year.
    e.mstrVanRekeningnr = QStringLiteral("10000000");
    e.mstrTotRekeningnr = QStringLiteral("59999999");
    e.Initialiseer(c);
    e.InlezenRekeningen(c);
    db::Recordset rows = e.RsTmp;
    const int L = e.lengteRekeningnr;

    const OpenItems open = openItemsAt(c, last);
    const double klanten = open.klanten, leveranciers = open.leveranciers;
    // The number is cut to the length in use, for six digits 400000. Saldo is overwritten and not
    // added to; Debet and Credit stay as they are.
    if (findOrAppend(c, rows, QStringLiteral("40000000").left(L))) {
        rows.setValue("Saldo", core::RoundHalfEven(klanten, e.decimalen));
        rows.update();
    }
    if (findOrAppend(c, rows, QStringLiteral("44000000").left(L))) {
        // What is owed to suppliers goes in as a negative balance: 333 open becomes -333.
        rows.setValue("Saldo", core::RoundHalfEven(-leveranciers, e.decimalen));
        rows.update();
    }

    // Bank and cash: the latest statement's day balance per journal, added up per account; an
    // account whose journals have no statement yet keeps the engine's balance.
    db::Recordset journals = c.query(QStringLiteral("SELECT J.DagboekenID, R.Rekeningnr FROM Dagboeken J INNER JOIN Rekeningen R "
                                                    "ON R.RekeningenID = J.RekeningenID WHERE R.Rekeningnr >= '53' AND R.Rekeningnr < '58' "
                                                    "ORDER BY J.DagboekenID"));
    QMap<QString, double> perAccount;
    for (; !journals.eof(); journals.moveNext()) {
        // Newest date first and, for statements of the same day, the highest key; only the first
        // row is read.
        db::Recordset st = c.query(QStringLiteral("SELECT F.Dagsaldo FROM FinancieelMaster F INNER JOIN Boekmaanden B "
                                                  "ON B.BoekmaandenID = F.BoekmaandenID WHERE F.DagboekenID = ? AND B.Boekmaand <= ? "
                                                  "ORDER BY F.Datum DESC, F.FinancieelMasterID DESC"),
                                   {journals["DagboekenID"], db::Value(last)});
        if (st.eof())
            continue;
        // Journals that share an account add up, for instance 1000 and 250 to 1250.
        perAccount[journals["Rekeningnr"].toString()] += st["Dagsaldo"].toDouble();
    }
    for (auto it = perAccount.cbegin(); it != perAccount.cend(); ++it)
        if (findOrAppend(c, rows, it.key())) {
            rows.setValue("Saldo", core::RoundHalfEven(it.value(), e.decimalen));
            rows.update();
        }
    // Sorted after the last append, so that added accounts also fall into number order.
    rows.setSort(QStringLiteral("Rekeningnr"));
    rows.moveFirst();
    out.rows = rows;
    return out;
}

// Returns true only when gRsBeginBalans has been set; after a refusal or a caught error it keeps
// its earlier contents.
bool CreateBeginBalans()
{
    try {
        db::Connection c(core::g.gstrConnection);
        BeginBalans b = computeBeginBalans(c, core::g.gintBoekjaar);
        // Shows the reason and returns false, so that each case below can end the function in one
        // statement.
        const auto refuse = [](const QString& text) {
            ui::msgBox(text, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Beginbalans"));
            return false;
        };
        switch (b.status) {
        case BeginBalansStatus::FirstYear:
            return refuse(QStringLiteral("Dit is het 1e boekjaar. Er kan geen automatische beginbalans opgesteld worden"));
        case BeginBalansStatus::EmptyYear:
            return refuse(QStringLiteral("Dit boekjaar is leeg. Er kan geen automatische beginbalans opgesteld worden"));
        case BeginBalansStatus::PreviousYearClosed:
            return refuse(QStringLiteral("Het vorige boekjaar is afgesloten. Er kan geen automatische beginbalans opgesteld worden"));
        case BeginBalansStatus::Ok:
            break;
        }
        gRsBeginBalans = b.rows;
        return true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CreateBeginBalans"), e);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CreateBeginBalans"), e);
    }
    return false;
}

} // namespace reports
