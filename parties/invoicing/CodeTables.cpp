/*
 * Implements the code-table windows and the pick functions that show them modally. One class
 * serves three tables by building its SQL, key column and in-use test from a table name; the
 * insurance window has its own list, storage rules and start position. A pick sets any inputs on a
 * shared form, shows it, then reads the key and texts that copyPickOutputs left in the form's
 * public fields. A key of 0 means that nothing was chosen, so the outputs count only when the key
 * is set.
 */
#include "parties/invoicing/CodeTables.h"

#include "core/Checks.h"
#include "platform/db/Connection.h"
#include "platform/db/RowWriter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Picker.h"
#include "platform/ui/TextLimit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace parties::invoicing {

namespace {

const QString kVulCodeIn = QStringLiteral("Vul Code in");

// The code test works on a copy: the field keeps its blanks.
bool codeGiven(const QString& text)
{
    QString t = text;
    return core::Check_Text(t);
}

// Sets only what the windows share; each constructor adds its caption, table, list and grid before
// handing the whole to setOptions.
void commonOptions(masterdata::CodeTableOptions& o)
{
    o.activation = masterdata::Activation::FirstOnly;
    o.errorStyle = masterdata::ErrorStyle::DescriptionParenNumber;
    o.refreshListName = QStringLiteral("DataGrid1_Refresh");
    o.hasStatusBar = true;
}

// `key` names the field of F that holds the picked key, since the windows don't keep it under one
// name. `inputs` may be empty for a window without start values.
template <class F, class Request>
std::optional<CodeChoice> pick(const Request& r, const std::function<void(F&, const Request&)>& inputs,
                               qint32 F::*key)
{
    return ui::Picker<Request, CodeChoice>::run(r, [&](const Request& r) -> std::optional<CodeChoice> {
        F& f = masterdata::sharedForm<F>();
        f.setKiesVisible(true);
        // Inputs go in before the modal run, because the window reads them while it loads.
        if (inputs)
            inputs(f, r);
        ui::showModal(&f);
        if (f.*key == 0)
            return std::nullopt;
        return CodeChoice{f.*key, f.mstrCode, f.mstrOmschrijving};
    });
}

} // namespace

// The table name also yields the key column: Vertegenwoordigers gives VertegenwoordigersID. Table
// names are pasted into the SQL as text, so a Member must hold plain identifiers, never typed
// input.
FrmInvoicingCode::FrmInvoicingCode(const Member& m, QWidget* parent) : masterdata::CodeTable(parent), m_(m)
{
    setObjectName(QStringLiteral("Frm") + m.table);
    masterdata::CodeTableOptions o;
    commonOptions(o);
    o.caption = m.caption;
    o.table = m.table;
    const QString key = m.table + QStringLiteral("ID");
    o.listSql = QStringLiteral("SELECT %1.%2, %1.Code, %1.Omschrijving FROM %1 ORDER BY %1.Code").arg(m.table, key);
    o.grid = {{key, {}, 0, true}, {QStringLiteral("Code"), {}, 1000, false},
              {QStringLiteral("Omschrijving"), {}, 3100, false}};
    setOptions(o);
    TxtCode = addText(QStringLiteral("TxtCode"), QStringLiteral("Code"), QStringLiteral("Code:"), 8, true);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"),
                              QStringLiteral("Omschrijving:"), 50);
}

// The test reads the field when it is run, not when this list is built.
QVector<masterdata::FieldCheck> FrmInvoicingCode::checks()
{
    return {{[this] { return codeGiven(TxtCode->text()); }, kVulCodeIn}};
}

db::Value FrmInvoicingCode::writeRow(db::Connection& c, bool isNew, const db::Value& key)
{
    const QString omschrijving = TxtOmschrijving->text();
    // Upper-casing happens only in the stored value, and blanks stay: "ab  " is saved as "AB  ".
    // Only a truly empty description becomes Null; one made of blanks is stored as typed.
    const db::RowValues values = {
        {QStringLiteral("Code"), db::Value(TxtCode->text().toUpper())},
        {QStringLiteral("Omschrijving"), omschrijving.isEmpty() ? db::Value::null() : db::Value(omschrijving)}};
    if (isNew)
        return db::insertRow(c, m_.table, values);
    db::updateRow(c, m_.table, key, values);
    return key;
}

// Counts the rows of `usedBy` that name the current key. For a representative with key 7 that is
// KlantenAdministratie rows where VertegenwoordigersID = 7; a single one blocks the delete.
bool FrmInvoicingCode::deleteAllowed()
{
    const QString key = m_.table + QStringLiteral("ID");
    const db::Value id = listValue(key);
    return allowedUnlessInUse([&](db::Connection& c) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(m_.usedBy, key), {id}).toLong() > 0;
    });
}

// Reads the list's current row, not the text fields, so edits that were not saved don't reach the
// caller.
void FrmInvoicingCode::copyPickOutputs()
{
    mlngID = qint32(listValue(m_.table + QStringLiteral("ID")).toLong());
    mstrCode = listValue(QStringLiteral("Code")).toString();
    mstrOmschrijving = listValue(QStringLiteral("Omschrijving")).toString();
}

FrmKlantenContactsAfdelingen::FrmKlantenContactsAfdelingen(QWidget* parent)
    : FrmInvoicingCode({QStringLiteral("Afdelingen contactpersonen"), QStringLiteral("KlantenContactsAfdelingen"),
                        QStringLiteral("KlantenContacts")},
                       parent)
{
}

FrmKlantenContactsFuncties::FrmKlantenContactsFuncties(QWidget* parent)
    : FrmInvoicingCode({QStringLiteral("Functies contactpersonen"), QStringLiteral("KlantenContactsFuncties"),
                        QStringLiteral("KlantenContacts")},
                       parent)
{
}

// Unlike the two contact tables, representatives are named by the customers' administration rows,
// so the in-use test looks there.
FrmVertegenwoordigers::FrmVertegenwoordigers(QWidget* parent)
    : FrmInvoicingCode({QStringLiteral("Vertegenwoordigers"), QStringLiteral("Vertegenwoordigers"),
                        QStringLiteral("KlantenAdministratie")},
                       parent)
{
}

FrmVerzekering::FrmVerzekering(QWidget* parent) : masterdata::CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmVerzekering"));
    masterdata::CodeTableOptions o;
    commonOptions(o);
    o.caption = QStringLiteral("Verzekering");
    o.table = QStringLiteral("Verzekering");
    // The order by Code matters beyond display: afterActivateLoad takes the first match from the
    // top as the nearest code.
    o.listSql = QStringLiteral("SELECT * From Verzekering  ORDER BY Verzekering.Code");
    // The description is hidden but stays in the list, where copyPickOutputs reads it.
    o.grid = {{QStringLiteral("VerzekeringID"), {}, 0, true}, {QStringLiteral("Code"), QStringLiteral("Code"), 3400, false},
              {QStringLiteral("Omschrijving"), {}, 0, true}};
    setOptions(o);
    TxtCode = addText(QStringLiteral("TxtCode"), QStringLiteral("Code"), QStringLiteral("Code:"), 30);
    TxtOmschrijving = addMemo(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"), QString());
    ui::limitLength(TxtOmschrijving, 255);
    LblVerzekeringID = addKeyLabel(QStringLiteral("LblVerzekeringID"), QStringLiteral("VerzekeringID"), false);
}

QVector<masterdata::FieldCheck> FrmVerzekering::checks()
{
    return {{[this] { return codeGiven(TxtCode->text()); }, kVulCodeIn}};
}

// An empty description is stored as an empty string here, not as Null, and the code keeps its case
// and blanks.
db::Value FrmVerzekering::writeRow(db::Connection& c, bool isNew, const db::Value& key)
{
    const db::RowValues values = {{QStringLiteral("Code"), db::Value(TxtCode->text())},
                                  {QStringLiteral("Omschrijving"), db::Value(TxtOmschrijving->toPlainText())}};
    if (isNew)
        return db::insertRow(c, QStringLiteral("Verzekering"), values);
    db::updateRow(c, QStringLiteral("Verzekering"), key, values);
    return key;
}

// Places the list on the start text. With codes A, K and P, "K" lands on K, "M" on P, and "Z",
// which nothing follows, falls back to the last row, P. An empty start text selects the first row.
void FrmVerzekering::afterActivateLoad()
{
    // On a new row or an empty list there is nothing to place; this also keeps recordCount() - 1
    // below from becoming -1.
    if (mblnNieuw || !hasCurrentRow())
        return;
    if (gs_PartOfCode.isEmpty()) {
        selectRow(0);
        return;
    }
    if (!findFromFirst(atOrAfter(QStringLiteral("Code"), gs_PartOfCode)))
        selectRow(list().recordCount() - 1);
}

void FrmVerzekering::copyPickOutputs()
{
    mlngVerzekeringID = qint32(listValue(QStringLiteral("VerzekeringID")).toLong());
    mstrCode = listValue(QStringLiteral("Code")).toString();
    mstrOmschrijving = listValue(QStringLiteral("Omschrijving")).toString();
}

std::optional<CodeChoice> pickAfdeling(const AfdelingPick& r)
{
    return pick<FrmKlantenContactsAfdelingen, AfdelingPick>(r, {}, &FrmInvoicingCode::mlngID);
}

std::optional<CodeChoice> pickFunctie(const FunctiePick& r)
{
    return pick<FrmKlantenContactsFuncties, FunctiePick>(r, {}, &FrmInvoicingCode::mlngID);
}

std::optional<CodeChoice> pickVertegenwoordiger(const VertegenwoordigerPick& r)
{
    return pick<FrmVertegenwoordigers, VertegenwoordigerPick>(r, {}, &FrmInvoicingCode::mlngID);
}

// The one pick with an input: partOfCode becomes the start text that afterActivateLoad searches
// for.
std::optional<CodeChoice> pickVerzekering(const VerzekeringPick& r)
{
    return pick<FrmVerzekering, VerzekeringPick>(
        r, [](FrmVerzekering& f, const VerzekeringPick& r) { f.gs_PartOfCode = r.partOfCode; },
        &FrmVerzekering::mlngVerzekeringID);
}

} // namespace parties::invoicing
