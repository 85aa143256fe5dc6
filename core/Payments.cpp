/*
 * Computes due dates, and gives payment sums to callers that hold no connection. Both jobs catch
 * standard exceptions, show a message and still return a value: the date reached so far, or 0. The
 * sums open a dossier connection for the one call and pass it to the overload that takes a
 * connection.
 */
#include "core/Payments.h"

#include "core/Checks.h"
#include "core/Connections.h"
#include "platform/ui/Errors.h"
#include "core/Globals.h"

#include <cmath>

namespace core {

QDate Vervaldag(const QDate& datum, const db::Value& dagen, const db::Value& betalingsvoorwaarde)
{
    QDate result = datum;
    try {
        auto missing = [](const db::Value& v) {
            return v.isNullOrEmpty() || (v.type() == db::Value::Type::Text && v.toString().isEmpty());
        };
        qint64 days = 0;
        if (!missing(dagen)) {
            bool ok = false;
            const double d = ToNumber(dagen, &ok);
            if (!ok)
                throw ui::makeError(ui::errnum::TypeMismatch);
            // Halves go to the even number under the default rounding mode: 30.5 becomes 30, and
            // so one month. The range is checked before the value is cast to an integer.
            const double r = std::nearbyint(d);
            if (r < -2147483648.0 || r > 2147483647.0)
                throw ui::makeError(ui::errnum::Overflow);
            days = qint64(r);
        } else if (missing(betalingsvoorwaarde)) {
            days = g.glngBetalingsdagen;
        }
        if (!datum.isValid())
            throw ui::makeError(ui::errnum::InvalidCall);
        // 60 days from 31 December is two months, the last day of February; 45 is counted in days.
        // 0 is a multiple of 30 too and leaves the date unchanged.
        const QDate due = days % 30 != 0 ? datum.addDays(days) : datum.addMonths(int(days / 30));
        if (!due.isValid() || due.year() > 9999 || due.year() < 100)
            throw ui::makeError(ui::errnum::Overflow);
        // Stored before the term is applied; an error raised earlier returns datum itself.
        result = due;

        const QString term = missing(betalingsvoorwaarde) ? g.gstrBetalingsvoorwaarde : betalingsvoorwaarde.toString();
        if (term == QLatin1String("M"))
            result = QDate(result.year(), result.month(), result.daysInMonth());
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Vervaldag"), e);
    }
    return result;
}

namespace {

double withOwnConnection(double (*sum)(db::Connection&, qint32, qint32, ExcludeLine), qint32 masterID, qint32 exclude,
                         ExcludeLine from, const QString& title)
{
    try {
        db::Connection cnn = OpenDossier();
        return sum(cnn, masterID, exclude, from);
    } catch (const std::exception& e) {
        ui::showError(title, e);
        return 0;
    }
}

} // namespace

double SumBetalingen_Verkoop(qint32 lngVerkoopboekMasterID, qint32 lngExclude, ExcludeLine from)
{
    // The pointer type withOwnConnection asks for picks the overload with a connection, so this
    // does not call itself.
    return withOwnConnection(&SumBetalingen_Verkoop, lngVerkoopboekMasterID, lngExclude, from,
                             QStringLiteral("SumBetalingen_Verkoop"));
}

double SumBetalingen_Inkoop(qint32 lngInkoopboekMasterID, qint32 lngExclude, ExcludeLine from)
{
    return withOwnConnection(&SumBetalingen_Inkoop, lngInkoopboekMasterID, lngExclude, from,
                             QStringLiteral("SumBetalingen_Inkoop"));
}

} // namespace core
