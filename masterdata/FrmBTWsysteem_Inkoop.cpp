#include "masterdata/FrmBTWsysteem_Inkoop.h"

#include "core/Checks.h"
#include "masterdata/BTW.h"

#include <QLineEdit>

namespace masterdata {

FrmBTWsysteem_Inkoop::FrmBTWsysteem_Inkoop(QWidget* parent) : CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmBTWsysteem_Inkoop"));
    CodeTableOptions o;
    o.caption = QStringLiteral("BTW-stelsels");
    o.table = QStringLiteral("BTWsysteem_Inkoop");
    o.listSql = QStringLiteral("SELECT BTWsysteem_Inkoop.BTWsysteem_InkoopID, BTWsysteem_Inkoop.BTWsysteemCode "
                               "From BTWsysteem_Inkoop");
    o.grid = {{QStringLiteral("BTWsysteem_InkoopID"), {}, 0, true},
              {QStringLiteral("BTWsysteemCode"), QStringLiteral("Stelsel"), 0, false}};
    setOptions(o);
    TxtBTWsysteemCode = addText(QStringLiteral("TxtBTWsysteemCode"), QStringLiteral("BTWsysteemCode"),
                                QStringLiteral("BTW stelsel-code:"), 2, true);
}

QVector<FieldCheck> FrmBTWsysteem_Inkoop::checks()
{
    return {{[this] {
                 QString t = TxtBTWsysteemCode->text();
                 return core::Check_Text(t);
             },
             QStringLiteral("Code: niet leeg")}};
}

QString FrmBTWsysteem_Inkoop::reFindCriterion(const db::Value&)
{
    return criterion(QStringLiteral("BTWsysteemCode"), TxtBTWsysteemCode->text().toUpper());
}

// Rate rows of a system vanish from the purchase list when their system is deleted.
bool FrmBTWsysteem_Inkoop::deleteAllowed()
{
    return allowedUnlessInUse([&](db::Connection& c) {
        return CountUses(c, QStringLiteral("BTWvoetenPerCode_Inkoop"), QStringLiteral("BTWsysteem_InkoopID"),
                         listValue(QStringLiteral("BTWsysteem_InkoopID")))
               > 0;
    });
}

void FrmBTWsysteem_Inkoop::copyPickOutputs()
{
    const db::Value code = listValue(QStringLiteral("BTWsysteemCode"));
    mstrBTWsysteemCode = code.isNullOrEmpty() ? QStringLiteral("  ") : code.toString();
    mdblBTWsysteem_InkoopID = listValue(QStringLiteral("BTWsysteem_InkoopID")).toDouble();
}

} // namespace masterdata
