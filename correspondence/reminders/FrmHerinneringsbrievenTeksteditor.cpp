/*
 * Holds two forms for the reminder texts: one edits the levels with their code, counter and Dutch
 * text, the other edits the translation of each level per language. Both load their records into
 * rows_, show the one at current_ in the fields, and detect unsaved work by comparing the fields
 * with that record. Choosing another row first asks guard_, whose save callback is the form's own
 * CmdOpslaan_Click; if the guard refuses, the selection is put back. moving_ is raised while the
 * code itself refills or corrects a list, so that the selection handlers stay out of it. After a
 * save each form reloads and returns to the saved level by id.
 */
#include "correspondence/reminders/FrmHerinneringsbrievenTeksteditor.h"

#include "core/Globals.h"
#include "correspondence/letters/Letters.h"
#include "correspondence/reminders/Reminders.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace correspondence {

namespace {

QPushButton* button(QWidget* p, const char* name, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), p);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

FrmHerinneringsbrievenTeksteditor::FrmHerinneringsbrievenTeksteditor(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmHerinneringsbrievenTeksteditor"));
    setWindowTitle(QStringLiteral("Teksteditor herinneringsbrieven"));
    auto* v = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    menu->addAction(QStringLiteral("&Afsluiten"), this, [this] { close(); });
    menu->addAction(QStringLiteral("&Refresh"), this, [this] {
        // The reload overwrites the fields, so unsaved text is settled first.
        if (guard_.mayClose())
            DataGrid1_Refresh();
    });
    menu->addAction(QStringLiteral("Ver&talingen"), this, [this] {
        // The form lives on the stack, so showModal has to block until it is closed. It loads its
        // own rows from the database; a level typed here but not yet saved is not handed over.
        FrmHerinneringsbrievenTeksteditor2 f(this);
        f.setWindowFlag(Qt::Dialog);
        ui::showModal(&f);
    });
    v->setMenuBar(menu);
    auto* h = new QHBoxLayout;
    DataGrid1 = new QListWidget(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    h->addWidget(DataGrid1, 1);
    auto* f = new QFormLayout;
    TxtCode = new QLineEdit(this);
    TxtCode->setObjectName(QStringLiteral("TxtCode"));
    TxtCode->setMaxLength(16);
    TxtStatusHerinneringsbrief = new QLineEdit(this);
    TxtStatusHerinneringsbrief->setObjectName(QStringLiteral("TxtStatusHerinneringsbrief"));
    // Two characters keep the counter at 99 or below.
    TxtStatusHerinneringsbrief->setMaxLength(2);
    TxtTekst = new QPlainTextEdit(this);
    TxtTekst->setObjectName(QStringLiteral("TxtTekst"));
    f->addRow(QStringLiteral("Code:"), TxtCode);
    f->addRow(QStringLiteral("Teller:"), TxtStatusHerinneringsbrief);
    f->addRow(QStringLiteral("Tekst Nederlands:"), TxtTekst);
    h->addLayout(f, 3);
    v->addLayout(h, 1);
    auto* b = new QHBoxLayout;
    CmdNieuw = button(this, "CmdNieuw", "&Nieuw");
    CmdOpslaan = button(this, "CmdOpslaan", "O&pslaan");
    CmdVerwijderen = button(this, "CmdVerwijderen", "&Verwijderen");
    b->addStretch();
    for (QPushButton* p : {CmdNieuw, CmdOpslaan, CmdVerwijderen})
        b->addWidget(p);
    v->addLayout(b);
    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(DataGrid1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (moving_ || row == current_)
            return;
        // A refusal puts the selection back on current_. During a new entry that is -1, which
        // leaves the list without a selection. moving_ keeps this correction from coming back into
        // the handler.
        if (!guard_.mayClose()) {
            moving_ = true;
            DataGrid1->setCurrentRow(current_);
            moving_ = false;
            return;
        }
        // Leaving an abandoned new entry takes a reload, which also clears newPending_. The
        // clicked level is passed by id, and the id is read before the reload empties rows_.
        if (newPending_)
            DataGrid1_Refresh(row >= 0 && row < rows_.size() ? rows_[row].id : 0);
        else
            showRow(row);
    });
    ui::onValidate(TxtStatusHerinneringsbrief, [this] {
        if (levelCounterValid(TxtStatusHerinneringsbrief->text()))
            return true;
        ui::msgBox(QStringLiteral("Foutieve invoer"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Status"));
        return false;
    });
    guard_.owner = this;
    guard_.pending = [this] { return dirty(); };
    guard_.save = [this] { return CmdOpslaan_Click(); };
}

void FrmHerinneringsbrievenTeksteditor::Form_Activate()
{
    if (activated_)
        return;
    // Set before the load, because an error box shown by the refresh can bring a further
    // activation, which must not load again.
    activated_ = true;
    DataGrid1_Refresh();
}

// Reloads the levels and selects the one with id goTo, or the first when no id matches. It also
// ends a new entry, and it discards the fields without asking, so callers settle unsaved edits
// beforehand.
void FrmHerinneringsbrievenTeksteditor::DataGrid1_Refresh(qint64 goTo)
{
    newPending_ = false;
    rows_.clear();
    try {
        db::Connection c(core::g.gstrConnection);
        // Columns are taken by position and column 3 is skipped, so a change in the column order
        // of levelList has to be followed here.
        for (db::Recordset rs = levelList(c); !rs.eof(); rs.moveNext())
            rows_.push_back({rs.value(0).toLong(), rs.value(1).toString(), rs.value(2).toString(), rs.value(4).toString()});
    } catch (const db::Error& e) {
        ui::showErrorCritical(QStringLiteral("DataGrid1_Refresh"), e);
    }
    // Clearing the list and setting the row both emit currentRowChanged. Without the flag the
    // handler would compare old fields with new rows and might ask about edits that do not exist.
    moving_ = true;
    DataGrid1->clear();
    int at = rows_.isEmpty() ? -1 : 0;
    for (int i = 0; i < rows_.size(); ++i) {
        DataGrid1->addItem(rows_[i].code);
        if (rows_[i].id == goTo)
            at = i;
    }
    DataGrid1->setCurrentRow(at);
    moving_ = false;
    if (rows_.isEmpty()) {
        // With current_ at -1 and newPending_ false, dirty() reports nothing, so CmdNieuw_Click
        // can open a blank entry without a question about the fields still on screen.
        current_ = -1;
        CmdNieuw_Click();
    } else {
        showRow(at);
    }
}

// Any index outside rows_ gives an empty Row and so blank fields; CmdNieuw_Click uses -1 for that.
// The list selection is not moved here, callers keep it in step.
void FrmHerinneringsbrievenTeksteditor::showRow(int i)
{
    current_ = i;
    const Row r = i >= 0 && i < rows_.size() ? rows_[i] : Row{};
    TxtCode->setText(r.code);
    TxtStatusHerinneringsbrief->setText(r.counter);
    TxtTekst->setPlainText(r.tekst);
}

// A new entry is unsaved work as soon as one field holds text; an existing level is when a field
// differs from the record. The comparison is textual, so "01" against a stored "1" counts as an
// edit.
bool FrmHerinneringsbrievenTeksteditor::dirty() const
{
    if (newPending_)
        return !TxtCode->text().isEmpty() || !TxtStatusHerinneringsbrief->text().isEmpty() || !TxtTekst->toPlainText().isEmpty();
    if (current_ < 0 || current_ >= rows_.size())
        return false;
    const Row& r = rows_[current_];
    return TxtCode->text() != r.code || TxtStatusHerinneringsbrief->text() != r.counter || TxtTekst->toPlainText() != r.tekst;
}

void FrmHerinneringsbrievenTeksteditor::CmdNieuw_Click()
{
    // While a new entry is already open, the button just returns the focus to the code and keeps
    // what was typed.
    if (!newPending_) {
        if (rows_.size() >= 3) {
            ui::msgBox(kMaxLevels, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Nieuw"));
        } else if (guard_.mayClose()) {
            // Set after the guard has answered, because its save picks the id by this flag. Raised
            // earlier, edits to an existing level would be stored as a new one.
            newPending_ = true;
            moving_ = true;
            DataGrid1->setCurrentRow(-1);
            moving_ = false;
            showRow(-1);
        }
    }
    TxtCode->setFocus();
}

// Returns true once the level is written. The guard uses the same result, so every refused or
// failed save has to return false, or typed text would be lost.
bool FrmHerinneringsbrievenTeksteditor::CmdOpslaan_Click()
{
    const QStringList msgs = levelMessages(TxtCode->text(), TxtStatusHerinneringsbrief->text());
    for (const QString& m : msgs)
        ui::msgBox(m, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
    if (!msgs.isEmpty())
        return false;
    // Checked here as well as on the field, since toInt() below turns unreadable text into 0
    // without complaint.
    if (!levelCounterValid(TxtStatusHerinneringsbrief->text())) {
        ui::msgBox(QStringLiteral("Foutieve invoer"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Status"));
        return false;
    }
    // Id 0 stands for a level not stored yet. saveLevel returns the id under which it was saved,
    // and the reload uses that to find the row again.
    const qint64 id = newPending_ || current_ < 0 ? 0 : rows_[current_].id;
    qint64 saved = 0;
    try {
        db::Connection c(core::g.gstrConnection);
        saved = saveLevel(c, id, TxtCode->text().trimmed(), TxtStatusHerinneringsbrief->text().toInt(), TxtTekst->toPlainText());
    } catch (const db::Error& e) {
        // An error with number 0 is shown by its description alone, as information; other numbers
        // go through the critical error display.
        if (e.number() == 0)
            ui::msgBox(e.description(), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
        else
            ui::showErrorCritical(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    DataGrid1_Refresh(saved);
    DataGrid1->setFocus();
    return true;
}

void FrmHerinneringsbrievenTeksteditor::CmdVerwijderen_Click()
{
    if (newPending_ || current_ < 0)
        return;
    // The neighbour is remembered by id because rows_ is rebuilt after the delete. With levels A,
    // B and C, deleting B goes on to C; deleting C leaves 0.
    const qint64 next = current_ + 1 < rows_.size() ? rows_[current_ + 1].id : 0;
    try {
        db::Connection c(core::g.gstrConnection);
        // The question is composed from the database, so it sits inside the try as well. "No" is
        // preselected.
        if (ui::msgBox(deleteLevelQuestion(c, rows_[current_].id), ui::Buttons::YesNo, ui::Icon::Question,
                       QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
            != ui::Answer::Yes)
            return;
        deleteLevel(c, rows_[current_].id);
    } catch (const db::Error& e) {
        ui::showErrorCritical(QStringLiteral("CmdVerwijderen_Click"), e);
        return;
    }
    DataGrid1_Refresh(next);
    // The last level was deleted and the refresh fell back to the first row, so the selection
    // moves to the new last one. moving_ is down here on purpose: the row handler has to run to
    // fill the fields.
    if (next == 0 && !rows_.isEmpty()) {
        DataGrid1->setCurrentRow(int(rows_.size()) - 1);
    }
    DataGrid1->setFocus();
}

// ---- Translations ----------------------------------------------------------------------

FrmHerinneringsbrievenTeksteditor2::FrmHerinneringsbrievenTeksteditor2(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmHerinneringsbrievenTeksteditor2"));
    setWindowTitle(QStringLiteral("Vertalingen herinneringsbrieven"));
    auto* v = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    menu->addAction(QStringLiteral("&Afsluiten"), this, [this] { close(); });
    v->setMenuBar(menu);
    auto* h = new QHBoxLayout;
    auto* left = new QFormLayout;
    LstTalen = new QListWidget(this);
    LstTalen->setObjectName(QStringLiteral("LstTalen"));
    LstTalen->setMaximumHeight(80);
    DataGrid1 = new QListWidget(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    left->addRow(QStringLiteral("Taal:"), LstTalen);
    left->addRow(DataGrid1);
    h->addLayout(left);
    auto* f = new QFormLayout;
    TxtCode = new QLineEdit(this);
    TxtCode->setObjectName(QStringLiteral("TxtCode"));
    TxtCode->setReadOnly(true);
    TxtTekst = new QPlainTextEdit(this);
    TxtTekst->setObjectName(QStringLiteral("TxtTekst"));
    f->addRow(QStringLiteral("Code:"), TxtCode);
    LblInfo1 = new QLabel(QStringLiteral("Tekst:"), this);
    LblInfo1->setObjectName(QStringLiteral("LblInfo1"));
    f->addRow(LblInfo1, TxtTekst);
    h->addLayout(f, 1);
    v->addLayout(h, 1);
    auto* b = new QHBoxLayout;
    auto* nieuw = button(this, "CmdNieuw", "&Nieuw");
    // Levels are added and removed in the Dutch form alone. Here both buttons stay disabled and
    // the code is read-only, which leaves the text as the one thing to edit.
    nieuw->setEnabled(false);
    nieuw->setToolTip(QStringLiteral(" Deze knop is enkel actief in het Nederlands "));
    CmdOpslaan = button(this, "CmdOpslaan", "O&pslaan");
    auto* weg = button(this, "CmdVerwijderen", "&Verwijderen");
    weg->setEnabled(false);
    weg->setToolTip(QStringLiteral("  Deze knop is enkel actief in het Nederlands "));
    b->addStretch();
    for (QPushButton* p : {nieuw, CmdOpslaan, weg})
        b->addWidget(p);
    v->addLayout(b);
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(LstTalen, &QListWidget::currentRowChanged, this, [this] {
        // Languages are compared by id, with 0 for no selection, so selecting the current language
        // again does not reload anything.
        const qint64 t = LstTalen->currentItem() ? LstTalen->currentItem()->data(Qt::UserRole).toLongLong() : 0;
        if (moving_ || t == talenID_)
            return;
        if (!guard_.mayClose()) {
            moving_ = true;
            // talenID_ holds an id and not a row, so the row to return to has to be looked up.
            for (int i = 0; i < LstTalen->count(); ++i)
                if (LstTalen->item(i)->data(Qt::UserRole).toLongLong() == talenID_)
                    LstTalen->setCurrentRow(i);
            moving_ = false;
            return;
        }
        // Changed after the guard has answered, because its save still writes under the old
        // language, and before the refresh, which loads the translations for this id.
        talenID_ = t;
        LblInfo1->setText(QStringLiteral("Tekst ") + LstTalen->currentItem()->text() + QStringLiteral(":"));
        DataGrid1_Refresh();
    });
    connect(DataGrid1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (moving_ || row == current_)
            return;
        if (!guard_.mayClose()) {
            moving_ = true;
            DataGrid1->setCurrentRow(current_);
            moving_ = false;
            return;
        }
        showRow(row);
    });
    guard_.owner = this;
    guard_.pending = [this] { return dirty(); };
    guard_.save = [this] { return CmdOpslaan_Click(); };
}

void FrmHerinneringsbrievenTeksteditor2::Form_Activate()
{
    if (activated_)
        return;
    activated_ = true;
    try {
        db::Connection c(core::g.gstrConnection);
        for (const Choice& t : languages(c, false)) {
            auto* it = new QListWidgetItem(t.text, LstTalen);
            it->setData(Qt::UserRole, t.id);
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
    // Without a language there is no id to save a translation under.
    CmdOpslaan->setEnabled(LstTalen->count() > 0);
    // Done with moving_ down, so the selection handler runs; it sets talenID_, the caption and the
    // first list of translations. On an empty list nothing is selected.
    LstTalen->setCurrentRow(0);
}

void FrmHerinneringsbrievenTeksteditor2::DataGrid1_Refresh(qint64 goTo)
{
    rows_.clear();
    try {
        db::Connection c(core::g.gstrConnection);
        for (const Translation& t : translations(c, talenID_))
            rows_.push_back({t.levelID, t.code, t.tekst.toString()});
    } catch (const db::Error& e) {
        ui::showErrorCritical(QStringLiteral("DataGrid1_Refresh"), e);
    }
    moving_ = true;
    DataGrid1->clear();
    int at = rows_.isEmpty() ? -1 : 0;
    for (int i = 0; i < rows_.size(); ++i) {
        DataGrid1->addItem(rows_[i].code);
        if (rows_[i].levelID == goTo)
            at = i;
    }
    DataGrid1->setCurrentRow(at);
    moving_ = false;
    // Called directly because the handler ignored the selection made under moving_. An index of -1
    // blanks the fields.
    showRow(at);
}

void FrmHerinneringsbrievenTeksteditor2::showRow(int i)
{
    current_ = i;
    const Row r = i >= 0 && i < rows_.size() ? rows_[i] : Row{};
    TxtCode->setText(r.code);
    TxtTekst->setPlainText(r.tekst);
}

bool FrmHerinneringsbrievenTeksteditor2::dirty() const
{
    // The text is the sole editable field, so it alone is compared. Without a valid row nothing
    // counts as unsaved.
    return current_ >= 0 && current_ < rows_.size() && TxtTekst->toPlainText() != rows_[current_].tekst;
}

bool FrmHerinneringsbrievenTeksteditor2::CmdOpslaan_Click()
{
    if (current_ < 0 || current_ >= rows_.size())
        return true;
    // Copied before the save, because the reload below empties rows_ and still needs the id to
    // return to this level.
    const qint64 level = rows_[current_].levelID;
    try {
        db::Connection c(core::g.gstrConnection);
        saveTranslation(c, level, talenID_, TxtTekst->toPlainText());
    } catch (const db::Error& e) {
        ui::showErrorCritical(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    DataGrid1_Refresh(level);
    DataGrid1->setFocus();
    return true;
}

} // namespace correspondence
