#pragma once
// What the purchase document's save and deletion do for the side lists, as posting steps:
// the save reverses the stored article lines (UpdateHistoriek), writes the window's article
// lines with their stock (AppendHistoriek) and rewrites the quantity lines; the deletion
// reverses the article lines before the master row goes and removes the quantity and arrival
// lines. The article steps run only when the session's dossier keeps the history.
#include "journals/purchase/Posting.h"
#include "journals/registers/History.h"
#include "journals/registers/Quantities.h"

#include <functional>

namespace registers {

struct SideLists {
    // The lines as the window holds them when the step runs; nullptr: the list is not there.
    std::function<const QVector<HistoriekLijn>*()> historiek;
    std::function<const QVector<AantalLijn>*()> aantallen;
    // A list not loaded for the document saved: its refusal ("" when it is).
    std::function<QString()> notLoaded;
    QDate datum;                            // the working date the stock changes are stamped with
};

namespace steps {
inline constexpr const char* SideListsLoaded = "ZijlijstenGeladen";
inline constexpr const char* AankomstVerwijderen = "Aankomst";
}

QVector<purchase::PostingStep> SaveSteps(const SideLists& lists);
QVector<purchase::PostingStep> DeleteSteps(const QDate& datum);

} // namespace registers
