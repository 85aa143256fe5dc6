/*
 * Builds the two printable reports from tables, leaving their display to the caller. The analysis
 * report loads its rows on the given connection and merges them per account, while the turnover
 * report prints the month table as it receives it. Both take the decimals and the dossier name
 * from the globals.
 */
#include "reports/analysis/Printouts.h"

#include "core/Globals.h"
#include "core/Money.h"
#include "platform/report/Report.h"
#include "reportdefs/crVerkoops_Kostenanalyse.h"
#include "reports/analysis/Analysis.h"
#include "reports/ledger/MonthText.h"

namespace reports::analysis {

std::shared_ptr<report::Report> buildAnalysisReport(db::Connection& c, const AnalysisSelection& s)
{
    const int decimals = core::g.gintDecimalen;
    const report::Table source = loadAnalysisSource(c, s, decimals);
    // The rows of one account (one per journal family) print as one line.
    report::Table t;
    t.columns = QStringList{QStringLiteral("Rekeningnr"), QStringLiteral("Omschrijving"), QStringLiteral("Bedrag")};
    for (const QVector<db::Value>& row : source.rows) {
        const core::Money b = core::Money::fromDouble(row[6].toDouble(), decimals, core::RoundPolicy::HalfEven);
        // Comparing with the last line alone is enough because the source is ordered by account.
        // For example, 8000 with 100.00 followed by 8000 with -25.50 becomes one line of 74.50.
        if (!t.rows.isEmpty() && t.rows.back()[0].toString() == row[0].toString()) {
            // Adds as Money at the dossier's decimals, so that binary fractions do not pile up
            // over many rows.
            t.rows.back()[2] = (core::Money::fromDouble(t.rows.back()[2].toDouble(), decimals, core::RoundPolicy::HalfEven) + b).toDouble();
            continue;
        }
        t.rows.push_back({row[0], row[1], b.toDouble()});
    }
    auto r = std::make_shared<report::Report>(reportdefs::crVerkoops_Kostenanalyse(decimals));
    r->setData(t);
    r->SetUnboundFieldSource(QStringLiteral("Rekeningnr"), QStringLiteral("{ado.Rekeningnr}"));
    r->SetUnboundFieldSource(QStringLiteral("Omschrijving"), QStringLiteral("{ado.Omschrijving}"));
    r->SetUnboundFieldSource(QStringLiteral("Bedrag"), QStringLiteral("{ado.Bedrag}"));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    r->SetText(report::Definition::TitleText, captionOf(s.soort));
    r->SetText(reportdefs::VanMaandLabelText, QStringLiteral("Van maand:"));
    // A missing month prints as blank.
    r->SetText(reportdefs::VanMaandText, s.vanMaand.isValid() ? reports::monthText(s.vanMaand) : QString());
    r->SetText(reportdefs::TotMaandText, s.totMaand.isValid() ? reports::monthText(s.totMaand) : QString());
    return r;
}

std::shared_ptr<report::Report> buildTurnoverReport(const report::Table& months)
{
    auto r = std::make_shared<report::Report>(reportdefs::crMaandomzetten1(core::g.gintDecimalen));
    r->setData(months);
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    return r;
}

} // namespace reports::analysis
