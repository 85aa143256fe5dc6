/*
 * Builds the text file with a year's account balances for annual-accounts software.
 * exportTrialBalance looks up the first and last booking month of the year, has BalanceEngine fill
 * RsTmp for that range and hands each row to RegelJARVO or RegelFIRST, which lay it out through
 * FixedRecord. The lines gather in memory and go out in one write after the loop, so an amount
 * refused halfway throws before anything is written.
 */
#include "reports/yearend/ExportJarvo.h"

#include "core/Encoding.h"
#include "core/OutputFiles.h"
#include "platform/db/Connection.h"
#include "reports/ledger/BalanceEngine.h"
#include "reports/ledger/MonthText.h"
#include "reports/yearend/FixedRecord.h"

#include <QDir>
#include <cmath>

namespace reports {

namespace {

using Align = FixedRecord::Align;

// Drops the sign, since the column an amount stands in tells debit from credit: -1234.5 becomes
// "1234.50", or "1234,50" with `comma`.
QString amountText(double v, bool comma)
{
    QString t = QString::number(std::fabs(v), 'f', 2);
    if (comma)
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// Goes through an integer because QString::number on a double keeps six significant digits by
// default: 1234567 would come out as 1.23457e+06.
QString accountDigits(double nr) { return QString::number(qint64(std::llround(nr))); }

} // namespace

QString RegelJARVO(double rekeningnr, const QString& omschrijving, double saldo, int width)
{
    FixedRecord r;
    // Short numbers are filled with zeros on the right: 4400 at width 6 becomes 440000.
    r.field(accountDigits(rekeningnr), width, Align::Left, QLatin1Char('0'), FixedRecord::TooLong::Cut);
    // A positive balance fills this column, a negative one the next; a zero balance leaves both
    // blank.
    r.field(saldo > 0 ? amountText(saldo, false) : QString(), 15, Align::Right, QLatin1Char(' '), FixedRecord::TooLong::Refuse, "Bedrag");
    r.field(saldo < 0 ? amountText(saldo, false) : QString(), 15, Align::Right, QLatin1Char(' '), FixedRecord::TooLong::Refuse, "Bedrag");
    r.field(omschrijving, 30, Align::Left, QLatin1Char(' '), FixedRecord::TooLong::Cut);
    return r.text();
}

QString RegelFIRST(double rekeningnr, const QString& omschrijving, double saldo, int width, bool decimalComma)
{
    // Unlike in RegelJARVO, the column without a balance shows a written zero instead of blanks.
    const QString zero = amountText(0, decimalComma);
    const QChar tab(9);
    FixedRecord r;
    r.field(accountDigits(rekeningnr), width, Align::Left, QLatin1Char('0'), FixedRecord::TooLong::Cut).raw(tab);
    r.field(omschrijving, 30, Align::Left, QLatin1Char(' '), FixedRecord::TooLong::Cut).raw(tab);
    r.field(saldo > 0 ? amountText(saldo, decimalComma) : zero, 15, Align::Right, QLatin1Char(' '), FixedRecord::TooLong::Refuse, "Bedrag").raw(tab);
    r.field(saldo < 0 ? amountText(saldo, decimalComma) : zero, 15, Align::Right, QLatin1Char(' '), FixedRecord::TooLong::Refuse, "Bedrag").raw(tab);
    return r.text();
}

QString exportTrialBalance(db::Connection& c, int boekjaar, ExportLayout layout, const QString& folder, int lengteRekeningnr,
                           bool decimalComma)
{
    db::Recordset months = c.query(QStringLiteral("SELECT Boekmaanden.Boekmaand FROM Boekmaanden INNER JOIN Boekjaren ON "
                                                  "Boekjaren.BoekjarenID = Boekmaanden.BoekjarenID WHERE Boekjaren.Boekjaar = ? "
                                                  "ORDER BY Boekmaanden.Boekmaand"),
                                   {boekjaar});
    // Without a month there is no first or last row to read below.
    if (months.eof())
        throw db::Error(db::err::Generic, QStringLiteral("Boekjaar %1 heeft geen boekmaanden").arg(boekjaar));
    const QDate first = months["Boekmaand"].toDate();
    months.moveLast();
    const QDate last = months["Boekmaand"].toDate();

    BalanceEngine e;
    e.lengteRekeningnr = lengteRekeningnr;
    e.mstrVanMaand = monthText(first);
    e.mstrTotMaand = monthText(last);
    e.mstrVanRekeningnr = QStringLiteral("1");
    e.mstrTotRekeningnr = QStringLiteral("9");
    e.Initialiseer(c);
    e.InlezenRekeningen(c);

    // The account column is at least six wide: length 4 gives 6, length 8 gives 8.
    const int W = std::max(6, lengteRekeningnr);
    QByteArray bytes;
    for (e.RsTmp.moveFirst(); !e.RsTmp.eof(); e.RsTmp.moveNext()) {
        const double nr = e.RsTmp["Rekeningnr"].toDouble();
        const QString oms = e.RsTmp["Omschrijving"].toString();
        const double saldo = e.RsTmp["Saldo"].toDouble();
        const QString line = layout == ExportLayout::Jarvo ? RegelJARVO(nr, oms, saldo, W) : RegelFIRST(nr, oms, saldo, W, decimalComma);
        bytes += core::ToWindows1252(line) + "\r\n";
    }
    const QString name = layout == ExportLayout::Jarvo ? QStringLiteral("JARVO.txt") : QStringLiteral("FIRST.txt");
    core::WriteOutputPath(QDir(folder).filePath(name), bytes);
    return name;
}

} // namespace reports
