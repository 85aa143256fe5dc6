/*
 * Shows sales documents in a grid where just the reminder counter can be edited, and saves the
 * changed counters together. rows_ keeps each row's id and the counter as read, in grid order;
 * changes() compares the grid with it, and the guard and the save both work from that result.
 * list_ is a clone of the recordset that filled the grid, so a position found in it maps to a grid
 * row. The handlers here consult guard_ before they reload, since Datagrid1_Refresh itself drops
 * edits without asking.
 */
#include "correspondence/reminders/FrmHerinneringsbriefStatus.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/posting/Context.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/report/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace correspondence {

FrmHerinneringsbriefStatus::FrmHerinneringsbriefStatus(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmHerinneringsbriefStatus"));
    setWindowTitle(QStringLiteral("Teller verkoopfacturen"));
    auto* v = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    menu->addAction(QStringLiteral("&Afsluiten"), this, [this] { close(); });
    menu->addAction(QStringLiteral("&Reset teller creditnota's"), this, [this] { MnuResetCreditnotas_Click(); });
    QMenu* sort = menu->addMenu(QStringLiteral("&Sortering"));
    // Modes 2 and 1 go unchanged to counterList, and MnuZoeken_Click uses the same value to choose
    // between a name and a number search.
    sort->addAction(QStringLiteral("&Naam"), this, [this] { setSort(2); });
    sort->addAction(QStringLiteral("&Factuurnr"), this, [this] { setSort(1); });
    menu->addAction(QStringLiteral("&Zoeken"), this, [this] { MnuZoeken_Click(); });
    v->setMenuBar(menu);
    Datagrid1 = new QTableWidget(0, 7, this);
    Datagrid1->setObjectName(QStringLiteral("Datagrid1"));
    Datagrid1->setHorizontalHeaderLabels({QStringLiteral("Factuurnr"), QStringLiteral("Refnr"), QStringLiteral("Naam"),
                                          QStringLiteral("Bedrag"), QStringLiteral("Datum"), QStringLiteral("Vervaldag"),
                                          QStringLiteral("Teller")});
    Datagrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    v->addWidget(Datagrid1, 1);
    CmdOpslaan = new QPushButton(QStringLiteral("O&pslaan"), this);
    CmdOpslaan->setObjectName(QStringLiteral("CmdOpslaan"));
    v->addWidget(CmdOpslaan, 0, Qt::AlignRight);
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] {
        if (CmdOpslaan_Click())
            close();
    });
    guard_.owner = this;
    // Pending edits are worked out from the grid each time instead of being tracked in a flag, so
    // a counter changed from 2 to 3 and back to 2 counts as unchanged.
    guard_.pending = [this] { return !changes().isEmpty(); };
    guard_.save = [this] { return CmdOpslaan_Click(); };
    resize(820, 480);
}

FrmHerinneringsbriefStatus::~FrmHerinneringsbriefStatus() = default;

void FrmHerinneringsbriefStatus::Form_Activate()
{
    // When the guard lets the reload through, the order also returns to document number. When it
    // does not, grid, order and edits stay as they are.
    if (guard_.mayReload()) {
        sort_ = 1;
        Datagrid1_Refresh();
    }
}

void FrmHerinneringsbriefStatus::Datagrid1_Refresh()
{
    // All three are emptied before the read, so a failed read cannot leave old ids paired with new
    // cells.
    rows_.clear();
    list_.reset();
    Datagrid1->setRowCount(0);
    try {
        db::Connection c(core::g.gstrConnection);
        db::Recordset rs = counterList(c, sort_);
        // The loop runs rs to its end and rs goes out of scope afterwards; the search needs a
        // recordset that stays.
        list_ = std::make_unique<db::Recordset>(rs.clone());
        for (; !rs.eof(); rs.moveNext()) {
            const int r = Datagrid1->rowCount();
            Datagrid1->insertRow(r);
            const QString cells[] = {rs.value(QStringLiteral("Factuurnr")).toString(), rs.value(QStringLiteral("Refnr")).toString(),
                                     rs.value(QStringLiteral("Naam")).toString(),
                                     report::formatAmount(rs.value(QStringLiteral("Bedrag")).toDouble(), core::g.gintDecimalen),
                                     report::formatDate(rs.value(QStringLiteral("Datum")).toDate()),
                                     report::formatDate(rs.value(QStringLiteral("Vervaldag")).toDate()),
                                     rs.value(QStringLiteral("StatusHerinneringsbrief")).toString()};
            for (int col = 0; col < 7; ++col) {
                auto* it = new QTableWidgetItem(cells[col]);
                // Column 6, the counter, is the one column left editable; changes() looks at no
                // other.
                if (col != 6)
                    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
                Datagrid1->setItem(r, col, it);
            }
            // Appended once per grid row, so that rows_[r] describes grid row r.
            rows_.push_back({rs.value(QStringLiteral("VerkoopboekMasterID")).toLong(), rs.value(QStringLiteral("StatusHerinneringsbrief"))});
        }
    } catch (const db::Error& e) {
        ui::showErrorCritical(QStringLiteral("Datagrid1_Refresh"), e);
    }
}

// Compares as text with the value read. With 2 read, "2" is no change, "5" gives value 5, and
// "abc" gives -1, which CmdOpslaan_Click refuses. The value read goes along with each change.
QVector<CounterChange> FrmHerinneringsbriefStatus::changes() const
{
    QVector<CounterChange> out;
    // A row enters the grid before it enters rows_, so a read that fails between the two leaves
    // the grid one row longer. Hence both bounds.
    for (int r = 0; r < rows_.size() && r < Datagrid1->rowCount(); ++r) {
        const QString t = Datagrid1->item(r, 6) ? Datagrid1->item(r, 6)->text() : QString();
        if (t != rows_[r].read.toString())
            out.push_back({rows_[r].id, rows_[r].read, core::ReadWholeNumber(t).value_or(-1)});
    }
    return out;
}

bool FrmHerinneringsbriefStatus::CmdOpslaan_Click()
{
    const QVector<CounterChange> ch = changes();
    // Every changed counter is checked before the first is written. The -1 for unreadable text and
    // a typed negative number end in the same message.
    for (const CounterChange& c : ch)
        if (c.value < 0) {
            ui::msgBox(QStringLiteral("Teller: geef een geheel getal vanaf 0"), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("Opslaan"));
            return false;
        }
    try {
        saveCounters(engine::DossierContext::fromProgramState(), ch);
    } catch (const db::Error& e) {
        ui::showErrorCritical(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    // Emptying rows_ and the grid leaves changes() with nothing to report, so the close that
    // follows a save does not ask about the same edits again. A caller that stays open has to
    // refresh.
    rows_.clear();
    Datagrid1->setRowCount(0);
    return true;
}

void FrmHerinneringsbriefStatus::MnuResetCreditnotas_Click()
{
    if (ui::msgBox(QStringLiteral("Doorgaan ?"), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Reset status creditnota's"),
                   ui::DefaultButton::Second)
        != ui::Answer::Yes)
        return;
    // Asked before the reset because the refresh at the end would drop counters typed but not
    // saved.
    if (!guard_.mayClose())
        return;
    try {
        resetCreditNotes(engine::DossierContext::fromProgramState());
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("MnuResetCreditnotas_Click"), e);
        return;
    }
    Datagrid1_Refresh();
}

void FrmHerinneringsbriefStatus::MnuZoeken_Click()
{
    const std::optional<QString> answer =
        ui::inputBox(sort_ == 2 ? QStringLiteral("Op te zoeken naam:") : QStringLiteral("Op te zoeken factuurnr:"),
                     QStringLiteral("  Zoeken"));
    // The row count is tested apart from list_, because a save empties the grid while list_ still
    // holds its rows.
    if (!answer || answer->isEmpty() || !list_ || Datagrid1->rowCount() == 0)
        return;
    auto standOn = [this](int row) { Datagrid1->setCurrentCell(row, 6); };
    // The first row is selected before the answer is parsed, so a number that cannot be read
    // leaves the cursor there.
    standOn(0);
    QString criterion;
    if (sort_ == 2) {
        // The typed name goes through StrippedStr because it is compared with the StrippedNaam
        // column, not with the name as shown.
        criterion = QStringLiteral("StrippedNaam >= '%1'").arg(core::StrippedStr(*answer));
    } else {
        const std::optional<qint32> n = core::ReadWholeNumber(*answer);
        if (!n) {
            ui::showError(QStringLiteral("MnuZoeken_Click"), ui::errnum::TypeMismatch);
            return;
        }
        // The first match wins. With 12, 10 and 7 listed in that order, typing 11 stands on 10.
        criterion = QStringLiteral("Factuurnr <= %1").arg(*n);
    }
    try {
        // list_ keeps its position between searches; without this step a second search would start
        // at the previous hit.
        list_->moveFirst();
        const bool found = list_->find(criterion);
        // absolutePosition() counts from 1 and grid rows from 0, so position 3 is row 2.
        standOn(found ? list_->absolutePosition() - 1 : Datagrid1->rowCount() - 1);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("MnuZoeken_Click"), e);
    }
}

void FrmHerinneringsbriefStatus::setSort(int mode)
{
    if (!guard_.mayClose())
        return;
    // Set after the guard agrees: a refused change must leave sort_ in step with the order still
    // on screen, or the search would use the wrong column.
    sort_ = mode;
    Datagrid1_Refresh();
}

} // namespace correspondence
