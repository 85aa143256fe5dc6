/*
 * Builds the two selection dialogs, fills in their defaults and opens a viewer on OK. The
 * constructors only create widgets; what depends on customer or supplier waits for Form_Activate,
 * because mintKlantOfLeverancier is set after construction. The flag geladen_ limits that filling
 * to once until the form is unloaded. On OK, entered() copies the field texts, the Read function
 * from Choices checks them, and the result is either a message with the focus back on the field or
 * a new viewer that receives the inputs before it is shown.
 */
#include "reports/turnover/Dialogs.h"

#include "core/Checks.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "reports/ledger/MonthField.h"
#include "reports/turnover/Viewers.h"
#include "years/Boekjaar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports::turnover {

namespace {

// The object name is more than a label: refuse() looks fields up by it, so it must match the names
// used in Choices. A maxLength of 0 leaves the limit of QLineEdit itself in place.
QLineEdit* box(QWidget* owner, const char* name, int maxLength = 0)
{
    auto* b = new QLineEdit(owner);
    b->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    return b;
}

// Disabling keeps the text, so a range reappears unchanged when its order is chosen again. The
// colours are set explicitly to keep the text of a disabled field readable on grey.
void paint(QLineEdit* b, bool enabled)
{
    b->setEnabled(enabled);
    b->setStyleSheet(enabled ? QStringLiteral("background: rgb(255,255,255)") : QStringLiteral("background: rgb(192,192,192); color: rgb(40,40,40)"));
}

// A pair of fields on one row of the grid: label, field, label, field.
void pair(QGridLayout* g, int row, const QString& van, QLineEdit* a, const QString& tot, QLineEdit* b,
          QLabel** labelA = nullptr, QLabel** labelB = nullptr)
{
    // The labels are created without a parent; Qt gives them one when the layout belongs to a
    // widget.
    auto* la = new QLabel(van);
    auto* lb = new QLabel(tot);
    g->addWidget(la, row, 0);
    g->addWidget(a, row, 1);
    g->addWidget(lb, row, 2);
    g->addWidget(b, row, 3);
    // The label pointers are handed back only on request, for rows that must be hidden together
    // with their labels.
    if (labelA)
        *labelA = la;
    if (labelB)
        *labelB = lb;
}

QMenuBar* closingMenu(ui::Form* f, const QString& caption)
{
    auto* menu = new QMenuBar(f);
    QAction* afsluiten = menu->addAction(caption);
    afsluiten->setObjectName(QStringLiteral("MnuAfsluiten"));
    // The form is also the context object of the connection, so the handler is disconnected when
    // the form is destroyed.
    QObject::connect(afsluiten, &QAction::triggered, f, [f] { f->unload(); });
    return menu;
}

// The two buttons are returned through references to the form's own members, so CmdOK and
// CmdCancel are null until this has run. Cancel is connected here; each constructor connects OK to
// its own handler.
QHBoxLayout* buttons(ui::Form* f, QPushButton*& ok, QPushButton*& cancel)
{
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    ok = new QPushButton(QStringLiteral("&OK"), f);
    ok->setObjectName(QStringLiteral("CmdOK"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("A&nnuleren"), f);
    cancel->setObjectName(QStringLiteral("CmdCancel"));
    ui::setCausesValidation(cancel, false);
    h->addWidget(ok);
    h->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, f, [f] { f->unload(); });
    return h;
}

void refuse(QWidget* form, const Refusal& no)
{
    ui::msgBox(no.text, ui::Buttons::OK, ui::Icon::Information, QString());
    // The message comes first and the focus second, so the user lands in the refused field after
    // reading it. If no child has that name, the focus stays where it is.
    if (auto* w = form->findChild<QWidget*>(no.field))
        w->setFocus();
}

// Both fields get the same month, so the default period is a single month. The callers run this
// inside their try block, so that a failure is reported there.
void defaultMonths(QLineEdit* van, QLineEdit* tot)
{
    qint32 id = 0;
    const QDate month = years::SetDefaultBoekmaand(id);
    reports::showMonth(van, month);
    reports::showMonth(tot, month);
}

// Collects the keys of the selected rows, in list order; these are highlighted rows, not check
// boxes. The keys are those that fillKeys stored under Qt::UserRole, and with nothing selected the
// result is empty.
QVector<qint64> checkedKeys(const QListWidget* l)
{
    QVector<qint64> keys;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected())
            keys << l->item(i)->data(Qt::UserRole).toLongLong();
    return keys;
}

void fillKeys(QListWidget* l, db::Connection& c, const QString& table)
{
    l->clear();
    // The one argument supplies both the table and its key column: KlantenContactsFuncties is read
    // with the key KlantenContactsFunctiesID. As it becomes part of the SQL text, it must be a
    // fixed table name, as at both calls. The key breaks ties between equal descriptions.
    const db::Recordset rs = c.query(QStringLiteral("SELECT %1ID, Omschrijving FROM %1 ORDER BY Omschrijving, %1ID").arg(table));
    for (const auto& r : rs.getRows()) {
        // Constructing the item with the list as its parent also appends it and gives the list
        // ownership.
        auto* it = new QListWidgetItem(r[1].toString(), l);
        it->setData(Qt::UserRole, r[0].toLong());
    }
}

} // namespace

// ---- turnover list ----

FrmOmzetlijst0::FrmOmzetlijst0(QWidget* parent) : ui::Form(parent)
{
    // This title is a default; registerCommands replaces it with the caption of the chosen menu
    // entry.
    setWindowTitle(QStringLiteral("Klanten - Omzetlijst"));
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(closingMenu(this, QStringLiteral("&Afsluiten")));

    auto* order = new QGroupBox(this);
    auto* go = new QGridLayout(order);
    CmbSortering = new QComboBox(this);
    CmbSortering->setObjectName(QStringLiteral("CmbSortering"));
    go->addWidget(new QLabel(QStringLiteral("Rangschikking :")), 0, 0);
    go->addWidget(CmbSortering, 0, 1);
    TxtVanNaam = box(this, "TxtVanNaam", 30);
    TxtTotnaam = box(this, "TxtTotnaam", 30);
    TxtVanRefnr = box(this, "TxtVanRefnr", 5);
    TxtTotRefnr = box(this, "TxtTotRefnr", 5);
    TxtVanWoonplaats = box(this, "TxtVanWoonplaats", 50);
    TxtTotWoonplaats = box(this, "TxtTotWoonplaats", 50);
    TxtVanOmzet = box(this, "TxtVanOmzet", 15);
    TxtTotOmzet = box(this, "TxtTotOmzet", 15);
    const QString townHint = QStringLiteral("Structuur: postnr(+2 spaties+gemeente) of een buitenlandse woonplaats");
    TxtVanWoonplaats->setToolTip(townHint);
    TxtTotWoonplaats->setToolTip(townHint);
    // The four ranges stand in the same order as the entries of CmbSortering: rows 1 to 4 belong
    // to indexes 0 to 3.
    pair(go, 1, QStringLiteral("Van naam:"), TxtVanNaam, QStringLiteral("Tot naam:"), TxtTotnaam);
    pair(go, 2, QStringLiteral("Van nr:"), TxtVanRefnr, QStringLiteral("Tot nr:"), TxtTotRefnr);
    pair(go, 3, QStringLiteral("Van woonplaats:"), TxtVanWoonplaats, QStringLiteral("Tot woonplaats:"), TxtTotWoonplaats);
    pair(go, 4, QStringLiteral("Van omzet:"), TxtVanOmzet, QStringLiteral("Tot omzet:"), TxtTotOmzet);
    v->addWidget(order);

    auto* period = new QGroupBox(this);
    auto* gp = new QGridLayout(period);
    TxtVanMaand = box(this, "TxtVanMaand");
    TxtTotMaand = box(this, "TxtTotMaand");
    reports::setupMonthField(TxtVanMaand);
    reports::setupMonthField(TxtTotMaand);
    TxtVanRekeningnr = box(this, "TxtVanRekeningnr", 30);
    TxtTotRekeningnr = box(this, "TxtTotRekeningnr", 30);
    TxtVanRekeningnr->setToolTip(QStringLiteral(" Uitgezonderd rekeningnr 709000"));
    TxtTotRekeningnr->setToolTip(QStringLiteral(" Uitgezonderd rekeningnr 709000"));
    pair(gp, 0, QStringLiteral("Van maand:"), TxtVanMaand, QStringLiteral("Tot maand:"), TxtTotMaand);
    // The account labels are kept in members because Form_Activate hides them, together with their
    // fields, for suppliers.
    pair(gp, 1, QStringLiteral("Van rekeningnr:"), TxtVanRekeningnr, QStringLiteral("Tot rekeningnr:"), TxtTotRekeningnr,
         &LblVanRekeningnr, &LblTotRekeningnr);
    CmbSoortLijst = new QComboBox(this);
    CmbSoortLijst->setObjectName(QStringLiteral("CmbSoortLijst"));
    gp->addWidget(new QLabel(QStringLiteral("Lijst:")), 2, 0);
    gp->addWidget(CmbSoortLijst, 2, 1, 1, 3);
    v->addWidget(period);

    auto* sel = new QGroupBox(QStringLiteral(" Selectie op: "), this);
    auto* gs = new QGridLayout(sel);
    CmbLand = new QComboBox(this);
    CmbLand->setObjectName(QStringLiteral("CmbLand"));
    TxtGroep1 = box(this, "TxtGroep1", 30);
    TxtGroep2 = box(this, "TxtGroep2", 30);
    TxtOmzet = box(this, "TxtOmzet", 30);
    for (QLineEdit* g : {TxtGroep1, TxtGroep2})
        g->setToolTip(QStringLiteral(" Kan * of ? om selectie te vergroten "));
    gs->addWidget(new QLabel(QStringLiteral("Land:")), 0, 0);
    gs->addWidget(CmbLand, 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("Omzet:    >=")), 0, 2);
    gs->addWidget(TxtOmzet, 0, 3);
    pair(gs, 1, QStringLiteral("Groep1:"), TxtGroep1, QStringLiteral("Groep2:"), TxtGroep2);
    ChkContacts = new QCheckBox(QStringLiteral("Selectie op functie en afdeling:"), this);
    ChkContacts->setObjectName(QStringLiteral("ChkContacts"));
    gs->addWidget(ChkContacts, 2, 0, 1, 4);
    LstKlantenContactsFuncties = new QListWidget(this);
    LstKlantenContactsFuncties->setObjectName(QStringLiteral("LstKlantenContactsFuncties"));
    LstKlantenContactsAfdelingen = new QListWidget(this);
    LstKlantenContactsAfdelingen->setObjectName(QStringLiteral("LstKlantenContactsAfdelingen"));
    // In MultiSelection mode a click toggles a row without a modifier key, so several keys are
    // easily picked. The lists start disabled to match the unticked box; ChkContacts_Click enables
    // them.
    for (QListWidget* l : {LstKlantenContactsFuncties, LstKlantenContactsAfdelingen}) {
        l->setSelectionMode(QAbstractItemView::MultiSelection);
        l->setMinimumHeight(70);
        l->setMaximumHeight(110);
        l->setEnabled(false);
    }
    // These two labels have no member; Form_Activate finds them by object name, so a name changed
    // here must change there as well.
    auto* lblFunctie = new QLabel(QStringLiteral("Functie:"), this);
    lblFunctie->setObjectName(QStringLiteral("LblFunctie"));
    auto* lblAfdeling = new QLabel(QStringLiteral("Afdeling:"), this);
    lblAfdeling->setObjectName(QStringLiteral("LblAfdeling"));
    gs->addWidget(lblFunctie, 3, 0, Qt::AlignTop);
    gs->addWidget(LstKlantenContactsFuncties, 3, 1);
    gs->addWidget(lblAfdeling, 3, 2, Qt::AlignTop);
    gs->addWidget(LstKlantenContactsAfdelingen, 3, 3);
    v->addWidget(sel);
    v->addLayout(buttons(this, CmdOK, CmdCancel));

    // Connected last, once the widgets that the handlers use exist.
    connect(CmbSortering, &QComboBox::currentIndexChanged, this, [this] { CmbSortering_Change(); });
    connect(ChkContacts, &QCheckBox::toggled, this, [this] { ChkContacts_Click(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
}

void FrmOmzetlijst0::Form_Activate()
{
    // Returning to the dialog from a viewer activates it again; without this test the user's
    // entries would be overwritten by the defaults.
    if (geladen_)
        return;
    const bool klanten = mintKlantOfLeverancier == 0;
    try {
        defaultMonths(TxtVanMaand, TxtTotMaand);
        // Clearing and refilling changes the current index, which would run CmbSortering_Change
        // halfway through the filling. The signals are held back and the handler is called once at
        // the end instead.
        CmbSortering->blockSignals(true);
        CmbSortering->clear();
        CmbSortering->addItems({QStringLiteral("Naam"), QStringLiteral("Nummer"), QStringLiteral("Woonplaats"), QStringLiteral("Omzet")});
        CmbSortering->setCurrentIndex(0);
        CmbSortering->blockSignals(false);
        // The number range is filled in too, although it starts out disabled, so that it is ready
        // when the user switches to Nummer.
        TxtTotnaam->setText(QStringLiteral("Z"));
        TxtVanRefnr->setText(QStringLiteral("1"));
        TxtTotRefnr->setText(QStringLiteral("999999"));
        // One connection serves the countries and, for customers, the two contact lists.
        db::Connection c(core::g.gstrConnection);
        CmbLand->clear();
        // Key 0 stands for no country selection; CmdOK_Click skips the lookup of the code for it.
        CmbLand->addItem(QStringLiteral("Alle landen"), 0);
        const db::Recordset rs = c.query(QStringLiteral("SELECT Landen.LandenID, Landen.Naam FROM Landen ORDER BY Landen.Naam"));
        for (const auto& r : rs.getRows())
            CmbLand->addItem(r[1].toString(), r[0].toLong());
        CmbLand->setCurrentIndex(0);
        // The account range applies to customers only; ReadOmzetlijst likewise ignores these
        // fields for suppliers.
        LblVanRekeningnr->setVisible(klanten);
        LblTotRekeningnr->setVisible(klanten);
        TxtVanRekeningnr->setVisible(klanten);
        TxtTotRekeningnr->setVisible(klanten);
        CmbSoortLijst->clear();
        // The position of an entry is the list kind passed to the viewer, so the order matters.
        // Suppliers get 0 and 1; customers also get 2 (contacts) and 3 (representatives).
        CmbSoortLijst->addItems({QStringLiteral("Standaard Lijst"), QStringLiteral("Lijst met adressen")});
        if (klanten) {
            const int n = core::g.gintLengteRekeningnr;
            // The default range covers the accounts starting with 7: at length 6 it runs from
            // 700000 to 799999.
            TxtVanRekeningnr->setText(core::Padr(QStringLiteral("7"), n, QStringLiteral("0")));
            TxtTotRekeningnr->setText(core::Padr(QStringLiteral("7"), n, QStringLiteral("9")));
            CmbSoortLijst->addItems({QStringLiteral("Lijst met contactpersonen"), QStringLiteral("Lijst per vertegenwoordiger")});
            fillKeys(LstKlantenContactsFuncties, c, QStringLiteral("KlantenContactsFuncties"));
            fillKeys(LstKlantenContactsAfdelingen, c, QStringLiteral("KlantenContactsAfdelingen"));
        }
        CmbSoortLijst->setCurrentIndex(0);
        // For suppliers the box is hidden and disabled, so the user cannot turn on a contact
        // selection whose lists were not filled.
        ChkContacts->setEnabled(klanten);
        ChkContacts->setVisible(klanten);
        LstKlantenContactsFuncties->setVisible(klanten);
        LstKlantenContactsAfdelingen->setVisible(klanten);
        for (const char* name : {"LblFunctie", "LblAfdeling"})
            findChild<QLabel*>(QString::fromLatin1(name))->setVisible(klanten);
    } catch (const std::exception& e) {
        // Returning before geladen_ is set means that the next activation tries the whole filling
        // again.
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    // Puts the fields in the state of index 0, which the blocked signals did not do. It can move
    // the focus to the name field, so the focus on OK has to come after it.
    CmbSortering_Change();
    geladen_ = true;
    CmdOK->setFocus();
}

bool FrmOmzetlijst0::Form_Unload()
{
    // A form that is activated again after unloading starts from the defaults once more.
    geladen_ = false;
    return true;
}

// Enables the range of the chosen order and greys out the other three.
void FrmOmzetlijst0::CmbSortering_Change()
{
    const int i = CmbSortering->currentIndex();
    paint(TxtVanNaam, i == 0);
    paint(TxtTotnaam, i == 0);
    paint(TxtVanRefnr, i == 1);
    paint(TxtTotRefnr, i == 1);
    paint(TxtVanWoonplaats, i == 2);
    paint(TxtTotWoonplaats, i == 2);
    paint(TxtVanOmzet, i == 3);
    paint(TxtTotOmzet, i == 3);
    // Both the single minimum and the lower bound of the range end up in mstrVanOmzet, so only one
    // of them may be open. The minimum is cleared here and is not restored when another order is
    // chosen.
    if (i == 3)
        TxtOmzet->clear();
    paint(TxtOmzet, i != 3);
    // Listed in the order of the combo box. The test leaves out index -1, which an empty combo box
    // reports, and a form that is not yet visible gets no focus change.
    QLineEdit* first[] = {TxtVanNaam, TxtVanRefnr, TxtVanWoonplaats, TxtVanOmzet};
    if (i >= 0 && i < 4 && isVisible())
        first[i]->setFocus();
}

void FrmOmzetlijst0::ChkContacts_Click()
{
    const bool on = ChkContacts->isChecked();
    LstKlantenContactsFuncties->setEnabled(on);
    LstKlantenContactsAfdelingen->setEnabled(on);
    // Selecting by contact makes sense only in the contacts list, so ticking the box picks entry 2
    // and locks the choice; unticking returns to entry 0. Rows selected in the lists stay
    // selected, but ReadOmzetlijst ignores them while the box is off.
    CmbSoortLijst->setCurrentIndex(on ? 2 : 0);
    CmbSoortLijst->setEnabled(!on);
}

OmzetlijstEntered FrmOmzetlijst0::entered() const
{
    // Fields are read whether enabled or not; ReadOmzetlijst decides which of them count. The
    // country code is left empty here, because finding it takes a query that CmdOK_Click makes
    // afterwards.
    OmzetlijstEntered e;
    e.sortIndex = CmbSortering->currentIndex();
    e.vanNaam = TxtVanNaam->text();
    e.totNaam = TxtTotnaam->text();
    e.vanRefnr = TxtVanRefnr->text();
    e.totRefnr = TxtTotRefnr->text();
    e.vanWoonplaats = TxtVanWoonplaats->text();
    e.totWoonplaats = TxtTotWoonplaats->text();
    e.vanOmzet = TxtVanOmzet->text();
    e.totOmzet = TxtTotOmzet->text();
    e.omzet = TxtOmzet->text();
    e.vanMaand = TxtVanMaand->text();
    e.totMaand = TxtTotMaand->text();
    e.vanRekeningnr = TxtVanRekeningnr->text();
    e.totRekeningnr = TxtTotRekeningnr->text();
    e.groep1 = TxtGroep1->text();
    e.groep2 = TxtGroep2->text();
    e.soortLijst = CmbSoortLijst->currentIndex();
    e.contacts = ChkContacts->isChecked();
    e.functies = checkedKeys(LstKlantenContactsFuncties);
    e.afdelingen = checkedKeys(LstKlantenContactsAfdelingen);
    return e;
}

void FrmOmzetlijst0::CmdOK_Click()
{
    // Reset first, so that a refusal or a failed country lookup does not leave the viewer of an
    // earlier OK behind.
    last_ = nullptr;
    OmzetlijstEntered e = entered();
    const auto r = ReadOmzetlijst(mintKlantOfLeverancier, e, core::g.gintLengteRekeningnr);
    if (const Refusal* no = std::get_if<Refusal>(&r)) {
        refuse(this, *no);
        return;
    }
    OmzetlijstInputs in = std::get<OmzetlijstInputs>(r);
    try {
        // The combo box holds the country's key while the viewer needs its code, hence the lookup.
        // It runs after the checks, so a refused entry costs no connection, and on an error no
        // viewer opens.
        const qint64 land = CmbLand->currentData().toLongLong();
        if (land != 0) {
            db::Connection c(core::g.gstrConnection);
            in.mstrLandCode = c.scalar(QStringLiteral("SELECT LandCode FROM Landen WHERE LandenID = ?"), {land}).toString();
        }
    } catch (const std::exception& ex) {
        ui::showError(QStringLiteral("CmdOK_Click"), ex);
        return;
    }
    // Shows the range as it will be used: an entry of "70" at length 6 comes back as 700000 and
    // 709999. For suppliers the inputs hold no accounts, and the fields are left alone.
    if (mintKlantOfLeverancier == 0) {
        TxtVanRekeningnr->setText(in.mstrVanRekeningnr);
        TxtTotRekeningnr->setText(in.mstrTotRekeningnr);
    }
    auto* w = new frmOmzetlijst1;
    // The viewer derives from OmzetlijstInputs, and the cast assigns just that part of it. This
    // has to happen before showNew, so that the viewer has its inputs when it appears.
    static_cast<OmzetlijstInputs&>(*w) = in;
    last_ = ui::showNew(w);
}

// ---- invoices with payments ----

FrmAfdrukkenFacturen0::FrmAfdrukkenFacturen0(QWidget* parent) : ui::Form(parent)
{
    // Again a default title that registerCommands overwrites. The dialog itself looks the same for
    // customers and suppliers; the kind matters only on OK.
    setWindowTitle(QStringLiteral("Klanten - Afdrukken facturen"));
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(closingMenu(this, QStringLiteral("&Afsluiten")));
    auto* g = new QGridLayout;
    TxtVanMaand = box(this, "TxtVanMaand");
    TxtTotMaand = box(this, "TxtTotMaand");
    reports::setupMonthField(TxtVanMaand);
    reports::setupMonthField(TxtTotMaand);
    pair(g, 0, QStringLiteral("Van maand:"), TxtVanMaand, QStringLiteral("Tot maand:"), TxtTotMaand);
    CmbSortering = new QComboBox(this);
    CmbSortering->setObjectName(QStringLiteral("CmbSortering"));
    g->addWidget(new QLabel(QStringLiteral("Bereik op :")), 1, 0);
    g->addWidget(CmbSortering, 1, 1);
    TxtVanNaam = box(this, "TxtVanNaam", 30);
    TxtTotNaam = box(this, "TxtTotNaam", 30);
    TxtVanRefnr = box(this, "TxtVanRefnr", 5);
    TxtTotRefnr = box(this, "TxtTotRefnr", 5);
    pair(g, 2, QStringLiteral("Van naam:"), TxtVanNaam, QStringLiteral("Tot naam:"), TxtTotNaam);
    pair(g, 3, QStringLiteral("Van nummer:"), TxtVanRefnr, QStringLiteral("Tot nummer:"), TxtTotRefnr);
    // The grid was made without a parent; adding it here brings it and the widgets in it under the
    // form.
    v->addLayout(g);
    auto* sel = new QGroupBox(QStringLiteral(" Selectie op: "), this);
    auto* gs = new QGridLayout(sel);
    TxtGroep1 = box(this, "TxtGroep1", 30);
    TxtGroep2 = box(this, "TxtGroep2", 30);
    pair(gs, 0, QStringLiteral("Groep1:"), TxtGroep1, QStringLiteral("Groep2:"), TxtGroep2);
    v->addWidget(sel);
    // The note warns the user that balances from before the period are not taken into account.
    Label1 = new QLabel(QStringLiteral("Deze lijst selecteert alle verrichtingen uit de betreffende periode. Er wordt geen "
                                       "rekening gehouden met de saldi van de periode ervoor  ! "),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    v->addWidget(Label1);
    v->addLayout(buttons(this, CmdOK, CmdCancel));
    connect(CmbSortering, &QComboBox::currentIndexChanged, this, [this] { CmbSortering_Click(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
}

void FrmAfdrukkenFacturen0::Form_Activate()
{
    if (geladen_)
        return;
    try {
        // This may throw, and it comes before the signals are blocked, so a failure here does not
        // leave the combo box silenced.
        defaultMonths(TxtVanMaand, TxtTotMaand);
        CmbSortering->blockSignals(true);
        CmbSortering->clear();
        CmbSortering->addItems({QStringLiteral("Naam"), QStringLiteral("Nummer")});
        CmbSortering->setCurrentIndex(0);
        CmbSortering->blockSignals(false);
        TxtTotNaam->setText(QStringLiteral("Z"));
        TxtVanRefnr->setText(QStringLiteral("1"));
        TxtTotRefnr->setText(QStringLiteral("99999"));
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    // This call sets the enabled fields and may focus the name field; the next line then moves the
    // focus to the first month, where entry starts.
    CmbSortering_Click();
    TxtVanMaand->setFocus();
    geladen_ = true;
}

bool FrmAfdrukkenFacturen0::Form_Unload()
{
    geladen_ = false;
    return true;
}

void FrmAfdrukkenFacturen0::CmbSortering_Click()
{
    // Whatever is not index 0 counts as a number range, the same split that ReadAfdrukkenFacturen
    // makes.
    const bool naam = CmbSortering->currentIndex() == 0;
    paint(TxtVanNaam, naam);
    paint(TxtTotNaam, naam);
    paint(TxtVanRefnr, !naam);
    paint(TxtTotRefnr, !naam);
    if (isVisible())
        (naam ? TxtVanNaam : TxtVanRefnr)->setFocus();
}

FacturenEntered FrmAfdrukkenFacturen0::entered() const
{
    FacturenEntered e;
    // The disabled range is copied as well; ReadAfdrukkenFacturen uses only the one that the index
    // selects.
    e.sortIndex = CmbSortering->currentIndex();
    e.vanNaam = TxtVanNaam->text();
    e.totNaam = TxtTotNaam->text();
    e.vanRefnr = TxtVanRefnr->text();
    e.totRefnr = TxtTotRefnr->text();
    e.groep1 = TxtGroep1->text();
    e.groep2 = TxtGroep2->text();
    e.vanMaand = TxtVanMaand->text();
    e.totMaand = TxtTotMaand->text();
    return e;
}

void FrmAfdrukkenFacturen0::CmdOK_Click()
{
    // Cleared before the checks, so after a refusal lastViewer() returns nullptr instead of an
    // older viewer.
    last_ = nullptr;
    const auto r = ReadAfdrukkenFacturen(mintKlantOfLeverancier, entered());
    if (const Refusal* no = std::get_if<Refusal>(&r)) {
        refuse(this, *no);
        return;
    }
    auto* w = new FrmAfdrukkenFacturen1;
    // Copies the inputs into the viewer's base part before it is shown, as in the turnover dialog.
    static_cast<AfdrukkenFacturenInputs&>(*w) = std::get<AfdrukkenFacturenInputs>(r);
    last_ = ui::showNew(w);
}

} // namespace reports::turnover
