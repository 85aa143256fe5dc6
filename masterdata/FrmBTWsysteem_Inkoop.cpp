/*
 * Keeps the list of purchase VAT systems, a hidden key and a short code, and returns the chosen
 * system to a caller. CodeTable does the general work from the options set in the constructor; the
 * overrides add the check for an empty code, the search after saving, the delete guard and the
 * pick outputs.
 */
#include "masterdata/FrmBTWsysteem_Inkoop.h"

#include "core/Checks.h"
#include "masterdata/Uses.h"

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
                 // Check_Text works on a local copy, so the text in the box stays as typed.
                 QString t = TxtBTWsysteemCode->text();
                 return core::Check_Text(t);
             },
             QStringLiteral("Code: niet leeg")}};
}

QString FrmBTWsysteem_Inkoop::reFindCriterion(const db::Value&)
{
    // The row is found again by its upper-case code and not by the saved key, so typed "ab" is
    // searched as "AB".
    return criterion(QStringLiteral("BTWsysteemCode"), TxtBTWsysteemCode->text().toUpper());
}

// Rate rows of a system vanish from the purchase list when their system is deleted; accounts,
// suppliers and the settings naming it would name nothing.
bool FrmBTWsysteem_Inkoop::deleteAllowed()
{
    return allowedUnless([&](db::Connection& c) {
        // An empty result means nothing names this system and the delete may proceed.
        const QString uses = namedBy(c, purchaseVatSystemUsers(), listValue(QStringLiteral("BTWsysteem_InkoopID")));
        return uses.isEmpty()
            ? QString()
            : inUseRefusal(QStringLiteral("BTW-stelsel %1").arg(listValue(QStringLiteral("BTWsysteemCode")).toString().trimmed()),
                           uses, true);
    });
}

void FrmBTWsysteem_Inkoop::copyPickOutputs()
{
    const db::Value code = listValue(QStringLiteral("BTWsysteemCode"));
    // A missing code is returned as two blanks, the same form the purchase rate window uses, so
    // callers can treat both pickers alike.
    mstrBTWsysteemCode = code.isNullOrEmpty() ? QStringLiteral("  ") : code.toString();
    mdblBTWsysteem_InkoopID = listValue(QStringLiteral("BTWsysteem_InkoopID")).toDouble();
}

} // namespace masterdata
