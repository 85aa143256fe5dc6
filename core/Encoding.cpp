/*
 * Replaces blanks and converts between QString and Windows-1252 through 32-entry tables indexed by
 * byte minus 0x80. The directions are not exact inverses: byte 0x81 reads as U+0081, which is
 * written back as '?'.
 */
#include "core/Encoding.h"

namespace core {

// isSpace does not cover U+200B and U+FEFF, hence the explicit tests.
bool IsBlank(QChar ch) { return ch.isSpace() || ch.unicode() == 0x200B || ch.unicode() == 0xFEFF; }

// Replaces one for one, so the length stays the same: a carriage return and line feed become two
// spaces.
QString PlainBlanks(const QString& text)
{
    QString out = text;
    for (QChar& ch : out)
        if (IsBlank(ch))
            ch = QLatin1Char(' ');
    return out;
}

QByteArray ToWindows1252(const QString& text)
{
    // 0x80 to 0x9F, where Windows-1252 differs from Latin-1.
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out(text.size(), Qt::Uninitialized);
    char* to = out.data();
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *to++ = char(u);
            continue;
        }
        char b = '?';
        // U+0160 sits at index 10 and becomes 0x8A. Zero marks an unassigned byte and is skipped.
        for (int i = 0; i < 32; ++i)
            if (high[i] && high[i] == u)
                b = char(0x80 + i);
        *to++ = b;
    }
    return out;
}

QString FromWindows1252(const QByteArray& bytes)
{
    // 0x80 to 0x9F, where the code page differs from Latin-1; its five unassigned bytes
    // keep their Latin-1 control characters.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // char may be signed; without the cast bytes from 0x80 up could be negative and miss the
        // table.
        const unsigned char b = static_cast<unsigned char>(c);
        out += (b >= 0x80 && b < 0xA0) ? QChar(high[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

} // namespace core
