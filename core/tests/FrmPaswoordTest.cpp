/*
 * Drives the password prompt by its buttons and keys and compares the public members a caller
 * reads once it has closed. The first test hands table rows to run(), which builds a prompt per
 * row, types a text, performs the row's action and returns an Outcome. The second confirms an
 * empty entry, then lets a scripted responder answer a modal showing as a user would.
 */
#include "core/FrmPaswoord.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedResponder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    QString paswoord;
    bool canceled;
    bool closed;
};

// Shows the prompt offscreen, types "geheim" and does one action; the prompt must have
// closed (or not) afterwards.
Outcome run(const std::function<void(core::FrmPaswoord&)>& action)
{
    core::FrmPaswoord frm;
    frm.show();
    // Focus and key events need a window that is really up, and the visibility read at the end
    // would prove nothing for one that never appeared.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frm));
    EXPECT_EQ(frm.windowTitle(), "Toegang");
    EXPECT_EQ(frm.mstrPaswoord, "");
    EXPECT_FALSE(frm.mblnCanceled);
    frm.TxtPaswoord->setFocus();
    QTest::keyClicks(frm.TxtPaswoord, QStringLiteral("geheim"));
    EXPECT_EQ(frm.TxtPaswoord->text(), "geheim");
    EXPECT_EQ(frm.TxtPaswoord->echoMode(), QLineEdit::Password);
    action(frm);
    // The members are copied out here because the prompt is destroyed on return.
    return {frm.mstrPaswoord, frm.mblnCanceled, !frm.isVisible()};
}

TEST(FrmPaswoord, ButtonsAndKeys)
{
    struct Case {
        const char* name;
        std::function<void(core::FrmPaswoord&)> action;
        Outcome expected;
    };
    // The typed text reaches mstrPaswoord only on acceptance. Closing the window leaves it empty
    // with mblnCanceled still false, so a caller sees the same two values as after OK on an empty
    // field.
    const Case cases[] = {
        {"O&K", [](core::FrmPaswoord& f) { f.CmdOK->click(); }, {"geheim", false, true}},
        {"Enter", [](core::FrmPaswoord& f) { QTest::keyClick(f.TxtPaswoord, Qt::Key_Return); }, {"geheim", false, true}},
        {"keypad Enter on Annuleren",
         [](core::FrmPaswoord& f) {
             // Focus sits on the cancel button, so this row shows that Enter accepts whichever of
             // the two controls has it.
             f.CmdCancel->setFocus();
             QTest::keyClick(f.CmdCancel, Qt::Key_Enter, Qt::KeypadModifier);
         },
         {"geheim", false, true}},
        {"Shift+Enter", [](core::FrmPaswoord& f) { QTest::keyClick(f.TxtPaswoord, Qt::Key_Return, Qt::ShiftModifier); },
         {"", false, false}},
        {"Ctrl+Enter", [](core::FrmPaswoord& f) { QTest::keyClick(f.TxtPaswoord, Qt::Key_Return, Qt::ControlModifier); },
         {"", false, false}},
        {"Annuleren", [](core::FrmPaswoord& f) { f.CmdCancel->click(); }, {"", true, true}},
        {"Esc", [](core::FrmPaswoord& f) { QTest::keyClick(f.TxtPaswoord, Qt::Key_Escape); }, {"", true, true}},
        {"close button", [](core::FrmPaswoord& f) { f.close(); }, {"", false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = run(c.action);
        EXPECT_EQ(o.paswoord, c.expected.paswoord);
        EXPECT_EQ(o.canceled, c.expected.canceled);
        EXPECT_EQ(o.closed, c.expected.closed);
    }
}

TEST(FrmPaswoord, EmptyEntryAndAFreshInstanceEachShowing)
{
    {
        core::FrmPaswoord frm;
        frm.show();
        frm.CmdOK->click();
        EXPECT_EQ(frm.mstrPaswoord, "");
        EXPECT_FALSE(frm.mblnCanceled);
    }
    // the caller's protocol: a caption of its own, shown modally, members read afterwards
    ui::ScriptedScope script;
    // Queued before showModal, because the answer has to be ready when the dialog opens. The
    // handler's return value is the dialog's own result code.
    script->expectModal([](QWidget* w) {
        auto* f = qobject_cast<core::FrmPaswoord*>(w);
        EXPECT_EQ(f->windowTitle(), "Login SQL");
        EXPECT_EQ(f->TxtPaswoord->text(), "");
        f->TxtPaswoord->setText(QStringLiteral("s3cr3t"));
        QTest::keyClick(f->TxtPaswoord, Qt::Key_Return);
        return f->result();
    });
    core::FrmPaswoord login;
    login.setWindowTitle(QStringLiteral("Login SQL"));
    ui::showModal(&login);
    EXPECT_EQ(login.mstrPaswoord, "s3cr3t");
    // A caption set on one instance must not carry over to the next.
    core::FrmPaswoord gate;
    EXPECT_EQ(gate.windowTitle(), "Toegang");
}

} // namespace
