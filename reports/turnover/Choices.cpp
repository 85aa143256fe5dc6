/*
 * Turns the raw texts of the two selection dialogs into typed viewer inputs, or into a Refusal
 * naming the field at fault. Checks run in a fixed order and stop at the first failure: the
 * months, then the range of the chosen order, then the turnover amounts. A range that does not
 * belong to the chosen order is neither checked nor copied, so leftovers in a disabled field
 * cannot block OK. Nothing here touches a widget or the database.
 */
#include "reports/turnover/Choices.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "platform/db/Error.h"
#include "reports/ledger/MonthText.h"

namespace reports::turnover {

bool monthFieldEmpty(const QString& text)
{
    // A letter counts as content too, so text such as "ab" is not empty and goes on to be refused
    // as an invalid month.
    for (QChar ch : text)
        if (ch.isLetterOrNumber())
            return false;
    return true;
}

namespace {

// Both month fields in order: empty, then no month.
std::optional<Refusal> readMonths(const QString& van, const QString& tot, QDate& vanMaand, QDate& totMaand)
{
    // The references write straight into the caller's inputs. On a refusal the first month may
    // already be filled in, but the callers then drop the whole inputs object.
    struct F { const QString& text; QDate& month; const char* label; const char* field; };
    const F fields[] = {{van, vanMaand, "Van maand", "TxtVanMaand"}, {tot, totMaand, "Tot maand", "TxtTotMaand"}};
    for (const F& f : fields) {
        const QString label = QString::fromLatin1(f.label), field = QString::fromLatin1(f.field);
        if (monthFieldEmpty(f.text))
            return Refusal{label + QStringLiteral(": niet leeg"), field};
        try {
            // An unreadable month arrives as db::Error and becomes a refusal; other exceptions
            // pass through to the caller.
            f.month = monthOf(f.text);
        } catch (const db::Error&) {
            return Refusal{label + QStringLiteral(": geen geldige maand"), field};
        }
    }
    return std::nullopt;
}

std::optional<Refusal> readNumbers(const QString& van, const QString& tot, const char* vanLabel, const char* totLabel,
                                   qint32& vanNr, qint32& totNr)
{
    const auto a = core::ReadWholeNumber(van.trimmed());
    if (!a)
        return Refusal{QString::fromLatin1(vanLabel) + QStringLiteral(" geen geheel getal"), QStringLiteral("TxtVanRefnr")};
    const auto b = core::ReadWholeNumber(tot.trimmed());
    if (!b)
        return Refusal{QString::fromLatin1(totLabel) + QStringLiteral(" geen geheel getal"), QStringLiteral("TxtTotRefnr")};
    // Both results are stored only after both texts have parsed, so a refusal leaves the caller's
    // numbers untouched.
    vanNr = *a;
    totNr = *b;
    return std::nullopt;
}

// Blank passes as valid and travels on as an empty string, so the amounts are optional.
bool amountOrEmpty(const QString& t) { return t.trimmed().isEmpty() || core::ReadAmount(t.trimmed()).has_value(); }

} // namespace

std::variant<OmzetlijstInputs, Refusal> ReadOmzetlijst(int klantOfLeverancier, const OmzetlijstEntered& e, int lengteRekeningnr)
{
    OmzetlijstInputs in;
    if (auto no = readMonths(e.vanMaand, e.totMaand, in.mdteVanMaand, in.mdteTotMaand))
        return *no;
    in.mintKlantOfLeverancier = klantOfLeverancier;
    in.mintSortering = e.sortIndex;
    switch (e.sortIndex) {
    case 0:
        in.mstrVanNaam = e.vanNaam;
        in.mstrTotNaam = e.totNaam;
        break;
    case 1:
        if (auto no = readNumbers(e.vanRefnr, e.totRefnr, "Van nr:", "Tot nr:", in.mlngVanRefnr, in.mlngTotRefnr))
            return *no;
        break;
    case 2:
        in.mstrVanWoonplaats = e.vanWoonplaats;
        in.mstrTotWoonplaats = e.totWoonplaats;
        break;
    default:
        break;
    }
    // Ordered by turnover, the list takes a lower and an upper amount. In the other orders the
    // single minimum goes into the same lower-bound member and the upper one keeps its default.
    if (e.sortIndex == 3) {
        if (!amountOrEmpty(e.vanOmzet))
            return Refusal{QStringLiteral("Van omzet: geen geldig getal"), QStringLiteral("TxtVanOmzet")};
        if (!amountOrEmpty(e.totOmzet))
            return Refusal{QStringLiteral("Tot omzet: geen geldig getal"), QStringLiteral("TxtTotOmzet")};
        in.mstrVanOmzet = e.vanOmzet.trimmed();
        in.mstrTotOmzet = e.totOmzet.trimmed();
    } else {
        if (!amountOrEmpty(e.omzet))
            return Refusal{QStringLiteral("Omzet: geen geldig getal"), QStringLiteral("TxtOmzet")};
        in.mstrVanOmzet = e.omzet.trimmed();
    }
    in.mstrGroep1 = e.groep1;
    in.mstrGroep2 = e.groep2;
    in.mstrLandCode = e.landCode;
    if (klantOfLeverancier == 0) {
        // The lower bound is filled up with zeros and the upper with nines, so a short entry
        // covers the accounts that start with it: at length 6, "70" gives 700000 to 709999.
        in.mstrVanRekeningnr = core::Padr(e.vanRekeningnr.trimmed(), lengteRekeningnr, QStringLiteral("0"));
        in.mstrTotRekeningnr = core::Padr(e.totRekeningnr.trimmed(), lengteRekeningnr, QStringLiteral("9"));
    }
    // Suppliers have just the list kinds 0 and 1, so a higher index such as 3 is brought down to
    // 1.
    in.mintSoortLijst = klantOfLeverancier == 0 ? e.soortLijst : std::min(e.soortLijst, 1);
    // The selected keys count only for list kind 2 with the box ticked; otherwise both key lists
    // stay as they were constructed.
    if (in.mintSoortLijst == 2 && e.contacts) {
        in.mlngKlantenContactsFuncties = e.functies;
        in.mlngKlantenContactsAfdelingen = e.afdelingen;
    }
    return in;
}

std::variant<AfdrukkenFacturenInputs, Refusal> ReadAfdrukkenFacturen(int klantOfLeverancier, const FacturenEntered& e)
{
    AfdrukkenFacturenInputs in;
    if (auto no = readMonths(e.vanMaand, e.totMaand, in.mdteVanMaand, in.mdteTotMaand))
        return *no;
    in.mintKlantOfLeverancier = klantOfLeverancier;
    in.mintSortering = e.sortIndex == 0 ? 0 : 1;
    if (in.mintSortering == 0) {
        in.mstrVanNaam = e.vanNaam;
        in.mstrTotNaam = e.totNaam;
    } else if (auto no = readNumbers(e.vanRefnr, e.totRefnr, "Van nummer:", "Tot nummer:", in.mlngVanRefnr, in.mlngTotRefnr)) {
        return *no;
    }
    in.mstrGroep1 = e.groep1;
    in.mstrGroep2 = e.groep2;
    return in;
}

} // namespace reports::turnover
