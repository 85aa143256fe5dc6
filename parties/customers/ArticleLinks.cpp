/*
 * Registers a callback that passes the article register's request to the parties' supplier picker
 * and translates the answer back.
 */
#include "parties/customers/ArticleLinks.h"

#include "articles/Pickers.h"
#include "parties/suppliers/FrmLeveranciers.h"

namespace parties {

void linkArticlePickers()
{
    articles::setLeverancierPicker([](const articles::LeverancierPick& r) -> std::optional<articles::LeverancierKeuze> {
        const auto k = pickLeverancier(LeverancierPick{r.sortering == 1 ? kSortNr : kSortNaam, r.sortering == 1 ? QString() : r.start});
        // Key 0 counts as no choice, just like an empty answer.
        if (!k || k->gs_LeveranciersID == 0)
            return std::nullopt;
        return articles::LeverancierKeuze{k->gs_LeveranciersID, db::Value(qint64(k->gs_Refnr)), k->gs_Naam};
    });
}

} // namespace parties
