/*
 * Gives a line edit its month mask and fills it with a formatted month.
 */
#include "reports/ledger/MonthField.h"

#include "core/Globals.h"
#include "platform/ui/DateField.h"
#include "reports/ledger/MonthText.h"

#include <QLineEdit>

namespace reports {

void setupMonthField(QLineEdit* box)
{
    QString mask = core::g.gstrMaandMasker;
    // In a Qt mask 9 demands a digit, whereas # would also accept a sign or a blank.
    mask.replace(QLatin1Char('#'), QLatin1Char('9'));
    box->setInputMask(mask + QStringLiteral(";_"));
    ui::monthField(box);
}

void showMonth(QLineEdit* box, const QDate& month)
{
    if (month.isValid())
        box->setText(monthText(month));
}

} // namespace reports
