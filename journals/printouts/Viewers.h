#pragma once
// The journal viewers: each activation builds the report again from the inputs as they stand
// (hourglass meanwhile) and shows it from its first page; a failure shows "number: description"
// titled "Form_Activate" and leaves what the viewer held.
#include "journals/printouts/Build.h"
#include "platform/report/ReportViewer.h"

namespace printouts {

class JournalViewer : public report::ReportWindow {
    Q_OBJECT
public:
    explicit JournalViewer(QWidget* parent = nullptr);
    // The report of the inputs as they are now, on its own connection. Throws db::Error.
    std::shared_ptr<report::Report> build();

protected:
    virtual std::shared_ptr<report::Report> buildOn(db::Connection& c) = 0;
    void Form_Activate() override;
    bool Form_Unload() override;
};

// Members of the sales, daily-receipts and purchase viewers.
class SalesPurchaseViewer : public JournalViewer {
    Q_OBJECT
public:
    using JournalViewer::JournalViewer;
    int mintVerkoopOfInkoopboek = 0;
    qint32 mlngDagboekenID = 0;
    int mintSortering = 0;
    QDate mdteVanMaand, mdteTotMaand;
    QString mstrVanFactuurnr, mstrTotFactuurnr;
    JournalInputs inputs() const;
};

class FrmVer_InkoopboekAfdrukken1 : public SalesPurchaseViewer {
    Q_OBJECT
public:
    explicit FrmVer_InkoopboekAfdrukken1(QWidget* parent = nullptr);
protected:
    std::shared_ptr<report::Report> buildOn(db::Connection& c) override { return BuildJournalPrint(c, inputs()); }
};

class FrmVer_InkoopboekCentralisatie1 : public SalesPurchaseViewer {
    Q_OBJECT
public:
    explicit FrmVer_InkoopboekCentralisatie1(QWidget* parent = nullptr);
protected:
    std::shared_ptr<report::Report> buildOn(db::Connection& c) override { return BuildJournalCentralisation(c, inputs()); }
};

class FrmFinancieelDagboekAfdrukken1 : public JournalViewer {
    Q_OBJECT
public:
    explicit FrmFinancieelDagboekAfdrukken1(QWidget* parent = nullptr);
    qint32 mlngDagboekenID = 0;
    QDate mdteVanMaand, mdteTotMaand;
    bool mblnLiggend = false;
protected:
    std::shared_ptr<report::Report> buildOn(db::Connection& c) override;
};

class FrmFinancieelDagboekCentralisatie1 : public JournalViewer {
    Q_OBJECT
public:
    explicit FrmFinancieelDagboekCentralisatie1(QWidget* parent = nullptr);
    qint32 mlngDagboekenID = 0;
    QDate mdteVanMaand, mdteTotMaand;
    int mblnNetto = 0;                      // -1 (true) shows the net amounts
protected:
    std::shared_ptr<report::Report> buildOn(db::Connection& c) override;
};

class MiscViewer : public JournalViewer {
    Q_OBJECT
public:
    using JournalViewer::JournalViewer;
    qint32 mlngDagboekenID = 0;
    int mintSortering = 0;
    QDate mdteVanMaand, mdteTotMaand;
    qint32 mlngVanVolgnr = 0, mlngTotVolgnr = 0;
    MiscInputs inputs() const { return {mlngDagboekenID, mintSortering, mdteVanMaand, mdteTotMaand, mlngVanVolgnr, mlngTotVolgnr}; }
};

class FrmDiversDagboekAfdrukken1 : public MiscViewer {
    Q_OBJECT
public:
    explicit FrmDiversDagboekAfdrukken1(QWidget* parent = nullptr);
protected:
    std::shared_ptr<report::Report> buildOn(db::Connection& c) override { return BuildMiscPrint(c, inputs()); }
};

class FrmDiversDagboek_Centralisatie1 : public MiscViewer {
    Q_OBJECT
public:
    explicit FrmDiversDagboek_Centralisatie1(QWidget* parent = nullptr);
protected:
    std::shared_ptr<report::Report> buildOn(db::Connection& c) override { return BuildMiscCentralisation(c, inputs()); }
};

} // namespace printouts
