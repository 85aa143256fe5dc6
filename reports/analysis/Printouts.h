#pragma once
// The printouts of the analyses, built without a window from what the result windows hold.
#include <memory>

namespace db { class Connection; }
namespace report { class Report; struct Table; }

namespace reports::analysis {

struct AnalysisSelection;

// The analysis of the selection on `c`: one line per account with its amount, the dossier name,
// the title and the period. Throws db::Error.
std::shared_ptr<report::Report> buildAnalysisReport(db::Connection& c, const AnalysisSelection& s);
// The month set as the monthly turnovers' printout, with the dossier name.
std::shared_ptr<report::Report> buildTurnoverReport(const report::Table& months);

} // namespace reports::analysis
