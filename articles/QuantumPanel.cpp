/*
 * Shows the quantity steps of one owner and one discount group in a two-column grid, lets the user
 * edit the values and writes them back. load() reads the rows and show() puts them in both rows_
 * and the grid, line for line; rows() lays the typed values over rows_ again and save() stores the
 * result. dirty_ marks unsaved changes, and shownGroup_ remembers whose rows the grid holds while
 * the list may already point at another group. fillGroups() has to run before load(), which shows
 * an empty grid when the list has no group.
 */
#include "articles/QuantumPanel.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace articles {

namespace {

// A db::Error brings its own number and description; another exception gives its what() text with
// number 0, so "x" is shown as "x(0)".
void errorBox(const std::exception& e, const QString& title)
{
    int number = 0;
    QString description = QString::fromUtf8(e.what());
    if (const auto* d = dynamic_cast<const db::Error*>(&e)) {
        number = d->number();
        description = d->description();
    }
    ui::msgBox(description + QStringLiteral("(") + QString::number(number) + QStringLiteral(")"), ui::Buttons::OK,
               ui::Icon::Critical, title);
}

QString shown(const db::Value& v) { return v.isNullOrEmpty() ? QString() : core::NumberText(v.toDouble()); }

} // namespace

QuantumPanel::QuantumPanel(const Options& o, QWidget* parent) : QWidget(parent), o_(o)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    LstKortingsgroepen = new QComboBox(this);
    LstKortingsgroepen->setObjectName(QStringLiteral("LstKortingsgroepen"));
    grdQuantumPrijzen = new QTableWidget(0, 2, this);
    grdQuantumPrijzen->setObjectName(QStringLiteral("grdQuantumPrijzen"));
    grdQuantumPrijzen->setHorizontalHeaderLabels({QStringLiteral("Aantal"), o.valueCaption});
    grdQuantumPrijzen->verticalHeader()->hide();
    grdQuantumPrijzen->setColumnWidth(0, 1200 / 15);
    grdQuantumPrijzen->setColumnWidth(1, 1800 / 15);
    CmdOpslaan = new QPushButton(o.saveCaption, this);
    CmdOpslaan->setObjectName(QStringLiteral("CmdOpslaanQuantum"));
    g->addWidget(new QLabel(QStringLiteral("Kortingsgroep:")), 0, 0);
    g->addWidget(LstKortingsgroepen, 0, 1);
    g->addWidget(grdQuantumPrijzen, 1, 0, 1, 2);
    g->addWidget(CmdOpslaan, 2, 1, Qt::AlignLeft);
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { save(); });
    // activated fires when the user picks, not on setCurrentIndex(), so selectGroup() can move the
    // list without calling itself again.
    connect(LstKortingsgroepen, &QComboBox::activated, this, [this](int i) { selectGroup(i); });
    // Only the value column counts as an edit, and showing_ keeps the cells that show() fills from
    // setting dirty_.
    connect(grdQuantumPrijzen, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!showing_ && it->column() == 1)
            dirty_ = true;
    });
}

void QuantumPanel::fillGroups(db::Connection& c)
{
    // Cleared first, so a second call does not double the groups. The key goes along as item data
    // in text form, which selectedGroup() turns back into a number.
    LstKortingsgroepen->clear();
    db::Recordset rs = c.query(QStringLiteral("SELECT KortingsGroepenID, Code FROM KortingsGroepen ORDER BY KortingsGroepenID"));
    for (; !rs.eof(); rs.moveNext())
        LstKortingsgroepen->addItem(rs.value("Code").toString(), rs.value("KortingsGroepenID").toString());
    if (LstKortingsgroepen->count() > 0)
        LstKortingsgroepen->setCurrentIndex(0);
    CmdOpslaan->setEnabled(LstKortingsgroepen->count() > 0);
}

db::Value QuantumPanel::selectedGroup() const
{
    // An empty list has no current data, which gives an empty text and so an Empty value instead
    // of key 0.
    const QString g = LstKortingsgroepen->currentData().toString();
    return g.isEmpty() ? db::Value() : db::Value(g.toLongLong());
}

bool QuantumPanel::selectGroup(int index)
{
    // The list already stands on the new group here, while save() writes to the group selected in
    // the list. A No also passes through the old group, then moves on, and load() drops the edits.
    if (dirty_) {
        const ui::Answer a = ui::askSavePending(this);
        // the edits belong to the group shown: back to it for the save, and to stay
        LstKortingsgroepen->setCurrentIndex(LstKortingsgroepen->findData(shownGroup_));
        if (a == ui::Answer::Cancel || (a == ui::Answer::Yes && !save()))
            return false;
    }
    LstKortingsgroepen->setCurrentIndex(index);
    load(true);
    return true;
}

void QuantumPanel::show(const QVector<QuantumRij>& rows)
{
    showing_ = true;
    // The grid has no column for the step's key, so rows_ keeps it. Grid line i must stay
    // rows_[i]: sorting the grid would pair values with the wrong steps.
    rows_ = rows;
    grdQuantumPrijzen->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto* a = new QTableWidgetItem(shown(rows[i].aantal));
        // The quantity is read-only because rows() takes back only column 1; a quantity typed here
        // would be lost.
        a->setFlags(a->flags() & ~Qt::ItemIsEditable);
        grdQuantumPrijzen->setItem(i, 0, a);
        grdQuantumPrijzen->setItem(i, 1, new QTableWidgetItem(shown(rows[i].waarde)));
    }
    showing_ = false;
}

void QuantumPanel::load(bool groupChosen)
{
    // Read before show() replaces rows_, as the copy question is asked only when the grid held
    // rows before.
    const bool hadRows = !rows_.isEmpty();
    const db::Value owner = o_.owner ? o_.owner() : db::Value();
    dirty_ = false;
    if (owner.isEmpty() || LstKortingsgroepen->count() == 0) {
        show({});
        shownGroup_.clear();
        return;
    }
    try {
        db::Connection c(core::g.gstrConnection);
        QVector<QuantumRij> rows = LoadQuantumRijen(c, o_.table, owner, selectedGroup());
        // shownGroup_ still names the previous group here. Going from group 1 with three rows to
        // group 2 with none, a Yes loads the three stored rows of group 1 and shows them under
        // group 2.
        if (rows.isEmpty() && hadRows && groupChosen && o_.copyQuestion && !shownGroup_.isEmpty()
            && ui::msgBox(QStringLiteral("Quantumtabel kopiëren van vorige kortingsgroep ?"), ui::Buttons::YesNo, ui::Icon::Information,
                          QStringLiteral("Kortingsgroep"), ui::DefaultButton::First) == ui::Answer::Yes) {
            rows = LoadQuantumRijen(c, o_.table, owner, shownGroup_.toLongLong());
            show(rows);
            dirty_ = !rows.isEmpty();           // they belong to this group only once saved
        } else {
            show(rows);
        }
        shownGroup_ = LstKortingsgroepen->currentData().toString();
    } catch (const std::exception& e) {
        errorBox(e, o_.table.table);
    }
}

QVector<QuantumRij> QuantumPanel::rows() const
{
    // Starts from rows_ so that the step keys and quantities come along; only the value is
    // replaced. A text that is no number becomes Null, which is why save() checks the texts first.
    QVector<QuantumRij> out = rows_;
    for (int i = 0; i < out.size() && i < grdQuantumPrijzen->rowCount(); ++i) {
        const QTableWidgetItem* it = grdQuantumPrijzen->item(i, 1);
        const QString t = it ? it->text() : QString();
        const auto v = core::ReadAmount(t);
        out[i].waarde = v ? db::Value(*v) : db::Value::null();
    }
    return out;
}

bool QuantumPanel::save()
{
    const db::Value owner = o_.owner ? o_.owner() : db::Value();
    if (owner.isEmpty()) {
        ui::msgBox(o_.notSavedMessage, ui::Buttons::OK, ui::Icon::Information, o_.notSavedTitle);
        return false;
    }
    // An empty cell passes, since a step may go without a value. Anything else must be readable,
    // or rows() would turn it into Null and the save would lose what was typed.
    for (int i = 0; i < grdQuantumPrijzen->rowCount(); ++i) {
        const QTableWidgetItem* it = grdQuantumPrijzen->item(i, 1);
        if (it && !it->text().isEmpty() && !core::ReadAmount(it->text())) {
            ui::msgBox(o_.valueCaption + QStringLiteral(" : numerisch"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
            return false;
        }
    }
    try {
        db::Connection c(core::g.gstrConnection);
        // beforeSave and the rows share this connection and transaction. An exception from either
        // skips the commit and leaves dirty_ as it was, so the edits still count as pending.
        db::Transaction t(c);
        if (o_.beforeSave)
            o_.beforeSave(c);
        SaveQuantumRijen(c, o_.table, owner, selectedGroup(), rows());
        t.commit();
    } catch (const std::exception& e) {
        errorBox(e, o_.saveTitle);
        return false;
    }
    dirty_ = false;
    shownGroup_ = LstKortingsgroepen->currentData().toString();
    LstKortingsgroepen->setFocus(Qt::OtherFocusReason);
    return true;
}

void QuantumPanel::fillFromCode(const db::Value& quantumkortingenID)
{
    try {
        db::Connection c(core::g.gstrConnection);
        show(RijenVanCode(c, quantumkortingenID));
        // Nothing is stored yet, so the filled rows count as edits; a code without steps leaves an
        // empty grid with nothing pending.
        dirty_ = !rows_.isEmpty();
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("MnuQuantumtabelKopieren_Click"));
    }
}

} // namespace articles
