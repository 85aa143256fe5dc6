/*
 * Drives the entry window of the miscellaneous journal: a list of entries, an editable grid with
 * the lines of the current one, and a party panel that turns open items into lines. master_ holds
 * the list and detail_ the lines; RefreshMaster loads the first, and showCurrentEntry and
 * RefreshDetail follow its current row. Edits stay in detail_ until CmdOpslaan_Click passes them
 * to SaveEntry. nieuw_ separates an unsaved entry from a stored one, while headerDirty_ and
 * detailDirty_ record changes not yet saved. With mblnOproepen_vorige_facturen set before showing,
 * the same class serves as a picker for an earlier entry.
 */
#include "journals/misc/FrmDiversDagboek.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/posting/Context.h"
#include "journals/financial/FrmAfpunten.h"
#include "journals/financial/posting/Statements.h"
#include "journals/misc/FrmDiversDagboekKeuze.h"
#include "journals/misc/posting/Posting.h"
#include "masterdata/FrmKostenplaatsen.h"
#include "masterdata/FrmRekeningen.h"
#include "reports/yearend/BeginBalans.h"
#include "parties/customers/FrmKlanten.h"
#include "parties/suppliers/FrmLeveranciers.h"
#include "platform/db/Connection.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/GridTab.h"
#include "platform/ui/MaskedBox.h"
#include "platform/ui/Picker.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/DateField.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace misc {

namespace {

// The year opening's balances as the opening entry takes them; nothing when it stopped.
std::optional<QVector<BeginBalansRij>> openingRows()
{
    // A stopped run gives nullopt, and the caller then leaves the lines as they are. A finished
    // run without rows gives an empty vector, with which the caller goes on.
    if (!reports::CreateBeginBalans())
        return std::nullopt;
    db::Recordset& rs = reports::gRsBeginBalans;
    QVector<BeginBalansRij> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows << BeginBalansRij{rs.value(QStringLiteral("RekeningenID")), rs.value(QStringLiteral("Rekeningnr")).toString(),
                               rs.value(QStringLiteral("Omschrijving")).toString(), rs.value(QStringLiteral("Saldo"))};
    return rows;
}

} // namespace

namespace {

// Column widths are written in twips and divided by this as integers, so 1100 gives 73 pixels and
// 300 gives 20.
constexpr int kTwips = 15;                  // twips per pixel

ui::Icon iconOf(Icon i)
{
    switch (i) {
    case Icon::Information: return ui::Icon::Information;
    case Icon::Critical: return ui::Icon::Critical;
    case Icon::Question: return ui::Icon::Question;
    case Icon::None: return ui::Icon::None;
    }
    // Reached only for a value outside the enumerators above. Without a default label, compilers
    // can warn when a new enumerator has no case here.
    return ui::Icon::None;
}

void showMeldingen(const QVector<Melding>& ms)
{
    for (const Melding& m : ms)
        ui::msgBox(m.text, ui::Buttons::OK, iconOf(m.icon), m.title);
}

// The columns of the line grid: the shown fields of the line set.
enum Col { CNr, CNaam, CSoort, CFactuurnr, CDebet, CCredit, CInfo, CKostenplaats, CCount };
const int kFieldOf[CCount] = {f::Nr, f::Naam, f::Soort, f::Factuurnr, f::Debet, f::Credit, f::Info, f::KostenplaatsCode};

// A cell editor of the grid has the focus.
bool editing(const QTableView* grid)
{
    // A cell editor is a descendant of the grid, so a focused widget inside the grid that is not
    // the grid itself counts as an open cell.
    const QWidget* w = QApplication::focusWidget();
    return w && w != grid && grid->isAncestorOf(w);
}

// The line grid's cell editors: Enter moves on like Tab, and Tab or Enter in the last cell of a
// line goes to the window, which moves on to the next line rather than round to the first;
// Shift+Tab in the first cell asks the window too (true: it took the key).
class LineCellDelegate : public QStyledItemDelegate {
public:
    // lastColumn is the column whose Tab and Enter go to leaveEnd instead of the base class. The
    // result of leaveEnd counts only for Shift+Tab, where false lets the base class step back.
    LineCellDelegate(QObject* parent, int lastColumn, std::function<bool(QWidget*, int key)> leaveEnd)
        : QStyledItemDelegate(parent), last_(lastColumn), leaveEnd_(std::move(leaveEnd))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        // The column is stored on the editor because eventFilter receives only the widget, not the
        // index being edited.
        if (w)
            w->setProperty(kColumn, index.column());
        return w;
    }

protected:
    // The view installs its delegate as event filter on the editors, so keys arrive here before
    // the editor sees them. What is not taken here goes to QStyledItemDelegate, which commits and
    // moves on for Tab and Shift+Tab.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && o->isWidgetType()) {
            auto* ke = static_cast<QKeyEvent*>(e);
            const bool tab = ke->key() == Qt::Key_Tab && ke->modifiers() == Qt::NoModifier;
            const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
            auto* editor = static_cast<QWidget*>(o);
            // The key is used up whatever leaveEnd_ answers. The base class would otherwise close
            // the editor and pick the next cell itself.
            if ((tab || enter) && editor->property(kColumn).toInt() == last_) {
                leaveEnd_(editor, ke->key());
                return true;
            }
            // Shift+Tab arrives as Key_Backtab. The window accepts it only on the first row; in
            // column 0 of a later row it answers false, and the base class goes back to the line
            // above.
            if (ke->key() == Qt::Key_Backtab && editor->property(kColumn).toInt() == 0 && leaveEnd_(editor, Qt::Key_Backtab))
                return true;
            if (enter) {
                // The base class answers Enter by closing the editor on the spot, so it is given a
                // Tab instead, which also opens the next cell.
                QKeyEvent asTab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                return QStyledItemDelegate::eventFilter(o, &asTab);
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    static constexpr const char* kColumn = "veloraColumn";
    int last_;
    std::function<bool(QWidget*, int)> leaveEnd_;
};

// Turns the field name of an edit into its grid column. The list must keep the order of Col; a
// name that is not in it gives -1, which matches no branch in detailFieldEdited.
int colOfField(const QString& field)
{
    static const QStringList names = {"Nr", "Naam", "Soort", "Factuurnr", "Debet", "Credit", "Info", "KostenplaatsCode"};
    return int(names.indexOf(field));
}

} // namespace

std::optional<KostenplaatsKeuze> pickKostenplaats(const KostenplaatsPick& r)
{
    return ui::Picker<KostenplaatsPick, KostenplaatsKeuze>::run(r, [](const KostenplaatsPick& r) -> std::optional<KostenplaatsKeuze> {
        // The window is shared between calls, so the button and the start text are set each time;
        // otherwise those of an earlier call would still be there.
        auto& f = masterdata::FrmKostenplaatsen::shared();
        f.setKiesVisible(true);
        f.mstrPartOfCode = r.start;
        ui::showModal(&f);
        if (f.mlngKostenplaatsenID == 0)
            return std::nullopt;
        return KostenplaatsKeuze{f.mlngKostenplaatsenID, f.mstrKostenplaatsCode};
    });
}

std::optional<qint32> pickVorigeVerrichting(const VorigeVerrichtingPick& r)
{
    return ui::Picker<VorigeVerrichtingPick, qint32>::run(r, [](const VorigeVerrichtingPick& r) -> std::optional<qint32> {
        // A second window of this class, set to picking before it is shown: Form_Activate reads
        // the flag to disable editing and show CmdKies, and loads the list for the journal given
        // here.
        FrmDiversDagboek f;
        f.mblnOproepen_vorige_facturen = true;
        f.gs_DagboekenID(r.dagboekenID);
        ui::showModal(&f);
        // Form_Activate sets the ID to 0 and CmdKies_Click fills it in, so closing the window in
        // another way returns nullopt.
        if (f.mlngDiversDagboekMasterID == 0)
            return std::nullopt;
        return f.mlngDiversDagboekMasterID;
    });
}

FrmDiversDagboek::FrmDiversDagboek(QWidget* parent) : ui::Form(parent)
{
    ui::installMaskedBoxes();
    // An empty line set is in place before the widgets and handlers that read detail_ exist.
    detail_ = NewLineSet();
    buildUi();
    guard_.owner = this;
    guard_.pending = [this] { return hasPendingInput(); };
    // CmdOpslaan_Click returns true only when the entry was stored, so the guard can tell a
    // refused save from a successful one.
    guard_.save = [this] { return CmdOpslaan_Click(); };
}

FrmDiversDagboek::~FrmDiversDagboek() = default;

// Creates the widgets, lays them out and connects them, but binds no data: the models get their
// recordsets in bindMaster and bindDetail. The order of the key handlers and filters near the end
// matters, because Qt calls the event filter installed last first.
void FrmDiversDagboek::buildUi()
{
    setWindowTitle(QStringLiteral("Divers dagboek"));
    MenuBar1 = new QMenuBar(this);
    MnuAfsluiten = MenuBar1->addAction(QStringLiteral("&Afsluiten"));
    MnuRefresh = MenuBar1->addAction(QStringLiteral("&Refresh"));
    MnuZoeken = MenuBar1->addMenu(QStringLiteral("&Zoeken"));
    MnuZoekenOpDatum = MnuZoeken->addAction(QStringLiteral("op &datum"));
    MnuZoekenOpVolgnr = MnuZoeken->addAction(QStringLiteral("op volgn&r"));
    MnuOpenstaandeKlantenRekening = MenuBar1->addAction(QStringLiteral("Oproepen &klantenrekening"));
    MnuOpenstaandeLeveranciersRekening = MenuBar1->addAction(QStringLiteral("Oproepen &leveranciersrekening"));
    MnuOproepen_vorige_verrichtingen = MenuBar1->addAction(QStringLiteral("&Oproepen vorige verrichtingen"));
    MnuKeuzeDiversDagboek = MenuBar1->addAction(QStringLiteral("Keuze &divers dagboek"));
    MnuAfpuntenWachtrekeningen = MenuBar1->addAction(QStringLiteral("Afpunten &wachtrekeningen"));
    MnuAfpuntenAlgemeneRekeningen = MenuBar1->addAction(QStringLiteral("Afpunten algemene r&ekeningen"));
    MnuCreatieBeginbalans = MenuBar1->addAction(QStringLiteral("Creatie &beginbalans"));
    // Without NoRole, Qt on macOS may move an action to the application menu because of its text.
    for (QAction* a : {MnuAfsluiten, MnuRefresh, MnuOpenstaandeKlantenRekening, MnuOpenstaandeLeveranciersRekening,
                       MnuOproepen_vorige_verrichtingen, MnuKeuzeDiversDagboek, MnuAfpuntenWachtrekeningen,
                       MnuAfpuntenAlgemeneRekeningen, MnuCreatieBeginbalans})
        a->setMenuRole(QAction::NoRole);

    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    grdMaster = new QTableView(this);
    named(grdMaster, "grdMaster");
    grdMaster->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMaster->setMinimumWidth(230);
    masterModel_ = new ui::RecordsetModel(this);
    masterModel_->setErrorTitle(QStringLiteral("grdMaster"));

    TxtVolgnr = new QLineEdit(this);
    named(TxtVolgnr, "TxtVolgnr");
    TxtVolgnr->setMaxLength(10);
    TxtDatum = new QLineEdit(this);
    named(TxtDatum, "TxtDatum");
    LblBoekmaand = new QLabel(this);
    named(LblBoekmaand, "LblBoekmaand");
    // Both month labels stay hidden and serve as state. showCurrentEntry and CheckBoekingsDatum
    // write them, CmdOpslaan_Click reads the month back, and CmdVerwijderen_Click tests whether
    // the ID is empty.
    LblBoekmaand->setVisible(false);
    LblBoekmaandenID = new QLabel(this);
    named(LblBoekmaandenID, "LblBoekmaandenID");
    LblBoekmaandenID->setVisible(false);
    auto* frame3 = new QGroupBox(QStringLiteral("B o e k i n g s g e g e v e n s "), this);
    auto* g3 = new QGridLayout(frame3);
    g3->addWidget(new QLabel(QStringLiteral("Datum:"), frame3), 0, 0);
    g3->addWidget(TxtDatum, 0, 1);
    g3->addWidget(new QLabel(QStringLiteral("Volgnummer:"), frame3), 0, 2);
    g3->addWidget(TxtVolgnr, 0, 3);
    g3->setColumnStretch(4, 1);
    // The number stands right of the date, where Tab goes next.
    QWidget::setTabOrder(TxtDatum, TxtVolgnr);

    grdDetail = new QTableView(this);
    named(grdDetail, "grdDetail");
    // With all triggers on, an editable cell opens as soon as it becomes current. Keys therefore
    // mostly go through LineCellDelegate, and gridKey handles Tab and Enter only when no cell is
    // open.
    grdDetail->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdDetail->setMinimumHeight(220);
    // The grid is the delegate's parent, because setItemDelegate does not take ownership.
    grdDetail->setItemDelegate(new LineCellDelegate(grdDetail, CKostenplaats, [this](QWidget* e, int key) { return leaveEndCell(e, key); }));
    detailModel_ = new ui::RecordsetModel(this);
    detailModel_->setErrorTitle(QStringLiteral("grdDetail_BeforeColUpdate"));
    CmdKiesRekeningnr = new QPushButton(QStringLiteral("Kies rekeningnr (F6)"), this);
    named(CmdKiesRekeningnr, "CmdKiesRekeningnr");
    CmdKiesKostenplaats = new QPushButton(QStringLiteral("Kies kostenplaats (F6)"), this);
    named(CmdKiesKostenplaats, "CmdKiesKostenplaats");
    TxtVerschil = new QLabel(this);
    named(TxtVerschil, "TxtVerschil");
    TxtVerschil->setMinimumWidth(120);
    TxtVerschil->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TxtVerschil->setFrameShape(QFrame::Panel);
    TxtVerschil->setFrameShadow(QFrame::Sunken);
    auto* frame4 = new QGroupBox(QStringLiteral("V e r r i c h t i n g e n "), this);
    auto* v4 = new QVBoxLayout(frame4);
    v4->addWidget(grdDetail, 1);
    auto* h4 = new QHBoxLayout;
    h4->addWidget(CmdKiesRekeningnr);
    h4->addWidget(CmdKiesKostenplaats);
    h4->addStretch(1);
    h4->addWidget(new QLabel(QStringLiteral("Verschil:"), frame4));
    h4->addWidget(TxtVerschil);
    v4->addLayout(h4);

    LblInfo4 = new QLabel(this);
    named(LblInfo4, "LblInfo4");
    LblInfo4->setMinimumWidth(80);
    TxtNr = new QLineEdit(this);
    named(TxtNr, "TxtNr");
    TxtNr->setMaxLength(30);
    TxtNaam = new QLineEdit(this);
    named(TxtNaam, "TxtNaam");
    TxtNaam->setMaxLength(50);
    TxtNaam2 = new QLabel(this);
    named(TxtNaam2, "TxtNaam2");
    TxtAdres = new QLabel(this);
    named(TxtAdres, "TxtAdres");
    TxtWoonplaats = new QLabel(this);
    named(TxtWoonplaats, "TxtWoonplaats");
    LblID = new QLabel(this);
    named(LblID, "LblID");
    // Holds the ID of the party in the panel. Tegenboeken reads it back and refuses an empty or
    // zero value.
    LblID->setVisible(false);
    CmdKiesNr = new QPushButton(QStringLiteral("Kies nr (F6)"), this);
    named(CmdKiesNr, "CmdKiesNr");
    CmdKiesNaam = new QPushButton(QStringLiteral("Kies naam (F6)"), this);
    named(CmdKiesNaam, "CmdKiesNaam");
    CmdOproepenRekening = new QPushButton(QStringLiteral("Oproepen reken&ing"), this);
    named(CmdOproepenRekening, "CmdOproepenRekening");
    auto* frame1 = new QGroupBox(this);
    auto* g1 = new QGridLayout(frame1);
    g1->addWidget(LblInfo4, 0, 0);
    g1->addWidget(TxtNr, 0, 1);
    g1->addWidget(CmdKiesNr, 0, 2);
    g1->addWidget(TxtNaam, 1, 1);
    g1->addWidget(CmdKiesNaam, 1, 2);
    g1->addWidget(TxtNaam2, 2, 1);
    g1->addWidget(TxtAdres, 3, 1);
    g1->addWidget(TxtWoonplaats, 4, 1);
    g1->addWidget(CmdOproepenRekening, 4, 2);
    g1->setColumnStretch(1, 1);
    // The party fields stay grey and closed until switchParty has set the kind of party.
    for (QLineEdit* e : {TxtNr, TxtNaam}) {
        e->setEnabled(false);
        e->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192);"));
    }
    CmdKiesNr->setEnabled(false);
    CmdKiesNaam->setEnabled(false);

    CmdKies = new QPushButton(QStringLiteral("&Kies"), this);
    named(CmdKies, "CmdKies");
    CmdKies->setVisible(false);
    CmdNieuw = new QPushButton(QStringLiteral("&Nieuw"), this);
    named(CmdNieuw, "CmdNieuw");
    CmdVerwijderen = new QPushButton(QStringLiteral("&Verwijderen"), this);
    named(CmdVerwijderen, "CmdVerwijderen");
    CmdOpslaan = new QPushButton(QStringLiteral("O&pslaan"), this);
    named(CmdOpslaan, "CmdOpslaan");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {CmdKies, CmdNieuw, CmdVerwijderen, CmdOpslaan})
        buttons->addWidget(b);

    StatusBar1 = new QStatusBar(this);
    named(StatusBar1, "StatusBar1");

    auto* right = new QVBoxLayout;
    right->addWidget(frame3);
    right->addWidget(frame4, 1);
    right->addWidget(frame1);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addWidget(grdMaster, 1);
    body->addLayout(right, 4);
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(MenuBar1);
    outer->addLayout(body, 1);
    outer->addWidget(StatusBar1);

    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
    connect(MnuAfpuntenWachtrekeningen, &QAction::triggered, this, [] { financial::ShowAfpuntenWachtrekeningen(); });
    connect(MnuAfpuntenAlgemeneRekeningen, &QAction::triggered, this, [] { ui::showNew(new financial::FrmAfpunten); });
    // The source of the balances goes in as an argument, so the handler works with any function
    // that returns opening rows.
    connect(MnuCreatieBeginbalans, &QAction::triggered, this, [this] { MnuCreatieBeginbalans_Click(openingRows); });
    connect(MnuRefresh, &QAction::triggered, this, [this] { MnuRefresh_Click(); });
    connect(MnuZoekenOpDatum, &QAction::triggered, this, [this] { MnuZoekenOpDatum_Click(); });
    connect(MnuZoekenOpVolgnr, &QAction::triggered, this, [this] { MnuZoekenOpVolgnr_Click(); });
    connect(MnuOpenstaandeKlantenRekening, &QAction::triggered, this, [this] { MnuOpenstaandeKlantenRekening_Click(); });
    connect(MnuOpenstaandeLeveranciersRekening, &QAction::triggered, this, [this] { MnuOpenstaandeLeveranciersRekening_Click(); });
    connect(MnuOproepen_vorige_verrichtingen, &QAction::triggered, this, [this] { MnuOproepen_vorige_verrichtingen_Click(); });
    connect(MnuKeuzeDiversDagboek, &QAction::triggered, this, [this] { MnuKeuzeDiversDagboek_Click(); });
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });
    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdKiesNr, &QPushButton::clicked, this, [this] { CmdKiesNr_Click(); });
    connect(CmdKiesNaam, &QPushButton::clicked, this, [this] { CmdKiesNaam_Click(); });
    connect(CmdOproepenRekening, &QPushButton::clicked, this, [this] { CmdOproepenRekening_Click(); });
    // After a choice KiesRekeningnr has already given the grid the focus. Without one the focus is
    // still on the button and is put back here.
    connect(CmdKiesRekeningnr, &QPushButton::clicked, this, [this] {
        if (!KiesRekeningnr())
            grdDetail->setFocus();
    });
    connect(CmdKiesKostenplaats, &QPushButton::clicked, this, [this] {
        KiesKostenplaats();
        grdDetail->setFocus();
        // The cursor ends on the KostenplaatsCode cell of the same line, chosen or not. A grid
        // without a current cell reports row -1, which becomes 0.
        const QModelIndex i = grdDetail->currentIndex();
        if (grdDetail->model())
            grdDetail->setCurrentIndex(grdDetail->model()->index(std::max(0, i.row()), CKostenplaats));
    });
    connect(detailModel_, &ui::RecordsetModel::fieldEdited, this, [this](int row, const QString& field) {
        detailFieldEdited(row, field);
    });
    // textEdited fires for typing only, so the setText calls that load an entry do not mark the
    // header as changed.
    connect(TxtVolgnr, &QLineEdit::textEdited, this, [this] { headerDirty_ = true; });
    connect(TxtDatum, &QLineEdit::textEdited, this, [this] { headerDirty_ = true; });
    // textChanged also fires on setText, so setParty can set this flag too; eventFilter clears it
    // when the field gets the focus.
    connect(TxtNr, &QLineEdit::textChanged, this, [this] { nrChanged_ = true; });

    ui::dateField(TxtDatum, false, [this] { return TxtDatum_Validate(); });
    ui::onValidate(TxtNr, [this] { return TxtNr_Validate(); });
    ui::onKey(grdDetail, [this](int key, Qt::KeyboardModifiers mods) { return gridKey(key, mods); });
    // Installed after the grid's keys so it sees Tab first: a last line still empty is not
    // followed by another, the buttons come next.
    ui::tabLeavesAtEnds(grdDetail, [this](const QModelIndex& i) { return lineEnd(i); });
    for (QLineEdit* e : {TxtNaam, TxtNr}) {
        // F6 and Enter open the picker of the field they are pressed in. Afterwards the focus goes
        // to the grid whether or not a party was chosen.
        ui::onKey(e, [this, e](int key, Qt::KeyboardModifiers mods) {
            if (mods != Qt::NoModifier || (key != Qt::Key_F6 && key != Qt::Key_Return && key != Qt::Key_Enter))
                return false;
            if (e == TxtNaam)
                CmdKiesNaam_Click();
            else
                CmdKiesNr_Click();
            grdDetail_AfterUpdate();
            grdDetail->setFocus();
            return true;
        });
    }
    // Both are watched because focus events reach the table itself and mouse presses its viewport.
    grdDetail->installEventFilter(this);
    grdDetail->viewport()->installEventFilter(this);
    TxtDatum->installEventFilter(this);
    TxtNr->installEventFilter(this);
    TxtNaam->installEventFilter(this);
}

// Watches the grid and the header and party fields. Only a click below the last line is used up;
// other events still reach the form after their side effect here.
bool FrmDiversDagboek::eventFilter(QObject* o, QEvent* e)
{
    if (o == grdDetail->viewport() && e->type() == QEvent::MouseButtonPress) {
        // A click below the last line starts a new line, never the last one again.
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton && belowLastLine(me->position().toPoint())) {
            startNewLine();
            return true;
        }
    }
    if (o == grdDetail && e->type() == QEvent::FocusIn) {
        // The first line of an entry opens when the grid is entered.
        if (detailModel_->rowCount() == 0 && grdDetail->model() == detailModel_ && !mblnOproepen_vorige_facturen) {
            // Only a grid without lines gets one, so leaving the grid and coming back does not add
            // a second.
            addEmptyLine();
            grdDetail->setCurrentIndex(detailModel_->index(0, CNr));
        }
    } else if (o == TxtNr && e->type() == QEvent::FocusIn) {
        // From here TxtNr_Validate skips the lookup unless the text changes, so passing through
        // the field does not open the dialog again.
        nrChanged_ = false;
        if (!partyKind_.isEmpty())
            StatusBar1->showMessage(QStringLiteral("Geef het nummer in of druk op F6 / 'Kies nummer'"));
    } else if (o == TxtNaam && e->type() == QEvent::FocusIn) {
        StatusBar1->showMessage(QStringLiteral("Geef de eerste letters van de naam in en druk vervolgens op F6 / 'Kies naam'"));
    } else if ((o == TxtNr || o == TxtNaam) && e->type() == QEvent::FocusOut) {
        StatusBar1->clearMessage();
    }
    return ui::Form::eventFilter(o, e);
}

void FrmDiversDagboek::Form_Load() {}

// Loads the window once per showing. geactiveerd_ turns later activations into a no-op;
// Form_Unload and MnuKeuzeDiversDagboek_Click clear it to have the next call load again.
void FrmDiversDagboek::Form_Activate()
{
    if (geactiveerd_)
        return;
    setWindowTitle(QStringLiteral("Divers dagboek :  ") + core::g.gstrDossiernaam);
    if (mblnOproepen_vorige_facturen) {
        MnuOproepen_vorige_verrichtingen->setEnabled(false);
        MnuOpenstaandeKlantenRekening->setEnabled(false);
        MnuOpenstaandeLeveranciersRekening->setEnabled(false);
        CmdNieuw->setEnabled(false);
        CmdVerwijderen->setEnabled(false);
        CmdOpslaan->setEnabled(false);
        CmdKies->setVisible(true);
        mlngDiversDagboekMasterID = 0;
    }
    // Set before the database work, because closing a message box can activate the window again
    // and that must not start a second load.
    geactiveerd_ = true;
    try {
        db::Connection c(core::g.gstrConnection);
        ids_ = LookUpJournalIds(c);
        // SaveEntry and DeleteEntry both take these IDs, so a dossier that lacks one stops here,
        // before the entry list is loaded.
        if (!ids_.complete())
            throw db::Error(db::err::RowNotFound, QStringLiteral("Dagboek DWRK, DWRL of documenttype W ontbreekt"));
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    RefreshMaster();
}

// False keeps the window open. When it does close, clearing the flag makes the next showing load
// again.
bool FrmDiversDagboek::Form_Unload()
{
    if (!guard_.mayClose())
        return false;
    geactiveerd_ = false;
    return true;
}

void FrmDiversDagboek::bindMaster()
{
    masterModel_->setRecordset(master_, {{QStringLiteral("Datum"), QStringLiteral("Datum"), 1100 / kTwips},
                                         {QStringLiteral("Volgnr"), QStringLiteral("Volgnr"), 900 / kTwips}});
    // The grid is set up on the first call only; later calls replace just the recordset behind the
    // same model.
    if (grdMaster->model() != masterModel_)
        ui::setupGrid(grdMaster, masterModel_, [this](db::Bookmark b) { onMasterRowChanged(b); });
    // A whole date in view, whatever the font.
    grdMaster->setColumnWidth(0, std::max(1100 / kTwips, grdMaster->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000")) + 16));
    grdMaster->setColumnWidth(1, 900 / kTwips);
    grdMaster->setMinimumWidth(std::max(230, ui::gridWidthFor(grdMaster)));
}

// Must follow each assignment of a new set to detail_, as in RefreshDetail and CmdNieuw_Click.
// When only rows of the same set change, detailModel_->refresh() is enough.
void FrmDiversDagboek::bindDetail()
{
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    // The columns stand in the order of Col, whose values serve as column numbers for the cursor.
    // A change here must also be made there and in colOfField.
    QVector<ui::GridColumn> cols = {
        {QStringLiteral("Nr"), QStringLiteral("Nr"), 900 / kTwips, true},
        {QStringLiteral("Naam"), QStringLiteral("Naam / Omschrijving"), 3000 / kTwips, false},
        {QStringLiteral("Soort"), QStringLiteral(" "), 300 / kTwips, false},
        {QStringLiteral("Factuurnr"), QStringLiteral("Factuurnr"), 1000 / kTwips, false},
        {QStringLiteral("Debet"), QStringLiteral("Debet"), 1000 / kTwips, true, Qt::Alignment(right), core::g.gintDecimalen},
        {QStringLiteral("Credit"), QStringLiteral("Credit"), 1000 / kTwips, true, Qt::Alignment(right), core::g.gintDecimalen},
        {QStringLiteral("Info"), QStringLiteral("Info"), 2740 / kTwips, true},
        {QStringLiteral("KostenplaatsCode"), QStringLiteral("Kostenplaatscode"), 1200 / kTwips, true},
    };
    // A column at least as wide as its heading, also when the grid lays itself out again.
    for (ui::GridColumn& c : cols)
        c.width = std::max(c.width, grdDetail->horizontalHeader()->fontMetrics().horizontalAdvance(c.caption) + 16);
    // Noted before the recordset is replaced, since the grid can lose its current cell then. It is
    // restored at the end if that row still exists.
    const QModelIndex was = grdDetail->currentIndex();
    detailModel_->setRecordset(detail_, cols);
    if (grdDetail->model() != detailModel_) {
        ui::setupGrid(grdDetail, detailModel_);
        grdDetail->setSelectionBehavior(QAbstractItemView::SelectItems);
        grdDetail->setSelectionMode(QAbstractItemView::SingleSelection);
        // The row headers carry the new-line marker.
        detailModel_->setRowHeader([this](int row) { return isNewLine(row) ? QStringLiteral("*") : QString(); });
        grdDetail->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grdDetail->verticalHeader()->setFixedWidth(grdDetail->fontMetrics().horizontalAdvance(QStringLiteral("**")) + 12);
        grdDetail->verticalHeader()->show();
    }
    for (int i = 0; i < cols.size(); ++i)
        grdDetail->setColumnWidth(i, cols[i].width);
    // Every column in view at the opening size.
    grdDetail->setMinimumWidth(ui::gridWidthFor(grdDetail));
    if (was.isValid() && was.row() < detailModel_->rowCount())
        grdDetail->setCurrentIndex(detailModel_->index(was.row(), was.column()));
}

// Reloads the list and returns the window to a stored, unchanged entry on the first row. Typed
// input is dropped, so a caller with something to keep must ask guard_.mayClose() first, as
// MnuRefresh_Click does.
void FrmDiversDagboek::RefreshMaster()
{
    MnuZoeken->setEnabled(true);
    grdMaster->setEnabled(true);
    // While this is false, onMasterRowChanged ignores the row changes that binding causes. After a
    // database error it stays false, and RefreshDetail then does nothing either.
    masterGeladen_ = false;
    try {
        db::Connection c(core::g.gstrConnection);
        master_ = EntryList(c, dagboekenID_, core::g.gintBoekjaar, mblnOproepen_vorige_facturen);
        bindMaster();
        ui::selectFirstRow(grdMaster, master_);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("RefreshMaster"), e);
        return;
    }
    masterGeladen_ = true;
    // Must be false before RefreshDetail, which loads no stored lines for a new entry, and before
    // CmdNieuw_Click, which builds a new entry only when none is open.
    nieuw_ = false;
    headerDirty_ = false;
    detailDirty_ = false;
    voorgesteld_.clear();
    showCurrentEntry();
    RefreshDetail();
    // A journal without entries opens on a new one at once. The picking window only chooses, so it
    // stays empty.
    if (!mblnOproepen_vorige_facturen && master_.recordCount() == 0)
        CmdNieuw_Click();
}

// Copies the header of the current row of master_ to the fields, and empties them when there is no
// current row. The lines are loaded separately by RefreshDetail.
void FrmDiversDagboek::showCurrentEntry()
{
    loading_ = true;
    const bool row = master_.isOpen() && !master_.eof() && !master_.bof();
    TxtVolgnr->setText(row ? master_.value(QStringLiteral("Volgnr")).toString() : QString());
    TxtDatum->setText(row ? ui::formatDate(master_.value(QStringLiteral("Datum")).toDate()) : QString());
    LblBoekmaand->setText(row ? ui::formatMonth(master_.value(QStringLiteral("Boekmaand")).toDate()) : QString());
    LblBoekmaandenID->setText(row ? master_.value(QStringLiteral("BoekmaandenID")).toString() : QString());
    headerDirty_ = false;
    loading_ = false;
}

// Follows the grid cursor to another entry. Nothing happens while the list is loading, while a new
// entry is open, or for a bookmark the set does not have.
void FrmDiversDagboek::onMasterRowChanged(db::Bookmark b)
{
    if (!masterGeladen_ || nieuw_ || !master_.hasBookmark(b))
        return;
    // Moving to another entry would drop what was typed in this one.
    if ((headerDirty_ || detailDirty_) && master_.bookmark() != b && !guard_.mayClose()) {
        // The cursor goes back to the entry still on screen. Its signals are blocked so that this
        // move does not call this method again and repeat the question.
        grdMaster->selectionModel()->blockSignals(true);
        const int row = masterModel_->rowOf(master_.bookmark());
        grdMaster->setCurrentIndex(masterModel_->index(row, 0));
        grdMaster->selectionModel()->blockSignals(false);
        return;
    }
    // The set moves first, because showCurrentEntry and RefreshDetail both read its current row.
    master_.setBookmark(b);
    showCurrentEntry();
    RefreshDetail();
}

void FrmDiversDagboek::RefreshDetail()
{
    if (!masterGeladen_)
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        // Stays 0 for a new entry and for a list without a current row, where there is no stored
        // entry to read lines from.
        qint32 key = 0;
        if (!nieuw_ && master_.isOpen() && !master_.eof() && !master_.bof())
            key = qint32(amountOf(master_.value(QStringLiteral("DiversDagboekMasterID"))));
        detail_ = Rs(c, key);
        if (detail_.recordCount() > 0)
            detail_.moveFirst();
    } catch (const db::Error& e) {
        // Returning here leaves the dirty flag and the difference as they were and skips the
        // binding.
        ui::showError(QStringLiteral("RefreshDetail"), e);
        return;
    }
    detailDirty_ = false;
    TxtVerschil->clear();
    bindDetail();
}

// Switches to an unsaved entry with a proposed number, a date and no lines. Called again while a
// new entry is open, it only returns the focus to the date, so typed lines are kept.
void FrmDiversDagboek::CmdNieuw_Click()
{
    if (!nieuw_) {
        nieuw_ = true;
        const qint32 proposed = ProposedNumber(master_);
        if (core::g.gblnBoekjaarAfgesloten) {
            ui::msgBox(QStringLiteral("Het huidig boekjaar is reeds afgesloten"), ui::Buttons::OK, ui::Icon::Critical,
                       QStringLiteral("Nieuw"));
        } else {
            loading_ = true;
            // SaveEntry gets this proposal next to the text of the field, so it can see whether
            // the number was changed.
            voorgesteld_ = QString::number(proposed);
            TxtVolgnr->setText(voorgesteld_);
            // gdteDatum is proposed when it is valid, otherwise today.
            TxtDatum->setText(ui::formatDate(core::g.gdteDatum.isValid() ? core::g.gdteDatum : QDate::currentDate()));
            LblBoekmaand->clear();
            LblBoekmaandenID->clear();
            loading_ = false;
            // List and search are closed while the entry is new, since moving to another row would
            // lose it. RefreshMaster opens them again.
            MnuZoeken->setEnabled(false);
            grdMaster->setEnabled(false);
            detail_ = NewLineSet();
            detailDirty_ = false;
            TxtVerschil->clear();
            bindDetail();
        }
    }
    ui::focusProposed(TxtDatum);
}

// Finds the book month of the date typed and keeps its text and ID in the hidden labels. It shows
// the message of a failed check itself, so callers need only the result.
bool FrmDiversDagboek::CheckBoekingsDatum()
{
    const QDate d = ui::parseDate(TxtDatum->text());
    if (!d.isValid()) {
        LblBoekmaandenID->clear();
        return false;
    }
    // The check works on whole months, so 15 March is looked up as 1 March.
    const QDate m(d.year(), d.month(), 1);
    LblBoekmaand->setText(ui::formatMonth(m));
    const engine::MonthCheck check = engine::CheckBoekmaand(engine::DossierContext::fromProgramState(), m, !nieuw_);
    // Only a month outside the year empties the ID. In the other states it is filled in, even when
    // ok() is false and the message below appears.
    if (check.state == engine::MonthState::NotInYear)
        LblBoekmaandenID->clear();
    else
        LblBoekmaandenID->setText(QString::number(check.boekmaandenID));
    if (!check.ok())
        ui::msgBox(check.message(), ui::Buttons::OK, ui::Icon::Critical, check.title());
    return check.ok();
}

// A text that is no date returns false without a message from this method. A valid date must also
// pass the month check, which does show one.
bool FrmDiversDagboek::TxtDatum_Validate()
{
    if (!ui::parseDate(TxtDatum->text()).isValid())
        return false;
    return CheckBoekingsDatum();
}

// Gathers header and lines in an Entry and leaves the checks and the posting to SaveEntry. A
// refused or failed save returns false and keeps the input on screen.
bool FrmDiversDagboek::CmdOpslaan_Click()
{
    if (mblnOproepen_vorige_facturen)
        return false;
    Entry e;
    e.nieuw = nieuw_;
    e.dagboekenID = dagboekenID_;
    if (!nieuw_) {
        if (!master_.isOpen() || master_.eof() || master_.bof())
            return false;
        e.masterID = qint32(amountOf(master_.value(QStringLiteral("DiversDagboekMasterID"))));
    }
    e.volgnr = TxtVolgnr->text();
    e.voorgesteld = nieuw_ ? voorgesteld_ : QString();
    e.datum = TxtDatum->text();
    // The month shown counts only while it is the month of the date shown.
    const QDate shown = ui::parseMonth(LblBoekmaand->text());
    const QDate d = ui::parseDate(TxtDatum->text());
    // With February still in the label and a date in March, boekmaand becomes a null date instead
    // of the old month.
    e.boekmaand = d.isValid() && shown == QDate(d.year(), d.month(), 1) ? shown : QDate();
    e.lines = detail_;
    try {
        const SaveResult r = SaveEntry(engine::DossierContext::fromProgramState(), e, ids_);
        // Refreshed before the outcome is looked at, and again in the catch, so the grid shows the
        // lines as they stand after SaveEntry, whatever the result.
        detailModel_->refresh();
        if (r.toonVerschil)
            TxtVerschil->setText(core::AmountText(r.verschil.toDouble()));
        showMeldingen(r.meldingen);
        if (r.outcome != Outcome::Saved) {
            if (r.focusLijnen)
                grdDetail->setFocus();
            return false;
        }
        // The reload ends on the first row, so the saved entry has to be found again by its ID
        // afterwards.
        RefreshMaster();
        selectMasterID(r.masterID);
        grdMaster->setFocus();
        return true;
    } catch (const db::Error& err) {
        detailModel_->refresh();
        ui::showError(QStringLiteral("CmdOpslaan_Click"), err);
        return false;
    }
}

// Makes the entry with this ID current in the set and in the grid. The header and lines are loaded
// explicitly, so the result does not depend on whether the grid reports a row change.
void FrmDiversDagboek::selectMasterID(qint32 id)
{
    if (master_.recordCount() == 0)
        return;
    SearchFromFirst(master_, QStringLiteral("DiversDagboekMasterID = %1").arg(id));
    const int row = masterModel_->rowOf(master_.bookmark());
    ui::selectGridRow(grdMaster, masterModel_, master_, row);
    showCurrentEntry();
    RefreshDetail();
}

void FrmDiversDagboek::CmdVerwijderen_Click()
{
    if (nieuw_ || mblnOproepen_vorige_facturen)
        return;
    // The month is asked for only while the year is open. With a closed year the code goes on to
    // DeleteEntry, whose messages are shown below.
    if (!core::g.gblnBoekjaarAfgesloten && LblBoekmaandenID->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Onvoldoende gegevens om verrichting op te verwijderen"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Opslaan"));
        return;
    }
    if (!master_.isOpen() || master_.eof() || master_.bof())
        return;
    const qint32 id = qint32(amountOf(master_.value(QStringLiteral("DiversDagboekMasterID"))));
    // The entry shown afterwards: the one directly above it.
    qint32 above = 0;
    const int pos = master_.absolutePosition();
    // The position counts from 1 and the vector from 0, so for position 3 the entry above is
    // rows[1]. On the first row above stays 0 and no entry is selected afterwards.
    if (pos > 1) {
        const QVector<db::Bookmark> rows = master_.bookmarks();
        above = qint32(amountOf(master_.valueAt(rows[pos - 2], master_.fieldIndex(QStringLiteral("DiversDagboekMasterID")))));
    }
    // DeleteEntry receives this as a callback. An edited header refuses the deletion without
    // asking; otherwise the question has its second button as default, so a quick Enter does not
    // confirm it.
    auto confirm = [this, id] {
        if (headerDirty_) {
            ui::msgBox(QStringLiteral("Verwijderen is enkel mogelijk indien er nog geen wijzigingen zijn aangebracht "),
                       ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Verwijderen uittreksel"));
            return false;
        }
        db::Connection c(core::g.gstrConnection);
        return ui::msgBox(DeleteQuestion(c, id), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Verwijderen"),
                          ui::DefaultButton::Second)
            == ui::Answer::Yes;
    };
    try {
        const DeleteResult r = DeleteEntry(engine::DossierContext::fromProgramState(), id, ids_, confirm);
        showMeldingen(r.meldingen);
        // An entry that has disappeared reloads the list even when deleted() is false, so that it
        // does not stay on screen.
        if (r.verdwenen)
            RefreshMaster();
        if (!r.deleted())
            return;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
        RefreshMaster();
        return;
    }
    RefreshMaster();
    // RefreshMaster opens a new entry when the list has become empty, and that one must not be
    // replaced by a search for the row above.
    if (above && !nieuw_)
        selectMasterID(above);
}

// Leaves the ID in the member that pickVorigeVerrichting reads after the window closes. Without a
// current row an error is shown, the ID stays 0 and the picker returns nothing.
void FrmDiversDagboek::CmdKies_Click()
{
    if (!master_.isOpen() || master_.eof() || master_.bof()) {
        ui::showError(QStringLiteral("CmdKies_Click"), db::Error(db::err::NoCurrentRecord,
                                                                 QStringLiteral("Er is geen verrichting gekozen")));
    } else {
        mlngDiversDagboekMasterID = qint32(amountOf(master_.value(QStringLiteral("DiversDagboekMasterID"))));
    }
    close();
}

void FrmDiversDagboek::MnuRefresh_Click()
{
    if (!guard_.mayClose())
        return;
    RefreshMaster();
}

void FrmDiversDagboek::MnuZoekenOpDatum_Click()
{
    const std::optional<QString> a =
        ui::inputBox(QStringLiteral("Op te zoeken datum (formaat DD-MM-JJJJ):"), QStringLiteral("  Zoeken"));
    // A cancelled box and an empty answer both end the search.
    if (!a || a->isEmpty())
        return;
    const std::optional<QString> crit = DateCriterion(*a);
    if (!crit)
        return;
    try {
        // The search moves the cursor of the set, and the bookmark found there gives the row for
        // the grid.
        SearchFromFirst(master_, *crit);
        ui::selectGridRow(grdMaster, masterModel_, master_, masterModel_->rowOf(master_.bookmark()));
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("MnuZoekenOpDatum_Click"), e);
    }
}

void FrmDiversDagboek::MnuZoekenOpVolgnr_Click()
{
    const std::optional<QString> a = ui::inputBox(QStringLiteral("Op te zoeken Volgnr:"), QStringLiteral("  Zoeken"));
    if (!a || a->isEmpty())
        return;
    const std::optional<QString> crit = NumberCriterion(*a);
    if (!crit)
        return;
    try {
        // Takes the same path as the search by date, with a criterion on the number.
        SearchFromFirst(master_, *crit);
        ui::selectGridRow(grdMaster, masterModel_, master_, masterModel_->rowOf(master_.bookmark()));
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("MnuZoekenOpVolgnr"), e);
    }
}

void FrmDiversDagboek::MnuKeuzeDiversDagboek_Click()
{
    // Another journal replaces the list and the lines, so unsaved input has to be dealt with
    // first.
    if (!guard_.mayClose())
        return;
    FrmDiversDagboekKeuze k;
    ui::showModal(&k);
    // 0 means that no journal was chosen. The current one then stays, and the window is loaded
    // again all the same.
    if (k.GetDagboekenID() != 0) {
        dagboekenID_ = k.GetDagboekenID();
        dagboekenCode_ = k.GetCode();
    }
    // Cleared so that Form_Activate does its full load again, now for the journal in dagboekenID_.
    geactiveerd_ = false;
    Form_Activate();
}

// The grid

QVector<db::Bookmark> FrmDiversDagboek::detailRows() const
{
    return detail_.bookmarks();
}

// Moves the cursor of detail_ to the line in this grid row. value, setValue and deleteCurrent work
// on the set's current row, so this must come before them. On false the cursor has not moved and
// the caller must not write.
bool FrmDiversDagboek::currentLine(int row)
{
    const db::Bookmark b = detailModel_->bookmarkAt(row);
    if (b < 0 || !detail_.hasBookmark(b))
        return false;
    detail_.setBookmark(b);
    return true;
}

// The update completes the added line, and the refresh makes the model count it. The grid cursor
// does not move; callers set it themselves.
void FrmDiversDagboek::addEmptyLine()
{
    detail_.addNew();
    detail_.update();
    detailModel_->refresh();
}

// True only for the last row, and only while these fields are all empty. A chosen account or an
// Info text is enough to make it an ordinary line.
bool FrmDiversDagboek::isNewLine(int row) const
{
    const int n = detailModel_->rowCount();
    if (row != n - 1)
        return false;
    const db::Bookmark b = detailModel_->bookmarkAt(row);
    if (b < 0 || !detail_.hasBookmark(b))
        return false;
    for (int f : {f::Nr, f::ID, f::Debet, f::Credit, f::Info, f::KostenplaatsCode})
        if (!emptyOrNull(detail_.valueAt(b, f)))
            return false;
    return true;
}

bool FrmDiversDagboek::belowLastLine(const QPoint& p) const
{
    // The space right of the columns has no index either, so the height is compared as well. With
    // a last row at 60 that is 20 high, a click counts from 80 on; without rows it counts from 0.
    if (grdDetail->model() != detailModel_ || grdDetail->indexAt(p).isValid())
        return false;
    const int n = detailModel_->rowCount();
    const int bottom = n == 0 ? 0 : grdDetail->rowViewportPosition(n - 1) + grdDetail->rowHeight(n - 1);
    return p.y() >= bottom;
}

void FrmDiversDagboek::startNewLine()
{
    if (mblnOproepen_vorige_facturen || grdDetail->model() != detailModel_ || !grdDetail->isEnabled())
        return;
    // An open cell is committed first, as leaving it by a click does.
    grdDetail->setFocus(Qt::MouseFocusReason);
    // If a cell is still open after the focus change, no line is added and the cursor stays with
    // that cell.
    if (editing(grdDetail))
        return;
    const int n = detailModel_->rowCount();
    // An empty last line is used again, so repeated clicks do not pile up blank lines.
    if (n == 0 || !isNewLine(n - 1))
        addEmptyLine();
    grdDetail->setCurrentIndex(detailModel_->index(detailModel_->rowCount() - 1, CNr));
    grdDetail->scrollToBottom();
}

// Tells the Tab handling where the grid ends. Last is the KostenplaatsCode cell of an empty last
// line only; on a filled last line that cell counts as inside, so Tab can add a line. First is the
// Nr cell of the top row.
ui::CellEnd FrmDiversDagboek::lineEnd(const QModelIndex& i) const
{
    if (grdDetail->model() != detailModel_)
        return ui::modelEnd(grdDetail, i);
    if (!i.isValid())
        return ui::CellEnd::Inside;
    if (i.column() == CKostenplaats && isNewLine(i.row()))
        return ui::CellEnd::Last;
    return i.row() == 0 && i.column() == CNr ? ui::CellEnd::First : ui::CellEnd::Inside;
}

// Leaves the editor in an end cell in a fixed order: commit the value, stop if it was refused,
// close the editor, then move. False is returned only for Shift+Tab outside the first cell, which
// the delegate then handles as usual.
bool FrmDiversDagboek::leaveEndCell(QWidget* editor, int key)
{
    const bool forward = key != Qt::Key_Backtab;
    QAbstractItemDelegate* d = grdDetail->itemDelegate();
    const QModelIndex i = grdDetail->currentIndex();
    if (!forward && lineEnd(i) != ui::CellEnd::First)
        return false;
    // commitData writes to the model, whose fieldEdited signal runs detailFieldEdited before the
    // call returns. That method sets this flag when it refuses a code, so the flag must be reset
    // just before.
    cellRefused_ = false;
    emit d->commitData(editor);
    if (cellRefused_)
        return true;                        // the cursor stays in the cell
    // NoHint keeps the view from opening a neighbouring cell; the cursor is set below instead.
    emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
    // lineEnd is asked after the commit, because a code typed just now makes the line no longer
    // empty. Enter does not leave the grid here: on an empty last line it adds another.
    if (!forward || (key == Qt::Key_Tab && lineEnd(i) == ui::CellEnd::Last)) {
        ui::leaveCells(grdDetail, forward);
        return true;
    }
    grdDetail_AfterUpdate();
    const QModelIndex now = grdDetail->currentIndex();
    // grdDetail_AfterUpdate moves the cursor only when it adds a line. If the row is still the
    // same, there is a line below, and its Nr cell is next.
    if (i.isValid() && now.isValid() && now.row() == i.row() && i.row() + 1 < detailModel_->rowCount())
        grdDetail->setCurrentIndex(detailModel_->index(i.row() + 1, CNr));
    return true;
}

void FrmDiversDagboek::showVerschil()
{
    const Totals t = TotalDetail(detail_, core::g.gintDecimalen);
    TxtVerschil->setText(core::AmountText(t.verschil().toDouble()));
}

// Shows the new difference and makes sure there is a line to go on to. With three rows and the
// cursor on index 2, a fourth is added and its Nr cell becomes current; on index 0 or 1 the cursor
// stays. No current cell counts as being at the end.
void FrmDiversDagboek::grdDetail_AfterUpdate()
{
    showVerschil();
    const QModelIndex i = grdDetail->currentIndex();
    const int n = detailModel_->rowCount();
    if (n == 0 || !i.isValid() || i.row() == n - 1) {
        addEmptyLine();
        grdDetail->setCurrentIndex(detailModel_->index(detailModel_->rowCount() - 1, CNr));
    }
}

// Runs once an edited value is in the set, then checks it and fills the fields that depend on it.
// Nr and KostenplaatsCode are looked up and stored together with their ID; a code that is not
// found is replaced by the one the line had. Amounts are rounded to the decimals of the dossier.
void FrmDiversDagboek::detailFieldEdited(int row, const QString& field)
{
    if (!currentLine(row))
        return;
    detailDirty_ = true;
    const int dec = core::g.gintDecimalen;
    const int col = colOfField(field);
    // The line's cells read the set itself: a repaint shows what changed.
    auto refreshRow = [&] {
        grdDetail->viewport()->update();
        grdDetail->verticalHeader()->viewport()->update();
    };
    // The grid moves on after the cell closes; the cursor goes where the line needs it then.
    auto cursorTo = [&](int column) {
        // An editor still being committed is the view's to close; moving the cursor under it
        // would close it twice.
        if (!editing(grdDetail))
            grdDetail->setCurrentIndex(detailModel_->index(row, column));
        // The row is tested again when the timer fires, as lines may be gone by then. With the
        // grid as context, the call is dropped if the grid no longer exists.
        QTimer::singleShot(0, grdDetail, [this, row, column] {
            if (row < detailModel_->rowCount())
                grdDetail->setCurrentIndex(detailModel_->index(row, column));
        });
    };
    if (col == CNr) {
        const QString typed = detail_.value(f::Nr).toString().trimmed();
        const QString nr = core::Padr(typed, core::g.gintLengteRekeningnr, QStringLiteral("0"));
        try {
            db::Connection c(core::g.gstrConnection);
            // An R line whose number was wiped does not stop here. It falls through to the code
            // below, which gives it back the number of its account.
            if (typed.isEmpty() && detail_.value(f::Categorie).toString() != QLatin1String("R")) {
                // Nothing typed on a line without an account: nothing to look up.
                detail_.setValue(f::Nr, detail_.originalValue(QStringLiteral("Nr")));
                detail_.update();
                return;
            }
            db::Recordset a = c.query(QStringLiteral("SELECT RekeningenID, Omschrijving FROM Rekeningen WHERE Rekeningnr = ?"), {nr});
            // Empty text is padded to zeros as well, so it is refused even if an account with that
            // number exists.
            if (!typed.isEmpty() && !a.eof()) {
                // A line that came from a party becomes a plain account line here. ID, Nr and Naam
                // change together so that they keep describing the same account.
                detail_.setValue(f::Categorie, "R");
                detail_.setValue(f::ID, a.value(0));
                detail_.setValue(f::Nr, nr);
                detail_.setValue(f::Naam, a.value(1).toString().left(50));
                detail_.update();
                refreshRow();
                cursorTo(CDebet);
                return;
            }
            // The cell goes back to the account the line holds.
            const db::Value own = detail_.value(f::ID);
            const QString cat = detail_.value(f::Categorie).toString();
            QString back;
            // An R line finds its number again through its ID. K and L lines hold a party, not an
            // account, so they return to their original Nr; any other line gets an empty one.
            if (cat == QLatin1String("R") && !emptyOrNull(own))
                back = c.scalar(QStringLiteral("SELECT Rekeningnr FROM Rekeningen WHERE RekeningenID = ?"), {own}).toString();
            else if (cat == QLatin1String("K") || cat == QLatin1String("L"))
                back = detail_.originalValue(QStringLiteral("Nr")).toString();
            // Restored before the message opens, so the refused number is no longer in the line
            // while it is shown.
            detail_.setValue(f::Nr, back);
            detail_.update();
            refreshRow();
            ui::notDefined(QStringLiteral("Rekeningnummer"));
            cursorTo(CNr);
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("Rekeningnr_Validate"), e);
        }
        return;
    }
    if (col == CDebet || col == CCredit) {
        const int fld = col == CDebet ? f::Debet : f::Credit;
        const double x = amountOf(detail_.value(fld));
        detail_.setValue(fld, roundedAmount(x, dec));
        // An empty Info takes over the last one typed in this window once Credit is edited. An
        // Info already filled in is kept, and editing Debet copies nothing.
        if (col == CCredit && emptyOrNull(detail_.value(f::Info)) && !mstrVorigeInfo.isEmpty())
            detail_.setValue(f::Info, mstrVorigeInfo);
        detail_.update();
        refreshRow();
        if (x < 0) {
            ui::msgBox(QStringLiteral("Enkel een positief bedrag is toegelaten"), ui::Buttons::OK, ui::Icon::Critical,
                       col == CDebet ? QStringLiteral("Debet") : QStringLiteral("Credit"));
            cursorTo(col);
        }
        showVerschil();
        return;
    }
    if (col == CInfo) {
        // Emptying an Info stores an empty text here too, which ends the copying to later lines.
        mstrVorigeInfo = detail_.value(f::Info).toString();
        return;
    }
    if (col == CKostenplaats) {
        // Codes are looked up and stored in upper case, so ab1 is treated as AB1.
        const QString code = detail_.value(f::KostenplaatsCode).toString().trimmed().toUpper();
        // An empty code is allowed and removes the cost centre from the line, ID included.
        if (code.isEmpty()) {
            detail_.setValue(f::KostenplaatsenID, db::Value());
            detail_.setValue(f::KostenplaatsCode, db::Value());
            detail_.update();
            refreshRow();
            return;
        }
        try {
            db::Connection c(core::g.gstrConnection);
            const db::Value id = c.scalar(QStringLiteral("SELECT KostenplaatsenID FROM Kostenplaatsen WHERE KostenplaatsCode = ?"), {code});
            if (id.isNullOrEmpty()) {
                // The edit changed only the code, so the ID is still that of the earlier cost
                // centre and leads back to its code. A line without an ID gets a null code.
                const db::Value own = detail_.value(f::KostenplaatsenID);
                detail_.setValue(f::KostenplaatsCode,
                                 emptyOrNull(own) ? db::Value()
                                                  : c.scalar(QStringLiteral("SELECT KostenplaatsCode FROM Kostenplaatsen "
                                                                            "WHERE KostenplaatsenID = ?"),
                                                             {own}));
                detail_.update();
                refreshRow();
                // Read by leaveEndCell as soon as the commit returns; it then keeps the cursor in
                // this cell instead of going on.
                cellRefused_ = true;
                ui::notDefined(QStringLiteral("Kostenplaats"));
                cursorTo(CKostenplaats);
                return;
            }
            detail_.setValue(f::KostenplaatsenID, id);
            detail_.setValue(f::KostenplaatsCode, code);
            detail_.update();
            refreshRow();
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("Kostenplaats_Validate"), e);
        }
    }
}

// Handles the keys of the grid; true means the key is used up. F3 inserts a line, F6 opens the
// picker that fits the column, Tab and Enter walk along the line, and Delete removes it.
bool FrmDiversDagboek::gridKey(int key, Qt::KeyboardModifiers mods)
{
    const QModelIndex i = grdDetail->currentIndex();
    if (mods == Qt::NoModifier && key == Qt::Key_F3) {
        const int n = detailModel_->rowCount();
        if (i.isValid() && i.row() < n) {
            // InsertDetail gets the position counted from 1 while grid rows count from 0, so row 2
            // is passed as 3. The cursor returns to the same row number afterwards.
            InsertDetail(detail_, i.row() + 1);
            detailDirty_ = true;
            detailModel_->refresh();
            grdDetail->setCurrentIndex(detailModel_->index(i.row(), CNr));
        }
        return true;
    }
    if (mods == Qt::NoModifier && key == Qt::Key_F6) {
        // Without a current cell the column is -1, so neither picker opens and the key is passed
        // on.
        if (i.column() == CNr) {
            // The row is read again after the choice, because KiesRekeningnr may have added a line
            // and moved the cursor.
            if (KiesRekeningnr())
                grdDetail->setCurrentIndex(detailModel_->index(std::max(0, grdDetail->currentIndex().row()), CDebet));
            return true;
        }
        if (i.column() == CKostenplaats) {
            KiesKostenplaats();
            return true;
        }
        return false;
    }
    if ((key == Qt::Key_Tab && mods == Qt::NoModifier) || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // While a cell is open, LineCellDelegate handles these keys, so they must get through.
        if (editing(grdDetail))
            return false;
        // Does the same end-of-line step as leaveEndCell, for a cell that has no editor open.
        if (!i.isValid() || i.column() == CKostenplaats) {
            grdDetail_AfterUpdate();
            const QModelIndex now = grdDetail->currentIndex();
            if (now.isValid() && now.row() == i.row() && i.row() + 1 < detailModel_->rowCount())
                grdDetail->setCurrentIndex(detailModel_->index(i.row() + 1, CNr));
            return true;
        }
        if (key != Qt::Key_Tab) {
            // Enter moves on as Tab does.
            grdDetail->setCurrentIndex(detailModel_->index(i.row(), std::min(int(CKostenplaats), i.column() + 1)));
            return true;
        }
        // Within a line, Tab is left to the normal cell navigation of the table.
        return false;
    }
    // Deletes the whole line, so it works only when no cell is open; inside an editor the key
    // still deletes text.
    if (mods == Qt::NoModifier && key == Qt::Key_Delete && !editing(grdDetail)) {
        if (!i.isValid() || !currentLine(i.row()))
            return false;
        detail_.deleteCurrent();
        detailDirty_ = true;
        detailModel_->refresh();
        showVerschil();
        // The cursor goes to the line that moved up, or to the new last one. After deleting index
        // 2 of three lines it stands on index 1.
        if (detailModel_->rowCount() > 0)
            grdDetail->setCurrentIndex(detailModel_->index(std::min(i.row(), detailModel_->rowCount() - 1), CNr));
        return true;
    }
    return false;
}

// Puts a chosen account in the current line and returns true only then. On a cancelled choice or a
// database error it returns false, which callers take as a sign to leave the cursor where it is.
bool FrmDiversDagboek::KiesRekeningnr()
{
    try {
        const QModelIndex i = grdDetail->currentIndex();
        QString start;
        if (i.isValid() && currentLine(i.row()))
            start = detail_.value(f::Nr).toString();
        const std::optional<masterdata::AccountChoice> a = masterdata::pickAccount({start, true});
        if (!a)
            return false;
        // An entry without lines gets one for the choice, but only after something was chosen, so
        // cancelling leaves no blank line.
        if (detailModel_->rowCount() == 0)
            addEmptyLine();
        const int row = i.isValid() && i.row() < detailModel_->rowCount() ? i.row() : 0;
        // Adding a line moves the cursor of the set, and the dialog has run in between, so the
        // line is made current again before it is written.
        currentLine(row);
        detail_.setValue(f::Categorie, "R");
        detail_.setValue(f::Nr, a->Rekeningnr);
        detail_.setValue(f::ID, db::Value(a->RekeningenID));
        detail_.setValue(f::Naam, a->Omschrijving.left(50));
        detail_.update();
        detailDirty_ = true;
        detailModel_->refresh();
        grdDetail->setFocus();
        grdDetail->setCurrentIndex(detailModel_->index(row, CNr));
        return true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("KiesRekeningnr"), e);
        return false;
    }
}

bool FrmDiversDagboek::KiesKostenplaats()
{
    try {
        const QModelIndex i = grdDetail->currentIndex();
        // Unlike KiesRekeningnr this adds no line: a cost centre can only go on one that exists.
        if (!i.isValid() || !currentLine(i.row()))
            return false;
        const std::optional<KostenplaatsKeuze> k = pickKostenplaats({detail_.value(f::KostenplaatsCode).toString()});
        if (!k)
            return false;
        // Events can run while the modal window is open, so the set is put back on the line before
        // writing.
        currentLine(i.row());
        detail_.setValue(f::KostenplaatsenID, db::Value(k->id));
        detail_.setValue(f::KostenplaatsCode, k->code);
        detail_.update();
        detailDirty_ = true;
        detailModel_->refresh();
        return true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("KiesKostenplaats"), e);
        return false;
    }
}

// The party panel

void FrmDiversDagboek::switchParty(const QString& kind)
{
    LblID->clear();
    // K gives the customer caption and any other value the supplier one; the two menu handlers
    // pass K or L.
    LblInfo4->setText(kind == QLatin1String("K") ? QStringLiteral("Klant:") : QStringLiteral("Leverancier:"));
    for (QLineEdit* e : {TxtNaam, TxtNr}) {
        e->setEnabled(true);
        e->setStyleSheet(QStringLiteral("background-color: white;"));
    }
    CmdKiesNaam->setEnabled(true);
    CmdKiesNr->setEnabled(true);
    // While this is empty, the pick buttons, TxtNr_Validate and CmdOproepenRekening_Click do
    // nothing.
    partyKind_ = kind;
    clearParty();
    TxtNaam->setFocus();
}

void FrmDiversDagboek::clearParty()
{
    LblID->clear();
    TxtNaam->clear();
    // Blocked so that emptying the field does not set nrChanged_, which would make TxtNr_Validate
    // read an empty number.
    TxtNr->blockSignals(true);
    TxtNr->clear();
    TxtNr->blockSignals(false);
    TxtNaam2->clear();
    TxtAdres->clear();
    TxtWoonplaats->clear();
}

// Fills the panel but opens nothing. The callers run Tegenboeken afterwards, which takes the party
// from these widgets, so they must be filled first.
void FrmDiversDagboek::setParty(qint32 id, const QString& nr, const QString& naam, const QString& naam2, const QString& adres,
                                const QString& woonplaats)
{
    LblID->setText(QString::number(id));
    TxtNaam->setText(naam);
    TxtNaam2->setText(naam2);
    TxtNr->setText(nr);
    TxtAdres->setText(adres);
    TxtWoonplaats->setText(woonplaats);
}

void FrmDiversDagboek::MnuOpenstaandeKlantenRekening_Click() { switchParty(QStringLiteral("K")); }
void FrmDiversDagboek::MnuOpenstaandeLeveranciersRekening_Click() { switchParty(QStringLiteral("L")); }

void FrmDiversDagboek::CmdKiesNaam_Click()
{
    if (partyKind_ == QLatin1String("K")) {
        const auto k = parties::pickKlant({2, TxtNaam->text()});
        // A cancelled picker and an ID of 0 both leave the panel unchanged. A chosen party goes
        // straight on to its open items.
        if (k && k->gs_KlantenID) {
            setParty(k->gs_KlantenID, QString::number(k->gs_Refnr), k->gs_Naam, k->gs_Naam2, k->gs_Adres, k->gs_Woonplaats);
            Tegenboeken();
        }
    } else if (partyKind_ == QLatin1String("L")) {
        const auto l = parties::pickLeverancier({2, TxtNaam->text()});
        if (l && l->gs_LeveranciersID) {
            setParty(l->gs_LeveranciersID, QString::number(l->gs_Refnr), l->gs_Naam, l->gs_Naam2, l->gs_Adres, l->gs_Woonplaats);
            Tegenboeken();
        }
    }
}

void FrmDiversDagboek::CmdKiesNr_Click()
{
    if (partyKind_ == QLatin1String("K")) {
        // The picker gets an empty text here, so what stands in TxtNr plays no part in the choice.
        const auto k = parties::pickKlant({1, QString()});
        if (k && k->gs_KlantenID) {
            setParty(k->gs_KlantenID, QString::number(k->gs_Refnr), k->gs_Naam, k->gs_Naam2, k->gs_Adres, k->gs_Woonplaats);
            Tegenboeken();
        }
    } else if (partyKind_ == QLatin1String("L")) {
        const auto l = parties::pickLeverancier({1, QString()});
        if (l && l->gs_LeveranciersID) {
            setParty(l->gs_LeveranciersID, QString::number(l->gs_Refnr), l->gs_Naam, l->gs_Naam2, l->gs_Adres, l->gs_Woonplaats);
            Tegenboeken();
        }
    }
}

void FrmDiversDagboek::CmdOproepenRekening_Click()
{
    // Calls up the open items again for the party already in the panel, without a new choice.
    if (!partyKind_.isEmpty())
        Tegenboeken();
}

// Looks up a changed number, fills the panel and goes straight on to the open items. The result is
// false when no party has the number or when Tegenboeken took nothing over. Text that is not a
// number and database errors show a message and return true.
bool FrmDiversDagboek::TxtNr_Validate()
{
    if (!nrChanged_ || partyKind_.isEmpty())
        return true;
    const bool klant = partyKind_ == QLatin1String("K");
    const std::optional<qint32> nr = ui::parseWholeNumber(TxtNr->text());
    bool cancel = false;
    if (!nr) {
        ui::showError(QStringLiteral("TxtNr_Validate"), db::Error(13, QStringLiteral("Typen komen niet overeen")));
    } else {
        try {
            db::Connection c(core::g.gstrConnection);
            const std::optional<financial::PartyFields> p =
                financial::FindParty(c, klant ? financial::Partij::Klant : financial::Partij::Leverancier, *nr);
            if (!p) {
                // The panel shows no party rather than the previous one under a wrong number.
                clearParty();
                ui::refnrNotDefined(klant ? QStringLiteral("Klant") : QStringLiteral("Leverancier"));
                cancel = true;
            } else {
                setParty(p->id, p->nr, p->naam, p->naam2, p->adres, p->woonplaats);
                nrChanged_ = true;
                cancel = !Tegenboeken();
            }
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("TxtNr_Validate"), e);
        }
    }
    grdDetail_AfterUpdate();
    return !cancel;
}

// Shows the open items of the party and turns the choice into lines. This method takes care of the
// dialog and the screen; the function of the same name in misc writes to detail_. False means that
// nothing was taken over.
bool FrmDiversDagboek::Tegenboeken()
{
    const bool klant = partyKind_ == QLatin1String("K");
    const QString title = klant ? QStringLiteral("TegenboekenKlant") : QStringLiteral("TegenboekenLeverancier");
    const std::optional<qint32> id = ui::parseWholeNumber(LblID->text());
    // An empty label gives no number, so a panel without a party ends here as well.
    if (!id || *id == 0) {
        ui::showError(title, db::Error(13, QStringLiteral("Typen komen niet overeen")));
        return false;
    }
    // registerCommands fills this hook; while it is empty there is no dialog to choose in.
    if (!openItemsDialog())
        return false;
    const OpenItemsResult r = openItemsDialog()({klant, *id});
    const PartyPanel party{*id, TxtNr->text(), TxtNaam->text(), TxtNaam2->text(), TxtAdres->text(), TxtWoonplaats->text()};
    try {
        // The misc:: prefix is needed, because the plain name would find this member instead of
        // the free function.
        const bool chosen = misc::Tegenboeken(detail_, klant, party, TxtDatum->text(), r, core::g.gintDecimalen);
        if (chosen) {
            detailDirty_ = true;
            detailModel_->refresh();
        }
        return chosen;
    } catch (const db::Error& e) {
        ui::showError(title, e);
        // The error may have come after some lines were written, so the grid is refreshed.
        // Returning true keeps TxtNr_Validate from refusing the number.
        detailModel_->refresh();
        return true;
    }
}

// Opening entry and copy

void FrmDiversDagboek::MnuCreatieBeginbalans_Click(const BeginBalans& createBeginBalans)
{
    if (core::g.gblnBoekjaarAfgesloten) {
        ui::msgBox(QStringLiteral("Het huidig boekjaar is reeds afgesloten"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Nieuw"));
        return;
    }
    // A new entry that already has lines must be saved first. One without lines is used as it is,
    // and a stored entry makes way for a new one below.
    if (nieuw_ && detail_.recordCount() > 0) {
        ui::msgBox(QStringLiteral("Sla eerst deze boeking op"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Automatische creatie beginbalans"));
        return;
    }
    if (!nieuw_) {
        if (!guard_.mayClose())
            return;
        CmdNieuw_Click();
        if (!nieuw_)
            return;
    }
    loading_ = true;
    // The opening entry gets number 0 and the date in gdteEersteBoekmaand instead of the proposals
    // of CmdNieuw_Click, so voorgesteld_ is emptied as well.
    TxtVolgnr->setText(QStringLiteral("0"));
    TxtDatum->setText(ui::formatDate(core::g.gdteEersteBoekmaand));
    LblBoekmaand->clear();
    LblBoekmaandenID->clear();
    loading_ = false;
    voorgesteld_.clear();
    try {
        db::Connection c(core::g.gstrConnection);
        // Only the year is passed, not dagboekenID_, so an opening entry in another miscellaneous
        // journal also stops this one.
        if (OpeningEntryExists(c, core::g.gintBoekjaar)) {
            ui::msgBox(QStringLiteral("Er bestaat al een beginbalans in één van de diverse dagboeken"), ui::Buttons::OK,
                       ui::Icon::Critical, QStringLiteral("Creatie beginbalans"));
            return;
        }
    } catch (const db::Error&) {
    }
    // Calling an empty std::function would throw, so a missing source is treated like a run that
    // was stopped.
    const std::optional<QVector<BeginBalansRij>> rows = createBeginBalans ? createBeginBalans() : std::nullopt;
    if (!rows)
        return;
    try {
        AddOpeningLines(detail_, *rows, core::g.gintBoekjaar, core::g.gintDecimalen);
    } catch (const db::Error&) {
    }
    detailDirty_ = true;
    detailModel_->refresh();
    // The lines are only in detail_ so far; nothing is stored until the user saves the entry,
    // hence the reminder.
    ui::msgBox(QStringLiteral("Vergeet winst/verlies niet in te geven en nadien op te slaan"), ui::Buttons::OK, ui::Icon::None,
               QStringLiteral("Beginbalans"));
}

void FrmDiversDagboek::MnuOproepen_vorige_verrichtingen_Click()
{
    // The header belongs to the entry being made, so date and number are noted before the picker
    // opens and put back at the end. Only the lines come from the earlier entry.
    const QString datum = TxtDatum->text();
    const QString volgnr = TxtVolgnr->text();
    try {
        const std::optional<qint32> id = pickVorigeVerrichting({dagboekenID_});
        if (!id)
            return;
        const bool amounts = ui::msgBox(QStringLiteral("Bedragen overnemen ?"), ui::Buttons::YesNo, ui::Icon::Question,
                                        QStringLiteral("Oproepen vorige verrichtingen"))
            == ui::Answer::Yes;
        db::Connection c(core::g.gstrConnection);
        // The copied lines replace those already in the entry. As detail_ is now another set, it
        // has to be bound again rather than refreshed.
        detail_ = CopyLines(c, *id, amounts);
        detailDirty_ = true;
        bindDetail();
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("MnuOproepen_vorige_verrichtingen_Click"), e);
    }
    TxtDatum->setText(datum);
    TxtVolgnr->setText(volgnr);
}

} // namespace misc
