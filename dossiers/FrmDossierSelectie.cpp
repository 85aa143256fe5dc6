#include "dossiers/FrmDossierSelectie.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "dossiers/DossierList.h"
#include "dossiers/FrmDossiers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

namespace dossiers {

FrmDossierSelectie::FrmDossierSelectie(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Selectie Dossier"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuDossiersFormulier = menu->addAction(QStringLiteral("&Dossiersformulier"));
    auto* frame = new QGroupBox(QStringLiteral("Selectie dossier:"), this);
    dcbDossier = new QComboBox(frame);
    dcbDossier->setEditable(false);
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(dcbDossier);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(frame);
    lay->addWidget(new QStatusBar(this));
    connect(dcbDossier, &QComboBox::activated, this, [this] { dcbDossier_Change(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { MnuAfsluiten_Click(); });
    connect(MnuDossiersFormulier, &QAction::triggered, this, [this] { MnuDossiersFormulier_Click(); });
}

void FrmDossierSelectie::Form_Activate()
{
    if (!mblnLoaded)
        vulLijst();
}

void FrmDossierSelectie::vulLijst()
{
    {
        const QSignalBlocker block(dcbDossier);
        dcbDossier->clear();
    }
    mintHuidig = -1;
    try {
        db::Connection main = core::OpenConnection(HoofdVerbinding());
        const QVector<DossierRij> rijen = LeesDossierSelectie(main);
        const QSignalBlocker block(dcbDossier);
        for (const DossierRij& r : rijen)
            dcbDossier->addItem(r.Dossiernaam, r.DossierID);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    // Opening the window puts the program in the main dossier, without a password.
    kiesIndex(0);
    mblnLoaded = true;
}

void FrmDossierSelectie::kiesIndex(int index)
{
    {
        const QSignalBlocker block(dcbDossier);
        dcbDossier->setCurrentIndex(index);
    }
    dcbDossier_Change();
}

void FrmDossierSelectie::dcbDossier_Change()
{
    if (mblnSwitching)
        return;
    const int index = dcbDossier->currentIndex();
    if (index < 0)
        return;
    mblnSwitching = true;
    const qint32 id = qint32(dcbDossier->itemData(index).toLongLong());
    if (WisselDossier(id, index != 0)) {
        mintHuidig = index;
    } else {
        // The program stays on the dossier it was on; so does the choice.
        const QSignalBlocker block(dcbDossier);
        dcbDossier->setCurrentIndex(mintHuidig);
    }
    mblnSwitching = false;
}

void FrmDossierSelectie::MnuDossiersFormulier_Click()
{
    FrmDossiers f;
    ui::showModal(&f);
}

void FrmDossierSelectie::MnuAfsluiten_Click()
{
    close();
}

} // namespace dossiers
