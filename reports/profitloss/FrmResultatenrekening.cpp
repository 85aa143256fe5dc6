/*
 * Lets the user choose a period, a cost centre and a view, then shows or prints the profit and
 * loss account. The dialog copies its choices into a request (what to read) and a heading (what to
 * print above it) and opens either the concise window or the full report. Those windows read the
 * database themselves on activation, so their public fields must be set before they are shown. The
 * concise window can pass its computed figures on to a print window, which recalculates nothing.
 */
#include "reports/profitloss/FrmResultatenrekening.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "platform/report/Report.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "reportdefs/crResultatenrekening.h"
#include "reports/ledger/MonthField.h"
#include "reports/ledger/MonthText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace {

QString plain(double v) { return ui::formatNumberPlain(v); }

// Always two decimals and no thousands separators: 123456789012.34 becomes "123456789012,34" where
// the decimal sign is a comma.
QString twoDecimals(double v) { return ui::pointToComma(QString::number(v, 'f', 2), ui::decimalComma()); }

// With id 0 the layout's own text for the field stays, which stands for all cost centres. A cost
// centre that was deleted after the dialog listed it raises db::Error, so the caller shows a
// message instead of a report without its cost centre.
void kostenplaatsText(db::Connection& c, ::report::Report& r, qint64 id)
{
    if (id == 0)
        return;
    db::Recordset kp = c.query(QStringLiteral("SELECT KostenplaatsCode, Omschrijving FROM Kostenplaatsen WHERE KostenplaatsenID = ?"), {id});
    if (kp.eof())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("De kostenplaats bestaat niet meer"));
    r.SetText("Kostenplaats", kp["KostenplaatsCode"].toString() + "  " + kp["Omschrijving"].toString());
}

// The months are printed as month and year, so 1 March 2024 reads "03-2024".
void headingTexts(::report::Report& r, const ProfitLossHeading& h)
{
    r.SetText("lblVanaf", QStringLiteral("Van maand:"));
    r.SetText("txtVanaf", monthText(h.mdteVanMaand));
    r.SetText("TxtTot", monthText(h.mdteTotMaand));
    r.SetText(::report::Definition::DossierText, core::g.gstrDossiernaam);
}

// Without the print date the field is left out of the layout.
::report::Definition withoutDate(::report::Definition d, bool datum)
{
    // The definition is a by-value copy, so the change stays with this one report. The item is not
    // removed but turned into a label without text; a layout that has no such item passes through
    // unchanged.
    if (!datum)
        if (::report::Item* it = d.find(QStringLiteral("Afdrukdatum"))) {
            it->kind = ::report::ItemKind::Label;
            it->text.clear();
        }
    return d;
}

} // namespace

// --- dialog -------------------------------------------------------------------------------

FrmResultatenrekening0::FrmResultatenrekening0(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Resultatenrekening"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    CmbWeergave = new QComboBox(this);
    TxtVoorraad = new QLineEdit(this);
    TxtVoorraad->setToolTip(QStringLiteral("Waarde van voorraadtoename of -afname"));
    TxtAfschrijvingen = new QLineEdit(this);
    TxtAfschrijvingen->setToolTip(QStringLiteral("Waarde van de afschrijvingen"));
    ChkNultotalen = new QCheckBox(this);
    TxtVanMaand = new QLineEdit(this);
    TxtTotMaand = new QLineEdit(this);
    setupMonthField(TxtVanMaand);
    setupMonthField(TxtTotMaand);
    CmbKostenplaats = new QComboBox(this);
    CmbKostenplaats->setMinimumContentsLength(30);
    ChkDatum = new QCheckBox(this);
    ChkDatum->setChecked(true);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    ui::setCausesValidation(CmdCancel, false);

    auto* beknopt = new QGroupBox(QStringLiteral("Beknopte weergave"), this);
    auto* bf = new QFormLayout(beknopt);
    bf->addRow(QStringLiteral("Voorraad(+/-) :"), TxtVoorraad);
    bf->addRow(QStringLiteral("Afschrijvingen:"), TxtAfschrijvingen);
    auto* volledig = new QGroupBox(QStringLiteral("Volledige weergave"), this);
    auto* vf = new QFormLayout(volledig);
    vf->addRow(QStringLiteral("Nultotalen:"), ChkNultotalen);
    auto* periode = new QGroupBox(QStringLiteral("Periode "), this);
    auto* pf = new QFormLayout(periode);
    pf->addRow(QStringLiteral("Van maand:"), TxtVanMaand);
    pf->addRow(QStringLiteral("Tot maand:"), TxtTotMaand);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Weergave:"), CmbWeergave);
    auto* views = new QHBoxLayout;
    views->addWidget(beknopt);
    views->addWidget(volledig);
    auto* rest = new QFormLayout;
    rest->addRow(QStringLiteral("Kostenplaats:"), CmbKostenplaats);
    rest->addRow(QStringLiteral("Datum afdrukken:"), ChkDatum);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(top);
    lay->addLayout(views);
    lay->addWidget(periode);
    lay->addLayout(rest);
    lay->addLayout(buttons);
    // Connected after all the widgets exist, because the handler uses the boxes of both views.
    connect(CmbWeergave, &QComboBox::currentIndexChanged, this, [this] { CmbWeergave_Change(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmResultatenrekening0::Form_Activate()
{
    // A window can be activated many times while it is open; filling it again would wipe what the
    // user has entered. The flag is set only at the end of the loading, so an activation that
    // failed on the database is tried again at the next one.
    if (geladen_)
        return;
    try {
        // The combo boxes are emptied first, as a retry after a failure, or a reopened dialog,
        // finds the earlier items still there.
        CmbWeergave->clear();
        CmbWeergave->addItems({QStringLiteral("Beknopt"), QStringLiteral("Volledig")});
        CmbWeergave->setCurrentIndex(0);
        // Adding items to an empty combo box already makes the first one current, so
        // setCurrentIndex(0) may emit no signal. The direct call puts the boxes in the right state
        // whichever signals were sent.
        CmbWeergave_Change();
        showMonth(TxtVanMaand, core::g.gdteEersteBoekmaand);
        showMonth(TxtTotMaand, core::g.gdteLaatsteBoekmaand);
        ChkNultotalen->setChecked(false);
        CmbKostenplaats->clear();
        // The blank first entry carries key 0, which the query takes as no restriction on cost
        // centre.
        CmbKostenplaats->addItem(QString(), 0);
        db::Connection c(core::g.gstrConnection);
        db::Recordset rs = c.query(QStringLiteral("SELECT KostenplaatsenID, Omschrijving FROM Kostenplaatsen ORDER BY KostenplaatsCode"));
        for (; !rs.eof(); rs.moveNext())
            CmbKostenplaats->addItem(rs["Omschrijving"].toString(), rs["KostenplaatsenID"].toLong());
        CmbKostenplaats->setCurrentIndex(0);
        geladen_ = true;
        CmdOK->setFocus();
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool FrmResultatenrekening0::Form_Unload()
{
    // Makes the next activation load the defaults and the cost centres again.
    geladen_ = false;
    return true;
}

// Enables only the inputs that the chosen view uses. Index 0 is the concise view; any other value,
// also the -1 of an emptied combo box, counts as the full one, just as in CmdOK_Click.
void FrmResultatenrekening0::CmbWeergave_Change()
{
    const bool beknopt = CmbWeergave->currentIndex() == 0;
    ChkNultotalen->setEnabled(!beknopt);
    TxtVoorraad->setEnabled(beknopt);
    TxtAfschrijvingen->setEnabled(beknopt);
    // The focus comes after the enabling, since Qt gives no focus to a disabled widget.
    if (beknopt)
        TxtVoorraad->setFocus();
    else
        ChkNultotalen->setFocus();
}

// Checks the months first, for both views, and the two amounts only for the concise one. After a
// refusal no window has been created and the dialog stays open with its input.
ui::Form* FrmResultatenrekening0::CmdOK_Click()
{
    ProfitLossRequest r;
    ProfitLossHeading h;
    try {
        r.vanMaand = monthOf(TxtVanMaand->text());
        r.totMaand = monthOf(TxtTotMaand->text());
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        return nullptr;
    }
    // Without a current entry the key is 0, the same as the blank entry.
    r.kostenplaatsenID = CmbKostenplaats->currentIndex() >= 0 ? CmbKostenplaats->currentData().toLongLong() : 0;
    h.mdteVanMaand = r.vanMaand;
    h.mdteTotMaand = r.totMaand;
    h.mlngKostenplaatsenID = r.kostenplaatsenID;
    h.mblnDatum = ChkDatum->isChecked();
    // The full view leaves here before the amounts are parsed, so text left behind in the disabled
    // boxes cannot block it.
    if (CmbWeergave->currentIndex() != 0) {
        auto* w = new FrmResultatenrekening2;
        w->request = r;
        w->heading = h;
        w->mblnNultotalen = ChkNultotalen->isChecked();
        return ui::showNew(w);
    }
    double amounts[2] = {0, 0};
    QLineEdit* boxes[2] = {TxtVoorraad, TxtAfschrijvingen};
    for (int i = 0; i < 2; ++i) {
        // An empty box means 0; text that is not a number is refused, with the focus put on the
        // box concerned.
        if (boxes[i]->text().trimmed().isEmpty())
            continue;
        const std::optional<double> v = ui::parseNumber(boxes[i]->text().trimmed());
        if (!v) {
            ui::msgBox((i == 0 ? QStringLiteral("Voorraad") : QStringLiteral("Afschrijvingen")) + QStringLiteral(": geen geldig bedrag"),
                       ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Resultatenrekening"));
            boxes[i]->setFocus();
            return nullptr;
        }
        amounts[i] = *v;
    }
    auto* w = new FrmResultatenrekening1;
    // All fields are filled before showNew, because Form_Activate reads them and does so only
    // once.
    w->request = r;
    w->heading = h;
    w->mdblVoorraad = amounts[0];
    w->mdblAfschrijvingen = amounts[1];
    return ui::showNew(w);
}

// --- concise account -----------------------------------------------------------------------

FrmResultatenrekening1::FrmResultatenrekening1(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Resultatenrekening"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuAfdrukken = menu->addAction(QStringLiteral("Af&drukken"));
    auto* grid = new QGridLayout;
    int row = 0;
    // The label arrays use the line numbers 1 to 20, the same as the figures. The grid row is
    // counted apart, since each subtotal except the last adds a row for the rule beneath it.
    for (int i = 1; i <= 20; ++i) {
        const reportdefs::ConciseLine& l = reportdefs::conciseLine(i);
        auto* desc = new QLabel(QString::fromUtf8(l.omschrijving), this);
        desc->setWordWrap(false);
        LblBedrag[i] = new QLabel(core::AmountText(0), this);
        LblPercent[i] = new QLabel(i == 1 ? QStringLiteral("100,0") : QStringLiteral("0,0"), this);
        LblBedrag[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LblPercent[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LblBedrag[i]->setMinimumWidth(120);
        LblPercent[i]->setMinimumWidth(70);
        if (l.subtotaal) {
            QFont f = desc->font();
            f.setBold(true);
            desc->setFont(f);
            LblBedrag[i]->setFont(f);
            LblBedrag[i]->setStyleSheet(QStringLiteral("color: blue"));
        }
        grid->addWidget(desc, row, 0);
        grid->addWidget(new QLabel(QString::fromUtf8(l.teken), this), row, 1);
        grid->addWidget(LblBedrag[i], row, 2);
        grid->addWidget(LblPercent[i], row, 3);
        grid->addWidget(new QLabel(QStringLiteral("%"), this), row, 4);
        ++row;
        if (l.subtotaal && i < 20) {
            auto* rule = new QFrame(this);
            rule->setFrameShape(QFrame::HLine);
            grid->addWidget(rule, row++, 0, 1, 5);
        }
    }
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(grid);
    lay->addStretch();
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
    connect(MnuAfdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
}

// Reads and computes once. Unlike in the dialog, the flag is set before the reading, so a failure
// is not retried: the labels stay blank, filled_ stays false and printing is refused until a new
// window is opened.
void FrmResultatenrekening1::Form_Activate()
{
    if (activated_)
        return;
    activated_ = true;
    try {
        db::Connection c(core::g.gstrConnection);
        figures_ = conciseProfitLoss(profitLossSums(c, request), mdblVoorraad, mdblAfschrijvingen, core::g.gintDecimalen);
    } catch (const db::Error& e) {
        // No figures rather than an account of zeros that looks real.
        for (int i = 1; i <= 20; ++i) {
            LblBedrag[i]->clear();
            LblPercent[i]->clear();
        }
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    // Set only once figures_ holds a real result, as MnuAfdrukken_Click relies on it.
    filled_ = true;
    for (int i = 1; i <= 20; ++i) {
        LblBedrag[i]->setText(core::AmountText(figures_.bedrag[size_t(i)]));
        if (i > 1)
            LblPercent[i]->setText(figures_.omzet ? plain(figures_.percent[size_t(i)]) : QStringLiteral("0,0"));
    }
}

// Gives the print window a copy of the figures on screen, so postings entered since then do not
// make the printout differ. Returns nullptr as long as there are no figures.
FrmResultatenrekening3* FrmResultatenrekening1::MnuAfdrukken_Click()
{
    if (!filled_)
        return nullptr;
    auto* w = new FrmResultatenrekening3;
    w->heading = heading;
    w->figures = figures_;
    return ui::showNew(w);
}

// --- printed concise account ---------------------------------------------------------------

FrmResultatenrekening3::FrmResultatenrekening3(QWidget* parent) : ::report::ReportWindow(parent)
{
    setWindowTitle(QStringLiteral("Resultatenrekening"));
}

// The connection serves only to look up the cost centre's name; the amounts come from the copy in
// figures. The report is built again at each activation.
void FrmResultatenrekening3::Form_Activate()
{
    try {
        auto r = std::make_shared<::report::Report>(withoutDate(reportdefs::crResultatenrekening1(), heading.mblnDatum));
        db::Connection c(core::g.gstrConnection);
        kostenplaatsText(c, *r, heading.mlngKostenplaatsenID);
        headingTexts(*r, heading);
        for (int i = 1; i <= 20; ++i) {
            // The layout names its fields by line number, Bedrag1 to Bedrag20 and Percent1 to
            // Percent20. Amounts are printed with two decimals whatever the dossier's setting.
            r->SetText(QStringLiteral("Bedrag%1").arg(i), twoDecimals(figures.bedrag[size_t(i)]));
            r->SetText(QStringLiteral("Percent%1").arg(i), twoDecimals(figures.percent[size_t(i)]));
        }
        showReport(r);
        CRViewer1->setZoom(100);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

// --- full report ---------------------------------------------------------------------------

FrmResultatenrekening2::FrmResultatenrekening2(QWidget* parent) : ::report::ReportWindow(parent)
{
    setWindowTitle(QStringLiteral("Resultatenrekening"));
}

// Reads the rows itself, using request for the selection and heading for the texts. The cost
// centre is looked up first, so a missing one fails before the postings are read.
void FrmResultatenrekening2::Form_Activate()
{
    // Qt stacks override cursors, so this one has to be restored on the failing path as well. On
    // success that happens before the report is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        auto r = std::make_shared<::report::Report>(withoutDate(reportdefs::crResultatenrekening(), heading.mblnDatum));
        db::Connection c(core::g.gstrConnection);
        kostenplaatsText(c, *r, heading.mlngKostenplaatsenID);
        r->SetDataSource(profitLossRows(c, request, mblnNultotalen));
        headingTexts(*r, heading);
        QApplication::restoreOverrideCursor();
        showReport(r);
        CRViewer1->setZoom(100);
    } catch (const db::Error& e) {
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

} // namespace reports
