/*
 * Lets the user choose a code in a master-data window and hands back its id and text. Each
 * function gives ui::Picker its request and a lambda that takes the shared window, shows it
 * modally and then reads the choice from the window's public fields. A window left without a
 * choice comes back as nullopt, so callers test the optional before they use it.
 */
#include "journals/sales/Pickers.h"

#include "masterdata/FrmArtikelsEenheden.h"
#include "masterdata/FrmGN8.h"
#include "masterdata/FrmKostenplaatsen.h"
#include "masterdata/FrmLanden.h"
#include "masterdata/FrmMunten.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Picker.h"

namespace sales {

std::optional<CodeKeuze> pickKostenplaats(const KostenplaatsPick& r)
{
    return ui::Picker<KostenplaatsPick, CodeKeuze>::run(r, [](const KostenplaatsPick& r) -> std::optional<CodeKeuze> {
        auto& f = masterdata::FrmKostenplaatsen::shared();
        f.setKiesVisible(true);
        // Must be in the window before showModal: the lines after that call already read the
        // result.
        f.mstrPartOfCode = r.start;
        ui::showModal(&f);
        if (f.mlngKostenplaatsenID == 0)
            return std::nullopt;
        return CodeKeuze{f.mlngKostenplaatsenID, f.mstrKostenplaatsCode};
    });
}

std::optional<CodeKeuze> pickEenheid(const EenheidPick& r)
{
    // The request is unnamed because it has no fields: this window gets no typed start to search
    // from.
    return ui::Picker<EenheidPick, CodeKeuze>::run(r, [](const EenheidPick&) -> std::optional<CodeKeuze> {
        auto& f = masterdata::FrmArtikelsEenheden::shared();
        f.setKiesVisible(true);
        ui::showModal(&f);
        if (f.mlngArtikelsEenhedenID == 0)
            return std::nullopt;
        return CodeKeuze{f.mlngArtikelsEenhedenID, f.mstrEenheid};
    });
}

std::optional<CodeKeuze> pickGoederencode(const GoederencodePick& r)
{
    return ui::Picker<GoederencodePick, CodeKeuze>::run(r, [](const GoederencodePick& r) -> std::optional<CodeKeuze> {
        auto& f = masterdata::FrmGN8::shared();
        f.mstrPartOfCode = r.start;
        f.setKiesVisible(true);
        ui::showModal(&f);
        // The choice is judged by its text here, not by an id. A chosen code comes back with id 0,
        // so a caller must not read that 0 as nothing chosen.
        if (f.mstrCode.isEmpty())
            return std::nullopt;
        return CodeKeuze{0, f.mstrCode};
    });
}

std::optional<CodeKeuze> pickLand(const LandPick& r)
{
    return ui::Picker<LandPick, CodeKeuze>::run(r, [](const LandPick&) -> std::optional<CodeKeuze> {
        auto& f = masterdata::FrmLanden::shared();
        f.setKiesVisible(true);
        ui::showModal(&f);
        if (f.mlngLandenID == 0)
            return std::nullopt;
        return CodeKeuze{f.mlngLandenID, f.mstrIntrastatcode};
    });
}

std::optional<CodeKeuze> pickMunt(const MuntPick& r)
{
    return ui::Picker<MuntPick, CodeKeuze>::run(r, [](const MuntPick&) -> std::optional<CodeKeuze> {
        auto& f = masterdata::FrmMunten::shared();
        f.setKiesVisible(true);
        ui::showModal(&f);
        if (f.mlngMuntenID == 0)
            return std::nullopt;
        return CodeKeuze{f.mlngMuntenID, f.mstrMunt};
    });
}

} // namespace sales
