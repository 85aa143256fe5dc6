/*
 * Declares a dialog that passes its choices to a report window through public fields.
 */
#pragma once
// The final balance sheet: its option dialog and its report window.
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace reports {

class FrmEindbalans1;

class FrmEindbalans0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmEindbalans0(QWidget* parent = nullptr);
    QLineEdit* TxtVanMaand = nullptr;
    QLineEdit* TxtTotMaand = nullptr;
    QCheckBox* ChkDatum = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QAction* MnuAfsluiten = nullptr;
    FrmEindbalans1* CmdOK_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    // True once the default months are filled in, so that a later activation keeps what was typed.
    bool geladen_ = false;
};

class FrmEindbalans1 : public ::report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmEindbalans1(QWidget* parent = nullptr);
    // The months as typed. Set them before the window is shown, because Form_Activate reads them.
    QString mstrVanMaand, mstrTotMaand;
    bool mblnDatum = true;

protected:
    void Form_Activate() override;
};

} // namespace reports
