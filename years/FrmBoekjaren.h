#pragma once
// "Definitie boekjaren": creates, changes and deletes bookkeeping years with their months
// and the start numbers of the two invoice counters.
#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QDateEdit;
class QCheckBox;
class QPushButton;
class QTableView;
class QAction;

namespace ui { class RecordsetModel; }

namespace years {

class FrmBoekjaren : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBoekjaren(QWidget* parent = nullptr);

    QLineEdit* TxtBoekjaar = nullptr;
    QDateEdit* dtpStartBoekmaand = nullptr;
    QDateEdit* dtpEindBoekmaand = nullptr;
    QLineEdit* TxtStartnr_Verkoopfacturen = nullptr;
    QLineEdit* TxtStartnr_Inkoopfacturen = nullptr;
    QCheckBox* ChkAfgesloten = nullptr;
    QPushButton* CmdNieuw = nullptr;
    QPushButton* CmdVerwijderen = nullptr;
    QPushButton* CmdOpslaan = nullptr;
    QTableView* DataGrid1 = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QAction* MnuRefresh = nullptr;

    void RefreshList();
    void RefreshBoekmaanden();
    void CmdNieuw_Click();
    bool CmdOpslaan_Click();                  // true when saved
    void CmdVerwijderen_Click();
    void TxtBoekjaar_LostFocus();
    // Selects the grid row of a year (tests).
    bool selectBoekjaar(int boekjaar);
    bool isNieuw() const { return mblnNieuw; }

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    void showCurrent();
    void storeCurrent();
    bool hasPendingEdits() const;
    db::Recordset mrsLijst;
    ui::RecordsetModel* model_ = nullptr;
    bool mblnNieuw = false;
    bool mblnBoekjaarChanged = false;
    bool mblnLoading = false;
};

} // namespace years
