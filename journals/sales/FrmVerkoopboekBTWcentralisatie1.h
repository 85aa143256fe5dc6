#pragma once
// The VAT centralisation of a sales journal or of the daily receipts, for a range of booking
// months or of invoice numbers of the current year. The journal printouts set the public
// members and show it; every activation reads the journal again.
#include "platform/report/ReportViewer.h"

#include <QDate>
#include <QString>
#include <memory>

namespace report {
class Report;
}

namespace sales {

class FrmVerkoopboekBTWcentralisatie1 : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmVerkoopboekBTWcentralisatie1(QWidget* parent = nullptr);

    qint32 mlngDagboekenID = 0;
    int mintSortering = 0;                  // 0: by booking month, else by invoice number
    QDate mdteVanMaand, mdteTotMaand;
    QString mstrVanFactuurnr, mstrTotFactuurnr;
    int mintVerkoopOfInkoopboek = 0;        // taken, not used

    // The report of the selection as it stands now. Throws db::Error.
    std::shared_ptr<report::Report> build();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

} // namespace sales
