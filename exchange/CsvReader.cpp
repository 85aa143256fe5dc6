#include "exchange/CsvReader.h"

namespace exchange {

namespace {

QString trimmed(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

} // namespace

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
        const unsigned char b = static_cast<unsigned char>(c);
        out += (b >= 0x80 && b < 0xA0) ? QChar(high[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

CsvLine ReadCsvLine(const QByteArray& bytes, int number)
{
    CsvLine out;
    out.number = number;
    const QString text = FromWindows1252(bytes);
    out.blank = trimmed(text).isEmpty();
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar(0)) {
            out.error = QStringLiteral("Ongeldig teken (NUL) in de regel");
            out.fields.clear();
            return out;
        }
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            out.fields << trimmed(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (quoted) {
        out.error = QStringLiteral("Aanhalingsteken niet gesloten op het einde van de regel");
        out.fields.clear();
        return out;
    }
    out.fields << trimmed(field);
    return out;
}

QVector<CsvLine> ReadCsv(const QByteArray& bytes)
{
    QVector<CsvLine> out;
    qsizetype start = 0;
    int number = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        out << ReadCsvLine(bytes.mid(start, i - start), ++number);
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        out << ReadCsvLine(bytes.mid(start), ++number);
    return out;
}

} // namespace exchange
