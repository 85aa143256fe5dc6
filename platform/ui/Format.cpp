#include "platform/ui/Format.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace ui {

QString formatNumber(double v, int decimals, bool grouped)
{
    if (!std::isfinite(v))
        return {};
    v = db::roundHalfEven(v, qMax(0, decimals));
    QLocale be(QLocale::Dutch, QLocale::Belgium);
    be.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString s = be.toString(v, 'f', qMax(0, decimals));
    // "-0,00" reads as a debt of nothing.
    if (s.startsWith(QLatin1Char('-')) && s.indexOf(QRegularExpression(QStringLiteral("[1-9]"))) < 0)
        s.remove(0, 1);
    return s;
}

QString formatNumberPlain(double v)
{
    if (!std::isfinite(v))
        return {};
    // The shortest text that reads back as the same double.
    QString s = QString::number(v, 'f', QLocale::FloatingPointShortest);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString formatDate(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString formatDateTime(const QDateTime& d)
{
    if (!d.isValid())
        return {};
    if (d.time() == QTime(0, 0))
        return formatDate(d.date());
    return d.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

std::optional<double> parseNumber(const QString& text)
{
    QString s = text.trimmed();
    s.remove(QLatin1Char(' '));
    if (s.isEmpty())
        return std::nullopt;
    if (s.contains(QLatin1Char(','))) {
        // Points before the comma group thousands.
        static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+,\\d*$"));
        if (s.contains(QLatin1Char('.'))) {
            if (!grouped.match(s).hasMatch())
                return std::nullopt;
            s.remove(QLatin1Char('.'));
        }
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!plain.match(s).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QDate parseDate(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return {};
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression be(QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{4})$"));
    static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    QRegularExpressionMatch m = iso.match(s);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    m = be.match(s);
    if (!m.hasMatch())
        m = packed.match(s);
    if (m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return {};
}

ValueKind valueKindOf(db::FieldType declared, const db::Value& current)
{
    switch (declared) {
    case db::FieldType::Text:
    case db::FieldType::Memo: return ValueKind::Text;
    case db::FieldType::Long:
    case db::FieldType::Integer:
    case db::FieldType::Byte: return ValueKind::Whole;
    case db::FieldType::Double:
    case db::FieldType::Currency: return ValueKind::Number;
    case db::FieldType::Boolean: return ValueKind::Boolean;
    case db::FieldType::Date: return ValueKind::Date;
    case db::FieldType::Unknown: break;
    }
    switch (current.type()) {
    case db::Value::Type::Int: return ValueKind::Whole;
    case db::Value::Type::Double: return ValueKind::Number;
    case db::Value::Type::Bool: return ValueKind::Boolean;
    case db::Value::Type::Date:
    case db::Value::Type::DateTime: return ValueKind::Date;
    default: return ValueKind::Text;
    }
}

std::optional<db::Value> valueOfText(const QString& text, ValueKind k, const db::Value& current)
{
    const QString t = text.trimmed();
    switch (k) {
    case ValueKind::Text:
        if (text.isEmpty() && current.isNull())
            return db::Value::null();
        return db::Value(text);
    case ValueKind::Whole: {
        if (t.isEmpty())
            return db::Value::null();
        const auto n = parseNumber(t);
        if (!n || *n != std::floor(*n) || std::fabs(*n) > 9.2e18)
            return std::nullopt;
        return db::Value(qint64(*n));
    }
    case ValueKind::Number: {
        if (t.isEmpty())
            return db::Value::null();
        const auto n = parseNumber(t);
        if (!n)
            return std::nullopt;
        return db::Value(*n);
    }
    case ValueKind::Boolean:
        if (t.isEmpty())
            return db::Value::null();
        return db::Value(db::Value(t).toBool());
    case ValueKind::Date: {
        if (t.isEmpty())
            return db::Value::null();
        const QDate d = parseDate(t);
        if (!d.isValid())
            return std::nullopt;
        return db::Value(d);
    }
    }
    return std::nullopt;
}

} // namespace ui
