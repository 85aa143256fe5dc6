#pragma once
// The pick dialogs of the article area and the ones it borrows, each a free function over
// ui::Picker (tests replace them with ui::ScopedPick). nullopt: nothing was chosen.
#include "platform/db/Value.h"
#include "platform/ui/Picker.h"

#include <QString>
#include <optional>

namespace articles {

struct CodeKeuze {                          // warehouses, groups, discount codes and groups
    qint32 id = 0;
    QString code;
    QString omschrijving;
};
struct MagazijnPick {};
struct ArtikelsGroepPick {};
struct QuantumkortingPick {};
struct KortingsgroepPick {};
std::optional<CodeKeuze> pickMagazijn(const MagazijnPick& r = {});
std::optional<CodeKeuze> pickArtikelsGroep(const ArtikelsGroepPick& r = {});
std::optional<CodeKeuze> pickQuantumkorting(const QuantumkortingPick& r = {});
std::optional<CodeKeuze> pickKortingsgroep(const KortingsgroepPick& r = {});

// A step of a discount code; choosing any step chooses its code.
struct QuantumstapPick {};
struct QuantumstapKeuze {
    qint32 quantumkortingenTabelID = 0;
    qint32 quantumkortingenID = 0;
    QString code;
    QString omschrijving;
};
std::optional<QuantumstapKeuze> pickQuantumstap(const QuantumstapPick& r = {});

// The chart of accounts, opened at the first number at or after the start text.
struct RekeningPick {
    QString start;
};
struct RekeningKeuze {
    qint32 rekeningenID = 0;
    QString rekeningnr;
    QString omschrijving;
};
std::optional<RekeningKeuze> pickRekening(const RekeningPick& r);

// The Intrastat goods codes, opened at the start text; the chosen code ("" none).
struct GoederencodePick {
    QString start;
};
std::optional<QString> pickGoederencode(const GoederencodePick& r);

// The supplier picker lives with the parties; until it is linked in, the window that needs it
// installs it here (the default chooses nothing).
struct LeverancierPick {
    QString start;
    int sortering = 2;                      // 1 by number, 2 by name
};
struct LeverancierKeuze {
    qint32 leveranciersID = 0;
    db::Value refnr;
    QString naam;
};
std::optional<LeverancierKeuze> pickLeverancier(const LeverancierPick& r);
using LeverancierPicker = std::function<std::optional<LeverancierKeuze>(const LeverancierPick&)>;
void setLeverancierPicker(LeverancierPicker p);

} // namespace articles
