#pragma once
// The report windows of the customer and supplier account printouts. Each is created by its
// caller, given its members and shown without waiting; the build reports its errors in a box
// titled "RefreshRekening" (the opening-balance printout: "Form_Activate") and keeps the
// window open.
#include "platform/report/ReportViewer.h"
#include "reports/accounts/Statement.h"

#include <QDate>
#include <memory>

class QAction;

namespace db {
class Connection;
}

namespace reports::accounts {

class ScratchStatement;

// A report window that builds on its first activation only.
class OnceViewer : public report::ReportWindow {
    Q_OBJECT
public:
    explicit OnceViewer(QWidget* parent = nullptr);
    int mintKlantOfLeverancier = 0;
    bool built() const { return built_; }
    // The report of the members; nullptr when there is nothing to show. Throws db::Error.
    virtual std::shared_ptr<report::Report> build() = 0;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
    void RefreshRekening();

private:
    bool built_ = false;
};

// The statement members of the selection dialog.
struct StatementMembers {
    int mintSortering = 0;
    QString mstrVanNaam, mstrTotNaam;
    qint32 mlngVanRefnr = 0, mlngTotRefnr = 0;
    QString mstrVanWoonplaats, mstrTotWoonplaats;
    QString mstrGroep1, mstrGroep2;
    int mintAfdruk = 0;
    qint32 mlngKlantenID = 0;
    qint32 mlngBetalingsvoorwaardenID = 0;
    bool mblnVolledig = false;
    QDate mdteTotMaand;
    QDate mdteEerste_volledige_maand;
};

// The statement built in memory: documents of earlier years while open, all of the year.
class FrmAfdrukkenRekeningen1New : public OnceViewer, public StatementMembers {
    Q_OBJECT
public:
    explicit FrmAfdrukkenRekeningen1New(QWidget* parent = nullptr);
    std::shared_ptr<report::Report> build() override;
    StatementRequest request() const;
};

// The statement through a scratch table of the window's own work connection.
class FrmAfdrukkenRekeningen1 : public OnceViewer, public StatementMembers {
    Q_OBJECT
public:
    explicit FrmAfdrukkenRekeningen1(QWidget* parent = nullptr);
    ~FrmAfdrukkenRekeningen1() override;
    bool mblnOpenstaand = false;
    int mintSoortLijst = 0;
    std::shared_ptr<report::Report> build() override;
    // The scratch table's name ("" when none).
    QString scratchTable() const;

protected:
    bool Form_Unload() override;

private:
    std::unique_ptr<db::Connection> work_;
    std::unique_ptr<ScratchStatement> scratch_;
};

// The ageing list; rebuilt at every activation.
class FrmVervaldagenbalans : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmVervaldagenbalans(QWidget* parent = nullptr);
    int mintKlantOfLeverancier = 0;
    std::shared_ptr<report::Report> build();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

// The opening-balance documents, shown modally from the opening open-items windows.
class FrmOpenSaldiAfdrukken : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmOpenSaldiAfdrukken(QWidget* parent = nullptr);
    int mintKlantOfLeverancier = 0;
    std::shared_ptr<report::Report> build();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

// The short list of open documents, or of the overdue ones ("&Selectie").
class FrmAfdrukkenRekeningen5 : public OnceViewer {
    Q_OBJECT
public:
    explicit FrmAfdrukkenRekeningen5(QWidget* parent = nullptr);
    QAction* MnuOpenstaand = nullptr;
    QAction* MnuVervallen = nullptr;
    bool overdue() const { return vervallen_; }
    std::shared_ptr<report::Report> build() override;
    void MnuOpenstaand_Click();
    void MnuVervallen_Click();

private:
    bool vervallen_ = false;
};

class FrmAfdrukkenWachtrekeningen : public OnceViewer {
    Q_OBJECT
public:
    explicit FrmAfdrukkenWachtrekeningen(QWidget* parent = nullptr);
    std::shared_ptr<report::Report> build() override;
};

// Open supplier documents with a line on one cost centre, with their payments.
class FrmAfdrukkenRekeningenOpstaandPerKostenPlaats1 : public OnceViewer {
    Q_OBJECT
public:
    explicit FrmAfdrukkenRekeningenOpstaandPerKostenPlaats1(QWidget* parent = nullptr);
    qint32 mlngKostenplaatsenID = 0;
    std::shared_ptr<report::Report> build() override;
};

} // namespace reports::accounts
