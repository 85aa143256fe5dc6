#pragma once
// "Vertalingen BTW verkoop": the descriptions of the sales rate rows in the other languages.
#include "masterdata/CodeTable.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace masterdata {

class FrmBTWvoetenPerCode_Verkoop2 : public CodeTable {
    Q_OBJECT
public:
    explicit FrmBTWvoetenPerCode_Verkoop2(QWidget* parent = nullptr);
    static FrmBTWvoetenPerCode_Verkoop2& shared() { return sharedForm<FrmBTWvoetenPerCode_Verkoop2>(); }

    QComboBox* LstTalen = nullptr;
    QLabel* LblTalenID = nullptr;
    QLabel* LblBTWcode = nullptr;
    QLabel* LblBTWvoet = nullptr;
    QLabel* LblOmschrijving = nullptr;
    QLineEdit* TxtOmschrijving = nullptr;

    // The choice of a language: the list of that language's descriptions.
    void LstTalen_Click();
    void DataGrid1_Refresh() { RefreshList(); }

protected:
    QString listQuery() const override;
    db::Params listParams() const override;
    void beforeLoad(db::Connection& c) override;
    db::Value writeRow(db::Connection& c, bool isNew, const db::Value& key) override;
    void Form_Activate() override;
};

} // namespace masterdata
