/*
 * Turns the selection held in the window's public members into a report. Activation hands build()
 * to showBuilt as a callback; build() copies the members into a CentralisatieSelectie, from which
 * the centralisation functions make the range texts, the title and the query. The connection, year
 * and dossier name come from core::g, so the members and these globals must be set before the
 * window is activated.
 */
#include "journals/sales/FrmVerkoopboekBTWcentralisatie1.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "journals/sales/Centralisation.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Errors.h"
#include "reportdefs/crVerkoopboekBTWcentralisatie.h"

#include <QApplication>

namespace sales {

FrmVerkoopboekBTWcentralisatie1::FrmVerkoopboekBTWcentralisatie1(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmVerkoopboekBTWcentralisatie1"));
    setWindowTitle(QString());
}

std::shared_ptr<report::Report> FrmVerkoopboekBTWcentralisatie1::build()
{
    db::Connection c(core::g.gstrConnection);
    CentralisatieSelectie s;
    s.dagboekenID = mlngDagboekenID;
    s.dagboekCode = c.scalar(QStringLiteral("SELECT Code FROM Dagboeken WHERE DagboekenID = ?"), {mlngDagboekenID}).toString();
    // Zero selects by month; any other value selects by invoice number, with the month bounds
    // still filled in beside it.
    s.perMaand = mintSortering == 0;
    s.vanMaand = mdteVanMaand;
    s.totMaand = mdteTotMaand;
    s.boekjaar = core::g.gintBoekjaar;
    // A bound that is no number is refused as the query would refuse it.
    auto bound = [](const QString& t) -> std::optional<qint32> {
        // Blank text gives no bound, which is not an error; only text that cannot be read as a
        // whole number throws.
        if (t.trimmed().isEmpty())
            return std::nullopt;
        const std::optional<qint32> n = core::ReadWholeNumber(t);
        if (!n)
            throw db::Error(13, QStringLiteral("Typen komen niet overeen"));
        return n;
    };
    // Read only for a selection by invoice number, so that unreadable text left in these members
    // cannot stop a listing by month.
    if (!s.perMaand) {
        s.vanFactuurnr = bound(mstrVanFactuurnr);
        s.totFactuurnr = bound(mstrTotFactuurnr);
    }
    auto r = std::make_shared<report::Report>(reportdefs::crVerkoopboekBTWcentralisatie());
    const RangeTexts range = CentralisationRange(s);
    r->SetText(QStringLiteral("VanLabel"), range.label);
    r->SetText(QStringLiteral("Van"), range.van);
    r->SetText(QStringLiteral("Tot"), range.tot);
    r->SetText(report::Definition::TitleText, CentralisationTitle(s.dagboekCode));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    const Query q = CentralisationQuery(c.dialect(), s);
    db::Recordset rs = c.query(q.sql, q.params);
    r->AddADOCommand(c, rs);
    // The names between braces refer to columns of the recordset added above, so a column renamed
    // in the query has to be renamed here as well.
    r->SetUnboundFieldSource(QStringLiteral("BTWcode"), QStringLiteral("{ado.BTWcode}"));
    r->SetUnboundFieldSource(QStringLiteral("FACTUUR"), QStringLiteral("{ado.FACTUUR}"));
    r->SetUnboundFieldSource(QStringLiteral("CREDITNOTA"), QStringLiteral("{ado.CREDITNOTA}"));
    return r;
}

void FrmVerkoopboekBTWcentralisatie1::Form_Activate()
{
    showBuilt([this] { return build(); });
}

bool FrmVerkoopboekBTWcentralisatie1::Form_Unload()
{
    releaseReport();
    return true;
}

} // namespace sales
