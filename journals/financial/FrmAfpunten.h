#pragma once
// "Afpunten algemene rekeningen": open lines of one general account closed against each other,
// and "Afpunten wachtrekeningen": suspense items of a customer or supplier settled against one
// invoice.
#include "journals/financial/posting/Matching.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace financial {

class FrmAfpunten : public ui::Form {
    Q_OBJECT
public:
    explicit FrmAfpunten(QWidget* parent = nullptr);

    QComboBox* CmbRekeningen;
    QTableView* DataGrid1;
    QLabel* LblSaldo;
    QPushButton* CmdKies;

    void RefreshList();
    void DataGrid1_Click();
    void CmdKies_Click();

protected:
    void Form_Activate() override;

private:
    QVector<OpenLine> selected() const;
    bool mblnLoaded = false;
    QVector<AccountItem> mRekeningen;
    qint32 mlngRekeningenID = 0;
    QVector<OpenLine> mLijnen;
    QStandardItemModel* mModel;
};

class FrmAfpuntenWachtrekeningen : public ui::Form {
    Q_OBJECT
public:
    explicit FrmAfpuntenWachtrekeningen(QWidget* parent = nullptr);

    QLineEdit *TxtCategorie, *TxtNaam, *TxtNr;
    QLabel *TxtNaam2, *TxtAdres, *TxtWoonplaats, *LblID;
    QPushButton *CmdOproepenRekening, *CmdKiesNr, *CmdKiesNaam;

    // Empty fields, the focus on the kind: how each opening starts.
    void open();
    void CmdOproepenRekening_Click();
    void CmdKiesNaam_Click();
    void CmdKiesNr_Click();
    bool TxtNr_Validate();

private:
    void clear();
    bool mblnNrGewijzigd = false;
};

// Shows the shared matching window of suspense items modally, with empty fields.
void ShowAfpuntenWachtrekeningen();

} // namespace financial
