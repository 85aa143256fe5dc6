#pragma once
// The comma-separated files the program writes for other programs. By default UTF-8 with a
// byte-order mark, every field quoted with its quotes doubled, CR LF after each line; the
// options set another encoding, which fields are quoted, the line end and a closing
// separator for programs that want their own form. Widget-free; the file is written whole
// or not at all.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace csv {

enum class Encoding { Utf8WithMark, Windows1252 };

struct Options {
    QChar separator = QLatin1Char(',');
    Encoding encoding = Encoding::Utf8WithMark;
    // Per field, by position: quoted or bare. A field beyond the list follows quoteOthers.
    QVector<bool> quoted;
    bool quoteOthers = true;
    QByteArray lineEnd = "\r\n";
    bool closingSeparator = false;          // a separator after the last field as well
    bool headerLine = true;                 // document(): the header is written as a line
    // A field that a spreadsheet would take for a formula (one starting with "=", "+", "-", "@",
    // a tab or a carriage return) written with an apostrophe in front, so that it shows as the
    // text it is and runs nothing.
    bool formulasAsText = false;

    bool isQuoted(int field) const { return field < quoted.size() ? quoted[field] : quoteOthers; }
};

// True when a spreadsheet would run `field` as a formula.
bool startsAFormula(const QString& field);
// One line: the fields quoted, joined by the separator, ended by CR LF.
QByteArray line(const QStringList& fields, QChar separator = QLatin1Char(','));
QByteArray line(const QStringList& fields, const Options& options);
// The whole text: the mark, the header line, then one line per row.
QByteArray document(const QStringList& header, const QVector<QStringList>& rows, QChar separator = QLatin1Char(','));
// The mark only with UTF-8, the header only when the options ask for it.
QByteArray document(const QStringList& header, const QVector<QStringList>& rows, const Options& options);
// Writes the document to `path` through core::WriteOutputPath: made beside it and renamed into
// place, never through a link; db::Error (75) when the path reaches a database or program file
// or cannot be written.
void write(const QString& path, const QStringList& header, const QVector<QStringList>& rows,
           QChar separator = QLatin1Char(','));
void write(const QString& path, const QStringList& header, const QVector<QStringList>& rows, const Options& options);

} // namespace csv
