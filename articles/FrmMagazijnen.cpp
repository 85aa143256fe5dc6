/*
 * Builds the warehouse window and supplies the steps in which it differs from the common code
 * table: field checks, saving, the delete guard and the pick results. The guard and the pick
 * results read the current list row by column name, so MagazijnenID has to stay in the list query.
 * Saving takes the text of the edit fields instead, with the key handed in by the caller.
 */
#include "articles/FrmMagazijnen.h"

#include "articles/ArticleCodeTable.h"
#include "articles/CodeTables.h"
#include "core/Checks.h"

#include <QLineEdit>

namespace articles {

using masterdata::FieldCheck;

FrmMagazijnen::FrmMagazijnen(QWidget* parent) : masterdata::CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmMagazijnen"));
    auto o = articleTableOptions(QStringLiteral("Magazijnen"), QStringLiteral("Magazijnen"));
    o.listSql = QStringLiteral("SELECT MagazijnenID, Code, Omschrijving FROM Magazijnen ORDER BY Code");
    o.grid = {{QStringLiteral("MagazijnenID"), {}, 0, true}, {QStringLiteral("Code"), {}, 1700, false},
              {QStringLiteral("Omschrijving"), {}, 3100, false}};
    setOptions(o);
    TxtCode = addText(QStringLiteral("TxtCode"), QStringLiteral("Code"), QStringLiteral("Code:"), 16, true);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving:"), 50);
}

QVector<FieldCheck> FrmMagazijnen::checks()
{
    // The lambda reads the field when the check runs, so the list itself holds no entered text.
    return {{[this] {
                 QString t = TxtCode->text();
                 return core::Check_Text(t);
             },
             QStringLiteral("Vul Code in")}};
}

db::Value FrmMagazijnen::writeRow(db::Connection& c, bool isNew, const db::Value& key)
{
    // An empty description is stored as null, not as an empty string.
    const db::Value oms = TxtOmschrijving->text().isEmpty() ? db::Value::null() : db::Value(TxtOmschrijving->text());
    // Codes are stored in capitals: "mag1" becomes "MAG1".
    const QString code = TxtCode->text().toUpper();
    if (isNew) {
        c.execute(QStringLiteral("INSERT INTO Magazijnen (Code, Omschrijving) VALUES (?, ?)"), {code, oms});
        // Read on the same connection directly after the insert; another insert in between would
        // give a different ID.
        return db::Value(c.lastInsertId());
    }
    // No changed row means the key matched nothing, as when the warehouse was deleted meanwhile;
    // the throw keeps that from passing as a saved change.
    if (c.execute(QStringLiteral("UPDATE Magazijnen SET Code = ?, Omschrijving = ? WHERE MagazijnenID = ?"), {code, oms, key}) == 0)
        throw db::Error(db::err::RowNotFound, QStringLiteral("Magazijn niet gevonden"));
    return key;
}

bool FrmMagazijnen::deleteAllowed()
{
    return allowedUnlessInUse([this](db::Connection& c) { return MagazijnInGebruik(c, listValue(QStringLiteral("MagazijnenID"))); });
}

void FrmMagazijnen::copyPickOutputs()
{
    mlngMagazijnenID = qint32(listValue(QStringLiteral("MagazijnenID")).toLong());
    mstrCode = listValue(QStringLiteral("Code")).toString();
    mstrOmschrijving = listValue(QStringLiteral("Omschrijving")).toString();
}

} // namespace articles
