#pragma once
// "Keuze inkoopboek": the purchase journals (codes beginning "ID"), kept here and chosen for
// the purchase journal window. A new modal instance per use; the choice stays readable after
// it closed.
#include "journals/sales/JournalChoice.h"
#include "platform/ui/Form.h"

class QAction;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace purchase {

class FrmInkoopboekKeuze : public ui::Form {
    Q_OBJECT
public:
    explicit FrmInkoopboekKeuze(QWidget* parent = nullptr);

    QTableWidget* DataGrid1 = nullptr;
    QLineEdit *TxtCode = nullptr, *TxtOmschrijving = nullptr;
    QPushButton *CmdKies = nullptr, *CmdNieuw = nullptr, *CmdOpslaan = nullptr, *CmdVerwijderen = nullptr;
    QAction *MnuAfsluiten = nullptr, *MnuRefresh = nullptr;

    qint32 GetDagboekenID() const { return dagboekenID_; }
    QString GetCode() const { return code_; }

    void CmdKies_Click();
    void CmdNieuw_Click();
    void CmdOpslaan_Click();
    void CmdVerwijderen_Click();
    void RefreshList(qint32 select = 0);

protected:
    void Form_Activate() override;

private:
    void showRow();
    qint32 currentID() const;
    QVector<sales::JournalRow> rows_;
    bool nieuw_ = false;
    bool loaded_ = false;
    qint32 dagboekenID_ = 0;
    QString code_;
};

} // namespace purchase
