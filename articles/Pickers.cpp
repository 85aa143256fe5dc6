/*
 * Runs the pick dialogs and turns what the user chose into plain result structs. Each function
 * passes its request to ui::Picker together with a lambda that shows the real window; the four
 * simple code tables share runCodePick. The windows are shared instances that keep their members
 * between picks, so a zero ID or an empty code is the sign of no choice and is tested before the
 * rest is read. The supplier dialog is a function installed from outside.
 */
#include "articles/Pickers.h"

#include "articles/FrmArtikelsGroepen.h"
#include "articles/FrmKortingsGroepen.h"
#include "articles/FrmMagazijnen.h"
#include "articles/FrmQuantumkortingen.h"
#include "articles/FrmQuantumkortingenTabel.h"
#include "masterdata/FrmGN8.h"
#include "masterdata/FrmRekeningen.h"
#include "platform/ui/Dialogs.h"

namespace articles {

namespace {

// Shows the shared form F modally and reads its members after it has closed. The key member is
// passed as a pointer to member because its name differs per form; read copies the values out
// before a later pick can overwrite them.
template <class F, class Key, class Read>
std::optional<CodeKeuze> runCodePick(Key F::*key, Read read)
{
    F& f = F::shared();
    f.setKiesVisible(true);
    ui::showModal(&f);
    if (f.*key == 0)
        return std::nullopt;
    return read(f);
}

// The static is created on first use, so a picker can be installed at any point, even during
// start-up.
LeverancierPicker& leverancierPicker()
{
    static LeverancierPicker p;
    return p;
}

} // namespace

std::optional<CodeKeuze> pickMagazijn(const MagazijnPick& r)
{
    // MagazijnPick is empty but still needed: its type sets this picker apart from the others that
    // also return a CodeKeuze.
    return ui::Picker<MagazijnPick, CodeKeuze>::run(r, [](const MagazijnPick&) {
        return runCodePick(&FrmMagazijnen::mlngMagazijnenID, [](FrmMagazijnen& f) {
            return CodeKeuze{f.mlngMagazijnenID, f.mstrCode, f.mstrOmschrijving};
        });
    });
}

std::optional<CodeKeuze> pickArtikelsGroep(const ArtikelsGroepPick& r)
{
    return ui::Picker<ArtikelsGroepPick, CodeKeuze>::run(r, [](const ArtikelsGroepPick&) {
        return runCodePick(&FrmArtikelsGroepen::mlngArtikelsGroepenID, [](FrmArtikelsGroepen& f) {
            return CodeKeuze{f.mlngArtikelsGroepenID, f.mstrGroep, f.mstrOmschrijving};
        });
    });
}

std::optional<CodeKeuze> pickQuantumkorting(const QuantumkortingPick& r)
{
    return ui::Picker<QuantumkortingPick, CodeKeuze>::run(r, [](const QuantumkortingPick&) {
        return runCodePick(&FrmQuantumkortingen::mlngQuantumkortingenID, [](FrmQuantumkortingen& f) {
            return CodeKeuze{f.mlngQuantumkortingenID, f.mstrCode, f.mstrOmschrijving};
        });
    });
}

std::optional<CodeKeuze> pickKortingsgroep(const KortingsgroepPick& r)
{
    return ui::Picker<KortingsgroepPick, CodeKeuze>::run(r, [](const KortingsgroepPick&) {
        return runCodePick(&FrmKortingsGroepen::mlngKortingsGroepenID, [](FrmKortingsGroepen& f) {
            return CodeKeuze{f.mlngKortingsGroepenID, f.mstrCode, f.mstrOmschrijving};
        });
    });
}

std::optional<QuantumstapKeuze> pickQuantumstap(const QuantumstapPick& r)
{
    return ui::Picker<QuantumstapPick, QuantumstapKeuze>::run(r, [](const QuantumstapPick&) -> std::optional<QuantumstapKeuze> {
        FrmQuantumkortingenTabel& f = FrmQuantumkortingenTabel::shared();
        // The form's own reset clears only the step ID. Without this line a cancelled pick, or a
        // refused password, would return the code chosen the time before.
        f.mlngQuantumkortingenID = 0;
        f.setKiesVisible(true);
        ui::showModal(&f);
        if (f.mlngQuantumkortingenID == 0)
            return std::nullopt;
        return QuantumstapKeuze{f.mlngQuantumkortingenTabelID, f.mlngQuantumkortingenID, f.mstrCode, f.mstrOmschrijving};
    });
}

std::optional<RekeningKeuze> pickRekening(const RekeningPick& r)
{
    return ui::Picker<RekeningPick, RekeningKeuze>::run(r, [](const RekeningPick& r) -> std::optional<RekeningKeuze> {
        masterdata::FrmRekeningen& f = masterdata::FrmRekeningen::shared();
        f.setKiesVisible(true);
        // Has to come before showModal, which returns only when the window has closed.
        f.gs_PartOfRekeningnr(r.start);
        ui::showModal(&f);
        if (f.mlngRekeningenID == 0)
            return std::nullopt;
        return RekeningKeuze{f.mlngRekeningenID, f.mstrRekeningnr, f.mstrOmschrijving};
    });
}

std::optional<QString> pickGoederencode(const GoederencodePick& r)
{
    return ui::Picker<GoederencodePick, QString>::run(r, [](const GoederencodePick& r) -> std::optional<QString> {
        auto& f = masterdata::FrmGN8::shared();
        // The start text goes in before the window opens; the result comes back in mstrCode, a
        // different member.
        f.mstrPartOfCode = r.start;
        f.setKiesVisible(true);
        ui::showModal(&f);
        if (f.mstrCode.isEmpty())
            return std::nullopt;
        return f.mstrCode;
    });
}

std::optional<LeverancierKeuze> pickLeverancier(const LeverancierPick& r)
{
    return ui::Picker<LeverancierPick, LeverancierKeuze>::run(r, [](const LeverancierPick& r) -> std::optional<LeverancierKeuze> {
        // Calling an empty std::function would throw, so without an installed picker the answer is
        // that nothing was chosen.
        if (!leverancierPicker())
            return std::nullopt;
        return leverancierPicker()(r);
    });
}

// Replaces the picker set before; an empty function restores the state in which nothing is chosen.
void setLeverancierPicker(LeverancierPicker p) { leverancierPicker() = std::move(p); }

} // namespace articles
