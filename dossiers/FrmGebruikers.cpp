#include "dossiers/FrmGebruikers.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "dossiers/Users.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RecordsetModel.h"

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

// The users window reports "description(number)", critical.
void fout(const std::exception& e, const QString& titel)
{
    int nummer = db::err::Generic;
    QString tekst = QString::fromUtf8(e.what());
    if (const auto* d = dynamic_cast<const db::Error*>(&e)) {
        nummer = d->number();
        tekst = d->description();
    }
    ui::msgBox(tekst + QStringLiteral("(") + QString::number(nummer) + QStringLiteral(")"), ui::Buttons::OK,
               ui::Icon::Critical, titel);
}

} // namespace

FrmGebruikers::FrmGebruikers(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Gebruikers"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuRefresh = menu->addAction(QStringLiteral("&Refresh"));
    DataGrid1 = new QTableView(this);
    model_ = new ui::RecordsetModel(this);
    // Nothing stores a typed name (the names are the logins that worked here): the field shows
    // the row, whole, and takes no typing that moving to another row would drop.
    TxtGebruikerNaam = new QLineEdit(this);
    TxtGebruikerNaam->setReadOnly(true);
    CmdNieuw = new QPushButton(QStringLiteral("&Nieuw"), this);
    CmdNieuw->setEnabled(false);
    CmdOpslaan = new QPushButton(QStringLiteral("O&pslaan"), this);
    CmdOpslaan->setEnabled(false);
    CmdVerwijderen = new QPushButton(QStringLiteral("&Verwijderen"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Gebruiker:"), TxtGebruikerNaam);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(CmdNieuw);
    knoppen->addWidget(CmdVerwijderen);
    knoppen->addWidget(CmdOpslaan);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(DataGrid1);
    lay->addLayout(form);
    lay->addLayout(knoppen);
    lay->addWidget(new QStatusBar(this));
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(MnuRefresh, &QAction::triggered, this, [this] { DataGrid1_Refresh(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
}

void FrmGebruikers::Form_Activate()
{
    if (!mblnLoaded) {
        mblnLoaded = true;
        DataGrid1_Refresh();
    }
}

void FrmGebruikers::DataGrid1_Refresh()
{
    try {
        db::Connection c = core::OpenDossier();
        mrsLijst = c.query(QStringLiteral("SELECT * FROM Gebruikers ORDER BY GebruikerNaam"));
        mrsLijst.disconnect();
        c.close();
        model_->setRecordset(mrsLijst, {{QStringLiteral("GebruikerNaam"), QStringLiteral("Gebruikersnaam"), 127}});
        if (DataGrid1->model() != model_) {
            ui::setupGrid(DataGrid1, model_, [this](db::Bookmark b) {
                if (mrsLijst.hasBookmark(b)) {
                    mrsLijst.setBookmark(b);
                    showCurrent();
                }
            });
        }
        ui::selectFirstRow(DataGrid1, mrsLijst);
        showCurrent();
    } catch (const std::exception& e) {
        fout(e, QStringLiteral("DataGrid1_Refresh"));
    }
}

void FrmGebruikers::showCurrent()
{
    if (mrsLijst.isOpen() && !mrsLijst.eof() && !mrsLijst.bof())
        TxtGebruikerNaam->setText(mrsLijst.value(QStringLiteral("GebruikerNaam")).toString());
    else
        TxtGebruikerNaam->clear();
}

bool FrmGebruikers::selectGebruikersID(qint32 id)
{
    const int r = model_->rowOfId(QStringLiteral("GebruikersID"), id);
    if (r < 0)
        return false;
    ui::selectGridRow(DataGrid1, model_, mrsLijst, r);
    showCurrent();
    return true;
}

void FrmGebruikers::CmdVerwijderen_Click()
{
    // The question names the user it removes.
    const bool rij = mrsLijst.isOpen() && !mrsLijst.eof() && !mrsLijst.bof();
    const QString wie = rij ? QStringLiteral("De gebruiker \"%1\" wordt uit dit dossier verwijderd.\r\n")
                                  .arg(mrsLijst.value(QStringLiteral("GebruikerNaam")).toString())
                            : QString();
    if (ui::msgBox(wie + QStringLiteral("Doorgaan (Uitvoeren)"), ui::Buttons::YesNo, ui::Icon::Question,
                   QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
        != ui::Answer::Yes)
        return;
    try {
        const qint32 id = qint32(mrsLijst.value(QStringLiteral("GebruikersID")).toLong());
        qint32 volgende = 0;
        {
            db::Recordset probe = mrsLijst.clone();
            probe.setBookmark(mrsLijst.bookmark());
            probe.moveNext();
            if (!probe.eof())
                volgende = qint32(probe.value(QStringLiteral("GebruikersID")).toLong());
        }
        {
            db::Connection c = core::OpenDossier();
            VerwijderGebruiker(c, id);
        }
        DataGrid1_Refresh();
        DataGrid1->setFocus();
        if ((volgende == 0 || !selectGebruikersID(volgende)) && model_->rowCount() > 0) {
            db::Recordset probe = mrsLijst.clone();
            probe.setBookmark(model_->bookmarkAt(model_->rowCount() - 1));
            selectGebruikersID(qint32(probe.value(QStringLiteral("GebruikersID")).toLong()));
        }
    } catch (const std::exception& e) {
        fout(e, QStringLiteral("CmdVerwijderen_Click"));
    }
}

bool FrmGebruikers::Form_Unload()
{
    mblnLoaded = false;
    mrsLijst.close();
    return true;
}

} // namespace dossiers
