/*
 * Builds the window for quantity-discount codes on the common code table and adds its field
 * checks, delete steps and pick results. There is no own write step, so saving is left to the base
 * class with the columns named in the constructor. Deleting and the in-use test go through shared
 * functions of the article area, and the test and the pick results both take the ID from the
 * current list row.
 */
#include "articles/FrmQuantumkortingen.h"

#include "articles/ArticleCodeTable.h"
#include "articles/CodeTables.h"
#include "core/Checks.h"

#include <QLineEdit>

namespace articles {

using masterdata::FieldCheck;

namespace {
// Makes a check that fails with the given message when Check_Text rejects the field. The field
// pointer is captured by value, so the check may outlive this call but not the window.
FieldCheck notEmpty(QLineEdit* field, const char* message)
{
    return {[field] {
                QString t = field->text();
                return core::Check_Text(t);
            },
            QString::fromUtf8(message)};
}
} // namespace

FrmQuantumkortingen::FrmQuantumkortingen(QWidget* parent) : masterdata::CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmQuantumkortingen"));
    auto o = articleTableOptions(QStringLiteral("Quantumkortingen"), QStringLiteral("Quantumkortingen"));
    o.listSql = QStringLiteral("SELECT QuantumkortingenID, Code, Omschrijving FROM Quantumkortingen ORDER BY Code");
    o.grid = {{QStringLiteral("QuantumkortingenID"), {}, 0, true}, {QStringLiteral("Code"), {}, 1000, false},
              {QStringLiteral("Omschrijving"), {}, 2400, false}};
    setOptions(o);
    TxtCode = addText(QStringLiteral("TxtCode"), QStringLiteral("Code"), QStringLiteral("Code:"), 8, true);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving:"), 50);
}

QVector<FieldCheck> FrmQuantumkortingen::checks()
{
    // Unlike a warehouse, a discount code must have a description too.
    return {notEmpty(TxtCode, "Vul code in"), notEmpty(TxtOmschrijving, "Vul omschrijving in")};
}

void FrmQuantumkortingen::deleteRow(db::Connection& c, const db::Value& key) { DeleteQuantumkorting(c, key); }

bool FrmQuantumkortingen::deleteAllowed()
{
    // The ID is looked up inside the lambda, so it belongs to the row that is current when the
    // test runs.
    return allowedUnlessInUse([this](db::Connection& c) {
        return QuantumkortingInGebruik(c, listValue(QStringLiteral("QuantumkortingenID")));
    });
}

void FrmQuantumkortingen::copyPickOutputs()
{
    mlngQuantumkortingenID = qint32(listValue(QStringLiteral("QuantumkortingenID")).toLong());
    mstrCode = listValue(QStringLiteral("Code")).toString();
    mstrOmschrijving = listValue(QStringLiteral("Omschrijving")).toString();
}

} // namespace articles
