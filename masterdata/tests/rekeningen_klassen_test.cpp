// The class, group and subgroup windows: their tables, the relink of the accounts with the
// save of a new row or a changed number, and rows still in use.
#include "codetable_support.h"
#include "rekeningen_support.h"

#include "masterdata/FrmRekeningGroepen.h"
#include "masterdata/FrmRekeningKlassen.h"
#include "masterdata/FrmRekeningSubgroepen.h"
#include "masterdata/Rekeningen.h"
#include "tests/support/Engines.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>

VELORA_ON_BOTH_ENGINES();

using masterdata::RekeningCodeTable;
using ui::Answer;

namespace {

struct Member {
    const char* name;
    std::function<RekeningCodeTable*()> make;
    QString caption, table, number, linkColumn, message;
    QString newNumber;            // a number of the level, with an account already waiting for it
    QString account;              // that account
    QString taken;                // the number of a row account 700000 is linked to
};

QVector<Member> members()
{
    return {
        {"Klassen", [] { return new masterdata::FrmRekeningKlassen; }, "Rekeningklassen", "RekeningKlassen", "Klasse",
         "RekeningKlassenID", "Klasse: numerisch en niet leeg", "8", "800000", "7"},
        {"Groepen", [] { return new masterdata::FrmRekeningGroepen; }, "Rekeninggroepen", "RekeningGroepen", "Groep",
         "RekeningGroepenID", "Groep: numerisch en niet leeg", "80", "800000", "70"},
        {"Subgroepen", [] { return new masterdata::FrmRekeningSubgroepen; }, "Rekeningsubgroepen", "RekeningSubgroepen",
         "Subgroep", "RekeningSubgroepenID", "Subgroep: numerisch en niet leeg", "800", "800000", "700"},
    };
}

class RekeningKlassen : public charttest::ChartTest {};

TEST_F(RekeningKlassen, NewRowIsStoredAndAccountsAreRelinkedWithIt)
{
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        account(m.account, "Wacht op een indeling", 0);
        std::unique_ptr<RekeningCodeTable> w(m.make());
        w->activate();
        EXPECT_EQ(w->windowTitle(), m.caption);
        EXPECT_EQ(vattest::gridHeadings(*w->DataGrid1),
                  QStringList({m.number, "Omschrijving", "Rooster factuur", "Rooster creditnota"}));
        w->CmdNieuw_Click();
        w->TxtNummer->setText(m.newNumber);
        w->TxtOmschrijving->setText("Nieuw  ");
        w->TxtRooster_Factuur->setText("");
        ASSERT_TRUE(w->CmdOpslaan_Click());
        const qint64 id = scalar(QStringLiteral("SELECT %1ID FROM %1 WHERE %2 = ?").arg(m.table, m.number), {m.newNumber}).toLong();
        ASSERT_GT(id, 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Omschrijving FROM %1 WHERE %1ID = ?").arg(m.table), {id}).toString(), "Nieuw  ");
        EXPECT_EQ(column(m.account, m.linkColumn).toLong(), id);
        ASSERT_TRUE(w->unload());
        exec("DELETE FROM Rekeningen WHERE Rekeningnr = ?", {m.account});
    }
}

TEST_F(RekeningKlassen, ChecksOfTheSave)
{
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<RekeningCodeTable> w(m.make());
        w->activate();
        const qint64 rows = scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m.table)).toLong();
        w->CmdNieuw_Click();
        w->TxtNummer->setText("a");
        w->TxtOmschrijving->setText("   ");
        script().expectMessage(Answer::OK, m.message);
        script().expectMessage(Answer::OK, "Omschrijving: niet leeg");
        EXPECT_FALSE(w->CmdOpslaan_Click());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m.table)).toLong(), rows);
        // A whole number is all the window asks; a digit more than the level has is not taken
        // (the database would refuse it in its own words).
        w->TxtNummer->clear();
        QTest::keyClicks(w->TxtNummer, m.newNumber + "1");
        EXPECT_EQ(w->TxtNummer->text(), m.newNumber);
        w->TxtOmschrijving->setText("Goed");
        ASSERT_TRUE(w->CmdOpslaan_Click());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m.table)).toLong(), rows + 1);
        ASSERT_TRUE(w->unload());
    }
}

// A second row with a number already used is accepted, and rows keep coming after it: the
// accounts stay with the row of the lowest key, in the relink and in the accounts window.
TEST_F(RekeningKlassen, TwoRowsWithOneNumberKeepTheSaveWorking)
{
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        const qint64 first = scalar(QStringLiteral("SELECT %1ID FROM %1 WHERE %2 = ?").arg(m.table, m.number), {m.taken}).toLong();
        ASSERT_GT(first, 0);
        ASSERT_EQ(column("700000", m.linkColumn).toLong(), first);
        std::unique_ptr<RekeningCodeTable> w(m.make());
        w->activate();
        w->CmdNieuw_Click();
        w->TxtNummer->setText(m.taken);
        w->TxtOmschrijving->setText("Tweede met dit nummer");
        ASSERT_TRUE(w->CmdOpslaan_Click());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(m.table, m.number), {m.taken}).toLong(), 2);
        EXPECT_EQ(column("700000", m.linkColumn).toLong(), first);

        // The first row written again (the server then returns it after the second), and one
        // more new row: still linked to the first.
        ASSERT_TRUE(w->findFromFirst(QStringLiteral("%1ID = %2").arg(m.table).arg(first)));
        w->TxtOmschrijving->setText("Eerste, herschreven");
        ASSERT_TRUE(w->CmdOpslaan_Click());
        account(m.account, "Wacht op een indeling", 0);
        w->CmdNieuw_Click();
        w->TxtNummer->setText(m.newNumber);
        w->TxtOmschrijving->setText("Nog een");
        ASSERT_TRUE(w->CmdOpslaan_Click());
        EXPECT_EQ(column("700000", m.linkColumn).toLong(), first);
        EXPECT_EQ(column(m.account, m.linkColumn).toLong(), w->listValue(m.table + "ID").toLong());

        // the accounts window proposes the same row for a number typed there
        const masterdata::Classification c =
            masterdata::rekeningen::classify(QStringLiteral("700900"), masterdata::rekeningen::readClassTables(), {}, {});
        const QString proposed = m.number == "Klasse" ? c.klasseId : m.number == "Groep" ? c.groepId : c.subgroepId;
        EXPECT_EQ(proposed, QString::number(first));
        ASSERT_TRUE(w->unload());
        exec("DELETE FROM Rekeningen WHERE Rekeningnr = ?", {m.account});
    }
}

TEST_F(RekeningKlassen, ChangedNumberOfAStoredRowIsSavedAndFollowedByTheAccounts)
{
    std::unique_ptr<RekeningCodeTable> w(new masterdata::FrmRekeningGroepen);
    w->activate();
    ASSERT_TRUE(w->findFromFirst(QStringLiteral("Groep = '40'")));
    w->syncToList();
    w->TxtNummer->setText("44");
    w->TxtOmschrijving->setText("Handelsschulden");
    ASSERT_TRUE(w->CmdOpslaan_Click());
    EXPECT_EQ(scalar("SELECT Groep FROM RekeningGroepen WHERE RekeningGroepenID = ?", {g40}).toString(), "44");
    EXPECT_EQ(column("440000", "RekeningGroepenID").toLong(), g40);
    EXPECT_TRUE(column("400000", "RekeningGroepenID").isNullOrEmpty());
    ASSERT_TRUE(w->unload());
}

TEST_F(RekeningKlassen, ARelinkThatFailsTakesTheNumberChangeBackWithIt)
{
    vattest::addRefusal("geen_herkoppeling", "UPDATE OF RekeningGroepenID ON Rekeningen", "herkoppeling geweigerd");
    std::unique_ptr<RekeningCodeTable> w(new masterdata::FrmRekeningGroepen);
    w->activate();
    ASSERT_TRUE(w->findFromFirst(QStringLiteral("Groep = '40'")));
    w->syncToList();
    w->TxtNummer->setText("44");
    script().expectMessage(Answer::OK, "herkoppeling geweigerd");
    EXPECT_FALSE(w->CmdOpslaan_Click());
    EXPECT_EQ(script().messages().last().title, "CmdOpslaan_Click");
    EXPECT_EQ(scalar("SELECT Groep FROM RekeningGroepen WHERE RekeningGroepenID = ?", {g40}).toString(), "40");
    EXPECT_EQ(column("400000", "RekeningGroepenID").toLong(), g40);
    // What was typed is still there for a second try.
    EXPECT_EQ(w->TxtNummer->text(), "44");
    vattest::dropRefusal("geen_herkoppeling", "Rekeningen");
    script().expectMessage(Answer::No, "Opslaan");
    ASSERT_TRUE(w->unload());
}

TEST_F(RekeningKlassen, OnlyEditsOfStoredRowsCloseWithoutARelink)
{
    // A link set by hand shows whether the relink ran.
    exec("UPDATE Rekeningen SET RekeningKlassenID = NULL WHERE Rekeningnr = '400000'");
    std::unique_ptr<RekeningCodeTable> w(new masterdata::FrmRekeningKlassen);
    w->activate();
    ASSERT_TRUE(w->findFromFirst(QStringLiteral("Klasse = '6'")));
    w->syncToList();
    w->TxtOmschrijving->setText("Kosten en lasten");
    ASSERT_TRUE(w->CmdOpslaan_Click());
    ASSERT_TRUE(w->unload());
    EXPECT_EQ(scalar("SELECT Omschrijving FROM RekeningKlassen WHERE RekeningKlassenID = ?", {k6}).toString(),
              "Kosten en lasten");
    EXPECT_TRUE(column("400000", "RekeningKlassenID").isNullOrEmpty());
}

TEST_F(RekeningKlassen, RowStillUsedByAccountsIsNotDeleted)
{
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<RekeningCodeTable> w(m.make());
        w->activate();
        // The first row of each table is used by accounts (4, 40, 700).
        const qint64 used = w->listValue(m.table + "ID").toLong();
        ASSERT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM Rekeningen WHERE %1 = ?").arg(m.linkColumn), {used}).toLong(), 0);
        script().expectMessage(Answer::OK, "nog gebruikt");
        w->CmdVerwijderen_Click();
        EXPECT_EQ(script().messages().last().title, "Verwijderen");
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1ID = ?").arg(m.table), {used}).toLong(), 1);
        // A row no account uses is deleted after the question.
        w->CmdNieuw_Click();
        w->TxtNummer->setText("9");
        w->TxtOmschrijving->setText("Ongebruikt");
        ASSERT_TRUE(w->CmdOpslaan_Click());
        const qint64 unused = w->listValue(m.table + "ID").toLong();
        script().expectMessage(Answer::Yes, "Doorgaan (Uitvoeren)");
        w->CmdVerwijderen_Click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1ID = ?").arg(m.table), {unused}).toLong(), 0);
        ASSERT_TRUE(w->unload());
    }
}

} // namespace
