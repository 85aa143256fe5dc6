#pragma once
// The sales and cost analysis windows: the selection dialog, the grid with the percentages and
// the printout. The result windows get the selection and build their rows on every activation.
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"
#include "reports/analysis/Analysis.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace reports::analysis {

class TableModel;

class FrmVerkoopsanalyse0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmVerkoopsanalyse0(QWidget* parent = nullptr);

    int mintSoort = 0;                  // set before showing: 0 sales, else costs
    bool mblnGeladen = false;

    QGroupBox* Frame1 = nullptr;
    QLineEdit* TxtVanMaand = nullptr;
    QLineEdit* TxtTotMaand = nullptr;
    QLineEdit* TxtVanRekeningnr = nullptr;
    QLineEdit* TxtTotRekeningnr = nullptr;
    QComboBox* CmbWeergave = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdAfdrukken = nullptr;
    QPushButton* CmdCancel = nullptr;

    void CmdOK_Click();
    void CmdAfdrukken_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    // The fields read and the padded bounds written back; nothing (after the message, with the
    // focus back in the field) when a month field holds no month.
    std::optional<AnalysisSelection> BuildSelection();
};

class FrmVerkoopsanalyse1 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmVerkoopsanalyse1(QWidget* parent = nullptr);

    QDate mdteVanMaand, mdteTotMaand;
    int mintWeergave = 0;
    int mintSoort = 0;
    AnalysisSelection mSelectie;

    QTableView* DataGrid1 = nullptr;
    TableModel* model() const { return model_; }

    void MnuAfdrukken_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    TableModel* model_ = nullptr;
};

class FrmVerkoopsanalyse2 : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmVerkoopsanalyse2(QWidget* parent = nullptr);

    QDate mdteVanMaand, mdteTotMaand;
    int mintSoort = 0;
    AnalysisSelection mSelectie;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

} // namespace reports::analysis
