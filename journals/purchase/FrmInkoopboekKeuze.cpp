/*
 * Keeps the list of purchase journals and lets the user pick one. RefreshList fills rows_ and the
 * table in the same order, so a table row number is also the index into rows_; currentID, showRow
 * and CmdKies_Click depend on that. While nieuw_ is set the two text fields hold a journal that is
 * not stored yet: choosing and deleting then do nothing, and saving passes id 0. A choice is left
 * in dagboekenID_ and code_ for the opener to read after the window has closed.
 */
#include "journals/purchase/FrmInkoopboekKeuze.h"

#include "core/Globals.h"
#include "core/Journals.h"
#include "journals/purchase/JournalChoice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace purchase {

namespace {

// Anything but Critical is shown with the Information icon.
ui::Icon iconOf(sales::Icon i)
{
    return i == sales::Icon::Critical ? ui::Icon::Critical : ui::Icon::Information;
}

// One box per message, in the order given; an empty list shows nothing.
void tell(const QVector<sales::Melding>& ms)
{
    for (const sales::Melding& m : ms)
        ui::msgBox(m.text, ui::Buttons::OK, iconOf(m.icon), m.title);
}

} // namespace

FrmInkoopboekKeuze::FrmInkoopboekKeuze(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmInkoopboekKeuze"));
    setWindowTitle(QStringLiteral("Keuze inkoopboek"));
    auto* top = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    top->setMenuBar(menu);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuRefresh = menu->addAction(QStringLiteral("&Refresh"));
    DataGrid1 = new QTableWidget(0, 2, this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Omschrijving")});
    // Integer division: 1000 / 15 is 66, plus 10 makes a column of 76 pixels.
    DataGrid1->setColumnWidth(0, 1000 / 15 + 10);
    DataGrid1->horizontalHeader()->setStretchLastSection(true);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    top->addWidget(DataGrid1, 1);
    auto* g = new QGridLayout;
    TxtCode = new QLineEdit(this);
    TxtCode->setObjectName(QStringLiteral("TxtCode"));
    TxtCode->setMaxLength(8);
    TxtCode->setInputMask(QStringLiteral(">\\I\\D999999"));
    TxtOmschrijving = new QLineEdit(this);
    TxtOmschrijving->setObjectName(QStringLiteral("TxtOmschrijving"));
    TxtOmschrijving->setMaxLength(50);
    g->addWidget(new QLabel(QStringLiteral("Code:"), this), 0, 0);
    g->addWidget(TxtCode, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Omschrijving:"), this), 1, 0);
    g->addWidget(TxtOmschrijving, 1, 1);
    top->addLayout(g);
    auto* b = new QHBoxLayout;
    CmdKies = new QPushButton(QStringLiteral("&Kies"), this);
    CmdNieuw = new QPushButton(QStringLiteral("&Nieuw"), this);
    CmdOpslaan = new QPushButton(QStringLiteral("O&pslaan"), this);
    CmdVerwijderen = new QPushButton(QStringLiteral("&Verwijderen"), this);
    for (QPushButton* p : {CmdKies, CmdNieuw, CmdOpslaan, CmdVerwijderen})
        b->addWidget(p);
    top->addLayout(b);
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { close(); });
    connect(MnuRefresh, &QAction::triggered, this, [this] { RefreshList(); });
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });
    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(DataGrid1, &QTableWidget::cellDoubleClicked, this, [this] { CmdKies_Click(); });
    connect(DataGrid1, &QTableWidget::currentCellChanged, this, [this] { showRow(); });
    ui::onKey(DataGrid1, [this](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        CmdKies_Click();
        return true;
    });
}

void FrmInkoopboekKeuze::Form_Activate()
{
    // Only the first activation reads the list; a later one would throw away the selection and
    // anything typed for a new journal.
    if (loaded_)
        return;
    loaded_ = true;
    RefreshList();
}

void FrmInkoopboekKeuze::RefreshList(qint32 select)
{
    // Reset before the read, so a failed read also leaves no choice and no new journal pending.
    // rows_ and the table then keep their earlier content and still match each other.
    dagboekenID_ = 0;
    nieuw_ = false;
    try {
        rows_ = sales::ListJournals(core::g.gstrConnection, PurchaseJournals());
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("RefreshList"), e);
        return;
    }
    DataGrid1->setRowCount(int(rows_.size()));
    // The first row stays the current one when `select` is 0 or no longer in the list.
    int current = 0;
    for (int i = 0; i < rows_.size(); ++i) {
        DataGrid1->setItem(i, 0, new QTableWidgetItem(rows_[i].code));
        DataGrid1->setItem(i, 1, new QTableWidgetItem(rows_[i].omschrijving));
        if (rows_[i].dagboekenID == select)
            current = i;
    }
    if (!rows_.isEmpty())
        DataGrid1->setCurrentCell(current, 0);
    // Called directly as well, because the table sends no change signal when the cell was already
    // current, and the fields would keep their old text.
    showRow();
    // With no journal to show, the window goes straight to entering one.
    if (rows_.isEmpty())
        CmdNieuw_Click();
}

// The id of the selected journal, 0 when no row is current (currentRow is then -1).
qint32 FrmInkoopboekKeuze::currentID() const
{
    const int r = DataGrid1->currentRow();
    return r >= 0 && r < rows_.size() ? rows_[r].dagboekenID : 0;
}

void FrmInkoopboekKeuze::showRow()
{
    // Moving through the table must not overwrite what is being typed for a new journal.
    if (nieuw_)
        return;
    const int r = DataGrid1->currentRow();
    TxtCode->setText(r >= 0 && r < rows_.size() ? rows_[r].code : QString());
    TxtOmschrijving->setText(r >= 0 && r < rows_.size() ? rows_[r].omschrijving : QString());
}

void FrmInkoopboekKeuze::CmdKies_Click()
{
    // A journal still being entered has no id, so it must be saved before it can be chosen.
    if (nieuw_ || currentID() == 0)
        return;
    dagboekenID_ = currentID();
    code_ = rows_[DataGrid1->currentRow()].code;
    close();
}

void FrmInkoopboekKeuze::CmdNieuw_Click()
{
    // A second click on the button keeps the text already typed and just returns to the code
    // field.
    if (!nieuw_) {
        nieuw_ = true;
        TxtCode->clear();
        TxtOmschrijving->clear();
    }
    TxtCode->setFocus();
}

void FrmInkoopboekKeuze::CmdOpslaan_Click()
{
    try {
        // Id 0 asks for a new journal; otherwise the selected one is changed. When the save is
        // refused, nieuw_ and both fields stay as they are, so the user can correct and try again.
        const sales::JournalSave r = sales::SaveJournal(core::g.gstrConnection, PurchaseJournals(), nieuw_ ? 0 : currentID(),
                                                        TxtCode->text(), TxtOmschrijving->text(), core::g.gintLengteRekeningnr);
        tell(r.meldingen);
        if (r.outcome == sales::Outcome::Saved)
            RefreshList(r.dagboekenID);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
    }
}

void FrmInkoopboekKeuze::CmdVerwijderen_Click()
{
    if (nieuw_ || currentID() == 0)
        return;
    const int row = DataGrid1->currentRow();
    // The row to select afterwards, worked out now because RefreshList replaces rows_. With ids
    // 10, 20, 30, deleting 20 selects 30, deleting 30 selects 20; deleting a sole journal gives 0.
    const qint32 next = row + 1 < rows_.size() ? rows_[row + 1].dagboekenID : (row > 0 ? rows_[row - 1].dagboekenID : 0);
    try {
        // The question is handed over as a callback, so DeleteJournal decides whether it is asked
        // at all. No is the default button.
        const sales::DeleteResult r = sales::DeleteJournal(core::g.gstrConnection, PurchaseJournals(), currentID(), [&] {
            return ui::msgBox(core::JournalDeleteQuestion(rows_[row].code, rows_[row].omschrijving), ui::Buttons::YesNo,
                              ui::Icon::Question, QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
                == ui::Answer::Yes;
        });
        tell(r.meldingen);
        if (r.deleted())
            RefreshList(next);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
    }
}

} // namespace purchase
