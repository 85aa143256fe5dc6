#pragma once
// "Artikelsgroepen - Lijsten": every article group in code order in the report viewer, built
// again at each activation so that it shows the table as it stands.
#include "platform/report/ReportViewer.h"

#include <memory>

namespace articles {

class FrmArtikelsGroepenLijsten : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmArtikelsGroepenLijsten(QWidget* parent = nullptr);
    // The report filled from the dossier's groups (throws db::Error).
    static std::shared_ptr<report::Report> build();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

} // namespace articles
