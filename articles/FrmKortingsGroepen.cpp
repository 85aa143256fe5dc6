/*
 * Keeps the discount groups, a code with a description, in a masterdata::CodeTable window that
 * also serves as a picker. The constructor supplies the query and fields; the overrides supply the
 * checks, the saving and deleting, and the values a caller reads after a pick.
 */
#include "articles/FrmKortingsGroepen.h"

#include "articles/ArticleCodeTable.h"
#include "articles/CodeTables.h"
#include "core/Checks.h"

#include <QLineEdit>

namespace articles {

using masterdata::FieldCheck;

FrmKortingsGroepen::FrmKortingsGroepen(QWidget* parent) : masterdata::CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmKortingsGroepen"));
    auto o = articleTableOptions(QStringLiteral("Kortingsgroepen"), QStringLiteral("KortingsGroepen"));
    o.listSql = QStringLiteral("SELECT KortingsGroepenID, Code, Omschrijving FROM KortingsGroepen ORDER BY Code");
    o.grid = {{QStringLiteral("KortingsGroepenID"), {}, 0, true}, {QStringLiteral("Code"), {}, 1000, false},
              {QStringLiteral("Omschrijving"), {}, 2400, false}};
    setOptions(o);
    TxtCode = addText(QStringLiteral("TxtCode"), QStringLiteral("Code"), QStringLiteral("Code:"), 8, true);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving:"), 50);
}

QVector<FieldCheck> FrmKortingsGroepen::checks()
{
    // The text is read when the check runs, and Check_Text works on a copy, so the field itself
    // stays as typed.
    auto notEmpty = [](QLineEdit* f, const char* m) {
        return FieldCheck{[f] {
                              QString t = f->text();
                              return core::Check_Text(t);
                          },
                          QString::fromUtf8(m)};
    };
    return {notEmpty(TxtCode, "Vul code in"), notEmpty(TxtOmschrijving, "Vul omschrijving in")};
}

// Passes the texts straight from the fields to SaveKortingsgroep, on the caller's connection, and
// hands its result back unchanged. isNew and key go along as received.
db::Value FrmKortingsGroepen::writeRow(db::Connection& c, bool isNew, const db::Value& key)
{
    return SaveKortingsgroep(c, isNew, key, TxtCode->text(), TxtOmschrijving->text());
}

void FrmKortingsGroepen::deleteRow(db::Connection& c, const db::Value& key) { DeleteKortingsgroep(c, key); }

bool FrmKortingsGroepen::deleteAllowed()
{
    // The key is read from the list when the test runs, so it concerns the row that is current
    // then.
    return allowedUnlessInUse([this](db::Connection& c) {
        return KortingsgroepInGebruik(c, listValue(QStringLiteral("KortingsGroepenID")));
    });
}

void FrmKortingsGroepen::copyPickOutputs()
{
    // Takes the values from the list row and not from the text fields, so edits not yet in the
    // list do not reach the caller.
    mlngKortingsGroepenID = qint32(listValue(QStringLiteral("KortingsGroepenID")).toLong());
    mstrCode = listValue(QStringLiteral("Code")).toString();
    mstrOmschrijving = listValue(QStringLiteral("Omschrijving")).toString();
}

} // namespace articles
