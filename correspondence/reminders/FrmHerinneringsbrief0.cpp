/*
 * Builds the dialog for a reminder run, fills its defaults at the first activation, and turns the
 * fields into a ReminderRequest when OK is pressed. Form_Activate has to fill the language list
 * before OK can succeed, because the request takes its language id from the current item there.
 * CmdOK_Click checks the fields one after another and stops at the first it cannot read. Once they
 * pass, it stores the costs setting, asks missingReminderBasis whether letters can be made at all,
 * and hands the request to a new viewer.
 */
#include "correspondence/reminders/FrmHerinneringsbrief0.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "correspondence/letters/Letters.h"
#include "correspondence/lists/RangePanel.h"
#include "correspondence/reminders/FrmHerinneringsbrief1.h"
#include "correspondence/reminders/FrmHerinneringsbriefStatus.h"
#include "correspondence/reminders/FrmHerinneringsbrievenTeksteditor.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace correspondence {

FrmHerinneringsbrief0::FrmHerinneringsbrief0(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmHerinneringsbrief0"));
    setWindowTitle(QStringLiteral("Herinneringsbrieven klanten"));
    auto* v = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    menu->addAction(QStringLiteral("&Afsluiten"), this, [this] { close(); });
    menu->addAction(QStringLiteral("&Teksteditor"), this, [] { ui::showNew(new FrmHerinneringsbrievenTeksteditor); });
    menu->addAction(QStringLiteral("Teller &verkoopfacturen"), this, [] { ui::showNew(new FrmHerinneringsbriefStatus); });
    v->setMenuBar(menu);
    auto* f5 = new QGroupBox(this);
    auto* l5 = new QVBoxLayout(f5);
    // CmdOK_Click reads the name bounds for order 0, the number bounds for order 1 and the third
    // pair otherwise, so these captions must keep their sequence.
    range = new RangePanel(QStringLiteral("Bereik :"), {QStringLiteral("Naam"), QStringLiteral("Nummer"), QStringLiteral("Postnummer")}, 5,
                           QStringLiteral("Van postnr:"), QStringLiteral("Tot postnr:"), 30, f5);
    l5->addWidget(range);
    v->addWidget(f5);
    auto box = [&](QWidget* p, const char* name, int length) {
        auto* e = new QLineEdit(p);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        return e;
    };
    auto* f3 = new QGroupBox(QStringLiteral(" Selectie op: "), this);
    auto* l3 = new QFormLayout(f3);
    TxtDagenGroterDan = box(f3, "TxtDagenGroterDan", 30);
    TxtDagenKleinerDan = box(f3, "TxtDagenKleinerDan", 30);
    auto* days = new QHBoxLayout;
    days->addWidget(TxtDagenGroterDan);
    days->addWidget(new QLabel(QStringLiteral(" < "), f3));
    days->addWidget(TxtDagenKleinerDan);
    days->addWidget(new QLabel(QStringLiteral("dagen"), f3));
    auto* dayLabel = new QLabel(QStringLiteral("Overschrijding vervaldag     >"), f3);
    dayLabel->setTextFormat(Qt::PlainText);
    // On a line of its own: beside the day fields the form squeezed it under them.
    l3->addRow(dayLabel);
    // The empty label keeps the day fields in the field column, under the caption that has the row
    // above to itself.
    l3->addRow(QString(), days);
    TxtGroep1 = box(f3, "TxtGroep1", 6);
    TxtGroep2 = box(f3, "TxtGroep2", 6);
    l3->addRow(QStringLiteral("Groep1:"), TxtGroep1);
    l3->addRow(QStringLiteral("Groep2:"), TxtGroep2);
    LstTalen = new QListWidget(f3);
    LstTalen->setObjectName(QStringLiteral("LstTalen"));
    LstTalen->setMaximumHeight(70);
    l3->addRow(QStringLiteral("Taal:"), LstTalen);
    TxtVertegenwoordiger = box(f3, "TxtVertegenwoordiger", 8);
    l3->addRow(QStringLiteral("Vertegenwoordiger:"), TxtVertegenwoordiger);
    v->addWidget(f3);
    auto* f2 = new QGroupBox(this);
    auto* l2 = new QFormLayout(f2);
    TxtTopMargin = box(f2, "TxtTopMargin", 10);
    TxtTopMargin->setText(QStringLiteral("0"));
    TxtAdministratiekosten = box(f2, "TxtAdministratiekosten", 20);
    TxtAdministratiekosten->setText(QStringLiteral("0"));
    CmbPlaatsNAW = new QComboBox(f2);
    CmbPlaatsNAW->setObjectName(QStringLiteral("CmbPlaatsNAW"));
    CmbPlaatsNAW->addItems({QStringLiteral("Links"), QStringLiteral("Rechts")});
    // CmdOK_Click passes the bare index on as mintPlaatsNAW: 0 is "Links", 1 is "Rechts".
    // Reordering the items would change what a request means.
    CmbPlaatsNAW->setCurrentIndex(1);
    ChkBriefhoofding = new QCheckBox(f2);
    ChkBriefhoofding->setObjectName(QStringLiteral("ChkBriefhoofding"));
    ChkBriefhoofding->setChecked(true);
    ChkFaxnr = new QCheckBox(f2);
    ChkFaxnr->setObjectName(QStringLiteral("ChkFaxnr"));
    l2->addRow(QStringLiteral("Bovenmarge:"), TxtTopMargin);
    l2->addRow(QStringLiteral("Administratiekosten:"), TxtAdministratiekosten);
    l2->addRow(QStringLiteral("NAW afdrukken:"), CmbPlaatsNAW);
    l2->addRow(QStringLiteral("Briefhoofding afdrukken:"), ChkBriefhoofding);
    l2->addRow(QStringLiteral("Faxnr afdrukken:"), ChkFaxnr);
    v->addWidget(f2);
    auto* b = new QHBoxLayout;
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    b->addStretch();
    b->addWidget(CmdOK);
    b->addWidget(CmdCancel);
    v->addLayout(b);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { close(); });
}

void FrmHerinneringsbrief0::Form_Activate()
{
    // Later activations stop here; otherwise the languages would be appended a second time and
    // bounds already typed would be overwritten.
    if (activated_)
        return;
    range->CmbSortering->setCurrentIndex(0);
    // Setting index 0 on a combo box that already stands on 0 emits no change signal, so the
    // handler is called directly.
    range->CmbSortering_Change();
    range->TxtTotnaam->setText(QStringLiteral("Z"));
    range->TxtVanRefnr->setText(QStringLiteral("1"));
    range->TxtTotRefnr->setText(QStringLiteral("99999"));
    try {
        db::Connection c(core::g.gstrConnection);
        for (const Choice& t : languages(c)) {
            // Passing the list as parent appends the item and gives the list its ownership. The id
            // travels in the item's user data, so the row number carries no meaning.
            auto* it = new QListWidgetItem(t.text, LstTalen);
            it->setData(Qt::UserRole, t.id);
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
    // On an empty list this selects nothing, and currentItem() stays null. CmdOK_Click tests for
    // that case.
    LstTalen->setCurrentRow(0);
    CmdOK->setFocus();
    // "-1" is the answer for a setting that was never stored; the constructor's "0" then stays. A
    // stored "25" replaces it as text, unparsed until OK.
    const QString costs = settings::getSetting(QStringLiteral("Database"), QStringLiteral("dblRappelkosten"), QStringLiteral("-1"));
    if (costs != QLatin1String("-1"))
        TxtAdministratiekosten->setText(costs);
    activated_ = true;
}

// Returns the viewer it opened, or null after a message. No field is changed on the way, so after
// a refusal the user can correct one entry and press OK again.
FrmHerinneringsbrief1* FrmHerinneringsbrief0::CmdOK_Click()
{
    // The lambda returns a null pointer constant, which converts to the viewer pointer. That lets
    // each check report, move the focus and leave the method in one statement.
    auto refuse = [this](QLineEdit* field, const QString& text) {
        ui::msgBox(text, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Herinneringsbrieven"));
        field->setFocus();
        return nullptr;
    };
    ReminderRequest r;
    r.mintSortering = range->order();
    // Just the bounds of the chosen order are checked and copied; those of the other orders keep
    // the defaults of ReminderRequest. An unreadable number therefore does no harm while the run
    // is ordered by name.
    if (r.mintSortering == 0) {
        r.mstrVanNaam = range->TxtVanNaam->text();
        r.mstrTotNaam = range->TxtTotnaam->text();
    } else if (r.mintSortering == 1) {
        const auto a = core::ReadWholeNumber(range->TxtVanRefnr->text());
        if (!a)
            return refuse(range->TxtVanRefnr, QStringLiteral("Van nr: geef een geheel getal"));
        const auto b = core::ReadWholeNumber(range->TxtTotRefnr->text());
        if (!b)
            return refuse(range->TxtTotRefnr, QStringLiteral("Tot nr: geef een geheel getal"));
        r.mlngVanRefnr = *a;
        r.mlngTotRefnr = *b;
    } else {
        r.mstrVanPostnr = range->TxtVanDerde->text();
        r.mstrTotPostnr = range->TxtTotDerde->text();
    }
    // Both day limits are optional, so a blank field passes. The check trims just as the copy into
    // the request does further down: " 30 " is tested as "30" and passed on as "30".
    for (QLineEdit* day : {TxtDagenGroterDan, TxtDagenKleinerDan})
        if (!day->text().trimmed().isEmpty() && !core::ReadWholeNumber(day->text().trimmed()))
            return refuse(day, QStringLiteral("Overschrijding vervaldag: geef een geheel aantal dagen"));
    // A blank margin counts as 0, while text that is no whole number is refused.
    const auto top = core::ReadWholeNumber(TxtTopMargin->text().trimmed().isEmpty() ? QStringLiteral("0") : TxtTopMargin->text());
    if (!top)
        return refuse(TxtTopMargin, QStringLiteral("Bovenmarge: geef een geheel getal"));
    // Blank costs stay 0 and skip ReadAmount, so blank is no error here either.
    double costs = 0;
    if (!TxtAdministratiekosten->text().trimmed().isEmpty()) {
        const auto a = core::ReadAmount(TxtAdministratiekosten->text());
        if (!a)
            return refuse(TxtAdministratiekosten, QStringLiteral("Administratiekosten: geef een bedrag"));
        costs = *a;
    }
    // This must precede the currentItem() dereference below: the list is empty when Form_Activate
    // could not read the languages.
    if (!LstTalen->currentItem())
        return refuse(TxtGroep1, QStringLiteral("De talen konden niet gelezen worden"));
    // Stored after the field checks, so an unreadable amount never becomes the next default. The
    // text is kept as typed, and it is stored even if the check for a letterhead and texts below
    // turns the run down.
    settings::saveSetting(QStringLiteral("Database"), QStringLiteral("dblRappelkosten"), TxtAdministratiekosten->text());
    r.mstrGroep1 = TxtGroep1->text();
    r.mstrGroep2 = TxtGroep2->text();
    r.mstrDagenGroterDan = TxtDagenGroterDan->text().trimmed();
    r.mstrDagenKleinerDan = TxtDagenKleinerDan->text().trimmed();
    r.mintPlaatsNAW = CmbPlaatsNAW->currentIndex();
    // This is the id that Form_Activate put in the item, narrowed from the 64-bit item data to the
    // request's 32 bits.
    r.mlngTalenID = qint32(LstTalen->currentItem()->data(Qt::UserRole).toLongLong());
    r.mblnBriefhoofding = ChkBriefhoofding->isChecked();
    r.mdblAdministratiekosten = costs;
    r.mblnFaxnr = ChkFaxnr->isChecked();
    r.mlngTopmargin = *top;
    r.mstrVertegenwoordiger = TxtVertegenwoordiger->text();
    // Without a letterhead or a level text no letter can be made: say so here, once, and keep
    // the choices, rather than open an empty preview.
    try {
        db::Connection c(core::g.gstrConnection);
        if (const std::optional<QString> missing = missingReminderBasis(c, r)) {
            ui::msgBox(*missing, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Herinneringsbrieven"));
            return nullptr;
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        return nullptr;
    }
    auto* w = new FrmHerinneringsbrief1;
    // The request has to be in place before the window is shown, because the viewer builds its
    // letters from it at its first activation.
    w->request = r;
    ui::showNew(w);
    return w;
}

} // namespace correspondence
