/*
 * Turns a booking year and three account ranges into one row per month, with the previous defined
 * year's month beside it, and six year totals. The range fields are defaulted, checked and padded
 * first; the computation then reads the months, sums the ledger lines per month and range, and
 * writes the rows by position. Padding has to come before the computation, because account numbers
 * are compared as text and that only orders them properly at equal length. Nothing is kept between
 * calls: the connection and the ranges come in as arguments, and the result goes back by value.
 */
#include "reports/analysis/Turnovers.h"

#include "core/Amount.h"
#include "core/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "reports/ledger/MonthText.h"
#include "reports/ledger/PostingQuery.h"

#include <QHash>
#include <array>

namespace reports::analysis {

namespace {

// From and to alternate in the order of RangeField, so range k runs from field 2k to field 2k + 1;
// sumsOf relies on that.
const char* const kDefaults[RangeFieldCount] = {"70000000", "70999999", "60000000", "60999999", "61000000", "67999999"};

// Amounts are summed exactly at more decimals than any stored line has, so that sums carry no
// binary noise and a line with three decimals still shows them.
constexpr int kSumDecimals = 6;

// Brings a stored double to six fixed decimals before it is added: 0.1 + 0.2 - 0.3 then gives
// exactly zero, which doubles do not.
core::Money exact(double v) { return core::Money::fromDouble(v, kSumDecimals, core::RoundPolicy::HalfEven); }

// The ascending order matters, since a month's index here is its row and its pairing key with the
// other year. A year that is not defined gives an empty list.
QVector<QDate> monthsOf(db::Connection& c, int boekjaar)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Boekmaanden.Boekmaand FROM Boekjaren INNER JOIN Boekmaanden ON "
                                              "Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID WHERE Boekjaren.Boekjaar = ? "
                                              "ORDER BY Boekmaanden.Boekmaand"),
                               {boekjaar});
    QVector<QDate> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back(rs.value(0).toDate());
    return out;
}

using Sums = std::array<core::Money, 3>;

// The three range sums per month of `months` (by position), from the lines of those months.
QVector<Sums> sumsOf(db::Connection& c, const QVector<QDate>& months, const TurnoverRanges& r, int length)
{
    // Each month starts at zero, so a month without postings still has its three sums.
    QVector<Sums> out(months.size(), Sums{core::Money::zero(kSumDecimals), core::Money::zero(kSumDecimals),
                                          core::Money::zero(kSumDecimals)});
    // The first defined year has no previous months and ends here; std::min_element on an empty
    // list would return end(), which may not be dereferenced.
    if (months.isEmpty())
        return out;
    QHash<QDate, int> at;
    for (int i = 0; i < months.size(); ++i)
        at.insert(months[i], i);
    // One query covers the whole span of months and classes 6 and 7, at length 6 from 600000 to
    // 799999. The three ranges are applied afterwards, line by line.
    PostingFilter f;
    f.vanMaand = *std::min_element(months.begin(), months.end());
    f.totMaand = *std::max_element(months.begin(), months.end());
    f.vanRekeningnr = padAccount(QStringLiteral("6"), length, QLatin1Char('0'));
    f.totRekeningnr = padAccount(QStringLiteral("7"), length, QLatin1Char('9'));
    f.onlyKinds = {PostingKind::SalesLine, PostingKind::PurchaseLine, PostingKind::BankOnAccount, PostingKind::MiscOnAccount};
    const SqlText q = accountMonthSaldoQuery(c.dialect(), f);
    db::Recordset rs = c.query(q.sql, q.params);
    for (; !rs.eof(); rs.moveNext()) {
        // The filter knows only the first and last month, so a month between them that is not in
        // the list can come back and is passed over.
        const auto it = at.constFind(rs.value(1).toDate());
        if (it == at.cend())
            continue;
        const QString nr = rs.value(0).toString();
        const core::Money saldo = exact(rs.value(2).toDouble());
        // Revenue counts credit minus debit, purchases and costs debit minus credit.
        const core::Money amount = nr.startsWith(QLatin1Char('7')) ? saldo : -saldo;
        // Both bounds are inclusive, and the loop does not stop at the first hit: where ranges
        // overlap, an account is added to each of them.
        for (int k = 0; k < 3; ++k)
            if (nr >= r.field[2 * k] && nr <= r.field[2 * k + 1])
                out[*it][k] += amount;
    }
    return out;
}

} // namespace

// QString::left returns the whole text for a negative count, so the length is held at zero or
// more. At length 6, 70999999 becomes 709999.
TurnoverRanges defaultRanges(int lengteRekeningnr)
{
    TurnoverRanges r;
    for (int i = 0; i < RangeFieldCount; ++i)
        r.field[i] = QString::fromLatin1(kDefaults[i]).left(qMax(0, lengteRekeningnr));
    return r;
}

TurnoverRanges paddedRanges(const TurnoverRanges& r, int lengteRekeningnr)
{
    TurnoverRanges out;
    for (int i = 0; i < RangeFieldCount; ++i)
        out.field[i] = padAccount(r.field[i], lengteRekeningnr, QLatin1Char('0'));
    return out;
}

// Only the first character decides. Leading blanks are not removed, so " 6" is refused for a cost
// field, and so is an empty field.
std::optional<RangeRefusal> checkRangeField(RangeField f, const QString& text)
{
    QString t = text;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    const bool omzet = f == VanOmzet || f == TotOmzet;
    if (!t.isEmpty() && t.front() == QLatin1Char(omzet ? '7' : '6'))
        return std::nullopt;
    const QString title = omzet ? QStringLiteral("Omzet") : (f == VanInkopen || f == TotInkopen) ? QStringLiteral("Inkopen")
                                                                                                  : QStringLiteral("Kosten");
    return RangeRefusal{omzet ? QStringLiteral("Rekening moet uit klasse 7 zijn") : QStringLiteral("Rekening moet uit klasse 6 zijn"),
                        title};
}

std::optional<int> readYear(const QString& text)
{
    const std::optional<qint32> y = core::ReadWholeNumber(text);
    if (!y)
        return std::nullopt;
    return int(*y);
}

// computeMonthTurnovers takes the entry before the chosen year as its predecessor, so this order
// must stay ascending.
QVector<int> definedYears(db::Connection& c)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Boekjaren.Boekjaar FROM Boekjaren ORDER BY Boekjaren.Boekjaar"));
    QVector<int> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back(rs.value(0).toInt());
    return out;
}

MonthTurnovers computeMonthTurnovers(db::Connection& c, int boekjaar, const TurnoverRanges& padded, int lengteRekeningnr)
{
    MonthTurnovers out;
    out.boekjaar = boekjaar;
    out.months.columns = QStringList{QStringLiteral("Boekmaand"), QStringLiteral("Omzet"), QStringLiteral("Inkopen"),
                                     QStringLiteral("Kosten"), QStringLiteral("Boekmaand1"), QStringLiteral("Omzet1"),
                                     QStringLiteral("Inkopen1"), QStringLiteral("Kosten1"), QStringLiteral("dtBoekmaand"),
                                     QStringLiteral("dtBoekmaand1")};
    const QVector<QDate> months = monthsOf(c, boekjaar);
    QVector<QDate> previous;
    const QVector<int> years = definedYears(c);
    // indexOf gives -1 for an undefined year and 0 for the earliest one; both leave vorigBoekjaar
    // at 0 and the partner side empty. With 2021 and 2023 defined, 2023 is at 1 and pairs with
    // 2021.
    const int pos = int(years.indexOf(boekjaar));
    if (pos > 0) {
        out.vorigBoekjaar = years[pos - 1];
        previous = monthsOf(c, out.vorigBoekjaar);
        // Paired by position: the previous year's surplus months get no row.
        if (previous.size() > months.size())
            previous.resize(months.size());
    }
    const QVector<Sums> cur = sumsOf(c, months, padded, lengteRekeningnr);
    // Summed after the cut, so total1 holds just the months that have a row.
    const QVector<Sums> prev = sumsOf(c, previous, padded, lengteRekeningnr);
    Sums total{core::Money::zero(kSumDecimals), core::Money::zero(kSumDecimals), core::Money::zero(kSumDecimals)};
    Sums total1 = total;
    for (int i = 0; i < months.size(); ++i) {
        // Cells follow the column order set above: 0 to 3 the chosen year, 4 to 7 its partner, 8
        // and 9 the two months as dates.
        QVector<db::Value> row(10);
        row[0] = reports::monthText(months[i]);
        for (int k = 0; k < 3; ++k) {
            row[1 + k] = cur[i][k].toDouble();
            total[k] += cur[i][k];
        }
        if (i < previous.size()) {
            row[4] = reports::monthText(previous[i]);
            for (int k = 0; k < 3; ++k) {
                row[5 + k] = prev[i][k].toDouble();
                total1[k] += prev[i][k];
            }
            row[9] = db::Value(previous[i]);
        } else {
            // A row without a partner keeps zeros in its amount cells, so those columns stay
            // numeric, while the month text is empty and the date null.
            row[4] = QString();
            for (int k = 0; k < 3; ++k)
                row[5 + k] = 0.0;
            row[9] = db::Value::null();
        }
        row[8] = db::Value(months[i]);
        out.months.rows.push_back(row);
    }
    // The totals leave fixed decimals only here, after the last addition.
    out.omzet = total[0].toDouble();
    out.inkopen = total[1].toDouble();
    out.kosten = total[2].toDouble();
    out.omzet1 = total1[0].toDouble();
    out.inkopen1 = total1[1].toDouble();
    out.kosten1 = total1[2].toDouble();
    return out;
}

} // namespace reports::analysis
