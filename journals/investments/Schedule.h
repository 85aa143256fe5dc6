#pragma once
// Depreciation schedules: the rows computed from an investment's coordinates, and the carry
// of a hand-changed year into the years after it. Plain arithmetic on core::Money at the
// dossier's decimals, a half going to the even neighbour.
#include "core/Money.h"

#include <QDate>
#include <QVector>
#include <optional>

namespace investments {

struct ScheduleRow {
    int boekjaar = 0;
    core::Money boekwaarde, afschrijvingswaarde, restwaarde;
    // A row added by the carry has no depreciation of its own until it is carried.
    bool noDepreciation = false;
};
using Schedule = QVector<ScheduleRow>;

// A bookkeeping year as the schedule sees it: its number and its booking months.
struct FiscalYear {
    int boekjaar = 0;
    int maanden = 0;          // 0: no months defined (counts as 12)
    QDate eersteMaand;        // first day of its first month
    QDate laatsteMaand;       // first day of its last month
    // Last day of the year and its number of days (first and last day counted).
    QDate lastDay() const { return laatsteMaand.isValid() ? laatsteMaand.addMonths(1).addDays(-1) : QDate(); }
    qint64 days() const { return eersteMaand.isValid() ? eersteMaand.daysTo(lastDay()) + 1 : 0; }
};

enum class Methode { Lineair = 0, Degressief = 1 };

// Years or a yearly percentage; a basis of 0 computes nothing.
struct Basis {
    bool percentage = false;
    qint64 aantalJaar = 0;
    double percent = 0;
    bool isZero() const { return percentage ? percent == 0 : aantalJaar == 0; }
};

struct ProRata {
    qint64 dagen = 0;         // days to depreciate in the first year
    qint64 dagenBoekjaar = 0; // days of that year (above 0)
};

struct ScheduleInput {
    core::Money aanschafwaarde;    // at the dossier's decimals, may be negative
    Methode methode = Methode::Lineair;
    Basis basis;
    int startjaar = 0;
    std::optional<ProRata> proRata;
};

// The schedule: one row per year from the start year, at most 99 rows, skipping the years
// the list of defined years lacks between two of its years. `years` ascending by number.
// A zero basis gives no rows.
Schedule ComputeSchedule(const ScheduleInput& in, const QVector<FiscalYear>& years);

// Pro rata of an investment bought with a document dated `datum` in fiscal year `year`: the
// days from the document to the year's last day, kept within 0 and the year's days.
std::optional<ProRata> ProRataForDocument(const QDate& datum, const FiscalYear& year);

// The user typed a new depreciation in row `index`: that row and the later ones are carried
// from it, towards zero from either side (a schedule of a negative value has negative rows).
// A depreciation beyond the book value is cut to it, and the rows after are 0: then the typed
// depreciation is returned, so the user can be told.
std::optional<core::Money> CarryDepreciation(Schedule& rows, int index, int decimals);
// The user typed a new residual value in row `index`; 0 closes the schedule from there.
void ChangeResidual(Schedule& rows, int index, const core::Money& restwaarde);

} // namespace investments
