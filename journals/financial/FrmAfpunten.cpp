/*
 * Two windows that settle open bookings against each other. The first lists the open lines of one
 * general account, shows the balance of the selected rows and hands them to RecordMatching. The
 * second identifies a customer or supplier, has the openItemsForMatching hook ask which items to
 * settle and passes those to MatchSuspense. Both matching functions answer with messages to show
 * and a done flag, and a window empties itself only when that flag is set. The first window relies
 * on grid rows and mLijnen keeping the same order, the second on a hidden label that holds the
 * party's key.
 */
#include "journals/financial/FrmAfpunten.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "core/posting/Context.h"
#include "journals/financial/Seams.h"
#include "journals/financial/posting/Statements.h"
#include "parties/customers/FrmKlanten.h"
#include "parties/suppliers/FrmLeveranciers.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "platform/ui/ListEditWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace financial {

namespace {

// Turns the icon of a Melding into the one msgBox takes. A value outside the four cases shows no
// icon, so a new Icon value needs its own case here to be seen.
ui::Icon iconOf(Icon i)
{
    switch (i) {
    case Icon::Information: return ui::Icon::Information;
    case Icon::Critical: return ui::Icon::Critical;
    case Icon::Warning: return ui::Icon::Exclamation;
    case Icon::Question: return ui::Icon::Question;
    default: return ui::Icon::None;
    }
}

} // namespace

FrmAfpunten::FrmAfpunten(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Afpunten algemene rekeningen"));
    auto* menu = new QMenuBar(this);
    QAction* afsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    CmbRekeningen = new QComboBox(this);
    // The box can be typed in, but typed text is not added as an item: such an item would carry no
    // account key, and RefreshList takes the key from the item's data.
    CmbRekeningen->setEditable(true);
    CmbRekeningen->setInsertPolicy(QComboBox::NoInsert);
    CmbRekeningen->setMinimumWidth(320);
    mModel = new QStandardItemModel(0, 5, this);
    mModel->setHorizontalHeaderLabels({QStringLiteral("Dagboek"), QStringLiteral("Volgnr"), QStringLiteral("Datum"), QStringLiteral("Bedrag"),
                                       QStringLiteral("Info")});
    DataGrid1 = new QTableView(this);
    DataGrid1->setModel(mModel);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A plain click switches one row on or off, so rows that are not adjacent can be combined.
    DataGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->verticalHeader()->hide();
    DataGrid1->setToolTip(QStringLiteral("Verschillende regels selecteren d.m.v. CTRL + linkermuisknop"));
    DataGrid1->setMinimumSize(560, 260);
    LblSaldo = new QLabel(core::AmountText(0), this);
    CmdKies = new QPushButton(QStringLiteral("&Kies"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Rekeningnr:"), this));
    top->addWidget(CmbRekeningen, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Saldo:"), this));
    bottom->addWidget(LblSaldo);
    bottom->addStretch();
    bottom->addWidget(CmdKies);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(top);
    lay->addWidget(DataGrid1, 1);
    lay->addLayout(bottom);
    lay->addWidget(new QStatusBar(this));
    connect(afsluiten, &QAction::triggered, this, [this] { close(); });
    connect(CmdKies, &QPushButton::clicked, this, [this] { CmdKies_Click(); });
    // Connected after setModel, because that call gives the view its selection model. Listening to
    // the selection rather than to clicks also keeps the balance right when rows are chosen by
    // keyboard.
    connect(DataGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { DataGrid1_Click(); });
    // A typed account is read when the box is left, a picked one at once. Each refresh refills the
    // grid and so drops the selection made in it.
    ui::onLeave(CmbRekeningen, [this](Qt::FocusReason) { RefreshList(); });
    connect(CmbRekeningen, &QComboBox::activated, this, [this] { RefreshList(); });
}

// Fills the account list at the first activation. The window is activated again after a message
// box or another window, and without the flag each return would append all accounts once more.
void FrmAfpunten::Form_Activate()
{
    if (mblnLoaded)
        return;
    try {
        db::Connection c(core::g.gstrConnection);
        db::Recordset rs = c.query(QStringLiteral("SELECT RekeningenID, Rekeningnr, Omschrijving FROM Rekeningen ORDER BY Rekeningnr"));
        for (; !rs.eof(); rs.moveNext()) {
            // The values are read by position, so this line follows the column order of the
            // SELECT. mRekeningen serves to resolve typed numbers, the item's data to find the key
            // of a picked one.
            mRekeningen << AccountItem{qint32(rs.value(0).toLong()), rs.value(1).toString(), rs.value(2).toString()};
            CmbRekeningen->addItem(rs.value(1).toString() + QStringLiteral("  ") + rs.value(2).toString(), rs.value(0).toInt());
        }
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
    // Set after a failed read too, so the error is shown once and not at each activation.
    mblnLoaded = true;
    // This shows the first account without reading its lines: activated is emitted for a choice by
    // the user, not for an index set in code.
    CmbRekeningen->setCurrentIndex(0);
}

// Finds the account meant by the box and lists its open lines of the current book year. When no
// account is found or the read fails it returns before touching the grid, so the previous list
// stays whole.
void FrmAfpunten::RefreshList()
{
    qint32 id = 0;
    const QString text = CmbRekeningen->currentText();
    // While the user types, an editable box can keep the index of the item chosen earlier. The
    // item's key therefore counts only if its text still equals what is shown; otherwise the part
    // before the first space is resolved, so "550000  Bank" is looked up as "550000".
    if (CmbRekeningen->currentIndex() >= 0 && CmbRekeningen->itemText(CmbRekeningen->currentIndex()) == text)
        id = CmbRekeningen->currentData().toInt();
    else
        id = ResolveAccount(mRekeningen, text.section(QLatin1Char(' '), 0, 0), core::g.gintLengteRekeningnr);
    // Zero means that no account was found, which includes an empty box.
    if (!id) {
        ui::msgBox(QStringLiteral("Geef rekeningnr op"), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Selectie Rekeningnr"));
        return;
    }
    try {
        db::Connection c(core::g.gstrConnection);
        mLijnen = OpenLines(c, id, core::g.gintBoekjaar);
        // Set only after OpenLines has succeeded, so the key always belongs to the account whose
        // lines were last read.
        mlngRekeningenID = id;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("RefreshList"), e);
        return;
    }
    // Rows are added in the order of mLijnen, and selected() uses the row number as index into it.
    // Sorting or filtering the grid would make it return the wrong lines.
    mModel->setRowCount(0);
    for (const OpenLine& l : mLijnen)
        mModel->appendRow({new QStandardItem(l.dagboek), new QStandardItem(l.volgnr.toString()), new QStandardItem(ui::formatDate(l.datum)),
                           new QStandardItem(core::AmountText(l.bedrag)), new QStandardItem(l.info)});
    DataGrid1->resizeColumnsToContents();
    LblSaldo->setText(core::AmountText(0));
}

// Translates the selected rows back to their lines. The result follows the order of the selection
// model, which need not be the order on screen.
QVector<OpenLine> FrmAfpunten::selected() const
{
    QVector<OpenLine> out;
    for (const QModelIndex& i : DataGrid1->selectionModel()->selectedRows())
        if (i.row() < mLijnen.size())
            out << mLijnen[i.row()];
    return out;
}

// The balance is worked out again from the whole selection at each change, so there is no running
// total that could drift.
void FrmAfpunten::DataGrid1_Click()
{
    LblSaldo->setText(core::AmountText(MatchBalance(selected(), core::g.gintDecimalen)));
}

// Has the selected lines matched. An empty selection is passed on as it is, and its handling is
// left to RecordMatching.
void FrmAfpunten::CmdKies_Click()
{
    const QVector<OpenLine> chosen = selected();
    try {
        // The key is that of the account whose lines were read, not whatever the box shows by now,
        // so key and lines fit together.
        const MatchResult r = RecordMatching(engine::DossierContext::fromProgramState(), mlngRekeningenID, chosen);
        // Messages are shown whether or not the matching went through. If it did not, list and
        // selection stay, so the user can change the choice and try again.
        for (const Melding& m : r.meldingen)
            ui::msgBox(m.text, ui::Buttons::OK, iconOf(m.icon), m.title);
        // The lines that were not chosen leave the grid as well. With the focus back on the
        // account box, leaving it reads the list anew.
        if (r.done) {
            mModel->setRowCount(0);
            mLijnen.clear();
            LblSaldo->setText(core::AmountText(0));
            CmbRekeningen->setFocus();
        }
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdKies_Click"), e);
    }
}

FrmAfpuntenWachtrekeningen::FrmAfpuntenWachtrekeningen(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Afpunten wachtrekeningen"));
    auto* menu = new QMenuBar(this);
    QAction* afsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    // The first number limits what can be typed, the second only sets the visible width: the name
    // takes 50 characters but shows about 24.
    auto box = [this](int max, int chars) {
        auto* b = new QLineEdit(this);
        b->setMaxLength(max);
        b->setMinimumWidth(ui::fieldWidthFor(b, chars));
        return b;
    };
    TxtCategorie = box(1, 2);
    TxtCategorie->setToolTip(QStringLiteral("K(lant),  L(everancier)"));
    TxtNaam = box(50, 24);
    TxtNr = box(30, 10);
    TxtNr->setToolTip(QStringLiteral("Nummer van de algemene rekening, klant of leverancier"));
    TxtNaam2 = new QLabel(this);
    TxtAdres = new QLabel(this);
    TxtWoonplaats = new QLabel(this);
    // Holds the key of the party found or picked, which differs from the number shown in TxtNr.
    // CmdOproepenRekening_Click takes an empty text to mean that no party is known.
    LblID = new QLabel(this);
    LblID->hide();
    CmdOproepenRekening = new QPushButton(QStringLiteral("Oproepen rekening"), this);
    CmdKiesNr = new QPushButton(QStringLiteral("Kies nummer (F6)"), this);
    CmdKiesNaam = new QPushButton(QStringLiteral("Kies naam (F6)"), this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Soort:"), this), 0, 0);
    g->addWidget(TxtCategorie, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Klant/Leveranc.:"), this), 1, 0);
    g->addWidget(TxtNaam, 1, 1);
    g->addWidget(CmdKiesNaam, 1, 2);
    g->addWidget(TxtNr, 2, 1);
    g->addWidget(CmdKiesNr, 2, 2);
    g->addWidget(TxtNaam2, 3, 1);
    g->addWidget(TxtAdres, 4, 1);
    g->addWidget(TxtWoonplaats, 5, 1);
    g->addWidget(CmdOproepenRekening, 5, 2);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(g);
    lay->addWidget(new QStatusBar(this));
    connect(afsluiten, &QAction::triggered, this, [this] { unload(); });
    connect(CmdOproepenRekening, &QPushButton::clicked, this, [this] { CmdOproepenRekening_Click(); });
    connect(CmdKiesNaam, &QPushButton::clicked, this, [this] { CmdKiesNaam_Click(); });
    connect(CmdKiesNr, &QPushButton::clicked, this, [this] { CmdKiesNr_Click(); });
    // Upper case comes first, so a typed "k" is accepted as "K". An empty field is refused like
    // any other letter.
    ui::onValidate(TxtCategorie, [this] {
        TxtCategorie->setText(TxtCategorie->text().toUpper());
        if (TxtCategorie->text() != QLatin1String("K") && TxtCategorie->text() != QLatin1String("L")) {
            ui::msgBox(QStringLiteral("Soort = K(lant), L(everancier)"), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Soort"));
            return false;
        }
        return true;
    });
    // textEdited comes from typing only, so numbers filled in by a picker or by the look-up itself
    // do not ask for a new look-up.
    connect(TxtNr, &QLineEdit::textEdited, this, [this] { mblnNrGewijzigd = true; });
    ui::onValidate(TxtNr, [this] { return TxtNr_Validate(); });
    // Enter does the same as F6 in the name and number fields and also works on the button that
    // calls up the items. The keypad modifier is not among those refused, so the keypad's Enter
    // counts too. Elsewhere the handler returns false and does nothing.
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) {
        if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (key != Qt::Key_F6 && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (TxtNaam->hasFocus())
            CmdKiesNaam_Click();
        else if (TxtNr->hasFocus())
            CmdKiesNr_Click();
        else if (CmdOproepenRekening->hasFocus())
            CmdOproepenRekening_Click();
        else
            return false;
        return true;
    });
}

// The window is shared between openings, so what the last use left behind has to go. clear()
// empties the visible fields only; the key and the changed flag are reset here.
void FrmAfpuntenWachtrekeningen::open()
{
    clear();
    LblID->clear();
    mblnNrGewijzigd = false;
    TxtCategorie->setFocus();
}

void FrmAfpuntenWachtrekeningen::clear()
{
    for (QLineEdit* b : {TxtCategorie, TxtNr, TxtNaam})
        b->clear();
    for (QLabel* l : {TxtNaam2, TxtAdres, TxtWoonplaats})
        l->clear();
}

// Looks up a typed number and fills in the party. It passes without a look-up when nothing was
// typed since the last successful one, or when the kind is not yet K or L, as it would not be
// known which register to search.
bool FrmAfpuntenWachtrekeningen::TxtNr_Validate()
{
    const QString t = TxtCategorie->text();
    if (!mblnNrGewijzigd || (t != QLatin1String("K") && t != QLatin1String("L")))
        return true;
    const Partij p = t == QLatin1String("K") ? Partij::Klant : Partij::Leverancier;
    try {
        db::Connection c(core::g.gstrConnection);
        const std::optional<qint32> nr = core::ReadWholeNumber(TxtNr->text());
        // Text that is not a whole number is treated like a number that does not exist, without
        // asking the database.
        const std::optional<PartyFields> f = nr ? FindParty(c, p, *nr) : std::nullopt;
        if (!f) {
            ui::refnrNotDefined(p == Partij::Klant ? QStringLiteral("Klant") : QStringLiteral("Leverancier"));
            // Without this the key of the party found before would remain beside a number that
            // does not belong to it.
            LblID->clear();
            return false;
        }
        LblID->setText(QString::number(f->id));
        TxtNaam->setText(f->naam);
        TxtNr->setText(f->nr);
        TxtAdres->setText(f->adres);
        TxtWoonplaats->setText(f->woonplaats);
        // Lowered only after success, so a number that was refused or could not be read is looked
        // up again next time.
        mblnNrGewijzigd = false;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("TxtNr_Validate"), e);
        return false;
    }
    return true;
}

// Lets the user pick a party, with the typed name passed to the picker. Closing the picker without
// a choice leaves all fields as they were, and without a valid kind nothing opens.
void FrmAfpuntenWachtrekeningen::CmdKiesNaam_Click()
{
    if (TxtCategorie->text() == QLatin1String("K")) {
        if (const auto k = parties::pickKlant({2, TxtNaam->text()})) {
            // The key goes to the hidden label and the reference number to the visible field; the
            // matching dialog needs the first, the user knows the second.
            LblID->setText(QString::number(k->gs_KlantenID));
            TxtNaam->setText(k->gs_Naam);
            TxtNaam2->setText(k->gs_Naam2);
            TxtNr->setText(QString::number(k->gs_Refnr));
            TxtAdres->setText(k->gs_Adres);
            TxtWoonplaats->setText(k->gs_Woonplaats);
        }
    } else if (TxtCategorie->text() == QLatin1String("L")) {
        if (const auto l = parties::pickLeverancier({2, TxtNaam->text()})) {
            LblID->setText(QString::number(l->gs_LeveranciersID));
            TxtNaam->setText(l->gs_Naam);
            TxtNaam2->setText(l->gs_Naam2);
            TxtNr->setText(QString::number(l->gs_Refnr));
            TxtAdres->setText(l->gs_Adres);
            TxtWoonplaats->setText(l->gs_Woonplaats);
        }
    }
}

// Does the same from the number field, but passes no search text, so a name already typed plays no
// part.
void FrmAfpuntenWachtrekeningen::CmdKiesNr_Click()
{
    if (TxtCategorie->text() == QLatin1String("K")) {
        if (const auto k = parties::pickKlant({1, QString()})) {
            LblID->setText(QString::number(k->gs_KlantenID));
            TxtNaam->setText(k->gs_Naam);
            TxtNaam2->setText(k->gs_Naam2);
            TxtNr->setText(QString::number(k->gs_Refnr));
            TxtAdres->setText(k->gs_Adres);
            TxtWoonplaats->setText(k->gs_Woonplaats);
        }
    } else if (TxtCategorie->text() == QLatin1String("L")) {
        if (const auto l = parties::pickLeverancier({1, QString()})) {
            LblID->setText(QString::number(l->gs_LeveranciersID));
            TxtNaam->setText(l->gs_Naam);
            TxtNaam2->setText(l->gs_Naam2);
            TxtNr->setText(QString::number(l->gs_Refnr));
            TxtAdres->setText(l->gs_Adres);
            TxtWoonplaats->setText(l->gs_Woonplaats);
        }
    }
}

// Runs from party to settled items: the kind, the key and the hook are tested in turn before the
// dialog opens, so it is never asked for an unknown party.
void FrmAfpuntenWachtrekeningen::CmdOproepenRekening_Click()
{
    const QString t = TxtCategorie->text();
    if (t != QLatin1String("K") && t != QLatin1String("L"))
        return;
    if (LblID->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Kies eerst een klant of leverancier"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("CmdOproepenRekening_Click"));
        return;
    }
    const Partij p = t == QLatin1String("K") ? Partij::Klant : Partij::Leverancier;
    // The hook is a replaceable function that registerCommands sets when it is still empty. It is
    // tested before use, and an empty one gives a message.
    OpenItemsDialog& dialog = openItemsForMatching();
    if (!dialog) {
        ui::msgBox(QStringLiteral("De openstaande posten kunnen hier niet opgeroepen worden"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("CmdOproepenRekening_Click"));
        return;
    }
    // The third argument is a balance, which the hook set by registerCommands for matching
    // ignores; hence the 0.
    const std::optional<OpenItemsChoice> choice = dialog(p, LblID->text().toInt(), 0);
    // No value means that the dialog closed without a choice. A choice that holds no rows is
    // something else and does go on to MatchSuspense.
    if (!choice)
        return;
    try {
        // Only the kind and the chosen documents are passed, not the party's key.
        const MatchResult r = MatchSuspense(engine::DossierContext::fromProgramState(), p, choice->selected);
        for (const Melding& m : r.meldingen)
            ui::msgBox(m.text, ui::Buttons::OK, iconOf(m.icon), m.title);
        if (r.done) {
            clear();
            TxtCategorie->setFocus();
        }
    } catch (const std::exception& e) {
        ui::showError(p == Partij::Klant ? QStringLiteral("AfpuntenKlanten") : QStringLiteral("AfpuntenLeveranciers"), e);
    }
}

void ShowAfpuntenWachtrekeningen()
{
    // Emptied when opened, not at each activation: the return from a picker activates it too.
    FrmAfpuntenWachtrekeningen& f = ui::sharedForm<FrmAfpuntenWachtrekeningen>();
    // One instance serves all calls, so it would otherwise show the party of the previous use.
    f.open();
    ui::showModal(&f);
}

} // namespace financial
