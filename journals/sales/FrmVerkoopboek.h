#pragma once
// "Verkoopboek": the sales journal window. The list of the journal's documents in the current
// year beside the current document's header, customer and counter-booking lines, the Intrastat
// dispatch lines on a second tab; in recall mode (mlngKlantenID set) the list of one customer's
// documents to pick from. The checks, numbering and posting are the plain classes of this
// folder; the list, the pending new document and the closing question come from
// journals/window.
#include "journals/sales/CounterBooking.h"
#include "journals/sales/Document.h"
#include "journals/sales/Posting.h"
#include "journals/window/JournalWindow.h"
#include "journals/window/LineGrid.h"

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTabBar;

namespace engine {
struct DossierContext;
}

namespace sales {

class IntrastatTab;

class FrmVerkoopboek : public journalwin::JournalWindow {
    Q_OBJECT
public:
    explicit FrmVerkoopboek(QWidget* parent = nullptr);
    ~FrmVerkoopboek() override;

    void gs_DagboekenID(qint32 id) { mlngDagboek = id; }
    void gs_DagboekenCode(const QString& code) { mstrDagboek = code; }
    qint32 dagboekenID() const { return mlngDagboek; }
    qint32 mlngKlantenID = 0;               // recall mode: this customer's documents
    qint32 mlngVerkoopboekMasterID = 0;     // recall mode: the document picked, 0: none

    // Controls by the names the journal uses.
    QTabBar* TabStrip1 = nullptr;
    QWidget *FrmAlgemeen = nullptr, *FrmIntrastat = nullptr;
    QLineEdit *TxtBoekmaand = nullptr, *TxtFactuurnr = nullptr, *TxtDatum = nullptr, *TxtVervaldag = nullptr,
              *TxtBedrag = nullptr, *TxtSoort = nullptr, *TxtInfo = nullptr, *TxtAangiftePeriode = nullptr,
              *TxtRefnr = nullptr, *TxtNaam = nullptr, *TxtRekeningnr = nullptr, *TxtBTWcode = nullptr;
    QLabel *TxtNaam2 = nullptr, *TxtAdres = nullptr, *TxtWoonplaats = nullptr, *TxtISOcode = nullptr, *LblMunt = nullptr;
    QLabel *LblBoekmaandenID = nullptr, *LblKlantenID = nullptr, *LblRekeningenID = nullptr,
           *LblBTWcodes_VerkoopID = nullptr;
    QCheckBox* ChkVoorschotFactuur = nullptr;
    QPushButton *CmdNieuw = nullptr, *CmdVerwijderen = nullptr, *CmdOpslaan = nullptr, *CmdKies = nullptr;
    QPushButton *CmdKiesKlantNaam = nullptr, *CmdKiesKlantRefnr = nullptr, *CmdKiesRekeningnr = nullptr,
                *CmdKiesBTWcode_Verkoop = nullptr, *CmdBerekenen = nullptr;
    QPushButton *CmdKiesRekeningnr1 = nullptr, *CmdKiesBTWcode_Verkoop1 = nullptr, *CmdKiesKostenplaats = nullptr;
    journalwin::LineGrid* grdDetail = nullptr;
    IntrastatTab* intrastat = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QAction *MnuAfsluiten = nullptr, *MnuRefresh = nullptr, *MnuZoeken = nullptr, *MnuNummering = nullptr,
            *MnuOproepen_vorige_facturen = nullptr, *MnuKeuzeVerkoopboek = nullptr,
            *MnuAfpuntenWachtrekeningen = nullptr;

    // The lines of the current document, as the grid edits them.
    QVector<VerkoopLijn>& lines() { return lines_; }
    double mdblTotaal = 0;                  // the sum of the lines' amounts
    qint32 mlngFactuurnr = 0;               // the number the last "&Nieuw" took
    DocumentTypes documentTypes() const { return types_; }

    // Handlers, public so that the menu, the keys and tests run them as a click would.
    void CmdNieuw_Click();
    bool CmdOpslaan_Click();                // true when the document was written
    void CmdVerwijderen_Click();
    void CmdBerekenen_Click();
    void CmdKies_Click();
    void CmdKiesKlantNaam_Click();
    void CmdKiesKlantRefnr_Click();
    void CmdKiesRekeningnr_Click();
    void CmdKiesBTWcode_Verkoop_Click();
    void MnuNummering_Click();
    void MnuOproepen_vorige_facturen_Click();
    void MnuKeuzeVerkoopboek_Click();
    void RefreshTotaal();
    bool TxtRefnr_Validate();
    bool TxtRekeningnr_Validate();
    bool TxtBTWcode_Validate();
    bool TxtBoekmaand_Validate();
    void TxtBedrag_LostFocus();

    // The account check of the header and the lines: padded, refused, warned, looked up.
    std::optional<Rekening> Rekeningnr_Validate(QString& rekeningnr);
    // The warning for an account outside the usual sales ranges (451, 70 to 74).
    void CheckRekeningnrVerkoopboek(const QString& rekeningnr);
    // The sales VAT code typed (upper-cased), its id; nullopt after "Niet gedefinieerd".
    std::optional<qint32> BTWcode_Validate(QString& code);

    // The document as typed, as the save reads it.
    VerkoopDocument documentAsTyped() const;

protected:
    journalwin::ListSource listSource() override;
    QString keyField() const override { return QStringLiteral("VerkoopboekMasterID"); }
    void FirstActivation() override;
    void showRow(int row) override;
    bool documentEdited() const override;
    bool saveDocument() override;
    void giveBackNumber() override;
    std::optional<journalwin::RowKey> findNumber(qint32 number) override;
    void listLoaded(bool empty) override;
    void fitOpeningSize() override;

private:
    void build();
    void buildGrid();
    void clearHeader();
    void loadLines(qint32 id);
    void fillCustomer(const struct KlantVulling& k);
    QDate dueDate(const QDate& invoiceDate) const;
    void dueDateFollowsDate();
    void markEdited() { edited_ = true; }
    void tell(const QVector<Melding>& meldingen);
    bool lineAccount(int line, const Rekening& a, bool adding, bool picked);
    bool lineVatCode(int line, qint32 codeID, const QString& code);
    journalwin::RowKey keyOfDocument(qint32 id);
    engine::DossierContext context() const;
    QString remember(const QString& month);

    QVector<VerkoopLijn> lines_;
    std::unique_ptr<journalwin::VectorLines<VerkoopLijn>> table_;
    DocumentTypes types_;
    qint32 mlngDagboekenID_DWRK = 0;
    bool edited_ = false;
    bool loading_ = false;
    QString rememberedMonth_;
    QString mstrLijnRekeningnr;
    std::optional<qint32> mvarKlantBetalingsdagen;
    QString mstrKlantBetalingsvoorwaarde;
};

} // namespace sales
