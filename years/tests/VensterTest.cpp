// Blocking months, the current-year and working-date windows, on both
// engines.
#include "Fixture.h"

#include "core/Regional.h"
#include "platform/db/Recordset.h"
#include "tests/support/Engines.h"
#include "years/Boekjaar.h"
#include "years/FrmBoekmaandenBlokkeren.h"
#include "years/FrmDatumInstellen.h"
#include "years/FrmHuidigBoekjaar.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>

// The tests fill a fresh dossier with years, let the working date pick the current one, and then
// drive the windows by calling their click handlers directly. Results are read back from two
// places: the Boekmaanden rows, and the program-wide state as seen in core::g and through
// ActiveBoekmaand. The two can differ for a while, since a month blocked in the table is refused
// only after the current year has been read again. A ScriptedScope has to exist before the call
// that raises a message. pg/VensterTest.cpp includes this source, so the SQL must also suit a
// server dossier.
VELORA_ON_BOTH_ENGINES();

using namespace yeartest;

TEST(Blokkeren, AMonthAndEveryMonthBefore)
{
    YearDossier d;
    {
        db::Connection c = d.connect();
        addYear(c, 2024, QDate(2024, 1, 1), QDate(2024, 12, 1));
        addYear(c, 2025, QDate(2025, 1, 1), QDate(2025, 12, 1));
    }
    core::g.gdteDatum = QDate(2025, 4, 20);
    // Passing 0 lets the working date choose: 20 April 2025 falls in 2025, so that year's months
    // are the ones ActiveBoekmaand consults further down.
    years::SetHuidigBoekjaar(0);
    db::Connection c = d.connect();
    const qint64 maart = monthId(c, QDate(2025, 3, 1));

    // Allocated with new because WA_DeleteOnClose makes Qt delete the window after close(); an
    // object on the stack would be destroyed twice. The pointer must not be used after that call.
    auto* f = new years::FrmBoekmaandenBlokkeren;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->activate();
    EXPECT_EQ(f->lijst().recordCount(), 24);
    EXPECT_EQ(f->LblBoekmaand->text(), QStringLiteral("12-2025"));      // newest first
    // The list shows its months as the label does.
    const QAbstractItemModel* list = f->DataGrid1->model();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Boekmaand"));
    EXPECT_EQ(list->index(0, 0).data().toString(), QStringLiteral("12-2025"));
    ASSERT_TRUE(f->selectBoekmaandenID(qint32(maart)));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::No, QStringLiteral("Doorgaan (Uitvoeren)"));
        f->CmdBlokkeren_Click();
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("Boekmaand blokkeren"));
    }
    // Answering No must leave the table untouched. The test is against 0 because a blocked month
    // is stored as core::g.gintTrue, so the count does not depend on that value.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekmaanden WHERE Afgesloten <> 0")).toLong(), 0);
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes);
        f->CmdBlokkeren_Click();
    }
    // Blocking runs across the year boundary: 12 months of 2024 plus January to March 2025 make
    // 15. The next check proves that nothing after March is among them.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekmaanden WHERE Afgesloten <> 0")).toLong(), 15);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekmaanden WHERE Afgesloten <> 0 AND Boekmaand > ?"),
                       {db::Value(QDate(2025, 3, 1))})
                  .toLong(),
              0);
    EXPECT_EQ(f->LblBoekmaand->text(), QStringLiteral("03-2025"));      // the blocked month selected again
    EXPECT_TRUE(f->ChkAfgesloten->isChecked());

    // A month before the blocked ones changes nothing; the box of an open month stores nothing.
    ASSERT_TRUE(f->selectBoekmaandenID(qint32(monthId(c, QDate(2024, 5, 1)))));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes);
        f->CmdBlokkeren_Click();
    }
    // May 2024 is the fifth month, yet the count stays 15 rather than dropping to 5: blocking only
    // adds months and never reopens later ones.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekmaanden WHERE Afgesloten <> 0")).toLong(), 15);
    const qint32 april = qint32(monthId(c, QDate(2025, 4, 1)));
    ASSERT_TRUE(f->selectBoekmaandenID(april));
    EXPECT_FALSE(f->ChkAfgesloten->isChecked());
    f->ChkAfgesloten->setChecked(true);
    // Activating and selecting April again shows the stored value in place of the tick just set by
    // hand, which proves that the tick alone was not saved.
    f->activate();
    ASSERT_TRUE(f->selectBoekmaandenID(april));
    EXPECT_FALSE(f->ChkAfgesloten->isChecked());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekmaanden WHERE Afgesloten <> 0")).toLong(), 15);

    // The journals see the blocked months once the window has closed.
    qint32 id = 0;
    // February 2025 is already blocked in the table, but the months held for the current year were
    // read before that, so it is still accepted. Closing the window is what brings them up to
    // date.
    EXPECT_TRUE(years::ActiveBoekmaand(QDate(2025, 2, 1), id, true));
    f->close();
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::OK, QStringLiteral("Deze boekingsmaand is reeds afgesloten"));
    EXPECT_FALSE(years::ActiveBoekmaand(QDate(2025, 2, 1), id, true));
    EXPECT_TRUE(years::ActiveBoekmaand(QDate(2025, 4, 1), id, true));
}

TEST(HuidigBoekjaarVenster, ChoiceBetweenTheDefinedYears)
{
    YearDossier d;
    {
        db::Connection c = d.connect();
        addYear(c, 2023, QDate(2023, 1, 1), QDate(2023, 12, 1));
        addYear(c, 2024, QDate(2024, 1, 1), QDate(2024, 12, 1));
        // 2025 is left out on purpose, so that the range 2023 to 2026 contains a number without a
        // year behind it.
        addYear(c, 2026, QDate(2026, 1, 1), QDate(2026, 12, 1));
    }
    core::g.gdteDatum = QDate(2024, 5, 5);
    years::SetHuidigBoekjaar(0);

    struct Case {
        int gekozen;
        int huidig;
    };
    // Afsluiten keeps the current year; OK on the current year reads its months again (a month
    // another workstation blocked meanwhile is refused from then on).
    {
        years::FrmHuidigBoekjaar f;
        f.activate();
        f.UpDown1->setValue(2026);
        f.MnuAfsluiten_Click();
        EXPECT_EQ(core::g.gintBoekjaar, 2024);
        db::Connection c = d.connect();
        // Written straight to the table, past the windows, so the months in memory still show
        // February as open and the next check succeeds.
        c.execute(QStringLiteral("UPDATE Boekmaanden SET Afgesloten = ? WHERE Boekmaand = ?"),
                  {core::g.gintTrue, db::Value(QDate(2024, 2, 1))});
        qint32 id = 0;
        EXPECT_TRUE(years::ActiveBoekmaand(QDate(2024, 2, 1), id, true));
        years::FrmHuidigBoekjaar again;
        again.activate();
        // A newly activated window starts at the current year, not at the 2026 that was dropped
        // with the earlier one. OK therefore chooses 2024 again, and the reload alone makes
        // February refused.
        EXPECT_EQ(again.UpDown1->value(), 2024);
        again.CmdOK_Click();
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Deze boekingsmaand is reeds afgesloten"));
        EXPECT_FALSE(years::ActiveBoekmaand(QDate(2024, 2, 1), id, true));
    }
    // The box accepts 2025 because it lies between the lowest and highest year, but choosing it
    // leaves no current year, shown as 0. The next round starts from that 0 and must still offer
    // 2023 to 2026.
    for (const Case k : {Case{2023, 2023}, Case{2025, 0}, Case{2026, 2026}}) {
        years::FrmHuidigBoekjaar f;
        f.activate();
        EXPECT_EQ(f.UpDown1->minimum(), 2023);
        EXPECT_EQ(f.UpDown1->maximum(), 2026);
        f.UpDown1->setValue(k.gekozen);
        f.activate();                             // coming back keeps the choice
        EXPECT_EQ(f.UpDown1->value(), k.gekozen);
        f.CmdOK_Click();
        EXPECT_EQ(core::g.gintBoekjaar, k.huidig);
    }

    // The working date chooses the year again, also after a choice by hand.
    struct DatumCase {
        const char* tekst;
        bool geldig;
        int jaar;
    };
    // The rows depend on their order, since each starts from the state the previous one left: the
    // refused date keeps the 2023 set by the first row. A date past the last year falls back to
    // that last year, 2026, while one before the first year gives 0.
    const DatumCase datums[] = {
        {"01-06-2023", true, 2023},
        {"31-02-2024", false, 2023},              // refused: the date and the year stay
        {"15-08-2030", true, 2026},
        {"01-01-2020", true, 0},
    };
    years::SetHuidigBoekjaar(2024);
    for (const DatumCase& k : datums) {
        years::FrmDatumInstellen f;
        f.activate();
        // Taken before OK, so that a refused date can be compared with what was there.
        const QDate voor = core::g.gdteDatum;
        f.TxtDatum->setText(QString::fromLatin1(k.tekst));
        EXPECT_EQ(f.TxtDatum_Validate(), k.geldig) << k.tekst;
        ui::ScriptedScope s;                      // no message either way
        // OK is pressed even when validation has just failed, so the handler itself must refuse to
        // store the bad date.
        f.CmdOK_Click();
        if (k.geldig)
            EXPECT_EQ(core::g.gdteDatum, core::ToDate(db::Value(QString::fromLatin1(k.tekst))));
        else
            EXPECT_EQ(core::g.gdteDatum, voor);
        EXPECT_EQ(core::g.gintBoekjaar, k.jaar) << k.tekst;
    }
    years::FrmDatumInstellen f;
    f.activate();
    // The window opens with the date stored by the last row above. Leaving through Afsluiten then
    // discards the newly typed one.
    EXPECT_EQ(f.TxtDatum->text(), QStringLiteral("01-01-2020"));
    f.TxtDatum->setText(QStringLiteral("01-06-2024"));
    f.MnuAfsluiten_Click();
    EXPECT_EQ(core::g.gdteDatum, QDate(2020, 1, 1));
}
