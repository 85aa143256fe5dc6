// The current year and the booking-month routines, on both engines.
#include "Fixture.h"

#include "years/Boekjaar.h"
#include "tests/support/Engines.h"

VELORA_ON_BOTH_ENGINES();

using namespace yeartest;

// Passing 0 lets the working date choose the year: the latest year with a month on or before that
// date. The cases cover both ends of a year, a date after the last month and one before the first.
TEST(HuidigBoekjaar, ChosenByTheWorkingDate)
{
    YearDossier d;
    {
        db::Connection c = d.connect();
        addYear(c, 2024, QDate(2024, 1, 1), QDate(2024, 12, 1));
        addYear(c, 2025, QDate(2025, 1, 1), QDate(2025, 12, 1));
    }
    struct Case {
        QDate datum;
        int jaar;
        QDate standaardMaand;                // null: no current year
    };
    const Case cases[] = {
        {QDate(2024, 6, 15), 2024, QDate(2024, 6, 1)},
        {QDate(2024, 7, 1), 2024, QDate(2024, 7, 1)},      // the first day of a month is that month
        {QDate(2024, 12, 31), 2024, QDate(2024, 12, 1)},
        {QDate(2025, 1, 1), 2025, QDate(2025, 1, 1)},
        {QDate(2027, 3, 10), 2025, QDate(2025, 12, 1)},    // after the last year: that year, its last month
        {QDate(2023, 12, 31), 0, QDate()},                 // before every month: none
    };
    for (const Case& k : cases) {
        core::g.gdteDatum = k.datum;
        years::SetHuidigBoekjaar(0);
        const QString at = k.datum.toString(Qt::ISODate);
        EXPECT_EQ(core::g.gintBoekjaar, k.jaar) << at.toStdString();
        // No month starts on or before 31-12-2023, so the globals must be emptied: no months, zero
        // dates and no closed flag.
        if (k.jaar == 0) {
            EXPECT_TRUE(core::g.garrBoekmaanden.isEmpty());
            EXPECT_EQ(core::g.gdteEersteBoekmaand, years::ZeroDate());
            EXPECT_EQ(core::g.gdteLaatsteBoekmaand, years::ZeroDate());
            EXPECT_FALSE(core::g.gblnBoekjaarAfgesloten);
            ui::ScriptedScope s;
            s->expectMessage(ui::Answer::OK);
            // -7 is a value no key has, so finding it unchanged shows that a failed call leaves
            // the caller's id alone.
            qint32 id = -7;
            EXPECT_EQ(years::SetDefaultBoekmaand(id), years::ZeroDate());
            EXPECT_EQ(id, -7);
            EXPECT_EQ(s->messages()[0].title, QStringLiteral("SetDefaultBoekmaand"));
            continue;
        }
        ASSERT_EQ(core::g.garrBoekmaanden.size(), 12);
        EXPECT_EQ(core::g.gdteEersteBoekmaand, QDate(k.jaar, 1, 1));
        EXPECT_EQ(core::g.gdteLaatsteBoekmaand, QDate(k.jaar, 12, 1));
        for (const auto& m : core::g.garrBoekmaanden)
            EXPECT_EQ(m.Boekjaar, k.jaar);
        // The default month is the one the working date falls in, 15-06-2024 giving 01-06-2024. A
        // date past the year's end gives its last month, and the id must be that month's key in
        // the database.
        qint32 id = 0;
        EXPECT_EQ(years::SetDefaultBoekmaand(id), k.standaardMaand) << at.toStdString();
        db::Connection c = d.connect();
        EXPECT_EQ(id, monthId(c, k.standaardMaand));
    }
}

TEST(HuidigBoekjaar, OverlapAndExplicitYears)
{
    YearDossier d;
    {
        db::Connection c = d.connect();
        // Old data, from before the months' key: its twins not settled yet.
        c.execute(QStringLiteral("DROP INDEX Boekmaanden_Boekmaand"));
        // Together with the next year, July to December 2024 are stored twice, which is why the
        // index had to go first.
        addYear(c, 2024, QDate(2024, 1, 1), QDate(2024, 12, 1));
        addYear(c, 2025, QDate(2024, 7, 1), QDate(2025, 6, 1));   // begins inside 2024 (old data)
        c.execute(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2030, 0)"));  // no months
    }
    // On 10-08-2024 both years have a month that has begun, so this date shows which of the two
    // wins.
    core::g.gdteDatum = QDate(2024, 8, 10);
    years::SetHuidigBoekjaar(0);
    EXPECT_EQ(core::g.gintBoekjaar, 2025);            // the higher number with a month on or before the date
    EXPECT_EQ(core::g.gdteEersteBoekmaand, QDate(2024, 7, 1));

    // An explicit number overrides the date: 2024 becomes current although the same working date
    // just chose 2025.
    years::SetHuidigBoekjaar(2024);
    EXPECT_EQ(core::g.gintBoekjaar, 2024);
    EXPECT_EQ(core::g.garrBoekmaanden.size(), 12);
    years::SetHuidigBoekjaar(2030);                    // a year without months never becomes current
    // The year that was current, 2024, is not kept: asking for a year that cannot be current
    // leaves none.
    EXPECT_EQ(core::g.gintBoekjaar, 0);
    years::SetHuidigBoekjaar(1999);
    EXPECT_EQ(core::g.gintBoekjaar, 0);
    EXPECT_TRUE(core::g.garrBoekmaanden.isEmpty());
}

// ActiveBoekmaand must find a month within the current year and can also refuse a closed one.
// March 2024 is closed by hand here, and 2023 is a closed year.
TEST(HuidigBoekjaar, BlockedMonthAndClosedYear)
{
    YearDossier d;
    qint64 maart = 0;
    {
        db::Connection c = d.connect();
        addYear(c, 2023, QDate(2023, 1, 1), QDate(2023, 12, 1), true);
        addYear(c, 2024, QDate(2024, 1, 1), QDate(2024, 12, 1));
        maart = monthId(c, QDate(2024, 3, 1));
        c.execute(QStringLiteral("UPDATE Boekmaanden SET Afgesloten = ? WHERE BoekmaandenID = ?"), {core::g.gintTrue, maart});
    }
    years::SetHuidigBoekjaar(0);
    ASSERT_EQ(core::g.gintBoekjaar, 2024);
    EXPECT_FALSE(core::g.gblnBoekjaarAfgesloten);

    struct Case {
        QDate maand;
        // Whether the call is asked to refuse a closed month.
        bool testBlocked;
        bool result;
        const char* message;                  // nullptr: none
        const char* title;
        // Whether the id must be filled in, which is not the same as success: a closed month is
        // refused but its id is still written.
        bool idWritten;
    };
    // March is tried twice, refused with the test and accepted without it. 15-04-2024 is refused
    // because a booking month is matched by its first day, and May 2023 because it lies in another
    // year. The two refusals carry differently spelled titles, and both spellings are checked.
    const Case cases[] = {
        {QDate(2024, 4, 1), true, true, nullptr, nullptr, true},
        {QDate(2024, 3, 1), true, false, "Deze boekingsmaand is reeds afgesloten", "ActieveBoekmaand", true},
        {QDate(2024, 3, 1), false, true, nullptr, nullptr, true},
        {QDate(2024, 4, 15), true, false, "Deze boekingsmaand behoort niet tot het huidige boekjaar", "ActiveBoekmaand", false},
        {QDate(2023, 5, 1), false, false, "Deze boekingsmaand behoort niet tot het huidige boekjaar", "ActiveBoekmaand", false},
    };
    for (const Case& k : cases) {
        ui::ScriptedScope s;
        if (k.message)
            s->expectMessage(ui::Answer::OK, QString::fromUtf8(k.message));
        // Starts at -1 so that a refused call which should not write the id can be told from one
        // that did.
        qint32 id = -1;
        EXPECT_EQ(years::ActiveBoekmaand(k.maand, id, k.testBlocked), k.result) << k.maand.toString().toStdString();
        if (k.message) {
            ASSERT_EQ(s->messages().size(), 1);
            EXPECT_EQ(s->messages()[0].title, QString::fromLatin1(k.title));
            EXPECT_EQ(s->messages()[0].icon, ui::Icon::Critical);
        }
        if (k.idWritten) {
            db::Connection c = d.connect();
            EXPECT_EQ(id, monthId(c, k.maand));
        } else {
            EXPECT_EQ(id, -1);
        }
    }

    // A closed year becomes current with its closed flag; the journals refuse on it.
    years::SetHuidigBoekjaar(2023);
    EXPECT_EQ(core::g.gintBoekjaar, 2023);
    EXPECT_TRUE(core::g.gblnBoekjaarAfgesloten);

    db::Connection c = d.connect();
    const qint64 jaar2023 = c.scalar(QStringLiteral("SELECT BoekjarenID FROM Boekjaren WHERE Boekjaar = 2023")).toLong();
    EXPECT_EQ(years::Tot_welk_boekjaar_behoort_Maand(QDate(2023, 5, 1)), jaar2023);   // not the current year's
    EXPECT_EQ(years::Tot_welk_boekjaar_behoort_Maand(QDate(2022, 5, 1)), 0);
}

// A failure to reach the database differs from a year that is not found: the first leaves the
// current year and its months as they were, the second clears them.
TEST(HuidigBoekjaar, FailureKeepsThePreviousYearWhole)
{
    YearDossier d;
    {
        db::Connection c = d.connect();
        addYear(c, 2024, QDate(2024, 1, 1), QDate(2024, 12, 1));
    }
    years::SetHuidigBoekjaar(0);
    ASSERT_EQ(core::g.gintBoekjaar, 2024);
    // The connection string is shared by the whole program, so it is kept here and put back at the
    // end.
    const QString goed = core::g.gstrConnection;
    core::g.gstrConnection = QStringLiteral("PROVIDER=SQLite; Data Source=/nonexistent/folder/x.mdb;");
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK);
        years::SetHuidigBoekjaar(0);
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("SetHuidigBoekjaar"));
    }
    EXPECT_EQ(core::g.gintBoekjaar, 2024);
    EXPECT_EQ(core::g.garrBoekmaanden.size(), 12);
    core::g.gstrConnection = goed;
}
