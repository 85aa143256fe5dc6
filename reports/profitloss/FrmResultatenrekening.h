/*
 * Declares the dialog and the windows it leads to, tied together by two small carriers:
 * ProfitLossRequest says what to read and ProfitLossHeading what to print above it. Whoever opens
 * a window sets its public fields before showing it, for they are read on activation.
 */
#pragma once
// The profit and loss account: the option dialog, the concise account on screen, its printout
// and the full report.
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"
#include "reports/profitloss/ProfitLoss.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace reports {

class FrmResultatenrekening1;
class FrmResultatenrekening2;

class FrmResultatenrekening0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmResultatenrekening0(QWidget* parent = nullptr);

    QComboBox* CmbWeergave = nullptr;
    QLineEdit* TxtVoorraad = nullptr;
    QLineEdit* TxtAfschrijvingen = nullptr;
    QCheckBox* ChkNultotalen = nullptr;
    QLineEdit* TxtVanMaand = nullptr;
    QLineEdit* TxtTotMaand = nullptr;
    QComboBox* CmbKostenplaats = nullptr;
    QCheckBox* ChkDatum = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QAction* MnuAfsluiten = nullptr;

    // The window opened (concise or full), or nullptr after a refusal.
    ui::Form* CmdOK_Click();
    void CmbWeergave_Change();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    // True once the defaults and the cost centres are loaded; cleared on unload.
    bool geladen_ = false;
};

// The months and the cost centre repeat those of the request, because the concise printout gets no
// request. Cost centre 0 keeps the layout's own text, and mblnDatum false blanks the print date.
struct ProfitLossHeading {
    QDate mdteVanMaand, mdteTotMaand;
    qint64 mlngKostenplaatsenID = 0;
    bool mblnDatum = true;
};

class FrmResultatenrekening1 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmResultatenrekening1(QWidget* parent = nullptr);

    ProfitLossRequest request;
    ProfitLossHeading heading;
    // Amounts typed in the dialog, 0 when left empty, added to the account with the sign they were
    // given.
    double mdblVoorraad = 0, mdblAfschrijvingen = 0;

    QLabel* LblBedrag[21] = {};              // the amount labels of lines 1 to 20 (Lbl70 ... lblEindResultaat)
    // Indexed by line number like LblBedrag; element 0 stays null in both.
    QLabel* LblPercent[21] = {};
    QAction* MnuAfdrukken = nullptr;
    QAction* MnuAfsluiten = nullptr;
    const ConciseProfitLoss& figures() const { return figures_; }
    bool filled() const { return filled_; }

    class FrmResultatenrekening3* MnuAfdrukken_Click();

protected:
    void Form_Activate() override;

private:
    // activated_ limits the reading to one attempt; filled_ tells that it succeeded and allows
    // printing.
    bool activated_ = false, filled_ = false;
    ConciseProfitLoss figures_;
};

// Prints figures it is given and does not compute them.
class FrmResultatenrekening3 : public ::report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmResultatenrekening3(QWidget* parent = nullptr);
    ProfitLossHeading heading;
    ConciseProfitLoss figures;

protected:
    void Form_Activate() override;
};

// Prints the full account from rows it reads itself.
class FrmResultatenrekening2 : public ::report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmResultatenrekening2(QWidget* parent = nullptr);
    ProfitLossRequest request;
    ProfitLossHeading heading;
    bool mblnNultotalen = false;

protected:
    void Form_Activate() override;
};

} // namespace reports
