#pragma once
// The one reader of the comma-separated files the external invoicing program writes: text in
// the Windows code page, one record per line (CR, LF or CR LF ends a line), fields separated
// by commas. A double quote opens and closes a quoted text, in which commas are text and a
// doubled quote is one quote. Every field is trimmed of blanks. Widget-free, never throws.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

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

// One line, without its line end.
CsvLine ReadCsvLine(const QByteArray& line, int number = 1);
// Every line of a file's bytes, blank ones included.
QVector<CsvLine> ReadCsv(const QByteArray& bytes);

} // namespace exchange
