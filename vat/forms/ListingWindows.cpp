/*
 * Takes the yearly customer listing and the intra-community listing from the choice of a period to
 * a file or a stored return. A period window checks its input, copies it into the public fields of
 * a step window and shows that window modally. The step windows share a base that builds the
 * buttons, opens each step after the one before it and does the file work; the derived windows
 * supply records, storage, the missing-number check and browsing through overrides. The manual
 * path writes a records file, copies it and prints a control list, while the Intervat path stores
 * the listing and passes its key on. The small prompts at the end return browse criteria through
 * static strings.
 */
#include "vat/forms/ListingWindows.h"

#include "core/Checks.h"
#include "core/Connections.h"
#include "core/OutputFiles.h"
#include "core/Globals.h"
#include "dossiers/Users.h"
#include "platform/db/Connection.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/TextLimit.h"
#include "schema/sidedb/SideDatabases.h"
#include "vat/filing/Stores.h"
#include "vat/forms/Common.h"
#include "vat/forms/FilingWindows.h"
#include "vat/forms/ReportWindows.h"
#include "vat/listings/ListingFiles.h"
#include "vat/return/Period.h"
#include "years/Boekjaar.h"

#include <QCheckBox>
#include <QPrinter>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vat::forms {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A maxLength of 0 means "no limit given" and keeps Qt's default; passing it on to setMaxLength
// would make a field that accepts no text.
QLineEdit* edit(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength)
        e->setMaxLength(maxLength);
    return e;
}

// Both step windows read their default folder from this one setting, but only the yearly listing
// writes it. A folder chosen there is therefore also proposed for the intra-community listing.
const QString kPathSetting = QStringLiteral("PathBTWlisting");
const QString kSection = QStringLiteral("Database");

// Turns the application's month mask into a Qt input mask, for example ##/#### into 00/0000;_.
// Without the replacement Qt would let a plus or minus sign into the digit positions.
QString monthMask()
{
    QString m = core::g.gstrMaandMasker;
    m.replace(QLatin1Char('#'), QLatin1Char('0'));
    return m + QStringLiteral(";_");
}

} // namespace

// The list c carries five captions by position, and a derived window must pass them all: 0 is the
// fetch step, used in both groups, 1 the manual compile step, 2 and 3 the Intervat step for one
// and for several dossiers, and 4 the file for the current user's dossiers. The captions of the
// other steps are the same for both listings and are written out here.
ListingWindow::ListingWindow(filing::Soort soort, const QString& manueelCaption, const QString& intervatCaption,
                             const QStringList& c, const QString& browseCaption, QWidget* parent)
    : ui::Form(parent), soort_(soort)
{
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuBrowse = menu->addMenu(QLatin1Char('&') + browseCaption);
    MnuBrowseAlle = MnuBrowse->addAction(QStringLiteral("&Alle listings"));
    MnuBrowseFilter = MnuBrowse->addAction(QStringLiteral("Listings &huidige gebruiker"));
    MnuBrowseNull = MnuBrowse->addAction(QStringLiteral("Listings &zonder gebruiker"));

    FrmManueel = new QGroupBox(manueelCaption, this);
    auto* ml = new QGridLayout(FrmManueel);
    // The manual steps on their numbers (Alt+1 ...), the Intervat ones, beside them, on a word.
    auto onNumber = [](QString caption) { return caption.replace(QStringLiteral("STAP "), QStringLiteral("STAP &")); };
    // The word must occur in the caption exactly as spelled, or the button gets no shortcut. With
    // "Ophalen", "STAP 1 : Ophalen gegevens" becomes "STAP 1 : &Ophalen gegevens" and answers to
    // Alt+O.
    auto onWord = [](QString caption, const QString& word) { return caption.replace(word, QLatin1Char('&') + word); };
    CmdOntbrekendeBTWnummers = button(FrmManueel, "CmdOntbrekendeBTWnummers", onNumber(c[0]));
    CmdOpstellen = button(FrmManueel, "CmdOpstellen", onNumber(c[1]));
    CmdWegschrijven = button(FrmManueel, "CmdWegschrijven", QStringLiteral("STAP &3 : Opslaan"));
    CmdControleListing = button(FrmManueel, "CmdControleListing", QStringLiteral("STAP &4 : Afdrukken controlelijst"));
    TxtBestandsnaam = edit(FrmManueel, "TxtBestandsnaam", 255);
    TxtDrive = edit(FrmManueel, "TxtDrive", 255);
    TxtDrive->setMinimumWidth(320);
    ml->addWidget(CmdOntbrekendeBTWnummers, 0, 0, 1, 2);
    ml->addWidget(CmdOpstellen, 1, 0, 1, 2);
    ml->addWidget(new QLabel(QStringLiteral("Bestandsnaam :"), FrmManueel), 2, 0);
    ml->addWidget(TxtBestandsnaam, 2, 1);
    ml->addWidget(new QLabel(QStringLiteral("Pad (bestandslokatie) :"), FrmManueel), 3, 0);
    ml->addWidget(TxtDrive, 3, 1);
    ml->addWidget(CmdWegschrijven, 4, 0, 1, 2);
    ml->addWidget(CmdControleListing, 5, 0, 1, 2);

    FrmIntervat = new QGroupBox(intervatCaption, this);
    auto* il = new QVBoxLayout(FrmIntervat);
    CmdOntbrekendeBTWnummers1 = button(FrmIntervat, "CmdOntbrekendeBTWnummers1", onWord(c[0], QStringLiteral("Ophalen")));
    CmdIntervat1 = button(FrmIntervat, "CmdIntervat1", onWord(c[2], QStringLiteral("Intervat-bestand")));
    CmdIntervatMulti = button(FrmIntervat, "CmdIntervatMulti", onWord(c[3], QStringLiteral("multi-dossier")));
    CmdDoorsturenMulti = button(FrmIntervat, "CmdDoorsturenMulti",
                                QStringLiteral("STAP 3  : Aanmaken Intervat-bestand (1 bestand voor a&lle dossiers)"));
    CmdDoorsturenMulti_Gebruiker = button(FrmIntervat, "CmdDoorsturenMulti_Gebruiker", onWord(c[4], QStringLiteral("huidige")));
    il->addWidget(CmdOntbrekendeBTWnummers1);
    il->addWidget(CmdIntervat1);
    il->addWidget(new QLabel(QStringLiteral("of: "), FrmIntervat));
    il->addWidget(CmdIntervatMulti);
    il->addWidget(CmdDoorsturenMulti);
    il->addWidget(CmdDoorsturenMulti_Gebruiker);

    // The label and list stay hidden until the yearly listing's browse shows them; the
    // intra-community listing browses in a window of its own.
    Label1 = new QLabel(this);
    List1 = new QListWidget(this);
    Label1->hide();
    List1->hide();
    CmdCancel = button(this, "CmdCancel", QStringLiteral("A&nnuleren"));
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));

    auto* l = new QVBoxLayout(this);
    l->setMenuBar(menu);
    l->addWidget(FrmManueel);
    l->addWidget(FrmIntervat);
    l->addWidget(Label1);
    l->addWidget(List1);
    l->addWidget(CmdCancel, 0, Qt::AlignRight);
    l->addWidget(bar);

    // Of the step buttons only the two fetch buttons start enabled. Form_Activate, stap1 and the
    // step handlers open the others, and that is what keeps the steps in order; a new step button
    // has to join this list.
    for (QPushButton* b : {CmdOpstellen, CmdWegschrijven, CmdControleListing, CmdIntervat1, CmdIntervatMulti, CmdDoorsturenMulti,
                           CmdDoorsturenMulti_Gebruiker})
        b->setEnabled(false);
    MnuBrowse->setEnabled(false);

    connect(CmdCancel, &QPushButton::clicked, this, [this]() { unload(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this]() { unload(); });
    // Step 1 exists once in each group with the same work behind it; the flag only tells which
    // group's next step to open.
    connect(CmdOntbrekendeBTWnummers, &QPushButton::clicked, this, [this]() { stap1(false); });
    connect(CmdOntbrekendeBTWnummers1, &QPushButton::clicked, this, [this]() { stap1(true); });
    connect(CmdOpstellen, &QPushButton::clicked, this, &ListingWindow::CmdOpstellen_Click);
    connect(CmdWegschrijven, &QPushButton::clicked, this, &ListingWindow::CmdWegschrijven_Click);
    connect(CmdControleListing, &QPushButton::clicked, this, &ListingWindow::CmdControleListing_Click);
    connect(CmdIntervat1, &QPushButton::clicked, this, &ListingWindow::CmdIntervat1_Click);
    connect(CmdIntervatMulti, &QPushButton::clicked, this, &ListingWindow::CmdIntervatMulti_Click);
    connect(CmdDoorsturenMulti, &QPushButton::clicked, this, &ListingWindow::CmdDoorsturenMulti_Click);
    connect(CmdDoorsturenMulti_Gebruiker, &QPushButton::clicked, this, &ListingWindow::CmdDoorsturenMulti_Gebruiker_Click);
    using F = filing::Gebruikersfilter;
    connect(MnuBrowseAlle, &QAction::triggered, this, [this]() { browse(F{}); });
    // The user is looked up at the click, inside the lambda, so building the window needs no
    // lookup.
    connect(MnuBrowseFilter, &QAction::triggered, this, [this]() { browse(F{F::Soort::Gebruiker, dossiers::GetgebruikersIdMainDossier()}); });
    connect(MnuBrowseNull, &QAction::triggered, this, [this]() { browse(F{F::Soort::Zonder, 0}); });
}

// Holds the set-up that depends on mblnIntervat and the period, which the caller fills in after
// construction, so it cannot move to the constructor. The activated_ flag is set last: if
// something throws, the error is shown and the next activation tries again.
void ListingWindow::Form_Activate()
{
    if (activated_)
        return;
    try {
        // Disabling a group box disables everything inside it, so one of the two paths is closed
        // as a whole. The multi-dossier hand-overs open without step 1 because they use nothing
        // compiled in this window, only the listing kind and a user id.
        if (mblnIntervat) {
            FrmManueel->setEnabled(false);
            CmdDoorsturenMulti->setEnabled(true);
            CmdDoorsturenMulti_Gebruiker->setEnabled(true);
            CmdOntbrekendeBTWnummers1->setFocus();
        } else {
            FrmIntervat->setEnabled(false);
            TxtBestandsnaam->setText(standaardBestand());
            TxtDrive->setText(standaardMap());
            CmdOntbrekendeBTWnummers->setFocus();
        }
        MnuBrowse->setEnabled(mblnIntervat);
        // Hook for the derived window; the intra-community one works out its month or quarter here
        // from the dates the caller has set.
        eersteActivering();
        // Kept for store() and for the hand-over limited to the current user, both of which rely
        // on this activation having run.
        mlngGebruikersIDMain = dossiers::GetgebruikersIdMainDossier();
        activated_ = true;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

// Runs the missing-number check and opens the next step. The check informs and does not block:
// missing numbers, an empty listing or a reported error still let the user go on.
void ListingWindow::stap1(bool electronic)
{
    try {
        ontbrekende();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("OntbrekendeNummers"), e);
    }
    if (electronic) {
        // The next button is enabled before it gets the focus, since a disabled widget cannot take
        // it.
        CmdOntbrekendeBTWnummers1->setEnabled(false);
        CmdIntervat1->setEnabled(true);
        CmdIntervatMulti->setEnabled(true);
        CmdDoorsturenMulti->setEnabled(true);
        CmdIntervat1->setFocus();
    } else {
        CmdOntbrekendeBTWnummers->setEnabled(false);
        CmdOpstellen->setEnabled(true);
        CmdOpstellen->setFocus();
    }
}

// The working folder of the manual path: step 2 writes the file here, step 3 copies it from here
// and step 4 falls back on it.
QString ListingWindow::dossierMap() const { return sidedb::DossierFolder(); }

QString ListingWindow::gekozenMap() const { return TxtDrive->text().trimmed(); }

// Step 2 of the manual path. When no target comes back, the buttons stay as they are and the step
// can be run again.
void ListingWindow::CmdOpstellen_Click()
{
    const auto target = core::AskOutputFile(dossierMap(), TxtBestandsnaam->text(), QStringLiteral("CmdOpstellen_Click"));
    if (!target)
        return;
    try {
        // records() is evaluated before WriteRecords is entered, so a failure while collecting the
        // data happens before any writing. The buttons below move on only when both have
        // succeeded.
        listings::WriteRecords(*target, records());
        CmdOpstellen->setEnabled(false);
        CmdWegschrijven->setEnabled(true);
        CmdWegschrijven->setFocus();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOpstellen_Click"), e);
    }
}

// Step 3 copies the file made in step 2 from the dossier folder to the folder the user chose. When
// both are the same folder the file is already in place and only the buttons move on.
void ListingWindow::CmdWegschrijven_Click()
{
    // An empty folder would put the copy wherever the program happens to run from.
    if (gekozenMap().isEmpty()) {
        ui::msgBox(QStringLiteral("Pad (bestandslokatie): niet leeg"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("CmdWegschrijven_Click"));
        TxtDrive->setFocus();
        return;
    }
    const QString name = TxtBestandsnaam->text().trimmed();
    // The name field can still be edited after step 2, so the source name is checked again here
    // before a path is built from it.
    const core::OutputFile from = core::CheckOutputFile(dossierMap(), name);
    if (!from.refusal.isEmpty()) {
        ui::msgBox(from.refusal, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("CmdWegschrijven_Click"));
        return;
    }
    // Both folders are made absolute and cleaned before they are compared, so different spellings
    // of one folder match: D:/dos/sub/.. and D:/dos both give D:/dos. Without this the file could
    // be copied onto itself.
    const bool same = QDir::cleanPath(QDir(gekozenMap()).absolutePath()) == QDir::cleanPath(QDir(dossierMap()).absolutePath());
    // Filled only when the folders differ. The return on "same" further down must therefore stay
    // ahead of the copy, which dereferences it.
    std::optional<QString> to;
    // Asked before the buttons move on: a refused or declined name leaves step 3 to run again.
    if (!same && !(to = core::AskOutputFile(gekozenMap(), name, QStringLiteral("CmdWegschrijven_Click"))))
        return;
    // Step 4 opens before the copy is attempted. If the copy fails, the control list can still be
    // printed, because it falls back on the file in the dossier folder.
    CmdWegschrijven->setEnabled(false);
    CmdControleListing->setEnabled(true);
    CmdControleListing->setFocus();
    if (same)
        return;
    try {
        // Tested beforehand so that the message can name the folder; the exception is caught just
        // below and shown like any failed copy.
        if (!QDir(gekozenMap()).exists())
            throw db::Error(76, QStringLiteral("Het bestand kan niet gekopieerd worden naar %1").arg(gekozenMap()));
        listings::CopyRecords(from.path, *to);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdWegschrijven_Click"), e);
    }
}

void ListingWindow::CmdControleListing_Click()
{
    ui::msgBox(QStringLiteral("Deze afdruk moet NIET mee ingediend worden.\r\nHij dient enkel als bewijs en controle dat het\r\n"
                              "wegschrijven naar het bestand correct is uitgevoerd.\r\nLaat hiervoor de diskette in het station zitten !"),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Controlelijst BTW-listing"));
    try {
        // Cancelling the print dialog ends the step without printing, and the button stays enabled
        // for another try.
        if (!ui::printDialog({QStringLiteral("Afdrukken controlelijst"), false}))
            return;
        const QString name = TxtBestandsnaam->text().trimmed();
        // The copy in the chosen folder comes first, since the list serves as proof of what was
        // written there. The dossier file is read only when that copy does not exist.
        QString path = QDir(gekozenMap()).filePath(name);
        if (!QFile::exists(path))
            path = QDir(dossierMap()).filePath(name);
        QPrinter& p = ui::printer();
        // The number of copies is read after the dialog, where the user may have changed it, and
        // handed to the page layout. The printer's own count then goes to 1, as otherwise both
        // would apply: 3 copies laid out and printed 3 times. The max keeps the count at 1 or
        // more.
        const int copies = std::max(1, p.copyCount());
        p.setCopyCount(1);
        DrukControleLijst(p, ControleLijstPaginas(LeesRecords(path), copies));
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdControleListing_Click"), e);
    }
}

// Compiles the listing of this dossier and hands it over straight away. The window closes whatever
// the outcome: refused, nothing to file, or handed over.
void ListingWindow::CmdIntervat1_Click()
{
    filing::Opgeslagen o;
    // A refused store has said what is missing and where to fill it in: "no file needed"
    // would contradict it, and nothing is handed over.
    if (!opslaan(QStringLiteral("Opstellen"), [this]() { return store(); }, o)) {
        unload();
        return;
    }
    stored_ = o.id;
    // Key 0 means that nothing was stored because there is nothing to file. Otherwise the one
    // stored key fills both key positions of the hand-over.
    if (stored_ == 0)
        ui::msgBox(QStringLiteral("Er dient geen bestand opgesteld te worden"), ui::Buttons::OK, ui::Icon::Information);
    else
        Doorsturen(soort_, stored_, stored_, 0);
    unload();
}

// Only stores the listing and leaves the window open, because the hand-over for several dossiers
// is a separate step. When the store is refused, stored_ keeps its earlier value.
void ListingWindow::CmdIntervatMulti_Click()
{
    filing::Opgeslagen o;
    if (opslaan(QStringLiteral("Opstellen"), [this]() { return store(); }, o)) {
        stored_ = o.id;
        // Only the intra-community listing confirms the store with a message here.
        if (soort_ == filing::Soort::Intralisting)
            ui::msgBox(filing::UitgevoerdTekst(soort_, o, periodeTekst(), filing::Omgeving::huidig(soort_, 0).side), ui::Buttons::OK,
                       ui::Icon::Information, QStringLiteral("Kwartaallisting opstellen"));
    }
}

void ListingWindow::CmdDoorsturenMulti_Click()
{
    // User id 0 stands for no restriction to a user, in line with the button's "alle dossiers";
    // the handler below passes the current user's id instead.
    DoorsturenMulti(soort_, 0);
    unload();
}

void ListingWindow::CmdDoorsturenMulti_Gebruiker_Click()
{
    DoorsturenMulti(soort_, mlngGebruikersIDMain);
    unload();
}

// ---------------------------------------------------------------------------------------------

FrmBTWlisting1::FrmBTWlisting1(QWidget* parent)
    : ListingWindow(filing::Soort::Listing, QStringLiteral("Manuele indiening : "), QStringLiteral("Intervat : "),
                    {QStringLiteral("STAP 1 : Ophalen gegevens en lijst ontbrekende BTW-nummers."), QStringLiteral("STAP 2 : Opstellen BTW-listing"),
                     QStringLiteral("STAP 2 : Opstellen BTW-listing en aanmaken Intervat-bestand (1 dossier)"),
                     QStringLiteral("STAP 2 : Opstellen BTW-listing (voor multi-dossier)"),
                     QStringLiteral("STAP 3  : Aanmaken Intervat-bestand (1 bestand voor alle dossiers van huidige gebruiker)")},
                    QStringLiteral("Browse BTW-listings"), parent)
{
    setObjectName(QStringLiteral("FrmBTWlisting1"));
    setWindowTitle(QStringLiteral("Jaarlijkse BTW-listing klanten"));
    Label1->setText(QStringLiteral(" Jaar  - BTW-nr              - Naam"));
    // The folder is remembered when the field loses the focus. It is only a default for next time,
    // so a failed save is dropped silently; an exception must not escape into Qt's event handling
    // either.
    ui::onLeave(TxtDrive, [this](Qt::FocusReason) {
        try {
            settings::saveSetting(kSection, kPathSetting, TxtDrive->text());
        } catch (...) {
        }
    });
}

// The yearly listing needs nothing derived: the caller has already set the year and the minimum.
void FrmBTWlisting1::eersteActivering() {}

QString FrmBTWlisting1::standaardMap() const
{
    // The global path serves as the default as long as no folder has been saved.
    return settings::getSetting(kSection, kPathSetting, core::g.gstrPath);
}

// Nothing is kept from step 1. The data is queried again on a fresh connection, so the file shows
// the dossier as it stands at this click.
QStringList FrmBTWlisting1::records()
{
    db::Connection c = core::OpenDossier();
    return listings::BTWlistRecords(listings::DossierIdentiteit::read(c), mintJaar,
                                    listings::GetListingData(c, mintJaar, mdblMinimum, core::g.gintLengteRekeningnr, core::g.gintDecimalen), core::g.gintDecimalen);
}

// Needs the user id that the first activation stores, and the year, minimum, comment and receipt
// reference that the period window copied in.
filing::Opgeslagen FrmBTWlisting1::store()
{
    return filing::StoreListing(filing::Omgeving::huidig(filing::Soort::Listing, mlngGebruikersIDMain), mintJaar, mdblMinimum, mstrComment,
                                mstrReferentieOntvangstbewijs);
}

void FrmBTWlisting1::ontbrekende()
{
    // The flag is declared outside the inner block so that the connection is closed before the
    // modal window opens; the user may leave that window open for a long time.
    bool found;
    {
        db::Connection c = core::OpenDossier();
        found = !listings::OntbrekendeNummers(c, mintJaar).eof();
    }
    if (found) {
        FrmBTWlistingOntbrekendeBTWnummers w;
        w.mlngJaar = mintJaar;
        ui::showModal(&w);
    }
}

// Asks for a year and lists the stored returns that match it and the user filter. The list is
// cleared first, so a refused or failed browse leaves it empty and not filled with the previous
// result.
void FrmBTWlisting1::browse(const filing::Gebruikersfilter& f)
{
    List1->clear();
    Label1->show();
    List1->show();
    FrmJaar prompt;
    // The answer comes back through the static FrmJaar::mstrJaar, which only the prompt's OK
    // button writes. Closing the prompt any other way browses with the year confirmed last, or
    // with an empty text if there was none.
    ui::showModal(&prompt);
    try {
        db::Connection c = core::OpenConnection(filing::Omgeving::huidig(soort_, 0).side);
        for (const filing::Regel& r : filing::BrowseListings(c, f, FrmJaar::mstrJaar))
            List1->addItem(r.tekst);
    } catch (const filing::Weigering& w) {
        // A Weigering carries a text meant for the user and is shown as plain information; other
        // exceptions go through the error box.
        ui::msgBox(w.tekst, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("MnuBrowse_Click"));
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("MnuBrowse_Click"), e);
    }
}

// ---------------------------------------------------------------------------------------------

FrmBTWintralisting1::FrmBTWintralisting1(QWidget* parent)
    : ListingWindow(filing::Soort::Intralisting, QStringLiteral("Manuele indiening: "), QStringLiteral("Intervat: "),
                    {QStringLiteral("STAP 1 : Ophalen gegevens en lijst ontbrekende BTW-nummers"),
                     QStringLiteral("STAP 2 : Opstellen Intracommunautaire listing"),
                     QStringLiteral("STAP 2 : Opstellen kwartaallisting en aanmaken Intervat-bestand (1 dossier)"),
                     QStringLiteral("STAP 2 : Opstellen kwartaallisting (voor multi-dossier)"),
                     QStringLiteral("STAP 3  : Aanmaken Intervat-bestand (1 bestand voor alle dossiers voor de huidige gebruiker)")},
                    QStringLiteral("Browse intra-listings"), parent)
{
    setObjectName(QStringLiteral("FrmBTWintralisting1"));
    setWindowTitle(QStringLiteral("Intracommunautaire listing"));
}

// Sets either the month or the quarter, never both. Equal dates mean one single month, since both
// come from the month fields of the period window.
void FrmBTWintralisting1::eersteActivering()
{
    mintPeriodeJaar = mdteTotMaand.year();
    if (mdteVanMaand == mdteTotMaand) {
        mintPeriodeMaand = mdteTotMaand.month();
    } else {
        // The quarter follows from the closing month of the period: a range ending in June gives 6
        // / 3.0 = 2, one ending in December gives 4.
        mintPeriodeKwartaal = int(std::lround(mdteTotMaand.month() / 3.0));
    }
}

QString FrmBTWintralisting1::standaardMap() const
{
    return settings::getSetting(kSection, kPathSetting, core::g.gstrPath);
}

// Uses the same selection as ontbrekende(), with the same dates and decimals, so the
// missing-number check and the file look at the same rows. Keep the two calls alike.
QStringList FrmBTWintralisting1::records()
{
    db::Connection c = core::OpenDossier();
    return listings::IntralistRecords(listings::DossierIdentiteit::read(c), mdteVanMaand, mdteTotMaand,
                                      listings::SelectKwartaallisting(c, mdteVanMaand, mdteTotMaand, core::g.gintDecimalen), core::g.gintDecimalen,
                                      core::g.gstrDatumFormaat);
}

filing::Opgeslagen FrmBTWintralisting1::store()
{
    return filing::StoreIntralisting(filing::Omgeving::huidig(filing::Soort::Intralisting, mlngGebruikersIDMain), mdteVanMaand, mdteTotMaand,
                                     mstrComment, mstrReferentieOntvangstbewijs);
}

// One query serves two questions: whether there is anything to list at all, and which rows lack a
// number. With no rows the user gets a message and no window opens.
void FrmBTWintralisting1::ontbrekende()
{
    // The rows are copied out of the inner block, so the connection is released before the message
    // or the modal window waits for the user.
    QVector<listings::IntraRij> rows;
    {
        db::Connection c = core::OpenDossier();
        rows = listings::SelectKwartaallisting(c, mdteVanMaand, mdteTotMaand, core::g.gintDecimalen);
    }
    if (rows.isEmpty()) {
        ui::msgBox(QStringLiteral("Geen gegevens aanwezig voor opname op kwartaallisting"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Kwartaallisting"));
        return;
    }
    QVector<listings::IntraRij> missing;
    for (const listings::IntraRij& r : rows)
        if (r.ontbreekt())
            missing << r;
    if (!missing.isEmpty()) {
        frmBTWintralisting_Ontbrekende_BTWnrs w;
        // Only the rows that report something missing go to the window, and they must be set
        // before it is shown.
        w.RsFilter = missing;
        ui::showModal(&w);
    }
}

// The browse window asks for its own period, so only the user filter is handed over, before the
// window is shown.
void FrmBTWintralisting1::browse(const filing::Gebruikersfilter& f)
{
    FrmBTWintralistingBrowse w;
    w.mstrGebruikersID = f;
    ui::showModal(&w);
}

// ---------------------------------------------------------------------------------------------

FrmBTWlisting::FrmBTWlisting(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmBTWlisting"));
    setWindowTitle(QStringLiteral("BTW-listing"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    auto* periode = new QGroupBox(QStringLiteral("Periode: "), this);
    auto* pl = new QGridLayout(periode);
    TxtJaar = edit(periode, "TxtJaar", 4);
    TxtMinimum = edit(periode, "TxtMinimum", 15);
    pl->addWidget(new QLabel(QStringLiteral("BTW-listing van het kalenderjaar :"), periode), 0, 0);
    pl->addWidget(TxtJaar, 0, 1);
    pl->addWidget(new QLabel(QStringLiteral("Minimumbedrag van de omzet :"), periode), 1, 0);
    pl->addWidget(TxtMinimum, 1, 1);
    pl->addWidget(new QLabel(QStringLiteral("Euro"), periode), 1, 2);
    auto* iv = new QGroupBox(QStringLiteral("Intervat: "), this);
    auto* il = new QGridLayout(iv);
    ChkIntervat = new QCheckBox(QStringLiteral("Elektronische indiening ?"), iv);
    ChkIntervat->setObjectName(QStringLiteral("ChkIntervat"));
    ChkIntervat->setChecked(true);
    TxtReferentieOntvangstbewijs = edit(iv, "TxtReferentieOntvangstbewijs", 50);
    TxtReferentieOntvangstbewijs->setToolTip(QStringLiteral("In te vullen enkel bij opnieuw indienen van dezelfde aangifte."));
    il->addWidget(ChkIntervat, 0, 0, 1, 2);
    il->addWidget(new QLabel(QStringLiteral("Referentie ontvangstbewijs:"), iv), 1, 0);
    il->addWidget(TxtReferentieOntvangstbewijs, 1, 1);
    auto* cv = new QGroupBox(QStringLiteral("Commentaar: "), this);
    auto* cl = new QVBoxLayout(cv);
    TxtComment = new QPlainTextEdit(cv);
    TxtComment->setObjectName(QStringLiteral("TxtComment"));
    ui::limitLength(TxtComment, 2000);
    cl->addWidget(TxtComment);
    CmdOK = button(this, "CmdOK", QStringLiteral("&OK"));
    CmdCancel = button(this, "CmdCancel", QStringLiteral("A&nnuleren"));
    // Lets the user reach Cancel while the year is invalid; with validation on, the year check
    // would get in the way first.
    ui::setCausesValidation(CmdCancel, false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(menu);
    l->addWidget(periode);
    l->addWidget(iv);
    l->addWidget(cv);
    l->addLayout(buttons);

    ui::selectOnFocus(TxtJaar, 4);
    // Accepts whole years from 1980 up to and including 2080. An empty field or text fails too,
    // because toInt then reports no number.
    ui::onValidate(TxtJaar, [this]() {
        bool ok = false;
        const int y = TxtJaar->text().trimmed().toInt(&ok);
        if (ok && y >= 1980 && y <= 2080)
            return true;
        ui::msgBox(QStringLiteral("1980 <= Jaar <= 2080"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Jaar"));
        return false;
    });
    connect(CmdOK, &QPushButton::clicked, this, &FrmBTWlisting::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this]() { unload(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this]() { unload(); });
}

// Proposes the previous calendar year, so 2024 during 2025, and a minimum of 250 euro. The flag
// keeps a later activation from overwriting what the user typed.
void FrmBTWlisting::Form_Activate()
{
    if (activated_)
        return;
    TxtJaar->setText(QString::number(QDate::currentDate().year() - 1));
    TxtMinimum->setText(QStringLiteral("250"));
    activated_ = true;
}

void FrmBTWlisting::CmdOK_Click()
{
    // Runs the year check explicitly, so OK never depends on the field having lost the focus. The
    // conversions further down count on it: the text is a number, and at most 2080 fits a qint16.
    if (!ui::runValidate(TxtJaar))
        return;
    QString minimum = TxtMinimum->text();
    if (minimum.trimmed().isEmpty() || !core::Check_Double(minimum)) {
        ui::msgBox(QStringLiteral("Minimumbedrag: een bedrag"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("CmdOK_Click"));
        return;
    }
    // The step window lives on the heap and deletes itself on closing, so w must not be used once
    // showModal returns. The fields have to be filled before that call, because the first
    // activation already reads mblnIntervat.
    auto* w = new FrmBTWlisting1;
    lastWindow = w;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->mintJaar = qint16(TxtJaar->text().trimmed().toInt());
    w->mdblMinimum = core::cDouble(core::PointToComma(TxtMinimum->text()));
    w->mblnIntervat = ChkIntervat->isChecked();
    w->mstrComment = TxtComment->toPlainText();
    w->mstrReferentieOntvangstbewijs = TxtReferentieOntvangstbewijs->text();
    ui::showModal(w);
    unload();
}

// ---------------------------------------------------------------------------------------------

FrmBTWintralisting::FrmBTWintralisting(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmBTWintralisting"));
    setWindowTitle(QStringLiteral("Intracommunautaire listing"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    auto* periode = new QGroupBox(QStringLiteral("Periode: "), this);
    auto* pl = new QGridLayout(periode);
    TxtVanMaand = edit(periode, "TxtVanMaand");
    TxtTotMaand = edit(periode, "TxtTotMaand");
    for (QLineEdit* m : {TxtVanMaand, TxtTotMaand})
        ui::monthField(m);
    pl->addWidget(new QLabel(QStringLiteral("Van maand:"), periode), 0, 0);
    pl->addWidget(TxtVanMaand, 0, 1);
    pl->addWidget(new QLabel(QStringLiteral("Tot maand:"), periode), 1, 0);
    pl->addWidget(TxtTotMaand, 1, 1);
    auto* iv = new QGroupBox(QStringLiteral("Intervat: "), this);
    auto* il = new QGridLayout(iv);
    ChkIntervat = new QCheckBox(QStringLiteral("Elektronische indiening ?"), iv);
    ChkIntervat->setObjectName(QStringLiteral("ChkIntervat"));
    ChkIntervat->setChecked(true);
    TxtReferentieOntvangstbewijs = edit(iv, "TxtReferentieOntvangstbewijs", 50);
    TxtReferentieOntvangstbewijs->setToolTip(QStringLiteral("In te vullen enkel bij opnieuw indienen van dezelfde aangifte."));
    il->addWidget(ChkIntervat, 0, 0, 1, 2);
    il->addWidget(new QLabel(QStringLiteral("Referentie ontvangstbewijs:"), iv), 1, 0);
    il->addWidget(TxtReferentieOntvangstbewijs, 1, 1);
    auto* cv = new QGroupBox(QStringLiteral("Commentaar: "), this);
    auto* cl = new QVBoxLayout(cv);
    TxtComment = new QPlainTextEdit(cv);
    TxtComment->setObjectName(QStringLiteral("TxtComment"));
    ui::limitLength(TxtComment, 2000);
    cl->addWidget(TxtComment);
    CmdOK = button(this, "CmdOK", QStringLiteral("&OK"));
    CmdCancel = button(this, "CmdCancel", QStringLiteral("A&nnuleren"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(menu);
    l->addWidget(periode);
    l->addWidget(iv);
    l->addWidget(cv);
    l->addLayout(buttons);
    connect(CmdOK, &QPushButton::clicked, this, &FrmBTWintralisting::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this]() { unload(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this]() { unload(); });
}

// Puts the same default month in both fields, so the proposal is a one-month period. The masks are
// set before the texts, and the flag comes last so that a failed lookup is tried again at the next
// activation.
void FrmBTWintralisting::Form_Activate()
{
    if (activated_)
        return;
    try {
        qint32 id = 0;
        const QDate d = years::SetDefaultBoekmaand(id);
        for (QLineEdit* e : {TxtVanMaand, TxtTotMaand}) {
            e->setInputMask(monthMask());
            if (d.isValid())
                e->setText(vat::MaandTekst(d));
        }
        activated_ = true;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

void FrmBTWintralisting::CmdOK_Click()
{
    const auto van = vat::ReadMaand(TxtVanMaand->text());
    const auto tot = vat::ReadMaand(TxtTotMaand->text());
    if (!van || !tot) {
        ui::showError(QStringLiteral("CmdOK_Click"), 13, QStringLiteral("Van maand en tot maand: een geldige maand"));
        return;
    }
    // A listing normally covers one month or one quarter. January to March counts 3 and passes
    // silently; January to February counts 2 and brings up the message. It has only an OK button,
    // so it is a reminder and the window opens in either case.
    const int n = vat::AantalMaanden(*van, *tot);
    if (n != 1 && n != 3)
        ui::msgBox(QStringLiteral("Is geselecteerde BTW-periode correct ?"), ui::Buttons::OK, ui::Icon::Question,
                   QStringLiteral("Intracommunautaire listing"));
    auto* w = new FrmBTWintralisting1;
    lastWindow = w;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->mdteVanMaand = *van;
    w->mdteTotMaand = *tot;
    w->mblnIntervat = ChkIntervat->isChecked();
    w->mstrComment = TxtComment->toPlainText();
    w->mstrReferentieOntvangstbewijs = TxtReferentieOntvangstbewijs->text();
    // Unlike the yearly listing, this period window stays open afterwards, so another period can
    // be handled without reopening it.
    ui::showModal(w);
}

// ---------------------------------------------------------------------------------------------

QString FrmJaar::mstrJaar;
// Static, so the criteria outlive the prompt, which is gone by the time the caller reads them.
// They hold the text of the last confirmed prompt and are shared by every instance.
QString FrmMaandOfKwartaal::mstrMaand, FrmMaandOfKwartaal::mstrKwartaal, FrmMaandOfKwartaal::mstrJaar;

FrmJaar::FrmJaar(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmJaar"));
    setWindowTitle(QStringLiteral(" "));
    TxtJaar = edit(this, "TxtJaar", 4);
    CmdOK = button(this, "CmdOK", QStringLiteral("&OK"));
    CmdOK->setDefault(true);
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Jaar:"), this), 0, 0);
    l->addWidget(TxtJaar, 0, 1);
    l->addWidget(CmdOK, 1, 1);
    connect(CmdOK, &QPushButton::clicked, this, [this]() {
        // The text is stored before unload, and only here, so closing the window without OK leaves
        // the previous year in place.
        mstrJaar = TxtJaar->text();
        unload();
    });
    connect(TxtJaar, &QLineEdit::returnPressed, CmdOK, &QPushButton::click);
}

void FrmJaar::Form_Activate()
{
    // A dynamic property on the field serves as the "already filled" flag. It does not exist at
    // first, and a missing property reads as false, so the first activation fills the field.
    if (TxtJaar->property("gevuld").toBool())
        return;
    // Uses the year of the application's own date, or of today when that date is not set.
    TxtJaar->setText(QString::number((core::g.gdteDatum.isValid() ? core::g.gdteDatum : QDate::currentDate()).year()));
    TxtJaar->setProperty("gevuld", true);
}

FrmMaandOfKwartaal::FrmMaandOfKwartaal(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmMaandOfKwartaal"));
    setWindowTitle(QStringLiteral(" "));
    TxtMaand = edit(this, "TxtMaand", 2);
    TxtKwartaal = edit(this, "TxtKwartaal", 1);
    TxtJaar = edit(this, "TxtJaar", 4);
    CmdOK = button(this, "CmdOK", QStringLiteral("&OK"));
    CmdOK->setDefault(true);
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Maand:"), this), 0, 0);
    l->addWidget(TxtMaand, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("EN/OF kwartaal:"), this), 1, 0);
    l->addWidget(TxtKwartaal, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Jaar:"), this), 2, 0);
    l->addWidget(TxtJaar, 2, 1);
    l->addWidget(CmdOK, 3, 1);
    // Builds a check for a field that may stay empty, since the user can give a month, a quarter
    // or both. With a maximum of 12, "" and "7" pass while "0", "13" and "x" fail. The inner
    // lambda copies the pointer and the maximum, as it runs long after the constructor has ended.
    auto range = [](QLineEdit* e, int max) {
        return [e, max]() {
            const QString t = e->text().trimmed();
            bool ok = false;
            const int v = t.toInt(&ok);
            return t.isEmpty() || (ok && v >= 1 && v <= max);
        };
    };
    ui::onValidate(TxtMaand, range(TxtMaand, 12));
    ui::onValidate(TxtKwartaal, range(TxtKwartaal, 4));
    connect(CmdOK, &QPushButton::clicked, this, [this]() {
        // Both fields are checked before any static is written, so a refused entry leaves the
        // previous criteria whole instead of half replaced.
        if (!ui::runValidate(TxtMaand) || !ui::runValidate(TxtKwartaal))
            return;
        mstrMaand = TxtMaand->text();
        mstrKwartaal = TxtKwartaal->text();
        mstrJaar = TxtJaar->text();
        unload();
    });
}

void FrmMaandOfKwartaal::Form_Activate()
{
    if (TxtJaar->property("gevuld").toBool())
        return;
    const QDate d = core::g.gdteDatum.isValid() ? core::g.gdteDatum : QDate::currentDate();
    TxtMaand->setText(QString::number(d.month()));
    // Integer division turns the month into its quarter: May gives (5 - 1) / 3 + 1 = 2 and
    // December 11 / 3 + 1 = 4. Subtracting 1 first keeps March in quarter 1.
    TxtKwartaal->setText(QString::number((d.month() - 1) / 3 + 1));
    TxtJaar->setText(QString::number(d.year()));
    TxtJaar->setProperty("gevuld", true);
}

} // namespace vat::forms
