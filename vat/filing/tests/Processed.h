#pragma once
// A filed (processed) declaration stays as it was filed: a later store of its period, on
// either engine, adds a new row beside it and afterwards replaces only that unprocessed one.
// Shared by the file and the server tests.
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"
#include "vat/filing/Handover.h"
#include "vat/filing/Stores.h"
#include "vat/filing/tests/Fixture.h"
#include "vat/listings/tests/Listingbooks.h"

#include <gtest/gtest.h>

namespace filetest {

// A return of the period whose boxes carry `r`, so each store writes other figures.
inline vat::filing::AangifteInvoer aangifteMet(const QDate& van, const QDate& tot, int r)
{
    vat::filing::AangifteInvoer in;
    in.rooster = {QStringLiteral("03"), QStringLiteral("54"), QStringLiteral("71")};
    in.bedrag = {QString::number(1000 * r), QString::number(210 * r), QString::number(210 * r)};
    in.van = van;
    in.tot = tot;
    return in;
}

// Everything a stored row and its lines hold.
inline QString stand(db::Connection& side, vat::filing::Soort s, qint32 id)
{
    const QString table = vat::filing::TableOf(s), key = table + QStringLiteral("ID");
    QStringList out;
    for (db::Recordset r = side.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {id}); !r.eof(); r.moveNext())
        for (int i = 0; i < r.fieldCount(); ++i)
            out << r.value(i).toString();
    if (s != vat::filing::Soort::Aangifte)
        for (db::Recordset r = side.query(QStringLiteral("SELECT * FROM %1Detail WHERE %2 = ? ORDER BY %1DetailID").arg(table, key), {id});
             !r.eof(); r.moveNext())
            for (int i = 0; i < r.fieldCount(); ++i)
                out << r.value(i).toString();
    return out.join(QLatin1Char('|'));
}

inline void processedDeclarationsStayAsFiled(testsupport::Dossier& d)
{
    using vat::filing::Soort;
    db::Connection books = d.connect();
    listtest::Books b(books);
    listtest::customerYear(b);
    listtest::intraQuarter(b);
    peetersMetBoekhouder(books);
    const struct {
        const char* what;
        Soort s;
        QDate van, tot;
    } cases[] = {
        {"monthly return", Soort::Aangifte, QDate(2024, 3, 1), QDate(2024, 3, 1)},
        {"quarterly return", Soort::Aangifte, QDate(2024, 4, 1), QDate(2024, 6, 1)},
        {"customer listing", Soort::Listing, QDate(2024, 1, 1), QDate(2024, 12, 1)},
        {"monthly intra-community listing", Soort::Intralisting, QDate(2024, 4, 1), QDate(2024, 4, 1)},
        {"quarterly intra-community listing", Soort::Intralisting, QDate(2024, 4, 1), QDate(2024, 6, 1)},
    };
    int round = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const vat::filing::Omgeving o = vat::filing::Omgeving::huidig(k.s, 0);
        // Each store sees other books: a return other boxes, a listing one more customer.
        auto store = [&]() {
            ++round;
            if (k.s == Soort::Aangifte)
                return vat::filing::StoreAangifte(o, aangifteMet(k.van, k.tot, round)).id;
            if (k.s == Soort::Listing) {
                b.sale(b.klant("Later", "BE", QStringLiteral("09100000%1").arg(round, 2, 10, QLatin1Char('0')).toLatin1().constData()),
                       QDate(2024, 3, 5), "2024-03", {{"700000", 300.0 + round}});
                return vat::filing::StoreListing(o, 2024, 250, {}, {}).id;
            }
            b.sale(b.klant("Spaeter", "DE", QStringLiteral("2223334%1").arg(round, 2, 10, QLatin1Char('0')).toLatin1().constData()),
                   QDate(2024, 4, 9), "2024-04", {{"700000", 70.0 + round, "EG"}});
            return vat::filing::StoreIntralisting(o, k.van, k.tot, {}, {}).id;
        };
        db::Connection side(o.side);
        const QString table = vat::filing::TableOf(k.s), key = table + QStringLiteral("ID");
        auto unprocessed = [&]() {
            return side.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COALESCE(Verwerkt, 0) = 0").arg(table)).toLong();
        };

        const qint32 filed = store();
        ASSERT_GT(filed, 0);
        side.execute(QStringLiteral("UPDATE %1 SET Verwerkt = ? WHERE %2 = ?").arg(table, key), {side.dialect().trueValue(), filed});
        const QString asFiled = stand(side, k.s, filed);

        const qint32 next = store();
        EXPECT_NE(next, filed);
        EXPECT_EQ(stand(side, k.s, filed), asFiled);
        EXPECT_EQ(unprocessed(), 1);
        const QString first = stand(side, k.s, next);
        // Stored once more: the unprocessed row gives way, the filed one still not.
        const qint32 last = store();
        EXPECT_NE(last, filed);
        EXPECT_EQ(stand(side, k.s, filed), asFiled);
        EXPECT_EQ(unprocessed(), 1);
        EXPECT_NE(stand(side, k.s, last), first);
        side.execute(QStringLiteral("UPDATE %1 SET Verwerkt = ?").arg(table), {side.dialect().trueValue()});
    }
}

} // namespace filetest
