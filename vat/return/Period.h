#pragma once
// Months of a VAT return: reading a month field, counting the months of a period, the period
// a stored return declares (a month, a calendar quarter, or neither) and the period the
// printed form shows.
#include <QDate>
#include <QString>
#include <optional>

namespace vat {

// A month field's text ("03-2024" with the system date separator) as the first day of that
// month; nullopt when it is no month (unfilled, partly filled, month 0 or 13).
std::optional<QDate> ReadMaand(const QString& text);
// The text of a month in the month format.
QString MaandTekst(const QDate& d);

// The months from the first to the last, both counted; a last month before the first gives 1.
int AantalMaanden(const QDate& van, const QDate& tot);

struct Periode {
    int maand = 0;                        // 1..12 for a one-month return, else 0
    int kwartaal = 0;                     // 1..4 for a calendar quarter, else 0
    int jaar = 0;                         // the year of the first month
    bool geldig() const { return maand || kwartaal; }
};
// One month; three months that form a calendar quarter; neither otherwise.
Periode AangifteperiodeVan(const QDate& van, const QDate& tot);
// What the printed form shows: the month when both months are one, else the quarter of the
// last month as the form has always counted it (1 + month / 4, whole), with the first
// month's year. January to February prints quarter 1, February to April quarter 2.
Periode FormulierPeriode(const QDate& van, const QDate& tot);

} // namespace vat
