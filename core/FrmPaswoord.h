#pragma once
// The modal password prompt. The caller may set the caption, shows it with ui::showModal,
// then reads mstrPaswoord and mblnCanceled. Enter (no Shift, Ctrl or Alt) acts as O&K,
// Esc as Annuleren; closing the window otherwise leaves both members at their reset values.
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class FrmPaswoord : public QDialog {
    Q_OBJECT
public:
    explicit FrmPaswoord(QWidget* parent = nullptr);

    QString mstrPaswoord;                     // the text typed, set by O&K
    bool mblnCanceled = false;                // left with Annuleren

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* TxtPaswoord = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

    void Form_Activate();
    void CmdOK_Click();
    void CmdCancel_Click();
    // Returns true when the key was handled.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers mods);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace core
