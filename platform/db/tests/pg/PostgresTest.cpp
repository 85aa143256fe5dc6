// What only the server engine has: the dbo schema of server functions and citext.
#include "platform/db/Connection.h"
#include "tests/support/TestSupport.h"

#include <libpq-fe.h>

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

// The catalogue is read once for every connection of the program to a database and follows the
// schema: inside a transaction a text too long is told from another refused value, on a
// connection opened before or after another one changed the schema; a column another session
// added is written through by its own name.
TEST(Postgres, OneReadingOfTheCatalogueServesEveryConnection)
{
    const QString cs = testsupport::pgFreshDatabase(QStringLiteral("pgcatalogue"));
    db::Connection c(cs);
    c.executeScript(QStringLiteral("CREATE TABLE Namen (NamenID SERIAL PRIMARY KEY, Naam citext CHECK (char_length(Naam) <= 5), "
                                   "Code citext CHECK (Code <> ''))"));
    c.execute(QStringLiteral("INSERT INTO Namen (Naam, Code) VALUES ('Anna', 'A')"));
    const auto refused = [](db::Connection& on, const char* sql) {
        int number = 0;
        on.beginTrans();
        try {
            on.execute(QString::fromLatin1(sql));
        } catch (const db::Error& e) {
            number = e.number();
        }
        on.rollbackTrans();
        return number;
    };
    db::Connection::closeIdle();
    db::Connection d(cs);
    EXPECT_EQ(refused(d, "UPDATE Namen SET Naam = 'Zeslang'"), db::err::TextTooLong);
    EXPECT_EQ(refused(d, "UPDATE Namen SET Code = ''"), db::err::Constraint);
    c.execute(QStringLiteral("ALTER TABLE Namen ADD COLUMN Plaats citext CHECK (char_length(Plaats) <= 4)"));
    EXPECT_EQ(refused(d, "UPDATE Namen SET Plaats = 'Brugge'"), db::err::TextTooLong);
    db::Connection e(cs);
    EXPECT_EQ(refused(e, "UPDATE Namen SET Plaats = 'Brugge'"), db::err::TextTooLong);
    EXPECT_EQ(refused(e, "UPDATE Namen SET Code = ''"), db::err::Constraint);

    db::Recordset before = d.query(QStringLiteral("SELECT NamenID, Naam FROM Namen"));
    EXPECT_EQ(before.value("Naam").toString(), QStringLiteral("Anna"));
    {
        const db::ConnectionString p = db::ConnectionString::parse(cs);
        QString info = QStringLiteral("host='%1' dbname='%2'").arg(p.value(QStringLiteral("DATA SOURCE")), p.value(QStringLiteral("INITIAL CATALOG")));
        for (const auto& [key, name] : {std::pair{"PORT", "port"}, std::pair{"USER ID", "user"}})
            if (!p.value(QLatin1String(key)).isEmpty())
                info += QStringLiteral(" %1='%2'").arg(QLatin1String(name), p.value(QLatin1String(key)));
        PGconn* other = PQconnectdb(info.toUtf8().constData());
        ASSERT_EQ(PQstatus(other), CONNECTION_OK) << PQerrorMessage(other);
        PQclear(PQexec(other, "ALTER TABLE Namen ADD COLUMN Land citext"));
        PQfinish(other);
    }
    db::Recordset rs = e.query(QStringLiteral("SELECT NamenID, Land, Naam FROM Namen"));
    rs.setValue("Land", "BE");
    rs.update();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Land FROM Namen")).toString(), QStringLiteral("BE"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Naam FROM Namen")).toString(), QStringLiteral("Anna"));
}
