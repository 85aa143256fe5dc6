/*
 * Reads and writes the quantity steps of an owner and discount group, with one set of statements
 * for both tables. A QuantumTabel supplies the table and column names, which are put into the SQL
 * text, while keys and values are bound as parameters. Rows come either from the owner's table or
 * from the steps of a code, and both kinds go back through SaveQuantumRijen(), which matches them
 * to stored rows by position and not by step.
 */
#include "articles/QuantumRijen.h"

#include "platform/db/Connection.h"
#include "platform/db/RowLock.h"

namespace articles {

// The names follow a pattern the save relies on: the owner column without "ID" is the owner's
// table (ArtikelsID gives Artikels), and the table name with "ID" added is its own key column. The
// four texts stand in the order of the struct's fields.
QuantumTabel QuantumTabel::prijzen()
{
    return {QStringLiteral("ArtikelsQuantumPrijzen"), QStringLiteral("ArtikelsID"), QStringLiteral("Verkoopprijs"),
            QStringLiteral("Het artikel")};
}

QuantumTabel QuantumTabel::kortingen()
{
    return {QStringLiteral("ArtikelsGroepenQuantumKortingen"), QStringLiteral("ArtikelsGroepenID"), QStringLiteral("Korting"),
            QStringLiteral("De artikelgroep")};
}

QVector<QuantumRij> LoadQuantumRijen(db::Connection& c, const QuantumTabel& t, const db::Value& ownerID,
                                     const db::Value& kortingsgroepenID)
{
    // The LEFT JOIN keeps a row whose step is gone, with a Null quantity, and the CASE puts it
    // first. Equal quantities fall back on the row's own key, for prices
    // ArtikelsQuantumPrijzen.ArtikelsQuantumPrijzenID, so the order stays the same between loads.
    db::Recordset rs = c.query(QStringLiteral("SELECT %1.QuantumkortingenTabelID, QuantumkortingenTabel.Aantal, %1.%2 AS Waarde "
                                              "FROM %1 LEFT JOIN QuantumkortingenTabel "
                                              "ON %1.QuantumkortingenTabelID = QuantumkortingenTabel.QuantumkortingenTabelID "
                                              "WHERE %1.%3 = ? AND %1.KortingsgroepenID = ? "
                                              // the server would put a row whose step is gone last
                                              "ORDER BY CASE WHEN QuantumkortingenTabel.Aantal IS NULL THEN 0 ELSE 1 END, "
                                              "QuantumkortingenTabel.Aantal, %1.%1ID")
                                   .arg(t.table, t.valueColumn, t.ownerColumn),
                               {ownerID, kortingsgroepenID});
    QVector<QuantumRij> out;
    // The columns are read by position, so the SELECT has to keep the field order of QuantumRij:
    // step key, quantity, value.
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.value(0), rs.value(1), rs.value(2)});
    return out;
}

QVector<QuantumRij> StappenVanCode(db::Connection& c, const db::Value& quantumkortingenID)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT QuantumkortingenTabelID, Aantal, Korting FROM QuantumkortingenTabel "
                                              "WHERE QuantumkortingenID = ? ORDER BY Aantal, QuantumkortingenTabelID"),
                               {quantumkortingenID});
    QVector<QuantumRij> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.value(0), rs.value(1), rs.value(2)});
    return out;
}

QVector<QuantumRij> RijenVanCode(db::Connection& c, const db::Value& quantumkortingenID)
{
    QVector<QuantumRij> out = StappenVanCode(c, quantumkortingenID);
    // The step's own discount is wiped, so the user enters each value; the step key and quantity
    // stay.
    for (QuantumRij& r : out)
        r.waarde = db::Value::null();       // no price is derived from a step's discount
    return out;
}

void SaveGroepQuantumkorting(db::Connection& c, const db::Value& artikelsGroepenID, const db::Value& quantumkortingenID)
{
    db::Transaction tr(c);
    const QuantumTabel t = QuantumTabel::kortingen();
    // Checked and locked before the UPDATE, which would change no row and raise no error if the
    // group were gone.
    db::requireReferenced(c, QStringLiteral("ArtikelsGroepen"), t.ownerColumn, artikelsGroepenID, t.ownerName, db::RowLock::Write);
    // An empty code is stored as Null, which leaves the group without a general code.
    c.execute(QStringLiteral("UPDATE ArtikelsGroepen SET QuantumkortingenID = ? WHERE ArtikelsGroepenID = ?"),
              {quantumkortingenID.isNullOrEmpty() ? db::Value::null() : quantumkortingenID, artikelsGroepenID});
    tr.commit();
}

void SaveQuantumRijen(db::Connection& c, const QuantumTabel& t, const db::Value& ownerID, const db::Value& kortingsgroepenID,
                      const QVector<QuantumRij>& rows)
{
    // Returns before anything is locked or deleted, so an empty list leaves the stored rows as
    // they are.
    if (rows.isEmpty())
        return;
    db::Transaction tr(c);
    // The grid is read and rewritten by position: two saves of one owner take turns on its row,
    // and an owner deleted meanwhile takes no rows. The steps the rows name are held by the
    // layout's relations.
    db::requireReferenced(c, t.ownerColumn.chopped(2), t.ownerColumn, ownerID, t.ownerName, db::RowLock::Write);
    // The discount group's delete judges these rows: the group stays until this commits.
    db::requireReferenced(c, QStringLiteral("KortingsGroepen"), QStringLiteral("KortingsGroepenID"), kortingsgroepenID,
                          QStringLiteral("De kortingsgroep"));
    const QString key = t.table + QStringLiteral("ID");
    // Read after the owner's row is locked, so that another save of this owner cannot change the
    // keys between this read and the writes below.
    db::Recordset stored = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND KortingsgroepenID = ? ORDER BY %1")
                                       .arg(key, t.table, t.ownerColumn),
                                   {ownerID, kortingsgroepenID});
    QVector<db::Value> keys;
    for (; !stored.eof(); stored.moveNext())
        keys << stored.value(0);
    // Empty and Null both go into the table as Null, for a missing step key as well as for a value
    // not entered.
    auto value = [](const db::Value& v) { return v.isNullOrEmpty() ? db::Value::null() : v; };
    for (int i = 0; i < rows.size(); ++i) {
        const QuantumRij& r = rows[i];
        // With stored keys 5 and 8 and three rows, the first two overwrite 5 and 8 and the third
        // is inserted. The step key is rewritten too, so a stored row may come to hold another
        // step; its key says nothing lasting about the step.
        if (i < keys.size())
            c.execute(QStringLiteral("UPDATE %1 SET %2 = ?, KortingsgroepenID = ?, QuantumkortingenTabelID = ?, %3 = ? WHERE %4 = ?")
                          .arg(t.table, t.ownerColumn, t.valueColumn, key),
                      {ownerID, kortingsgroepenID, value(r.quantumkortingenTabelID), value(r.waarde), keys[i]});
        else
            c.execute(QStringLiteral("INSERT INTO %1 (%2, KortingsgroepenID, QuantumkortingenTabelID, %3) VALUES (?, ?, ?, ?)")
                          .arg(t.table, t.ownerColumn, t.valueColumn),
                      {ownerID, kortingsgroepenID, value(r.quantumkortingenTabelID), value(r.waarde)});
    }
    // Runs only when more rows are stored than given: with four keys and three rows, the fourth
    // key is deleted.
    for (int i = int(rows.size()); i < keys.size(); ++i)
        c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.table, key), {keys[i]});
    tr.commit();
}

} // namespace articles
