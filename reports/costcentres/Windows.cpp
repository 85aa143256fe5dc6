/*
 * Builds two dialogs and the report windows they open. On OK a dialog copies its widgets' raw
 * state into a plain input struct, and a reading function turns that into either a typed choice or
 * a refusal. A refusal is shown and the focus goes back to the named field; a choice is stored in
 * a new report window before that window is shown. The report window then opens its own connection
 * on activation and builds from the stored choice. Default periods and the connection string come
 * from core::g, and mblnGeladen keeps a dialog from filling itself again until it is unloaded.
 */
#include "reports/costcentres/Windows.h"

#include "core/DateControls.h"
#include "core/Globals.h"
#include "masterdata/FrmKostenplaatsen.h"
#include "platform/db/Connection.h"
#include "platform/ui/Commands.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/Picker.h"
#include "reports/costcentres/Build.h"
#include "reports/ledger/CostCentreChoice.h"
#include "reports/ledger/MonthField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace reports::costcentres {

namespace {

// A day field: the date mask with the date separator.
QLineEdit* dateField(QWidget* owner, const char* name)
{
    auto* box = new QLineEdit(owner);
    // The object name is more than a label: refuse() finds the field to focus by it, so it must
    // match the name a Weigering carries.
    box->setObjectName(QLatin1String(name));
    QString mask = core::g.gstrDatumMasker;
    // In a Qt input mask '#' would also accept a plus or minus sign, while '9' takes digits only.
    // The ";_" added below makes the underscore the blank character, so a mask of ##/##/####
    // becomes 99/99/9999;_ here.
    mask.replace(QLatin1Char('#'), QLatin1Char('9'));
    box->setInputMask(mask + QStringLiteral(";_"));
    ui::dateField(box);
    return box;
}

QLineEdit* monthField(QWidget* owner, const char* name)
{
    auto* box = new QLineEdit(owner);
    box->setObjectName(QLatin1String(name));
    reports::setupMonthField(box);
    return box;
}

// Adds the menu bar through the layout, which keeps it above the content, and returns the action
// unconnected; each form ties it to its own unload().
QAction* closeMenu(QWidget* w, QVBoxLayout* v)
{
    auto* menu = new QMenuBar(w);
    QAction* a = menu->addAction(QStringLiteral("&Afsluiten"));
    a->setObjectName(QStringLiteral("MnuAfsluiten"));
    v->setMenuBar(menu);
    return a;
}

// Hands both buttons back through the references so that the form can keep them as members and
// connect them. The row has no parent yet; the caller's addLayout takes it over. The stretch comes
// first and pushes the buttons to the right.
QHBoxLayout* okCancel(QWidget* w, QPushButton*& ok, QPushButton*& cancel)
{
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    ok = new QPushButton(QStringLiteral("&OK"), w);
    ok->setObjectName(QStringLiteral("CmdOK"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("A&nnuleren"), w);
    cancel->setObjectName(QStringLiteral("CmdCancel"));
    h->addWidget(ok);
    h->addWidget(cancel);
    return h;
}

// A refusal of OK: its message, then the focus back in the field it names.
void refuse(QWidget* form, const Weigering& w)
{
    ui::msgBox(w.text, ui::Buttons::OK, ui::Icon::Exclamation, kWeigeringTitel);
    // The search goes through nested children too, so fields inside a group box are found. When no
    // widget has the name, only the message is shown.
    if (auto* field = form->findChild<QWidget*>(w.field))
        field->setFocus();
}

// F6 in the list: the chosen cost centre becomes its selected entry.
void pickOnF6(QComboBox* box)
{
    ui::onKey(box, [box](int key, Qt::KeyboardModifiers) {
        // A disabled list ignores F6; otherwise the register could set a cost centre while "Alle
        // kostenplaatsen?" is ticked.
        if (key != Qt::Key_F6 || !box->isEnabled())
            return false;
        if (const std::optional<qint64> id = pickKostenplaats()) {
            // The lookup goes by key, with the same qint64 type the entries store. A cost centre
            // that is not in the list, for instance one added to the register after the list was
            // filled, gives -1 and leaves the selection as it was; passing that -1 on would clear
            // it.
            const int i = box->findData(QVariant::fromValue(*id));
            if (i >= 0)
                box->setCurrentIndex(i);
        }
        return true;
    });
}

} // namespace

std::optional<qint64> pickKostenplaats(const KostenplaatsPick& r)
{
    return ui::Picker<KostenplaatsPick, qint64>::run(r, [](const KostenplaatsPick&) -> std::optional<qint64> {
        // The register is one shared instance, so the choose mode is set before each showing, and
        // the chosen key is read from its field once the modal call has returned.
        auto& f = masterdata::FrmKostenplaatsen::shared();
        f.setKiesVisible(true);
        ui::showModal(&f);
        // 0 stands for nothing chosen and becomes nullopt, so callers never take it for a key.
        if (f.mlngKostenplaatsenID == 0)
            return std::nullopt;
        return qint64(f.mlngKostenplaatsenID);
    });
}

// ---- List per cost centre ----

FrmKostenplaatsen0::FrmKostenplaatsen0(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmKostenplaatsen0"));
    setWindowTitle(QStringLiteral("Lijst kostenplaatsen"));
    auto* v = new QVBoxLayout(this);
    MnuAfsluiten = closeMenu(this, v);
    auto* top = new QFormLayout;
    // Both lists are created empty; Form_Activate fills them, because the cost centres need the
    // database.
    CmbSelectie = new QComboBox(this);
    CmbSelectie->setObjectName(QStringLiteral("CmbSelectie"));
    CmbKostenplaats = new QComboBox(this);
    CmbKostenplaats->setObjectName(QStringLiteral("CmbKostenplaats"));
    CmbKostenplaats->setMinimumContentsLength(30);
    top->addRow(QStringLiteral("Selectie:"), CmbSelectie);
    CmbKostenplaats->setToolTip(QStringLiteral("F6: kiezen uit de kostenplaatsen"));
    pickOnF6(CmbKostenplaats);
    top->addRow(QStringLiteral("Kostenplaats:"), CmbKostenplaats);
    v->addLayout(top);
    auto* periode = new QGroupBox(QStringLiteral("Periode "), this);
    auto* fp = new QFormLayout(periode);
    TxtVanDatum = dateField(this, "TxtVanDatum");
    TxtTotDatum = dateField(this, "TxtTotDatum");
    fp->addRow(QStringLiteral("Van datum:"), TxtVanDatum);
    fp->addRow(QStringLiteral("Tot datum:"), TxtTotDatum);
    v->addWidget(periode);
    v->addLayout(okCancel(this, CmdOK, CmdCancel));
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmKostenplaatsen0::Form_Activate()
{
    // Activation can come again, for example on return from a report window. Without this guard
    // the user's dates and choices would be overwritten by the defaults.
    if (mblnGeladen)
        return;
    try {
        if (core::g.gdteEersteBoekmaand.isValid())
            TxtVanDatum->setText(ui::formatDate(core::g.gdteEersteBoekmaand));
        // The global holds the first day of the last booking month, while the list's period
        // includes its end day. For 2024-12-01 the next month starts on 2025-01-01, and one day
        // back gives 2024-12-31.
        if (core::g.gdteLaatsteBoekmaand.isValid())
            TxtTotDatum->setText(ui::formatDate(core::NextMonth(core::g.gdteLaatsteBoekmaand).addDays(-1)));
        db::Connection c(core::g.gstrConnection);
        const QVector<Kostenplaats> lijst = ListKostenplaatsen(c);
        // The list may still hold entries from before an unload or from a failed attempt; without
        // clearing they would appear twice.
        CmbKostenplaats->clear();
        // The empty entry carries 0, which LijstKeuze reads as every cost centre. It has to stay
        // first, because index 0 is selected below as the default.
        CmbKostenplaats->addItem(QString(), QVariant::fromValue(qint64(0)));
        for (const Kostenplaats& k : lijst)
            CmbKostenplaats->addItem(k.omschrijving, QVariant::fromValue(k.id));
    } catch (const std::exception& e) {
        // Returning before mblnGeladen is set means that the next activation tries the whole fill
        // again.
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    CmbKostenplaats->setCurrentIndex(0);
    CmbSelectie->clear();
    // The order must follow the Selectie enum (0 none, 1 open, 2 paid), since invoer() passes on
    // the position and not the text.
    CmbSelectie->addItems({QStringLiteral("Geen"), QStringLiteral("Openstaande facturen"), QStringLiteral("Betaalde facturen")});
    CmbSelectie->setCurrentIndex(0);
    mblnGeladen = true;
    CmdOK->setFocus();
}

bool FrmKostenplaatsen0::Form_Unload()
{
    // A dialog that is shown again after unloading thus reads the period and the cost centres
    // anew.
    mblnGeladen = false;
    return true;
}

LijstInvoer FrmKostenplaatsen0::invoer() const
{
    LijstInvoer in;
    in.vanDatum = TxtVanDatum->text();
    in.totDatum = TxtTotDatum->text();
    // An index of -1 means nothing is selected; it is passed on as 0, the same as the empty entry.
    in.kostenplaatsenID = CmbKostenplaats->currentIndex() < 0 ? 0 : CmbKostenplaats->currentData().toLongLong();
    in.selectie = CmbSelectie->currentIndex();
    return in;
}

void FrmKostenplaatsen0::CmdOK_Click()
{
    const auto r = LeesLijstKeuze(invoer());
    if (const Weigering* no = std::get_if<Weigering>(&r)) {
        refuse(this, *no);
        return;
    }
    auto* w = new FrmKostenplaatsen1;
    // The choice must be in place before showNew, because activating the window starts the build
    // from mKeuze. last_ is a QPointer and turns null by itself once the window is destroyed.
    w->mKeuze = std::get<LijstKeuze>(r);
    last_ = ui::showNew(w);
}

FrmKostenplaatsen1::FrmKostenplaatsen1(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmKostenplaatsen1"));
}

void FrmKostenplaatsen1::Form_Activate()
{
    showBuilt([this] {
        // The connection lives only as long as the build; each activation opens a new one.
        db::Connection c(core::g.gstrConnection);
        return BuildLijst(c, mKeuze);
    });
}

bool FrmKostenplaatsen1::Form_Unload()
{
    releaseReport();
    return true;
}

// ---- Post-calculation per cost centre ----

FrmNacalculatie::FrmNacalculatie(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmNacalculatie"));
    setWindowTitle(QStringLiteral("Nacalculatie per kostenplaats"));
    auto* v = new QVBoxLayout(this);
    MnuAfsluiten = closeMenu(this, v);
    auto* periode = new QGroupBox(QStringLiteral("Periode "), this);
    auto* fp = new QFormLayout(periode);
    TxtVanMaand = monthField(this, "TxtVanMaand");
    TxtTotMaand = monthField(this, "TxtTotMaand");
    fp->addRow(QStringLiteral("Van maand:"), TxtVanMaand);
    fp->addRow(QStringLiteral("Tot maand:"), TxtTotMaand);
    v->addWidget(periode);
    ChkAlleKostenplaatsen = new QCheckBox(QStringLiteral("Alle kostenplaatsen?"), this);
    ChkAlleKostenplaatsen->setObjectName(QStringLiteral("ChkAlleKostenplaatsen"));
    v->addWidget(ChkAlleKostenplaatsen);
    auto* kp = new QFormLayout;
    CmbKostenplaats = new QComboBox(this);
    CmbKostenplaats->setObjectName(QStringLiteral("CmbKostenplaats"));
    CmbKostenplaats->setMinimumContentsLength(30);
    CmbKostenplaats->setToolTip(QStringLiteral("F6: kiezen uit de kostenplaatsen"));
    pickOnF6(CmbKostenplaats);
    kp->addRow(QStringLiteral("Kostenplaats:"), CmbKostenplaats);
    v->addLayout(kp);
    ChkEnkelVerkoopboek = new QCheckBox(QStringLiteral("Enkel verkoopboek ?"), this);
    ChkEnkelVerkoopboek->setObjectName(QStringLiteral("ChkEnkelVerkoopboek"));
    ChkGetotaliseerd = new QCheckBox(QStringLiteral("Getotaliseerd?"), this);
    ChkGetotaliseerd->setObjectName(QStringLiteral("ChkGetotaliseerd"));
    v->addWidget(ChkEnkelVerkoopboek);
    v->addWidget(ChkGetotaliseerd);
    v->addLayout(okCancel(this, CmdOK, CmdCancel));
    // Created here because Form_Activate passes the status bar and both buttons to
    // fillCostCentreChoice.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    v->addWidget(StatusBar1);
    // clicked, unlike toggled, does not fire on setChecked, so code that sets the box must call
    // the handler itself.
    connect(ChkAlleKostenplaatsen, &QCheckBox::clicked, this, [this] { ChkAlleKostenplaatsen_Click(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmNacalculatie::Form_Activate()
{
    if (mblnGeladen)
        return;
    try {
        reports::showMonth(TxtVanMaand, core::g.gdteEersteBoekmaand);
        reports::showMonth(TxtTotMaand, core::g.gdteLaatsteBoekmaand);
        db::Connection c(core::g.gstrConnection);
        // On false mblnGeladen stays unset, so the next activation tries to fill the list again.
        if (!reports::fillCostCentreChoice(c, CmbKostenplaats, StatusBar1, CmdOK, CmdCancel))
            return;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    mblnGeladen = true;
    CmdOK->setFocus();
}

bool FrmNacalculatie::Form_Unload()
{
    mblnGeladen = false;
    return true;
}

void FrmNacalculatie::ChkAlleKostenplaatsen_Click()
{
    const bool alle = ChkAlleKostenplaatsen->isChecked();
    // The selection is cleared before the list is disabled. Unticking enables the list again but
    // does not restore the earlier entry, so a cost centre has to be chosen anew.
    if (alle)
        CmbKostenplaats->setCurrentIndex(-1);
    CmbKostenplaats->setEnabled(!alle);
}

NacalculatieInvoer FrmNacalculatie::invoer() const
{
    NacalculatieInvoer in;
    in.vanMaand = TxtVanMaand->text();
    in.totMaand = TxtTotMaand->text();
    in.alleKostenplaatsen = ChkAlleKostenplaatsen->isChecked();
    // Here 0 means that none is chosen, unlike in the list dialog, where it stands for every cost
    // centre; that wish travels separately in alleKostenplaatsen.
    in.kostenplaatsenID = CmbKostenplaats->currentIndex() < 0 ? 0 : CmbKostenplaats->currentData().toLongLong();
    in.enkelVerkoopboek = ChkEnkelVerkoopboek->isChecked();
    in.getotaliseerd = ChkGetotaliseerd->isChecked();
    return in;
}

void FrmNacalculatie::CmdOK_Click()
{
    const auto r = LeesNacalculatieKeuze(invoer());
    if (const Weigering* no = std::get_if<Weigering>(&r)) {
        refuse(this, *no);
        return;
    }
    auto* w = new FrmNacalculatie1;
    // Set before showing, for the same reason as in the list dialog.
    w->mKeuze = std::get<NacalculatieKeuze>(r);
    last_ = ui::showNew(w);
}

FrmNacalculatie1::FrmNacalculatie1(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmNacalculatie1"));
}

void FrmNacalculatie1::Form_Activate()
{
    showBuilt([this] {
        db::Connection c(core::g.gstrConnection);
        return BuildNacalculatie(c, mKeuze);
    });
}

bool FrmNacalculatie1::Form_Unload()
{
    releaseReport();
    return true;
}

} // namespace reports::costcentres
