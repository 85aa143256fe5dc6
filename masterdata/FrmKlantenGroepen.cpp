/*
 * Serves both customer group windows from one class by putting the group number into every table,
 * column and key name. With n_ at 2 the window works on KlantenGroepen2, Groep2 and
 * KlantenGroepen2ID. The methods build these names separately, so a change of naming has to be
 * made in each of them.
 */
#include "masterdata/FrmKlantenGroepen.h"

#include "core/Checks.h"
#include "masterdata/BTW.h"
#include "masterdata/KlantenGroepen.h"

#include <QLineEdit>

namespace masterdata {

// The number is not checked here; the two derived classes pass 1 and 2.
FrmKlantenGroepen::FrmKlantenGroepen(int n, QWidget* parent) : CodeTable(parent), n_(n)
{
    setObjectName(QStringLiteral("FrmKlantenGroepen%1").arg(n));
    CodeTableOptions o;
    o.caption = QStringLiteral("Klanten - Groep %1").arg(n);
    o.table = QStringLiteral("KlantenGroepen%1").arg(n);
    o.listSql = KlantenGroepenListSql(n);
    o.grid = {{QStringLiteral("KlantenGroepen%1ID").arg(n), {}, 0, true},
              {QStringLiteral("Groep%1").arg(n), QStringLiteral("Code"), 1100, false}};
    o.hasRefresh = false;
    setOptions(o);
    TxtGroep = addText(QStringLiteral("TxtGroep%1").arg(n), QStringLiteral("Groep%1").arg(n), QStringLiteral("Code:"), 16, true);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"),
                              QStringLiteral("Omschrijving:"), 30);
}

QVector<FieldCheck> FrmKlantenGroepen::checks()
{
    return {{[this] {
                 QString t = TxtGroep->text();
                 return core::Check_Text(t);
             },
             QStringLiteral("Groep%1: niet leeg").arg(n_)}};
}

// Codes need not be unique: the list stands on the first row with the saved code.
QString FrmKlantenGroepen::reFindCriterion(const db::Value&)
{
    return criterion(QStringLiteral("Groep%1").arg(n_), fieldValue(TxtGroep));
}

// A group that customers carry stays, or they would point at a removed key.
bool FrmKlantenGroepen::deleteAllowed()
{
    return allowedUnlessInUse([&](db::Connection& c) {
        // n_ goes along with the key, because the same key value can exist in both group tables.
        return KlantenGroepenInGebruik(c, n_, listValue(QStringLiteral("KlantenGroepen%1ID").arg(n_))) > 0;
    });
}

void FrmKlantenGroepen::copyPickOutputs()
{
    // Key and code both come from the current list row, so they belong to the same record whatever
    // TxtGroep shows.
    mlngKlantenGroepenID = qint32(listValue(QStringLiteral("KlantenGroepen%1ID").arg(n_)).toLong());
    mstrGroep = listValue(QStringLiteral("Groep%1").arg(n_)).toString();
}

} // namespace masterdata
