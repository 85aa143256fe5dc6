#include "shell/GlobalSettings.h"

#include "core/Checks.h"
#include "core/Errors.h"
#include "core/Globals.h"
#include "masterdata/FrmBetalingsvoorwaarden.h"
#include "masterdata/FrmRekeningen.h"
#include "masterdata/VatPick.h"
#include "parties/customers/FrmKlanten.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"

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
    if (!core::Check_Long(db::Value(text)))
        throw core::MakeError(core::errnum::TypeMismatch);
    return qint64(core::ToNumber(db::Value(text)));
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

std::optional<qint64> LookupBTWcodeVerkoop(db::Connection& c, const QString& code)
{
    return firstId(c,
                   QStringLiteral("SELECT BTWcodes_VerkoopID FROM BTWcodes_Verkoop WHERE BTWcode = ? "
                                  "ORDER BY BTWcodes_VerkoopID LIMIT 1"),
                   {code});
}

std::optional<qint64> LookupBTWcodeInkoop(db::Connection& c, const QString& code)
{
    return firstId(c,
                   QStringLiteral("SELECT BTWcodes_InkoopID FROM BTWcodes_Inkoop WHERE BTWcode = ? "
                                  "ORDER BY BTWcodes_InkoopID LIMIT 1"),
                   {code});
}

std::optional<qint64> LookupBTWsysteem(db::Connection& c, const QString& code)
{
    QString cut = code;
    while (cut.endsWith(QLatin1Char(' ')))
        cut.chop(1);
    const bool blank = cut.isEmpty();
    return firstId(c,
                   QStringLiteral("SELECT BTWsysteem_InkoopID FROM BTWsysteem_Inkoop WHERE (? <> 0 AND BTWsysteemCode IS NULL) "
                                  "OR BTWsysteemCode = ? ORDER BY BTWsysteem_InkoopID LIMIT 1"),
                   {blank ? 1 : 0, code});
}

std::optional<KlantRef> LookupKlant(db::Connection& c, const QString& refnr)
{
    if (!core::Check_Long(db::Value(refnr)))
        return std::nullopt;
    db::Recordset rs = c.query(QStringLiteral("SELECT KlantenID, Refnr FROM Klanten WHERE Refnr = ? ORDER BY KlantenID LIMIT 1"),
                               {qint64(core::ToNumber(db::Value(refnr)))});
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
    case PickField::Klant:
        return [](QWidget*, const QString&) {
            const auto k = parties::pickKlant({parties::kSortNr, {}});
            return k ? PickResult{k->gs_KlantenID, QString::number(k->gs_Refnr)} : PickResult{};
        };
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
