#pragma once
// "Teller verkoopfacturen": the open invoices and credit notes with their reminder counter.
// Changed counters survive a re-activation and a change of order; the save is one transaction.
#include "correspondence/reminders/Reminders.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"

class QTableWidget;
class QPushButton;

namespace correspondence {

class FrmHerinneringsbriefStatus : public ui::Form {
    Q_OBJECT
public:
    explicit FrmHerinneringsbriefStatus(QWidget* parent = nullptr);

    QTableWidget* Datagrid1 = nullptr;
    QPushButton* CmdOpslaan = nullptr;

    int sortMode() const { return sort_; }
    QVector<CounterChange> changes() const;
    bool CmdOpslaan_Click();
    void MnuResetCreditnotas_Click();
    void setSort(int mode);
    void Datagrid1_Refresh();

protected:
    void Form_Activate() override;
    bool Form_Unload() override { return guard_.mayClose(); }

private:
    struct Row { qint64 id = 0; db::Value read; };
    QVector<Row> rows_;
    int sort_ = 1;
    ui::EditGuard guard_;
};

} // namespace correspondence
