#pragma once
// "Boekmaanden blokkeren": lists every booking month and blocks a chosen month with every
// month before it. Closing reloads the current year (SetHuidigBoekjaar).
#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

class QLabel;
class QCheckBox;
class QPushButton;
class QTableView;
class QAction;

namespace ui { class RecordsetModel; }

namespace years {

class FrmBoekmaandenBlokkeren : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBoekmaandenBlokkeren(QWidget* parent = nullptr);

    QTableView* DataGrid1 = nullptr;
    QLabel* LblBoekmaand = nullptr;
    QCheckBox* ChkAfgesloten = nullptr;
    QPushButton* CmdBlokkeren = nullptr;
    QPushButton* CmdAnnuleren = nullptr;
    QAction* MnuAfsluiten = nullptr;

    void RefreshList();
    void CmdBlokkeren_Click();
    // Selects the grid row of a month (tests and the re-selection after blocking).
    bool selectBoekmaandenID(qint32 id);
    const db::Recordset& lijst() const { return mrsLijst; }

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    void showCurrent();
    db::Recordset mrsLijst;
    ui::RecordsetModel* model_ = nullptr;
};

} // namespace years
