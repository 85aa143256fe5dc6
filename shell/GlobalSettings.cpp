#include "shell/GlobalSettings.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "masterdata/FrmBetalingsvoorwaarden.h"
#include "masterdata/FrmRekeningen.h"
#include "masterdata/VatPick.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QMap>

namespace shell {

namespace {

std::optional<qint64> firstId(db::Connection& c, const QString& sql, const db::Params& params)
{
    const db::Value v = c.scalar(sql, params);
    if (v.isNullOrEmpty())
        return std::nullopt;
    return v.toLong();
}

db::Value idOrNull(const db::Value& v)
{
    if (v.isNullOrEmpty() || v.toString().trimmed().isEmpty())
        return db::Value::null();
    return v.toLong();
}

db::Value wholeOrNull(const QString& text, bool emptyIsNull)
{
    if (text.isEmpty() && emptyIsNull)
        return db::Value::null();
    const std::optional<qint32> n = core::ReadWholeNumber(text);
    if (!n)
        throw ui::makeError(ui::errnum::TypeMismatch);
    return *n;
}

QMap<PickField, ParameterPicker>& overrides()
{
    static QMap<PickField, ParameterPicker> m;
    return m;
}

PickResult pickRekening(QWidget*, const QString& text)
{
    auto& f = masterdata::FrmRekeningen::shared();
    f.setKiesVisible(true);
    f.gs_PartOfRekeningnr(text);
    ui::showModal(&f);
    return {f.mlngRekeningenID, f.mstrRekeningnr};
}

PickResult pickBetalingsvoorwaarde(QWidget*, const QString&)
{
    auto& f = masterdata::FrmBetalingsvoorwaarden::shared();
    f.setKiesVisible(true);
    ui::showModal(&f);
    return {f.mlngBetalingsvoorwaardenID, f.mstrBetalingsvoorwaarde};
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
    const qint64 n = c.execute(
        QStringLiteral("UPDATE ParametersBoekhouding SET LengteRekeningnr = ?, Betalingsdagen = ?, BetalingsvoorwaardenID = ?, "
                       "RekeningenID_Verkoop = ?, RekeningenID_Inkoop = ?, BTWcodes_VerkoopID = ?, BTWsysteem_InkoopID = ?, "
                       "BTWcodes_InkoopID = ?, Path_MsAccess = ?, Runtime_Access = ?, KostenplaatsRequired = ?, "
                       "InkoopboekHistoriek = ?, KlantenID_Dagontvangsten = ? WHERE ParametersBoekhoudingID = 1"),
        {wholeOrNull(r.lengteRekeningnr, false), wholeOrNull(r.betalingsdagen, true), idOrNull(r.betalingsvoorwaardenID),
         idOrNull(r.rekeningenIDVerkoop), idOrNull(r.rekeningenIDInkoop), idOrNull(r.btwcodesVerkoopID),
         idOrNull(r.btwsysteemInkoopID), idOrNull(r.btwcodesInkoopID), r.pathMsAccess, r.runtimeAccess ? t : 0,
         r.kostenplaatsRequired ? t : 0, r.inkoopboekHistoriek ? t : 0, idOrNull(r.klantenIDDagontvangsten)});
    if (n == 0)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("De parameters (rij 1) bestaan niet"));
}

ParameterPicker parameterPicker(PickField f)
{
    if (auto p = overrides().value(f))
        return p;
    switch (f) {
    case PickField::RekeningVerkoop:
    case PickField::RekeningInkoop:
        return pickRekening;
    case PickField::BTWcodeVerkoop:
        return [](QWidget* owner, const QString&) {
            const auto c = masterdata::pickSalesVatCode(owner);
            return PickResult{qint64(c.mdblBTWcodes_VerkoopID), c.mstrBTWcode};
        };
    case PickField::BTWsysteem:
        return [](QWidget* owner, const QString&) {
            const auto c = masterdata::pickPurchaseVatCode(owner);
            return PickResult{qint64(c.mdblBTWsysteem_InkoopID), c.mstrBTWsysteemCode};
        };
    case PickField::BTWcodeInkoop:
        return [](QWidget* owner, const QString&) {
            const auto c = masterdata::pickPurchaseVatCode(owner);
            return PickResult{qint64(c.mdblBTWcodes_InkoopID), c.mstrBTWcode};
        };
    case PickField::Betalingsvoorwaarde:
        return pickBetalingsvoorwaarde;
    case PickField::Klant:                      // the customer dialog comes with the customer register
        break;
    }
    return {};
}

void SetParameterPicker(PickField f, ParameterPicker p)
{
    if (p)
        overrides().insert(f, std::move(p));
    else
        overrides().remove(f);
}

} // namespace shell
