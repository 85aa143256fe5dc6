/*
 * Asks which list of customers or suppliers to print, in which order and with which filters, then
 * opens a FrmLijsten1 with the answers. The constructor builds the widgets; the first activation
 * fills in defaults and countries, because these depend on mintKlantOfLeverancier, which the
 * opener must have set by then. CmdOK_Click checks the numeric input and copies the choices into
 * the new window's fields.
 */
#include "correspondence/lists/FrmLijsten0.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "correspondence/lists/FrmLijsten1.h"
#include "correspondence/lists/RangePanel.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace correspondence {

FrmLijsten0::FrmLijsten0(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmLijsten0"));
    auto* v = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    menu->addAction(QStringLiteral("&Afsluiten"), this, [this] { close(); });
    v->setMenuBar(menu);

    auto* kind = new QGroupBox(this);
    auto* kf = new QFormLayout(kind);
    CmbSoortLijst = new QComboBox(kind);
    CmbSoortLijst->setObjectName(QStringLiteral("CmbSoortLijst"));
    kf->addRow(QStringLiteral("Soort lijst:"), CmbSoortLijst);
    v->addWidget(kind);

    auto* bounds = new QGroupBox(this);
    auto* bl = new QVBoxLayout(bounds);
    range = new RangePanel(QStringLiteral("Rangschikking :"), {QStringLiteral("Naam"), QStringLiteral("Nummer"), QStringLiteral("Woonplaats")},
                           5, QStringLiteral("Van woonplaats:"), QStringLiteral("Tot woonplaats:"), 50, bounds);
    bl->addWidget(range);
    v->addWidget(bounds);

    auto* filters = new QGroupBox(QStringLiteral(" Selectie op: "), this);
    auto* ff = new QFormLayout(filters);
    // Creates a filter box whose object name equals its member name and limits how much can be
    // typed.
    auto box = [&](const char* name, int length) {
        auto* e = new QLineEdit(filters);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        return e;
    };
    TxtGroep1 = box("TxtGroep1", 16);
    TxtGroep2 = box("TxtGroep2", 16);
    for (QLineEdit* e : {TxtGroep1, TxtGroep2})
        e->setToolTip(QStringLiteral(" Kan * of ? om selectie te vergroten "));
    TxtInfo = box("TxtInfo", 30);
    CmbLand = new QComboBox(filters);
    CmbLand->setObjectName(QStringLiteral("CmbLand"));
    TxtStatus = box("TxtStatus", 16);
    TxtVertegenwoordiger = box("TxtVertegenwoordiger", 8);
    ff->addRow(QStringLiteral("Groep1:"), TxtGroep1);
    ff->addRow(QStringLiteral("Groep2:"), TxtGroep2);
    ff->addRow(QStringLiteral("Info:"), TxtInfo);
    ff->addRow(QStringLiteral("Land:"), CmbLand);
    ff->addRow(QStringLiteral("Status:"), TxtStatus);
    ff->addRow(QStringLiteral("Vertegenwoordiger:"), TxtVertegenwoordiger);
    v->addWidget(filters);

    auto* buttons = new QHBoxLayout;
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    v->addLayout(buttons);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { close(); });
    // Index 2 is the labels list, for which the representative filter is switched off. Inserting
    // an item before it in Form_Activate would move this rule to another list.
    connect(CmbSoortLijst, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int i) { TxtVertegenwoordiger->setEnabled(i != 2); });
    // Stays disabled until the first activation enables it.
    TxtVertegenwoordiger->setEnabled(false);
}

void FrmLijsten0::Form_Activate()
{
    // Filling happens once, so coming back to the window keeps what the user has typed or chosen.
    if (activated_)
        return;
    setWindowTitle(mintKlantOfLeverancier == 0 ? QStringLiteral("Klanten - lijsten") : QStringLiteral("Leveranciers - lijsten"));
    range->CmbSortering->setCurrentIndex(0);
    range->CmbSortering_Change();
    CmbSoortLijst->clear();
    CmbSoortLijst->addItems({QStringLiteral("Korte lijst"), QStringLiteral("Volledige lijst"), QStringLiteral("Etiketten")});
    // Contact persons and delivery addresses exist for customers only, as indexes 3 and 4. The
    // position in this box is passed on as mintSoortLijst, so the order of the items carries
    // meaning and new ones belong at the end.
    if (mintKlantOfLeverancier == 0)
        CmbSoortLijst->addItems({QStringLiteral("Contactpersonen"), QStringLiteral("Leveringsadressen")});
    CmbSoortLijst->setCurrentIndex(0);
    TxtVertegenwoordiger->setEnabled(true);
    range->TxtTotnaam->setText(QStringLiteral("Z"));
    range->TxtVanRefnr->setText(QStringLiteral("1"));
    range->TxtTotRefnr->setText(QStringLiteral("999999"));
    CmbLand->clear();
    CmbLand->addItem(QStringLiteral("Alle landen"), QString());
    try {
        db::Connection c(core::g.gstrConnection);
        // The user sees the country's name, while the LandCode stored as item data is what
        // CmdOK_Click passes on.
        for (db::Recordset rs = c.query(QStringLiteral("SELECT LandenID, LandCode, Naam FROM Landen ORDER BY Naam")); !rs.eof(); rs.moveNext())
            CmbLand->addItem(rs.value(QStringLiteral("Naam")).toString(), rs.value(QStringLiteral("LandCode")).toString());
    } catch (const db::Error& e) {
        // After a database error the window remains usable with the countries added so far. It
        // still counts as activated, so the list is not loaded again on a later activation.
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
    CmbLand->setCurrentIndex(0);
    activated_ = true;
    CmdOK->setFocus();
}

FrmLijsten1* FrmLijsten0::CmdOK_Click()
{
    // Filled only when sorting by number; the other orders do not use them.
    qint32 van = 0, tot = 0;
    // The number bounds are checked only when they are used, so "abc" in Van nr does not block a
    // list sorted by name.
    if (range->order() == 1) {
        const auto a = core::ReadWholeNumber(range->TxtVanRefnr->text());
        const auto b = core::ReadWholeNumber(range->TxtTotRefnr->text());
        if (!a || !b) {
            ui::showError(QStringLiteral("CmdOK_Click"), 13, QStringLiteral("Van nr en Tot nr moeten gehele getallen zijn"));
            (a ? range->TxtTotRefnr : range->TxtVanRefnr)->setFocus();
            return nullptr;
        }
        van = *a;
        tot = *b;
    }
    // An empty status is accepted as no filter input, but anything typed must be a whole number.
    // The check only validates: the text itself is passed on below, untrimmed.
    if (!TxtStatus->text().trimmed().isEmpty() && !core::ReadWholeNumber(TxtStatus->text().trimmed())) {
        ui::showError(QStringLiteral("CmdOK_Click"), 13, QStringLiteral("Status moet een geheel getal zijn"));
        TxtStatus->setFocus();
        return nullptr;
    }
    // Created after the checks, so the early returns leave no window behind.
    auto* w = new FrmLijsten1;
    w->mintKlantOfLeverancier = mintKlantOfLeverancier;
    w->mintSoortLijst = qint16(CmbSoortLijst->currentIndex());
    w->mintSortering = qint16(range->order());
    // Only the bounds of the chosen order are copied; the fields of the other two keep the new
    // window's own defaults.
    if (range->order() == 0) {
        w->mstrVanNaam = range->TxtVanNaam->text();
        w->mstrTotNaam = range->TxtTotnaam->text();
    } else if (range->order() == 1) {
        w->mlngVanRefnr = van;
        w->mlngTotRefnr = tot;
    } else {
        w->mstrVanWoonplaats = range->TxtVanDerde->text();
        w->mstrTotWoonplaats = range->TxtTotDerde->text();
    }
    w->mstrGroep1 = TxtGroep1->text();
    w->mstrGroep2 = TxtGroep2->text();
    w->mstrInfo = TxtInfo->text();
    w->mlngKlantenID = 0;
    w->mstrLandCode = CmbLand->currentData().toString();
    w->mstrStatus = TxtStatus->text();
    w->mstrVertegenwoordiger = TxtVertegenwoordiger->text();
    // Shown last, once its fields are set. The pointer goes back to the caller, with nullptr
    // standing for refused input; the button's own handler ignores it.
    ui::showNew(w);
    return w;
}

} // namespace correspondence
