// What only the server engine has: the dbo schema of server functions and citext.
#include "platform/db/Connection.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

TEST(Postgres, ServerFunctionsResolveWithAndWithoutThePrefix)
{
    db::Connection c(testsupport::pgFreshDatabase(QStringLiteral("pgonly")));
    c.executeScript(QStringLiteral(
        "CREATE SCHEMA dbo;"
        "CREATE FUNCTION dbo.fDubbel(x integer) RETURNS integer AS $$ SELECT x * 2 $$ LANGUAGE sql;"
        "CREATE TABLE Codes (CodesID SERIAL PRIMARY KEY, Code citext UNIQUE)"));
    // A connection opened after the schema exists finds it both ways.
    db::Connection d(c.connectionString());
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT fDubbel(?)"), {21}).toLong(), 42);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT dbo.fDubbel(?)"), {4}).toLong(), 8);
    // citext: equality, LIKE and unique keys ignore case, as the original engines did.
    d.execute(QStringLiteral("INSERT INTO Codes (Code) VALUES (?)"), {"VD"});
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Codes WHERE Code = ?"), {"vd"}).toLong(), 1);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Codes WHERE Code LIKE ?"), {"v%"}).toLong(), 1);
    try {
        d.execute(QStringLiteral("INSERT INTO Codes (Code) VALUES (?)"), {"vd"});
        FAIL() << "a duplicate in another case must be refused";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::Constraint);
        EXPECT_TRUE(e.description().contains(QLatin1String("duplicate"))) << e.description().toStdString();
    }
    // Field names come back folded to lower case and are found in any case.
    db::Recordset rs = d.query(QStringLiteral("SELECT CodesID, Code FROM Codes"));
    EXPECT_EQ(rs.fieldIndex("CODESID"), 0);
    EXPECT_EQ(rs.value("Code").toString(), QStringLiteral("VD"));
}
