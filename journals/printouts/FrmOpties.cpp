/*
 * Shows one configurable option dialog and turns what the user enters into a Choice for a viewer.
 * The constructor builds every control and hides those the configuration does not need; the first
 * activation fills the lists and the default range. After that the sort and period boxes decide
 * which range fields are enabled, and the event filter checks a month or day field when it loses
 * the focus. OK collects the raw entries, lets ReadChoice judge them and passes an accepted choice
 * to cfg_.open.
 */
#include "journals/printouts/FrmOpties.h"

#include "core/DateControls.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "reports/ledger/MonthField.h"
#include "reports/ledger/MonthText.h"
#include "years/Boekjaar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace printouts {

namespace {

// In a Qt input mask '#' is an optional digit or sign, whereas '9' demands a digit. A date mask of
// ##/##/#### thus becomes 99/99/9999;_ with the underscore shown for blanks.
void setupDayField(QLineEdit* box)
{
    QString mask = core::g.gstrDatumMasker;
    mask.replace(QLatin1Char('#'), QLatin1Char('9'));
    box->setInputMask(mask + QStringLiteral(";_"));
}

// Sets state and colour together: white when enabled, grey when not. Calling setEnabled alone on a
// range field would leave the old colour.
void paint(QLineEdit* box, bool enabled)
{
    box->setEnabled(enabled);
    box->setStyleSheet(enabled ? QStringLiteral("background: rgb(255,255,255)") : QStringLiteral("background: rgb(192,192,192)"));
}

} // namespace

FrmOpties::FrmOpties(OptionsConfig cfg, QWidget* parent) : ui::Form(parent), cfg_(std::move(cfg))
{
    setWindowTitle(cfg_.caption);
    auto* menu = new QMenuBar(this);
    QAction* afsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    afsluiten->setObjectName(QStringLiteral("MnuAfsluiten"));
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menu);
    auto* top = new QFormLayout;
    CmbKeuzeDagboek = new QComboBox(this);
    CmbKeuzeDagboek->setObjectName(QStringLiteral("CmbKeuzeDagboek"));
    CmbKeuzeDagboek->setMinimumWidth(140);
    // The hidden label holds the chosen journal's id as text. entered() reads the id from here and
    // not from the combo box, so whatever changes the journal must keep the label in step.
    LblDagboekenID = new QLabel(this);
    LblDagboekenID->setObjectName(QStringLiteral("LblDagboekenID"));
    LblDagboekenID->hide();
    if (!cfg_.journalHidden)
        top->addRow(QStringLiteral("Dagboek:"), CmbKeuzeDagboek);
    else
        CmbKeuzeDagboek->hide();
    CmbPeriode = new QComboBox(this);
    CmbPeriode->setObjectName(QStringLiteral("CmbPeriode"));
    if (!cfg_.periodItems.isEmpty())
        top->addRow(QStringLiteral("Selectie:"), CmbPeriode);
    else
        CmbPeriode->hide();
    CmbSortering = new QComboBox(this);
    CmbSortering->setObjectName(QStringLiteral("CmbSortering"));
    if (!cfg_.sortItems.isEmpty())
        top->addRow(QStringLiteral("Rangschikking :"), CmbSortering);
    else
        CmbSortering->hide();
    // Hidden at first because it belongs below the range frames; it is placed and shown there only
    // when the configuration has list items.
    CmbSoortLijst = new QComboBox(this);
    CmbSoortLijst->setObjectName(QStringLiteral("CmbSoortLijst"));
    CmbSoortLijst->hide();
    v->addLayout(top);

    TxtVanMaand = new QLineEdit(this);
    TxtVanMaand->setObjectName(QStringLiteral("TxtVanMaand"));
    TxtTotMaand = new QLineEdit(this);
    TxtTotMaand->setObjectName(QStringLiteral("TxtTotMaand"));
    // The || binds before the ?:, so the frame has no title when days are asked or the journal is
    // hidden, and cfg_.monthFrame otherwise.
    frameMaand_ = new QGroupBox(cfg_.dates || cfg_.journalHidden ? QString() : cfg_.monthFrame, this);
    auto* fm = new QFormLayout(frameMaand_);
    const bool monthNames = cfg_.journalHidden || cfg_.namedFields;
    fm->addRow(monthNames ? QStringLiteral("Van maand:") : QStringLiteral("Van:"), TxtVanMaand);
    fm->addRow(monthNames ? QStringLiteral("Tot maand:") : QStringLiteral("Tot:"), TxtTotMaand);
    v->addWidget(frameMaand_);
    TxtVanFactuurnr = new QLineEdit(this);
    TxtVanFactuurnr->setObjectName(QStringLiteral("TxtVanFactuurnr"));
    TxtTotFactuurnr = new QLineEdit(this);
    TxtTotFactuurnr->setObjectName(QStringLiteral("TxtTotFactuurnr"));
    frameNummer_ = new QGroupBox(cfg_.numberFrame, this);
    auto* fn = new QFormLayout(frameNummer_);
    fn->addRow(cfg_.namedFields ? QStringLiteral("Van factuurnr:") : QStringLiteral("Van:"), TxtVanFactuurnr);
    fn->addRow(cfg_.namedFields ? QStringLiteral("Tot factuurnr:") : QStringLiteral("Tot:"), TxtTotFactuurnr);
    v->addWidget(frameNummer_);
    // Without sort items there is no choice between months and numbers, and CmbSortering_Click
    // then treats the range as months.
    frameNummer_->setVisible(!cfg_.sortItems.isEmpty());
    if (!cfg_.listItems.isEmpty()) {
        auto* kind = new QFormLayout;
        kind->addRow(QStringLiteral("Soort lijst:"), CmbSoortLijst);
        CmbSoortLijst->show();
        v->addLayout(kind);
    }
    Check1 = new QCheckBox(cfg_.checkCaption, this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setLayoutDirection(Qt::RightToLeft);
    v->addWidget(Check1);
    Check1->setVisible(!cfg_.checkCaption.isEmpty());

    auto* h = new QHBoxLayout;
    h->addStretch(1);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    h->addWidget(CmdOK);
    h->addWidget(CmdCancel);
    v->addLayout(h);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    v->addWidget(StatusBar1);

    for (QLineEdit* box : {TxtVanMaand, TxtTotMaand}) {
        if (cfg_.dates) {
            setupDayField(box);
            ui::dateField(box);
        }
        else
            reports::setupMonthField(box);
        // The mark is cleared after the mask setup, which may itself change the text, and before
        // textChanged is connected. From then on every change sets it, including those made by
        // code.
        box->setProperty("changed", false);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, box, [box] { box->setProperty("changed", true); });
    }
    connect(CmbKeuzeDagboek, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index -1 means no current item, as after clearing the box; the label then keeps its last
        // id.
        if (i >= 0)
            LblDagboekenID->setText(QString::number(CmbKeuzeDagboek->itemData(i).toInt()));
    });
    connect(CmbSortering, &QComboBox::currentIndexChanged, this, [this] { CmbSortering_Click(); });
    connect(CmbPeriode, &QComboBox::currentIndexChanged, this, [this] { CmbPeriode_Click(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    connect(afsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmOpties::Form_Activate()
{
    // Activation recurs whenever the window comes to the front; the flag keeps later ones from
    // overwriting the user's entries. It is set only at the end, so after a failed journal query
    // the next activation tries again.
    if (mblnGeladen)
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        const QVector<JournalItem> items = ListJournals(c, cfg_.filter);
        // Clearing and filling move the current index, and the handler should not run on a
        // half-filled list.
        CmbKeuzeDagboek->blockSignals(true);
        CmbKeuzeDagboek->clear();
        for (const JournalItem& j : items)
            CmbKeuzeDagboek->addItem(j.code, j.dagboekenID);
        CmbKeuzeDagboek->blockSignals(false);
        if (!items.isEmpty()) {
            // Written directly because the first item added to an empty box already becomes
            // current, so the setCurrentIndex(0) below changes nothing and sends no signal. With
            // no journals the label is left alone.
            LblDagboekenID->setText(QString::number(items.first().dagboekenID));
            CmbKeuzeDagboek->setCurrentIndex(0);
        }
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    CmbSortering->blockSignals(true);
    CmbSortering->clear();
    CmbSortering->addItems(cfg_.sortItems);
    CmbSortering->setCurrentIndex(cfg_.sortItems.isEmpty() ? -1 : 0);
    CmbSortering->blockSignals(false);
    // Both payment boxes start on their first item, or on -1 when their list is empty. For the
    // period box the first item is the complete list, so the range fields start disabled there.
    for (auto [box, items] : {std::pair{CmbPeriode, &cfg_.periodItems}, std::pair{CmbSoortLijst, &cfg_.listItems}}) {
        box->blockSignals(true);
        box->clear();
        box->addItems(*items);
        box->setCurrentIndex(items->isEmpty() ? -1 : 0);
        box->blockSignals(false);
    }
    qint32 id = 0;
    const QDate month = years::SetDefaultBoekmaand(id);
    if (cfg_.dates) {
        if (month.isValid()) {
            TxtVanMaand->setText(ui::formatDate(month));
            // The last day is found as the day before the next month: a default month of 1
            // February 2023 gives 1 to 28 February.
            TxtTotMaand->setText(ui::formatDate(core::NextMonth(month).addDays(-1)));
        }
    } else {
        reports::showMonth(TxtVanMaand, month);
        reports::showMonth(TxtTotMaand, month);
    }
    if (!cfg_.sortItems.isEmpty())
        TxtVanFactuurnr->setText(cfg_.filter == JournalFilter::Misc ? QString() : QStringLiteral("1"));
    // Called by hand because the signals were blocked while the boxes were filled; without it the
    // range fields would not match the chosen sort order.
    CmbSortering_Click();
    mblnGeladen = true;
}

bool FrmOpties::Form_Unload()
{
    // A dialog shown again after unloading reads its journals and default month anew.
    mblnGeladen = false;
    return true;
}

void FrmOpties::CmbSortering_Click()
{
    // Period index 0 is the complete list, and then all four range fields are disabled. With
    // period 1 and sort order 1 only the number fields are enabled; with period 1 and sort order 0
    // only the month fields.
    const bool full = !cfg_.periodItems.isEmpty() && CmbPeriode->currentIndex() <= 0;
    const bool months = cfg_.sortItems.isEmpty() || CmbSortering->currentIndex() == 0;
    CmbSortering->setEnabled(!full);
    paint(TxtVanMaand, !full && months);
    paint(TxtTotMaand, !full && months);
    paint(TxtVanFactuurnr, !full && !months);
    paint(TxtTotFactuurnr, !full && !months);
    // The focus moves only once the window is visible, so filling the boxes before that does not
    // shift it.
    if (isVisible() && !full)
        (months ? TxtVanMaand : TxtVanFactuurnr)->setFocus();
}

void FrmOpties::CmbPeriode_Click()
{
    // This call may put the focus in a range field, so the sort box takes it afterwards; swapping
    // the two steps would leave the focus in the range field.
    CmbSortering_Click();
    if (isVisible() && CmbSortering->isEnabled())
        CmbSortering->setFocus();
}

bool FrmOpties::validateField(QLineEdit* box)
{
    // An unedited field passes without a check, so merely tabbing through asks nothing.
    if (!box->property("changed").toBool())
        return true;
    QDate month;
    if (cfg_.dates) {
        const QDate d = ui::parseDate(box->text());
        // A day that cannot be read passes here as well, just like an unreadable month below, so
        // the user can still leave the field.
        if (!d.isValid())
            return true;
        // The check is made per booking month, so a day is first reduced to its month: 17 March
        // 2023 is checked as 1 March 2023.
        month = core::FirstDayOfMonth(d);
    } else {
        try {
            month = reports::monthOf(box->text());
        } catch (const db::Error&) {
            return true;                    // no date yet: OK tells
        }
    }
    qint32 id = 0;
    return years::ActiveBoekmaand(month, id, false);
}

bool FrmOpties::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    if (box && (box == TxtVanMaand || box == TxtTotMaand)) {
        if (e->type() == QEvent::FocusIn) {
            // Only edits made since the field got the focus count, not the defaults set by
            // Form_Activate.
            box->setProperty("changed", false);
        } else if (e->type() == QEvent::FocusOut) {
            if (!validateField(box)) {
                // The focus change is still under way during FocusOut, so the return is queued for
                // the event loop. With box as context the call is dropped if the field is
                // destroyed first.
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
            } else {
                box->setProperty("changed", false);
            }
        }
    }
    // The event is only observed; the base class decides whether it goes on to the field.
    return ui::Form::eventFilter(o, e);
}

// Takes texts and indexes as they stand, without conversion, and includes disabled and hidden
// fields. ReadChoice therefore has to go by the indexes to know which range applies.
Entered FrmOpties::entered() const
{
    Entered e;
    e.dagboekenID = LblDagboekenID->text();
    e.sortIndex = CmbSortering->currentIndex();
    e.van = TxtVanMaand->text();
    e.tot = TxtTotMaand->text();
    e.vanNr = TxtVanFactuurnr->text();
    e.totNr = TxtTotFactuurnr->text();
    e.check = Check1->isChecked();
    e.periodIndex = CmbPeriode->currentIndex();
    e.listIndex = CmbSoortLijst->currentIndex();
    return e;
}

void FrmOpties::CmdOK_Click()
{
    const auto r = ReadChoice(cfg_, entered());
    // A refusal brings its own text, icon and title, while a failure is shown as an error with its
    // number. Both return early and leave the entries in place for correction.
    if (const Refusal* no = std::get_if<Refusal>(&r)) {
        ui::msgBox(no->text, ui::Buttons::OK, no->icon, no->title);
        return;
    }
    if (const Failure* f = std::get_if<Failure>(&r)) {
        ui::showError(QStringLiteral("CmdOK_Click"), f->number, f->description);
        return;
    }
    // Qt does not support exceptions that leave a slot, so errors from opening the viewer are
    // caught and shown here.
    try {
        if (cfg_.open)
            cfg_.open(std::get<Choice>(r));
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
    }
}

} // namespace printouts
