#pragma once
// The final balance sheet: the account totals of a period sorted into the 67 amounts of the
// Belgian annual-accounts model. Widget-free.
#include <QDate>
#include <QString>
#include <QVector>
#include <array>

namespace db { class Connection; }

namespace reports {

constexpr int kSlots = 67;

// The slots' labels in the order they are written ("20/58", "20/28", ... "492/3").
const std::array<const char*, kSlots>& balanceSheetSlots();
int slotIndex(const char* label);          // -1 when unknown

struct AccountTotal {
    QString rekeningnr;
    double debet = 0, credit = 0;
};

// One forward pass: the first rule an account matches decides; a negative cash total moves to
// the liabilities. Amounts are not rounded.
std::array<double, kSlots> balanceSheet(const QVector<AccountTotal>& rows);

// The totals of every account with bookings from the first month `van` to the last month `tot`
// (first days), one row per journal branch as the posting rules give them. Throws db::Error.
QVector<AccountTotal> balanceSheetTotals(db::Connection& c, const QDate& van, const QDate& tot);

} // namespace reports
