#pragma once
// "Eenheden": the article units, kept inside their picker (articles, sales and purchase lines).
#include "masterdata/CodeTable.h"

class QLineEdit;

namespace masterdata {

class FrmArtikelsEenheden : public CodeTable {
    Q_OBJECT
public:
    explicit FrmArtikelsEenheden(QWidget* parent = nullptr);
    static FrmArtikelsEenheden& shared() { return sharedForm<FrmArtikelsEenheden>(); }

    QLineEdit* TxtEenheid = nullptr;

    // Pick outputs: the key (0 when nothing was chosen) and the unit as listed.
    qint32 mlngArtikelsEenhedenID = 0;
    QString mstrEenheid;

    void DataGrid1_Refresh() { RefreshList(); }

protected:
    QVector<FieldCheck> checks() override;
    bool deleteAllowed() override;
    void resetPickOutputs() override { mlngArtikelsEenhedenID = 0; }
    void copyPickOutputs() override;
};

} // namespace masterdata
