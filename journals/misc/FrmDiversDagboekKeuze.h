#pragma once
// "Keuze divers dagboek": the modal chooser of the miscellaneous journals (codes beginning
// "DD", "DDO" excepted). "&Kies", a double click or Enter take the current row; any other way
// of closing leaves the result 0.
#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

class QPushButton;
class QTableView;

namespace ui {
class RecordsetModel;
}

namespace misc {

class FrmDiversDagboekKeuze : public ui::Form {
    Q_OBJECT
public:
    explicit FrmDiversDagboekKeuze(QWidget* parent = nullptr);

    qint32 GetDagboekenID() const { return dagboekenID_; }
    QString GetCode() const { return code_; }

    QTableView* grdDagboeken = nullptr;
    QPushButton* CmdKies = nullptr;
    void CmdKies_Click();

protected:
    void Form_Activate() override;

private:
    db::Recordset rs_;
    ui::RecordsetModel* model_ = nullptr;
    bool geactiveerd_ = false;
    qint32 dagboekenID_ = 0;
    QString code_;
};

} // namespace misc
