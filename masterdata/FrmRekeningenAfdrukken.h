#pragma once
// The chart-of-accounts printout: every account in the report viewer, built on activation.
#include "platform/report/ReportViewer.h"

#include <memory>

namespace masterdata {

class FrmRekeningenAfdrukken : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmRekeningenAfdrukken(QWidget* parent = nullptr);
    static FrmRekeningenAfdrukken& shared();

    // The list query: every account with its class, group, subgroup and VAT codes, by number.
    static QString listSql();
    // The report filled from the dossier's accounts (throws db::Error).
    static std::shared_ptr<report::Report> build();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool built_ = false;
};

} // namespace masterdata
