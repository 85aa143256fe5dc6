/*
 * Asks for a first and last booking month and runs the Intrastat export over that range. The
 * constructor builds and wires the window, the first activation masks and prefills the two month
 * fields from the global booking months, and OK parses them, exports and reports the counts. A
 * month that cannot be read or an export that throws leaves the window open for another try; a
 * finished export closes it.
 */
#include "vat/forms/FrmExportIdep.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "vat/listings/Intrastat.h"
#include "vat/return/Period.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vat::forms {

FrmExportIdep::FrmExportIdep(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmExportIdep"));
    setWindowTitle(QStringLiteral("Exporteren naar IDEP"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    TxtVanMaand = new QLineEdit(this);
    TxtVanMaand->setObjectName(QStringLiteral("TxtVanMaand"));
    TxtTotMaand = new QLineEdit(this);
    TxtTotMaand->setObjectName(QStringLiteral("TxtTotMaand"));
    for (QLineEdit* m : {TxtVanMaand, TxtTotMaand})
        ui::monthField(m);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Van maand:"), this), 0, 0);
    g->addWidget(TxtVanMaand, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tot maand:"), this), 1, 0);
    g->addWidget(TxtTotMaand, 1, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(CmdOK);
    b->addWidget(CmdCancel);
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(menu);
    l->addLayout(g);
    l->addLayout(b);
    l->addWidget(bar);
    connect(CmdOK, &QPushButton::clicked, this, &FrmExportIdep::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this]() { unload(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this]() { unload(); });
}

void FrmExportIdep::Form_Activate()
{
    // Fills the fields once only, so a later activation does not overwrite months the user has
    // typed.
    if (initialised_)
        return;
    // Qt's '#' also accepts a plus or minus sign, while '0' takes digits only, hence the swap:
    // ##/#### becomes 00/0000, and ";_" shows open positions as underscores.
    QString mask = core::g.gstrMaandMasker;
    mask.replace(QLatin1Char('#'), QLatin1Char('0'));
    const QDate months[] = {core::g.gdteEersteBoekmaand, core::g.gdteLaatsteBoekmaand};
    QLineEdit* fields[] = {TxtVanMaand, TxtTotMaand};
    for (int i = 0; i < 2; ++i) {
        fields[i]->setInputMask(mask + QStringLiteral(";_"));
        // A booking month that is not set leaves its field blank under the mask.
        if (months[i].isValid())
            fields[i]->setText(vat::MaandTekst(months[i]));
    }
    initialised_ = true;
}

void FrmExportIdep::CmdOK_Click()
{
    const auto van = vat::ReadMaand(TxtVanMaand->text());
    const auto tot = vat::ReadMaand(TxtTotMaand->text());
    if (!van || !tot) {
        ui::showError(QStringLiteral("CmdOK_Click"), 13, QStringLiteral("Van maand en tot maand: een geldige maand"));
        return;
    }
    // The target comes from the global Intrastat connection, not from the user, so the closing
    // message has to tell where the file is.
    const QString file = core::FileOfConnection(core::g.gstrConnectionIntrastat);
    listings::IntrastatResultaat r;
    try {
        // The connection lives only inside the try block and is gone before the message box waits
        // for the user.
        db::Connection dossier = core::OpenDossier();
        r = listings::ExportIdep(dossier, file, *van, *tot);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        return;
    }
    ui::msgBox(QStringLiteral("Uitgevoerd: %1 aankomst(en) en %2 verzending(en) van %3 tot %4 staan in %5.")
                   .arg(r.aankomsten)
                   .arg(r.verzendingen)
                   .arg(vat::MaandTekst(*van), vat::MaandTekst(*tot), QDir::toNativeSeparators(file)),
               ui::Buttons::OK, ui::Icon::Information, windowTitle());
    unload();
}

} // namespace vat::forms
