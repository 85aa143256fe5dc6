#pragma once
// The current bookkeeping year and the booking-month routines every journal and report uses.
// The state lives in core::g: gintBoekjaar (0 = no current year), gblnBoekjaarAfgesloten,
// garrBoekmaanden (the year's months ascending: Boekjaar, BoekmaandenID, Boekmaand,
// Afgesloten), gdteEersteBoekmaand and gdteLaatsteBoekmaand (the zero date, a null QDate,
// when there is no current year). Only SetHuidigBoekjaar writes it.
#include <QDate>
#include <QtGlobal>

namespace years {

// The zero date of a routine that has no month to give: a null QDate.
inline QDate ZeroDate() { return QDate(); }

// Makes a year current and fills the whole state. `boekjaar` 0: the highest year that has a
// month beginning on or before the working date gdteDatum (none: no current year); otherwise
// that year, when it has months (else no current year). Errors: message titled
// "SetHuidigBoekjaar", the previous state kept whole.
void SetHuidigBoekjaar(int boekjaar = 0);

// The default booking month of a new document: the latest month of the current year that
// begins on or before gdteDatum, the first month when gdteDatum lies before the year. Its
// BoekmaandenID goes to `boekmaandenID`. No current year: message titled
// "SetDefaultBoekmaand" (9: index out of range), the zero date, the output unchanged.
QDate SetDefaultBoekmaand(qint32& boekmaandenID);

// Tests a booking month (the first day of the month) against the current year's months.
// Not one of them: "Deze boekingsmaand behoort niet tot het huidige boekjaar" (critical,
// title "ActiveBoekmaand"), false, output unchanged. One of them: its BoekmaandenID goes to
// the output; when `testAfgesloten` and the month is blocked: "Deze boekingsmaand is reeds
// afgesloten" (critical, title "ActieveBoekmaand"), false. Otherwise true.
bool ActiveBoekmaand(const QDate& boekmaand, qint32& boekmaandenID, bool testAfgesloten);

// BoekjarenID of the year that holds the month (any year, not only the current one);
// 0 when no month row has that date. Errors: message titled
// "Tot_welk_boekjaar_behoort_Maand" and 0.
qint32 Tot_welk_boekjaar_behoort_Maand(const QDate& maand);

// Sets gdteEersteBoekmaand / gdteLaatsteBoekmaand from garrBoekmaanden (a year is current)
// or to the zero date. Called by SetHuidigBoekjaar.
void Eerste_en_Laatste_Boekmaand(bool jaarGevonden);

} // namespace years
