// Every date field of every window the menus open is one of the program's date fields: the one
// date reader behind it, a date typed as people type it ("150126", "15-01-26") shown back in
// full before the focus moves on, and a text that is no date ("1501") refused with a message,
// the focus staying in the field.
#include "articles/FrmArtikels.h"
#include "journals/registers/Windows.h"
#include "payments/DomesticWindows.h"
#include "payments/SepaWindows.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Programs.h"
#include "shell/Commands.h"
#include "shell/FrmMain.h"
#include "shell/tests/ShellFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

using namespace shelltest;

namespace {

// A user who declines whatever else is asked, and the boxes shown.
class Recording : public ui::Responder {
public:
    QStringList texts;
    ui::Answer message(const ui::MsgBoxRequest& r) override
    {
        texts << r.text;
        const QVector<ui::Answer> a = ui::answersOf(r.buttons);
        return a.contains(ui::Answer::No) ? ui::Answer::No : a.contains(ui::Answer::Cancel) ? ui::Answer::Cancel : a.first();
    }
    std::optional<QString> input(const ui::InputBoxRequest&) override { return std::nullopt; }
    std::optional<QString> file(const ui::FileDialogRequest&) override { return std::nullopt; }
    bool print(const ui::PrintDialogRequest&) override { return false; }
};

// By its name, its mask or the date it shows when the window opens.
bool holdsADate(const QLineEdit* box)
{
    static const QRegularExpression name(QStringLiteral("(Datum|datum|Vervaldag)"));
    static const QRegularExpression date(QStringLiteral("^\\d{2}-\\d{2}-\\d{4}$"));
    static const QRegularExpression mask(QStringLiteral("^[09]{2}-[09]{2}-[09]{4}"));
    return name.match(box->objectName()).hasMatch() || date.match(box->text()).hasMatch()
        || mask.match(box->inputMask()).hasMatch();
}

// Types `keys` into the box from its start and leaves it with Tab.
void typeAndLeave(QLineEdit* box, const QString& keys)
{
    box->setFocus();
    QApplication::processEvents();
    box->clear();
    box->setCursorPosition(0);
    QTest::keyClicks(box, keys);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
}

// Checks the date fields `win` shows, typing into each; returns how many.
int checkDateFields(QWidget* win, Recording& rec)
{
    win->show();
    win->activateWindow();
    QTest::qWaitForWindowActive(win);
    const QString today = QStringLiteral("15-01-%1").arg(QDate::currentDate().year());
    const QString typed = QStringLiteral("1501") + today.right(2);     // "150126" in 2026
    int fields = 0;
    for (QLineEdit* box : win->findChildren<QLineEdit*>()) {
        // A field on a page of a tab control: that page brought forward.
        for (QWidget* page = box; page && page != win; page = page->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
                stack->setCurrentWidget(page);
        if (!holdsADate(box) || !box->isVisibleTo(win) || !box->isEnabled() || box->isReadOnly())
            continue;
        SCOPED_TRACE(box->objectName().toStdString());
        ++fields;
        EXPECT_TRUE(ui::isDateField(box));
        rec.texts.clear();
        typeAndLeave(box, typed);
        EXPECT_EQ(box->text().toStdString(), today.toStdString());
        EXPECT_FALSE(rec.texts.join(QLatin1Char('|')).contains(QStringLiteral("Geen geldige datum")))
            << rec.texts.join(QLatin1Char('|')).toStdString();
        rec.texts.clear();
        typeAndLeave(box, QStringLiteral("1501"));
        EXPECT_TRUE(rec.texts.contains(ui::dateRefusal())) << rec.texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), box);
        // Mended, the field lets the user go on.
        box->setText(today);
        QApplication::processEvents();
    }
    return fields;
}

class TypedDates : public MenuDossier {
protected:
    void SetUp() override
    {
        MenuDossier::SetUp();
        previous_ = ui::installedResponder();
        ui::setResponder(rec);
        ui::setProgramStarter([](const QString&, const QStringList&) { return false; });
    }
    void TearDown() override
    {
        ui::setResponder(previous_);
        ui::setProgramStarter({});
        MenuDossier::TearDown();
    }
    std::shared_ptr<Recording> rec = std::make_shared<Recording>();

private:
    std::shared_ptr<ui::Responder> previous_;
};

TEST_F(TypedDates, EveryDateFieldOfEveryMenuWindowReadsOneWayAndSaysWhatItRefuses)
{
    shell::FrmMain w;
    w.show();
    w.activate();
    int fields = 0;
    for (const QString& name : shell::wiredCommands()) {
        if (kNoWindow.contains(name) || kModalSteps.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        const QList<QPointer<QWidget>> opened = formsOpenedBy([&] { w.runCommand(name); });
        for (const QPointer<QWidget>& win : opened) {
            if (win)
                fields += checkDateFields(win, *rec);
            if (win)
                win->close();
        }
    }
    EXPECT_GE(fields, 20);
    w.close();
}

// The date fields of windows that no menu item opens by itself: the article card, the
// transfer selections and the purchase register's period.
TEST_F(TypedDates, TheDateFieldsOfTheWindowsOpenedElsewhereToo)
{
    int fields = 0;
    {
        articles::FrmArtikels f;
        f.show();
        f.activate();
        f.CmdNieuw->click();
        fields += checkDateFields(&f, *rec);
    }
    {
        payments::FrmLeveranciersOverschrijvingenSelectie f;
        f.show();
        f.activate();
        fields += checkDateFields(&f, *rec);
    }
    {
        payments::FrmCreditTransfer1 f;
        f.show();
        f.activate();
        fields += checkDateFields(&f, *rec);
    }
    {
        registers::FrmInkoopboekHistoriek0 f;
        f.show();
        f.activate();
        f.ChkDatum->click();
        fields += checkDateFields(&f, *rec);
    }
    EXPECT_GE(fields, 7);
}

} // namespace
