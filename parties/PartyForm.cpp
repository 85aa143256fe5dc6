/*
 * Runs one window for either the customer or the supplier register: a grid of parties, the fields
 * of the current one, and tabs for memo and account. The field specs drive layout, loading and
 * saving alike. Control runs from RefreshList through bindList to showRow; edits are kept by
 * keepTypedInRow when a row is left and stored by savePendingRows or CmdOpslaan_Click. Three flags
 * steer the methods: mblnNieuw while a new party is open, mblnFilter while the fields hold filter
 * input, and syncing_ while code changes the widgets. build has to run before the rest, since it
 * creates the widgets.
 */
#include "parties/PartyForm.h"

#include "core/Amount.h"
#include "core/BelgianChecks.h"
#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Iban.h"
#include "core/Rounding.h"
#include "masterdata/FrmBTWcodes_Inkoop.h"
#include "masterdata/FrmBTWcodes_Verkoop.h"
#include "masterdata/FrmBTWsysteem_Inkoop.h"
#include "masterdata/FrmBetalingsvoorwaarden.h"
#include "masterdata/FrmGemeenten.h"
#include "masterdata/FrmLanden.h"
#include "masterdata/FrmRekeningen.h"
#include "parties/openitems/FrmAfdrukkenRekeningen3.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Errors.h"
#include "platform/ui/PrintOut.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/report/ReportViewer.h"
#include "reportdefs/crPartijen.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace parties {

namespace {

// Divisor that turns the column widths written below into pixels, by integer division: 3220 / 15
// gives 214.
constexpr int kTwips = 15;
const QString kWhite = QStringLiteral("background-color: white;");
const QString kGrey = QStringLiteral("background-color: rgb(192, 192, 192);");

// The keypad modifier is left out of the test, so Enter on the numeric pad still passes as a plain
// key.
bool plain(Qt::KeyboardModifiers mods)
{
    return !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

// What a field holds as the save takes it. A masked box that still has the focus reads as it
// shows (its text() drops the blanks: "--"), and its untouched mask holds nothing.
QString held(const QLineEdit* e)
{
    const QString n = e->objectName();
    const bool vat = n == QLatin1String("TxtBTWnr");
    if (!vat && n != QLatin1String("TxtBanknr"))
        return e->text();
    // With a mask set, displayText keeps the blanks and separators that text() strips. Once the
    // mask is off, text() holds that same full form, because focus-out writes it back in
    // eventFilter.
    return storedText(e->inputMask().isEmpty() ? e->text() : e->displayText(), vat ? kEmptyVatMask : kEmptyBankMask);
}

// Runs one command body and turns an exception into an error box with the procedure's name, so
// that it does not escape into the event loop. db::Error is caught first so that showError
// receives it as that type. Statements after the throwing one are skipped, so a flag set at the
// end of the body stays unset.
template <class F>
void guarded(const QString& procedure, F&& f)
{
    try {
        f();
    } catch (const db::Error& e) {
        ui::showError(procedure, e);
    } catch (const std::exception& e) {
        ui::showError(procedure, e);
    }
}

} // namespace

// Stores just the kind. The widgets need the field specs and come from build, which has to be
// called separately before the form is used.
PartyForm::PartyForm(Kind k, QWidget* parent) : ui::Form(parent), kind_(k) {}

PartyForm::~PartyForm() = default;

// Creates the window from the specs: menu, tabs, grid, one line edit per spec, hidden key labels,
// and then the connections and validators. The kind decides which menus and tabs exist;
// PdMnuSortering_Info and MnuEtiket are made for customers only and are therefore tested before
// they are connected.
void PartyForm::build(const QVector<FieldSpec>& specs, const QString& caption)
{
    specs_ = specs;
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 0, 4, 0);

    auto* bar = new QMenuBar(this);
    MnuAfsluiten = bar->addAction(QStringLiteral("&Afsluiten"));
    // R is the tab "&Rekening".
    MnuRefresh = bar->addAction(QStringLiteral("Refres&h"));
    MnuSortering = bar->addMenu(QStringLiteral("&Sortering"));
    PdMnuSortering_Naam = MnuSortering->addAction(QStringLiteral("&Naam"));
    PdMnuSortering_Nr = MnuSortering->addAction(QStringLiteral("N&r"));
    if (kind_ == Kind::Klant)
        PdMnuSortering_Info = MnuSortering->addAction(QStringLiteral("&Info"));
    MnuZoeken = bar->addAction(QStringLiteral("&Zoeken"));
    MnuNummering = bar->addAction(QStringLiteral("N&ummering"));
    MnuAfdrukken = bar->addAction(QStringLiteral("Af&drukken"));
    // Both kinds end up with a MnuBarcode, the supplier's before the filter menu and the
    // customer's after it, so its connect further down needs no test.
    if (kind_ == Kind::Leverancier)
        MnuBarcode = bar->addAction(QStringLiteral("&Barcode afdrukken"));
    MnuFilter = bar->addMenu(QStringLiteral("&Filter"));
    MnuFilterPlaatsen = MnuFilter->addAction(QStringLiteral("&Plaatsen filter"));
    MnuFilterWeghalen = MnuFilter->addAction(QStringLiteral("&Weghalen filter"));
    if (kind_ == Kind::Klant) {
        MnuEtiket = bar->addAction(QStringLiteral("&Etiket afdrukken"));
        MnuBarcode = bar->addAction(QStringLiteral("&Barcode afdrukken"));
    }
    outer->setMenuBar(bar);

    // TabStrip1_Click works with these positions, so their order matters: 0 to 3 exist for both
    // kinds and 4 is the supplier's purchase accounts. Pages from addPage follow, which puts a
    // customer's first added page at 4.
    TabStrip1 = new QTabBar(this);
    TabStrip1->addTab(QStringLiteral("Al&gemeen"));
    TabStrip1->addTab(QStringLiteral("&Memo"));
    TabStrip1->addTab(QStringLiteral("&Openstaande rekening"));
    TabStrip1->addTab(kind_ == Kind::Klant ? QStringLiteral("&Rekening") : QStringLiteral("&rekening"));
    if (kind_ == Kind::Leverancier)
        TabStrip1->addTab(QStringLiteral("E&xtra inkooprekeningen"));
    outer->addWidget(TabStrip1);

    auto* stack = new QWidget(this);
    auto* stackLayout = new QVBoxLayout(stack);
    stackLayout->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(stack, 1);

    frmAlles_ = new QWidget(stack);
    auto* alles = new QHBoxLayout(frmAlles_);
    alles->setContentsMargins(0, 0, 0, 0);
    DataGrid1 = new QTableView(frmAlles_);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    model_ = new ui::RecordsetModel(this);
    // Handles a row chosen in the grid. The first test skips changes made by code, a closed list,
    // a bookmark the list does not hold, and the row that is already shown.
    ui::setupGrid(DataGrid1, model_, [this](db::Bookmark b) {
        if (syncing_ || !list_.isOpen() || !list_.hasBookmark(b) || b == shownRow_)
            return;
        // A new party has no grid row of its own, so when its question is cancelled there is
        // nothing to go back to and the selection is just cleared.
        if (mblnNieuw && !settlePending()) {
            syncing_ = true;
            DataGrid1->clearSelection();
            syncing_ = false;
            return;
        }
        // By now the grid has already moved. When leavingParty refuses, the row still shown is
        // selected again, with syncing_ set so that this is not taken for another choice.
        if (!mblnNieuw && !leavingParty()) {
            syncing_ = true;
            if (shownRow_ >= 0 && model_->rowOf(shownRow_) >= 0)
                ui::selectGridRow(DataGrid1, model_, list_, model_->rowOf(shownRow_));
            syncing_ = false;
            return;
        }
        // This must come before the bookmark moves: keepTypedInRow files the edits under the key
        // of the list's current row, and does nothing once that is no longer the row shown.
        keepTypedInRow();
        list_.setBookmark(b);
        showRow();
    });
    // 214 + 20 + 53 makes 287 pixels: the Naam column, some extra room, and the Refnr column.
    DataGrid1->setMinimumWidth(3220 / kTwips + 300 / kTwips + 800 / kTwips);
    DataGrid1->installEventFilter(this);
    alles->addWidget(DataGrid1, 2);

    auto* right = new QVBoxLayout;
    frmAlgemeen_ = new QWidget(frmAlles_);
    frmAlgemeen_->setObjectName(QStringLiteral("FrmAlgemeen"));
    auto* grid = new QGridLayout(frmAlgemeen_);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setVerticalSpacing(2);
    frmInkoop_ = new QWidget(frmAlles_);
    frmInkoop_->setObjectName(QStringLiteral("FrmInkoop"));
    auto* inkoop = new QGridLayout(frmInkoop_);
    int row = -1, xrow = -1;
    QHBoxLayout* line = nullptr;
    QMap<QHBoxLayout*, bool> stretches;
    // A spec with a caption starts a new row; one without joins the line of the spec before it.
    // The r < 0 test gives the first extra field a row in its own frame even without a caption,
    // instead of the line last used in the general frame.
    for (const FieldSpec& s : specs_) {
        QGridLayout* g = s.extra ? inkoop : grid;
        QWidget* frame = s.extra ? frmInkoop_ : frmAlgemeen_;
        int& r = s.extra ? xrow : row;
        if (!s.caption.isEmpty() || r < 0 || !line) {
            ++r;
            g->addWidget(new QLabel(s.caption, frame), r, 0);
            line = new QHBoxLayout;
            line->setSpacing(4);
            stretches.insert(line, false);
            g->addLayout(line, r, 1);
        }
        auto* e = new QLineEdit(frame);
        e->setObjectName(s.name);
        if (s.maxLength > 0)
            e->setMaxLength(s.maxLength);
        // short codes get a box of their size, texts the room that is left
        const int chars = s.maxLength > 0 && s.maxLength <= 8 ? s.maxLength + 2 : 0;
        // A maxLength of 4 gives chars = 6, so the box is at least three W widths plus 24 pixels.
        // No limit, or one above 8, leaves chars at 0, and the box stretches unless it is the VAT
        // or bank number.
        if (chars)
            e->setFixedWidth(std::max(e->fontMetrics().horizontalAdvance(QLatin1Char('W')) * chars / 2 + 24,
                                      ui::fieldWidthFor(e, ui::fieldCharsFor(e))));
        else if (s.name == QLatin1String("TxtBTWnr") || s.name == QLatin1String("TxtBanknr"))
            e->setFixedWidth(std::max(e->fontMetrics().horizontalAdvance(QStringLiteral("000-0000000-00")) + 20,
                                      ui::fieldWidthFor(e, ui::fieldCharsFor(e))));
        e->installEventFilter(this);
        line->addWidget(e, chars ? 0 : 1);
        // Lines without a stretching box get an empty stretch at their end after the loop, which
        // keeps their fixed-width boxes on the left.
        if (!chars && s.name != QLatin1String("TxtBTWnr") && s.name != QLatin1String("TxtBanknr"))
            stretches[line] = true;
        fields_.insert(s.name, e);
        if (!s.button.isEmpty()) {
            auto* b = new QPushButton(s.button, s.extra ? frmInkoop_ : frmAlgemeen_);
            // The button is named after its field: TxtGemeente gives CmdKiesGemeente, the name
            // that EnableAdresVelden looks up. TxtInfo's button is the exception.
            b->setObjectName(s.name == QLatin1String("TxtInfo") ? QStringLiteral("CmdCarPass") : QStringLiteral("CmdKies") + s.name.mid(3));
            line->addWidget(b);
            if (s.name == QLatin1String("TxtInfo")) {
                CmdCarPass = b;
                connect(b, &QPushButton::clicked, this, [this] { CmdCarPass_Click(); });
            } else if (s.name == QLatin1String("TxtISOcode")) {
                connect(b, &QPushButton::clicked, this, [this] { pickIsoCode(); });
            } else if (s.name == QLatin1String("TxtGemeente")) {
                // Goes straight to a search by town name. The route through pick would choose
                // between postcode and town by where the focus is.
                connect(b, &QPushButton::clicked, this, [this] { pickTown(false); });
            } else {
                connect(b, &QPushButton::clicked, this, [this, n = s.name] { pick(n); });
            }
        }
        // A change of its text marks a field typed, and only that: Shift+Tab or an arrow over an
        // unchanged postcode opens no town picker as it is left.
        connect(e, &QLineEdit::textChanged, this, [this, n = s.name] {
            // Text set by code without syncing_ marks the field just as typing does, which is why
            // pickTown and pickCountry clear the mark again after setText.
            if (!syncing_)
                changed_[n] = true;
        });
        // The id behind a code lives in a hidden label, so that it is filled, compared and cleared
        // together with the visible fields.
        if (!s.keyLabel.isEmpty()) {
            auto* l = new QLabel(this);
            l->setObjectName(s.keyLabel);
            l->setVisible(false);
            keys_.insert(s.keyLabel, l);
        }
    }
    for (auto it = stretches.begin(); it != stretches.end(); ++it)
        if (!it.value())
            it.key()->addStretch(1);
    grid->setColumnStretch(1, 1);
    inkoop->setColumnStretch(1, 1);
    inkoop->setRowStretch(xrow + 1, 1);
    right->addWidget(frmAlgemeen_);
    // Kept for addPage, which inserts its pages above the button row and relies on that row being
    // the last item of this layout.
    right_ = right;
    right->addWidget(frmInkoop_);
    frmInkoop_->setVisible(false);
    auto* buttons = new QHBoxLayout;
    CmdKies = new QPushButton(QStringLiteral("&Kies"), frmAlles_);
    CmdNieuw = new QPushButton(QStringLiteral("&Nieuw"), frmAlles_);
    CmdVerwijderen = new QPushButton(QStringLiteral("&Verwijderen"), frmAlles_);
    CmdOpslaan = new QPushButton(QStringLiteral("O&pslaan"), frmAlles_);
    for (QPushButton* b : {CmdKies, CmdNieuw, CmdVerwijderen, CmdOpslaan})
        buttons->addWidget(b);
    // Hidden until a caller asks for it through setKiesVisible; keyDown looks at this visibility
    // before it lets Enter on the grid pick a party.
    CmdKies->setVisible(false);
    right->addLayout(buttons);
    alles->addLayout(right, 3);
    stackLayout->addWidget(frmAlles_);

    frmInfo_ = new QWidget(stack);
    auto* info = new QVBoxLayout(frmInfo_);
    TxtMemo = new QPlainTextEdit(frmInfo_);
    TxtMemo->setObjectName(QStringLiteral("TxtMemo"));
    info->addWidget(TxtMemo);
    stackLayout->addWidget(frmInfo_);
    frmInfo_->setVisible(false);

    frmRekening_ = new QWidget(stack);
    auto* rek = new QVBoxLayout(frmRekening_);
    GrdRekening = new QTreeWidget(frmRekening_);
    GrdRekening->setObjectName(QStringLiteral("GrdRekening"));
    GrdRekening->setHeaderLabels({"Soort", "Factuurnr", "Datum", "Vervaldag", "Bedrag", "Info", "Openst"});
    const int widths[] = {300, 1000, 1000, 1000, 1000, 1800, 300};
    // 300 / 15 + 24 gives 44 pixels for the narrow columns, and 1800 / 15 + 24 gives 144 for Info.
    for (int i = 0; i < 7; ++i)
        GrdRekening->setColumnWidth(i, widths[i] / kTwips + 24);
    rek->addWidget(GrdRekening, 1);
    auto* totals = new QHBoxLayout;
    // The label comes in as a reference to the member pointer, so the lambda sets the member
    // itself.
    auto boxed = [&](const QString& cap, QLabel*& l) {
        totals->addWidget(new QLabel(cap, frmRekening_));
        l = new QLabel(frmRekening_);
        l->setFrameShape(QFrame::Box);
        l->setStyleSheet(kWhite);
        l->setMinimumWidth(90);
        totals->addWidget(l);
    };
    boxed(QStringLiteral("Open saldo:"), LblSaldo);
    boxed(QStringLiteral("Totaal facturen:"), LblDebet);
    boxed(QStringLiteral("Totaal betaald:"), LblCredit);
    totals->addStretch();
    rek->addLayout(totals);
    stackLayout->addWidget(frmRekening_);
    frmRekening_->setVisible(false);

    StatusBar1 = new QStatusBar(this);
    outer->addWidget(StatusBar1);

    // A spec list need not hold each of these names, so a tooltip is set only when field() finds
    // the box.
    if (auto* t = field(QStringLiteral("TxtISOcode")))
        t->setToolTip(QStringLiteral("Geef geldige ISO-code of 'NB' (=niet-belastingplichtige) op"));
    if (auto* t = field(QStringLiteral("TxtStatus")))
        t->setToolTip(QStringLiteral("1= actieve klant, 0=niet-actieve klant"));
    if (auto* t = field(QStringLiteral("TxtLand")); t && kind_ == Kind::Klant)
        t->setToolTip(QStringLiteral(" Landcode mag ook leeg gelaten worden voor 'uitvoer'-landen"));
    if (auto* t = field(QStringLiteral("TxtInfo")))
        t->setToolTip(QStringLiteral("Nieuwe lengte: 255 !"));
    if (auto* t = field(QStringLiteral("TxtIBAN")); t && kind_ == Kind::Leverancier)
        t->setToolTip(QStringLiteral("Vul het IBAN-nummer in zonder spaties"));
    if (auto* t = field(QStringLiteral("TxtBTWnr")); t && kind_ == Kind::Klant)
        t->setToolTip(QStringLiteral("Een nieuwe klant kan je controleren op dubbels door na ingave van het BTW-nr op F12 te klikken."));

    // A letter or an arrow key chooses a tab as a click does.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int i) { TabStrip1_Click(i); });
    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
    connect(MnuRefresh, &QAction::triggered, this, [this] { MnuRefresh_Click(); });
    connect(MnuZoeken, &QAction::triggered, this, [this] { MnuZoeken_Click(); });
    connect(MnuNummering, &QAction::triggered, this, [this] { MnuNummering_Click(); });
    connect(MnuFilterPlaatsen, &QAction::triggered, this, [this] { MnuFilterPlaatsen_Click(); });
    connect(MnuFilterWeghalen, &QAction::triggered, this, [this] { MnuFilterWeghalen_Click(); });
    connect(PdMnuSortering_Naam, &QAction::triggered, this, [this] { sortBy(kSortNaam); });
    connect(PdMnuSortering_Nr, &QAction::triggered, this, [this] { sortBy(kSortNr); });
    if (PdMnuSortering_Info)
        connect(PdMnuSortering_Info, &QAction::triggered, this, [this] { sortBy(kSortInfo); });
    if (MnuEtiket)
        connect(MnuEtiket, &QAction::triggered, this, [this] { MnuEtiket_Click(); });
    connect(MnuBarcode, &QAction::triggered, this, [this] { MnuBarcode_Click(); });

    ui::onValidate(field("TxtLand"), [this] { return validateLand(); });
    ui::onValidate(field("TxtISOcode"), [this] { return validateISOcode(); });
    ui::onValidate(field("TxtBTWnr"), [this] { return validateBTWnr(); });
    ui::onValidate(field("TxtBanknr"), [this] { return validateBanknr(); });
    ui::onValidate(field("TxtIBAN"), [this] { return validateIban(); });
    ui::onValidate(field("TxtBIC"), [this] { return validateBic(); });
    // Account fields have their own validator because their text is padded before the look-up;
    // other fields with a key label share validateCode. Postcode and town are left out, as
    // townLeft settles them when they lose the focus.
    for (const FieldSpec& s : specs_) {
        if (s.name.startsWith(QLatin1String("TxtRekeningnr")))
            ui::onValidate(field(s.name), [this, n = s.name] { return validateAccount(n); });
        else if (!s.keyLabel.isEmpty() && s.name != QLatin1String("TxtLand") && s.name != QLatin1String("TxtPostnr")
                 && s.name != QLatin1String("TxtGemeente"))
            ui::onValidate(field(s.name), [this, n = s.name] { return validateCode(n); });
    }
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) { return keyDown(key, mods); });
    resize(1000, 620);
}

// ---- Activation, list ------------------------------------------------------------------

void PartyForm::setKiesVisible(bool visible)
{
    CmdKies->setVisible(visible);
}

// Loads the window on its first activation. mblnGeactiveerd is set last, so an exception that
// reaches guarded leaves it off and the next activation tries again. Form_Unload clears it, so
// that a window shown once more loads afresh.
void PartyForm::Form_Activate()
{
    if (mblnGeactiveerd)
        return;
    guarded(QStringLiteral("Form_Activate"), [&] {
        chosen_ = false;
        resetPick();
        // The button exists only if the specs give TxtInfo one. It appears when the setting is
        // present and 0; a null, empty or other value, or a failed read, keeps it hidden.
        if (CmdCarPass) {
            CmdCarPass->setVisible(false);
            try {
                db::Connection c = core::OpenDossier();
                const db::Value v = c.scalar(QStringLiteral("SELECT CarPassMethodSelection FROM ParametersOrders_en_Facturatie"));
                CmdCarPass->setVisible(!v.isNullOrEmpty() && v.toLong() == 0);
            } catch (const db::Error&) {
                // a missing settings row only hides the button
            }
        }
        // The dossier's country is what CmdNieuw_Click proposes for a new party. It has to be read
        // before RefreshList, because an empty register opens a new party from there at once.
        db::Connection c = core::OpenDossier();
        if (auto land = dossierCountry(c))
            mstrLandCodeDossier = *land;
        c.close();
        TabStrip1->setCurrentIndex(0);
        // setCurrentIndex gives no signal when tab 0 is already current, so the method is also
        // called directly to set the frames.
        TabStrip1_Click(0);
        RefreshList();
        mblnGeactiveerd = true;
    });
}

// Reads the list again in the current sort and filter and shows the row loadList left current. It
// switches mblnNieuw off without handing back the number that was taken, so callers save or settle
// a new party first. While filter input is open the list is not read.
void PartyForm::RefreshList()
{
    mblnNieuw = false;
    if (mblnFilter)
        return;
    // the old list goes before the new one is read: a register of 100,000 reuses its memory
    syncing_ = true;
    model_->setRecordset(db::Recordset(QVector<db::FieldDef>{{"Naam"}}), {});
    syncing_ = false;
    list_ = db::Recordset();
    try {
        db::Connection c = core::OpenDossier();
        LoadedList l = loadList(c, kind_, mintSort, mstrStart, mstrFilter);
        c.close();
        // loadList reports that it left the filter out. The user is told, and the filter is
        // forgotten so that the next reload does not meet it again.
        if (l.filterDropped) {
            ui::msgBox(QStringLiteral("Niet gevonden"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Filter plaatsen"));
            mstrFilter = {};
        }
        bindList(l.rs);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("RefreshList"), e);
        return;
    }
    // An empty register goes straight to a new party. autoNew_ records that the program opened it,
    // so hasPendingInput stays quiet until something is typed, and markClean takes the proposed
    // number, status and country as the untouched state.
    if (list_.recordCount() == 0) {
        CmdNieuw_Click();
        autoNew_ = mblnNieuw;
        markClean();
    }
}

// Puts a recordset in the grid and shows the row it stands on. The bookmark is read before the
// model gets the recordset and set again afterwards, so the caller's position survives. Callers
// therefore use find or moveLast first and then call this, even with list_ itself. -1 stands for
// no row.
void PartyForm::bindList(db::Recordset rs)
{
    const db::Bookmark at = rs.eof() || rs.bof() ? -1 : rs.bookmark();
    list_ = rs;
    syncing_ = true;
    QVector<ui::GridColumn> cols = {{"Naam", "Naam", 3220 / kTwips}, {"Refnr", "Refnr", 800 / kTwips}};
    if (kind_ == Kind::Klant)
        cols.push_back({"Info", "Info", 0});
    model_->setRecordset(list_, cols);
    if (at >= 0) {
        list_.setBookmark(at);
        const int r = model_->rowOf(at);
        if (r >= 0)
            ui::selectGridRow(DataGrid1, model_, list_, r);
    }
    syncing_ = false;
    showRow();
}

bool PartyForm::hasCurrentRow() const
{
    return list_.isOpen() && !list_.eof() && !list_.bof();
}

// Selects a row from code under the same conditions as a click in the grid: a pending new party is
// settled first, and leavingParty may object. False means that the row is out of range or the move
// was refused.
bool PartyForm::selectRow(int zeroBasedRow)
{
    if (zeroBasedRow < 0 || zeroBasedRow >= model_->rowCount())
        return false;
    const db::Bookmark b = model_->bookmarkAt(zeroBasedRow);
    if (mblnNieuw && !settlePending())
        return false;
    if (!mblnNieuw && b != shownRow_ && !leavingParty())
        return false;
    keepTypedInRow();
    // syncing_ keeps the grid's own handler out, so the bookmark and showRow that it would have
    // done follow here.
    syncing_ = true;
    ui::selectGridRow(DataGrid1, model_, list_, zeroBasedRow);
    syncing_ = false;
    list_.setBookmark(b);
    showRow();
    return true;
}

// Fills the fields from the list's current row, or empties them when there is none. The result is
// then marked clean, so only typing after this counts as a change of the fields; edits made
// earlier are still remembered in typed_.
void PartyForm::showRow()
{
    syncing_ = true;
    const bool row = hasCurrentRow();
    shownRow_ = row ? list_.bookmark() : -1;
    readCurrent();
    const QMap<QString, QString> typed = row ? typed_.value(list_.value(reg(kind_).key).toLong()) : QMap<QString, QString>();
    const bool stored = row && cur_.isOpen() && !cur_.eof();
    // Typed values win over stored ones: a name that was edited but not saved shows again when the
    // user returns to its row, although cur_ still holds the old one.
    auto valueOf = [&](const QString& column) {
        if (typed.contains(column))
            return typed.value(column);
        return stored ? cur_.value(column).toString() : QString();
    };
    for (const FieldSpec& s : specs_) {
        fields_[s.name]->setText(row && !s.column.isEmpty() ? valueOf(s.column) : QString());
        if (!s.keyLabel.isEmpty())
            keys_[s.keyLabel]->setText(row ? valueOf(s.keyColumn) : QString());
    }
    TxtMemo->setPlainText(row ? valueOf(QStringLiteral("Memo")) : QString());
    syncing_ = false;
    // The marks belong to the party shown before. Left in place, they would let a validator act on
    // text that was not typed for this one.
    changed_.clear();
    markClean();
    EnableAdresVelden();
    partyShown(currentKey());
}

// Reads the stored row of the list's current party into cur_. It is emptied first, so that after a
// failed read hasStoredRow is false and no values of the previous party are shown.
void PartyForm::readCurrent()
{
    cur_ = db::Recordset();
    if (!hasCurrentRow())
        return;
    try {
        db::Connection c = core::OpenDossier();
        cur_ = readParty(c, kind_, list_.value(reg(kind_).key).toLong());
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("DataGrid1_RowColChange"), e);
    }
}

// A row in the list does not prove a stored one: the read may have failed or found nothing.
bool PartyForm::hasStoredRow() const
{
    return cur_.isOpen() && !cur_.eof() && !cur_.bof();
}

// Edits live in two places, typed_ for the save and the list's batch for the grid. They go
// together, or the grid would keep showing text that is no longer remembered.
void PartyForm::dropTyped()
{
    typed_.clear();
    if (list_.isOpen())
        list_.cancelBatch();
}

// Takes the present content as the reference for fieldsDirty. The fields are read through held, so
// a mask that comes and goes with the focus does not count as a change.
void PartyForm::markClean()
{
    shown_.clear();
    for (QLineEdit* e : fields_)
        shown_.insert(e, held(e));
    for (QLabel* l : keys_)
        shown_.insert(l, l->text());
    shown_.insert(TxtMemo, TxtMemo->toPlainText());
}

// Compares with the last markClean, so text that was typed and then put back counts as unchanged.
// The key labels take part because a code's id can change too.
bool PartyForm::fieldsDirty() const
{
    for (QLineEdit* e : fields_)
        if (shown_.value(e) != held(e))
            return true;
    for (QLabel* l : keys_)
        if (shown_.value(l) != l->text())
            return true;
    return shown_.value(TxtMemo) != TxtMemo->toPlainText();
}

// Files the edits of the shown row in typed_ under the party's key, so that they survive a move to
// another row and can be saved later. A new party, filter input, unchanged fields, or a list that
// has left the shown row are skipped. The whole row is copied, not just the changed columns.
void PartyForm::keepTypedInRow()
{
    if (mblnNieuw || mblnFilter || !hasCurrentRow() || list_.bookmark() != shownRow_ || !fieldsDirty())
        return;
    QMap<QString, QString>& t = typed_[list_.value(reg(kind_).key).toLong()];
    for (const FieldSpec& s : specs_) {
        if (!s.column.isEmpty())
            t.insert(s.column, held(fields_[s.name]));
        if (!s.keyLabel.isEmpty())
            t.insert(s.keyColumn, keys_[s.keyLabel]->text());
    }
    t.insert(QStringLiteral("Memo"), TxtMemo->toPlainText());
    // the grid shows what was typed in its own columns
    for (auto it = t.cbegin(); it != t.cend(); ++it)
        if (list_.fieldIndex(it.key()) >= 0)
            list_.setValue(it.key(), it.value());
    list_.update();
    // The edits now sit in typed_, so the fields count as clean again; hasPendingInput still finds
    // them there.
    markClean();
}

// Tells whether something would be lost by leaving. A new party counts at once when the user asked
// for it, but one that opened by itself on an empty register counts only after a change. Filter
// text does not count.
bool PartyForm::hasPendingInput() const
{
    if (mblnFilter)
        return false;
    return (mblnNieuw && !autoNew_) || fieldsDirty() || extraPending() || !typed_.isEmpty();
}

// Collects what a save receives. Values go under saveColumn, which is separate from the column
// they were read from, and ids under keyColumn. A spec without a saveColumn is shown but not
// saved.
Fields PartyForm::typedFields() const
{
    Fields f;
    for (const FieldSpec& s : specs_) {
        if (!s.saveColumn.isEmpty())
            f.insert(s.saveColumn, held(fields_[s.name]));
        if (!s.keyLabel.isEmpty())
            f.insert(s.keyColumn, keys_[s.keyLabel]->text());
    }
    f.insert(QStringLiteral("Memo"), TxtMemo->toPlainText());
    // This value comes from the stored row and not from a field, so that the save is handed what
    // the party already has.
    if (kind_ == Kind::Klant && !mblnNieuw && hasStoredRow())
        f.insert(QStringLiteral("KostenplaatsenID"), cur_.value(QStringLiteral("KostenplaatsenID")).toString());
    return f;
}

// 0 stands for no stored party, both for a new one and for an empty list. The save takes 0 as new,
// and CmdOpslaan_Click turns it away when mblnNieuw is off.
qint64 PartyForm::currentKey() const
{
    if (mblnNieuw || !hasCurrentRow())
        return 0;
    return list_.value(reg(kind_).key).toLong();
}

// ---- Pending input ---------------------------------------------------------------------

bool PartyForm::settlePending()
{
    // Asks about unsaved input before an action that would lose it. True lets the caller go on,
    // after a save, after dropping the input, or because there was none; false means a cancel or a
    // failed save. A new party nobody touched needs no question, but its number is still handed
    // back.
    if (!hasPendingInput()) {
        if (mblnNieuw)
            dropNew();
        return true;
    }
    const ui::Answer a = ui::askSavePending(this);
    if (a == ui::Answer::Cancel)
        return false;
    if (a == ui::Answer::Yes)
        return savePendingRows();
    if (mblnNieuw)
        dropNew();
    dropTyped();
    showRow();
    return true;
}

bool PartyForm::savePendingRows()
{
    // Moves the shown row's edits into typed_ first, so that an existing party is saved by the
    // loop below. A new party or extra input goes through CmdOpslaan_Click instead.
    keepTypedInRow();
    if (mblnNieuw || fieldsDirty() || extraPending())
        return CmdOpslaan_Click();
    // rows edited in memory: each saved as its own fields
    try {
        db::Connection c = core::OpenDossier();
        for (auto it = typed_.cbegin(); it != typed_.cend(); ++it) {
            const qint64 key = it.key();
            const db::Recordset stored = readParty(c, kind_, key);
            // Each party is saved whole: a typed value wins, and a column missing from typed_
            // comes from the fresh read, so it keeps what is stored.
            auto valueOf = [&](const QString& column) {
                if (it->contains(column))
                    return it->value(column);
                return stored.eof() ? QString() : stored.value(column).toString();
            };
            Fields f;
            for (const FieldSpec& s : specs_) {
                if (!s.saveColumn.isEmpty())
                    f.insert(s.saveColumn, valueOf(s.column));
                if (!s.keyLabel.isEmpty())
                    f.insert(s.keyColumn, valueOf(s.keyColumn));
            }
            f.insert(QStringLiteral("Memo"), valueOf(QStringLiteral("Memo")));
            if (kind_ == Kind::Klant)
                f.insert(QStringLiteral("KostenplaatsenID"), valueOf(QStringLiteral("KostenplaatsenID")));
            const QStringList m = saveMessages(c, kind_, f, key);
            // The list moves to the refused party before its messages appear, so the user sees
            // which one they concern, with the edits still in its fields. Parties stored earlier
            // in the loop stay stored; typed_ is emptied only after the whole loop has succeeded.
            if (!m.isEmpty()) {
                list_.moveFirst();
                if (list_.find(QStringLiteral("%1 = %2").arg(reg(kind_).key).arg(key)))
                    bindList(list_);
                for (const QString& t : m)
                    ui::msgBox(t, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
                return false;
            }
            save(c, kind_, f, key);
        }
    } catch (const db::Refused& e) {
        ui::msgBox(e.description(), ui::Buttons::OK, ui::Icon::Information, e.title());
        return false;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    dropTyped();
    return true;
}

void PartyForm::dropNew()
{
    // Hands the number in TxtRefnr to giveBack and ends the new party. It has to run while that
    // field still holds the number, so before showRow or clearFields. If the database fails, the
    // error is shown and the new party ends all the same.
    guarded(QStringLiteral("Form_Unload"), [&] {
        db::Connection c = core::OpenDossier();
        giveBack(c, kind_, text("TxtRefnr"));
    });
    mblnNieuw = false;
}

// ---- Record commands -------------------------------------------------------------------

void PartyForm::clearFields()
{
    // syncing_ keeps the clearing from marking the fields as typed, which would set the validators
    // to work on text nobody entered.
    syncing_ = true;
    for (QLineEdit* e : fields_)
        e->clear();
    for (QLabel* l : keys_)
        l->clear();
    TxtMemo->clear();
    syncing_ = false;
}

void PartyForm::CmdNieuw_Click()
{
    // A second click while a new party is open just returns to its number field, so no second
    // number is taken.
    if (mblnNieuw) {
        ui::focusProposed(field("TxtRefnr"));
        return;
    }
    autoNew_ = false;
    keepTypedInRow();
    try {
        db::Connection c = core::OpenDossier();
        // The number is taken now and not at the save, which is why leaving the party unsaved has
        // to go through dropNew.
        const qint32 n = takeNumber(c, kind_);
        std::optional<Country> land;
        if (!mstrLandCodeDossier.isEmpty())
            land = lookupCountry(c, mstrLandCodeDossier);
        // The database work is finished before the first field is cleared, so an error in it
        // leaves the shown party on screen.
        c.close();
        syncing_ = true;
        DataGrid1->clearSelection();
        syncing_ = false;
        clearFields();
        // The clean state is taken before the proposals below are filled in, so these count as
        // changes. When the party opened by itself, RefreshList marks it clean once more
        // afterwards.
        markClean();
        // Without this, a click on the row shown before would be ignored by the grid handler as
        // already shown.
        shownRow_ = -1;
        partyShown(0);
        setText(QStringLiteral("TxtRefnr"), QString::number(n));
        setText(QStringLiteral("TxtStatus"), QStringLiteral("1"));
        setText(QStringLiteral("TxtLand"), mstrLandCodeDossier);
        if (land)
            keys_[QStringLiteral("LblLandenID")]->setText(QString::number(land->id));
        EnableAdresVelden();
        // Starting at 0 makes the first visit to the country field count as typed, so that
        // validateLand also runs for a proposed country the user leaves as it is.
        landVisits_ = 0;
        vatQuestion_ = false;
        mblnNieuw = true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdNieuw_Click"), e);
        return;
    }
    ui::focusProposed(field("TxtRefnr"));
}

// A new party whose country was given, without a VAT number: whether it owes VAT, asked once
// the typing is done. Nee marks it "NB"; Ja keeps its country's VAT code. A typed VAT number
// answers it.
void PartyForm::askVatLiable()
{
    if (!mblnNieuw || mblnFilter || !vatQuestion_)
        return;
    // Cleared before the box opens, so a save that is refused and tried again does not ask twice,
    // unless a country was given anew in between.
    vatQuestion_ = false;
    if (text("TxtISOcode") == QLatin1String("NB") || !held(field("TxtBTWnr")).isEmpty())
        return;
    const bool liable = ui::msgBox(kind_ == Kind::Klant ? QStringLiteral("Is deze klant BTW-plichtig ?")
                                                        : QStringLiteral("Is deze leverancier BTW-plichtig ?"),
                                   ui::Buttons::YesNo, ui::Icon::Question,
                                   kind_ == Kind::Klant ? QStringLiteral("Nieuwe klant") : QStringLiteral("Nieuwe leverancier"),
                                   ui::DefaultButton::Second)
        == ui::Answer::Yes;
    if (!liable) {
        setText("TxtISOcode", QStringLiteral("NB"));
        return;
    }
    // validateLand and pickCountry already fill an empty ISO code when a country is given; this
    // covers one that was emptied since.
    if (text("TxtISOcode").isEmpty() && !text("TxtLand").isEmpty())
        try {
            db::Connection c = core::OpenDossier();
            if (const auto land = lookupCountry(c, text("TxtLand")))
                setText("TxtISOcode", land->isoCode);
        } catch (const db::Error&) {
            // the save that follows names the database
        }
}

bool PartyForm::CmdOpslaan_Click()
{
    // Saves the shown party and returns whether it was stored. The VAT question has to come first,
    // because its answer can change TxtISOcode and typedFields reads the fields right after it.
    askVatLiable();
    const Fields f = typedFields();
    const qint64 key = currentKey();
    if (!mblnNieuw && key == 0)
        return false;
    qint64 saved = 0;
    try {
        db::Connection c = core::OpenDossier();
        QStringList m = saveMessages(c, kind_, f, key);
        // Closed here so that no connection stays open while message boxes wait for the user; the
        // save opens a new one. The messages of the form's extra input are added to the list
        // first, and the user sees them all before the save is given up.
        c.close();
        m += extraMessages();
        for (const QString& t : m)
            ui::msgBox(t, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
        if (!m.isEmpty())
            return false;
        beforeSave();
        c = core::OpenDossier();
        saved = saveParty(c, f, key);
    } catch (const db::Refused& e) {
        ui::msgBox(e.description(), ui::Buttons::OK, ui::Icon::Information, e.title());
        return false;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    // other rows edited in memory keep their edits over the reload
    mblnNieuw = false;
    // Only the saved party's entry goes. If other entries are left, the list is not read again and
    // just cur_ is refreshed with what is now stored.
    typed_.remove(saved);
    if (!typed_.isEmpty()) {
        readCurrent();
        return true;
    }
    RefreshList();
    // RefreshList ended on the row loadList chose, so the saved party is looked up by its key; a
    // changed name may have given it another place in the sort.
    if (list_.isOpen() && list_.recordCount() > 0) {
        list_.moveFirst();
        if (list_.find(QStringLiteral("%1 = %2").arg(reg(kind_).key).arg(saved)))
            bindList(list_);
        else
            showRow();
    }
    EnableAdresVelden();
    if (DataGrid1->isVisible())
        DataGrid1->setFocus();
    return true;
}

void PartyForm::CmdVerwijderen_Click()
{
    // Deletes the current party after a check and a question. inUse is tested first so that the
    // question is not put in vain, and remove can still refuse, since the party may have come into
    // use while the box was open.
    if (mblnNieuw || !hasCurrentRow())
        return;
    const qint64 key = currentKey();
    try {
        db::Connection c = core::OpenDossier();
        if (inUse(c, kind_, key)) {
            ui::msgBox(QStringLiteral("In gebruik: kan niet verwijderd worden"), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("Verwijderen"));
            return;
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
        return;
    }
    if (ui::msgBox(deleteQuestion(kind_, list_.value("Refnr").toString(), list_.value("Naam").toString()), ui::Buttons::YesNo,
                   ui::Icon::Question, QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
        != ui::Answer::Yes)
        return;
    qint64 next = 0;
    {
        // The next row is found on a clone, so list_ keeps its place. Its key is remembered and
        // not its bookmark, because the list is read again after the delete. next stays 0 when the
        // last row is deleted.
        db::Recordset r = list_.clone();
        r.setBookmark(list_.bookmark());
        r.moveNext();
        if (!r.eof())
            next = r.value(reg(kind_).key).toLong();
    }
    try {
        db::Connection c = core::OpenDossier();
        if (!remove(c, kind_, key)) {
            ui::msgBox(QStringLiteral("In gebruik: kan niet verwijderd worden"), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("Verwijderen"));
            return;
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
        return;
    }
    dropTyped();
    RefreshList();
    // RefreshList may have emptied the register into a new party, which must then stay open.
    // Otherwise the row after the deleted one becomes current, or the last row if there was none:
    // of three parties, deleting the second shows the third, and deleting the third shows the
    // second.
    if (list_.isOpen() && list_.recordCount() > 0 && !mblnNieuw) {
        list_.moveFirst();
        if (!(next && list_.find(QStringLiteral("%1 = %2").arg(reg(kind_).key).arg(next))))
            list_.moveLast();
        bindList(list_);
    }
}

void PartyForm::MnuNummering_Click()
{
    // Shows the running counter and stores a new one. Cancel or an empty answer changes nothing,
    // text that is no whole number gives a type error, and 1 is the lowest number accepted. The
    // connection is closed while the input box is open.
    const bool klant = kind_ == Kind::Klant;
    guarded(QStringLiteral("MnuNummering_Click"), [&] {
        db::Connection c = core::OpenDossier();
        const qint32 now = readCounter(c, kind_);
        c.close();
        const auto answer = ui::inputBox(
            klant ? QStringLiteral("Dit zorgt ervoor dat de doorlopende nummering van de klanten start vanaf een nieuw in te stellen nummer.          Geef nummer op:")
                  : QStringLiteral("Dit zorgt ervoor dat de doorlopende nummering van de leveranciers start vanaf een nieuw in te stellen nummer. Geef nummer op:"),
            klant ? QStringLiteral("Nummering klanten") : QStringLiteral("Nummering leveranciers"), QString::number(now));
        if (!answer || answer->isEmpty())
            return;
        const auto n = core::ReadWholeNumber(*answer);
        if (!n) {
            ui::showError(QStringLiteral("MnuNummering_Click"), ui::errnum::TypeMismatch);
            return;
        }
        if (*n <= 0) {
            ui::msgBox(QStringLiteral("Nr: >0"), ui::Buttons::OK, ui::Icon::Information,
                       klant ? QStringLiteral("Nummering klanten") : QStringLiteral("Nummering leveranciers"));
            return;
        }
        c = core::OpenDossier();
        setCounter(c, kind_, *n);
    });
}

// Decides whether the window may close and then resets its state. False keeps it open, after a
// cancel or a failed save. closingByPick_ skips the question because CmdKies_Click has settled the
// input already. A new party that is not saved hands back its number, whether the user answered no
// or had typed nothing.
bool PartyForm::Form_Unload()
{
    if (closingByPick_) {
        closingByPick_ = false;
    } else if (!mblnFilter && hasPendingInput()) {
        const ui::Answer a = ui::askSavePending(this);
        if (a == ui::Answer::Cancel)
            return false;
        if (a == ui::Answer::Yes) {
            if (!savePendingRows())
                return false;
        } else if (mblnNieuw) {
            dropNew();
        }
    } else if (!mblnFilter && mblnNieuw) {
        dropNew();
    }
    // The window may be shown again later, so it is left as if not yet loaded. EnableCommands at
    // the end undoes filter mode, which can still be on when the window closes.
    mblnNieuw = false;
    mblnFilter = false;
    mstrFilter = {};
    mblnGeactiveerd = false;
    list_ = db::Recordset();
    cur_ = db::Recordset();
    typed_.clear();
    model_->setRecordset(db::Recordset(QVector<db::FieldDef>{{"Naam"}}), {});
    GrdRekening->clear();
    EnableCommands(true);
    return true;
}

void PartyForm::EnableCommands(bool enabled)
{
    for (QWidget* w : {static_cast<QWidget*>(CmdNieuw), static_cast<QWidget*>(CmdVerwijderen), static_cast<QWidget*>(CmdOpslaan)})
        w->setEnabled(enabled);
    MnuSortering->setEnabled(enabled);
    MnuSortering->menuAction()->setEnabled(enabled);
    for (QAction* a : {MnuZoeken, MnuNummering, MnuAfdrukken})
        a->setEnabled(enabled);
    MnuFilter->menuAction()->setEnabled(enabled);
    // Names that the specs lack are skipped, so one list serves both kinds.
    for (const char* n : {"TxtBTWcode", "TxtBetalingsdagen", "TxtBetalingsvoorwaarde", "TxtRekeningnr", "TxtStatus",
                          "TxtBTWsysteemCode"})
        if (QLineEdit* e = field(QString::fromLatin1(n)))
            e->setEnabled(enabled);
}

// ---- Sort, search, refresh, filter -----------------------------------------------------

void PartyForm::sortBy(int sort)
{
    // The sort changes only after the pending input is settled, so that after a cancel mintSort
    // still matches the list on screen.
    if (!settlePending())
        return;
    mintSort = sort;
    RefreshList();
    EnableAdresVelden();
}

void PartyForm::MnuRefresh_Click()
{
    if (mblnFilter)
        return;
    if (!settlePending())
        return;
    RefreshList();
}

void PartyForm::MnuZoeken_Click()
{
    // Searches the column the list is sorted on: both the prompt and the criterion follow
    // mintSort. A search without a match ends on the last row.
    if (!hasCurrentRow()) {
        ui::showError(QStringLiteral("MnuZoeken_Click"), db::err::NoCurrentRecord,
                      QStringLiteral("BOF of EOF is waar, of de huidige record is verwijderd."));
        return;
    }
    const QString prompt = mintSort == kSortNaam   ? QStringLiteral("Op te zoeken naam:")
                           : mintSort == kSortInfo ? QStringLiteral("Op te zoeken info:")
                                                   : QStringLiteral("Op te zoeken nr:");
    const auto answer = ui::inputBox(prompt, QStringLiteral("  Zoeken"));
    if (!answer || answer->isEmpty())
        return;
    const auto crit = searchCriterion(mintSort, *answer);
    // Must run before moveFirst. Once the list has left the shown row, keepTypedInRow does
    // nothing, and bindList would replace the edits on screen.
    keepTypedInRow();
    list_.moveFirst();
    if (!crit) {
        // The list goes to its first row before the answer is read: a refused answer leaves it there.
        bindList(list_);
        ui::showError(QStringLiteral("MnuZoeken_Click"), ui::errnum::TypeMismatch);
        return;
    }
    if (!list_.find(*crit))
        list_.moveLast();
    bindList(list_);
}

void PartyForm::MnuFilterPlaatsen_Click()
{
    // Turns the window into a form for filter input: the grid and fields are emptied and most
    // commands go off. The validators and input masks stand aside while mblnFilter is set, so part
    // of a value can be typed, and Enter then reaches applyFilterKey through keyDown.
    if (!settlePending())
        return;
    mblnFilter = true;
    syncing_ = true;
    model_->setRecordset(db::Recordset(QVector<db::FieldDef>{{"Naam"}}), {});
    syncing_ = false;
    clearFields();
    markClean();
    EnableCommands(false);
    TabStrip1_Click(0);
    // With mblnFilter already set, this opens the Belgian and the foreign address fields together.
    EnableAdresVelden();
}

void PartyForm::MnuFilterWeghalen_Click()
{
    if (!settlePending())
        return;
    // Has to be off before RefreshList, which returns without reading while it is set;
    // applyFilterKey keeps the same order.
    mblnFilter = false;
    mstrFilter = {};
    RefreshList();
}

bool PartyForm::applyFilterKey()
{
    // Makes a condition from the focused field and adds it to those already in mstrFilter, so
    // conditions pile up over several rounds until the filter is removed. A refused value leaves
    // filter mode open for another try. A field that gives no condition reloads the list with the
    // filter as it was.
    QWidget* w = QApplication::focusWidget();
    const QString name = w ? w->objectName() : QString();
    bool refused = false;
    if (auto cond = filterCondition(kind_, name, fields_.contains(name) ? fields_[name]->text() : QString(), &refused))
        mstrFilter.andAlso(*cond);
    if (refused) {
        ui::msgBox(QStringLiteral("Nr: niet leeg en numerisch"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Filter plaatsen"));
        return true;
    }
    mblnFilter = false;
    RefreshList();
    EnableCommands(true);
    return true;
}

// ---- Tabs and account ------------------------------------------------------------------

void PartyForm::TabStrip1_Click(int tab)
{
    // Shows the frames that belong to a tab; filter mode allows tab 0 only. setCurrentIndex
    // signals currentChanged, which enters this method again with the same tab, but by then the
    // index matches and it goes no deeper.
    if (mblnFilter)
        tab = 0;
    if (TabStrip1->currentIndex() != tab)
        TabStrip1->setCurrentIndex(tab);
    frmAlles_->setVisible(tab == 0 || tab == 4);
    frmAlgemeen_->setVisible(tab == 0 || tab == 4);
    frmInkoop_->setVisible(tab == 4);
    frmInfo_->setVisible(tab == 1);
    frmRekening_->setVisible(tab == 2 || tab == 3);
    // For a customer, tab 4 is an added page, although the lines above treat 4 as the purchase
    // accounts; the block below corrects that by hiding both field frames. A supplier's pages
    // start at 5, so the second one is tab 6.
    const int own = kind_ == Kind::Leverancier ? 5 : 4;     // the first tab after the register's own
    for (int i = 0; i < pages_.size(); ++i)
        pages_[i]->setVisible(tab == own + i);
    if (tab >= own && tab < own + pages_.size()) {
        frmAlles_->setVisible(true);
        frmAlgemeen_->setVisible(false);
        frmInkoop_->setVisible(false);
    }
    // The account is read again when one of its two tabs is opened: tab 2 asks for open documents
    // alone, tab 3 for the whole account.
    if (tab == 2 || tab == 3)
        RefreshRekening(tab == 2);
}

// Adds a page and its tab. Both have to be appended in the same order, because TabStrip1_Click
// matches them by position. The page goes just before the last item of the layout, so the buttons
// stay below it. build must have run first.
void PartyForm::addPage(const QString& caption, QWidget* page)
{
    page->setParent(frmAlles_);
    right_->insertWidget(right_->count() - 1, page, 1);
    page->setVisible(false);
    pages_.push_back(page);
    TabStrip1->addTab(caption);
}

// Fills the document tree and the three totals for the current party. They are emptied at the
// start, and again after a database error, so that no figures of another party and no half-filled
// list stay on screen.
void PartyForm::RefreshRekening(bool openOnly)
{
    GrdRekening->clear();
    LblDebet->clear();
    LblCredit->clear();
    LblSaldo->clear();
    if (mblnNieuw || !hasCurrentRow())
        return;
    try {
        db::Connection c = core::OpenDossier();
        Account a = readAccount(c, kind_, currentKey(), openOnly);
        LblDebet->setText(core::AmountText(a.debet));
        LblCredit->setText(core::AmountText(a.credit));
        LblSaldo->setText(core::AmountText(a.saldo));
        auto date = [](const db::Value& v) { return v.toDate().toString(QStringLiteral("dd-MM-yyyy")); };
        // One top item per document. The columns are read by position, so the field order in
        // documents has to match the headers set in build.
        for (a.documents.moveFirst(); !a.documents.eof(); a.documents.moveNext()) {
            auto* doc = new QTreeWidgetItem(GrdRekening);
            doc->setText(0, a.documents.value(0).toString());
            doc->setText(1, a.documents.value(1).toString());
            doc->setText(2, date(a.documents.value(2)));
            doc->setText(3, date(a.documents.value(3)));
            doc->setText(4, core::AmountText(a.documents.value(4).toDouble()));
            doc->setText(5, a.documents.value(5).toString());
            doc->setText(6, a.documents.value(6).toString());
            doc->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
            // The payments are the child rows of the document the recordset stands on, and they
            // hang below its item. They leave columns 0, 3 and 6 empty.
            db::Recordset p = a.documents.childRows(QStringLiteral("Betalingen"));
            for (p.moveFirst(); !p.eof(); p.moveNext()) {
                auto* pay = new QTreeWidgetItem(doc);
                pay->setText(1, p.value(QStringLiteral("Code")).toString() + QLatin1Char(' ') + p.value(QStringLiteral("Volgnr")).toString());
                pay->setText(2, date(p.value(QStringLiteral("Datum"))));
                pay->setText(4, core::AmountText(p.value(QStringLiteral("Bedrag")).toDouble()));
                pay->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
                pay->setText(5, p.value(QStringLiteral("Info")).toString());
            }
        }
        GrdRekening->expandAll();
    } catch (const db::Error& e) {
        GrdRekening->clear();
        LblDebet->clear();
        LblCredit->clear();
        LblSaldo->clear();
        ui::showError(QStringLiteral("RefreshRekening"), e);
    }
}

// ---- Pick ------------------------------------------------------------------------------

void PartyForm::CmdKies_Click()
{
    // Hands the current party to the caller and closes the window. It does nothing while a new
    // party is open, since that one has no stored row to hand over.
    if (mblnNieuw)
        return;
    // The caller takes the party as stored: what was typed is saved or dropped first.
    keepTypedInRow();
    // After the question the row has been saved or its edits dropped, so cur_ is read again before
    // copyPick runs. Without a current row, the window closes with chosen_ still false, as
    // Form_Activate left it.
    if (hasPendingInput()) {
        if (!settlePending())
            return;
        readCurrent();
    }
    if (hasCurrentRow()) {
        copyPick();
        chosen_ = true;
    }
    // Form_Unload reads this flag to skip its question and then clears it, so it has to be set
    // before unload.
    closingByPick_ = true;
    unload();
}

// ---- Fields ----------------------------------------------------------------------------

QString PartyForm::text(const QString& name) const
{
    // An unknown name gives an empty string, so code shared by both kinds can ask for a field that
    // one of them lacks. Unlike held, this returns the box's text() even while a mask is on.
    QLineEdit* e = field(name);
    return e ? e->text() : QString();
}

void PartyForm::setText(const QString& name, const QString& value)
{
    if (QLineEdit* e = field(name))
        e->setText(value);
}

void PartyForm::setFocusTo(const QString& name)
{
    if (QLineEdit* e = field(name))
        e->setFocus();
}

// Opens postcode and town when TxtLand is exactly "B", and TxtWoonplaats for anything else, an
// empty country included; filter mode opens them all. Nothing calls this on its own when the
// country changes, so code that sets TxtLand or mblnFilter has to call it afterwards.
void PartyForm::EnableAdresVelden()
{
    QLineEdit *postnr = field("TxtPostnr"), *gemeente = field("TxtGemeente"), *woonplaats = field("TxtWoonplaats");
    if (!postnr || !gemeente || !woonplaats)
        return;
    const bool all = mblnFilter;
    const bool belg = text("TxtLand") == QLatin1String("B");
    for (QLineEdit* e : {postnr, gemeente}) {
        e->setEnabled(all || belg);
        e->setStyleSheet(all || belg ? kWhite : kGrey);
    }
    woonplaats->setEnabled(all || !belg);
    woonplaats->setStyleSheet(all || !belg ? kWhite : kGrey);
    // The town picker fills the Belgian fields: no stop on it while they are closed.
    if (auto* pick = frmAlgemeen_->findChild<QPushButton*>(QStringLiteral("CmdKiesGemeente")))
        pick->setEnabled(all || belg);
}

bool PartyForm::eventFilter(QObject* o, QEvent* e)
{
    auto* f = qobject_cast<QLineEdit*>(o);
    // The name is looked up and the pointer compared, so only this form's own boxes get the focus
    // handling below, and not another line edit with the same name.
    if (f && fields_.value(f->objectName()) == f) {
        const QString n = f->objectName();
        if (e->type() == QEvent::FocusIn) {
            // Each visit starts unmarked, so the validators that test the mark act on what changes
            // during this stay in the field.
            changed_[n] = false;
            if (n == QLatin1String("TxtLand")) {
                // The first visit to a new party's country counts as typed: leaving the proposal
                // as it is still runs validateLand, which fills the ISO code and raises the VAT
                // question. On later visits only a real change counts.
                if (mblnNieuw && landVisits_ == 0)
                    changed_[n] = true;
                ++landVisits_;
            } else if (n == QLatin1String("TxtBanknr") && !mblnFilter) {
                // Remembered for validateBanknr, so that the check goes by the same country as the
                // mask set here.
                belgianBank_ = text("TxtLand") == QLatin1String("B");
                syncing_ = true;
                const QString mask = bankMask(belgianBank_ ? QStringLiteral("B") : QString());
                // In Qt the character after the semicolon is shown for blanks, so an unfilled
                // position reads as an underscore. Setting a mask can change the text, hence
                // syncing_ around it and the mark cleared afterwards.
                f->setInputMask(mask.isEmpty() ? QString() : mask + QStringLiteral(";_"));
                syncing_ = false;
                changed_[n] = false;
            } else if (n == QLatin1String("TxtBTWnr") && !mblnFilter) {
                syncing_ = true;
                const QString mask = vatMask(text("TxtISOcode"));
                f->setInputMask(mask.isEmpty() ? QString() : mask + QStringLiteral(";_"));
                syncing_ = false;
                changed_[n] = false;
            } else if (n == QLatin1String("TxtIBAN") && !mblnFilter) {
                try {
                    // On entering the field, an IBAN and BIC are proposed from the country and the
                    // bank number; the current values go along so that deriveIbanBic can weigh
                    // them. The country code is looked up for "B" only. A database error here just
                    // means no proposal.
                    const QString land = text("TxtLand");
                    if (auto d = deriveIbanBic(land, text("TxtBanknr"), text("TxtIBAN"), text("TxtBIC"),
                                               land == QLatin1String("B") ? core::GetIntrastatCode(land) : QString())) {
                        setText("TxtIBAN", d->iban);
                        setText("TxtBIC", d->bic);
                    }
                } catch (const db::Error&) {
                }
            } else if (n == QLatin1String("TxtBetalingsdagen")) {
                StatusBar1->showMessage(QStringLiteral("Aantal dagen voor berekening betalingsvoorwaarde"));
            }
        } else if (e->type() == QEvent::FocusOut) {
            if ((n == QLatin1String("TxtBanknr") || n == QLatin1String("TxtBTWnr")) && !f->inputMask().isEmpty()) {
                // Read before the mask goes, because without the mask the blanks and separators
                // would no longer be there to read. An untouched mask is put back as text too, and
                // held turns that into nothing again.
                const QString shown = f->displayText();
                syncing_ = true;
                f->setInputMask(QString());
                f->setText(shown);
                syncing_ = false;
            } else if (n == QLatin1String("TxtBetalingsdagen")) {
                StatusBar1->clearMessage();
            } else if ((n == QLatin1String("TxtPostnr") || n == QLatin1String("TxtGemeente")) && !mblnFilter) {
                townLeft(f);
            }
        }
    }
    if (o == DataGrid1 && e->type() == QEvent::MouseButtonDblClick) {
        if (CmdKies->isVisible() && CmdKies->isEnabled())
            CmdKies_Click();
        return true;
    }
    if (o == DataGrid1 && e->type() == QEvent::FocusIn && hasCurrentRow() && !mblnNieuw && !fieldsDirty()) {
        syncing_ = true;
        setText("TxtLand", hasStoredRow() ? cur_.value(QStringLiteral("LandCode")).toString() : QString());
        syncing_ = false;
        markClean();
        EnableAdresVelden();
    }
    return ui::Form::eventFilter(o, e);
}

bool PartyForm::keyDown(int key, Qt::KeyboardModifiers mods)
{
    // Returns true when the key has been used. In filter mode only Enter does something. Otherwise
    // Enter on the grid picks the party if the button for it shows, F12 in the VAT field looks for
    // a party with that number, and F6 or Enter in a field with a key label opens its picker.
    if (!plain(mods))
        return false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (mblnFilter)
        return enter ? applyFilterKey() : false;
    QWidget* w = QApplication::focusWidget();
    if (w == DataGrid1 && enter && CmdKies->isVisible() && CmdKies->isEnabled()) {
        CmdKies_Click();
        return true;
    }
    const QString n = w ? w->objectName() : QString();
    if (key == Qt::Key_F12 && n == QLatin1String("TxtBTWnr")) {
        CheckBestaatAhvBtwnr();
        return true;
    }
    if ((key == Qt::Key_F6 || enter) && fields_.contains(n)) {
        const FieldSpec* s = nullptr;
        for (const FieldSpec& x : specs_)
            if (x.name == n)
                s = &x;
        // The VAT system's chooser opens by F6 as its caption says; Enter there only moves on.
        if (!s || (s->keyLabel.isEmpty() && n != QLatin1String("TxtGemeente")) || (n == QLatin1String("TxtBTWsysteemCode") && enter))
            return false;
        // Opening the picker takes the focus from the field, and townLeft would then open it a
        // second time if the mark were still set.
        if (n == QLatin1String("TxtPostnr") || n == QLatin1String("TxtGemeente"))
            changed_[n] = false;
        pick(n);
        return true;
    }
    if ((key == Qt::Key_F6 || enter) && n == QLatin1String("TxtISOcode")) {
        pickIsoCode();
        return true;
    }
    return false;
}

QString PartyForm::codeTitle(const QString& name) const
{
    // Gives the title for the not-defined message. Groups are recognised by the end of the field
    // name, whatever comes before it, and a name that matches nothing is taken for an account.
    const bool klant = kind_ == Kind::Klant;
    if (name == QLatin1String("TxtBetalingsvoorwaarde"))
        return QStringLiteral("Betalingsvoorwaarde");
    if (name == QLatin1String("TxtBTWcode"))
        return klant ? QStringLiteral("BTW-code verkoop") : QStringLiteral("BTW-code inkoop");
    if (name == QLatin1String("TxtBTWsysteemCode"))
        return QStringLiteral("Code inkoop");
    if (name.endsWith(QLatin1String("Groepen1")))
        return QStringLiteral("Groep1");
    if (name.endsWith(QLatin1String("Groepen2")))
        return QStringLiteral("Groep2");
    return QStringLiteral("Rekeningnummer");
}

QString PartyForm::procedure(const QString& name) const
{
    return name + QStringLiteral("_Validate");
}

bool PartyForm::validateCode(const QString& name)
{
    // Turns a typed code into the id in its hidden label; true lets the user leave the field. Text
    // that did not change is not looked up, and an unknown code keeps the user in the field. A
    // database error is shown, but the field may still be left.
    if (mblnFilter || !changed_.value(name))
        return true;
    const FieldSpec* s = nullptr;
    for (const FieldSpec& x : specs_)
        if (x.name == name)
            s = &x;
    // build connects this method only for names from specs_ that have a key label, so s is set
    // here.
    QLabel* label = keys_.value(s->keyLabel);
    const QString t = text(name);
    // An emptied field links nothing, the VAT system's too: blanks are what name a system without code.
    if (t.isEmpty()) {
        label->clear();
        return true;
    }
    setText(name, t.toUpper());
    // The default for a name that none of the tests below match. TxtBTWcode goes to the sales or
    // the purchase table depending on the kind.
    CodeTable table = CodeTable::Betalingsvoorwaarde;
    if (name == QLatin1String("TxtBTWcode"))
        table = kind_ == Kind::Klant ? CodeTable::BTWcodeVerkoop : CodeTable::BTWcodeInkoop;
    else if (name == QLatin1String("TxtBTWsysteemCode"))
        table = CodeTable::BTWsysteem;
    else if (name.endsWith(QLatin1String("Groepen1")))
        table = CodeTable::Groep1;
    else if (name.endsWith(QLatin1String("Groepen2")))
        table = CodeTable::Groep2;
    try {
        db::Connection c = core::OpenDossier();
        const auto id = lookupCode(c, kind_, table, t.toUpper());
        if (!id) {
            ui::notDefined(codeTitle(name));
            return false;
        }
        label->setText(QString::number(*id));
    } catch (const db::Error& e) {
        ui::showError(procedure(name), e);
    }
    return true;
}

bool PartyForm::validateAccount(const QString& name)
{
    // Works like validateCode, but pads the number to the dossier's account length first, so that
    // a short entry can find its full account. The test for empty comes before the one for typing,
    // so an empty field clears its id even when nothing was typed on this visit.
    if (mblnFilter)
        return true;
    const FieldSpec* s = nullptr;
    for (const FieldSpec& x : specs_)
        if (x.name == name)
            s = &x;
    QLabel* label = keys_.value(s->keyLabel);
    if (text(name).isEmpty()) {
        label->clear();
        return true;
    }
    if (!changed_.value(name))
        return true;
    const QString padded = padAccount(text(name), core::g.gintLengteRekeningnr);
    setText(name, padded);
    try {
        db::Connection c = core::OpenDossier();
        const auto id = lookupAccount(c, padded);
        if (!id) {
            ui::notDefined(QStringLiteral("Rekeningnummer"));
            return false;
        }
        label->setText(QString::number(*id));
    } catch (const db::Error& e) {
        ui::showError(procedure(name), e);
    }
    return true;
}

bool PartyForm::validateLand()
{
    // Checks the country, keeps its id and sends the user on to the address field that goes with
    // it. An empty country is accepted: the id is cleared and the ISO code becomes "NB".
    if (mblnFilter || !changed_.value(QStringLiteral("TxtLand")))
        return true;
    QLabel* label = keys_.value(QStringLiteral("LblLandenID"));
    const QString t = text("TxtLand").toUpper();
    bool ok = true;
    if (t.isEmpty()) {
        label->clear();
        setText("TxtISOcode", QStringLiteral("NB"));
    } else {
        setText("TxtLand", t);
        try {
            db::Connection c = core::OpenDossier();
            const auto land = lookupCountry(c, t);
            c.close();
            if (!land) {
                ui::notDefined(QStringLiteral("Landcode"));
                ok = false;
            } else {
                // The entry is replaced by the table's own spelling, which the later comparisons
                // with "B" then see.
                setText("TxtLand", land->landCode);
                label->setText(QString::number(land->id));
                // Whether a new party owes VAT is asked when it is saved (askVatLiable): a box
                // here would take the keys typed on into the next field.
                vatQuestion_ = vatQuestion_ || mblnNieuw;
                // An ISO code that is already there is kept.
                if (text("TxtISOcode").isEmpty())
                    setText("TxtISOcode", land->isoCode);
            }
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("TxtLand_Validate"), e);
        }
    }
    EnableAdresVelden();
    // The move is queued so that it runs after the focus change now going on, which would
    // otherwise have the last word. EnableAdresVelden has to come before it, because a disabled
    // box cannot take the focus.
    if (ok)
        QMetaObject::invokeMethod(this, [this] {
            setFocusTo(text("TxtLand") == QLatin1String("B") ? QStringLiteral("TxtPostnr") : QStringLiteral("TxtWoonplaats"));
        }, Qt::QueuedConnection);
    return ok;
}

bool PartyForm::validateISOcode()
{
    const QString n = QStringLiteral("TxtISOcode");
    bool ok = true;
    if (!mblnFilter && changed_.value(n) && !text(n).isEmpty()) {
        const QString u = text(n).toUpper();
        setText(n, u);
        // "NB" is accepted as it stands, without a look-up.
        if (u != QLatin1String("NB")) {
            try {
                db::Connection c = core::OpenDossier();
                if (!isoCodeKnown(c, u)) {
                    ui::notDefined(QStringLiteral("ISOcode"));
                    ok = false;
                }
            } catch (const db::Error& e) {
                ui::showError(QStringLiteral("TxtISOcode_Validate"), e);
            }
        }
    }
    // Runs even when the code was not typed on this visit: an empty Belgian mask left in the VAT
    // field is removed as soon as the code is something other than "BE".
    if (ok && text(n) != QLatin1String("BE") && text("TxtBTWnr") == kEmptyVatMask)
        setText("TxtBTWnr", QString());
    return ok;
}

bool PartyForm::validateBTWnr()
{
    if (mblnFilter || !changed_.value(QStringLiteral("TxtBTWnr")))
        return true;
    QLineEdit* f = field("TxtBTWnr");
    // displayText is used because the mask can still be on at this point, and text() would drop
    // its blanks. Without a mask the two are the same.
    return core::Check_BTWNR(text("TxtISOcode") == QLatin1String("BE"), f->displayText());
}

bool PartyForm::validateBanknr()
{
    if (mblnFilter || !changed_.value(QStringLiteral("TxtBanknr")))
        return true;
    return core::Check_Banknr(belgianBank_, field("TxtBanknr")->displayText());
}

bool PartyForm::validateIban()
{
    if (mblnFilter)
        return true;
    // There is no test for typing here, so a stored IBAN is checked too when the field is left.
    // The result of ReadIban goes back into the box before the check, so the user sees what was
    // judged. A BIC is derived only when that field is blank.
    const QString iban = core::ReadIban(text("TxtIBAN"));
    setText("TxtIBAN", iban);
    if (const QString why = core::IbanRefusal(iban); !why.isEmpty()) {
        ui::msgBox(why, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("IBAN"));
        return false;
    }
    if (text("TxtBIC").trimmed().isEmpty())
        if (const QString bic = core::DerivedBic(iban); !bic.isEmpty())
            setText("TxtBIC", bic);
    return true;
}

bool PartyForm::validateBic()
{
    if (mblnFilter)
        return true;
    QString bic = text("TxtBIC");
    // The BIC is judged together with the IBAN, and the text is written back even when the check
    // fails.
    const bool ok = core::Check_BIC(bic, text("TxtIBAN"));
    setText("TxtBIC", bic);
    return ok;
}

void PartyForm::townLeft(QLineEdit* f)
{
    // Settles the town after typing in the postcode or town field. An emptied field empties its
    // partner and the id, so that no link to a town remains; any other text opens the picker.
    const QString n = f->objectName();
    if (!changed_.value(n))
        return;
    // Cleared before the picker opens, because its modal window moves the focus and could bring
    // this method round again.
    changed_[n] = false;
    try {
        if (f->text().isEmpty()) {
            setText(n == QLatin1String("TxtPostnr") ? "TxtGemeente" : "TxtPostnr", QString());
            keys_[QStringLiteral("LblGemeentenID")]->clear();
            return;
        }
        pickTown(n == QLatin1String("TxtPostnr"));
    } catch (...) {
    }
}

void PartyForm::pickTown(bool byPostcode)
{
    // Opens the shared town picker, sorted by postcode (1) or by town name (2), and hands it what
    // was typed so far. The instance is used again and again, so its sort and its Kies button are
    // set each time.
    auto& p = masterdata::FrmGemeenten::shared();
    if (byPostcode) {
        p.pl_SortGemeenten(1);
        p.mstrDeel_van_Postnr = text("TxtPostnr");
    } else {
        p.pl_SortGemeenten(2);
        p.mstrDeel_van_Gemeente = text("TxtGemeente");
    }
    p.setKiesVisible(true);
    ui::showModal(&p);
    // 0 means that nothing was chosen; the fields and the id then stay as they are.
    if (p.mlngGemeentenID == 0)
        return;
    keys_[QStringLiteral("LblGemeentenID")]->setText(QString::number(p.mlngGemeentenID));
    setText("TxtPostnr", p.mstrPostnr);
    setText("TxtGemeente", p.mstrGemeente);
    // setText has just marked both fields, and townLeft would take that for typing and open the
    // picker again.
    changed_[QStringLiteral("TxtPostnr")] = changed_[QStringLiteral("TxtGemeente")] = false;
    setFocusTo(QStringLiteral("TxtBTWnr"));
}

void PartyForm::pickCountry()
{
    // Does by choice what validateLand does for typed input: id, code, an ISO code if there is
    // none, the VAT question for a new party, and the next field.
    auto& p = masterdata::FrmLanden::shared();
    p.setKiesVisible(true);
    ui::showModal(&p);
    if (p.mlngLandenID == 0)
        return;
    keys_[QStringLiteral("LblLandenID")]->setText(QString::number(p.mlngLandenID));
    setText("TxtLand", p.mstrLandCode);
    vatQuestion_ = vatQuestion_ || mblnNieuw;
    if (text("TxtISOcode").isEmpty())
        setText("TxtISOcode", p.mstrISOcode);
    EnableAdresVelden();
    changed_[QStringLiteral("TxtLand")] = false;
    // With at least one visit counted and the mark cleared, neither the first-visit rule nor the
    // change just made runs validateLand for a country that was picked from the list.
    landVisits_ = qMax(landVisits_, 1);
    setFocusTo(text("TxtLand") == QLatin1String("B") ? QStringLiteral("TxtPostnr") : QStringLiteral("TxtWoonplaats"));
}

void PartyForm::pickIsoCode()
{
    // Uses the country picker but takes only the ISO code; TxtLand and its id stay as they are. A
    // country without an ISO code changes nothing.
    auto& p = masterdata::FrmLanden::shared();
    p.setKiesVisible(true);
    ui::showModal(&p);
    if (p.mlngLandenID == 0 || p.mstrISOcode.isEmpty())
        return;
    setText("TxtISOcode", p.mstrISOcode);
    changed_[QStringLiteral("TxtISOcode")] = false;
    setFocusTo(QStringLiteral("TxtBTWnr"));
}

void PartyForm::pick(const QString& n)
{
    // Opens the picker that belongs to field n. The branches below just fill id, code and the next
    // field; the writing at the end is the same for all of them, and an id of 0 means nothing was
    // chosen.
    if (n == QLatin1String("TxtPostnr") || n == QLatin1String("TxtGemeente")) {
        pickTown(QApplication::focusWidget() == field("TxtPostnr"));
        return;
    }
    if (n == QLatin1String("TxtLand")) {
        pickCountry();
        return;
    }
    const FieldSpec* s = nullptr;
    for (const FieldSpec& x : specs_)
        if (x.name == n)
            s = &x;
    if (!s || s->keyLabel.isEmpty())
        return;
    QLabel* label = keys_.value(s->keyLabel);
    qint64 id = 0;
    QString code;
    QString next;
    if (n == QLatin1String("TxtBetalingsvoorwaarde")) {
        auto& p = masterdata::FrmBetalingsvoorwaarden::shared();
        p.setKiesVisible(true);
        ui::showModal(&p);
        id = p.mlngBetalingsvoorwaardenID;
        code = p.mstrBetalingsvoorwaarde;
        next = QStringLiteral("TxtRekeningnr");
    } else if (n == QLatin1String("TxtBTWcode") && kind_ == Kind::Klant) {
        auto& p = masterdata::FrmBTWcodes_Verkoop::shared();
        p.setKiesVisible(true);
        ui::showModal(&p);
        // The picker gives its id as a double; the cast is exact for whole numbers up to 2^53.
        id = qint64(p.mdblBTWcodes_VerkoopID);
        code = p.mstrBTWcode;
        next = QStringLiteral("TxtBetalingsvoorwaarde");
    } else if (n == QLatin1String("TxtBTWcode")) {
        auto& p = masterdata::FrmBTWcodes_Inkoop::shared();
        p.setKiesVisible(true);
        ui::showModal(&p);
        id = qint64(p.mdblBTWcodes_InkoopID);
        code = p.mstrBTWcode;
        next = QStringLiteral("TxtBetalingsvoorwaarde");
    } else if (n == QLatin1String("TxtBTWsysteemCode")) {
        auto& p = masterdata::FrmBTWsysteem_Inkoop::shared();
        p.setKiesVisible(true);
        ui::showModal(&p);
        id = qint64(p.mdblBTWsysteem_InkoopID);
        code = p.mstrBTWsysteemCode;
        next = QStringLiteral("TxtBTWcode");
    } else if (n.startsWith(QLatin1String("TxtRekeningnr"))) {
        auto& p = masterdata::FrmRekeningen::shared();
        p.setKiesVisible(true);
        p.gs_PartOfRekeningnr(text(n));
        ui::showModal(&p);
        // next stays empty for an account, so the focus is not moved after the choice.
        id = p.mlngRekeningenID;
        code = p.mstrRekeningnr;
    } else if (n.endsWith(QLatin1String("Groepen1")) || n.endsWith(QLatin1String("Groepen2"))) {
        const int g = n.endsWith(QLatin1Char('1')) ? 1 : 2;
        const auto r = pickGroup(g);
        if (r) {
            id = r->first;
            code = r->second;
        }
        // Swaps the last character of the first group's field name, so that Groepen1 becomes
        // Groepen2 and the focus goes there; after the second group it goes to the bank number.
        next = g == 1 ? n.left(n.size() - 1) + QLatin1Char('2') : QStringLiteral("TxtBanknr");
    }
    if (id == 0)
        return;
    label->setText(QString::number(id));
    setText(n, code);
    if (!next.isEmpty())
        setFocusTo(next);
}

void PartyForm::CheckBestaatAhvBtwnr()
{
    // Looks up the VAT number as the box shows it, separators included, since the mask is on while
    // the field has the focus. A hit is reported with the party's number; without one, nothing is
    // shown.
    guarded(QStringLiteral("CheckBestaatKlantAhvBtwnr"), [&] {
        db::Connection c = core::OpenDossier();
        const auto refnr = partyWithVatNumber(c, kind_, field("TxtBTWnr")->displayText());
        if (refnr)
            ui::msgBox(QStringLiteral("Er bestaat al een %1 met hetzelfde BTW-nr (%1nr %2)").arg(reg(kind_).word).arg(*refnr),
                       ui::Buttons::OK, ui::Icon::None, QStringLiteral(" "));
    });
}

// ---- Printouts -------------------------------------------------------------------------

void PartyForm::MnuEtiket_Click()
{
    const auto answer = ui::inputBox(QStringLiteral("Etiket nr:"), QStringLiteral("Etiket afdrukken"));
    if (!answer)
        return;
    const auto n = labelNumber(*answer);
    if (!n)
        return;
    if (!hasCurrentRow() || mblnNieuw)
        return;
    if (!ui::printDialog({QStringLiteral("Etiket afdrukken"), false}))
        return;
    // The address comes from cur_, the stored row, so edits that are not saved do not reach the
    // label.
    const Label l = addressLabel(*n, cur_);
    printLabel(l);
}

void PartyForm::printLabel(const Label& l)
{
    QPrinter& printer = ui::printer();
    ui::PrintOut out(printer);
    QPainter p;
    if (!out.begin(p)) {
        ui::showError(QStringLiteral("MnuEtiket_Click"), db::err::Generic,
                      out.error().isEmpty() ? QStringLiteral("De printer is niet beschikbaar") : out.error());
        return;
    }
    QFont font(QStringLiteral("Arial"), 12, QFont::Bold);
    p.setFont(font);
    // Measured for the printer, because line heights taken from the screen would be in another
    // resolution.
    const QFontMetrics fm(font, &printer);
    // drawText places the baseline, so the first line starts one ascent down, after the empty
    // lines. With an ascent of 40, a line spacing of 50 and 8 empty lines, that is 40 + 400 = 440.
    int y = fm.ascent() + l.emptyLinesAbove * fm.lineSpacing();
    for (const QString& line : l.lines) {
        p.drawText(0, y, line);
        y += fm.lineSpacing();
    }
    // A print job can still fail when it is closed, so the end is checked as well as the start.
    if (!out.end(p))
        ui::showError(QStringLiteral("MnuEtiket_Click"), db::err::Generic, out.error());
}

void PartyForm::printCurrent(int tab)
{
    // Prints the current party: tab 0 gives the full list report with this party's data, any other
    // tab its account statement, limited to open items for tab 2. A new party has no stored row
    // and prints nothing.
    if (mblnNieuw || !hasCurrentRow())
        return;
    try {
        if (tab != 0) {
            // The statement of this party through the account printout everyone else uses.
            auto* w = new openitems::FrmAfdrukkenRekeningen3;
            w->mintKlantOfLeverancier = kind_ == Kind::Klant ? 0 : 1;
            w->mblnVolledig = true;
            w->mintSoortLijst = 0;
            w->mintAfdruk = 0;
            w->mblnOpenstaand = tab == 2;
            // The party's key goes into this member for suppliers too; mintKlantOfLeverancier
            // above tells which register it belongs to.
            w->mlngKlantenID = qint32(currentKey());
            lastViewer_ = ui::showNew(w);
            return;
        }
        std::shared_ptr<report::Report> r;
        r = std::make_shared<report::Report>(reportdefs::crVolledigeLijst());
        // The table is built from cur_, so the report shows stored values and not unsaved typing.
        r->setData(fullListTable(kind_, cur_));
        r->SetText(report::Definition::TitleText, kind_ == Kind::Klant ? QStringLiteral("Volledige lijst klanten")
                                                                       : QStringLiteral("Volledige lijst leveranciers"));
        r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
        showReport(r, r->text(report::Definition::TitleText));
    } catch (const std::exception&) {
        // the print menu runs with its errors passed over
    }
}

void PartyForm::showReport(const std::shared_ptr<report::Report>& r, const QString& title)
{
    // The viewer is created without a parent and deletes itself when closed, so it can stay open
    // after this form has gone.
    auto* v = new report::ReportViewer;
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->setWindowTitle(title);
    v->setReportSource(r);
    v->viewReport();
    v->resize(900, 700);
    v->show();
    lastViewer_ = v;
}

void PartyForm::MnuBarcode_Click()
{
    // Like the other printouts this works from cur_, so a new party is turned away. The kind
    // chooses the report, and the report's own name becomes the window title.
    if (mblnNieuw || !hasCurrentRow())
        return;
    guarded(QStringLiteral("MnuBarcode_Click"), [&] {
        auto r = std::make_shared<report::Report>(kind_ == Kind::Klant ? reportdefs::crKlantenBarcodes()
                                                                       : reportdefs::crLeveranciersBarcodes());
        r->setData(barcodeTable(cur_));
        showReport(r, r->definition().name);
    });
}

void PartyForm::CmdCarPass_Click() { carPass(); }

} // namespace parties
