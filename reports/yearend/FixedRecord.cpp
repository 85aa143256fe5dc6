#include "reports/yearend/FixedRecord.h"

#include "core/Encoding.h"
#include "platform/db/Error.h"

namespace reports {

FixedRecord& FixedRecord::field(const QString& typed, int width, Align a, QChar fill, TooLong tooLong, const QString& what)
{
    // A tab or line break would shift or split the record, a no-break space is a byte the
    // reading programs do not take for a blank.
    const QString text = core::PlainBlanks(typed);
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
