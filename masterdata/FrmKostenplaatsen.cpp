/*
 * Runs the cost-centre window, whose list is described by lijst_: its order and its filters yield
 * both the SQL and the parameters. The sort and filter commands change lijst_ and then call
 * RefreshList, and they do nothing while the fields hold unsaved changes. Activating the window
 * puts lijst_ back to code order without filters unless input is pending. For a picker, afterLoad
 * moves to the requested start of a code and copyPickOutputs hands back the chosen row.
 */
#include "masterdata/FrmKostenplaatsen.h"

#include "core/Checks.h"
#include "core/Journals.h"
#include "masterdata/BTW.h"
#include "masterdata/FrmKostenplaatsenAfdrukken.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace masterdata {

FrmKostenplaatsen::FrmKostenplaatsen(QWidget* parent) : CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmKostenplaatsen"));
    CodeTableOptions o;
    o.caption = QStringLiteral("Kostenplaatsen");
    o.table = QStringLiteral("Kostenplaatsen");
    o.grid = {{QStringLiteral("KostenplaatsenID"), {}, 0, true},
              {QStringLiteral("KostenplaatsCode"), QStringLiteral("Code"), 2500, false},
              {QStringLiteral("Omschrijving"), {}, 4400, false}};
    o.hasStatusBar = true;
    setOptions(o);
    TxtKostenplaatsCode = addText(QStringLiteral("TxtKostenplaatsCode"), QStringLiteral("KostenplaatsCode"),
                                  QStringLiteral("Code:"), 16, true);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"),
                              QStringLiteral("Omschrijving:"), 30);

    // Kept as a member, like filter_, because updateMenus enables or disables the menu as a whole.
    sortering_ = addMenu(QStringLiteral("&Sortering"));
    QMenu* sortering = sortering_;
    sortering->setObjectName(QStringLiteral("MnuSortering"));
    MnuSorteringCode = sortering->addAction(QStringLiteral("&Code"));
    MnuSorteringCode->setObjectName(QStringLiteral("MnuSorteringCode"));
    MnuSorteringOmschrijving = sortering->addAction(QStringLiteral("&Omschrijving"));
    MnuSorteringOmschrijving->setObjectName(QStringLiteral("MnuSorteringOmschrijving"));
    MnuZoeken = addMenuAction(QStringLiteral("MnuZoeken"), QStringLiteral("&Zoeken"));
    filter_ = addMenu(QStringLiteral("&Filter"));
    QMenu* filter = filter_;
    filter->setObjectName(QStringLiteral("MnuFilter"));
    MnuFilterPlaatsen = filter->addAction(QStringLiteral("Filter &plaatsen"));
    MnuFilterPlaatsen->setObjectName(QStringLiteral("MnuFilterPlaatsen"));
    MnuFilterWeghalen = filter->addAction(QStringLiteral("Filter &Weghalen"));
    MnuFilterWeghalen->setObjectName(QStringLiteral("MnuFilterWeghalen"));
    MnuAfdrukken = addMenuAction(QStringLiteral("MnuAfdrukken"), QStringLiteral("Af&drukken"));
    // textChanged also fires when code sets the text, not only on typing, so the menus follow
    // changes made by either.
    for (QLineEdit* e : {TxtKostenplaatsCode, TxtOmschrijving})
        connect(e, &QLineEdit::textChanged, this, [this] { updateMenus(); });
    connect(MnuSorteringCode, &QAction::triggered, this, [this] { MnuSorteringCode_Click(); });
    connect(MnuSorteringOmschrijving, &QAction::triggered, this, [this] { MnuSorteringOmschrijving_Click(); });
    connect(MnuZoeken, &QAction::triggered, this, [this] { MnuZoeken_Click(); });
    connect(MnuFilterPlaatsen, &QAction::triggered, this, [this] { MnuFilterPlaatsen_Click(); });
    connect(MnuFilterWeghalen, &QAction::triggered, this, [this] { MnuFilterWeghalen_Click(); });
    connect(MnuAfdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
}

// Coming back to the window lists every cost centre in code order again, unless what was
// typed would be lost by that.
void FrmKostenplaatsen::Form_Activate()
{
    // The reset comes before the base call, so that a reload done there already uses the plain
    // list.
    if (!hasPendingInput()) {
        lijst_.order = 1;
        lijst_.filters.clear();
    }
    CodeTable::Form_Activate();
}

// Another order or filter reloads the list: not while it would drop what was typed.
void FrmKostenplaatsen::updateMenus()
{
    // This is the same test that the sort and filter commands make for themselves, so menu and
    // command agree on when a reload is allowed.
    const bool free = !fieldsDirty();
    sortering_->setEnabled(free);
    filter_->setEnabled(free);
}

void FrmKostenplaatsen::afterLoad()
{
    // The start text is not cleared after use: later loads position by it again until a caller
    // empties it.
    if (mstrPartOfCode.isEmpty() || list().recordCount() == 0)
        return;
    mstrPartOfCode = mstrPartOfCode.toUpper();
    try {
        // With the codes A10, B20 and C30 in code order, the start text b becomes B and opens on
        // B20, while d becomes D, matches nothing and opens on C30.
        list().moveFirst();
        if (!list().find(CodeTable::atOrAfter(QStringLiteral("KostenplaatsCode"), mstrPartOfCode)))
            list().moveLast();              // past every code: the nearest one
    } catch (const db::Error&) {
        // A failed search may leave the list anywhere, so it goes back to the first row, which
        // exists because an empty list returned above.
        list().moveFirst();
    }
}

void FrmKostenplaatsen::holdRules(db::Connection& c) { core::HoldCostCentreCodes(c); }

QVector<FieldCheck> FrmKostenplaatsen::checks()
{
    // Builds one check per field. The inner lambda holds the pointer and reads the text when the
    // check runs, not when the list of checks is made.
    auto text = [](QLineEdit* e) {
        return [e] {
            QString t = e->text();
            return core::Check_Text(t);
        };
    };
    return {{text(TxtKostenplaatsCode), QStringLiteral("Code: niet leeg")},
            {text(TxtOmschrijving), QStringLiteral("Omschrijving: niet leeg")}};
}

// Codes need not be unique: the list stands on the first row with the saved code.
QString FrmKostenplaatsen::reFindCriterion(const db::Value&)
{
    return criterion(QStringLiteral("KostenplaatsCode"), fieldValue(TxtKostenplaatsCode));
}

// Journal lines, customers, suppliers and accounts name their cost centre by its key.
bool FrmKostenplaatsen::deleteAllowed()
{
    return allowedUnlessInUse([&](db::Connection& c) {
        return KostenplaatsenInGebruik(c, listValue(QStringLiteral("KostenplaatsenID"))) > 0;
    });
}

void FrmKostenplaatsen::copyPickOutputs()
{
    // Both outputs are read from the list row, so an edited code field cannot give a code that
    // does not go with the key.
    mlngKostenplaatsenID = qint32(listValue(QStringLiteral("KostenplaatsenID")).toLong());
    mstrKostenplaatsCode = listValue(QStringLiteral("KostenplaatsCode")).toString();
}

void FrmKostenplaatsen::MnuSorteringCode_Click()
{
    // Needed besides the disabled menu, since a direct call of this public method does not pass
    // through the menu.
    if (fieldsDirty())
        return;
    lijst_.order = 1;
    RefreshList();
}

void FrmKostenplaatsen::MnuSorteringOmschrijving_Click()
{
    if (fieldsDirty())
        return;
    lijst_.order = 2;
    RefreshList();
}

void FrmKostenplaatsen::MnuZoeken_Click()
{
    // Qt does not support exceptions that leave a slot, so errors from storing or searching end in
    // a message box here.
    try {
        const auto answer = ui::inputBox(lijst_.order == 1 ? QStringLiteral("Op te zoeken code:")
                                                           : QStringLiteral("Op te zoeken omschrijving:"),
                                         QStringLiteral("  Zoeken"));
        if (!answer || answer->isEmpty() || list().recordCount() == 0)
            return;
        // Comes after the test for an empty answer, so a dismissed prompt stores nothing and
        // leaves the list where it was.
        storeTypedInput();
        list().moveFirst();
        // In code order the answer is compared as typed; in the other order it first goes through
        // core::StrippedStr. The column searched has to be the one the list is sorted by, or the
        // first match would not be the nearest.
        const bool found = lijst_.order == 1
            ? list().find(CodeTable::atOrAfter(QStringLiteral("KostenplaatsCode"), *answer))
            : list().find(CodeTable::atOrAfter(QStringLiteral("Omschrijving"), core::StrippedStr(*answer)));
        if (!found)
            list().moveLast();
        syncToList();
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("MnuZoeken_Click"));
    }
}

void FrmKostenplaatsen::MnuFilterPlaatsen_Click()
{
    if (fieldsDirty())
        return;
    const auto answer = ui::inputBox(QStringLiteral("Geef filter op omschrijving: "), QString());
    // Filters add up: each call appends one more and leaves the earlier ones in force.
    lijst_.filters.append(answer.value_or(QString()).toUpper());
    RefreshList();
}

void FrmKostenplaatsen::MnuFilterWeghalen_Click()
{
    if (fieldsDirty())
        return;
    // Removes all filters at once and keeps the chosen order.
    lijst_.filters.clear();
    RefreshList();
}

// From a modal picker a window that does not wait cannot take input: there it opens modally.
void FrmKostenplaatsen::MnuAfdrukken_Click()
{
    // The window has no parent to delete it, so each branch arranges that itself. WA_DeleteOnClose
    // is set only for the window that does not wait; after the modal one closes, the pointer is
    // still used for deleteLater.
    auto* w = new FrmKostenplaatsenAfdrukken();
    if (isKiesVisible()) {
        ui::showModal(w);
        w->deleteLater();
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
}

} // namespace masterdata
