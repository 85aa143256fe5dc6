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
    // The window follows the program's dossier; it holds none of its own.
    ui::setFollowsContext(this);
    connect(dcbDossier, &QComboBox::activated, this, [this] { dcbDossier_Change(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { MnuAfsluiten_Click(); });
    connect(MnuDossiersFormulier, &QAction::triggered, this, [this] { MnuDossiersFormulier_Click(); });
}

void FrmDossierSelectie::Form_Activate()
{
    if (!mblnLoaded)
        vulLijst();
    else
        herlaadLijst();                       // dossiers made or renamed meanwhile, and another
                                              // selection window may have switched
}

void FrmDossierSelectie::herlaadLijst()
{
    if (mblnSwitching)
        return;
    try {
        db::Connection main = core::OpenConnection(HoofdVerbinding());
        QVector<DossierRij> rijen = LeesDossierSelectie(main);
        const QSignalBlocker block(dcbDossier);
        dcbDossier->clear();
        mRijen = std::move(rijen);
        for (const DossierRij& r : std::as_const(mRijen))
            dcbDossier->addItem(r.Dossiernaam, r.DossierID);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
        return;
    }
    toonHuidig();
}

void FrmDossierSelectie::toonHuidig()
{
    if (mblnSwitching)
        return;
    const qint32 huidig = HuidigDossierID(mRijen);
    for (int i = 0; i < mRijen.size(); ++i)
        if (mRijen[i].DossierID == huidig) {
            mintHuidig = i;
            const QSignalBlocker block(dcbDossier);
            dcbDossier->setCurrentIndex(i);
            return;
        }
}

void FrmDossierSelectie::vulLijst()
{
    {
        const QSignalBlocker block(dcbDossier);
        dcbDossier->clear();
    }
    mintHuidig = -1;
    mRijen.clear();
    try {
        db::Connection main = core::OpenConnection(HoofdVerbinding());
        mRijen = LeesDossierSelectie(main);
        const QSignalBlocker block(dcbDossier);
        for (const DossierRij& r : std::as_const(mRijen))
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
    const qint32 id = qint32(dcbDossier->itemData(index).toLongLong());
    if (index == mintHuidig && id == HuidigDossierID(mRijen))
        return;                               // already there: nothing to close or to ask
    mblnSwitching = true;
    // The windows of the dossier left go first, each with its own questions, while that
    // dossier is still the current one; one kept open keeps the program where it is.
    if (WisselDossier(id, index != 0, [] { return ui::closeContextWindows(); })) {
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
    herlaadLijst();                           // a dossier made there is chosen here next
}

void FrmDossierSelectie::MnuAfsluiten_Click()
{
    close();
}

} // namespace dossiers
