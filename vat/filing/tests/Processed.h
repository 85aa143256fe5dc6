#pragma once
// Storing a declaration again replaces only the one still waiting: a processed (filed)
// listing keeps its row and its lines, a processed return of a quarter its boxes. Shared by
// the file and the server tests; the books and the dossier and accountant rows are the
// caller's (listtest::customerYear and intraQuarter).
#include "core/posting/Faults.h"
#include "platform/db/Connection.h"
#include "tests/support/Workstation.h"
#include "vat/filing/Handover.h"
#include "vat/filing/Stores.h"

#include <functional>
#include <thread>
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

// The three kinds of declaration, each stored for its period with a comment (the return's box
// 54 follows the comment: 210 when "gefiled", else 315).
struct DeclarationKind {
    const char* what;
    vat::filing::Soort soort;
    std::function<vat::filing::Opgeslagen(const QString& comment)> store;
};

inline QVector<DeclarationKind> declarationKinds()
{
    using namespace vat::filing;
    return {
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
}

inline void processedDeclarationsStay()
{
    using namespace vat::filing;
    const QVector<DeclarationKind> kinds = declarationKinds();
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

// The dossier's number and country code retyped between stores of one period (pasted with a
// blank or a zero-width space among them): each store replaces the open declaration of that
// number however it was typed before, and keeps the number as the tax administration reads it;
// another number is another declarant, whose declaration stays.
inline void retypedNumberReplacesItsOwnDeclaration(db::Connection& books)
{
    using namespace vat::filing;
    const struct {
        const char* iso;
        const char* btwnr;
    } typings[] = {{"BE", "BE-0477/123/456"}, {"BE", "0477-123-456"}, {"be", "BE\u00a00477\u00a0123\u00a0456"},
                   {"BE", " 0477.123.456\t"}, {"B", "0477 123 456"}, {"b\u00a0", "BE0477123456"},
                   {"B\u200b", "0477.123.456"}, {"\u200bBE", "BE 0477 123 456"}};
    for (const DeclarationKind& k : declarationKinds()) {
        SCOPED_TRACE(k.what);
        Opgeslagen last;
        for (const auto& t : typings) {
            SCOPED_TRACE(t.btwnr);
            books.execute(QStringLiteral("UPDATE Dossier SET ISOcode = ?, BTWnr = ?"), {QString::fromUtf8(t.iso), QString::fromUtf8(t.btwnr)});
            last = k.store(QString::fromUtf8(t.btwnr));
            ASSERT_GT(last.id, 0);
            const QVector<Stored> open = storedOf(k.soort);
            ASSERT_EQ(open.size(), 1);
            EXPECT_EQ(open[0].id, last.id);
            EXPECT_EQ(open[0].comment, QString::fromUtf8(t.btwnr));
        }
        db::Connection side(Omgeving::huidig(k.soort, 0).side);
        EXPECT_EQ(side.scalar(QStringLiteral("SELECT BTWnr FROM %1").arg(TableOf(k.soort))).toString(), QStringLiteral("BE0477123456"));

        // A code of blanks is no country, one that shows nothing among them: refused, the open
        // declaration stays as it was.
        for (const char* blank : {" ", "\u00a0", "\u200b", "\u200b\u00a0"}) {
            books.execute(QStringLiteral("UPDATE Dossier SET ISOcode = ?"), {QString::fromUtf8(blank)});
            try {
                k.store(QStringLiteral("blank"));
                ADD_FAILURE() << "stored";
            } catch (const Weigering& w) {
                EXPECT_EQ(w.tekst, QStringLiteral("BTW-nr v/h dossier is niet ingevuld. (Declarer)"));
            }
            const QVector<Stored> open = storedOf(k.soort);
            ASSERT_EQ(open.size(), 1);
            EXPECT_EQ(open[0].id, last.id);
        }

        // A row an older store left under the typed number is found too; another dossier's stays.
        side.execute(QStringLiteral("UPDATE %1 SET BTWnr = 'BEBE-0477/123/456'").arg(TableOf(k.soort)));
        books.execute(QStringLiteral("UPDATE Dossier SET ISOcode = 'BE', BTWnr = '0477.123.465'"));
        const Opgeslagen other = k.store(QStringLiteral("ander"));
        books.execute(QStringLiteral("UPDATE Dossier SET BTWnr = '0477123456'"));
        const Opgeslagen again = k.store(QStringLiteral("weer"));
        QStringList after;
        for (const Stored& r : storedOf(k.soort))
            after << QStringLiteral("%1 %2").arg(r.comment).arg(r.id == other.id ? "ander" : r.id == again.id ? "weer" : "?");
        after.sort();
        EXPECT_EQ(after, (QStringList{"ander ander", "weer weer"}));
    }
}

// Two workstations store the return of one period, the dossier's number retyped in between:
// the first is held inside its store, after its search, when the second starts; the second
// waits for the first's lock and then finds the first's row by the number it means.
inline void twoWorkstationsStoreOneReturn(db::Connection& books)
{
    using namespace vat::filing;
    const DeclarationKind ret = declarationKinds().at(2);
    books.execute(QStringLiteral("UPDATE Dossier SET ISOcode = 'BE', BTWnr = 'BE-0477/123/456'"));
    testsupport::Workstation other([&] { return ret.store(QStringLiteral("tweede")).id; });
    engine::faults::arm(QStringLiteral("BTWaangifte.Zoeken"), engine::faults::Action::Hold);
    qint32 first = 0;
    std::thread here([&] { first = ret.store(QStringLiteral("eerste")).id; });
    const bool held = engine::faults::waitForHold(10000);
    EXPECT_TRUE(held) << "the first store did not come to its search";
    books.execute(QStringLiteral("UPDATE Dossier SET BTWnr = '0477-123-456'"));
    ASSERT_TRUE(other.go());
    db::Connection side(Omgeving::huidig(Soort::Aangifte, 0).side);   // the lock is the side database's, on both engines
    testsupport::untilASessionWaits(side);
    engine::faults::disarm();
    here.join();
    ASSERT_TRUE(held);
    EXPECT_EQ(other.result(), first);
    const QVector<Stored> open = storedOf(Soort::Aangifte);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].comment, "tweede");
}

} // namespace filetest
