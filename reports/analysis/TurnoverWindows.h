#pragma once
// The monthly turnovers: the dialog (year and three account ranges), the grid with the year
// totals and the printout. Each computation makes a new month set; the result windows keep the
// one they were given.
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"
#include "reports/analysis/Turnovers.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QStatusBar;
class QTableView;
class QToolButton;

namespace reports::analysis {

class TableModel;

class FrmMaandomzetten0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmMaandomzetten0(QWidget* parent = nullptr);

    QLineEdit* TxtBoekjaar = nullptr;
    QToolButton* UpDown1Up = nullptr;       // the spinner of the year box
    QToolButton* UpDown1Down = nullptr;
    int UpDown1Min = 0, UpDown1Max = 0;
    QLineEdit* TxtRange[RangeFieldCount] = {};   // TxtVanRekeningnr_Omzet ... TxtTotRekeningnr_Kosten
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* CmdAfdrukken = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    bool mblnGeladen = false;

    void CmdOK_Click();
    void CmdAfdrukken_Click();
    // The computation: true with a new month set; false (after its message) opens no window.
    bool SumMaandOmzettenNew();
    const MonthTurnovers& result() const { return result_; }

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    void step(int by);
    MonthTurnovers result_;
};

class FrmMaandomzetten1 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmMaandomzetten1(QWidget* parent = nullptr);

    report::Table RsTmp;
    double mdblOmzet = 0, mdblInkopen = 0, mdblKosten = 0;
    double mdblOmzet1 = 0, mdblInkopen1 = 0, mdblKosten1 = 0;

    QTableView* DataGrid1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LblTotaalOmzet = nullptr;
    QLabel* LblTotaalInkopen = nullptr;
    QLabel* LblTotaalKosten = nullptr;
    QLabel* LblTotaalOmzet1 = nullptr;
    QLabel* LblTotaalInkopen1 = nullptr;
    QLabel* LblTotaalKosten1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    void MnuAfdrukken_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    TableModel* model_ = nullptr;
    QWidget* totals_ = nullptr;
    QSpacerItem* gap_ = nullptr;
};

class FrmMaandomzetten2 : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmMaandomzetten2(QWidget* parent = nullptr);
    report::Table RsTmp;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

} // namespace reports::analysis
