/*
 * Lists the miscellaneous journals for editing or picking by supplying the steps that
 * ui::ListEditWindow leaves open. The constructor hands over the query, the columns and two text
 * boxes; the overrides give the rules, the write and the result. On a save, checks() and
 * writeRow() both read the code through typedCode(), so the text judged is the text stored. The
 * protection of the first journal looks at the list's current row, not at the boxes. A pick copies
 * that row's id and code into fields the caller reads afterwards.
 */
#include "journals/misc/FrmDiversDagboekKeuze.h"

#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Journals.h"
#include "platform/db/RowWriter.h"

#include <QLineEdit>
#include <QTableView>

namespace misc {

namespace {

// The code without its trailing blanks, as the save checks and stores it.
QString typedCode(const QLineEdit* box)
{
    // Check_Text changes this local copy, so the box itself keeps what was typed.
    QString t = box->text();
    core::Check_Text(t);
    return t;
}

} // namespace

FrmDiversDagboekKeuze::FrmDiversDagboekKeuze(QWidget* parent) : ui::ListEditWindow(parent)
{
    ui::ListEditOptions o;
    o.caption = QStringLiteral("Keuze divers dagboek");
    o.table = QStringLiteral("Dagboeken");
    // This condition decides which journals can be reached here. The code rule in checks() must
    // stay in step with it, or a journal could be saved and then be absent from the list.
    o.listSql = QStringLiteral("SELECT Code, Omschrijving, DagboekenID FROM Dagboeken WHERE substr(Code, 1, 2) = 'DD' AND Code <> 'DDO' "
                               "ORDER BY DagboekenID");
    o.grid = {{QStringLiteral("DagboekenID"), {}, 0, true}, {QStringLiteral("Code"), {}, 1000, false}};
    // A lambda, so the global connection string is read when it is asked for and not fixed at
    // construction.
    o.connectionString = [] { return core::g.gstrConnection; };
    o.activation = ui::Activation::FirstOnly;
    setOptions(o);
    TxtCode = addText(QStringLiteral("TxtCode"), QStringLiteral("Code"), QStringLiteral("Code:"), 8, true);
    core::MaskJournalCode(TxtCode, kCodePrefix);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving:"));
    grdDagboeken = DataGrid1;
    grdDagboeken->setObjectName(QStringLiteral("grdDagboeken"));
    setKiesVisible(true);
}

bool FrmDiversDagboekKeuze::currentIsFirst() const
{
    // The code comes from the list row, so typing another code in the box does not lift the
    // protection of "DD". A new entry is never the first journal.
    return !mblnNieuw && hasCurrentRow() && listValue(QStringLiteral("Code")).toString().compare(QLatin1String("DD"), Qt::CaseInsensitive) == 0;
}

QVector<ui::FieldCheck> FrmDiversDagboekKeuze::checks()
{
    // The journal "DD" is refused before any other check.
    if (currentIsFirst())
        return {{[] { return false; }, kEersteNietGewijzigd, ui::Icon::Critical}};
    // Only a code the list shows can be chosen, changed or deleted again.
    auto fits = [this] { return core::JournalCodeFits(typedCode(TxtCode).toUpper(), kCodePrefix); };
    return {{[this] { return !typedCode(TxtCode).isEmpty(); }, QStringLiteral("Code: niet leeg")},
            {[this, fits] { return typedCode(TxtCode).isEmpty() || fits(); }, core::JournalCodeRefusal(kCodePrefix)},
            {[this] { return !TxtOmschrijving->text().isEmpty(); }, QStringLiteral("Omschrijving: niet leeg")},
            {[this, fits] {
                 // The second check already refuses an ill-formed code, so this one lets it pass
                 // and spares the query.
                 if (!fits())
                     return true;
                 return askDatabase([this](db::Connection& c) { return !core::JournalCodeTaken(c, typedCode(TxtCode), checkedKey()); },
                                    [](const std::exception&) { return true; });   // the save reports the database
             },
             kCodeBestaat, ui::Icon::Critical, QStringLiteral("Opslaan"), true}};
}

// Every journal's save takes the codes' lock before its code is judged.
void FrmDiversDagboekKeuze::holdRules(db::Connection& c) { core::HoldJournalCodes(c); }
void FrmDiversDagboekKeuze::parkKeys(db::Connection& c, const QVector<db::Value>& keys) { core::ParkJournalCodes(c, keys); }

db::Value FrmDiversDagboekKeuze::writeRow(db::Connection& c, bool isNew, const db::Value& key)
{
    // The code goes in as capitals, "dd12" as "DD12", matching the 'DD' in the list query.
    // RekeningenID is set to null on a change as well as on an insert.
    const db::RowValues v{{QStringLiteral("Code"), typedCode(TxtCode).toUpper()},
                          {QStringLiteral("Omschrijving"), TxtOmschrijving->text()},
                          {QStringLiteral("RekeningenID"), db::Value::null()}};
    if (isNew)
        return db::insertRow(c, QStringLiteral("Dagboeken"), v, QStringLiteral("DagboekenID"));
    db::updateRow(c, QStringLiteral("Dagboeken"), key, v, QStringLiteral("DagboekenID"));
    // A change keeps its key, so both branches return the id of the row just written.
    return key;
}

bool FrmDiversDagboekKeuze::deleteAllowed()
{
    if (!currentIsFirst())
        return true;
    ui::msgBox(kEersteNietVerwijderd, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Verwijderen"));
    return false;
}

QString FrmDiversDagboekKeuze::deleteQuestion()
{
    return core::JournalDeleteQuestion(listValue(QStringLiteral("Code")).toString(), listValue(QStringLiteral("Omschrijving")).toString());
}

void FrmDiversDagboekKeuze::resetPickOutputs() { dagboekenID_ = 0; }

void FrmDiversDagboekKeuze::copyPickOutputs()
{
    LetDagboekenID(qint32(listValue(QStringLiteral("DagboekenID")).toLong()));
    LetCode(listValue(QStringLiteral("Code")).toString());
}

} // namespace misc
