// A save or delete whose read of the stored lines fails takes everything back.
#include "Cases.h"

#include <gtest/gtest.h>

TEST(FileFailure, FailingReadOfStoredLinesRollsBack)
{
    core::resetGlobals();
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    const banktest::Books b(c);
    const financial::SaveResult s = banktest::save(b, b.operation(QStringLiteral("100"), {b.K(b.f100, 100, false)}));
    // The lines cannot be read with their cost centres any more.
    c.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    c.execute(QStringLiteral("ALTER TABLE Kostenplaatsen RENAME TO KostenplaatsenWeg"));
    const QStringList before = banktest::snapshot(c);
    EXPECT_THROW(financial::SaveOperation(b.context(), b.opzet, b.operation(QStringLiteral("60"), {b.K(b.f100, 60, true)}, s.financieelSubmasterID)),
                 db::Error);
    EXPECT_EQ(banktest::snapshot(c), before);
    EXPECT_THROW(financial::DeleteStatement(b.context(), b.opzet, banktest::request(b, b.s1, 0, 1), [] { return true; }), db::Error);
    EXPECT_EQ(banktest::snapshot(c), before);
    core::resetGlobals();
}
