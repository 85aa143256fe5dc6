#include "dossiers/FrmDossiers.h"

#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "dossiers/DossierList.h"
#include "dossiers/Passwords.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/RecordsetModel.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace dossiers {

namespace {

bool opRij(const db::Recordset& rs)
{
    return rs.isOpen() && !rs.eof() && !rs.bof();
}

} // namespace

FrmDossiers::FrmDossiers(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Creatie van een nieuw dossier"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuRefresh = menu->addAction(QStringLiteral("&Refresh"));
    MnuZoeken = menu->addAction(QStringLiteral("&Zoeken"));
    TxtDossiernaam = new QLineEdit(this);
    TxtDossiernaam->setMaxLength(50);
    TxtPath_Dossier = new QLineEdit(this);
    TxtPath_Dossier->setMaxLength(100);
    CmdNieuw = new QPushButton(QStringLiteral("&Nieuw"), this);
    CmdVerwijderen = new QPushButton(QStringLiteral("&Verwijderen"), this);
    CmdOpslaan = new QPushButton(QStringLiteral("O&pslaan"), this);
    Datagrid1 = new QTableView(this);
    model_ = new ui::RecordsetModel(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Dossiernaam:"), TxtDossiernaam);
    form->addRow(QStringLiteral("Installatie map:"), TxtPath_Dossier);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(CmdNieuw);
    knoppen->addWidget(CmdVerwijderen);
    knoppen->addWidget(CmdOpslaan);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(Datagrid1);
    lay->addLayout(form);
    lay->addLayout(knoppen);
    lay->addWidget(new QStatusBar(this));
    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
    connect(MnuRefresh, &QAction::triggered, this, [this] { RefreshList(); });
    connect(MnuZoeken, &QAction::triggered, this, [this] { MnuZoeken_Click(); });
    resize(520, 400);                         // room for a folder path of some length

    guard_.owner = this;
    guard_.pending = [this] {
        return mblnNieuw || (mrsLijst.isOpen() && mrsLijst.hasPendingChanges()) || shownRowEdited();
    };
    // A changed name or folder of the dossier shown is asked about as a new one is.
    guard_.unsaved = [this] { return mblnNieuw || shownRowEdited(); };
    guard_.save = [this] { return CmdOpslaan_Click(); };
}

bool FrmDossiers::shownRowEdited() const
{
    return !mblnNieuw && opRij(mrsLijst)
        && (TxtDossiernaam->text() != mrsLijst.value(QStringLiteral("Dossiernaam")).toString()
            || TxtPath_Dossier->text() != mrsLijst.value(QStringLiteral("Path_Dossier")).toString());
}

void FrmDossiers::Form_Activate()
{
    // Coming back to the window never throws away what was typed.
    if (!mrsLijst.isOpen() || guard_.mayReload())
        RefreshList();
}

void FrmDossiers::RefreshList()
{
    mblnLoading = true;
    try {
        db::Connection main = core::OpenConnection(core::g.gstrConnectionMain);
        mrsLijst = main.query(QStringLiteral("SELECT DossierID, Dossiernaam, Path_Dossier FROM Dossier ORDER BY DossierID"));
        mrsLijst.disconnect();
        main.close();
        model_->setRecordset(mrsLijst, {{QStringLiteral("Dossiernaam"), QStringLiteral("Dossiernaam"), 288}});
        if (Datagrid1->model() != model_) {
            ui::setupGrid(Datagrid1, model_, [this](db::Bookmark b) {
                if (mblnLoading || mblnNieuw || !mrsLijst.hasBookmark(b))
                    return;
                if (opRij(mrsLijst)) {
                    // An edit stays with its row in the list until the list is read again.
                    mrsLijst.setValue(QStringLiteral("Dossiernaam"), db::Value(TxtDossiernaam->text()));
                    mrsLijst.setValue(QStringLiteral("Path_Dossier"), db::Value(TxtPath_Dossier->text()));
                    mrsLijst.update();
                }
                mrsLijst.setBookmark(b);
                showCurrent();
            });
        }
        mblnNieuw = false;
        ui::selectFirstRow(Datagrid1, mrsLijst);
        showCurrent();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("RefreshList"), e);
    }
    mblnLoading = false;
    if (mrsLijst.isOpen() && mrsLijst.recordCount() == 0)
        CmdNieuw_Click();
}

void FrmDossiers::showCurrent()
{
    const bool l = mblnLoading;
    mblnLoading = true;
    if (opRij(mrsLijst)) {
        TxtDossiernaam->setText(mrsLijst.value(QStringLiteral("Dossiernaam")).toString());
        TxtPath_Dossier->setText(mrsLijst.value(QStringLiteral("Path_Dossier")).toString());
    } else {
        TxtDossiernaam->clear();
        TxtPath_Dossier->clear();
    }
    mblnLoading = l;
}

qint32 FrmDossiers::currentDossierID() const
{
    return (mblnNieuw || !opRij(mrsLijst)) ? 0 : qint32(mrsLijst.value(QStringLiteral("DossierID")).toLong());
}

bool FrmDossiers::selectDossierID(qint32 id)
{
    const int r = model_->rowOfId(QStringLiteral("DossierID"), id);
    if (r < 0)
        return false;
    mblnLoading = true;
    ui::selectGridRow(Datagrid1, model_, mrsLijst, r);
    mblnLoading = false;
    showCurrent();
    return true;
}

void FrmDossiers::CmdNieuw_Click()
{
    if (!mblnNieuw) {
        mblnNieuw = true;
        TxtDossiernaam->clear();
        TxtPath_Dossier->clear();
    }
    TxtDossiernaam->setFocus();
}

// The open windows that carry the dossier's name in their caption carry the new one: the
// journals end their caption with it, the main window puts its folder after it.
static void toonNieuweNaam(const QString& oud, const QString& nieuw)
{
    ui::nameContext(QStringLiteral("dossier ") + nieuw);
    if (oud.isEmpty())
        return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QString t = w->windowTitle();
        if (t.endsWith(oud))
            w->setWindowTitle(t.left(t.size() - oud.size()) + nieuw);
        else if (const qsizetype at = t.indexOf(oud + QStringLiteral("  ("));
                 at >= 0 && (at == 0 || t.at(at - 1) == QLatin1Char(' ')))
            w->setWindowTitle(t.replace(at, oud.size(), nieuw));
    }
}

bool FrmDossiers::CmdOpslaan_Click()
{
    const bool hoofddossier = currentDossierID() == 1;
    const QStringList fouten = ControleerDossier(TxtDossiernaam->text(), TxtPath_Dossier->text(), hoofddossier);
    for (const QString& f : fouten)
        ui::msgBox(f, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
    if (!fouten.isEmpty())
        return false;
    TxtPath_Dossier->setText(hoofddossier ? QString() : core::StrippedPath(TxtPath_Dossier->text()));
    if (!hoofddossier && TxtPath_Dossier->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Map: niet leeg "), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
        return false;
    }
    DossierOpslaan d;
    d.DossierID = currentDossierID();
    d.Dossiernaam = TxtDossiernaam->text();
    d.Path_Dossier = TxtPath_Dossier->text();
    qint32 id = 0;
    const QString naam = core::g.gstrDossiernaam;
    try {
        const std::optional<qint32> opgeslagen = OpslaanDossier(d, VraagDossierPaswoorden);
        if (!opgeslagen)
            return false;                     // its password was not given: nothing changed
        id = *opgeslagen;
        if (core::g.gstrDossiernaam != naam)
            toonNieuweNaam(naam, core::g.gstrDossiernaam);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    RefreshList();
    selectDossierID(id);
    Datagrid1->setFocus();
    return true;
}

void FrmDossiers::CmdVerwijderen_Click()
{
    const qint32 id = currentDossierID();
    if (mblnNieuw || id == 1 || id == 0)
        return;
    // The question names the dossier and the folder the removal takes; it comes once the
    // dossier's own passwords have passed.
    auto vraag = [](const DossierPlek& plek, const QString& map) {
        const QString tekst = map.isEmpty()
            ? QStringLiteral("Het dossier \"%1\" wordt uit de lijst van dossiers verwijderd (het heeft geen eigen map).")
                  .arg(plek.Dossiernaam)
            : QStringLiteral("Het dossier \"%1\" wordt verwijderd, met zijn map %2 en alles daarin, de databank inbegrepen.")
                  .arg(plek.Dossiernaam, map);
        return ui::msgBox(tekst + QStringLiteral("\r\nDoorgaan (Uitvoeren)"), ui::Buttons::YesNo, ui::Icon::Question,
                          QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
            == ui::Answer::Yes;
    };
    qint32 volgende = 0;
    {
        db::Recordset probe = mrsLijst.clone();
        probe.setBookmark(mrsLijst.bookmark());
        probe.moveNext();
        if (!probe.eof())
            volgende = qint32(probe.value(QStringLiteral("DossierID")).toLong());
    }
    try {
        if (!VerwijderDossier(id, VraagDossierPaswoorden, vraag))
            return;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
        return;
    }
    RefreshList();
    Datagrid1->setFocus();
    if (volgende == 0 || !selectDossierID(volgende)) {
        if (model_->rowCount() > 0) {
            db::Recordset probe = mrsLijst.clone();
            probe.setBookmark(model_->bookmarkAt(model_->rowCount() - 1));
            selectDossierID(qint32(probe.value(QStringLiteral("DossierID")).toLong()));
        }
    }
}

void FrmDossiers::MnuZoeken_Click()
{
    const std::optional<QString> tekst = ui::inputBox(QStringLiteral("Op te zoeken naam:"), QStringLiteral("Zoeken"));
    if (!tekst || tekst->isEmpty())
        return;
    // In the list's order, the first name at or after the text; else the last row.
    qint32 gevonden = 0, laatste = 0;
    for (int r = 0; r < model_->rowCount(); ++r) {
        db::Recordset probe = mrsLijst.clone();
        probe.setBookmark(model_->bookmarkAt(r));
        laatste = qint32(probe.value(QStringLiteral("DossierID")).toLong());
        if (!gevonden && probe.value(QStringLiteral("Dossiernaam")).toString().compare(*tekst, Qt::CaseInsensitive) >= 0)
            gevonden = laatste;
    }
    if (gevonden || laatste)
        selectDossierID(gevonden ? gevonden : laatste);
}

bool FrmDossiers::Form_Unload()
{
    // A save that fails keeps the window open with what was typed.
    if (!guard_.mayClose())
        return false;
    mrsLijst.close();
    mblnNieuw = false;
    return true;
}

} // namespace dossiers
