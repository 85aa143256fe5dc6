/*
 * Two windows on the stored declarations: one stores a VAT return and hands it to the filing tool,
 * the other browses the intra-Community listings. The return window receives its figures through
 * `neem`, which has to come before `Opstellen` stores them; the key kept in `laatste_` then drives
 * the hand-over. Both windows browse alike: `regels_` is read from the side database, `vulLijst`
 * shows it and `ticksOf` reads the boxes back for SaveTicks. Rows and ticks are matched by
 * position, so `regels_` and `List1` must be filled and emptied together.
 */
#include "vat/forms/FilingWindows.h"

#include "core/Connections.h"
#include "dossiers/Users.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "vat/forms/Common.h"
#include "vat/forms/ListingWindows.h"
#include "vat/return/FrmBTWaangifte2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vat::forms {

namespace {

// The object name lets the button be found by name; the parent owns and deletes it.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QString sideOf(filing::Soort s) { return filing::Omgeving::huidig(s, 0).side; }

} // namespace

// Keeps the order of `regels`, on which saving the ticks depends. An item built with the list as
// parent is appended to it and owned by it, so nothing needs deleting here.
void vulLijst(QListWidget* list, const QVector<filing::Regel>& regels)
{
    list->clear();
    for (const filing::Regel& r : regels) {
        auto* item = new QListWidgetItem(r.tekst, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(r.verwerkt ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, r.key);
    }
}

// One value per row from top to bottom; an empty list gives an empty vector.
QVector<bool> ticksOf(const QListWidget* list)
{
    QVector<bool> out;
    for (int i = 0; i < list->count(); ++i)
        out << (list->item(i)->checkState() == Qt::Checked);
    return out;
}

// Builds the window in its resting state: the browse list is hidden and the multi-dossier buttons
// and browse menu are disabled until Form_Load. Parts created with `this` as parent are deleted
// with the window.
FrmBTWaangifteIntervat::FrmBTWaangifteIntervat(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmBTWaangifteIntervat"));
    setWindowTitle(QStringLiteral("BTW-aangifte via Intervat"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuBrowse = menu->addMenu(QStringLiteral("&Browse BTW-aangiften"));
    MnuBrowseAlle = MnuBrowse->addAction(QStringLiteral("&Alle aangiften"));
    MnuBrowseFilter = MnuBrowse->addAction(QStringLiteral("Aangiften &huidige gebruiker"));
    MnuBrowseNull = MnuBrowse->addAction(QStringLiteral("Aangiften &zonder gebruiker"));
    CmdOpstellen1 = button(this, "CmdOpstellen1", QStringLiteral("Opstellen BTW-aangifte en aanmaken &Intervat-bestand  (voor 1 dossier)"));
    CmdOpstellenMulti = button(this, "CmdOpstellenMulti", QStringLiteral("STAP &1 :Opstellen BTW-aangifte (voor multi-dossier)"));
    CmdDoorsturenMulti = button(this, "CmdDoorsturenMulti", QStringLiteral("STAP &2 : Aanmaken Intervat-bestand (1 bestand voor alle dossiers)"));
    CmdDoorsturenMulti_Gebruiker = button(this, "CmdDoorsturenMulti_Gebruiker",
                                          QStringLiteral("STAP 2 : Aanmaken Intervat-bestand (1 bestand voor alle dossiers van &HUIDIGE gebruiker)"));
    Label1 = new QLabel(QStringLiteral("Verwerkt - BTW-nr - Periode (kwartaal/maand en jaar)"), this);
    List1 = new QListWidget(this);
    List1->setToolTip(QStringLiteral(" NIET verwerkte btw-aangiften kunnen opnieuw doorgestuurd worden"));
    CmdOpslaan = button(this, "CmdOpslaan", QStringLiteral("O&pslaan"));
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(menu);
    l->addWidget(CmdOpstellen1);
    l->addWidget(new QLabel(QStringLiteral("of: "), this));
    l->addWidget(CmdOpstellenMulti);
    l->addWidget(CmdDoorsturenMulti);
    l->addWidget(CmdDoorsturenMulti_Gebruiker);
    l->addWidget(Label1);
    l->addWidget(List1);
    l->addWidget(CmdOpslaan, 0, Qt::AlignRight);
    l->addWidget(bar);
    // The label, list and save button appear together when a browse starts and go again after a
    // successful save.
    Label1->hide();
    List1->hide();
    CmdOpslaan->hide();
    for (QPushButton* b : {CmdOpstellenMulti, CmdDoorsturenMulti, CmdDoorsturenMulti_Gebruiker})
        b->setEnabled(false);
    MnuBrowse->setEnabled(false);

    connect(CmdOpstellen1, &QPushButton::clicked, this, &FrmBTWaangifteIntervat::CmdOpstellen1_Click);
    connect(CmdOpstellenMulti, &QPushButton::clicked, this, &FrmBTWaangifteIntervat::CmdOpstellenMulti_Click);
    // User 0 means no restriction to one user.
    connect(CmdDoorsturenMulti, &QPushButton::clicked, this, [this]() {
        DoorsturenMulti(filing::Soort::Aangifte, 0);
        unload();
    });
    // `gebruiker_` is read at the click through `this`, not copied now, as Form_Load has yet to
    // fill it.
    connect(CmdDoorsturenMulti_Gebruiker, &QPushButton::clicked, this, [this]() {
        DoorsturenMulti(filing::Soort::Aangifte, gebruiker_);
        unload();
    });
    connect(CmdOpslaan, &QPushButton::clicked, this, &FrmBTWaangifteIntervat::CmdOpslaan_Click);
    connect(MnuAfsluiten, &QAction::triggered, this, [this]() { unload(); });
    using F = filing::Gebruikersfilter;
    connect(MnuBrowseAlle, &QAction::triggered, this, [this]() { MnuBrowse_Click(F{}); });
    // The user is asked for at the moment of the click, so this choice does not depend on
    // `gebruiker_`.
    connect(MnuBrowseFilter, &QAction::triggered, this,
            [this]() { MnuBrowse_Click(F{F::Soort::Gebruiker, dossiers::GetgebruikersIdMainDossier()}); });
    connect(MnuBrowseNull, &QAction::triggered, this, [this]() { MnuBrowse_Click(F{F::Soort::Zonder, 0}); });
}

// Copies everything, so the sender's object may go once this returns. Calling it again replaces
// the figures of the previous return.
void FrmBTWaangifteIntervat::neem(const IntervatOverdracht& o)
{
    SetmArrBedrag(o.arrBedrag);
    SetmArrRooster(o.arrRooster);
    mdteVanMaand = o.mdteVanMaand;
    mdteTotMaand = o.mdteTotMaand;
    mblnTerugbetaling = o.mblnTerugbetaling;
    mblnBetaalformulieren = o.mblnBetaalformulieren;
    mblnClientListingNihil = o.mblnClientListingNihil;
    mstrComment = o.mstrComment;
    mstrReferentieOntvangstbewijs = o.mstrReferentieOntvangstbewijs;
}

// Looks up the current user, which the hand-over per user and the storing of a return both need.
void FrmBTWaangifteIntervat::Form_Load()
{
    for (QPushButton* b : {CmdOpstellenMulti, CmdDoorsturenMulti, CmdDoorsturenMulti_Gebruiker})
        b->setEnabled(true);
    MnuBrowse->setEnabled(true);
    gebruiker_ = dossiers::GetgebruikersIdMainDossier();
}

// Gathers the fields into one input and stores it under the current user. A refusal or failure has
// already been shown by `opslaan` when this returns false, so callers add no message.
bool FrmBTWaangifteIntervat::Opstellen()
{
    filing::AangifteInvoer in;
    in.rooster = rooster_;
    in.bedrag = bedrag_;
    in.van = mdteVanMaand;
    in.tot = mdteTotMaand;
    in.terugbetaling = mblnTerugbetaling;
    in.betaalformulieren = mblnBetaalformulieren;
    in.clientListingNihil = mblnClientListingNihil;
    in.comment = mstrComment;
    in.referentie = mstrReferentieOntvangstbewijs;
    filing::Opgeslagen o;
    // The lambda may hold references to local variables because `opslaan` runs it before
    // returning.
    if (!opslaan(QStringLiteral("Opstellen"),
                 [&]() { return filing::StoreAangifte(filing::Omgeving::huidig(filing::Soort::Aangifte, gebruiker_), in); }, o))
        return false;
    // Reached only after a successful store, so a failed attempt leaves the previous outcome in
    // place.
    laatste_ = o;
    return true;
}

void FrmBTWaangifteIntervat::CmdOpstellen1_Click()
{
    // A refused store has said what is missing; nothing is handed over after it.
    if (Opstellen())
        Doorsturen(filing::Soort::Aangifte, laatste_.id, laatste_.id, 0);
    // The window closes whether the return was stored, refused or handed over.
    unload();
}

// Stores without handing over and leaves the window open; the row waits among the unprocessed ones
// until step 2 puts them into one file.
void FrmBTWaangifteIntervat::CmdOpstellenMulti_Click()
{
    if (Opstellen())
        ui::msgBox(filing::UitgevoerdTekst(filing::Soort::Aangifte, laatste_, filing::PeriodeTekst(mdteVanMaand, mdteTotMaand),
                                           sideOf(filing::Soort::Aangifte)),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("BTW-aangifte opstellen"));
}

// Emptying comes first, so a refused or failed browse leaves an empty list with no old rows behind
// it that could be saved.
void FrmBTWaangifteIntervat::MnuBrowse_Click(const filing::Gebruikersfilter& f)
{
    List1->clear();
    regels_.clear();
    Label1->show();
    List1->show();
    CmdOpslaan->show();
    // The prompt leaves its answers in static members, so they can be read only after showModal
    // has returned.
    FrmMaandOfKwartaal prompt;
    ui::showModal(&prompt);
    try {
        db::Connection c = core::OpenConnection(sideOf(filing::Soort::Aangifte));
        regels_ = filing::BrowsePerioden(c, filing::Soort::Aangifte, f, FrmMaandOfKwartaal::mstrMaand, FrmMaandOfKwartaal::mstrKwartaal,
                                         FrmMaandOfKwartaal::mstrJaar);
        vulLijst(List1, regels_);
    } catch (const filing::Weigering& w) {
        // A refusal, for instance of the period typed, is shown as information; other failures go
        // through showError.
        ui::msgBox(w.tekst, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("MnuBrowse_Click"));
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("MnuBrowse_Click"), e);
    }
}

void FrmBTWaangifteIntervat::CmdOpslaan_Click()
{
    try {
        db::Connection c = core::OpenConnection(sideOf(filing::Soort::Aangifte));
        filing::SaveTicks(c, filing::Soort::Aangifte, regels_, ticksOf(List1));
        // Tidied up only after SaveTicks has succeeded. If it throws, the list, its ticks and
        // `regels_` stay as they are and the user can save again.
        Label1->hide();
        List1->hide();
        CmdOpslaan->hide();
        List1->clear();
        regels_.clear();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
    }
}

// Here the period is typed in the window itself, so no prompt is opened and the list is visible
// from the start.
FrmBTWintralistingBrowse::FrmBTWintralistingBrowse(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmBTWintralistingBrowse"));
    setWindowTitle(QStringLiteral("Browse intracommunautaire listings"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(4);
        return e;
    };
    TxtMaand = edit("TxtMaand");
    TxtKwartaal = edit("TxtKwartaal");
    TxtJaar = edit("TxtJaar");
    List1 = new QListWidget(this);
    List1->setToolTip(QStringLiteral(" NIET verwerkte listings kunnen opnieuw doorgestuurd worden"));
    CmdSelecteer = button(this, "CmdSelecteer", QStringLiteral("Selecteer"));
    CmdOpslaan = button(this, "CmdOpslaan", QStringLiteral("O&pslaan"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Maand:"), this), 0, 0);
    g->addWidget(TxtMaand, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Kwartaal:"), this), 0, 2);
    g->addWidget(TxtKwartaal, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Jaar:"), this), 0, 4);
    g->addWidget(TxtJaar, 0, 5);
    g->addWidget(CmdSelecteer, 0, 6);
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(menu);
    l->addLayout(g);
    l->addWidget(new QLabel(QStringLiteral("Maand/kwartaal - BTW-nr              - Naam"), this));
    l->addWidget(List1);
    l->addWidget(CmdOpslaan, 0, Qt::AlignRight);
    // Despite its name the handler hangs on the Selecteer button; the menu bar holds nothing but
    // Afsluiten.
    connect(CmdSelecteer, &QPushButton::clicked, this, &FrmBTWintralistingBrowse::MnuBrowse_Click);
    connect(CmdOpslaan, &QPushButton::clicked, this, &FrmBTWintralistingBrowse::CmdOpslaan_Click);
    connect(MnuAfsluiten, &QAction::triggered, this, [this]() { unload(); });
}

// Each click starts over with the three fields as they read at that moment and the user filter in
// `mstrGebruikersID`. Ticks that were not saved are lost.
void FrmBTWintralistingBrowse::MnuBrowse_Click()
{
    List1->clear();
    regels_.clear();
    try {
        db::Connection c = core::OpenConnection(sideOf(filing::Soort::Intralisting));
        regels_ = filing::BrowsePerioden(c, filing::Soort::Intralisting, mstrGebruikersID, TxtMaand->text(), TxtKwartaal->text(), TxtJaar->text());
        vulLijst(List1, regels_);
    } catch (const filing::Weigering& w) {
        ui::msgBox(w.tekst, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("MnuBrowse_Click"));
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("MnuBrowse_Click"), e);
    }
}

void FrmBTWintralistingBrowse::CmdOpslaan_Click()
{
    try {
        db::Connection c = core::OpenConnection(sideOf(filing::Soort::Intralisting));
        filing::SaveTicks(c, filing::Soort::Intralisting, regels_, ticksOf(List1));
        // The fields and buttons stay, so another period can be chosen at once. Saving again
        // without a new selection passes no rows.
        List1->clear();
        regels_.clear();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
    }
}

} // namespace vat::forms
