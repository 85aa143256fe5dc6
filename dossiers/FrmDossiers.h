#pragma once
// "Creatie van een nieuw dossier": the dossier list of the main database; creates a dossier
// (folder, template copy, rows), renames it or moves its folder, and removes it.
#include "platform/db/Recordset.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QTableView;
class QAction;

namespace ui { class RecordsetModel; }

namespace dossiers {

class FrmDossiers : public ui::Form {
    Q_OBJECT
public:
    explicit FrmDossiers(QWidget* parent = nullptr);

    QLineEdit* TxtDossiernaam = nullptr;
    QLineEdit* TxtPath_Dossier = nullptr;
    QPushButton* CmdNieuw = nullptr;
    QPushButton* CmdVerwijderen = nullptr;
    QPushButton* CmdOpslaan = nullptr;
    QTableView* Datagrid1 = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QAction* MnuRefresh = nullptr;
    QAction* MnuZoeken = nullptr;

    void RefreshList();
    void CmdNieuw_Click();
    bool CmdOpslaan_Click();                  // true when saved
    void CmdVerwijderen_Click();
    void MnuZoeken_Click();
    bool selectDossierID(qint32 id);
    qint32 currentDossierID() const;
    bool isNieuw() const { return mblnNieuw; }

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    void showCurrent();
    bool shownRowEdited() const;
    ui::EditGuard guard_;
    db::Recordset mrsLijst;
    ui::RecordsetModel* model_ = nullptr;
    bool mblnNieuw = false;
    bool mblnLoading = false;
};

} // namespace dossiers
