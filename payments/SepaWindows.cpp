/*
 * Takes a SEPA credit transfer order from its creation over a due-date range, through ticking
 * documents and correcting payment lines, to the printed check list, the external generator
 * program or deletion. The windows hand each other just the order's id, which must be set before a
 * window is activated, because Form_Activate does the loading. What the user ticks or edits stays
 * in memory until OK passes it to a sepa function that stores it. Database errors are caught in
 * the handlers and shown, and a failed store leaves its window open with the entries intact.
 */
#include "payments/SepaWindows.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Iban.h"
#include "core/UserSettings.h"
#include "payments/sepa/Orders.h"
#include "payments/WindowParts.h"
#include "payments/sepa/Refusal.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/MaskedBox.h"
#include "platform/ui/Programs.h"
#include "platform/ui/RecordsetModel.h"
#include "reportdefs/crLeveranciersOverschrijvingen.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace payments {

namespace {

// Makes a date field whose mask comes from the configured pattern, or from ##-##-#### when none is
// configured.
QLineEdit* dateBox(QWidget* w, const QString& name)
{
    auto* e = new QLineEdit(w);
    e->setObjectName(name);
    // The mask helps while a date is typed; out of the box an empty date shows empty.
    QString mask = core::g.gstrDatumMasker.isEmpty() ? QStringLiteral("##-##-####") : core::g.gstrDatumMasker;
    // In a Qt input mask # would also admit a plus or minus sign, while 9 takes digits alone. The
    // fallback pattern thus becomes 99-99-9999;_, where the part after the semicolon names the
    // character shown for blanks.
    mask.replace(QLatin1Char('#'), QLatin1Char('9'));
    ui::maskWhileFocused(e, mask + QStringLiteral(";_"));
    ui::dateField(e);
    return e;
}

// Empty after stripping: no bound; otherwise the date, or a refusal naming the field.
std::optional<QDate> readDate(const QLineEdit* box, const QString& label, bool* ok)
{
    QString t = box->text();
    // Separators and mask blanks go before the test for emptiness, so an untouched __-__-____
    // counts as no bound instead of a wrong date. The copy is used for that test alone; parsing
    // takes the original text.
    for (const QChar ch : {' ', '/', '.', '-', '_'})
        t.remove(ch);
    if (t.isEmpty())
        return std::nullopt;
    const QDate d = ui::parseDate(box->text());
    // The flag is lowered here but not raised anywhere in this function, so the caller must set it
    // to true first and test it before using the result: after a refusal the optional holds an
    // invalid QDate, not nothing.
    if (!d.isValid()) {
        ui::msgBox(label + QStringLiteral(" geen geldige datum"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("OK"));
        *ok = false;
    }
    return d;
}

} // namespace

// ---- Step 1 ---------------------------------------------------------------------------------

FrmCreditTransfer1::FrmCreditTransfer1(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmCreditTransfer1"));
    setWindowTitle(QStringLiteral("Leveranciersoverschrijvingen in SEPA-formaat : STAP 1"));
    auto* v = new QVBoxLayout(this);
    menu(this, v);
    auto* g = new QGridLayout;
    TxtVanDatum = dateBox(this, QStringLiteral("TxtVanDatum"));
    TxtTotDatum = dateBox(this, QStringLiteral("TxtTotDatum"));
    TxtInfo = new QLineEdit(this);
    TxtInfo->setObjectName(QStringLiteral("TxtInfo"));
    TxtInfo->setMaxLength(60);
    g->addWidget(new QLabel(QStringLiteral("Van vervaldag:"), this), 0, 0);
    g->addWidget(TxtVanDatum, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tot vervaldag:"), this), 1, 0);
    g->addWidget(TxtTotDatum, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Omschrijving opdracht:"), this), 2, 0);
    g->addWidget(TxtInfo, 2, 1);
    v->addLayout(g);
    auto* note = new QLabel(QStringLiteral("De omschrijving van de overschrijvingsopdracht vormt een deel van de benaming van het bestand "
                                           "dat zal gecreëerd worden. Is vooral belangrijk als je verschillende opdrachten "
                                           "tegelijkertijd wil aanmaken."), this);
    note->setWordWrap(true);
    v->addWidget(note);
    okCancelRow(this, v, CmdOK, CmdCancel);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
}

// Reads the second date only after the first has passed, so two wrong dates give one message at a
// time. An empty field reaches CreateOrder as an absent bound, which makes the range open on that
// side.
void FrmCreditTransfer1::CmdOK_Click()
{
    bool ok = true;
    const auto van = readDate(TxtVanDatum, QStringLiteral("Van vervaldag:"), &ok);
    if (ok) {
        const auto tot = readDate(TxtTotDatum, QStringLiteral("Tot vervaldag:"), &ok);
        if (ok) {
            try {
                sepa::CreateOrder(van, tot, TxtInfo->text());
                // Closing comes after the order has been created: an exception from CreateOrder
                // skips this line, and the form stays open behind the error report.
                close();
                ui::msgBox(sepa::CreatedMessage(TxtInfo->text()), ui::Buttons::OK, ui::Icon::Information, windowTitle());
                return;
            } catch (const db::Error& e) {
                report(QStringLiteral("CmdOK_Click"), e);
            }
        }
    }
    // What was typed stays for another try.
}

// ---- The order picker -----------------------------------------------------------------------

FrmCreditTransferSelectieOpdracht::FrmCreditTransferSelectieOpdracht(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmCreditTransferSelectieOpdracht"));
    setWindowTitle(QStringLiteral("Selectie SEPA-overschrijvingsopdracht"));
    auto* v = new QVBoxLayout(this);
    menu(this, v);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Overschrijvingsopdracht:"), this));
    cmbCTGroupHeader = new QComboBox(this);
    cmbCTGroupHeader->setObjectName(QStringLiteral("cmbCTGroupHeader"));
    cmbCTGroupHeader->setMinimumContentsLength(40);
    h->addWidget(cmbCTGroupHeader, 1);
    v->addLayout(h);
    okCancelRow(this, v, CmdOK, CmdCancel);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
}

void FrmCreditTransferSelectieOpdracht::Form_Activate()
{
    // Activation can come more than once while the window exists. Filling the list again would
    // throw away the choice the user has made, so first_ limits the loading to the first time.
    if (!first_)
        return;
    first_ = false;
    // Zero is the answer for no order. It is set before the list is filled, so Cancel or a closed
    // window leaves the caller with 0 unless CmdOK_Click has stored a choice.
    mlngCTGroupHeaderId = 0;
    try {
        db::Connection c = core::OpenDossier();
        cmbCTGroupHeader->clear();
        for (const sepa::OrderEntry& e : sepa::ListOrders(c))
            cmbCTGroupHeader->addItem(e.text, e.id);
        // The one order there is is the one meant; of several the user chooses.
        cmbCTGroupHeader->setCurrentIndex(cmbCTGroupHeader->count() == 1 ? 0 : -1);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CTGroupHeaders"), e);
    }
}

void FrmCreditTransferSelectieOpdracht::CmdOK_Click()
{
    // Nothing chosen returns 0, as the callers expect.
    if (cmbCTGroupHeader->currentIndex() >= 0)
        mlngCTGroupHeaderId = cmbCTGroupHeader->currentData().toInt();
    close();
}

// ---- Step 2 ---------------------------------------------------------------------------------

FrmCreditTransfer2::FrmCreditTransfer2(QWidget* parent) : ui::Form(parent), docs_(new QVector<sepa::OpenDocument>)
{
    setObjectName(QStringLiteral("FrmCreditTransfer2"));
    setWindowTitle(QStringLiteral("Leveranciersoverschrijvingen in SEPA-formaat : STAP 2"));
    auto* v = new QVBoxLayout(this);
    QMenuBar* m = menu(this, v);
    QMenu* sort = m->addMenu(QStringLiteral("&Sortering"));
    // The numbers given to sortBy are cast to sepa::Sort in RefreshList, so they must keep
    // matching the values of that enum.
    connect(sort->addAction(QStringLiteral("&Naam")), &QAction::triggered, this, [this] { sortBy(0); });
    connect(sort->addAction(QStringLiteral("&Factuurnr")), &QAction::triggered, this, [this] { sortBy(1); });
    connect(sort->addAction(QStringLiteral("&Vervaldag")), &QAction::triggered, this, [this] { sortBy(2); });
    connect(m->addAction(QStringLiteral("Af&drukken")), &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
    // Header and list share a fixed-width font because their columns are lined up by character
    // position in plain text. Changing the font of one alone would shift the titles away from the
    // values.
    Header = new QLabel(sepa::SelectionHeader(), this);
    Header->setFont(fixedFont());
    v->addWidget(Header);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(fixedFont());
    List1->setMinimumSize(1100, 360);
    v->addWidget(List1, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(new QLabel(QStringLiteral("Totaal van de verrichtingen:"), this));
    LblSaldo = new QLabel(core::AmountText(0), this);
    LblSaldo->setObjectName(QStringLiteral("LblSaldo"));
    b->addWidget(LblSaldo);
    b->addStretch();
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    b->addWidget(CmdOK);
    v->addLayout(b);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    // itemChanged is raised by changes from code as well as by the user's clicks, which is why the
    // handler first looks at ready_.
    connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) { List1_ItemCheck(it); });
}

// docs_ is a plain owning pointer, allocated in the constructor and freed here, so a pointer or
// reference to its documents must not be kept beyond the window.
FrmCreditTransfer2::~FrmCreditTransfer2() { delete docs_; }

void FrmCreditTransfer2::Form_Activate()
{
    if (!first_)
        return;
    first_ = false;
    sort_ = 0;
    // The answer is false just when the order already has stored lines. The window then explains
    // this and closes itself, so documents are selected once per order.
    allowed_ = RefreshList();
    if (!allowed_) {
        ui::msgBox(QStringLiteral("Er bevinden zich reeds geselecteerde facturen in deze opdracht. \r\nSTAP 2 onmogelijk. "
                                  "Verwijder eventeel de opdracht en begin opnieuw"),
                   ui::Buttons::OK, ui::Icon::Information, windowTitle());
        close();
    }
}

// Loads the documents in the current sort and rebuilds the list from them, one item per document
// in the same order. Row i of List1 therefore stands for element i of docs_, and the tick handler,
// the total and OK all depend on that pairing.
bool FrmCreditTransfer2::RefreshList()
{
    // Adding items and setting their check states raises itemChanged. With ready_ false the
    // handler ignores those signals, and the total is worked out once at the end instead of over a
    // half-filled list.
    ready_ = false;
    try {
        db::Connection c = core::OpenDossier();
        if (sepa::OrderHasLines(c, mlngCTGroupHeaderId))
            return false;
        *docs_ = sepa::LoadSelection(c, mlngCTGroupHeaderId, sepa::Sort(sort_));
        List1->clear();
        // The day and the IBAN width are fixed before the loop so that all lines are judged
        // against the same date and laid out alike. The header is rebuilt with that same width,
        // otherwise the titles after the IBAN would not stand above their columns.
        const QDate today = QDate::currentDate();
        const int ibanWidth = sepa::IbanWidth(*docs_);
        Header->setText(sepa::SelectionHeader(ibanWidth));
        for (const sepa::OpenDocument& d : *docs_) {
            auto* it = new QListWidgetItem(sepa::SelectionLine(d, today, ibanWidth), List1);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(d.selecteer ? Qt::Checked : Qt::Unchecked);
        }
        ready_ = true;
        updateTotal();
    } catch (const db::Error& e) {
        report(QStringLiteral("RefreshList"), e);
    }
    return true;
}

// Handles a tick set or cleared by the user: a ticked document that may not be paid is unticked
// again with a message, and the total follows in either case.
void FrmCreditTransfer2::List1_ItemCheck(QListWidgetItem* it)
{
    if (!ready_)
        return;
    const int row = List1->row(it);
    if (it->checkState() == Qt::Checked && row >= 0 && row < docs_->size()) {
        // Said at the tick, where the user can leave it out: step 3 would refuse the order.
        if (const QString why = sepa::NegativeRefusal(docs_->at(row)); !why.isEmpty()) {
            // Taking the tick away raises itemChanged and would enter this handler a second time.
            // Lowering ready_ around the call makes the inner signal return at once, so the total
            // is updated once, at the end.
            ready_ = false;
            it->setCheckState(Qt::Unchecked);
            ready_ = true;
            ui::msgBox(why, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Overschrijvingen"));
        }
    }
    updateTotal();
    List1->setFocus();
}

// Collects one bool per list row and hands them over with the documents, matched by position:
// three rows with the first and last ticked give true, false, true. The list and docs_ must
// therefore have the same order here.
void FrmCreditTransfer2::updateTotal()
{
    QVector<bool> ticks;
    for (int i = 0; i < List1->count(); ++i)
        ticks << (List1->item(i)->checkState() == Qt::Checked);
    LblSaldo->setText(core::AmountText(sepa::TickedTotal(*docs_, ticks, core::g.gintDecimalen)));
}

// Re-sorting goes back to the database, since the order of the documents comes from LoadSelection
// and not from the list widget.
void FrmCreditTransfer2::sortBy(int mode)
{
    sort_ = mode;
    RefreshList();
}

void FrmCreditTransfer2::CmdOK_Click()
{
    // Copies of the ticked documents, in list order. Stopping at the shorter of the two counts
    // keeps the index inside docs_.
    QVector<sepa::OpenDocument> ticked;
    for (int i = 0; i < List1->count() && i < docs_->size(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked)
            ticked << docs_->at(i);
    try {
        // With nothing ticked there is nothing to store, so StoreSelection is passed over; the
        // window still closes and the message is made from the empty list.
        if (!ticked.isEmpty())
            sepa::StoreSelection(mlngCTGroupHeaderId, ticked);
        close();
        ui::msgBox(sepa::SelectedMessage(ticked, core::g.gintDecimalen), ui::Buttons::OK, ui::Icon::Information, windowTitle());
    } catch (const db::Error& e) {
        // Nothing was stored: the ticks stay for the user to change.
        report(QStringLiteral("CmdOK_Click"), e);
    }
}

// Opens the printed selection for the same order. The id is assigned before showModal because the
// print window queries by it when activated, and WA_DeleteOnClose makes the window delete itself,
// so w must not be touched after it has been shown.
void FrmCreditTransfer2::MnuAfdrukken_Click()
{
    auto* w = new FrmCreditTransfer2a;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->mlngCTGroupHeaderId = mlngCTGroupHeaderId;
    ui::showModal(w);
}

// ---- The printed lists ----------------------------------------------------------------------

namespace {

// Takes a single value from the query. The ordering by DossierID makes the choice fixed when the
// table holds more than one row: the name with the lowest id.
QString dossierName(db::Connection& c)
{
    return c.scalar(QStringLiteral("SELECT Dossiernaam FROM Dossier ORDER BY DossierID")).toString();
}

} // namespace

FrmCreditTransfer2a::FrmCreditTransfer2a(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmCreditTransfer2a"));
}

void FrmCreditTransfer2a::Form_Activate()
{
    // Qt keeps override cursors on a stack for the whole application. This one needs its restore
    // both on the normal path, before the report is shown, and in the catch block, or the wait
    // cursor would remain after an error.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Connection c = core::OpenDossier();
        auto r = std::make_shared<report::Report>(reportdefs::crLeveranciersOverschrijvingen1());
        r->SetText(report::Definition::DossierText, dossierName(c));
        db::Params p;
        // Wraps the selection query as Q, so that the report gets two more columns without a
        // change to that query: Selectie, which repeats Selecteer under another name, and
        // Vervallen, a day count between today and Vervaldag. The sort clause stands outside the
        // wrapper and sorts by name, whatever sort the selection window shows. SelectionSql also
        // fills p, so this text has to be built before the query runs.
        const QString sql = QStringLiteral("SELECT Q.*, Q.Selecteer AS Selectie, ") + c.dialect().days(c.dialect().today(), QStringLiteral("Q.Vervaldag")) +
                            QStringLiteral(" AS Vervallen FROM (") + sepa::SelectionSql(c.dialect(), c, mlngCTGroupHeaderId, p) +
                            QStringLiteral(") Q") + sepa::SortClause(sepa::Sort::Naam);
        db::Recordset rs = c.query(sql, p);
        r->AddADOCommand(c, rs);
        QApplication::restoreOverrideCursor();
        Report = r;
        showReport(r);
    } catch (const db::Error& e) {
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

// Releases the report that Form_Activate put in Report and answers true, which lets the window
// close.
bool FrmCreditTransfer2a::Form_Unload()
{
    releaseReport();
    return true;
}

FrmCreditTransfer4::FrmCreditTransfer4(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmCreditTransfer4"));
    setWindowTitle(QStringLiteral("Leveranciersoverschrijvingen in SEPA-formaat : STAP 4"));
}

// Works as the selection report above does, with the check list query as its source. The order id
// is bound as the one parameter, so it must be set before the window is shown.
void FrmCreditTransfer4::Form_Activate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Connection c = core::OpenDossier();
        auto r = std::make_shared<report::Report>(reportdefs::crLeveranciersOverschrijvingen4());
        r->SetText(report::Definition::DossierText, dossierName(c));
        db::Recordset rs = c.query(sepa::CheckListSql(), {mlngCTGroupHeaderId});
        r->AddADOCommand(c, rs);
        QApplication::restoreOverrideCursor();
        Report = r;
        showReport(r);
    } catch (const db::Error& e) {
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool FrmCreditTransfer4::Form_Unload()
{
    releaseReport();
    return true;
}

// ---- Step 3 ---------------------------------------------------------------------------------

namespace {
// Column positions in the lines' grid. Their order must follow the column list given to
// setRecordset in Form_Activate: with a column added in one place alone, the IBAN and BIC checks
// would look at the wrong cells.
enum Col { CNaam, CIBAN, CBIC, CLand, CPrior, CDatum, CInfo, CBedrag };

// Finds the grid column for the heading carried by a check message. The list runs in the order of
// Col, so BIC gives 2 and Saldo gives 7. For an unknown heading indexOf gives -1, which becomes 0,
// the name column.
int columnOf(const QString& field)
{
    static const QStringList fields = {QStringLiteral("Naam"), QStringLiteral("IBAN"), QStringLiteral("BIC"), QStringLiteral("Land"),
                                       QStringLiteral("Prior"), QStringLiteral("Uitvoer.datum"), QStringLiteral("Info"), QStringLiteral("Saldo")};
    return std::max(0, int(fields.indexOf(field)));
}

// The lines' grid refuses, with a word naming line and column, a typed text that would
// empty a value of the books or is no amount, however the cell is left.
class LinesModel : public ui::RecordsetModel {
public:
    using ui::RecordsetModel::RecordsetModel;
    // Gives the reason to refuse a typed text, or an empty string to let it through. Without a
    // function set here, edits go straight to the base class.
    std::function<QString(int row, const QString& field, const QString& typed)> refusal;
    std::function<void(const QModelIndex& cell)> refused;     // after the message

    // Stands before the base class's write, so a text typed in a cell and a value set by the
    // window's own code pass the same test. On a refusal the base class is not called and the old
    // value stays in the recordset.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role == Qt::EditRole && refusal && index.isValid() && index.column() < columns().size()) {
            const QString why = refusal(index.row(), columns().at(index.column()).field, value.toString());
            if (!why.isEmpty()) {
                ui::msgBox(why, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Overschrijvingen"));
                if (refused)
                    refused(index);
                return false;
            }
        }
        return ui::RecordsetModel::setData(index, value, role);
    }
};

} // namespace

FrmCreditTransfer3::FrmCreditTransfer3(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmCreditTransfer3"));
    setWindowTitle(QStringLiteral("Leveranciersoverschrijvingen in SEPA-formaat : STAP 3"));
    auto* v = new QVBoxLayout(this);
    menu(this, v);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("IBAN / BIC:"), this));
    TxtIBAN = new QLineEdit(this);
    TxtBIC = new QLineEdit(this);
    TxtCode = new QLineEdit(this);
    for (QLineEdit* e : {TxtIBAN, TxtBIC, TxtCode}) {
        e->setReadOnly(true);
        e->setEnabled(false);
        h->addWidget(e);
    }
    TxtIBAN->setObjectName(QStringLiteral("TxtIBAN"));
    TxtBIC->setObjectName(QStringLiteral("TxtBIC"));
    TxtCode->setObjectName(QStringLiteral("TxtCode"));
    // 34 characters is the greatest length of an IBAN, so the longest one fits without scrolling.
    TxtIBAN->setMinimumWidth(ui::fieldWidthFor(TxtIBAN, 34));
    Command1 = new QPushButton(QStringLiteral("&Selecteer een (andere) financiele instelling"), this);
    h->addWidget(Command1);
    v->addLayout(h);
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    auto* lines = new LinesModel(this);
    // The lines are read afresh at each call, so the check compares the typed text with the line
    // as it was before this edit. A row beyond the lines that were read is let through.
    lines->refusal = [this](int row, const QString& field, const QString& typed) {
        const QVector<sepa::PaymentLine> now = gridLines();
        return row < now.size() ? sepa::CellRefusal(now.at(row), row, field, typed) : QString();
    };
    // The cursor goes back to the cell the message names, wherever the key that left it went.
    lines->refused = [this](const QModelIndex& cell) {
        // A zero timer fires after the current event has been handled, when the view has finished
        // moving its cursor; set at once, the cell could be left again by that same move. Row and
        // column are captured as numbers because a QModelIndex should not be kept for later use.
        // With DataGrid1 as context, the call lapses if the grid is destroyed first.
        QTimer::singleShot(0, DataGrid1, [this, row = cell.row(), column = cell.column()] {
            DataGrid1->setFocus();
            DataGrid1->setCurrentIndex(model->index(row, column));
        });
    };
    model = lines;
    model->setErrorTitle(QStringLiteral("DataGrid1_BeforeColUpdate"));
    v->addWidget(DataGrid1, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(new QLabel(QStringLiteral("Totaal van de verrichtingen:"), this));
    LblSaldo = new QLabel(totalText(0), this);
    LblSaldo->setObjectName(QStringLiteral("LblSaldo"));
    b->addWidget(LblSaldo);
    b->addStretch();
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    b->addWidget(CmdOK);
    v->addLayout(b);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    // After an edit of country, IBAN or BIC the text is put in capitals: be68 becomes BE68. It is
    // written back just when it differs, so if that write raises the signal again, the second
    // round finds nothing to change and the chain ends. The total is refreshed for an edit of any
    // field.
    connect(model, &ui::RecordsetModel::fieldEdited, this, [this](int row, const QString& field) {
        if (field == QLatin1String("LandIsoCode2") || field == QLatin1String("IBAN") || field == QLatin1String("BIC")) {
            const int r = model->rowOf(model->bookmarkAt(row));
            const QModelIndex ix = model->index(r, field == QLatin1String("IBAN") ? CIBAN : field == QLatin1String("BIC") ? CBIC : CLand);
            const QString up = model->data(ix, Qt::EditRole).toString().toUpper();
            if (up != model->data(ix, Qt::EditRole).toString())
                model->setData(ix, up, Qt::EditRole);
        }
        updateTotal();
    });
    // Keys are looked at for the whole window, so keyInGrid has to find out for itself whether the
    // grid has the focus.
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) { return keyInGrid(key, mods); });
}

// Defaulted at a place where db::Recordset is a complete type, as the deletion through rs_
// requires.
FrmCreditTransfer3::~FrmCreditTransfer3() = default;

void FrmCreditTransfer3::Form_Activate()
{
    if (!first_)
        return;
    first_ = false;
    try {
        db::Connection c = core::OpenDossier();
        // Shows the bank already stored with the order. When there is no such header row the boxes
        // stay empty, and the lines are loaded all the same.
        db::Recordset h = c.query(QStringLiteral("SELECT IBAN, BIC FROM CTGroupHeader WHERE CTGroupHeaderId = ?"), {mlngCTGroupHeaderId});
        if (!h.eof()) {
            TxtIBAN->setText(h.value(0).toString());
            TxtBIC->setText(h.value(1).toString());
            // The bank chosen before is named again, as its journal's code.
            if (auto j = sepa::JournalOfAccount(c, TxtIBAN->text(), TxtBIC->text()))
                TxtCode->setText(j->code);
        }
        db::RecordsetOptions o;
        o.lock = db::LockMode::BatchOptimistic;
        o.baseTable = QStringLiteral("CTPaymentInstructionInformation");
        o.keyField = QStringLiteral("CTPaymentInstructionInformationId");
        rs_ = std::make_unique<db::Recordset>(c.query(
            QStringLiteral("SELECT CTPaymentInstructionInformationId, Naam, IBAN, BIC, LandIsoCode2, InstructionPriority, "
                           "ExecutionDate, Info, Bedrag FROM CTPaymentInstructionInformation WHERE CTGroupHeaderId = ? "
                           "ORDER BY CTPaymentInstructionInformationId"),
            {mlngCTGroupHeaderId}, o));
        // Cut loose from the connection because c ends with this block while the grid goes on
        // using rs_. From here on edits live in memory, and CmdOK_Click passes them to StoreLines.
        rs_->disconnect();
        // The key column is queried but not listed, so the grid does not show it, while gridLines
        // still carries it with each line. The headings are also what columnOf searches for:
        // renaming one here, say Saldo, has to be done there too.
        model->setRecordset(*rs_, {{"Naam", "Naam", 260, false},
                                   {"IBAN", "IBAN", 210, true},
                                   {"BIC", "BIC", 100, true},
                                   {"LandIsoCode2", "Land", 45, true},
                                   {"InstructionPriority", "Prior", 65, true},
                                   {"ExecutionDate", "Uitvoer.datum", 95, true},
                                   {"Info", "Info", 240, true},
                                   {"Bedrag", "Saldo", 100, true, Qt::AlignRight | Qt::AlignVCenter, 2}});
        ui::setupGrid(DataGrid1, model);
        // Set after setupGrid so that its general settings cannot replace it: the user works cell
        // by cell here, not by whole rows.
        DataGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
        updateTotal();
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

// Copies the recordset's present contents, unsaved edits included, into plain lines for the
// checks, the total and the store. Callers use a line's position in the result as its grid row, so
// no row may be skipped or moved.
QVector<sepa::PaymentLine> FrmCreditTransfer3::gridLines() const
{
    QVector<sepa::PaymentLine> out;
    // Before the first load, or after one that failed, there is no recordset; the empty result
    // then gives a total of 0.
    if (!rs_)
        return out;
    // The clone has its own position, so going to the first row and reading on does not move the
    // current row of the recordset the grid works with.
    db::Recordset all = model->recordset().clone();
    if (all.recordCount() == 0)
        return out;
    all.moveFirst();
    // The order of these names fixes the cell numbers used below: r[0] is the key, r[2] the IBAN,
    // r[8] the amount. PaymentLine is filled by position, so the two lists have to be changed
    // together.
    const auto rows = all.getRows(-1, {"CTPaymentInstructionInformationId", "Naam", "IBAN", "BIC", "LandIsoCode2",
                                                     "InstructionPriority", "ExecutionDate", "Info", "Bedrag"});
    for (const auto& r : rows)
        out << sepa::PaymentLine{r[0].toLong(), r[1].toString(), r[2], r[3], r[4], r[5], r[6], r[7], r[8]};
    return out;
}

// The total reads as the grid's amounts do, grouped: "1.234.917,89" under "1.234.567,89".
QString FrmCreditTransfer3::totalText(double total)
{
    return ui::formatNumber(total, core::g.gintDecimalen, true, core::g.gblnDecimaleKomma);
}

// Adds up the lines from the recordset instead of keeping a running sum, so it is right after any
// edit without knowing the old value.
void FrmCreditTransfer3::updateTotal()
{
    LblSaldo->setText(totalText(sepa::LinesTotal(gridLines(), core::g.gintDecimalen)));
}

bool FrmCreditTransfer3::keyInGrid(int key, Qt::KeyboardModifiers mods)
{
    // Shift+Tab is left out on purpose of the test: of the two Tab directions, just the forward
    // one has the cell checked on the way out.
    const bool leaving = (key == Qt::Key_Tab && !(mods & Qt::ShiftModifier)) || key == Qt::Key_Return || key == Qt::Key_Enter ||
                         key == Qt::Key_Up || key == Qt::Key_Down;
    // While a cell is being edited the focus is in an editor inside the grid, not in the grid
    // itself, so both cases count. A key pressed elsewhere in the window is passed on with false.
    if (!leaving || !DataGrid1 || !(DataGrid1->hasFocus() || DataGrid1->isAncestorOf(QApplication::focusWidget())))
        return false;
    return leavingCell(key, mods);
}

// Checks the IBAN or BIC in the current cell before the cursor leaves it. False lets the key do
// its normal work, also for the other columns; true holds the cursor in the cell after a message.
// A text that passes is put back in the form ReadIban or ReadBic gave it.
bool FrmCreditTransfer3::leavingCell(int, Qt::KeyboardModifiers)
{
    const QModelIndex cur = DataGrid1->currentIndex();
    if (!cur.isValid() || (cur.column() != CIBAN && cur.column() != CBIC))
        return false;
    // The text being typed, when the cell is in edit, else the cell's value.
    QString text = model->data(cur, Qt::EditRole).toString();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (editor && DataGrid1->isAncestorOf(editor))
        text = editor->text();
    text = cur.column() == CIBAN ? core::ReadIban(text) : core::ReadBic(text);
    const QString stored = model->data(cur, Qt::EditRole).toString();
    // An emptied value of the books is the lines model's to refuse: it puts the value back.
    if (text.isEmpty() && !stored.trimmed().isEmpty())
        return false;
    bool ok = false;
    // An IBAN is judged by itself, a BIC together with the IBAN of the same row, so the answer for
    // a BIC can depend on what the neighbouring cell holds.
    if (cur.column() == CIBAN)
        ok = core::IsValidIBAN(text);
    else
        ok = core::IsValidBIC(text, model->data(model->index(cur.row(), CIBAN), Qt::EditRole).toString());
    if (!ok) {
        // The cursor stays in the cell, and the user is told why and where.
        const bool iban = cur.column() == CIBAN;
        // An empty text gets this far only if the stored value was blank too; it then asks for a
        // value. Other text that fails is called wrong: an empty IBAN cell gives "Vul IBAN in", a
        // mistyped one "IBAN is foutief".
        const QString what = text.isEmpty() ? (iban ? QStringLiteral("Vul IBAN in") : QStringLiteral("Vul BIC in"))
                                            : (iban ? QStringLiteral("IBAN is foutief") : QStringLiteral("BIC is foutief"));
        ui::msgBox(what + QStringLiteral(": ")
                       + sepa::Where(cur.row(), model->data(model->index(cur.row(), CNaam), Qt::DisplayRole).toString(),
                                     iban ? QStringLiteral("IBAN") : QStringLiteral("BIC")),
                   ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Overschrijvingen"));
        return true;
    }
    // With an open editor the cleaned text goes into the editor, and the grid's own commit carries
    // it to the model; set in the model directly, it would be overwritten by the editor's old
    // text. Without an editor no commit follows, so the model is written here.
    if (editor && DataGrid1->isAncestorOf(editor))
        editor->setText(text);
    else
        model->setData(cur, text, Qt::EditRole);
    return false;
}

// Lets the user choose another ordering bank. The picker is a local object that outlives its own
// closing, so its answer can be read after showModal. An answer of 0 leaves the boxes as they are,
// and a new choice stays on screen until OK passes it to the checks and the store.
void FrmCreditTransfer3::Command1_Click()
{
    FrmCreditTransfer3a picker;
    picker.mstrIBAN = TxtIBAN->text();
    ui::showModal(&picker);
    if (picker.mlngDagboekenID == 0)
        return;
    try {
        db::Connection c = core::OpenDossier();
        if (auto j = sepa::JournalById(c, picker.mlngDagboekenID)) {
            TxtIBAN->setText(j->iban);
            TxtBIC->setText(j->bic);
            TxtCode->setText(j->code);
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Command1_Click"), e);
    }
}

void FrmCreditTransfer3::CmdOK_Click()
{
    if (auto* ed = qobject_cast<QLineEdit*>(QApplication::focusWidget()); ed && DataGrid1->isAncestorOf(ed))
        DataGrid1->setFocus();              // commits the cell being edited
    // Read after the focus has moved, so that the last typed cell is included. The lines are a
    // copy: NormaliseLines changes that copy and not the grid, and after a refusal the user finds
    // the texts as they were entered.
    QVector<sepa::PaymentLine> lines = gridLines();
    sepa::NormaliseLines(lines);
    const auto messages = sepa::CheckLines(lines, TxtIBAN->text(), TxtBIC->text());
    if (!messages.isEmpty()) {
        for (const sepa::Message& m : messages)
            ui::msgBox(m.text, ui::Buttons::OK, m.critical ? ui::Icon::Critical : ui::Icon::None, m.title);
        // All messages are shown in turn, and the cursor then goes to the cell of the last one,
        // the message the user has just read. A negative row belongs to no line, as with a message
        // about the bank, and then the grid gets the focus without a change of cell.
        const int row = messages.last().row;
        if (row >= 0)
            DataGrid1->setCurrentIndex(model->index(row, columnOf(messages.last().column)));
        DataGrid1->setFocus();
        return;
    }
    try {
        sepa::StoreLines(mlngCTGroupHeaderId, lines, TxtIBAN->text(), TxtBIC->text());
        // Reached just when StoreLines has returned without an exception.
        stored_ = true;
        close();
        ui::msgBox(sepa::StoredMessage(lines, core::g.gintDecimalen), ui::Buttons::OK, ui::Icon::Information, windowTitle());
    } catch (const db::Error& e) {
        report(QStringLiteral("CmdOK_Click"), e);
    }
}

// Raises first_ again, so showing the same window object another time loads the order anew.
bool FrmCreditTransfer3::Form_Unload()
{
    first_ = true;
    return true;
}

// ---- The ordering institution picker --------------------------------------------------------

FrmCreditTransfer3a::FrmCreditTransfer3a(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmCreditTransfer3a"));
    setWindowTitle(QStringLiteral("Selecteer financiele instelling"));
    auto* v = new QVBoxLayout(this);
    menu(this, v);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Rekeningnummer:"), this));
    cmbIBAN_BIC = new QComboBox(this);
    cmbIBAN_BIC->setObjectName(QStringLiteral("cmbIBAN_BIC"));
    cmbIBAN_BIC->setMinimumContentsLength(50);
    h->addWidget(cmbIBAN_BIC, 1);
    v->addLayout(h);
    okCancelRow(this, v, CmdOK, CmdCancel);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
}

void FrmCreditTransfer3a::Form_Activate()
{
    if (!first_)
        return;
    first_ = false;
    // Set before the list is loaded, so that closing without OK gives the caller 0, which it takes
    // as no change of bank. mstrIBAN is the input and has to be filled in before the window is
    // shown.
    mlngDagboekenID = 0;
    try {
        db::Connection c = core::OpenDossier();
        cmbIBAN_BIC->clear();
        const QVector<sepa::Journal> journals = sepa::FinancialJournals(c);
        for (const sepa::Journal& j : journals)
            cmbIBAN_BIC->addItem(j.text(), j.id);
        // The bank the order has is proposed again; else the only bank is the one meant; of
        // several none is chosen for the user.
        int current = cmbIBAN_BIC->count() == 1 ? 0 : -1;
        // An IBAN known to the list overrides the starting choice: with three journals current
        // begins at -1 and becomes 1 when the second one matches. The loop runs to the end, so of
        // two journals with the same IBAN the later one is proposed. Without a match current keeps
        // its starting value.
        for (const sepa::Journal& j : journals)
            if (!mstrIBAN.isEmpty() && j.iban == mstrIBAN)
                current = cmbIBAN_BIC->findData(j.id);
        cmbIBAN_BIC->setCurrentIndex(current);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("FinancieleDagboeken"), e);
    }
}

void FrmCreditTransfer3a::CmdOK_Click()
{
    // No entry chosen closes as Cancel does.
    if (cmbIBAN_BIC->currentIndex() >= 0)
        mlngDagboekenID = cmbIBAN_BIC->currentData().toInt();
    close();
}

// ---- Steps 5 and 6 --------------------------------------------------------------------------

QString GeneratorProgram()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("SEPA Credit Transfer.exe");
#else
    const QString name = QStringLiteral("SEPA Credit Transfer");
#endif
    // Built from the program folder instead of left as a bare name, so the system's search path
    // plays no part in finding the program.
    return QDir(core::ProgramFolder()).filePath(name);
}

// Hands an order to the generator program in a fixed sequence: prepare, run, mark. A refusal or a
// failure at any stage ends the work there with a message, and the order is then not marked.
void DoWork()
{
    // The global is read once, so preparing, generating and marking concern the same order even if
    // the global changes while the program runs. Zero means no order was chosen, and nothing
    // happens.
    const qint32 order = glngCTGroupHeaderId;
    if (order == 0)
        return;
    try {
        // Declared outside the inner block because the closing message needs it. The block itself
        // ends the connection before the generator starts, so c is not held open on the dossier
        // while the other program works.
        sepa::Handoff h;
        {
            db::Connection c = core::OpenDossier();
            h = sepa::PrepareHandoff(c, order);
        }
        if (!h.refusal.isEmpty()) {
            ui::msgBox(h.refusal);
            return;
        }
        // A server password held only in memory goes on standard input, never on the command line.
        QByteArray input;
        // Sent just in SQL mode and with a password present, as one line ended by a newline;
        // otherwise the program gets empty input.
        if (core::g.gblnSQL && !core::g.gstrPaswoordSQL.isEmpty())
            input = core::g.gstrPaswoordSQL.toUtf8() + '\n';
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const ui::ProgramResult r = ui::runProgram(GeneratorProgram(), sepa::GeneratorArguments(order, core::g.gstrDossierMap), input);
        QApplication::restoreOverrideCursor();
        // Starting and succeeding are two separate questions: a program that could not be started
        // has no exit code worth reading, so this test has to come first.
        if (!r.started) {
            ui::showError(QStringLiteral("DoWork"), 53, QStringLiteral("Het programma %1 kan niet gestart worden").arg(GeneratorProgram()));
            return;
        }
        // The program's own error text is preferred, and the general sentence serves when it gave
        // none. Returning here keeps the order unmarked, so it can be generated again.
        if (r.exitCode != 0) {
            ui::msgBox(r.errorText.isEmpty() ? QStringLiteral("Het bestand is niet aangemaakt") : r.errorText, ui::Buttons::OK,
                       ui::Icon::Critical, QStringLiteral("SEPA Credit Transfer.exe"));
            return;
        }
        // Comes after exit code 0, so an order is marked once its generator has reported success
        // and not merely been launched.
        sepa::MarkOrder(order);
        ui::msgBox(sepa::HandoffMessage(h, core::g.gstrPath + core::g.gstrDossierMap), ui::Buttons::OK, ui::Icon::None,
                   QStringLiteral("SEPA overschrijvingsopdracht"));
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("DoWork"), e);
    }
}

void DeleteCreditTransfer()
{
    try {
        // The question is composed in a block of its own so that the connection is closed before
        // the user is asked; the answer may take any length of time.
        QString vraag;
        {
            db::Connection c = core::OpenDossier();
            vraag = sepa::DeleteOrderQuestion(c, glngCTGroupHeaderId);
        }
        // The second button is the default, so pressing Enter without reading answers No. Whatever
        // is not an explicit Yes leaves the order in place.
        if (ui::msgBox(vraag, ui::Buttons::YesNo, ui::Icon::Question,
                       QStringLiteral("Verwijderen uit de lijst van door te sturen overschrijvingsopdrachten"), ui::DefaultButton::Second)
            != ui::Answer::Yes)
            return;
        sepa::DeleteOrder(glngCTGroupHeaderId);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("DeleteCreditTransfer"), e);
    }
}

} // namespace payments
