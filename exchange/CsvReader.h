#pragma once
// The one reader of the comma-separated files the external invoicing program writes: text in
// the Windows code page or in UTF-8 (see DecodeCsv), one record per line (CR, LF or CR LF ends a line), fields separated
// by commas. A double quote opens and closes a quoted text, in which commas are text and a
// doubled quote is one quote. Every field is trimmed of blanks. Widget-free, never throws.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace exchange {

struct CsvLine {
    int number = 0;                         // line number in the file, from 1
    QStringList fields;                     // field N is fields[N - 1]; the text after the last comma too
    bool blank = false;                     // nothing but blanks
    QString error;                          // not empty: the line cannot be read as fields

    bool ok() const { return error.isEmpty(); }
    // Field n (from 1), or "" beyond the line.
    QString field(int n) const { return n >= 1 && n <= fields.size() ? fields[n - 1] : QString(); }
    bool reaches(int n) const { return fields.size() >= n; }
};

// The text of a file: UTF-8 when it starts with the UTF-8 byte-order mark (the mark left out),
// or when its bytes beyond ASCII all form UTF-8; else the Windows code page. nullopt: a file
// marked as UTF-8 whose bytes are not.
std::optional<QString> DecodeCsv(const QByteArray& bytes);
inline constexpr const char* kNotUtf8 = "Het bestand begint als UTF-8 maar bevat tekens die geen UTF-8 zijn";

// One line, without its line end, in the Windows code page.
CsvLine ReadCsvLine(const QByteArray& line, int number = 1);
CsvLine ReadCsvTextLine(const QString& line, int number = 1);
// Every line of a file's bytes (DecodeCsv), blank ones included; a file DecodeCsv refuses is
// one line with kNotUtf8 as its error.
QVector<CsvLine> ReadCsv(const QByteArray& bytes);
QVector<CsvLine> ReadCsvText(const QString& text);

} // namespace exchange
