/*
 * Computes omzet, inkopen and kosten per month for a chosen book year and shows them beside last
 * year's figures, in a grid with totals or as a printout. Both buttons of the dialog run the same
 * calculation, which leaves its outcome in result_, and then copy what they need into a new window
 * before showing it. The result windows run no query, so they keep the figures of the moment the
 * button was pressed. The grid hands its month table on when the user prints from there.
 */
#include "reports/analysis/TurnoverWindows.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "core/Money.h"
#include "platform/db/Connection.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "reports/analysis/Printouts.h"
#include "reports/analysis/TableModel.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports::analysis {

namespace {

// Ordered as the constructor counts the boxes: one pair per group, with the lower bound at the
// even index and the upper bound at the odd one.
const char* const kRangeNames[RangeFieldCount] = {"TxtVanRekeningnr_Omzet",   "TxtTotRekeningnr_Omzet",
                                                  "TxtVanRekeningnr_Inkopen", "TxtTotRekeningnr_Inkopen",
                                                  "TxtVanRekeningnr_Kosten",  "TxtTotRekeningnr_Kosten"};

// Column widths of the month grid in twips; the two date columns are hidden.
const int kMonthTwips[10] = {1000, 1200, 1200, 1200, 1000, 1200, 1200, 1200, 0, 0};

// Whole pixels at 15 twips each, rounded down: 1000 twips gives 66.
int pixels(int twips) { return twips / 15; }

} // namespace

// Builds the controls and their handlers; the years and the default ranges come with
// Form_Activate, which needs the database for the years.
FrmMaandomzetten0::FrmMaandomzetten0(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Maandomzetten"));
    auto* menu = new QMenuBar(this);
    QAction* afsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    afsluiten->setObjectName(QStringLiteral("MnuAfsluiten"));
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menu);

    auto* periode = new QGroupBox(QStringLiteral("Periode "), this);
    auto* ph = new QHBoxLayout(periode);
    ph->addWidget(new QLabel(QStringLiteral("Boekjaar:"), periode));
    TxtBoekjaar = new QLineEdit(periode);
    TxtBoekjaar->setObjectName(QStringLiteral("TxtBoekjaar"));
    TxtBoekjaar->setMaxLength(4);
    ph->addWidget(TxtBoekjaar);
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    UpDown1Up = new QToolButton(periode);
    UpDown1Up->setObjectName(QStringLiteral("UpDown1Up"));
    UpDown1Up->setArrowType(Qt::UpArrow);
    UpDown1Down = new QToolButton(periode);
    UpDown1Down->setObjectName(QStringLiteral("UpDown1Down"));
    UpDown1Down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {UpDown1Up, UpDown1Down}) {
        // Holding an arrow down keeps stepping through the years.
        b->setAutoRepeat(true);
        spin->addWidget(b);
    }
    ph->addLayout(spin);
    ph->addStretch(1);
    v->addWidget(periode);

    const char* frames[3] = {"Omzet ", "Inkopen ", "Kosten "};
    for (int k = 0; k < 3; ++k) {
        auto* g = new QGroupBox(QLatin1String(frames[k]), this);
        auto* f = new QFormLayout(g);
        for (int j = 0; j < 2; ++j) {
            // Group and bound make one index, which also serves as the RangeField: the upper bound
            // of "Inkopen " has k = 1 and j = 1, so i = 3.
            const int i = 2 * k + j;
            TxtRange[i] = new QLineEdit(g);
            TxtRange[i]->setObjectName(QLatin1String(kRangeNames[i]));
            TxtRange[i]->setMaxLength(8);
            f->addRow(j == 0 ? QStringLiteral("Van rekeningnr:") : QStringLiteral("Tot rekeningnr:"), TxtRange[i]);
            QLineEdit* box = TxtRange[i];
            const auto field = RangeField(i);
            // The handler runs long after the loop has ended, so it captures the box and the field
            // by value. Returning false refuses the entry once the message has been shown.
            ui::onValidate(box, [box, field] {
                const std::optional<RangeRefusal> no = checkRangeField(field, box->text());
                if (!no)
                    return true;
                ui::msgBox(no->text, ui::Buttons::OK, ui::Icon::Critical, no->title);
                return false;
            });
        }
        v->addWidget(g);
    }

    auto* h = new QHBoxLayout;
    h->addStretch(1);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdAfdrukken = new QPushButton(QStringLiteral("Af&drukken"), this);
    CmdAfdrukken->setObjectName(QStringLiteral("CmdAfdrukken"));
    h->addWidget(CmdOK);
    h->addWidget(CmdCancel);
    h->addWidget(CmdAfdrukken);
    v->addLayout(h);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    v->addWidget(StatusBar1);

    // Without this a refused account number would also block the way out through Cancel.
    ui::setCausesValidation(CmdCancel, false);
    connect(UpDown1Up, &QToolButton::clicked, this, [this] { step(1); });
    connect(UpDown1Down, &QToolButton::clicked, this, [this] { step(-1); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdAfdrukken, &QPushButton::clicked, this, [this] { CmdAfdrukken_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    connect(afsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmMaandomzetten0::step(int by)
{
    // Both bounds at 0 mean that there is no range of years to step through.
    if (UpDown1Min == 0 && UpDown1Max == 0)
        return;
    // An unreadable year counts as the last one, and the result is held within the bounds. With
    // 2019 to 2023, stepping down from an empty box gives 2022, and stepping down from a typed
    // 2030 gives 2023.
    const int now = readYear(TxtBoekjaar->text()).value_or(UpDown1Max);
    TxtBoekjaar->setText(QString::number(qBound(UpDown1Min, now + by, UpDown1Max)));
}

void FrmMaandomzetten0::Form_Activate()
{
    // Later activations must not overwrite the year and the ranges the user has typed.
    if (mblnGeladen)
        return;
    QVector<int> years;
    try {
        db::Connection c(core::g.gstrConnection);
        years = definedYears(c);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
        // Leaves before mblnGeladen is set, so the next activation tries to read the years again.
        return;
    }
    if (!years.isEmpty()) {
        // Relies on definedYears returning the years in ascending order.
        UpDown1Min = years.first();
        UpDown1Max = years.last();
        // Without a current year among the defined ones the spinner starts at the last year.
        const int y = core::g.gintBoekjaar >= UpDown1Min && core::g.gintBoekjaar <= UpDown1Max ? core::g.gintBoekjaar : UpDown1Max;
        TxtBoekjaar->setText(QString::number(y));
    } else {
        ui::msgBox(QStringLiteral("Er is geen enkel boekjaar gedefinieerd"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Maandomzetten"));
        // With no book year there is nothing to compute, so both buttons that start the
        // calculation are turned off. The account ranges are still filled in below.
        CmdOK->setEnabled(false);
        CmdAfdrukken->setEnabled(false);
    }
    const TurnoverRanges d = defaultRanges(core::g.gintLengteRekeningnr);
    for (int i = 0; i < RangeFieldCount; ++i)
        TxtRange[i]->setText(d.field[i]);
    mblnGeladen = true;
}

bool FrmMaandomzetten0::Form_Unload()
{
    mblnGeladen = false;
    // Frees the figures; result windows that are already open have their own.
    result_ = {};
    return true;
}

// Returns true only when result_ holds figures for the fields as they now stand. On false the user
// has already had a message and result_ is as it was, so callers must stop there.
bool FrmMaandomzetten0::SumMaandOmzettenNew()
{
    const std::optional<int> year = readYear(TxtBoekjaar->text());
    if (!year) {
        // Checked before the account fields are touched, so an unreadable year leaves them as
        // typed.
        ui::showError(QStringLiteral("SumMaandOmzettenNew"), ui::errnum::TypeMismatch);
        return false;
    }
    TurnoverRanges typed;
    for (int i = 0; i < RangeFieldCount; ++i)
        typed.field[i] = TxtRange[i]->text();
    // The padded bounds go back into the boxes before the calculation, so the user sees the range
    // that was used even when the query fails.
    const TurnoverRanges padded = paddedRanges(typed, core::g.gintLengteRekeningnr);
    for (int i = 0; i < RangeFieldCount; ++i)
        TxtRange[i]->setText(padded.field[i]);
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        db::Connection c(core::g.gstrConnection);
        // Computed into a local and moved to result_ only after success, so an exception halfway
        // cannot leave a mix of old and new figures.
        MonthTurnovers r = computeMonthTurnovers(c, *year, padded, core::g.gintLengteRekeningnr);
        QApplication::restoreOverrideCursor();
        result_ = std::move(r);
        return true;
    } catch (const std::exception& e) {
        // Undoes the wait cursor before the message opens; the success path has its own restore.
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("SumMaandOmzettenNew"), e);
        return false;
    }
}

void FrmMaandomzetten0::CmdOK_Click()
{
    if (!SumMaandOmzettenNew())
        return;
    auto* w = new FrmMaandomzetten1;
    // The totals are handed over ready-made, and the window does not add up the months itself.
    w->RsTmp = result_.months;
    w->mdblOmzet = result_.omzet;
    w->mdblInkopen = result_.inkopen;
    w->mdblKosten = result_.kosten;
    w->mdblOmzet1 = result_.omzet1;
    w->mdblInkopen1 = result_.inkopen1;
    w->mdblKosten1 = result_.kosten1;
    ui::showNew(w);
}

void FrmMaandomzetten0::CmdAfdrukken_Click()
{
    // Calculates again even right after OK, because the year or the ranges may have changed since.
    if (!SumMaandOmzettenNew())
        return;
    auto* w = new FrmMaandomzetten2;
    w->RsTmp = result_.months;
    ui::showNew(w);
}

FrmMaandomzetten1::FrmMaandomzetten1(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Maandomzetten"));
    auto* menu = new QMenuBar(this);
    QAction* afsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    afsluiten->setObjectName(QStringLiteral("MnuAfsluiten"));
    QAction* afdrukken = menu->addAction(QStringLiteral("Af&drukken"));
    afdrukken->setObjectName(QStringLiteral("MnuAfdrukken"));
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menu);
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->verticalHeader()->hide();
    DataGrid1->verticalHeader()->setDefaultSectionSize(DataGrid1->fontMetrics().height() + 6);
    // a year of twelve months in view at the opening size
    DataGrid1->setMinimumHeight(14 * (DataGrid1->fontMetrics().height() + 6));
    model_ = new TableModel(this);
    // These names and the headings below must match the column names of the month table; a column
    // not listed here shows as a plain number.
    model_->setAmountColumns({QStringLiteral("Omzet"), QStringLiteral("Inkopen"), QStringLiteral("Kosten"), QStringLiteral("Omzet1"),
                              QStringLiteral("Inkopen1"), QStringLiteral("Kosten1")});
    model_->setHeadings({{QStringLiteral("Boekmaand"), QStringLiteral("Maand")},
                         {QStringLiteral("Boekmaand1"), QStringLiteral("Maand vorig jaar")},
                         {QStringLiteral("Omzet1"), QStringLiteral("Omzet vorig jaar")},
                         {QStringLiteral("Inkopen1"), QStringLiteral("Inkopen vorig jaar")},
                         {QStringLiteral("Kosten1"), QStringLiteral("Kosten vorig jaar")}});
    DataGrid1->setModel(model_);
    v->addWidget(DataGrid1);

    // The totals line, each label under its amount column.
    totals_ = new QWidget(this);
    auto* h = new QHBoxLayout(totals_);
    // Starts the line as far in as the grid's frame, so the labels line up with the columns inside
    // it.
    h->setContentsMargins(DataGrid1->frameWidth(), 0, 0, 0);
    h->setSpacing(0);
    auto label = [this, h](const char* name, int twips, const QString& text = {}) {
        auto* l = new QLabel(text, totals_);
        l->setObjectName(QLatin1String(name));
        l->setFixedWidth(pixels(twips));
        // A label created without text is meant for an amount and aligns right, like the numbers
        // above it; one with text aligns left.
        l->setAlignment(text.isEmpty() ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        h->addWidget(l);
        return l;
    };
    Label1 = label("Label1", kMonthTwips[0], QStringLiteral(" Totalen:"));
    LblTotaalOmzet = label("LblTotaalOmzet", kMonthTwips[1]);
    LblTotaalInkopen = label("LblTotaalInkopen", kMonthTwips[2]);
    LblTotaalKosten = label("LblTotaalKosten", kMonthTwips[3]);
    // Stands in for column 4, which has no total. It is kept as a member because Form_Activate
    // resizes it.
    gap_ = new QSpacerItem(pixels(kMonthTwips[4]), 0);
    h->addSpacerItem(gap_);
    LblTotaalOmzet1 = label("LblTotaalOmzet1", kMonthTwips[5]);
    LblTotaalInkopen1 = label("LblTotaalInkopen1", kMonthTwips[6]);
    LblTotaalKosten1 = label("LblTotaalKosten1", kMonthTwips[7]);
    h->addStretch(1);
    v->addWidget(totals_);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    v->addWidget(StatusBar1);
    connect(afdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
    connect(afsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmMaandomzetten1::Form_Activate()
{
    const QPair<QLabel*, double> totals[] = {{LblTotaalOmzet, mdblOmzet},   {LblTotaalInkopen, mdblInkopen},
                                             {LblTotaalKosten, mdblKosten}, {LblTotaalOmzet1, mdblOmzet1},
                                             {LblTotaalInkopen1, mdblInkopen1}, {LblTotaalKosten1, mdblKosten1}};
    for (const auto& [l, v] : totals)
        l->setText(core::AmountText(v));
    // Must come before the widths are set: the columns and their headings exist only once the
    // model has its table.
    model_->setTable(RsTmp);
    for (int c = 0; c < model_->columnCount(); ++c) {
        // A width of 0 hides the column. That covers the two date columns and any column past the
        // ten listed.
        const int tw = c < 10 ? kMonthTwips[c] : 0;
        DataGrid1->setColumnHidden(c, tw == 0);
        if (tw)
            DataGrid1->setColumnWidth(c, columnPixels(DataGrid1, c, tw));
    }
    // The totals stay under their columns.
    if (model_->columnCount() >= 8) {
        // A long heading can make a column wider than its twips, so the labels take the grid's
        // actual widths rather than those set in the constructor. The null entry keeps each index
        // equal to its column number.
        QLabel* under[8] = {Label1, LblTotaalOmzet, LblTotaalInkopen, LblTotaalKosten, nullptr, LblTotaalOmzet1,
                            LblTotaalInkopen1, LblTotaalKosten1};
        for (int c = 0; c < 8; ++c)
            if (under[c])
                under[c]->setFixedWidth(DataGrid1->columnWidth(c));
        gap_->changeSize(DataGrid1->columnWidth(4), 0);
        // Changing a spacer's size does not by itself tell the layout, so without this call the
        // labels after the gap could stay in their old places.
        totals_->layout()->invalidate();
    }
}

bool FrmMaandomzetten1::Form_Unload()
{
    // Empties the grid only; RsTmp remains, and a new activation fills the grid from it.
    model_->setTable({});
    return true;
}

void FrmMaandomzetten1::MnuAfdrukken_Click()
{
    auto* w = new FrmMaandomzetten2;
    // Prints the very months on show, without a new calculation.
    w->RsTmp = RsTmp;
    ui::showNew(w);
}

FrmMaandomzetten2::FrmMaandomzetten2(QWidget* parent) : report::ReportWindow(parent)
{
}

void FrmMaandomzetten2::Form_Activate()
{
    // The builder captures this local copy, so it does not reach back into the window for its
    // data.
    const report::Table t = RsTmp;
    showBuilt([t] { return buildTurnoverReport(t); });
}

bool FrmMaandomzetten2::Form_Unload()
{
    releaseReport();
    return true;
}

} // namespace reports::analysis
