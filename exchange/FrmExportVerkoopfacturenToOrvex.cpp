/*
 * Form that asks for a folder and a file name and writes the open sales invoices there. The first
 * activation fills both boxes from the settings. OK turns them into an output path, stores what
 * was typed, opens the dossier, runs the export and shows the number of invoices in the status
 * bar. From the moment a path is accepted the OK button is disabled, and it stays so when the
 * export fails.
 */
#include "exchange/FrmExportVerkoopfacturenToOrvex.h"

#include "core/Connections.h"
#include "core/OutputFiles.h"
#include "exchange/Export.h"
#include "platform/db/Connection.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
// The same section that exchange::OrvexFolder reads, so a folder saved here is the one it finds at
// the next opening.
const QString kSection = QStringLiteral("Database");
}

FrmExportVerkoopfacturenToOrvex::FrmExportVerkoopfacturenToOrvex(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmExportVerkoopfacturenToOrvex"));
    setWindowTitle(QStringLiteral("Export naar Orvex"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    TxtPathOrvex = new QLineEdit(this);
    TxtPathOrvex->setObjectName(QStringLiteral("TxtPathOrvex"));
    TxtOrvexOpen = new QLineEdit(this);
    TxtOrvexOpen->setObjectName(QStringLiteral("TxtOrvexOpen"));
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    // The grid and the button row have no parent until addLayout hands them to the main layout,
    // which belongs to the form.
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Path Orvex:"), this), 0, 0);
    g->addWidget(TxtPathOrvex, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Bestandsnaam Orvex:"), this), 1, 0);
    g->addWidget(TxtOrvexOpen, 1, 1);
    g->setColumnMinimumWidth(1, 320);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(CmdOK);
    b->addWidget(CmdCancel);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(menu);
    l->addLayout(g);
    l->addLayout(b);
    l->addWidget(StatusBar1);
    connect(CmdOK, &QPushButton::clicked, this, &FrmExportVerkoopfacturenToOrvex::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this]() { unload(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this]() { unload(); });
}

void FrmExportVerkoopfacturenToOrvex::Form_Activate()
{
    // A form can be activated more than once while it is open; filling the boxes again would wipe
    // out what the user has typed.
    if (activated_)
        return;
    activated_ = true;
    // This must come before "OrvexOpen" is read, because OrvexFolder may itself move a file name
    // out of an older folder setting into it.
    TxtPathOrvex->setText(exchange::OrvexFolder());
    const QString open = settings::getSetting(kSection, QStringLiteral("OrvexOpen"));
    TxtOrvexOpen->setText(open.isEmpty() ? QStringLiteral("dbopen.csv") : open);
}

bool FrmExportVerkoopfacturenToOrvex::Form_Unload()
{
    // The next activation then reads the settings again.
    activated_ = false;
    return true;
}

void FrmExportVerkoopfacturenToOrvex::CmdOK_Click()
{
    // An empty folder would put the file wherever the program happens to run from.
    if (TxtPathOrvex->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Path Orvex: niet leeg"), ui::Buttons::OK, ui::Icon::Information, windowTitle());
        TxtPathOrvex->setFocus();
        return;
    }
    // A refused or declined name exports nothing, so OK stays for a corrected name.
    const auto path = core::AskOutputFile(TxtPathOrvex->text(), TxtOrvexOpen->text(), windowTitle());
    if (!path)
        return;
    CmdOK->setEnabled(false);
    // The texts are stored as typed, not as the resolved path, and before the export, so they are
    // kept when it fails.
    settings::saveSetting(kSection, QStringLiteral("PathOrvex"), TxtPathOrvex->text());
    settings::saveSetting(kSection, QStringLiteral("OrvexOpen"), TxtOrvexOpen->text());
    try {
        // The connection lives only inside the try block, so it is gone before the closing message
        // waits for the user.
        db::Connection c = core::OpenDossier();
        const int n = exchange::ExportVerkoopfacturenToOrvex(c, *path);
        StatusBar1->showMessage(QStringLiteral("%1 openstaande facturen").arg(n));
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("ExportVerkoopfacturenToOrvex"), e);
        return;
    }
    ui::msgBox(QStringLiteral("Uitgevoerd"));
}
