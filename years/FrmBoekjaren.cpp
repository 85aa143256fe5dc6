#include "years/FrmBoekjaren.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/RecordsetModel.h"
#include "years/Boekjaar.h"
#include "years/Boekjaren.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace years {

namespace {

QDate maandVan(const QDateEdit* e)
{
    const QDate d = e->date();
    return QDate(d.year(), d.month(), 1);
}

const QString kTip = QStringLiteral(" Klik maand of jaar aan, en wijzig deze d.m.v. de muis ");

} // namespace

FrmBoekjaren::FrmBoekjaren(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Definitie boekjaren"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuRefresh = menu->addAction(QStringLiteral("&Refresh"));

    TxtBoekjaar = new QLineEdit(this);
    TxtBoekjaar->setMaxLength(4);
    auto maakMaand = [this](const QDate& d) {
        auto* e = new QDateEdit(this);
        e->setDisplayFormat(QStringLiteral("MM-yyyy"));
        e->setDateRange(QDate(1980, 1, 1), QDate(2080, 12, 31));
        e->setDate(d);
        e->setToolTip(kTip);
        return e;
    };
    dtpStartBoekmaand = maakMaand(QDate(2001, 1, 1));
    dtpEindBoekmaand = maakMaand(QDate(2001, 12, 1));
    TxtStartnr_Verkoopfacturen = new QLineEdit(this);
    TxtStartnr_Verkoopfacturen->setMaxLength(8);
    TxtStartnr_Inkoopfacturen = new QLineEdit(this);
    TxtStartnr_Inkoopfacturen->setMaxLength(8);
    ChkAfgesloten = new QCheckBox(this);
    ChkAfgesloten->setEnabled(false);
    CmdNieuw = new QPushButton(QStringLiteral("&Nieuw"), this);
    CmdVerwijderen = new QPushButton(QStringLiteral("&Verwijderen"), this);
    CmdOpslaan = new QPushButton(QStringLiteral("O&pslaan"), this);
    DataGrid1 = new QTableView(this);
    model_ = new ui::RecordsetModel(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Boekjaar:"), TxtBoekjaar);
    form->addRow(QStringLiteral("Startmaand:"), dtpStartBoekmaand);
    form->addRow(QStringLiteral("Eindmaand:"), dtpEindBoekmaand);
    form->addRow(QStringLiteral("Startnr verkoopfacturen:"), TxtStartnr_Verkoopfacturen);
    form->addRow(QStringLiteral("Startnr inkoopfacturen:"), TxtStartnr_Inkoopfacturen);
    form->addRow(QStringLiteral("Afgesloten:"), ChkAfgesloten);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(CmdNieuw);
    knoppen->addWidget(CmdVerwijderen);
    knoppen->addWidget(CmdOpslaan);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(form);
    lay->addLayout(knoppen);
    lay->addWidget(DataGrid1);

    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
    connect(MnuRefresh, &QAction::triggered, this, [this] { RefreshList(); });
    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(TxtBoekjaar, &QLineEdit::textEdited, this, [this] { mblnBoekjaarChanged = true; });
    connect(TxtBoekjaar, &QLineEdit::editingFinished, this, [this] { TxtBoekjaar_LostFocus(); });
}

bool FrmBoekjaren::hasPendingEdits() const
{
    if (mblnNieuw || (mrsLijst.isOpen() && mrsLijst.hasPendingChanges()))
        return true;
    if (!mrsLijst.isOpen() || mrsLijst.eof() || mrsLijst.bof())
        return false;
    return TxtBoekjaar->text() != mrsLijst.value(QStringLiteral("Boekjaar")).toString()
        || TxtStartnr_Verkoopfacturen->text() != mrsLijst.value(QStringLiteral("Startnr_Verkoopfacturen")).toString()
        || TxtStartnr_Inkoopfacturen->text() != mrsLijst.value(QStringLiteral("Startnr_Inkoopfacturen")).toString();
}

void FrmBoekjaren::Form_Activate()
{
    // Coming back to the window never throws away what was typed.
    if (!mrsLijst.isOpen() || !hasPendingEdits())
        RefreshList();
}

void FrmBoekjaren::RefreshList()
{
    mblnLoading = true;
    try {
        db::Connection c = core::OpenDossier();
        mrsLijst = c.query(QStringLiteral("SELECT BoekjarenID, Boekjaar, Afgesloten, Startnr_Verkoopfacturen, "
                                          "Startnr_Inkoopfacturen, Actueelnr_Verkoopfacturen, "
                                          "Actueelnr_Inkoopfacturen FROM Boekjaren ORDER BY Boekjaar DESC, BoekjarenID DESC"));
        mrsLijst.disconnect();
        c.close();
        model_->setRecordset(mrsLijst, {{QStringLiteral("Boekjaar"), QStringLiteral("Boekjaar"), 67},
                                        {QStringLiteral("Startnr_Verkoopfacturen"), {}, 0},
                                        {QStringLiteral("Startnr_Inkoopfacturen"), {}, 0}});
        if (DataGrid1->model() != model_) {
            ui::setupGrid(DataGrid1, model_, [this](db::Bookmark b) {
                // A new year keeps what was typed.
                if (mblnLoading || mblnNieuw || !mrsLijst.hasBookmark(b))
                    return;
                storeCurrent();
                mrsLijst.setBookmark(b);
                showCurrent();
            });
        }
        mblnNieuw = false;
        ui::selectFirstRow(DataGrid1, mrsLijst);
        showCurrent();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("RefreshList"), e);
    }
    mblnLoading = false;
    if (mrsLijst.isOpen() && mrsLijst.recordCount() == 0)
        CmdNieuw_Click();
}

void FrmBoekjaren::showCurrent()
{
    mblnLoading = true;
    if (!mrsLijst.isOpen() || mrsLijst.eof() || mrsLijst.bof()) {
        TxtBoekjaar->clear();
        TxtStartnr_Verkoopfacturen->clear();
        TxtStartnr_Inkoopfacturen->clear();
        ChkAfgesloten->setChecked(false);
    } else {
        TxtBoekjaar->setText(mrsLijst.value(QStringLiteral("Boekjaar")).toString());
        TxtStartnr_Verkoopfacturen->setText(mrsLijst.value(QStringLiteral("Startnr_Verkoopfacturen")).toString());
        TxtStartnr_Inkoopfacturen->setText(mrsLijst.value(QStringLiteral("Startnr_Inkoopfacturen")).toString());
        ChkAfgesloten->setChecked(mrsLijst.value(QStringLiteral("Afgesloten")).toBool());
    }
    mblnLoading = false;
    RefreshBoekmaanden();
}

void FrmBoekjaren::storeCurrent()
{
    // Edits stay with their row in the list until it is read again.
    if (!mrsLijst.isOpen() || mrsLijst.eof() || mrsLijst.bof())
        return;
    const auto zet = [this](const char* veld, const QString& tekst) {
        const QString naam = QString::fromLatin1(veld);
        if (mrsLijst.value(naam).toString() != tekst)
            mrsLijst.setValue(naam, db::Value(tekst));
    };
    zet("Boekjaar", TxtBoekjaar->text());
    zet("Startnr_Verkoopfacturen", TxtStartnr_Verkoopfacturen->text());
    zet("Startnr_Inkoopfacturen", TxtStartnr_Inkoopfacturen->text());
    if (mrsLijst.editPending())
        mrsLijst.update();
}

void FrmBoekjaren::RefreshBoekmaanden()
{
    if (mblnNieuw || !mrsLijst.isOpen() || mrsLijst.eof() || mrsLijst.bof())
        return;
    try {
        db::Connection c = core::OpenDossier();
        QDate start, eind;
        PeriodeVanBoekjaar(c, qint32(mrsLijst.value(QStringLiteral("BoekjarenID")).toLong()), start, eind);
        if (start.isValid())
            dtpStartBoekmaand->setDate(start);
        if (eind.isValid())
            dtpEindBoekmaand->setDate(eind);
    } catch (...) {
    }
}

void FrmBoekjaren::CmdNieuw_Click()
{
    if (!mblnNieuw) {
        mblnNieuw = true;
        mblnLoading = true;
        TxtBoekjaar->clear();
        TxtStartnr_Verkoopfacturen->clear();
        TxtStartnr_Inkoopfacturen->clear();
        ChkAfgesloten->setChecked(false);
        mblnLoading = false;
    }
    TxtBoekjaar->setFocus();
}

void FrmBoekjaren::TxtBoekjaar_LostFocus()
{
    if (!mblnBoekjaarChanged)
        return;
    mblnBoekjaarChanged = false;
    bool ok = false;
    const int jaar = TxtBoekjaar->text().trimmed().toInt(&ok);
    if (!ok || jaar < 1980 || jaar > 2080)
        return;
    dtpStartBoekmaand->setDate(QDate(jaar, dtpStartBoekmaand->date().month(), 1));
    dtpEindBoekmaand->setDate(QDate(jaar, dtpEindBoekmaand->date().month(), 1));
}

bool FrmBoekjaren::CmdOpslaan_Click()
{
    BoekjaarInvoer j;
    j.BoekjarenID = (mblnNieuw || !mrsLijst.isOpen() || mrsLijst.eof() || mrsLijst.bof())
        ? 0
        : qint32(mrsLijst.value(QStringLiteral("BoekjarenID")).toLong());
    j.Boekjaar = TxtBoekjaar->text();
    j.StartBoekmaand = maandVan(dtpStartBoekmaand);
    j.EindBoekmaand = maandVan(dtpEindBoekmaand);
    j.Startnr_Verkoopfacturen = TxtStartnr_Verkoopfacturen->text();
    j.Startnr_Inkoopfacturen = TxtStartnr_Inkoopfacturen->text();
    const bool nieuw = j.BoekjarenID == 0;
    try {
        db::Connection c = core::OpenDossier();
        const QStringList fouten = ControleerBoekjaar(c, j);
        for (const QString& f : fouten)
            ui::msgBox(f, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
        if (!fouten.isEmpty())
            return false;
        OpslaanBoekjaar(c, j);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    if (nieuw)
        ui::msgBox(QStringLiteral("Markeer zeker nu ook de beginvoorraad via menu Artikels"), ui::Buttons::OK,
                   ui::Icon::Information, QStringLiteral("Nieuw boekjaar"));
    SetHuidigBoekjaar(0);
    RefreshList();
    selectBoekjaar(db::Value(j.Boekjaar.trimmed()).toInt());
    DataGrid1->setFocus();
    return true;
}

bool FrmBoekjaren::selectBoekjaar(int boekjaar)
{
    const int r = model_->rowOfId(QStringLiteral("Boekjaar"), boekjaar);
    if (r < 0)
        return false;
    mblnNieuw = false;
    storeCurrent();
    mblnLoading = true;
    ui::selectGridRow(DataGrid1, model_, mrsLijst, r);
    mblnLoading = false;
    showCurrent();
    return true;
}

void FrmBoekjaren::CmdVerwijderen_Click()
{
    if (mblnNieuw || !mrsLijst.isOpen() || mrsLijst.eof() || mrsLijst.bof())
        return;
    if (ui::msgBox(QStringLiteral("Doorgaan (Uitvoeren)"), ui::Buttons::YesNo, ui::Icon::Question,
                   QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
        != ui::Answer::Yes)
        return;
    const qint32 id = qint32(mrsLijst.value(QStringLiteral("BoekjarenID")).toLong());
    int volgende = 0;
    {
        db::Recordset probe = mrsLijst.clone();
        probe.setBookmark(mrsLijst.bookmark());
        probe.moveNext();
        if (!probe.eof())
            volgende = probe.value(QStringLiteral("Boekjaar")).toInt();
    }
    try {
        db::Connection c = core::OpenDossier();
        VerwijderBoekjaar(c, id);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
        return;
    }
    RefreshList();
    DataGrid1->setFocus();
    if (volgende == 0 || !selectBoekjaar(volgende)) {
        if (model_->rowCount() > 0) {
            const int last = model_->rowCount() - 1;
            mblnLoading = true;
            ui::selectGridRow(DataGrid1, model_, mrsLijst, last);
            mblnLoading = false;
            showCurrent();
        }
    }
}

bool FrmBoekjaren::Form_Unload()
{
    if (hasPendingEdits()
        && ui::msgBox(QStringLiteral("Opslaan"), ui::Buttons::YesNo, ui::Icon::Information,
                      QStringLiteral("Huidig record"))
            == ui::Answer::Yes) {
        // A save that fails keeps the window open with what was typed.
        if (!CmdOpslaan_Click())
            return false;
    }
    mrsLijst.close();
    mblnNieuw = false;
    return true;
}

} // namespace years
