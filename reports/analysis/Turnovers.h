#pragma once
// The monthly turnovers without a window: for every booking month of a year the turnover,
// purchases and costs booked on three account ranges in the four journal families, beside the
// same totals of the previous defined year's month at the same position.
#include "platform/report/Report.h"

#include <QDate>
#include <QString>
#include <optional>

namespace db { class Connection; }

namespace reports::analysis {

// The six range fields, in the dialog's order.
enum RangeField { VanOmzet, TotOmzet, VanInkopen, TotInkopen, VanKosten, TotKosten, RangeFieldCount };

struct TurnoverRanges {
    QString field[RangeFieldCount];
};

// The defaults, each cut to the account-number length.
TurnoverRanges defaultRanges(int lengteRekeningnr);
// Every field padded with "0" (or cut) to the account-number length, as the computation uses them.
TurnoverRanges paddedRanges(const TurnoverRanges& r, int lengteRekeningnr);

struct RangeRefusal {
    QString text, title;
};
// The class check on leaving a range field: turnover fields must begin with "7", purchase and
// cost fields with "6". Nothing when the text passes.
std::optional<RangeRefusal> checkRangeField(RangeField f, const QString& text);

// The month set (columns Boekmaand, Omzet, Inkopen, Kosten, Boekmaand1, Omzet1, Inkopen1,
// Kosten1, dtBoekmaand, dtBoekmaand1; one row per month of the chosen year) and the six year
// totals (the sums of the amount columns, unrounded).
struct MonthTurnovers {
    report::Table months;
    int boekjaar = 0;
    int vorigBoekjaar = 0;              // 0: none
    double omzet = 0, inkopen = 0, kosten = 0;
    double omzet1 = 0, inkopen1 = 0, kosten1 = 0;
};

// The year box as a year: nothing when it holds no whole number.
std::optional<int> readYear(const QString& text);

// The defined years, ascending.
QVector<int> definedYears(db::Connection& c);

// Computes the month set of `boekjaar` over the padded ranges. An account counts in every range
// that holds it: class 7 with credit minus debit, class 6 with debit minus credit, in every
// journal family alike. Months pair by position with the highest defined year below the chosen
// one. Throws db::Error.
MonthTurnovers computeMonthTurnovers(db::Connection& c, int boekjaar, const TurnoverRanges& padded, int lengteRekeningnr);

} // namespace reports::analysis
