#pragma once
// Storing a declaration again replaces only the one still waiting: a processed (filed)
// listing keeps its row and its lines, a processed return of a quarter its boxes. Shared by
// the file and the server tests; the books and the dossier and accountant rows are the
// caller's (listtest::customerYear and intraQuarter).
#include "platform/db/Connection.h"
#include "vat/filing/Handover.h"
#include "vat/filing/Stores.h"

#include <functional>
#include <gtest/gtest.h>

namespace filetest {

struct Stored {
    qint64 id = 0;
    QString comment;
    qint64 lines = 0;                      // listing lines, or the D54 of a return
};

inline QVector<Stored> storedOf(vat::filing::Soort s)
{
    using vat::filing::Soort;
    db::Connection side(vat::filing::Omgeving::huidig(s, 0).side);
    const QString table = vat::filing::TableOf(s);
    const QString count = s == Soort::Aangifte
        ? QStringLiteral("D54")
        : QStringLiteral("(SELECT COUNT(*) FROM %1Detail WHERE %1Detail.%1ID = %1.%1ID)").arg(table);
    QVector<Stored> out;
    for (db::Recordset r = side.query(QStringLiteral("SELECT %1ID, Comment, %2 FROM %1 ORDER BY %1ID").arg(table, count)); !r.eof();
         r.moveNext())
        out << Stored{r.value(0).toLong(), r.value(1).toString(), qint64(r.value(2).toDouble())};
    return out;
}

inline void markProcessed(vat::filing::Soort s, qint64 id)
{
    db::Connection side(vat::filing::Omgeving::huidig(s, 0).side);
    side.execute(QStringLiteral("UPDATE %1 SET Verwerkt = -1 WHERE %1ID = ?").arg(vat::filing::TableOf(s)), {id});
}

inline void processedDeclarationsStay()
{
    using namespace vat::filing;
    const struct {
        const char* what;
        Soort soort;
        std::function<Opgeslagen(const QString& comment)> store;
    } kinds[] = {
        {"customer listing 2024", Soort::Listing,
         [](const QString& comment) { return StoreListing(Omgeving::huidig(Soort::Listing, 0), 2024, 250, comment, {}); }},
        {"intra-community listing Q2 2024", Soort::Intralisting,
         [](const QString& comment) {
             return StoreIntralisting(Omgeving::huidig(Soort::Intralisting, 0), QDate(2024, 4, 1), QDate(2024, 6, 1), comment, {});
         }},
        {"return of Q2 2024", Soort::Aangifte, [](const QString& comment) {
             AangifteInvoer in;
             for (int i = 0; i <= 91; ++i) {
                 in.rooster << QString();
                 in.bedrag << QString();
             }
             in.rooster[54] = QStringLiteral("54");
             in.bedrag[54] = comment == QLatin1String("gefiled") ? QStringLiteral("210") : QStringLiteral("315");
             in.van = QDate(2024, 4, 1);
             in.tot = QDate(2024, 6, 1);
             in.comment = comment;
             return StoreAangifte(Omgeving::huidig(Soort::Aangifte, 0), in);
         }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        const Opgeslagen filed = k.store(QStringLiteral("gefiled"));
        ASSERT_GT(filed.id, 0);
        const QVector<Stored> before = storedOf(k.soort);
        ASSERT_EQ(before.size(), 1);
        ASSERT_GT(before[0].lines, 0);
        markProcessed(k.soort, filed.id);
        // Stored again, twice: the processed one stays whole, the second replaces the first.
        const Opgeslagen again = k.store(QStringLiteral("opnieuw"));
        const Opgeslagen third = k.store(QStringLiteral("derde"));
        EXPECT_NE(again.id, filed.id);
        const QVector<Stored> after = storedOf(k.soort);
        ASSERT_EQ(after.size(), 2);
        EXPECT_EQ(after[0].id, filed.id);
        EXPECT_EQ(after[0].comment, "gefiled");
        EXPECT_EQ(after[0].lines, before[0].lines);
        EXPECT_EQ(after[1].id, third.id);
        EXPECT_EQ(after[1].comment, "derde");
    }
}

} // namespace filetest
