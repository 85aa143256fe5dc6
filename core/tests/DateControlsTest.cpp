/*
 * Checks the date helpers, the Null conversion and the two routines that switch and clear a
 * window's controls. The date cases run through tables or single calls, with a scripted responder
 * answering the message where a failure has to be reported. The control cases build a fresh
 * Window, call the routine on its root widget and read the state of the controls back.
 */
#include "core/Checks.h"
#include "core/DateControls.h"
#include "core/Globals.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(DateRoutines, FirstDayOfMonthAndNextMonth)
{
    struct Case {
        QDate in;
        QDate first;
        QDate next;
    };
    // The expected values follow from moving the month first and taking the first day afterwards,
    // so a day that the next month lacks runs over into the month after it. 30 January 2024
    // becomes 30 February, which is 1 March, while 29 January 2024 still lands in February. In
    // 2023 the limit lies one day earlier.
    const Case cases[] = {
        {QDate(2024, 3, 17), QDate(2024, 3, 1), QDate(2024, 4, 1)},
        {QDate(2024, 3, 1), QDate(2024, 3, 1), QDate(2024, 4, 1)},
        {QDate(2024, 1, 1), QDate(2024, 1, 1), QDate(2024, 2, 1)},
        {QDate(2024, 2, 1), QDate(2024, 2, 1), QDate(2024, 3, 1)},
        {QDate(2024, 12, 1), QDate(2024, 12, 1), QDate(2025, 1, 1)},
        {QDate(2024, 1, 31), QDate(2024, 1, 1), QDate(2024, 3, 1)},
        {QDate(2024, 1, 30), QDate(2024, 1, 1), QDate(2024, 3, 1)},
        {QDate(2024, 1, 29), QDate(2024, 1, 1), QDate(2024, 2, 1)},   // leap year
        {QDate(2023, 1, 29), QDate(2023, 1, 1), QDate(2023, 3, 1)},
        {QDate(2023, 1, 28), QDate(2023, 1, 1), QDate(2023, 2, 1)},
        {QDate(2024, 1, 15), QDate(2024, 1, 1), QDate(2024, 2, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::FirstDayOfMonth(c.in), c.first) << c.in.toString().toStdString();
        EXPECT_EQ(core::NextMonth(c.in), c.next) << c.in.toString().toStdString();
    }
    EXPECT_EQ(core::NextMonth(QDate(2024, 3, 1)).addDays(-1), QDate(2024, 3, 31));
    // The QDateTime forms change the date only and keep the time of day, here 14:30.
    const QDateTime t(QDate(2024, 3, 17), QTime(14, 30));
    EXPECT_EQ(core::FirstDayOfMonth(t), QDateTime(QDate(2024, 3, 1), QTime(14, 30)));
    EXPECT_EQ(core::NextMonth(t), QDateTime(QDate(2024, 4, 1), QTime(14, 30)));

    // The month after December 9999 gives an invalid date and a message, so the answer is scripted
    // before the call.
    ui::ScriptedScope script;
    script->expectMessage(ui::Answer::OK);
    EXPECT_FALSE(core::NextMonth(QDate(9999, 12, 15)).isValid());
    EXPECT_EQ(script->messages()[0].title, "NextMonth");
}

TEST(DateRoutines, CNullAndMinDate)
{
    core::resetGlobals();
    core::g.gblnDecimaleKomma = true;
    EXPECT_TRUE(core::CNull(db::Value("")).isNull());
    EXPECT_TRUE(core::CNull(db::Value::null()).isNull());
    EXPECT_TRUE(core::CNull(db::Value()).isNull());
    EXPECT_EQ(core::CNull(db::Value("12")), db::Value(12));
    // With the decimal comma switched on above, "2,5" is read as a number and comes back as the
    // whole number 2.
    EXPECT_EQ(core::CNull(db::Value("2,5")), db::Value(2));
    {
        ui::ScriptedScope script;
        script->expectMessage(ui::Answer::OK);
        EXPECT_TRUE(core::CNull(db::Value("abc")).isEmpty());
        EXPECT_EQ(script->messages()[0].title, "CNull");
    }
    EXPECT_EQ(core::MinDate(50.0, 21.0), 21.0);
    EXPECT_EQ(core::MinDate(21.0, 50.0), 21.0);
    EXPECT_EQ(core::MinDate(QDate(2024, 5, 1), QDate(2024, 4, 1)), QDate(2024, 4, 1));
    EXPECT_EQ(core::MinDouble(3.0, 3.0), 3.0);
}

// A window with the kinds of control that matter.
struct Window {
    // Declared first because the initialisers below pass its address as parent. It owns the child
    // controls, so the raw pointers need no delete.
    QWidget w;
    QLineEdit* text = new QLineEdit(&w);
    QCheckBox* check = new QCheckBox(&w);
    QTableView* grid = new QTableView(&w);
    QPushButton* save = new QPushButton(QStringLiteral("Opslaan"), &w);
    QPushButton* nieuw = new QPushButton(QStringLiteral("Nieuw"), &w);
    QLabel* label = new QLabel(QStringLiteral("Naam"), &w);
    QComboBox* combo = new QComboBox(&w);
    QMenuBar* bar = new QMenuBar(&w);
    QAction* close = nullptr;
    QAction* print = nullptr;
    QStandardItemModel model{3, 2};

    Window()
    {
        // Of the buttons and menu actions, only this one and close get an object name, and these
        // two are expected to stay enabled.
        nieuw->setObjectName(QStringLiteral("CmdNieuw"));
        combo->setEditable(true);
        QMenu* m = bar->addMenu(QStringLiteral("&Bestand"));
        print = m->addAction(QStringLiteral("Afdrukken"));
        close = m->addAction(QStringLiteral("Afsluiten"));
        close->setObjectName(QStringLiteral("MnuAfsluiten"));
        grid->setModel(&model);
        text->setText(QStringLiteral("Peeters"));
        check->setChecked(true);
    }
};

TEST(FormControls, EnableControlsSwitchesInputsButKeepsNieuwAndAfsluiten)
{
    Window win;
    // Disabled beforehand, so that the later call with true shows whether a check box is left
    // alone.
    win.check->setEnabled(false);
    core::EnableControls(&win.w, false);
    EXPECT_FALSE(win.text->isEnabled());
    EXPECT_FALSE(win.grid->isEnabled());
    EXPECT_FALSE(win.save->isEnabled());
    EXPECT_FALSE(win.print->isEnabled());
    // A Qt widget also reports itself disabled when its parent is, so this shows that the window
    // itself stays enabled.
    EXPECT_TRUE(win.nieuw->isEnabled());
    EXPECT_TRUE(win.close->isEnabled());
    EXPECT_TRUE(win.label->isEnabled());
    EXPECT_TRUE(win.combo->isEnabled());
    // An editable combo box has a QLineEdit of its own as a child, which a search for line edits
    // below the window could reach; it must be left as it is.
    EXPECT_TRUE(win.combo->lineEdit()->isEnabled());

    core::EnableControls(&win.w, true);
    EXPECT_TRUE(win.text->isEnabled());
    EXPECT_TRUE(win.grid->isEnabled());
    EXPECT_TRUE(win.save->isEnabled());
    EXPECT_TRUE(win.print->isEnabled());
    EXPECT_FALSE(win.check->isEnabled());          // check boxes keep their state
}

TEST(FormControls, ClearControlsEmptiesAndUnbinds)
{
    Window win;
    win.combo->setEditText(QStringLiteral("keep"));
    core::ClearControls(&win.w);
    EXPECT_TRUE(win.text->text().isEmpty());
    EXPECT_FALSE(win.check->isChecked());
    // The view lets go of the model, but the model itself remains a member of win.
    EXPECT_EQ(win.grid->model(), nullptr);
    EXPECT_EQ(win.combo->currentText(), "keep");
}

} // namespace
