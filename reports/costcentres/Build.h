#pragma once
// The two reports as their windows show them, built from a connection and the dialog's choice
// (no window needed; tests render them as text). Throws db::Error.
#include <memory>

namespace db { class Connection; }
namespace report { class Report; }

namespace reports::costcentres {

struct LijstKeuze;
struct NacalculatieKeuze;

std::shared_ptr<report::Report> BuildLijst(db::Connection& c, const LijstKeuze& k);
std::shared_ptr<report::Report> BuildNacalculatie(db::Connection& c, const NacalculatieKeuze& k);

} // namespace reports::costcentres
