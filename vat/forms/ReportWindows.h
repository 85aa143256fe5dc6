#pragma once
// The reports of the customers without a country code or VAT number, shown by step 1 of the
// two listing windows.
#include "platform/report/ReportViewer.h"
#include "vat/listings/Listings.h"

namespace vat::forms {

// The customer listing's: the year's customers, by name, with the dossier name.
class FrmBTWlistingOntbrekendeBTWnummers : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmBTWlistingOntbrekendeBTWnummers(QWidget* parent = nullptr);
    qint32 mlngJaar = 0;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

// The intra-community listing's: the rows handed over, in their order.
class frmBTWintralisting_Ontbrekende_BTWnrs : public report::ReportWindow {
    Q_OBJECT
public:
    explicit frmBTWintralisting_Ontbrekende_BTWnrs(QWidget* parent = nullptr);
    QVector<listings::IntraRij> RsFilter;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

} // namespace vat::forms
