/*
 * Edits the invoices that were open at the start of the first financial year, for customers or
 * suppliers depending on kind_. The first activation reads the setup, RefreshMaster loads the
 * list, and rowChanged copies the chosen row into the text boxes. Saving and deleting go through
 * SaveOpeningItem and DeleteOpeningItem, after which the list is read again. Three fields tie the
 * steps together: shownRow_ is the row on screen, edited_ marks typed input not yet saved, and
 * nieuw_ marks an unsaved row in the list. Rows count from 0 in the grid but from 1 in the
 * recordset.
 */
#include "parties/openitems/FrmOpenSaldi.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/posting/Context.h"
#include "parties/customers/FrmKlanten.h"
#include "parties/suppliers/FrmLeveranciers.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/RecordsetModel.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace parties::openitems {

namespace {

bool isKlant(Kind k) { return k == Kind::Klant; }

// The name is also the stem of the key column (Klanten gives KlantenID) and is pasted into SQL
// text, so it must stay one of these two fixed words.
QString partyTable(Kind k) { return isKlant(k) ? QStringLiteral("Klanten") : QStringLiteral("Leveranciers"); }

// The two icon enums are separate types. A value without a case of its own is shown as
// Information.
ui::Icon iconOf(sales::Icon i)
{
    switch (i) {
    case sales::Icon::Critical: return ui::Icon::Critical;
    case sales::Icon::Question: return ui::Icon::Question;
    case sales::Icon::None: return ui::Icon::None;
    default: return ui::Icon::Information;
    }
}

void showMeldingen(const QVector<Melding>& meldingen)
{
    for (const Melding& m : meldingen)
        ui::msgBox(m.text, ui::Buttons::OK, iconOf(m.icon), m.title);
}

// Gives a database value the text shown in a box. Whole numbers also pass through double, which is
// exact up to 2^53, and a date with a time shows its date part.
QString text(const db::Value& v)
{
    if (v.type() == db::Value::Type::Double || v.type() == db::Value::Type::Int)
        return core::NumberText(v.toDouble());
    if (v.type() == db::Value::Type::Date || v.type() == db::Value::Type::DateTime)
        return ui::formatDate(v.toDate());
    return v.toString();
}

} // namespace

// One handler serves the customer and the supplier windows and is created on the first call. It
// has to be set before a window is constructed, because the constructor decides once, from its
// presence, whether the print item is enabled.
std::function<void(int)>& FrmOpenSaldi::printHandler()
{
    static std::function<void(int)> handler;
    return handler;
}

void FrmOpenSaldi::MnuAfdrukken_Click()
{
    if (printHandler())
        printHandler()(isKlant(kind_) ? 0 : 1);
}

FrmOpenSaldi::FrmOpenSaldi(Kind k, QWidget* parent) : ui::Form(parent), kind_(k)
{
    const bool klant = isKlant(k);
    setWindowTitle(klant ? QStringLiteral("Openstaande facturen klanten aan het begin van het EERSTE boekjaar")
                         : QStringLiteral("Openstaande facturen leveranciers aan het begin van het EERSTE boekjaar"));
    auto* menu = new QMenuBar(this);
    QMenu* bestand = menu->addMenu(QStringLiteral("&Bestand"));
    MnuAfdrukken = bestand->addAction(QStringLiteral("Af&drukken"));
    MnuRefresh = bestand->addAction(QStringLiteral("&Refresh"));
    bestand->addSeparator();
    MnuAfsluiten = bestand->addAction(QStringLiteral("&Afsluiten"));
    MnuAfdrukken->setEnabled(bool(printHandler()));
    connect(MnuAfdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
    connect(MnuRefresh, &QAction::triggered, this, [this] { MnuRefresh_Click(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });

    grdMaster = new QTableView(this);
    grdMaster->setObjectName(QStringLiteral("grdMaster"));
    model_ = new ui::RecordsetModel(this);

    // A maxLength of 0 leaves the default limit of QLineEdit in place, as for TxtDatum, whose
    // input mask already fixes the length.
    auto box = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        if (maxLength)
            e->setMaxLength(maxLength);
        return e;
    };
    TxtFactuurnr = box("TxtFactuurnr", 10);
    TxtRefnr = box("TxtRefnr", 10);
    TxtNaam = box("TxtNaam", 50);
    TxtBedrag = box("TxtBedrag", 15);
    TxtSoort = box("TxtSoort", 1);
    TxtDatum = box("TxtDatum", 0);
    // The part after the semicolon makes an unfilled position show as an underscore.
    TxtDatum->setInputMask(QStringLiteral("99-99-9999;_"));
    ui::dateField(TxtDatum);
    TxtInfo = box("TxtInfo", 50);
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(220);
        return l;
    };
    TxtNaam2 = label("TxtNaam2");
    TxtAdres = label("TxtAdres");
    TxtWoonplaats = label("TxtWoonplaats");
    // This hidden label is where the id of the chosen party is kept. entry() reads it when saving,
    // so it must change together with the visible name and number.
    LblPartyID = new QLabel(this);
    LblPartyID->setObjectName(klant ? QStringLiteral("LblKlantenID") : QStringLiteral("LblLeveranciersID"));
    LblPartyID->hide();
    CmdKiesRefnr = new QPushButton(klant ? QStringLiteral("Kies klantnr (F6)") : QStringLiteral("Kies leveranciernr (F6)"), this);
    CmdKiesNaam = new QPushButton(QStringLiteral("Kies naam (F6)"), this);
    CmdNieuw = new QPushButton(QStringLiteral("&Nieuw"), this);
    CmdOpslaan = new QPushButton(QStringLiteral("O&pslaan"), this);
    CmdVerwijderen = new QPushButton(QStringLiteral("&Verwijderen"), this);
    LblTotaal = new QLabel(core::AmountText(0), this);
    LblTotaal->setMinimumWidth(100);
    LblTotaal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1 = new QLabel(klant ? QStringLiteral(" Dit totaal MOET overeenstemmen met het bedrag dat opgenomen is op      de beginbalans in het divers dagboek op  rekening klanten (4000)")
                              : QStringLiteral(" Dit totaal MOET overeenstemmen met het bedrag dat opgenomen is op      de beginbalans in het divers dagboek op  rekening leveranciers (4400)"),
                        this);
    Label1->setWordWrap(true);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);

    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g = new QGridLayout(frame2);
    // r is the current grid row; it moves on only with the last widget placed in a row, so a
    // label, its box and its button share one line.
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Factuurnummer:"), frame2), r, 0);
    g->addWidget(TxtFactuurnr, r++, 1);
    g->addWidget(new QLabel(klant ? QStringLiteral("Klant:") : QStringLiteral("Leverancier:"), frame2), r, 0);
    g->addWidget(TxtRefnr, r, 1);
    g->addWidget(CmdKiesRefnr, r++, 2);
    g->addWidget(TxtNaam, r, 1);
    g->addWidget(CmdKiesNaam, r++, 2);
    g->addWidget(TxtNaam2, r++, 1, 1, 2);
    g->addWidget(TxtAdres, r++, 1, 1, 2);
    g->addWidget(TxtWoonplaats, r++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Totaal bedrag:"), frame2), r, 0);
    g->addWidget(TxtBedrag, r, 1);
    g->addWidget(new QLabel(QStringLiteral("EUR"), frame2), r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Soort document:"), frame2), r, 0);
    g->addWidget(TxtSoort, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Vervaldag:"), frame2), r, 0);
    g->addWidget(TxtDatum, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Info:"), frame2), r, 0);
    g->addWidget(TxtInfo, r++, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdNieuw);
    buttons->addWidget(CmdOpslaan);
    buttons->addWidget(CmdVerwijderen);
    g->addLayout(buttons, r++, 0, 1, 3);
    // After the last r++ this is an empty row below the buttons; it takes the spare height and
    // keeps the fields together at the top.
    g->setRowStretch(r, 1);

    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* t = new QGridLayout(frame1);
    t->addWidget(new QLabel(QStringLiteral("Totaal open saldo:"), frame1), 0, 0);
    t->addWidget(LblTotaal, 0, 1);
    t->addWidget(new QLabel(QStringLiteral("EUR"), frame1), 0, 2);
    t->addWidget(Label1, 1, 0, 1, 4);
    t->setColumnStretch(3, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(frame2, 1);
    right->addWidget(frame1);
    auto* body = new QHBoxLayout;
    body->addWidget(grdMaster, 1);
    body->addLayout(right);
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menu);
    v->addLayout(body, 1);
    v->addWidget(StatusBar1);

    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(CmdKiesNaam, &QPushButton::clicked, this, [this] { CmdKiesNaam_Click(); });
    connect(CmdKiesRefnr, &QPushButton::clicked, this, [this] { CmdKiesRefnr_Click(); });
    // textEdited fires for the user's typing and not for setText, so filling the boxes from a row
    // does not count as an edit.
    for (QLineEdit* e : {TxtFactuurnr, TxtRefnr, TxtNaam, TxtBedrag, TxtSoort, TxtDatum, TxtInfo})
        connect(e, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    // Set apart from edited_ so that TxtRefnr_Validate queries the database only after the number
    // itself was typed in.
    connect(TxtRefnr, &QLineEdit::textEdited, this, [this] { refreshTagChanged_ = true; });
    ui::onValidate(TxtRefnr, [this] { return TxtRefnr_Validate(); });
    ui::onLeave(TxtSoort, [this](Qt::FocusReason) { TxtSoort->setText(TxtSoort->text().toUpper()); });
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) {
        // The keypad modifier is not in this mask, so Enter on the numeric keypad opens the
        // pickers just as Return does.
        if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (key != Qt::Key_F6 && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        QWidget* f = QApplication::focusWidget();
        if (f == TxtNaam)
            CmdKiesNaam_Click();
        else if (f == TxtRefnr)
            CmdKiesRefnr_Click();
        return false;
    });

    // The guard asks edited_ whether something is pending and saves through CmdOpslaan_Click,
    // whose bool result tells it whether the save succeeded. Leaving a row, refreshing and
    // unloading all consult it.
    guard_.owner = this;
    guard_.pending = [this] { return edited_; };
    guard_.save = [this] { return CmdOpslaan_Click(); };
    resize(1000, 560);
}

void FrmOpenSaldi::Form_Activate()
{
    if (activated_)
        return;
    // Set before the message box below, since closing that box can activate the window again. It
    // also means that a refused or failed setup is not read a second time.
    activated_ = true;
    bool refused = true;
    try {
        db::Connection cn(core::g.gstrConnection);
        const ActivationResult a = ReadOpeningSetup(cn, kind_);
        // Must come before RefreshMaster, which uses the dagboekenID of the setup in its query.
        setup_ = a.setup;
        if (a.state == Activation::Blocked)
            ui::msgBox(QStringLiteral("Startboekmaand is reeds afgesloten"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Open saldi"));
        refused = a.state != Activation::Ready;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
        CmdNieuw->setEnabled(false);
        CmdOpslaan->setEnabled(false);
        CmdVerwijderen->setEnabled(false);
        return;
    }
    // Any state other than Ready disables the three buttons and leaves the list unloaded; only
    // Blocked gives a message from here.
    if (refused) {
        CmdNieuw->setEnabled(false);
        CmdOpslaan->setEnabled(false);
        CmdVerwijderen->setEnabled(false);
        return;
    }
    RefreshMaster();
}

// Reads the list again and drops typed input and a pending new row without asking, so callers that
// may still hold input must consult the guard first.
void FrmOpenSaldi::RefreshMaster()
{
    // Cleared before the grid is filled: with edited_ down, choosing a row raises no question
    // about the old input, and with shownRow_ at -1 even row 0 counts as a change and is shown.
    nieuw_ = false;
    edited_ = false;
    shownRow_ = -1;
    try {
        db::Connection cn(core::g.gstrConnection);
        rs_ = cn.query(OpeningListSql(kind_, cn.dialect()), {setup_.dagboekenID});
        // The connection ends with this block, while rs_ is used for as long as the window is
        // open, so the rows are detached from it.
        rs_.disconnect();
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("RefreshMaster"), e);
        return;
    }
    const QString key = masterKey(kind_);
    model_->setRecordset(rs_, {{QStringLiteral("Factuurnr"), {}, 85, false, Qt::AlignRight | Qt::AlignVCenter},
                               {QStringLiteral("Naam"), {}, 180},
                               {QStringLiteral("Bedrag"), {}, 90, false, Qt::AlignRight | Qt::AlignVCenter, core::g.gintDecimalen},
                               {QStringLiteral("Soort"), {}, 60}});
    ui::setupGrid(grdMaster, model_, [this](db::Bookmark) { rowChanged(grdMaster->currentIndex().row()); });
    FormatGrdMaster();
    grdMaster->setMinimumWidth(ui::gridWidthFor(grdMaster));
    // An empty list opens directly on a new row. With the buttons disabled after a refused setup,
    // which MnuRefresh_Click can still reach, no row is added and the boxes are just emptied.
    if (rs_.recordCount() == 0 && CmdNieuw->isEnabled())
        CmdNieuw_Click();
    else if (rs_.recordCount() > 0)
        chooseRow(0);
    else
        clearFields();
    BerekenTotaal();
}

void FrmOpenSaldi::FormatGrdMaster()
{
    grdMaster->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMaster->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Adds up Bedrag over the loaded rows, so rows of 100.00 and 250.50 give 350.50. It runs at the
// end of RefreshMaster; an amount being typed therefore counts only once it is saved and the list
// is read again.
void FrmOpenSaldi::BerekenTotaal()
{
    double sum = 0;
    db::Recordset walk = rs_.clone();
    for (walk.moveFirst(); walk.isOpen() && !walk.eof(); walk.moveNext())
        sum += walk[QStringLiteral("Bedrag")].toDouble();
    LblTotaal->setText(core::AmountText(sum));
}

int FrmOpenSaldi::currentRow() const { return shownRow_; }

// Key of the row on screen, or 0 when none is shown. The move to the row is made on a clone, so
// this const method does not reposition rs_.
qint32 FrmOpenSaldi::currentKey() const
{
    if (shownRow_ < 0 || !rs_.isOpen())
        return 0;
    db::Recordset probe = rs_.clone();
    probe.setAbsolutePosition(shownRow_ + 1);
    return qint32(probe.value(masterKey(kind_)).toLong());
}

// Both tests are needed: the user may have moved to a stored row while the new one is still in the
// list, and a key of 0 can also mean that no row is shown.
bool FrmOpenSaldi::currentIsNew() const { return nieuw_ && currentKey() == 0; }

void FrmOpenSaldi::clearFields()
{
    for (QLineEdit* e : {TxtFactuurnr, TxtRefnr, TxtNaam, TxtBedrag, TxtSoort, TxtDatum, TxtInfo})
        e->clear();
    for (QLabel* l : {TxtNaam2, TxtAdres, TxtWoonplaats, LblPartyID})
        l->clear();
}

void FrmOpenSaldi::showRow()
{
    // Clearing first means that with no row on screen the boxes end up empty instead of keeping
    // the previous row's values.
    clearFields();
    if (shownRow_ < 0)
        return;
    db::Recordset row = rs_.clone();
    row.setAbsolutePosition(shownRow_ + 1);
    const QString partyKey = isKlant(kind_) ? QStringLiteral("KlantenID") : QStringLiteral("LeveranciersID");
    TxtFactuurnr->setText(text(row[QStringLiteral("Factuurnr")]));
    TxtRefnr->setText(text(row[QStringLiteral("Refnr")]));
    TxtNaam->setText(text(row[QStringLiteral("Naam")]));
    TxtNaam2->setText(text(row[QStringLiteral("Naam2")]));
    TxtAdres->setText(text(row[QStringLiteral("Adres")]));
    TxtWoonplaats->setText(text(row[QStringLiteral("WOONPL")]));
    LblPartyID->setText(text(row[partyKey]));
    const db::Value bedrag = row[QStringLiteral("Bedrag")];
    // A missing amount stays blank, so it can be told apart from an amount of zero.
    TxtBedrag->setText(bedrag.isNullOrEmpty() ? QString() : core::AmountText(bedrag.toDouble()));
    TxtSoort->setText(text(row[QStringLiteral("Soort")]));
    TxtDatum->setText(text(row[QStringLiteral("Vervaldag")]));
    TxtInfo->setText(text(row[QStringLiteral("Info")]));
}

// Runs for a change made in the grid as well as for one made by chooseRow. A negative row, which
// Qt gives for an invalid index, is ignored, and so is the row already shown.
void FrmOpenSaldi::rowChanged(int row)
{
    if (row == shownRow_ || row < 0)
        return;
    if (edited_) {
        // Typed input on the row being left is saved or, on the user's word, dropped.
        const int from = shownRow_;
        if (!guard_.mayClose()) {
            // The grid has already moved by now. Its signals are blocked while the old row is
            // selected again, because otherwise this method would be entered once more and ask
            // again.
            QSignalBlocker b(grdMaster->selectionModel());
            grdMaster->selectRow(from);
            return;
        }
        edited_ = false;
    }
    shownRow_ = row;
    showRow();
}

// selectRow may already have led to rowChanged through the grid's callback; the direct call covers
// the case where it did not, and does nothing when the row is already shown.
void FrmOpenSaldi::chooseRow(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    grdMaster->selectRow(row);
    rowChanged(row);
}

// A key that is not in the list leaves the present choice alone, which after RefreshMaster is the
// first row if the list has any.
void FrmOpenSaldi::selectKey(qint32 key)
{
    const int row = model_->rowOfId(masterKey(kind_), key);
    if (row >= 0)
        chooseRow(row);
}

// Allows one unsaved row per loaded list: the first call adds it, and a later call goes back to it
// instead of adding another.
void FrmOpenSaldi::CmdNieuw_Click()
{
    if (!nieuw_) {
        rs_.addNew();
        rs_.update();
        model_->refresh();
        nieuw_ = true;
        const int row = model_->rowCount() - 1;
        {
            // Signals are blocked so that rowChanged does not run for this selection; shownRow_
            // and the boxes are set by hand just below.
            QSignalBlocker b(grdMaster->selectionModel());
            grdMaster->selectRow(row);
        }
        shownRow_ = row;
        clearFields();
        // Filled in with setText, so these two defaults do not set edited_, and a row holding
        // nothing else is not treated as typed input.
        TxtSoort->setText(QStringLiteral("F"));
        TxtDatum->setText(ui::formatDate(core::g.gdteDatum));
    } else if (!currentIsNew()) {
        for (int r = 0; r < model_->rowCount(); ++r) {
            db::Recordset probe = rs_.clone();
            probe.setAbsolutePosition(r + 1);
            // The pending row is recognised by its empty key. Going there through chooseRow still
            // lets the guard ask about input on the row being left.
            if (probe.value(masterKey(kind_)).isNullOrEmpty()) {
                chooseRow(r);
                break;
            }
        }
    }
    TxtFactuurnr->setFocus();
}

// Collects the raw text of the boxes without checking it. The party goes along as the id in the
// hidden label; the typed number and name are not part of the entry.
OpeningEntry FrmOpenSaldi::entry() const
{
    return {TxtFactuurnr->text(), TxtBedrag->text(), TxtDatum->text(), LblPartyID->text(), TxtSoort->text(),
            TxtInfo->text()};
}

// Returns true only after a completed save. On a refusal or a database error the boxes and edited_
// stay as they were, so the user can correct the input and try again.
bool FrmOpenSaldi::CmdOpslaan_Click()
{
    // Saving can start while TxtSoort still has the focus, for instance through the guard, before
    // the handler for leaving that box has made the letter a capital.
    TxtSoort->setText(TxtSoort->text().toUpper());
    OpeningSaveResult r;
    try {
        r = SaveOpeningItem(engine::DossierContext::fromProgramState(), kind_, setup_, entry(), currentIsNew() ? 0 : currentKey());
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    // Shown before the outcome is tested, so that the messages of a refused save appear as well.
    showMeldingen(r.meldingen);
    if (r.outcome != Outcome::Saved)
        return false;
    // The refresh chooses the first row and so must come before selectKey, which then moves to the
    // saved item.
    RefreshMaster();
    selectKey(r.key);
    grdMaster->setFocus();
    return true;
}

void FrmOpenSaldi::CmdVerwijderen_Click()
{
    // A pending new row is not sent on for deletion while the financial year is open. With the
    // year closed the call continues, with key 0.
    if (!setup_.boekjaarAfgesloten && currentIsNew())
        return;
    const qint32 key = currentKey();
    // The neighbour's key is read now, because RefreshMaster replaces the list. With row 2 on
    // screen the next row is 3, which is position 4 in the recordset, hence the + 2.
    qint32 following = 0;
    if (shownRow_ + 1 < model_->rowCount()) {
        db::Recordset probe = rs_.clone();
        probe.setAbsolutePosition(shownRow_ + 2);
        following = qint32(probe.value(masterKey(kind_)).toLong());
    }
    OpeningDeleteResult r;
    try {
        // DeleteOpeningItem receives the question as a callback, so the text is built and the box
        // opened only if and when it calls back. The default is the second button, so that a stray
        // Enter does not confirm.
        r = DeleteOpeningItem(engine::DossierContext::fromProgramState(), kind_, setup_, key, [&] {
            return ui::msgBox(OpeningDeleteQuestion(engine::DossierContext::fromProgramState(), kind_, key), ui::Buttons::YesNo,
                              ui::Icon::Question, QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
                == ui::Answer::Yes;
        });
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
        RefreshMaster();
        return;
    }
    showMeldingen(r.meldingen);
    if (!r.deleted())
        return;
    RefreshMaster();
    // After deleting the last row of the list there is no following key, and the new last row is
    // chosen. If the list became empty, RefreshMaster has already started a new row, and nieuw_
    // keeps the choice there.
    if (following)
        selectKey(following);
    else if (rs_.recordCount() > 0 && !nieuw_)
        chooseRow(model_->rowCount() - 1);
    grdMaster->setFocus();
}

// Puts a looked-up party into the boxes. setText does not trigger the typing handlers, so edited_
// is set by hand; without it the guard would not see the change. TxtNaam2 is not covered and is
// set by each caller.
void FrmOpenSaldi::fillParty(qint32 id, const QString& naam, qint32 refnr, const QString& adres, const QString& woonplaats)
{
    LblPartyID->setText(QString::number(id));
    TxtNaam->setText(naam);
    TxtRefnr->setText(QString::number(refnr));
    TxtAdres->setText(adres);
    TxtWoonplaats->setText(woonplaats);
    edited_ = true;
}

// Looks up the party for a typed number. It returns false only when no party has that number; text
// that is not a whole number and a database error are reported but still return true.
bool FrmOpenSaldi::TxtRefnr_Validate()
{
    if (!refreshTagChanged_)
        return true;
    refreshTagChanged_ = false;
    const std::optional<qint32> refnr = core::ReadWholeNumber(TxtRefnr->text());
    if (!refnr) {
        ui::showError(QStringLiteral("TxtRefnr_Validate"), ui::makeError(ui::errnum::TypeMismatch));
        return true;
    }
    try {
        db::Connection cn(core::g.gstrConnection);
        const QString t = partyTable(kind_);
        // The table name is pasted in and the number is bound as a parameter. The left joins keep
        // a party that has no country or municipality on record, and the party's key is column 0,
        // read below as value(0).
        db::Recordset rs = cn.query(QStringLiteral("SELECT %1.%1ID, %1.Naam, %1.Naam2, %1.Refnr, %1.Adres, %1.Woonplaats, Landen.LandCode, "
                                                   "Gemeenten.Postnr, Gemeenten.Gemeente FROM (%1 LEFT JOIN Landen ON Landen.LandenID = %1.LandenID) "
                                                   "LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = %1.GemeentenID WHERE %1.Refnr = ?")
                                        .arg(t),
                                    {*refnr});
        if (rs.recordCount() == 0) {
            ui::refnrNotDefined(isKlant(kind_) ? QStringLiteral("Klant") : QStringLiteral("Leverancier"));
            return false;
        }
        rs.moveFirst();
        // For country code B the town is composed from the municipality: Postnr 9000 and Gemeente
        // Gent give "9000  Gent", with two spaces. Any other code, or none, uses the party's own
        // Woonplaats.
        const QString woonplaats = rs[QStringLiteral("LandCode")].toString() == QLatin1String("B")
            ? rs[QStringLiteral("Postnr")].toString() + QStringLiteral("  ") + rs[QStringLiteral("Gemeente")].toString()
            : rs[QStringLiteral("Woonplaats")].toString();
        fillParty(qint32(rs.value(0).toLong()), rs[QStringLiteral("Naam")].toString(), qint32(rs[QStringLiteral("Refnr")].toLong()),
                  rs[QStringLiteral("Adres")].toString(), woonplaats);
        TxtNaam2->setText(rs[QStringLiteral("Naam2")].toString());
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("TxtRefnr_Validate"), e);
    }
    return true;
}

// Opens the picker for the window's kind with the typed name as input. Without a choice the boxes
// stay as they are, but the focus moves to the save button either way.
void FrmOpenSaldi::CmdKiesNaam_Click()
{
    const QString title = isKlant(kind_) ? QStringLiteral("CmdKiesKlantNaam_Click") : QStringLiteral("CmdKiesLeveranciersNaam_Click");
    try {
        if (isKlant(kind_)) {
            if (auto k = pickKlant({2, TxtNaam->text()})) {
                fillParty(k->gs_KlantenID, k->gs_Naam, k->gs_Refnr, k->gs_Adres, k->gs_Woonplaats);
                TxtNaam2->setText(k->gs_Naam2);
            }
        } else if (auto l = pickLeverancier({2, TxtNaam->text()})) {
            fillParty(l->gs_LeveranciersID, l->gs_Naam, l->gs_Refnr, l->gs_Adres, l->gs_Woonplaats);
            TxtNaam2->setText(l->gs_Naam2);
        }
    } catch (const db::Error& e) {
        ui::showError(title, e);
    }
    CmdOpslaan->setFocus();
}

void FrmOpenSaldi::CmdKiesRefnr_Click()
{
    const QString title = isKlant(kind_) ? QStringLiteral("CmdKiesKlantRefnr_Click") : QStringLiteral("CmdKiesLeveranciersRefnr_Click");
    try {
        if (isKlant(kind_)) {
            if (auto k = pickKlant({1, QString()})) {
                fillParty(k->gs_KlantenID, k->gs_Naam, k->gs_Refnr, k->gs_Adres, k->gs_Woonplaats);
                TxtNaam2->setText(k->gs_Naam2);
            }
        } else if (auto l = pickLeverancier({1, QString()})) {
            fillParty(l->gs_LeveranciersID, l->gs_Naam, l->gs_Refnr, l->gs_Adres, l->gs_Woonplaats);
            TxtNaam2->setText(l->gs_Naam2);
        }
    } catch (const db::Error& e) {
        ui::showError(title, e);
    }
    // Cleared before the focus moves, so that a number typed before the picker was opened is not
    // looked up again over the chosen party.
    refreshTagChanged_ = false;
    CmdOpslaan->setFocus();
}

// The guard comes first because RefreshMaster discards typed input without asking.
void FrmOpenSaldi::MnuRefresh_Click()
{
    if (!guard_.mayClose())
        return;
    RefreshMaster();
}

bool FrmOpenSaldi::Form_Unload()
{
    // A pending new row that nothing was typed into goes without a question.
    return guard_.mayClose();
}

// Both subclasses do no more than fix the kind; titles, tables, keys and pickers follow from it in
// the base class.
FrmOpenSaldi_Klanten::FrmOpenSaldi_Klanten(QWidget* parent) : FrmOpenSaldi(Kind::Klant, parent) {}

FrmOpenSaldi_Leveranciers::FrmOpenSaldi_Leveranciers(QWidget* parent) : FrmOpenSaldi(Kind::Leverancier, parent) {}

} // namespace parties::openitems
