/*
 * Sets up the window that keeps the article units and doubles as their picker. The constructor
 * describes the table to CodeTable through options and adds the one edit field; the overrides
 * supply the input check, the delete guard and the copy of the chosen row for a caller.
 */
#include "masterdata/FrmArtikelsEenheden.h"

#include "core/Checks.h"
#include "masterdata/ArtikelsEenheden.h"
#include "masterdata/BTW.h"

#include <QLineEdit>

namespace masterdata {

FrmArtikelsEenheden::FrmArtikelsEenheden(QWidget* parent) : CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmArtikelsEenheden"));
    CodeTableOptions o;
    o.caption = QStringLiteral("Eenheden");
    o.table = QStringLiteral("ArtikelsEenheden");
    o.listSql = ArtikelsEenhedenListSql();
    o.grid = {{QStringLiteral("ArtikelsEenhedenID"), {}, 0, true}, {QStringLiteral("Eenheid"), {}, 1900, false}};
    o.activation = Activation::FirstOnly;
    o.hasStatusBar = true;
    o.errorStyle = ErrorStyle::DescriptionParenNumber;
    o.refreshListName = QStringLiteral("DataGrid1_Refresh");
    setOptions(o);
    TxtEenheid = addText(QStringLiteral("TxtEenheid"), QStringLiteral("Eenheid"), QStringLiteral("Eenheid:"), 16);
}

QVector<FieldCheck> FrmArtikelsEenheden::checks()
{
    return {{[this] {
                 QString t = TxtEenheid->text();
                 return core::Check_Text(t);
             },
             QStringLiteral("Vul Eenheid in")}};
}

// Articles and journal lines name their unit by its key: a unit in use stays.
bool FrmArtikelsEenheden::deleteAllowed()
{
    // The lambda answers true when the unit is in use: 3 uses block the delete, 0 uses let it
    // through.
    return allowedUnlessInUse([&](db::Connection& c) {
        return ArtikelsEenhedenInGebruik(c, listValue(QStringLiteral("ArtikelsEenhedenID"))) > 0;
    });
}

void FrmArtikelsEenheden::copyPickOutputs()
{
    // resetPickOutputs clears only this key, so callers must test the key and not mstrEenheid,
    // which can still hold an earlier pick.
    mlngArtikelsEenhedenID = qint32(listValue(QStringLiteral("ArtikelsEenhedenID")).toLong());
    mstrEenheid = listValue(QStringLiteral("Eenheid")).toString();
}

} // namespace masterdata
