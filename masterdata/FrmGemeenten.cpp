/*
 * Sets up the shared code-table window for postcodes and towns and decides where its list opens.
 * The order in mintSort ties the parts together: listQuery builds the SQL from it, afterLoad sorts
 * by the matching column and MnuZoeken_Click searches that same column. The two sort commands only
 * set mintSort and then call RefreshList. onNewRow switches the sort and search menus off, and
 * afterLoad switches them on again.
 */
#include "masterdata/FrmGemeenten.h"

#include "core/Checks.h"
#include "masterdata/BTW.h"
#include "masterdata/Gemeenten.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>

namespace masterdata {

FrmGemeenten::FrmGemeenten(QWidget* parent) : CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmGemeenten"));
    CodeTableOptions o;
    o.caption = QStringLiteral("Postnummers en Gemeenten van België");
    o.table = QStringLiteral("Gemeenten");
    // The key has width 0, yet it has to stay in the list: deleteAllowed and copyPickOutputs ask
    // for it by name through listValue.
    o.grid = {{QStringLiteral("GemeentenID"), {}, 0, true},
              {QStringLiteral("Hoofdgemeente"), {}, 0, true},
              {QStringLiteral("Postnr"), {}, 1000, false},
              {QStringLiteral("Gemeente"), {}, 3000, false}};
    o.emptyHint = QStringLiteral("Er zijn nog geen postnummers: vul Postnr en Gemeente in en klik op 'Opslaan' om het "
                                 "eerste toe te voegen.");
    setOptions(o);
    TxtPostnr = addText(QStringLiteral("TxtPostnr"), QStringLiteral("Postnr"), QStringLiteral("Postnr:"), 4);
    TxtGemeente = addText(QStringLiteral("TxtGemeente"), QStringLiteral("Gemeente"), QStringLiteral("Gemeente:"), 44, true);
    ChkHoofdgemeente = addCheck(QStringLiteral("ChkHoofdgemeente"), QStringLiteral("Hoofdgemeente"),
                                QStringLiteral("Hoofdgemeente:"));

    MnuSortering = addMenu(QStringLiteral("&Sortering"));
    MnuSortering->setObjectName(QStringLiteral("MnuSortering"));
    MnuPostnr = MnuSortering->addAction(QStringLiteral("&Postnr"));
    MnuPostnr->setObjectName(QStringLiteral("MnuPostnr"));
    MnuGemeente = MnuSortering->addAction(QStringLiteral("&Gemeente"));
    MnuGemeente->setObjectName(QStringLiteral("MnuGemeente"));
    MnuZoeken = addMenuAction(QStringLiteral("MnuZoeken"), QStringLiteral("&Zoeken"));
    connect(MnuPostnr, &QAction::triggered, this, [this] { MnuPostnr_Click(); });
    connect(MnuGemeente, &QAction::triggered, this, [this] { MnuGemeente_Click(); });
    connect(MnuZoeken, &QAction::triggered, this, [this] { MnuZoeken_Click(); });
}

QString FrmGemeenten::listQuery() const
{
    return GemeentenListSql(mintSort);
}

QVector<FieldCheck> FrmGemeenten::checks()
{
    return {{[this] { return core::Check_Long(TxtPostnr->text()); }, QStringLiteral("Postnr: niet leeg")},
            {[this] {
                 // Check_Text gets a local copy, so nothing it does to its argument can reach the
                 // field.
                 QString t = TxtGemeente->text();
                 return core::Check_Text(t);
             },
             QStringLiteral("Gemeente: niet leeg")}};
}

// Addresses name their town by its key: a town still named stays.
bool FrmGemeenten::deleteAllowed()
{
    return allowedUnlessInUse([&](db::Connection& c) {
        return GemeentenInGebruik(c, listValue(QStringLiteral("GemeentenID"))) > 0;
    });
}

// The list must already be sorted by the given column, otherwise the first match need not be the
// nearest row. With postcodes 1000, 2000 and 9000, the text 2500 stops on 9000 and returns true;
// 9500 matches nothing, so the list goes to 9000 as its last row and the result is false. An empty
// list also gives false, without any move.
bool FrmGemeenten::positionAtOrAfter(const QString& column, const QString& text)
{
    db::Recordset& l = list();
    if (l.recordCount() == 0)
        return false;
    l.moveFirst();
    if (l.find(CodeTable::atOrAfter(column, text)))
        return true;
    l.moveLast();                           // past every row: the nearest one
    return false;
}

// Every load opens at the caller's start text of the order in force.
void FrmGemeenten::afterLoad()
{
    // The sort has to come before the positioning below, which takes the first row that matches.
    list().setSort(mintSort == 1 ? QStringLiteral("Postnr") : QStringLiteral("Gemeente"));
    if (list().recordCount() > 0)
        list().moveFirst();
    MnuSortering->setEnabled(true);
    MnuZoeken->setEnabled(true);
    // A search that fails with db::Error does not stop the load: the rows stay listed and the
    // menus stay enabled. The town is upper-cased before the comparison, the postcode is used as
    // given.
    try {
        if (mintSort == 1 && !mstrDeel_van_Postnr.isEmpty())
            positionAtOrAfter(QStringLiteral("Postnr"), mstrDeel_van_Postnr);
        else if (mintSort != 1 && !mstrDeel_van_Gemeente.isEmpty())
            positionAtOrAfter(QStringLiteral("Gemeente"), mstrDeel_van_Gemeente.toUpper());
    } catch (const db::Error&) {
    }
}

void FrmGemeenten::onNewRow()
{
    MnuSortering->setEnabled(false);
    MnuZoeken->setEnabled(false);
}

void FrmGemeenten::MnuPostnr_Click()
{
    // The menus are disabled during a new row, but this method is public and can be called without
    // them, so it guards itself.
    if (mblnNieuw)
        return;
    mintSort = 1;
    RefreshList();
}

void FrmGemeenten::MnuGemeente_Click()
{
    if (mblnNieuw)
        return;
    mintSort = 2;
    RefreshList();
}

void FrmGemeenten::MnuZoeken_Click()
{
    // pl_SortGemeenten stores any number it is given. Listing treats every value but 1 as by town,
    // while searching answers only to 1 and 2.
    if (mblnNieuw || (mintSort != 1 && mintSort != 2))
        return;
    try {
        const auto answer = ui::inputBox(mintSort == 1 ? QStringLiteral("Op te zoeken postnr:")
                                                       : QStringLiteral("Op te zoeken gemeente:"),
                                         QStringLiteral("  Zoeken"));
        if (!answer || answer->isEmpty() || !hasCurrentRow())
            return;
        // Done while the list still stands on the row the fields belong to, before the search
        // moves it.
        storeTypedInput();
        const db::Bookmark here = list().bookmark();
        list().moveFirst();
        const bool found = mintSort == 1 ? list().find(CodeTable::atOrAfter(QStringLiteral("Postnr"), *answer))
                                         : list().find(CodeTable::atOrAfter(QStringLiteral("Gemeente"), answer->toUpper()));
        // A miss returns to the row that was current, unlike positionAtOrAfter, which ends on the
        // last row.
        if (!found)
            list().setBookmark(here);
        syncToList();
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("MnuZoeken_Click"));
    }
}

void FrmGemeenten::copyPickOutputs()
{
    mlngGemeentenID = qint32(listValue(QStringLiteral("GemeentenID")).toLong());
    // resetPickOutputs clears only the key, so a caller must test mlngGemeentenID before using
    // these two texts; they may still date from an earlier pick.
    mstrPostnr = TxtPostnr->text();
    mstrGemeente = TxtGemeente->text();
}

} // namespace masterdata
