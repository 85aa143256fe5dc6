/*
 * Implements the two option dialogs that come before the account printouts. Each fills its
 * defaults on first activation, guarded by filled_, and OK copies the choices into a new report
 * window before showing it. In the larger dialog the period, list and range choices decide which
 * inputs are enabled, and OK reads those same states again to choose the window and its values.
 * The payment term is the exception: its validation looks up the key beforehand, and OK uses that
 * stored key instead of the typed text.
 */
#include "reports/accounts/Dialogs.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "parties/openitems/FrmAfdrukkenRekeningen3.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "reports/accounts/Viewers.h"
#include "reports/ledger/CostCentreChoice.h"
#include "reports/ledger/MonthField.h"
#include "reports/ledger/MonthText.h"
#include "years/Boekjaar.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace reports::accounts {

namespace {

const char* kGrey = "background-color: #C0C0C0;";

// Enables or disables a box together with its look; the empty style sheet brings back the normal
// appearance.
void setState(QLineEdit* e, bool enabled)
{
    e->setEnabled(enabled);
    e->setStyleSheet(enabled ? QString() : QString::fromLatin1(kGrey));
}

// A max of 0 leaves the length at Qt's default.
QLineEdit* box(const char* name, int max = 0)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    if (max > 0)
        e->setMaxLength(max);
    return e;
}

QComboBox* combo(const char* name, const QStringList& items)
{
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    return c;
}

// Throws for text that cannot be read as a whole number, which lets CmdOK_Click stop through its
// catch and report the error there.
qint32 wholeNumber(const QString& t)
{
    const std::optional<qint32> n = core::ReadWholeNumber(t);
    if (!n)
        throw db::Error(13, QStringLiteral("Typen komen niet overeen"));
    return *n;
}

} // namespace

QDate gEerste_Boekmaand(qint32 boekjarenID)
{
    try {
        db::Connection c(core::g.gstrConnection);
        // MIN over no rows still gives one row, holding NULL, so a year without months ends in the
        // invalid date and not in an error.
        const db::Value v = c.scalar(QStringLiteral("SELECT MIN(Boekmaand) FROM Boekmaanden WHERE BoekjarenID = ?"), {boekjarenID});
        return v.isNullOrEmpty() ? QDate() : v.toDate();
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("gEerste_Boekmaand"), e);
        return QDate();
    }
}

FrmAfdrukkenRekeningen0::FrmAfdrukkenRekeningen0(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmAfdrukkenRekeningen0"));
    auto* top = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    MnuAfsluiten = bar->addAction(QStringLiteral("&Afsluiten"));
    MnuAfsluiten->setObjectName(QStringLiteral("MnuAfsluiten"));
    top->setMenuBar(bar);

    auto* g = new QGridLayout;
    int row = 0;
    // Puts a caption and its field on the next grid row. It captures row by reference, so the
    // calls have to stay in display order.
    auto add = [&](const QString& label, QWidget* w, QWidget* second = nullptr) {
        g->addWidget(new QLabel(label), row, 0);
        g->addWidget(w, row, 1);
        if (second)
            g->addWidget(second, row, 2);
        ++row;
    };
    // The position of an item is its meaning: the handlers and CmdOK_Click treat index 1 as the
    // choice of a period.
    CmbPeriode = combo("CmbPeriode", {QStringLiteral("Volledige lijst"), QStringLiteral("Selectie op een bepaalde periode (maand)")});
    add(QStringLiteral("Periode:"), CmbPeriode);
    TxtTotMaand = box("TxtTotMaand");
    setupMonthField(TxtTotMaand);
    add(QStringLiteral("Tot maand:"), TxtTotMaand);
    // This row is built without add because its label is kept, to be greyed together with the
    // check box.
    LblInfo14 = new QLabel(QStringLiteral("Enkel openstaande die op heden niet zijn betaald:"));
    ChkVolledigNietbetaald = new QCheckBox;
    ChkVolledigNietbetaald->setObjectName(QStringLiteral("ChkVolledigNietbetaald"));
    g->addWidget(LblInfo14, row, 0);
    g->addWidget(ChkVolledigNietbetaald, row++, 1);
    // Index 0 is open accounts, 1 all accounts and 2 the mixed list. CmdOK_Click opens a different
    // window for 2, so reordering the items changes what gets printed.
    CmbSoortLijst = combo("CmbSoortLijst", {QStringLiteral("Openstaande rekeningen"), QStringLiteral("Alle rekeningen"),
                                            QStringLiteral("Openstaande van vorige boekjaren + alle rekeningen huidig boekjaar")});
    add(QStringLiteral("Soort lijst:"), CmbSoortLijst);
    cmbAfdruk = combo("cmbAfdruk", {QStringLiteral("Gedetailleerd"), QStringLiteral("Getotaliseerd")});
    add(QStringLiteral("Afdruk:"), cmbAfdruk);
    // Index 0, 1 and 2 choose the name, number and town boxes in CmbSortering_Change and in
    // CmdOK_Click.
    CmbSortering = combo("CmbSortering", {QStringLiteral("Naam"), QStringLiteral("Nummer"), QStringLiteral("Woonplaats")});
    add(QStringLiteral("Bereik op:"), CmbSortering);
    TxtVanNaam = box("TxtVanNaam", 50);
    TxtTotNaam = box("TxtTotNaam", 50);
    add(QStringLiteral("Van naam:"), TxtVanNaam);
    add(QStringLiteral("Tot naam:"), TxtTotNaam);
    TxtVanRefnr = box("TxtVanRefnr", 5);
    TxtTotRefnr = box("TxtTotRefnr", 5);
    add(QStringLiteral("Van nummer:"), TxtVanRefnr);
    add(QStringLiteral("Tot nummer:"), TxtTotRefnr);
    TxtVanWoonplaats = box("TxtVanWoonplaats", 50);
    TxtTotWoonplaats = box("TxtTotWoonplaats", 50);
    const QString tip = QStringLiteral("Structuur : postnr (+ 2 spaties + gemeente) of landcode + spatie + buitenlandse woonplaats");
    TxtVanWoonplaats->setToolTip(tip);
    TxtTotWoonplaats->setToolTip(tip);
    add(QStringLiteral("Van woonplaats:"), TxtVanWoonplaats);
    add(QStringLiteral("Tot woonplaats:"), TxtTotWoonplaats);
    top->addLayout(g);

    auto* sel = new QGroupBox(QStringLiteral(" Selectie op: "));
    auto* sg = new QGridLayout(sel);
    TxtBetalingsvoorwaarde = box("TxtBetalingsvoorwaarde");
    TxtGroep1 = box("TxtGroep1", 6);
    TxtGroep2 = box("TxtGroep2", 6);
    sg->addWidget(new QLabel(QStringLiteral("Betalingstermijn:")), 0, 0);
    sg->addWidget(TxtBetalingsvoorwaarde, 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("Groep1:")), 1, 0);
    sg->addWidget(TxtGroep1, 1, 1);
    sg->addWidget(new QLabel(QStringLiteral("Groep2:")), 2, 0);
    sg->addWidget(TxtGroep2, 2, 1);
    top->addWidget(sel);

    auto* buttons = new QHBoxLayout;
    CmdOK = new QPushButton(QStringLiteral("&OK"));
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"));
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    // Lets the user cancel while the payment term holds text that does not validate.
    ui::setCausesValidation(CmdCancel, false);
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    top->addLayout(buttons);

    // Matches the initial choices, name as range and the complete list, because the handlers that
    // normally set these states are not connected yet.
    setState(TxtVanRefnr, false);
    setState(TxtTotRefnr, false);
    setState(TxtVanWoonplaats, false);
    setState(TxtTotWoonplaats, false);
    ChkVolledigNietbetaald->setEnabled(false);
    LblInfo14->setEnabled(false);

    // The activated signal fires for a choice by the user, not for setCurrentIndex, so code that
    // sets the period has to call the handler itself. The range combo below uses
    // currentIndexChanged, which fires in both cases.
    connect(CmbPeriode, &QComboBox::activated, this, [this] { CmbPeriode_Click(); });
    connect(CmbSoortLijst, &QComboBox::activated, this, [this] { CmbSoortLijst_Click(); });
    connect(CmbSortering, &QComboBox::currentIndexChanged, this, [this] { CmbSortering_Change(); });
    ui::onValidate(TxtBetalingsvoorwaarde, [this] { return TxtBetalingsvoorwaarde_Validate(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
}

// Fills the defaults once per opening. Without the guard, coming back from a report window would
// wipe the choices made. The flag is set last, so a failed fill is tried again at the next
// activation.
void FrmAfdrukkenRekeningen0::Form_Activate()
{
    if (filled_)
        return;
    try {
        qint32 id = 0;
        showMonth(TxtTotMaand, years::SetDefaultBoekmaand(id));
        CmbSortering->setCurrentIndex(0);
        // Called directly because setCurrentIndex(0) emits nothing when the index is already 0.
        CmbSortering_Change();
        CmbSoortLijst->setCurrentIndex(0);
        cmbAfdruk->setCurrentIndex(0);
        TxtTotNaam->setText(QStringLiteral("Z"));
        TxtVanRefnr->setText(QStringLiteral("1"));
        // The largest number that fits the five characters of this box, so the default range runs
        // to the end.
        TxtTotRefnr->setText(QStringLiteral("99999"));
        CmbPeriode->setCurrentIndex(0);
        CmbPeriode_Click();
        // Comes after the handlers, as CmbSortering_Change moves the focus to the name box.
        CmdOK->setFocus();
        filled_ = true;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool FrmAfdrukkenRekeningen0::Form_Unload()
{
    // Makes the next activation after closing start from the defaults again.
    filled_ = false;
    return true;
}

// The check box is available just for a period combined with the list of open accounts. It is
// switched off first and on again in that one case. Disabling leaves its tick in place, which is
// why CmdOK_Click tests both states.
void FrmAfdrukkenRekeningen0::CmbPeriode_Click()
{
    ChkVolledigNietbetaald->setEnabled(false);
    LblInfo14->setEnabled(false);
    if (CmbPeriode->currentIndex() == 1) {
        // Enabled before the focus is set, since a disabled box cannot take it.
        setState(TxtTotMaand, true);
        TxtTotMaand->setFocus();
        if (CmbSoortLijst->currentIndex() == 0) {
            ChkVolledigNietbetaald->setEnabled(true);
            LblInfo14->setEnabled(true);
        }
    } else {
        setState(TxtTotMaand, false);
    }
}

// Applies the same condition as CmbPeriode_Click from the side of the list, so the order in which
// the two choices are made does not matter.
void FrmAfdrukkenRekeningen0::CmbSoortLijst_Click()
{
    const bool on = CmbSoortLijst->currentIndex() == 0 && CmbPeriode->currentIndex() == 1;
    ChkVolledigNietbetaald->setEnabled(on);
    LblInfo14->setEnabled(on);
}

void FrmAfdrukkenRekeningen0::CmbSortering_Change()
{
    const int i = CmbSortering->currentIndex();
    // Without a current item the lines below would disable the six boxes and aim the focus at the
    // town.
    if (i < 0)
        return;
    setState(TxtVanNaam, i == 0);
    setState(TxtTotNaam, i == 0);
    setState(TxtVanRefnr, i == 1);
    setState(TxtTotRefnr, i == 1);
    setState(TxtVanWoonplaats, i == 2);
    setState(TxtTotWoonplaats, i == 2);
    (i == 0 ? TxtVanNaam : i == 1 ? TxtVanRefnr : TxtVanWoonplaats)->setFocus();
}

// Translates the typed term into the key that CmdOK_Click passes on. An empty box is valid and
// gives key 0. An unknown term also gives 0, but returns false to refuse the input.
bool FrmAfdrukkenRekeningen0::TxtBetalingsvoorwaarde_Validate()
{
    const QString t = TxtBetalingsvoorwaarde->text();
    if (t.isEmpty()) {
        LblBetalingsvoorwaardenID = QStringLiteral("0");
        return true;
    }
    try {
        db::Connection c(core::g.gstrConnection);
        // The term is looked up in capitals, so typing "abc" searches for "ABC".
        const db::Value id = c.scalar(QStringLiteral("SELECT BetalingsvoorwaardenID FROM Betalingsvoorwaarden WHERE Betalingsvoorwaarde = ?"),
                                      {t.toUpper()});
        if (id.isNullOrEmpty()) {
            LblBetalingsvoorwaardenID = QStringLiteral("0");
            return false;
        }
        LblBetalingsvoorwaardenID = id.toString();
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("TxtBetalingsvoorwaarde_Validate"), e);
    }
    return true;
}

void FrmAfdrukkenRekeningen0::CmdOK_Click()
{
    const bool perMaand = CmbPeriode->currentIndex() == 1;
    // the masked field gives back its mask without the blanks, or the empty mask itself
    const QString maandText = TxtTotMaand->text();
    // A text without a single digit counts as empty too: "/" is empty, "03/2024" is not.
    const bool leeg = maandText == core::g.gstrMaandLeeg || !std::any_of(maandText.begin(), maandText.end(), [](QChar ch) { return ch.isDigit(); });
    if (perMaand && leeg) {
        ui::msgBox(QStringLiteral("Tot maand: niet leeg"), ui::Buttons::OK, ui::Icon::Information, QString());
        TxtTotMaand->setFocus();
        return;
    }
    try {
        // For the complete list the month box is ignored and the date stays invalid.
        const QDate maand = perMaand ? monthOf(TxtTotMaand->text()) : QDate();
        const int sortering = CmbSortering->currentIndex();
        // Collects the choices once for both kinds of window. Of the three ranges just the chosen
        // one is copied; the others keep their initial values.
        StatementMembers m;
        m.mintSortering = sortering;
        if (sortering == 0) {
            m.mstrVanNaam = TxtVanNaam->text();
            m.mstrTotNaam = TxtTotNaam->text();
        } else if (sortering == 1) {
            // A number that cannot be read throws here, before a window exists, so the dialog
            // stays as it was.
            m.mlngVanRefnr = wholeNumber(TxtVanRefnr->text());
            m.mlngTotRefnr = wholeNumber(TxtTotRefnr->text());
        } else {
            m.mstrVanWoonplaats = TxtVanWoonplaats->text();
            m.mstrTotWoonplaats = TxtTotWoonplaats->text();
        }
        m.mintAfdruk = cmbAfdruk->currentIndex();
        m.mblnVolledig = !perMaand;
        if (perMaand)
            m.mdteTotMaand = maand;
        m.mstrGroep1 = TxtGroep1->text();
        m.mstrGroep2 = TxtGroep2->text();
        m.mlngKlantenID = 0;
        m.mlngBetalingsvoorwaardenID = wholeNumber(LblBetalingsvoorwaardenID);
        const int soort = CmbSoortLijst->currentIndex();
        if (soort == 2) {
            // The unique_ptr keeps ownership until release, so an exception while the members are
            // being filled destroys the unfinished window.
            auto w = std::make_unique<FrmAfdrukkenRekeningen1New>();
            // Assigns just the StatementMembers part of the window; its own members follow
            // separately.
            static_cast<StatementMembers&>(*w) = m;
            // The date from which the accounts are listed in full. With a period it is the first
            // month of the year that month belongs to: for May in a year starting in January,
            // January. Otherwise it is the program's own first booking month.
            w->mdteEerste_volledige_maand = perMaand ? gEerste_Boekmaand(years::Tot_welk_boekjaar_behoort_Maand(maand))
                                                     : core::g.gdteEersteBoekmaand;
            w->mintKlantOfLeverancier = mintKlantOfLeverancier;
            last_ = ui::showNew(w.release());
            return;
        }
        // This window gets its values one by one, so a member added to StatementMembers does not
        // reach it unless it is also copied here.
        auto w = std::make_unique<parties::openitems::FrmAfdrukkenRekeningen3>();
        w->mintSortering = m.mintSortering;
        w->mstrVanNaam = m.mstrVanNaam;
        w->mstrTotNaam = m.mstrTotNaam;
        w->mlngVanRefnr = m.mlngVanRefnr;
        w->mlngTotRefnr = m.mlngTotRefnr;
        w->mstrVanWoonplaats = m.mstrVanWoonplaats;
        w->mstrTotWoonplaats = m.mstrTotWoonplaats;
        // List 2 has already returned above, so this separates open accounts (0, true) from all
        // accounts (1, false).
        w->mblnOpenstaand = soort == 0;
        w->mintSoortLijst = soort;
        w->mintAfdruk = m.mintAfdruk;
        w->mblnVolledig = m.mblnVolledig;
        w->mdteTotMaand = m.mdteTotMaand;
        w->mstrGroep1 = m.mstrGroep1;
        w->mstrGroep2 = m.mstrGroep2;
        w->mintKlantOfLeverancier = mintKlantOfLeverancier;
        w->mlngKlantenID = 0;
        w->mlngBetalingsvoorwaardenID = m.mlngBetalingsvoorwaardenID;
        // The box can be enabled just with a period chosen, so mblnVolledig arrives here as false
        // and is turned to true. The chosen month still goes along in mdteTotMaand.
        if (ChkVolledigNietbetaald->isEnabled() && ChkVolledigNietbetaald->isChecked()) {
            w->mblnVolledig = true;
            w->mblnVolledigNietbetaald = true;
        }
        last_ = ui::showNew(w.release());
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
    }
}

FrmAfdrukkenRekeningenOpstaandPerKostenPlaats0::FrmAfdrukkenRekeningenOpstaandPerKostenPlaats0(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmAfdrukkenRekeningenOpstaandPerKostenPlaats0"));
    setWindowTitle(QStringLiteral("Openstaande rekeningen per kostenplaats"));
    auto* top = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    MnuAfsluiten = bar->addAction(QStringLiteral("&Afsluiten"));
    top->setMenuBar(bar);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Kostenplaats:")));
    CmbKostenplaats = new QComboBox;
    CmbKostenplaats->setObjectName(QStringLiteral("CmbKostenplaats"));
    CmbKostenplaats->setMinimumContentsLength(30);
    row->addWidget(CmbKostenplaats, 1);
    top->addLayout(row);
    auto* buttons = new QHBoxLayout;
    CmdOK = new QPushButton(QStringLiteral("&OK"));
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"));
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    top->addLayout(buttons);
    StatusBar1 = new QStatusBar(this);
    top->addWidget(StatusBar1);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
}

// Loads the cost centres once per opening. When the list cannot be filled, filled_ stays false and
// the next activation tries again.
void FrmAfdrukkenRekeningenOpstaandPerKostenPlaats0::Form_Activate()
{
    if (filled_)
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        if (!reports::fillCostCentreChoice(c, CmbKostenplaats, StatusBar1, CmdOK, CmdCancel))
            return;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    filled_ = true;
    CmdOK->setFocus();
}

bool FrmAfdrukkenRekeningenOpstaandPerKostenPlaats0::Form_Unload()
{
    filled_ = false;
    return true;
}

void FrmAfdrukkenRekeningenOpstaandPerKostenPlaats0::CmdOK_Click()
{
    // With no cost centre selected, as in an empty list, OK does nothing.
    if (CmbKostenplaats->currentIndex() < 0)
        return;
    auto* w = new FrmAfdrukkenRekeningenOpstaandPerKostenPlaats1;
    w->mintKlantOfLeverancier = mintKlantOfLeverancier;
    // The key travels as the data of the combo item, so the displayed text plays no part in the
    // choice.
    w->mlngKostenplaatsenID = qint32(CmbKostenplaats->currentData().toLongLong());
    last_ = ui::showNew(w);
}

} // namespace reports::accounts
