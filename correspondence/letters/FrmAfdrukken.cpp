/*
 * Asks how a letter is to be printed: with or without fax number and letterhead, and with the
 * customer's address block left or right. ask() builds a dialog as a local, runs it modally and
 * copies its members into an Answer. The widgets reach those members only through CmdOK_Click, so
 * leaving by the menu, the cancel button or the window frame gives ok false.
 */
#include "correspondence/letters/FrmAfdrukken.h"

#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace correspondence {

FrmAfdrukken::FrmAfdrukken(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmAfdrukken"));
    setWindowTitle(QStringLiteral("Afdrukken"));
    auto* v = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    menu->addAction(QStringLiteral("&Afsluiten"), this, [this] { mblnOK = false; close(); });
    v->setMenuBar(menu);
    auto* f = new QFormLayout;
    ChkFaxnr = new QCheckBox(this);
    ChkFaxnr->setObjectName(QStringLiteral("ChkFaxnr"));
    ChkFaxnr->setChecked(true);
    ChkBriefhoofding = new QCheckBox(this);
    ChkBriefhoofding->setObjectName(QStringLiteral("ChkBriefhoofding"));
    ChkBriefhoofding->setChecked(true);
    CmbPlaatsNAW = new QComboBox(this);
    CmbPlaatsNAW->setObjectName(QStringLiteral("CmbPlaatsNAW"));
    CmbPlaatsNAW->addItems({QStringLiteral("Links"), QStringLiteral("Rechts")});
    // The index itself is the answer, so the order of the items matters: "Links" gives 0, "Rechts"
    // gives 1. The preset 1 agrees with the default of mintPlaatsNAW.
    CmbPlaatsNAW->setCurrentIndex(1);
    CmbPlaatsNAW->setToolTip(QStringLiteral("NAW gegevens zijn: Naam, Adres, Woonplaats (van de klant)"));
    f->addRow(QStringLiteral("Faxnr afdrukken:"), ChkFaxnr);
    f->addRow(QStringLiteral("Briefhoofding afdrukken:"), ChkBriefhoofding);
    f->addRow(QStringLiteral("NAW afdrukken:"), CmbPlaatsNAW);
    v->addLayout(f);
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
    connect(CmdCancel, &QPushButton::clicked, this, [this] { mblnOK = false; close(); });
}

// Copies the widgets into the members before closing, because ask() reads the members and not the
// widgets.
void FrmAfdrukken::CmdOK_Click()
{
    mblnBriefhoofding = ChkBriefhoofding->isChecked();
    mintPlaatsNAW = qint16(CmbPlaatsNAW->currentIndex());
    mblnFaxnr = ChkFaxnr->isChecked();
    mblnOK = true;
    close();
}

FrmAfdrukken::Answer FrmAfdrukken::ask(QWidget* owner)
{
    FrmAfdrukken f(owner);
    f.setWindowFlag(Qt::Dialog);
    // The members are read after this call, once the user has answered; f and its child widgets
    // are destroyed when ask() returns.
    ui::showModal(&f);
    return {f.mblnOK, f.mblnFaxnr, f.mblnBriefhoofding, f.mintPlaatsNAW};
}

} // namespace correspondence
