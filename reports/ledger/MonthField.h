#pragma once
// A month field of the option dialogs: the month mask with the date separator, the month shown
// in the month format, the whole text selected on entering so that typing replaces it.
#include <QDate>

class QLineEdit;

namespace reports {

void setupMonthField(QLineEdit* box);
// Shows `month` (when valid) in the month format; an invalid date leaves the empty mask.
void showMonth(QLineEdit* box, const QDate& month);

} // namespace reports
