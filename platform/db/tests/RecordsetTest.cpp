// Record set behaviour that needs no engine: criteria, in-memory sets, clones, values.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>
#include <functional>
#include <limits>

namespace {

// Tests record sets built in memory, then the conversions of db::Value and the reading of
// connection strings. sample() makes the same six rows anew for each test that calls it, and
// matching() filters such a set and walks it to list the names left. Expected names, counts and
// positions further down rest on those six rows and their order, so changing one row touches many
// tests. Clones share the rows but have their own cursor, which is why several tests change one
// set and then look at the other.
db::Recordset sample()
{
    // The width of 10 on Naam is what the test for too long text runs into.
    db::Recordset rs({{"Naam", db::FieldType::Text, 10},
                      {"Bedrag", db::FieldType::Double},
                      {"Datum", db::FieldType::Date},
                      {"Actief", db::FieldType::Boolean},
                      {"Code", db::FieldType::Long},
                      {"Memo", db::FieldType::Memo}});
    struct R {
        const char* naam;
        double bedrag;
        QDate datum;
        bool actief;
        int code;
        const char* memo;
    };
    // The rows are picked for their clashes: names in mixed case, one with a quote, two amounts of
    // 150, two equal dates, a missing date, and a Memo that is Null in two rows but empty text in
    // Charlie's.
    const R rows[] = {
        {"Alfa", 50, QDate(2024, 1, 31), true, 1, "m"},
        {"bravo", 150, QDate(2024, 2, 1), false, 2, nullptr},
        {"Charlie", 250.5, QDate(2023, 12, 31), true, 12, ""},
        {"DELTA", 150, QDate(), true, 2, nullptr},
        {"echo", -20, QDate(2024, 3, 15), false, 1, "x"},
        {"O'Brien", 0, QDate(2024, 1, 31), false, 3, "y"},
    };
    for (const R& r : rows) {
        rs.addNew();
        rs.setValue("Naam", r.naam);
        rs.setValue("Bedrag", r.bedrag);
        // DELTA's QDate() is invalid and is stored as Null, which the Datum = NULL criterion
        // relies on.
        rs.setValue("Datum", r.datum);
        rs.setValue("Actief", r.actief);
        rs.setValue("Code", r.code);
        // Keeps nullptr and "" apart: the first becomes Null, the second stays empty text.
        rs.setValue("Memo", r.memo ? db::Value(r.memo) : db::Value::null());
        rs.update();
    }
    return rs;
}

// Leaves the filter on and the cursor past the last row, so a caller that goes on with the set has
// to clear the one and move the other.
QStringList matching(db::Recordset& rs, const QString& criterion)
{
    rs.setFilter(criterion);
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.value("Naam").toString();
    return out;
}

TEST(Criteria, SelectTheRowsTheFormsMean)
{
    struct Case {
        const char* criterion;
        QStringList expected;
    };
    // Unlike SQL, = NULL finds the rows without a value, and Memo = '' does not. Text compares
    // without regard to case, and both pairs of wildcards work: * and % for any run, ? and _ for
    // one character. Dates are read day first unless that is impossible, as in 1/31/2024. Numbers
    // compare as numbers, so Code > 2 finds 12. NOT binds tighter than AND: (Code = 1 OR Code = 2)
    // gives Alfa, bravo, DELTA and echo, and NOT Actief = 0 then drops bravo and echo.
    const std::vector<Case> cases = {
        {"Naam = 'alfa'", {"Alfa"}},
        {"[Naam] = 'ALFA'", {"Alfa"}},
        {"Naam <> 'Alfa'", {"bravo", "Charlie", "DELTA", "echo", "O'Brien"}},
        {"Naam >= 'c'", {"Charlie", "DELTA", "echo", "O'Brien"}},
        {"Naam = 'O''Brien'", {"O'Brien"}},
        {"Naam LIKE 'a*'", {"Alfa"}},
        {"Naam LIKE '_RAVO'", {"bravo"}},
        {"Naam LIKE '?ravo'", {"bravo"}},
        {"Naam LIKE '%L%'", {"Alfa", "Charlie", "DELTA"}},
        {"Naam LIKE '[a-c]*'", {"Alfa", "bravo", "Charlie"}},
        {"Naam LIKE '[!a-c]*'", {"DELTA", "echo", "O'Brien"}},
        {"Naam NOT LIKE '*a*'", {"echo", "O'Brien"}},
        {"Bedrag >= 150", {"bravo", "Charlie", "DELTA"}},
        {"Bedrag = 250.5", {"Charlie"}},
        {"Bedrag < -5", {"echo"}},
        {"Bedrag > -25 AND Bedrag <= 0", {"echo", "O'Brien"}},
        {"Datum >= #2024-02-01#", {"bravo", "echo"}},
        {"Datum = #31/01/2024#", {"Alfa", "O'Brien"}},
        {"Datum = #1/31/2024#", {"Alfa", "O'Brien"}},
        {"Datum < '2024-01-01'", {"Charlie"}},
        {"Datum = NULL", {"DELTA"}},
        {"Actief = -1", {"Alfa", "Charlie", "DELTA"}},
        {"Actief = 1", {"Alfa", "Charlie", "DELTA"}},
        {"Actief = True", {"Alfa", "Charlie", "DELTA"}},
        {"Actief = 0 AND Code = 1", {"echo"}},
        {"Code = '12'", {"Charlie"}},
        {"Code > 2", {"Charlie", "O'Brien"}},
        {"(Code = 1 OR Code = 2) AND NOT Actief = 0", {"Alfa", "DELTA"}},
        {"NOT (Bedrag > 100) AND Naam <> 'echo'", {"Alfa", "O'Brien"}},
        {"Memo = NULL", {"bravo", "DELTA"}},
        {"Memo IS NOT NULL", {"Alfa", "Charlie", "echo", "O'Brien"}},
        {"Memo = ''", {"Charlie"}},
        {"12 = Code", {"Charlie"}},
    };
    db::Recordset rs = sample();
    for (const Case& c : cases)
        EXPECT_EQ(matching(rs, QString::fromUtf8(c.criterion)), c.expected) << c.criterion;

    // Find walks the same language from the cursor, both ways.
    rs.setFilter("");
    rs.moveFirst();
    // The 1 skips the row under the cursor. Alfa has Code 1 itself, so without the skip it could
    // be found again instead of echo.
    EXPECT_TRUE(rs.find("Code = 1", 1));
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("echo"));
    EXPECT_TRUE(rs.find("Code = 1", 1, db::SearchDirection::Backward));
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("Alfa"));
    // Nothing with Code 1 stands before Alfa. A failed search does not stay put: going backward it
    // ends before the first row.
    EXPECT_FALSE(rs.find("Code = 1", 1, db::SearchDirection::Backward));
    EXPECT_TRUE(rs.bof());
}

TEST(Criteria, TextThatIsNoCriterionIsRefused)
{
    db::Recordset rs = sample();
    // Each text breaks in its own way: a missing value or operator, an unknown field, an open
    // quote or bracket, an impossible date, LIKE against a field, a doubled equals sign, a loose
    // AND, and text after the end.
    for (const char* bad : {"Naam = ", "Naam 'x'", "Onbekend = 1", "Naam = 'open", "(Naam = 'x'", "Datum = #2024-13-45#",
                            "Naam LIKE Code", "Naam == 'x'", "Naam = 'x' AND", "Naam = 'x'; DELETE"}) {
        try {
            rs.setFilter(QString::fromUtf8(bad));
            // Reached when setFilter() did not throw; it records the failure and the loop goes on
            // to the next text.
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::err::BadCriterion) << bad;
        }
    }
    // No filter was set before the loop, so the old one is empty and the six rows stay visible.
    EXPECT_EQ(rs.filter(), QString()) << "a refused filter leaves the old one";
    EXPECT_EQ(rs.recordCount(), 6);
    EXPECT_THROW(rs.setSort("Geen DESC"), db::Error);
}

TEST(InMemorySet, KeepsEditsAndStatusesAndRefusesTooLongText)
{
    db::Recordset rs = sample();
    EXPECT_TRUE(rs.isDisconnected());
    EXPECT_EQ(rs.recordCount(), 6);
    rs.moveFirst();
    // update() stored the row in the set but nothing has saved it to a database, so it still
    // counts as new.
    EXPECT_EQ(rs.status(), db::RowStatus::New);
    // Eleven characters for a field of ten: the text is refused whole, not cut off, and the old
    // name stays.
    EXPECT_THROW(rs.setValue("Naam", "elf tekens!"), db::Error);
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("Alfa"));
    rs.setValue("Code", "42");
    EXPECT_EQ(rs.value("Code").type(), db::Value::Type::Int) << "text is converted to the field's kind";
    rs.setValue("Datum", "2024-05-06");
    EXPECT_EQ(rs.value("Datum").toDate(), QDate(2024, 5, 6));
    EXPECT_TRUE(rs.editPending());
    // Drops the pending edits of the row together, so Code goes back from 42 to 1.
    rs.cancelUpdate();
    EXPECT_EQ(rs.value("Code").toLong(), 1);
    EXPECT_THROW(rs.value(99), db::Error);

    // addNew then cancel returns to where the cursor was.
    rs.moveNext();
    rs.addNew();
    rs.setValue("Naam", "weg");
    // The cursor stood on bravo. Cancelling takes the new row out again and puts the cursor back
    // there, not on the first or last row.
    rs.cancelUpdate();
    EXPECT_EQ(rs.recordCount(), 6);
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("bravo"));

    // An open set without rows stands at both ends at once. Moving is allowed, reading a field is
    // not, and position 0 means no row, since positions count from 1.
    db::Recordset empty({{"A", db::FieldType::Long}});
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_EQ(empty.absolutePosition(), 0);
    empty.moveNext();
    EXPECT_TRUE(empty.eof());
    EXPECT_THROW(empty.value("A"), db::Error);
    EXPECT_TRUE(empty.getRows().isEmpty());
    // Closed is not the same as empty: here even moveFirst() throws.
    db::Recordset closed;
    EXPECT_FALSE(closed.isOpen());
    EXPECT_THROW(closed.moveFirst(), db::Error);
}

TEST(Clones, SeeEachOthersRowsComeAndGo)
{
    db::Recordset rs = sample();
    db::Recordset other = rs.clone();
    rs.moveFirst();
    other.moveLast();
    // O'Brien's row, the last one until Foxtrot is added behind it.
    const db::Bookmark last = other.bookmark();
    rs.addNew();
    rs.setValue("Naam", "Foxtrot");
    rs.update();
    EXPECT_EQ(other.recordCount(), 7);
    EXPECT_EQ(other.bookmark(), last) << "a clone keeps its row when another adds one";

    // Deleting the row a clone stands on moves that clone to the next row.
    rs.setBookmark(last);
    // From O'Brien back to echo. The bookmark came from the clone and is used on rs, so bookmarks
    // must mean the same row in both.
    rs.movePrevious();
    other.setBookmark(rs.bookmark());
    rs.deleteCurrent();
    EXPECT_EQ(other.recordCount(), 6);
    // The clone did not move itself; losing echo put it on the next row. The count is 6 again:
    // seven with Foxtrot, less one.
    EXPECT_EQ(other.value("Naam").toString(), QStringLiteral("O'Brien"));
    // The set that deletes does not step on by itself, so it takes this moveNext() to reach
    // O'Brien. The delete loop below needs that: if deleting also advanced, every second row would
    // be skipped and three of the six would remain.
    rs.moveNext();
    EXPECT_EQ(rs.value("Naam").toString(), QStringLiteral("O'Brien"));

    // Deleting every row with the usual loop leaves an empty set.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rs.deleteCurrent();
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(other.recordCount(), 0);
    // With no next row left to go to, the clone ends past the end.
    EXPECT_TRUE(other.eof());
}

TEST(Values, ConvertAsTheFormsExpect)
{
    EXPECT_EQ(db::Value().toString(), QString());
    EXPECT_EQ(db::Value::null().toLong(), 0);
    // Null and empty text both look blank but must not compare equal.
    EXPECT_FALSE(db::Value::null() == db::Value(""));
    // Halves go to the even number, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(db::Value(2.5).toLong(), 2);
    EXPECT_EQ(db::Value(3.5).toLong(), 4);
    EXPECT_EQ(db::Value("12,5").toDouble(), 12.5);
    // Where both separators occur, the last one is the decimal sign, so this and the next line
    // give the same number.
    EXPECT_EQ(db::Value("1.234,56").toDouble(), 1234.56);
    EXPECT_EQ(db::Value("1,234.56").toDouble(), 1234.56);
    // Text that is no number gives 0 without an error; isNumeric() tells it from a real zero.
    EXPECT_EQ(db::Value("abc").toDouble(), 0);
    EXPECT_FALSE(db::Value("abc").isNumeric());
    EXPECT_TRUE(db::Value(" 7 ").isNumeric());
    // The sum is really 0.30000000000000004; the text is rounded so that such tails do not show.
    // Large and small numbers are written out without an exponent.
    EXPECT_EQ(db::Value(0.1 + 0.2).toString(), QStringLiteral("0.3"));
    EXPECT_EQ(db::Value(1e20).toString(), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(db::Value(-0.000125).toString(), QStringLiteral("-0.000125"));
    EXPECT_TRUE(db::Value(qint64(1)).toBool());
    EXPECT_TRUE(db::Value("-1").toBool());
    EXPECT_TRUE(db::Value("True").toBool());
    EXPECT_FALSE(db::Value("0").toBool());
    // True counts as -1, yet it equals both 1 and -1 in the comparisons below.
    EXPECT_EQ(db::Value(true).toLong(), -1);
    EXPECT_TRUE(db::Value(true) == db::Value(1));
    EXPECT_TRUE(db::Value(true) == db::Value(-1));
    EXPECT_TRUE(db::Value(2) == db::Value(2.0));
    // Comparing values minds upper and lower case, whereas a criterion such as Naam = 'alfa' does
    // not.
    EXPECT_FALSE(db::Value("a") == db::Value("A"));
    EXPECT_EQ(db::Value("2024-02-29").toDate(), QDate(2024, 2, 29));
    // Day-first text is no date here, although a criterion accepts it between # signs.
    EXPECT_FALSE(db::Value("29/02/2024").toDate().isValid());
    EXPECT_EQ(db::Value("2024-02-29 10:11:12").toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(10, 11, 12)));
    // A time of midnight is left out of the text, so a date stored with a time reads like a plain
    // date.
    EXPECT_EQ(db::Value(QDateTime(QDate(2024, 1, 2), QTime(0, 0))).toString(), QStringLiteral("2024-01-02"));
    EXPECT_EQ(db::Value(QDate()).type(), db::Value::Type::Null);
    EXPECT_FALSE(db::Value::null().toVariant().isValid());
    EXPECT_EQ(db::Value::fromVariant(QVariant(5)).type(), db::Value::Type::Int);
    EXPECT_EQ(db::Value::fromVariant(QVariant()).type(), db::Value::Type::Null);
}

TEST(Values, AWholeNumberBeyondSixtyFourBitsIsRefused)
{
    // expected counts only where fits is true; the refused cases carry a 0 that is not looked at.
    struct Case {
        db::Value v;
        bool fits;
        qint64 expected;
    };
    // The limits are not symmetrical. -2^63 fits a qint64 exactly, but its largest value, 2^63 -
    // 1, has no double of its own and rounds up to 2^63. A check has to refuse 2^63 itself;
    // comparing with <= against the maximum turned into a double would let it through. Doubles
    // just below 2^63 lie 1024 apart, hence the last one that fits ends in 4784.
    const std::vector<Case> cases = {
        {db::Value(1e308), false, 0},
        {db::Value(-1e308), false, 0},
        {db::Value("1e308"), false, 0},
        {db::Value(9223372036854775808.0), false, 0},   // 2^63
        {db::Value(std::numeric_limits<double>::infinity()), false, 0},
        {db::Value(-9223372036854775808.0), true, std::numeric_limits<qint64>::min()},
        {db::Value(9223372036854774784.0), true, 9223372036854774784LL},   // the largest double below 2^63
        {db::Value("4e9"), true, 4000000000LL},
    };
    for (const Case& k : cases) {
        if (k.fits) {
            EXPECT_EQ(k.v.toLong(), k.expected) << k.v.toString().toStdString();
            continue;
        }
        try {
            // The result is dropped on purpose: the call has to throw, and the line after it
            // reports the case if it did not.
            k.v.toLong();
            ADD_FAILURE() << k.v.toString().toStdString() << " became a whole number";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::err::Overflow);
            EXPECT_TRUE(e.description().contains(QLatin1String("Overflow")));
        }
    }
    // Typed into a whole-number field, such a number is refused and the row keeps its value.
    db::Recordset rs = sample();
    rs.moveFirst();
    EXPECT_THROW(rs.setValue("Code", "1e308"), db::Error);
    EXPECT_EQ(rs.value("Code").toLong(), 1);
}

// After every kind of change the bookmark index must agree with a walk over the set.
TEST(Bookmarks, TheIndexAgreesWithAWalkAfterEveryChange)
{
    db::Recordset rs = sample();
    db::Recordset cl = rs.clone();
    // Takes the walk from first to last row as the truth and holds bookmarks(), hasBookmark(),
    // positionOf() and setBookmark() against it. It moves the cursor, so a step that needs a
    // certain row has to go there itself.
    auto agrees = [](db::Recordset& set, const char* step) {
        QVector<db::Bookmark> walked;
        for (set.moveFirst(); !set.eof(); set.moveNext())
            walked << set.bookmark();
        EXPECT_EQ(set.bookmarks(), walked) << step;
        // Thirteen numbers are tried while the set holds at most six rows at each check, so
        // numbers without a row are tested as well.
        for (db::Bookmark b = -1; b < 12; ++b) {
            const int at = int(walked.indexOf(b));
            EXPECT_EQ(set.hasBookmark(b), at >= 0) << step << " bookmark " << b;
            // indexOf() gives -1 for a bookmark that was not walked, so at + 1 is 0, the answer
            // for no row; the first row is 1.
            EXPECT_EQ(set.positionOf(b), at + 1) << step << " bookmark " << b;
            if (at >= 0) {
                set.setBookmark(b);
                EXPECT_EQ(set.absolutePosition(), at + 1) << step;
            }
        }
    };
    // The steps build on each other, so their order matters. The filter leaves four of the six
    // rows, one of them is deleted, and Zulu with 70 passes the filter and shows up. Clearing the
    // filter brings echo and O'Brien back, and the last delete goes through the clone.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"as read", [] {}},
        {"sorted", [&] { rs.setSort("Naam DESC"); }},
        {"filtered", [&] { rs.setFilter("Bedrag >= 50"); }},
        {"a row deleted", [&] { rs.moveFirst(); rs.moveNext(); rs.deleteCurrent(); }},
        {"a row added", [&] { rs.addNew(); rs.setValue("Naam", "Zulu"); rs.setValue("Bedrag", 70.0); rs.update(); }},
        {"a new row cancelled", [&] { rs.addNew(); rs.cancelUpdate(); }},
        {"the filter cleared", [&] { rs.setFilter(""); }},
        {"a clone deleted a row", [&] { cl.moveLast(); cl.deleteCurrent(); }},
    };
    for (const auto& [step, change] : steps) {
        change();
        // Both sets are checked after every step, because a change made through one must also
        // reach the index of the other.
        agrees(rs, step);
        agrees(cl, step);
    }
}

TEST(ConnectionStrings, ReadTheFormsText)
{
    const auto cs = db::ConnectionString::parse(
        "PROVIDER=PostgreSQL; Data Source=/tmp/sock; Port=5433; Database=velora; UID=me; Password=geheim;");
    EXPECT_EQ(cs.provider, db::Provider::PostgreSQL);
    // Keys have several names and their case does not matter: what was given as Data Source is
    // found as Host, Database as Initial Catalog, UID as user id.
    EXPECT_EQ(cs.value("Host"), QStringLiteral("/tmp/sock"));
    EXPECT_EQ(cs.value("Initial Catalog"), QStringLiteral("velora"));
    EXPECT_EQ(cs.value("user id"), QStringLiteral("me"));
    EXPECT_EQ(cs.value("PWD"), QStringLiteral("geheim"));
    // A key that is not in the text gives an empty string, not an error.
    EXPECT_EQ(cs.value("Nergens"), QString());
    // Backslashes must come through as they are, and neither spaces after the semicolon nor a
    // closing one are needed.
    EXPECT_EQ(db::ConnectionString::parse("Provider=SQLite;Data Source=C:\\a\\b.mdb").value("data source"),
              QStringLiteral("C:\\a\\b.mdb"));
    EXPECT_THROW(db::ConnectionString::parse("PROVIDER=Oracle; Data Source=x;"), db::Error);
    // SQLite can create a missing file but not a missing folder, so opening fails and the
    // constructor throws.
    EXPECT_THROW(db::Connection("PROVIDER=SQLite; Data Source=/nonexistent/folder/x.mdb;"), db::Error);
}

} // namespace
