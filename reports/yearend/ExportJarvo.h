#pragma once
// The trial-balance export for annual-accounts software: one line per account with its balance
// over a whole year, "JARVO.txt" in fixed columns with a decimal point or "FIRST.txt" with tabs
// and the regional separator, Windows-1252 with CR LF. Widget-free; throws db::Error.
#include <QString>

namespace db { class Connection; }

namespace reports {

enum class ExportLayout { Jarvo, First };

QString RegelJARVO(double rekeningnr, const QString& omschrijving, double saldo, int width);
QString RegelFIRST(double rekeningnr, const QString& omschrijving, double saldo, int width, bool decimalComma);

// Writes the year's file into `folder` (beside, then put in place once complete); returns its
// name. An amount wider than its column refuses the whole export and leaves an older file alone.
QString exportTrialBalance(db::Connection& c, int boekjaar, ExportLayout layout, const QString& folder,
                           int lengteRekeningnr, bool decimalComma);

} // namespace reports
