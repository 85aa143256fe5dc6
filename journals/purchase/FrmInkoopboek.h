#pragma once
// "Inkoopboek": one purchase journal of the current year. The list of its documents, the
// header of the current one (supplier and invoice data), its counter-booking lines, and the
// tab pages later registers add (Extensions.h). Also the recall window of a supplier's
// earlier invoices (mlngLeveranciersID set before it is shown modally).
#include "journals/purchase/Document.h"
#include "journals/purchase/Posting.h"
#include "journals/window/JournalWindow.h"
#include "journals/window/LineGrid.h"

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;

namespace purchase {

struct KopBtw;

class FrmInkoopboek : public journalwin::JournalWindow {
    Q_OBJECT
public:
    explicit FrmInkoopboek(QWidget* parent = nullptr);
    ~FrmInkoopboek() override;

    // Set by the opener before showing.
    qint32 gs_DagboekenID = 0;
    QString gs_DagboekenCode;
    bool mblnLopendeInvesteringen = false;
    qint32 mlngLeveranciersID = 0;          // not 0: the recall window of that supplier
    qint32 mlngInkoopboekMasterID = 0;      // the recall's choice, 0 when none

    // Controls
    journalwin::LineGrid* grdDetail = nullptr;
    QTabWidget* TabStrip1 = nullptr;
    QLineEdit *TxtRefnr = nullptr, *TxtNaam = nullptr, *TxtRekeningnr = nullptr, *TxtBTWsysteemCode = nullptr,
              *TxtBTWcode = nullptr;
    QLabel *TxtNaam2 = nullptr, *TxtAdres = nullptr, *TxtWoonplaats = nullptr, *TxtISOcode = nullptr;
    QLineEdit *TxtBoekmaand = nullptr, *TxtFactuurnr = nullptr, *TxtDatum = nullptr, *TxtVervaldag = nullptr,
              *TxtInfo = nullptr, *TxtBedrag = nullptr, *TxtSoort = nullptr;
    QLabel *LblVerschil = nullptr, *LblMunt = nullptr;
    QPushButton *CmdKiesLeverancierNaam = nullptr, *CmdKiesLeverancierRefnr = nullptr, *CmdKiesRekeningnr = nullptr,
                *CmdKiesBTWsysteemCode_Inkoop = nullptr, *CmdKiesBTWcode_Inkoop = nullptr, *CmdBerekenen = nullptr,
                *CmdBerekenenBTW = nullptr, *CmdNieuw = nullptr, *CmdOpslaan = nullptr, *CmdVerwijderen = nullptr,
                *CmdKies = nullptr;
    QAction *MnuAfsluiten = nullptr, *MnuRefresh = nullptr, *MnuZoeken = nullptr, *MnuNummering = nullptr,
            *MnuOproepen_vorige_facturen = nullptr, *MnuKeuzeInkoopdagboek = nullptr, *MnuAfpuntenWachtrekeningen = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // "Al&gemeen": the counter-booking lines and their pickers
    QWidget* FrmTegenboekingen = nullptr;
    QPushButton *CmdKiesRekeningnr1 = nullptr, *CmdKiesBTWsysteemCode_Inkoop1 = nullptr, *CmdKiesBTWcode_Inkoop1 = nullptr,
                *CmdKiesKostenplaats = nullptr;

    // Handlers (tests call them as the controls do)
    void CmdNieuw_Click();
    bool CmdOpslaan_Click();
    void CmdVerwijderen_Click();
    void CmdKies_Click();
    void CmdBerekenen_Click();
    void CmdBerekenenBTW_Click();
    void CmdKiesLeverancierNaam_Click();
    void CmdKiesLeverancierRefnr_Click();
    void CmdKiesRekeningnr_Click();
    void CmdKiesBTWsysteemCode_Inkoop_Click();
    void CmdKiesBTWcode_Inkoop_Click();
    void MnuNummering_Click();
    void MnuOproepen_vorige_facturen_Click();
    void MnuKeuzeInkoopdagboek_Click();
    void CheckFactuurNr_Leverancier();
    // While a document is being shown, the one connection its reads share (its lines, the
    // pages' lists), opened at the first read; nullptr outside a show. Throws db::Error.
    db::Connection* showConnection();
    void RefreshDetail();
    void BerekenVerschil();

    // What the window holds now
    const QVector<InkoopLijn>& lijnen() const { return lijnen_; }
    QVector<InkoopLijn>& lijnen() { return lijnen_; }
    InkoopDocument document() const;
    qint32 currentID() const;               // the current stored document, 0 when none

protected:
    journalwin::ListSource listSource() override;
    QString keyField() const override { return QStringLiteral("InkoopboekMasterID"); }
    void FirstActivation() override;
    void showRow(int row) override;
    bool documentEdited() const override;
    bool saveDocument() override;
    void giveBackNumber() override;
    std::optional<journalwin::RowKey> findNumber(qint32 number) override;
    void listLoaded(bool empty) override;
    void fitOpeningSize() override;

private:
    void buildUi();
    void buildGrid();
    journalwin::RowKey keyOfDocument(qint32 id);
    void wire();
    void wireHints();
    // A line picker's button: F6 in that column of the current line (the first when none).
    void pickOnCurrentLine(const QString& field);
    void clearHeader();
    void setDirty() { dirty_ = true; }
    void takeSupplier(qint32 id, const QString& naam, const QString& naam2, qint32 refnr, const QString& adres,
                      const QString& woonplaats, const QString& iso, const db::Value ids[5], const QString& rekeningnr,
                      const db::Value& systeemID, const QString& systeemCode, const db::Value& codeID, const QString& code,
                      const db::Value& dagen, const QString& voorwaarde);
    bool TxtRefnr_Validate();
    bool TxtBoekmaand_Validate();
    bool TxtRekeningnr_Validate();
    bool TxtBTWsysteemCode_Validate();
    bool TxtBTWcode_Validate();
    void TxtBedrag_Changed();
    void lijnenChanged();
    void notifyPages();
    bool gridEntry();
    // The grid's cell commits; false keeps the cursor in the cell.
    bool commitCell(int row, int column, const QString& text, bool adding, bool picked = false);
    bool pickCell(int row, int column, bool adding);
    void tell(const QVector<Melding>& meldingen);
    // The header's VAT system and code, as F2, the VAT button and new lines read them.
    KopBtw headerVat() const;

    QVector<InkoopLijn> lijnen_;
    std::unique_ptr<journalwin::VectorLines<InkoopLijn>> table_;
    bool dirty_ = false;
    bool showing_ = false;
    // The connection of the current show (showConnection).
    std::optional<db::Connection> showReads_;
    bool inShow_ = false;
    qint32 mlngNieuwFactuurnr = 0;
    DocumentTypes types_;
    qint32 mlngDagboekenID_DWRL = 0;
    QString mstrOnthoudenBoekmaand;
    double mdblTotaalDetail = 0;
    // Hidden ids beside the header fields ("" when none)
    QString LblLeveranciersID, LblBoekmaandenID, LblBTWsysteem_InkoopID, LblBTWcodes_InkoopID;
    QString LblRekeningenID[5];
    db::Value mvarBetalingsdagen = db::Value::null();
    QString mstrBetalingsvoorwaardeCode;
    bool refFound_ = false;
    QVector<QWidget*> pages_;
};

// The one recall window of the program.
FrmInkoopboek& recallWindow();

} // namespace purchase
