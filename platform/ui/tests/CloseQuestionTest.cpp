// The one question before typed input would be dropped, and the windows' hold on the data they
// were opened on.
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// A record window with one field: what differs from the stored text is pending.
class FrmRecord : public ui::Form {
public:
    // Connects the button before a test can add its own handler, so on a click opslaan() runs
    // first and the test's handler after it.
    explicit FrmRecord(const QString& caption)
    {
        setWindowTitle(caption);
        auto* lay = new QVBoxLayout(this);
        TxtTekst = new QLineEdit(this);
        CmdOpslaan = new QPushButton(QStringLiteral("O&pslaan"), this);
        lay->addWidget(TxtTekst);
        lay->addWidget(CmdOpslaan);
        QObject::connect(CmdOpslaan, &QPushButton::clicked, this, [this] { opslaan(); });
        guard_.owner = this;
        // A new window has an empty field and an empty opgeslagen, so nothing is pending until a
        // test sets the text; a save that works makes the two equal again.
        guard_.pending = [this] { return TxtTekst->text() != opgeslagen; };
        guard_.save = [this] { return opslaan(); };
    }
    bool opslaan()
    {
        // Counted before the refusal, so a refused save still shows as an attempt: saves goes up
        // while opgeslagen keeps its old value.
        ++saves;
        if (weigeren)
            return false;
        opgeslagen = TxtTekst->text();
        return true;
    }
    QLineEdit* TxtTekst = nullptr;
    QPushButton* CmdOpslaan = nullptr;
    QString opgeslagen;
    int saves = 0;
    int activations = 0;
    bool weigeren = false;

protected:
    void Form_Activate() override { ++activations; }
    // The guard decides whether the window may unload, which is how Cancel or a refused save makes
    // close() return false.
    bool Form_Unload() override { return guard_.mayClose(); }

private:
    ui::EditGuard guard_;
};

// Acts on the real box once it is on screen.
template <typename Act>
void whenBoxShown(Act act)
{
    // The box blocks the call that opens it, so this must be set up before that call; the timer
    // then fires in the box's own event loop. It has no parent and deletes itself once a box was
    // found.
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Stopped before act runs, since act may let events through, and another tick must not
            // act on the box a second time.
            timer->stop();
            timer->deleteLater();
            act(box);
        }
    });
    timer->start();
}

} // namespace

TEST(CloseQuestion, NamesTheWindowAndOffersToKeepIt)
{
    struct Case {
        const char* name;
        ui::Answer answer;
        bool refuseSave;
        bool closed;
        int saves;
        QString stored;
    };
    const Case cases[] = {
        {"Annuleren keeps the window and what was typed", ui::Answer::Cancel, false, false, 0, QString()},
        {"Nee drops it", ui::Answer::No, false, true, 0, QString()},
        {"Ja saves it", ui::Answer::Yes, false, true, 1, QStringLiteral("Beste klant")},
        {"Ja whose save fails keeps the window", ui::Answer::Yes, true, false, 1, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new window, so the text or save count of one case cannot reach the
        // next.
        FrmRecord f(QStringLiteral("Brieven"));
        f.show();
        f.TxtTekst->setText(QStringLiteral("Beste klant"));
        f.weigeren = c.refuseSave;
        ui::ScriptedScope s;
        s->expectMessage(c.answer, QStringLiteral("Opslaan"));
        EXPECT_EQ(f.close(), c.closed);
        // ASSERT rather than EXPECT, because the lines below index the first message and there is
        // none when no box was asked for.
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("Huidig record - Brieven"));
        EXPECT_EQ(s->messages()[0].buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(s->messages()[0].icon, ui::Icon::Information);
        EXPECT_EQ(f.isVisible(), !c.closed);
        EXPECT_EQ(f.saves, c.saves);
        EXPECT_EQ(f.opgeslagen, c.stored);
        if (!c.closed) {
            EXPECT_EQ(f.TxtTekst->text(), QStringLiteral("Beste klant"));
        }
    }
}

TEST(CloseQuestion, WhatIsDroppedGoesOnlyWhenTheWindowIsLeftWithoutASave)
{
    // A pending new record (pending) that nothing was typed into (not unsaved) is dropped
    // without a question; typed input is asked about, and only No drops it.
    struct Case {
        const char* name;
        bool pending, unsaved;
        std::optional<ui::Answer> answer;   // none: no question
        bool saveWorks;
        ui::EditGuard::Leave how;
        int discards, saves;
    };
    using L = ui::EditGuard::Leave;
    // No row has both a discard and a save: a save that works leaves nothing to drop, and a
    // refused save or Cancel keeps the input. The second row is the one where pending and unsaved
    // differ.
    const std::vector<Case> cases{
        {"nothing pending", false, false, std::nullopt, true, L::Left, 0, 0},
        {"new, nothing typed", true, false, std::nullopt, true, L::Left, 1, 0},
        {"typed, Nee", true, true, ui::Answer::No, true, L::Left, 1, 0},
        {"typed, Ja", true, true, ui::Answer::Yes, true, L::Saved, 0, 1},
        {"typed, Ja, save refused", true, true, ui::Answer::Yes, false, L::Kept, 0, 1},
        {"typed, Annuleren", true, true, ui::Answer::Cancel, true, L::Kept, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        owner.setWindowTitle(QStringLiteral("Aankoopboek"));
        int discards = 0, saves = 0;
        ui::EditGuard g;
        g.owner = &owner;
        g.pending = [&] { return c.pending; };
        g.unsaved = [&] { return c.unsaved; };
        g.save = [&] {
            ++saves;
            return c.saveWorks;
        };
        g.discard = [&] { ++discards; };
        ui::ScriptedScope s;
        // With nothing queued, a question that does come up fails the script, so the rows without
        // an answer also check that none is asked.
        if (c.answer)
            s->expectMessage(*c.answer, QStringLiteral("Opslaan"));
        EXPECT_EQ(g.leave(), c.how);
        EXPECT_EQ(s->messages().size(), c.answer ? 1 : 0);
        EXPECT_EQ(discards, c.discards);
        EXPECT_EQ(saves, c.saves);
    }
}

TEST(CloseQuestion, EscapeOrClosingTheRealBoxKeepsTheWindowAndTheTitleFits)
{
    FrmRecord f(QStringLiteral("Teksteditor herinneringsbrieven"));
    f.show();
    f.TxtTekst->setText(QStringLiteral("Tweede herinnering"));
    // One window serves both rounds: a close that was refused leaves the text pending, so the
    // second close() asks again.
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        QString title;
        int width = 0, need = 0;
        // No scripted scope is active here, so the real box opens. The locals captured by
        // reference are still alive, because the callback runs while f.close() below is waiting
        // for the box.
        whenBoxShown([&](QMessageBox* box) {
            // Title and sizes are read before the box is dismissed, as it may no longer exist once
            // close() has returned.
            title = box->windowTitle();
            QFont bold = box->font();
            bold.setBold(true);
            need = QFontMetrics(bold).horizontalAdvance(title);
            width = box->width();
            if (escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
        EXPECT_FALSE(f.close());
        EXPECT_EQ(title, QStringLiteral("Huidig record - Teksteditor herinneringsbrieven"));
        EXPECT_GT(width, need);               // the box is wide enough to show its whole title
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.TxtTekst->text(), QStringLiteral("Tweede herinnering"));
        EXPECT_EQ(f.saves, 0);
    }
    whenBoxShown([](QMessageBox* box) {
        // The button's text can carry an ampersand for its shortcut key; without it "&Nee" and
        // "Nee" compare equal.
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Nee"))
                b->click();
    });
    EXPECT_TRUE(f.close());
}

TEST(DataContext, ASwitchClosesTheWindowsOfTheDataLeftUnlessOneStays)
{
    // Made with new and deleted at the end by the test: the checks after the switch still read
    // these windows, so closing must leave the objects alive.
    auto* a = new FrmRecord(QStringLiteral("Rekeningstelsel"));
    auto* b = new FrmRecord(QStringLiteral("Klanten"));
    auto* hidden = new FrmRecord(QStringLiteral("Picker"));   // loaded, then hidden
    QWidget follower;                                          // the main window, a selection window
    ui::setFollowsContext(&follower);
    // The casts give the braced list a single element type, QWidget*, without which the loop does
    // not compile.
    for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), &follower})
        w->show();
    // Activated but not shown by this test, so the end of the test asks isLoaded() of it, where
    // the others are asked isVisible().
    hidden->activate();
    a->TxtTekst->setText(QStringLiteral("400000"));
    {
        ui::ScriptedScope s;
        // One expectation is enough: only the first window has text that differs from what is
        // stored, and a question from another window would fail the script.
        s->expectMessage(ui::Answer::Cancel, QStringLiteral("Opslaan"));
        EXPECT_FALSE(ui::closeContextWindows());
    }
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->TxtTekst->text(), QStringLiteral("400000"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
        EXPECT_TRUE(ui::closeContextWindows());
        // Each scope has its own script, so index 0 is the box of this second attempt, not the one
        // answered with Cancel above.
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("Huidig record - Rekeningstelsel"));
    }
    EXPECT_EQ(a->opgeslagen, QStringLiteral("400000"));
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(hidden->isLoaded());
    EXPECT_TRUE(follower.isVisible());
    delete a;
    delete b;
    delete hidden;
}

// The dossier selection follows the data: after the switch it made it is no window of the dossier
// left, so it is activated, and what the user does in it reaches the database.
TEST(DataContext, AWindowThatFollowsTheDataIsNeverOnOldData)
{
    testsupport::TempFolder folder;
    const QString cs = QStringLiteral("PROVIDER=SQLite; Data Source=") + folder.file(QStringLiteral("data.db")) + QStringLiteral(";");
    db::Connection(cs).executeScript(QStringLiteral("CREATE TABLE T (TID INTEGER PRIMARY KEY, Tekst TEXT)"));
    ui::nameContext(QStringLiteral("dossier Eerste"));
    FrmRecord selectie(QStringLiteral("Selectie dossier"));
    ui::setFollowsContext(&selectie);
    selectie.show();
    selectie.activate();
    // On a click the window's own handler stores the text first; then this one adds a row, or puts
    // the error's number and description in the field where the checks can read it.
    QObject::connect(selectie.CmdOpslaan, &QPushButton::clicked, &selectie, [&] {
        try {
            db::Connection(cs).execute(QStringLiteral("INSERT INTO T (Tekst) VALUES ('gekozen')"));
        } catch (const db::Error& e) {
            selectie.TxtTekst->setText(QString::number(e.number()) + QStringLiteral(": ") + e.description());
        }
    });
    // Two switches in a row, so that a window which follows only the first one is caught as well.
    for (const char* naar : {"dossier Tweede", "dossier Derde"}) {
        ui::beginNewContext(QString::fromLatin1(naar));
        EXPECT_FALSE(selectie.onOldContext()) << naar;
        // Read anew in each round, so the check below asks for exactly one more activation after
        // each switch.
        const int activations = selectie.activations;
        selectie.activate();
        EXPECT_EQ(selectie.activations, activations + 1) << naar;
        QTest::mouseClick(selectie.CmdOpslaan, Qt::LeftButton);
        // Text starting with "70:" is what a refused connection leaves in the field, as the next
        // test provokes on purpose.
        EXPECT_FALSE(selectie.TxtTekst->text().startsWith(QStringLiteral("70:"))) << qPrintable(selectie.TxtTekst->text());
    }
    // One click after each of the two switches gives two rows, which shows that the inserts really
    // arrived.
    EXPECT_EQ(db::Connection(cs).scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toLong(), 2);
    // Makes stored and shown text equal, so that nothing is pending on the window, even if an
    // error text was written into it.
    selectie.opgeslagen = selectie.TxtTekst->text();
}

TEST(DataContext, AWindowLeftOnOldDataIsNotActivatedAndReachesNoDatabase)
{
    testsupport::TempFolder folder;
    const QString file = folder.file(QStringLiteral("data.db"));
    const QString cs = QStringLiteral("PROVIDER=SQLite; Data Source=") + file + QStringLiteral(";");
    {
        // The inner block ends this connection once the table exists; from here on each click
        // opens one of its own, so each is judged by the data current at that moment.
        db::Connection c(cs);
        c.executeScript(QStringLiteral("CREATE TABLE T (TID INTEGER PRIMARY KEY, Tekst TEXT)"));
    }
    ui::nameContext(QStringLiteral("dossier Eerste"));
    FrmRecord oud(QStringLiteral("Firmagegevens"));
    oud.show();
    QObject::connect(oud.CmdOpslaan, &QPushButton::clicked, &oud, [&] {
        try {
            db::Connection c(cs);
            c.execute(QStringLiteral("INSERT INTO T (Tekst) VALUES ('oud')"));
        } catch (const db::Error& e) {
            oud.TxtTekst->setText(QString::number(e.number()) + QStringLiteral(": ") + e.description());
        }
    });
    oud.activate();
    const int activations = oud.activations;
    QTest::mouseClick(oud.CmdOpslaan, Qt::LeftButton);
    // The baseline: before the switch the same button does write its row, so the refusal further
    // on comes from the switch and not from the handler.
    EXPECT_EQ(db::Connection(cs).scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toLong(), 1);

    ui::beginNewContext(QStringLiteral("dossier Tweede"));
    EXPECT_TRUE(oud.onOldContext());
    oud.activate();
    EXPECT_EQ(oud.activations, activations);  // nothing of the new data is read into it
    // The window's own handler stores the still empty field first; then the insert is refused and
    // the error text fills the field.
    QTest::mouseClick(oud.CmdOpslaan, Qt::LeftButton);
    EXPECT_TRUE(oud.TxtTekst->text().startsWith(QStringLiteral("70: Toegang geweigerd")));
    // The message must name both sides, the data the window was opened on and the data now
    // current.
    EXPECT_TRUE(oud.TxtTekst->text().contains(QStringLiteral("dossier Eerste")));
    EXPECT_TRUE(oud.TxtTekst->text().contains(QStringLiteral("dossier Tweede")));

    // A window opened now belongs to the new data; one that follows the data always does.
    FrmRecord nieuw(QStringLiteral("Klanten"));
    nieuw.show();
    nieuw.activate();
    EXPECT_FALSE(nieuw.onOldContext());
    // Nothing is caught here, unlike in the old window's handler: an insert from a window opened
    // after the switch is expected to succeed.
    QObject::connect(nieuw.CmdOpslaan, &QPushButton::clicked, &nieuw, [&] {
        db::Connection c(cs);
        c.execute(QStringLiteral("INSERT INTO T (Tekst) VALUES ('nieuw')"));
    });
    QTest::mouseClick(nieuw.CmdOpslaan, Qt::LeftButton);
    EXPECT_EQ(db::Connection(cs).scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toLong(), 2);  // 'oud' once
    // The error text came after the last save and so counts as pending; without this line close()
    // would stop at the question.
    oud.opgeslagen = oud.TxtTekst->text();
    oud.close();                               // closed and shown again, it loads on the new data
    oud.show();
    EXPECT_FALSE(oud.onOldContext());
}
