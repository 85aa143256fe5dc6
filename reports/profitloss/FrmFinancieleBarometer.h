/*
 * Two windows work on one set of figures: the form keeps the Barometer it last computed, and the
 * print window is given rows made from it.
 */
#pragma once
// The financial barometer window and its printout.
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"
#include "reports/profitloss/Barometer.h"

class QAction;
class QLabel;
class QTableView;

namespace ui { class RecordsetModel; }

namespace reports {

class FrmFinancieleBarometer : public ui::Form {
    Q_OBJECT
public:
    explicit FrmFinancieleBarometer(QWidget* parent = nullptr);
    QLabel* LblKlanten = nullptr;
    QLabel* LblLeveranciers = nullptr;
    QTableView* DataGrid1 = nullptr;
    QLabel* LblSubTotaal = nullptr;
    QLabel* LblGeldbewegingen = nullptr;
    QLabel* LblTotaal = nullptr;
    QAction* MnuAfdrukken = nullptr;
    QAction* MnuAfsluiten = nullptr;
    const Barometer& figures() const { return b_; }
    class FrmFinancieleBarometer1* MnuAfdrukken_Click();

protected:
    void Form_Activate() override;

private:
    // Holds zeros until an activation succeeds; the print command reads it as it stands.
    Barometer b_;
    ui::RecordsetModel* model_ = nullptr;
};

class FrmFinancieleBarometer1 : public ::report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmFinancieleBarometer1(QWidget* parent = nullptr);
    // To be set by whoever opens the window, before it loads.
    db::Recordset RsTmp;

protected:
    void Form_Load() override;
};

} // namespace reports
