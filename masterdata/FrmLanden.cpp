/*
 * Sets up the country window over a fixed query and names Voorkeur as the column for the preferred
 * country. A delete has to pass two tests, first the VAT country code and then the use by
 * addresses. The pick outputs are cleared and filled as one set, always from the list row.
 */
#include "masterdata/FrmLanden.h"

#include "core/Checks.h"
#include "masterdata/BTW.h"
#include "masterdata/Landen.h"

#include <QCheckBox>
#include <QLineEdit>

namespace masterdata {

FrmLanden::FrmLanden(QWidget* parent) : CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmLanden"));
    CodeTableOptions o;
    o.caption = QStringLiteral("Landen");
    o.table = QStringLiteral("Landen");
    o.listSql = LandenListSql();
    // Columns of width 0 still matter: deleteAllowed and copyPickOutputs read ISOcode from the
    // list, so dropping it from the query or the grid would touch both.
    o.grid = {{QStringLiteral("LandenID"), {}, 0, true},       {QStringLiteral("LandCode"), {}, 1000, false},
              {QStringLiteral("Naam"), {}, 3100, false},       {QStringLiteral("ISOcode"), {}, 0, true},
              {QStringLiteral("Lid_EU"), {}, 0, true},         {QStringLiteral("Voorkeur"), {}, 0, true},
              {QStringLiteral("Intrastatcode"), {}, 1200, false}};
    o.preferredField = QStringLiteral("Voorkeur");
    o.preferredTitle = QStringLiteral("Land");
    o.preferredCheckName = QStringLiteral("Check_Default_Land");
    setOptions(o);
    TxtLandCode = addText(QStringLiteral("TxtLandCode"), QStringLiteral("LandCode"), QStringLiteral("Landcode:"), 3, true);
    TxtNaam = addText(QStringLiteral("TxtNaam"), QStringLiteral("Naam"), QStringLiteral("Benaming:"), 30);
    TxtISOcode = addText(QStringLiteral("TxtISOcode"), QStringLiteral("ISOcode"), QStringLiteral("ISO-code:"), 2, true);
    TxtISOcode->setToolTip(QStringLiteral("Uniek en niet leeg (kan afwijken voor BTW van Intrastatcode)"));
    ChkLid_EU = addCheck(QStringLiteral("ChkLid_EU"), QStringLiteral("Lid_EU"), QStringLiteral("Lid Europese Unie?"));
    ChkVoorkeur = addCheck(QStringLiteral("ChkVoorkeur"), QStringLiteral("Voorkeur"), QStringLiteral("Voorkeur:"));
    TxtIntrastatcode = addText(QStringLiteral("TxtIntrastatcode"), QStringLiteral("Intrastatcode"),
                               QStringLiteral("Intrastatcode:"), 2, true);
}

QVector<FieldCheck> FrmLanden::checks()
{
    // The checks capture this and read the fields when they run, so they see the text of that
    // moment.
    return {{[this] {
                 QString t = TxtLandCode->text();
                 return core::Check_Text(t);
             },
             QStringLiteral("Lancode: niet leeg")},
            {[this] {
                 QString t = TxtNaam->text();
                 return core::Check_Text(t);
             },
             QStringLiteral("Naam: niet leeg")}};
}

// A country with a VAT country code stays (its code prefixes VAT numbers); one that
// addresses still name stays too. Either refusal says so.
bool FrmLanden::deleteAllowed()
{
    // An empty code is no VAT country code either: the window itself stores one for an empty field.
    if (!listValue(QStringLiteral("ISOcode")).toString().trimmed().isEmpty()) {
        // The code is trimmed before the test, so one made of spaces counts as empty and goes on
        // to the usage check. A country with BE is refused here, without a query for its use.
        ui::msgBox(kLandMetISOcode, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Verwijderen"));
        return false;
    }
    // Reached only without a VAT country code; the key then decides, and a single use is enough to
    // refuse.
    return allowedUnlessInUse([&](db::Connection& c) {
        return LandenInGebruik(c, listValue(QStringLiteral("LandenID"))) > 0;
    });
}

void FrmLanden::resetPickOutputs()
{
    // The texts are cleared along with the key, so a pick without a choice leaves nothing of the
    // previous country behind.
    mlngLandenID = 0;
    mstrLandCode.clear();
    mstrISOcode.clear();
    mstrIntrastatcode.clear();
}

void FrmLanden::copyPickOutputs()
{
    mlngLandenID = qint32(listValue(QStringLiteral("LandenID")).toLong());
    mstrLandCode = listValue(QStringLiteral("LandCode")).toString();
    // The VAT and Intrastat codes of one country can differ, so both are handed over and neither
    // may stand in for the other.
    mstrISOcode = listValue(QStringLiteral("ISOcode")).toString();
    mstrIntrastatcode = listValue(QStringLiteral("Intrastatcode")).toString();
}

} // namespace masterdata
