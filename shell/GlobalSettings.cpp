/*
 * Reads, looks up and stores the bookkeeping parameters held in row 1 of ParametersBoekhouding.
 * The look-ups turn a typed code or number into an id, and the pickers return the same kind of id
 * together with its code, so a field can be filled either way. SaveParameters takes the ids and
 * raw texts, converts blanks to Null and writes the whole row in a single UPDATE inside a
 * transaction.
 */
#include "shell/GlobalSettings.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "masterdata/FrmBetalingsvoorwaarden.h"
#include "masterdata/FrmRekeningen.h"
#include "masterdata/VatPick.h"
#include "parties/customers/FrmKlanten.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowLock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Picker.h"
#include "platform/ui/Errors.h"

#include <QMap>

namespace shell {

namespace {

// Expects a query that selects one id. No row and a Null or empty id both come back as nullopt, so
// callers can't tell them apart.
std::optional<qint64> firstId(db::Connection& c, const QString& sql, const db::Params& params)
{
    const db::Value v = c.scalar(sql, params);
    if (v.isNullOrEmpty())
        return std::nullopt;
    return v.toLong();
}

db::Value idOrNull(const db::Value& v)
{
    // Text of blanks only counts as empty too: "  " becomes Null instead of reaching toLong.
    if (v.isNullOrEmpty() || v.toString().trimmed().isEmpty())
        return db::Value::null();
    return v.toLong();
}

// With emptyIsNull false, an empty text goes to the number reader like any other text instead of
// becoming Null. A text the reader rejects raises a type mismatch.
db::Value wholeOrNull(const QString& text, bool emptyIsNull)
{
    if (text.isEmpty() && emptyIsNull)
        return db::Value::null();
    const std::optional<qint32> n = core::ReadWholeNumber(text);
    if (!n)
        throw ui::makeError(ui::errnum::TypeMismatch);
    return *n;
}

// Id 0 stands for "nothing chosen" and becomes nullopt, so a PickResult made here has a nonzero
// id.
std::optional<PickResult> chosen(qint64 id, const QString& code)
{
    if (id == 0)
        return std::nullopt;
    return PickResult{id, code};
}

// Each case opens its own dialog and reduces the chosen row to id and code. A new PickField needs
// a case here, or it falls through to the final nullopt.
std::optional<PickResult> realPick(const ParameterPick& r)
{
    switch (r.field) {
    case PickField::RekeningVerkoop:
    case PickField::RekeningInkoop:
        // The account dialog is the one that receives the text already in the field; sales and
        // purchase accounts share it.
        if (auto a = masterdata::pickAccount({r.fieldText}))
            return chosen(a->RekeningenID, a->Rekeningnr);
        return std::nullopt;
    case PickField::BTWcodeVerkoop:
        if (auto c = masterdata::pickSalesVatCode(r.owner))
            return chosen(c->BTWcodes_VerkoopID, c->BTWcode);
        return std::nullopt;
    // The purchase VAT dialog serves two fields: this case takes the system's id and code from the
    // chosen row, BTWcodeInkoop takes the VAT code's own.
    case PickField::BTWsysteem:
        if (auto c = masterdata::pickPurchaseVatCode(r.owner))
            return chosen(c->BTWsysteem_InkoopID, c->BTWsysteemCode);
        return std::nullopt;
    case PickField::BTWcodeInkoop:
        if (auto c = masterdata::pickPurchaseVatCode(r.owner))
            return chosen(c->BTWcodes_InkoopID, c->BTWcode);
        return std::nullopt;
    case PickField::Betalingsvoorwaarde: {
        auto& f = masterdata::FrmBetalingsvoorwaarden::shared();
        // The form is a shared instance, so its choose button is switched on before showing it.
        // The choice is read from the form's members and must be read after the modal call
        // returns.
        f.setKiesVisible(true);
        ui::showModal(&f);
        return chosen(f.mlngBetalingsvoorwaardenID, f.mstrBetalingsvoorwaarde);
    }
    case PickField::Klant:
        if (auto k = parties::pickKlant({parties::kSortNr, {}}))
            return chosen(k->gs_KlantenID, QString::number(k->gs_Refnr));
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<qint64> LookupBetalingsvoorwaarde(db::Connection& c, const QString& code)
{
    return firstId(c,
                   QStringLiteral("SELECT BetalingsvoorwaardenID FROM Betalingsvoorwaarden WHERE Betalingsvoorwaarde = ? "
                                  "ORDER BY BetalingsvoorwaardenID LIMIT 1"),
                   {code});
}

std::optional<qint64> LookupRekening(db::Connection& c, const QString& rekeningnr)
{
    return firstId(c,
                   QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ? ORDER BY RekeningenID LIMIT 1"),
                   {rekeningnr});
}

std::optional<KlantRef> LookupKlant(db::Connection& c, const QString& refnr)
{
    // Refnr is numeric, so the text is converted first and no query runs when that fails.
    const std::optional<qint32> nr = core::ReadWholeNumber(refnr);
    if (!nr)
        return std::nullopt;
    db::Recordset rs = c.query(QStringLiteral("SELECT KlantenID, Refnr FROM Klanten WHERE Refnr = ? ORDER BY KlantenID LIMIT 1"),
                               {*nr});
    if (rs.eof())
        return std::nullopt;
    return KlantRef{rs.value(0).toLong(), rs.value(1).toLong()};
}

void SaveParameters(db::Connection& c, const ParametersRij& r)
{
    const int t = core::g.gintTrue;
    db::Transaction tr(c);
    // The customer's delete judges this row: the customer stays until the save commits. A
    // customer gone since it was chosen (or long before, on an older dossier) is refused, not
    // written back, since every daily-receipts save would then fail on it.
    db::requireReferenced(c, QStringLiteral("Klanten"), QStringLiteral("KlantenID"), idOrNull(r.klantenIDDagontvangsten),
                          QStringLiteral("De klant van de dagontvangsten"));
    // The parameter list is built before execute is called, so a text that is not a number throws
    // before the UPDATE runs. The order of the values must follow the order of the question marks;
    // a new column needs both.
    const qint64 n = c.execute(
        QStringLiteral("UPDATE ParametersBoekhouding SET LengteRekeningnr = ?, Betalingsdagen = ?, BetalingsvoorwaardenID = ?, "
                       "RekeningenID_Verkoop = ?, RekeningenID_Inkoop = ?, BTWcodes_VerkoopID = ?, BTWsysteem_InkoopID = ?, "
                       "BTWcodes_InkoopID = ?, Path_MsAccess = ?, Runtime_Access = ?, KostenplaatsRequired = ?, "
                       "InkoopboekHistoriek = ?, KlantenID_Dagontvangsten = ? WHERE ParametersBoekhoudingID = 1"),
        {wholeOrNull(r.lengteRekeningnr, false), wholeOrNull(r.betalingsdagen, true), idOrNull(r.betalingsvoorwaardenID),
         idOrNull(r.rekeningenIDVerkoop), idOrNull(r.rekeningenIDInkoop), idOrNull(r.btwcodesVerkoopID),
         idOrNull(r.btwsysteemInkoopID), idOrNull(r.btwcodesInkoopID), r.pathMsAccess, r.runtimeAccess ? t : 0,
         r.kostenplaatsRequired ? t : 0, r.inkoopboekHistoriek ? t : 0, idOrNull(r.klantenIDDagontvangsten)});
    // Zero rows touched means that row 1 is absent, since the WHERE clause tests nothing else.
    // Throwing here skips the commit.
    if (n == 0)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("De parameters (rij 1) bestaan niet"));
    tr.commit();
}

// Answers true whatever the field, which fits realPick as long as that has a case for every
// PickField.
bool HasParameterPicker(PickField f)
{
    Q_UNUSED(f);
    return true;
}

// Passes realPick as the dialog to run; a replacement installed through ui::Picker takes its
// place.
std::optional<PickResult> PickParameter(const ParameterPick& r)
{
    return ui::Picker<ParameterPick, PickResult>::run(r, realPick);
}

} // namespace shell
