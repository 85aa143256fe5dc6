#pragma once
// The code pickers of the journal lines and the Intrastat tab that have no picker point of
// their own elsewhere: cost centre, article unit, goods code, country and currency. Each runs
// its window modally with "&Kies" shown; tests replace them with ui::ScopedPick.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace sales {

struct CodeKeuze {
    qint32 id = 0;
    QString code;
};

struct KostenplaatsPick {
    QString start;
};
struct EenheidPick {};
struct GoederencodePick {
    QString start;
};
struct LandPick {};
struct MuntPick {};

std::optional<CodeKeuze> pickKostenplaats(const KostenplaatsPick& r);
std::optional<CodeKeuze> pickEenheid(const EenheidPick& r = {});
// The goods code only (id 0).
std::optional<CodeKeuze> pickGoederencode(const GoederencodePick& r);
// The country's id and its Intrastat code.
std::optional<CodeKeuze> pickLand(const LandPick& r = {});
std::optional<CodeKeuze> pickMunt(const MuntPick& r = {});

} // namespace sales
