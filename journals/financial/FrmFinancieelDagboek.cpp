/*
 * Books bank and cash statements in one window with three nested lists: statements, the operations
 * of one statement, and the counter-booking lines of one operation. mUittreksels, mVerrichtingen
 * and mRegels hold the records, and the models behind the grids mirror them row for row. A reload
 * runs downwards: RefreshMaster, showStatement, RefreshSubmaster, showOperation, RefreshDetail,
 * fillLines, showLine. Typing changes the fields, mRegels and a few flags until CmdOpslaan_Click
 * hands the operation to SaveOperation and reloads. Code that moves a selection itself sets
 * mblnLoading, so that the selection handlers stay quiet. firstLoad must have run before
 * categories are checked or operations saved, because it fills mOpzet.
 */
#include "journals/financial/FrmFinancieelDagboek.h"

#include "core/Accounts.h"
#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Connections.h"
#include "core/DateControls.h"
#include "core/Globals.h"
#include "core/Money.h"
#include "platform/ui/GridTab.h"
#include "platform/ui/ListEditWindow.h"
#include "core/posting/Context.h"
#include "journals/financial/FrmAfpunten.h"
#include "journals/financial/FrmCreatieFinancieelDagboek.h"
#include "journals/financial/FrmTegenboeken_Loop.h"
#include "journals/financial/FrmZoekenBedrag.h"
#include "journals/financial/Seams.h"
#include "journals/financial/posting/GridEdit.h"
#include "masterdata/FrmKostenplaatsen.h"
#include "masterdata/FrmRekeningen.h"
#include "parties/customers/FrmKlanten.h"
#include "parties/suppliers/FrmLeveranciers.h"
#include "platform/db/Connection.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/DateField.h"
#include "years/Beginsaldo.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace financial {

namespace {

// Translates the icon of a Melding into that of the message box; Warning becomes Exclamation. The
// return after the switch covers a value outside the enumerators, which C++ allows an enum to
// hold.
ui::Icon iconOf(Icon i)
{
    switch (i) {
    case Icon::Information: return ui::Icon::Information;
    case Icon::Critical: return ui::Icon::Critical;
    case Icon::Question: return ui::Icon::Question;
    case Icon::Warning: return ui::Icon::Exclamation;
    case Icon::None: return ui::Icon::None;
    }
    return ui::Icon::None;
}

// One box per message, in the order in which the posting code put them in the list; an empty list
// shows nothing, so callers pass the result on without testing it first.
void showMeldingen(const QVector<Melding>& meldingen)
{
    for (const Melding& m : meldingen)
        ui::msgBox(m.text, ui::Buttons::OK, iconOf(m.icon), m.title);
}

// Makes a grid that selects one whole row and refuses editing; the constructor opens editing again
// for grdDetail alone. The view does not own its model: the three models are children of the
// window and live as long as it does.
QTableView* grid(QWidget* parent, QStandardItemModel* model, const char* name)
{
    auto* g = new QTableView(parent);
    g->setObjectName(QLatin1String(name));
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->verticalHeader()->hide();
    return g;
}

// A framed label for a value that the window shows but the user cannot type. The minimum width
// fits ten digits, a comma and two decimals, so the layout does not jump when an amount appears.
QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("0000000000,00")));
    return l;
}

// maxLength limits what can be typed, while chars only sets the minimum width. TxtBanknr, for
// instance, takes 34 characters in a box sized for 16.
QLineEdit* box(QWidget* parent, const char* name, int maxLength, int chars)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setMaxLength(maxLength);
    b->setMinimumWidth(ui::fieldWidthFor(b, chars));
    return b;
}

// The text is more than display: TxtVerschil and TxtDagsaldo are read back with core::ReadAmount
// when a line is added or an operation is saved, so what is written here must stay readable there.
QString amountText(double x)
{
    return core::AmountText(x);
}

// Kept as a constant because showJournalHint later compares the status bar's text with it, to know
// whether the message standing there is its own.
const QString kBeginsaldoHint = QStringLiteral("Geef eerst het beginsaldo op (via menu 'Beginsaldo')");

} // namespace

// Builds the widgets and the connections without reading the database; the data comes with
// firstLoad. Several connections rest on a Qt difference: textEdited and clicked report the user,
// while textChanged and itemChanged also report changes made by the code.
FrmFinancieelDagboek::FrmFinancieelDagboek(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Financiële dagboeken"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    QMenu* refresh = menu->addMenu(QStringLiteral("&Refresh"));
    MnuRefreshUittreksel = refresh->addAction(QStringLiteral("&Uittreksels"));
    MnuRefreshVerrichting = refresh->addAction(QStringLiteral("&Verrichtingen"));
    QMenu* zoeken = menu->addMenu(QStringLiteral("&Zoeken"));
    MnuZoekenOpDatum = zoeken->addAction(QStringLiteral("op &datum"));
    MnuZoekenOpUittrekselnr = zoeken->addAction(QStringLiteral("op &uittrekselnr"));
    MnuKeuzeFinancieleDagboeken = menu->addAction(QStringLiteral("&Keuze financiële dagboeken"));
    MnuBeginsaldo = menu->addAction(QStringLiteral("&Beginsaldo"));
    MnuBerekenenVerschillen = menu->addAction(QStringLiteral("Berekenen versc&hillen"));
    MnuAfpuntenWachtrekeningen = menu->addAction(QStringLiteral("Afpunten &wachtrekeningen"));
    MnuAfpuntenAlgemeneRekeningen = menu->addAction(QStringLiteral("Afpunten algemene r&ekeningen"));

    // The column order is relied on by number elsewhere: in mDetail column 6 is the amount and
    // column 7 the cost-centre code, used in fillLines, grdDetail_CellEdited, pickCostCentre and
    // the F6 key. Moving a column means changing those places too.
    mMaster = new QStandardItemModel(0, 2, this);
    mMaster->setHorizontalHeaderLabels({QStringLiteral("Uittrekselnr"), QStringLiteral("Datum")});
    mSubmaster = new QStandardItemModel(0, 1, this);
    mSubmaster->setHorizontalHeaderLabels({QStringLiteral("Verrichting")});
    mDetail = new QStandardItemModel(0, 8, this);
    mDetail->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("S"), QStringLiteral("Nr"),
                                        QStringLiteral("Naam / Omschrijving"), QString(), QStringLiteral("Factuurnr"),
                                        QStringLiteral("Bedrag"), QStringLiteral("Kostenplaatscode")});
    grdMaster = grid(this, mMaster, "grdMaster");
    grdSubmaster = grid(this, mSubmaster, "grdSubmaster");
    grdDetail = grid(this, mDetail, "grdDetail");
    grdDetail->setMinimumHeight(100);
    // The condition turns false once grdDetail_CellEdited has refused a value, so that Tab does
    // not carry the user out of the grid past a wrong cell. Moving to another cell clears the
    // refusal.
    ui::tabLeavesAtEnds(grdDetail, {}, [this] { return !mblnCelGeweigerd; });
    // Only the amount and the cost-centre code change in the grid (see fillLines).
    grdDetail->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    for (QTableView* g : {grdMaster, grdSubmaster, grdDetail})
        g->setMinimumWidth(ui::gridWidthFor(g));

    // Statement
    auto* uittreksel = new QGroupBox(QStringLiteral("U i t t r e k s e l "), this);
    TxtCode = box(uittreksel, "TxtCode", 8, 8);
    TxtCode->setReadOnly(true);
    TxtBanknr = box(uittreksel, "TxtBanknr", 34, 16);
    TxtBanknr->setReadOnly(true);
    TxtVorig_saldo = valueLabel(uittreksel, "TxtVorig_saldo");
    TxtVorige_datum = valueLabel(uittreksel, "TxtVorige_datum");
    TxtUittrekselnr = box(uittreksel, "TxtUittrekselnr", 10, 8);
    TxtDatum = box(uittreksel, "TxtDatum", 10, 10);
    TxtDatum->setToolTip(QStringLiteral("Datum van het uittreksel "));
    LblBoekmaand = valueLabel(uittreksel, "LblBoekmaand");
    // A hidden label used as storage: it keeps the id that belongs to the month in LblBoekmaand.
    // Saving and deleting read it back with toInt(), which gives 0 for an empty text.
    LblBoekmaandenID = new QLabel(uittreksel);
    LblBoekmaandenID->hide();
    TxtDagsaldo = valueLabel(uittreksel, "TxtDagsaldo");
    // Read once, while the window is built; the three currency labels keep this text for as long
    // as the window exists.
    const QString munt = core::g.gstrMunt;
    auto* g1 = new QGridLayout(uittreksel);
    g1->addWidget(new QLabel(QStringLiteral("Dagboek:"), uittreksel), 0, 0);
    g1->addWidget(TxtCode, 0, 1);
    g1->addWidget(new QLabel(QStringLiteral("Rekeningnr:"), uittreksel), 0, 2);
    g1->addWidget(TxtBanknr, 0, 3, 1, 2);
    g1->addWidget(new QLabel(QStringLiteral("Vorig saldo:"), uittreksel), 1, 0);
    g1->addWidget(TxtVorig_saldo, 1, 1);
    g1->addWidget(new QLabel(munt, uittreksel), 1, 2);
    g1->addWidget(TxtVorige_datum, 1, 3);
    g1->addWidget(new QLabel(QStringLiteral("Uittrekselnr:"), uittreksel), 2, 0);
    g1->addWidget(TxtUittrekselnr, 2, 1);
    g1->addWidget(new QLabel(QStringLiteral("Datum:"), uittreksel), 2, 2);
    g1->addWidget(TxtDatum, 2, 3);
    g1->addWidget(LblBoekmaand, 2, 4);
    g1->addWidget(new QLabel(QStringLiteral("Nieuw saldo:"), uittreksel), 3, 0);
    g1->addWidget(TxtDagsaldo, 3, 1);
    g1->addWidget(new QLabel(munt, uittreksel), 3, 2);

    // Operation
    auto* verrichting = new QGroupBox(QStringLiteral("V e r r i c h t i n g "), this);
    TxtBedrag = box(verrichting, "TxtBedrag", 30, 14);
    TxtDatum_detail = box(verrichting, "TxtDatum_detail", 10, 10);
    TxtDatum_detail->setToolTip(QStringLiteral("Datum waarop verrichting plaatsvond "));
    auto* g2 = new QHBoxLayout(verrichting);
    g2->addWidget(new QLabel(QStringLiteral("Bedrag (+/-) :"), verrichting));
    g2->addWidget(TxtBedrag);
    g2->addWidget(new QLabel(munt, verrichting));
    g2->addSpacing(20);
    g2->addWidget(new QLabel(QStringLiteral("Datum:"), verrichting));
    g2->addWidget(TxtDatum_detail);
    g2->addStretch();

    // Counter-bookings
    auto* tegen = new QGroupBox(QStringLiteral("Te g e n b o e k i n g e n "), this);
    // The order must match the string KLRZSG in the handlers below, where the index picks the
    // letter: box 0 stands for K, box 4 (BTW-voorschot) for S, box 5 (Geldbeweging) for G.
    const char* soorten[] = {"Klant:", "Leverancier:", "Rekening:", "Zoeken:", "BTW-voorschot:", "Geldbeweging:"};
    auto* chks = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        chks->addWidget(new QLabel(QString::fromUtf8(soorten[i]), tegen));
        ChkSoort[i] = new QCheckBox(tegen);
        ChkSoort[i]->setObjectName(QStringLiteral("ChkSoort%1").arg(i));
        chks->addWidget(ChkSoort[i]);
        chks->addSpacing(8);
    }
    chks->addStretch();
    // One character at most. TxtCategorie_Validate tests the text with contains() on a row of
    // letters, which would also accept a run of neighbours such as KL if the field allowed it.
    TxtCategorie = box(tegen, "TxtCategorie", 1, 2);
    TxtCategorie->setToolTip(QStringLiteral("K(lant),  L(everancier),  R(ekening),  Z(oeken),  S (=BTW-voorschot),  G(eldbeweging) "));
    TxtNr = box(tegen, "TxtNr", 30, 10);
    TxtNr->setToolTip(QStringLiteral("Nummer van de algemene rekening, klant of leverancier"));
    // The right and middle button ask the cursor preference instead of the edit menu.
    TxtNr->setContextMenuPolicy(Qt::NoContextMenu);
    // Sends the mouse presses and focus changes of this field through eventFilter, which asks the
    // cursor preference and writes the help text in the status bar.
    TxtNr->installEventFilter(this);
    TxtNaam = box(tegen, "TxtNaam", 50, 24);
    TxtNaam->installEventFilter(this);
    TxtInfo = box(tegen, "TxtInfo", 50, 24);
    // Hidden storage for the id of the account or party shown. payParty reads it back, and an
    // empty text counts as 0, meaning that no party is known.
    LblID = new QLabel(tegen);
    LblID->hide();
    TxtNaam2 = valueLabel(tegen, "TxtNaam2");
    TxtAdres = valueLabel(tegen, "TxtAdres");
    TxtWoonplaats = valueLabel(tegen, "TxtWoonplaats");
    TxtVerschil = valueLabel(tegen, "TxtVerschil");
    ChkOpnemenBTWaangifte = new QCheckBox(QStringLiteral("Opnemen in BTW-aangifte ?"), tegen);
    ChkOpnemenBTWaangifte->setObjectName(QStringLiteral("ChkOpnemenBTWaangifte"));
    ChkOpnemenBTWaangifte->setToolTip(QStringLiteral("Dit bepaalt of een algemene rekening wordt opgenomen in de BTW-aangifte"));
    LblOpnemenBTWaangifte = new QLabel(QStringLiteral("Roosters zijn leeg !"), tegen);
    LblOpnemenBTWaangifte->setObjectName(QStringLiteral("LblOpnemenBTWaangifte"));
    LblOpnemenBTWaangifte->setStyleSheet(QStringLiteral("color: red"));
    LblOpnemenBTWaangifte->hide();
    CmdKiesNr = new QPushButton(QStringLiteral("Kies nummer (F6)"), tegen);
    CmdKiesNaam = new QPushButton(QStringLiteral("Kies naam (F6)"), tegen);
    CmdOproepenRekening = new QPushButton(QStringLiteral("&Oproepen rekening"), tegen);
    CmdNieuweTegenboeking = new QPushButton(QStringLiteral("Nieuwe &tegenboeking"), tegen);
    CmdKiesKostenplaats = new QPushButton(QStringLiteral("Kies kostenplaats (F6)"), tegen);
    CmdKiesKostenplaats->setObjectName(QStringLiteral("CmdKiesKostenplaats"));
    auto* g3 = new QGridLayout;
    g3->addWidget(new QLabel(QStringLiteral("Soort:"), tegen), 0, 0);
    g3->addWidget(TxtCategorie, 0, 1);
    LblRekening = new QLabel(QStringLiteral("Rekening:"), tegen);
    LblKlantLeverancier = new QLabel(QStringLiteral("Klant/Leveranc.:"), tegen);
    LblRekening->setObjectName(QStringLiteral("LblRekening"));
    LblKlantLeverancier->setObjectName(QStringLiteral("LblKlantLeverancier"));
    // The number names an account or a party: one of the two captions stands beside it, the
    // party's while no category is given.
    LblRekening->hide();
    g3->addWidget(LblRekening, 0, 2);
    g3->addWidget(LblKlantLeverancier, 0, 2);
    g3->addWidget(TxtNr, 0, 3);
    g3->addWidget(CmdKiesNr, 0, 4);
    g3->addWidget(new QLabel(QStringLiteral("Naam:"), tegen), 1, 2);
    g3->addWidget(TxtNaam, 1, 3);
    g3->addWidget(CmdKiesNaam, 1, 4);
    g3->addWidget(TxtNaam2, 2, 3);
    g3->addWidget(CmdOproepenRekening, 2, 4);
    g3->addWidget(TxtAdres, 3, 3);
    g3->addWidget(CmdKiesKostenplaats, 3, 4);
    g3->addWidget(TxtWoonplaats, 4, 3);
    g3->addWidget(new QLabel(QStringLiteral("Info:"), tegen), 5, 2);
    g3->addWidget(TxtInfo, 5, 3);
    g3->addWidget(ChkOpnemenBTWaangifte, 5, 4);
    g3->addWidget(LblOpnemenBTWaangifte, 4, 4);
    g3->addWidget(new QLabel(QStringLiteral("Verschil:"), tegen), 6, 2);
    g3->addWidget(TxtVerschil, 6, 3);
    g3->addWidget(CmdNieuweTegenboeking, 6, 4);
    auto* v3 = new QVBoxLayout(tegen);
    v3->addLayout(chks);
    v3->addLayout(g3);
    v3->addWidget(grdDetail, 1);

    CmdNieuw = new QPushButton(QStringLiteral("Nieuw &Uittreksel"), this);
    CmdNieuw->setToolTip(QStringLiteral("Start van een volledig nieuw uittreksel "));
    CmdVerwijderen = new QPushButton(QStringLiteral("Verwijderen u&ittreksel"), this);
    CmdNieuweVerrichting = new QPushButton(QStringLiteral("&Nieuwe verrichting"), this);
    CmdNieuweVerrichting->setToolTip(QStringLiteral("Toevoegen van een verrichting aan dit uittreksel "));
    CmdVerwijderenVerrichting = new QPushButton(QStringLiteral("&Verwijderen verrichting"), this);
    CmdVerwijderenVerrichting->setToolTip(QStringLiteral("Verwijderen van één verrichting binnen dit uittreksel "));
    CmdOpslaan = new QPushButton(QStringLiteral("O&pslaan verrichting"), this);
    CmdOpslaan->setToolTip(QStringLiteral("Opslaan van deze verrichting op dit uittreksel "));
    auto* knoppen = new QHBoxLayout;
    for (QPushButton* b : {CmdNieuw, CmdVerwijderen, CmdNieuweVerrichting, CmdVerwijderenVerrichting, CmdOpslaan})
        knoppen->addWidget(b);

    StatusBar1 = new QStatusBar(this);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(uittreksel);
    rechts->addWidget(verrichting);
    rechts->addWidget(tegen, 1);
    rechts->addLayout(knoppen);
    auto* midden = new QHBoxLayout;
    midden->addWidget(grdMaster, 2);
    midden->addWidget(grdSubmaster, 1);
    midden->addLayout(rechts, 7);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(midden, 1);
    lay->addWidget(StatusBar1);

    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdNieuweVerrichting, &QPushButton::clicked, this, [this] { CmdNieuweVerrichting_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(CmdVerwijderenVerrichting, &QPushButton::clicked, this, [this] { CmdVerwijderenVerrichting_Click(); });
    connect(CmdNieuweTegenboeking, &QPushButton::clicked, this, [this] { CmdNieuweTegenboeking_Click(); });
    connect(CmdKiesNaam, &QPushButton::clicked, this, [this] { CmdKiesNaam_Click(); });
    connect(CmdKiesNr, &QPushButton::clicked, this, [this] { CmdKiesNr_Click(); });
    connect(CmdOproepenRekening, &QPushButton::clicked, this, [this] { CmdOproepenRekening_Click(); });
    connect(CmdKiesKostenplaats, &QPushButton::clicked, this, [this] { pickCostCentre(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
    // A reload clears the flags for unsaved work and rebuilds the lists from the database, so the
    // user is asked first; Cancel or a refused save leaves the window untouched.
    connect(MnuRefreshUittreksel, &QAction::triggered, this, [this] {
        if (askSavePending())
            RefreshMaster();
    });
    connect(MnuRefreshVerrichting, &QAction::triggered, this, [this] {
        if (askSavePending())
            RefreshSubmaster();
    });
    connect(MnuZoekenOpDatum, &QAction::triggered, this, [this] { MnuZoekenOpDatum_Click(); });
    connect(MnuZoekenOpUittrekselnr, &QAction::triggered, this, [this] { MnuZoekenOpUittrekselnr_Click(); });
    connect(MnuKeuzeFinancieleDagboeken, &QAction::triggered, this, [this] { MnuKeuzeFinancieleDagboeken_Click(); });
    connect(MnuBeginsaldo, &QAction::triggered, this, [this] { MnuBeginsaldo_Click(); });
    connect(MnuBerekenenVerschillen, &QAction::triggered, this, [this] { MnuBerekenenVerschillen_Click(); });
    connect(MnuAfpuntenWachtrekeningen, &QAction::triggered, this, [] { ShowAfpuntenWachtrekeningen(); });
    connect(MnuAfpuntenAlgemeneRekeningen, &QAction::triggered, this, [] { ui::showNew(new FrmAfpunten); });

    // The grid has already moved when this runs, so a refusal has to put the old row back, with
    // mblnLoading set or the question would come again. After a yes the row is read afresh by
    // showStatement, not taken from the signal: askSavePending may have removed the new row at the
    // top or reloaded the list.
    connect(grdMaster->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now, const QModelIndex& was) {
        if (mblnLoading || now.row() == was.row())
            return;
        if (!askSavePending()) {
            ui::putListBack(grdMaster, [this, was] {
                mblnLoading = true;
                grdMaster->setCurrentIndex(was);
                mblnLoading = false;
            });
            return;
        }
        mblnNieuwUittreksel = false;
        showStatement();
        RefreshSubmaster();
    });
    // Same pattern as the statements, one level lower. mOperationRow is set here because showing,
    // saving and deleting index mVerrichtingen with it and not with the grid's current row; it has
    // to be set before showOperation and RefreshDetail.
    connect(grdSubmaster->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now, const QModelIndex& was) {
        if (mblnLoading || now.row() == was.row())
            return;
        if (!askSavePending()) {
            ui::putListBack(grdSubmaster, [this, was] {
                mblnLoading = true;
                grdSubmaster->setCurrentIndex(was);
                mblnLoading = false;
            });
            return;
        }
        mOperationRow = now.row();
        mblnNieuweVerrichting = false;
        showOperation();
        RefreshDetail();
    });
    // While fillLines rebuilds the rows the selection moves too; without the test the fields would
    // be filled from a half-built list.
    connect(grdDetail->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
        if (!mblnLoading)
            showLine(now.row());
    });
    connect(grdDetail->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { mblnCelGeweigerd = false; });

    // textEdited reacts to typing and not to setText, so showing another statement does not count
    // as a changed date and does not set off the month check.
    connect(TxtDatum, &QLineEdit::textEdited, this, [this] { mblnDatumGewijzigd = true; });
    ui::dateField(TxtDatum, false, [this] { return TxtDatum_Validate(); });
    // A new operation's date the window proposed from the statement follows a statement date
    // typed after it; one the user typed stays.
    ui::onLeave(TxtDatum, [this](Qt::FocusReason) {
        if (TxtDatum_detail->text().isEmpty() || (mblnNieuweVerrichting && mblnDatumVolgt))
            proposeOperationDate();
    });
    ui::dateField(TxtDatum_detail, false);
    // Once the user types an operation date it stops following the statement date;
    // proposeOperationDate switches the following on again.
    connect(TxtDatum_detail, &QLineEdit::textEdited, this, [this] { mblnDatumVolgt = false; });
    // A typo is refused as the field is left: read later it would count as nothing.
    ui::amountField(TxtBedrag, QStringLiteral("Bedrag"));
    // Brings the typed amount to the dossier's number of decimals, halves going to the even digit:
    // with two decimals 0,125 becomes 0,12 and 0,375 becomes 0,38. The difference is worked out
    // afterwards, from the rounded text. An empty amount shows a difference of zero.
    ui::onLeave(TxtBedrag, [this](Qt::FocusReason) {
        if (TxtBedrag->text().isEmpty()) {
            TxtVerschil->setText(amountText(0));
            return;
        }
        if (const auto a = core::ReadAmount(TxtBedrag->text()))
            TxtBedrag->setText(amountText(core::Money::fromDouble(*a, core::g.gintDecimalen, core::RoundPolicy::HalfEven).toDouble()));
        setVerschil();
    });
    connect(TxtBedrag, &QLineEdit::textEdited, this, [this] {
        if (!mblnNieuweVerrichting)
            mblnGewijzigd = true;
    });
    // textChanged and not textEdited, because ticking a box sets the letter by code and must count
    // as a change too. The price is that code which fills the field itself has to reset the flag
    // afterwards, as showLine and TxtCategorie_LostFocus do.
    connect(TxtCategorie, &QLineEdit::textChanged, this, [this] { mblnCategorieGewijzigd = true; });
    ui::onValidate(TxtCategorie, [this] { return TxtCategorie_Validate(); });
    // The boxes show the category the field holds, so that a box ticked for the line before
    // is not what Space on it takes back.
    connect(TxtCategorie, &QLineEdit::textChanged, this, [this](const QString& t) {
        // setChecked does not emit clicked, so updating the boxes here does not run their own
        // handler, which would write the category again.
        for (int i = 0; i < 6; ++i)
            ChkSoort[i]->setChecked(t.size() == 1 && QStringLiteral("KLRZSG").at(i) == t.at(0).toUpper());
    });
    // TxtCategorie_LostFocus goes first because it may replace the letter: G and S become R, and Z
    // becomes the category of the document found. The VAT tick and the caption must follow the
    // final letter.
    ui::onLeave(TxtCategorie, [this](Qt::FocusReason reason) {
        TxtCategorie_LostFocus(reason);
        EnableOpnemenBTWaangifte();
    });
    connect(TxtNr, &QLineEdit::textEdited, this, [this] { mblnNrGewijzigd = true; });
    ui::onValidate(TxtNr, [this] { return TxtNr_Validate(); });
    // The info text belongs to the current line and is copied into mRegels as the field is left.
    // With no current line, as after CmdNieuweTegenboeking_Click, nothing is stored here.
    ui::onLeave(TxtInfo, [this](Qt::FocusReason) {
        const int row = grdDetail->currentIndex().row();
        if (row >= 0 && row < mRegels.size() && mRegels[row].info != TxtInfo->text()) {
            mRegels[row].info = TxtInfo->text();
            if (!mblnNieuweVerrichting)
                mblnGewijzigd = true;
        }
    });
    // Stores the tick in the current line, provided its category may carry it. The call at the end
    // then checks the account's grids anew and decides whether the red warning is shown.
    connect(ChkOpnemenBTWaangifte, &QCheckBox::clicked, this, [this](bool on) {
        const int row = grdDetail->currentIndex().row();
        LblOpnemenBTWaangifte->hide();
        if (row < 0 || row >= mRegels.size() || !MayCarryVatFlag(mRegels[row].categorie))
            return;
        mRegels[row].opnemenBTWaangifte = on;
        markChanged();
        EnableOpnemenBTWaangifte();
    });
    // itemChanged also fires for texts set by the code, hence the test on mblnLoading. The flag
    // gets its value after grdDetail_CellEdited has returned, so a selection change inside that
    // method cannot wipe out the refusal.
    connect(mDetail, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!mblnLoading)
            mblnCelGeweigerd = !grdDetail_CellEdited(item->row(), item->column(), item->text());
    });
    // The boxes act as one choice: ticking one unticks the others and writes its letter, box 3
    // giving Z. Unticking a box leaves the category as it is.
    for (int i = 0; i < 6; ++i)
        connect(ChkSoort[i], &QCheckBox::clicked, this, [this, i](bool on) {
            if (!on)
                return;
            for (int j = 0; j < 6; ++j)
                if (j != i)
                    ChkSoort[j]->setChecked(false);
            TxtCategorie->setText(QStringLiteral("KLRZSG").mid(i, 1));
        });
    // F6 and Enter do the same in the name and number fields. Enter on the numeric keypad carries
    // Qt::KeypadModifier, which the mask leaves out, so it counts as a plain Enter. True is
    // returned for a key dealt with here, false for the others.
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) {
        if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        const bool pick = key == Qt::Key_F6 || key == Qt::Key_Return || key == Qt::Key_Enter;
        if (pick && TxtNaam->hasFocus()) {
            CmdKiesNaam_Click();
            return true;
        }
        if (pick && TxtNr->hasFocus()) {
            CmdKiesNr_Click();
            return true;
        }
        if (key == Qt::Key_F6 && grdDetail->hasFocus() && grdDetail->currentIndex().column() == 7) {
            // A code chosen moves the grid on, as Tab would.
            if (pickCostCentre()) {
                // sendEvent delivers the event before it returns, so an event on the stack will
                // do; a posted event would have to live on the heap.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(grdDetail, &tab);
            }
            return true;
        }
        // While a cell is being edited the focus is in its editor and not in the grid, so Delete
        // removes characters there; with the grid itself in focus it removes the line.
        if (key == Qt::Key_Delete && grdDetail->hasFocus()) {
            deleteCurrentLine();
            return true;
        }
        return false;
    });
}

// Activation comes back each time the user returns to the window, but loading is done at the first
// one. Form_Unload clears the flag, so a window opened again loads afresh.
void FrmFinancieelDagboek::Form_Activate()
{
    if (!mblnFirstLoad)
        firstLoad();
}

// mblnFirstLoad means that loading has been done, not that it is still to come. It is set before
// the database is touched, so a failed connection is not tried again at each activation.
// MnuKeuzeFinancieleDagboeken_Click calls this method directly to reload for the journal chosen.
void FrmFinancieelDagboek::firstLoad()
{
    mblnFirstLoad = true;
    setWindowTitle(QStringLiteral("Financiële dagboeken :  ") + core::g.gstrDossiernaam);
    try {
        db::Connection c(core::g.gstrConnection);
        // The accounts the postings need, looked up once per load. TxtCategorie_Validate tests
        // r580 and r4994 in it, and saving and deleting receive it whole.
        mOpzet = LookUpOpzet(c, core::g.gintLengteRekeningnr);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    TxtCode->setText(mstrCode);
    // A journal without a bank number (a cash journal, or a bank journal on 550000 whose number
    // was not given) shows its account number, so the box says which account it books.
    TxtBanknr->setText(mstrBanknr.trimmed().isEmpty() ? mstrRekeningnr : mstrBanknr);
    RefreshMaster();
    // Without a journal there is nothing to book on, so the buttons go off; the menu to choose a
    // journal stays on, as it is the way out of that state.
    const bool on = mlngDagboekenID != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{CmdNieuw, CmdNieuweVerrichting, CmdVerwijderen, CmdVerwijderenVerrichting, CmdOpslaan})
        w->setEnabled(on);
    // Has to come after RefreshMaster, which switches the two search items on whatever the
    // journal.
    for (QAction* a : {MnuBeginsaldo, MnuZoekenOpDatum, MnuZoekenOpUittrekselnr, MnuBerekenenVerschillen, MnuAfpuntenWachtrekeningen})
        a->setEnabled(on);
}

void FrmFinancieelDagboek::showJournalHint()
{
    // Said in the status bar: a box at every opening would stand between the user and the menu
    // that resolves it. Once statements exist the hint goes.
    static const QString define =
        QStringLiteral("Definieer eerst uw financiële instellingen (via menu 'Keuze financiële dagboeken')");
    // Three cases: a journal without statements, no journal, and neither. In the last the bar is
    // cleared only when it shows one of these two hints, so that another message, such as the help
    // for a field, is left standing.
    const bool on = mlngDagboekenID != 0;
    if (on && mUittreksels.isEmpty())
        StatusBar1->showMessage(kBeginsaldoHint);
    else if (!on)
        StatusBar1->showMessage(define);
    else if (StatusBar1->currentMessage() == kBeginsaldoHint || StatusBar1->currentMessage() == define)
        StatusBar1->clearMessage();
}

// The row in mUittreksels, or -1 when nothing is selected or the grid points outside the list.
// Callers test for a negative row instead of checking the bounds themselves.
int FrmFinancieelDagboek::currentStatementRow() const
{
    const int row = grdMaster->currentIndex().row();
    return row >= 0 && row < mUittreksels.size() ? row : -1;
}

// Selects a statement by id after a reload, since its row may have changed. Id 0, or an id no
// longer in the list, leaves the selection that RefreshMaster made. The selection is moved
// silently, so the operations must be loaded here explicitly.
void FrmFinancieelDagboek::standOnStatement(qint32 financieelMasterID)
{
    for (int i = 0; financieelMasterID && i < mUittreksels.size(); ++i)
        if (mUittreksels[i].financieelMasterID == financieelMasterID) {
            mblnLoading = true;
            grdMaster->setCurrentIndex(mMaster->index(i, 0));
            mblnLoading = false;
            showStatement();
            RefreshSubmaster();
            return;
        }
}

// The row must exist in mVerrichtingen; it is not checked here. As with the statements, the
// selection handler is muted and its work is done by the calls that follow.
void FrmFinancieelDagboek::standOnOperation(int row)
{
    mblnLoading = true;
    grdSubmaster->setCurrentIndex(mSubmaster->index(row, 0));
    mblnLoading = false;
    mOperationRow = row;
    showOperation();
    RefreshDetail();
}

// Reloads the statements and, through the calls at the end, everything below them. Unsaved work is
// forgotten without a question, so callers ask first. When the query fails the method returns
// early and the lists stay as they were.
void FrmFinancieelDagboek::RefreshMaster()
{
    mblnNieuwUittreksel = mblnNieuweVerrichting = mblnGewijzigd = false;
    MnuZoekenOpDatum->setEnabled(true);
    MnuZoekenOpUittrekselnr->setEnabled(true);
    try {
        db::Connection c(core::g.gstrConnection);
        // The order matters to the rest of the window: row 0 is treated as the newest statement,
        // whose balance a new one continues and above which no newer one exists, and the last row
        // as the oldest, from which the opening balance is proposed.
        mUittreksels = LoadStatements(c, mlngDagboekenID, core::g.gintBoekjaar);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("RefreshMaster"), e);
        return;
    }
    // The mute covers both emptying the model and choosing row 0. The handler would otherwise run
    // while grid and list are out of step; what it would do is done by the two calls after it.
    mblnLoading = true;
    mMaster->setRowCount(0);
    for (const Uittreksel& u : mUittreksels)
        mMaster->appendRow({new QStandardItem(u.uittrekselnr.toString()), new QStandardItem(ui::formatDate(u.datum))});
    if (!mUittreksels.isEmpty())
        grdMaster->setCurrentIndex(mMaster->index(0, 0));
    mblnLoading = false;
    showStatement();
    RefreshSubmaster();
    if (mblnFirstLoad)
        showJournalHint();
}

void FrmFinancieelDagboek::showStatement()
{
    const int row = currentStatementRow();
    // Without a selected row an empty record is shown. The balances and the month id are emptied
    // by a test of their own, because the default numbers in such a record would appear as zeros.
    const Uittreksel u = row >= 0 ? mUittreksels[row] : Uittreksel{};
    TxtVorig_saldo->setText(row >= 0 ? amountText(u.vorigSaldo) : QString());
    TxtVorige_datum->setText(ui::formatDate(u.vorigeDatum));
    TxtUittrekselnr->setText(u.uittrekselnr.toString());
    TxtDatum->setText(ui::formatDate(u.datum));
    LblBoekmaand->setText(ui::formatMonth(u.boekmaand));
    LblBoekmaandenID->setText(row >= 0 ? QString::number(u.boekmaandenID) : QString());
    TxtDagsaldo->setText(row >= 0 ? amountText(u.dagsaldo) : QString());
    // The date now shown is the stored one, so passing through the field does not check the
    // booking month again.
    mblnDatumGewijzigd = false;
}

// Loads the operations of the selected statement and shows the first. The list is emptied
// beforehand, so with no statement, or after a failed query, the grids below show nothing instead
// of the operations of another statement.
void FrmFinancieelDagboek::RefreshSubmaster()
{
    mblnNieuweVerrichting = mblnGewijzigd = false;
    const int row = currentStatementRow();
    mVerrichtingen.clear();
    if (row >= 0) {
        try {
            db::Connection c(core::g.gstrConnection);
            mVerrichtingen = LoadOperations(c, mUittreksels[row].financieelMasterID);
        } catch (const std::exception& e) {
            ui::showError(QStringLiteral("RefreshSubmaster"), e);
        }
    }
    mblnLoading = true;
    mSubmaster->setRowCount(0);
    for (const VerrichtingRij& v : mVerrichtingen)
        mSubmaster->appendRow(new QStandardItem(amountText(v.bedrag)));
    // -1 stands for no operation; showOperation and RefreshDetail then show an empty amount and no
    // lines.
    mOperationRow = mVerrichtingen.isEmpty() ? -1 : 0;
    if (mOperationRow == 0)
        grdSubmaster->setCurrentIndex(mSubmaster->index(0, 0));
    mblnLoading = false;
    showOperation();
    RefreshDetail();
}

// The amount is set by code and so does not raise the textEdited signal: showing an operation does
// not mark it as changed.
void FrmFinancieelDagboek::showOperation()
{
    TxtBedrag->setText(mOperationRow >= 0 && mOperationRow < mVerrichtingen.size() ? amountText(mVerrichtingen[mOperationRow].bedrag)
                                                                                  : QString());
}

// Loads the lines of the current operation and shows the last one, matching the row fillLines
// selects. fillLines mutes the selection handler, so showLine has to be called here.
void FrmFinancieelDagboek::RefreshDetail()
{
    mRegels.clear();
    if (mOperationRow >= 0 && mOperationRow < mVerrichtingen.size()) {
        try {
            db::Connection c(core::g.gstrConnection);
            mRegels = LoadLines(c, mVerrichtingen[mOperationRow].financieelSubmasterID);
        } catch (const std::exception& e) {
            ui::showError(QStringLiteral("RefreshDetail"), e);
        }
    }
    TxtVerschil->clear();
    fillLines();
    if (!mRegels.isEmpty())
        showLine(mRegels.size() - 1);
    else
        UnbindDetailFields();
}

// Rebuilds the whole grid from mRegels after each change to the lines, then selects the last row,
// which is where a new line stands. A caller that wants another row must select it afterwards, as
// pickCostCentre does.
void FrmFinancieelDagboek::fillLines()
{
    mblnLoading = true;
    mDetail->setRowCount(0);
    for (const Regel& r : mRegels) {
        QList<QStandardItem*> cells{new QStandardItem(ui::formatDate(r.datum)), new QStandardItem(r.categorie), new QStandardItem(r.nr),
                                    new QStandardItem(r.naam), new QStandardItem(r.soort), new QStandardItem(r.factuurnr),
                                    new QStandardItem(amountText(r.bedrag)), new QStandardItem(r.kostenplaatsCode)};
        // The amount can be edited in each line, the cost-centre code only in a line on an
        // account: a K line opens column 6, an R line columns 6 and 7.
        for (int col = 0; col < cells.size(); ++col)
            cells[col]->setEditable(col == 6 || (col == 7 && r.categorie == QLatin1String("R")));
        mDetail->appendRow(cells);
    }
    if (!mRegels.isEmpty())
        grdDetail->setCurrentIndex(mDetail->index(mRegels.size() - 1, 0));
    grdDetail->resizeColumnsToContents();
    mblnLoading = false;
}

// Copies one line into the entry fields. A row outside the list, such as -1 when the selection is
// cleared, leaves the fields as they are.
void FrmFinancieelDagboek::showLine(int row)
{
    if (row < 0 || row >= mRegels.size())
        return;
    const Regel& r = mRegels[row];
    TxtDatum_detail->setText(ui::formatDate(r.datum));
    TxtCategorie->setText(r.categorie);
    LblID->setText(QString::number(r.id));
    TxtNr->setText(r.nr);
    TxtNaam->setText(r.naam);
    TxtNaam2->setText(r.naam2);
    TxtAdres->setText(r.adres);
    TxtWoonplaats->setText(r.woonplaats);
    TxtInfo->setText(r.info);
    // Must follow the setText calls: filling the category raised its flag. Left on, it would make
    // TxtCategorie_Validate clear the number and name just shown.
    mblnCategorieGewijzigd = mblnNrGewijzigd = false;
    EnableOpnemenBTWaangifte();
}

// Keeps three things in line with the category: the caption beside the number, the VAT tick and
// the red warning. The category comes from the field but the tick from the current line, so with
// no current line the box is enabled and keeps its state.
void FrmFinancieelDagboek::EnableOpnemenBTWaangifte()
{
    LblOpnemenBTWaangifte->hide();
    const bool account = MayCarryVatFlag(TxtCategorie->text());
    LblRekening->setVisible(account);
    LblKlantLeverancier->setVisible(!account);
    if (!account) {
        ChkOpnemenBTWaangifte->setChecked(false);
        ChkOpnemenBTWaangifte->setEnabled(false);
        return;
    }
    ChkOpnemenBTWaangifte->setEnabled(true);
    const int row = grdDetail->currentIndex().row();
    if (row < 0 || row >= mRegels.size())
        return;
    const Regel& r = mRegels[row];
    ChkOpnemenBTWaangifte->setChecked(r.opnemenBTWaangifte);
    if (!r.opnemenBTWaangifte)
        return;
    // The database is asked for a ticked line alone; the warning appears when
    // CheckRoostersRekening answers false.
    try {
        db::Connection c(core::g.gstrConnection);
        LblOpnemenBTWaangifte->setVisible(!CheckRoostersRekening(c, r));
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CheckRoostersRekening"), e);
    }
}

// mblnGewijzigd stands for changes to an operation already stored. A new one is marked by
// mblnNieuweVerrichting instead, so it does not get this flag.
void FrmFinancieelDagboek::markChanged()
{
    if (!mblnNieuweVerrichting)
        mblnGewijzigd = true;
}

// Takes over what was typed in a cell. False means refused, which keeps Tab from leaving the grid.
// The line in mRegels changes only after the value has been accepted, so after a refusal it still
// holds the old amount or cost centre.
bool FrmFinancieelDagboek::grdDetail_CellEdited(int row, int column, const QString& text)
{
    if (row < 0 || row >= mRegels.size())
        return false;
    Regel& r = mRegels[row];
    // Writes a text back into the cell without calling this method again: setText emits
    // itemChanged, which mblnLoading mutes. It serves accepted values as well, so that the cell
    // shows the amount or code as the line now holds it.
    auto restore = [&](const QString& old) {
        mblnLoading = true;
        mDetail->item(row, column)->setText(old);
        mblnLoading = false;
    };
    if (column == 6) {
        const std::optional<double> a = core::ReadAmount(text);
        if (!a) {
            ui::msgBox(QStringLiteral("Ongeldig bedrag"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Bedrag"));
            restore(amountText(r.bedrag));
            return false;
        }
        try {
            db::Connection c(core::g.gstrConnection);
            // The change is made on a copy and taken over once it has succeeded. A database error
            // halfway then leaves the line as it was, and restore shows its old amount.
            Regel changed = r;
            ChangeLineAmount(c, changed, *a, core::g.gintDecimalen);
            r = changed;
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("grdDetail_AfterColUpdate"), e);
            restore(amountText(r.bedrag));
            return false;
        }
        restore(amountText(r.bedrag));
        markChanged();
        setVerschil();
        return true;
    }
    if (column == 7 && r.categorie == QLatin1String("R")) {
        const QString code = text.trimmed();
        // An emptied cell is a valid entry: it takes the cost centre off the line, id and code
        // together, without a lookup.
        if (code.isEmpty()) {
            r.kostenplaatsenID.reset();
            r.kostenplaatsCode.clear();
            restore(QString());
            markChanged();
            return true;
        }
        std::optional<KostenplaatsKeuze> k;
        try {
            db::Connection c(core::g.gstrConnection);
            k = FindKostenplaats(c, code);
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("Kostenplaats_Validate"), e);
        }
        if (!k) {
            ui::notDefined(QStringLiteral("Kostenplaats"));
            // The typed code stays in the cell for correction; the line keeps its cost centre.
            const QModelIndex idx = mDetail->index(row, column);
            grdDetail->setCurrentIndex(idx);
            if (grdDetail->isVisible())
                grdDetail->edit(idx);
            return false;
        }
        r.kostenplaatsenID = k->id;
        r.kostenplaatsCode = k->code;
        restore(k->code);
        markChanged();
        return true;
    }
    return false;
}

// A value still being typed exists only in the cell editor. Committing it runs the itemChanged
// handler and so brings it into mRegels; saving or asking about unsaved work before that would
// miss it. With no editor open there is nothing to do.
void FrmFinancieelDagboek::commitGridEdit()
{
    QWidget* editor = grdDetail->indexWidget(grdDetail->currentIndex());
    if (editor) {
        emit grdDetail->itemDelegate()->commitData(editor);
        emit grdDetail->itemDelegate()->closeEditor(editor);
    }
}

// Forgets the party or account behind the fields. The emptied id matters most: payParty reads it
// as 0 and then refuses to run.
void FrmFinancieelDagboek::UnbindDetailFields()
{
    LblID->clear();
    TxtNaam2->clear();
    TxtAdres->clear();
    TxtWoonplaats->clear();
}

// Shows what Verschil makes of the typed amount and the lines, and allows a new counter-booking
// while that is not zero. An empty or unreadable amount counts as 0. Call it after each change to
// mRegels or to the amount, because new account lines take their amount from this field.
void FrmFinancieelDagboek::setVerschil()
{
    const double a = TxtBedrag->text().isEmpty() ? 0.0 : core::ReadAmount(TxtBedrag->text()).value_or(0.0);
    const double d = Verschil(a, mRegels, core::g.gintDecimalen);
    TxtVerschil->setText(amountText(d));
    CmdNieuweTegenboeking->setEnabled(d != 0);
}

QDate FrmFinancieelDagboek::operationDate() const
{
    return ui::parseDate(TxtDatum_detail->text());
}

// Anything but L counts as a customer, so the category must be known to be K or L before this is
// asked.
Partij FrmFinancieelDagboek::partij() const
{
    return TxtCategorie->text() == QLatin1String("L") ? Partij::Leverancier : Partij::Klant;
}

// Adds a line in memory; it reaches the database when the operation is saved. fillLines then makes
// the new line the current one, so info typed next goes into it.
void FrmFinancieelDagboek::addLine(const Regel& r)
{
    mRegels << r;
    if (!mblnNieuweVerrichting)
        mblnGewijzigd = true;
    fillLines();
}

// Lets the user choose a cost centre for the current line, which must be a line on an account. The
// chooser is shared and starts from the code the line already has; an id of 0 afterwards means
// nothing was chosen. The result tells the F6 key whether to move on.
bool FrmFinancieelDagboek::pickCostCentre()
{
    const int row = grdDetail->currentIndex().row();
    if (row < 0 || row >= mRegels.size() || mRegels[row].categorie != QLatin1String("R"))
        return false;
    masterdata::FrmKostenplaatsen& f = masterdata::FrmKostenplaatsen::shared();
    f.setKiesVisible(true);
    f.mstrPartOfCode = mRegels[row].kostenplaatsCode;
    ui::showModal(&f);
    if (!f.mlngKostenplaatsenID)
        return false;
    mRegels[row].kostenplaatsenID = f.mlngKostenplaatsenID;
    mRegels[row].kostenplaatsCode = f.mstrKostenplaatsCode;
    if (!mblnNieuweVerrichting)
        mblnGewijzigd = true;
    fillLines();
    // fillLines has put the selection on the last line; it goes back to the cell the user came
    // from, so that the Tab sent after F6 continues from there.
    grdDetail->setCurrentIndex(mDetail->index(row, 7));
    return true;
}

// Removes the line from memory; the stored operation changes when it is saved.
void FrmFinancieelDagboek::deleteCurrentLine()
{
    const int row = grdDetail->currentIndex().row();
    if (row < 0 || row >= mRegels.size())
        return;
    mRegels.removeAt(row);
    markChanged();
    fillLines();
    setVerschil();
    // Comes after setVerschil, which switches the button off at a difference of zero: after a
    // deletion a new line can be started whatever the difference.
    CmdNieuweTegenboeking->setEnabled(true);
}

// Derives the booking month from a typed date: 17 March gives 1 March, which CheckBoekmaand then
// tests. A refusal keeps the focus in the field and leaves the changed flag on, so the check runs
// again at the next attempt. An unchanged date skips the check.
bool FrmFinancieelDagboek::TxtDatum_Validate()
{
    const QDate d = ui::parseDate(TxtDatum->text());
    if (!d.isValid())
        return false;
    if (!mblnDatumGewijzigd)
        return true;
    const QDate month = core::FirstDayOfMonth(d);
    LblBoekmaand->setText(ui::formatMonth(month));
    const engine::MonthCheck mc = engine::CheckBoekmaand(engine::DossierContext::fromProgramState(), month, true);
    LblBoekmaandenID->setText(QString::number(mc.boekmaandenID));
    if (!mc.ok()) {
        ui::msgBox(mc.message(), ui::Buttons::OK, ui::Icon::Critical, mc.title());
        return false;
    }
    if (!mblnNieuwUittreksel)
        mblnGewijzigd = true;
    mblnDatumGewijzigd = false;
    return true;
}

// Turns the letter into a capital and checks it. An empty category is accepted, but it switches
// off the number, name, info and save button until a letter is given. G needs the account r580 and
// S the account r4994 to exist; without it the user is told which account is missing.
bool FrmFinancieelDagboek::TxtCategorie_Validate()
{
    TxtCategorie->setText(TxtCategorie->text().toUpper());
    const QString t = TxtCategorie->text();
    bool ok = true;
    for (QWidget* w : std::initializer_list<QWidget*>{TxtNr, TxtNaam, TxtInfo, CmdOpslaan})
        w->setEnabled(!t.isEmpty());
    if (t.isEmpty())
        return true;
    if (!QStringLiteral("KLRZGS").contains(t)) {
        ui::msgBox(QStringLiteral("K(lant), L(everancier), R(ekening), Z(oeken op factuurbedrag), G(eldbeweging)"), ui::Buttons::OK,
                   ui::Icon::Information, QStringLiteral("Categorie"));
        ok = false;
    } else if (t == QLatin1String("G") && !mOpzet.r580.exists()) {
        ui::msgBox(MissingAccountMessage("58000000", core::g.gintLengteRekeningnr), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Soort"));
        ok = false;
    } else if (t == QLatin1String("S") && !mOpzet.r4994.exists()) {
        ui::msgBox(MissingAccountMessage("49940000", core::g.gintLengteRekeningnr), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Soort"));
        ok = false;
    }
    // Number and name belong to the old category, so a new letter empties them, also when that
    // letter was refused. The flag itself is put off later, in TxtCategorie_LostFocus.
    if (mblnCategorieGewijzigd) {
        TxtNr->clear();
        TxtNaam->clear();
        UnbindDetailFields();
    }
    return ok;
}

// Does the work that belongs to the letter once the field is left: K and L choose the next field,
// G and S add a line at once, Z searches a document by amount. R waits for its number.
void FrmFinancieelDagboek::TxtCategorie_LostFocus(Qt::FocusReason reason)
{
    const QString t = TxtCategorie->text();
    mblnCategorieGewijzigd = false;
    // Tab and Shift+Tab go where the user sends them. Left in another way, the focus goes to the
    // name when the preference is 0 and to the number otherwise.
    if (t == QLatin1String("K") || t == QLatin1String("L")) {
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            (core::g.gintFinancieelPos == 0 ? TxtNaam : TxtNr)->setFocus();
    } else if (t == QLatin1String("G") || t == QLatin1String("S")) {
        if (TxtBedrag->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Geef eerst het bedrag van de verrichting in"), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("Geldbeweging"));
            TxtBedrag->setFocus();
            return;
        }
        // G books on r580 and S on r4994, both for the full amount of the operation, not for what
        // is still open, as lines on a typed account do. The letter becomes R afterwards because
        // the result is an ordinary account line.
        const Rekening& r = t == QLatin1String("G") ? mOpzet.r580 : mOpzet.r4994;
        addLine(FixedAccountLine(operationDate(), r, core::ReadAmount(TxtBedrag->text()).value_or(0.0), core::g.gintDecimalen));
        TxtCategorie->setText(QStringLiteral("R"));
        // Setting R above raised the flag again; unless it is lowered, the next check of the
        // category would wipe the number and name filled in below.
        mblnCategorieGewijzigd = false;
        TxtNr->setText(r.nr);
        TxtNaam->setText(r.omschrijving);
        TxtVerschil->clear();
        TxtInfo->setFocus();
    } else if (t == QLatin1String("Z")) {
        // An empty amount is passed as no value and not as 0, so that the search can tell the two
        // apart.
        std::optional<double> bedrag;
        if (!TxtBedrag->text().isEmpty())
            bedrag = core::ReadAmount(TxtBedrag->text());
        // Nothing found or chosen: the focus returns to the category and no line is added.
        const std::optional<FoundDocument> f = ZoekBedrag(bedrag);
        if (!f) {
            TxtCategorie->setFocus();
            return;
        }
        const Regel r = SearchLine(operationDate(), *f, core::g.gintDecimalen);
        addLine(r);
        TxtCategorie->setText(f->categorie);
        mblnCategorieGewijzigd = false;
        // The typed operation amount stays; an empty one takes the amount found.
        if (TxtBedrag->text().isEmpty())
            TxtBedrag->setText(amountText(r.bedrag));
        TxtNr->setText(f->party.nr);
        TxtNaam->setText(f->party.naam);
        TxtNaam2->setText(f->party.naam2);
        TxtAdres->setText(f->party.adres);
        TxtWoonplaats->setText(f->party.woonplaats);
        setVerschil();
        TxtInfo->setFocus();
    }
}

bool FrmFinancieelDagboek::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxtNr && event->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(event);
        // buttons() gives the whole set held down, so left and right together also count as not
        // left. Returning true keeps the press from the field itself, whose own handling would
        // otherwise follow.
        if (m->buttons() != Qt::LeftButton) {
            TxtNr_MouseDown(m->buttons());
            return true;
        }
    }
    // The help text depends on the field and, for the number, on the category; it goes away when
    // the field is left. These focus events are not swallowed: the field needs them, and they pass
    // on to the base class.
    if ((watched == TxtNr || watched == TxtNaam) && event->type() == QEvent::FocusIn) {
        const QString t = TxtCategorie->text();
        if (watched == TxtNaam)
            StatusBar1->showMessage(QStringLiteral("Geef de eerste letters van de naam in en druk vervolgens op F6 / 'Kies naam'"));
        else if (t == QLatin1String("R"))
            StatusBar1->showMessage(QStringLiteral("Geef de eerste cijfers van het rekeningnummer in en druk vervolgens op F6 / 'Kies nummer'"));
        else if (t == QLatin1String("K") || t == QLatin1String("L"))
            StatusBar1->showMessage(QStringLiteral("Geef het nummer in of druk op F6 / 'Kies nummer'"));
    } else if ((watched == TxtNr || watched == TxtNaam) && event->type() == QEvent::FocusOut) {
        StatusBar1->clearMessage();
    }
    return ui::Form::eventFilter(watched, event);
}

// Yes stores the number as the field to land on, No the name, and the cursor goes to that field at
// once.
void FrmFinancieelDagboek::TxtNr_MouseDown(Qt::MouseButtons buttons)
{
    if (buttons == Qt::LeftButton)
        return;
    const bool onNumber = ui::msgBox(QStringLiteral("Altijd postioneren op Nummer ?"), ui::Buttons::YesNo, ui::Icon::Question,
                                     QString())
        == ui::Answer::Yes;
    SavePositionPreference(onNumber);
    (onNumber ? TxtNr : TxtNaam)->setFocus();
}

// Looks up the number and also books it: an account adds a line for the open difference, a
// customer or supplier goes on to payParty. An unchanged number is let through without either, or
// tabbing through the field would add the same line again. False keeps the focus here.
bool FrmFinancieelDagboek::TxtNr_Validate()
{
    if (!mblnNrGewijzigd)
        return true;
    const QString t = TxtCategorie->text();
    if (t != QLatin1String("K") && t != QLatin1String("L") && t != QLatin1String("R"))
        return true;
    if (TxtDatum_detail->text().isEmpty()) {
        // The number stays as typed and is looked up when the field is left again.
        ui::msgBox(QStringLiteral("Vul eerst datum verrichting in"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Kies nummer"));
        TxtDatum_detail->setFocus();
        return true;
    }
    try {
        db::Connection c(core::g.gstrConnection);
        if (t == QLatin1String("R")) {
            // A collective or financial account is refused as typed, whether it exists or not.
            if (!core::Tegenboeking(core::Padr(TxtNr->text().trimmed(), core::g.gintLengteRekeningnr, QStringLiteral("0"))))
                return false;
            const Rekening r = FindAccount(c, TxtNr->text(), core::g.gintLengteRekeningnr);
            if (!r.exists()) {
                ui::notDefined(QStringLiteral("Rekeningnummer"));
                LblID->clear();
                TxtNaam->clear();
                return false;
            }
            LblID->setText(QString::number(r.id));
            TxtNr->setText(r.nr);
            TxtNaam->setText(r.omschrijving);
            mblnNrGewijzigd = false;
            if (TxtBedrag->text().isEmpty()) {
                ui::msgBox(QStringLiteral("Vul eerst het bedrag in"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("TegenboekenRekening"));
                return false;
            }
            // The order counts. The first call brings TxtVerschil up to date, the new line takes
            // that text as its amount, and the second call shows what is left: with 40,00 shown as
            // open, the line is added for 40,00.
            setVerschil();
            addLine(AccountLine(operationDate(), r.id, r.nr, r.omschrijving, core::ReadAmount(TxtVerschil->text()).value_or(0.0)));
            setVerschil();
            return true;
        }
        // Text that is not a whole number gives no value and takes the same road as a number that
        // no party has: message, cleared fields, refusal.
        const std::optional<qint32> nr = core::ReadWholeNumber(TxtNr->text());
        const std::optional<PartyFields> p = nr ? FindParty(c, partij(), *nr) : std::nullopt;
        if (!p) {
            ui::refnrNotDefined(partij() == Partij::Klant ? QStringLiteral("Klant") : QStringLiteral("Leverancier"));
            LblID->clear();
            TxtNaam->clear();
            UnbindDetailFields();
            return false;
        }
        LblID->setText(QString::number(p->id));
        TxtNr->setText(p->nr);
        TxtNaam->setText(p->naam);
        TxtNaam2->setText(p->naam2);
        TxtAdres->setText(p->adres);
        TxtWoonplaats->setText(p->woonplaats);
        mblnNrGewijzigd = false;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("TxtNr_Validate"), e);
        return false;
    }
    // Done after the try block has ended, so the connection opened for the lookup is gone before
    // the payment screens appear.
    return payParty();
}

// Settles open items of the party in the fields and adds the resulting lines. The party is read
// back from the labels, so callers fill those first; without an id it stops at once. The result
// tells the caller whether to go on to the info field or to stay.
bool FrmFinancieelDagboek::payParty()
{
    PartyFields party;
    party.id = LblID->text().toInt();
    party.nr = TxtNr->text();
    party.naam = TxtNaam->text();
    party.naam2 = TxtNaam2->text();
    party.adres = TxtAdres->text();
    party.woonplaats = TxtWoonplaats->text();
    if (!party.id)
        return false;
    PaymentRun run{openItemsForPayment(), AskDifference};
    QVector<Melding> meldingen;
    const int before = mRegels.size();
    // The amount goes in as text, so that an empty field stays different from 0. mRegels is
    // changed by the run itself.
    const bool r = run.run(mRegels, partij(), party, operationDate(), TxtBedrag->text(), mblnNieuweVerrichting, mOpzet,
                           core::g.gintDecimalen, meldingen);
    showMeldingen(meldingen);
    // An advance asked without an amount: the amount comes first.
    if (!meldingen.isEmpty() && TxtBedrag->text().isEmpty())
        TxtBedrag->setFocus();
    if (mRegels.size() != before && !mblnNieuweVerrichting)
        mblnGewijzigd = true;
    // Done whatever the result, because the run may have changed lines before it stopped.
    fillLines();
    setVerschil();
    return r;
}

// Chooses a customer or supplier by the letters typed in the name, then pays it at once. The date
// comes first because the new lines are given it. Other categories do nothing here. The number is
// filled by code, which does not mark it as typed.
void FrmFinancieelDagboek::CmdKiesNaam_Click()
{
    if (TxtDatum_detail->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Vul eerst datum verrichting in"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Kies naam"));
        TxtDatum_detail->setFocus();
        return;
    }
    const QString t = TxtCategorie->text();
    if (t == QLatin1String("K")) {
        if (const auto k = parties::pickKlant({2, TxtNaam->text()})) {
            LblID->setText(QString::number(k->gs_KlantenID));
            TxtNr->setText(QString::number(k->gs_Refnr));
            TxtNaam->setText(k->gs_Naam);
            TxtNaam2->setText(k->gs_Naam2);
            TxtAdres->setText(k->gs_Adres);
            TxtWoonplaats->setText(k->gs_Woonplaats);
            if (payParty())
                TxtInfo->setFocus();
        }
    } else if (t == QLatin1String("L")) {
        if (const auto l = parties::pickLeverancier({2, TxtNaam->text()})) {
            LblID->setText(QString::number(l->gs_LeveranciersID));
            TxtNr->setText(QString::number(l->gs_Refnr));
            TxtNaam->setText(l->gs_Naam);
            TxtNaam2->setText(l->gs_Naam2);
            TxtAdres->setText(l->gs_Adres);
            TxtWoonplaats->setText(l->gs_Woonplaats);
            if (payParty())
                TxtInfo->setFocus();
        }
    }
}

// Chooses by number: an account, starting from the digits typed, or a customer or supplier. For an
// account it repeats the booking steps of TxtNr_Validate; a party goes through payParty.
void FrmFinancieelDagboek::CmdKiesNr_Click()
{
    if (TxtDatum_detail->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Vul eerst datum verrichting in"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Kies nr"));
        TxtDatum_detail->setFocus();
        return;
    }
    const QString t = TxtCategorie->text();
    if (t == QLatin1String("R")) {
        const auto a = masterdata::pickAccount({TxtNr->text(), true});
        if (!a)
            return;
        LblID->setText(QString::number(a->RekeningenID));
        TxtNr->setText(a->Rekeningnr);
        TxtNaam->setText(a->Omschrijving);
        TxtAdres->clear();
        TxtWoonplaats->clear();
        // The account has been found and is booked below; with the flag still on, leaving the
        // number field would look it up and book it a second time.
        mblnNrGewijzigd = false;
        // The new line takes the open difference as its amount, and that cannot be worked out
        // before the operation has an amount.
        if (TxtBedrag->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Vul eerst het bedrag in"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("TegenboekenRekening"));
            TxtBedrag->setFocus();
            return;
        }
        setVerschil();
        addLine(AccountLine(operationDate(), a->RekeningenID, a->Rekeningnr, a->Omschrijving,
                            core::ReadAmount(TxtVerschil->text()).value_or(0.0)));
        setVerschil();
        TxtInfo->setFocus();
        return;
    }
    if (t == QLatin1String("K")) {
        if (const auto k = parties::pickKlant({1, QString()})) {
            TxtNaam->setText(k->gs_Naam);
            LblID->setText(QString::number(k->gs_KlantenID));
            TxtNr->setText(QString::number(k->gs_Refnr));
            TxtNaam2->setText(k->gs_Naam2);
            TxtAdres->setText(k->gs_Adres);
            TxtWoonplaats->setText(k->gs_Woonplaats);
            if (payParty())
                TxtInfo->setFocus();
        }
    } else if (t == QLatin1String("L")) {
        if (const auto l = parties::pickLeverancier({1, QString()})) {
            TxtNaam->setText(l->gs_Naam);
            LblID->setText(QString::number(l->gs_LeveranciersID));
            TxtNr->setText(QString::number(l->gs_Refnr));
            TxtNaam2->setText(l->gs_Naam2);
            TxtAdres->setText(l->gs_Adres);
            TxtWoonplaats->setText(l->gs_Woonplaats);
            if (payParty())
                TxtInfo->setFocus();
        }
    }
}

// Runs the payment again for the party already shown, without a new lookup; other categories are
// ignored.
void FrmFinancieelDagboek::CmdOproepenRekening_Click()
{
    if (TxtCategorie->text() == QLatin1String("K") || TxtCategorie->text() == QLatin1String("L"))
        payParty();
}

// Copies the statement date and lets it follow: if the statement date becomes 5 March, the
// operation date does too, until the user types another one there. Setting the text by code does
// not count as typing, so the flag stays on.
void FrmFinancieelDagboek::proposeOperationDate()
{
    TxtDatum_detail->setText(TxtDatum->text());
    mblnDatumVolgt = true;
}

// Empties the entry fields for a next line; the lines already there stay. The amount of the
// operation stays too, as the new line covers part of it.
void FrmFinancieelDagboek::CmdNieuweTegenboeking_Click()
{
    proposeOperationDate();
    TxtNr->clear();
    TxtNaam->clear();
    TxtInfo->clear();
    UnbindDetailFields();
    // The focus moves before the button is switched off: Qt passes the focus of a disabled widget
    // on to the next one by itself, which need not be the category.
    TxtCategorie->setFocus();
    CmdNieuweTegenboeking->setEnabled(false);
    TxtCategorie->clear();
    grdDetail->clearSelection();
    // Without a current line, leaving the info field or ticking the VAT box cannot write into the
    // line that was selected before.
    grdDetail->setCurrentIndex(QModelIndex());
}

// Starts a statement with its first operation, in memory only. It needs an opening balance, so at
// least one statement, and a year that is still open. With new work already under way the click
// just returns to the statement number.
void FrmFinancieelDagboek::CmdNieuw_Click()
{
    if (!mblnNieuwUittreksel && !mblnNieuweVerrichting) {
        if (mUittreksels.isEmpty()) {
            ui::msgBox(QStringLiteral("Vul eerst het beginsaldo in"), ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Nieuw uittreksel"));
        } else if (core::g.gblnBoekjaarAfgesloten) {
            ui::msgBox(QStringLiteral("Het huidig boekjaar is reeds afgesloten"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Nieuw"));
        } else if (askSavePending()) {
            // Number and previous balance are taken while row 0 is still the last stored
            // statement; the empty record put in front further down would give neither.
            const std::optional<qint32> nr = ProposedNumber(mUittreksels, mstrRekeningnr);
            const double vorig = mUittreksels.first().dagsaldo;
            mblnLoading = true;
            mMaster->insertRow(0, {new QStandardItem(nr ? QString::number(*nr) : QString()), new QStandardItem()});
            grdMaster->setCurrentIndex(mMaster->index(0, 0));
            mSubmaster->setRowCount(0);
            mSubmaster->appendRow(new QStandardItem());
            grdSubmaster->setCurrentIndex(mSubmaster->index(0, 0));
            mblnLoading = false;
            // Grid and list get their new first row together, or the row numbers would no longer
            // match. From here on the previous statement is at index 1, where its date is read
            // below. The record has no id yet, by which dropPending recognises it.
            mUittreksels.prepend(Uittreksel{});
            mVerrichtingen = {VerrichtingRij{}};
            mOperationRow = 0;
            mblnNieuwUittreksel = mblnNieuweVerrichting = true;
            mblnGewijzigd = false;
            mRegels.clear();
            fillLines();
            TxtVorig_saldo->setText(amountText(vorig));
            TxtVorige_datum->setText(ui::formatDate(mUittreksels[1].datum));
            // Nothing has been booked on the new statement yet, so its balance starts equal to the
            // previous one; saving passes this figure on.
            TxtDagsaldo->setText(amountText(vorig));
            TxtUittrekselnr->setText(nr ? QString::number(*nr) : QString());
            qint32 maandID = 0;
            QDate maand;
            const auto& months = core::g.garrBoekmaanden;
            // Picks the last month that starts on or before the program date. With months starting
            // 1 January, 1 February and 1 March, 15 February gives February. The test on isNull()
            // takes the first month when the date lies before them all; an empty list leaves both
            // labels empty.
            for (const auto& m : months)
                if (m.Boekmaand <= core::g.gdteDatum || maand.isNull()) {
                    maand = m.Boekmaand;
                    maandID = m.BoekmaandenID;
                }
            LblBoekmaand->setText(ui::formatMonth(maand));
            LblBoekmaandenID->setText(maand.isValid() ? QString::number(maandID) : QString());
            TxtDatum->setText(ui::formatDate(core::g.gdteDatum));
            proposeOperationDate();
            TxtBedrag->clear();
            TxtCategorie->clear();
            TxtNr->clear();
            TxtNaam->clear();
            TxtInfo->clear();
            TxtVerschil->clear();
            UnbindDetailFields();
            // Searching would move away from the row not yet saved; RefreshMaster switches both
            // items on again.
            MnuZoekenOpDatum->setEnabled(false);
            MnuZoekenOpUittrekselnr->setEnabled(false);
        }
    }
    ui::focusProposed(TxtUittrekselnr);
}

// Adds an empty operation at the end of the selected statement. The checks run before the question
// about unsaved work, so the user is not asked to save for something that is then refused.
void FrmFinancieelDagboek::CmdNieuweVerrichting_Click()
{
    if (!mblnNieuweVerrichting) {
        const int row = currentStatementRow();
        if (mUittreksels.isEmpty() || row < 0) {
            ui::msgBox(QStringLiteral("Kies 'Nieuw Uittreksel' om te starten met een volledig nieuw uittreksel"), ui::Buttons::OK,
                       ui::Icon::Critical, QStringLiteral("Nieuwe verrichting"));
            CmdNieuw->setFocus();
            return;
        }
        // An empty number is tested apart, because it would also convert to 0 and be taken for the
        // opening statement.
        if (!mUittreksels[row].uittrekselnr.isNullOrEmpty() && mUittreksels[row].uittrekselnr.toLong() == 0) {
            ui::msgBox(QStringLiteral("Uittreksel 0 kan enkel het beginsaldo bevatten"), ui::Buttons::OK, ui::Icon::Critical,
                       QStringLiteral("Nieuwe verrichting"));
            CmdNieuw->setFocus();
            return;
        }
        if (core::g.gblnBoekjaarAfgesloten) {
            ui::msgBox(QStringLiteral("Het huidig boekjaar is reeds afgesloten"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Nieuw"));
            return;
        }
        if (!askSavePending())
            return;
        // The date of the last line shown is proposed, as operations tend to be typed in order;
        // without lines it is the statement's date. The proposal follows a later change of the
        // statement date only when the two are equal.
        const QDate datum = !mRegels.isEmpty() ? mRegels.last().datum : mUittreksels[row].datum;
        mblnLoading = true;
        mSubmaster->appendRow(new QStandardItem());
        grdSubmaster->setCurrentIndex(mSubmaster->index(mSubmaster->rowCount() - 1, 0));
        mblnLoading = false;
        mVerrichtingen << VerrichtingRij{};
        mOperationRow = mVerrichtingen.size() - 1;
        mblnNieuweVerrichting = true;
        mblnGewijzigd = false;
        mRegels.clear();
        fillLines();
        TxtBedrag->clear();
        TxtCategorie->clear();
        TxtNr->clear();
        TxtNaam->clear();
        TxtInfo->clear();
        TxtVerschil->clear();
        UnbindDetailFields();
        TxtDatum_detail->setText(ui::formatDate(datum));
        mblnDatumVolgt = datum == mUittreksels[row].datum;
        MnuZoekenOpDatum->setEnabled(false);
        MnuZoekenOpUittrekselnr->setEnabled(false);
    } else if (!mblnNieuwUittreksel && (mblnGewijzigd || !TxtBedrag->text().trimmed().isEmpty() || !mRegels.isEmpty())) {
        // A new operation typed and not saved: another one only once the user lets it go.
        if (askDropNewOperation(QStringLiteral("Nieuwe verrichting")))
            CmdNieuweVerrichting_Click();
        // The call above ran with the new-operation flag already lowered by dropPending, so it
        // took the first branch and set the focus itself; it cannot repeat more than once.
        return;
    }
    // Also reached when the new operation is still blank, or when a new statement is open: that
    // operation is used instead of adding another.
    TxtBedrag->setFocus();
}

// Collects the operation from the fields and lets SaveOperation check and store it. True means
// stored and reloaded; askSavePending and Form_Unload rely on it to decide whether they may go on.
// After a refusal or an error the fields keep what was typed.
bool FrmFinancieelDagboek::CmdOpslaan_Click()
{
    commitGridEdit();
    const int row = currentStatementRow();
    Verrichting v;
    v.dagboekenID = mlngDagboekenID;
    // Id 0 stands for a statement, and below for an operation, that is not in the database yet.
    v.financieelMasterID = mblnNieuwUittreksel || row < 0 ? 0 : mUittreksels[row].financieelMasterID;
    v.financieelSubmasterID = mblnNieuweVerrichting || mOperationRow < 0 ? 0 : mVerrichtingen[mOperationRow].financieelSubmasterID;
    v.datum = TxtDatum->text();
    v.uittrekselnr = TxtUittrekselnr->text();
    v.boekmaand = ui::parseMonth(LblBoekmaand->text());
    v.boekmaandenID = LblBoekmaandenID->text().toInt();
    // SaveOperation gets the balance without this operation. A balance of 1500,00 that includes a
    // stored operation of 200,00 is passed as 1300,00 after the correction below; for a new
    // operation the shown balance goes unchanged.
    v.dagsaldo = core::ReadAmount(TxtDagsaldo->text()).value_or(0.0);
    v.bedrag = TxtBedrag->text();
    v.datumDetail = TxtDatum_detail->text();
    v.categorie = TxtCategorie->text();
    v.info = TxtInfo->text();
    v.regels = mRegels;
    // The shown day balance already holds the stored operation's own amount.
    if (!mblnNieuweVerrichting && mOperationRow >= 0)
        v.dagsaldo -= mVerrichtingen[mOperationRow].bedrag;
    SaveResult r;
    try {
        r = SaveOperation(engine::DossierContext::fromProgramState(), mOpzet, v);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    // Taken over before the test on success, so the month id is kept even when the save was
    // refused.
    if (r.boekmaandenID)
        LblBoekmaandenID->setText(QString::number(r.boekmaandenID));
    showMeldingen(r.meldingen);
    if (!r.saved())
        return false;
    // The reload stands on the first statement and its first operation, so the saved ones are
    // looked up again by the ids in the result; new records have an id from here on.
    RefreshMaster();
    standOnStatement(r.financieelMasterID);
    for (int i = 0; i < mVerrichtingen.size(); ++i)
        if (mVerrichtingen[i].financieelSubmasterID == r.financieelSubmasterID) {
            standOnOperation(i);
            break;
        }
    grdMaster->setFocus();
    return true;
}

// Hands the facts to DeleteStatement, which decides and returns messages to show. Unsaved work is
// reported through newOperationMode and editPending and is not asked about here.
void FrmFinancieelDagboek::CmdVerwijderen_Click()
{
    const int row = currentStatementRow();
    DeleteRequest q;
    q.dagboekenID = mlngDagboekenID;
    q.financieelMasterID = row >= 0 && !mblnNieuwUittreksel ? mUittreksels[row].financieelMasterID : 0;
    q.boekmaand = ui::parseMonth(LblBoekmaand->text());
    q.boekmaandenID = LblBoekmaandenID->text().toInt();
    q.uittrekselnr = TxtUittrekselnr->text();
    q.newOperationMode = mblnNieuweVerrichting;
    q.editPending = mblnGewijzigd;
    // The newest statement is in row 0, so in any other row a newer one stands above it.
    q.newerStatementExists = row > 0;
    q.operations = mVerrichtingen.size();
    // The id of the statement just above is remembered before the reload; 0 leaves the selection
    // on the first row.
    const qint32 newer = row > 0 && !mblnNieuwUittreksel ? mUittreksels[row - 1].financieelMasterID : 0;
    try {
        // The question is passed as a function, so that DeleteStatement can decide when to ask it.
        // Its text is read from the database at that moment, and No is the default button.
        const DeleteResult r = DeleteStatement(engine::DossierContext::fromProgramState(), mOpzet, q, [&] {
            db::Connection c(core::g.gstrConnection);
            return ui::msgBox(StatementDeleteQuestion(c, q.financieelMasterID), ui::Buttons::YesNo, ui::Icon::Question,
                              QStringLiteral("Verwijderen"), ui::DefaultButton::Second) == ui::Answer::Yes;
        });
        showMeldingen(r.meldingen);
        if (r.deleted()) {
            RefreshMaster();
            standOnStatement(newer);
            grdMaster->setFocus();
        }
    } catch (const std::exception& e) {
        // After an error the list is read again, so that the window shows what the database really
        // holds.
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
        RefreshMaster();
    }
}

void FrmFinancieelDagboek::CmdVerwijderenVerrichting_Click()
{
    // An operation not saved yet is dropped from the window, nothing is deleted in the books.
    if (mblnNieuweVerrichting) {
        // While a new statement is open this drops the whole statement: CmdNieuw_Click sets both
        // flags together, and the question then names the statement.
        if (askDropNewOperation(QStringLiteral("Verwijderen verrichting")))
            grdSubmaster->setFocus();
        return;
    }
    const int row = currentStatementRow();
    DeleteRequest q;
    q.dagboekenID = mlngDagboekenID;
    q.financieelMasterID = row >= 0 && !mblnNieuwUittreksel ? mUittreksels[row].financieelMasterID : 0;
    q.financieelSubmasterID = mOperationRow >= 0 && !mblnNieuweVerrichting ? mVerrichtingen[mOperationRow].financieelSubmasterID : 0;
    q.boekmaand = ui::parseMonth(LblBoekmaand->text());
    q.boekmaandenID = LblBoekmaandenID->text().toInt();
    q.uittrekselnr = TxtUittrekselnr->text();
    q.newOperationMode = mblnNieuweVerrichting;
    q.editPending = mblnGewijzigd;
    q.operations = mVerrichtingen.size();
    // After the deletion the next operation has moved up to this row. Of four operations, deleting
    // row 1 leaves the former row 2 there; deleting row 3 leaves three rows, so 3 is past the end
    // and row 0 is chosen.
    const int next = mOperationRow;
    try {
        const DeleteResult r = DeleteOperation(engine::DossierContext::fromProgramState(), mOpzet, q, [&] {
            db::Connection c(core::g.gstrConnection);
            return ui::msgBox(OperationDeleteQuestion(c, q.financieelSubmasterID, core::g.gintDecimalen), ui::Buttons::YesNo,
                              ui::Icon::Question, QStringLiteral("Verwijderen"), ui::DefaultButton::Second) == ui::Answer::Yes;
        });
        showMeldingen(r.meldingen);
        if (!r.deleted())
            return;
        RefreshMaster();
        standOnStatement(q.financieelMasterID);
        // The operation that followed the deleted one; after the last one, the first.
        if (!mVerrichtingen.isEmpty())
            standOnOperation(next < mVerrichtingen.size() ? next : 0);
        grdSubmaster->setFocus();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdVerwijderenVerrichting_Click"), e);
        // The operations of the current statement are read again, since the deletion may have
        // stopped before it was stored.
        RefreshSubmaster();
    }
}

// The search gives a row number. The selection is moved without mblnLoading on purpose: the
// handler has to ask about unsaved work and load the operations of the statement found.
void FrmFinancieelDagboek::MnuZoekenOpDatum_Click()
{
    const std::optional<QString> a = ui::inputBox(QStringLiteral("Op te zoeken datum (formaat DD-MM-JJJJ):"), QStringLiteral("  Zoeken"));
    if (!a || a->isEmpty() || mUittreksels.isEmpty())
        return;
    const QDate d = ui::parseDate(*a);
    if (!d.isValid())
        return;
    grdMaster->setCurrentIndex(mMaster->index(FindByDate(mUittreksels, d), 0));
}

void FrmFinancieelDagboek::MnuZoekenOpUittrekselnr_Click()
{
    const std::optional<QString> a = ui::inputBox(QStringLiteral("Op te zoeken uittrekselnr:"), QStringLiteral("  Zoeken"));
    if (!a || a->isEmpty() || mUittreksels.isEmpty())
        return;
    // A text that is not a whole number ends the search without moving the selection.
    const std::optional<qint32> n = core::ReadWholeNumber(*a);
    if (!n)
        return;
    grdMaster->setCurrentIndex(mMaster->index(FindByNumber(mUittreksels, *n), 0));
}

// To be called before leaving the current operation: true means the caller may go on. Cancel, or a
// save that is refused, gives false; No throws the changes away. An open cell editor is committed
// first, so that a value typed last is counted.
bool FrmFinancieelDagboek::askSavePending()
{
    commitGridEdit();
    if (!pending())
        return true;
    const ui::Answer a = ui::askSavePending(this);
    if (a == ui::Answer::Cancel)
        return false;
    if (a == ui::Answer::Yes)
        return CmdOpslaan_Click();
    dropPending();
    return true;
}

// Gives up unsaved work. A new statement stands first in its list and a new operation last, and
// the row goes only if its record has no id, so a stored one is not removed. For a changed stored
// operation just the flags are cleared. mRegels and the entry fields are not touched.
void FrmFinancieelDagboek::dropPending()
{
    // What was given up leaves no empty row behind in its list.
    mblnLoading = true;
    if (mblnNieuwUittreksel && !mUittreksels.isEmpty() && !mUittreksels.first().financieelMasterID) {
        mMaster->removeRow(0);
        mUittreksels.removeFirst();
    } else if (mblnNieuweVerrichting && !mVerrichtingen.isEmpty() && !mVerrichtingen.last().financieelSubmasterID) {
        mSubmaster->removeRow(mSubmaster->rowCount() - 1);
        mVerrichtingen.removeLast();
    }
    mblnLoading = false;
    mblnNieuwUittreksel = mblnNieuweVerrichting = mblnGewijzigd = false;
}

// Asks before new work is thrown away, naming the statement number and the amount when there is
// one: De nieuwe verrichting van 25,00 is nog niet opgeslagen. No is the default and returns to
// the amount.
bool FrmFinancieelDagboek::askDropNewOperation(const QString& title)
{
    const QString bedrag = TxtBedrag->text().trimmed();
    const QString wat = mblnNieuwUittreksel ? QStringLiteral("Het nieuwe uittreksel %1 met zijn verrichting").arg(TxtUittrekselnr->text())
                                            : QStringLiteral("De nieuwe verrichting");
    const QString vraag = wat + (bedrag.isEmpty() ? QString() : QStringLiteral(" van ") + bedrag)
        + QStringLiteral(" is nog niet opgeslagen: laten vallen ?");
    if (ui::msgBox(vraag, ui::Buttons::YesNo, ui::Icon::Question, title, ui::DefaultButton::Second) != ui::Answer::Yes) {
        TxtBedrag->setFocus();
        return false;
    }
    // Remembered first, because dropPending clears the flag. A dropped statement needs the whole
    // list read again, a dropped operation only the list of its statement.
    const bool statement = mblnNieuwUittreksel;
    dropPending();
    if (statement)
        RefreshMaster();
    else
        RefreshSubmaster();
    return true;
}

// An id of 0 means that the chooser was closed without a choice, and the journal stays the same.
// The reload follows in both cases, because journals may have been changed in that window.
void FrmFinancieelDagboek::MnuKeuzeFinancieleDagboeken_Click()
{
    if (!askSavePending())
        return;
    FrmCreatieFinancieelDagboek& f = ui::sharedForm<FrmCreatieFinancieelDagboek>();
    ui::showModal(&f);
    if (f.mlngDagboekenID) {
        mlngDagboekenID = f.mlngDagboekenID;
        mstrCode = f.mstrCode;
        mstrBanknr = f.mstrBanknr;
        mstrRekeningnr = f.mstrRekeningnr;
    }
    firstLoad();
}

// Stores the opening balance as a booking in the first month of the year, which must be open. The
// order of the tests matters: first() below needs a list that is not empty.
void FrmFinancieelDagboek::MnuBeginsaldo_Click()
{
    if (core::g.gblnBoekjaarAfgesloten) {
        ui::msgBox(QStringLiteral("Het huidig boekjaar is reeds afgesloten"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Beginsaldo"));
        return;
    }
    if (core::g.garrBoekmaanden.isEmpty() || !askSavePending())
        return;
    const engine::DossierContext ctx = engine::DossierContext::fromProgramState();
    const QDate first = ctx.boekmaanden.first().Boekmaand;
    const engine::MonthCheck mc = engine::CheckBoekmaand(ctx, first, true);
    if (!mc.ok()) {
        ui::msgBox(mc.message(), ui::Buttons::OK, ui::Icon::Critical, mc.title());
        return;
    }
    // The oldest statement is last in the list; its day balance is offered, so the current opening
    // balance can be corrected instead of typed again.
    const QString proposal = mUittreksels.isEmpty() ? QString() : amountText(mUittreksels.last().dagsaldo);
    const std::optional<QString> a = ui::inputBox(QStringLiteral("Beginsaldo:"), QStringLiteral("Ingave beginsaldo "), proposal);
    bool saved = false;
    // After Cancel nothing is stored, while an amount that cannot be read gives a message; the
    // list is reloaded in either case.
    if (a) {
        const std::optional<double> bedrag = core::ReadAmount(*a);
        if (!bedrag) {
            ui::msgBox(QStringLiteral("Beginsaldo: geen geldig bedrag"), ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Beginsaldo"));
        } else {
            try {
                SaveBeginsaldo(ctx, mlngDagboekenID, mc.boekmaandenID, first, *bedrag);
                saved = true;
            } catch (const std::exception& e) {
                ui::showError(QStringLiteral("MnuBeginsaldo_Click"), e);
            }
        }
    }
    // Comes before the hint below, because the reload writes to the same status bar through
    // showJournalHint.
    RefreshMaster();
    // Statement 0 is no ledger booking: the trial balance would show the bank without it.
    if (saved)
        StatusBar1->showMessage(years::kOpeningEntryHint);
}

void FrmFinancieelDagboek::MnuBerekenenVerschillen_Click()
{
    const QString prompt = QStringLiteral("Dit dient om het verschil te berekenen tussen enerzijds\r\n"
                                          "het dagsaldo v/h uittreksel zoals hier op het scherm en,\r\n"
                                          "anderzijds het dagsaldo v/h gedrukte uittreksel.\r\n"
                                          "Bedoeling : opsporen van foutieve boekingen\r\n"
                                          "Geef het dagsaldo in, zoals vermeld op het uittreksel :");
    const std::optional<QString> a = ui::inputBox(prompt, QString());
    const double typed = a ? core::ReadAmount(*a).value_or(0.0) : 0.0;
    const double shown = core::ReadAmount(TxtDagsaldo->text()).value_or(0.0);
    // Typed minus shown: 1250,00 against 1300,00 gives -50. Rounding removes what binary fractions
    // leave behind: 0,30 less 0,10 comes out as 0,19999999999999998 and is brought back to 0,2.
    // The result is shown and not stored.
    const double d = core::Money::fromDouble(typed - shown, core::g.gintDecimalen, core::RoundPolicy::HalfEven).toDouble();
    ui::msgBox(QStringLiteral("Het verschil is ") + ui::formatNumberPlain(d), ui::Buttons::OK, ui::Icon::None, QStringLiteral(" "));
}

// False keeps the window open. On closing, the load flag is cleared, so the next activation reads
// the journal again and RefreshMaster clears the flags of work the user chose not to save.
bool FrmFinancieelDagboek::Form_Unload()
{
    commitGridEdit();
    if (pending()) {
        const ui::Answer a = ui::askSavePending(this);
        // Annuleren, or a save that refuses, keeps the window and what was typed.
        if (a == ui::Answer::Cancel || (a == ui::Answer::Yes && !CmdOpslaan_Click()))
            return false;
    }
    mblnFirstLoad = false;
    return true;
}

} // namespace financial
