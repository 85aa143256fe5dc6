/*
 * Computes a depreciation table year by year and carries a manual change through it.
 * ComputeSchedule and CarryDepreciation both work on positive amounts: a negative schedule is
 * turned positive first and its rows are negated again at the end. While they run, a row's
 * residual is its book value less its depreciation, and that residual is the next row's book
 * value. ChangeResidual sets residuals without restoring that link. A remainder of at most one
 * currency unit gets no row of its own.
 */
#include "journals/investments/Schedule.h"

#include <algorithm>
#include <cmath>

namespace investments {

using core::Money;
using core::RoundPolicy;

namespace {

constexpr int kMaxRows = 99;

// A year missing from the list, or listed without months, counts as a full 12, so years past the
// last defined one are not scaled.
int monthsOf(const QVector<FiscalYear>& years, int boekjaar)
{
    for (const FiscalYear& y : years)
        if (y.boekjaar == boekjaar)
            return y.maanden > 0 ? y.maanden : 12;
    return 12;
}

Money linear(const Money& v, const Basis& b)
{
    return b.percentage ? v.percent(b.percent, RoundPolicy::HalfEven) : v.scaled(1, b.aantalJaar, RoundPolicy::HalfEven);
}

Money degressive(const Money& book, const Basis& b)
{
    return b.percentage ? book.percent(2 * b.percent, RoundPolicy::HalfEven) : book.scaled(2, b.aantalJaar, RoundPolicy::HalfEven);
}

} // namespace

Schedule ComputeSchedule(const ScheduleInput& in, const QVector<FiscalYear>& years)
{
    Schedule out;
    if (in.basis.isZero())
        return out;
    const int dec = in.aanschafwaarde.decimals();
    // One whole currency unit at the dossier's decimals: with 2 decimals that is 100 units, or
    // 1.00.
    const Money one = Money::fromUnits(qint64(std::pow(10, dec)), dec);
    const Money v = in.aanschafwaarde.isNegative() ? -in.aanschafwaarde : in.aanschafwaarde;
    Money book = v;

    int s = in.startjaar;
    int at = -1;   // position in the defined years, -1 when not standing on one
    if (!years.isEmpty()) {
        at = 0;
        // A start year before the first defined one is kept and counted up until the list is
        // reached; a later one that is not in the list falls back to the first defined year. With
        // 2020 and 2021 defined, 2018 runs 2018, 2019, 2020, 2021, while 2025 starts at 2020.
        if (s > years.first().boekjaar) {
            const auto it = std::find_if(years.begin(), years.end(), [&](const FiscalYear& y) { return y.boekjaar == s; });
            if (it != years.end())
                at = int(it - years.begin());
            else
                s = years.first().boekjaar;
        }
    }

    const Money lin = linear(v, in.basis);
    for (int j = 1; j <= kMaxRows; ++j) {
        const int m = monthsOf(years, s);
        // Degressive takes double the rate on the book value, but at least the linear amount: 1000
        // over 5 years gives 400, 240, then 200 because 144 is less, and last the 160 left.
        Money a = in.methode == Methode::Degressief ? std::max(degressive(book, in.basis), lin) : lin;
        // Pro rata replaces the month scaling of the first row; the two are not combined. Other
        // rows follow their months: a year of 18 takes 18/12.
        if (j == 1 && in.proRata)
            a = a.scaled(in.proRata->dagen, in.proRata->dagenBoekjaar, RoundPolicy::HalfEven);
        else if (m != 12)
            a = a.scaled(m, 12, RoundPolicy::HalfEven);
        if (a > book)
            a = book;
        Money r = book - a;
        // 1000.00 over 3 years: the third 333.33 would leave 0.01, so that year takes 333.34 and
        // the table closes at zero.
        if (r <= one) {
            a += r;
            r = Money::zero(dec);
        }
        out.push_back({s, book, a, r});
        if (r <= Money::zero(dec))
            break;
        ++s;
        // Steps to the next defined year, which jumps a gap; once the list is used up the years
        // count on by one.
        if (at >= 0 && at < years.size() && s > years[at].boekjaar) {
            ++at;
            if (at < years.size())
                s = years[at].boekjaar;
        }
        book = r;
    }
    if (in.aanschafwaarde.isNegative())
        for (ScheduleRow& row : out) {
            row.boekwaarde = -row.boekwaarde;
            row.afschrijvingswaarde = -row.afschrijvingswaarde;
            row.restwaarde = -row.restwaarde;
        }
    return out;
}

std::optional<ProRata> ProRataForDocument(const QDate& datum, const FiscalYear& year)
{
    const qint64 y = year.days();
    if (y <= 0 || !datum.isValid())
        return std::nullopt;
    // The document's own day counts: the last day of the year gives 1, and 1 July of a calendar
    // year gives 184.
    const qint64 d = std::clamp<qint64>(datum.daysTo(year.lastDay()) + 1, 0, y);
    return ProRata{d, y};
}

namespace {

// -1 for a schedule of a negative acquisition value: its first book value that is not 0.
int scheduleSign(const Schedule& rows)
{
    for (const ScheduleRow& r : rows)
        if (!r.boekwaarde.isZero())
            return r.boekwaarde.isNegative() ? -1 : 1;
    return 1;
}

void negate(Schedule& rows)
{
    for (ScheduleRow& r : rows) {
        r.boekwaarde = -r.boekwaarde;
        r.afschrijvingswaarde = -r.afschrijvingswaarde;
        r.restwaarde = -r.restwaarde;
    }
}

// The carry of a schedule that runs down from a positive value.
std::optional<Money> carryDown(Schedule& rows, int index, int decimals)
{
    const Money zero = Money::zero(decimals);
    const Money one = Money::fromUnits(qint64(std::pow(10, decimals)), decimals);
    std::optional<Money> typed;
    bool exhausted = false;
    ScheduleRow& changed = rows[index];
    changed.noDepreciation = false;
    if (changed.afschrijvingswaarde > changed.boekwaarde) {
        // no schedule goes past zero: the year takes what is left
        typed = changed.afschrijvingswaarde;
        changed.afschrijvingswaarde = changed.boekwaarde;
    }
    Money r = changed.boekwaarde - changed.afschrijvingswaarde;
    if (r <= zero) {
        r = zero;
        exhausted = true;
    }
    changed.restwaarde = r;

    int handled = 0;
    for (int i = index + 1; i < rows.size(); ++i) {
        ScheduleRow& row = rows[i];
        row.boekwaarde = r;
        if (exhausted) {
            row.boekwaarde = row.afschrijvingswaarde = row.restwaarde = zero;
            row.noDepreciation = false;
        } else if (!row.noDepreciation && row.boekwaarde >= row.afschrijvingswaarde) {
            r = row.boekwaarde - row.afschrijvingswaarde;
            if (r < zero) {
                r = zero;
                exhausted = true;
            }
            row.restwaarde = r;
        } else {
            // The row's own depreciation exceeds what is left, or it is an added row without one:
            // it takes the whole balance and closes the table.
            row.afschrijvingswaarde = row.boekwaarde;
            row.restwaarde = zero;
            row.noDepreciation = false;
            r = zero;
            exhausted = true;
        }
        ++handled;
        // Four rows of 250 with the first changed to 100 leave 150 after the last, so a row is
        // added. The loop rereads rows.size() and therefore carries that row next, where it takes
        // the 150. push_back may move the rows, so `row` must not be used after it.
        if (i == rows.size() - 1 && r > one && handled < 100) {
            ScheduleRow extra;
            extra.boekjaar = row.boekjaar + 1;
            extra.boekwaarde = extra.afschrijvingswaarde = extra.restwaarde = zero;
            extra.noDepreciation = true;
            rows.push_back(extra);
        }
    }
    return typed;
}

} // namespace

std::optional<Money> CarryDepreciation(Schedule& rows, int index, int decimals)
{
    if (index < 0 || index >= rows.size())
        return std::nullopt;
    // A schedule of a negative value runs up to zero: it is carried as its mirror image, so
    // that "past zero" means the same on both sides.
    const int sign = scheduleSign(rows);
    if (sign < 0)
        negate(rows);
    std::optional<Money> typed = carryDown(rows, index, decimals);
    if (sign < 0) {
        negate(rows);
        if (typed)
            typed = -*typed;
    }
    return typed;
}

void ChangeResidual(Schedule& rows, int index, const core::Money& restwaarde)
{
    if (index < 0 || index >= rows.size())
        return;
    // Book values and depreciations stay as they are, in this row and the later ones.
    rows[index].restwaarde = restwaarde;
    if (restwaarde.isZero())
        for (int i = index + 1; i < rows.size(); ++i)
            rows[i].restwaarde = restwaarde;
}

} // namespace investments
