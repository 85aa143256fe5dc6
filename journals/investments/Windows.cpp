/*
 * Shows investments with their depreciation tables, lets the user compute, correct, store and
 * delete them, and prints one year's depreciation. InvestmentPage serves two hosts: a tab of the
 * purchase window, limited to the lines of one invoice, and the separate register of all
 * investments, where window_ is null. Selecting a row fills the fields, loads its stored schedule
 * and takes a snapshot; later edits live in schedule_ and the fields until they are stored. Every
 * move away from a row goes through hasPendingEdits and offerStore first, unless the code has
 * reset current_ or the flags. The other forms ask for pro rata days or a report year, and
 * RegisterInvestmentTab hooks the page into the purchase window.
 */
#include "journals/investments/Windows.h"

#include "core/Accounts.h"
#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/posting/Session.h"
#include "journals/investments/DepreciationReport.h"
#include "journals/purchase/Extensions.h"
#include "journals/purchase/FrmInkoopboek.h"
#include "masterdata/FrmRekeningen.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/CellEditor.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Errors.h"
#include "reportdefs/crAfschrijvingen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace investments {

namespace {

const char* kGrey = "background-color: #C0C0C0;";

// Typed amounts enter the schedule through here, rounded to the dossier's decimals with a half
// going to the even neighbour, the same rule ComputeSchedule uses, so both kinds of rows can be
// added and compared exactly.
core::Money money(double x)
{
    return core::Money::fromDouble(x, core::g.gintDecimalen, core::RoundPolicy::HalfEven);
}

QString amountText(const core::Money& m)
{
    return QLocale(QLocale::Dutch, QLocale::Belgium).toString(m.toDouble(), 'f', m.decimals());
}

QString text(const db::Value& v)
{
    return v.isNullOrEmpty() ? QString() : v.toString();
}

// Gives up to 15 significant digits and no padding zeros, so 1234.5 becomes "1234,5". amountText
// differs: it fixes the number of decimals and is meant for the schedule's cells.
QString numberText(const db::Value& v)
{
    if (v.isNullOrEmpty())
        return {};
    // read back by the amount reader: no thousands separator
    QLocale l(QLocale::Dutch, QLocale::Belgium);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v.toDouble(), 'g', 15);
}

void setEditable(QLineEdit* e, bool on)
{
    e->setReadOnly(!on);
    e->setStyleSheet(on ? QString() : QString::fromLatin1(kGrey));
}

// A max of 0 leaves Qt's default length limit in place.
QLineEdit* field(const char* name, int max = 0)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    if (max)
        e->setMaxLength(max);
    return e;
}

// The two queries name their columns differently: an invoice line brings its amount as Bedrag and
// takes the current book year, while a register row has its own acquisition value and year. The
// rest is read alike from both, so both queries must supply those names.
ListRow rowFrom(const db::Recordset& rs, bool invoice)
{
    auto v = [&](const char* n) { return rs.value(QString::fromLatin1(n)); };
    ListRow r;
    r.investeringenID = v("InvesteringenID");
    r.inkoopboekMasterID = v("InkoopboekMasterID");
    r.inkoopboekDetailID = v("InkoopboekDetailID");
    r.rekeningenID = v("RekeningenID");
    r.rekeningnr = text(v("Rekeningnr"));
    r.rekeningOmschrijving = text(v("RekeningenOmschrijving"));
    r.omschrijving = text(v("Omschrijving"));
    r.aanschafwaarde = invoice ? v("Bedrag") : v("Aanschafwaarde");
    r.aanschafboekjaar = invoice ? db::Value(core::g.gintBoekjaar) : v("Aanschafboekjaar");
    r.methode = v("Methode");
    r.aantalJaar = v("AantalJaar");
    r.percentage = v("Percentage");
    r.proRata = v("ProRata");
    r.datum = v("Datum");
    return r;
}

} // namespace

InvestmentPage::InvestmentPage(purchase::FrmInkoopboek* window, QWidget* parent) : QWidget(parent), window_(window)
{
    setObjectName(QStringLiteral("InvestmentPage"));
    buildUi();
    // A replaceable callback, so the calculation does not depend on the dialog itself. An empty
    // result means the user cancelled, and the caller then stops without computing.
    askProRata = [this](const QString& omschrijving) -> std::optional<ProRata> {
        FrmProRata f(this);
        f.setWindowFlag(Qt::Window);
        // Must be set before the dialog is shown, because Form_Load copies it into the read-only
        // field.
        f.mstrOmschrijving = omschrijving;
        ui::showModal(&f);
        if (!f.mblnOK)
            return std::nullopt;
        return ProRata{f.mlngAantalDagen, f.mlngAantalDagenBoekjaar};
    };
}

// Creates the widgets first, sets what the host allows next, and connects the signals last, so
// that filling the combo boxes and the first basisChanged call trigger no handlers.
void InvestmentPage::buildUi()
{
    auto* top = new QVBoxLayout(this);
    grdInvesteringen = new QTableWidget(this);
    grdInvesteringen->setObjectName(QStringLiteral("grdInvesteringen"));
    grdInvesteringen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdInvesteringen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdInvesteringen->setSelectionMode(QAbstractItemView::SingleSelection);
    top->addWidget(grdInvesteringen, 1);

    auto* body = new QHBoxLayout;
    auto* coord = new QGroupBox(QStringLiteral("I n v e s t e r i n g s c o ö r d i n a t e n "));
    auto* g = new QGridLayout(coord);
    int row = 0;
    // Each call fills one grid row and advances `row`; the compute button placed after the last
    // call relies on that count.
    auto add = [&](const QString& label, QWidget* w, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(label), row, 0);
        g->addWidget(w, row, 1);
        if (extra)
            g->addWidget(extra, row, 2);
        ++row;
    };
    LblRekeningnr = field("LblRekeningnr", 8);
    CmdKiesRekeningnr2 = new QPushButton(QStringLiteral("Kies rekeningnr (F6)"));
    CmdKiesRekeningnr2->setObjectName(QStringLiteral("CmdKiesRekeningnr2"));
    add(QStringLiteral("Rekeningnr:"), LblRekeningnr, CmdKiesRekeningnr2);
    LblRekeningen_Omschrijving = new QLabel;
    LblRekeningen_Omschrijving->setObjectName(QStringLiteral("LblRekeningen_Omschrijving"));
    add(QStringLiteral("Omschrijving:"), LblRekeningen_Omschrijving);
    TxtOmschrijving = field("TxtOmschrijving", 50);
    add(QStringLiteral("Omschrijving investering:"), TxtOmschrijving);
    LblAanschafwaarde = field("LblAanschafwaarde");
    add(QStringLiteral("Aanschafwaarde:"), LblAanschafwaarde);
    LblAanschafboekjaar = field("LblAanschafboekjaar", 4);
    add(QStringLiteral("Aanschafboekjaar:"), LblAanschafboekjaar);
    CmbMethode = new QComboBox;
    CmbMethode->setObjectName(QStringLiteral("CmbMethode"));
    CmbMethode->addItems({QStringLiteral("Lineair"), QStringLiteral("Degressief")});
    add(QStringLiteral("Methode:"), CmbMethode);
    CmbBerekeningsmethode = new QComboBox;
    CmbBerekeningsmethode->setObjectName(QStringLiteral("CmbBerekeningsmethode"));
    CmbBerekeningsmethode->addItems({QStringLiteral("Aantal jaar"), QStringLiteral("Percentage")});
    add(QStringLiteral("Berekeningsmethode:"), CmbBerekeningsmethode);
    TxtAantalJaar = field("TxtAantalJaar", 3);
    add(QStringLiteral("Aantal jaar:"), TxtAantalJaar);
    TxtPercentage = field("TxtPercentage", 10);
    add(QStringLiteral("Percentage:"), TxtPercentage);
    ChkProRata = new QCheckBox;
    ChkProRata->setObjectName(QStringLiteral("ChkProRata"));
    add(QStringLiteral("Pro rata :"), ChkProRata);
    TxtDatum = field("TxtDatum");
    setEditable(TxtDatum, false);
    add(QStringLiteral("Datum factuur:"), TxtDatum);
    CmdBerekenenAfschrijvingen = new QPushButton(QStringLiteral("Berekenen a&fschrijvingen"));
    CmdBerekenenAfschrijvingen->setObjectName(QStringLiteral("CmdBerekenenAfschrijvingen"));
    g->addWidget(CmdBerekenenAfschrijvingen, row++, 1);
    body->addWidget(coord);

    auto* table = new QGroupBox(QStringLiteral("A f s c h r i j v i n g s t a b e l "));
    auto* t = new QVBoxLayout(table);
    grdAfschrijvingen = new QTableWidget(0, 5, this);
    grdAfschrijvingen->setObjectName(QStringLiteral("grdAfschrijvingen"));
    grdAfschrijvingen->setHorizontalHeaderLabels({QStringLiteral("Boekjaar"), QStringLiteral("InvesteringenID"), QStringLiteral("Boekwaarde"),
                                                  QStringLiteral("Afschrijvingswaarde"), QStringLiteral("Restwaarde")});
    // The InvesteringenID column stays empty and hidden but keeps its place: showSchedule and
    // scheduleEdited count on 2, 3 and 4 being book value, depreciation and residual value.
    grdAfschrijvingen->setColumnHidden(1, true);
    grdAfschrijvingen->setItemDelegate(new ui::CellEditDelegate(grdAfschrijvingen));
    grdAfschrijvingen->setColumnWidth(0, 70);
    for (int c = 2; c < 5; ++c)
        grdAfschrijvingen->setColumnWidth(c, 130);
    t->addWidget(grdAfschrijvingen, 1);
    auto* buttons = new QHBoxLayout;
    CmdNieuwInvestering = new QPushButton(QStringLiteral("&Nieuw"));
    CmdNieuwInvestering->setObjectName(QStringLiteral("CmdNieuwInvestering"));
    CmdNieuwInvestering->setToolTip(QStringLiteral(" 'Nieuw' dient enkel om de investering bij te houden van een NIET-geboekte inkoopfactuur "));
    CmdVerwijderenInvestering = new QPushButton(QStringLiteral("&Verwijderen"));
    CmdVerwijderenInvestering->setObjectName(QStringLiteral("CmdVerwijderenInvestering"));
    CmdOpslaanAfschrijvingen = new QPushButton(QStringLiteral("O&pslaan afschrijvingen"));
    CmdOpslaanAfschrijvingen->setObjectName(QStringLiteral("CmdOpslaanAfschrijvingen"));
    buttons->addWidget(CmdNieuwInvestering);
    buttons->addWidget(CmdVerwijderenInvestering);
    buttons->addStretch();
    buttons->addWidget(CmdOpslaanAfschrijvingen);
    t->addLayout(buttons);
    body->addWidget(table, 1);
    top->addLayout(body, 2);
    LblLeeg = new QLabel(QStringLiteral("Er zijn nog geen investeringen: klik op 'Nieuw' om er een in te geven."), this);
    LblLeeg->setObjectName(QStringLiteral("LblLeeg"));
    LblLeeg->setVisible(false);
    top->addWidget(LblLeeg);

    // Only the register can add or delete investments and change account, value and year; in the
    // purchase tab these come from the invoice line and are shown grey and read-only.
    const bool running = mblnLopendeInvesteringen();
    CmdNieuwInvestering->setVisible(running);
    CmdVerwijderenInvestering->setVisible(running);
    for (QLineEdit* e : {LblRekeningnr, LblAanschafwaarde, LblAanschafboekjaar})
        setEditable(e, running);
    CmdKiesRekeningnr2->setEnabled(running);
    basisChanged();

    // Fires for code as well as for the user. filling_ masks the selections made by the page
    // itself, and comparing with current_ ignores a move to another column of the same row.
    connect(grdInvesteringen, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (!filling_ && r != current_)
            setCurrentRow(r);
    });
    connect(CmbBerekeningsmethode, &QComboBox::currentIndexChanged, this, [this] { basisChanged(); });
    connect(CmdBerekenenAfschrijvingen, &QPushButton::clicked, this, [this] { CmdBerekenenAfschrijvingen_Click(); });
    connect(CmdOpslaanAfschrijvingen, &QPushButton::clicked, this, [this] { CmdOpslaanAfschrijvingen_Click(); });
    connect(CmdNieuwInvestering, &QPushButton::clicked, this, [this] { CmdNieuwInvestering_Click(); });
    connect(CmdVerwijderenInvestering, &QPushButton::clicked, this, [this] { CmdVerwijderenInvestering_Click(); });
    connect(CmdKiesRekeningnr2, &QPushButton::clicked, this, [this] { CmdKiesRekeningnr2_Click(); });
    // textEdited comes from typing only, not from setText, so the mark tells a typed account
    // number from one filled in by the page or the account picker. LblRekeningnr_Validate does its
    // lookup only when the mark is set.
    connect(LblRekeningnr, &QLineEdit::textEdited, this, [this] { LblRekeningnr->setProperty("changed", true); });
    ui::onValidate(LblRekeningnr, [this] { return LblRekeningnr_Validate(); });
    // An empty year passes, so the field can be left blank for now. Text that is not a whole
    // number is refused without a message, a number outside 1965 to 2065 with one.
    ui::onValidate(LblAanschafboekjaar, [this] {
        const QString t = LblAanschafboekjaar->text();
        const std::optional<qint32> y = core::ReadWholeNumber(t);
        if (!y)
            return t.trimmed().isEmpty();
        if (*y < 1965 || *y > 2065) {
            ui::msgBox(QStringLiteral("Boekjaar: ongeldig"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Aanschafboekjaar"));
            return false;
        }
        return true;
    });
    // Zero passes here, although a basis of 0 years yields no schedule rows. Empty passes too, as
    // this field is unused when the percentage is chosen.
    ui::onValidate(TxtAantalJaar, [this] {
        const QString t = TxtAantalJaar->text();
        if (t.trimmed().isEmpty())
            return true;
        const std::optional<qint32> n = core::ReadWholeNumber(t);
        if (!n || *n < 0) {
            ui::msgBox(QStringLiteral("Aantal jaar >= nul"), ui::Buttons::OK, ui::Icon::Critical, QString());
            return false;
        }
        return true;
    });
    ui::onValidate(TxtPercentage, [this] {
        const QString t = TxtPercentage->text();
        if (t.trimmed().isEmpty())
            return true;
        const std::optional<double> n = core::ReadAmount(t);
        if (!n || *n < 0) {
            ui::msgBox(QStringLiteral("Percentage >= nul"), ui::Buttons::OK, ui::Icon::Critical, QString());
            return false;
        }
        return true;
    });
    // Filling the table also raises cellChanged; without the filling_ test, showSchedule would
    // treat its own output as user input and carry it again.
    connect(grdAfschrijvingen, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (!filling_)
            scheduleEdited(r, c, grdAfschrijvingen->item(r, c) ? grdAfschrijvingen->item(r, c)->text() : QString());
    });
    // Enter on a cell of the schedule goes to the next one, as Tab does
    ui::onKey(grdAfschrijvingen, [this](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        ui::sendKey(grdAfschrijvingen, Qt::Key_Tab);
        return true;
    });
    // F6 and Enter open the account picker only in the register, without modifier keys and with
    // the focus in the account field. Returning false leaves the key to its normal handling
    // elsewhere on the page.
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) {
        if (mods != Qt::NoModifier || !LblRekeningnr->hasFocus() || !mblnLopendeInvesteringen())
            return false;
        if (key != Qt::Key_F6 && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        CmdKiesRekeningnr2_Click();
        return true;
    });
}

// Keeps at most one of the two basis fields open, following the combo box. The years field also
// follows TxtOmschrijving, which rowHandling opens or closes per account, so this has to run after
// that field's state is set.
void InvestmentPage::basisChanged()
{
    const bool years = CmbBerekeningsmethode->currentIndex() == 0;
    TxtAantalJaar->setEnabled(years && TxtOmschrijving->isEnabled());
    TxtPercentage->setEnabled(!years && (hasRow() || !mblnLopendeInvesteringen()));
}

// The editable coordinates as plain text, in a fixed order. rowHandling keeps one copy in shown_
// and hasPendingEdits compares a fresh one with it; a field left out here could change without the
// page asking to store it.
QStringList InvestmentPage::fieldSnapshot() const
{
    return {LblRekeningnr->text(),
            TxtOmschrijving->text(),
            LblAanschafwaarde->text(),
            LblAanschafboekjaar->text(),
            QString::number(CmbMethode->currentIndex()),
            QString::number(CmbBerekeningsmethode->currentIndex()),
            TxtAantalJaar->text(),
            TxtPercentage->text(),
            ChkProRata->isChecked() ? QStringLiteral("1") : QStringLiteral("0")};
}

// Three things count as pending: a schedule computed or edited, a row that was added and not yet
// stored, and, in the register only, a field that differs from what was shown. In the purchase tab
// a changed coordinate alone does not count until a schedule is computed from it.
bool InvestmentPage::hasPendingEdits() const
{
    if (!hasRow())
        return false;
    if (dirty_ || rows_[current_].added)
        return true;
    return mblnLopendeInvesteringen() && fieldSnapshot() != shown_;
}

void InvestmentPage::setDocument(qint32 id)
{
    // Another document: the window's own question covered this page (see the tab's `edited`).
    // The same one shown again after the window's save: the page's schedule is still its own,
    // and Annuleren keeps it.
    if (window_ && id == document_ && (dirty_ || nieuw_) && !offerStore())
        return;
    document_ = id;
    RefreshInvesteringen();
}

// Reloads the list from the database and selects its first row. What was pending is dropped
// without a question, so callers must have offered to store it before. A purchase tab without a
// document, id 0, runs no query and shows an empty list.
void InvestmentPage::RefreshInvesteringen()
{
    // Stays false when loading fails, and RefreshAfschrijvingen then does nothing. The flags are
    // reset before the first row is selected below, otherwise setCurrentRow could ask about edits
    // of a list that is gone.
    loaded_ = false;
    nieuw_ = false;
    dirty_ = false;
    rows_.clear();
    try {
        if (!window_ || document_ != 0) {
            db::Connection c(core::g.gstrConnection);
            db::Recordset rs = window_ ? LoadInvoiceLines(c, document_) : LoadInvestments(c);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                rows_.push_back(rowFrom(rs, window_ != nullptr));
        }
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("RefreshInvesteringen"), e);
        return;
    }
    filling_ = true;
    grdInvesteringen->clear();
    const QStringList headers = window_ ? QStringList{QStringLiteral("Rekeningnr"), QStringLiteral("Omschrijving")}
                                        : QStringList{QStringLiteral("Rekeningnr"), QStringLiteral("Omschrijving rekening"),
                                                      QStringLiteral("Omschrijving"), QStringLiteral("Aanschafwaarde"),
                                                      QStringLiteral("Aanschafboekjaar"), QStringLiteral("Datum")};
    grdInvesteringen->setColumnCount(int(headers.size()));
    grdInvesteringen->setHorizontalHeaderLabels(headers);
    grdInvesteringen->setRowCount(int(rows_.size()));
    for (int i = 0; i < rows_.size(); ++i) {
        const ListRow& r = rows_[i];
        QStringList cells{r.rekeningnr, r.rekeningOmschrijving};
        if (!window_)
            cells << r.omschrijving << numberText(r.aanschafwaarde) << text(r.aanschafboekjaar)
                  << (r.datum.isNullOrEmpty() ? QString() : r.datum.toDate().toString(core::g.gstrDatumFormaat));
        for (int c = 0; c < cells.size(); ++c)
            grdInvesteringen->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    grdInvesteringen->resizeColumnsToContents();
    filling_ = false;
    loaded_ = true;
    // -2 is neither a row nor the -1 of an empty list, so setCurrentRow cannot take the new
    // selection for the current one and skip it. With an empty list it still runs rowHandling,
    // which clears the fields.
    current_ = -2;
    setCurrentRow(rows_.isEmpty() ? -1 : 0);
}

// The single way to another row. It returns early for the row already shown, which is why callers
// that need a reload set current_ to -2 first. When the user cancels, or storing fails, the page
// stays on the old row with its input intact.
void InvestmentPage::setCurrentRow(int row)
{
    if (row == current_)
        return;
    if (hasPendingEdits() && !offerStore()) {
        filling_ = true;                    // the list shows the row that keeps its input
        grdInvesteringen->setCurrentCell(current_, 0);
        filling_ = false;
        return;
    }
    current_ = row;
    // Moving the table's selection raises currentCellChanged; filling_ keeps that from calling
    // back into this method.
    filling_ = true;
    if (row >= 0)
        grdInvesteringen->setCurrentCell(row, 0);
    filling_ = false;
    rowHandling();
}

// Fills the fields from the current row, or empties them when there is none, decides what may be
// edited, loads the schedule and finally takes the snapshot.
void InvestmentPage::rowHandling()
{
    filling_ = true;
    const bool has = current_ >= 0 && current_ < rows_.size();
    const ListRow r = has ? rows_[current_] : ListRow{};
    LblRekeningnr->setText(r.rekeningnr);
    LblRekeningnr->setProperty("changed", false);
    LblRekeningen_Omschrijving->setText(r.rekeningOmschrijving);
    TxtOmschrijving->setText(r.omschrijving);
    LblAanschafwaarde->setText(numberText(r.aanschafwaarde));
    LblAanschafboekjaar->setText(window_ ? QString::number(core::g.gintBoekjaar) : text(r.aanschafboekjaar));
    // A row without a method leaves the combo box on its previous choice; any stored value other
    // than 1 shows as linear.
    if (!r.methode.isNullOrEmpty())
        CmbMethode->setCurrentIndex(r.methode.toInt() == 1 ? 1 : 0);
    TxtAantalJaar->setText(text(r.aantalJaar));
    TxtPercentage->setText(numberText(r.percentage));
    ChkProRata->setChecked(!r.proRata.isNullOrEmpty() && r.proRata.toLong() != 0);
    TxtDatum->setText(r.datum.isNullOrEmpty() ? QString() : r.datum.toDate().toString(core::g.gstrDatumFormaat));
    // a new investment is entered in full: its fields are open until its account is known.
    // The register without a row has nothing to fill in: "Nieuw" makes the row first.
    const bool running = mblnLopendeInvesteringen();
    const bool open = has || !running;
    // For a stored row the description, method, years and pro rata open only if its account is a
    // fixed asset account. An added row has no account yet and is therefore let through.
    const bool asset = open && (!has || r.added || IsFixedAssetAccount(r.rekeningnr));
    for (QWidget* w : std::initializer_list<QWidget*>{TxtOmschrijving, CmbMethode, TxtAantalJaar, ChkProRata})
        w->setEnabled(asset);
    if (running) {
        for (QLineEdit* e : {LblRekeningnr, LblAanschafwaarde, LblAanschafboekjaar})
            setEditable(e, has);
        CmdKiesRekeningnr2->setEnabled(has);
        CmdVerwijderenInvestering->setEnabled(has && !r.added);
        LblLeeg->setVisible(rows_.isEmpty());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{CmbBerekeningsmethode, CmdBerekenenAfschrijvingen, CmdOpslaanAfschrijvingen})
        w->setEnabled(open);
    // A row with a number of years other than 0, a new row, or no row at all starts on years; the
    // others start on percentage.
    const bool years = !has || (!r.aantalJaar.isNullOrEmpty() && r.aantalJaar.toLong() != 0) || r.added;
    CmbBerekeningsmethode->setCurrentIndex(years ? 0 : 1);
    // Called explicitly, because the combo box sends no signal when its index stays the same while
    // the fields' enabled state above may have changed.
    basisChanged();
    filling_ = false;
    RefreshAfschrijvingen();
    // Must come after every field is filled. Taken earlier, the snapshot would differ from the
    // fields and an untouched row would count as edited.
    shown_ = fieldSnapshot();
}

// Replaces the schedule by the stored one and clears dirty_, so unsaved changes to the table are
// gone. A row without an id, such as a new one, gets an empty table and no query.
void InvestmentPage::RefreshAfschrijvingen()
{
    if (!loaded_)
        return;
    schedule_.clear();
    dirty_ = false;
    try {
        const qint32 id = current_ >= 0 && current_ < rows_.size() && !rows_[current_].investeringenID.isNullOrEmpty()
                              ? qint32(rows_[current_].investeringenID.toLong())
                              : 0;
        if (id != 0) {
            db::Connection c(core::g.gstrConnection);
            schedule_ = LoadSchedule(c, id, core::g.gintDecimalen);
        }
    } catch (const std::exception&) {
        // the schedule stays empty; the list tells what is there
    }
    showSchedule();
}

// Rebuilds every cell from schedule_, which is the real data; the table is only its picture. This
// also undoes text in a cell that was not accepted. The year column is locked against editing.
void InvestmentPage::showSchedule()
{
    filling_ = true;
    grdAfschrijvingen->setRowCount(int(schedule_.size()));
    for (int i = 0; i < schedule_.size(); ++i) {
        const ScheduleRow& s = schedule_[i];
        const QStringList cells{QString::number(s.boekjaar), QString(), amountText(s.boekwaarde), amountText(s.afschrijvingswaarde),
                                amountText(s.restwaarde)};
        for (int c = 0; c < 5; ++c) {
            auto* it = new QTableWidgetItem(cells[c]);
            if (c < 2)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            if (c >= 2)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdAfschrijvingen->setItem(i, c, it);
        }
    }
    filling_ = false;
}

// Collects the fields as typed, without converting or checking them; that is left to the functions
// that receive them. The invoice id comes from the row, since it has no field, and its absence
// makes the calculation ask for pro rata days.
Coordinates InvestmentPage::coordinates() const
{
    Coordinates k;
    k.rekeningnr = LblRekeningnr->text();
    k.aanschafwaarde = LblAanschafwaarde->text();
    k.aanschafboekjaar = LblAanschafboekjaar->text();
    k.methode = CmbMethode->currentIndex();
    k.berekeningsmethode = CmbBerekeningsmethode->currentIndex();
    k.aantalJaar = TxtAantalJaar->text();
    k.percentage = TxtPercentage->text();
    k.proRata = ChkProRata->isChecked();
    if (current_ >= 0 && current_ < rows_.size())
        k.inkoopboekMasterID = rows_[current_].inkoopboekMasterID;
    else
        k.inkoopboekMasterID = db::Value::null();
    return k;
}

// Every way out comes before schedule_ is touched: cancelling the pro rata dialog, coordinates
// that give nothing to compute, or refusing to overwrite. The result stays in memory and is
// written only by CmdOpslaanAfschrijvingen_Click.
void InvestmentPage::CmdBerekenenAfschrijvingen_Click()
{
    try {
        const Coordinates k = coordinates();
        std::optional<ProRata> dialog;
        // Only an investment without an invoice asks for its days. One with an invoice passes an
        // empty `dialog` on to ComputeFor.
        if (k.proRata && k.inkoopboekMasterID.isNullOrEmpty()) {
            dialog = askProRata(TxtOmschrijving->text());
            if (!dialog)
                return;
        }
        // nothing to compute: the schedule shown stays as it is
        if (EndsSilently(k))
            return;
        if (!schedule_.isEmpty() &&
            ui::msgBox(QStringLiteral("Mogen bestaande afschrijvingen overschreven worden?"), ui::Buttons::YesNo, ui::Icon::Question,
                       QStringLiteral("Berekenen afschrijvingen")) != ui::Answer::Yes)
            return;
        db::Connection c(core::g.gstrConnection);
        int start = 0;
        // Computed into a local first, so an exception leaves the schedule on screen unchanged.
        Schedule rows = ComputeFor(c, k, core::g.gintDecimalen, dialog, &start);
        // For an invoice line the start year that ComputeFor reports is shown, because it may
        // differ from what the field held.
        if (!k.inkoopboekMasterID.isNullOrEmpty())
            LblAanschafboekjaar->setText(QString::number(start));
        schedule_ = std::move(rows);
        dirty_ = true;
        showSchedule();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdBerekenenAfschrijvingen_Click"), e);
    }
}

// Handles one changed cell by its column. Text that is no amount is dropped and the old value
// drawn again. Otherwise schedule_ is changed, marked as pending and redrawn.
void InvestmentPage::scheduleEdited(int row, int column, const QString& t)
{
    if (row < 0 || row >= schedule_.size() || column < 2 || column > 4)
        return;
    const std::optional<double> v = core::ReadAmount(t);
    if (!v) {
        showSchedule();
        return;
    }
    // The entered amount goes into the row first, as CarryDepreciation reads it from there. With a
    // book value of 1000 and 1200 typed, it returns 1200, the row ends at 1000 and the later rows
    // at 0; the message shows both amounts.
    if (column == 3) {
        schedule_[row].afschrijvingswaarde = money(*v);
        if (const std::optional<core::Money> typed = CarryDepreciation(schedule_, row, core::g.gintDecimalen))
            ui::msgBox(QStringLiteral("De afschrijving van %1 (%2) is groter dan de boekwaarde: ze wordt %3 en de jaren erna worden 0.")
                           .arg(QString::number(schedule_[row].boekjaar), core::AmountText(typed->toDouble()),
                                core::AmountText(schedule_[row].afschrijvingswaarde.toDouble())),
                       ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Afschrijving"));
    } else if (column == 2) {
        // a book value typed by hand is the user's: kept, and nothing else moves
        schedule_[row].boekwaarde = money(*v);
    } else {
        // The warning has only an OK button: the change goes through in any case.
        ui::msgBox(QStringLiteral("U staat op het punt de restwaarde manueel te wijzigen.\r\n"
                                  "Doe dit enkel na verkoop of uitbedrijfsstelling van een investering.\r\n"
                                  "Anders riskeert u dat de afschrijvingstabel FOUT is !"),
                   ui::Buttons::OK, ui::Icon::None);
        ChangeResidual(schedule_, row, money(*v));
    }
    dirty_ = true;
    // showSchedule replaces the very item whose change is being reported. Queued, it runs after
    // the signal has returned.
    QMetaObject::invokeMethod(this, [this] { showSchedule(); }, Qt::QueuedConnection);
}

// Stores the current row's coordinates and schedule together in one session. It returns true only
// after the commit, which offerStore and the tab's saveApart use to decide whether the user may
// move on.
bool InvestmentPage::CmdOpslaanAfschrijvingen_Click()
{
    const bool has = hasRow();
    if (!window_ && !has) {
        ui::msgBox(QStringLiteral("Er is geen investering om op te slaan: klik eerst op 'Nieuw' en vul de investering in."),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan afschrijvingen"));
        return false;
    }
    // A schedule belongs to a stored invoice line, so the invoice itself has to be saved before
    // the line has the id needed here.
    if (window_ && (document_ == 0 || !has || rows_[current_].inkoopboekDetailID.isNullOrEmpty())) {
        ui::msgBox(QStringLiteral("Sla eerst de factuur op (via het tabblad 'Algemeen')"), ui::Buttons::OK, ui::Icon::None,
                   QStringLiteral("Opslaan afschrijvingen"));
        return false;
    }
    const Coordinates k = coordinates();
    const QStringList problems = CheckStoreFields(k, TxtOmschrijving->text());
    // Each problem gets its own message, and a single one is enough to stop before the database is
    // touched.
    for (const QString& p : problems)
        ui::msgBox(p, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan afschrijving"));
    if (!problems.isEmpty() || !has)
        return false;
    try {
        const ListRow& r = rows_[current_];
        Investment inv = FromCoordinates(k, TxtOmschrijving->text(), r.rekeningenID, core::g.gintDecimalen);
        // An id of 0 tells StoreInvestment that there is no stored investment yet; the id it
        // returns is used below to find the row again.
        inv.investeringenID = r.added || r.investeringenID.isNullOrEmpty() ? 0 : qint32(r.investeringenID.toLong());
        inv.inkoopboekMasterID = r.inkoopboekMasterID;
        inv.inkoopboekDetailID = r.inkoopboekDetailID;
        if (window_)
            inv.inkoopboekMasterID = document_;
        engine::PostingSession s(engine::DossierContext::fromProgramState());
        const qint32 id = StoreInvestment(s, inv, schedule_);
        s.commit();
        // Cleared only after the commit, so a failed store keeps the schedule pending. `r` refers
        // into rows_ and must not be used after the reload below, which clears that list.
        dirty_ = false;
        nieuw_ = false;
        rows_[current_].added = false;
        RefreshInvesteringen();
        // The reload selects the first row, so the stored investment is looked up by its id, as
        // its position may have changed.
        for (int i = 0; i < rows_.size(); ++i)
            if (!rows_[i].investeringenID.isNullOrEmpty() && rows_[i].investeringenID.toLong() == id)
                setCurrentRow(i);
        grdInvesteringen->setFocus();
        return true;
    } catch (const std::exception& e) {
        // the schedule not stored stays on screen
        ui::showError(QStringLiteral("CmdOpslaanAfschrijvingen_Click"), e);
        showSchedule();
        return false;
    }
}

// Works only in the register and not while a new, unstored row exists. The question text is made
// from the database before anything is deleted, and the second button, No, is the default.
void InvestmentPage::CmdVerwijderenInvestering_Click()
{
    if (nieuw_ || current_ < 0 || current_ >= rows_.size() || window_)
        return;
    const qint32 id = qint32(rows_[current_].investeringenID.toLong());
    QString vraag;
    try {
        db::Connection c(core::g.gstrConnection);
        vraag = DeleteInvestmentQuestion(c, id, core::g.gintDecimalen);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdVerwijderenInvestering_Click"), e);
        return;
    }
    if (ui::msgBox(vraag, ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
        != ui::Answer::Yes)
        return;
    // The following row's id is noted before the delete, because positions shift when the list is
    // reloaded. With ids 11, 12 and 13, deleting 12 lands on 13; deleting 13 leaves nothing after
    // it, and the last remaining row is chosen.
    const qint32 next = current_ + 1 < rows_.size() ? qint32(rows_[current_ + 1].investeringenID.toLong()) : 0;
    try {
        engine::PostingSession s(engine::DossierContext::fromProgramState());
        DeleteInvestment(s, id);
        s.commit();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdVerwijderenInvestering_Click"), e);
        // After a failed delete the list is read again, so it shows what the database really
        // holds.
        RefreshInvesteringen();
        return;
    }
    dirty_ = false;
    RefreshInvesteringen();
    int target = int(rows_.size()) - 1;
    for (int i = 0; i < rows_.size(); ++i)
        if (next != 0 && rows_[i].investeringenID.toLong() == next)
            target = i;
    if (target >= 0)
        setCurrentRow(target);
    grdInvesteringen->setFocus();
}

// Adds one empty row at the end of the list; while nieuw_ is set, another click only moves the
// focus to the account field. Nothing is written until the user stores.
void InvestmentPage::CmdNieuwInvestering_Click()
{
    if (!nieuw_ && mblnLopendeInvesteringen()) {
        // what was typed or computed for the row shown is offered for storing, never wiped
        if (hasPendingEdits() && !offerStore())
            return;
        nieuw_ = true;
        ListRow r;
        r.added = true;
        r.rekeningenID = db::Value::null();
        r.inkoopboekMasterID = r.inkoopboekDetailID = db::Value::null();
        rows_.push_back(r);
        // Growing the table must not be taken for a selection by the user. The new line gets no
        // cell items, its contents appear in the fields only.
        filling_ = true;
        grdInvesteringen->setRowCount(int(rows_.size()));
        filling_ = false;
        // The user has already been asked above. Clearing dirty_ and resetting current_ keeps
        // setCurrentRow from asking again about the row just left.
        dirty_ = false;
        current_ = -2;
        setCurrentRow(int(rows_.size()) - 1);
        ChkProRata->setChecked(false);
    }
    LblRekeningnr->setFocus();
}

void InvestmentPage::CmdKiesRekeningnr2_Click()
{
    try {
        masterdata::AccountPick p;
        p.start = LblRekeningnr->text();
        if (const std::optional<masterdata::AccountChoice> a = masterdata::pickAccount(p)) {
            LblRekeningnr->setText(a->Rekeningnr);
            LblRekeningen_Omschrijving->setText(a->Omschrijving);
            // The row needs the account as well as the fields: storing takes rekeningenID from the
            // row, while the text fields carry just the number and the name.
            if (current_ >= 0 && current_ < rows_.size()) {
                rows_[current_].rekeningenID = a->RekeningenID;
                rows_[current_].rekeningnr = a->Rekeningnr;
                rows_[current_].rekeningOmschrijving = a->Omschrijving;
            }
        }
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdKiesRekeningnr2_Click"), e);
    }
    TxtOmschrijving->setFocus();
}

// Checks a typed account number and resolves it to an id. Returning false refuses the input and
// leaves the "changed" mark set, so the next attempt is checked again; on success the mark is
// cleared.
bool InvestmentPage::LblRekeningnr_Validate()
{
    if (!LblRekeningnr->property("changed").toBool())
        return true;
    const bool has = current_ >= 0 && current_ < rows_.size();
    const QString typed = LblRekeningnr->text().trimmed();
    // Clearing the number is allowed, but the row must lose its account id with it, or storing
    // would still use the former account.
    if (typed.isEmpty()) {
        LblRekeningen_Omschrijving->clear();
        if (has) {
            rows_[current_].rekeningenID = db::Value::null();
            rows_[current_].rekeningnr.clear();
            rows_[current_].rekeningOmschrijving.clear();
        }
        LblRekeningnr->setProperty("changed", false);
        return true;
    }
    try {
        // The input is brought to the configured account length with "0" as filler, and both the
        // lookup and the field then use that full number.
        const QString nr = core::Padr(typed, core::g.gintLengteRekeningnr, QStringLiteral("0"));
        if (!core::Tegenboeking(nr))
            return false;
        db::Connection c(core::g.gstrConnection);
        db::Recordset rs = c.query(QStringLiteral("SELECT RekeningenID, Rekeningnr, Omschrijving, Alert FROM Rekeningen WHERE Rekeningnr = ?"),
                                   {nr});
        if (rs.recordCount() == 0) {
            ui::msgBox(QStringLiteral("Niet gedefinieerd"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Rekeningnummer"));
            return false;
        }
        rs.moveFirst();
        core::Rekeningnummer(nr, !rs.value(3).isNullOrEmpty() && rs.value(3).toLong() != 0);
        LblRekeningnr->setText(nr);
        LblRekeningen_Omschrijving->setText(text(rs.value(2)));
        if (has) {
            rows_[current_].rekeningenID = rs.value(0);
            rows_[current_].rekeningnr = nr;
            rows_[current_].rekeningOmschrijving = text(rs.value(2));
        }
        LblRekeningnr->setProperty("changed", false);
        return true;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Rekeningnr_Validate"), e);
        return false;
    }
}

// True means the caller may go on: the user declined to store, or storing succeeded. Cancel and a
// failed store both give false. Declining clears dirty_ only; typed field texts stay until the row
// is filled again.
bool InvestmentPage::offerStore()
{
    const ui::Answer a = ui::askSavePending(this);
    if (a == ui::Answer::Cancel)
        return false;
    if (a != ui::Answer::Yes) {
        dirty_ = false;
        return true;
    }
    return CmdOpslaanAfschrijvingen_Click();
}

void InvestmentPage::MnuAlleAfschrijvingenBerekenen_Click()
{
    // the run reloads every investment: what is typed or computed for the one shown is offered first
    if (hasPendingEdits() && !offerStore())
        return;
    // Walks by index because every successful store reloads rows_, which would break references or
    // iterators. The usual buttons are used, so their questions and messages appear for each
    // investment.
    for (int i = 0; i < rows_.size(); ++i) {
        // Drops a schedule the previous round could not store, and forces row i to be loaded even
        // if the store has just selected it.
        dirty_ = false;
        current_ = -2;
        setCurrentRow(i);
        CmdBerekenenAfschrijvingen_Click();
        CmdOpslaanAfschrijvingen_Click();
    }
}

FrmLopendeInvesteringen::FrmLopendeInvesteringen(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmInkoopboek"));
    setWindowTitle(QStringLiteral("Lopende Investeringen"));
    auto* top = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    MnuAfsluiten = bar->addAction(QStringLiteral("&Afsluiten"));
    MnuAlleAfschrijvingenBerekenen = bar->addAction(QStringLiteral("Alle afschrijvingen &berekenen"));
    top->setMenuBar(bar);
    // The null window puts the page in register mode: it loads all investments instead of the
    // lines of one invoice.
    page = new InvestmentPage(nullptr, this);
    top->addWidget(page);
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
    connect(MnuAlleAfschrijvingenBerekenen, &QAction::triggered, this, [this] { page->MnuAlleAfschrijvingenBerekenen_Click(); });
    resize(1100, 700);
}

// Loads once, on the first activation. Without loaded_, each return to the window would append the
// dossier name to the title again and throw away unsaved input.
void FrmLopendeInvesteringen::Form_Activate()
{
    if (loaded_)
        return;
    loaded_ = true;
    setWindowTitle(windowTitle() + QStringLiteral(" :  ") + core::g.gstrDossiernaam);
    page->RefreshInvesteringen();
}

// Gives false when the user cancels or storing fails, so closing does not lose pending input.
bool FrmLopendeInvesteringen::Form_Unload()
{
    if (page->hasPendingEdits())
        return page->offerStore();
    return true;
}

FrmProRata::FrmProRata(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmProRata"));
    setWindowTitle(QStringLiteral("Pro Rata instellingen"));
    auto* top = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QAction* afsluiten = bar->addAction(QStringLiteral("&Afsluiten"));
    top->setMenuBar(bar);
    auto* g = new QGridLayout;
    TxtOmschrijving = field("TxtOmschrijving");
    TxtOmschrijving->setReadOnly(true);
    TxtAantalDagen = field("TxtAantalDagen", 4);
    // The defaults are 0 days out of 365. Accepted unchanged, they give a first year without
    // depreciation.
    TxtAantalDagen->setText(QStringLiteral("0"));
    TxtAantalDagenBoekjaar = field("TxtAantalDagenBoekjaar", 4);
    TxtAantalDagenBoekjaar->setText(QStringLiteral("365"));
    g->addWidget(new QLabel(QStringLiteral("Investering: ")), 0, 0);
    g->addWidget(TxtOmschrijving, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Aantal dagen af te schrijven:")), 1, 0);
    g->addWidget(TxtAantalDagen, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Aantal dagen boekjaar:")), 2, 0);
    g->addWidget(TxtAantalDagenBoekjaar, 2, 1);
    top->addLayout(g);
    auto* b = new QHBoxLayout;
    CmdOK = new QPushButton(QStringLiteral("&OK"));
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"));
    b->addStretch();
    b->addWidget(CmdOK);
    b->addWidget(CmdCancel);
    top->addLayout(b);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    // Shared by the button and the menu, so both report a cancelled dialog to askProRata.
    auto cancel = [this] {
        mblnOK = false;
        close();
    };
    connect(CmdCancel, &QPushButton::clicked, this, cancel);
    connect(afsluiten, &QAction::triggered, this, cancel);
}

void FrmProRata::Form_Load()
{
    TxtOmschrijving->setText(mstrOmschrijving);
}

// The length of the year is checked first, since it is the upper limit for the days: 184 of 365
// passes, 366 of 365 does not. It must be above 0 because ComputeSchedule divides by it. The
// results and mblnOK are set only once both numbers are accepted.
void FrmProRata::CmdOK_Click()
{
    const std::optional<qint32> d = core::ReadWholeNumber(TxtAantalDagen->text());
    const std::optional<qint32> y = core::ReadWholeNumber(TxtAantalDagenBoekjaar->text());
    if (!y || *y <= 0) {
        ui::msgBox(QStringLiteral("Aantal dagen boekjaar: > 0"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("OK"));
        TxtAantalDagenBoekjaar->setFocus();
        return;
    }
    if (!d || *d < 0 || *d > *y) {
        ui::msgBox(QStringLiteral("Aantal dagen af te schrijven: van 0 tot het aantal dagen van het boekjaar"), ui::Buttons::OK,
                   ui::Icon::Information, QStringLiteral("OK"));
        TxtAantalDagen->setFocus();
        return;
    }
    mblnOK = true;
    mlngAantalDagen = *d;
    mlngAantalDagenBoekjaar = *y;
    close();
}

FrmAfschrijvingen0::FrmAfschrijvingen0(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmAfschrijvingen0"));
    setWindowTitle(QStringLiteral("Afdrukken afschrijvingen"));
    auto* top = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QAction* afsluiten = bar->addAction(QStringLiteral("&Afsluiten"));
    top->setMenuBar(bar);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Afschrijvingen van het boekjaar:")));
    TxtBoekjaar = field("TxtBoekjaar", 4);
    row->addWidget(TxtBoekjaar);
    top->addLayout(row);
    auto* b = new QHBoxLayout;
    CmdOK = new QPushButton(QStringLiteral("&OK"));
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"));
    // Lets the user leave through Cancel even while the year field holds an invalid value.
    ui::setCausesValidation(CmdCancel, false);
    b->addStretch();
    b->addWidget(CmdOK);
    b->addWidget(CmdCancel);
    top->addLayout(b);
    ui::onValidate(TxtBoekjaar, [this] { return TxtBoekjaar_Validate(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(afsluiten, &QAction::triggered, this, [this] { close(); });
}

// Empty is accepted here, so the field can be left blank; CmdOK_Click is what insists on a year.
bool FrmAfschrijvingen0::TxtBoekjaar_Validate()
{
    const std::optional<qint32> y = core::ReadWholeNumber(TxtBoekjaar->text());
    if (!y)
        return TxtBoekjaar->text().trimmed().isEmpty();
    if (*y < 1965 || *y > 2065) {
        ui::msgBox(QStringLiteral("Boekjaar: ongeldig"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Boekjaar"));
        return false;
    }
    return true;
}

// Validates the field itself instead of relying on the focus having left it. An empty field passes
// that check, so it is caught separately and gets the focus back without a message.
void FrmAfschrijvingen0::CmdOK_Click()
{
    if (!ui::runValidate(TxtBoekjaar))
        return;
    const std::optional<qint32> y = core::ReadWholeNumber(TxtBoekjaar->text());
    if (!y) {
        TxtBoekjaar->setFocus();
        return;
    }
    auto* w = new FrmAfschrijvingen1;
    // The year must be set before the window is shown, as build reads it to make the query.
    w->mlngBoekjaar = *y;
    last_ = ui::showNew(w);
}

FrmAfschrijvingen1::FrmAfschrijvingen1(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmAfschrijvingen1"));
}

// Runs the query for the chosen year and hands its records to a new report, with the dossier name
// and the year as texts. Form_Activate passes this method on as a callback.
std::shared_ptr<report::Report> FrmAfschrijvingen1::build()
{
    db::Connection c(core::g.gstrConnection);
    const ReportQuery q = DepreciationQuery(mlngBoekjaar);
    db::Recordset rs = c.query(q.sql, q.params);
    auto r = std::make_shared<report::Report>(reportdefs::crAfschrijvingen());
    r->AddADOCommand(c, rs);
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    r->SetText(QStringLiteral("Boekjaar"), QString::number(mlngBoekjaar));
    return r;
}

void FrmAfschrijvingen1::Form_Activate()
{
    showBuilt([this] { return build(); });
}

bool FrmAfschrijvingen1::Form_Unload()
{
    releaseReport();
    return true;
}

// Describes the page to the purchase window as a set of callbacks. A second call does nothing, so
// the tab cannot be registered twice. The callbacks look the page up in the window they are given
// and keep no pointer of their own, so several windows can be open together.
void RegisterInvestmentTab()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    purchase::TabPage p;
    p.caption = QStringLiteral("&Investeringscoördinaten/Afschrijvingstabel");
    p.position = 10;
    p.frame = [](purchase::FrmInkoopboek& w) -> QWidget* { return new InvestmentPage(&w); };
    p.currentDocument = [](purchase::FrmInkoopboek& w, qint32 id) {
        if (auto* page = w.findChild<InvestmentPage*>())
            page->setDocument(id);
    };
    // A schedule computed or changed here counts as the window's pending input, so leaving the
    // document asks once, and Annuleren keeps both.
    p.edited = [](const purchase::FrmInkoopboek& w) {
        const InvestmentPage* page = w.findChild<InvestmentPage*>();
        return page && page->hasPendingEdits();
    };
    // Reports success when there is no page or nothing pending; otherwise the answer is whether
    // the schedule could be stored.
    p.saveApart = [](purchase::FrmInkoopboek& w) {
        InvestmentPage* page = w.findChild<InvestmentPage*>();
        return !page || !page->hasPendingEdits() || page->CmdOpslaanAfschrijvingen_Click();
    };
    // schedules of investments the save took away (a line that left class 2)
    p.saveStep = {"Afschrijvingen", [](engine::PostingSession& s, qint32) { DeleteOrphanSchedules(s); }};
    // Works in the session it is handed and does not commit, so removing the investments stands or
    // falls with the caller's own work.
    p.deleteStep = {"Investeringen", [](engine::PostingSession& s, qint32 id) { DeleteDocumentInvestments(s, id); }};
    // The save wrote a new line amount as the value but kept the schedule made from the old one.
    p.afterSave = [](purchase::FrmInkoopboek&, qint32 id) {
        // Only warns: schedules listed as stale are named in one message and left as they are,
        // because recomputing would overwrite corrections made by hand.
        try {
            db::Connection c(core::g.gstrConnection);
            const QStringList stale = StaleSchedules(c, id, core::g.gintDecimalen);
            if (!stale.isEmpty())
                ui::msgBox(QStringLiteral("Aanschafwaarde gewijzigd: bereken de afschrijvingen opnieuw\r\n\r\n") +
                               stale.join(QStringLiteral("\r\n")),
                           ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Investeringen"));
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("Investeringen"), e);
        }
    };
    // Comes last, once every callback has been filled in.
    purchase::RegisterTabPage(p);
}

} // namespace investments
