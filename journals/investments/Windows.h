#pragma once
// The investment windows: the page of investments and their schedules (a tab of the purchase
// journal window for the invoice's lines, or the register of running investments), the pro
// rata dialog, and the depreciation report with its year dialog.
#include "journals/investments/Register.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"

#include <QDate>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace purchase {
class FrmInkoopboek;
}

namespace investments {

// One row of the investments list.
struct ListRow {
    db::Value investeringenID, inkoopboekMasterID, inkoopboekDetailID, rekeningenID;
    QString rekeningnr, rekeningOmschrijving, omschrijving;
    db::Value aanschafwaarde, aanschafboekjaar, methode, aantalJaar, percentage, proRata, datum;
    bool added = false;            // made by "&Nieuw", not stored yet
};

class InvestmentPage : public QWidget {
    Q_OBJECT
public:
    // `window`: the purchase journal window whose invoice lines are listed; nullptr: the
    // register of running investments.
    explicit InvestmentPage(purchase::FrmInkoopboek* window, QWidget* parent = nullptr);

    bool mblnLopendeInvesteringen() const { return window_ == nullptr; }

    QTableWidget* grdInvesteringen = nullptr;
    QTableWidget* grdAfschrijvingen = nullptr;
    QLineEdit *LblRekeningnr = nullptr, *TxtOmschrijving = nullptr, *LblAanschafwaarde = nullptr, *LblAanschafboekjaar = nullptr,
              *TxtAantalJaar = nullptr, *TxtPercentage = nullptr, *TxtDatum = nullptr;
    QLabel* LblRekeningen_Omschrijving = nullptr;
    // Running investments with an empty list: how to add the first one.
    QLabel* LblLeeg = nullptr;
    QComboBox *CmbMethode = nullptr, *CmbBerekeningsmethode = nullptr;
    QCheckBox* ChkProRata = nullptr;
    QPushButton *CmdBerekenenAfschrijvingen = nullptr, *CmdNieuwInvestering = nullptr, *CmdVerwijderenInvestering = nullptr,
                *CmdOpslaanAfschrijvingen = nullptr, *CmdKiesRekeningnr2 = nullptr;

    // The invoice shown (invoice mode); 0 a new one or none.
    void setDocument(qint32 inkoopboekMasterID);
    void RefreshInvesteringen();
    void CmdBerekenenAfschrijvingen_Click();
    bool CmdOpslaanAfschrijvingen_Click();
    void CmdVerwijderenInvestering_Click();
    void CmdNieuwInvestering_Click();
    void CmdKiesRekeningnr2_Click();
    void MnuAlleAfschrijvingenBerekenen_Click();
    bool LblRekeningnr_Validate();
    // A cell of the schedule typed by the user (column 3 depreciation, 4 residual).
    void scheduleEdited(int row, int column, const QString& text);

    const QVector<ListRow>& rows() const { return rows_; }
    int currentRow() const { return current_; }
    void setCurrentRow(int row);
    const Schedule& schedule() const { return schedule_; }
    // The schedule shown differs from the stored one.
    bool scheduleDirty() const { return dirty_; }
    // Something shown is not stored: a computed or changed schedule, the row "&Nieuw" added, or
    // (running investments) a field typed since the row was shown.
    bool hasPendingEdits() const;
    // Offers the store of a pending schedule or new investment; false when the user cancels
    // or the store failed (keep what is shown).
    bool offerStore();
    // The pro rata dialog's answer for an investment on its own (tests replace it).
    std::function<std::optional<ProRata>(const QString& omschrijving)> askProRata;

private:
    void buildUi();
    void rowHandling();
    void RefreshAfschrijvingen();
    void showSchedule();
    bool hasRow() const { return current_ >= 0 && current_ < rows_.size(); }
    // The fields' texts and choices, to tell a typed change from what the row showed.
    QStringList fieldSnapshot() const;
    Coordinates coordinates() const;
    void basisChanged();

    purchase::FrmInkoopboek* window_;
    qint32 document_ = 0;
    QVector<ListRow> rows_;
    int current_ = -1;
    Schedule schedule_;
    bool loaded_ = false;
    bool nieuw_ = false;
    bool dirty_ = false;
    bool filling_ = false;
    QStringList shown_;
};

// The register of running investments: the page in a window of its own.
class FrmLopendeInvesteringen : public ui::Form {
    Q_OBJECT
public:
    explicit FrmLopendeInvesteringen(QWidget* parent = nullptr);
    InvestmentPage* page = nullptr;
    QAction *MnuAfsluiten = nullptr, *MnuAlleAfschrijvingenBerekenen = nullptr;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool loaded_ = false;
};

class FrmProRata : public ui::Form {
    Q_OBJECT
public:
    explicit FrmProRata(QWidget* parent = nullptr);
    QString mstrOmschrijving;
    bool mblnOK = false;
    qint32 mlngAantalDagen = 0, mlngAantalDagenBoekjaar = 0;
    QLineEdit *TxtOmschrijving = nullptr, *TxtAantalDagen = nullptr, *TxtAantalDagenBoekjaar = nullptr;
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr;
    void CmdOK_Click();

protected:
    void Form_Load() override;
};

class FrmAfschrijvingen0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmAfschrijvingen0(QWidget* parent = nullptr);
    QLineEdit* TxtBoekjaar = nullptr;
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr;
    bool TxtBoekjaar_Validate();
    void CmdOK_Click();
    QWidget* lastWindow() const { return last_; }

private:
    QWidget* last_ = nullptr;
};

class FrmAfschrijvingen1 : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmAfschrijvingen1(QWidget* parent = nullptr);
    qint32 mlngBoekjaar = 0;
    std::shared_ptr<report::Report> build();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

// The investment tab of the purchase journal window, its save and delete steps.
void RegisterInvestmentTab();

} // namespace investments
