/*
 * Maintains the list of payment terms and hands a chosen term to the caller as key and code. Codes
 * are put in upper case on leaving the field, both texts are required at the save, and a term in
 * use cannot be deleted.
 */
#include "masterdata/FrmBetalingsvoorwaarden.h"

#include "core/Checks.h"
#include "masterdata/BTW.h"
#include "masterdata/Betalingsvoorwaarden.h"

#include <QLineEdit>

namespace masterdata {

FrmBetalingsvoorwaarden::FrmBetalingsvoorwaarden(QWidget* parent) : CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmBetalingsvoorwaarden"));
    CodeTableOptions o;
    o.caption = QStringLiteral("Betalingsvoorwaarden");
    o.table = QStringLiteral("Betalingsvoorwaarden");
    o.listSql = BetalingsvoorwaardenListSql();
    // The key column has no caption and no width, but the delete check and the pick read it from
    // the list row.
    o.grid = {{QStringLiteral("BetalingsvoorwaardenID"), {}, 0, true},
              {QStringLiteral("Betalingsvoorwaarde"), QStringLiteral("Code"), 800, false}};
    setOptions(o);
    // The code is stored in upper case also when the save comes before the field is left.
    TxtBetalingsvoorwaarde = addText(QStringLiteral("TxtBetalingsvoorwaarde"), QStringLiteral("Betalingsvoorwaarde"),
                                     QStringLiteral("Code:"), 4, true);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"),
                              QStringLiteral("Omschrijving:"), 30);
    ui::onValidate(TxtBetalingsvoorwaarde, [this] { return TxtBetalingsvoorwaarde_Validate(); });
}

// Turns "30d" into "30D" and never holds the focus; an empty code is left to the save's checks.
// The text is set only when it differs, because setText moves the cursor and clears the undo
// history.
bool FrmBetalingsvoorwaarden::TxtBetalingsvoorwaarde_Validate()
{
    const QString upper = TxtBetalingsvoorwaarde->text().toUpper();
    if (upper != TxtBetalingsvoorwaarde->text())
        TxtBetalingsvoorwaarde->setText(upper);
    return true;
}

QVector<FieldCheck> FrmBetalingsvoorwaarden::checks()
{
    // Builds one check per field. The inner lambda copies the pointer, so it outlives this helper
    // and reads the text at the moment of the check.
    auto text = [](QLineEdit* e) {
        return [e] {
            QString t = e->text();
            return core::Check_Text(t);
        };
    };
    return {{text(TxtBetalingsvoorwaarde), QStringLiteral("Betalingsvoorwaarde: niet leeg")},
            {text(TxtOmschrijving), QStringLiteral("Omschrijving: niet leeg")}};
}

// Codes need not be unique: the list stands on the first row with the saved code.
QString FrmBetalingsvoorwaarden::reFindCriterion(const db::Value&)
{
    return criterion(QStringLiteral("Betalingsvoorwaarde"), fieldValue(TxtBetalingsvoorwaarde));
}

// Customers, suppliers and the dossier's default name their term by its key.
bool FrmBetalingsvoorwaarden::deleteAllowed()
{
    return allowedUnlessInUse([&](db::Connection& c) {
        return BetalingsvoorwaardenInGebruik(c, listValue(QStringLiteral("BetalingsvoorwaardenID"))) > 0;
    });
}

// Both values come from the list row, so unsaved typing does not reach the caller. The reset
// clears only the key, so a caller must test that for 0; the code may still be that of an earlier
// pick.
void FrmBetalingsvoorwaarden::copyPickOutputs()
{
    mlngBetalingsvoorwaardenID = qint32(listValue(QStringLiteral("BetalingsvoorwaardenID")).toLong());
    mstrBetalingsvoorwaarde = listValue(QStringLiteral("Betalingsvoorwaarde")).toString();
}

} // namespace masterdata
