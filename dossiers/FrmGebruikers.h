#pragma once
// "Gebruikers": the users who have worked in the current dossier; deletes one on request.
#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QTableView;
class QAction;

namespace ui { class RecordsetModel; }

namespace dossiers {

class FrmGebruikers : public ui::Form {
    Q_OBJECT
public:
    explicit FrmGebruikers(QWidget* parent = nullptr);

    QTableView* DataGrid1 = nullptr;
    QLineEdit* TxtGebruikerNaam = nullptr;
    QPushButton* CmdNieuw = nullptr;
    QPushButton* CmdOpslaan = nullptr;
    QPushButton* CmdVerwijderen = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QAction* MnuRefresh = nullptr;

    void DataGrid1_Refresh();
    void CmdVerwijderen_Click();
    bool selectGebruikersID(qint32 id);
    const db::Recordset& lijst() const { return mrsLijst; }

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    void showCurrent();
    db::Recordset mrsLijst;
    ui::RecordsetModel* model_ = nullptr;
    bool mblnLoaded = false;
};

} // namespace dossiers
