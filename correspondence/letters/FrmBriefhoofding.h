#pragma once
// "Briefhoofding": the letterhead of one language and sales journal at a time. Choosing
// another pair asks first when typed fields would be lost; closing asks the same.
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"

#include <QMap>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace correspondence {

class FrmBriefhoofding : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBriefhoofding(QWidget* parent = nullptr);

    QListWidget* LstTalen = nullptr;
    QListWidget* LstDagboeken = nullptr;
    QMap<QString, QLineEdit*> fields;      // column -> TxtColumn
    QPushButton* CmdOK = nullptr;

    qint64 talenID() const { return talenID_; }
    qint64 dagboekenID() const { return dagboekenID_; }
    // Stores the fields for the shown pair; false when the database refused.
    bool CmdOK_Click();
    bool dirty() const;

protected:
    void Form_Activate() override;
    bool Form_Unload() override { return guard_.mayClose(); }

private:
    void RefreshList();
    void pairChosen();
    QMap<QString, QString> texts() const;

    bool activated_ = false;
    bool switching_ = false;
    qint64 talenID_ = 0, dagboekenID_ = 0;
    QMap<QString, QString> loaded_;
    ui::EditGuard guard_;
};

} // namespace correspondence
