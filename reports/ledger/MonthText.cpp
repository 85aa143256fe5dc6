/*
 * Converts month texts to dates and back; reading accepts any non-digit separator, writing uses
 * the configured one.
 */
#include "reports/ledger/MonthText.h"

#include "core/Globals.h"
#include "platform/db/Error.h"
#include "platform/ui/Errors.h"

namespace reports {

QDate monthOf(const QString& text)
{
    const QString t = text.trimmed();
    bool okM = false, okY = false;
    const int m = t.left(2).toInt(&okM);
    const int y = t.mid(3).toInt(&okY);
    const QDate d(y, m, 1);
    // The size test comes first, so at(2) is never reached on a shorter text; the year floor
    // refuses "03-0999".
    if (t.size() != 7 || t.at(2).isDigit() || !okM || !okY || !d.isValid() || y < 1000)
        throw db::Error(ui::errnum::TypeMismatch, ui::errorDescription(ui::errnum::TypeMismatch));
    return d;
}

QString monthText(const QDate& d)
{
    return QStringLiteral("%1%2%3").arg(d.month(), 2, 10, QLatin1Char('0')).arg(core::g.gstrDatumScheidingsteken).arg(d.year());
}

QDate lastDayOf(const QDate& firstDay)
{
    // Starting from day 1 leaves addMonths nothing to clamp: 10 February 2024 goes to 1 February,
    // 1 March, then 29 February.
    return QDate(firstDay.year(), firstDay.month(), 1).addMonths(1).addDays(-1);
}

} // namespace reports
