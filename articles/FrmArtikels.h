#pragma once
// "Artikels": the article register beside its list, on four tabs; also the article picker
// (pickArtikel). Business rules live in ArtikelStore, ArtikelLijst, Prices and ArtikelData;
// this window moves the fields and asks the questions.
#include "articles/ArtikelData.h"
#include "articles/ArtikelLijst.h"
#include "articles/ArtikelStore.h"
#include "articles/Prices.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"
#include "platform/ui/Picker.h"

#include <QVector>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace articles { class QuantumPanel; }

namespace ui { class RecordsetModel; }

namespace articles {

class FrmArtikels : public ui::Form {
    Q_OBJECT
public:
    explicit FrmArtikels(QWidget* parent = nullptr);
    ~FrmArtikels() override;
    static FrmArtikels& shared();

    // Controls
    QTableView* DataGrid1 = nullptr;
    QTabWidget* TabStrip1 = nullptr;
    QPushButton *CmdNieuw = nullptr, *CmdOpslaan = nullptr, *CmdVerwijderen = nullptr, *CmdKies = nullptr;
    QLineEdit *TxtArtikelcode = nullptr, *TxtOmschrijving = nullptr, *TxtRekeningnr = nullptr, *TxtEenheid = nullptr,
              *TxtGroep = nullptr, *TxtAankoopprijs = nullptr, *TxtWinst = nullptr, *TxtVerkoopprijs = nullptr,
              *TxtBTWcode = nullptr, *TxtInfo = nullptr, *TxtLinkedArtikelcode = nullptr, *TxtCumul = nullptr,
              *TxtStatus = nullptr;
    QLineEdit *TxtLeverancier_Refnr = nullptr, *TxtLeverancier_Naam = nullptr, *TxtMagazijn = nullptr, *TxtGewicht = nullptr,
              *TxtVerpakkingsaantal = nullptr, *TxtVoorraad = nullptr, *TxtMinimumVoorraad = nullptr,
              *TxtBestelhoeveelheid = nullptr, *TxtDatum = nullptr, *TxtVoorraadwaarde = nullptr,
              *TxtBestelcodeLeverancier = nullptr, *TxtTransit = nullptr;
    QLineEdit *TxtGoederencode = nullptr, *TxtRecupel = nullptr, *TxtQuantumkortingCode = nullptr, *TxtStartkost = nullptr;
    QLabel *LblArtikelsID = nullptr, *LblRekeningenID = nullptr, *LblRekeningen_Omschrijving = nullptr,
           *LblArtikelsEenhedenID = nullptr, *LblArtikelsGroepenID = nullptr, *LblArtikelsGroepen_Omschrijving = nullptr,
           *LblBTWcodes_VerkoopID = nullptr, *LblLinkedArtikelsID = nullptr, *LblArtikelsGrandGroupsID = nullptr,
           *LblLeverancier_LeveranciersID = nullptr, *LblMagazijnenID = nullptr, *LblQuantumkortingenID = nullptr,
           *LblVerkoopprijs = nullptr, *LblVerkoopprijsCaption = nullptr, *LblBesteldLeverancier = nullptr;
    QComboBox* LstArtikelsGrandGroups = nullptr;
    QComboBox* LstKortingsgroepen = nullptr;
    QuantumPanel* quantumPrijzen = nullptr;    // net prices per discount group and step
    QTableWidget* grdQuantumkortingen = nullptr;   // the steps of the article's code
    QAction* MnuQuantumtabelKopieren = nullptr;
    QTableWidget* grdVertalingen = nullptr;
    QPushButton *CmdKiesRekeningnr = nullptr, *CmdKiesEenheid = nullptr, *CmdKiesGroepscode = nullptr,
                *CmdKiesBTWcode = nullptr, *CmdKiesLinkedArtikelcode = nullptr, *CmdKiesMagazijn = nullptr,
                *CmdKiesLeverancierNaam = nullptr, *CmdKiesQuantumkortingCode = nullptr, *CmdBereken = nullptr,
                *CmdKiesLeverancierRefnr = nullptr, *CmdKiesGoederencode = nullptr;
    QMenuBar* MenuBar1 = nullptr;
    QAction *MnuAfsluiten = nullptr, *MnuRefresh = nullptr, *MnuZoeken = nullptr, *PdMnuSortering_Artikelcode = nullptr,
            *PdMnuSortering_Omschrijving = nullptr, *MnuFilterPlaatsen = nullptr, *MnuFilterWeghalen = nullptr,
            *MnuKopierenArtikel = nullptr, *MnuEtiketAfdrukken = nullptr, *MnuBarcode = nullptr;
    QMenu *MnuSortering = nullptr, *MnuFilter = nullptr;

    // Picker inputs (they keep their values from one showing to the next) and state.
    ArtikelLijst lijst;
    qint32 mlngTalenID = 1;
    bool mblnNieuw = false;
    bool autoNew_ = false;                  // the new article of an empty register, untouched
    bool mblnLijstKlaar = false;
    bool mblnFilterInvoer = false;
    bool mblnFilterUitleg = true;
    bool mblnGeladen = false;
    PriceSettings prijsregels;
    int mintQuantumkortingen = 0;
    int mintLengteOmschrijving = 255;

    // Picker output: set by "&Kies"; nullopt when nothing was chosen.
    std::optional<ArtikelKeuze> keuze;

    void setKiesVisible(bool visible);
    db::Recordset& list() { return RsArtikels; }

    // Handlers, public so that callers and tests run them as the user would.
    void DataGrid1_Refresh();
    void CmdNieuw_Click();
    bool CmdOpslaan_Click();
    void CmdVerwijderen_Click();
    void CmdKies_Click();
    void MnuZoeken_Click();
    void MnuSortering_Click(int order);   // 1 by code, 2 by description
    void MnuFilterPlaatsen_Click();
    void MnuFilterWeghalen_Click();
    void MnuRefresh_Click();
    void MnuKopierenArtikel_Click();
    void Cmd_Bereken_BesteldLeverancier_Click();
    void MnuQuantumtabelKopieren_Click();
    // The current article's label (once or times its stock) and its barcode, in a viewer;
    // the viewer shown last, or null when there was nothing to print.
    QWidget* MnuEtiketAfdrukken_Click();
    QWidget* MnuBarcode_Click();
    // Enter during filter entry, with the field that has the focus.
    void filterEnter(QWidget* focused);
    // Moves to a row of the list as a click in the grid would (asks over pending edits).
    bool selectRow(int zeroBasedRow);
    bool hasPendingInput() const;

    // Price fields: leaving one after a change recomputes the others.
    void TxtAankoopprijs_LostFocus();
    void TxtWinst_LostFocus();
    void TxtVerkoopprijs_LostFocus();
    void TxtVoorraad_LostFocus();
    void BerekenLblVerkoopprijs();
    bool TxtBTWcode_Validate();
    bool TxtRekeningnr_Validate();
    bool TxtEenheid_Validate();
    bool TxtGroep_Validate();
    bool TxtMagazijn_Validate();
    bool TxtLeverancier_Refnr_Validate();
    bool TxtQuantumkortingCode_Validate();
    void TxtLinkedArtikelcode_LostFocus();
    void TxtBTWcode_GotFocus();
    // The date field carries the dossier's date mask only while it has the focus.
    void TxtDatum_GotFocus();
    void TxtDatum_LostFocus();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Bound {
        QWidget* control;
        QString column;
    };
    void buildUi();
    void readHuidig();                      // the current row's article with all its columns
    void loadRow();                         // current row -> fields, translations
    void loadTranslations();
    QVector<Vertaling> translations() const;
    ArtikelInvoer fieldsIn() const;
    PriceFields priceFields() const;
    void showPriceFields(const PriceFields& f);
    double rateNow() const;
    bool askOverPending();
    bool hasFieldEdits() const;
    void showSteps();                  // false: stay (a failed save, or the user cancelled)
    void moveToId(qint32 id);
    void rowChanged();
    void setEnabledForFilter(bool on);
    void errorBox(const std::exception& e, const QString& title) const;
    bool lookUp(QLineEdit* field, QLabel* key, QLabel* description, const QString& sql, const db::Value& value,
                const QString& title, const QString& message = QStringLiteral("Niet gedefinieerd"));
    bool edited(QLineEdit* field) const;
    void focusAfterPick(QWidget* next);
    void markShown();

    db::Recordset RsArtikels;               // the list: the grid's columns
    db::Recordset huidig_;                  // the shown article as stored
    ui::RecordsetModel* model_ = nullptr;
    QVector<Bound> bound_;
    QVector<QString> shownTexts_;
    bool translationsDirty_ = false;
    bool syncing_ = false;
    QVector<Taal> andereTalen_;
    QVector<VertalingRij> vertalingen_;
    QString mstrOudeBTWcode;
    qint32 mlngOudeBTWcodes_VerkoopID = 0;
    QVector<QLineEdit*> marks_;             // fields whose text changed while they had the focus
    QVector<QLabel*> priceCaptions_;        // the labels of the price fields
    int shownTab_ = 0;
};

// The article pick: the list in the request's order and range; nullopt when nothing was chosen.
struct ArtikelPick {
    int sortering = 1;
    QString partOfArtikelcode;
    QString partOfOmschrijving;
    QString partOfArtikelGroep;
    QVector<ArtikelFilter> filters;
    qint32 talenID = 1;
};
std::optional<ArtikelKeuze> pickArtikel(const ArtikelPick& r);
// The linked-article pick of an article window: always a window of its own, so the window the
// button was pressed in (the pick dialog of another caller, too) keeps its list and stays open.
std::optional<ArtikelKeuze> pickLinkedArtikel(const ArtikelPick& r);

} // namespace articles
