#include "core/Amount.h"

#include "core/Checks.h"

#include <cmath>

namespace core {

std::optional<double> ReadAmount(const QString& text)
{
    QString s = text;
    if (!Check_Double(s))
        return std::nullopt;
    return cDouble(s);
}

std::optional<qint32> ReadWholeNumber(const QString& text)
{
    const db::Value v(text);
    if (!Check_Long(v))
        return std::nullopt;
    bool ok = false;
    const double d = ToNumber(v, &ok);
    if (!ok || d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0)
        return std::nullopt;
    return qint32(d);
}

} // namespace core
