/*
 * Drives both VAT code windows, sales and purchase, from one implementation steered by a flag that
 * the derived class passes in. The flag picks the table, query, captions, key column and the list
 * of users searched before a delete, so the branches on it must stay in step. A picked key leaves
 * through the virtual setKeyOutput, because each derived class keeps it in a field of its own.
 */
#include "masterdata/FrmBTWcodesNew.h"

#include "core/Checks.h"
#include "masterdata/BTW.h"
#include "masterdata/Uses.h"

#include <QCheckBox>
#include <QLineEdit>

namespace masterdata {

FrmBTWcodesNewBase::FrmBTWcodesNewBase(bool sales, QWidget* parent) : CodeTable(parent), sales_(sales)
{
    const QString table = sales ? QStringLiteral("BTWcodes_Verkoop") : QStringLiteral("BTWcodes_Inkoop");
    setObjectName(sales ? QStringLiteral("FrmBTWcodes_VerkoopNew") : QStringLiteral("FrmBTWcodes_InkoopNew"));
    CodeTableOptions o;
    o.caption = sales ? QStringLiteral("BTW-codes verkoop") : QStringLiteral("BTW-codes inkoop");
    o.table = table;
    o.listSql = sales ? QStringLiteral("SELECT BTWcodes_Verkoop.BTWcodes_VerkoopID, BTWcodes_Verkoop.BTWcode, "
                                       "BTWcodes_Verkoop.Voorkeur, BTWcodes_Verkoop.Belgisch FROM BTWcodes_Verkoop")
                      : QStringLiteral("SELECT BTWcodes_Inkoop.BTWcodes_InkoopID, BTWcodes_Inkoop.BTWcode, "
                                       "BTWcodes_Inkoop.Voorkeur FROM BTWcodes_Inkoop");
    // The key column is the table name plus ID: BTWcodes_Verkoop gives BTWcodes_VerkoopID. It must
    // match the query above and the literals in deleteAllowed and copyPickOutputs.
    o.grid = {{table + QStringLiteral("ID"), {}, 0, true}, {QStringLiteral("BTWcode"), {}, 1100, false}};
    o.preferredField = QStringLiteral("Voorkeur");
    o.preferredTitle = QStringLiteral("BTW-codes");
    o.preferredCheckName = QStringLiteral("Check_Default_BTWcode");
    setOptions(o);
    TxtBTWcode = addText(QStringLiteral("TxtBTWcode"), QStringLiteral("BTWcode"), QStringLiteral("BTW-code:"), 4, true);
    ChkVoorkeur = addCheck(QStringLiteral("ChkVoorkeur"), QStringLiteral("Voorkeur"), QStringLiteral("Voorkeur:"));
    // The purchase query has no Belgisch column, so in that window ChkBelgisch stays null; test it
    // before use.
    if (sales)
        ChkBelgisch = addCheck(QStringLiteral("ChkBelgisch"), QStringLiteral("Belgisch"), QStringLiteral("Belgisch?:"));
}

QVector<FieldCheck> FrmBTWcodesNewBase::checks()
{
    return {
        {[this] {
             QString t = TxtBTWcode->text();
             return core::Check_Text(t);
         },
         QStringLiteral("BTW-code: niet leeg")},
    };
}

QString FrmBTWcodesNewBase::reFindCriterion(const db::Value&)
{
    // Looks the row up by its code in upper case and ignores the saved key: typed "a1" is searched
    // as "A1".
    return criterion(QStringLiteral("BTWcode"), TxtBTWcode->text().toUpper());
}

// Rate rows join their code: deleting a code in use would hide them from every list, and the
// accounts, parties, articles and settings naming it would name nothing.
bool FrmBTWcodesNewBase::deleteAllowed()
{
    return allowedUnless([&](db::Connection& c) {
        const QString key = sales_ ? QStringLiteral("BTWcodes_VerkoopID") : QStringLiteral("BTWcodes_InkoopID");
        const QString uses = namedBy(c, sales_ ? salesVatCodeUsers() : purchaseVatCodeUsers(), listValue(key));
        // An empty string lets the delete go ahead; other text is the refusal.
        return uses.isEmpty() ? QString()
                              : inUseRefusal(QStringLiteral("BTW-code %1").arg(listValue(QStringLiteral("BTWcode")).toString().trimmed()),
                                             uses);
    });
}

void FrmBTWcodesNewBase::copyPickOutputs()
{
    const QString key = sales_ ? QStringLiteral("BTWcodes_VerkoopID") : QStringLiteral("BTWcodes_InkoopID");
    mstrBTWcode = listValue(QStringLiteral("BTWcode")).toString();
    setKeyOutput(listValue(key).toDouble());
}

void FrmBTWcodesNewBase::onNewRow()
{
    ChkVoorkeur->setChecked(false);
    // Must follow the reset of the box, so that this default does not count as an edit by the
    // user.
    markFieldsClean();
}

} // namespace masterdata
