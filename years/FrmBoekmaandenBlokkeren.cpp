/*
 * Shows booking months in a grid and blocks the chosen one together with those before it. mrsLijst
 * is a detached copy of the table whose current row follows the grid; showCurrent() copies that
 * row into the label and checkbox. BlokkeerTotEnMet() changes only the database, so each block is
 * followed by RefreshList(), and the chosen month is then found again by its id.
 */
#include "years/FrmBoekmaandenBlokkeren.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/RecordsetModel.h"
#include "years/Boekjaar.h"
#include "years/Boekmaanden.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace years {

FrmBoekmaandenBlokkeren::FrmBoekmaandenBlokkeren(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Boekmaanden blokkeren"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    DataGrid1 = new QTableView(this);
    model_ = new ui::RecordsetModel(this);
    LblBoekmaand = new QLabel(this);
    ChkAfgesloten = new QCheckBox(this);
    CmdBlokkeren = new QPushButton(QStringLiteral("&Blokkeren"), this);
    CmdAnnuleren = new QPushButton(QStringLiteral("A&nnuleren"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Boekmaand:"), LblBoekmaand);
    form->addRow(QStringLiteral("Geblokkeerd:"), ChkAfgesloten);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(CmdBlokkeren);
    knoppen->addWidget(CmdAnnuleren);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(DataGrid1);
    lay->addLayout(form);
    lay->addLayout(knoppen);
    connect(CmdBlokkeren, &QPushButton::clicked, this, [this] { CmdBlokkeren_Click(); });
    connect(CmdAnnuleren, &QPushButton::clicked, this, [this] { close(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
}

void FrmBoekmaandenBlokkeren::Form_Activate()
{
    // Taken before RefreshList() replaces the list and jumps to the first row; 0 means no month
    // was selected.
    qint32 id = 0;
    if (mrsLijst.isOpen() && !mrsLijst.eof() && !mrsLijst.bof())
        id = qint32(mrsLijst.value(QStringLiteral("BoekmaandenID")).toLong());
    RefreshList();
    if (id)
        selectBoekmaandenID(id);
}

void FrmBoekmaandenBlokkeren::RefreshList()
{
    try {
        db::Connection c = core::OpenDossier();
        mrsLijst = c.query(QStringLiteral("SELECT * FROM Boekmaanden ORDER BY Boekmaand DESC"));
        // Detached from c, because the grid and showCurrent() go on reading the rows after it is
        // closed.
        mrsLijst.disconnect();
        c.close();
        // The month column at least as wide as its heading.
        const int maand = std::max(80, DataGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(
                                           QStringLiteral("Boekmaand")) + 20);
        model_->setRecordset(mrsLijst, {{QStringLiteral("Boekmaand"), QStringLiteral("Boekmaand"), maand, false,
                                         Qt::AlignLeft | Qt::AlignVCenter, -1, false, true},
                                        {QStringLiteral("Afgesloten"), QStringLiteral(" "), 21, false,
                                         Qt::AlignCenter, -1, true}});
        // Done at the first load only; a later refresh reuses the handler, which reaches the new
        // list through the mrsLijst member.
        if (DataGrid1->model() != model_) {
            ui::setupGrid(DataGrid1, model_, [this](db::Bookmark b) {
                // A bookmark the current list does not hold is ignored, so the row shown stays as
                // it is.
                if (mrsLijst.hasBookmark(b)) {
                    mrsLijst.setBookmark(b);
                    showCurrent();
                }
            });
        }
        ui::selectFirstRow(DataGrid1, mrsLijst);
        showCurrent();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("RefreshList"), e);
    }
}

void FrmBoekmaandenBlokkeren::showCurrent()
{
    // Without a current row the fields are emptied, so no month from an earlier list stays
    // visible.
    if (!mrsLijst.isOpen() || mrsLijst.eof() || mrsLijst.bof()) {
        LblBoekmaand->clear();
        ChkAfgesloten->setChecked(false);
        return;
    }
    const QDate m = mrsLijst.value(QStringLiteral("Boekmaand")).toDate();
    LblBoekmaand->setText(m.toString(core::g.gstrMaandFormaat));
    ChkAfgesloten->setChecked(mrsLijst.value(QStringLiteral("Afgesloten")).toBool());
}

// Goes by id, since a row's position need not be the same after a reload; false, with the
// selection untouched, when the month is not in the list.
bool FrmBoekmaandenBlokkeren::selectBoekmaandenID(qint32 id)
{
    const int r = model_->rowOfId(QStringLiteral("BoekmaandenID"), id);
    if (r < 0)
        return false;
    ui::selectGridRow(DataGrid1, model_, mrsLijst, r);
    showCurrent();
    return true;
}

void FrmBoekmaandenBlokkeren::CmdBlokkeren_Click()
{
    if (ui::msgBox(QStringLiteral("Doorgaan (Uitvoeren)"), ui::Buttons::YesNo, ui::Icon::Question,
                   QStringLiteral("Boekmaand blokkeren"), ui::DefaultButton::Second)
        != ui::Answer::Yes)
        return;
    try {
        // Both values are read before RefreshList(), which moves the cursor to the newest month.
        const qint32 id = qint32(mrsLijst.value(QStringLiteral("BoekmaandenID")).toLong());
        const QDate maand = mrsLijst.value(QStringLiteral("Boekmaand")).toDate();
        db::Connection c = core::OpenDossier();
        // Compares by date, not by year: choosing March 2004 also blocks December 2003, while
        // April 2004 keeps its state.
        BlokkeerTotEnMet(c, maand);
        c.close();
        RefreshList();
        selectBoekmaandenID(id);
        DataGrid1->setFocus();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdBlokkeren_Click"), e);
    }
}

bool FrmBoekmaandenBlokkeren::Form_Unload()
{
    mrsLijst.close();
    // Runs at every close, also after Annuleren, and passes the year number already held in
    // core::g.
    SetHuidigBoekjaar(core::g.gintBoekjaar);
    return true;
}

} // namespace years
