#pragma once
// The option dialog of the journal printouts: a journal, a range of months, numbers or days,
// one option, and OK, which hands the choice to a viewer and stays open. Configured by
// OptionsConfig (Options.h): every option window of the journals is one of its rows.
#include "journals/printouts/Options.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace printouts {

class FrmOpties : public ui::Form {
    Q_OBJECT
public:
    explicit FrmOpties(OptionsConfig cfg, QWidget* parent = nullptr);

    const OptionsConfig& config() const { return cfg_; }

    QComboBox* CmbKeuzeDagboek = nullptr;
    QLabel* LblDagboekenID = nullptr;
    QComboBox* CmbPeriode = nullptr;        // the complete list or a selection (payments only)
    QComboBox* CmbSortering = nullptr;
    QComboBox* CmbSoortLijst = nullptr;     // open documents or all (payments only)
    QLineEdit* TxtVanMaand = nullptr;       // the month or day fields
    QLineEdit* TxtTotMaand = nullptr;
    QLineEdit* TxtVanFactuurnr = nullptr;
    QLineEdit* TxtTotFactuurnr = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    bool mblnGeladen = false;

    void CmdOK_Click();
    void CmbSortering_Click();
    void CmbPeriode_Click();
    // The field's Validate: false keeps the focus in it.
    bool validateField(QLineEdit* box);
    Entered entered() const;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    OptionsConfig cfg_;
    QGroupBox* frameMaand_ = nullptr;
    QGroupBox* frameNummer_ = nullptr;
};

} // namespace printouts
