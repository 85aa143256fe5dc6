#pragma once
// The comma-separated files the program writes for other programs: UTF-8 with a byte-order
// mark, every field quoted with its quotes doubled, CR LF after each line. Widget-free; the
// file is written whole or not at all.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace csv {

// One line: the fields quoted, joined by the separator, ended by CR LF.
QByteArray line(const QStringList& fields, QChar separator = QLatin1Char(','));
// The whole text: the mark, the header line, then one line per row.
QByteArray document(const QStringList& header, const QVector<QStringList>& rows, QChar separator = QLatin1Char(','));
// Writes the document to `path` through a temporary file renamed into place; db::Error (75)
// when it cannot be written.
void write(const QString& path, const QStringList& header, const QVector<QStringList>& rows,
           QChar separator = QLatin1Char(','));

} // namespace csv
