#pragma once
// The open sales invoices of journal "VD" for the external invoicing program: one line per
// invoice (customer number, invoice number, date, open amount, total) in its own
// comma-separated form. Widget-free; throws db::Error.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace exchange {

struct OpenInvoice {
    std::optional<qint32> refnr;            // none: the invoice has no customer
    qint32 factuurnr = 0;
    QDate datum;
    double bedrag = 0;
    std::optional<double> betaald;          // none: no payment
};

// DD-MM-YY.
QString SetDatum(const QDate& d);
// Two decimals, a point, no grouping, "-" when negative, whatever the regional settings.
QString ExportAmount(double amount);

// The open invoices of the first "VD" journal, of every year. No such journal: db::Error.
QVector<OpenInvoice> OpenInvoices(db::Connection& cnn);
// One line: 8 fields and a closing comma, CR LF, in the Windows code page.
QByteArray ExportLine(const OpenInvoice& inv);
// The folder as typed and the file name: the path the file is written to (a "\" or the
// platform separator added when the folder does not end with one; an empty folder: the name).
QString ExportPath(const QString& folder, const QString& fileName);
// Writes every open invoice to `path`, aside first and renamed into place only when complete,
// so a failure leaves an earlier file as it was; a path that reaches a database or program
// file, a link included, refuses (core::CheckOutputPath). Returns the number of lines.
int ExportVerkoopfacturenToOrvex(db::Connection& cnn, const QString& path);

// A stored folder setting that names a file ("." in it): the folder before its last
// separator; the name after it, when not empty, comes back in `fileName`.
QString SplitPathFile(const QString& stored, QString* fileName);

// The exchange folder of the settings. An older setting that still names the export file
// is split: the file name moves to "OrvexOpen" and the folder is returned.
QString OrvexFolder();

} // namespace exchange
