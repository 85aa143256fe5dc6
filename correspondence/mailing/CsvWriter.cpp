/*
 * Turns a header and rows into the bytes of a separated-value file and has them written to disk.
 * write() passes the result of document() to core::WriteOutputPath, document() joins the lines,
 * and line() quotes, separates and encodes the fields. The overloads taking a QChar wrap it in
 * otherwise default Options and call their namesakes.
 */
#include "correspondence/mailing/CsvWriter.h"

#include "core/Encoding.h"
#include "core/OutputFiles.h"
#include "platform/db/Error.h"

namespace csv {

namespace {

Options withSeparator(QChar separator)
{
    Options o;
    o.separator = separator;
    return o;
}

QByteArray encoded(const QString& text, Encoding e)
{
    return e == Encoding::Windows1252 ? core::ToWindows1252(text) : text.toUtf8();
}

} // namespace

bool startsAFormula(const QString& field)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !field.isEmpty() && starts.contains(field[0]);
}

QByteArray line(const QStringList& fields, const Options& options)
{
    QString text;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += options.separator;
        QString f = fields[i];
        // Done before quoting, so the apostrophe lands inside the quotes: -2+3 goes out as
        // "'-2+3".
        if (options.formulasAsText && startsAFormula(f))
            f.prepend(QLatin1Char('\''));
        // A bare field is not escaped, so it must not itself hold a separator, quote or line
        // break.
        if (options.isQuoted(i))
            text += QLatin1Char('"') + f.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        else
            text += f;
    }
    if (options.closingSeparator)
        text += options.separator;
    // lineEnd is already bytes and is appended after the encoding step.
    return encoded(text, options.encoding) + options.lineEnd;
}

QByteArray line(const QStringList& fields, QChar separator)
{
    return line(fields, withSeparator(separator));
}

QByteArray document(const QStringList& header, const QVector<QStringList>& rows, const Options& options)
{
    QByteArray out;
    // Added here and not in line(), so that it stands once, ahead of everything else.
    if (options.encoding == Encoding::Utf8WithMark)
        out = "\xEF\xBB\xBF";
    if (options.headerLine)
        out += line(header, options);
    for (const QStringList& r : rows)
        out += line(r, options);
    return out;
}

QByteArray document(const QStringList& header, const QVector<QStringList>& rows, QChar separator)
{
    return document(header, rows, withSeparator(separator));
}

void write(const QString& path, const QStringList& header, const QVector<QStringList>& rows, const Options& options)
{
    core::WriteOutputPath(path, document(header, rows, options));
}

void write(const QString& path, const QStringList& header, const QVector<QStringList>& rows, QChar separator)
{
    write(path, header, rows, withSeparator(separator));
}

} // namespace csv
