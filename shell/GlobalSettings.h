#pragma once
// The dossier's parameters row as the global settings window edits it: the look-ups of its
// code fields, the pick dialogs behind them, and the save of row 1.
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

#include <QString>
#include <optional>

class QWidget;

namespace shell {

// Look-ups of a normalised code or number; the id of the first matching row, none when unknown.
std::optional<qint64> LookupBetalingsvoorwaarde(db::Connection& c, const QString& code);
std::optional<qint64> LookupRekening(db::Connection& c, const QString& rekeningnr);
// VAT codes and systems: core/VatCodes.h.
struct KlantRef {
    qint64 klantenID = 0;
    qint64 refnr = 0;
};
// A text that is not a whole number finds no customer.
std::optional<KlantRef> LookupKlant(db::Connection& c, const QString& refnr);

// What the window writes into row 1 of ParametersBoekhouding.
struct ParametersRij {
    QString lengteRekeningnr;
    QString betalingsdagen;                 // "" stores Null
    db::Value betalingsvoorwaardenID;       // empty or Null stores Null, as every id below
    db::Value rekeningenIDVerkoop;
    db::Value rekeningenIDInkoop;
    db::Value btwcodesVerkoopID;
    db::Value btwsysteemInkoopID;
    db::Value btwcodesInkoopID;
    QString pathMsAccess;
    bool runtimeAccess = true;
    bool kostenplaatsRequired = false;
    bool inkoopboekHistoriek = false;
    db::Value klantenIDDagontvangsten;
};
// Throws db::Error (no row 1, a value the database refuses); nothing is written then.
void SaveParameters(db::Connection& c, const ParametersRij& r);

// The pick dialogs of the code fields, through the one picker protocol (tests replace them
// with ui::ScopedPick<ParameterPick, PickResult>).
enum class PickField { Betalingsvoorwaarde, RekeningVerkoop, RekeningInkoop, BTWcodeVerkoop, BTWsysteem, BTWcodeInkoop, Klant };
struct ParameterPick {
    PickField field = PickField::Klant;
    QWidget* owner = nullptr;
    QString fieldText;
};
// The chosen row's id with its code or number.
struct PickResult {
    qint64 id = 0;
    QString code;
};
// Whether the field has a pick dialog (an installed replacement counts); a field without one
// keeps its pick button disabled.
bool HasParameterPicker(PickField f);
// nullopt when nothing was chosen or the field has no dialog.
std::optional<PickResult> PickParameter(const ParameterPick& r);

} // namespace shell
