#pragma once
// The sales and cost analysis without a window: the selection as the dialog reads it, the
// per-account totals of the four journal families (sales and purchase lines, the general-account
// lines of bank, cash and miscellaneous entries) and the analysis rows with their percentages.
// The sales analysis counts credit minus debit, the cost analysis debit minus credit, so revenue
// and costs come out positive.
#include "platform/report/Report.h"

#include <QDate>
#include <QString>
#include <optional>
#include <variant>

namespace db { class Connection; class Dialect; }

namespace reports { struct SqlText; }

namespace reports::analysis {

enum class Soort { Verkoop = 0, Kosten = 1 };
// mintSoort: 0 the sales analysis, any other value the cost analysis.
inline Soort soortOf(int mintSoort) { return mintSoort == 0 ? Soort::Verkoop : Soort::Kosten; }
QString captionOf(Soort s);          // "Verkoopsanalyse" / "Kostenanalyse"

// The views of the grid, by their index in "Weergave:".
QStringList weergaveItems();

struct AnalysisDefaults {
    QString vanRekeningnr, totRekeningnr;
};
// The default range, cut to the account-number length (never padded here).
AnalysisDefaults defaultsFor(Soort s, int lengteRekeningnr);

// The dialog's fields as typed.
struct AnalysisEntered {
    Soort soort = Soort::Verkoop;
    QString vanMaand, totMaand;
    QString vanRekeningnr, totRekeningnr;
    int weergave = 0;
};

// What the result windows receive: months as first days, bounds padded to the account length.
struct AnalysisSelection {
    Soort soort = Soort::Verkoop;
    QDate vanMaand, totMaand;
    QString vanRekeningnr, totRekeningnr;
    int weergave = 0;
};

struct AnalysisRefusal {
    QString text, title;
    QString field;                   // "TxtVanMaand" or "TxtTotMaand": where the focus goes back
};

// Reads the fields; the account bounds come back padded with "0" (as the dialog shows them).
std::variant<AnalysisSelection, AnalysisRefusal> ReadAnalysisSelection(const AnalysisEntered& e, int lengteRekeningnr);

// The query of the selection, per account and family, in the dialect's text.
SqlText analysisQuery(const db::Dialect& d, const AnalysisSelection& s);

// Per account, ordered by account: Rekeningnr, Omschrijving, Groep,
// RekeningGroepenOmschrijving, Subgroep, RekeningSubgroepenOmschrijving, Bedrag (signed for the
// kind of analysis, at the currency's decimals). Throws db::Error.
report::Table loadAnalysisSource(db::Connection& c, const AnalysisSelection& s, int decimals);

// One row per account: Rekeningnr (the digits as a number), Omschrijving, Groep,
// RekeningGroepenOmschrijving, Subgroep, RekeningSubgroepenOmschrijving, Bedrag, Percent.
// Percent is Bedrag as a share of the grand total, two decimals, half to even; a grand total of
// 0 leaves every Percent empty.
report::Table analysisRows(const report::Table& source, int decimals);

// The columns each view shows (indexes into analysisRows' columns) and their widths in twips.
struct ViewColumn {
    int column;
    int twips;
};
QVector<ViewColumn> viewColumns(int weergave);

} // namespace reports::analysis
