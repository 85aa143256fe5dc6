#include "exchange/CsvReader.h"

#include "core/Encoding.h"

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

CsvLine ReadCsvLine(const QByteArray& bytes, int number)
{
    CsvLine out;
    out.number = number;
    const QString text = core::FromWindows1252(bytes);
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
