#pragma once
// The year the posting tests book in, written the same way on both engines: 2024 with its
// twelve months, and the posting context on it as the program takes it when a posting starts.
// Header-only: the tests that include this link core.
#include "core/Globals.h"
#include "core/posting/Context.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QVector>
#include <optional>

namespace testsupport {

// The year's next sales and purchase invoice numbers.
struct InvoiceCounters {
    int sales = 1, purchase = 1;
};

struct PostingYear {
    qint64 id = 0;                          // BoekjarenID
    QVector<core::BoekmaandRij> months;     // January first
};

// The year, its month `closedMonth` (1-12, 0: none) blocked, its counters left empty when none are given.
inline PostingYear addPostingYear(db::Connection& c, int closedMonth = 0, std::optional<InvoiceCounters> counters = std::nullopt)
{
    PostingYear y;
    y.id = counters ? c.insertReturningKey(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten, Actueelnr_Verkoopfacturen, "
                                                          "Actueelnr_Inkoopfacturen) VALUES (2024, 0, ?, ?)"),
                                           {counters->sales, counters->purchase})
                    : c.insertReturningKey(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2024, 0)"));
    for (int m = 1; m <= 12; ++m) {
        const bool closed = m == closedMonth;
        const qint64 id = c.insertReturningKey(QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, ?)"),
                                               {y.id, db::Value(QDate(2024, m, 1)), closed ? c.dialect().trueValue() : 0});
        y.months.push_back({2024, qint32(id), QDate(2024, m, 1), closed});
    }
    return y;
}

// The posting context on `months` of 2024, two decimals, the dossier core::g points at.
inline engine::DossierContext postingContext(const QVector<core::BoekmaandRij>& months)
{
    engine::DossierContext ctx;
    ctx.connectionString = core::g.gstrConnection;
    ctx.decimals = 2;
    ctx.boekjaar = 2024;
    ctx.boekmaanden = months;
    ctx.lengteRekeningnr = 6;
    return ctx;
}

} // namespace testsupport
