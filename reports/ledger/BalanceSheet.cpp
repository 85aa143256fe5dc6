/*
 * Turns ledger account totals into the amounts of the balance sheet. balanceSheetTotals fetches
 * the sums for a range of months, and balanceSheet runs them through a rule table that picks an
 * account's slots by the first digits of its number. Rules and result are tied together by the
 * label list: a label's position there is its index in the amounts, and slotIndex finds it. The
 * two steps share no state, so totals from elsewhere can be sorted as well.
 */
#include "reports/ledger/BalanceSheet.h"

#include "platform/db/Connection.h"
#include "reports/ledger/PostingQuery.h"

#include <QDate>
#include <functional>

namespace reports {

const std::array<const char*, kSlots>& balanceSheetSlots()
{
    // The position of a label is its index in the result of balanceSheet: "20/58" is 0 and "492/3"
    // is 66. Moving a label moves its amount for whoever reads the array by number.
    static const std::array<const char*, kSlots> s = {
        "20/58", "20/28", "20",    "21",    "22/27", "22",   "23",    "24",    "25",   "26",   "27",    "28",
        "29/58", "29",    "290",   "291",   "3",     "30/36", "37",   "40/41", "40",   "41",   "50/53", "54/58",
        "490/1", "10/49", "10/15", "10",    "100",   "101",  "11",    "12",    "13",   "130",  "131",   "1310",
        "1311",  "132",   "133",   "140",   "141",   "15",   "16",    "160/5", "168",  "17/49", "17",   "170/4",
        "172/3", "174/0", "175",   "176",   "178/9", "42/48", "42",   "43",    "430/8", "439",  "44",    "441",
        "440/4", "45",    "450/3", "454/9", "46",    "47/48", "492/3"};
    return s;
}

// Linear search on the exact text. A caller that indexes with the answer must pass a label from
// the list, because -1 turned into size_t points far outside the array.
int slotIndex(const char* label)
{
    const auto& s = balanceSheetSlots();
    for (int i = 0; i < kSlots; ++i)
        if (qstrcmp(s[size_t(i)], label) == 0)
            return i;
    return -1;
}

namespace {

// The test sees the first two, three and four characters of an account number. The asset flag
// gives the sign: debit minus credit when true, credit minus debit when false. The targets name
// the detail slot together with its subtotals and grand total, since no total is summed up
// afterwards.
struct Rule {
    std::function<bool(const QString& p2, const QString& p3, const QString& p4)> test;
    bool asset;
    std::vector<const char*> targets;
};

// Both ends count. The comparison is on text, which agrees with number order for digits of equal
// length; "16" sorts before "160", so an account number too short for the prefix falls outside.
bool between(const QString& v, const char* a, const char* b) { return v >= QLatin1String(a) && v <= QLatin1String(b); }

const std::vector<Rule>& rules()
{
    using S = const QString&;
    // The first match wins, so a narrow rule must stand before the wide one that also covers it:
    // 439 before the rest of 43, 441 before 440 to 444, 450 to 453 before the rest of 45, 172 and
    // 173 before 170 to 174. Swapped, 441000 would land in "440/4" and "441" would stay 0.
    static const std::vector<Rule> r = {
        {[](S p2, S, S) { return p2 == "20"; }, true, {"20/58", "20/28", "20"}},
        {[](S p2, S, S) { return p2 == "21"; }, true, {"20/58", "20/28", "21"}},
        {[](S p2, S, S) { return p2 == "22"; }, true, {"20/58", "20/28", "22/27", "22"}},
        {[](S p2, S, S) { return p2 == "23"; }, true, {"20/58", "20/28", "22/27", "23"}},
        {[](S p2, S, S) { return p2 == "24"; }, true, {"20/58", "20/28", "22/27", "24"}},
        {[](S p2, S, S) { return p2 == "25"; }, true, {"20/58", "20/28", "22/27", "25"}},
        {[](S p2, S, S) { return p2 == "26"; }, true, {"20/58", "20/28", "22/27", "26"}},
        {[](S p2, S, S) { return p2 == "27"; }, true, {"20/58", "20/28", "22/27", "27"}},
        {[](S p2, S p3, S) { return p2 == "28" && between(p3, "280", "288"); }, true, {"20/58", "20/28", "28"}},
        {[](S, S p3, S) { return p3 == "290"; }, true, {"20/58", "29/58", "29", "290"}},
        {[](S, S p3, S) { return p3 == "291"; }, true, {"20/58", "29/58", "29", "291"}},
        {[](S p2, S, S) { return between(p2, "30", "36"); }, true, {"20/58", "29/58", "3", "30/36"}},
        {[](S p2, S, S) { return p2 == "37"; }, true, {"20/58", "29/58", "3", "37"}},
        {[](S p2, S, S) { return p2 == "40"; }, true, {"20/58", "29/58", "40/41", "40"}},
        {[](S p2, S, S) { return p2 == "41"; }, true, {"20/58", "29/58", "40/41", "41"}},
        {[](S p2, S, S) { return between(p2, "50", "53"); }, true, {"20/58", "29/58", "50/53"}},
        {[](S p2, S, S) { return between(p2, "54", "58"); }, true, {"20/58", "29/58", "54/58"}},
        {[](S, S p3, S) { return p3 == "490" || p3 == "491"; }, true, {"20/58", "29/58", "490/1"}},
        {[](S, S p3, S) { return p3 == "100"; }, false, {"10/49", "10/15", "10", "100"}},
        {[](S, S p3, S) { return p3 == "101"; }, false, {"10/49", "10/15", "10", "101"}},
        {[](S p2, S, S) { return p2 == "11"; }, false, {"10/49", "10/15", "11"}},
        {[](S p2, S, S) { return p2 == "12"; }, false, {"10/49", "10/15", "12"}},
        {[](S, S p3, S) { return p3 == "130"; }, false, {"10/49", "10/15", "13", "130"}},
        {[](S, S, S p4) { return p4 == "1310"; }, false, {"10/49", "10/15", "13", "131", "1310"}},
        {[](S, S, S p4) { return p4 == "1311"; }, false, {"10/49", "10/15", "13", "131", "1311"}},
        {[](S, S p3, S) { return p3 == "132"; }, false, {"10/49", "10/15", "13", "132"}},
        {[](S, S p3, S) { return p3 == "133"; }, false, {"10/49", "10/15", "13", "133"}},
        {[](S, S p3, S) { return p3 == "140"; }, false, {"10/49", "10/15", "140"}},
        {[](S, S p3, S) { return p3 == "141"; }, false, {"10/49", "10/15", "141"}},
        {[](S p2, S, S) { return p2 == "15"; }, false, {"10/49", "10/15", "15"}},
        {[](S, S p3, S) { return between(p3, "160", "165"); }, false, {"10/49", "16", "160/5"}},
        {[](S, S p3, S) { return p3 == "168"; }, false, {"10/49", "16", "168"}},
        {[](S, S p3, S) { return p3 == "172" || p3 == "173"; }, false, {"10/49", "17/49", "17", "170/4", "172/3"}},
        {[](S, S p3, S) { return between(p3, "170", "174"); }, false, {"10/49", "17/49", "17", "170/4", "174/0"}},
        {[](S, S, S p4) { return p4 == "1750" || p4 == "1751"; }, false, {"10/49", "17/49", "17", "175"}},
        {[](S, S p3, S) { return p3 == "176"; }, false, {"10/49", "17/49", "17", "176"}},
        {[](S, S p3, S) { return p3 == "178" || p3 == "179"; }, false, {"10/49", "17/49", "17", "178/9"}},
        {[](S p2, S, S) { return p2 == "42"; }, false, {"10/49", "17/49", "42/48", "42"}},
        {[](S p2, S p3, S) { return p2 == "43" && p3 == "439"; }, false, {"10/49", "17/49", "42/48", "43", "439"}},
        {[](S p2, S, S) { return p2 == "43"; }, false, {"10/49", "17/49", "42/48", "43", "430/8"}},
        {[](S, S p3, S) { return p3 == "441"; }, false, {"10/49", "17/49", "42/48", "44", "441"}},
        {[](S, S p3, S) { return between(p3, "440", "444"); }, false, {"10/49", "17/49", "42/48", "44", "440/4"}},
        {[](S p2, S p3, S) { return p2 == "45" && between(p3, "450", "453"); }, false, {"10/49", "17/49", "42/48", "45", "450/3"}},
        {[](S p2, S, S) { return p2 == "45"; }, false, {"10/49", "17/49", "42/48", "45", "454/9"}},
        {[](S p2, S, S) { return p2 == "46"; }, false, {"10/49", "17/49", "42/48", "46"}},
        {[](S p2, S, S) { return p2 == "47" || p2 == "48"; }, false, {"10/49", "17/49", "42/48", "47/48"}},
        {[](S, S p3, S) { return p3 == "492" || p3 == "493"; }, false, {"10/49", "17/49", "492/3"}},
    };
    return r;
}

} // namespace

std::array<double, kSlots> balanceSheet(const QVector<AccountTotal>& rows)
{
    std::array<double, kSlots> s{};
    // The rules name their slots by label; resolve them once.
    static const std::vector<std::vector<int>> slotsOf = [] {
        // Entry i holds the slots of rule i, so both lists must keep the same order and length.
        std::vector<std::vector<int>> out;
        for (const Rule& r : rules()) {
            std::vector<int> v;
            for (const char* l : r.targets)
                v.push_back(slotIndex(l));
            out.push_back(v);
        }
        return out;
    }();
    for (const AccountTotal& a : rows) {
        const QString p2 = a.rekeningnr.left(2), p3 = a.rekeningnr.left(3), p4 = a.rekeningnr.left(4);
        const auto& rs = rules();
        for (size_t i = 0; i < rs.size(); ++i) {
            // An account that no rule matches, such as 600000, adds nothing to the sheet.
            if (!rs[i].test(p2, p3, p4))
                continue;
            // Account 172000 with debit 100 and credit 600 gives 500, which goes into "10/49",
            // "17/49", "17", "170/4" and "172/3". A balance on the other side is negative and
            // lowers the same slots.
            const double amount = rs[i].asset ? a.debet - a.credit : a.credit - a.debet;
            for (int slot : slotsOf[i])
                s[size_t(slot)] += amount;
            // Without this, 172000 would also match the rule for 170 to 174 and count twice in
            // "10/49".
            break;
        }
    }
    // A cash overdraft is a debt to the bank.
    const int cash = slotIndex("54/58");
    // The test is on the sum of the 54 to 58 accounts, so it has to wait for the end of the loop.
    // An overdrawn account is first set off against the others: -300 and 500 give 200, and nothing
    // moves.
    if (s[size_t(cash)] < 0) {
        const double overdraft = -s[size_t(cash)];
        for (const char* l : {"10/49", "17/49", "42/48", "43", "430/8"})
            s[size_t(slotIndex(l))] += overdraft;
        // The negative cash had already lowered these two asset totals, so this takes it out
        // again. With cash at -300 and other assets of 1000, "20/58" goes from 700 to 1000 while
        // "10/49" rises by 300: both sides grow by the same amount.
        for (const char* l : {"20/58", "29/58"})
            s[size_t(slotIndex(l))] += overdraft;
        s[size_t(cash)] = 0;
    }
    return s;
}

QVector<AccountTotal> balanceSheetTotals(db::Connection& c, const QDate& van, const QDate& tot)
{
    PostingFilter f;
    lookUpOpeningJournals(c, f);
    f.vanMaand = van;
    f.totMaand = tot;
    // Every account with bookings: no range.
    f.vanRekeningnr = QString();
    // In plain text order this sorts after an account number of up to eight digits, so the upper
    // end cuts none of them off.
    f.totRekeningnr = QString(8, QLatin1Char('9')) + QLatin1Char('z');
    QVector<AccountTotal> out;
    // An account may come back in several rows. They need no merging here, because balanceSheet
    // adds row by row.
    for (const AccountSums& a : accountSums(c, f))
        out.push_back({a.rekeningnr, a.debet, a.credit});
    return out;
}

} // namespace reports
