/*
 * Lets the user enter the opening balance of one journal and hands it to SchrijfBeginsaldo. The
 * caller fills the setters before showing the form; Form_Activate puts the stored balance in the
 * text field, and CmdOK_Click reads it back, writes it and closes. The outcome travels through
 * mblnHerrekenSaldi, which the caller reads after the form has closed and which both ways of
 * cancelling set to false.
 */
#include "years/FrmBeginsaldo.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "years/Beginsaldo.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace years {

// The extern declaration in the header gives this const external linkage; without it the string
// would be private to this file.
const QString kOpeningEntryHint =
    QStringLiteral("Het beginsaldo staat enkel op het uittreksel, niet in het grootboek: boek de openingsboeking in het "
                   "diverse dagboek (menu 'Creatie beginbalans').");

FrmBeginsaldo::FrmBeginsaldo(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Ingave beginsaldo "));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    TxtBeginsaldo = new QLineEdit(this);
    LblBeginsaldo = new QLabel(QStringLiteral("Beginsaldo:"), this);
    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdCancel = new QPushButton(QStringLiteral("Annuleren"), this);
    auto* form = new QFormLayout;
    form->addRow(LblBeginsaldo, TxtBeginsaldo);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(CmdOK);
    knoppen->addWidget(CmdCancel);
    // Statement 0 carries the balance for the statements only; the ledger learns it from the
    // year's opening entry, which a new dossier still has to make.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    auto* hint = new QLabel(kOpeningEntryHint, StatusBar1);
    hint->setWordWrap(true);
    StatusBar1->addWidget(hint, 1);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(form);
    lay->addLayout(knoppen);
    lay->addWidget(StatusBar1);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { MnuAfsluiten_Click(); });
    // Plain Enter, on the main keys or the keypad, acts as OK; with Shift, Ctrl or Alt held it is
    // left unhandled.
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)
            && !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            CmdOK_Click();
            return true;
        }
        return false;
    });
}

void FrmBeginsaldo::Form_Activate()
{
    // Activation can come again while the form is open, for instance after a message box, and a
    // second load would overwrite the typed amount.
    if (mblnLoaded)
        return;
    mblnLoaded = true;
    mblnHerrekenSaldi = false;
    try {
        if (mrsLijst.isOpen() && mrsLijst.recordCount() > 0) {
            // The list runs newest first, so its last row is the opening statement: with
            // statements 2, 1, 0 this lands on 0.
            mrsLijst.moveLast();
            TxtBeginsaldo->setText(core::AmountText(mrsLijst.value(QStringLiteral("Dagsaldo")).toDouble()));
        }
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

void FrmBeginsaldo::CmdOK_Click()
{
    const std::optional<double> bedrag = LeesBedrag(TxtBeginsaldo->text());
    if (!bedrag) {
        ui::msgBox(QStringLiteral("Beginsaldo: geen geldig bedrag"), ui::Buttons::OK, ui::Icon::Exclamation,
                   QStringLiteral("Beginsaldo"));
        TxtBeginsaldo->setFocus();
        return;
    }
    try {
        // Stays 0 when the journal has no statement yet this year; otherwise the id of the oldest
        // one is passed on.
        qint32 id = 0;
        if (mrsLijst.isOpen() && mrsLijst.recordCount() > 0) {
            mrsLijst.moveLast();
            id = qint32(mrsLijst.value(QStringLiteral("FinancieelMasterID")).toLong());
        }
        db::Connection c = core::OpenDossier();
        mblnHerrekenSaldi = SchrijfBeginsaldo(c, id, mlngDagboekenID, mlngBoekmaandenID, mdteDatum, *bedrag);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        // After a failure the form stays open with the typed amount, so the user can try again.
        return;
    }
    mrsLijst.close();
    close();
}

void FrmBeginsaldo::CmdCancel_Click()
{
    mblnHerrekenSaldi = false;
    close();
}

void FrmBeginsaldo::MnuAfsluiten_Click()
{
    mblnHerrekenSaldi = false;
    close();
}

bool FrmBeginsaldo::Form_Unload()
{
    // Lets the next showing of the same form load its balance afresh.
    mblnLoaded = false;
    return true;
}

} // namespace years
