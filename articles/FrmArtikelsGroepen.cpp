/*
 * Lets the user keep article groups and pick one, on top of the list, field and save handling of
 * masterdata::CodeTable. The constructor gives the base its query and fields, then adds a discount
 * panel that reaches the current group through callbacks. When a row is shown, afterRowShown
 * reloads the panel and the read-only grid of steps. Typed codes pass through lookUp, which turns
 * them into ids held in key labels; the pick buttons fill the code and the id together. Code that
 * changes the discount key label has to call LblQuantumkortingenID_Change itself, since a QLabel
 * sends no signal when its text changes.
 */
#include "articles/FrmArtikelsGroepen.h"

#include "articles/ArticleCodeTable.h"
#include "articles/CodeTables.h"
#include "articles/FrmArtikelsGroepenLijsten.h"
#include "articles/Pickers.h"
#include "articles/QuantumPanel.h"
#include "platform/db/Connection.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include "core/Checks.h"
#include "core/Globals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace articles {

using masterdata::FieldCheck;

FrmArtikelsGroepen::FrmArtikelsGroepen(QWidget* parent) : masterdata::CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmArtikelsGroepen"));
    auto o = articleTableOptions(QStringLiteral("Artikelgroepen"), QStringLiteral("ArtikelsGroepen"));
    // Left joins keep a group in the list when it has no account or no discount code. The names
    // passed to addText, addKeyLabel and listValue further down are columns of this query,
    // including the alias QuantumkortingenCode, so renaming one here means renaming it there too.
    o.listSql = QStringLiteral(
        "SELECT ArtikelsGroepen.ArtikelsGroepenID, ArtikelsGroepen.Groep, ArtikelsGroepen.Omschrijving, ArtikelsGroepen.RekeningenID, "
        "Rekeningen.Rekeningnr, ArtikelsGroepen.QuantumkortingenID, Quantumkortingen.Code AS QuantumkortingenCode "
        "FROM (ArtikelsGroepen LEFT JOIN Rekeningen ON ArtikelsGroepen.RekeningenID = Rekeningen.RekeningenID) "
        "LEFT JOIN Quantumkortingen ON ArtikelsGroepen.QuantumkortingenID = Quantumkortingen.QuantumkortingenID "
        "ORDER BY ArtikelsGroepen.Groep");
    o.grid = {{QStringLiteral("ArtikelsGroepenID"), {}, 0, true}, {QStringLiteral("Groep"), {}, 1700, false},
              {QStringLiteral("Omschrijving"), {}, 3100, false}, {QStringLiteral("RekeningenID"), {}, 0, true},
              {QStringLiteral("Rekeningnr"), {}, 0, true}};
    setOptions(o);
    TxtGroep = addText(QStringLiteral("TxtGroep"), QStringLiteral("Groep"), QStringLiteral("Groep:"), 16, true);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving:"), 30);
    TxtRekeningnr = addText(QStringLiteral("TxtRekeningnr"), QStringLiteral("Rekeningnr"), QStringLiteral("Rekeningnr:"), 8, false, false);
    CmdKiesRekeningnr = addFieldButton(TxtRekeningnr, QStringLiteral("CmdKiesRekeningnr"), QStringLiteral("Kies rekeningnr (F6)"));
    LblRekeningenID = addKeyLabel(QStringLiteral("LblRekeningenID"), QStringLiteral("RekeningenID"));
    TxtQuantumkortingCode = addText(QStringLiteral("TxtQuantumkortingCode"), QStringLiteral("QuantumkortingenCode"),
                                    QStringLiteral("Algemene quantumkorting:"), 8, true, false);
    CmdKiesQuantumkortingCode = addFieldButton(TxtQuantumkortingCode, QStringLiteral("CmdKiesQuantumkortingCode"),
                                               QStringLiteral("Kies quantumkorting (F6)"));
    LblQuantumkortingenID = addKeyLabel(QStringLiteral("LblQuantumkortingenID"), QStringLiteral("QuantumkortingenID"));
    MnuZoeken = addMenuAction(QStringLiteral("MnuZoeken"), QStringLiteral("&Zoeken"));
    MnuAfdrukken = addMenuAction(QStringLiteral("MnuAfdrukken"), QStringLiteral("Af&drukken"));
    MnuQuantumtabelKopieren = addMenuAction(QStringLiteral("MnuQuantumtabelKopieren"), QStringLiteral("&Quantumtabel kopieren"));
    TxtQuantumkortingCode->setToolTip(QStringLiteral("Quantumkorting zonder kortingsgroep, m.a.w. voor ALLE klanten"));

    QuantumPanel::Options qo;
    qo.table = QuantumTabel::kortingen();
    qo.saveCaption = QStringLiteral("&Opslaan Quantumkortingen");
    qo.valueCaption = QStringLiteral("Korting");
    qo.notSavedMessage = QStringLiteral("Sla eerst de artikelgroep op");
    qo.notSavedTitle = QStringLiteral("Opslaan quantumkorting");
    qo.saveTitle = QStringLiteral("CmdOpslaanArtikelsQuantumKortingen_Click");
    // The key is read each time the callback runs, so it follows the current row. While a new
    // group is being typed, or when the list has no row, the result is an empty value instead of
    // the key of some other group.
    qo.owner = [this]() -> db::Value {
        if (mblnNieuw || !hasCurrentRow())
            return {};
        return listValue(QStringLiteral("ArtikelsGroepenID"));
    };
    // the group's general code goes with its discounts
    qo.beforeSave = [this](db::Connection& c) {
        SaveGroepQuantumkorting(c, listValue(QStringLiteral("ArtikelsGroepenID")), fieldValue(LblQuantumkortingenID));
    };
    quantumKortingen = new QuantumPanel(qo, this);
    auto* box = new QGroupBox(QStringLiteral("Quantumkortingen:"), Frame1);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(quantumKortingen);
    grdQuantumkortingen = new QTableWidget(0, 2, Frame1);
    grdQuantumkortingen->setObjectName(QStringLiteral("grdQuantumkortingen"));
    grdQuantumkortingen->setHorizontalHeaderLabels({QStringLiteral("Aantal"), QStringLiteral("Korting")});
    grdQuantumkortingen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdQuantumkortingen->verticalHeader()->hide();
    // Integer division: 1300 / 15 gives a column of 86 pixels and 1600 / 15 one of 106.
    grdQuantumkortingen->setColumnWidth(0, 1300 / 15);
    grdQuantumkortingen->setColumnWidth(1, 1600 / 15);
    grdQuantumkortingen->setMaximumHeight(120);
    // The grid goes in at position 1 and the box at position 2, which puts the steps of the
    // general code directly above the discounts per group. The order of the two calls matters,
    // because each insertion shifts what follows it.
    if (auto* frame = qobject_cast<QVBoxLayout*>(Frame1->layout())) {
        frame->insertWidget(1, grdQuantumkortingen);
        frame->insertWidget(2, box);
    }
    connect(MnuQuantumtabelKopieren, &QAction::triggered, this, [this] { MnuQuantumtabelKopieren_Click(); });
    // a field beside a pick button keeps room for its code
    for (QLineEdit* e : {TxtGroep, TxtOmschrijving, TxtRekeningnr, TxtQuantumkortingCode})
        e->setMinimumWidth(e == TxtOmschrijving ? 220 : 120);
    // the list shows its code and description columns whole; the discount grid beside it
    // grows with the window as the list does
    DataGrid1->setMinimumWidth(620);
    // setStretchFactor acts only on a layout that holds Frame1 directly and returns false on the
    // others, so the loop can try every box layout without knowing which one the base put the
    // frame in.
    for (QBoxLayout* l : findChildren<QBoxLayout*>())
        l->setStretchFactor(Frame1, 1);
    resize(1180, 640);

    // Both validators return false only when a filled-in code has no matching row; an emptied
    // field is accepted.
    ui::onValidate(TxtRekeningnr, [this] { return TxtRekeningnr_Validate(); });
    ui::onValidate(TxtQuantumkortingCode, [this] { return TxtQuantumkortingCode_Validate(); });
    connect(CmdKiesRekeningnr, &QPushButton::clicked, this, [this] { CmdKiesRekeningnr_Click(); });
    connect(CmdKiesQuantumkortingCode, &QPushButton::clicked, this, [this] { CmdKiesQuantumkortingCode_Click(); });
    connect(MnuZoeken, &QAction::triggered, this, [this] { MnuZoeken_Click(); });
    connect(MnuAfdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
    // Builds the same key handler for both code fields: F6 or Enter without a modifier opens the
    // pick that belongs to the field.
    auto pickKey = [](std::function<void()> pick) {
        return [pick](int key, Qt::KeyboardModifiers mods) {
            if (mods == Qt::NoModifier && (key == Qt::Key_F6 || key == Qt::Key_Return || key == Qt::Key_Enter))
                pick();
            return false;
        };
    };
    ui::onKey(TxtRekeningnr, pickKey([this] { CmdKiesRekeningnr_Click(); }));
    ui::onKey(TxtQuantumkortingCode, pickKey([this] { CmdKiesQuantumkortingCode_Click(); }));
}

QVector<FieldCheck> FrmArtikelsGroepen::checks()
{
    // The check keeps the field pointer and reads the text when it runs, not when the list is
    // built. Check_Text gets a local copy, so whatever it does to its argument does not reach the
    // field.
    auto notEmpty = [](QLineEdit* f, const char* m) {
        return FieldCheck{[f] {
                              QString t = f->text();
                              return core::Check_Text(t);
                          },
                          QString::fromUtf8(m)};
    };
    return {notEmpty(TxtGroep, "Vul groep in"), notEmpty(TxtOmschrijving, "Vul omschrijving in")};
}

// A code as shown from the list is not looked up again; an emptied field names nothing.
bool FrmArtikelsGroepen::lookUp(QLineEdit* field, QLabel* key, const QString& sql, const QString& title, const QString& procedure)
{
    if (field->text().isEmpty()) {
        key->clear();
        return true;
    }
    try {
        db::Connection c = openConnection();
        // The typed text is bound to the question mark and not pasted into the SQL, so a quote in
        // a code cannot break the statement.
        const db::Value id = c.scalar(sql, {field->text()});
        // Nothing found: the user is told and false is returned, while the key label still holds
        // the id it had before. Callers must not take the label as belonging to the text after a
        // false result.
        if (id.isNullOrEmpty()) {
            ui::notDefined(title);
            return false;
        }
        key->setText(QString::number(id.toLong()));
    } catch (const std::exception& e) {
        errorBox(e, procedure);
    }
    return true;
}

bool FrmArtikelsGroepen::TxtRekeningnr_Validate()
{
    // An unchanged number skips both the padding and the query. The empty text is excluded here
    // because it has to reach lookUp, which clears the key label.
    if (!TxtRekeningnr->text().isEmpty() && TxtRekeningnr->text() == listValue(QStringLiteral("Rekeningnr")).toString())
        return true;
    // Padding comes before the lookup because lookUp reads the field again. An empty field is left
    // empty; filled up with zeros it would be searched for as an account number instead of
    // clearing the key.
    if (!TxtRekeningnr->text().isEmpty())
        TxtRekeningnr->setText(core::Padr(TxtRekeningnr->text(), core::g.gintLengteRekeningnr, QStringLiteral("0")));
    return lookUp(TxtRekeningnr, LblRekeningenID, QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ?"),
                  QStringLiteral("Rekeningnr"), QStringLiteral("TxtRekeningnr_Validate"));
}

bool FrmArtikelsGroepen::TxtQuantumkortingCode_Validate()
{
    if (!TxtQuantumkortingCode->text().isEmpty()
        && TxtQuantumkortingCode->text() == listValue(QStringLiteral("QuantumkortingenCode")).toString())
        return true;
    // Upper-casing follows the comparison above. With ABC in the list, typing abc does not count
    // as unchanged: it becomes ABC and is looked up again.
    TxtQuantumkortingCode->setText(TxtQuantumkortingCode->text().toUpper());
    // If several rows carry the same code, the ascending order puts the lowest id first: of 12 and
    // 15 the lookup takes 12, and it does so on every run.
    const bool ok = lookUp(TxtQuantumkortingCode, LblQuantumkortingenID,
                           QStringLiteral("SELECT QuantumkortingenID FROM Quantumkortingen WHERE Code = ? ORDER BY QuantumkortingenID"),
                           QStringLiteral("Quantumkorting"), QStringLiteral("TxtQuantumkortingCode_Validate"));
    // Runs after a failed lookup as well, so the grid matches whatever id the key label holds at
    // that point.
    LblQuantumkortingenID_Change();
    return ok;
}

void FrmArtikelsGroepen::CmdKiesRekeningnr_Click()
{
    // A cancelled pick changes nothing. Otherwise the id and the number are both filled in before
    // the focus moves to the save button, so anything that runs on leaving the field sees the
    // picked account.
    if (const auto k = pickRekening({TxtRekeningnr->text()})) {
        LblRekeningenID->setText(QString::number(k->rekeningenID));
        TxtRekeningnr->setText(k->rekeningnr);
        CmdOpslaan->setFocus(Qt::OtherFocusReason);
    }
}

void FrmArtikelsGroepen::CmdKiesQuantumkortingCode_Click()
{
    if (const auto k = pickQuantumkorting()) {
        LblQuantumkortingenID->setText(QString::number(k->id));
        TxtQuantumkortingCode->setText(k->code);
        LblQuantumkortingenID_Change();
    }
}

// Redraws the steps from the id in the key label. The rows are cleared first, so a group without a
// code, or a failed read, shows an empty grid and not the steps of the previous row.
void FrmArtikelsGroepen::LblQuantumkortingenID_Change()
{
    grdQuantumkortingen->setRowCount(0);
    if (LblQuantumkortingenID->text().isEmpty())
        return;
    try {
        db::Connection c = openConnection();
        const QVector<QuantumRij> steps = StappenVanCode(c, LblQuantumkortingenID->text().toLongLong());
        grdQuantumkortingen->setRowCount(int(steps.size()));
        for (int i = 0; i < steps.size(); ++i)
            for (int col = 0; col < 2; ++col) {
                const db::Value& v = col == 0 ? steps[i].aantal : steps[i].waarde;
                // The table takes ownership of the item. An empty quantity or value becomes a
                // blank cell, which keeps it apart from a real zero.
                grdQuantumkortingen->setItem(i, col, new QTableWidgetItem(v.isNullOrEmpty() ? QString() : core::NumberText(v.toDouble())));
            }
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("LblQuantumkortingenID_Change"));
    }
}

void FrmArtikelsGroepen::MnuZoeken_Click()
{
    try {
        const auto text = ui::inputBox(QStringLiteral("Op te zoeken groep:"), QStringLiteral("  Zoeken"));
        if (!text || text->isEmpty())
            return;
        // Typed input is stored before the search moves the list to another row.
        storeTypedInput();
        // Looks for the first group equal to or after the text, which works as an alphabetical
        // search because the list is ordered by Groep. With A10 and B20, B lands on B20; C finds
        // nothing and goes to the last row, again B20. An empty list is not moved.
        if (!findFromFirst(atOrAfter(QStringLiteral("Groep"), *text)) && list().recordCount() > 0)
            list().moveLast();
        syncToList();
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("MnuZoeken_Click"));
    }
}

void FrmArtikelsGroepen::MnuAfdrukken_Click()
{
    try {
        // The window has no parent and deletes itself on closing, so no pointer to it is kept
        // here. Its report is built in its own Form_Activate.
        auto* w = new FrmArtikelsGroepenLijsten;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->activate();
    } catch (const std::exception&) {
        // a printout that cannot open leaves the window as it is
    }
}

void FrmArtikelsGroepen::Form_Activate()
{
    // The picker is one window for the program's life: groups added since it last opened show.
    if (!mblnGeactiveerd)
        fillGroups_ = true;
    masterdata::CodeTable::Form_Activate();
}

void FrmArtikelsGroepen::beforeLoad(db::Connection& c)
{
    // An empty combo box is filled even when the flag is down. The flag drops only after
    // fillGroups has returned, so an exception leaves it up and the next load tries again.
    if (fillGroups_ || quantumKortingen->LstKortingsgroepen->count() == 0)
        quantumKortingen->fillGroups(c);
    fillGroups_ = false;
}

void FrmArtikelsGroepen::afterRowShown()
{
    // The panel finds its group through the owner callback, and the grid reads the key label; both
    // therefore depend on the new row being current and shown by now.
    quantumKortingen->load();
    LblQuantumkortingenID_Change();
}

void FrmArtikelsGroepen::MnuQuantumtabelKopieren_Click()
{
    // A new group has no key yet to which discounts could be attached, so the copy is refused
    // before the picker opens.
    if (mblnNieuw) {
        ui::msgBox(QStringLiteral("Sla eerst de artikelgroep op"), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Opslaan quantumkortingen"));
        return;
    }
    if (const auto k = pickQuantumstap())
        quantumKortingen->fillFromCode(k->quantumkortingenID);
}

bool FrmArtikelsGroepen::deleteAllowed()
{
    // The base is given the test for use elsewhere, and the group's key is read when that test
    // runs.
    return allowedUnlessInUse([this](db::Connection& c) {
        return ArtikelsGroepInGebruik(c, listValue(QStringLiteral("ArtikelsGroepenID")));
    });
}

void FrmArtikelsGroepen::copyPickOutputs()
{
    // Copies the chosen row into plain members for the caller. resetPickOutputs sets only the id
    // back to 0, so the texts can still be those of an earlier pick; the id tells whether
    // something was chosen.
    mlngArtikelsGroepenID = qint32(listValue(QStringLiteral("ArtikelsGroepenID")).toLong());
    mstrGroep = listValue(QStringLiteral("Groep")).toString();
    mstrOmschrijving = listValue(QStringLiteral("Omschrijving")).toString();
}

} // namespace articles
