/*
 * Lets the user pick, add, change or delete a journal of one kind, with the database work left to
 * ListJournals, SaveJournal and DeleteJournal. RefreshList fills rows_ and the grid in the same
 * order, so a grid row number is also the index into rows_. The flag nieuw_ tells whether the
 * boxes hold a new journal or the current row: "Nieuw" sets it, and showing a row or refreshing
 * clears it. A choice ends the dialog through accept(), after which the two getters give the id
 * and code; before that they give 0 and an empty text.
 */
#include "journals/sales/FrmVerkoopboekKeuze.h"

#include "core/Globals.h"
#include "core/Journals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

namespace sales {

FrmVerkoopboekKeuze::FrmVerkoopboekKeuze(const JournalKind& kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    setWindowTitle(QStringLiteral("Keuze verkoopdagboek"));
    auto* g = new QGridLayout(this);
    auto* menu = new QMenuBar(this);
    g->setMenuBar(menu);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuRefresh = menu->addAction(QStringLiteral("&Refresh"));
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { reject(); });
    connect(MnuRefresh, &QAction::triggered, this, [this] { RefreshList(); });
    grdDagboeken = new QTableWidget(0, 2, this);
    grdDagboeken->setObjectName(QStringLiteral("grdDagboeken"));
    grdDagboeken->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Omschrijving")});
    grdDagboeken->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDagboeken->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDagboeken->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDagboeken->verticalHeader()->hide();
    grdDagboeken->setColumnWidth(0, 80);
    grdDagboeken->setColumnWidth(1, 260);
    grdDagboeken->setMinimumSize(360, 200);
    g->addWidget(grdDagboeken, 0, 0, 1, 4);
    TxtCode = new QLineEdit(this);
    TxtCode->setObjectName(QStringLiteral("TxtCode"));
    TxtCode->setMaxLength(8);               // the width of Dagboeken.Code
    core::MaskJournalCode(TxtCode, kind_.prefix);
    TxtOmschrijving = new QLineEdit(this);
    TxtOmschrijving->setObjectName(QStringLiteral("TxtOmschrijving"));
    g->addWidget(new QLabel(QStringLiteral("Code:")), 1, 0);
    g->addWidget(TxtCode, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Omschrijving:")), 2, 0);
    g->addWidget(TxtOmschrijving, 2, 1, 1, 3);
    auto button = [&](QPushButton*& b, const QString& text, int col) {
        b = new QPushButton(text, this);
        g->addWidget(b, 3, col);
    };
    button(CmdKies, QStringLiteral("&Kies"), 0);
    button(CmdNieuw, QStringLiteral("&Nieuw"), 1);
    button(CmdOpslaan, QStringLiteral("O&pslaan"), 2);
    button(CmdVerwijderen, QStringLiteral("&Verwijderen"), 3);
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });
    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    // Moving through the list fills the boxes, and so also drops a new journal that was being
    // typed.
    connect(grdDagboeken, &QTableWidget::itemSelectionChanged, this, [this] { showCurrent(); });
    connect(grdDagboeken, &QTableWidget::cellDoubleClicked, this, [this] { CmdKies_Click(); });
    // Enter has to be caught on the grid itself, because the dialog's own keyPressEvent ignores
    // it. Returning true reports the key as handled.
    ui::onKey(grdDagboeken, [this](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        CmdKies_Click();
        return true;
    });
    RefreshList();
}

void FrmVerkoopboekKeuze::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    // Enter on the numeric keypad arrives with KeypadModifier set, so that modifier is masked out;
    // with Ctrl, Shift or Alt the key still goes to QDialog. Not calling the base class is what
    // keeps Escape from rejecting the dialog and Enter from clicking a default button.
    if ((key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmVerkoopboekKeuze::RefreshList(qint32 select)
{
    nieuw_ = false;
    try {
        // rows_ is replaced before the grid is touched, so a selection signal raised while the
        // grid is refilled finds the new rows; showCurrent checks the index against them.
        rows_ = ListJournals(core::g.gstrConnection, kind_);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("RefreshList"), e);
        // After a failed read the list counts as empty, and the code below then opens a new
        // journal.
        rows_.clear();
    }
    grdDagboeken->setRowCount(int(rows_.size()));
    // Stays on the first row when `select` matches no id, as with the default 0.
    int current = 0;
    for (int r = 0; r < rows_.size(); ++r) {
        grdDagboeken->setItem(r, 0, new QTableWidgetItem(rows_[r].code));
        grdDagboeken->setItem(r, 1, new QTableWidgetItem(rows_[r].omschrijving));
        if (rows_[r].dagboekenID == select)
            current = r;
    }
    if (rows_.isEmpty()) {
        CmdNieuw_Click();
        return;
    }
    grdDagboeken->selectRow(current);
    // Called explicitly because selectRow raises no signal when that row was already selected, for
    // instance after saving a changed description; the boxes would then keep their old text.
    showCurrent();
}

void FrmVerkoopboekKeuze::showCurrent()
{
    const int r = grdDagboeken->currentRow();
    if (r < 0 || r >= rows_.size())
        return;
    nieuw_ = false;
    TxtCode->setText(rows_[r].code);
    TxtOmschrijving->setText(rows_[r].omschrijving);
}

void FrmVerkoopboekKeuze::CmdKies_Click()
{
    const int r = grdDagboeken->currentRow();
    // While a new journal is being typed the grid may still have a current row that the boxes no
    // longer show, so nothing can be chosen until it is saved or a row is selected.
    if (nieuw_ || r < 0 || r >= rows_.size())
        return;
    chosenID_ = rows_[r].dagboekenID;
    chosenCode_ = rows_[r].code;
    accept();
}

void FrmVerkoopboekKeuze::CmdNieuw_Click()
{
    // A second press keeps what has been typed and only moves the focus back to the code.
    if (!nieuw_) {
        nieuw_ = true;
        TxtCode->setText(kind_.prefix);
        TxtOmschrijving->clear();
    }
    TxtCode->setFocus();
}

bool FrmVerkoopboekKeuze::CmdOpslaan_Click()
{
    const int r = grdDagboeken->currentRow();
    // Id 0 stands for a new journal. It is also used when there is no current row, so the boxes
    // are then saved as an addition and not over an existing journal.
    const qint32 id = nieuw_ || r < 0 || r >= rows_.size() ? 0 : rows_[r].dagboekenID;
    try {
        const JournalSave s = SaveJournal(core::g.gstrConnection, kind_, id, TxtCode->text(), TxtOmschrijving->text(),
                                          core::g.gintLengteRekeningnr);
        // The messages are shown before the outcome is looked at, so those that accompany a
        // successful save appear too.
        for (const Melding& m : s.meldingen)
            ui::msgBox(m.text, ui::Buttons::OK, m.icon == Icon::Critical ? ui::Icon::Critical : ui::Icon::Information,
                       m.title);
        if (s.outcome != Outcome::Saved)
            return false;
        // The id comes from the save result, so a journal just added is found and selected as
        // well; the refresh also ends the new state.
        RefreshList(s.dagboekenID);
        grdDagboeken->setFocus();
        return true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
}

void FrmVerkoopboekKeuze::CmdVerwijderen_Click()
{
    const int r = grdDagboeken->currentRow();
    if (nieuw_ || r < 0 || r >= rows_.size())
        return;
    // The row that follows stands current afterwards; after the last row, the new last row.
    const qint32 next = r + 1 < rows_.size() ? rows_[r + 1].dagboekenID : (r > 0 ? rows_[r - 1].dagboekenID : 0);
    try {
        // The question is passed as a callback, so DeleteJournal decides if and when it is asked.
        // "No" is the default button, and an answer other than "Yes" counts as a refusal.
        const DeleteResult d = DeleteJournal(core::g.gstrConnection, kind_, rows_[r].dagboekenID, [&] {
            return ui::msgBox(core::JournalDeleteQuestion(rows_[r].code, rows_[r].omschrijving), ui::Buttons::YesNo, ui::Icon::Question,
                              QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
                == ui::Answer::Yes;
        });
        for (const Melding& m : d.meldingen)
            ui::msgBox(m.text, ui::Buttons::OK, m.icon == Icon::Critical ? ui::Icon::Critical : ui::Icon::Information,
                       m.title);
        if (d.deleted()) {
            // `next` had to be taken before this call, which replaces rows_. With ids 4, 7 and 9,
            // deleting 7 lands on 9 and deleting 9 lands on 7; deleting the only journal gives 0,
            // and the empty list opens a new one.
            RefreshList(next);
            grdDagboeken->setFocus();
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
    }
}

} // namespace sales
