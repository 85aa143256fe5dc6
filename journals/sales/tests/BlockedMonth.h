#pragma once
// A case both invoice journals share, on either engine: `Books` of the journal's tests (year
// 2024, January blocked), documents numbered from `nr` in the journal's `table` ("Verkoopboek",
// "Inkoopboek"), and `state`, everything a save may change.
#include "journals/sales/Posting.h"
#include "platform/db/Connection.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace salestest {

// A change takes its document out of its stored month only when that month is open: one
// blocked when the window read its months, or blocked since by another workstation, keeps it.
template <typename Books, typename State>
void blockedMonthKeepsItsDocuments(db::Connection& c, const Books& b, const char* table, int nr, const std::function<State()>& state)
{
    const QString monthOf = QStringLiteral("SELECT BoekmaandenID FROM %1Master WHERE %1MasterID = ?").arg(QLatin1String(table));
    auto jan = b.invoice(nr);
    const qint32 janID = b.saved(jan);
    c.execute(QStringLiteral("UPDATE %1Master SET BoekmaandenID = ? WHERE %1MasterID = ?").arg(QLatin1String(table)),
              {b.months[0].BoekmaandenID, janID});
    auto mar = b.invoice(nr + 1);
    const qint32 marID = b.saved(mar);
    c.execute(QStringLiteral("UPDATE Boekmaanden SET Afgesloten = ? WHERE BoekmaandenID = ?"),
              {c.dialect().trueValue(), b.months[2].BoekmaandenID});
    const State before = state();

    const struct {
        decltype(jan) doc;
        sales::Melding refusal;
    } cases[] = {
        {jan, {QStringLiteral("Deze boekingsmaand is reeds afgesloten"), QStringLiteral("ActieveBoekmaand"), sales::Icon::Critical}},
        {mar, {QStringLiteral("Boekingsmaand 03-2024 werd intussen op een andere werkpost afgesloten; er werd niets opgeslagen."),
               QStringLiteral("Opslaan"), sales::Icon::Critical}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.doc.factuurnr.toStdString());
        auto moved = k.doc;
        moved.boekmaand = QStringLiteral("04-2024");
        moved.bedrag = QStringLiteral("242");
        moved.lijnen[0].bedrag = 221;
        EXPECT_EQ(b.save(moved).meldingen, QVector<sales::Melding>{k.refusal});
        EXPECT_EQ(state(), before);
    }
    EXPECT_EQ(c.scalar(monthOf, {janID}).toLong(), b.months[0].BoekmaandenID);

    // Open again, March lets its document go.
    c.execute(QStringLiteral("UPDATE Boekmaanden SET Afgesloten = 0 WHERE BoekmaandenID = ?"), {b.months[2].BoekmaandenID});
    mar.boekmaand = QStringLiteral("04-2024");
    b.saved(mar);
    EXPECT_EQ(c.scalar(monthOf, {marID}).toLong(), b.months[3].BoekmaandenID);
}

} // namespace salestest
