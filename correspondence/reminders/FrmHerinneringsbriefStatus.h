#pragma once
// "Teller verkoopfacturen": the open invoices and credit notes with their reminder counter.
// Changed counters survive a re-activation and a change of order; the save is one transaction.
#include "correspondence/reminders/Reminders.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"

#include <memory>

class QTableWidget;
class QPushButton;

namespace correspondence {

class FrmHerinneringsbriefStatus : public ui::Form {
    Q_OBJECT
public:
    explicit FrmHerinneringsbriefStatus(QWidget* parent = nullptr);
    ~FrmHerinneringsbriefStatus() override;

    QTableWidget* Datagrid1 = nullptr;
    QPushButton* CmdOpslaan = nullptr;

    int sortMode() const { return sort_; }
    QVector<CounterChange> changes() const;
    bool CmdOpslaan_Click();
    void MnuResetCreditnotas_Click();
    void setSort(int mode);
    void Datagrid1_Refresh();
    // Stands on the first listed document numbered at most the typed number (by number) or the
    // first customer at or after the typed name (by name); on the last row when none is.
    void MnuZoeken_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override { return guard_.mayClose(); }

private:
    struct Row { qint64 id = 0; db::Value read; };
    QVector<Row> rows_;
    std::unique_ptr<db::Recordset> list_;   // the rows as read, for the search
    int sort_ = 1;
    ui::EditGuard guard_;
};

} // namespace correspondence
