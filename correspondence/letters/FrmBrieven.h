#pragma once
// One stored letter in the viewer, built at the first activation that succeeds.
#include "correspondence/letters/Letters.h"
#include "platform/report/ReportViewer.h"

namespace correspondence {

class FrmBrieven : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmBrieven(QWidget* parent = nullptr);

    qint32 mlngBrievenID = 0;
    qint16 mintPlaatsNAW = 1;
    bool mblnBriefhoofding = true;
    bool mblnFaxnr = true;

    bool built() const { return built_; }

protected:
    void Form_Activate() override;

private:
    bool built_ = false;
};

} // namespace correspondence
