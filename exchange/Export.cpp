/*
 * Collects the open invoices of one sales journal and writes them as rows of eight text fields.
 * ExportVerkoopfacturenToOrvex checks the path, queries with OpenInvoices, turns the invoices into
 * fields and gives the rows to the shared CSV writer. ExportLine makes a single line from the same
 * fields and options, so the two keep one format. OrvexFolder and SplitPathFile deal with the
 * stored folder setting.
 */
#include "exchange/Export.h"

#include "core/Money.h"
#include "core/OutputFiles.h"
#include "correspondence/mailing/CsvWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/settings/Settings.h"

#include <cmath>

namespace exchange {

namespace {

csv::Options exportOptions()
{
    csv::Options o;
    o.encoding = csv::Encoding::Windows1252;
    // One flag per column, in the order of fields(): the invoice number, the date and both amounts
    // are quoted, the customer number and the three empty columns are not. A column moved there
    // must move here too.
    o.quoted = {false, true, true, false, false, false, true, true};
    o.closingSeparator = true;
    o.headerLine = false;
    return o;
}

QStringList fields(const OpenInvoice& inv)
{
    // Without a payment the whole amount is open; 100 with 30 paid leaves 70, and paying more than
    // the total gives a negative amount.
    const double open = inv.betaald ? inv.bedrag - *inv.betaald : inv.bedrag;
    return {inv.refnr ? QString::number(*inv.refnr) : QString(),
            QString::number(inv.factuurnr),
            SetDatum(inv.datum),
            QString(), QString(), QString(),
            ExportAmount(open),
            ExportAmount(inv.bedrag)};
}

int lastSeparator(const QString& s)
{
    // A missing separator counts as -1, so the result is -1 only when neither kind occurs.
    return std::max(s.lastIndexOf(QLatin1Char('\\')), s.lastIndexOf(QLatin1Char('/')));
}

} // namespace

QString SetDatum(const QDate& d)
{
    if (!d.isValid())
        return {};
    // 5 March 2024 becomes 05-03-24.
    return QStringLiteral("%1-%2-%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(QString::number(d.year()).right(2));
}

QString ExportAmount(double amount)
{
    // Rounded as the amount reads, a half away from zero: 1.005 (stored unrounded by an import)
    // is 1.01, not the 1.00 its binary value would give. Beyond 15 digits a double holds no cents.
    if (std::isfinite(amount) && std::fabs(amount) < 1e15) {
        const core::Money m = core::Money::fromDouble(amount, 2, core::RoundPolicy::HalfAwayFromZero);
        // An amount that rounds to nothing, such as -0.004, is written without a sign.
        return m.isZero() ? QStringLiteral("0.00") : m.toString();
    }
    QString s = QString::number(amount, 'f', 2);
    if (s == QLatin1String("-0.00"))
        s = QStringLiteral("0.00");
    return s;
}

QVector<OpenInvoice> OpenInvoices(db::Connection& cnn)
{
    const db::Value vd = cnn.scalar(QStringLiteral("SELECT MIN(DagboekenID) FROM Dagboeken WHERE Code = ?"), {QStringLiteral("VD")});
    // MIN over no rows still returns one row holding NULL, so this is how a missing journal shows.
    if (vd.isNull())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Er is geen verkoopdagboek \"VD\""));
    // The payments are summed per invoice before the join, so an invoice paid in two parts stays
    // one row. The left joins keep invoices that have no customer or no payment.
    db::Recordset rs = cnn.query(
        QStringLiteral("SELECT Klanten.Refnr, VerkoopboekMaster.Factuurnr, VerkoopboekMaster.Datum, VerkoopboekMaster.Bedrag, "
                       "Betalingen.Betaald FROM (VerkoopboekMaster LEFT JOIN Klanten ON Klanten.KlantenID = "
                       "VerkoopboekMaster.KlantenID) LEFT JOIN (SELECT VerkoopboekMasterID, SUM(Bedrag) AS Betaald "
                       "FROM sp_KlantenRekening_Credit GROUP BY VerkoopboekMasterID) Betalingen ON "
                       "Betalingen.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID "
                       "WHERE VerkoopboekMaster.Openstaand = ? AND VerkoopboekMaster.DagboekenID = ? "
                       "ORDER BY VerkoopboekMaster.VerkoopboekMasterID"),
        {cnn.dialect().trueValue(), vd});
    QVector<OpenInvoice> out;
    for (; !rs.eof(); rs.moveNext()) {
        OpenInvoice inv;
        if (!rs.value("Refnr").isNull())
            inv.refnr = qint32(rs.value("Refnr").toLong());
        inv.factuurnr = qint32(rs.value("Factuurnr").toLong());
        inv.datum = rs.value("Datum").toDate();
        inv.bedrag = rs.value("Bedrag").toDouble();
        if (!rs.value("Betaald").isNull())
            inv.betaald = rs.value("Betaald").toDouble();
        out << inv;
    }
    return out;
}

QByteArray ExportLine(const OpenInvoice& inv)
{
    return csv::line(fields(inv), exportOptions());
}

QString ExportPath(const QString& folder, const QString& fileName)
{
    QString f = folder;
    while (f.endsWith(QLatin1Char(' ')))
        f.chop(1);
    if (f.isEmpty())
        return fileName;
    if (f.endsWith(QLatin1Char('\\')) || f.endsWith(QLatin1Char('/')))
        return f + fileName;
    return f + QLatin1Char('/') + fileName;
}

int ExportVerkoopfacturenToOrvex(db::Connection& cnn, const QString& path)
{
    // The check comes before the query, so a refused path costs no reading, and the file is
    // written to the path the check returns.
    const core::OutputFile checked = core::CheckOutputPath(path);
    if (!checked.refusal.isEmpty())
        throw db::Error(db::err::Generic, checked.refusal);
    const QVector<OpenInvoice> invoices = OpenInvoices(cnn);
    QVector<QStringList> rows;
    for (const OpenInvoice& inv : invoices)
        rows << fields(inv);
    csv::write(checked.path, {}, rows, exportOptions());
    return int(rows.size());
}

QString SplitPathFile(const QString& stored, QString* fileName)
{
    const int at = lastSeparator(stored);
    if (at < 0)
        return stored;
    // The name is left untouched when nothing follows the separator or there is none, so the
    // caller starts with an empty string. A null pointer is accepted.
    if (fileName && at + 1 < stored.size())
        *fileName = stored.mid(at + 1);
    return stored.left(at);
}

QString OrvexFolder()
{
    const QString section = QStringLiteral("Database");
    const QString path = settings::getSetting(section, QStringLiteral("PathOrvex"));
    if (!path.contains(QLatin1Char('.')))
        return path;
    QString file;
    const QString folder = SplitPathFile(path, &file);
    // A stored "data/dbopen.csv" saves dbopen.csv as the file name and returns "data"; the folder
    // setting itself is not rewritten here.
    if (!file.isEmpty())
        settings::saveSetting(section, QStringLiteral("OrvexOpen"), file);
    return folder;
}

} // namespace exchange
