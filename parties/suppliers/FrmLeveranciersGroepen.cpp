/*
 * Serves both supplier group tables with one class: the number n goes into the table, column and
 * control names, so n = 2 works on LeveranciersGroepen2 with the key LeveranciersGroepen2ID and
 * the code Groep2. The constructor hands these names to the general code table, and the overrides
 * supply the save check, the refind criterion, the delete rule and the pick result.
 */
#include "parties/suppliers/FrmLeveranciersGroepen.h"

#include "core/Checks.h"

#include <QLineEdit>

namespace parties {

FrmLeveranciersGroepen::FrmLeveranciersGroepen(int n, QWidget* parent) : masterdata::CodeTable(parent), n_(n)
{
    setObjectName(QStringLiteral("FrmLeveranciersGroepen%1").arg(n));
    masterdata::CodeTableOptions o;
    o.caption = QStringLiteral("Leveranciers - Groep %1").arg(n);
    o.table = QStringLiteral("LeveranciersGroepen%1").arg(n);
    // arg replaces each %1 in the text, so one call fills them all.
    o.listSql = QStringLiteral("SELECT LeveranciersGroepen%1.LeveranciersGroepen%1ID, LeveranciersGroepen%1.Groep%1, "
                               "LeveranciersGroepen%1.Omschrijving FROM LeveranciersGroepen%1")
                    .arg(n);
    o.grid = {{QStringLiteral("LeveranciersGroepen%1ID").arg(n), {}, 0, true},
              {QStringLiteral("Groep%1").arg(n), QStringLiteral("Code"), 1100, false}};
    o.afsluitenCaption = QStringLiteral("&Afsluiten");
    o.errorStyle = masterdata::ErrorStyle::NumberColonDescription;
    setOptions(o);
    TxtGroep = addText(QStringLiteral("TxtGroep%1").arg(n), QStringLiteral("Groep%1").arg(n), QStringLiteral("Code:"), 6, true);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"),
                              QStringLiteral("Omschrijving:"), 30);
}

QVector<masterdata::FieldCheck> FrmLeveranciersGroepen::checks()
{
    return {{[this] {
                 // The text is copied into a local, so the field itself stays as typed whatever
                 // the check does with its argument.
                 QString t = TxtGroep->text();
                 return core::Check_Text(t);
             },
             QStringLiteral("Groep%1: niet leeg").arg(n_)}};
}

QString FrmLeveranciersGroepen::reFindCriterion(const db::Value& savedKey)
{
    return criterion(QStringLiteral("LeveranciersGroepen%1ID").arg(n_), savedKey);
}

// A group that suppliers carry stays, or they would point at a removed key.
bool FrmLeveranciersGroepen::deleteAllowed()
{
    // The lambda answers whether the group is in use: a count above 0 gives true and so blocks the
    // deletion.
    return allowedUnlessInUse([&](db::Connection& c) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Leveranciers WHERE LeveranciersGroepen%1ID = ?").arg(n_),
                        {listValue(QStringLiteral("LeveranciersGroepen%1ID").arg(n_))})
                   .toLong()
               > 0;
    });
}

// resetPickOutputs clears the key but not mstrGroep, so the code has a meaning only while the key
// is not 0.
void FrmLeveranciersGroepen::copyPickOutputs()
{
    mlngLeveranciersGroepenID = qint32(listValue(QStringLiteral("LeveranciersGroepen%1ID").arg(n_)).toLong());
    mstrGroep = listValue(QStringLiteral("Groep%1").arg(n_)).toString();
}

} // namespace parties
