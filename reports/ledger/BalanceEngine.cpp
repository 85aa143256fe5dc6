/*
 * Turns a period of months and an account range into a sorted in-memory table of debit, credit and
 * balance per account, optionally beside an earlier period. Preparation parses the months, pads
 * the account bounds and fills one posting filter per period; reading then sums the postings
 * through those filters and merges both results into one row per account. The filters and the
 * comparison flag carry state between the two steps, so inputs changed after preparation have no
 * effect on the filters until it runs again.
 */
#include "reports/ledger/BalanceEngine.h"

#include "core/DateControls.h"
#include "core/Globals.h"
#include "core/Rounding.h"
#include "reports/ledger/MonthText.h"

#include <QHash>

namespace reports {

const QString BalanceEngine::kNoComparablePeriod = QStringLiteral("Er is GEEN vergelijkbare periode in vorig jaar");

// Both settings are copied at construction; an existing engine does not follow later changes to
// the globals.
BalanceEngine::BalanceEngine() : lengteRekeningnr(core::g.gintLengteRekeningnr), decimalen(core::g.gintDecimalen) {}

QVector<db::FieldDef> BalanceEngine::fields()
{
    using db::FieldType;
    return {{"Rekeningnr", FieldType::Double}, {"Omschrijving", FieldType::Text, 50}, {"Debet", FieldType::Double},
            {"Credit", FieldType::Double},     {"Saldo", FieldType::Double},          {"Debet1", FieldType::Double},
            {"Credit1", FieldType::Double},    {"Saldo1", FieldType::Double},         {"RekeningenID", FieldType::Long}};
}

bool comparablePeriod(const QVector<QDate>& months, const QDate& first, const QDate& last, QDate& first1, QDate& last1)
{
    // Counts both ends: January to March gives 3. If last is not after first, the count stays 1.
    int count = 1;
    for (QDate d = first; d < last; d = core::NextMonth(d))
        ++count;
    // Only months strictly before the period: its first month need not be a booking month.
    int end = -1;
    // The list ascends, so the last hit is the latest earlier month.
    for (int i = 0; i < months.size(); ++i)
        if (months[i] < first)
            end = i;
    if (end < 0)
        return false;
    last1 = months[end];
    // Steps back over list entries, not calendar months, so gaps are skipped. With end = 11 and
    // count = 3 the period starts at index 9; with end = 1 the index would be -1 and is held at 0,
    // giving two months.
    first1 = months[std::max(0, end - count + 1)];
    return true;
}

SqlText BalanceEngine::buildSource(db::Connection& c, const QDate& from, const QDate& to, PostingFilter& f)
{
    // Starts from an empty filter so that nothing of an earlier run remains in it.
    f = PostingFilter();
    lookUpOpeningJournals(c, f);
    // Filling the lower bound with 0 and the upper with 9 widens short entries to whole groups: at
    // length 4, 1 to 4 becomes 1000 to 4999.
    mstrVanRekeningnr = padAccount(mstrVanRekeningnr, lengteRekeningnr, QLatin1Char('0'));
    mstrTotRekeningnr = padAccount(mstrTotRekeningnr, lengteRekeningnr, QLatin1Char('9'));
    f.vanMaand = from;
    f.totMaand = to;
    f.vanRekeningnr = mstrVanRekeningnr;
    f.totRekeningnr = mstrTotRekeningnr;
    f.nultotalen = mblnNultotalen;
    if (c.dialect().isServer())
        lookUpPeriodMonths(c, f);
    return accountSumsQuery(c.dialect(), f);
}

void BalanceEngine::Initialiseer(db::Connection& c)
{
    const QDate first = monthOf(mstrVanMaand);
    const QDate last = monthOf(mstrTotMaand);
    vanMaand = first;
    totMaand = last;
    geenVergelijkbarePeriode = false;
    mstrRecordsetSource = buildSource(c, first, last, filter);
    if (!mblnJaar_1)
        return;
    QVector<QDate> months;
    db::Recordset rs = c.query(QStringLiteral("SELECT DISTINCT Boekmaanden.Boekmaand FROM Boekmaanden INNER JOIN Boekjaren "
                                              "ON Boekjaren.BoekjarenID = Boekmaanden.BoekjarenID WHERE Boekmaanden.Boekmaand <= ? "
                                              "ORDER BY Boekmaanden.Boekmaand"),
                               {db::Value(first)});
    for (; !rs.eof(); rs.moveNext())
        months << rs.value(0).toDate();
    if (!comparablePeriod(months, first, last, vanMaand1, totMaand1)) {
        geenVergelijkbarePeriode = true;
        // Clearing the flag keeps sums() away from the second query and filter, which were not
        // rebuilt here. A caller reusing the engine must set it again to ask for a comparison.
        mblnJaar_1 = false;
        return;
    }
    mstrRecordsetSource1 = buildSource(c, vanMaand1, totMaand1, filter1);
}

BalanceEngine::Sums BalanceEngine::sums(db::Connection& c) const
{
    // Without Initialiseer there is nothing to sum.
    const auto of = [&c](const SqlText& q, const PostingFilter& f) {
        // The query text serves only as a sign that preparation ran; the figures come from the
        // filter.
        if (q.sql.isEmpty())
            throw db::Error(db::err::Generic, QStringLiteral("Er is geen opdracht om uit te voeren"));
        return accountSums(c, f);
    };
    Sums s;
    s.period = of(mstrRecordsetSource, filter);
    // An empty period skips the comparison, so the result is then empty even if the earlier months
    // have postings.
    if (mblnJaar_1 && !s.period.isEmpty())
        s.previous = of(mstrRecordsetSource1, filter1);
    return s;
}

void BalanceEngine::InlezenRekeningen(db::Connection& c)
{
    const auto [period, previous] = sums(c);
    db::Recordset t(fields());
    double debet = 0, credit = 0;
    QHash<QString, db::Bookmark> rowOf;
    for (const AccountSums& a : period) {
        t.addNew();
        t.setValue("Rekeningnr", a.rekeningnr.toDouble());
        t.setValue("Omschrijving", a.omschrijving);
        t.setValue("Debet", a.debet);
        t.setValue("Credit", a.credit);
        t.setValue("Saldo", core::RoundHalfEven(a.debet - a.credit, decimalen));
        t.setValue("RekeningenID", a.rekeningenID);
        t.update();
        // Remembers each account's row so the second loop can add its figures there instead of
        // creating a duplicate.
        rowOf.insert(a.rekeningnr, t.bookmark());
        debet += a.debet;
        credit += a.credit;
    }
    for (const AccountSums& a : previous) {
        if (rowOf.contains(a.rekeningnr)) {
            t.setBookmark(rowOf.value(a.rekeningnr));
        } else {
            // Account with postings in the earlier period only: its current-period columns are
            // left unset, and the totals ignore it.
            t.addNew();
            t.setValue("Rekeningnr", a.rekeningnr.toDouble());
            t.setValue("Omschrijving", a.omschrijving);
            t.setValue("RekeningenID", a.rekeningenID);
        }
        t.setValue("Debet1", a.debet);
        t.setValue("Credit1", a.credit);
        t.setValue("Saldo1", core::RoundHalfEven(a.debet - a.credit, decimalen));
        t.update();
    }
    // The second loop appends rows at the end; sorting puts them in numeric account order.
    t.setSort(QStringLiteral("Rekeningnr"));
    // Results are assigned last, so an error thrown earlier leaves the previous table and totals
    // intact.
    RsTmp = t;
    totDebet = debet;
    totCredit = credit;
}

} // namespace reports
