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

TEST(Postgres, ResultColumnsReadAsTheirKind)
{
    db::Connection c(testsupport::pgConnectionString(QStringLiteral("pgonly")));
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT 1::int2 AS a, 5000000000::int8 AS b, 1.25::numeric AS c, true AS d, DATE '2024-01-31' AS e, "
        "TIMESTAMP '2024-01-31 10:11:12' AS f, 'x'::citext AS g, NULL::integer AS h, 'abc'::varchar(5) AS i, 2.5::float8 AS j"));
    using T = db::Value::Type;
    const std::vector<std::pair<const char*, T>> kinds = {{"a", T::Int}, {"b", T::Int}, {"c", T::Double}, {"d", T::Bool},
                                                          {"e", T::Date}, {"f", T::DateTime}, {"g", T::Text}, {"h", T::Null},
                                                          {"i", T::Text}, {"j", T::Double}};
    for (const auto& [name, kind] : kinds)
        EXPECT_EQ(rs.value(name).type(), kind) << name;
    EXPECT_EQ(rs.value("b").toLong(), 5000000000LL);
    EXPECT_EQ(rs.value("c").toDouble(), 1.25);
    EXPECT_EQ(rs.value("f").toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(10, 11, 12)));
    EXPECT_EQ(rs.field(rs.fieldIndex("i")).size, 5);
    EXPECT_EQ(rs.field(rs.fieldIndex("a")).type, db::FieldType::Integer);
    // Parameters arrive with their kinds: a date compares as a date, a big number stays whole.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT ?::date - DATE '2024-01-01'"), {QDate(2024, 1, 31)}).toLong(), 30);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT ? + 1"), {qint64(5000000000LL)}).toLong(), 5000000001LL);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT ? * 2"), {1.5}).toDouble(), 3.0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT ?::smallint"), {true}).toLong(), 1);
}
