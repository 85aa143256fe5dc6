#include "Dossiers.h"
#include "core/Accounts.h"

#include <gtest/gtest.h>

using coretest::FileDossier;
using coretest::insert;

namespace {

// An account 699999 whose class row is new, so that a relink changes its class link.
struct Relink {
    qint64 klasse = 0, account = 0;
    explicit Relink(db::Connection& c)
    {
        // The accounts let go of the class row first: it is named by them.
        c.execute(QStringLiteral("UPDATE Rekeningen SET RekeningKlassenID = NULL WHERE RekeningKlassenID IN "
                                 "(SELECT RekeningKlassenID FROM RekeningKlassen WHERE Klasse = '6')"));
        c.execute(QStringLiteral("DELETE FROM RekeningKlassen WHERE Klasse = '6'"));
        klasse = insert(c, QStringLiteral("INSERT INTO RekeningKlassen (Klasse, Omschrijving) VALUES ('6', 'Kosten')"), {});
        account = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('699999', 'Test')"), {});
    }
    db::Value klasseOf(db::Connection& c) const
    {
        return c.scalar(QStringLiteral("SELECT RekeningKlassenID FROM Rekeningen WHERE RekeningenID = ?"), {account});
    }
};

TEST(AccountLinks, RelinkBelongsToTheCallersTransaction)
{
    core::resetGlobals();
    FileDossier d;
    db::Connection c = d.connect();
    const Relink r(c);
    {
        db::Transaction t(c);
        core::UpdateKlassenGroepenSubgroepen(c);
        EXPECT_EQ(r.klasseOf(c).toLong(), r.klasse);
    }                                       // rolled back with the caller's work
    EXPECT_TRUE(r.klasseOf(c).isNull());
    core::resetGlobals();
}

TEST(AccountLinks, AFailingLevelLeavesEveryLinkAsItWas)
{
    core::resetGlobals();
    FileDossier d;
    db::Connection c = d.connect();
    const Relink r(c);
    // The older rename mode: SQLite's check of the views trips over the template's nested joins.
    c.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    c.execute(QStringLiteral("ALTER TABLE RekeningSubgroepen RENAME TO RekeningSubgroepen_weg"));
    EXPECT_THROW(core::UpdateKlassenGroepenSubgroepen(c), db::Error);
    EXPECT_FALSE(c.inTransaction());
    EXPECT_TRUE(r.klasseOf(c).isNull());     // the class level ran first and was taken back
    c.execute(QStringLiteral("ALTER TABLE RekeningSubgroepen_weg RENAME TO RekeningSubgroepen"));
    core::UpdateKlassenGroepenSubgroepen(c);
    EXPECT_EQ(r.klasseOf(c).toLong(), r.klasse);
    core::resetGlobals();
}

} // namespace
