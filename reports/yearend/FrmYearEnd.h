#pragma once
// The year-end windows: the trial-balance export for annual-accounts software and the closing
// of bookkeeping years.
#include "platform/ui/Form.h"

#include <QDate>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace reports {

class FrmExportJARVO : public ui::Form {
    Q_OBJECT
public:
    explicit FrmExportJARVO(QWidget* parent = nullptr);

    QComboBox* CmbMethode = nullptr;
    QSpinBox* UpDown1 = nullptr;             // the year; shown as TxtBoekjaar beside it
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QAction* MnuAfsluiten = nullptr;

    void CmdOK_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool geladen_ = false;
};

class FrmAfsluitenBoekjaar : public ui::Form {
    Q_OBJECT
public:
    explicit FrmAfsluitenBoekjaar(QWidget* parent = nullptr);

    QLineEdit* TxtBoekjaar = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* CmdOK = nullptr;
    QLabel* LblTeller = nullptr;
    QAction* MnuAfsluiten = nullptr;

    void CmdOK_Click();
    // Password B, or the question when the dossier has none (a seam for tests).
    std::function<bool()> gPaswoordB;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    void AfsluitenBoekjaar(int boekjaar);
    bool geladen_ = false;
    QDate cutOff_;
};

} // namespace reports
