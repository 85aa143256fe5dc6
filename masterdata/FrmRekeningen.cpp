/*
 * Runs the window with the chart of accounts: a list beside the fields of its current account,
 * used for upkeep and for picking an account. The record set Rs is the centre:
 * RefreshList_by_Rekeningnr fills it, model_ shows it in the grid, showRow copies its current row
 * to the fields and stashEdits copies typed text back. shown_ holds the fields as last loaded or
 * stashed, so a difference from it means unsaved input. Hidden labels carry the ids behind the
 * visible codes and have to change together with them. Saves and deletes go through the rekeningen
 * functions and are followed by a reload.
 */
#include "masterdata/FrmRekeningen.h"

#include "platform/ui/ListEditWindow.h"

#include "core/Checks.h"
#include "core/Connections.h"
#include "platform/ui/Errors.h"
#include "core/Globals.h"
#include "masterdata/FrmRekeningGroepen.h"
#include "masterdata/FrmRekeningKlassen.h"
#include "masterdata/FrmRekeningSubgroepen.h"
#include "masterdata/FrmRekeningenAfdrukken.h"
#include "masterdata/VatPick.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Picker.h"
#include "platform/ui/RecordsetModel.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace masterdata {

namespace {

// An inch has 1440 twips, so 15 to the pixel fits 96 pixels an inch.
constexpr int kTwipsPerPixel = 15;

// Null and empty values both give an empty text, so showRow can pass the result straight to a
// field or label.
QString valueText(const db::Value& v)
{
    return v.isNullOrEmpty() ? QString() : v.toString();
}

// A missing percentage stays empty instead of turning into 0, which keeps "not filled in" apart
// from zero percent on the screen and in the save checks.
QString numberText(const db::Value& v)
{
    return v.isNullOrEmpty() ? QString() : core::NumberText(v.toDouble());
}

// Turns the text of a hidden id label back into a key for the list. Text that Check_Long rejects
// becomes null, not 0, so no account ends up pointing at a row with key 0.
db::Value idValue(const QString& label)
{
    return core::Check_Long(db::Value(label)) ? db::Value(db::Value(label).toLong()) : db::Value::null();
}

// The conversion reads the local copy that went through Check_Double, not the argument itself.
// Text that fails the check is kept as null.
db::Value doubleValue(const QString& text)
{
    QString t = text;
    return core::Check_Double(t) ? db::Value(core::cDouble(db::Value(t))) : db::Value::null();
}

// Accepts Return and the keypad's Enter without Shift, Ctrl or Alt. The modifiers are tested one
// by one because Qt marks the keypad key with a modifier of its own, which must not count as a
// refusal.
bool plainEnter(int key, Qt::KeyboardModifiers mods)
{
    return (key == Qt::Key_Return || key == Qt::Key_Enter) &&
           !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

FrmRekeningen::FrmRekeningen(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmRekeningen"));
    setWindowTitle(QStringLiteral("Rekeningstelsel"));
    buildUi();
    // guard_ learns from these callbacks whether anything is unsaved and how to write it.
    // Form_Activate asks it before a reload and Form_Unload before closing, so a new kind of
    // unsaved input has to be added to anythingPending and savePending.
    guard_.owner = this;
    guard_.pending = [this] { return anythingPending(); };
    guard_.save = [this] { return savePending(); };
}

FrmRekeningen::~FrmRekeningen() = default;

// Runs the accounts window as a modal picker and copies its outputs into an AccountChoice. The
// result is empty when the window closed without a choice.
std::optional<AccountChoice> pickAccount(const AccountPick& r)
{
    return ui::Picker<AccountPick, AccountChoice>::run(r, [](const AccountPick& r) -> std::optional<AccountChoice> {
        // A window of its own: the accounts window itself picks a private-use account.
        FrmRekeningen f;
        // Comes before the next line on purpose: setKiesVisible runs loadReset, which sets
        // mblnWeigerenRekeningnrs to false. The other way round the caller's refusal of journal
        // accounts would be wiped. Form_Load does not repeat the reset, since loadReset works once
        // per opening.
        f.setKiesVisible(true);
        f.mblnWeigerenRekeningnrs = r.refuseJournalAccounts;
        f.gs_PartOfRekeningnr(r.start);
        ui::showModal(&f);
        // Keys of real accounts are not 0, so 0 stands for a window closed without "Kies" or a
        // number that was refused.
        if (f.mlngRekeningenID == 0)
            return std::nullopt;
        // The braces fill AccountChoice by position: an added or moved member there needs the same
        // change here.
        return AccountChoice{f.mlngRekeningenID,      f.mstrRekeningnr,      f.mstrOmschrijving,
                             f.mvarBTWcodes_VerkoopID, f.mstrBTWcode_Verkoop, f.mvarBTWsysteem_InkoopID,
                             f.mstrBTWsysteemCode,     f.mvarBTWcodes_InkoopID, f.mstrBTWcode_Inkoop,
                             f.mblnAlert};
    });
}

FrmRekeningen& FrmRekeningen::shared()
{
    return ui::sharedForm<FrmRekeningen>();
}

// Called once, by the constructor. The widgets are made first, because the layouts, the tab order
// and the connections further down use their pointers.
void FrmRekeningen::buildUi()
{
    MenuBar1 = new QMenuBar(this);
    MnuAfsluiten = MenuBar1->addAction(QStringLiteral("&Afsluiten"));
    MnuRefresh = MenuBar1->addAction(QStringLiteral("&Refresh"));
    MnuZoeken = MenuBar1->addAction(QStringLiteral("&Zoeken"));
    MnuAfdrukken = MenuBar1->addAction(QStringLiteral("Af&drukken"));
    MnuKlassen = MenuBar1->addMenu(QStringLiteral("K&lassen"));
    PdMnuKlassen = MnuKlassen->addAction(QStringLiteral("&Klassen"));
    PdMnuGroepen = MnuKlassen->addAction(QStringLiteral("&Groepen"));
    PdMnuSubgroepen = MnuKlassen->addAction(QStringLiteral("&Subgroepen"));
    MnuFilter = MenuBar1->addMenu(QStringLiteral("&Filter"));
    MnuFilterPlaatsen = MnuFilter->addAction(QStringLiteral("&Plaatsen filter"));
    MnuFilterWeghalen = MnuFilter->addAction(QStringLiteral("&Weghalen filter"));

    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setMinimumWidth(440);
    model_ = new ui::RecordsetModel(this);

    // A length of 0 leaves Qt's own limit in place, as for the two percentages and the private-use
    // account.
    auto line = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    // Labels made with visible = false are storage, not display: they hold the ids of the class,
    // group, subgroup, VAT codes and private-use account, which fields() reads back as text.
    auto label = [this](const char* name, bool visible = true) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setVisible(visible);
        return l;
    };
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto caption = [this](const QString& text) { return new QLabel(text, this); };

    TxtRekeningnr = line("TxtRekeningnr", 8);
    // room for the longest number, or the field scrolls and shows only its tail
    TxtRekeningnr->setMinimumWidth(TxtRekeningnr->fontMetrics().horizontalAdvance(QString(10, QLatin1Char('0'))) + 12);
    TxtOmschrijving = line("TxtOmschrijving", 50);
    TxtDomein = line("TxtDomein", 1);
    Label1 = caption(QStringLiteral("( 0 = niet van toepassing, 1 = verkoop, 2 = inkoop )"));
    ChkAlert = new QCheckBox(this);
    ChkAlert->setObjectName(QStringLiteral("ChkAlert"));
    LblRekeningKlasse = label("LblRekeningKlasse");
    LblRekeningGroep = label("LblRekeningGroep");
    LblRekeningSubgroep = label("LblRekeningSubgroep");
    LblRekeningKlassenID = label("LblRekeningKlassenID", false);
    LblRekeningGroepenID = label("LblRekeningGroepenID", false);
    LblRekeningSubgroepenID = label("LblRekeningSubgroepenID", false);
    TxtBTWcode_Verkoop = line("TxtBTWcode_Verkoop", 2);
    CmdKiesBTWcode_Verkoop = button("CmdKiesBTWcode_Verkoop", QStringLiteral("Kies BTW-code (F6)"));
    LblBTWcodes_VerkoopID = label("LblBTWcodes_VerkoopID", false);
    TxtBTWcode_Inkoop = line("TxtBTWcode_Inkoop", 2);
    CmdKiesBTWcode_Inkoop = button("CmdKiesBTWcode_Inkoop", QStringLiteral("Kies BTW-code (F6)"));
    TxtBTWsysteemCode = line("TxtBTWsysteemCode", 2);
    CmdKiesCode = button("CmdKiesCode", QStringLiteral("Kies BTW-stelsel (F6)"));
    TxtPercent_Aftrekbaar = line("TxtPercent_Aftrekbaar", 0);
    TxtPrivePercent = line("TxtPrivePercent", 0);
    TxtRekeningenIDPrive = line("TxtRekeningenIDPrive", 0);
    CmdKiesRekeningnr = button("CmdKiesRekeningnr", QStringLiteral("Kies rekeningnr (F6)"));
    LblBTWcodes_InkoopID = label("LblBTWcodes_InkoopID", false);
    LblBTWsysteem_InkoopID = label("LblBTWsysteem_InkoopID", false);
    LblRekeningenIDPrive = label("LblRekeningenIDPrive", false);
    TxtRooster_Factuur = line("TxtRooster_Factuur", 4);
    TxtRooster_Creditnota = line("TxtRooster_Creditnota", 4);
    CmdKies = button("CmdKies", QStringLiteral("&Kies"));
    CmdOpslaan = button("CmdOpslaan", QStringLiteral("&Opslaan"));
    CmdVerwijderen = button("CmdVerwijderen", QStringLiteral("&Verwijderen"));
    CmdNieuw = button("CmdNieuw", QStringLiteral("&Nieuw"));
    // The button belongs to picking, so it stays hidden until a caller asks for it with
    // setKiesVisible. Enter and a double click in the list test the same state.
    CmdKies->setVisible(false);
    StatusBar1 = new QStatusBar(this);

    Frame1 = new QGroupBox(this);
    Frame2 = new QGroupBox(Frame1);
    Frame3 = new QGroupBox(Frame1);
    Frame4 = new QGroupBox(Frame1);
    Frame5 = new QGroupBox(Frame1);
    // The fields were created as children of the form; adding them to a box's layout makes them
    // children of that box. The hidden id labels are in no layout and stay with the form.
    auto* g2 = new QGridLayout(Frame2);
    g2->addWidget(caption(QStringLiteral("Rekeningnr:")), 0, 0);
    g2->addWidget(TxtRekeningnr, 0, 1);
    g2->addWidget(caption(QStringLiteral("Omschrijving:")), 1, 0);
    g2->addWidget(TxtOmschrijving, 1, 1, 1, 3);
    g2->addWidget(caption(QStringLiteral("Domein v/d rekening:")), 2, 0);
    g2->addWidget(TxtDomein, 2, 1);
    g2->addWidget(Label1, 2, 2, 1, 2);
    g2->addWidget(caption(QStringLiteral("Verwittigen bij verkeerd gebruik ?")), 3, 0);
    g2->addWidget(ChkAlert, 3, 1);
    auto* levels = new QHBoxLayout;
    levels->addWidget(caption(QStringLiteral("Klasse:")));
    levels->addWidget(LblRekeningKlasse);
    levels->addWidget(caption(QStringLiteral("Groep:")));
    levels->addWidget(LblRekeningGroep);
    levels->addWidget(caption(QStringLiteral("Subgroep:")));
    levels->addWidget(LblRekeningSubgroep);
    levels->addStretch(1);
    g2->addLayout(levels, 4, 0, 1, 4);
    auto* g3 = new QGridLayout(Frame3);
    g3->addWidget(caption(QStringLiteral("BTW-code verkoop:")), 0, 0);
    g3->addWidget(TxtBTWcode_Verkoop, 0, 1);
    g3->addWidget(CmdKiesBTWcode_Verkoop, 0, 2);
    auto* g4 = new QGridLayout(Frame4);
    g4->addWidget(caption(QStringLiteral("BTW-code inkoop:")), 0, 0);
    g4->addWidget(TxtBTWcode_Inkoop, 0, 1);
    g4->addWidget(CmdKiesBTWcode_Inkoop, 0, 2);
    g4->addWidget(caption(QStringLiteral("BTW stelsel-code inkoop:")), 1, 0);
    g4->addWidget(TxtBTWsysteemCode, 1, 1);
    g4->addWidget(CmdKiesCode, 1, 2);
    g4->addWidget(caption(QStringLiteral("BTW-aftrekbaarheid:")), 2, 0);
    g4->addWidget(TxtPercent_Aftrekbaar, 2, 1);
    g4->addWidget(caption(QStringLiteral("%")), 2, 2);
    g4->addWidget(caption(QStringLiteral("Privé-gebruik:")), 3, 0);
    g4->addWidget(TxtPrivePercent, 3, 1);
    g4->addWidget(caption(QStringLiteral("%")), 3, 2);
    g4->addWidget(caption(QStringLiteral("Rekeningnr voor privé-gebruik:")), 4, 0);
    g4->addWidget(TxtRekeningenIDPrive, 4, 1);
    g4->addWidget(CmdKiesRekeningnr, 4, 2);
    auto* g5 = new QGridLayout(Frame5);
    g5->addWidget(caption(QStringLiteral("Rooster factuur:")), 0, 0);
    g5->addWidget(TxtRooster_Factuur, 0, 1);
    g5->addWidget(caption(QStringLiteral("Rooster creditnota:")), 1, 0);
    g5->addWidget(TxtRooster_Creditnota, 1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdKies, CmdOpslaan, CmdVerwijderen, CmdNieuw})
        buttons->addWidget(b);
    auto* g1 = new QVBoxLayout(Frame1);
    for (QGroupBox* f : {Frame2, Frame3, Frame4, Frame5})
        g1->addWidget(f);
    g1->addLayout(buttons);
    g1->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addWidget(DataGrid1, 1);
    body->addWidget(Frame1);
    auto* top = new QVBoxLayout(this);
    top->setMenuBar(MenuBar1);
    top->addLayout(body, 1);
    top->addWidget(StatusBar1);
    resize(1000, 640);

    // Tab order: "&Kies" before the number, then the fields, the buttons and the "Kies" buttons.
    QWidget* order[] = {CmdKies, TxtRekeningnr, TxtOmschrijving, TxtDomein, ChkAlert, TxtBTWcode_Verkoop,
                        TxtBTWsysteemCode, TxtBTWcode_Inkoop, TxtPercent_Aftrekbaar, TxtPrivePercent,
                        TxtRekeningenIDPrive, TxtRooster_Factuur, TxtRooster_Creditnota, CmdNieuw, CmdVerwijderen,
                        CmdOpslaan, CmdKiesBTWcode_Verkoop, CmdKiesCode, CmdKiesBTWcode_Inkoop, CmdKiesRekeningnr};
    // Links neighbours pairwise: the 20 widgets of the array give 19 calls. A widget left out of
    // the array keeps its place from creation.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(MnuAfsluiten, &QAction::triggered, this, [this] { MnuAfsluiten_Click(); });
    connect(MnuRefresh, &QAction::triggered, this, [this] { MnuRefresh_Click(); });
    connect(MnuZoeken, &QAction::triggered, this, [this] { MnuZoeken_Click(); });
    connect(MnuAfdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
    connect(PdMnuKlassen, &QAction::triggered, this, [this] { PdMnuKlassen_Click(); });
    connect(PdMnuGroepen, &QAction::triggered, this, [this] { PdMnuGroepen_Click(); });
    connect(PdMnuSubgroepen, &QAction::triggered, this, [this] { PdMnuSubgroepen_Click(); });
    connect(MnuFilterPlaatsen, &QAction::triggered, this, [this] { MnuFilterPlaatsen_Click(); });
    connect(MnuFilterWeghalen, &QAction::triggered, this, [this] { MnuFilterWeghalen_Click(); });
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdKiesBTWcode_Verkoop, &QPushButton::clicked, this, [this] { CmdKiesBTWcode_Verkoop_Click(); });
    connect(CmdKiesBTWcode_Inkoop, &QPushButton::clicked, this, [this] { CmdKiesBTWcode_Inkoop_Click(); });
    connect(CmdKiesCode, &QPushButton::clicked, this, [this] { CmdKiesCode_Click(); });
    connect(CmdKiesRekeningnr, &QPushButton::clicked, this, [this] { CmdKiesRekeningnr_Click(); });
    connect(DataGrid1, &QTableView::doubleClicked, this, [this] { DataGrid1_DblClick(); });

    // Changed marks: every change of the text, whoever makes it.
    connect(TxtRekeningnr, &QLineEdit::textChanged, this, [this] { markRekeningnr_ = true; });
    // These three marks tell lookupCode whether a code needs looking up. Loading a row sets them
    // as well, since setText fires textChanged, but eventFilter clears a mark when its field gets
    // the focus, so tabbing through an untouched code costs no query.
    connect(TxtBTWcode_Verkoop, &QLineEdit::textChanged, this, [this] { markVerkoop_ = true; });
    connect(TxtBTWcode_Inkoop, &QLineEdit::textChanged, this, [this] { markInkoop_ = true; });
    connect(TxtBTWsysteemCode, &QLineEdit::textChanged, this, [this] { markSysteem_ = true; });
    // eventFilter tells just these five widgets apart; a new case there needs its widget in this
    // list.
    for (QWidget* w : {static_cast<QWidget*>(TxtRekeningnr), static_cast<QWidget*>(TxtBTWcode_Verkoop),
                       static_cast<QWidget*>(TxtBTWcode_Inkoop), static_cast<QWidget*>(TxtBTWsysteemCode),
                       static_cast<QWidget*>(DataGrid1)})
        w->installEventFilter(this);

    // A validator returns true to let the focus go and false to hold it. While a filter is being
    // entered the validators accept anything, because the fields then hold search text.
    ui::onValidate(TxtRekeningnr, [this] { return TxtRekeningnr_Validate(); });
    ui::onValidate(TxtBTWcode_Verkoop, [this] { return TxtBTWcode_Verkoop_Validate(); });
    ui::onValidate(TxtBTWcode_Inkoop, [this] { return TxtBTWcode_Inkoop_Validate(); });
    ui::onValidate(TxtBTWsysteemCode, [this] { return TxtBTWsysteemCode_Validate(); });
    ui::onValidate(TxtDomein, [this] { return TxtDomein_Validate(); });
    ui::onValidate(TxtPercent_Aftrekbaar, [this] { return TxtPercent_Aftrekbaar_Validate(); });
    ui::onValidate(TxtRekeningenIDPrive, [this] { return TxtRekeningenIDPrive_Validate(); });

    // w is captured by value, so each handler keeps its own field after the loop has moved on.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtRekeningnr, TxtOmschrijving, TxtDomein, ChkAlert,
                                                      TxtBTWcode_Verkoop, TxtBTWsysteemCode, TxtBTWcode_Inkoop,
                                                      TxtPercent_Aftrekbaar, TxtPrivePercent, TxtRekeningenIDPrive,
                                                      TxtRooster_Factuur, TxtRooster_Creditnota})
        ui::onKey(w, [this, w](int key, Qt::KeyboardModifiers mods) { return fieldKey(w, key, mods); });
    // In the list, Enter stands for "Kies", but just when that button is shown and enabled;
    // otherwise the grid handles the key itself. During filter entry the key goes to fieldKey as
    // it does from the fields.
    ui::onKey(DataGrid1, [this](int key, Qt::KeyboardModifiers mods) {
        if (mblnFilterPlaatsen)
            return fieldKey(DataGrid1, key, mods);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && isKiesVisible() && CmdKies->isEnabled()) {
            CmdKies_Click();
            return true;
        }
        return false;
    });
}

// Watches for the focus arriving, to start a fresh change mark for the VAT codes and to steer the
// step after the account number. The event itself is passed on to the base class in each case.
bool FrmRekeningen::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (obj == TxtRekeningnr)
            mblnNaRekeningnr = true;
        else if (obj == TxtBTWcode_Verkoop)
            markVerkoop_ = false;
        else if (obj == TxtBTWcode_Inkoop)
            markInkoop_ = false;
        else if (obj == TxtBTWsysteemCode)
            markSysteem_ = false;
        else if (obj == DataGrid1 && mblnNaRekeningnr) {
            // After the number, Tab or a click goes on to the description first.
            mblnNaRekeningnr = false;
            // The flag is already spent here, so the next time the list gets the focus it keeps
            // it.
            TxtOmschrijving->setFocus();
        }
    }
    return ui::Form::eventFilter(obj, e);
}

// ---- Lifecycle -----------------------------------------------------------------------

void FrmRekeningen::loadReset()
{
    // Clears the settings and outputs of an earlier opening, once per opening. The flag lets a
    // caller set options before the window is shown: the later call from Form_Load then leaves
    // them alone. Form_Unload lowers the flag again.
    if (loadResetDone_)
        return;
    loadResetDone_ = true;
    mblnWeigerenRekeningnrs = false;
    mlngRekeningenID = 0;
    mstrRekeningnr.clear();
    mstrOmschrijving.clear();
}

// Starts a new opening as a side effect, so it must be the first thing a caller sets; options set
// earlier are lost in loadReset.
void FrmRekeningen::setKiesVisible(bool visible)
{
    loadReset();
    CmdKies->setVisible(visible);
}

// Uses isHidden because isVisible is also false while the window itself is not shown yet. This way
// the answer follows setKiesVisible alone.
bool FrmRekeningen::isKiesVisible() const
{
    return !CmdKies->isHidden();
}

void FrmRekeningen::Form_Load()
{
    loadReset();
}

// Loads the list at the first activation and again when openCodeWindow has lowered mblnGeladen.
// With a list already open, guard_ has to agree first; if it does not, the flag stays low and the
// next activation tries again.
void FrmRekeningen::Form_Activate()
{
    try {
        // Replaces the limit of 8 set in buildUi by the account-number length of the global
        // settings, at each activation.
        TxtRekeningnr->setMaxLength(core::g.gintLengteRekeningnr);
        // Coming back from a class window re-reads the list, but never over what is being typed.
        if (!mblnGeladen && !(Rs.isOpen() && !guard_.mayReload())) {
            // Raised before the reload, so that an activation arriving while it runs does not
            // start a second one.
            mblnGeladen = true;
            mlngRekeningenID = 0;
            RefreshList_by_Rekeningnr();
        }
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

// Returns false to keep the window open. Once closing goes ahead, the list, the filter and the
// flags return to their starting state, because the same object can be opened again.
bool FrmRekeningen::Form_Unload()
{
    try {
        if (!guard_.mayClose())
            return false;                  // the save failed: the window stays open with what was typed
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Unload"), e);
    }
    // The grid lets go of the model before the record set behind it is closed.
    unbindGrid();
    Rs.close();
    mblnNieuw = false;
    mblnFilterPlaatsen = false;
    // A filter does not outlive the window: the next opening starts with the full list. The status
    // bar is refreshed after both filter members are reset, as showFilterState reads them.
    mstrWhere = {};
    showFilterState();
    mblnGeladen = false;
    // Lets the next opening run loadReset again, and with the lowered mblnGeladen also a fresh
    // read of the list.
    loadResetDone_ = false;
    return true;
}

// Three places can hold unsaved input: a new account being entered, fields that differ from
// shown_, and edits stashed earlier in other rows of the list.
bool FrmRekeningen::anythingPending() const
{
    return mblnNieuw || fieldsDirty() || (Rs.isOpen() && Rs.hasPendingChanges());
}

// Writes every account with edits: the one shown and those left for another row, all checked
// before any is written. False when a check or a write failed.
bool FrmRekeningen::savePending()
{
    // Brings the fields on screen into the list first, so that the loop below finds them there
    // like any other edited row. The force matters for a new account, which is stored even if its
    // fields equal shown_.
    if (fieldsDirty() || mblnNieuw)
        stashEdits(true);
    if (!Rs.isOpen() || !Rs.hasPendingChanges())
        return true;
    // Holds one edited account as text, apart from the record set, so that checking and writing
    // are two separate passes.
    struct Pending {
        RekeningFields f;
        bool isNew;
        qint64 key;
    };
    QVector<Pending> rows;
    // The loop walks a clone, so Rs keeps its current row and the fields keep matching it.
    // Clearing the clone's filter brings in edited rows that a filter would hide.
    db::Recordset c = Rs.clone();
    c.setFilter({});
    for (c.moveFirst(); c.recordCount() > 0 && !c.eof(); c.moveNext()) {
        // Rows without edits are passed over; a list of 300 accounts with 2 changed gives 2
        // entries in rows.
        if (c.status() != db::RowStatus::Modified && c.status() != db::RowStatus::New)
            continue;
        RekeningFields f;
        f.Rekeningnr = valueText(c.value("Rekeningnr"));
        f.Omschrijving = valueText(c.value("Omschrijving"));
        f.RekeningKlassenID = valueText(c.value("RekeningKlassenID"));
        f.RekeningGroepenID = valueText(c.value("RekeningGroepenID"));
        f.RekeningSubgroepenID = valueText(c.value("RekeningSubgroepenID"));
        f.Domein = valueText(c.value("Domein"));
        f.Alert = c.value("Alert").toBool();
        f.BTWcodes_VerkoopID = valueText(c.value("BTWcodes_VerkoopID"));
        f.BTWsysteem_InkoopID = valueText(c.value("BTWsysteem_InkoopID"));
        f.BTWcodes_InkoopID = valueText(c.value("BTWcodes_InkoopID"));
        f.Percent_Aftrekbaar = numberText(c.value("Percent_Aftrekbaar"));
        f.PrivePercent = numberText(c.value("PrivePercent"));
        f.RekeningenIDPrive = valueText(c.value("RekeningenIDPrive"));
        f.Rooster_Factuur = valueText(c.value("Rooster_Factuur"));
        f.Rooster_Creditnota = valueText(c.value("Rooster_Creditnota"));
        const bool isNew = c.status() == db::RowStatus::New;
        // A new row has no stored key to read yet, so 0 is passed along with isNew.
        rows.push_back({f, isNew, isNew ? 0 : c.value("RekeningenID").toLong()});
    }
    // Goes through the messages of all collected accounts before giving up, so the user sees
    // everything that needs correcting in one go.
    bool ok = true;
    for (const Pending& p : rows)
        for (const QString& m : rekeningen::saveMessages(p.f)) {
            ui::msgBox(m, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
            ok = false;
        }
    if (!ok)
        return false;
    // All or none: a refusal of the third account leaves the first two unwritten too.
    try {
        db::Connection cnn = core::OpenDossier();
        db::Transaction t(cnn);
        for (const Pending& p : rows)
            rekeningen::save(cnn, p.f, p.isNew, p.key);
        t.commit();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    return true;
}

// ---- The list ------------------------------------------------------------------------

void FrmRekeningen::RefreshList_by_Rekeningnr()
{
    // Reads the list again under the present filter and shows an account: the one matched by the
    // start number if there is one, else the first. Callers that want another account call
    // moveToKey afterwards. Edits still in the old Rs do not carry over to the new one.
    try {
        mblnNieuw = false;
        // The grid is detached before Rs is replaced, so it does not draw from the old list during
        // the read. bindGrid connects it to the new one.
        unbindGrid();
        Rs = rekeningen::readList(mstrWhere);
        bindGrid();
        // The class tables are read along with the list, because TxtRekeningnr_Validate classifies
        // numbers against this copy and not against the database.
        GetKlassen();
        if (!mstrPartOfRekeningnr.isEmpty() && Rs.recordCount() > 0) {
            Rs.moveFirst();
            // find leaves no usable position when nothing matches, so the first account is taken
            // instead.
            if (!Rs.find(rekeningen::startCriterion(mstrPartOfRekeningnr)))
                Rs.moveFirst();
        } else if (Rs.recordCount() > 0) {
            Rs.moveFirst();
        }
        FormatDataGrid1();
        // The fields follow the list first and the grid selection second; EnableRekeningVelden
        // comes last because it reads both the current row and the text of the fields.
        showRow();
        syncGridToList();
        EnableRekeningVelden();
        // With no account to show, the window goes straight to entering a new one.
        if (Rs.recordCount() == 0)
            CmdNieuw_Click();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("RefreshList_by_Rekeningnr"), e);
    }
}

// If the read throws, the assignment does not take place and Klassen keeps the tables it had.
void FrmRekeningen::GetKlassen()
{
    try {
        Klassen = rekeningen::readClassTables();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("GetKlassen"), e);
    }
}

void FrmRekeningen::FormatDataGrid1()
{
    if (!DataGrid1->model())
        return;
    // Each column at least as wide as its heading.
    const QFontMetrics header = DataGrid1->horizontalHeader()->fontMetrics();
    // Widths for number and description: 1000 / 15 gives 66 pixels and 5000 / 15 gives 333. A
    // heading wider than that, with 20 pixels to spare, wins.
    const int twips[] = {1000, 5000};
    for (int i = 0; i < 2 && i < DataGrid1->model()->columnCount(); ++i) {
        const QString heading = DataGrid1->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        DataGrid1->setColumnWidth(i, std::max(twips[i] / kTwipsPerPixel, header.horizontalAdvance(heading) + 20));
    }
}

// Hands the present list to the model and attaches the grid if it is not attached yet.
void FrmRekeningen::bindGrid()
{
    model_->setRecordset(Rs, {{QStringLiteral("Rekeningnr"), QStringLiteral("Rekeningnr")},
                              {QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving")}});
    // Qt gives a view a new selection model when its model is set, so the signal has to be
    // connected after each attachment. Testing for model_ first prevents a second connection,
    // which would run onGridRowChanged twice.
    if (DataGrid1->model() != model_) {
        ui::setupGrid(DataGrid1, model_);
        connect(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { onGridRowChanged(); });
    }
}

// Disconnects from the selection model before taking the model away, so that clearing the grid
// does not count as a change of account.
void FrmRekeningen::unbindGrid()
{
    if (DataGrid1->model() == model_) {
        DataGrid1->selectionModel()->disconnect(this);
        DataGrid1->setModel(nullptr);
    }
}

// Moves the selection in the grid to the current row of Rs; onGridRowChanged is the opposite
// direction.
void FrmRekeningen::syncGridToList()
{
    if (DataGrid1->model() != model_)
        return;
    // Selecting a row fires currentRowChanged. While syncing_ is true onGridRowChanged ignores
    // that, so setting the selection does not stash or reload fields in the middle of another
    // step.
    syncing_ = true;
    model_->refresh();
    const int row = hasCurrentRow() ? model_->rowOf(Rs.bookmark()) : -1;
    if (row >= 0) {
        DataGrid1->setCurrentIndex(model_->index(row, 0));
        DataGrid1->selectRow(row);
    } else {
        DataGrid1->clearSelection();
    }
    syncing_ = false;
}

// Makes the row selected by the user the current one of Rs. A row that already is current is left
// alone, so that the typed text is not replaced by the list's values.
void FrmRekeningen::onGridRowChanged()
{
    if (syncing_ || !Rs.isOpen())
        return;
    const QModelIndex current = DataGrid1->currentIndex();
    if (!current.isValid())
        return;
    const db::Bookmark b = model_->bookmarkAt(current.row());
    if (b < 0 || (hasCurrentRow() && Rs.bookmark() == b))
        return;
    // Comes before the move, because stashEdits writes into whatever row is current. After
    // setBookmark the typed text would land in the account just clicked.
    stashEdits();
    try {
        Rs.setBookmark(b);
    } catch (const std::exception&) {
        return;
    }
    showRow();
    EnableRekeningVelden();
}

// An open record set can still stand before its first or after its last row, and then has no
// values to read. The methods that read or write the current row ask this first.
bool FrmRekeningen::hasCurrentRow() const
{
    return Rs.isOpen() && Rs.recordCount() > 0 && !Rs.eof() && !Rs.bof();
}

// Gives an empty value, not an error, when there is no current row or the list has no such column.
db::Value FrmRekeningen::listValue(const QString& column) const
{
    if (!hasCurrentRow() || Rs.fieldIndex(column) < 0)
        return {};
    return Rs.value(column);
}

// Gives the row in the grid, counted from 0, or -1 when there is no current account or the grid is
// detached, as during filter entry.
int FrmRekeningen::currentRow() const
{
    return hasCurrentRow() && DataGrid1->model() == model_ ? model_->rowOf(Rs.bookmark()) : -1;
}

int FrmRekeningen::rowCount() const
{
    if (!Rs.isOpen())
        return 0;
    // A new account being entered is no account of the list yet.
    return std::max(0, Rs.recordCount() - (mblnNieuw ? 1 : 0));
}

// Goes the same way as a click: setting the index fires onGridRowChanged, which moves Rs. The
// result therefore tells whether the list really followed, not just whether the row exists.
bool FrmRekeningen::selectRow(int zeroBasedRow)
{
    if (DataGrid1->model() != model_ || zeroBasedRow < 0 || zeroBasedRow >= model_->rowCount())
        return false;
    DataGrid1->setCurrentIndex(model_->index(zeroBasedRow, 0));
    return currentRow() == zeroBasedRow;
}

// The fields show the list's current row (or nothing).
void FrmRekeningen::showRow()
{
    // Without a current row v gives empty values, so the same lines also blank the fields. Each id
    // label is filled together with its visible code, from the same row.
    const bool row = hasCurrentRow();
    auto v = [&](const char* c) { return row ? listValue(QString::fromLatin1(c)) : db::Value(); };
    TxtRekeningnr->setText(valueText(v("Rekeningnr")));
    TxtOmschrijving->setText(valueText(v("Omschrijving")));
    LblRekeningKlassenID->setText(valueText(v("RekeningKlassenID")));
    LblRekeningKlasse->setText(valueText(v("Klasse")));
    LblRekeningGroepenID->setText(valueText(v("RekeningGroepenID")));
    LblRekeningGroep->setText(valueText(v("Groep")));
    LblRekeningSubgroepenID->setText(valueText(v("RekeningSubgroepenID")));
    LblRekeningSubgroep->setText(valueText(v("Subgroep")));
    TxtDomein->setText(valueText(v("Domein")));
    LblBTWcodes_VerkoopID->setText(valueText(v("BTWcodes_VerkoopID")));
    TxtBTWcode_Verkoop->setText(valueText(v("BTWcodes_VerkoopBTWcode")));
    LblBTWsysteem_InkoopID->setText(valueText(v("BTWsysteem_InkoopID")));
    TxtBTWsysteemCode->setText(valueText(v("BTWsysteemCode")));
    LblBTWcodes_InkoopID->setText(valueText(v("BTWcodes_InkoopID")));
    TxtBTWcode_Inkoop->setText(valueText(v("BTWcodes_InkoopBTWcode")));
    TxtPercent_Aftrekbaar->setText(numberText(v("Percent_Aftrekbaar")));
    TxtRooster_Factuur->setText(valueText(v("Rooster_Factuur")));
    TxtRooster_Creditnota->setText(valueText(v("Rooster_Creditnota")));
    ChkAlert->setChecked(v("Alert").toBool());
    TxtPrivePercent->setText(numberText(v("PrivePercent")));
    LblRekeningenIDPrive->setText(valueText(v("RekeningenIDPrive")));
    TxtRekeningenIDPrive->setText(valueText(v("RekeningnrPrive")));
    markRekeningnr_ = true;
    // Taken after the last field is filled, so a freshly loaded account does not count as edited.
    shown_ = fields();
}

// Empties the visible fields and the hidden id labels alike; an id left behind would be saved with
// the next account entered.
void FrmRekeningen::clearFields()
{
    for (QLineEdit* e : {TxtRekeningnr, TxtOmschrijving, TxtDomein, TxtBTWcode_Verkoop, TxtBTWcode_Inkoop,
                         TxtBTWsysteemCode, TxtPercent_Aftrekbaar, TxtPrivePercent, TxtRekeningenIDPrive,
                         TxtRooster_Factuur, TxtRooster_Creditnota})
        e->clear();
    for (QLabel* l : {LblRekeningKlasse, LblRekeningGroep, LblRekeningSubgroep, LblRekeningKlassenID,
                      LblRekeningGroepenID, LblRekeningSubgroepenID, LblBTWcodes_VerkoopID, LblBTWcodes_InkoopID,
                      LblBTWsysteem_InkoopID, LblRekeningenIDPrive})
        l->clear();
    ChkAlert->setChecked(false);
    shown_ = fields();
}

// Collects what is saved, as text. The VAT codes, the VAT system and the private-use account go in
// by the id in their hidden label, not by the code that is visible.
RekeningFields FrmRekeningen::fields() const
{
    RekeningFields f;
    f.Rekeningnr = TxtRekeningnr->text();
    f.Omschrijving = TxtOmschrijving->text();
    f.RekeningKlassenID = LblRekeningKlassenID->text();
    f.RekeningGroepenID = LblRekeningGroepenID->text();
    f.RekeningSubgroepenID = LblRekeningSubgroepenID->text();
    f.Domein = TxtDomein->text();
    f.Alert = ChkAlert->isChecked();
    f.BTWcodes_VerkoopID = LblBTWcodes_VerkoopID->text();
    f.BTWsysteem_InkoopID = LblBTWsysteem_InkoopID->text();
    f.BTWcodes_InkoopID = LblBTWcodes_InkoopID->text();
    f.Percent_Aftrekbaar = TxtPercent_Aftrekbaar->text();
    f.PrivePercent = TxtPrivePercent->text();
    f.RekeningenIDPrive = LblRekeningenIDPrive->text();
    f.Rooster_Factuur = TxtRooster_Factuur->text();
    f.Rooster_Creditnota = TxtRooster_Creditnota->text();
    return f;
}

// During filter entry the fields hold search text, which must not be taken for edits of an
// account; hence false whatever they contain.
bool FrmRekeningen::fieldsDirty() const
{
    return !mblnFilterPlaatsen && !(fields() == shown_);
}

// Edits of the row being left stay in the list's copy of it (as bound fields keep them), so
// that nothing typed is lost by a click in the list.
void FrmRekeningen::stashEdits(bool force)
{
    // Does nothing without a current row, or when nothing was edited unless force is set.
    if (!hasCurrentRow() || (!force && !fieldsDirty()))
        return;
    try {
        const RekeningFields f = fields();
        Rs.setValue("Rekeningnr", f.Rekeningnr);
        Rs.setValue("Omschrijving", f.Omschrijving);
        // Ids go in as numbers or null. The visible texts such as Klasse are stored beside them,
        // so that showRow can show this row again later without asking the database.
        Rs.setValue("RekeningKlassenID", idValue(f.RekeningKlassenID));
        Rs.setValue("Klasse", LblRekeningKlasse->text());
        Rs.setValue("RekeningGroepenID", idValue(f.RekeningGroepenID));
        Rs.setValue("Groep", LblRekeningGroep->text());
        Rs.setValue("RekeningSubgroepenID", idValue(f.RekeningSubgroepenID));
        Rs.setValue("Subgroep", LblRekeningSubgroep->text());
        Rs.setValue("Domein", f.Domein);
        Rs.setValue("BTWcodes_VerkoopID", idValue(f.BTWcodes_VerkoopID));
        Rs.setValue("BTWcodes_VerkoopBTWcode", TxtBTWcode_Verkoop->text());
        Rs.setValue("BTWsysteem_InkoopID", idValue(f.BTWsysteem_InkoopID));
        Rs.setValue("BTWsysteemCode", TxtBTWsysteemCode->text());
        Rs.setValue("BTWcodes_InkoopID", idValue(f.BTWcodes_InkoopID));
        Rs.setValue("BTWcodes_InkoopBTWcode", TxtBTWcode_Inkoop->text());
        Rs.setValue("Percent_Aftrekbaar", doubleValue(f.Percent_Aftrekbaar));
        Rs.setValue("Rooster_Factuur", f.Rooster_Factuur);
        Rs.setValue("Rooster_Creditnota", f.Rooster_Creditnota);
        Rs.setValue("Alert", f.Alert);
        Rs.setValue("PrivePercent", doubleValue(f.PrivePercent));
        Rs.setValue("RekeningenIDPrive", idValue(f.RekeningenIDPrive));
        Rs.setValue("RekeningnrPrive", TxtRekeningenIDPrive->text());
        Rs.update();
        // From here the stashed text is the reference: fieldsDirty is false until something else
        // is typed, while hasPendingChanges still reports the row. It comes after update(), so a
        // failed stash leaves the fields marked as edited.
        shown_ = f;
    } catch (const std::exception&) {
    }
}

// Shows the account with this key. If the key is not in the list, for instance because a filter
// leaves the account out, the first one is shown.
void FrmRekeningen::moveToKey(qint64 key)
{
    if (!Rs.isOpen() || Rs.recordCount() == 0)
        return;
    Rs.moveFirst();
    if (!Rs.find(QStringLiteral("RekeningenID = %1").arg(key)))
        Rs.moveFirst();
    showRow();
    syncGridToList();
    EnableRekeningVelden();
}

// ---- Pick ----------------------------------------------------------------------------

void FrmRekeningen::CmdKies_Click()
{
    // A new account that has not been saved cannot be picked, as it has no stored key to hand
    // over.
    if (mblnNieuw || !hasCurrentRow())
        return;
    const QString nr = valueText(listValue("Rekeningnr"));
    if (mblnWeigerenRekeningnrs && rekeningen::refusedInJournals(nr, core::g.gintLengteRekeningnr)) {
        ui::msgBox(QStringLiteral("Rekeningnummer %1 is hier niet toegelaten").arg(nr), ui::Buttons::OK,
                   ui::Icon::Critical, QStringLiteral("Kies rekeningnr"));
        // No output has been filled at this point, so pickAccount sees a key of 0 and returns no
        // choice.
        unload();
        return;
    }
    // A column that cannot be read counts as empty, so one failing value does not stop the pick.
    auto read = [this](const char* column) {
        try {
            return listValue(QString::fromLatin1(column));
        } catch (const std::exception&) {
            return db::Value();
        }
    };
    mlngRekeningenID = qint32(read("RekeningenID").toLong());
    mstrRekeningnr = nr;
    mstrOmschrijving = valueText(read("Omschrijving"));
    // Every choice sets all six VAT defaults: those that do not belong to the account's domain
    // are empty, so that no caller takes over the defaults of an earlier choice.
    const int domein = read("Domein").isNullOrEmpty() ? 0 : read("Domein").toInt();
    auto idOf = [&](const char* column) {
        const db::Value v = read(column);
        return v.isNullOrEmpty() ? db::Value::null() : v;
    };
    // The code is given just when its id is present, so a caller does not receive a code without
    // the key that belongs to it.
    auto codeOf = [&](const char* idColumn, const char* codeColumn) {
        return read(idColumn).isNullOrEmpty() ? QString() : valueText(read(codeColumn));
    };
    // With Domein 1 the sales code is filled and the four purchase outputs are null or empty; with
    // 2 it is the reverse; with 0 or no domain the six stay empty.
    mvarBTWcodes_VerkoopID = domein == 1 ? idOf("BTWcodes_VerkoopID") : db::Value::null();
    mstrBTWcode_Verkoop = domein == 1 ? codeOf("BTWcodes_VerkoopID", "BTWcodes_VerkoopBTWcode") : QString();
    mvarBTWsysteem_InkoopID = domein == 2 ? idOf("BTWsysteem_InkoopID") : db::Value::null();
    mstrBTWsysteemCode = domein == 2 ? codeOf("BTWsysteem_InkoopID", "BTWsysteemCode") : QString();
    mvarBTWcodes_InkoopID = domein == 2 ? idOf("BTWcodes_InkoopID") : db::Value::null();
    mstrBTWcode_Inkoop = domein == 2 ? codeOf("BTWcodes_InkoopID", "BTWcodes_InkoopBTWcode") : QString();
    mblnAlert = read("Alert").toBool();
    unload();
}

// When the window is open for upkeep, without "Kies", a double click has no effect.
void FrmRekeningen::DataGrid1_DblClick()
{
    if (isKiesVisible() && CmdKies->isEnabled())
        CmdKies_Click();
}

// ---- New, save, delete ---------------------------------------------------------------

void FrmRekeningen::CmdNieuw_Click()
{
    // Adds an empty row to Rs and points the fields at it; nothing reaches the database before a
    // save. If a new account is already being entered, just the focus moves.
    try {
        if (!mblnNieuw && Rs.isOpen()) {
            // Keeps the typed text of the account being left, and has to come before addNew, which
            // makes the new row current.
            stashEdits();
            Rs.addNew();
            mblnNieuw = true;
            syncGridToList();
            clearFields();
            // Set after clearFields, which would empty it again. With domain 0 the
            // EnableRekeningVelden call below disables both the sales and the purchase VAT fields.
            TxtDomein->setText(QStringLiteral("0"));
            markRekeningnr_ = true;
            EnableRekeningVelden();
        }
    } catch (const std::exception&) {
    }
    TxtRekeningnr->setFocus();
}

// Saves the account on the screen and returns true once it is written. Any message from
// saveMessages stops it before the database is touched.
bool FrmRekeningen::CmdOpslaan_Click()
{
    const RekeningFields f = fields();
    const QStringList messages = rekeningen::saveMessages(f);
    for (const QString& m : messages)
        ui::msgBox(m, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
    if (!messages.isEmpty())
        return false;
    // Stays 0 for a new account. save returns the key of the written row, so moveToKey finds new
    // and existing accounts in the same way.
    qint64 key = 0;
    try {
        if (!mblnNieuw) {
            if (!hasCurrentRow())
                throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Geen huidige rekening"));
            key = listValue("RekeningenID").toLong();
        }
        key = rekeningen::save(f, mblnNieuw, key);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        FormatDataGrid1();
        return false;
    }
    // Written: the reload drops the list's own copy of the edits and shows the stored account.
    shown_ = fields();
    mblnNieuw = false;
    RefreshList_by_Rekeningnr();
    // The reload lands on the start number or the first account, so the saved one is looked up by
    // its key afterwards.
    moveToKey(key);
    DataGrid1->setFocus();
    return true;
}

void FrmRekeningen::CmdVerwijderen_Click()
{
    if (mblnNieuw || !hasCurrentRow())
        return;
    try {
        const qint64 key = listValue("RekeningenID").toLong();
        // Shows a non-empty reason and returns true for it, so both checks, before the question
        // and at the delete, read as one condition.
        auto refused = [](const QString& why) {
            if (!why.isEmpty())
                ui::msgBox(why, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Verwijderen"));
            return !why.isEmpty();
        };
        {
            // The inner block ends the life of this connection before the question appears, so it
            // is not held while the user thinks.
            db::Connection c = core::OpenDossier();
            if (refused(rekeningen::deleteRefusal(c, key)))
                return;
        }
        // "No" is the default button, so a stray Enter does not delete the account.
        if (ui::msgBox(QStringLiteral("Rekening %1 (%2) wordt verwijderd.\r\nDoorgaan (Uitvoeren)")
                           .arg(valueText(listValue("Rekeningnr")).trimmed(), valueText(listValue("Omschrijving")).trimmed()),
                       ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
            != ui::Answer::Yes)
            return;
        // The next account in the list's own order (a clone starts unsorted, in the order the
        // engine read the rows, which on the server is not the number order).
        db::Recordset next = Rs.clone();
        next.setSort(Rs.sort());
        // The position is looked up before the delete, because the reload replaces Rs and its
        // bookmarks. A key still finds the account in the new list.
        next.setBookmark(Rs.bookmark());
        next.moveNext();
        // 0 means that the deleted account was the last of the list; below, the last of the
        // remaining ones is shown then. Deleting number 40 of 40 ends on number 39, deleting
        // number 5 on the former number 6.
        const qint64 nextKey = next.eof() ? 0 : next.value("RekeningenID").toLong();
        // Another workstation may have booked on the account since: judged again under its lock.
        if (refused(rekeningen::remove(key))) {
            syncGridToList();
            return;
        }
        shown_ = fields();
        RefreshList_by_Rekeningnr();
        DataGrid1->setFocus();
        if (nextKey != 0) {
            moveToKey(nextKey);
        } else if (Rs.recordCount() > 0 && !mblnNieuw) {
            // Reached just with a real account left. If the list became empty, the reload has
            // already started a new account, and mblnNieuw keeps this branch from moving away from
            // it.
            Rs.moveLast();
            showRow();
            syncGridToList();
            EnableRekeningVelden();
        }
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
        syncGridToList();
    }
}

// ---- Pickers of the fields -----------------------------------------------------------

void FrmRekeningen::CmdKiesBTWcode_Verkoop_Click()
{
    // Closing the picker without a choice leaves the id and the code as they were; otherwise both
    // are replaced together.
    const std::optional<SalesVatChoice> c = pickSalesVatCode(this);
    if (!c)
        return;
    LblBTWcodes_VerkoopID->setText(QString::number(c->BTWcodes_VerkoopID));
    TxtBTWcode_Verkoop->setText(c->BTWcode);
    // A protected account's box is locked: the save button is next then.
    (TxtRooster_Factuur->isEnabled() ? static_cast<QWidget*>(TxtRooster_Factuur) : CmdOpslaan)->setFocus();
}

void FrmRekeningen::CmdKiesBTWcode_Inkoop_Click()
{
    // The same picker serves the purchase code and the purchase system. This button takes over the
    // code alone, and a choice without an id for it changes nothing.
    const std::optional<PurchaseVatChoice> c = pickPurchaseVatCode(this);
    if (!c || c->BTWcodes_InkoopID == 0)
        return;
    LblBTWcodes_InkoopID->setText(QString::number(c->BTWcodes_InkoopID));
    TxtBTWcode_Inkoop->setText(c->BTWcode);
    TxtPercent_Aftrekbaar->setFocus();
}

void FrmRekeningen::CmdKiesCode_Click()
{
    // Takes the VAT system from the choice and leaves the purchase code as it is; the focus then
    // moves to the code, the next field to fill.
    const std::optional<PurchaseVatChoice> c = pickPurchaseVatCode(this);
    if (!c || c->BTWsysteem_InkoopID == 0)
        return;
    LblBTWsysteem_InkoopID->setText(QString::number(c->BTWsysteem_InkoopID));
    TxtBTWsysteemCode->setText(c->BTWsysteemCode);
    TxtBTWcode_Inkoop->setFocus();
}

void FrmRekeningen::CmdKiesRekeningnr_Click()
{
    // Opens a second accounts window starting from the number now in the field. pickAccount
    // creates its own form, so the list and fields of this one are left alone.
    const std::optional<AccountChoice> a = pickAccount({TxtRekeningenIDPrive->text()});
    if (!a)
        return;
    LblRekeningenIDPrive->setText(QString::number(a->RekeningenID));
    TxtRekeningenIDPrive->setText(a->Rekeningnr);
}

// ---- Menus ---------------------------------------------------------------------------

void FrmRekeningen::MnuZoeken_Click()
{
    try {
        if (!Rs.isOpen())
            return;
        // Remembered before the search moves Rs. -1 stands for no current row, in which case there
        // is nothing to go back to.
        const db::Bookmark mark = hasCurrentRow() ? Rs.bookmark() : -1;
        const auto answer = ui::inputBox(QStringLiteral("Op te zoeken rekeningnr:"), QStringLiteral("  Zoeken"));
        if (!answer || answer->isEmpty())
            return;
        // Comes after the question, so a cancelled search touches nothing, and before moveFirst,
        // which changes the row that stashEdits writes to.
        stashEdits();
        Rs.moveFirst();
        if (Rs.recordCount() > 0 && Rs.find(rekeningen::startCriterion(*answer))) {
            showRow();
            syncGridToList();
            EnableRekeningVelden();
        } else if (mark >= 0) {
            // Nothing found: Rs goes back to the account whose fields are still on the screen, so
            // a later save or stash does not hit the first row of the list.
            Rs.setBookmark(mark);
        }
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("MnuZoeken_Click"), e);
    }
}

void FrmRekeningen::MnuRefresh_Click()
{
    RefreshList_by_Rekeningnr();
}

void FrmRekeningen::MnuAfdrukken_Click()
{
    ui::showModal(&FrmRekeningenAfdrukken::shared());
}

void FrmRekeningen::MnuAfsluiten_Click()
{
    unload();
}

// Opens one of the three level tables without waiting for it to close. procedure is the title
// under which an error is shown.
void FrmRekeningen::openCodeWindow(QWidget* w, const QString& procedure)
{
    try {
        // The window deletes itself when it closes, so callers pass one made with new and do not
        // delete it.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        lastCodeWindow = w;
        GetKlassen();
        // Makes the next activation of this form read the list again, since a save in the opened
        // window can relink accounts to other classes, groups and subgroups.
        mblnGeladen = false;
    } catch (const std::exception& e) {
        ui::showError(procedure, e);
    }
}

void FrmRekeningen::PdMnuKlassen_Click()
{
    openCodeWindow(new FrmRekeningKlassen(), QStringLiteral("PdMnuKlassen_Click"));
}

void FrmRekeningen::PdMnuGroepen_Click()
{
    openCodeWindow(new FrmRekeningGroepen(), QStringLiteral("PdMnuGroepen_Click"));
}

void FrmRekeningen::PdMnuSubgroepen_Click()
{
    openCodeWindow(new FrmRekeningSubgroepen(), QStringLiteral("PdMnuSubgroepen_Click"));
}

// ---- Query by example ----------------------------------------------------------------

void FrmRekeningen::MnuFilterPlaatsen_Click()
{
    try {
        // Has to run before mblnFilterPlaatsen is raised: after that fieldsDirty returns false and
        // nothing would be stashed.
        stashEdits();
        mblnFilterPlaatsen = true;
        // With the grid detached and the fields empty, the window shows no account while the
        // search value is typed. Rs itself stays open.
        unbindGrid();
        clearFields();
        // Switches off the buttons, the menus for searching, printing, levels and filter, and the
        // number and VAT fields. The description, the domain and the two box fields are not
        // touched by it.
        SetEnabled(false);
    } catch (const std::exception&) {
    }
    showFilterState();
}

// Entry of a filter takes precedence over an active one, so while a second condition is typed the
// bar shows the entry text.
void FrmRekeningen::showFilterState()
{
    if (mblnFilterPlaatsen)
        StatusBar1->showMessage(kFilterInvoer);
    else if (!mstrWhere.isEmpty())
        StatusBar1->showMessage(kFilterActief);
    else
        StatusBar1->clearMessage();
}

// Drops all conditions at once; the bar is updated after the members it looks at.
void FrmRekeningen::MnuFilterWeghalen_Click()
{
    mblnFilterPlaatsen = false;
    mstrWhere = {};
    RefreshList_by_Rekeningnr();
    showFilterState();
}

// Builds a condition from the one field in which Enter was pressed, chosen by its object name;
// text in other fields is not used. A widget that is no line edit passes an empty text.
void FrmRekeningen::filterEnter(QWidget* field)
{
    bool refused = false;
    const auto* edit = qobject_cast<QLineEdit*>(field);
    const auto c = rekeningen::qbeCondition(field->objectName(), edit ? edit->text() : QString(), &refused);
    if (refused) {
        ui::msgBox(QStringLiteral("Foutieve invoer (geef 0, 1, 2 op)"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Domein"));
        // A refused domain leaves the filter entry open, so the value can be corrected.
        return;
    }
    // Conditions add up: a filter on the domain followed by one on the description shows the
    // accounts that meet both. "Weghalen filter" starts again from none.
    if (c)
        mstrWhere.andAlso(*c);
    mblnFilterPlaatsen = false;
    RefreshList_by_Rekeningnr();
    // Enables the number and VAT fields without looking at the account, so EnableRekeningVelden
    // has to come after it and not before.
    SetEnabled(true);
    showFilterState();
    // The filtered list's first account keeps its locks (a protected account stays protected).
    EnableRekeningVelden();
}

// Handles the keys of the fields; true means the key is used up. During filter entry a plain Enter
// applies the filter, otherwise Enter and F6 open the picker that belongs to the field.
bool FrmRekeningen::fieldKey(QWidget* field, int key, Qt::KeyboardModifiers mods)
{
    if (mblnFilterPlaatsen) {
        if (plainEnter(key, mods)) {
            filterEnter(field);
            return true;
        }
        return false;
    }
    // The domain's check enables the VAT fields: it runs before Tab looks for the next
    // field, so that Tab reaches them. A refused domain keeps the focus.
    if (field == TxtDomein && key == Qt::Key_Tab && !(mods & (Qt::ControlModifier | Qt::AltModifier)))
        return !ui::runValidate(TxtDomein);
    const bool f6 = key == Qt::Key_F6 && !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (!f6 && !plainEnter(key, mods))
        return false;
    // A disabled field opens no picker. In that case, and in fields without one, the key is left
    // to the widget.
    if (field == TxtBTWcode_Verkoop && TxtBTWcode_Verkoop->isEnabled())
        CmdKiesBTWcode_Verkoop_Click();
    else if (field == TxtBTWsysteemCode && TxtBTWsysteemCode->isEnabled())
        CmdKiesCode_Click();
    else if (field == TxtBTWcode_Inkoop && TxtBTWcode_Inkoop->isEnabled())
        CmdKiesBTWcode_Inkoop_Click();
    else if (field == TxtRekeningenIDPrive && TxtRekeningenIDPrive->isEnabled())
        CmdKiesRekeningnr_Click();
    else
        return false;
    return true;
}

// Switches the window between filter entry and normal use. Switching on ignores protection and
// domain, which EnableRekeningVelden has to restore afterwards.
void FrmRekeningen::SetEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{CmdNieuw, CmdVerwijderen, CmdOpslaan})
        w->setEnabled(on);
    for (QAction* a : {MnuZoeken, MnuAfdrukken})
        a->setEnabled(on);
    MnuKlassen->menuAction()->setEnabled(on);
    MnuFilter->menuAction()->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtRekeningnr, TxtBTWcode_Verkoop, TxtBTWsysteemCode,
                                                      TxtBTWcode_Inkoop, TxtPercent_Aftrekbaar, TxtPrivePercent,
                                                      TxtRekeningenIDPrive})
        setFieldEnabled(w, on);
}

// ---- Field rules ---------------------------------------------------------------------

void FrmRekeningen::setFieldEnabled(QWidget* w, bool on)
{
    // Line edits also change their background: white when usable, the form's button colour when
    // not. Other widgets keep the look Qt gives them.
    w->setEnabled(on);
    if (qobject_cast<QLineEdit*>(w)) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, on ? QColor(Qt::white) : palette().color(QPalette::Button));
        w->setPalette(p);
    }
}

// Sets which fields can be used, from the current row and the texts on screen, so it runs after
// each change of row and after a valid domain. A new account counts as unprotected.
void FrmRekeningen::EnableRekeningVelden()
{
    // Protected accounts keep their number and boxes.
    const bool locked = hasCurrentRow() && !mblnNieuw && listValue("Beveiligd").toBool();
    for (QWidget* w : std::initializer_list<QWidget*>{TxtRekeningnr, TxtRooster_Factuur, TxtRooster_Creditnota})
        setFieldEnabled(w, !locked);

    const QString nr = TxtRekeningnr->text();
    // The warning box is for purchase accounts outside the ranges 2, 6, 411 and 451. In domain 2
    // the number 440000 enables it, while 612000 and 411000 do not; in domain 0 or 1 it is
    // disabled for any number.
    const bool alert = TxtDomein->text() == QLatin1String("2") && !nr.startsWith(QLatin1String("451")) &&
                       !nr.startsWith(QLatin1String("411")) && !nr.startsWith(QLatin1Char('2')) &&
                       !nr.startsWith(QLatin1Char('6'));
    ChkAlert->setEnabled(alert);

    bool ok = false;
    const QString d = TxtDomein->text().trimmed();
    int domein = d.toInt(&ok);
    // An empty domain is treated as 0, so neither group of VAT fields is enabled.
    if (d.isEmpty()) {
        domein = 0;
        ok = true;
    }
    // A domain that is no number from 0 to 2 leaves the VAT fields as they are, until TxtDomein
    // holds a valid value.
    if (!ok || domein < 0 || domein > 2)
        return;
    // Domain 1 opens the sales code, 2 the purchase fields, 0 neither. Each picker button follows
    // its field, so that a click cannot fill a field that is disabled.
    const bool sales = domein == 1, purchase = domein == 2;
    setFieldEnabled(TxtBTWcode_Verkoop, sales);
    CmdKiesBTWcode_Verkoop->setEnabled(sales);
    setFieldEnabled(TxtBTWsysteemCode, purchase);
    CmdKiesCode->setEnabled(purchase);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtBTWcode_Inkoop, TxtPercent_Aftrekbaar, TxtPrivePercent,
                                                      TxtRekeningenIDPrive})
        setFieldEnabled(w, purchase);
    CmdKiesBTWcode_Inkoop->setEnabled(purchase);
    CmdKiesRekeningnr->setEnabled(purchase);
}

// Checks the number and derives the class, group and subgroup from it, together with the default
// boxes. An empty number holds the focus without a message.
bool FrmRekeningen::TxtRekeningnr_Validate()
{
    if (mblnFilterPlaatsen)
        return true;
    const QString nr = TxtRekeningnr->text();
    if (nr.isEmpty())
        return false;
    if (!markRekeningnr_)
        return true;
    const QStringList messages = rekeningen::numberMessages(nr, core::g.gintLengteRekeningnr);
    for (const QString& m : messages)
        ui::msgBox(m, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Rekeningnummer"));
    // Runs even when messages were shown, so the labels and their ids are set from the number on
    // the screen and not from the one before it.
    const Classification c =
        rekeningen::classify(nr, Klassen, TxtRooster_Factuur->text(), TxtRooster_Creditnota->text());
    LblRekeningKlasse->setText(c.klasse);
    LblRekeningKlassenID->setText(c.klasseId);
    LblRekeningGroep->setText(c.groep);
    LblRekeningGroepenID->setText(c.groepId);
    LblRekeningSubgroep->setText(c.subgroep);
    LblRekeningSubgroepenID->setText(c.subgroepId);
    // A protected account's boxes are locked: its number cannot change them either.
    if (TxtRooster_Factuur->isEnabled()) {
        TxtRooster_Factuur->setText(c.roosterFactuur);
        TxtRooster_Creditnota->setText(c.roosterCreditnota);
    }
    // A number with messages holds the focus, although its labels have been filled in.
    return messages.isEmpty();
}

// Shared check of the three VAT codes: finds the id for a typed code and puts it in the hidden
// label. find is the lookup for the table concerned. Without a change since the field got the
// focus there is nothing to do.
bool FrmRekeningen::lookupCode(QLineEdit* field, QLabel* idLabel, bool& mark, const QString& title,
                               const QString& errorTitle, std::optional<qint64> (*find)(const QString&))
{
    if (mblnFilterPlaatsen || !mark)
        return true;
    const QString text = field->text();
    // An empty code is allowed, but its id has to go too, or the save would keep the old link.
    if (text.isEmpty()) {
        idLabel->clear();
        return true;
    }
    try {
        // Codes are looked up in capitals: "a1" becomes "A1" in the field itself, so the screen
        // shows what was searched.
        field->setText(text.toUpper());
        const auto id = find(field->text());
        if (!id) {
            ui::msgBox(QStringLiteral("Niet gedefinieerd"), ui::Buttons::OK, ui::Icon::Critical, title);
            // The mark stays set and the id label keeps its old value, so leaving the field again
            // repeats the lookup until the code exists or is cleared.
            return false;
        }
        idLabel->setText(QString::number(*id));
        // Cleared last, because putting the capitals in the field fires textChanged and can set
        // the mark again.
        mark = false;
    } catch (const std::exception& e) {
        ui::showError(errorTitle, e);
    }
    return true;
}

bool FrmRekeningen::TxtBTWcode_Verkoop_Validate()
{
    return lookupCode(TxtBTWcode_Verkoop, LblBTWcodes_VerkoopID, markVerkoop_, QStringLiteral("BTW-code verkoop"),
                      QStringLiteral("TxtBTWcode_Verkoop_Validate"), &rekeningen::findSalesVatCode);
}

bool FrmRekeningen::TxtBTWcode_Inkoop_Validate()
{
    return lookupCode(TxtBTWcode_Inkoop, LblBTWcodes_InkoopID, markInkoop_, QStringLiteral("BTW-code inkoop"),
                      QStringLiteral("TxtBTWcode_Inkoop_Validate"), &rekeningen::findPurchaseVatCode);
}

bool FrmRekeningen::TxtBTWsysteemCode_Validate()
{
    return lookupCode(TxtBTWsysteemCode, LblBTWsysteem_InkoopID, markSysteem_, QStringLiteral("Code inkoop"),
                      QStringLiteral("TxtBTWsysteemCode_Validate"), &rekeningen::findPurchaseVatSystem);
}

// The VAT fields are switched just after a valid domain. fieldKey calls this check ahead of Tab,
// so that the fields are enabled by the time Qt looks for the next one.
bool FrmRekeningen::TxtDomein_Validate()
{
    if (mblnFilterPlaatsen)
        return true;
    if (!rekeningen::domainValid(TxtDomein->text())) {
        ui::msgBox(QStringLiteral("Foutieve invoer (geef 0, 1, 2 op)"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Domein"));
        return false;
    }
    EnableRekeningVelden();                  // TxtDomein_LostFocus
    return true;
}

// percentMessage gives the text of the objection; an empty text means the percentage is accepted.
bool FrmRekeningen::TxtPercent_Aftrekbaar_Validate()
{
    if (mblnFilterPlaatsen)
        return true;
    const QString m = rekeningen::percentMessage(TxtPercent_Aftrekbaar->text());
    if (m.isEmpty())
        return true;
    ui::msgBox(m, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Percentage aftrekbaarheid"));
    return false;
}

// Looks up the account for private use and stores its id in the hidden label. As with the VAT
// codes, an empty field is allowed and clears the id.
bool FrmRekeningen::TxtRekeningenIDPrive_Validate()
{
    if (mblnFilterPlaatsen)
        return true;
    const QString text = TxtRekeningenIDPrive->text();
    if (text.isEmpty()) {
        LblRekeningenIDPrive->clear();
        return true;
    }
    try {
        // A short entry is filled up with zeros to the full account-number length and shown that
        // way, so the user sees which account was looked up.
        const QString padded = core::Padr(text, core::g.gintLengteRekeningnr, QStringLiteral("0"));
        TxtRekeningenIDPrive->setText(padded);
        const auto id = rekeningen::findAccount(padded);
        if (!id) {
            ui::msgBox(QStringLiteral("Niet gedefinieerd"), ui::Buttons::OK, ui::Icon::Critical,
                       QStringLiteral("Rek.nr verschuldigde BTW"));
            return false;
        }
        LblRekeningenIDPrive->setText(QString::number(*id));
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("TxtRekeningenIDPrive_Validate"), e);
    }
    return true;
}

} // namespace masterdata
