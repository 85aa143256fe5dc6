#include "reports/yearend/FixedRecord.h"

#include "platform/db/Error.h"

namespace reports {

FixedRecord& FixedRecord::field(const QString& text, int width, Align a, QChar fill, TooLong tooLong, const QString& what)
{
    if (text.size() > width) {
        if (tooLong == TooLong::Refuse)
            throw db::Error(db::err::Overflow, QStringLiteral("%1 \"%2\" is langer dan %3 tekens").arg(what.isEmpty() ? "Veld" : what, text).arg(width));
        line_ += text.left(width);
        return *this;
    }
    const QString pad(width - text.size(), fill);
    line_ += a == Align::Left ? text + pad : pad + text;
    return *this;
}


} // namespace reports
