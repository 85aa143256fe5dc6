#pragma once
// The closing of a bookkeeping year with every earlier one: the purge of what the closed period
// no longer needs (settled documents with their payments, general-account lines of bank, cash and
// miscellaneous entries, operations, statements and entries left without lines) and the marking
// of the years, in one posting session: a failure anywhere leaves everything as it was.
// Widget-free; throws db::Error.
#include <QDate>
#include <functional>

namespace db { class Connection; }
namespace engine { class PostingSession; }

namespace reports {

namespace closingSteps {
inline constexpr const char* Verkoop = "AfsluitenVerkoop";
inline constexpr const char* Inkoop = "AfsluitenInkoop";
inline constexpr const char* Financieel = "AfsluitenFinancieel";
inline constexpr const char* Divers = "AfsluitenDivers";
inline constexpr const char* Boekjaren = "AfsluitenBoekjaren";
}

// `cutOff` is the first day of the closed year's last booking month. `progress` hears the key of
// each purged document. Commits the session; false, with nothing changed, when the year is
// closed already.
bool AfsluitenBoekjaar(engine::PostingSession& s, int boekjaar, const QDate& cutOff,
                       const std::function<void(qint64)>& progress = {});

// The opening entry of the year after `boekjaar` (number 0 in a miscellaneous journal), which is
// made from the books a closing purges: already there, missing, or the year itself not defined.
enum class NextOpening { Present, Missing, NoNextYear };
NextOpening NextYearOpening(db::Connection& c, int boekjaar);

} // namespace reports
