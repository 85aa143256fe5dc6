#pragma once
// The profit and loss account: the lines of the journals on accounts of classes 6 and 7 in a
// period, under the result sign (a credit positive, a debit negative: revenue positive, costs
// negative), and the concise account's twenty lines. Widget-free; throws db::Error.
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <array>

namespace reports {

struct ProfitLossRequest {
    QDate vanMaand, totMaand;               // first days of the first and the last month
    qint64 kostenplaatsenID = 0;
};

// The full account's rows: per account with lines its sum, Rekeningnr, Bedrag (result sign),
// RekeningenOmschrijving, Groep, GroepOmschrijving, Subgroep, SubgroepOmschrijving; with
// `nultotalen` every account of classes 6 and 7 also once with 0. The printout sums per
// account and shows no line, so a row per journal line would only cost memory.
db::Recordset profitLossRows(db::Connection& c, const ProfitLossRequest& r, bool nultotalen = false);
// The sums per account alone: what the concise account needs.
db::Recordset profitLossSums(db::Connection& c, const ProfitLossRequest& r);

// The concise account's lines, numbered 1 to 20 (index 0 unused).
struct ConciseProfitLoss {
    std::array<double, 21> bedrag{};
    std::array<double, 21> percent{};       // of turnover (line 1); all 0 when turnover is 0
    bool omzet = false;                     // a turnover to take percentages of
};
ConciseProfitLoss conciseProfitLoss(const db::Recordset& rows, double voorraad, double afschrijvingen, int decimals);

} // namespace reports
