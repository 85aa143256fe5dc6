/*
 * Lists the stored letters and edits one at a time, addressed to either a customer or a supplier.
 * DataGrid1_Refresh reads the letters into rows_, showRow puts one of them in the fields, and
 * saving or deleting goes through the database and then refreshes again. current_ is the index in
 * rows_ of the letter shown, while newPending_ marks an unsaved letter that has no row yet. Steps
 * that would replace typed text, such as choosing another row or starting a new letter, ask guard_
 * first. moving_ is set while the code itself moves the selection, so that the row handler stays
 * quiet.
 */
#include "correspondence/letters/FrmBrievenEditor.h"

#include "core/Globals.h"
#include "correspondence/letters/FrmAfdrukken.h"
#include "correspondence/letters/FrmBrieven.h"
#include "correspondence/letters/Letters.h"
#include "parties/customers/FrmKlanten.h"
#include "parties/suppliers/FrmLeveranciers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace correspondence {

FrmBrievenEditor::FrmBrievenEditor(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmBrievenEditor"));
    setWindowTitle(QStringLiteral("Brieven"));
    auto* v = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    menu->addAction(QStringLiteral("&Afsluiten"), this, [this] { close(); });
    menu->addAction(QStringLiteral("&Refresh"), this, [this] {
        // DataGrid1_Refresh overwrites the fields without asking, so the question has to come
        // first.
        if (guard_.mayClose())
            DataGrid1_Refresh();
    });
    v->setMenuBar(menu);
    auto* h = new QHBoxLayout;
    DataGrid1 = new QListWidget(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    h->addWidget(DataGrid1, 1);
    auto* g = new QGridLayout;
    auto box = [&](const char* name, int length) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        return e;
    };
    auto button = [&](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    CmbSoort = new QComboBox(this);
    CmbSoort->setObjectName(QStringLiteral("CmbSoort"));
    TxtCode = box("TxtCode", 16);
    TxtKlantenNaam = box("TxtKlantenNaam", 50);
    TxtKlantenRefnr = box("TxtKlantenRefnr", 30);
    // This hidden label and LblLeveranciersID hold the id of the chosen party, and an empty text
    // means none. Saving and dirty() read the id from here; the visible name and number are only
    // for display and lookup.
    LblKlantenID = new QLabel(this);
    LblKlantenID->setObjectName(QStringLiteral("LblKlantenID"));
    LblKlantenID->hide();
    TxtLeveranciersNaam = box("TxtLeveranciersNaam", 50);
    TxtLeveranciersRefnr = box("TxtLeveranciersRefnr", 30);
    LblLeveranciersID = new QLabel(this);
    LblLeveranciersID->setObjectName(QStringLiteral("LblLeveranciersID"));
    LblLeveranciersID->hide();
    CmdKiesKlantNaam = button("CmdKiesKlantNaam", "Kies klantennaam (F6)");
    CmdKiesKlantRefnr = button("CmdKiesKlantRefnr", "Kies klantnr (F6)");
    CmdKiesLeverancierNaam = button("CmdKiesLeverancierNaam", "Kies leveranciersnaam (F6)");
    CmdKiesLeverancierRefnr = button("CmdKiesLeverancierRefnr", "Kies leveranciernr (F6)");
    TxtTekst = new QPlainTextEdit(this);
    TxtTekst->setObjectName(QStringLiteral("TxtTekst"));
    g->addWidget(new QLabel(QStringLiteral("Soort:"), this), 0, 0);
    g->addWidget(CmbSoort, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Code:"), this), 1, 0);
    g->addWidget(TxtCode, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Klant:"), this), 2, 0);
    g->addWidget(TxtKlantenNaam, 2, 1);
    g->addWidget(CmdKiesKlantNaam, 2, 2);
    g->addWidget(TxtKlantenRefnr, 3, 1);
    g->addWidget(CmdKiesKlantRefnr, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Leverancier:"), this), 4, 0);
    g->addWidget(TxtLeveranciersNaam, 4, 1);
    g->addWidget(CmdKiesLeverancierNaam, 4, 2);
    g->addWidget(TxtLeveranciersRefnr, 5, 1);
    g->addWidget(CmdKiesLeverancierRefnr, 5, 2);
    g->addWidget(new QLabel(QStringLiteral("Tekst:"), this), 6, 0, Qt::AlignTop);
    g->addWidget(TxtTekst, 6, 1, 1, 2);
    h->addLayout(g, 3);
    v->addLayout(h, 1);
    auto* b = new QHBoxLayout;
    CmdNieuw = button("CmdNieuw", "&Nieuw");
    CmdOpslaan = button("CmdOpslaan", "O&pslaan");
    CmdVerwijderen = button("CmdVerwijderen", "&Verwijderen");
    CmdAfdrukken = button("CmdAfdrukken", "Af&drukken");
    b->addStretch();
    for (QPushButton* p : {CmdNieuw, CmdOpslaan, CmdVerwijderen, CmdAfdrukken})
        b->addWidget(p);
    v->addLayout(b);
    StatusBar1 = new QStatusBar(this);
    v->addWidget(StatusBar1);

    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    connect(CmdAfdrukken, &QPushButton::clicked, this, [this] { CmdAfdrukken_Click(); });
    connect(CmdKiesKlantNaam, &QPushButton::clicked, this, [this] { pick(true, true); });
    connect(CmdKiesKlantRefnr, &QPushButton::clicked, this, [this] { pick(true, false); });
    connect(CmdKiesLeverancierNaam, &QPushButton::clicked, this, [this] { pick(false, true); });
    connect(CmdKiesLeverancierRefnr, &QPushButton::clicked, this, [this] { pick(false, false); });
    connect(CmbSoort, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { kindChosen(); });
    connect(DataGrid1, &QListWidget::currentRowChanged, this, [this](int row) {
        // current_ still holds the row that is shown, as the list has already moved on when this
        // runs. Moves made by the code itself and a return to the shown row need no action.
        if (moving_ || row == current_)
            return;
        if (!guard_.mayClose()) {
            moving_ = true;
            // The user stays with the letter, so the selection goes back to its row, or to no row
            // (-1) for a new letter.
            DataGrid1->setCurrentRow(current_);
            moving_ = false;
            return;
        }
        // Still set after the guard agreed, so the new letter was not saved: a successful save
        // runs DataGrid1_Refresh, which clears the flag. The id of the clicked row is handed on
        // because the refresh rebuilds rows_.
        if (newPending_) {
            // The new letter was dropped.
            DataGrid1_Refresh(row >= 0 && row < rows_.size() ? rows_[row].id : 0);
            return;
        }
        showRow(row);
    });
    // textEdited fires for typing but not for setText, so numbers filled in by showRow, pick or
    // lookupNumber do not set the flag.
    connect(TxtKlantenRefnr, &QLineEdit::textEdited, this, [this] { klantNrChanged_ = true; });
    connect(TxtLeveranciersRefnr, &QLineEdit::textEdited, this, [this] { levNrChanged_ = true; });
    const QString nameHint = QStringLiteral("Geef de eerste letters van de naam in en druk vervolgens op F6 / 'Kies naam'");
    connect(TxtKlantenNaam, &QLineEdit::textEdited, this, [this, nameHint] { StatusBar1->showMessage(nameHint); });
    connect(TxtLeveranciersNaam, &QLineEdit::textEdited, this, [this, nameHint] { StatusBar1->showMessage(nameHint); });
    ui::onValidate(TxtKlantenRefnr, [this] { return lookupNumber(true); });
    ui::onValidate(TxtLeveranciersRefnr, [this] { return lookupNumber(false); });
    for (QLineEdit* e : {TxtKlantenNaam, TxtKlantenRefnr, TxtLeveranciersNaam, TxtLeveranciersRefnr})
        ui::onLeave(e, [this](Qt::FocusReason) { StatusBar1->clearMessage(); });
    ui::hintWhileFocused(TxtKlantenRefnr, StatusBar1, QStringLiteral("Geef het nummer in of druk op F6 / 'Kies klantnr'"));
    ui::hintWhileFocused(TxtLeveranciersRefnr, StatusBar1, QStringLiteral("Geef het nummer in of druk op F6 / 'Kies leveranciersnr'"));
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) {
        // Only the bare keys count, so a combination such as Shift+F6 is left alone. F6 and both
        // Enter keys open the same picker, and the focused field decides which: in TxtKlantenRefnr
        // it is pick(true, false), customers by number.
        if (mods != Qt::NoModifier || (key != Qt::Key_F6 && key != Qt::Key_Return && key != Qt::Key_Enter))
            return false;
        QWidget* f = focusWidget();
        if (f == TxtKlantenNaam)
            pick(true, true);
        else if (f == TxtKlantenRefnr)
            pick(true, false);
        else if (f == TxtLeveranciersNaam)
            pick(false, true);
        else if (f == TxtLeveranciersRefnr)
            pick(false, false);
        return false;
    });
    guard_.owner = this;
    guard_.pending = [this] { return dirty(); };
    guard_.save = [this] { return CmdOpslaan_Click(); };
}

void FrmBrievenEditor::Form_Activate()
{
    if (activated_)
        return;
    activated_ = true;
    // The kinds must be present before the refresh, because showRow selects one by index: 0 is the
    // customer, 1 the supplier, and the other methods test for the same 1.
    CmbSoort->addItems({QStringLiteral("Klant"), QStringLiteral("Leverancier")});
    DataGrid1_Refresh();
}

// Reads the letters again and shows the one with id goTo, or the first when no row has that id.
// Unsaved fields are lost, so callers ask or save beforehand. Without any row the form goes
// straight to a new letter.
void FrmBrievenEditor::DataGrid1_Refresh(qint64 goTo)
{
    newPending_ = false;
    rows_.clear();
    try {
        db::Connection c(core::g.gstrConnection);
        for (db::Recordset rs = letterList(c); !rs.eof(); rs.moveNext()) {
            Row r;
            r.id = rs.value(QStringLiteral("BrievenID")).toLong();
            r.code = rs.value(QStringLiteral("Code")).toString();
            r.tekst = rs.value(QStringLiteral("Tekst")).toString();
            r.klantenID = rs.value(QStringLiteral("KlantenID")).toLong();
            r.klantenNaam = rs.value(QStringLiteral("KlantenNaam")).toString();
            r.klantenRefnr = rs.value(QStringLiteral("KlantenRefnr")).toString();
            r.levID = rs.value(QStringLiteral("LeveranciersID")).toLong();
            r.levNaam = rs.value(QStringLiteral("LeveranciersNaam")).toString();
            r.levRefnr = rs.value(QStringLiteral("LeveranciersRefnr")).toString();
            rows_ << r;
        }
    } catch (const db::Error& e) {
        ui::showErrorCritical(QStringLiteral("DataGrid1_Refresh"), e);
    }
    // Clearing the list and selecting a row both change the current row; unguarded, the handler
    // would act on a list that is only half rebuilt.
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
        // With no current row and newPending_ already false, dirty() is false, so CmdNieuw_Click
        // finds nothing pending to ask about.
        current_ = -1;
        CmdNieuw_Click();
    } else {
        showRow(at);
    }
}

void FrmBrievenEditor::showRow(int index)
{
    current_ = index;
    // An index outside rows_, such as the -1 of a new letter, gives an empty Row and thereby
    // blanks all fields.
    const Row r = index >= 0 && index < rows_.size() ? rows_[index] : Row{};
    TxtCode->setText(r.code);
    TxtTekst->setPlainText(r.tekst);
    TxtKlantenNaam->setText(r.klantenNaam);
    TxtKlantenRefnr->setText(r.klantenRefnr);
    LblKlantenID->setText(r.klantenID ? QString::number(r.klantenID) : QString());
    TxtLeveranciersNaam->setText(r.levNaam);
    TxtLeveranciersRefnr->setText(r.levRefnr);
    LblLeveranciersID->setText(r.levID ? QString::number(r.levID) : QString());
    // A supplier id decides the kind: levID 7 selects index 1, levID 0 selects the customer.
    CmbSoort->setCurrentIndex(r.levID ? 1 : 0);
    // Called directly because the combo box signals only a change of index; between two customer
    // letters the index stays 0.
    kindChosen();
    klantNrChanged_ = levNrChanged_ = false;
}

void FrmBrievenEditor::kindChosen()
{
    const bool klant = CmbSoort->currentIndex() != 1;
    for (QWidget* w : std::initializer_list<QWidget*>{TxtKlantenNaam, TxtKlantenRefnr, CmdKiesKlantNaam, CmdKiesKlantRefnr})
        w->setEnabled(klant);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtLeveranciersNaam, TxtLeveranciersRefnr, CmdKiesLeverancierNaam,
                                                      CmdKiesLeverancierRefnr})
        w->setEnabled(!klant);
}

// Collects what dirty() compares. The names and numbers are left out, since the party counts by
// its id.
FrmBrievenEditor::Row FrmBrievenEditor::typed() const
{
    Row r;
    r.code = TxtCode->text();
    r.tekst = TxtTekst->toPlainText();
    r.klantenID = LblKlantenID->text().toLongLong();
    r.levID = LblLeveranciersID->text().toLongLong();
    return r;
}

// A new letter is dirty as soon as it has a code, a text or a chosen party. A stored one is
// compared with its row in rows_, looking only at the party of the selected kind.
bool FrmBrievenEditor::dirty() const
{
    if (newPending_)
        return !TxtCode->text().isEmpty() || !TxtTekst->toPlainText().isEmpty() || !LblKlantenID->text().isEmpty()
            || !LblLeveranciersID->text().isEmpty();
    if (current_ < 0 || current_ >= rows_.size())
        return false;
    const Row& s = rows_[current_];
    const Row t = typed();
    const bool klant = CmbSoort->currentIndex() != 1;
    // Switching to the customer kind is itself a change when the stored letter has a supplier:
    // with s.levID 7 the result is true even if both customer ids are 0.
    return t.code != s.code || t.tekst != s.tekst || (klant ? t.klantenID != s.klantenID || s.levID != 0 : t.levID != s.levID);
}

// Gives 0 for a new letter and when no row is shown; callers use that 0 as "not stored yet".
qint64 FrmBrievenEditor::currentID() const
{
    return !newPending_ && current_ >= 0 && current_ < rows_.size() ? rows_[current_].id : 0;
}

void FrmBrievenEditor::CmdNieuw_Click()
{
    // A second click keeps what was already typed in the new letter and only moves the focus.
    if (newPending_) {
        TxtCode->setFocus();
        return;
    }
    if (!guard_.mayClose())
        return;
    // Set before the fields are blanked, so that from here on dirty() judges them as a new letter
    // and not against a stored row.
    newPending_ = true;
    moving_ = true;
    DataGrid1->setCurrentRow(-1);
    moving_ = false;
    showRow(-1);
    current_ = -1;
    CmbSoort->setCurrentIndex(0);
    TxtCode->setFocus();
}

// Returns true only after the letter is stored, which guard_ relies on when it saves. Each message
// from letterMessages gets its own box, and a single one is enough to stop the save.
bool FrmBrievenEditor::CmdOpslaan_Click()
{
    const Addressee kind = CmbSoort->currentIndex() == 1 ? Addressee::Leverancier : Addressee::Klant;
    const qint64 party = kind == Addressee::Klant ? LblKlantenID->text().toLongLong() : LblLeveranciersID->text().toLongLong();
    const QStringList msgs = letterMessages(TxtCode->text(), kind, party);
    for (const QString& m : msgs)
        ui::msgBox(m, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
    if (!msgs.isEmpty())
        return false;
    qint64 id = currentID();
    try {
        db::Connection c(core::g.gstrConnection);
        // Receives id 0 for a new letter. The id it returns replaces that 0, so the refresh below
        // can select the row that was just saved.
        id = saveLetter(c, id, TxtCode->text(), kind, party, TxtTekst->toPlainText());
    } catch (const db::Error& e) {
        ui::showErrorCritical(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    DataGrid1_Refresh(id);
    DataGrid1->setFocus();
    return true;
}

void FrmBrievenEditor::CmdVerwijderen_Click()
{
    if (newPending_ || currentID() == 0)
        return;
    if (ui::msgBox(deleteQuestion(), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
        != ui::Answer::Yes)
        return;
    // Worked out before the refresh empties rows_. The following letter is taken, else the
    // preceding one: with three rows, deleting index 0 goes to row 1, and deleting index 2 also
    // goes to row 1. Deleting the only letter gives 0.
    const qint64 next = current_ + 1 < rows_.size() ? rows_[current_ + 1].id : (current_ > 0 ? rows_[current_ - 1].id : 0);
    try {
        db::Connection c(core::g.gstrConnection);
        deleteLetter(c, currentID());
    } catch (const db::Error& e) {
        ui::showErrorCritical(QStringLiteral("CmdVerwijderen_Click"), e);
        return;
    }
    DataGrid1_Refresh(next);
    DataGrid1->setFocus();
}

// The letter as stored, with its addressee: what goes.
QString FrmBrievenEditor::deleteQuestion() const
{
    // Needs a valid current_; CmdVerwijderen_Click makes sure of it by checking currentID() first.
    // Using the row keeps unsaved typing out of the question.
    const Row& r = rows_[current_];
    const QString aan = r.levID ? QStringLiteral("leverancier %1 %2").arg(r.levRefnr, r.levNaam)
                                : QStringLiteral("klant %1 %2").arg(r.klantenRefnr, r.klantenNaam);
    // Both values go into one arg call, so a "%2" inside a letter code is not taken for a
    // placeholder. trimmed() drops the space left when the party has no name.
    return QStringLiteral("De brief %1 aan %2 wordt verwijderd.\r\nDoorgaan (Uitvoeren)").arg(r.code, aan.trimmed());
}

void FrmBrievenEditor::CmdAfdrukken_Click()
{
    if (currentID() == 0) {
        ui::msgBox(QStringLiteral("Sla de brief eerst op"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Afdrukken"));
        return;
    }
    const FrmAfdrukken::Answer a = FrmAfdrukken::ask(this);
    if (!a.ok)
        return;
    auto* w = new FrmBrieven;
    // The options must be in place before the window is shown, because FrmBrieven reads them when
    // it is activated. It receives only the id of the letter, not the text in the fields.
    w->mlngBrievenID = qint32(currentID());
    w->mintPlaatsNAW = qint16(a.plaatsNAW);
    w->mblnBriefhoofding = a.briefhoofding;
    w->mblnFaxnr = a.faxnr;
    ui::showNew(w);
}

// Lets the user choose a party from a list sorted by name (2) or by number (1). The name typed so
// far is passed as the starting point only when sorting by name. Id 0 counts as no choice and
// leaves the fields as they were.
void FrmBrievenEditor::pick(bool klant, bool byName)
{
    if (klant) {
        parties::KlantPick p;
        p.sort = byName ? 2 : 1;
        if (byName)
            p.start = TxtKlantenNaam->text();
        if (const auto k = parties::pickKlant(p); k && k->gs_KlantenID != 0) {
            LblKlantenID->setText(QString::number(k->gs_KlantenID));
            TxtKlantenNaam->setText(k->gs_Naam);
            TxtKlantenRefnr->setText(QString::number(k->gs_Refnr));
            // The number now comes from the chosen record, so an earlier typed one no longer has
            // to be looked up. Without a choice the flag keeps its value and lookupNumber still
            // checks the typed number.
            klantNrChanged_ = false;
        }
    } else {
        parties::LeverancierPick p;
        p.sort = byName ? 2 : 1;
        if (byName)
            p.start = TxtLeveranciersNaam->text();
        if (const auto l = parties::pickLeverancier(p); l && l->gs_LeveranciersID != 0) {
            LblLeveranciersID->setText(QString::number(l->gs_LeveranciersID));
            TxtLeveranciersNaam->setText(l->gs_Naam);
            TxtLeveranciersRefnr->setText(QString::number(l->gs_Refnr));
            levNrChanged_ = false;
        }
    }
    TxtTekst->setFocus();
}

// Turns a typed number into a party when its field is validated, and returns false only for a
// number that is not found. The flag then stays set, so the same text is checked again next time.
bool FrmBrievenEditor::lookupNumber(bool klant)
{
    // A reference, so that clearing it below resets the flag of the right party.
    bool& changed = klant ? klantNrChanged_ : levNrChanged_;
    if (!changed)
        return true;
    QLineEdit* nr = klant ? TxtKlantenRefnr : TxtLeveranciersRefnr;
    try {
        db::Connection c(core::g.gstrConnection);
        const auto p = partyByNumber(c, klant ? Addressee::Klant : Addressee::Leverancier, nr->text());
        if (!p) {
            ui::msgBox(QStringLiteral("Refnr: niet gedefinieerd"), ui::Buttons::OK, ui::Icon::Critical,
                       klant ? QStringLiteral("Klant") : QStringLiteral("Leverancier"));
            return false;
        }
        (klant ? LblKlantenID : LblLeveranciersID)->setText(QString::number(p->id));
        (klant ? TxtKlantenNaam : TxtLeveranciersNaam)->setText(p->naam);
        nr->setText(QString::number(p->refnr));
        changed = false;
    } catch (const db::Error& e) {
        // After a database error the result is still true, but the flag remains set and the next
        // validation repeats the lookup.
        ui::showError(klant ? QStringLiteral("TxtklantenRefnr_Validate") : QStringLiteral("TxtLeveranciersRefnr_Validate"), e);
    }
    return true;
}

} // namespace correspondence
