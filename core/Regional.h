#pragma once
// The program's own number and date conventions, the same on every desktop, and the working
// date (today at start).
#include "platform/db/Value.h"

#include <QDate>
#include <QString>

namespace core {

// A Belgian bookkeeping program reads and shows amounts and dates the Belgian way whatever
// language the desktop speaks: a decimal comma (the amount reader also takes a point), dates
// day first "dd-MM-yyyy" and months "MM-yyyy" in fields and lists alike. Sets
// gstrMaandFormaat, gstrMaandMasker, gstrMaandLeeg, gstrDatumFormaat, gstrDatumMasker,
// gstrDatumScheidingsteken, gblnDecimaleKomma and gdteDatum = today; Qt's default locale
// becomes Belgian Dutch and the C library's numbers the C form, so no library reads or writes
// a number the desktop's way.
void SetRegionalFormats();

// A date text as the one date reader takes it (ui::parseDate: "15-12-2026", "15-12-26",
// "151226", ISO "2026-12-15"); invalid QDate otherwise. A Date or DateTime value converts
// directly.
QDate ToDate(const db::Value& v);
// A date written in gstrDatumFormaat.
QString FormatDatum(const QDate& d);

} // namespace core
