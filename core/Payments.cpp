#include "core/Payments.h"

#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Errors.h"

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
            const double r = std::nearbyint(d);
            if (r < -2147483648.0 || r > 2147483647.0)
                throw ui::makeError(ui::errnum::Overflow);
            days = qint64(r);
        } else if (missing(betalingsvoorwaarde)) {
            days = g.glngBetalingsdagen;
        }
        if (!datum.isValid())
            throw ui::makeError(ui::errnum::InvalidCall);
        const QDate due = days % 30 != 0 ? datum.addDays(days) : datum.addMonths(int(days / 30));
        if (!due.isValid() || due.year() > 9999 || due.year() < 100)
            throw ui::makeError(ui::errnum::Overflow);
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

double sumBetalingen(const QString& masterKey, qint32 masterID, qint32 exclude, ExcludeLine from, const QString& title)
{
    double sum = 0;
    try {
        db::Connection cnn = OpenDossier();
        const qint32 exclFin = from == ExcludeLine::Divers ? 0 : exclude;
        const qint32 exclDiv = from == ExcludeLine::Financieel ? 0 : exclude;

        const db::Value bank = cnn.scalar(
            QStringLiteral("SELECT SUM(Bedrag) FROM FinancieelDetail WHERE %1 = ? AND FinancieelDetailID <> ?").arg(masterKey),
            {db::Value(masterID), db::Value(exclFin)});
        if (!bank.isNull())
            sum = bank.toDouble();

        // Debit lines count against the payment, every other line (C or anything else) for it.
        const QString totals = g.gblnSQL
            ? QStringLiteral("SUM(CASE WHEN Debet_Credit = 'D' THEN Bedrag ELSE NULL END) AS Debet, "
                             "SUM(CASE WHEN Debet_Credit = 'D' THEN NULL ELSE Bedrag END) AS Credit")
            : QStringLiteral("SUM(IIf(Debet_Credit = 'D', Bedrag, NULL)) AS Debet, "
                             "SUM(IIf(Debet_Credit = 'D', NULL, Bedrag)) AS Credit");
        db::Recordset rs = cnn.query(
            QStringLiteral("SELECT %1 FROM DiversDagboekDetail WHERE %2 = ? AND DiversDagboekDetailID <> ?")
                .arg(totals, masterKey),
            {db::Value(masterID), db::Value(exclDiv)});
        if (!rs.eof()) {
            const db::Value debet = rs.value(QStringLiteral("Debet"));
            const db::Value credit = rs.value(QStringLiteral("Credit"));
            if (!debet.isNull())
                sum -= debet.toDouble();
            if (!credit.isNull())
                sum += credit.toDouble();
        }
    } catch (const std::exception& e) {
        ui::showError(title, e);
    }
    return sum;
}

} // namespace

double SumBetalingen_Verkoop(qint32 lngVerkoopboekMasterID, qint32 lngExclude, ExcludeLine from)
{
    return sumBetalingen(QStringLiteral("VerkoopboekMasterID"), lngVerkoopboekMasterID, lngExclude, from,
                         QStringLiteral("SumBetalingen_Verkoop"));
}

double SumBetalingen_Inkoop(qint32 lngInkoopboekMasterID, qint32 lngExclude, ExcludeLine from)
{
    return sumBetalingen(QStringLiteral("InkoopboekMasterID"), lngInkoopboekMasterID, lngExclude, from,
                         QStringLiteral("SumBetalingen_Inkoop"));
}

} // namespace core
