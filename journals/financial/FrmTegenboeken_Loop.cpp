/*
 * Asks where the difference between a payment and its lines should go, and how much of it to book
 * there. AskDifference puts the amount and the three switches into the shared form, shows it
 * modally and reads antwoord() afterwards. Form_Activate fills the list for a showing, CmdOK_Click
 * checks the choice and takes the amount, and Form_Unload turns the chosen row into the flags from
 * which antwoord() builds its result. mdblBedrag is input and output at once, so it has to be set
 * anew before a showing.
 */
#include "journals/financial/FrmTegenboeken_Loop.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Format.h"
#include "platform/ui/ListEditWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace financial {

FrmTegenboeken_Loop::FrmTegenboeken_Loop(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QString());
    LstTegenboeking = new QListWidget(this);
    LstTegenboeking->setObjectName(QStringLiteral("LstTegenboeking"));
    TxtBedrag = new QLineEdit(this);
    TxtBedrag->setObjectName(QStringLiteral("TxtBedrag"));
    TxtBedrag->setToolTip(QStringLiteral(" Pas dit bedrag aan indien u saldo wenst te boeken op verschillende rekeningnummers "));
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    ui::setCausesValidation(CmdCancel, false);
    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Er is nog een verschil van:"), this));
    top->addWidget(TxtBedrag);
    lay->addLayout(top);
    lay->addWidget(new QLabel(QStringLiteral("Ik wil het verschil tegenboeken op :"), this));
    lay->addWidget(LstTegenboeking);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(CmdOK);
    knoppen->addWidget(CmdCancel);
    lay->addLayout(knoppen);
    LstTegenboeking->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Een andere factuur of een wachtrekening (=voorschot)")) + 40);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(LstTegenboeking, &QListWidget::itemDoubleClicked, this, [this] { CmdOK_Click(); });
}

// mblnFilled lets the filling run once per showing. A second activation while the dialog is open
// would otherwise wipe the typed amount and the chosen row. Form_Unload clears the flag, so the
// next showing starts afresh.
void FrmTegenboeken_Loop::Form_Activate()
{
    if (mblnFilled)
        return;
    LstTegenboeking->clear();
    // The row number is the choice: CmdOK_Click and Form_Unload compare it with 0 to 3. Discount
    // and payment difference stay in the list even when inactive, which keeps the optional credit
    // row, added last, at 3.
    LstTegenboeking->addItem(QStringLiteral("Een andere factuur of een wachtrekening (=voorschot)"));
    LstTegenboeking->addItem(QStringLiteral("Korting kontant"));
    LstTegenboeking->addItem(QStringLiteral("Betalingsverschil"));
    if (mblnActiefKredietbeperking)
        LstTegenboeking->addItem(QStringLiteral("Kredietbeperking"));
    LstTegenboeking->setCurrentRow(0);
    mblnFactuur = mblnKorting = mblnBetalingsverschil = mblnKredietbeperking = false;
    mblnFilled = true;
    TxtBedrag->setText(core::AmountText(mdblBedrag));
    // Counts as cancelled until CmdOK_Click has passed its checks, so closing the window in
    // another way books nothing either.
    mblnAnnuleren = true;
    LstTegenboeking->setFocus();
}

void FrmTegenboeken_Loop::CmdOK_Click()
{
    const int row = LstTegenboeking->currentRow();
    // An inactive choice is refused here and the dialog stays open; the amount has not been read
    // yet, so the user can simply pick another row.
    if (row == 1 && !mblnActiefKorting) {
        ui::msgBox(QStringLiteral("Rekeningnr 6570 en/of 7570 bestaat niet"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Korting kontant"));
        LstTegenboeking->setFocus();
        return;
    }
    if (row == 2 && !mblnActiefBetalingsverschil) {
        ui::msgBox(QStringLiteral("Rekeningnr 6580 en/of 7580 bestaat niet"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Betalingsverschil"));
        LstTegenboeking->setFocus();
        return;
    }
    // The amount as shown is what gets booked; a text that is no number books the difference.
    if (const auto typed = core::ReadAmount(TxtBedrag->text()))
        mdblBedrag = *typed;
    mblnAnnuleren = false;
    unload();
}

void FrmTegenboeken_Loop::CmdCancel_Click()
{
    unload();
}

// Runs after OK and after a cancel alike, so the row flags alone do not mean that the user agreed.
// That is why antwoord() has to test mblnAnnuleren before them.
bool FrmTegenboeken_Loop::Form_Unload()
{
    const int row = LstTegenboeking->currentRow();
    mblnFactuur = row == 0;
    mblnKorting = row == 1 && mblnActiefKorting;
    mblnBetalingsverschil = row == 2 && mblnActiefBetalingsverschil;
    mblnKredietbeperking = row == 3;
    mblnFilled = false;
    return true;
}

VerschilAntwoord FrmTegenboeken_Loop::antwoord() const
{
    if (mblnAnnuleren)
        return {Verschilkeuze::Annuleren, 0};
    if (mblnKorting)
        return {Verschilkeuze::Korting, mdblBedrag};
    if (mblnBetalingsverschil)
        return {Verschilkeuze::Betalingsverschil, mdblBedrag};
    if (mblnKredietbeperking)
        return {Verschilkeuze::Kredietbeperking, mdblBedrag};
    // Reached for row 0, and also when the list has no current row (-1), as no flag is set then.
    // The payment run goes back to the documents on this answer and leaves the amount unused.
    return {Verschilkeuze::AndereFactuur, mdblBedrag};
}

VerschilAntwoord AskDifference(double d, bool korting, bool betalingsverschil, bool krediet)
{
    // The inputs must be in place before showModal, because Form_Activate reads the amount and the
    // credit switch. With d = -2, OK on the discount row and the amount left as it is, the answer
    // is Korting with -2.
    FrmTegenboeken_Loop& f = ui::sharedForm<FrmTegenboeken_Loop>();
    f.mdblBedrag = d;
    f.setGs_Actief_Korting(korting);
    f.setGs_Actief_Betalingsverschil(betalingsverschil);
    f.setGs_Actief_Kredietbeperking(krediet);
    ui::showModal(&f);
    return f.antwoord();
}

} // namespace financial
