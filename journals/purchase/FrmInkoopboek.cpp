/*
 * Runs the purchase journal window: a list of documents on the left, the header fields with
 * supplier and invoice data, and a grid of counter-booking lines. The shown row travels from the
 * list through showRow into text fields, key strings (the Lbl... members) and lijnen_, and back
 * through document() into SaveDocument. Grid edits arrive in commitCell, and pickers end in the
 * same call, so both are checked alike. The widgets must exist before the grid and the signals are
 * set up, and FirstActivation then fills in journal, mode and registered tab pages. With a
 * supplier set beforehand the window works as a picker of earlier invoices.
 */
#include "journals/purchase/FrmInkoopboek.h"

#include "core/Accounts.h"
#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Payments.h"
#include "core/Regional.h"
#include "core/VatCodes.h"
#include "core/VatRates.h"
#include "core/posting/Context.h"
#include "journals/financial/Seams.h"
#include "core/posting/Numbering.h"
#include "journals/purchase/Extensions.h"
#include "journals/purchase/FrmInkoopboekKeuze.h"
#include "journals/purchase/InvoiceList.h"
#include "journals/purchase/Vat.h"
#include "masterdata/FrmArtikelsEenheden.h"
#include "masterdata/FrmKostenplaatsen.h"
#include "masterdata/FrmRekeningen.h"
#include "masterdata/VatPick.h"
#include "parties/suppliers/FrmLeveranciers.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/ListEditWindow.h"
#include "platform/ui/ScrollingBody.h"
#include "platform/ui/DateField.h"
#include "platform/ui/StatusHint.h"
#include "journals/window/HeaderFields.h"
#include "years/Boekjaar.h"

#include <QFormLayout>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace purchase {

namespace {

// These numbers tie a grid column to its case in commitCell and pickCell. The grid itself knows
// columns by field name; buildGrid holds the pairs of name and number, so a new column needs an
// entry there and a case in commitCell.
enum LineColumn { ColRekeningnr, ColOmschrijving, ColStelsel, ColBTWcode, ColBedrag, ColInfo, ColKostenplaats, ColAantal, ColEenheid };

// Shown from two places: as the grid's status hint and by gridEntry once it has let the user in.
const QString kRegelVerwijderen =
    QStringLiteral("Regel verwijderen: eerst selectie met de muis (regel wordt zwart), vervolgens druk op 'Delete'-toets");

// Without a default case, a compiler that checks switches can point out an icon added later. A
// value that matches no case still ends as Information.
ui::Icon iconOf(Icon i)
{
    switch (i) {
    case Icon::Critical: return ui::Icon::Critical;
    case Icon::Question: return ui::Icon::Question;
    case Icon::None: return ui::Icon::None;
    case Icon::Information: break;
    }
    return ui::Icon::Information;
}

// Null and empty database values both become an empty string, so the fields show nothing for them.
QString text(const db::Value& v)
{
    return v.isNullOrEmpty() ? QString() : v.toString();
}

// The window keeps record keys as text, where empty means "no key". Null and 0 both become empty,
// and 17 becomes "17", so isEmpty() is enough to test for a missing key.
QString keyText(const db::Value& v)
{
    return v.isNullOrEmpty() || v.toLong() == 0 ? QString() : QString::number(v.toLong());
}

// The way back from keyText: "17" gives 17, while empty text, text that is no number and "0" give
// nullopt, so a missing key goes to the queries as absent and not as 0.
std::optional<qint32> keyOf(const QString& label)
{
    bool ok = false;
    const qint32 v = label.toInt(&ok);
    return ok && v != 0 ? std::optional<qint32>(v) : std::nullopt;
}

// An empty date stays an empty field and does not pass through the formatter.
QString dateText(const db::Value& v)
{
    return v.isNullOrEmpty() ? QString() : ui::formatDate(v.toDate());
}

// The object name is more than a label for tests: the key map matches the fields of registered
// pages by object name, so names have to stay unique in the window. A maxLength of 0 leaves Qt's
// own limit in place.
QLineEdit* field(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// The order matters: buildUi creates grdDetail and the fields, buildGrid gives the grid its
// columns, and wire and wireHints attach to widgets that must already exist. Nothing here reads
// the database; that waits for FirstActivation, when the journal and the mode are known.
FrmInkoopboek::FrmInkoopboek(QWidget* parent) : journalwin::JournalWindow(parent)
{
    setObjectName(QStringLiteral("FrmInkoopboek"));
    setWindowTitle(QStringLiteral("Inkoopboek"));
    buildUi();
    buildGrid();
    wire();
    wireHints();
}

FrmInkoopboek::~FrmInkoopboek() = default;

// Creates and places the widgets. Apart from the action for the suspense accounts just below, the
// signals are connected in wire. grdMaster and master are used without being created here, so the
// base class must have made them first.
void FrmInkoopboek::buildUi()
{
    auto* top = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    top->setMenuBar(menu);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuRefresh = menu->addAction(QStringLiteral("&Refresh"));
    MnuZoeken = menu->addAction(QStringLiteral("&Zoeken"));
    MnuNummering = menu->addAction(QStringLiteral("N&ummering"));
    MnuOproepen_vorige_facturen = menu->addAction(QStringLiteral("&Oproepen vorige facturen"));
    MnuKeuzeInkoopdagboek = menu->addAction(QStringLiteral("&Keuze inkoopdagboek"));
    MnuAfpuntenWachtrekeningen = menu->addAction(QStringLiteral("Afpunten &wachtrekeningen"));
    connect(MnuAfpuntenWachtrekeningen, &QAction::triggered, this,
            [this] { financial::AfpuntenWachtrekeningenVanuitJournaal(this); });

    auto* body = new QHBoxLayout;
    top->addLayout(body, 1);
    // Widths are given in twips and divided by 15 to get pixels: 920 / 15 gives 61 in whole
    // numbers. The list is read back by field name elsewhere, so these names must match what the
    // list query returns.
    master->setColumns({{QStringLiteral("Factuurnr"), {}, 920 / 15},
                        {QStringLiteral("Naam"), {}, 2000 / 15},
                        {QStringLiteral("Bedrag"), {}, 1000 / 15, false, Qt::AlignRight | Qt::AlignVCenter, 2},
                        {QStringLiteral("Datum"), {}, 900 / 15 + 20},
                        {QStringLiteral("Soort"), {}, 550 / 15 + 10}});
    {
        // The list may not shrink below its headings. For each column the larger of its width and
        // its heading plus 8 pixels is added to a base of 30: a column of 61 with a heading of 70
        // counts for 78.
        int w = 30;
        for (const ui::GridColumn& col : master->columns())
            w += std::max(col.width, grdMaster->fontMetrics().horizontalAdvance(col.field) + 8);
        grdMaster->setMinimumWidth(w);
    }
    body->addWidget(grdMaster, 2);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    auto* lev = new QGroupBox(QStringLiteral("L e v e r a n c i e r"), this);
    auto* lg = new QGridLayout(lev);
    TxtRefnr = field(lev, "TxtRefnr", 30);
    TxtNaam = field(lev, "TxtNaam", 50);
    TxtNaam2 = label(lev, "TxtNaam2");
    TxtAdres = label(lev, "TxtAdres");
    TxtWoonplaats = label(lev, "TxtWoonplaats");
    TxtISOcode = label(lev, "TxtISOcode");
    TxtRekeningnr = field(lev, "TxtRekeningnr", 8);
    TxtBTWsysteemCode = field(lev, "TxtBTWsysteemCode", 8);
    TxtBTWcode = field(lev, "TxtBTWcode", 8);
    CmdKiesLeverancierRefnr = button(lev, "CmdKiesLeverancierRefnr", QStringLiteral("Kies leveranciernr (F6)"));
    CmdKiesLeverancierNaam = button(lev, "CmdKiesLeverancierNaam", QStringLiteral("Kies naam (F6)"));
    CmdKiesRekeningnr = button(lev, "CmdKiesRekeningnr", QStringLiteral("Kies rekeningnr (F6)"));
    CmdKiesBTWsysteemCode_Inkoop = button(lev, "CmdKiesBTWsysteemCode_Inkoop", QStringLiteral("Kies BTW-stelsel (F6)"));
    CmdKiesBTWcode_Inkoop = button(lev, "CmdKiesBTWcode_Inkoop", QStringLiteral("Kies BTW-code (F6)"));
    CmdBerekenenBTW = button(lev, "CmdBerekenenBTW", QStringLiteral("BTW berekenen (Alt-F2)"));
    // The grid row moves on in the call that places the last widget of a row (r++), so a label,
    // its field and its button share one row. A widget inserted in a row must come before that
    // call or take over the r++.
    int r = 0;
    lg->addWidget(new QLabel(QStringLiteral("Leveranciernr:"), lev), r, 0);
    lg->addWidget(TxtRefnr, r, 1);
    lg->addWidget(CmdKiesLeverancierRefnr, r++, 2);
    lg->addWidget(new QLabel(QStringLiteral("Naam:"), lev), r, 0);
    lg->addWidget(TxtNaam, r, 1);
    lg->addWidget(CmdKiesLeverancierNaam, r++, 2);
    lg->addWidget(TxtNaam2, r++, 1, 1, 2);
    lg->addWidget(TxtAdres, r++, 1, 1, 2);
    lg->addWidget(TxtWoonplaats, r, 1);
    auto* iso = new QHBoxLayout;
    iso->addWidget(new QLabel(QStringLiteral("ISO-code:"), lev));
    iso->addWidget(TxtISOcode, 1);
    lg->addLayout(iso, r++, 2);
    lg->addWidget(new QLabel(QStringLiteral("Rekeningnr:"), lev), r, 0);
    lg->addWidget(TxtRekeningnr, r, 1);
    lg->addWidget(CmdKiesRekeningnr, r++, 2);
    lg->addWidget(new QLabel(QStringLiteral("BTW-stelsel:"), lev), r, 0);
    lg->addWidget(TxtBTWsysteemCode, r, 1);
    lg->addWidget(CmdKiesBTWsysteemCode_Inkoop, r++, 2);
    lg->addWidget(new QLabel(QStringLiteral("BTW-code:"), lev), r, 0);
    lg->addWidget(TxtBTWcode, r, 1);
    lg->addWidget(CmdKiesBTWcode_Inkoop, r++, 2);
    lg->addWidget(CmdBerekenenBTW, r++, 1, 1, 2);

    auto* fac = new QGroupBox(QStringLiteral("F a c t u u r g e g e v e n s"), this);
    auto* fg = new QGridLayout(fac);
    TxtBoekmaand = field(fac, "TxtBoekmaand", 7);
    TxtFactuurnr = field(fac, "TxtFactuurnr", 8);
    TxtDatum = field(fac, "TxtDatum", 10);
    TxtVervaldag = field(fac, "TxtVervaldag", 10);
    TxtInfo = field(fac, "TxtInfo", 50);
    TxtBedrag = field(fac, "TxtBedrag", 30);
    TxtSoort = field(fac, "TxtSoort", 30);
    LblMunt = label(fac, "LblMunt");
    LblVerschil = label(fac, "LblVerschil");
    CmdBerekenen = button(fac, "CmdBerekenen", QStringLiteral("Berekenen (F2) "));
    r = 0;
    // Uses the same counter r by reference, so each call takes the next row. The order of the
    // calls below is therefore the order on the screen.
    auto row = [&](const QString& caption, QWidget* w, QWidget* extra = nullptr) {
        fg->addWidget(new QLabel(caption, fac), r, 0);
        fg->addWidget(w, r, 1);
        if (extra)
            fg->addWidget(extra, r, 2);
        ++r;
    };
    row(QStringLiteral("Boekingsmaand:"), TxtBoekmaand);
    row(QStringLiteral("Factuurnummer:"), TxtFactuurnr);
    row(QStringLiteral("Datum:"), TxtDatum);
    row(QStringLiteral("Vervaldag:"), TxtVervaldag);
    row(QStringLiteral("Referentie:"), TxtInfo);
    row(QStringLiteral("Totaal bedrag:"), TxtBedrag, LblMunt);
    row(QStringLiteral("Type document:"), TxtSoort);
    TxtSoort->setToolTip(QStringLiteral("F(actuur), C(reditnota)"));
    // The button beside the difference, inside the fields' column: the frame stays narrow enough
    // for a laptop screen with the list of documents beside it.
    auto* verschil = new QHBoxLayout;
    verschil->setContentsMargins(0, 0, 0, 0);
    verschil->addWidget(LblVerschil, 1);
    verschil->addWidget(CmdBerekenen);
    fg->addWidget(new QLabel(QStringLiteral("Verschil:"), fac), r, 0);
    fg->addLayout(verschil, r++, 1);

    auto* headers = new QHBoxLayout;
    headers->addWidget(lev, 1);
    headers->addWidget(fac, 1);
    right->addLayout(headers);

    TabStrip1 = new QTabWidget(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    FrmTegenboekingen = new QGroupBox(QStringLiteral("T e g e n b o e k i n g e n"), TabStrip1);
    FrmTegenboekingen->setObjectName(QStringLiteral("FrmTegenboekingen"));
    auto* tg = new QVBoxLayout(FrmTegenboekingen);
    tg->setContentsMargins(2, 2, 2, 2);
    grdDetail = new journalwin::LineGrid(FrmTegenboekingen);
    grdDetail->setObjectName(QStringLiteral("grdDetail"));
    tg->addWidget(grdDetail, 1);
    // The line pickers for the mouse; F6 in the cell does the same.
    auto* lineButtons = new QHBoxLayout;
    CmdKiesRekeningnr1 = button(FrmTegenboekingen, "CmdKiesRekeningnr1", QStringLiteral("Kies rekeningnr (F6)"));
    CmdKiesBTWsysteemCode_Inkoop1 =
        button(FrmTegenboekingen, "CmdKiesBTWsysteemCode_Inkoop1", QStringLiteral("Kies BTW-stelsel (F6)"));
    CmdKiesBTWcode_Inkoop1 = button(FrmTegenboekingen, "CmdKiesBTWcode_Inkoop1", QStringLiteral("Kies BTW-code (F6)"));
    CmdKiesKostenplaats = button(FrmTegenboekingen, "CmdKiesKostenplaats", QStringLiteral("Kies kostenplaats (F6)"));
    for (QPushButton* b : {CmdKiesRekeningnr1, CmdKiesBTWsysteemCode_Inkoop1, CmdKiesBTWcode_Inkoop1, CmdKiesKostenplaats})
        lineButtons->addWidget(b);
    lineButtons->addStretch(1);
    tg->addLayout(lineButtons);
    // The general page is added first and so has index 0; registered pages are appended after it
    // in FirstActivation, in their position order.
    TabStrip1->addTab(FrmTegenboekingen, QStringLiteral("Al&gemeen"));
    right->addWidget(TabStrip1, 1);

    auto* buttons = new QHBoxLayout;
    CmdNieuw = button(this, "CmdNieuw", QStringLiteral("&Nieuw"));
    CmdOpslaan = button(this, "CmdOpslaan", QStringLiteral("O&pslaan"));
    CmdVerwijderen = button(this, "CmdVerwijderen", QStringLiteral("&Verwijderen"));
    CmdKies = button(this, "CmdKies", QStringLiteral("&Kies"));
    // Hidden until FirstActivation finds a supplier to recall for. The list's double-click and
    // Enter test this visibility to know whether a row may be chosen.
    CmdKies->setVisible(false);
    buttons->addStretch(1);
    for (QPushButton* b : {CmdKies, CmdNieuw, CmdOpslaan, CmdVerwijderen})
        buttons->addWidget(b);
    right->addLayout(buttons);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    top->addWidget(StatusBar1);
}

// Connects buttons, checks and keys. Most header checks return a bool that tells whether the field
// may be left, and they share one set that remembers which fields were typed in.
void FrmInkoopboek::wire()
{
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
    connect(MnuRefresh, &QAction::triggered, this, [this] { MnuRefresh_Click(); });
    connect(MnuZoeken, &QAction::triggered, this, [this] { MnuZoeken_Click(); });
    connect(MnuNummering, &QAction::triggered, this, [this] { MnuNummering_Click(); });
    connect(MnuOproepen_vorige_facturen, &QAction::triggered, this, [this] { MnuOproepen_vorige_facturen_Click(); });
    connect(MnuKeuzeInkoopdagboek, &QAction::triggered, this, [this] { MnuKeuzeInkoopdagboek_Click(); });
    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });
    connect(CmdBerekenen, &QPushButton::clicked, this, [this] { CmdBerekenen_Click(); });
    connect(CmdBerekenenBTW, &QPushButton::clicked, this, [this] { CmdBerekenenBTW_Click(); });
    connect(CmdKiesLeverancierNaam, &QPushButton::clicked, this, [this] { CmdKiesLeverancierNaam_Click(); });
    connect(CmdKiesLeverancierRefnr, &QPushButton::clicked, this, [this] { CmdKiesLeverancierRefnr_Click(); });
    connect(CmdKiesRekeningnr, &QPushButton::clicked, this, [this] { CmdKiesRekeningnr_Click(); });
    connect(CmdKiesBTWsysteemCode_Inkoop, &QPushButton::clicked, this, [this] { CmdKiesBTWsysteemCode_Inkoop_Click(); });
    connect(CmdKiesBTWcode_Inkoop, &QPushButton::clicked, this, [this] { CmdKiesBTWcode_Inkoop_Click(); });
    connect(CmdKiesRekeningnr1, &QPushButton::clicked, this, [this] { pickOnCurrentLine(QStringLiteral("Rekeningnr")); });
    connect(CmdKiesBTWsysteemCode_Inkoop1, &QPushButton::clicked, this, [this] { pickOnCurrentLine(QStringLiteral("BTWsysteemCode")); });
    connect(CmdKiesBTWcode_Inkoop1, &QPushButton::clicked, this, [this] { pickOnCurrentLine(QStringLiteral("BTWcode")); });
    connect(CmdKiesKostenplaats, &QPushButton::clicked, this, [this] { pickOnCurrentLine(QStringLiteral("KostenplaatsCode")); });

    // Tab goes from the document's fields (where a new document starts) through the supplier
    // block to the lines, which open only on a supplier: the block stands left of them on the
    // screen but comes before the lines.
    const QWidgetList supplierPath = {CmdBerekenen,         TxtRefnr,          CmdKiesLeverancierRefnr,       TxtNaam,
                                      CmdKiesLeverancierNaam, TxtRekeningnr,   CmdKiesRekeningnr,             TxtBTWsysteemCode,
                                      CmdKiesBTWsysteemCode_Inkoop, TxtBTWcode, CmdKiesBTWcode_Inkoop,        CmdBerekenenBTW};
    // setTabOrder links two widgets at a time, so the chain is built pair by pair from the second
    // entry on. CmdBerekenen is the first link, which hangs the supplier block behind the
    // document's fields.
    for (qsizetype i = 1; i < supplierPath.size(); ++i)
        QWidget::setTabOrder(supplierPath[i - 1], supplierPath[i]);

    // Typed header text marks the document as changed; the checks run only on changed fields.
    auto changedSet = std::make_shared<QSet<QWidget*>>();
    // textEdited fires for typing and not for setText, so filling the fields from the list or a
    // picker does not mark them as typed. The set is shared by pointer because the lambdas that
    // use it outlive this method.
    for (QLineEdit* e : {TxtRefnr, TxtNaam, TxtRekeningnr, TxtBTWsysteemCode, TxtBTWcode, TxtBoekmaand, TxtFactuurnr, TxtDatum,
                         TxtVervaldag, TxtInfo, TxtBedrag, TxtSoort}) {
        connect(e, &QLineEdit::textEdited, this, [this, e, changedSet] {
            changedSet->insert(e);
            setDirty();
        });
    }
    // Wraps a check so that it runs only on a field typed in since its last good check. A refusal
    // leaves the field in the set, so leaving it again repeats the check; success takes it out.
    // Tabbing through an unchanged supplier number therefore reads nothing from the database and
    // does not overwrite the supplier's proposed accounts and codes.
    auto whenTyped = [changedSet](QLineEdit* e, std::function<bool()> check) -> std::function<bool()> {
        return [e, changedSet, check] {
            if (!changedSet->contains(e))
                return true;
            if (!check())
                return false;
            changedSet->remove(e);
            return true;
        };
    };
    auto checked = [whenTyped](QLineEdit* e, std::function<bool()> check) { ui::onValidate(e, whenTyped(e, check)); };
    ui::dateField(TxtDatum, false);
    ui::dateField(TxtVervaldag);
    checked(TxtRefnr, [this] { return TxtRefnr_Validate(); });
    // The month is read whenever it is left, its booking month looked up only when typed.
    ui::monthField(TxtBoekmaand, false, whenTyped(TxtBoekmaand, [this] { return TxtBoekmaand_Validate(); }));
    // The first month left in the field, changed or not, is the one "&Nieuw" proposes until a
    // document is saved (then its month).
    ui::onLeave(TxtBoekmaand, [this](Qt::FocusReason) {
        if (mstrOnthoudenBoekmaand.isEmpty() && !TxtBoekmaand->text().trimmed().isEmpty())
            mstrOnthoudenBoekmaand = TxtBoekmaand->text();
    });
    checked(TxtRekeningnr, [this] { return TxtRekeningnr_Validate(); });
    checked(TxtBTWsysteemCode, [this] { return TxtBTWsysteemCode_Validate(); });
    checked(TxtBTWcode, [this] { return TxtBTWcode_Validate(); });
    // The follow-up cannot refuse the amount: it sets the document type from the sign and
    // recomputes the difference, then reports success so that the field leaves the changed set.
    ui::amountField(TxtBedrag, QStringLiteral("Totaal bedrag"), whenTyped(TxtBedrag, [this] {
        TxtBedrag_Changed();
        return true;
    }));
    checked(TxtSoort, [this] {
        TxtSoort->setText(TxtSoort->text().toUpper());
        return true;
    });
    // After F12 found the reference on another document, leaving the field is refused until the
    // user edits the text. Showing another row lifts this as well, because showRow resets the
    // flag.
    ui::onValidate(TxtInfo, [this] { return !refFound_; });
    connect(TxtInfo, &QLineEdit::textEdited, this, [this] { refFound_ = false; });
    // Whatever the user types in the header is input the closing question must not drop.
    for (QLineEdit* e : {TxtRefnr, TxtNaam, TxtRekeningnr, TxtBTWsysteemCode, TxtBTWcode, TxtBoekmaand, TxtFactuurnr, TxtDatum,
                         TxtVervaldag, TxtInfo, TxtBedrag, TxtSoort})
        connect(e, &QLineEdit::textEdited, this, [this] { dirty_ = true; });

    // The window's key map; nothing with Shift, Ctrl or Alt.
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) {
        if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        // F2 is handled before the test for a focused field, as it works from anywhere in the
        // window. The other keys depend on which field has the focus.
        QWidget* f = focusWidget();
        if (key == Qt::Key_F2) {
            CmdBerekenen_Click();
            return true;
        }
        if (key == Qt::Key_F12 && f == TxtInfo) {
            CheckFactuurNr_Leverancier();
            return true;
        }
        // Enter acts as F6 in a field that has a picker. In another field the handler returns
        // false and leaves the key alone.
        const bool pick = key == Qt::Key_F6 || key == Qt::Key_Return || key == Qt::Key_Enter;
        if (!pick || !f)
            return false;
        if (f == TxtNaam)
            CmdKiesLeverancierNaam_Click();
        else if (f == TxtRefnr)
            CmdKiesLeverancierRefnr_Click();
        else if (f == TxtBTWsysteemCode)
            CmdKiesBTWsysteemCode_Inkoop_Click();
        else if (f == TxtBTWcode)
            CmdKiesBTWcode_Inkoop_Click();
        else if (f == TxtRekeningnr)
            CmdKiesRekeningnr_Click();
        else {
            // The window's own fields are compared by pointer, those of a registered page by
            // object name, since the window does not know the page's widgets. The pages are walked
            // in position order and the first match runs, so a name used twice reaches the earlier
            // page.
            for (const TabPage& p : RegisteredTabPages())
                for (const auto& [name, run] : p.pickers)
                    if (f->objectName() == name) {
                        run(*this);
                        return true;
                    }
            return false;
        }
        return true;
    });

    // A double-click chooses a document only while "Kies" is visible and enabled, thus in recall
    // mode. In the normal window it does nothing here.
    connect(grdMaster, &QTableView::doubleClicked, this, [this] {
        if (CmdKies->isVisible() && CmdKies->isEnabled())
            CmdKies_Click();
    });
    // Enter in the list follows the same rule as the double-click; outside recall mode it returns
    // false so the list keeps its own handling of the key.
    ui::onKey(grdMaster, [this](int key, Qt::KeyboardModifiers) {
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !CmdKies->isVisible() || !CmdKies->isEnabled())
            return false;
        CmdKies_Click();
        return true;
    });
}

void FrmInkoopboek::buildGrid()
{
    using Lines = journalwin::VectorLines<InkoopLijn>;
    // The grid reads through a pointer to lijnen_, so the vector may be refilled but must stay the
    // same object, and code that replaces its content calls reload() afterwards. The field names
    // in this map must match those in the column table below and in pickOnCurrentLine. The last
    // function decides when a line counts as blank: cost centre, quantity and unit are tested
    // apart from isEmpty(), so a line with just a quantity is kept.
    table_ = std::make_unique<Lines>(
        &lijnen_,
        QMap<QString, Lines::Text>{
            {QStringLiteral("Rekeningnr"), [](const InkoopLijn& l) { return l.rekeningnr; }},
            {QStringLiteral("RekeningenOmschrijving"), [](const InkoopLijn& l) { return l.omschrijving.value_or(QString()); }},
            {QStringLiteral("BTWsysteemCode"), [](const InkoopLijn& l) { return l.btwsysteemCode; }},
            {QStringLiteral("BTWcode"), [](const InkoopLijn& l) { return l.btwcode; }},
            {QStringLiteral("Bedrag"),
             [](const InkoopLijn& l) { return l.bedrag ? core::AmountText(*l.bedrag) : QString(); }},
            {QStringLiteral("Info"), [](const InkoopLijn& l) { return l.info.value_or(QString()); }},
            {QStringLiteral("KostenplaatsCode"), [](const InkoopLijn& l) { return l.kostenplaatsCode; }},
            {QStringLiteral("Aantal"), [](const InkoopLijn& l) { return l.aantal ? ui::formatNumberPlain(*l.aantal) : QString(); }},
            {QStringLiteral("Eenheid"), [](const InkoopLijn& l) { return l.eenheid; }}},
        [](const InkoopLijn& l) { return l.isEmpty() && l.kostenplaatsCode.isEmpty() && !l.aantal && l.eenheid.isEmpty(); });
    // An empty caption means that the field name itself is the heading. The column number is what
    // commitCell and pickCell switch on.
    struct Spec {
        const char* field;
        const char* caption;
        int twips;
        int column;
    };
    const Spec specs[] = {{"Rekeningnr", "", 1100, ColRekeningnr}, {"RekeningenOmschrijving", "Omschrijving", 1900, ColOmschrijving},
                          {"BTWsysteemCode", "Stelsel", 960, ColStelsel}, {"BTWcode", "", 960, ColBTWcode},
                          {"Bedrag", "", 1000, ColBedrag}, {"Info", "", 1300, ColInfo},
                          {"KostenplaatsCode", "", 820, ColKostenplaats}, {"Aantal", "", 1000, ColAantal},
                          {"Eenheid", "", 1000, ColEenheid}};
    QVector<journalwin::LineColumn> cols;
    for (const Spec& sp : specs) {
        journalwin::LineColumn c;
        c.field = QString::fromLatin1(sp.field);
        c.caption = QString::fromLatin1(sp.caption);
        // Wide enough for its heading too.
        const QString heading = c.caption.isEmpty() ? c.field : c.caption;
        // The larger of the two widths wins. KostenplaatsCode has 820 / 15 = 54 pixels, so a
        // heading of 100 pixels makes the column 116 wide.
        c.width = std::max(sp.twips / 15, grdDetail->fontMetrics().horizontalAdvance(heading) + 16);
        const int col = sp.column;
        // The description follows from the account and is filled by commitCell, so the column gets
        // neither a commit nor a picker.
        if (col == ColOmschrijving) {
            c.editable = false;
        } else {
            c.commit = [this, col](int line, const QString& text, bool adding) { return commitCell(line, col, text, adding); };
            // Amount, free text and quantity have no list to choose from; the remaining columns
            // hold codes that are looked up and so also offer a picker.
            if (col != ColBedrag && col != ColInfo && col != ColAantal)
                c.pick = [this, col](int line, const QString&, bool adding) { return pickCell(line, col, adding); };
        }
        if (col == ColBedrag || col == ColAantal)
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        // After the account the cursor skips the description, which cannot be typed in, and goes
        // to the VAT system.
        if (col == ColRekeningnr)
            c.next = QStringLiteral("BTWsysteemCode");
        cols << c;
    }
    // The grid gets a bare pointer; table_ stays owned by the window and must live as long as the
    // grid uses it.
    grdDetail->setLines(table_.get(), cols);
    connect(grdDetail, &journalwin::LineGrid::linesChanged, this, [this] { lijnenChanged(); });
    grdDetail->setEntryCheck([this] { return gridEntry(); });
}

// Decides whether the user may enter the lines. Both values are needed there: the total gives the
// amount proposed for a new line, and the supplier brings the VAT that new lines take over. The
// total is asked first; on a refusal the focus goes to the missing field, so the user is not left
// in the grid.
bool FrmInkoopboek::gridEntry()
{
    if (TxtBedrag->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Totaal bedrag moet eerst ingevuld worden"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Tegenboekingen"));
        TxtBedrag->setFocus();
        return false;
    }
    if (LblLeveranciersID.isEmpty()) {
        ui::msgBox(QStringLiteral("Leverancier moet eerst ingevuld worden"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Tegenboekingen"));
        TxtNaam->setFocus();
        return false;
    }
    StatusBar1->showMessage(kRegelVerwijderen);
    return true;
}

void FrmInkoopboek::wireHints()
{
    const std::pair<QWidget*, QString> hints[] = {
        {TxtRefnr, QStringLiteral("Geef het nummer in of druk op F6 / 'Kies leveranciersnr'")},
        {TxtNaam, QStringLiteral("Geef de eerste letters van de naam in en druk vervolgens op F6 / 'Kies naam'")},
        {TxtRekeningnr, QStringLiteral("Geef de eerste cijfers van het rekeningnummer in en druk vervolgens op F6 / 'Kies nummer'")},
        {TxtBoekmaand, QStringLiteral("Een ander boekjaar wordt ingesteld vanuit het startscherm, via Boekjaren")},
        {TxtVervaldag, QStringLiteral("Vervaldag: Wordt automatisch berekend NA de selectie v/d leverancier")},
        {TxtInfo, QStringLiteral("F12 = factuurnummer verifiëren op bestaan")}};
    for (const auto& [field, hint] : hints)
        ui::statusHint(field, StatusBar1, hint);
    // The grid shows its hint once its entry check let the user in.
    ui::statusHint(grdDetail, StatusBar1, kRegelVerwijderen, false);
}

void FrmInkoopboek::fitOpeningSize()
{
    // The lines show all their columns; the list takes what the header frames leave. What the
    // columns need follows the grid's width by a pixel (its last column fills the rest): once
    // more when the fitted grid needs more.
    grdDetail->setMinimumWidth(ui::gridWidthFor(grdDetail));
    ui::Form::fitOpeningSize();
    // One correction and no loop: the second fit runs only when the first one widened the grid's
    // need, so opening cannot go on resizing itself.
    if (const int need = ui::gridWidthFor(grdDetail); need > grdDetail->minimumWidth()) {
        grdDetail->setMinimumWidth(need);
        ui::Form::fitOpeningSize();
    }
}

// Gives the mouse buttons the same path as the keyboard: it puts the cursor in the wanted column
// and presses F6 there, so the grid's own rules for picking apply to both.
void FrmInkoopboek::pickOnCurrentLine(const QString& field)
{
    // With no current line the index is negative and becomes 0, so the first line is used.
    grdDetail->setCurrentCell(std::max(grdDetail->currentLine(), 0), field);
    grdDetail->pressKey(Qt::Key_F6);
    grdDetail->setFocus();
}

// The boxes come one after another in the order the messages were collected, and the caller goes
// on after the last is answered.
void FrmInkoopboek::tell(const QVector<Melding>& meldingen)
{
    for (const Melding& m : meldingen)
        ui::msgBox(m.text, ui::Buttons::OK, iconOf(m.icon), m.title);
}

// Sets up what depends on the moment of opening: the journal, the dossier's title and currency,
// the mode (editing or recall) and the registered pages. Loading the list comes last, because
// listSource reads the journal and the supplier set here.
void FrmInkoopboek::FirstActivation()
{
    // The window takes the program's journal once, while it has none of its own. Later activations
    // work the other way round and write the window's journal back to the global values, so that
    // code reading those sees the journal on the screen.
    if (mlngDagboek == 0) {
        mlngDagboek = gs_DagboekenID;
        mstrDagboek = gs_DagboekenCode;
    }
    gs_DagboekenID = mlngDagboek;
    gs_DagboekenCode = mstrDagboek;
    // Clears the choice of an earlier recall. Closing the window without choosing then leaves 0,
    // which the caller reads as "nothing chosen".
    mlngInkoopboekMasterID = 0;
    setWindowTitle(QStringLiteral("Inkoopboek :  ") + core::g.gstrDossiernaam);
    LblMunt->setText(core::g.gstrMunt);
    try {
        // The document types are read once here and used by the save. When the reading fails, the
        // message is shown and the window still opens with what it has.
        types_ = LookUpDocumentTypes(core::g.gstrConnection);
        db::Connection c(core::g.gstrConnection);
        // Without a "DWRL" journal the recall simply leaves nothing out.
        const db::Value dwrl = c.scalar(QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE Code = ?"), {QStringLiteral("DWRL")});
        mlngDagboekenID_DWRL = dwrl.isNullOrEmpty() ? 0 : qint32(dwrl.toLong());
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
    // A supplier set before opening turns the window into a picker: "Kies" appears, and new, save,
    // delete, the add row and the menu entries that change document or journal are switched off.
    // The caller must therefore set mlngLeveranciersID before the window is shown.
    const bool recall = mlngLeveranciersID != 0;
    // Setting the counter is offered only in the journal with code "ID", and not during a recall.
    MnuNummering->setEnabled(!recall && mstrDagboek == QLatin1String("ID"));
    CmdKies->setVisible(recall);
    for (QPushButton* b : {CmdNieuw, CmdVerwijderen, CmdOpslaan})
        b->setEnabled(!recall);
    for (QAction* a : {MnuRefresh, MnuOproepen_vorige_facturen, MnuKeuzeInkoopdagboek})
        a->setEnabled(!recall);
    grdDetail->setAddRow(!recall);
    // Tabs are added once. A second activation of the same window finds pages_ filled and skips
    // this, otherwise the tabs would appear twice. A registration without a frame gets no tab, but
    // its steps and notifications still count.
    if (pages_.isEmpty()) {
        for (const TabPage& p : RegisteredTabPages())
            if (p.frame) {
                QWidget* w = p.frame(*this);
                pages_.push_back(w);
                // A tall page scrolls, so that the window fits a laptop screen with its buttons.
                const int at = TabStrip1->addTab(new ui::ScrollingBody(w), p.caption);
                // A page may show the general view under its own tab (a register the dossier does not keep).
                if (p.showsGeneralView)
                    connect(TabStrip1, &QTabWidget::currentChanged, this, [this, at, general = p.showsGeneralView](int i) {
                        // QTabWidget keeps its pages in a stacked widget of its own. Switching
                        // that stack directly shows the general view while the tab bar stays on
                        // the chosen tab; setCurrentWidget on the tab widget would move the tab
                        // too. The search is limited to direct children so that a stack inside a
                        // page is not taken for it.
                        if (i == at && general())
                            if (auto* stack = TabStrip1->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
                                stack->setCurrentWidget(FrmTegenboekingen);
                    });
            }
    }
    RefreshMaster();
}

// Describes what the list contains: one journal, one book year and, in a recall, one supplier. The
// first connection serves only to learn the SQL dialect. findNumber fills the same four selection
// values; change them together, or a number may be found that the list does not hold.
journalwin::ListSource FrmInkoopboek::listSource()
{
    ListSelectie sel;
    sel.dagboekenID = mlngDagboek;
    sel.boekjaar = core::g.gintBoekjaar;
    sel.leveranciersID = mlngLeveranciersID;
    sel.dagboekenID_DWRL = mlngDagboekenID_DWRL;
    db::Connection probe(core::g.gstrConnection);
    const sales::DocumentTables t = InvoiceListTables(probe.dialect());
    return {sales::PagedDocumentList(t, sel.selectie(), core::g.garrBoekmaanden, sales::ListQueries),
            sales::DocumentListRange(t, sel.selectie(), sales::RunListQuery)};
}

// Turns a typed number into the key of a row in the list. The values are read by position, so the
// query must return master key, month and invoice number in that order. No row gives nullopt.
std::optional<journalwin::RowKey> FrmInkoopboek::findNumber(qint32 number)
{
    ListSelectie sel;
    sel.dagboekenID = mlngDagboek;
    sel.boekjaar = core::g.gintBoekjaar;
    sel.leveranciersID = mlngLeveranciersID;
    sel.dagboekenID_DWRL = mlngDagboekenID_DWRL;
    db::Connection c(core::g.gstrConnection);
    const Query q = FindAtMostQuery(sel, number);
    db::Recordset rs = c.query(q.sql, q.params);
    if (rs.eof())
        return std::nullopt;
    return journalwin::RowKey{{rs.value(0), rs.value(1), rs.value(2)},
                              {QStringLiteral("InkoopboekMasterID"), QStringLiteral("Boekmaand"), QStringLiteral("Factuurnr")}};
}

// Reads the list key of one document, so that the list can stand on it after a reload. The LEFT
// JOIN keeps a document whose month is missing; its month is then null in the key. A document that
// no longer exists gives an empty key.
journalwin::RowKey FrmInkoopboek::keyOfDocument(qint32 id)
{
    db::Connection c(core::g.gstrConnection);
    db::Recordset rs = c.query(QStringLiteral("SELECT InkoopboekMaster.InkoopboekMasterID, Boekmaanden.Boekmaand, InkoopboekMaster.Factuurnr "
                                              "FROM InkoopboekMaster LEFT JOIN Boekmaanden ON InkoopboekMaster.BoekmaandenID = "
                                              "Boekmaanden.BoekmaandenID WHERE InkoopboekMaster.InkoopboekMasterID = ?"),
                               {id});
    if (rs.eof())
        return {};
    return journalwin::RowKey{{rs.value(0), rs.value(1), rs.value(2)},
                              {QStringLiteral("InkoopboekMasterID"), QStringLiteral("Boekmaand"), QStringLiteral("Factuurnr")}};
}

// An empty journal goes straight to a new document. In a recall nothing may be entered, so an
// empty list simply stays empty.
void FrmInkoopboek::listLoaded(bool empty)
{
    if (empty && mlngLeveranciersID == 0)
        CmdNieuw_Click();
}

// Returns 0 for a pending new document as well as for no row, which is the same 0 the registered
// pages receive. Code that needs to tell the two apart has to look at mblnNieuw.
qint32 FrmInkoopboek::currentID() const
{
    if (mblnNieuw || shownRow() < 0)
        return 0;
    return qint32(master->value(shownRow(), QStringLiteral("InkoopboekMasterID")).toLong());
}

bool FrmInkoopboek::saveDocument()
{
    // The pages write their separate data first. If one of them returns false, && stops there and
    // the document is not saved. The "Opslaan" button calls CmdOpslaan_Click directly and does not
    // pass here.
    return RegisteredPagesSaveApart(*this) && CmdOpslaan_Click();
}

// Three places can hold unsaved work: the dirty flag for header and lines, a cell still being
// typed in that commitCell has not seen yet, and the registered pages.
bool FrmInkoopboek::documentEdited() const
{
    return dirty_ || grdDetail->editPending() || RegisteredPagesEdited(*this);
}

// Empties the visible text together with the keys behind it. A key left behind would tie the next
// document to the previous one's supplier, month or account while the field looks empty.
void FrmInkoopboek::clearHeader()
{
    for (QLineEdit* e : {TxtRefnr, TxtNaam, TxtRekeningnr, TxtBTWsysteemCode, TxtBTWcode, TxtBoekmaand, TxtFactuurnr, TxtDatum,
                         TxtVervaldag, TxtInfo, TxtBedrag, TxtSoort})
        e->clear();
    for (QLabel* l : {TxtNaam2, TxtAdres, TxtWoonplaats, TxtISOcode, LblVerschil})
        l->clear();
    LblLeveranciersID.clear();
    LblBoekmaandenID.clear();
    LblBTWsysteem_InkoopID.clear();
    LblBTWcodes_InkoopID.clear();
    for (QString& s : LblRekeningenID)
        s.clear();
}

// Fills the window from one row of the list; a negative row leaves the header empty. The header
// comes first, then the lines, then the difference that needs both, and last the pages, which then
// find a complete document.
void FrmInkoopboek::showRow(int row)
{
    // Every read of the show on one connection: opening one costs more than the reads.
    struct ShowScope {
        FrmInkoopboek& w;
        // The destructor turns the flag off and closes the shared connection however showRow ends,
        // also by an exception. Without it later reads would go on using a connection meant for
        // one show.
        explicit ShowScope(FrmInkoopboek& x) : w(x) { w.inShow_ = true; }
        ~ShowScope()
        {
            w.inShow_ = false;
            w.showReads_.reset();
        }
    } scope(*this);
    showing_ = true;
    clearHeader();
    if (row >= 0) {
        // A small reader bound to this row, so that the lines below name just the field.
        struct {
            const FrmInkoopboek* w;
            int row;
            db::Value value(const QString& f) const { return w->master->value(row, f); }
        } r{this, row};
        const db::Value maand = r.value(QStringLiteral("Boekmaand"));
        TxtBoekmaand->setText(maand.isNullOrEmpty() ? QString() : maand.toDate().toString(core::g.gstrMaandFormaat));
        LblBoekmaandenID = keyText(r.value(QStringLiteral("BoekmaandenID")));
        TxtFactuurnr->setText(text(r.value(QStringLiteral("Factuurnr"))));
        LblLeveranciersID = keyText(r.value(QStringLiteral("LeveranciersID")));
        TxtNaam->setText(text(r.value(QStringLiteral("Naam"))));
        TxtRefnr->setText(text(r.value(QStringLiteral("Refnr"))));
        TxtNaam2->setText(text(r.value(QStringLiteral("Naam2"))));
        TxtAdres->setText(text(r.value(QStringLiteral("Adres"))));
        TxtWoonplaats->setText(text(r.value(QStringLiteral("WOONPL"))));
        TxtISOcode->setText(text(r.value(QStringLiteral("ISOcode"))));
        // The first account column has no number and the others start at 2: index 0 is
        // RekeningenID, index 1 is RekeningenID2 and index 4 is RekeningenID5.
        LblRekeningenID[0] = keyText(r.value(QStringLiteral("RekeningenID")));
        for (int i = 1; i < 5; ++i)
            LblRekeningenID[i] = keyText(r.value(QStringLiteral("RekeningenID%1").arg(i + 1)));
        TxtRekeningnr->setText(text(r.value(QStringLiteral("Rekeningnr"))));
        LblBTWsysteem_InkoopID = keyText(r.value(QStringLiteral("BTWsysteem_InkoopID")));
        TxtBTWsysteemCode->setText(text(r.value(QStringLiteral("BTWsysteemCode"))));
        LblBTWcodes_InkoopID = keyText(r.value(QStringLiteral("BTWcodes_InkoopID")));
        TxtBTWcode->setText(text(r.value(QStringLiteral("BTWcode"))));
        TxtDatum->setText(dateText(r.value(QStringLiteral("Datum"))));
        TxtVervaldag->setText(dateText(r.value(QStringLiteral("Vervaldag"))));
        TxtInfo->setText(text(r.value(QStringLiteral("Info"))));
        const db::Value b = r.value(QStringLiteral("Bedrag"));
        TxtBedrag->setText(b.isNullOrEmpty() ? QString() : core::AmountText(b.toDouble()));
        TxtSoort->setText(text(r.value(QStringLiteral("Soort"))));
        // The supplier's payment days and condition are kept with the document although no field
        // shows them.
        mvarBetalingsdagen = r.value(QStringLiteral("Betalingsdagen"));
        mstrBetalingsvoorwaardeCode = text(r.value(QStringLiteral("Betalingsvoorwaarde")));
    }
    RefreshDetail();
    mdblTotaalDetail = core::cDouble(db::Value(TxtBedrag->text()));
    BerekenVerschil();
    // Reset after the fields and lines are loaded, so that nothing that was set along the way
    // counts as the user's edit.
    dirty_ = false;
    refFound_ = false;
    showing_ = false;
    notifyPages();
}

// Passes 0 for a new document or none. Pages without a handler are skipped.
void FrmInkoopboek::notifyPages()
{
    const qint32 id = currentID();
    for (const TabPage& p : RegisteredTabPages())
        if (p.currentDocument)
            p.currentDocument(*this, id);
}

// Lends the connection shared by the reads of one show, opened at the first request. Outside a
// show it returns nullptr and the caller opens its own. The pointer is good until showRow ends and
// must not be kept.
db::Connection* FrmInkoopboek::showConnection()
{
    if (!inShow_)
        return nullptr;
    if (!showReads_)
        showReads_.emplace(core::g.gstrConnection);
    return &*showReads_;
}

// Reloads the lines of the current document. The vector is emptied first, so a new document or a
// failed read leaves no lines of the previous document behind, and the grid is reloaded in either
// case.
void FrmInkoopboek::RefreshDetail()
{
    lijnen_.clear();
    const qint32 id = currentID();
    if (id != 0) {
        try {
            // Holds a connection made just for this call, when no shared one is on offer. It is
            // declared outside the LoadLines call so that it lives until the lines are read.
            std::optional<db::Connection> own;
            lijnen_ = LoadLines(journalwin::shownOrOwn(showConnection(), own), id);
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("RefreshDetail"), e);
        }
    }
    grdDetail->reload();
}

// Recomputes the sum of the lines and the difference with the total. A line without an amount
// counts as 0. When no difference can be given, the label keeps its last text, so callers that
// want it empty clear it afterwards.
void FrmInkoopboek::BerekenVerschil()
{
    double som = 0;
    for (const InkoopLijn& l : lijnen_)
        som += l.bedrag.value_or(0);
    mdblTotaalDetail = som;
    const std::optional<double> v = Verschil(TxtBedrag->text(), lijnen_, core::g.gintDecimalen);
    if (v)
        LblVerschil->setText(core::AmountText(*v));
}

// The one place that follows a change of lines. Code that alters lijnen_ by itself calls this, so
// that the closing question and the difference stay right.
void FrmInkoopboek::lijnenChanged()
{
    dirty_ = true;
    BerekenVerschil();
}

// Collects the screen into the value the save works on. The header texts go along as typed,
// leaving the reading to the save. The lines are a copy, so what the save drops reaches the window
// only when CmdOpslaan_Click takes the result back.
InkoopDocument FrmInkoopboek::document() const
{
    InkoopDocument d;
    d.inkoopboekMasterID = currentID();
    d.nieuw = mblnNieuw;
    // The number is passed as taken only for a new document that really got one; the save can then
    // tell it from a number typed by the user.
    if (mblnNieuw && mlngNieuwFactuurnr > 0)
        d.genomenFactuurnr = mlngNieuwFactuurnr;
    d.dagboekenID = mlngDagboek;
    d.boekmaand = TxtBoekmaand->text();
    d.factuurnr = TxtFactuurnr->text();
    d.bedrag = TxtBedrag->text();
    d.leveranciersID = LblLeveranciersID;
    d.leverancierRefnr = TxtRefnr->text();
    d.datum = TxtDatum->text();
    d.vervaldag = TxtVervaldag->text();
    d.soort = TxtSoort->text();
    d.info = TxtInfo->text();
    d.lijnen = lijnen_;
    return d;
}

void FrmInkoopboek::CmdNieuw_Click()
{
    // A new document is already open: the cursor goes back to its month and no second number is
    // taken.
    if (mblnNieuw) {
        ui::focusProposed(TxtBoekmaand);
        return;
    }
    const engine::DossierContext ctx = engine::DossierContext::fromProgramState();
    // A closed year is refused before the question about unsaved work, so the user is not asked to
    // save for a document that cannot be started.
    if (ctx.boekjaarAfgesloten) {
        ui::msgBox(QStringLiteral("Het huidig boekjaar is reeds afgesloten"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Nieuw"));
        TxtBoekmaand->setFocus();
        return;
    }
    if (!mayLeaveDocument())
        return;
    // The month first: a waiting number is given only in a month that keeps it in order.
    // Without a year the number's own refusal says so, once.
    qint32 maandID = 0;
    const QDate standaard = ctx.boekmaanden.isEmpty() ? QDate() : years::SetDefaultBoekmaand(maandID);
    // The remembered month goes before the default one: with March remembered and May as the
    // default, March is proposed.
    QString maand = mstrOnthoudenBoekmaand;
    if (maand.isEmpty() && standaard.isValid())
        maand = standaard.toString(core::g.gstrMaandFormaat);
    const QDate shown = ReadBoekmaand(maand);
    try {
        // The number is taken before the window changes state. If that fails, the method returns
        // with the old document still on the screen and mblnNieuw still false.
        mlngNieuwFactuurnr = engine::ProposeNumber(ctx, engine::NumberedJournal::purchases(), mlngDagboek,
                                                   shown.isValid() ? std::optional<QDate>(shown) : std::nullopt);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdNieuw_Click"), e);
        return;
    }
    // Set before the list lets go of its row, so that currentID already gives 0 to whatever asks
    // for it during that change.
    mblnNieuw = true;
    MnuZoeken->setEnabled(false);
    standOn(-1);
    showing_ = true;
    TxtBoekmaand->setText(maand);
    // The id follows the month the field shows.
    const engine::MonthCheck m = engine::CheckBoekmaand(ctx, shown, false);
    // Falls back in steps: the key of the month shown, else the key of the default month, else
    // empty.
    LblBoekmaandenID = m.boekmaandenID ? QString::number(m.boekmaandenID) : (maandID ? QString::number(maandID) : QString());
    TxtFactuurnr->setText(QString::number(mlngNieuwFactuurnr));
    TxtSoort->setText(QStringLiteral("F"));
    // Both dates start at the program's date. The due date is computed again in takeSupplier, from
    // the supplier's payment terms.
    TxtDatum->setText(ui::formatDate(core::g.gdteDatum));
    TxtVervaldag->setText(ui::formatDate(core::g.gdteDatum));
    showing_ = false;
    // The proposed values are no input: a new document left untouched does not count as edited.
    dirty_ = false;
    notifyPages();
    ui::focusProposed(TxtBoekmaand);
}

// Returns the proposed number to the counter. A database error is shown and goes no further, so
// the save that calls this is not undone or reported as failed.
void FrmInkoopboek::giveBackNumber()
{
    try {
        engine::GiveBackNumber(engine::DossierContext::fromProgramState(), engine::NumberedJournal::purchases(), mlngDagboek,
                               mlngNieuwFactuurnr);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Unload"), e);
    }
}

// Returns true only when the document was saved; saveDocument passes this on to its caller.
// Messages are shown here, so a caller need not add its own.
bool FrmInkoopboek::CmdOpslaan_Click()
{
    // Not const: SaveDocument may change the document, and its lines are read back below.
    InkoopDocument doc = document();
    try {
        const SaveResult r = SaveDocument(engine::DossierContext::fromProgramState(), doc, types_, RegisteredSaveSteps(*this));
        // The blank lines the checks dropped stay dropped; every other line stays as typed.
        lijnen_ = doc.lijnen;
        grdDetail->reload();
        tell(r.meldingen);
        // A refused save leaves the dirty flag and the typed fields alone, so the user can correct
        // and try again. The focus moves to the lines when the result says the problem is there.
        if (r.outcome != Outcome::Saved) {
            if (r.focusLijnen)
                grdDetail->setFocus();
            return false;
        }
        dirty_ = false;
        // The next new document is proposed in the month of the one just saved: a bookkeeper
        // enters a month's invoices one after another.
        mstrOnthoudenBoekmaand = TxtBoekmaand->text();
        // Saved under another number than the one it took: that one goes back.
        if (doc.nieuw && doc.factuurnr.trimmed() != QString::number(mlngNieuwFactuurnr))
            giveBackNumber();
        // The key is read back from the database because month and number place the row in the
        // list, and both may differ from what the list showed before the save.
        RefreshMaster(keyOfDocument(r.inkoopboekMasterID));
        grdMaster->setFocus();
        // Runs after the list stands on the saved document, so that a page finds it current. Pages
        // have to handle their own errors: a db::Error let out here would reach the catch below
        // and return false for a save that is already committed.
        RegisteredPagesAfterSave(*this, r.inkoopboekMasterID);
        return true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
}

void FrmInkoopboek::CmdVerwijderen_Click()
{
    if (mblnNieuw)
        return;
    const qint32 id = currentID();
    if (id == 0)
        return;
    // The row after it in the list becomes current afterwards.
    const int here = shownRow();
    // The list loads in pages. On the last loaded row the next page is fetched first, otherwise
    // the row after it would seem not to exist.
    if (here + 1 >= master->loadedRows())
        master->loadNextPage();
    // The neighbour's key is taken before the deletion, while the rows still match. Standing on
    // row 4 of 10 gives row 5; on the last row, 9, it gives row 8.
    const journalwin::RowKey next = keyOfRow(here + 1 < master->loadedRows() ? here + 1 : here - 1);
    try {
        const DeleteResult r = DeleteDocument(
            engine::DossierContext::fromProgramState(), id,
            [id] {
                // The question is handed over as a function, so DeleteDocument decides when to ask
                // it. The second button is the default, so a hasty Enter answers No.
                return ui::msgBox(DeleteQuestion(engine::DossierContext::fromProgramState(), id), ui::Buttons::YesNo,
                                  ui::Icon::Question, QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
                    == ui::Answer::Yes;
            },
            RegisteredDeleteSteps(*this));
        tell(r.meldingen);
        if (!r.deleted())
            return;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
    }
    // Also reached after a database error, so the list is read again and shows what the database
    // holds.
    RefreshMaster(next);
    grdMaster->setFocus();
}

// Leaves the chosen key in mlngInkoopboekMasterID and closes; the window that opened this one
// reads it after showModal returns. Without a row there is nothing to hand back, and the window
// stays open with an error.
void FrmInkoopboek::CmdKies_Click()
{
    if (mblnNieuw)
        return;
    const qint32 id = currentID();
    if (id == 0) {
        ui::showError(QStringLiteral("CmdKies_Click"), ui::makeError(ui::errnum::InvalidNull));
        return;
    }
    mlngInkoopboekMasterID = id;
    close();
}

// Builds the counter-bookings from the total, the supplier's accounts and the header's VAT.
// Existing lines are replaced only after a Yes; on No just the difference is brought up to date.
void FrmInkoopboek::CmdBerekenen_Click()
{
    try {
        if (!lijnen_.isEmpty()) {
            if (ui::msgBox(QStringLiteral("Mogen bestaande tegenboekingen overschreven worden?"), ui::Buttons::YesNo, ui::Icon::Question,
                           QStringLiteral("Berekenen"))
                != ui::Answer::Yes) {
                BerekenVerschil();
                return;
            }
            lijnen_.clear();
        }
        TotaalInvoer in;
        // Copies the VAT part into the base of the input structure, so F2 works with the same
        // system and code as new lines do.
        static_cast<KopBtw&>(in) = headerVat();
        in.bedrag = TxtBedrag->text();
        in.leveranciersID = LblLeveranciersID;
        in.rekeningnr = TxtRekeningnr->text().trimmed();
        in.datum = core::ToDate(db::Value(TxtDatum->text()));
        // The first account goes along as the text in the field, which the user may have changed.
        // These four are the supplier's second to fifth accounts, hence the shift: index 0 takes
        // LblRekeningenID[1].
        for (int i = 0; i < 4; ++i)
            in.rekeningenID[i] = keyOf(LblRekeningenID[i + 1]);
        db::Connection c(core::g.gstrConnection);
        const TotaalUit r = ComputeCounterBookings(c, lijnen_, in, VatDefaults::fromProgramState());
        lijnen_ = r.lijnen;
        grdDetail->reload();
        tell(r.meldingen);
        // A calculation can fail halfway and still return lines. They are shown and marked as
        // changed first; the difference is cleared last, because lijnenChanged has just filled it
        // in.
        if (r.fout) {
            lijnenChanged();
            ui::showError(QStringLiteral("CmdBerekenen_Click"), *r.fout);
            LblVerschil->clear();
            return;
        }
        // When a value was missing, the cursor goes to the field that has to be filled in.
        if (r.focus == Focus::Bedrag)
            TxtBedrag->setFocus();
        else if (r.focus == Focus::Naam)
            TxtNaam->setFocus();
        lijnenChanged();
    } catch (const db::Error& e) {
        // The old lines may already have been cleared above, so the grid must read the vector
        // again even though the calculation failed.
        grdDetail->reload();
        ui::showError(QStringLiteral("CmdBerekenen_Click"), e);
        LblVerschil->clear();
    }
}

// One source for F2, the VAT calculation and new lines. A missing key goes along as nullopt next
// to the text of the field.
KopBtw FrmInkoopboek::headerVat() const
{
    return {keyOf(LblBTWsysteem_InkoopID), TxtBTWsysteemCode->text(), keyOf(LblBTWcodes_InkoopID), TxtBTWcode->text().trimmed()};
}

void FrmInkoopboek::CmdBerekenenBTW_Click()
{
    try {
        db::Connection c(core::g.gstrConnection);
        const BtwUit r =
            ComputeVatLines(c, lijnen_, core::ToDate(db::Value(TxtDatum->text())), headerVat(), VatDefaults::fromProgramState());
        tell(r.meldingen);
        // Nothing computed: the lines stay as they are and the document is not marked as changed.
        if (!r.changed)
            return;
        lijnen_ = r.lijnen;
        grdDetail->reload();
        lijnenChanged();
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdBerekenenBTW_Click"), e);
    }
}

// The common end of both supplier pickers and of the typed supplier number, so that the three fill
// the header alike. Texts and keys are replaced together, including the accounts and VAT codes,
// which then serve as defaults for F2 and new lines.
void FrmInkoopboek::takeSupplier(qint32 id, const QString& naam, const QString& naam2, qint32 refnr, const QString& adres,
                                 const QString& woonplaats, const QString& iso, const db::Value ids[5], const QString& rekeningnr,
                                 const db::Value& systeemID, const QString& systeemCode, const db::Value& codeID,
                                 const QString& code, const db::Value& dagen, const QString& voorwaarde)
{
    LblLeveranciersID = QString::number(id);
    TxtNaam->setText(naam);
    TxtRefnr->setText(QString::number(refnr));
    TxtNaam2->setText(naam2);
    TxtAdres->setText(adres);
    TxtWoonplaats->setText(woonplaats);
    TxtISOcode->setText(iso);
    for (int i = 0; i < 5; ++i)
        LblRekeningenID[i] = keyText(ids[i]);
    // The number is shown only when its key exists, so the field cannot show an account that the
    // window holds no key for. System and code below follow the same rule.
    TxtRekeningnr->setText(LblRekeningenID[0].isEmpty() ? QString() : rekeningnr);
    LblBTWsysteem_InkoopID = keyText(systeemID);
    TxtBTWsysteemCode->setText(LblBTWsysteem_InkoopID.isEmpty() ? QString() : systeemCode);
    LblBTWcodes_InkoopID = keyText(codeID);
    TxtBTWcode->setText(LblBTWcodes_InkoopID.isEmpty() ? QString() : code);
    mvarBetalingsdagen = dagen;
    mstrBetalingsvoorwaardeCode = voorwaarde;
    const QDate datum = core::ToDate(db::Value(TxtDatum->text()));
    // Without a readable invoice date the due date stays as it was. An empty payment condition is
    // passed as null, not as an empty text.
    if (datum.isValid())
        TxtVervaldag->setText(ui::formatDate(core::Vervaldag(datum, dagen, voorwaarde.isEmpty() ? db::Value::null() : db::Value(voorwaarde))));
    setDirty();
}

// Opens the supplier list with the letters typed so far as its starting point. A cancelled choice
// or key 0 leaves the header untouched, yet the cursor moves on to the VAT code in either case.
void FrmInkoopboek::CmdKiesLeverancierNaam_Click()
{
    parties::LeverancierPick p;
    p.sort = 2;
    p.start = TxtNaam->text();
    if (const std::optional<parties::LeverancierKeuze> k = parties::pickLeverancier(p); k && k->gs_LeveranciersID != 0) {
        const db::Value ids[5] = {k->gs_RekeningenID, k->gs_RekeningenID2, k->gs_RekeningenID3, k->gs_RekeningenID4, k->gs_RekeningenID5};
        takeSupplier(k->gs_LeveranciersID, k->gs_Naam, k->gs_Naam2, k->gs_Refnr, k->gs_Adres, k->gs_Woonplaats, k->gs_ISOcode, ids,
                     k->gs_Rekeningnr, k->gs_BTWsysteem_InkoopID, k->gs_BTWsysteemCode, k->gs_BTWcodes_InkoopID, k->gs_BTWcode,
                     k->gs_Betalingsdagen, k->gs_Betalingsvoorwaarde);
    }
    TxtBTWcode->setFocus();
}

// As the picker by name, but with another sort order and without a starting value.
void FrmInkoopboek::CmdKiesLeverancierRefnr_Click()
{
    parties::LeverancierPick p;
    p.sort = 1;
    if (const std::optional<parties::LeverancierKeuze> k = parties::pickLeverancier(p); k && k->gs_LeveranciersID != 0) {
        const db::Value ids[5] = {k->gs_RekeningenID, k->gs_RekeningenID2, k->gs_RekeningenID3, k->gs_RekeningenID4, k->gs_RekeningenID5};
        takeSupplier(k->gs_LeveranciersID, k->gs_Naam, k->gs_Naam2, k->gs_Refnr, k->gs_Adres, k->gs_Woonplaats, k->gs_ISOcode, ids,
                     k->gs_Rekeningnr, k->gs_BTWsysteem_InkoopID, k->gs_BTWsysteemCode, k->gs_BTWcodes_InkoopID, k->gs_BTWcode,
                     k->gs_Betalingsdagen, k->gs_Betalingsvoorwaarde);
    }
    TxtBTWcode->setFocus();
}

// Looks up a typed supplier number and fills in the whole supplier. Text that is no whole number
// and a number that does not exist get the same message. False tells the field's check that the
// number was refused.
bool FrmInkoopboek::TxtRefnr_Validate()
{
    const std::optional<qint32> nr = core::ReadWholeNumber(TxtRefnr->text().trimmed());
    auto refuse = [] {
        ui::refnrNotDefined(QStringLiteral("Leverancier"));
        return false;
    };
    if (!nr)
        return refuse();
    try {
        db::Connection c(core::g.gstrConnection);
        // The LEFT JOINs keep a supplier without a country, town, account or VAT code; those
        // values come back as null. If a number occurs twice, the ordering makes the lowest key
        // win, as only the first row is read.
        db::Recordset r = c.query(
            QStringLiteral(
                "SELECT Leveranciers.LeveranciersID, Leveranciers.Naam, Leveranciers.Naam2, Leveranciers.Refnr, Leveranciers.Adres, "
                "Landen.LandCode, Gemeenten.Postnr, Gemeenten.Gemeente, Leveranciers.Woonplaats, Leveranciers.ISOcode, "
                "Leveranciers.RekeningenID, Leveranciers.RekeningenID2, Leveranciers.RekeningenID3, Leveranciers.RekeningenID4, "
                "Leveranciers.RekeningenID5, Rekeningen.Rekeningnr, Leveranciers.BTWsysteem_InkoopID, BTWsysteem_Inkoop.BTWsysteemCode, "
                "Leveranciers.BTWcodes_InkoopID, BTWcodes_Inkoop.BTWcode, Leveranciers.Betalingsdagen, Betalingsvoorwaarden.Betalingsvoorwaarde "
                "FROM ((((((Leveranciers LEFT JOIN Landen ON Leveranciers.LandenID = Landen.LandenID) "
                "LEFT JOIN Gemeenten ON Leveranciers.GemeentenID = Gemeenten.GemeentenID) "
                "LEFT JOIN Rekeningen ON Leveranciers.RekeningenID = Rekeningen.RekeningenID) "
                "LEFT JOIN BTWsysteem_Inkoop ON Leveranciers.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID) "
                "LEFT JOIN BTWcodes_Inkoop ON Leveranciers.BTWcodes_InkoopID = BTWcodes_Inkoop.BTWcodes_InkoopID) "
                "LEFT JOIN Betalingsvoorwaarden ON Leveranciers.BetalingsvoorwaardenID = Betalingsvoorwaarden.BetalingsvoorwaardenID) "
                "WHERE Leveranciers.Refnr = ? ORDER BY Leveranciers.LeveranciersID"),
            {*nr});
        if (r.eof())
            return refuse();
        // For country code "B" the place is put together from the linked town: "9000" and "Gent"
        // become "9000  Gent" with two spaces. For other suppliers the free text is used.
        const QString woonplaats = text(r.value(QStringLiteral("LandCode"))) == QLatin1String("B")
            ? text(r.value(QStringLiteral("Postnr"))) + QStringLiteral("  ") + text(r.value(QStringLiteral("Gemeente")))
            : text(r.value(QStringLiteral("Woonplaats")));
        const db::Value ids[5] = {r.value(QStringLiteral("RekeningenID")), r.value(QStringLiteral("RekeningenID2")),
                                  r.value(QStringLiteral("RekeningenID3")), r.value(QStringLiteral("RekeningenID4")),
                                  r.value(QStringLiteral("RekeningenID5"))};
        takeSupplier(qint32(r.value(QStringLiteral("LeveranciersID")).toLong()), text(r.value(QStringLiteral("Naam"))),
                     text(r.value(QStringLiteral("Naam2"))), qint32(r.value(QStringLiteral("Refnr")).toLong()),
                     text(r.value(QStringLiteral("Adres"))), woonplaats, text(r.value(QStringLiteral("ISOcode"))), ids,
                     text(r.value(QStringLiteral("Rekeningnr"))), r.value(QStringLiteral("BTWsysteem_InkoopID")),
                     text(r.value(QStringLiteral("BTWsysteemCode"))), r.value(QStringLiteral("BTWcodes_InkoopID")),
                     text(r.value(QStringLiteral("BTWcode"))), r.value(QStringLiteral("Betalingsdagen")),
                     text(r.value(QStringLiteral("Betalingsvoorwaarde"))));
        return true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("TxtRefnr_Validate"), e);
        return false;
    }
}

// Reads the typed month, finds its key and writes it back in the dossier's format. A month that
// cannot be read is refused here without a message.
bool FrmInkoopboek::TxtBoekmaand_Validate()
{
    const QDate maand = ReadBoekmaand(TxtBoekmaand->text());
    if (!maand.isValid())
        return false;
    const engine::MonthCheck m = engine::CheckBoekmaand(engine::DossierContext::fromProgramState(), maand, true);
    // The key follows the check even when the month is refused, so the key of the month shown
    // before does not stay behind the new text.
    LblBoekmaandenID = m.boekmaandenID ? QString::number(m.boekmaandenID) : QString();
    if (!m.ok()) {
        ui::msgBox(m.message(), ui::Buttons::OK, ui::Icon::Critical, m.title());
        return false;
    }
    TxtBoekmaand->setText(maand.toString(core::g.gstrMaandFormaat));
    return true;
}

bool FrmInkoopboek::TxtRekeningnr_Validate()
{
    // An empty account is allowed and clears the key too, so that text and key keep saying the
    // same.
    if (TxtRekeningnr->text().trimmed().isEmpty()) {
        LblRekeningenID[0].clear();
        return true;
    }
    try {
        db::Connection c(core::g.gstrConnection);
        QVector<Melding> m;
        const std::optional<Rekening> a = ValidateAccount(c, TxtRekeningnr->text(), core::g.gintLengteRekeningnr, m);
        tell(m);
        if (!a)
            return false;
        // The field takes over the number as the check returned it, which may differ from what was
        // typed.
        TxtRekeningnr->setText(a->rekeningnr);
        LblRekeningenID[0] = QString::number(a->id);
        return true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Rekeningnr_Validate"), e);
        return false;
    }
}

namespace {

// The key of a cost centre, looked up as typed in capitals; 0 when none.
qint32 costCentreID(const QString& code)
{
    db::Connection c(core::g.gstrConnection);
    const db::Value v = c.scalar(QStringLiteral("SELECT KostenplaatsenID FROM Kostenplaatsen WHERE KostenplaatsCode = ?"), {code.toUpper()});
    return v.isNullOrEmpty() ? 0 : qint32(v.toLong());
}

// The purchase VAT code's key by the one look-up of codes; 0 when none.
qint32 purchaseCodeID(const QString& code)
{
    db::Connection c(core::g.gstrConnection);
    return core::findBTWcodeInkoop(c, code).value_or(0);
}

const QString kCodeTitel = QStringLiteral("BTW-code inkoop");
const QString kSysteemTitel = QStringLiteral("Systeemcode inkoop");

// Shows the "not defined" message and returns false, so that a check can refuse in one return
// statement.
bool undefined(const QString& title)
{
    ui::notDefined(title);
    return false;
}

} // namespace

// The code is put in capitals before the look-up, and the field shows that form. Empty is valid
// and means no VAT system: the key is cleared with it.
bool FrmInkoopboek::TxtBTWsysteemCode_Validate()
{
    const QString code = TxtBTWsysteemCode->text().trimmed().toUpper();
    TxtBTWsysteemCode->setText(code);
    if (code.isEmpty()) {
        LblBTWsysteem_InkoopID.clear();
        return true;
    }
    const qint32 id = core::GetBTWsysteem_InkoopID(code);
    if (id == 0)
        return undefined(kSysteemTitel);
    LblBTWsysteem_InkoopID = QString::number(id);
    return true;
}

// Works as the check of the VAT system. An unknown code or a failed look-up is refused and keeps
// the cursor's field as typed, in capitals.
bool FrmInkoopboek::TxtBTWcode_Validate()
{
    const QString code = TxtBTWcode->text().trimmed().toUpper();
    TxtBTWcode->setText(code);
    if (code.isEmpty()) {
        LblBTWcodes_InkoopID.clear();
        return true;
    }
    try {
        const qint32 id = purchaseCodeID(code);
        if (id == 0)
            return undefined(kCodeTitel);
        LblBTWcodes_InkoopID = QString::number(id);
        return true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("BTWcode_Validate"), e);
        return false;
    }
}

// The sign decides the type: -50 gives "C", while 0 and 50 give "F". This overwrites a type typed
// earlier, so the type has to be changed after the amount. An amount that cannot be read leaves
// the type alone.
void FrmInkoopboek::TxtBedrag_Changed()
{
    if (const std::optional<double> v = core::ReadAmount(TxtBedrag->text().trimmed()))
        TxtSoort->setText(*v < 0 ? QStringLiteral("C") : QStringLiteral("F"));
    BerekenVerschil();
}

void FrmInkoopboek::CmdKiesRekeningnr_Click()
{
    masterdata::AccountPick p;
    p.start = TxtRekeningnr->text();
    // Every account may be chosen here; F2 refuses one that may not take a counter-booking.
    if (const std::optional<masterdata::AccountChoice> a = masterdata::pickAccount(p); a && a->RekeningenID != 0) {
        TxtRekeningnr->setText(a->Rekeningnr);
        LblRekeningenID[0] = QString::number(a->RekeningenID);
        setDirty();
    }
    // On to the lines, entered as by Tab: the grid asks for a total and a supplier first.
    grdDetail->setFocus(Qt::TabFocusReason);
}

void FrmInkoopboek::CmdKiesBTWsysteemCode_Inkoop_Click()
{
    if (const std::optional<masterdata::VatCodeChoice> k = masterdata::pickPurchaseVatSystem(); k && k->id != 0) {
        TxtBTWsysteemCode->setText(k->code);
        LblBTWsysteem_InkoopID = QString::number(k->id);
        setDirty();
    }
}

void FrmInkoopboek::CmdKiesBTWcode_Inkoop_Click()
{
    if (const std::optional<masterdata::PurchaseVatChoice> k = masterdata::pickPurchaseVatCode(this); k && k->BTWcodes_InkoopID != 0) {
        // The header's VAT system stays: with the code it decides the rate row of F2 and new lines.
        LblBTWcodes_InkoopID = QString::number(k->BTWcodes_InkoopID);
        TxtBTWcode->setText(k->BTWcode);
        setDirty();
    }
}

// Checks one cell and stores it. It works on a copy of the line that is put back at the end, so a
// refusal or an error halfway leaves the line as it was. The line must already be in lijnen_, also
// while it is being added; another index is refused. picked is true when the value comes from a
// picker, which matters for the account.
bool FrmInkoopboek::commitCell(int row, int column, const QString& typed, bool adding, bool picked)
{
    if (row < 0 || row >= lijnen_.size())
        return false;
    const bool nieuw = adding;
    InkoopLijn l = lijnen_[row];
    const QString t = typed.trimmed();
    // The invoice date, not today's, decides which VAT rates apply.
    const QDate datum = core::ToDate(db::Value(TxtDatum->text()));
    // Finds the rate valid on the invoice date for a system and a code. An unreadable date counts
    // as no rate: the user gets the message and the caller gets nullopt.
    auto rateRow = [&](std::optional<qint32> systeem, qint32 code) -> std::optional<qint32> {
        db::Connection c(core::g.gstrConnection);
        std::optional<core::VatRateRow> r;
        if (datum.isValid())
            r = core::GetBTWvoet_Inkoop(c, datum, systeem, code);
        if (!r) {
            ui::msgBox(QStringLiteral("BTWcode: foutieve invoer"), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("Zie: BTW geldigheidsdata"));
            return std::nullopt;
        }
        return r->id;
    };
    // Keys and codes go together, since the grid shows the codes and the save works with the keys.
    auto clearVat = [&] {
        l.btwvoetenPerCodeID.reset();
        l.btwsysteemID.reset();
        l.btwsysteemCode.clear();
        l.btwcodesID.reset();
        l.btwcode.clear();
    };
    try {
        switch (column) {
        case ColRekeningnr: {
            // Clearing the account also clears its description; VAT and amount stay on the line.
            if (t.isEmpty()) {
                l.rekeningnr.clear();
                l.rekeningenID.reset();
                l.omschrijving.reset();
                break;
            }
            db::Connection c(core::g.gstrConnection);
            QVector<Melding> m;
            const std::optional<Rekening> a = ValidateAccount(c, t, core::g.gintLengteRekeningnr, m);
            tell(m);
            if (!a)
                return false;
            // A typed account changes only the account of a line that has one; a picked one
            // gives the line the VAT of the header, the account or the dossier again.
            const bool first = picked || nieuw || !l.rekeningenID;
            l.rekeningenID = a->id;
            l.rekeningnr = a->rekeningnr;
            l.omschrijving = a->omschrijving;
            // Asked after the new account is in place. A VAT line carries no VAT of its own, so
            // what the line had before is removed.
            if (l.isVatLine()) {
                clearVat();
            } else if (first) {
                QVector<Melding> vat;
                NewLineVat(c, headerVat(), *a, datum, VatDefaults::fromProgramState(), vat).applyTo(l);
                tell(vat);
            }
            // A line without an amount gets what is still open: with a total of 121.00 and other
            // lines of 100.00 it becomes 21.00. An amount already on the line is left alone.
            if (!l.bedrag) {
                double som = 0;
                for (int i = 0; i < lijnen_.size(); ++i)
                    if (i != row)
                        som += lijnen_[i].bedrag.value_or(0);
                // Called with no lines, Verschil serves to read the total; the sum of the other
                // lines is then taken off. Rounding to the currency's decimals removes the small
                // remainders that adding doubles can leave.
                if (const std::optional<double> v = Verschil(TxtBedrag->text(), {}, core::g.gintDecimalen))
                    l.bedrag = core::Money::fromDouble(*v - som, core::g.gintDecimalen, core::RoundPolicy::HalfEven).toDouble();
            }
            break;
        }
        case ColStelsel: {
            // On a VAT line the cell is emptied whatever was typed, and the entry still counts as
            // accepted.
            if (l.isVatLine()) {
                l.btwsysteemCode.clear();
                l.btwsysteemID.reset();
                break;
            }
            std::optional<qint32> systeem;
            if (!t.isEmpty()) {
                const qint32 id = core::GetBTWsysteem_InkoopID(t.toUpper());
                if (id == 0)
                    return undefined(kSysteemTitel);
                systeem = id;
            }
            l.btwsysteemID = systeem;
            l.btwsysteemCode = t.toUpper();
            // A rate belongs to system and code together, so another system needs a new look-up.
            // Without a code on the line there is no rate to find yet.
            if (l.btwcodesID) {
                // What the line shows is what it stores: no valid row, no rate row.
                const std::optional<qint32> r = rateRow(systeem, *l.btwcodesID);
                l.btwvoetenPerCodeID = r;
            }
            break;
        }
        case ColBTWcode: {
            // An empty code and any code on a VAT line end the same way: code, key and rate are
            // cleared together, while the system stays.
            if (l.isVatLine() || t.isEmpty()) {
                l.btwcode.clear();
                l.btwcodesID.reset();
                l.btwvoetenPerCodeID.reset();
                break;
            }
            const qint32 id = purchaseCodeID(t);
            if (id == 0)
                return undefined(kCodeTitel);
            // The system's key is looked up again from the code the line shows. An unknown or
            // empty system gives 0 and goes on as nullopt.
            const qint32 sys = core::GetBTWsysteem_InkoopID(l.btwsysteemCode);
            const std::optional<qint32> systeem = sys ? std::optional<qint32>(sys) : std::nullopt;
            l.btwcodesID = id;
            l.btwcode = t.toUpper();
            l.btwsysteemID = systeem;
            // Without a valid rate the code is still stored, with an empty rate row, and the
            // commit succeeds. pickCell looks at this value to keep the cursor in the cell.
            l.btwvoetenPerCodeID = rateRow(systeem, id);
            break;
        }
        case ColBedrag: {
            // An empty amount is allowed; the next account entered on this line then proposes the
            // open amount again.
            if (t.isEmpty()) {
                l.bedrag.reset();
                break;
            }
            const std::optional<double> v = core::ReadAmount(t);
            if (!v) {
                ui::msgBox(QStringLiteral("Bedrag: niet leeg en numerisch"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Bedrag"));
                return false;
            }
            // Rounded half to even at the currency's number of decimals: with two decimals 0.125
            // becomes 0.12 and 0.375 becomes 0.38.
            l.bedrag = core::Money::fromDouble(*v, core::g.gintDecimalen, core::RoundPolicy::HalfEven).toDouble();
            break;
        }
        case ColInfo:
            // Uses the text as typed, not the trimmed one, so spaces at the ends are kept. Only a
            // fully empty text is stored as none.
            l.info = typed.isEmpty() ? std::nullopt : std::optional<QString>(typed);
            break;
        case ColKostenplaats: {
            if (t.isEmpty()) {
                l.kostenplaatsenID.reset();
                l.kostenplaatsCode.clear();
                break;
            }
            // Looked up in capitals and stored in capitals below, so the line shows the form that
            // was searched for.
            const qint32 id = costCentreID(t);
            if (id == 0)
                return undefined(QStringLiteral("Kostenplaats"));
            l.kostenplaatsenID = id;
            l.kostenplaatsCode = t.toUpper();
            break;
        }
        case ColAantal: {
            if (t.isEmpty()) {
                l.aantal.reset();
                break;
            }
            const std::optional<double> v = core::ReadAmount(t);
            if (!v) {
                ui::msgBox(QStringLiteral("Aantal: numeriek"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Aantal"));
                return false;
            }
            // A quantity is no amount of money and is kept unrounded, unlike the amount column.
            l.aantal = *v;
            break;
        }
        case ColEenheid: {
            if (t.isEmpty()) {
                l.eenhedenID.reset();
                l.eenheid.clear();
                break;
            }
            db::Connection c(core::g.gstrConnection);
            // The unit is searched as typed, without the change to capitals that the other codes
            // get.
            const db::Value id = c.scalar(QStringLiteral("SELECT ArtikelsEenhedenID FROM ArtikelsEenheden WHERE Eenheid = ?"), {t});
            if (id.isNullOrEmpty())
                return undefined(QStringLiteral("Eenheid (Artikels)"));
            l.eenhedenID = qint32(id.toLong());
            l.eenheid = t;
            break;
        }
        default:
            return false;
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("grdDetail_BeforeColUpdate"), e);
        return false;
    }
    // The single place where the line is written. lijnenChanged has to follow it, because the
    // difference is computed from lijnen_.
    lijnen_[row] = l;
    lijnenChanged();
    return true;
}

// Lets the user choose a value and sends it through commitCell, so a picked value meets the same
// checks as a typed one. Returns true only when something was chosen and accepted. A row beyond
// the lines starts the picker from a blank line.
bool FrmInkoopboek::pickCell(int row, int column, bool adding)
{
    const InkoopLijn l = row < lijnen_.size() ? lijnen_[row] : InkoopLijn{};
    // The last argument marks the value as picked: for an account this gives the line its VAT
    // again, even if it already had an account.
    auto commit = [&](const QString& t) { return commitCell(row, column, t, adding, true); };
    switch (column) {
    case ColRekeningnr: {
        masterdata::AccountPick p;
        p.start = l.rekeningnr;
        // Accounts of journals are kept out here, unlike in the header's picker, which does not
        // set this.
        p.refuseJournalAccounts = true;
        const std::optional<masterdata::AccountChoice> a = masterdata::pickAccount(p);
        return a && a->RekeningenID != 0 && commit(a->Rekeningnr);
    }
    case ColStelsel: {
        const std::optional<masterdata::VatCodeChoice> k = masterdata::pickPurchaseVatSystem();
        return k && k->id != 0 && commit(k->code);
    }
    case ColBTWcode: {
        // The rate row is the one of the line's own system, as its commit check finds it.
        const std::optional<masterdata::PurchaseVatChoice> k = masterdata::pickPurchaseVatCode(this);
        // Without a valid rate row the code stays on the line and the cursor in its cell.
        return k && k->BTWcodes_InkoopID != 0 && commit(k->BTWcode) && lijnen_[row].btwvoetenPerCodeID.has_value();
    }
    case ColKostenplaats: {
        // A shared window that serves as picker: the code to start from goes in through a member,
        // and the choice is read from its members once it closes. Key 0 means nothing was chosen.
        auto& f = masterdata::FrmKostenplaatsen::shared();
        f.mstrPartOfCode = l.kostenplaatsCode;
        f.setKiesVisible(true);
        ui::showModal(&f);
        return f.mlngKostenplaatsenID != 0 && commit(f.mstrKostenplaatsCode);
    }
    case ColEenheid: {
        // The same way of choosing as for cost centres, but without a starting value.
        auto& f = masterdata::FrmArtikelsEenheden::shared();
        f.setKiesVisible(true);
        ui::showModal(&f);
        return f.mlngArtikelsEenhedenID != 0 && commit(f.mstrEenheid);
    }
    default:
        return false;
    }
}

// Counts how often the typed reference occurs, for the chosen supplier or, when there is none, for
// the reference alone. The document on the screen is passed by its key so that it can be left out;
// a new one passes 0.
void FrmInkoopboek::CheckFactuurNr_Leverancier()
{
    try {
        db::Connection c(core::g.gstrConnection);
        const qint32 lev = keyOf(LblLeveranciersID).value_or(0);
        const Query q = SameReferenceQuery(c.dialect(), lev, TxtInfo->text(), mblnNieuw ? 0 : currentID());
        const qint64 n = c.scalar(q.sql, q.params).toLong();
        const QString t = lev ? QStringLiteral("Combinatie info + leverancier bestaat (nog) ") : QStringLiteral("Deze info bestaat (nog) ");
        ui::msgBox(t + QString::number(n) + QStringLiteral(" keer"), ui::Buttons::OK, n == 0 ? ui::Icon::Critical : ui::Icon::Information,
                   QStringLiteral("Info"));
        // From here the check on TxtInfo refuses to let the cursor go until the reference is
        // edited.
        refFound_ = n > 0;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CheckFactuurNr_Leverancier"), e);
    }
}

// Changes the number the counter continues from. Cancel and an empty answer both leave it alone;
// text that is no document number gives an error.
void FrmInkoopboek::MnuNummering_Click()
{
    const engine::DossierContext ctx = engine::DossierContext::fromProgramState();
    const engine::NumberedJournal kind = engine::NumberedJournal::purchases();
    try {
        const qint32 huidig = engine::CurrentCounter(ctx, kind);
        const std::optional<QString> a = ui::inputBox(
            QStringLiteral("Dit zorgt ervoor dat de doorlopende nummering van de inkoopfacturen start vanaf een nieuw in te stellen "
                           "nummer. Geef nummer op:"),
            QStringLiteral("Nummering inkoopfacturen"), QString::number(huidig));
        if (!a || a->trimmed().isEmpty())
            return;
        // An invoice number: rounded, "1,5" would start the counter from a number nobody typed.
        const std::optional<qint32> nr = core::ReadDocumentNumber(a->trimmed());
        if (!nr) {
            ui::showError(QStringLiteral("MnuNummering_Click"), ui::makeError(ui::errnum::TypeMismatch));
            return;
        }
        // A new document already holds a number from the old count. That matters only in the first
        // purchase journal; the held number is passed along so that the counter can take it into
        // account.
        const bool pending = mblnNieuw && mlngDagboek == kEersteInkoopdagboek;
        engine::SetNextNumber(ctx, kind, *nr, pending, pending ? std::optional<qint32>(mlngNieuwFactuurnr) : std::nullopt);
        if (pending) {
            TxtFactuurnr->setText(QString::number(*nr));
            // The remembered number must follow the field. The save compares the two and would
            // otherwise take the new number for one typed by the user and give back the old one.
            mlngNieuwFactuurnr = *nr;
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("MnuNummering_Click"), e);
    }
}

// Copies the lines of an earlier invoice of the same supplier into this document. The choice is
// made in a second window of this class, set to recall mode by its supplier key.
void FrmInkoopboek::MnuOproepen_vorige_facturen_Click()
{
    const std::optional<qint32> lev = keyOf(LblLeveranciersID);
    if (!lev) {
        ui::msgBox(QStringLiteral("Geef eerst een leverancier op"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Oproepen vorige facturen"));
        return;
    }
    FrmInkoopboek& w = recallWindow();
    // The recall window is kept between uses, so supplier, choice and activation flag are set
    // again before it is shown; otherwise it would return the choice of the last time.
    w.mlngLeveranciersID = *lev;
    w.mlngInkoopboekMasterID = 0;
    w.mblnGeactiveerd = false;
    ui::showModal(&w);
    const qint32 chosen = w.mlngInkoopboekMasterID;
    if (chosen == 0)
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        const QDate datum = core::ToDate(db::Value(TxtDatum->text()));
        for (const InkoopLijn& from : LoadLines(c, chosen)) {
            // A fresh line is filled field by field, so nothing that belongs to the old document's
            // line comes along unnoticed. A field added to the line later must be added here if
            // the recall should carry it.
            InkoopLijn l;
            l.rekeningenID = from.rekeningenID;
            l.rekeningnr = from.rekeningnr;
            l.omschrijving = from.omschrijving;
            // The rate is looked up for this document's date, not the old one's. If none is valid,
            // or the date cannot be read, the line comes without VAT system and code, so it shows
            // no code that lacks a rate.
            if (from.btwcodesID && datum.isValid()) {
                if (const std::optional<core::VatRateRow> r = core::GetBTWvoet_Inkoop(c, datum, from.btwsysteemID, *from.btwcodesID)) {
                    l.btwvoetenPerCodeID = r->id;
                    l.btwsysteemID = from.btwsysteemID;
                    l.btwsysteemCode = from.btwsysteemCode;
                    l.btwcodesID = from.btwcodesID;
                    l.btwcode = from.btwcode;
                }
            }
            l.kostenplaatsenID = from.kostenplaatsenID;
            l.kostenplaatsCode = from.kostenplaatsCode;
            l.bedrag = from.bedrag;
            l.info = from.info;
            // Added behind the lines already there; a recall does not replace them.
            lijnen_.push_back(l);
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("MnuOproepen_vorige_facturen_Click"), e);
    }
    // Runs after an error too, since lines may have been added before it.
    grdDetail->reload();
    lijnenChanged();
}

// Key 0 means that no journal was chosen and is passed on as nullopt. The chooser lives on the
// stack, so its code is read before the method ends.
void FrmInkoopboek::MnuKeuzeInkoopdagboek_Click()
{
    FrmInkoopboekKeuze keuze;
    ui::showModal(&keuze);
    const qint32 id = keuze.GetDagboekenID();
    // The question first; a pending number goes back on No, and "N&ummering" follows the new code.
    switchJournal(id != 0 ? std::optional<std::pair<qint32, QString>>({id, keuze.GetCode()}) : std::nullopt);
}

// Makes the recall window at first use and keeps it. QPointer becomes null when the window is
// deleted, and the next call then makes a new one. It has no parent, so it does not disappear with
// the window that asked for it.
FrmInkoopboek& recallWindow()
{
    static QPointer<FrmInkoopboek> w;
    if (!w)
        w = new FrmInkoopboek;
    return *w;
}

} // namespace purchase
