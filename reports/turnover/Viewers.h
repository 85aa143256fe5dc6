#pragma once
// The result windows: each activation builds the report again from the inputs and the books
// as they are then; a failure shows "number: description" titled "Form_Activate".
#include "platform/report/ReportViewer.h"
#include "reports/turnover/Invoices.h"
#include "reports/turnover/Turnover.h"

namespace reports::turnover {

class frmOmzetlijst1 : public report::ReportWindow, public OmzetlijstInputs {
    Q_OBJECT
public:
    explicit frmOmzetlijst1(QWidget* parent = nullptr);

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

class FrmAfdrukkenFacturen1 : public report::ReportWindow, public AfdrukkenFacturenInputs {
    Q_OBJECT
public:
    explicit FrmAfdrukkenFacturen1(QWidget* parent = nullptr);

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

} // namespace reports::turnover
