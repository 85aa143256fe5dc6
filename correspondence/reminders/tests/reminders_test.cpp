#include "correspondence/reminders/tests/reminders_bodies.h"

TEST(Reminders, SelectionOnFile)
{
    testsupport::FileDossier d;
    corrtest::reminderSelection(d);
}

TEST(Reminders, RunsOnFile)
{
    testsupport::FileDossier d;
    corrtest::reminderRuns(d);
}

TEST(Reminders, BalancesOnFile)
{
    testsupport::FileDossier d;
    corrtest::reminderBalances(d);
}

TEST(Reminders, CountersOnFile)
{
    testsupport::FileDossier d;
    corrtest::counterSaves(d);
}

// Translations: reading a language stores nothing; the first save writes its row.
TEST(Reminders, TranslationsStoreAtSave)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    const qint64 frans = corrtest::put(c, "Talen", {{"Taal", "Frans"}});
    const qint64 a = correspondence::saveLevel(c, 0, "A", 0, "Eerste");
    correspondence::saveLevel(c, 0, "B", 1, "Tweede");
    auto t = correspondence::translations(c, frans);
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[0].tekst.isNull());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM HerinneringsbrievenTeksten WHERE TalenID = ?", {frans}).toLong(), 0);
    correspondence::saveTranslation(c, a, frans, "Premier rappel");
    correspondence::saveTranslation(c, a, frans, "Premier rappel!");
    t = correspondence::translations(c, frans);
    EXPECT_EQ(t[0].tekst.toString(), "Premier rappel!");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM HerinneringsbrievenTeksten WHERE TalenID = ?", {frans}).toLong(), 1);
    // Saving the level again changes its base text only.
    correspondence::saveLevel(c, a, "a", 0, "Eerste!");
    EXPECT_EQ(correspondence::translations(c, frans)[0].tekst.toString(), "Premier rappel!");
    EXPECT_EQ(c.scalar("SELECT Tekst FROM HerinneringsbrievenTeksten WHERE HerinneringsbrievenID = ? AND TalenID = 1", {a}).toString(),
              "Eerste!");
    correspondence::deleteLevel(c, a);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM HerinneringsbrievenTeksten WHERE HerinneringsbrievenID = ?", {a}).toLong(), 0);
}
