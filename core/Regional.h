#pragma once
// Day-first date and month formats with the system's date separator, the decimal-comma
// flag, and the working date (today at start).
#include "platform/db/Value.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace core {

// Sets gstrMaandFormaat, gstrMaandMasker, gstrMaandLeeg, gstrDatumFormaat, gstrDatumMasker,
// gstrDatumScheidingsteken from the separator of the locale's short date ("/" then ".",
// else "-"), gblnDecimaleKomma from how the locale writes 1.99, and gdteDatum = today.
void SetRegionalFormats(const QLocale& locale = QLocale::system());

// Date text in the program's day-first format with the current separator (as a masked
// date field delivers it: "15-12-2026"), or ISO "2026-12-15"; invalid QDate otherwise.
// A Date or DateTime value converts directly.
QDate ToDate(const db::Value& v);
// A date written in gstrDatumFormaat.
QString FormatDatum(const QDate& d);

} // namespace core
