/*
 * Builds the password prompt and routes its keys through one handler, Form_KeyDown. Key presses
 * reach it through the event filter on the field and both buttons, or through keyPressEvent when
 * the dialog itself receives them. The two click handlers set the result members first and then
 * end the dialog with done(). Showing the dialog again resets those members.
 */
#include "core/FrmPaswoord.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

FrmPaswoord::FrmPaswoord(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Toegang"));
    setModal(true);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new QLabel(QStringLiteral("Geef paswoord:"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    TxtPaswoord = new QLineEdit(Frame1);
    TxtPaswoord->setObjectName(QStringLiteral("TxtPaswoord"));
    TxtPaswoord->setEchoMode(QLineEdit::Password);
    auto* frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addWidget(Label1);
    frameLayout->addWidget(TxtPaswoord, 1);
    Label1->setBuddy(TxtPaswoord);

    CmdOK = new QPushButton(QStringLiteral("O&K"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    // No default button: Enter is the window's own key, Esc presses Annuleren.
    for (QPushButton* b : {CmdOK, CmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    setTabOrder(TxtPaswoord, CmdOK);
    setTabOrder(CmdOK, CmdCancel);
    TxtPaswoord->setFocus();

    connect(CmdOK, &QPushButton::clicked, this, &FrmPaswoord::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmPaswoord::CmdCancel_Click);

    // The window sees the keys before its controls.
    for (QWidget* w : {static_cast<QWidget*>(TxtPaswoord), static_cast<QWidget*>(CmdOK),
                       static_cast<QWidget*>(CmdCancel)})
        w->installEventFilter(this);
}

void FrmPaswoord::Form_Activate()
{
    mstrPaswoord.clear();
    mblnCanceled = false;
}

// Confirming an empty field leaves the members as closing the window does; the dialog's result
// code, Accepted or Rejected, tells the two apart.
void FrmPaswoord::CmdOK_Click()
{
    mstrPaswoord = TxtPaswoord->text();
    done(QDialog::Accepted);
}

void FrmPaswoord::CmdCancel_Click()
{
    mblnCanceled = true;
    done(QDialog::Rejected);
}

// Enter confirms even while Annuleren has the focus, because the filter takes the key before the
// button sees it.
bool FrmPaswoord::Form_KeyDown(int key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The mask drops the keypad modifier, so Enter on the numeric keypad counts as a plain
        // Enter.
        const Qt::KeyboardModifiers held = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (held == Qt::NoModifier)
            CmdOK_Click();
        return true;                        // Shift+Enter and the like do nothing
    }
    // Must be taken before QDialog sees it: its own Escape handling rejects the dialog without
    // setting mblnCanceled.
    if (key == Qt::Key_Escape) {
        CmdCancel->click();
        return true;
    }
    return false;
}

void FrmPaswoord::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; they must not reset the result or move the focus.
    if (!e->spontaneous()) {
        Form_Activate();
        TxtPaswoord->setFocus();
    }
}

bool FrmPaswoord::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (Form_KeyDown(k->key(), k->modifiers()))
            return true;
    }
    // Unhandled keys go on to the control, so typing in the field and Space on a button keep
    // working.
    return QDialog::eventFilter(o, e);
}

void FrmPaswoord::keyPressEvent(QKeyEvent* e)
{
    if (Form_KeyDown(e->key(), e->modifiers()))
        return;
    QDialog::keyPressEvent(e);
}

} // namespace core
