#pragma once
// The windows of the "Databasebeheer" menu: deletion of data by area, renumbering of
// customers or suppliers, clean-up of orphan bank and cash records, invoice check-up.
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

// "Verwijderen gegevens"
class FrmSchrappen : public ui::Form {
    Q_OBJECT
public:
    explicit FrmSchrappen(QWidget* parent = nullptr);
    QCheckBox* ChkBoekhouding = nullptr;
    QCheckBox* ChkOrders = nullptr;
    QCheckBox* ChkFacturatie = nullptr;
    QCheckBox* ChkArtikels = nullptr;
    QCheckBox* ChkPrintService = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QAction* MnuAfsluiten = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();

protected:
    void Form_Activate() override;

private:
    bool VerwijderenGegevens();
};

// "Hernummeren klanten" / "Hernummeren leveranciers"
class FrmHernummerenKlantenLeveranciers : public ui::Form {
    Q_OBJECT
public:
    explicit FrmHernummerenKlantenLeveranciers(QWidget* parent = nullptr);
    qint16 mintKlantLeverancier = 0;          // 0 customers, other suppliers
    QLabel* Label1 = nullptr;
    QLineEdit* TxtBasis = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QAction* MnuAfsluiten = nullptr;

    void CmdOK_Click();
};

// "Clean up financiele verrichtingen"
class FrmControleFinancieel : public ui::Form {
    Q_OBJECT
public:
    explicit FrmControleFinancieel(QWidget* parent = nullptr);
    QPushButton* CmdOK = nullptr;
    void CmdOK_Click();
};

// The invoice check-up report: settled documents whose payments differ from their amount.
report::Definition crCheckupFacturen();

class FrmCheckupFacturen : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmCheckupFacturen(QWidget* parent = nullptr);
    qint16 mintKlantOfLeverancier = 0;        // 0 sales, other purchases

protected:
    void Form_Activate() override;
};

} // namespace shell
