/*
 * Selects the parties of a mailing and writes them to the merge file. mailingQuery builds the SQL,
 * readMailing runs it and splits the result into text rows for the file and a full table for the
 * letters, and writeDataDoc passes the text rows to csv::write. Query and header are tied by
 * position alone, so a change to the leading columns of one must be made in the other.
 */
#include "correspondence/mailing/Mailing.h"

#include "core/Globals.h"
#include "correspondence/mailing/CsvWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "schema/sidedb/SideDatabases.h"

#include <QDir>

namespace correspondence {

MailingQuery mailingQuery(const PartySelection& s, bool email, const db::Dialect& d)
{
    const QString t = partyTable(s.party);
    const bool k = s.party == Party::Klant;
    // COALESCE keeps a null part from making the whole name null, and ltrim drops the two spaces
    // left when there is no Aanhef: "Dhr." and "de Vries" give "Dhr.  de Vries", an empty Aanhef
    // and "Devos" give "Devos".
    QString sql = QStringLiteral("SELECT ltrim(COALESCE(%1.Aanhef, '') || '  ' || COALESCE(%1.Naam, '')) AS Naam, %1.Naam2, ").arg(t);
    // An empty constant holds the place of Naam3, so the columns after it still line up with the
    // customer header.
    if (k)
        sql += QStringLiteral("'' AS Naam3, ");
    sql += QStringLiteral("%1.Adres, ").arg(t);
    if (k)
        sql += QStringLiteral("Klanten.Adres2, ");
    sql += QStringLiteral("%2 AS Woonplaats, %1.eMail, %1Groepen1.Groep1, %1Groepen2.Groep2, %1.Faxnr, %1.TalenID, %1.%3 AS Sleutel, "
                          "%1.Refnr, %1.Naam AS Bedrijfsnaam, %1.Aanhef "
                          "FROM %1 LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = %1.GemeentenID "
                          "LEFT JOIN %1Groepen1 ON %1Groepen1.%1Groepen1ID = %1.%1Groepen1ID "
                          "LEFT JOIN %1Groepen2 ON %1Groepen2.%1Groepen2ID = %1.%1Groepen2ID "
                          "LEFT JOIN Landen ON Landen.LandenID = %1.LandenID")
               .arg(t, townText(t), partyKey(s.party));
    SelectionColumns c = standardColumns(s.party);
    c.vertegenwoordiger.clear();
    c.korting1.clear();
    c.korting2.clear();
    PartySelection own = s;
    own.zonderDagontvangsten = true;
    ListCondition w = selectionWhere(own, c, d);
    // This condition brings no parameters, so those of the selection keep their order; COALESCE
    // makes a null address count as empty.
    if (email)
        w.andAlso(ListCondition{QStringLiteral("COALESCE(%1.eMail, '') <> ''").arg(t), {}});
    if (!w.isEmpty())
        sql += QStringLiteral(" WHERE ") + w.sql;
    // The key breaks ties, giving parties with the same stripped name a fixed order.
    sql += QStringLiteral(" ORDER BY %1.StrippedNaam, %1.%2").arg(t, partyKey(s.party));
    return {sql, w.params};
}

// Nine names for customers, seven for suppliers, in the order of the first columns of
// mailingQuery.
QStringList mailingHeader(Party p)
{
    if (p == Party::Klant)
        return {"Naam", "Naam2", "Naam3", "Adres", "Adres2", "Woonplaats", "eMail", "Groep1", "Groep2"};
    return {"Naam", "Naam2", "Adres", "Woonplaats", "eMail", "Groep1", "Groep2"};
}

MailingData readMailing(db::Connection& c, const PartySelection& s, bool email)
{
    const MailingQuery q = mailingQuery(s, email, c.dialect());
    db::Recordset rs = c.query(q.sql, q.params);
    MailingData m;
    m.header = mailingHeader(s.party);
    for (int i = 0; i < rs.fieldCount(); ++i)
        m.table.columns << rs.fieldName(i);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList line;
        // Stops at the header's length, so for a customer columns 0 to 8 reach the file, while
        // Faxnr and those after it go only into the table below.
        for (int i = 0; i < m.header.size(); ++i)
            line << rs.value(i).toString();
        m.rows << line;
        QVector<db::Value> row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << rs.value(i);
        m.table.rows << row;
    }
    return m;
}

QString dossierFolder() { return sidedb::DossierFolder(); }

QString dataDocPath() { return QDir(dossierFolder()).filePath(QStringLiteral("DataDoc.csv")); }

QString writeDataDoc(const MailingData& m)
{
    const QString path = dataDocPath();
    // Opened in a spreadsheet as often as merged: imported text runs no formula there.
    csv::Options o;
    o.formulasAsText = true;
    csv::write(path, m.header, m.rows, o);
    return path;
}

} // namespace correspondence
