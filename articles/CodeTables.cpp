/*
 * Tells whether rows of the article area's small code tables are still named elsewhere, and saves
 * or deletes such rows. The checks all run through anyRow, which counts rows by key. The deletes
 * do not call the checks themselves, so a caller asks first. Each write commits as its last step,
 * and an exception before that leaves the transaction uncommitted.
 */
#include "articles/CodeTables.h"

#include "platform/db/Connection.h"

namespace articles {

namespace {

// Runs the counting queries in turn and stops at the first that finds a row, so the later ones run
// only when the earlier ones gave 0.
bool anyRow(db::Connection& c, std::initializer_list<const char*> queries, const db::Value& key)
{
    for (const char* q : queries) {
        db::Params p;
        const QString sql = QString::fromLatin1(q);
        // The key is bound once for each "?" in the text: the customers query in
        // KortingsgroepInGebruik has two and gets the key twice. A question mark inside a literal
        // would be counted too.
        for (int i = sql.count(QLatin1Char('?')); i > 0; --i)
            p << key;
        if (c.scalar(sql, p).toLong() > 0)
            return true;
    }
    return false;
}

} // namespace

bool MagazijnInGebruik(db::Connection& c, const db::Value& id)
{
    return anyRow(c, {"SELECT COUNT(*) FROM Artikels WHERE MagazijnenID = ?"}, id);
}

bool ArtikelsGroepInGebruik(db::Connection& c, const db::Value& id)
{
    return anyRow(c, {"SELECT COUNT(*) FROM Artikels WHERE ArtikelsGroepenID = ?",
                      "SELECT COUNT(*) FROM ArtikelsGroepenQuantumKortingen WHERE ArtikelsGroepenID = ?",
                      "SELECT COUNT(*) FROM KortingsTabel WHERE ArtikelsGroepenID = ?"},
                  id);
}

// The last two queries go through the code's steps, because prices and group discounts name a step
// and not the code itself.
bool QuantumkortingInGebruik(db::Connection& c, const db::Value& id)
{
    return anyRow(c, {"SELECT COUNT(*) FROM Artikels WHERE QuantumkortingenID = ?",
                      "SELECT COUNT(*) FROM ArtikelsGroepen WHERE QuantumkortingenID = ?",
                      "SELECT COUNT(*) FROM ArtikelsQuantumPrijzen WHERE QuantumkortingenTabelID IN "
                      "(SELECT QuantumkortingenTabelID FROM QuantumkortingenTabel WHERE QuantumkortingenID = ?)",
                      "SELECT COUNT(*) FROM ArtikelsGroepenQuantumKortingen WHERE QuantumkortingenTabelID IN "
                      "(SELECT QuantumkortingenTabelID FROM QuantumkortingenTabel WHERE QuantumkortingenID = ?)"},
                  id);
}

bool QuantumstapInGebruik(db::Connection& c, const db::Value& id)
{
    return anyRow(c, {"SELECT COUNT(*) FROM ArtikelsQuantumPrijzen WHERE QuantumkortingenTabelID = ?",
                      "SELECT COUNT(*) FROM ArtikelsGroepenQuantumKortingen WHERE QuantumkortingenTabelID = ?"},
                  id);
}

// A customer can name the group in either of two columns. KortingsTabel is not counted, since
// DeleteKortingsgroep removes those rows along with the group.
bool KortingsgroepInGebruik(db::Connection& c, const db::Value& id)
{
    return anyRow(c, {"SELECT COUNT(*) FROM KlantenAdministratie WHERE KortingsgroepenID = ? OR KortingsgroepenID2 = ?",
                      "SELECT COUNT(*) FROM ArtikelsQuantumPrijzen WHERE KortingsgroepenID = ?",
                      "SELECT COUNT(*) FROM ArtikelsGroepenQuantumKortingen WHERE KortingsgroepenID = ?"},
                  id);
}

void DeleteQuantumkorting(db::Connection& c, const db::Value& id)
{
    db::Transaction t(c);
    // Steps first, then the code they name, so that at no moment a step points to a code that is
    // gone.
    c.execute(QStringLiteral("DELETE FROM QuantumkortingenTabel WHERE QuantumkortingenID = ?"), {id});
    c.execute(QStringLiteral("DELETE FROM Quantumkortingen WHERE QuantumkortingenID = ?"), {id});
    t.commit();
}

void DeleteKortingsgroep(db::Connection& c, const db::Value& id)
{
    db::Transaction t(c);
    // The dependent rows go first here as well.
    c.execute(QStringLiteral("DELETE FROM KortingsTabel WHERE KortingsgroepenID = ?"), {id});
    c.execute(QStringLiteral("DELETE FROM KortingsGroepen WHERE KortingsGroepenID = ?"), {id});
    t.commit();
}

db::Value SaveKortingsgroep(db::Connection& c, bool isNew, const db::Value& key, const QString& code, const QString& omschrijving)
{
    db::Transaction t(c);
    db::Value id = key;
    if (isNew) {
        // The pairs are read before the group's own rows join them.
        db::Recordset pairs = c.query(QStringLiteral("SELECT DISTINCT ArtikelsID, ArtikelsGroepenID FROM KortingsTabel"));
        // Detached from the connection, as the same connection runs the inserts while the pairs
        // are walked.
        pairs.disconnect();
        c.execute(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES (?, ?)"), {code.toUpper(), omschrijving});
        id = c.lastInsertId();
        // Three distinct pairs in the table give the new group three rows; an empty table gives it
        // none.
        for (; !pairs.eof(); pairs.moveNext())
            c.execute(QStringLiteral("INSERT INTO KortingsTabel (KortingsgroepenID, ArtikelsID, ArtikelsGroepenID) VALUES (?, ?, ?)"),
                      {id, pairs.value("ArtikelsID"), pairs.value("ArtikelsGroepenID")});
    } else if (c.execute(QStringLiteral("UPDATE KortingsGroepen SET Code = ?, Omschrijving = ? WHERE KortingsGroepenID = ?"),
                         {code.toUpper(), omschrijving, key}) == 0) {
        // No row was updated, so the key does not exist any more. Throwing before the commit makes
        // the save fail visibly.
        throw db::Error(db::err::RowNotFound, QStringLiteral("Kortingsgroep niet gevonden"));
    }
    t.commit();
    return id;
}

db::Value SaveQuantumstap(db::Connection& c, bool isNew, const db::Value& key, const db::Value& quantumkortingenID,
                          double aantal, double korting)
{
    db::Transaction t(c);
    db::Value id = key;
    // A step without a code is stored with null; otherwise the key is turned into a whole number,
    // whatever type it came in.
    const db::Value code = quantumkortingenID.isNullOrEmpty() ? db::Value::null() : db::Value(quantumkortingenID.toLong());
    if (isNew) {
        c.execute(QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenID, Aantal, Korting) VALUES (?, ?, ?)"),
                  {code, aantal, korting});
        // Read on the same connection directly after the insert, before another insert can replace
        // it.
        id = c.lastInsertId();
    } else if (c.execute(QStringLiteral("UPDATE QuantumkortingenTabel SET QuantumkortingenID = ?, Aantal = ?, Korting = ? "
                                        "WHERE QuantumkortingenTabelID = ?"),
                         {code, aantal, korting, key}) == 0) {
        throw db::Error(db::err::RowNotFound, QStringLiteral("Stap niet gevonden"));
    }
    t.commit();
    return id;
}

} // namespace articles
