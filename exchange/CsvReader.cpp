/*
 * Turns the bytes of a comma-separated file into numbered lines of trimmed fields. ReadCsv decodes
 * the whole file first, ReadCsvText cuts the text at its line ends, and ReadCsvTextLine walks
 * through one line a character at a time. A line that cannot be read carries an error and no
 * fields; the lines after it are still read, because no quoting state passes from one line to the
 * next.
 */
#include "exchange/CsvReader.h"

#include "core/Encoding.h"

#include <QStringDecoder>

namespace exchange {

namespace {

// Only the space character goes; tabs and other white space stay, unlike with QString::trimmed.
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

std::optional<QString> DecodeCsv(const QByteArray& bytes)
{
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray body = marked ? bytes.mid(3) : bytes;
    bool ascii = true;
    for (char c : body)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    // Without a mark, UTF-8 is only a first try: the bytes C3 A9 pass as one é, while a lone E9
    // fails and is read below as the é of the Windows code page.
    if (marked || !ascii) {
        // Stateless: a sequence cut at the end is an error, not held back.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(body);
        if (!utf8.hasError())
            return text;
        if (marked)
            return std::nullopt;
    }
    return core::FromWindows1252(body);
}

CsvLine ReadCsvLine(const QByteArray& bytes, int number)
{
    return ReadCsvTextLine(core::FromWindows1252(bytes), number);
}

CsvLine ReadCsvTextLine(const QString& text, int number)
{
    CsvLine out;
    out.number = number;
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
                // Inside quotes, "a""b" gives a"b: the first of the pair is kept and the second
                // skipped.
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
    // The last field has no comma after it, so it is added here: "a," gives two fields and an
    // empty line gives one empty field.
    out.fields << trimmed(field);
    return out;
}

QVector<CsvLine> ReadCsv(const QByteArray& bytes)
{
    const std::optional<QString> text = DecodeCsv(bytes);
    if (!text) {
        CsvLine refused;
        refused.number = 1;
        refused.error = QString::fromUtf8(kNotUtf8);
        return {refused};
    }
    return ReadCsvText(*text);
}

QVector<CsvLine> ReadCsvText(const QString& text)
{
    QVector<CsvLine> out;
    qsizetype start = 0;
    int number = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        out << ReadCsvTextLine(text.mid(start, i - start), ++number);
        // CR LF is one line end; taking the LF separately would add a blank line and shift the
        // later numbers.
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        out << ReadCsvTextLine(text.mid(start), ++number);
    return out;
}

} // namespace exchange
