#pragma once
#include <QString>
#include <algorithm>

namespace db {

// A text read from a file or database as a message or list may show it: control characters,
// NULs and the marks that turn the direction of what follows written as \uXXXX, and a text
// longer than `max` characters cut there with "…", so no stored text can hide or reorder what
// stands beside it or fill a screen.
inline QString ShownText(const QString& text, int max = 200)
{
    QString out;
    const int n = int(std::min<qsizetype>(text.size(), max));
    for (int i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        const bool hidden = u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F) || u == 0x061C || u == 0x200E || u == 0x200F
            || (u >= 0x2028 && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0xFEFF;
        if (hidden)
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += text[i];
    }
    if (text.size() > max)
        out += QChar(0x2026);
    return out;
}

} // namespace db
