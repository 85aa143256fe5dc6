/*
 * Runs the article window: the list on the left, the tabs with the fields of one article on the
 * right, and the pick other windows use to choose an article. RsArtikels holds the list and its
 * current row, huidig_ the full row of the article shown. loadRow copies huidig_ into the controls
 * through bound_, and markShown keeps those texts so that edits can be recognised. Actions that
 * leave the article first call askOverPending. While code fills controls itself, syncing_ silences
 * the handlers. Form_Activate has to read the settings before the list is loaded.
 */
#include "articles/FrmArtikels.h"

#include "platform/ui/CellEditor.h"
#include "platform/ui/DateField.h"
#include "platform/ui/ListEditWindow.h"

#include "articles/FrmArtikelsLijsten1.h"
#include "articles/Labels.h"
#include "articles/Pickers.h"
#include "articles/QuantumPanel.h"
#include "platform/report/ReportViewer.h"
#include "reportdefs/crArtikelsEtiketten.h"
#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "dossiers/Passwords.h"
#include "masterdata/FrmArtikelsEenheden.h"
#include "masterdata/VatPick.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"
#include "platform/ui/Format.h"
#include "platform/ui/MaskedBox.h"
#include "platform/ui/RecordsetModel.h"

#include <algorithm>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace articles {

namespace {

// 15 twips make one pixel at 96 dots per inch. The division drops the remainder: 1900 twips give
// 126 pixels.
int twips(int t) { return t / 15; }

// Gives a column's value as the fields show it: nothing for null or empty, numbers in the regional
// form, dates without their time. Ids are numbers too and would get the regional form, which is
// why loadRow writes them again.
QString shownText(const db::Value& v)
{
    if (v.isNullOrEmpty())
        return {};
    switch (v.type()) {
    case db::Value::Type::Double:
    case db::Value::Type::Int: return core::NumberText(v.toDouble());
    case db::Value::Type::Date:
    case db::Value::Type::DateTime: return v.toDate().toString(core::g.gstrDatumFormaat);
    default: return v.toString();
    }
}

// Reads a bound control whatever its kind. A line edit in which only the input mask shows counts
// as empty, so entering the date field without typing is not seen as an edit.
QString text(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return ui::maskIsEmpty(e) ? QString() : e->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return {};
}

// The counterpart of text(): the controls in bound_ are line edits and labels, and other kinds are
// left alone.
void setText(QWidget* w, const QString& t)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(t);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(t);
}

bool isPickKey(int key, Qt::KeyboardModifiers mods)
{
    return mods == Qt::NoModifier && (key == Qt::Key_F6 || key == Qt::Key_Return || key == Qt::Key_Enter);
}

} // namespace

// Builds the controls but reads nothing from the database; that waits for Form_Activate. A caller
// can therefore set the order, start texts and filters first, as runPick does.
FrmArtikels::FrmArtikels(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmArtikels"));
    setWindowTitle(QStringLiteral("Artikels"));
    buildUi();
}

FrmArtikels::~FrmArtikels() = default;

FrmArtikels& FrmArtikels::shared()
{
    return ui::sharedForm<FrmArtikels>();
}

// Creates all controls and ties them together, once per window. The order of the tabs is fixed by
// their use elsewhere: index 1 is taken as the stock tab and index 3 as the discounts tab.
void FrmArtikels::buildUi()
{
    auto* root = new QVBoxLayout(this);
    MenuBar1 = new QMenuBar(this);
    root->setMenuBar(MenuBar1);
    MnuAfsluiten = MenuBar1->addAction(QStringLiteral("&Afsluiten"));
    MnuRefresh = MenuBar1->addAction(QStringLiteral("&Refresh"));
    MnuSortering = MenuBar1->addMenu(QStringLiteral("&Sortering"));
    PdMnuSortering_Artikelcode = MnuSortering->addAction(QStringLiteral("Artikel&code"));
    PdMnuSortering_Omschrijving = MnuSortering->addAction(QStringLiteral("&Omschrijving"));
    MnuZoeken = MenuBar1->addAction(QStringLiteral("&Zoeken"));
    MnuFilter = MenuBar1->addMenu(QStringLiteral("&Filter"));
    MnuFilterPlaatsen = MnuFilter->addAction(QStringLiteral("&Plaatsen filter"));
    MnuFilterWeghalen = MnuFilter->addAction(QStringLiteral("&Weghalen filter"));
    MnuKopierenArtikel = MenuBar1->addAction(QStringLiteral("&Kopiëren artikel"));
    // Copying fills the fields of a new article, so CmdNieuw_Click switches this on and
    // DataGrid1_Refresh switches it off again.
    MnuKopierenArtikel->setEnabled(false);
    MnuEtiketAfdrukken = MenuBar1->addAction(QStringLiteral("&Etiket afdrukken"));
    MnuBarcode = MenuBar1->addAction(QStringLiteral("&Barcode afdrukken"));
    MnuQuantumtabelKopieren = MenuBar1->addAction(QStringLiteral("&Quantumtabel kopiëren"));
    // Form_Activate shows it when the settings work with quantity prices per discount group.
    MnuQuantumtabelKopieren->setVisible(false);

    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for both columns: 5900 twips are 393 pixels, and 40 more leave space for the frame and
    // the scroll bar.
    DataGrid1->setMinimumWidth(twips(1900 + 4000) + 40);
    model_ = new ui::RecordsetModel(this);
    DataGrid1->setModel(model_);
    // Connected after setModel, because a view gets a new selection model with each model and a
    // connection to the earlier one would be lost.
    connect(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& now, const QModelIndex& before) {
                    // Selections made by code are skipped through syncing_. A move within the same
                    // row only changes the column and needs no reload.
                    if (syncing_ || !now.isValid() || now.row() == before.row())
                        return;
                    const db::Bookmark b = model_->bookmarkAt(now.row());
                    // A negative bookmark means there is no such row. When the list already stands
                    // on this row, a reload would throw away what was typed in the fields.
                    if (b < 0 || (RsArtikels.isOpen() && !RsArtikels.eof() && RsArtikels.bookmark() == b))
                        return;
                    if (!askOverPending()) {
                        // The user chose to stay, but the view has already moved its selection. It
                        // is put back on the row RsArtikels still stands on, with syncing_ set so
                        // that this step back does not ask the question again.
                        ui::putListBack(DataGrid1, [this] {
                            syncing_ = true;
                            if (!RsArtikels.eof())
                                DataGrid1->setCurrentIndex(model_->index(model_->rowOf(RsArtikels.bookmark()), 0));
                            syncing_ = false;
                        });
                        return;
                    }
                    RsArtikels.setBookmark(b);
                    rowChanged();
                });
    body->addWidget(DataGrid1, 1);

    auto* right = new QVBoxLayout;
    // equal shares: the list past its minimum grows with the window too
    body->addLayout(right, 1);
    TabStrip1 = new QTabWidget(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    right->addWidget(TabStrip1, 1);

    // A length of 0 leaves the field without a limit of its own.
    auto line = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    // These labels are never seen: they hold the ids that belong to the codes in the fields. The
    // save takes the ids from here, so whatever changes a code has to change or clear its label as
    // well.
    auto hidden = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setVisible(false);
        return l;
    };
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    // row is the next free line of the page's grid. addRow gets the page by reference and moves it
    // on, and code that places a widget by hand has to do the same.
    struct Page {
        QWidget* w;
        QGridLayout* g;
        int row = 0;
    };
    auto page = [this](const QString& title) {
        auto* w = new QWidget;
        auto* g = new QGridLayout(w);
        g->setColumnStretch(1, 1);
        TabStrip1->addTab(w, title);
        return Page{w, g};
    };
    // Returns the caption label, so that the price captions can be kept and hidden later together
    // with their fields.
    auto addRow = [](Page& p, const QString& caption, QWidget* field, QWidget* extra = nullptr) {
        auto* label = new QLabel(caption);
        p.g->addWidget(label, p.row, 0);
        p.g->addWidget(field, p.row, 1);
        if (extra)
            p.g->addWidget(extra, p.row, 2);
        ++p.row;
        return label;
    };

    // General tab
    Page g = page(QStringLiteral("Al&gemeen"));
    TxtArtikelcode = line("TxtArtikelcode", 30);
    TxtOmschrijving = line("TxtOmschrijving", 255);
    grdVertalingen = new QTableWidget(0, 2, this);
    grdVertalingen->setObjectName(QStringLiteral("grdVertalingen"));
    grdVertalingen->setHorizontalHeaderLabels({QStringLiteral("Taal"), QStringLiteral("Omschrijving")});
    grdVertalingen->verticalHeader()->hide();
    // The length is asked for when a cell is edited, not now: mintLengteOmschrijving is known only
    // after Form_Activate has read the settings.
    grdVertalingen->setItemDelegate(
        new ui::CellEditDelegate(grdVertalingen, [this](int column) { return column == 1 ? mintLengteOmschrijving : 0; }));
    grdVertalingen->setColumnWidth(0, twips(800) + 20);
    grdVertalingen->horizontalHeader()->setStretchLastSection(true);
    grdVertalingen->setMaximumHeight(90);
    grdVertalingen->setMinimumWidth(twips(800) + 20 + grdVertalingen->fontMetrics().horizontalAdvance(QStringLiteral("Omschrijving")) + 60);
    TxtRekeningnr = line("TxtRekeningnr", 8);
    CmdKiesRekeningnr = button("CmdKiesRekeningnr", QStringLiteral("Kies rekeningnr (F6)"));
    LblRekeningen_Omschrijving = new QLabel(this);
    TxtEenheid = line("TxtEenheid", 16);
    CmdKiesEenheid = button("CmdKiesEenheid", QStringLiteral("Kies eenheid (F6)"));
    TxtGroep = line("TxtGroep", 16);
    CmdKiesGroepscode = button("CmdKiesGroepscode", QStringLiteral("Kies groep (F6)"));
    LblArtikelsGroepen_Omschrijving = new QLabel(this);
    TxtAankoopprijs = line("TxtAankoopprijs", 0);
    TxtWinst = line("TxtWinst", 0);
    TxtVerkoopprijs = line("TxtVerkoopprijs", 0);
    LblVerkoopprijsCaption = new QLabel(QStringLiteral("Verkoopprijs inclusief:"), this);
    LblVerkoopprijs = new QLabel(this);
    LblVerkoopprijs->setObjectName(QStringLiteral("LblVerkoopprijs"));
    TxtBTWcode = line("TxtBTWcode", 4);
    CmdKiesBTWcode = button("CmdKiesBTWcode", QStringLiteral("Kies BTW-code (F6)"));
    TxtInfo = line("TxtInfo", 255);
    TxtLinkedArtikelcode = line("TxtLinkedArtikelcode", 30);
    CmdKiesLinkedArtikelcode = button("CmdKiesLinkedArtikelcode", QStringLiteral("Kies artikel (F6)"));
    LstArtikelsGrandGroups = new QComboBox(this);
    LstArtikelsGrandGroups->setObjectName(QStringLiteral("LstArtikelsGrandGroups"));
    TxtCumul = line("TxtCumul", 0);
    TxtCumul->setToolTip(QStringLiteral("Als dit getal verschillend is van 1, krijgt u een melding van het gefactureerde aantal "
                                        "(waarvan de verkoopprijs verschillend is van nul )"));
    TxtStatus = line("TxtStatus", 1);
    TxtStatus->setToolTip(QStringLiteral("1= actief; 0 = niet-actief"));
    addRow(g, QStringLiteral("Artikelcode:"), TxtArtikelcode);
    addRow(g, QStringLiteral("Omschrijving:"), TxtOmschrijving);
    // the translations take the field's and the button's columns: both their columns readable
    g.g->addWidget(new QLabel(QStringLiteral("Vertalingen:")), g.row, 0);
    g.g->addWidget(grdVertalingen, g.row, 1, 1, 2);
    ++g.row;
    addRow(g, QStringLiteral("Rekeningnr:"), TxtRekeningnr, CmdKiesRekeningnr);
    g.g->addWidget(LblRekeningen_Omschrijving, g.row++, 1, 1, 2);
    addRow(g, QStringLiteral("Eenheid:"), TxtEenheid, CmdKiesEenheid);
    addRow(g, QStringLiteral("Groepscode:"), TxtGroep, CmdKiesGroepscode);
    g.g->addWidget(LblArtikelsGroepen_Omschrijving, g.row++, 1, 1, 2);
    // The calls inside the braces run from left to right, so the rows are added in this order. The
    // captions are kept because Form_Activate hides them where prices may not be seen.
    priceCaptions_ = {addRow(g, QStringLiteral("Aankoopprijs:"), TxtAankoopprijs), addRow(g, QStringLiteral("Winst:"), TxtWinst),
                      addRow(g, QStringLiteral("Verkoopprijs:"), TxtVerkoopprijs), LblVerkoopprijsCaption};
    g.g->addWidget(LblVerkoopprijsCaption, g.row, 0);
    g.g->addWidget(LblVerkoopprijs, g.row++, 1);
    addRow(g, QStringLiteral("BTW-code:"), TxtBTWcode, CmdKiesBTWcode);
    addRow(g, QStringLiteral("Info:"), TxtInfo);
    addRow(g, QStringLiteral("Gekoppeld artikel:"), TxtLinkedArtikelcode, CmdKiesLinkedArtikelcode);
    addRow(g, QStringLiteral("Soort artikel:"), LstArtikelsGrandGroups);
    addRow(g, QStringLiteral("Teller:"), TxtCumul);
    addRow(g, QStringLiteral("Status:"), TxtStatus);
    g.g->setRowStretch(g.row, 1);

    // Stock tab
    Page v = page(QStringLiteral("Voorraa&d"));
    TxtLeverancier_Refnr = line("TxtLeverancier_Refnr", 7);
    TxtLeverancier_Naam = line("TxtLeverancier_Naam", 50);
    CmdKiesLeverancierRefnr = button("CmdKiesLeverancierRefnr", QStringLiteral("Kies leveranciernr (F6)"));
    CmdKiesLeverancierNaam = button("CmdKiesLeverancierNaam", QStringLiteral("Kies naam (F6)"));
    auto* lev = new QWidget(this);
    auto* levl = new QHBoxLayout(lev);
    levl->setContentsMargins(0, 0, 0, 0);
    levl->addWidget(TxtLeverancier_Refnr);
    levl->addWidget(CmdKiesLeverancierRefnr);
    levl->addWidget(TxtLeverancier_Naam, 1);
    TxtMagazijn = line("TxtMagazijn", 16);
    CmdKiesMagazijn = button("CmdKiesMagazijn", QStringLiteral("Kies magazijn (F6)"));
    TxtGewicht = line("TxtGewicht", 0);
    TxtGewicht->setToolTip(QStringLiteral("Indien voor INTRASTAT: verplicht uit te drukken in KG "));
    TxtVerpakkingsaantal = line("TxtVerpakkingsaantal", 0);
    TxtVoorraad = line("TxtVoorraad", 0);
    TxtMinimumVoorraad = line("TxtMinimumVoorraad", 0);
    TxtBestelhoeveelheid = line("TxtBestelhoeveelheid", 0);
    TxtDatum = line("TxtDatum", 10);
    TxtVoorraadwaarde = line("TxtVoorraadwaarde", 0);
    TxtBestelcodeLeverancier = line("TxtBestelcodeLeverancier", 24);
    TxtTransit = line("TxtTransit", 0);
    LblBesteldLeverancier = new QLabel(this);
    LblBesteldLeverancier->setObjectName(QStringLiteral("LblBesteldLeverancier"));
    LblBesteldLeverancier->setToolTip(QStringLiteral("Dit veld wordt NIET opgeslagen, maar telkens realtime berekend"));
    CmdBereken = button("Cmd_Bereken_BesteldLeverancier", QStringLiteral("Bereken"));
    addRow(v, QStringLiteral("Leverancier:"), lev, CmdKiesLeverancierNaam);
    addRow(v, QStringLiteral("Plaats in magazijn:"), TxtMagazijn, CmdKiesMagazijn);
    addRow(v, QStringLiteral("Gewicht:"), TxtGewicht);
    addRow(v, QStringLiteral("Verpakkingsaantal:"), TxtVerpakkingsaantal);
    addRow(v, QStringLiteral("Voorraad:"), TxtVoorraad);
    addRow(v, QStringLiteral("Minimum voorraad:"), TxtMinimumVoorraad);
    addRow(v, QStringLiteral("Bestelhoeveelheid:"), TxtBestelhoeveelheid);
    addRow(v, QStringLiteral("Datum:"), TxtDatum);
    addRow(v, QStringLiteral("Voorraadwaarde:"), TxtVoorraadwaarde);
    addRow(v, QStringLiteral("Bestelcode leverancier:"), TxtBestelcodeLeverancier);
    addRow(v, QStringLiteral("Transit:"), TxtTransit);
    addRow(v, QStringLiteral("Besteld leverancier:"), LblBesteldLeverancier, CmdBereken);
    v.g->setRowStretch(v.row, 1);

    // Extra tab
    Page x = page(QStringLiteral("E&xtra"));
    TxtGoederencode = line("TxtGoederencode", 10);
    CmdKiesGoederencode = button("CmdKiesGoederencode", QStringLiteral("Kies goederencode(F6)"));
    TxtRecupel = line("TxtRecupel", 0);
    addRow(x, QStringLiteral("Goederencode Intrastat:"), TxtGoederencode, CmdKiesGoederencode);
    addRow(x, QStringLiteral("Recupel:"), TxtRecupel);
    x.g->setRowStretch(x.row, 1);

    // Discounts tab
    Page k = page(QStringLiteral("Kor&tingen"));
    QuantumPanel::Options qo;
    qo.table = QuantumTabel::prijzen();
    qo.saveCaption = QStringLiteral("&Opslaan Quantumprijzen");
    qo.valueCaption = QStringLiteral("Verkoopprijs");
    qo.copyQuestion = true;
    qo.notSavedMessage = QStringLiteral("Sla eerst het artikel op");
    qo.notSavedTitle = QStringLiteral("Opslaan quantumprijzen");
    qo.saveTitle = QStringLiteral("CmdOpslaanArtikelsQuantumPrijzen_Click");
    // Gives the panel the article its prices belong to, worked out at the moment it asks. A new
    // article has no id yet and gives an empty value.
    qo.owner = [this]() -> db::Value {
        if (mblnNieuw || LblArtikelsID->text().isEmpty())
            return {};
        return db::Value(LblArtikelsID->text().toLongLong());
    };
    quantumPrijzen = new QuantumPanel(qo, this);
    // Points to the panel's own list, so the window can see whether there are any discount groups.
    LstKortingsgroepen = quantumPrijzen->LstKortingsgroepen;
    grdQuantumkortingen = new QTableWidget(0, 2, this);
    grdQuantumkortingen->setObjectName(QStringLiteral("grdQuantumkortingen"));
    grdQuantumkortingen->setHorizontalHeaderLabels({QStringLiteral("Aantal"), QStringLiteral("Korting")});
    grdQuantumkortingen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdQuantumkortingen->verticalHeader()->hide();
    TxtQuantumkortingCode = line("TxtQuantumkortingCode", 8);
    CmdKiesQuantumkortingCode = button("CmdKiesQuantumkortingCode", QStringLiteral("Kies quantumkorting (F6)"));
    TxtStartkost = line("TxtStartkost", 0);
    addRow(k, QStringLiteral("Quantumkorting:"), TxtQuantumkortingCode, CmdKiesQuantumkortingCode);
    k.g->addWidget(grdQuantumkortingen, k.row++, 1, 1, 2);
    k.g->addWidget(new QLabel(QStringLiteral("Quantumprijzen:")), k.row, 0, Qt::AlignTop);
    k.g->addWidget(quantumPrijzen, k.row++, 1, 1, 2);
    addRow(k, QStringLiteral("Startkost:"), TxtStartkost);
    k.g->setRowStretch(k.row, 1);

    LblArtikelsID = hidden("LblArtikelsID");
    LblRekeningenID = hidden("LblRekeningenID");
    LblArtikelsEenhedenID = hidden("LblArtikelsEenhedenID");
    LblArtikelsGroepenID = hidden("LblArtikelsGroepenID");
    LblBTWcodes_VerkoopID = hidden("LblBTWcodes_VerkoopID");
    LblLinkedArtikelsID = hidden("LblLinkedArtikelsID");
    LblArtikelsGrandGroupsID = hidden("LblArtikelsGrandGroupsID");
    LblLeverancier_LeveranciersID = hidden("LblLeverancier_LeveranciersID");
    LblMagazijnenID = hidden("LblMagazijnenID");
    LblQuantumkortingenID = hidden("LblQuantumkortingenID");

    auto* buttons = new QHBoxLayout;
    CmdNieuw = button("CmdNieuw", QStringLiteral("&Nieuw"));
    CmdOpslaan = button("CmdOpslaan", QStringLiteral("O&pslaan"));
    CmdVerwijderen = button("CmdVerwijderen", QStringLiteral("&Verwijderen"));
    CmdKies = button("CmdKies", QStringLiteral("&Kies"));
    CmdKies->setVisible(false);
    for (QPushButton* b : {CmdNieuw, CmdOpslaan, CmdVerwijderen, CmdKies})
        buttons->addWidget(b);
    buttons->addStretch(1);
    right->addLayout(buttons);

    // Pairs each control with its column in the article query. This one table drives the loading,
    // the emptying for a new article or a filter, the copying and the search for edits. A field
    // left out would keep showing the previous article's text, and a change in it would not be
    // noticed. shownTexts_ follows the same order.
    bound_ = {
        {LblArtikelsID, "ArtikelsID"}, {TxtArtikelcode, "Artikelcode"}, {TxtOmschrijving, "ArtikelsOmschrijvingenOmschrijving"},
        {LblRekeningenID, "RekeningenID"}, {TxtRekeningnr, "Rekeningnr"}, {LblRekeningen_Omschrijving, "RekeningenOmschrijving"},
        {LblArtikelsEenhedenID, "ArtikelsEenhedenID"}, {TxtEenheid, "Eenheid"}, {LblArtikelsGroepenID, "ArtikelsGroepenID"},
        {TxtGroep, "Groep"}, {LblArtikelsGroepen_Omschrijving, "ArtikelsGroepenOmschrijving"},
        {TxtAankoopprijs, "Aankoopprijs"}, {TxtWinst, "Winst"}, {TxtVerkoopprijs, "Verkoopprijs"}, {TxtBTWcode, "BTWcode"},
        {LblBTWcodes_VerkoopID, "BTWcodes_VerkoopID"}, {TxtInfo, "Info"}, {TxtCumul, "Cumul"},
        {LblArtikelsGrandGroupsID, "ArtikelsGrandGroupsID"}, {TxtStatus, "Status"}, {TxtLinkedArtikelcode, "LinkedArtikel_Code"},
        {LblLinkedArtikelsID, "LinkedArtikelsID"}, {TxtVoorraad, "Voorraad"}, {TxtMinimumVoorraad, "MinimumVoorraad"},
        {TxtBestelhoeveelheid, "Bestelhoeveelheid"}, {TxtDatum, "Datum"}, {TxtVoorraadwaarde, "Voorraadwaarde"},
        {TxtLeverancier_Naam, "Naam"}, {TxtLeverancier_Refnr, "Refnr"}, {LblLeverancier_LeveranciersID, "LeveranciersID"},
        {TxtBestelcodeLeverancier, "BestelcodeLeverancier"}, {TxtVerpakkingsaantal, "Verpakkingsaantal"},
        {TxtMagazijn, "MagazijnenCode"}, {LblMagazijnenID, "MagazijnenID"}, {TxtGewicht, "Gewicht"}, {TxtTransit, "Transit"},
        {TxtGoederencode, "Goederencode"}, {TxtRecupel, "Recupel"}, {LblQuantumkortingenID, "QuantumkortingenID"},
        {TxtQuantumkortingCode, "QuantumkortingenCode"}, {TxtStartkost, "Startkost"},
    };

    // The edited marks of the fields whose leave recomputes or looks up.
    for (QLineEdit* e : {TxtAankoopprijs, TxtWinst, TxtVerkoopprijs, TxtBTWcode, TxtRekeningnr, TxtEenheid, TxtGroep,
                         TxtMagazijn, TxtLeverancier_Refnr, TxtLinkedArtikelcode, TxtQuantumkortingCode}) {
        // textChanged also fires when code sets the text, not just on typing. That is why the
        // picks take the mark off after filling a field and markShown clears all marks after a
        // load.
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (!marks_.contains(e))
                marks_.append(e);
        });
        // The event filter takes the mark off when the field gets the focus, so the mark tells of
        // a change made since then.
        e->installEventFilter(this);
    }
    TxtDatum->installEventFilter(this);
    ui::dateField(TxtDatum);
    connect(TxtAankoopprijs, &QLineEdit::editingFinished, this, [this] { TxtAankoopprijs_LostFocus(); });
    connect(TxtWinst, &QLineEdit::editingFinished, this, [this] { TxtWinst_LostFocus(); });
    connect(TxtVerkoopprijs, &QLineEdit::editingFinished, this, [this] { TxtVerkoopprijs_LostFocus(); });
    connect(TxtVoorraad, &QLineEdit::editingFinished, this, [this] { TxtVoorraad_LostFocus(); });
    connect(TxtLinkedArtikelcode, &QLineEdit::editingFinished, this, [this] { TxtLinkedArtikelcode_LostFocus(); });
    ui::amountField(TxtAankoopprijs, QStringLiteral("Aankoopprijs"));
    ui::amountField(TxtVerkoopprijs, QStringLiteral("Verkoopprijs"));
    ui::amountField(TxtWinst, QStringLiteral("Winst"));
    // A check that returns false keeps the user in the field. The linked article is not in this
    // group: it is looked up on editingFinished, which reports a wrong code but cannot hold the
    // focus.
    ui::onValidate(TxtBTWcode, [this] { return TxtBTWcode_Validate(); });
    ui::onValidate(TxtRekeningnr, [this] { return TxtRekeningnr_Validate(); });
    ui::onValidate(TxtEenheid, [this] { return TxtEenheid_Validate(); });
    ui::onValidate(TxtGroep, [this] { return TxtGroep_Validate(); });
    ui::onValidate(TxtMagazijn, [this] { return TxtMagazijn_Validate(); });
    ui::onValidate(TxtLeverancier_Refnr, [this] { return TxtLeverancier_Refnr_Validate(); });
    ui::onValidate(TxtQuantumkortingCode, [this] { return TxtQuantumkortingCode_Validate(); });
    connect(grdVertalingen, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Filling the grid from the database also raises this signal; syncing_ keeps that from
        // counting as an edit. Column 0 holds the language name.
        if (syncing_ || item->column() != 1)
            return;
        translationsDirty_ = true;
        // Setting the shortened text raises itemChanged once more. The second time the text
        // already fits, cut equals it, and the chain ends.
        const QString cut = CutToLength(item->text(), mintLengteOmschrijving);
        if (cut != item->text())
            item->setText(cut);
    });
    // activated comes from a choice by the user and not from setCurrentIndex. Code that moves the
    // list itself therefore has to write the id label too, as CmdNieuw_Click does.
    connect(LstArtikelsGrandGroups, &QComboBox::activated, this, [this](int i) {
        LblArtikelsGrandGroupsID->setText(LstArtikelsGrandGroups->itemData(i).toString());
    });

    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });
    connect(CmdBereken, &QPushButton::clicked, this, [this] { Cmd_Bereken_BesteldLeverancier_Click(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
    connect(MnuRefresh, &QAction::triggered, this, [this] { MnuRefresh_Click(); });
    connect(MnuZoeken, &QAction::triggered, this, [this] { MnuZoeken_Click(); });
    connect(PdMnuSortering_Artikelcode, &QAction::triggered, this, [this] { MnuSortering_Click(1); });
    connect(PdMnuSortering_Omschrijving, &QAction::triggered, this, [this] { MnuSortering_Click(2); });
    connect(MnuFilterPlaatsen, &QAction::triggered, this, [this] { MnuFilterPlaatsen_Click(); });
    connect(MnuFilterWeghalen, &QAction::triggered, this, [this] { MnuFilterWeghalen_Click(); });
    connect(MnuKopierenArtikel, &QAction::triggered, this, [this] { MnuKopierenArtikel_Click(); });
    connect(MnuEtiketAfdrukken, &QAction::triggered, this, [this] { MnuEtiketAfdrukken_Click(); });
    connect(MnuBarcode, &QAction::triggered, this, [this] { MnuBarcode_Click(); });
    connect(MnuQuantumtabelKopieren, &QAction::triggered, this, [this] { MnuQuantumtabelKopieren_Click(); });
    connect(DataGrid1, &QTableView::doubleClicked, this, [this] {
        // Outside a pick the button is hidden, and a double click does nothing.
        if (CmdKies->isVisible() && CmdKies->isEnabled())
            CmdKies_Click();
    });
    connect(TabStrip1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 3 && core::g.gblnVerkoopprijsNotVisible) {
            // the discounts are prices too: the tab stays on the frame it showed
            const QSignalBlocker quiet(TabStrip1);
            // shownTab_ is the last tab that was allowed. The signals are blocked during the step
            // back, so this handler does not start again for it.
            TabStrip1->setCurrentIndex(shownTab_);
            ui::msgBox(QStringLiteral("Uitgeschakeld"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Kortingen"));
            return;
        }
        // Remembered only past the refusal above, so that it never holds the refused tab.
        shownTab_ = i;
        if (i == 1)
            TxtVoorraad->setFocus(Qt::OtherFocusReason);
    });

    auto pickOn = [this](QLineEdit* field, std::function<void()> pick) {
        // during filter entry the field takes a criterion, not a code to pick
        ui::onKey(field, [this, pick](int key, Qt::KeyboardModifiers mods) {
            if (!mblnFilterInvoer && isPickKey(key, mods))
                pick();
            return false;
        });
    };
    auto picker = [this](QPushButton* b, std::function<void()> f) { connect(b, &QPushButton::clicked, this, f); };
    // The id, the code and the description change together, and the mark goes off so that leaving
    // the field does not look up a code that was just chosen. A cancelled pick leaves all three as
    // they were; the focus moves on in both cases.
    auto kiesRekening = [this] {
        if (const auto k = pickRekening({TxtRekeningnr->text()})) {
            LblRekeningenID->setText(QString::number(k->rekeningenID));
            TxtRekeningnr->setText(k->rekeningnr);
            LblRekeningen_Omschrijving->setText(k->omschrijving);
            marks_.removeAll(TxtRekeningnr);
        }
        focusAfterPick(TxtEenheid);
    };
    auto kiesGroep = [this] {
        if (const auto k = pickArtikelsGroep()) {
            LblArtikelsGroepenID->setText(QString::number(k->id));
            TxtGroep->setText(k->code);
            LblArtikelsGroepen_Omschrijving->setText(k->omschrijving);
            marks_.removeAll(TxtGroep);
        }
        focusAfterPick(TxtAankoopprijs);
    };
    // The mark stays on here, unlike in the picks of an account or a group. TxtBTWcode_Validate
    // returns at once for an unmarked field, and it is the place where the price follows a new VAT
    // code.
    auto kiesBTW = [this] {
        if (const auto c = masterdata::pickSalesVatCode(this)) {
            LblBTWcodes_VerkoopID->setText(QString::number(c->BTWcodes_VerkoopID));
            TxtBTWcode->setText(c->BTWcode);
        }
        focusAfterPick(TxtInfo);
    };
    // Starts from the code typed so far. It uses a window of its own, because the shared article
    // window may be this very one.
    auto kiesLinked = [this] {
        ArtikelPick r;
        r.sortering = 1;
        r.partOfArtikelcode = TxtLinkedArtikelcode->text();
        r.talenID = 1;
        std::optional<ArtikelKeuze> k;
        try {
            k = pickLinkedArtikel(r);
        } catch (const std::exception& e) {
            ui::showError(QStringLiteral("CmdKiesLinkedArtikelcode_Click"), e);
            return;
        }
        if (k) {
            LblLinkedArtikelsID->setText(QString::number(k->artikelsID));
            TxtLinkedArtikelcode->setText(k->artikelcode);
            marks_.removeAll(TxtLinkedArtikelcode);
        }
    };
    auto kiesMagazijn = [this] {
        if (const auto k = pickMagazijn()) {
            LblMagazijnenID->setText(QString::number(k->id));
            TxtMagazijn->setText(k->code);
            marks_.removeAll(TxtMagazijn);
        }
    };
    // Order 1 picks by number and starts at the beginning; the other order picks by name and
    // starts from the name typed so far. Both fill number, name and id, whichever button was used.
    auto kiesLeverancier = [this](int sortering) {
        const QString title = sortering == 1 ? QStringLiteral("CmdKiesLeverancierRefnr_Click")
                                             : QStringLiteral("CmdKiesLeverancierNaam_Click");
        try {
            LeverancierPick r;
            r.sortering = sortering;
            if (sortering != 1)
                r.start = TxtLeverancier_Naam->text();
            if (const auto k = pickLeverancier(r)) {
                LblLeverancier_LeveranciersID->setText(QString::number(k->leveranciersID));
                TxtLeverancier_Naam->setText(k->naam);
                TxtLeverancier_Refnr->setText(k->refnr.toString());
                marks_.removeAll(TxtLeverancier_Refnr);
            }
        } catch (const std::exception& e) {
            ui::showError(title, e);
            return;
        }
        if (sortering != 1)
            focusAfterPick(TxtBestelcodeLeverancier);
    };
    auto kiesGoederencode = [this] {
        if (const auto code = pickGoederencode({TxtGoederencode->text()}))
            TxtGoederencode->setText(*code);
    };
    // The steps grid is not part of bound_, so it has to be filled again after the id has changed.
    auto kiesQuantum = [this] {
        if (const auto k = pickQuantumkorting()) {
            LblQuantumkortingenID->setText(QString::number(k->id));
            TxtQuantumkortingCode->setText(k->code);
            marks_.removeAll(TxtQuantumkortingCode);
            showSteps();
        }
    };
    picker(CmdKiesRekeningnr, kiesRekening);
    picker(CmdKiesGroepscode, kiesGroep);
    picker(CmdKiesBTWcode, kiesBTW);
    picker(CmdKiesLinkedArtikelcode, kiesLinked);
    picker(CmdKiesMagazijn, kiesMagazijn);
    picker(CmdKiesLeverancierNaam, [kiesLeverancier] { kiesLeverancier(2); });
    picker(CmdKiesLeverancierRefnr, [kiesLeverancier] { kiesLeverancier(1); });
    picker(CmdKiesGoederencode, kiesGoederencode);
    picker(CmdKiesQuantumkortingCode, kiesQuantum);
    picker(CmdKiesEenheid, [this] {
        auto& f = masterdata::FrmArtikelsEenheden::shared();
        f.setKiesVisible(true);
        ui::showModal(&f);
        // An id of 0 is taken as no choice, and the unit shown stays.
        if (f.mlngArtikelsEenhedenID != 0) {
            LblArtikelsEenhedenID->setText(QString::number(f.mlngArtikelsEenhedenID));
            TxtEenheid->setText(f.mstrEenheid);
            marks_.removeAll(TxtEenheid);
        }
        focusAfterPick(TxtGroep);
    });
    pickOn(TxtRekeningnr, kiesRekening);
    pickOn(TxtGroep, kiesGroep);
    pickOn(TxtBTWcode, kiesBTW);
    pickOn(TxtLinkedArtikelcode, kiesLinked);
    pickOn(TxtMagazijn, kiesMagazijn);
    pickOn(TxtLeverancier_Naam, [kiesLeverancier] { kiesLeverancier(2); });
    pickOn(TxtGoederencode, kiesGoederencode);
    pickOn(TxtQuantumkortingCode, kiesQuantum);
    // Filter entry goes first: Enter then takes the criterion from the focused field, even in
    // fields where it would otherwise open a pick. In a normal list Enter chooses the article, but
    // only while the window serves as a pick and the list has the focus.
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) {
        if (mblnFilterInvoer && mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            filterEnter(focusWidget());
            return true;
        }
        if (!mblnFilterInvoer && (key == Qt::Key_Return || key == Qt::Key_Enter) && DataGrid1->hasFocus()
            && CmdKies->isVisible() && CmdKies->isEnabled()) {
            CmdKies_Click();
            return true;
        }
        return false;
    });
    resize(1180, 700);
}

// Forgets an earlier choice as well: a shared window closed without choosing would otherwise hand
// back the article of the previous pick.
void FrmArtikels::setKiesVisible(bool visible)
{
    CmdKies->setVisible(visible);
    keuze.reset();
}

// Shows the description with its number directly behind it, as in "Geen huidig artikel(3021)" for
// an error with number 3021. An exception that is no db::Error shows the number 0.
void FrmArtikels::errorBox(const std::exception& e, const QString& title) const
{
    int number = 0;
    QString description = QString::fromUtf8(e.what());
    if (const auto* d = dynamic_cast<const db::Error*>(&e)) {
        number = d->number();
        description = d->description();
    }
    ui::msgBox(description + QStringLiteral("(") + QString::number(number) + QStringLiteral(")"), ui::Buttons::OK,
               ui::Icon::Critical, title);
}

// Comes with each activation of the window, but reads the settings and the list just once per
// opening: mblnGeladen stops the later ones until Form_Unload clears it. The choice is forgotten
// each time.
void FrmArtikels::Form_Activate()
{
    keuze.reset();
    if (mblnGeladen)
        return;
    try {
        mblnLijstKlaar = false;
        mblnFilterUitleg = true;
        db::Connection c(core::g.gstrConnection);
        db::Recordset p = c.query(QStringLiteral("SELECT Lengte_Omschrijving, BTWverwerking, Basisprijs, Veldberekening, "
                                                 "Quantumkortingen FROM ParametersOrders_en_Facturatie"));
        if (p.eof())
            throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Geen instellingen voor orders en facturatie"));
        // An empty setting means 255. A length of 0 or less does not touch the limit the field was
        // built with.
        mintLengteOmschrijving = p.value("Lengte_Omschrijving").isNullOrEmpty() ? 255 : p.value("Lengte_Omschrijving").toInt();
        if (mintLengteOmschrijving > 0)
            TxtOmschrijving->setMaxLength(mintLengteOmschrijving);
        prijsregels.btwVerwerking = p.value("BTWverwerking").toInt();
        prijsregels.basisprijs = p.value("Basisprijs").toInt();
        prijsregels.veldberekening = p.value("Veldberekening").toInt();
        mintQuantumkortingen = p.value("Quantumkortingen").toInt();
        // With basisprijs 1 exactly one of the two fields is locked: the purchase price when
        // veldberekening is 0, the margin when it is anything else. With another basisprijs both
        // stay open.
        TxtWinst->setEnabled(!(prijsregels.basisprijs == 1 && prijsregels.veldberekening != 0));
        TxtAankoopprijs->setEnabled(!(prijsregels.basisprijs == 1 && prijsregels.veldberekening == 0));

        // Emptied first, since a window that is opened again would otherwise show each kind twice.
        // The id is stored as text, because loadRow searches it with the text of the id label.
        LstArtikelsGrandGroups->clear();
        db::Recordset kinds = c.query(QStringLiteral("SELECT ArtikelsGrandGroupsID, Code FROM ArtikelsGrandGroups"));
        for (; !kinds.eof(); kinds.moveNext())
            LstArtikelsGrandGroups->addItem(kinds.value("Code").toString(), kinds.value("ArtikelsGrandGroupsID").toString());
        quantumPrijzen->fillGroups(c);
        // A setting of 0 gives the article one discount code with its steps; any other value gives
        // it quantity prices per discount group. One of the two sets of controls is shown and the
        // other hidden.
        const bool perGroup = mintQuantumkortingen != 0;
        TxtQuantumkortingCode->setVisible(!perGroup);
        CmdKiesQuantumkortingCode->setVisible(!perGroup);
        grdQuantumkortingen->setVisible(!perGroup);
        quantumPrijzen->setVisible(perGroup);
        MnuQuantumtabelKopieren->setVisible(perGroup);
        MnuQuantumtabelKopieren->setEnabled(LstKortingsgroepen->count() > 0);
        andereTalen_ = AndereTalen(c);
        // The label shows the counterpart of the selling price field, so its caption changes with
        // the VAT setting.
        LblVerkoopprijsCaption->setText(prijsregels.btwVerwerking == 1 ? QStringLiteral("Verkoopprijs exclusief:")
                                                                       : QStringLiteral("Verkoopprijs inclusief:"));
        const bool prijzenZichtbaar = !core::g.gblnVerkoopprijsNotVisible;
        for (QWidget* w : std::initializer_list<QWidget*>{TxtAankoopprijs, TxtVerkoopprijs, TxtWinst, LblVerkoopprijs})
            w->setVisible(prijzenZichtbaar);
        for (QLabel* l : std::as_const(priceCaptions_))
            l->setVisible(prijzenZichtbaar);
        // Set at the very end: if one of the reads above fails, the next activation tries them all
        // again.
        mblnGeladen = true;
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("Form_Activate"));
        return;
    }
    DataGrid1_Refresh();
}

// Returns whether the window may close. When it may, the list, the filters and the modes are
// dropped, so the next opening starts fresh and reads the settings again.
bool FrmArtikels::Form_Unload()
{
    ui::EditGuard guard;
    guard.owner = this;
    // A window whose settings could not be read has nothing to save and closes without a question.
    guard.pending = [this] { return mblnGeladen && hasPendingInput(); };
    guard.save = [this] { return CmdOpslaan_Click(); };
    if (!guard.mayClose())
        return false;                  // kept, or the save failed: what was typed stays
    mblnGeladen = false;
    mblnNieuw = false;
    mblnFilterInvoer = false;
    lijst.filters.clear();
    RsArtikels = db::Recordset();
    huidig_ = db::Recordset();
    // The model gets an empty recordset too, or it would go on showing the rows of the closed
    // list.
    model_->setRecordset(RsArtikels, {});
    return true;
}

// A new article counts as pending as soon as it is started, except the one an empty list opened by
// itself, which counts only once a text differs. The comparison is on texts: a price changed and
// typed back to what it was is no edit.
bool FrmArtikels::hasPendingInput() const
{
    if ((mblnNieuw && !autoNew_) || translationsDirty_ || quantumPrijzen->pendingEdits())
        return true;
    // During filter entry the fields hold criteria, not edits. Different sizes mean that no texts
    // have been recorded to compare with, as after filterEnter has cleared them.
    if (mblnFilterInvoer || shownTexts_.size() != bound_.size())
        return false;
    for (int i = 0; i < bound_.size(); ++i)
        if (text(bound_[i].control) != shownTexts_[i])
            return true;
    return false;
}

// Looks at the article's own fields and translations only, leaving out quantity prices and the new
// state. askOverPending uses it to see whether there is anything for CmdOpslaan_Click to save once
// the panel has saved its part.
bool FrmArtikels::hasFieldEdits() const
{
    if (translationsDirty_)
        return true;
    if (shownTexts_.size() != bound_.size())
        return false;
    for (int i = 0; i < bound_.size(); ++i)
        if (text(bound_[i].control) != shownTexts_[i])
            return true;
    return false;
}

// Fills the grid from the id label, so it has to run after each change of that label. The grid is
// emptied first: without a code, or after a failed read, no steps of another code stay visible.
void FrmArtikels::showSteps()
{
    grdQuantumkortingen->setRowCount(0);
    if (LblQuantumkortingenID->text().isEmpty())
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        db::Recordset rs = c.query(QStringLiteral("SELECT Aantal, Korting FROM QuantumkortingenTabel WHERE QuantumkortingenID = ? "
                                                  "ORDER BY Aantal"),
                                   {LblQuantumkortingenID->text().toLongLong()});
        for (int i = 0; !rs.eof(); rs.moveNext(), ++i) {
            grdQuantumkortingen->setRowCount(i + 1);
            grdQuantumkortingen->setItem(i, 0, new QTableWidgetItem(shownText(rs.value("Aantal"))));
            grdQuantumkortingen->setItem(i, 1, new QTableWidgetItem(shownText(rs.value("Korting"))));
        }
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("LblQuantumkortingenID_Change"));
    }
}

void FrmArtikels::MnuQuantumtabelKopieren_Click()
{
    // Elsewhere the quantity prices are out of sight, and a change to them would go unnoticed.
    if (TabStrip1->currentIndex() != 3) {
        ui::msgBox(QStringLiteral("Dit menu is enkel toegankelijk vanaf het tabblad 'Kortingen'"), ui::Buttons::OK,
                   ui::Icon::Information, QStringLiteral("Quantumtabel kopiëren"));
        return;
    }
    if (mblnNieuw) {
        ui::msgBox(QStringLiteral("Sla eerst het artikel op"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Opslaan quantumprijzen"));
        return;
    }
    // The user picks one step, but its whole code is copied: the panel gets the id of the code the
    // step belongs to.
    if (const auto k = pickQuantumstap())
        quantumPrijzen->fillFromCode(k->quantumkortingenID);
}

// Takes the present texts as the state without edits. It belongs after the last change made by
// code, since the marks set by that filling are cleared here too.
void FrmArtikels::markShown()
{
    shownTexts_.clear();
    for (const Bound& b : bound_)
        shownTexts_ << text(b.control);
    translationsDirty_ = false;
    marks_.clear();
}

// Returns true when the caller may leave the article: nothing was pending, the save worked, or the
// user gave the edits up. Cancel and a failed save return false, and the caller has to stop there
// with everything still in the fields.
bool FrmArtikels::askOverPending()
{
    if (!hasPendingInput())
        return true;
    const ui::Answer a = ui::askSavePending(this);
    if (a == ui::Answer::Cancel)
        return false;
    if (a == ui::Answer::Yes) {
        // The prices go first. CmdOpslaan_Click reloads the list and with it the panel, after
        // which the price edits would no longer be there to save.
        if (quantumPrijzen->pendingEdits() && !quantumPrijzen->save())
            return false;
        // With only prices changed, an existing article needs no save of its own and the answer is
        // true at once. A new article or an edited field goes through CmdOpslaan_Click, whose
        // result decides.
        return (!mblnNieuw && !hasFieldEdits()) || CmdOpslaan_Click();
    }
    // The texts in the fields are not put back here: the callers load a row or empty the fields
    // next.
    mblnNieuw = false;
    quantumPrijzen->dropEdits();
    return true;
}

// Reads the full row of the list's current article again, so the fields show it as it is stored
// now. It uses a fresh ArtikelLijst, so the window's filters and start texts play no part. huidig_
// is emptied first, and without a current row or after an error it stays empty.
void FrmArtikels::readHuidig()
{
    huidig_ = db::Recordset();
    if (!RsArtikels.isOpen() || RsArtikels.eof() || RsArtikels.bof())
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        ArtikelLijst een;
        QString code, oms;
        huidig_ = een.open(c, 1, qint32(RsArtikels.value("ArtikelsID").toLong()), code, oms);
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("DataGrid1_RowColChange"));
    }
}

// Shows the current row in a fixed order: first the fields and ids, then the parts that read those
// ids, and markShown at the end so that none of this filling counts as an edit. Without a row all
// fields are emptied.
void FrmArtikels::loadRow()
{
    syncing_ = true;
    readHuidig();
    const bool row = huidig_.isOpen() && !huidig_.eof() && !huidig_.bof();
    for (const Bound& b : bound_)
        setText(b.control, row ? shownText(huidig_.value(b.column)) : QString());
    // ids show as whole numbers, never in the regional number form
    for (QLabel* l : {LblArtikelsID, LblRekeningenID, LblArtikelsEenhedenID, LblArtikelsGroepenID, LblBTWcodes_VerkoopID,
                      LblLinkedArtikelsID, LblArtikelsGrandGroupsID, LblLeverancier_LeveranciersID, LblMagazijnenID,
                      LblQuantumkortingenID})
        for (const Bound& b : bound_)
            if (b.control == l && row && !huidig_.value(b.column).isNullOrEmpty())
                l->setText(QString::number(huidig_.value(b.column).toLong()));
    // An id that is not in the list gives -1, and the list then shows no kind at all instead of
    // the previous article's.
    const int kind = LstArtikelsGrandGroups->findData(LblArtikelsGrandGroupsID->text());
    LstArtikelsGrandGroups->setCurrentIndex(kind);
    // the figure and its mark were those of the row left
    LblBesteldLeverancier->clear();
    LblBesteldLeverancier->setStyleSheet({});
    syncing_ = false;
    loadTranslations();
    // Before the list is ready there is no article whose prices could be read.
    if (mblnLijstKlaar)
        quantumPrijzen->load();
    showSteps();
    // Needs the price fields and the VAT id label, so it cannot come before these are filled.
    BerekenLblVerkoopprijs();
    markShown();
}

void FrmArtikels::loadTranslations()
{
    if (!mblnLijstKlaar)
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        // A new article has no stored rows and asks with id 0.
        const qint32 id = mblnNieuw || LblArtikelsID->text().isEmpty() ? 0 : LblArtikelsID->text().toInt();
        vertalingen_ = LoadVertalingen(c, id, andereTalen_);
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("ArtikelsVertalingen"));
        return;
    }
    // Setting the items raises itemChanged; without syncing_ the freshly loaded translations would
    // count as edited.
    syncing_ = true;
    grdVertalingen->setRowCount(int(vertalingen_.size()));
    for (int i = 0; i < vertalingen_.size(); ++i) {
        auto* t = new QTableWidgetItem(vertalingen_[i].taal);
        // The language name can be read but not changed; only the second column takes text.
        t->setFlags(t->flags() & ~Qt::ItemIsEditable);
        grdVertalingen->setItem(i, 0, t);
        grdVertalingen->setItem(i, 1, new QTableWidgetItem(vertalingen_[i].omschrijving.toString()));
    }
    syncing_ = false;
    translationsDirty_ = false;
}

// Line i of the grid belongs to entry i of vertalingen_, by position alone, so the grid may not be
// sorted. The loop stops at the shorter of the two, as the filter empties the grid without
// touching vertalingen_. An emptied translation is passed on as null.
QVector<Vertaling> FrmArtikels::translations() const
{
    QVector<Vertaling> out;
    for (int i = 0; i < vertalingen_.size() && i < grdVertalingen->rowCount(); ++i) {
        const QTableWidgetItem* item = grdVertalingen->item(i, 1);
        const QString t = item ? item->text() : QString();
        out.push_back({vertalingen_[i].talenID, vertalingen_[i].artikelsOmschrijvingenID,
                       t.isEmpty() ? db::Value::null() : db::Value(t)});
    }
    return out;
}

void FrmArtikels::DataGrid1_Refresh()
{
    // Off until the new list is in place. If the read below fails it stays off, and translations
    // and quantity prices are not loaded for a list that is not there.
    mblnLijstKlaar = false;
    MnuKopierenArtikel->setEnabled(false);
    // While criteria are being typed the list stays empty; filterEnter ends that state before it
    // calls here.
    if (mblnFilterInvoer)
        return;
    try {
        MnuSortering->setEnabled(true);
        MnuZoeken->setEnabled(true);
        db::Connection c(core::g.gstrConnection);
        RsArtikels = lijst.reload(c);
        // Loading the list ends a new article that was not saved, so the question about it has to
        // be asked before.
        mblnNieuw = false;
        model_->setRecordset(RsArtikels, {{QStringLiteral("Artikelcode"), QStringLiteral("Artikelcode"), twips(1900)},
                                          {QStringLiteral("ArtikelsOmschrijvingenOmschrijving"), QStringLiteral("Omschrijving"),
                                           twips(4000)}});
        DataGrid1->setColumnWidth(0, twips(1900));
        DataGrid1->setColumnWidth(1, twips(4000));
        // Has to be set before rowChanged, because loadTranslations returns at once without it.
        mblnLijstKlaar = true;
        rowChanged();
        // Only without start texts: a pick that started from a typed code and found nothing shows
        // an empty list, not a new article.
        if (RsArtikels.recordCount() == 0 && lijst.partOfArtikelcode.isEmpty() && lijst.partOfOmschrijving.isEmpty()) {
            CmdNieuw_Click();
            // the new article an empty register opens on is pending only once typed into
            markShown();
            // Set after CmdNieuw_Click, which clears it. From here on hasPendingInput looks at the
            // texts instead of the new state.
            autoNew_ = true;
        }
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("DataGrid1_Refresh"));
    }
}

// Lets the view follow RsArtikels, not the other way round: the caller has already moved the
// recordset. syncing_ keeps the selection handler still. loadRow runs without a current row as
// well, so that the fields are emptied.
void FrmArtikels::rowChanged()
{
    syncing_ = true;
    if (RsArtikels.isOpen() && !RsArtikels.eof() && !RsArtikels.bof())
        DataGrid1->setCurrentIndex(model_->index(model_->rowOf(RsArtikels.bookmark()), 0));
    syncing_ = false;
    loadRow();
}

// Goes to a line of the list as if the user had clicked it. Returns false when there is no such
// line or when the user stays with the present edits.
bool FrmArtikels::selectRow(int zeroBasedRow)
{
    const db::Bookmark b = model_->bookmarkAt(zeroBasedRow);
    if (b < 0)
        return false;
    if (!askOverPending())
        return false;
    // Still new after the question means an automatically opened article in which nothing was
    // typed. The reload ends that state, and the bookmark is then taken again from the reloaded
    // list.
    if (mblnNieuw) {
        DataGrid1_Refresh();
        return selectRow(zeroBasedRow);
    }
    RsArtikels.setBookmark(b);
    rowChanged();
    return true;
}

// After a reload the position is lost, so the article is found again by its id. When it is not in
// the list, for example because a filter leaves it out, the first row is shown.
void FrmArtikels::moveToId(qint32 id)
{
    if (!RsArtikels.isOpen() || RsArtikels.recordCount() == 0)
        return;
    RsArtikels.moveFirst();
    if (!RsArtikels.find(QStringLiteral("ArtikelsID = %1").arg(id)))
        RsArtikels.moveFirst();
    rowChanged();
}

void FrmArtikels::CmdNieuw_Click()
{
    // Pressing the button on an automatically opened article makes it a wanted one: it then counts
    // as pending, and only the focus moves, since the window is already in the new state.
    autoNew_ = false;
    if (!mblnNieuw) {
        if (!askOverPending())
            return;
        // Set before the translations and the prices are loaded below, because both look at it to
        // know that there is no stored article.
        mblnNieuw = true;
        syncing_ = true;
        DataGrid1->clearSelection();
        syncing_ = false;
        // The id label is in bound_ as well, so the new article cannot keep the id of the one that
        // was shown.
        for (const Bound& b : bound_)
            setText(b.control, {});
        MnuSortering->setEnabled(false);
        MnuZoeken->setEnabled(false);
        // The first kind is the default. Its id is written by hand, since moving the list by code
        // does not run its handler.
        if (LstArtikelsGrandGroups->count() > 0) {
            LstArtikelsGrandGroups->setCurrentIndex(0);
            LblArtikelsGrandGroupsID->setText(LstArtikelsGrandGroups->itemData(0).toString());
        }
        MnuKopierenArtikel->setEnabled(true);
        // A new article starts as active, and with a counter of 1 it gives no message when
        // invoiced, as the tooltips of the two fields say.
        TxtStatus->setText(QStringLiteral("1"));
        TxtCumul->setText(QStringLiteral("1"));
        loadTranslations();
        quantumPrijzen->load();             // a new article has no prices and no code yet
        showSteps();
        LblVerkoopprijs->clear();
        // Emptying the fields has marked them all. Without this, leaving a field that was never
        // touched would start a calculation or a lookup.
        marks_.clear();
    }
    TxtArtikelcode->setFocus(Qt::OtherFocusReason);
}

// Collects the raw texts; checking and converting them is left to CheckArtikel and SaveArtikel.
// The date goes through text(), so that an untouched mask is passed on as empty. The ids come from
// the hidden labels, not from the codes in the fields.
ArtikelInvoer FrmArtikels::fieldsIn() const
{
    ArtikelInvoer in;
    in.artikelcode = TxtArtikelcode->text();
    in.omschrijving = TxtOmschrijving->text();
    in.info = TxtInfo->text();
    in.aankoopprijs = TxtAankoopprijs->text();
    in.winst = TxtWinst->text();
    in.verkoopprijs = TxtVerkoopprijs->text();
    in.cumul = TxtCumul->text();
    in.status = TxtStatus->text();
    in.voorraad = TxtVoorraad->text();
    in.minimumVoorraad = TxtMinimumVoorraad->text();
    in.voorraadwaarde = TxtVoorraadwaarde->text();
    in.bestelhoeveelheid = TxtBestelhoeveelheid->text();
    in.datum = text(TxtDatum);
    in.bestelcodeLeverancier = TxtBestelcodeLeverancier->text();
    in.verpakkingsaantal = TxtVerpakkingsaantal->text();
    in.gewicht = TxtGewicht->text();
    in.transit = TxtTransit->text();
    in.goederencode = TxtGoederencode->text();
    in.recupel = TxtRecupel->text();
    in.startkost = TxtStartkost->text();
    in.rekeningenID = LblRekeningenID->text();
    in.artikelsEenhedenID = LblArtikelsEenhedenID->text();
    in.artikelsGroepenID = LblArtikelsGroepenID->text();
    in.btwcodesVerkoopID = LblBTWcodes_VerkoopID->text();
    in.linkedArtikelsID = LblLinkedArtikelsID->text();
    in.leveranciersID = LblLeverancier_LeveranciersID->text();
    in.magazijnenID = LblMagazijnenID->text();
    in.artikelsGrandGroupsID = LblArtikelsGrandGroupsID->text();
    in.quantumkortingenID = LblQuantumkortingenID->text();
    return in;
}

// Returns true only when the article is stored. Form_Unload and askOverPending rely on this: on
// false they keep the window on the article and the typed texts in place.
bool FrmArtikels::CmdOpslaan_Click()
{
    const ArtikelInvoer in = fieldsIn();
    const QStringList messages = CheckArtikel(in);
    // All messages are shown, one after the other, before the save is given up, so the user can
    // mend several fields at once.
    for (const QString& m : messages)
        ui::msgBox(m, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
    if (!messages.isEmpty())
        return false;
    // The password is asked for changes to an existing article; a new one is saved without it.
    if (!mblnNieuw && !dossiers::gPaswoordArtikels())
        return false;
    ArtikelOpslag how;
    how.nieuw = mblnNieuw;
    how.quantumkortingenMode = mintQuantumkortingen;
    how.werkdatum = core::g.gdteDatum;
    if (!mblnNieuw) {
        if (!RsArtikels.isOpen() || RsArtikels.eof() || RsArtikels.bof() || !huidig_.isOpen() || huidig_.eof())
            return false;
        how.artikelsID = qint32(RsArtikels.value("ArtikelsID").toLong());
        how.omschrijvingenID = huidig_.value("ArtikelsOmschrijvingenID");
        // Finds the text a field had when the row was loaded. It can search by position because
        // markShown fills shownTexts_ in the order of bound_.
        auto shownOf = [this](QWidget* w) {
            for (int i = 0; i < bound_.size() && i < shownTexts_.size(); ++i)
                if (bound_[i].control == w)
                    return shownTexts_[i];
            return QString();
        };
        // If the stock was shown as 10 and a purchase has since made it 15, an untouched field
        // still says 10. Compared with the shown text it counts as unchanged, and the 15 stays.
        how.shown = {shownOf(TxtVoorraad), shownOf(TxtVoorraadwaarde), shownOf(TxtDatum)};
    }
    qint32 id = 0;
    try {
        db::Connection c(core::g.gstrConnection);
        id = SaveArtikel(c, in, translations(), how);
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("CmdOpslaan_Click"));
        return false;
    }
    // The article exists from here on. The new state and the edits are cleared before the reload,
    // so the rest of the way sees nothing pending.
    mblnNieuw = false;
    translationsDirty_ = false;
    markShown();
    DataGrid1_Refresh();
    // The reload does not keep the position. SaveArtikel returned the id, so a new article is
    // found in the same way as an existing one.
    moveToId(id);
    DataGrid1->setFocus(Qt::OtherFocusReason);
    return true;
}

void FrmArtikels::CmdVerwijderen_Click()
{
    if (mblnNieuw || !RsArtikels.isOpen() || RsArtikels.eof() || RsArtikels.bof())
        return;
    if (!dossiers::gPaswoordArtikels())
        return;
    const qint32 id = qint32(RsArtikels.value("ArtikelsID").toLong());
    QString vraag;
    auto refused = [](const QString& why) {
        ui::msgBox(why, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Verwijderen"));
    };
    try {
        db::Connection c(core::g.gstrConnection);
        // Checked before the question, so the user is not asked to confirm a delete that would be
        // refused anyway.
        if (const QString gebruik = ArtikelInGebruik(c, id); !gebruik.isEmpty()) {
            refused(gebruik);
            return;
        }
        vraag = DeleteArtikelQuestion(c, id);
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("CmdVerwijderen_Click"));
        return;
    }
    // The second button is the default, so a quick Enter does not delete.
    if (ui::msgBox(vraag, ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
        != ui::Answer::Yes)
        return;
    // The id of the following article is noted while the row still exists, and the list is then
    // put back where it was, since the delete can still be refused or fail. On the last row there
    // is no next one and the id is 0.
    const db::Bookmark here = RsArtikels.bookmark();
    RsArtikels.moveNext();
    const qint32 next = RsArtikels.eof() ? 0 : qint32(RsArtikels.value("ArtikelsID").toLong());
    RsArtikels.setBookmark(here);
    try {
        db::Connection c(core::g.gstrConnection);
        // used on another workstation since the question
        if (const QString gebruik = DeleteArtikel(c, id, TxtArtikelcode->text(), core::g.gdteDatum); !gebruik.isEmpty()) {
            refused(gebruik);
            return;
        }
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("CmdVerwijderen_Click"));
        return;
    }
    markShown();
    DataGrid1_Refresh();
    // Deleting the third of five articles shows the former fourth; deleting the fifth shows the
    // new last one.
    if (next != 0)
        moveToId(next);
    else if (RsArtikels.isOpen() && RsArtikels.recordCount() > 0) {
        RsArtikels.moveLast();
        rowChanged();
    }
    DataGrid1->setFocus(Qt::OtherFocusReason);
}

// Hands the shown article to the caller through keuze and closes the window. An unsaved new
// article cannot be chosen.
void FrmArtikels::CmdKies_Click()
{
    if (mblnNieuw)
        return;
    if (huidig_.isOpen() && !huidig_.eof() && !huidig_.bof()) {
        try {
            db::Recordset described = huidig_;
            // huidig_ was read with the description in language 1. For another language the row is
            // read once more, and KeuzeFromRow gets both: the row for the article, the second for
            // its description.
            if (mlngTalenID != 1) {
                db::Connection c(core::g.gstrConnection);
                QString e1, e2;
                described = lijst.open(c, mlngTalenID, qint32(RsArtikels.value("ArtikelsID").toLong()), e1, e2);
            }
            keuze = KeuzeFromRow(huidig_, described);
        } catch (const std::exception&) {
            // the pick hands back what it could read
        }
    }
    close();
}

void FrmArtikels::MnuRefresh_Click()
{
    if (!askOverPending())
        return;
    DataGrid1_Refresh();
}

// 1 sorts by article code, 2 by description. The order is changed after the question, so a cancel
// leaves it as it was.
void FrmArtikels::MnuSortering_Click(int order)
{
    if (!askOverPending())
        return;
    lijst.sortering = order;
    DataGrid1_Refresh();
}

// Searches in the column the list is sorted by and stops at the first row that is not before the
// typed text. With codes A1, M05 and M12, "M10" stops at M12; a text beyond the last row shows the
// last row.
void FrmArtikels::MnuZoeken_Click()
{
    const int order = lijst.sortering;
    if (order != 1 && order != 2)
        return;
    const auto typed = ui::inputBox(order == 1 ? QStringLiteral("Op te zoeken artikelcode:") : QStringLiteral("Op te zoeken omschrijving:"),
                                    QStringLiteral("  Zoeken"));
    if (!typed || typed->isEmpty())
        return;
    if (!askOverPending())
        return;
    try {
        const QString column = order == 1 ? QStringLiteral("StrippedArtikelcode") : QStringLiteral("StrippedOmschrijving");
        // The description is brought into the same stripped form as the column it is compared
        // with; the article code is compared as typed.
        const QString start = order == 1 ? *typed : core::StrippedOmschrijving(*typed);
        if (RsArtikels.recordCount() == 0)
            return;
        RsArtikels.moveFirst();
        bool found = false;
        for (; !RsArtikels.eof(); RsArtikels.moveNext())
            if (RsArtikels.value(column).toString() >= start) {
                found = true;
                break;
            }
        if (!found)
            RsArtikels.moveLast();
        rowChanged();
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("MnuZoeken_Click"));
    }
}

// true is the normal state, false that of filter entry. The description, the three price fields
// and the info field, from which filterEnter takes its criteria, are not in this list, so a lock
// that Form_Activate put on a price or margin field stays too.
void FrmArtikels::setEnabledForFilter(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{CmdNieuw, CmdVerwijderen, CmdOpslaan, TxtArtikelcode, TxtBTWcode,
                                                       TxtRekeningnr, TxtEenheid, TxtGroep, TxtVoorraad, TxtMinimumVoorraad,
                                                       TxtVoorraadwaarde, TxtBestelhoeveelheid, TxtDatum, TxtLeverancier_Naam,
                                                       TxtLeverancier_Refnr, TxtBestelcodeLeverancier, TxtLinkedArtikelcode,
                                                       TxtVerpakkingsaantal, TxtMagazijn, TxtGewicht})
        w->setEnabled(on);
    MnuSortering->setEnabled(on);
    MnuZoeken->setEnabled(on);
    MnuFilter->setEnabled(on);
}

void FrmArtikels::MnuFilterPlaatsen_Click()
{
    if (!askOverPending())
        return;
    // Explained at the first filter after each opening of the window, then no more.
    if (mblnFilterUitleg) {
        ui::msgBox(QStringLiteral("Ga naar het veld waarop je wil filteren, tik het criterium in, en druk vervolgens op ENTER.\r\n"
                                  "Bij het plaatsen van een filter zijn de criteria cumulatief."),
                   ui::Buttons::OK, ui::Icon::Information);
        mblnFilterUitleg = false;
    }
    // From here on hasPendingInput ignores the fields, so emptying them and typing a criterion
    // does not bring up the question about saving.
    mblnFilterInvoer = true;
    syncing_ = true;
    for (const Bound& b : bound_)
        setText(b.control, {});
    grdVertalingen->setRowCount(0);
    model_->setRecordset(db::Recordset(), {});
    syncing_ = false;
    setEnabledForFilter(false);
}

// Takes the criterion from the field that has the focus. Any other field adds none, and the list
// simply comes back with the filters it had. A number field that cannot be read gives a message,
// and filter entry ends in that case too.
void FrmArtikels::filterEnter(QWidget* focused)
{
    using K = ArtikelFilter::Kind;
    std::optional<K> kind;
    if (focused == TxtOmschrijving)
        kind = K::OmschrijvingContains;
    else if (focused == TxtAankoopprijs)
        kind = K::Aankoopprijs;
    else if (focused == TxtWinst)
        kind = K::Winst;
    else if (focused == TxtVerkoopprijs)
        kind = K::Verkoopprijs;
    else if (focused == TxtInfo)
        kind = K::InfoContains;
    if (kind) {
        // The cast holds because a kind is set only for the five line edits tested above. A new
        // criterion is added to those already there, so each one narrows the list further.
        const auto f = ArtikelFilter::fromText(*kind, static_cast<QLineEdit*>(focused)->text());
        if (f)
            lijst.filters << *f;
        else
            ui::msgBox(*kind == K::Aankoopprijs ? QStringLiteral("Aankoopprijs : numerisch")
                       : *kind == K::Winst      ? QStringLiteral("Winst : numerisch")
                                                : QStringLiteral("Verkoopprijs : numerisch"),
                       ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Filter"));
    }
    // Has to be off before the refresh, which returns at once during filter entry. The recorded
    // texts are dropped too, so the criterion in the field cannot pass for an edit until loadRow
    // records new ones.
    mblnFilterInvoer = false;
    shownTexts_.clear();
    DataGrid1_Refresh();
    setEnabledForFilter(true);
}

void FrmArtikels::MnuFilterWeghalen_Click()
{
    if (!askOverPending())
        return;
    mblnFilterInvoer = false;
    // All criteria go together; there is no way here to take off a single one.
    lijst.filters.clear();
    DataGrid1_Refresh();
    setEnabledForFilter(true);
}

void FrmArtikels::MnuKopierenArtikel_Click()
{
    const auto typed = ui::inputBox(QStringLiteral("Geef artikelcode op v/h artikel dat moet gekopieerd worden:"),
                                    QStringLiteral("  Kopiëren artikel"));
    if (!typed || typed->isEmpty())
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        // The typed code is first turned into an article id; without one the copy ends in the
        // error box.
        const auto source = CopySource(c, *typed);
        if (!source)
            throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Geen artikel gevonden"));
        lijst.sortering = 1;
        QString e1, e2;
        db::Recordset rs = lijst.open(c, 1, *source, e1, e2);
        if (rs.eof())
            throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Geen artikel gevonden"));
        syncing_ = true;
        // All fields are taken over, the article code too, but not the id. With that label still
        // empty the window goes on holding a new article, and the save makes a new row.
        for (const Bound& b : bound_)
            if (b.control != LblArtikelsID)
                setText(b.control, shownText(rs.value(b.column)));
        // The ids are written again as plain whole numbers, as in loadRow, because the save and
        // the lookups read them back from these labels.
        for (QLabel* l : {LblRekeningenID, LblArtikelsEenhedenID, LblArtikelsGroepenID, LblBTWcodes_VerkoopID, LblLinkedArtikelsID,
                          LblArtikelsGrandGroupsID, LblLeverancier_LeveranciersID, LblMagazijnenID, LblQuantumkortingenID})
            for (const Bound& b : bound_)
                if (b.control == l && !rs.value(b.column).isNullOrEmpty())
                    l->setText(QString::number(rs.value(b.column).toLong()));
        LstArtikelsGrandGroups->setCurrentIndex(LstArtikelsGrandGroups->findData(LblArtikelsGrandGroupsID->text()));
        syncing_ = false;
        BerekenLblVerkoopprijs();
    } catch (const std::exception& e) {
        // Needed here as well: the exception may come while the fields are being filled, and with
        // syncing_ left on, the list would no longer react to the user.
        syncing_ = false;
        errorBox(e, QStringLiteral("MnuKopierenArtikel_Click"));
    }
}

void FrmArtikels::Cmd_Bereken_BesteldLeverancier_Click()
{
    // The colour goes on before the figure is sought, so it also shows when the result stays
    // empty. loadRow takes both away for the next article. A new article has no id, and nothing is
    // calculated.
    LblBesteldLeverancier->setStyleSheet(QStringLiteral("background-color: palette(highlight); color: palette(highlighted-text);"));
    LblBesteldLeverancier->clear();
    if (LblArtikelsID->text().isEmpty())
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        if (const auto q = BesteldLeverancier(c, LblArtikelsID->text().toInt()))
            LblBesteldLeverancier->setText(core::NumberText(*q));
    } catch (const std::exception&) {
        // the figure stays empty
    }
}

namespace {

// Returns null after a message when there is nothing to print. The window deletes itself on
// closing, so the returned pointer holds only as long as it is open. Errors are left to the
// caller.
QWidget* showLabels(const LabelSelectie& s, const QString& title)
{
    db::Connection c(core::g.gstrConnection);
    const QVector<Label> labels = LabelRows(c, s);
    if (labels.isEmpty()) {
        ui::msgBox(QStringLiteral("Geen etiketten af te drukken"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Artikels"));
        return nullptr;
    }
    auto r = std::make_shared<report::Report>(reportdefs::crArtikelsEtiketten());
    r->setData(LabelTable(labels));
    auto* w = new report::ReportWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(title);
    w->showReport(r);
    w->show();
    return w;
}

} // namespace

// Prints through the window of the article lists, with the same code as lower and upper bound. The
// code comes from the field, whereas MnuBarcode_Click takes it from the current row of the list.
QWidget* FrmArtikels::MnuEtiketAfdrukken_Click()
{
    auto* w = new FrmArtikelsLijsten1;
    w->setAttribute(Qt::WA_DeleteOnClose);
    try {
        w->opties.mintSortering = 0;
        w->opties.mstrVanArtikelcode = TxtArtikelcode->text();
        w->opties.mstrTotArtikelcode = TxtArtikelcode->text();
        w->opties.mintSoortLijst = 2;
        w->opties.mlngLeveranciersID = 0;
        w->mblnMaalVoorraad = ui::msgBox(QStringLiteral("Aantal x Voorraad ?"), ui::Buttons::YesNo, ui::Icon::None,
                                         QStringLiteral("Artikeletiket"), ui::DefaultButton::First) == ui::Answer::Yes;
        w->opties.mlngTalenID = 1;
        w->mblnEenArtikel = true;
    } catch (const std::exception& e) {
        delete w;
        errorBox(e, QStringLiteral("MnuEtiketAfdrukken_Click"));
        return nullptr;
    }
    // it prints in its first activation and then closes itself
    w->activate();
    // Closing a widget with WA_DeleteOnClose deletes it later, from the event loop, so this member
    // can still be read after the window has closed itself.
    return w->etiketten;
}

QWidget* FrmArtikels::MnuBarcode_Click()
{
    try {
        // The barcode is that of a stored article; without a current row there is nothing to print
        // and the error box says so.
        if (!RsArtikels.isOpen() || RsArtikels.eof() || RsArtikels.bof())
            throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Geen huidig artikel"));
        LabelSelectie s;
        s.van = s.tot = RsArtikels.value("Artikelcode").toString();
        s.eenArtikel = true;
        return showLabels(s, QStringLiteral("Barcode"));
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("MnuBarcode_Click"));
    }
    return nullptr;
}

// ---- prices -------------------------------------------------------------------------------

PriceFields FrmArtikels::priceFields() const
{
    // The values fill PriceFields by position. They are all texts, so two of them exchanged would
    // still compile.
    return {TxtAankoopprijs->text(), TxtWinst->text(), TxtVerkoopprijs->text(), LblVerkoopprijs->text(), TxtVoorraad->text(),
            TxtVoorraadwaarde->text()};
}

// Writes calculated prices back. A field whose text is already right is not set again, which keeps
// its cursor and undo history. A field that does change gets its mark through textChanged. The
// stock is only read for the calculation and not written back.
void FrmArtikels::showPriceFields(const PriceFields& f)
{
    auto put = [](QLineEdit* e, const QString& t) {
        if (e->text() != t)
            e->setText(t);
    };
    put(TxtAankoopprijs, f.aankoopprijs);
    put(TxtWinst, f.winst);
    put(TxtVerkoopprijs, f.verkoopprijs);
    LblVerkoopprijs->setText(f.label);
    put(TxtVoorraadwaarde, f.voorraadwaarde);
}

// Without a VAT code, or with one that has no rate today, the calculations go on with 0.
double FrmArtikels::rateNow() const { return RateToday(LblBTWcodes_VerkoopID->text()).value_or(0); }

bool FrmArtikels::edited(QLineEdit* field) const { return marks_.contains(field); }

void FrmArtikels::focusAfterPick(QWidget* next)
{
    // a disabled or hidden field cannot take it: the focus stays
    if (next->isEnabled() && next->isVisibleTo(this))
        next->setFocus(Qt::OtherFocusReason);
}

void FrmArtikels::TxtDatum_GotFocus()
{
    // The mask is still there when the focus comes back without LostFocus having run; the
    // half-typed date is then left as it is.
    if (!TxtDatum->inputMask().isEmpty())
        return;
    QString t = TxtDatum->text();
    // Brought into the regional form first, so that the parts of the date fall on the places of
    // the mask. A text that is no date goes in as it stands.
    if (const QDate d = ui::parseDate(t); d.isValid())
        t = d.toString(core::g.gstrDatumFormaat);
    QString mask = core::g.gstrDatumMasker;
    // In a Qt mask "#" also admits a sign, "9" asks for a digit: "##/##/####" becomes
    // "99/99/9999".
    mask.replace(QLatin1Char('#'), QLatin1Char('9'));
    // The mask goes on before the text, so that the text is fitted into it.
    TxtDatum->setInputMask(mask);
    TxtDatum->setText(t);
    TxtDatum->selectAll();
}

void FrmArtikels::TxtDatum_LostFocus()
{
    if (TxtDatum->inputMask().isEmpty())
        return;
    // an untouched mask leaves the field empty
    QString t = TxtDatum->text();
    // With the mask on, the field's text still contains the separators. If it has no digit at all,
    // nothing was typed.
    if (std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        t.clear();
    // The mask is removed first; while it is there the field cannot become truly empty.
    TxtDatum->setInputMask(QString());
    TxtDatum->setText(t.trimmed());
}

// Works before the field handles the event and passes it on in all cases, so the normal focus
// behaviour stays. The VAT field notes its old code here, and the date field puts its mask on and
// takes it off.
bool FrmArtikels::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (auto* f = qobject_cast<QLineEdit*>(o)) {
            // A mark from before this visit goes away, so leaving the field untouched starts no
            // calculation and no lookup.
            marks_.removeAll(f);
            if (f == TxtBTWcode)
                TxtBTWcode_GotFocus();
            if (f == TxtDatum)
                TxtDatum_GotFocus();
        }
    } else if (e->type() == QEvent::FocusOut && o == TxtDatum) {
        TxtDatum_LostFocus();
    }
    return ui::Form::eventFilter(o, e);
}

void FrmArtikels::BerekenLblVerkoopprijs() { LblVerkoopprijs->setText(VerkoopprijsLabel(priceFields(), prijsregels, rateNow())); }

void FrmArtikels::TxtAankoopprijs_LostFocus()
{
    // editingFinished can come twice for one edit, on Enter and again on leaving the field. The
    // mark is off after the first time, so the prices are not calculated again.
    if (!edited(TxtAankoopprijs))
        return;
    PriceFields f = priceFields();
    LeavePriceField(PriceField::Aankoopprijs, f, prijsregels, rateNow());
    showPriceFields(f);
    // Taken off after the prices are shown, because writing this field back can set the mark
    // again.
    marks_.removeAll(TxtAankoopprijs);
}

void FrmArtikels::TxtWinst_LostFocus()
{
    if (!edited(TxtWinst))
        return;
    PriceFields f = priceFields();
    // The first argument tells which field the user changed; which of the other prices follow from
    // it is decided there by the settings in prijsregels.
    LeavePriceField(PriceField::Winst, f, prijsregels, rateNow());
    showPriceFields(f);
    marks_.removeAll(TxtWinst);
}

void FrmArtikels::TxtVerkoopprijs_LostFocus()
{
    if (!edited(TxtVerkoopprijs))
        return;
    PriceFields f = priceFields();
    LeavePriceField(PriceField::Verkoopprijs, f, prijsregels, rateNow());
    showPriceFields(f);
    marks_.removeAll(TxtVerkoopprijs);
}

// The stock field has no mark, so this runs at each editingFinished. When the result is the same,
// showPriceFields leaves the fields as they are.
void FrmArtikels::TxtVoorraad_LostFocus()
{
    PriceFields f = priceFields();
    LeaveVoorraad(f);
    showPriceFields(f);
}

// Keeps the code and id from before the edit. TxtBTWcode_Validate needs them to put the id back
// after an unknown code and to know the rate the price was based on.
void FrmArtikels::TxtBTWcode_GotFocus()
{
    mstrOudeBTWcode = TxtBTWcode->text();
    mlngOudeBTWcodes_VerkoopID = LblBTWcodes_VerkoopID->text().toInt();
}

// ---- code fields ------------------------------------------------------------------------

// A failed lookup keeps the focus and clears the hidden id: it would name what the field no
// longer shows.
bool FrmArtikels::lookUp(QLineEdit* field, QLabel* key, QLabel* description, const QString& sql, const db::Value& value,
                         const QString& title, const QString& message)
{
    // An empty field is allowed: it means no choice, and the id and the description are emptied
    // with it.
    if (field->text().isEmpty()) {
        key->clear();
        if (description)
            description->clear();
        return true;
    }
    // Without a change the id still belongs to the code, and no query is needed.
    if (!edited(field))
        return true;
    try {
        db::Connection c(core::g.gstrConnection);
        db::Recordset rs = c.query(sql, {value});
        if (rs.eof()) {
            key->clear();
            if (description)
                description->clear();
            ui::msgBox(message, ui::Buttons::OK, ui::Icon::Critical, title);
            return false;
        }
        // The query has to give the id in its first column; a second column, if there is one, is
        // the description.
        key->setText(QString::number(rs.value(0).toLong()));
        if (description && rs.fieldCount() > 1)
            description->setText(rs.value(1).toString());
        // Comes off only after a successful lookup, so a wrong code is looked up again at the next
        // attempt to leave.
        marks_.removeAll(field);
    } catch (const std::exception& e) {
        errorBox(e, title);
    }
    return true;
}

bool FrmArtikels::TxtRekeningnr_Validate()
{
    // The number is filled up with zeros to the account length of the dossier before the lookup,
    // so a short number can be typed. An empty field is left empty, or it would turn into zeros
    // and be looked up.
    if (edited(TxtRekeningnr) && !TxtRekeningnr->text().isEmpty())
        TxtRekeningnr->setText(core::Padr(TxtRekeningnr->text(), core::g.gintLengteRekeningnr, QStringLiteral("0")));
    return lookUp(TxtRekeningnr, LblRekeningenID, LblRekeningen_Omschrijving,
                  QStringLiteral("SELECT RekeningenID, Omschrijving FROM Rekeningen WHERE Rekeningnr = ?"), TxtRekeningnr->text(),
                  QStringLiteral("Rekeningnr"));
}

bool FrmArtikels::TxtEenheid_Validate()
{
    return lookUp(TxtEenheid, LblArtikelsEenhedenID, nullptr,
                  QStringLiteral("SELECT ArtikelsEenhedenID FROM ArtikelsEenheden WHERE Eenheid = ?"), TxtEenheid->text(),
                  QStringLiteral("Eenheid"));
}

bool FrmArtikels::TxtGroep_Validate()
{
    // Upper case is set before the lookup, since the changed text is also what the query gets. An
    // untouched field keeps the code as it is stored.
    if (edited(TxtGroep))
        TxtGroep->setText(TxtGroep->text().toUpper());
    return lookUp(TxtGroep, LblArtikelsGroepenID, LblArtikelsGroepen_Omschrijving,
                  QStringLiteral("SELECT ArtikelsGroepenID, Omschrijving FROM ArtikelsGroepen WHERE Groep = ?"), TxtGroep->text(),
                  QStringLiteral("Groep"));
}

bool FrmArtikels::TxtMagazijn_Validate()
{
    if (edited(TxtMagazijn))
        TxtMagazijn->setText(TxtMagazijn->text().toUpper());
    return lookUp(TxtMagazijn, LblMagazijnenID, nullptr, QStringLiteral("SELECT MagazijnenID FROM Magazijnen WHERE Code = ?"),
                  TxtMagazijn->text(), QStringLiteral("Plaats in magazijn"));
}

bool FrmArtikels::TxtQuantumkortingCode_Validate()
{
    if (edited(TxtQuantumkortingCode))
        TxtQuantumkortingCode->setText(TxtQuantumkortingCode->text().toUpper());
    // The order makes the choice fixed when a code occurs more than once: the lowest id wins.
    const bool ok = lookUp(TxtQuantumkortingCode, LblQuantumkortingenID, nullptr,
                           QStringLiteral("SELECT QuantumkortingenID FROM Quantumkortingen WHERE Code = ? ORDER BY QuantumkortingenID"),
                           TxtQuantumkortingCode->text(), QStringLiteral("Quantumkorting"));
    // Also after a failed lookup: the id is then empty, and the steps of the earlier code
    // disappear from the grid.
    showSteps();
    return ok;
}

bool FrmArtikels::TxtLeverancier_Refnr_Validate()
{
    // In both cases lookUp returns before it uses a query, so none is given.
    if (TxtLeverancier_Refnr->text().isEmpty() || !edited(TxtLeverancier_Refnr))
        return lookUp(TxtLeverancier_Refnr, LblLeverancier_LeveranciersID, nullptr, QString(), {}, QStringLiteral("Leverancier"));
    // The column is numeric, so a text that is no whole number is refused here, with the id and
    // the name emptied as after an unknown number.
    const auto nr = core::ReadWholeNumber(TxtLeverancier_Refnr->text());
    if (!nr) {
        LblLeverancier_LeveranciersID->clear();
        TxtLeverancier_Naam->clear();
        ui::refnrNotDefined(QStringLiteral("Leverancier"));
        return false;
    }
    // lookUp writes the description to a label, but the supplier's name stands in a line edit, so
    // a temporary label carries it over. For an unknown number it stays empty, which empties the
    // name field.
    QLabel naam;
    const bool ok = lookUp(TxtLeverancier_Refnr, LblLeverancier_LeveranciersID, &naam,
                           QStringLiteral("SELECT LeveranciersID, Naam FROM Leveranciers WHERE Refnr = ?"), qint64(*nr),
                           QStringLiteral("Leverancier"), ui::refnrNotDefinedText());
    TxtLeverancier_Naam->setText(naam.text());
    // The number as it was read replaces the typed text.
    if (ok && !LblLeverancier_LeveranciersID->text().isEmpty())
        TxtLeverancier_Refnr->setText(QString::number(*nr));
    // Last, because setting the text above marks the field again.
    marks_.removeAll(TxtLeverancier_Refnr);
    return ok;
}

void FrmArtikels::TxtLinkedArtikelcode_LostFocus()
{
    if (!edited(TxtLinkedArtikelcode))
        return;
    // The focus has already gone and cannot be kept. The mark is taken off so that the same wrong
    // code does not give its message again at the next editingFinished; the id has been emptied by
    // lookUp.
    if (!lookUp(TxtLinkedArtikelcode, LblLinkedArtikelsID, nullptr,
                QStringLiteral("SELECT ArtikelsID FROM Artikels WHERE Artikelcode = ? ORDER BY ArtikelsID"),
                TxtLinkedArtikelcode->text(), QStringLiteral("Gekoppeld artikel")))
        marks_.removeAll(TxtLinkedArtikelcode);
}

bool FrmArtikels::TxtBTWcode_Validate()
{
    if (!edited(TxtBTWcode))
        return true;
    bool allowed = true;
    TxtBTWcode->setText(TxtBTWcode->text().toUpper());
    if (TxtBTWcode->text().isEmpty()) {
        LblBTWcodes_VerkoopID->clear();
    } else {
        try {
            db::Connection c(core::g.gstrConnection);
            const db::Value id = c.scalar(QStringLiteral("SELECT BTWcodes_VerkoopID FROM BTWcodes_Verkoop WHERE BTWcode = ? "
                                                         "ORDER BY BTWcodes_VerkoopID"),
                                          {TxtBTWcode->text()});
            if (id.isNullOrEmpty()) {
                // Here the id from before the edit comes back, unlike in lookUp, where it is
                // emptied. 0 stands for no code before and gives an empty label.
                LblBTWcodes_VerkoopID->setText(mlngOudeBTWcodes_VerkoopID ? QString::number(mlngOudeBTWcodes_VerkoopID) : QString());
                ui::notDefined(QStringLiteral("BTW-code verkoop"));
                allowed = false;
            } else {
                LblBTWcodes_VerkoopID->setText(QString::number(id.toLong()));
            }
        } catch (const std::exception& e) {
            errorBox(e, QStringLiteral("TxtBTWcode_Validate"));
        }
    }
    if (prijsregels.btwVerwerking == 1) {
        // The price is converted only if the code is really another one and the selling price
        // still carries its mark; otherwise the field keeps its price.
        if (TxtBTWcode->text() != mstrOudeBTWcode && edited(TxtVerkoopprijs) && !TxtVerkoopprijs->text().isEmpty()) {
            // The old rate falls back to 0 when there was no code. The new one is passed on as it
            // is, so that RebaseVerkoopprijs can tell a missing rate from 0 and give no result.
            const double r0 = RateToday(mlngOudeBTWcodes_VerkoopID ? QString::number(mlngOudeBTWcodes_VerkoopID) : QString()).value_or(0);
            const auto r1 = RateToday(LblBTWcodes_VerkoopID->text());
            if (const auto r = RebaseVerkoopprijs(TxtVerkoopprijs->text(), r0, r1)) {
                LblVerkoopprijs->setText(r->label);
                TxtVerkoopprijs->setText(r->verkoopprijs);
            }
        }
    } else {
        // With the other VAT settings the typed price stays as it is and only the label next to it
        // follows the new rate.
        BerekenLblVerkoopprijs();
    }
    // A refused code keeps its mark, so it is checked again instead of slipping through as
    // unchanged.
    if (allowed)
        marks_.removeAll(TxtBTWcode);
    return allowed;
}

// ---- the picker ---------------------------------------------------------------------------

namespace {

// The request's order, start texts, filters and language on `f`, then `f` shown as the pick.
std::optional<ArtikelKeuze> runPick(FrmArtikels& f, const ArtikelPick& r)
{
    // All of this has to be on the window before it is shown, because its first activation loads
    // the list with it. Each pick sets every value, so nothing is left over from an earlier one.
    f.lijst.sortering = r.sortering;
    f.lijst.partOfArtikelcode = r.partOfArtikelcode;
    f.lijst.partOfOmschrijving = r.partOfOmschrijving;
    f.lijst.partOfArtikelGroep = r.partOfArtikelGroep;
    f.lijst.filters = r.filters;
    f.mlngTalenID = r.talenID;
    // Shows the choose button and clears the previous choice, so a window closed without choosing
    // returns nothing.
    f.setKiesVisible(true);
    ui::showModal(&f);
    return f.keuze;
}

} // namespace

std::optional<ArtikelKeuze> pickArtikel(const ArtikelPick& r)
{
    return ui::Picker<ArtikelPick, ArtikelKeuze>::run(r, [](const ArtikelPick& r) { return runPick(FrmArtikels::shared(), r); });
}

std::optional<ArtikelKeuze> pickLinkedArtikel(const ArtikelPick& r)
{
    // The shared window may be the very pick dialog the button was pressed in.
    FrmArtikels second;
    // The result is returned by value, so it stays good after the temporary window is destroyed.
    return runPick(second, r);
}

} // namespace articles
