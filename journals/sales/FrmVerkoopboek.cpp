/*
 * Runs the sales journal window: it shows a listed invoice in the header fields, the
 * counter-booking lines and the Intrastat tab, and has it saved, deleted or recomputed by the
 * functions of this namespace. What is typed lives in the widgets and in `lines_`; record keys sit
 * as text in hidden labels beside the fields they belong to, and documentAsTyped gathers it all
 * for SaveDocument. `mblnNieuw` marks an invoice not yet stored, with `mlngFactuurnr` as the
 * number taken for it. A nonzero `mlngKlantenID`, set before the window is shown, turns it into a
 * recall window that only lets the user choose an earlier document. After a change to `lines_` the
 * grid must be reloaded and the total refreshed.
 */
#include "journals/sales/FrmVerkoopboek.h"

#include "core/Accounts.h"
#include "core/Amount.h"
#include "core/Globals.h"
#include "core/Money.h"
#include "core/Payments.h"
#include "core/VatRates.h"
#include "core/posting/Context.h"
#include "journals/financial/Seams.h"
#include "journals/sales/FrmVerkoopboekKeuze.h"
#include "journals/sales/IntrastatTab.h"
#include "journals/sales/InvoiceList.h"
#include "journals/sales/Numbering.h"
#include "journals/sales/Pickers.h"
#include "journals/window/HeaderFields.h"
#include "masterdata/FrmRekeningen.h"
#include "masterdata/VatPick.h"
#include "parties/Pick.h"
#include "parties/customers/FrmKlanten.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/ScrollingBody.h"
#include "platform/ui/DateField.h"

#include <QCheckBox>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sales {

// What a customer fill takes, from a picker or from the number lookup.
struct KlantVulling {
    qint32 klantenID = 0;
    QString naam, naam2, adres, woonplaats, isocode;
    qint32 refnr = 0;
    // Kept as database values so that null stays apart from 0: fillCustomer empties the account or
    // VAT field when its key is null.
    db::Value rekeningenID, btwcodesID, betalingsdagen;
    QString rekeningnr, btwcode, betalingsvoorwaarde;
};

namespace {

constexpr int kTwips = 15;                 // twips per pixel at the program's 96 dpi
// One constant, because the entry check shows this text and clearHintWhenLeft has to be given the
// same text to remove it.
const QString kRegelVerwijderen =
    QStringLiteral("Regel verwijderen: eerst selectie met de muis (regel wordt zwart), vervolgens druk op 'Delete'-toets");

ui::Icon uiIcon(Icon i)
{
    // There is no default case, so a compiler can warn when Icon gains a value; the return below
    // the switch serves values outside the enumeration.
    switch (i) {
    case Icon::Information: return ui::Icon::Information;
    case Icon::Critical: return ui::Icon::Critical;
    case Icon::Question: return ui::Icon::Question;
    case Icon::None: return ui::Icon::None;
    }
    return ui::Icon::None;
}

QString amountText(double v)
{
    return core::AmountText(v);
}

// Null becomes an empty text, which idOf reads back as no key. The two functions are each other's
// counterpart for the hidden labels.
QString idText(const db::Value& v)
{
    return v.isNullOrEmpty() ? QString() : QString::number(v.toLong());
}

std::optional<qint32> idOf(const QLabel* l)
{
    bool ok = false;
    const qint32 v = l->text().toInt(&ok);
    // An empty label fails the conversion and "0" counts as no key either, so callers get a usable
    // key or nothing.
    return ok && v != 0 ? std::optional<qint32>(v) : std::nullopt;
}

QString listDate(const db::Value& v)
{
    return v.isNullOrEmpty() ? QString() : journalwin::dateText(v.toDate());
}

// Brings a picked customer into the same form as one looked up by number, so that both go through
// fillCustomer.
KlantVulling fromPick(const parties::KlantKeuze& k)
{
    KlantVulling v;
    v.klantenID = k.gs_KlantenID;
    v.naam = k.gs_Naam;
    v.naam2 = k.gs_Naam2;
    v.adres = k.gs_Adres;
    v.woonplaats = k.gs_Woonplaats;
    v.isocode = k.gs_ISOcode;
    v.refnr = k.gs_Refnr;
    v.rekeningenID = k.gs_RekeningenID;
    v.rekeningnr = k.gs_Rekeningnr;
    v.btwcodesID = k.gs_BTWcodes_VerkoopID;
    v.btwcode = k.gs_BTWcode;
    v.betalingsdagen = k.gs_Betalingsdagen;
    v.betalingsvoorwaarde = k.gs_Betalingsvoorwaarde;
    return v;
}

} // namespace

FrmVerkoopboek::FrmVerkoopboek(QWidget* parent) : journalwin::JournalWindow(parent)
{
    build();
}

FrmVerkoopboek::~FrmVerkoopboek() = default;

engine::DossierContext FrmVerkoopboek::context() const
{
    // Asked for anew by each action instead of being kept in the window, so a check does not work
    // with a context from an earlier moment.
    return engine::DossierContext::fromProgramState();
}

// Creates the widgets first, then the line grid, then the wiring. The validators and key handler
// name the fields directly, so they can only be attached once those fields exist.
void FrmVerkoopboek::build()
{
    setWindowTitle(QStringLiteral("Verkoopboek"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(this);
    outer->setMenuBar(menu);
    // The pointer is passed by reference so that the new action lands in the member itself; the
    // handlers connected below need it there.
    auto act = [&](QAction*& a, const QString& text, const char* name) {
        a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
    };
    act(MnuAfsluiten, QStringLiteral("&Afsluiten"), "MnuAfsluiten");
    act(MnuRefresh, QStringLiteral("&Refresh"), "MnuRefresh");
    act(MnuZoeken, QStringLiteral("&Zoeken"), "MnuZoeken");
    act(MnuNummering, QStringLiteral("N&ummering"), "MnuNummering");
    act(MnuOproepen_vorige_facturen, QStringLiteral("&Oproepen vorige facturen"), "MnuOproepen_vorige_facturen");
    act(MnuKeuzeVerkoopboek, QStringLiteral("&Keuze verkoopdagboek"), "MnuKeuzeVerkoopboek");
    act(MnuAfpuntenWachtrekeningen, QStringLiteral("Afpunten &wachtrekeningen"), "MnuAfpuntenWachtrekeningen");
    connect(MnuAfpuntenWachtrekeningen, &QAction::triggered, this,
            [this] { financial::AfpuntenWachtrekeningenVanuitJournaal(this); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
    connect(MnuRefresh, &QAction::triggered, this, [this] { MnuRefresh_Click(); });
    connect(MnuZoeken, &QAction::triggered, this, [this] { MnuZoeken_Click(); });
    connect(MnuNummering, &QAction::triggered, this, [this] { MnuNummering_Click(); });
    connect(MnuOproepen_vorige_facturen, &QAction::triggered, this, [this] { MnuOproepen_vorige_facturen_Click(); });
    connect(MnuKeuzeVerkoopboek, &QAction::triggered, this, [this] { MnuKeuzeVerkoopboek_Click(); });

    // The list beside the tabs; below both, across the window, the counter-bookings of the
    // "Al&gemeen" tab: the list and the line grid side by side need more than a laptop's width.
    auto* body = new QGridLayout;
    body->setContentsMargins(6, 6, 6, 0);
    outer->addLayout(body, 1);

    grdMaster->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    body->addWidget(grdMaster, 0, 0);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 0, 1);
    body->setColumnStretch(0, 1);
    body->setColumnStretch(1, 1);
    body->setRowStretch(0, 1);
    body->setRowStretch(1, 1);
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("Al&gemeen"));
    TabStrip1->addTab(QStringLiteral("In&trastat"));
    right->addWidget(TabStrip1);
    auto* pages = new QStackedWidget(this);
    right->addWidget(pages, 1);
    FrmAlgemeen = new QWidget(pages);
    FrmIntrastat = new QWidget(pages);
    pages->addWidget(FrmAlgemeen);
    pages->addWidget(FrmIntrastat);
    // The tab index is used directly as the page index, so tabs and pages must be added in the
    // same order.
    connect(TabStrip1, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);

    auto* alg = new QVBoxLayout(FrmAlgemeen);
    alg->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    // With a null `into` the button is only created; the customer frame places its buttons in its
    // own grid further on.
    auto button = [&](QPushButton*& b, const QString& text, const char* name, QWidget* parent, QBoxLayout* into) {
        b = new QPushButton(text, parent);
        b->setObjectName(QString::fromLatin1(name));
        if (into)
            into->addWidget(b);
    };
    button(CmdNieuw, QStringLiteral("&Nieuw"), "CmdNieuw", FrmAlgemeen, buttons);
    button(CmdVerwijderen, QStringLiteral("&Verwijderen"), "CmdVerwijderen", FrmAlgemeen, buttons);
    button(CmdOpslaan, QStringLiteral("O&pslaan"), "CmdOpslaan", FrmAlgemeen, buttons);
    button(CmdKies, QStringLiteral("&Kies"), "CmdKies", FrmAlgemeen, buttons);
    // Only of use in a recall window, where FirstActivation shows it.
    CmdKies->setVisible(false);
    buttons->addStretch(1);
    alg->addLayout(buttons);

    auto field = [&](QLineEdit*& f, const char* name, int chars) {
        f = new QLineEdit(FrmAlgemeen);
        f->setObjectName(QString::fromLatin1(name));
        f->setMinimumWidth(ui::fieldWidthFor(f, chars));
        // textEdited fires for typing but not for setText, so filling a field from code does not
        // mark the document as edited. Code that changes a field on the user's behalf, such as
        // fillCustomer, has to call markEdited itself.
        connect(f, &QLineEdit::textEdited, this, [this] { markEdited(); });
        return f;
    };
    auto label = [&](QLabel*& l, const char* name) {
        l = new QLabel(FrmAlgemeen);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // These labels are never meant to be seen: they hold record keys as text, next to the field
    // that shows the matching number or code.
    auto hidden = [&](QLabel*& l, const char* name) {
        label(l, name)->setVisible(false);
    };

    auto* doc = new QGroupBox(QStringLiteral("F a c t u u r g e g e v e n s "), FrmAlgemeen);
    auto* dg = new QGridLayout(doc);
    field(TxtBoekmaand, "TxtBoekmaand", 8);
    field(TxtFactuurnr, "TxtFactuurnr", 8);
    field(TxtDatum, "TxtDatum", 10);
    field(TxtVervaldag, "TxtVervaldag", 10);
    field(TxtBedrag, "TxtBedrag", 12);
    field(TxtSoort, "TxtSoort", 2)->setToolTip(QStringLiteral("F(actuur), C(reditnota)"));
    field(TxtInfo, "TxtInfo", 20);
    field(TxtAangiftePeriode, "TxtAangiftePeriode", 8);
    label(LblMunt, "LblMunt");
    hidden(LblBoekmaandenID, "LblBoekmaandenID");
    ChkVoorschotFactuur = new QCheckBox(doc);
    ChkVoorschotFactuur->setObjectName(QStringLiteral("ChkVoorschotFactuur"));
    // Takes two grid columns, the caption at `c` and the field at `c + 1`, so a second pair on the
    // same row starts at column 2.
    auto put = [](QGridLayout* g, int r, int c, const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption), r, c);
        g->addWidget(w, r, c + 1);
    };
    put(dg, 0, 0, QStringLiteral("Boekingsmaand:"), TxtBoekmaand);
    put(dg, 0, 2, QStringLiteral("Factuurnummer:"), TxtFactuurnr);
    put(dg, 1, 0, QStringLiteral("Datum:"), TxtDatum);
    put(dg, 1, 2, QStringLiteral("Vervaldag:"), TxtVervaldag);
    auto* bedrag = new QHBoxLayout;
    bedrag->addWidget(TxtBedrag);
    bedrag->addWidget(LblMunt);
    dg->addWidget(new QLabel(QStringLiteral("Totaal bedrag:")), 2, 0);
    dg->addLayout(bedrag, 2, 1);
    put(dg, 2, 2, QStringLiteral("Type document:"), TxtSoort);
    put(dg, 3, 0, QStringLiteral("Referentie:"), TxtInfo);
    put(dg, 4, 0, QStringLiteral("Voorschotfactuur:"), ChkVoorschotFactuur);
    put(dg, 4, 2, QStringLiteral("Aangifteperiode:"), TxtAangiftePeriode);
    alg->addWidget(doc);

    auto* klant = new QGroupBox(QStringLiteral("K l a n t "), FrmAlgemeen);
    auto* kg = new QGridLayout(klant);
    field(TxtRefnr, "TxtRefnr", 8);
    field(TxtNaam, "TxtNaam", 20);
    field(TxtRekeningnr, "TxtRekeningnr", 8);
    field(TxtBTWcode, "TxtBTWcode", 6);
    label(TxtNaam2, "TxtNaam2");
    label(TxtAdres, "TxtAdres");
    label(TxtWoonplaats, "TxtWoonplaats");
    label(TxtISOcode, "TxtISOcode");
    hidden(LblKlantenID, "LblKlantenID");
    hidden(LblRekeningenID, "LblRekeningenID");
    hidden(LblBTWcodes_VerkoopID, "LblBTWcodes_VerkoopID");
    button(CmdKiesKlantNaam, QStringLiteral("Kies naam (F6)"), "CmdKiesKlantNaam", klant, nullptr);
    button(CmdKiesKlantRefnr, QStringLiteral("Kies klantnr (F6)"), "CmdKiesKlantRefnr", klant, nullptr);
    button(CmdKiesRekeningnr, QStringLiteral("Kies rekeningnr (F6)"), "CmdKiesRekeningnr", klant, nullptr);
    button(CmdKiesBTWcode_Verkoop, QStringLiteral("Kies BTW-code (F6)"), "CmdKiesBTWcode_Verkoop", klant, nullptr);
    button(CmdBerekenen, QStringLiteral("Berekenen (F2)"), "CmdBerekenen", klant, nullptr);
    put(kg, 0, 0, QStringLiteral("Nr:"), TxtRefnr);
    kg->addWidget(CmdKiesKlantRefnr, 0, 2);
    put(kg, 1, 0, QStringLiteral("Naam:"), TxtNaam);
    kg->addWidget(CmdKiesKlantNaam, 1, 2);
    kg->addWidget(TxtNaam2, 2, 1);
    kg->addWidget(TxtAdres, 3, 1);
    kg->addWidget(TxtWoonplaats, 4, 1);
    auto* iso = new QHBoxLayout;
    iso->addWidget(new QLabel(QStringLiteral("ISO-code:")));
    iso->addWidget(TxtISOcode, 1);
    kg->addLayout(iso, 4, 2);
    put(kg, 5, 0, QStringLiteral("Rekeningnr:"), TxtRekeningnr);
    kg->addWidget(CmdKiesRekeningnr, 5, 2);
    put(kg, 6, 0, QStringLiteral("BTW-code:"), TxtBTWcode);
    kg->addWidget(CmdKiesBTWcode_Verkoop, 6, 2);
    kg->addWidget(CmdBerekenen, 6, 3);
    alg->addWidget(klant);
    alg->addStretch(1);

    auto* tegen = new QGroupBox(QStringLiteral("&T e g e n b o e k i n g e n "), this);
    tegen->setObjectName(QStringLiteral("FrmTegenboekingen"));
    auto* tv = new QVBoxLayout(tegen);
    grdDetail = new journalwin::LineGrid(tegen);
    grdDetail->setObjectName(QStringLiteral("grdDetail"));
    grdDetail->setMinimumHeight(100);
    tv->addWidget(grdDetail, 1);
    auto* lb = new QHBoxLayout;
    button(CmdKiesRekeningnr1, QStringLiteral("Kies rekeningnr (F6)"), "CmdKiesRekeningnr1", tegen, lb);
    button(CmdKiesBTWcode_Verkoop1, QStringLiteral("Kies BTW-code (F6)"), "CmdKiesBTWcode_Verkoop1", tegen, lb);
    button(CmdKiesKostenplaats, QStringLiteral("Kies kostenplaats (F6)"), "CmdKiesKostenplaats", tegen, lb);
    lb->addStretch(1);
    tv->addLayout(lb);
    body->addWidget(tegen, 1, 0, 1, 2);
    // The counter-bookings lie outside the stacked pages, across the full width, so switching
    // pages does not hide them; they belong to tab 0 only.
    connect(TabStrip1, &QTabBar::currentChanged, tegen, [tegen](int tab) { tegen->setVisible(tab == 0); });

    auto* intra = new QVBoxLayout(FrmIntrastat);
    intra->setContentsMargins(0, 0, 0, 0);
    intrastat = new IntrastatTab(IntrastatKind::verzending(), QStringLiteral("Opslaan (alles in verkoopboek)"));
    intra->addWidget(new ui::ScrollingBody(intrastat, FrmIntrastat));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    outer->addWidget(StatusBar1);
    using Hint = std::pair<QWidget*, QString>;
    // Each pair is a widget and the text the status bar shows while that widget has the focus.
    for (const auto& [f, hint] :
         std::initializer_list<Hint>{{TxtNaam, QStringLiteral("Geef de eerste letters van de naam in en druk vervolgens op F6 / 'Kies naam'")},
          {TxtRefnr, QStringLiteral("Geef het nummer in of druk op F6 / 'Kies klantnr'")},
          {TxtRekeningnr,
           QStringLiteral("Geef de eerste cijfers van het rekeningnummer in en druk vervolgens op F6 / 'Kies nummer'")},
          {TxtBoekmaand, QStringLiteral("Een ander boekjaar wordt ingesteld vanuit het startscherm, via Boekjaren")},
          {TxtVervaldag, QStringLiteral("Vervaldag: Wordt automatisch berekend NA de selectie v/d klant")},
          {intrastat->grdIntrastat, QStringLiteral("Delete = regel verwijderen")}})
        journalwin::hintWhileFocused(f, StatusBar1, hint);

    // Columns of the list (twips of the layout in pixels).
    auto listColumn = [](const char* field, int width, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        ui::GridColumn c;
        c.field = QString::fromLatin1(field);
        c.width = width;
        c.alignment = a;
        return c;
    };
    // Integer division: 1000 twips give 66 pixels, and the 10 added make 76.
    ui::GridColumn bedragKolom = listColumn("Bedrag", 1000 / kTwips + 10, Qt::AlignRight | Qt::AlignVCenter);
    // Taken once, when the window is built, from the dossier's number of decimals.
    bedragKolom.decimals = core::g.gintDecimalen;
    ui::GridColumn voorschot = listColumn("VoorschotFactuur", 0, Qt::AlignCenter);
    voorschot.checkBox = true;
    ui::GridColumn periode = listColumn("AangiftePeriode", 0);
    periode.month = true;                   // a month, as its field shows it
    master->setColumns({listColumn("Factuurnr", 920 / kTwips + 10, Qt::AlignRight | Qt::AlignVCenter),
                        listColumn("Naam", 1350 / kTwips), bedragKolom, listColumn("Datum", 900 / kTwips + 20),
                        listColumn("Soort", 550 / kTwips), voorschot, periode});

    buildGrid();

    // Wiring of the buttons, fields and keys.
    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });
    connect(CmdBerekenen, &QPushButton::clicked, this, [this] { CmdBerekenen_Click(); });
    connect(CmdKiesKlantNaam, &QPushButton::clicked, this, [this] { CmdKiesKlantNaam_Click(); });
    connect(CmdKiesKlantRefnr, &QPushButton::clicked, this, [this] { CmdKiesKlantRefnr_Click(); });
    connect(CmdKiesRekeningnr, &QPushButton::clicked, this, [this] { CmdKiesRekeningnr_Click(); });
    connect(CmdKiesBTWcode_Verkoop, &QPushButton::clicked, this, [this] { CmdKiesBTWcode_Verkoop_Click(); });
    // The buttons under the grid go to the wanted cell and send it F6, so button and key run
    // through the same pick function of the column.
    auto gridPick = [this](const QString& field) {
        // Without a current line the first one is taken.
        const int line = std::max(0, grdDetail->currentLine());
        grdDetail->setCurrentCell(line, field);
        grdDetail->setFocus();
        grdDetail->pressKey(Qt::Key_F6);
    };
    connect(CmdKiesRekeningnr1, &QPushButton::clicked, this, [gridPick] { gridPick(QStringLiteral("Rekeningnr")); });
    connect(CmdKiesBTWcode_Verkoop1, &QPushButton::clicked, this, [gridPick] { gridPick(QStringLiteral("BTWcode")); });
    connect(CmdKiesKostenplaats, &QPushButton::clicked, this, [gridPick] { gridPick(QStringLiteral("KostenplaatsCode")); });
    // clicked answers to the user and not to setChecked, so showing a stored invoice does not mark
    // it as edited. For the same reason showRow has to enable or disable the period field itself.
    connect(ChkVoorschotFactuur, &QCheckBox::clicked, this, [this](bool on) {
        TxtAangiftePeriode->setEnabled(on);
        markEdited();
    });
    TxtAangiftePeriode->setEnabled(false);

    // These fields have a costly or far-reaching reaction to a change, such as a database lookup.
    // Tracking lets their handlers return at once when the text is unchanged; showRow and
    // CmdNieuw_Click reset the same five.
    for (QLineEdit* f : {TxtRefnr, TxtRekeningnr, TxtBTWcode, TxtBoekmaand, TxtBedrag})
        journalwin::trackChanges(f);
    ui::onValidate(TxtRefnr, [this] { return TxtRefnr_Validate(); });
    ui::onValidate(TxtRekeningnr, [this] { return TxtRekeningnr_Validate(); });
    ui::onValidate(TxtBTWcode, [this] { return TxtBTWcode_Validate(); });
    ui::monthField(TxtBoekmaand, false, [this] { return TxtBoekmaand_Validate(); });
    ui::monthField(TxtAangiftePeriode);
    ui::amountField(TxtBedrag, QStringLiteral("Totaal bedrag"));
    // The date itself is not refused here: the function only moves the due date along and then
    // accepts.
    ui::dateField(TxtDatum, false, [this] {
        dueDateFollowsDate();
        return true;
    });
    ui::dateField(TxtVervaldag);
    // The month has to be noted when the field is left, since it is the proposal for the next new
    // invoice.
    ui::onLeave(TxtBoekmaand, [this](Qt::FocusReason) { remember(TxtBoekmaand->text()); });
    ui::onLeave(TxtBedrag, [this](Qt::FocusReason) { TxtBedrag_LostFocus(); });
    ui::onLeave(TxtSoort, [this](Qt::FocusReason) { TxtSoort->setText(TxtSoort->text().toUpper()); });

    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) {
        // Key combinations are left alone; only the bare keys have a meaning here.
        if (mods != Qt::NoModifier)
            return false;
        if (key == Qt::Key_F2) {
            CmdBerekenen_Click();
            return true;
        }
        // F6 and Enter do the same in the header fields: they open the picker belonging to the
        // field with the focus.
        if (key != Qt::Key_F6 && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        QWidget* f = focusWidget();
        if (f == TxtNaam)
            CmdKiesKlantNaam_Click();
        else if (f == TxtRefnr)
            CmdKiesKlantRefnr_Click();
        else if (f == TxtBTWcode)
            CmdKiesBTWcode_Verkoop_Click();
        else if (f == TxtRekeningnr)
            CmdKiesRekeningnr_Click();
        else if (f == grdMaster && (key == Qt::Key_Return || key == Qt::Key_Enter) && CmdKies->isVisible() &&
                 CmdKies->isEnabled()) {
            CmdKies_Click();
            return true;
        }
        // Opening a picker above still ends here, so only F2 and the choice from the list report
        // their key as handled.
        return false;
    });
    // Same condition as Enter on the list: outside a recall window a double click does nothing.
    connect(grdMaster, &QTableView::doubleClicked, this, [this] {
        if (CmdKies->isVisible() && CmdKies->isEnabled())
            CmdKies_Click();
    });
}

void FrmVerkoopboek::buildGrid()
{
    // The table reads through a pointer to `lines_`. The whole vector may therefore be replaced,
    // as a calculation does, provided grdDetail->reload() follows. The last function decides what
    // an empty line is: one with only a cost centre, a quantity or a unit still counts as filled.
    table_ = std::make_unique<journalwin::VectorLines<VerkoopLijn>>(
        &lines_,
        QMap<QString, journalwin::VectorLines<VerkoopLijn>::Text>{
            {QStringLiteral("Rekeningnr"), [](const VerkoopLijn& l) { return l.rekeningnr; }},
            {QStringLiteral("Omschrijving"), [](const VerkoopLijn& l) { return l.omschrijving.value_or(QString()); }},
            {QStringLiteral("BTWcode"), [](const VerkoopLijn& l) { return l.btwcode; }},
            {QStringLiteral("Bedrag"),
             [](const VerkoopLijn& l) { return l.bedrag ? core::AmountText(*l.bedrag) : QString(); }},
            {QStringLiteral("Info"), [](const VerkoopLijn& l) { return l.info.value_or(QString()); }},
            {QStringLiteral("KostenplaatsCode"), [](const VerkoopLijn& l) { return l.kostenplaatsCode; }},
            {QStringLiteral("Aantal"),
             [](const VerkoopLijn& l) { return l.aantal ? ui::formatNumberPlain(*l.aantal) : QString(); }},
            {QStringLiteral("Eenheid"), [](const VerkoopLijn& l) { return l.eenheid; }}},
        [](const VerkoopLijn& l) { return l.isEmpty() && l.kostenplaatsCode.isEmpty() && !l.aantal && l.eenheid.isEmpty(); });

    auto column = [](const char* field, int twips) {
        journalwin::LineColumn c;
        c.field = QString::fromLatin1(field);
        // 1100 twips become 73 pixels; the remainder is dropped.
        c.width = twips / kTwips;
        return c;
    };
    QVector<journalwin::LineColumn> cols;
    journalwin::LineColumn rek = column("Rekeningnr", 1100);
    // Names the VAT code as the next cell, past the description, which cannot be edited.
    rek.next = QStringLiteral("BTWcode");
    // Runs when a typed account is confirmed. A refused number leaves the line as it was; an
    // accepted one is stored in its padded form.
    rek.commit = [this](int line, const QString& text, bool adding) {
        QString nr = text.trimmed();
        mstrLijnRekeningnr = nr;
        const std::optional<Rekening> a = Rekeningnr_Validate(nr);
        if (!a)
            return false;
        mstrLijnRekeningnr = nr;
        return lineAccount(line, *a, adding, false);
    };
    rek.pick = [this](int line, const QString& text, bool adding) {
        masterdata::AccountPick p;
        p.start = text;
        // The picker is told to refuse journal accounts; the number it returns does not pass
        // through Rekeningnr_Validate.
        p.refuseJournalAccounts = true;
        const std::optional<masterdata::AccountChoice> c = masterdata::pickAccount(p);
        if (!c || c->RekeningenID == 0)
            return false;
        Rekening a;
        a.id = c->RekeningenID;
        a.rekeningnr = c->Rekeningnr;
        a.omschrijving = c->Omschrijving;
        // Stays unset when the account has no sales VAT code, which lets lineAccount go on to the
        // program's default.
        if (!c->BTWcodes_VerkoopID.isNullOrEmpty())
            a.btwcodesID = qint32(c->BTWcodes_VerkoopID.toLong());
        a.btwcode = c->BTWcode_Verkoop;
        mstrLijnRekeningnr = a.rekeningnr;
        // Only a remark to the user: the picked account is used whatever the text says.
        CheckRekeningnrVerkoopboek(a.rekeningnr);
        return lineAccount(line, a, adding, true);
    };
    cols << rek;
    journalwin::LineColumn oms = column("Omschrijving", 1650);
    oms.editable = false;
    cols << oms;
    journalwin::LineColumn btw = column("BTWcode", 960);
    btw.commit = [this](int line, const QString& text, bool) {
        VerkoopLijn& l = lines_[line];
        // Compares with "451", the first three digits. A line on such an account carries no VAT
        // code, so whatever was typed is dropped and the cell accepted.
        if (l.rekeningnr.startsWith(QStringLiteral("45100000").left(3))) {
            l.btwcode.clear();
            l.btwcodesID.reset();
            l.btwvoetenPerCodeID.reset();
            return true;
        }
        QString code = text.trimmed();
        // An emptied cell clears code, key and rate row together; one left behind would contradict
        // the others.
        if (code.isEmpty()) {
            l.btwcode.clear();
            l.btwcodesID.reset();
            l.btwvoetenPerCodeID.reset();
            return true;
        }
        const std::optional<qint32> id = BTWcode_Validate(code);
        // The rate is only looked up for a known code. If either step refuses, the line keeps the
        // code it had.
        return id && lineVatCode(line, *id, code);
    };
    btw.pick = [this](int line, const QString&, bool) {
        const std::optional<masterdata::SalesVatChoice> c = masterdata::pickSalesVatCode(this);
        if (!c || c->BTWcodes_VerkoopID == 0)
            return false;
        return lineVatCode(line, qint32(c->BTWcodes_VerkoopID), c->BTWcode);
    };
    cols << btw;
    journalwin::LineColumn bedrag = column("Bedrag", 1000);
    bedrag.alignment = Qt::AlignRight | Qt::AlignVCenter;
    bedrag.commit = [this](int line, const QString& text, bool) {
        // An empty cell means no amount, which differs from zero: the sums skip such a line.
        if (text.trimmed().isEmpty()) {
            lines_[line].bedrag.reset();
            return true;
        }
        const std::optional<double> v = core::ReadAmount(text);
        if (!v) {
            ui::msgBox(QStringLiteral("Bedrag: foutieve invoer"), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("Tegenboekingen"));
            return false;
        }
        // Rounded to the dossier's decimals with halves going to the even digit: with two decimals
        // 0.125 becomes 0.12 and 0.375 becomes 0.38.
        lines_[line].bedrag = core::Money::fromDouble(*v, core::g.gintDecimalen, core::RoundPolicy::HalfEven).toDouble();
        return true;
    };
    cols << bedrag;
    journalwin::LineColumn info = column("Info", 900);
    info.commit = [this](int line, const QString& text, bool) {
        lines_[line].info = text;
        return true;
    };
    cols << info;
    // Key and code are always set as a pair, for a typed code as well as a picked one.
    auto kostenplaats = [this](int line, qint32 id, const QString& code) {
        lines_[line].kostenplaatsenID = id;
        lines_[line].kostenplaatsCode = code;
        return true;
    };
    journalwin::LineColumn kp = column("KostenplaatsCode", 820);
    kp.commit = [this, kostenplaats](int line, const QString& text, bool) {
        // Put in capitals before the lookup, so a code typed in small letters finds one stored in
        // capitals.
        const QString code = text.trimmed().toUpper();
        if (code.isEmpty()) {
            lines_[line].kostenplaatsenID.reset();
            lines_[line].kostenplaatsCode.clear();
            return true;
        }
        try {
            db::Connection c(core::g.gstrConnection);
            db::Recordset rs = c.query(
                QStringLiteral("SELECT KostenplaatsenID FROM Kostenplaatsen WHERE KostenplaatsCode = ?"), {code});
            // The line is only written after a row is found, so a refused code leaves the old cost
            // centre in place.
            if (rs.eof()) {
                ui::notDefined(QStringLiteral("Kostenplaats"));
                return false;
            }
            return kostenplaats(line, qint32(rs.value(0).toLong()), code);
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("Kostenplaats_Validate"), e);
            return false;
        }
    };
    kp.pick = [kostenplaats](int line, const QString& text, bool) {
        const std::optional<CodeKeuze> k = pickKostenplaats({text});
        return k && kostenplaats(line, k->id, k->code);
    };
    cols << kp;
    journalwin::LineColumn aantal = column("Aantal", 1000);
    aantal.alignment = Qt::AlignRight | Qt::AlignVCenter;
    aantal.commit = [this](int line, const QString& text, bool) {
        if (text.trimmed().isEmpty()) {
            lines_[line].aantal.reset();
            return true;
        }
        const std::optional<double> v = core::ReadAmount(text);
        if (!v) {
            ui::msgBox(QStringLiteral("Aantal: foutieve invoer"), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("Tegenboekingen"));
            return false;
        }
        // Unlike the amount, a quantity is stored as read, without rounding to the dossier's
        // decimals.
        lines_[line].aantal = *v;
        return true;
    };
    cols << aantal;
    journalwin::LineColumn eenheid = column("Eenheid", 1000);
    eenheid.commit = [this](int line, const QString& text, bool) {
        // Only trimmed, not put in capitals as a cost centre is: a unit's capitals are left as
        // typed.
        const QString u = text.trimmed();
        if (u.isEmpty()) {
            lines_[line].eenhedenID.reset();
            lines_[line].eenheid.clear();
            return true;
        }
        try {
            db::Connection c(core::g.gstrConnection);
            db::Recordset rs =
                c.query(QStringLiteral("SELECT ArtikelsEenhedenID, Eenheid FROM ArtikelsEenheden WHERE Eenheid = ?"), {u});
            if (rs.eof()) {
                // Refused: the cell keeps what was typed, the line its unit.
                ui::notDefined(QStringLiteral("Eenheid (Artikels)"));
                return false;
            }
            lines_[line].eenhedenID = qint32(rs.value(0).toLong());
            // The line takes the spelling of the stored unit, not the typed one.
            lines_[line].eenheid = rs.value(1).toString();
            return true;
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("Eenheid_Validate"), e);
            return false;
        }
    };
    eenheid.pick = [this](int line, const QString&, bool) {
        const std::optional<CodeKeuze> k = pickEenheid();
        if (!k)
            return false;
        lines_[line].eenhedenID = k->id;
        lines_[line].eenheid = k->code;
        return true;
    };
    cols << eenheid;
    // The grid receives a plain pointer, so `table_` has to stay in place for as long as the grid
    // uses it.
    grdDetail->setLines(table_.get(), cols);
    // Every reported change of the lines marks the document as edited and adds up the lines again.
    connect(grdDetail, &journalwin::LineGrid::linesChanged, this, [this] {
        markEdited();
        RefreshTotaal();
    });
    // Both answers are needed before a line makes sense: lineAccount proposes the amount still to
    // book from the total, and takes the VAT code that came with the customer. The total is asked
    // first and gets the focus first.
    grdDetail->setEntryCheck([this] {
        if (TxtBedrag->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Totaal bedrag moet eerst ingevuld worden"), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("Tegenboekingen"));
            TxtBedrag->setFocus();
            return false;
        }
        if (LblKlantenID->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Klant moet eerst ingevuld worden"), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("Tegenboekingen"));
            TxtNaam->setFocus();
            return false;
        }
        StatusBar1->showMessage(kRegelVerwijderen);
        return true;
    });
    journalwin::clearHintWhenLeft(grdDetail, StatusBar1, kRegelVerwijderen);
}

// Puts an account on a line. What else changes depends on how it came: a new line gets a VAT code
// and an amount, a picked account on an existing line gets a VAT code, and a typed one on an
// existing line changes nothing more.
bool FrmVerkoopboek::lineAccount(int line, const Rekening& a, bool adding, bool picked)
{
    VerkoopLijn& l = lines_[line];
    l.rekeningenID = a.id;
    l.rekeningnr = a.rekeningnr;
    l.omschrijving = a.omschrijving;
    // A typed account keeps an existing line's VAT code and amount; a picked one gives the line
    // the code it brings, which decides the rate row the VAT return reads.
    if (!adding && !picked)
        return true;
    // Accounts starting with 451 get no VAT code, in line with the VAT cell, which clears one
    // there.
    if (!a.rekeningnr.startsWith(QStringLiteral("451"))) {
        std::optional<qint32> codeID;
        QString code;
        // The first source that applies wins: the code in the header, then the account's own code,
        // then the program's default. Once the header shows a code, the other two are not
        // consulted.
        if (!TxtBTWcode->text().isEmpty()) {
            codeID = idOf(LblBTWcodes_VerkoopID);
            code = TxtBTWcode->text();
        } else if (a.btwcodesID) {
            codeID = a.btwcodesID;
            code = a.btwcode;
        } else if (!core::g.gvarBTWcodes_VerkoopID.isNullOrEmpty()) {
            codeID = qint32(core::g.gvarBTWcodes_VerkoopID.toLong());
            code = core::g.gstrBTWcode_Verkoop;
        }
        // The result is not looked at: when no rate fits the invoice date, lineVatCode has told
        // the user and the account stays on the line without the new code.
        if (codeID)
            lineVatCode(line, *codeID, code);
    }
    if (!adding)
        return true;
    // The amount still to book.
    double sum = 0;
    // The line itself is left out, so its present amount does not count against what it should
    // get.
    for (int i = 0; i < lines_.size(); ++i)
        if (i != line && lines_[i].bedrag)
            sum += *lines_[i].bedrag;
    const double total = core::ReadAmount(TxtBedrag->text()).value_or(0);
    // With a total of 121 and another line of 100, the new line gets 21. A total that cannot be
    // read counts as 0.
    lines_[line].bedrag = core::Money::fromDouble(total - sum, core::g.gintDecimalen, core::RoundPolicy::HalfEven).toDouble();
    return true;
}

// Sets code, key and rate row together, or nothing at all when it refuses.
bool FrmVerkoopboek::lineVatCode(int line, qint32 codeID, const QString& code)
{
    qint32 rateRow = 0;
    double rate = 0;
    // The rate row depends on the invoice date as well as on the code, so the date field has to
    // hold the right date before lines are entered. The rate itself is not used here; the line
    // keeps the key of the row.
    if (!core::GetBTWvoet_Verkoop(db::Value(TxtDatum->text()), db::Value(codeID), rateRow, rate)) {
        ui::msgBox(QStringLiteral("BTWcode: foutieve invoer"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Zie: BTW geldigheidsdata"));
        return false;
    }
    VerkoopLijn& l = lines_[line];
    l.btwvoetenPerCodeID = rateRow;
    l.btwcodesID = codeID;
    l.btwcode = code.toUpper();
    return true;
}

// Checks an account number and looks it up. The argument is rewritten to its full length, which
// callers use to show the number as stored; nothing is returned when it is refused, not found or
// the database fails.
std::optional<Rekening> FrmVerkoopboek::Rekeningnr_Validate(QString& rekeningnr)
{
    const int len = core::g.gintLengteRekeningnr;
    // Brought to the dossier's account length by cutting or by adding zeros: with a length of 8,
    // "70" becomes "70000000".
    rekeningnr = rekeningnr.left(len).leftJustified(len, QLatin1Char('0'));
    // Stops before the database is opened when the number may not be used as a counter-booking.
    if (!core::Tegenboeking(rekeningnr))
        return std::nullopt;
    // Shows a remark at most; the lookup goes on regardless.
    CheckRekeningnrVerkoopboek(rekeningnr);
    try {
        db::Connection c(core::g.gstrConnection);
        std::optional<Rekening> a = LookUpAccount(c, rekeningnr, len);
        if (!a)
            ui::notDefined(QStringLiteral("Rekeningnummer"));
        return a;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Rekeningnr_Validate"), e);
        return std::nullopt;
    }
}

// Informs without refusing. It returns nothing, so callers cannot and need not act on it.
void FrmVerkoopboek::CheckRekeningnrVerkoopboek(const QString& rekeningnr)
{
    const QString two = rekeningnr.left(2);
    // A comparison of two-character texts, which for digits sorts as numbers do: "705000" passes
    // on "70", "604000" gets the message. Accounts starting with 451 pass before that test.
    if (!rekeningnr.startsWith(QStringLiteral("451")) && !(two >= QStringLiteral("70") && two <= QStringLiteral("74")))
        ui::msgBox(QStringLiteral("Normaal worden in het verkoopboek\r\nenkel volgende nummers gebruikt :\r\n"
                                  "   * Verkoop : 70-74\r\n   * B.T.W.   : 4510"),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Rekeningnummer"));
}

// Returns the key of a sales VAT code, or nothing after telling the user. The argument comes back
// in capitals, the form in which it was searched.
std::optional<qint32> FrmVerkoopboek::BTWcode_Validate(QString& code)
{
    code = code.toUpper();
    try {
        db::Connection c(core::g.gstrConnection);
        // If a code occurs more than once, the ordering makes the lowest key win each time.
        db::Recordset rs = c.query(
            QStringLiteral("SELECT BTWcodes_VerkoopID FROM BTWcodes_Verkoop WHERE BTWcode = ? ORDER BY BTWcodes_VerkoopID"),
            {code});
        if (rs.eof()) {
            ui::notDefined(QStringLiteral("BTW-code verkoop"));
            return std::nullopt;
        }
        return qint32(rs.value(0).toLong());
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("BTWcode_Validate"), e);
        return std::nullopt;
    }
}

void FrmVerkoopboek::FirstActivation()
{
    // Stays 0 unless CmdKies_Click fills it, which is how the window that opened a recall sees
    // that nothing was chosen.
    mlngVerkoopboekMasterID = 0;
    setWindowTitle(QStringLiteral("Verkoopboek :  ") + core::g.gstrDossiernaam);
    LblMunt->setText(core::g.gstrMunt);
    try {
        db::Connection c(core::g.gstrConnection);
        types_ = LookUpDocumentTypes(core::g.gstrConnection);
        // Without a "DWRK" journal the recall simply leaves nothing out.
        const db::Value dwrk =
            c.scalar(QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE Code = ?"), {QStringLiteral("DWRK")});
        mlngDagboekenID_DWRK = dwrk.isNullOrEmpty() ? 0 : qint32(dwrk.toLong());
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
        // Without document types and the suspense journal's key the list is not loaded.
        return;
    }
    // The numbering can only be set from the journal with code VD.
    MnuNummering->setEnabled(mstrDagboek == QStringLiteral("VD"));
    // A recall window is for looking and choosing: the buttons and menus that change something are
    // disabled, and the grid loses its row for new lines.
    if (mlngKlantenID != 0) {
        CmdKies->setVisible(true);
        for (QPushButton* b : {CmdNieuw, CmdVerwijderen, CmdOpslaan})
            b->setEnabled(false);
        for (QAction* a : {MnuRefresh, MnuNummering, MnuOproepen_vorige_facturen, MnuKeuzeVerkoopboek})
            a->setEnabled(false);
        grdDetail->setAddRow(false);
    }
    // Comes last because listSource uses the suspense journal's key found above.
    RefreshMaster();
}

// Describes the list for the present journal, year and customer. The selection is copied into both
// functions, so a later change of journal needs a new source.
journalwin::ListSource FrmVerkoopboek::listSource()
{
    ListSelectie sel;
    sel.dagboekenID = mlngDagboek;
    sel.boekjaar = core::g.gintBoekjaar;
    sel.klantenID = mlngKlantenID;
    sel.dagboekenID_DWRK = mlngDagboekenID_DWRK;
    // Opened only to learn the dialect, which decides how the query text is written; the rows are
    // read over other connections.
    db::Connection probe(core::g.gstrConnection);
    const DocumentTables t = InvoiceListTables(probe.dialect());
    // ListQueries is handed over as a function, not called: each page calls it for a runner, so a
    // connection lives no longer than its page.
    return {PagedDocumentList(t, sel.selectie(), core::g.garrBoekmaanden, ListQueries),
            DocumentListRange(t, sel.selectie(), RunListQuery)};
}

// Uses the same selection as listSource, so a hit is a document the list can show. Nothing is
// returned when no document qualifies.
std::optional<journalwin::RowKey> FrmVerkoopboek::findNumber(qint32 number)
{
    ListSelectie sel;
    sel.dagboekenID = mlngDagboek;
    sel.boekjaar = core::g.gintBoekjaar;
    sel.klantenID = mlngKlantenID;
    sel.dagboekenID_DWRK = mlngDagboekenID_DWRK;
    db::Connection c(core::g.gstrConnection);
    const Query q = FindAtMostQuery(sel, number);
    db::Recordset rs = c.query(q.sql, q.params);
    if (rs.eof())
        return std::nullopt;
    // Values and column names run in parallel, so both must keep the same order.
    return journalwin::RowKey{{rs.value(0), rs.value(1), rs.value(2)},
                              {QStringLiteral("VerkoopboekMasterID"), QStringLiteral("Boekmaand"), QStringLiteral("Factuurnr")}};
}

// Reads the key from the database rather than from the fields, because after a save the stored
// month and number decide where the document stands in the list. An unknown document gives an
// empty key.
journalwin::RowKey FrmVerkoopboek::keyOfDocument(qint32 id)
{
    db::Connection c(core::g.gstrConnection);
    db::Recordset rs = c.query(
        QStringLiteral("SELECT VerkoopboekMaster.VerkoopboekMasterID, Boekmaanden.Boekmaand, VerkoopboekMaster.Factuurnr "
                       "FROM VerkoopboekMaster LEFT JOIN Boekmaanden ON VerkoopboekMaster.BoekmaandenID = "
                       "Boekmaanden.BoekmaandenID WHERE VerkoopboekMaster.VerkoopboekMasterID = ?"),
        {id});
    if (rs.eof())
        return {};
    return journalwin::RowKey{{rs.value(0), rs.value(1), rs.value(2)},
                              {QStringLiteral("VerkoopboekMasterID"), QStringLiteral("Boekmaand"), QStringLiteral("Factuurnr")}};
}

void FrmVerkoopboek::listLoaded(bool empty)
{
    // An empty journal opens on a new invoice. In a recall window an empty list just stays empty.
    if (empty && mlngKlantenID == 0)
        CmdNieuw_Click();
}

// Clears the hidden keys along with the visible fields; a key left behind would tie the next
// document to the previous customer or account.
void FrmVerkoopboek::clearHeader()
{
    for (QLineEdit* f : {TxtBoekmaand, TxtFactuurnr, TxtDatum, TxtVervaldag, TxtBedrag, TxtSoort, TxtInfo,
                         TxtAangiftePeriode, TxtRefnr, TxtNaam, TxtRekeningnr, TxtBTWcode})
        f->clear();
    for (QLabel* l : {TxtNaam2, TxtAdres, TxtWoonplaats, TxtISOcode, LblBoekmaandenID, LblKlantenID, LblRekeningenID,
                      LblBTWcodes_VerkoopID})
        l->clear();
    ChkVoorschotFactuur->setChecked(false);
}

// Shows the given list row, or an empty document for a negative row. `loading_` is up while code
// fills the fields, and at the end the document counts as unedited.
void FrmVerkoopboek::showRow(int row)
{
    loading_ = true;
    edited_ = false;
    clearHeader();
    qint32 id = 0;
    if (row >= 0) {
        auto v = [&](const char* f) { return master->value(row, QString::fromLatin1(f)); };
        id = qint32(v("VerkoopboekMasterID").toLong());
        TxtBoekmaand->setText(journalwin::monthText(v("Boekmaand").toDate()));
        LblBoekmaandenID->setText(idText(v("BoekmaandenID")));
        TxtFactuurnr->setText(v("Factuurnr").toString());
        TxtDatum->setText(listDate(v("Datum")));
        TxtVervaldag->setText(listDate(v("Vervaldag")));
        TxtBedrag->setText(v("Bedrag").isNullOrEmpty() ? QString() : amountText(v("Bedrag").toDouble()));
        TxtSoort->setText(v("Soort").toString());
        TxtInfo->setText(v("Info").toString());
        ChkVoorschotFactuur->setChecked(v("VoorschotFactuur").toBool());
        TxtAangiftePeriode->setText(v("AangiftePeriode").isNullOrEmpty() ? QString()
                                                                         : journalwin::monthText(v("AangiftePeriode").toDate()));
        TxtRefnr->setText(v("Refnr").toString());
        TxtNaam->setText(v("Naam").toString());
        TxtNaam2->setText(v("Naam2").toString());
        TxtAdres->setText(v("Adres").toString());
        // WOONPL is the town line put together by the list query, not a stored column.
        TxtWoonplaats->setText(v("WOONPL").toString());
        TxtISOcode->setText(v("ISOcode").toString());
        LblKlantenID->setText(idText(v("KlantenID")));
        TxtRekeningnr->setText(v("Rekeningnr").toString());
        LblRekeningenID->setText(idText(v("RekeningenID")));
        TxtBTWcode->setText(v("BTWcode").toString());
        LblBTWcodes_VerkoopID->setText(idText(v("BTWcodes_VerkoopID")));
    }
    // Follows the box just set, because setChecked does not run the handler of a click.
    TxtAangiftePeriode->setEnabled(ChkVoorschotFactuur->isChecked());
    // For an empty document the key is 0, which leaves the line grid empty.
    loadLines(id);
    intrastat->load(id, mblnNieuw || row < 0);
    // The texts come from stored data, so leaving these fields untouched must not start their
    // lookups or, for the amount, reset the document type.
    for (QLineEdit* f : {TxtRefnr, TxtRekeningnr, TxtBTWcode, TxtBoekmaand, TxtBedrag})
        journalwin::setChanged(f, false);
    loading_ = false;
    edited_ = false;
}

// Replaces the lines in memory by the stored ones of a document; with key 0 it only empties them.
void FrmVerkoopboek::loadLines(qint32 id)
{
    lines_.clear();
    if (id != 0) {
        try {
            db::Connection c(core::g.gstrConnection);
            const Query q = LineSetQuery(id);
            db::Recordset rs = c.query(q.sql, q.params);
            // Keeps a null key as no key; a plain conversion to a number would lose that
            // difference.
            auto opt = [](const db::Value& v) {
                return v.isNullOrEmpty() ? std::nullopt : std::optional<qint32>(qint32(v.toLong()));
            };
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                VerkoopLijn l;
                l.rekeningnr = rs.value(QStringLiteral("Rekeningnr")).toString();
                l.rekeningenID = opt(rs.value(QStringLiteral("RekeningenID")));
                l.omschrijving = rs.value(QStringLiteral("Omschrijving")).toString();
                l.btwvoetenPerCodeID = opt(rs.value(QStringLiteral("BTWvoetenPerCode_VerkoopID")));
                l.btwcodesID = opt(rs.value(QStringLiteral("BTWcodes_VerkoopID")));
                l.btwcode = rs.value(QStringLiteral("BTWcode")).toString();
                const db::Value b = rs.value(QStringLiteral("Bedrag"));
                // A null amount stays unset, so the line does not pass for one booked at zero.
                if (!b.isNullOrEmpty())
                    l.bedrag = b.toDouble();
                l.info = rs.value(QStringLiteral("Info")).toString();
                l.kostenplaatsenID = opt(rs.value(QStringLiteral("KostenplaatsenID")));
                l.kostenplaatsCode = rs.value(QStringLiteral("KostenplaatsCode")).toString();
                const db::Value a = rs.value(QStringLiteral("Aantal"));
                if (!a.isNullOrEmpty())
                    l.aantal = a.toDouble();
                l.eenhedenID = opt(rs.value(QStringLiteral("ArtikelsEenhedenID")));
                l.eenheid = rs.value(QStringLiteral("Eenheid")).toString();
                lines_.push_back(l);
            }
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("RefreshDetail"), e);
        }
    }
    // Done for every outcome, also without a document, since the grid does not notice by itself
    // that the vector changed.
    grdDetail->reload();
    RefreshTotaal();
}

// Adds up the lines that have an amount and keeps the sum apart from the total typed in the
// header, which is not touched.
void FrmVerkoopboek::RefreshTotaal()
{
    double sum = 0;
    for (const VerkoopLijn& l : lines_)
        if (l.bedrag)
            sum += *l.bedrag;
    mdblTotaal = sum;
}

bool FrmVerkoopboek::documentEdited() const
{
    // Three places can hold unsaved work: fields and lines, a cell still being typed in, and the
    // Intrastat tab.
    return edited_ || grdDetail->editPending() || intrastat->unwritten();
}

bool FrmVerkoopboek::saveDocument()
{
    // Intrastat lines first: the document's save reads the list and its lines again.
    if (intrastat->unwritten() && !mblnNieuw && !intrastat->CmdOpslaanIntrastatVerkoopboek_Click())
        return false;
    // An existing document without changes needs no save and counts as success. A new one goes on
    // to the save even if nothing was typed.
    if (!mblnNieuw && !edited_ && !grdDetail->editPending())
        return true;
    return CmdOpslaan_Click();
}

// Holds on to the first month given and returns it from then on: after March and later April it
// still answers March. Called with an empty text it only reads.
QString FrmVerkoopboek::remember(const QString& month)
{
    if (!month.trimmed().isEmpty() && rememberedMonth_.isEmpty())
        rememberedMonth_ = month.trimmed();
    return rememberedMonth_;
}

void FrmVerkoopboek::CmdNieuw_Click()
{
    // A recall window takes no new documents.
    if (mlngKlantenID != 0)
        return;
    // Pressed on a document already new (the one an empty journal opens on): its month is
    // what the user means to type next.
    if (mblnNieuw) {
        // Returning here also keeps a second press from taking another number.
        ui::focusProposed(TxtBoekmaand);
        return;
    }
    mblnNieuw = true;
    const engine::DossierContext ctx = context();
    if (ctx.boekjaarAfgesloten) {
        ui::msgBox(QStringLiteral("Het huidig boekjaar is reeds afgesloten"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Nieuw"));
        TxtBoekmaand->setFocus();
        return;
    }
    // The month remembered in this window, else the default month of the working date.
    QString month = remember(QString());
    // Stays 0 when the remembered month is not one of the dossier's booking months.
    qint32 monthID = 0;
    QDate monthDate;
    if (!month.isEmpty()) {
        monthDate = journalwin::readMonth(month);
        for (const core::BoekmaandRij& r : ctx.boekmaanden)
            if (r.Boekmaand == monthDate)
                monthID = r.BoekmaandenID;
    } else if (!ctx.boekmaanden.isEmpty()) {
        // Starts with the first month, so a working date before the whole year still gives a
        // proposal.
        const core::BoekmaandRij* pick = &ctx.boekmaanden.first();
        // Takes the last month not after the working date, which relies on the months being in
        // ascending order. If they are dated on their first day, a working date of 15 March gives
        // March.
        for (const core::BoekmaandRij& r : ctx.boekmaanden)
            if (r.Boekmaand <= core::g.gdteDatum)
                pick = &r;
        month = journalwin::monthText(pick->Boekmaand);
        monthID = pick->BoekmaandenID;
        monthDate = pick->Boekmaand;
    }
    try {
        // The number is fetched before the screen is cleared, so after a database error the fields
        // still show what they showed.
        mlngFactuurnr = ProposeNumber(ctx, mlngDagboek, monthDate.isValid() ? std::optional<QDate>(monthDate) : std::nullopt);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdNieuw_Click"), e);
        return;
    }
    loading_ = true;
    standOn(-1);
    // Raised a second time because showRow, which empties the window for row -1, ends by lowering
    // it.
    loading_ = true;
    TxtBoekmaand->setText(month);
    LblBoekmaandenID->setText(QString::number(monthID));
    // The same number stays in `mlngFactuurnr`, so it can be given back if the invoice is saved
    // under another one.
    TxtFactuurnr->setText(QString::number(mlngFactuurnr));
    TxtSoort->setText(QStringLiteral("F"));
    TxtDatum->setText(journalwin::dateText(core::g.gdteDatum));
    // Equal to the date for now; it moves when a customer is filled in or a later date is typed.
    TxtVervaldag->setText(journalwin::dateText(core::g.gdteDatum));
    ChkVoorschotFactuur->setChecked(false);
    TxtAangiftePeriode->setEnabled(false);
    // The proposals do not count as typed: leaving the month as proposed does not check it again.
    for (QLineEdit* f : {TxtRefnr, TxtRekeningnr, TxtBTWcode, TxtBoekmaand, TxtBedrag})
        journalwin::setChanged(f, false);
    loading_ = false;
    ui::focusProposed(TxtBoekmaand);
}

// Returns the number taken for a new invoice. A database error is shown and goes no further, so
// the action that called this can finish.
void FrmVerkoopboek::giveBackNumber()
{
    try {
        GiveBackNumber(context(), mlngDagboek, mlngFactuurnr);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Unload"), e);
    }
}

// Collects the document without judging it: the fields go along as text, and the checks happen in
// the save.
VerkoopDocument FrmVerkoopboek::documentAsTyped() const
{
    VerkoopDocument d;
    d.nieuw = mblnNieuw;
    // The number taken travels separately from the number in the field, since the user may have
    // typed another.
    if (mblnNieuw && mlngFactuurnr > 0)
        d.genomenFactuurnr = mlngFactuurnr;
    // 0 stands for a document without a stored row, either new or with no list row shown.
    d.verkoopboekMasterID = mblnNieuw || shownRow() < 0
        ? 0
        : qint32(master->value(shownRow(), QStringLiteral("VerkoopboekMasterID")).toLong());
    d.dagboekenID = mlngDagboek;
    d.boekmaand = TxtBoekmaand->text();
    d.boekmaandenID = LblBoekmaandenID->text().toInt();
    d.factuurnr = TxtFactuurnr->text();
    d.bedrag = TxtBedrag->text();
    d.klantenID = LblKlantenID->text();
    d.klantRefnr = TxtRefnr->text();
    d.datum = TxtDatum->text();
    d.vervaldag = TxtVervaldag->text();
    d.soort = TxtSoort->text();
    d.info = TxtInfo->text();
    d.voorschotFactuur = ChkVoorschotFactuur->isChecked();
    d.aangiftePeriode = TxtAangiftePeriode->text();
    // A copy, so the save can work on the lines without touching those on screen.
    d.lijnen = lines_;
    return d;
}

// One message box for each message, in the order in which they were added.
void FrmVerkoopboek::tell(const QVector<Melding>& meldingen)
{
    for (const Melding& m : meldingen)
        ui::msgBox(m.text, ui::Buttons::OK, uiIcon(m.icon), m.title);
}

// Returns true only when the document is stored. The cell being typed in is settled first, then
// the save runs, then its messages are shown, and only after success is the list read again.
bool FrmVerkoopboek::CmdOpslaan_Click()
{
    if (mlngKlantenID != 0)
        return false;
    // Brings the text of an open cell into `lines_`; otherwise the save would miss it. A cell that
    // is refused stops the save.
    if (!grdDetail->commitEditor())
        return false;
    VerkoopDocument d = documentAsTyped();
    SaveResult r;
    try {
        r = SaveDocument(context(), d, types_);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    // Shown whatever the outcome, as a successful save can have something to tell too.
    tell(r.meldingen);
    if (r.outcome != Outcome::Saved) {
        // The save received the lines to work on, so after a refusal the grid shows them as the
        // save left them.
        lines_ = d.lijnen;
        grdDetail->reload();
        RefreshTotaal();
        if (r.focusLijnen)
            grdDetail->setFocus();
        return false;
    }
    // Lowered before the list is read again: what is on screen is now stored.
    edited_ = false;
    // Saved under another number than the one it took: that one goes back.
    if (d.nieuw && d.factuurnr.trimmed() != QString::number(mlngFactuurnr))
        giveBackNumber();
    try {
        // A failure here concerns only the list. The document is already stored, so the error is
        // shown and the function still reports success.
        RefreshMaster(keyOfDocument(r.verkoopboekMasterID));
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("RefreshMaster"), e);
    }
    grdMaster->setFocus();
    return true;
}

void FrmVerkoopboek::CmdVerwijderen_Click()
{
    // Only a stored document can be deleted, and not from a recall window.
    if (mblnNieuw || mlngKlantenID != 0 || shownRow() < 0)
        return;
    const qint32 id = qint32(master->value(shownRow(), QStringLiteral("VerkoopboekMasterID")).toLong());
    DeleteResult r;
    try {
        // The question is passed as a function, so DeleteDocument decides if and when it is asked.
        // The second button, No, is the default, so a hasty Enter does not delete.
        r = DeleteDocument(context(), id, [&] {
            return ui::msgBox(DeleteQuestion(context(), id), ui::Buttons::YesNo, ui::Icon::Question,
                              QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
                == ui::Answer::Yes;
        });
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
        return;
    }
    tell(r.meldingen);
    if (r.deleted()) {
        edited_ = false;
        // The row below the deleted one, or the one above when it was the last loaded: with five
        // rows loaded, deleting row 2 moves to row 3 and deleting row 4 moves to row 3. Its key is
        // taken while the old rows are still loaded.
        const int next = shownRow() + 1 < master->loadedRows() ? shownRow() + 1 : shownRow() - 1;
        RefreshMaster(keyOfRow(next));
        grdMaster->setFocus();
    }
}

// Replaces all lines by calculated ones. The present lines survive until the calculation has
// delivered something, so a refusal or an error costs nothing.
void FrmVerkoopboek::CmdBerekenen_Click()
{
    if (mlngKlantenID != 0)
        return;
    // Asked only when there is something to lose.
    if (!lines_.isEmpty() &&
        ui::msgBox(QStringLiteral("Mogen bestaande tegenboekingen overschreven worden?"), ui::Buttons::YesNo,
                   ui::Icon::Question, QStringLiteral("Berekenen"))
            != ui::Answer::Yes)
        return;
    BerekenInvoer in;
    in.bedrag = TxtBedrag->text();
    in.klantenID = LblKlantenID->text();
    in.rekeningnr = TxtRekeningnr->text();
    in.btwcode = TxtBTWcode->text();
    in.btwcodesID = idOf(LblBTWcodes_VerkoopID);
    in.datum = journalwin::readDate(TxtDatum);
    // The program's own account and VAT code go along as separate inputs, next to those in the
    // header.
    in.parameterRekeningnr = core::g.gstrRekeningnr_Verkoop;
    if (!core::g.gvarBTWcodes_VerkoopID.isNullOrEmpty())
        in.parameterBtwcodesID = qint32(core::g.gvarBTWcodes_VerkoopID.toLong());
    in.parameterBtwcode = core::g.gstrBTWcode_Verkoop;
    in.decimals = core::g.gintDecimalen;
    in.lengteRekeningnr = core::g.gintLengteRekeningnr;
    BerekenResultaat r;
    try {
        db::Connection c(core::g.gstrConnection);
        // Lets the calculation check accounts the way the window does, messages included. The copy
        // is needed because Rekeningnr_Validate rewrites its argument.
        r = ComputeCounterBookings(c, in, [this](const QString& nr) {
            QString n = nr;
            return Rekeningnr_Validate(n);
        });
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdBerekenen_Click"), e);
        return;
    }
    tell(r.meldingen);
    // The calculation names the field it could not do without, and the user is put there.
    if (r.focus == Focus::Bedrag) {
        TxtBedrag->setFocus();
        return;
    }
    if (r.focus == Focus::Naam) {
        TxtNaam->setFocus();
        return;
    }
    // Without a result the existing lines stay, even though the user agreed to overwrite them.
    if (r.lijnen.isEmpty())
        return;
    lines_ = r.lijnen;
    if (!r.lijnRekeningnr.isEmpty())
        mstrLijnRekeningnr = r.lijnRekeningnr;
    grdDetail->reload();
    RefreshTotaal();
    markEdited();
}

// Takes over a customer in full: key, address, account, VAT code and payment terms. Fields the
// customer leaves empty are emptied as well, so nothing of the previous customer remains.
void FrmVerkoopboek::fillCustomer(const KlantVulling& k)
{
    // Has to be set before the due date is worked out below: dueDate ignores the terms as long as
    // this label is empty.
    LblKlantenID->setText(QString::number(k.klantenID));
    TxtNaam->setText(k.naam);
    TxtRefnr->setText(QString::number(k.refnr));
    TxtNaam2->setText(k.naam2);
    TxtAdres->setText(k.adres);
    TxtWoonplaats->setText(k.woonplaats);
    TxtISOcode->setText(k.isocode);
    LblRekeningenID->setText(idText(k.rekeningenID));
    // The number is shown only together with its key, so field and hidden label agree.
    TxtRekeningnr->setText(k.rekeningenID.isNullOrEmpty() ? QString() : k.rekeningnr);
    LblBTWcodes_VerkoopID->setText(idText(k.btwcodesID));
    TxtBTWcode->setText(k.btwcodesID.isNullOrEmpty() ? QString() : k.btwcode);
    // The terms are kept in the window because a later change of the date needs them again.
    mvarKlantBetalingsdagen = k.betalingsdagen.isNullOrEmpty() ? std::nullopt
                                                               : std::optional<qint32>(qint32(k.betalingsdagen.toLong()));
    mstrKlantBetalingsvoorwaarde = k.betalingsvoorwaarde;
    const QDate d = journalwin::readDate(TxtDatum);
    // Replaces the due date whatever it was, also one typed before the customer was chosen.
    if (d.isValid())
        TxtVervaldag->setText(journalwin::dateText(dueDate(d)));
    // Needed because setText does not count as typing.
    markEdited();
}

QDate FrmVerkoopboek::dueDate(const QDate& invoiceDate) const
{
    // No customer means no terms, so the invoice is due on its own date.
    if (LblKlantenID->text().isEmpty())
        return invoiceDate;
    // Unknown payment days are passed on as null rather than 0, which would read as a term of no
    // days.
    return core::Vervaldag(invoiceDate, mvarKlantBetalingsdagen ? db::Value(*mvarKlantBetalingsdagen) : db::Value::null(),
                           db::Value(mstrKlantBetalingsvoorwaarde));
}

// A new invoice's due date never stands before its date: the working date it was proposed
// with follows the date typed, by the customer's terms once the customer is known.
void FrmVerkoopboek::dueDateFollowsDate()
{
    const QDate d = journalwin::readDate(TxtDatum);
    const QDate due = journalwin::readDate(TxtVervaldag);
    // A due date of 15 March under a typed date of 20 March is worked out again; one of 30 April
    // stays. A stored invoice keeps its due date in either case.
    if (mblnNieuw && d.isValid() && (!due.isValid() || due < d))
        TxtVervaldag->setText(journalwin::dateText(dueDate(d)));
}

void FrmVerkoopboek::CmdKiesKlantNaam_Click()
{
    parties::KlantPick p;
    // Goes with the name: the text typed so far is given as the start. The number button uses 1
    // and passes no start text.
    p.sort = 2;
    p.start = TxtNaam->text();
    // Cancelling, or a choice without a key, leaves the present customer in place.
    if (const auto k = parties::pickKlant(p); k && k->gs_KlantenID != 0)
        fillCustomer(fromPick(*k));
    // The entry goes on at the VAT code, also when nothing was chosen.
    TxtBTWcode->setFocus();
}

void FrmVerkoopboek::CmdKiesKlantRefnr_Click()
{
    parties::KlantPick p;
    p.sort = 1;
    if (const auto k = parties::pickKlant(p); k && k->gs_KlantenID != 0)
        fillCustomer(fromPick(*k));
    TxtBTWcode->setFocus();
}

bool FrmVerkoopboek::TxtRefnr_Validate()
{
    // Without this, passing through the field would read the customer again and overwrite an
    // account, VAT code or due date changed by hand.
    if (!journalwin::changed(TxtRefnr))
        return true;
    const std::optional<qint32> nr = journalwin::readWhole(TxtRefnr);
    try {
        db::Connection c(core::g.gstrConnection);
        db::Recordset rs;
        if (nr)
            rs = c.query(QStringLiteral(
                             "SELECT Klanten.KlantenID, Klanten.Refnr, Klanten.Naam, Klanten.Naam2, Klanten.Adres, "
                             "Klanten.Woonplaats, Klanten.ISOcode, Klanten.Betalingsdagen, Klanten.RekeningenID, "
                             "Klanten.BTWcodes_VerkoopID, Landen.LandCode, Gemeenten.Postnr, Gemeenten.Gemeente, "
                             "Rekeningen.Rekeningnr, BTWcodes_Verkoop.BTWcode, Betalingsvoorwaarden.Betalingsvoorwaarde "
                             "FROM ((((Klanten LEFT JOIN Landen ON Klanten.LandenID = Landen.LandenID) "
                             "LEFT JOIN Gemeenten ON Klanten.GemeentenID = Gemeenten.GemeentenID) "
                             "LEFT JOIN Rekeningen ON Klanten.RekeningenID = Rekeningen.RekeningenID) "
                             "LEFT JOIN BTWcodes_Verkoop ON Klanten.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID) "
                             "LEFT JOIN Betalingsvoorwaarden ON Klanten.BetalingsvoorwaardenID = "
                             "Betalingsvoorwaarden.BetalingsvoorwaardenID WHERE Klanten.Refnr = ?"),
                         {*nr});
        // A text that is not a whole number is treated like an unknown customer; the query has not
        // run in that case.
        if (!nr || rs.eof()) {
            ui::refnrNotDefined(QStringLiteral("Klant"));
            return false;
        }
        KlantVulling k;
        k.klantenID = qint32(rs.value(QStringLiteral("KlantenID")).toLong());
        k.refnr = qint32(rs.value(QStringLiteral("Refnr")).toLong());
        k.naam = rs.value(QStringLiteral("Naam")).toString();
        k.naam2 = rs.value(QStringLiteral("Naam2")).toString();
        k.adres = rs.value(QStringLiteral("Adres")).toString();
        k.isocode = rs.value(QStringLiteral("ISOcode")).toString();
        // Must give the same town line as the list query: for country code B the postcode, two
        // spaces and the town, otherwise the customer's own text.
        k.woonplaats = rs.value(QStringLiteral("LandCode")).toString() == QStringLiteral("B")
            ? rs.value(QStringLiteral("Postnr")).toString() + QStringLiteral("  ") + rs.value(QStringLiteral("Gemeente")).toString()
            : rs.value(QStringLiteral("Woonplaats")).toString();
        k.rekeningenID = rs.value(QStringLiteral("RekeningenID"));
        k.rekeningnr = rs.value(QStringLiteral("Rekeningnr")).toString();
        k.btwcodesID = rs.value(QStringLiteral("BTWcodes_VerkoopID"));
        k.btwcode = rs.value(QStringLiteral("BTWcode")).toString();
        k.betalingsdagen = rs.value(QStringLiteral("Betalingsdagen"));
        k.betalingsvoorwaarde = rs.value(QStringLiteral("Betalingsvoorwaarde")).toString();
        fillCustomer(k);
        return true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("TxtRefnr_Validate"), e);
        return true;
    }
}

bool FrmVerkoopboek::TxtRekeningnr_Validate()
{
    if (!journalwin::changed(TxtRekeningnr))
        return true;
    // An emptied field is accepted, but the hidden key has to go with it.
    if (TxtRekeningnr->text().isEmpty()) {
        LblRekeningenID->clear();
        return true;
    }
    // A copy is checked, so a refused number stays in the field as it was typed.
    QString nr = TxtRekeningnr->text();
    const std::optional<Rekening> a = Rekeningnr_Validate(nr);
    if (!a)
        return false;
    LblRekeningenID->setText(QString::number(a->id));
    // Shows the number at its full length, with the zeros added.
    TxtRekeningnr->setText(nr);
    return true;
}

bool FrmVerkoopboek::TxtBTWcode_Validate()
{
    if (!journalwin::changed(TxtBTWcode))
        return true;
    // No code is allowed; its key is cleared so that the lines do not inherit the old one.
    if (TxtBTWcode->text().isEmpty()) {
        LblBTWcodes_VerkoopID->clear();
        return true;
    }
    QString code = TxtBTWcode->text();
    // The field is accepted once the code exists; whether a rate applies on the invoice date is
    // checked when a line takes the code.
    const std::optional<qint32> id = BTWcode_Validate(code);
    if (!id)
        return false;
    LblBTWcodes_VerkoopID->setText(QString::number(*id));
    return true;
}

bool FrmVerkoopboek::TxtBoekmaand_Validate()
{
    if (!journalwin::changed(TxtBoekmaand))
        return true;
    const QDate m = journalwin::readMonth(TxtBoekmaand->text());
    // A text that is not a month is refused here without a message of its own.
    if (!m.isValid())
        return false;
    // Tests the month against the dossier as it stands now, and takes both key and refusal text
    // from the same answer.
    const engine::MonthCheck mc = engine::CheckBoekmaand(context(), m, true);
    LblBoekmaandenID->setText(QString::number(mc.boekmaandenID));
    if (!mc.ok()) {
        ui::msgBox(mc.message(), ui::Buttons::OK, ui::Icon::Critical, mc.title());
        return false;
    }
    return true;
}

// Follows a changed total through the window: the document type by its sign, the amount in its
// usual notation.
void FrmVerkoopboek::TxtBedrag_LostFocus()
{
    if (!journalwin::changed(TxtBedrag) || TxtBedrag->text().isEmpty())
        return;
    const std::optional<double> v = core::ReadAmount(TxtBedrag->text());
    if (!v)
        return;                             // refused as the field was left
    // -50 makes it a C, while 50 and 0 make it an F. This replaces a type typed earlier.
    TxtSoort->setText(*v < 0 ? QStringLiteral("C") : QStringLiteral("F"));
    TxtBedrag->setText(amountText(*v));
    // The amount has been dealt with. If the user now changes the type by hand, leaving this field
    // again does not undo it.
    journalwin::setChanged(TxtBedrag, false);
    RefreshTotaal();
}

void FrmVerkoopboek::CmdKiesRekeningnr_Click()
{
    masterdata::AccountPick p;
    p.start = TxtRekeningnr->text();
    const std::optional<masterdata::AccountChoice> c = masterdata::pickAccount(p);
    if (c && c->RekeningenID != 0) {
        LblRekeningenID->setText(QString::number(c->RekeningenID));
        TxtRekeningnr->setText(c->Rekeningnr);
        // The picker already supplied the key, so leaving the field needs no second lookup.
        journalwin::setChanged(TxtRekeningnr, false);
        markEdited();
        // With the account chosen the header is taken as done, and entry goes on in the lines.
        grdDetail->setFocus();
    }
}

void FrmVerkoopboek::CmdKiesBTWcode_Verkoop_Click()
{
    const std::optional<masterdata::SalesVatChoice> c = masterdata::pickSalesVatCode(this);
    if (c && c->BTWcodes_VerkoopID != 0) {
        LblBTWcodes_VerkoopID->setText(QString::number(c->BTWcodes_VerkoopID));
        TxtBTWcode->setText(c->BTWcode);
        // As with a picked account, the key is known and the code need not be looked up again.
        journalwin::setChanged(TxtBTWcode, false);
        markEdited();
    }
}

// Sets the next invoice number and, if a new invoice is open in the first sales journal, moves
// that invoice to the number as well.
void FrmVerkoopboek::MnuNummering_Click()
{
    try {
        const engine::DossierContext ctx = context();
        const qint32 current = CurrentCounter(ctx);
        const std::optional<QString> a = ui::inputBox(
            QStringLiteral("Dit zorgt ervoor dat de doorlopende nummering van de verkoopfacturen start vanaf een nieuw in te "
                           "stellen nummer. Geef nummer op:"),
            QStringLiteral("Nummering verkoopfacturen"), QString::number(current));
        // Cancelling and an empty answer both leave the numbering as it is.
        if (!a || a->trimmed().isEmpty())
            return;
        // The pending invoice takes the typed text as its number: read as its save reads it.
        const std::optional<qint32> n = core::ReadDocumentNumber(*a);
        if (!n) {
            ui::showError(QStringLiteral("MnuNummering_Click"), ui::errnum::TypeMismatch);
            return;
        }
        // The number already taken by the open invoice is passed only for the first sales journal;
        // in another journal the open invoice is left out of it.
        SetNextNumber(ctx, *n, mblnNieuw,
                      mblnNieuw && mlngDagboek == kEersteVerkoopdagboek ? std::optional<qint32>(mlngFactuurnr) : std::nullopt);
        // The field and `mlngFactuurnr` change together, so the save sees the new number as the
        // one taken and gives nothing back.
        if (mblnNieuw && mlngDagboek == kEersteVerkoopdagboek) {
            mlngFactuurnr = *n;
            TxtFactuurnr->setText(a->trimmed());
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("MnuNummering_Click"), e);
    }
}

void FrmVerkoopboek::CmdKies_Click()
{
    if (mblnNieuw || shownRow() < 0)
        return;
    // The choice is left in this member, where the window that opened the recall reads it after
    // closing.
    mlngVerkoopboekMasterID = qint32(master->value(shownRow(), QStringLiteral("VerkoopboekMasterID")).toLong());
    close();
}

// Copies the lines of an earlier invoice of the same customer into the present one. A second
// window of this same class does the choosing.
void FrmVerkoopboek::MnuOproepen_vorige_facturen_Click()
{
    const std::optional<qint32> klant = idOf(LblKlantenID);
    if (!klant) {
        ui::msgBox(QStringLiteral("Geef eerst een klant op"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Oproepen vorige facturen"));
        return;
    }
    // A local object, so it still exists after closing and its choice can be read.
    FrmVerkoopboek recall;
    // These members must be set before the window is shown, as FirstActivation decides on recall
    // mode by the customer.
    recall.mlngKlantenID = *klant;
    recall.mlngDagboek = mlngDagboek;
    recall.mstrDagboek = mstrDagboek;
    ui::showModal(&recall);
    const qint32 chosen = recall.mlngVerkoopboekMasterID;
    if (chosen == 0)
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        const Query q = LineSetQuery(chosen);
        db::Recordset rs = c.query(q.sql, q.params);
        // The lines are added behind those already present. Account, VAT code and cost centre come
        // over; the amount stays unset, to be filled in for this invoice.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            VerkoopLijn l;
            l.rekeningenID = qint32(rs.value(QStringLiteral("RekeningenID")).toLong());
            l.rekeningnr = rs.value(QStringLiteral("Rekeningnr")).toString();
            l.omschrijving = rs.value(QStringLiteral("Omschrijving")).toString();
            const db::Value code = rs.value(QStringLiteral("BTWcodes_VerkoopID"));
            if (!code.isNullOrEmpty()) {
                // The rate row is looked up for the date of this invoice, not that of the old one,
                // because rates can differ between the two. If none applies, the line comes in
                // without a VAT code.
                const std::optional<core::VatRateRow> row =
                    core::GetBTWvoet_Verkoop(c, journalwin::readDate(TxtDatum), qint32(code.toLong()));
                if (row) {
                    l.btwvoetenPerCodeID = row->id;
                    l.btwcode = rs.value(QStringLiteral("BTWcode")).toString();
                }
            }
            const db::Value kp = rs.value(QStringLiteral("KostenplaatsenID"));
            if (!kp.isNullOrEmpty()) {
                l.kostenplaatsenID = qint32(kp.toLong());
                l.kostenplaatsCode = rs.value(QStringLiteral("KostenplaatsCode")).toString();
            }
            lines_.push_back(l);
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("MnuOproepen_vorige_facturen_Click"), e);
    }
    grdDetail->reload();
    RefreshTotaal();
    markEdited();
}

void FrmVerkoopboek::MnuKeuzeVerkoopboek_Click()
{
    FrmVerkoopboekKeuze keuze;
    ui::showModal(&keuze);
    const qint32 id = keuze.GetDagboekenID();
    // A key of 0 means no journal was chosen; that is passed on as nothing, so switchJournal is
    // called in both cases.
    switchJournal(id != 0 ? std::optional<std::pair<qint32, QString>>({id, keuze.GetCode()}) : std::nullopt);
}

void FrmVerkoopboek::fitOpeningSize()
{
    // Both grids show all their columns; the list takes what the entry frames leave.
    grdMaster->setMinimumWidth(ui::gridWidthFor(grdMaster));
    grdDetail->setMinimumWidth(ui::gridWidthFor(grdDetail));
    ui::Form::fitOpeningSize();
    // Comes after the general fitting and only enlarges: the window opens at 1200 by 720 or more.
    resize(std::max(width(), 1200), std::max(height(), 720));
}

} // namespace sales
