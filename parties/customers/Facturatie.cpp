/*
 * Reads and writes the data that hangs on a customer row: child rows, net prices, invoicing codes
 * and language. The load functions fill plain structs that are edited in memory, and the save
 * functions bring the stored rows in line with them. saveKlant writes the customer row first,
 * because the other rows need its key, then passes that key to saveFacturatie, which runs the part
 * saves in a fixed order. A db::Error thrown by a step leaves before the commit. Rows named by a
 * key go through db::requireReferenced before the row naming them is written, on the same
 * connection.
 */
#include "parties/customers/Facturatie.h"

#include "core/posting/Faults.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowLock.h"

namespace parties {

// The returned object is a static and lives as long as the program, so a grid may keep its address
// as its deletion table.
const ChildTable& leveringsadressen()
{
    // The column names do double work: they are put into the SQL as they stand, and a name ending
    // in "ID" makes stored() treat the value as a key.
    static const ChildTable t{QStringLiteral("KlantenLeveringsadressen"), QStringLiteral("KlantenLeveringsadressenID"),
                              {"Naam", "Aanhef", "Naam2", "Adres", "Adres2", "LandenID", "GemeentenID", "Woonplaats", "eMail"},
                              QStringLiteral("Naam"), QStringLiteral("Deleting leveringsadres: ")};
    return t;
}

// Same shape as leveringsadressen(). Voorkeur_Facturatie is a number whose name does not end in
// "ID", so stored() names it separately; another such column would need the same.
const ChildTable& contacts()
{
    static const ChildTable t{QStringLiteral("KlantenContacts"), QStringLiteral("KlantenContactsID"),
                              {"Naam3", "Telefoonnr3", "Faxnr3", "GSMnr3", "eMail3", "KlantenContactsFunctiesID",
                               "KlantenContactsAfdelingenID", "Voorkeur_Facturatie"},
                              QStringLiteral("Naam3"), QStringLiteral("Deleting contact: ")};
    return t;
}

// A row without a key exists in memory alone, so dropping it from `rows` is enough. A row with a
// key needs a DELETE later, and its name is kept because the notice is shown after the row has
// gone.
void ChildRows::remove(int i, const ChildTable& t)
{
    // The grid's trailing blank row is not in `rows`: with 3 rows its index is 3, which is refused
    // here.
    if (i < 0 || i >= rows.size())
        return;
    // This is a reference into `rows`, so key and name must be read before removeAt makes it
    // invalid.
    const ChildRow& r = rows.at(i);
    if (!r.key.isNullOrEmpty())
        deleted.push_back({r.key.toLong(), r.value(t.noticeColumn).toString()});
    rows.removeAt(i);
}

namespace {

// Any table other than KlantenLeveringsadressen gets the contacts query, so a third ChildTable
// needs a branch of its own. The result names become the keys of ChildRow::values: a joined code
// must bear the name the grid column uses, hence the aliases Functie and Afdeling.
QString childSelect(const ChildTable& t)
{
    if (t.table == QLatin1String("KlantenLeveringsadressen"))
        return QStringLiteral(
            "SELECT a.KlantenLeveringsadressenID, a.Naam, a.Aanhef, a.Naam2, a.Adres, a.Adres2, a.LandenID, "
            "Landen.LandCode, a.GemeentenID, Gemeenten.Postnr, Gemeenten.Gemeente, a.Woonplaats, a.eMail "
            "FROM (KlantenLeveringsadressen a LEFT JOIN Landen ON a.LandenID = Landen.LandenID) "
            "LEFT JOIN Gemeenten ON a.GemeentenID = Gemeenten.GemeentenID "
            "WHERE a.KlantenID = ? ORDER BY a.KlantenLeveringsadressenID");
    return QStringLiteral(
        "SELECT k.KlantenContactsID, k.Naam3, k.Telefoonnr3, k.Faxnr3, k.GSMnr3, k.eMail3, k.KlantenContactsFunctiesID, "
        "f.Code AS Functie, k.KlantenContactsAfdelingenID, a.Code AS Afdeling, k.Voorkeur_Facturatie "
        "FROM (KlantenContacts k LEFT JOIN KlantenContactsFuncties f ON k.KlantenContactsFunctiesID = f.KlantenContactsFunctiesID) "
        "LEFT JOIN KlantenContactsAfdelingen a ON k.KlantenContactsAfdelingenID = a.KlantenContactsAfdelingenID "
        "WHERE k.KlantenID = ? ORDER BY k.KlantenContactsID");
}

// A cell as the column stores it: empty text of a key or number column is Null.
db::Value stored(const ChildRow& r, const QString& column)
{
    // A column the row does not hold reads as Null, so a new row need not carry a value for each
    // column.
    const db::Value v = r.value(column);
    // The grid leaves text in its cells, and an empty text is no valid key. LandenID holding "" or
    // "  " is therefore stored as Null, while LandenID holding 3 passes unchanged.
    const bool numeric = column.endsWith(QLatin1String("ID")) || column == QLatin1String("Voorkeur_Facturatie");
    if (numeric && v.toString().trimmed().isEmpty())
        return db::Value::null();
    if (!numeric && v.isEmpty())
        return db::Value::null();
    return v;
}

} // namespace

// Turns the result of childSelect into rows that saveChildRows can write back: the key apart, the
// values under the spelling used in t.columns.
ChildRows loadChildRows(db::Connection& c, const ChildTable& t, qint64 klantenID)
{
    ChildRows out;
    db::Recordset rs = c.query(childSelect(t), {klantenID});
    // the server folds unquoted names to lower case: the rows keep the program's spelling
    static const QStringList names = {"LandCode", "Postnr", "Gemeente", "Functie", "Afdeling"};
    // The names are settled once per result, not once per row. A field that comes back as
    // "landcode" matches "LandCode" and takes that spelling; without this, value("LandCode") would
    // find nothing, as QMap keys are case sensitive.
    QStringList fields;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        QString n = rs.fieldName(i);
        for (const QString& k : t.columns + names + QStringList{t.key})
            if (n.compare(k, Qt::CaseInsensitive) == 0)
                n = k;
        fields << n;
    }
    for (; !rs.eof(); rs.moveNext()) {
        ChildRow r;
        r.key = rs.value(t.key);
        // The key lands in `values` as well. The save ignores it there, since it reads the names
        // in t.columns and takes the key from ChildRow::key.
        for (int i = 0; i < fields.size(); ++i)
            r.values.insert(fields.at(i), rs.value(i));
        out.rows.push_back(r);
    }
    return out;
}

// Works from the names saved in the queue, as the rows themselves have already left `rows`.
QStringList deletionNotices(const ChildTable& t, const ChildRows& r)
{
    QStringList m;
    for (const auto& d : r.deleted)
        m << t.notice + d.name;
    return m;
}

namespace {
// The code rows the child rows and the administration name: their deletes judge these rows, so
// each stays until the save commits.
struct Named {
    // The referring column, as it is called in the child or administration table.
    const char* column;
    // The table referred to. Its key column must be this name followed by "ID", because holdNamed
    // builds it that way.
    const char* table;
    // The Dutch words for the row, passed on to db::requireReferenced.
    const char* what;
};
// Column and table are listed separately because they can differ: KortingsgroepenID and
// KortingsgroepenID2 both refer to KortingsGroepen, whose key is KortingsGroepenID.
constexpr Named kNamed[] = {{"LandenID", "Landen", "Het land"},
                            {"GemeentenID", "Gemeenten", "De gemeente"},
                            {"KlantenContactsFunctiesID", "KlantenContactsFuncties", "De functie"},
                            {"KlantenContactsAfdelingenID", "KlantenContactsAfdelingen", "De afdeling"},
                            {"VertegenwoordigersID", "Vertegenwoordigers", "De vertegenwoordiger"},
                            {"KortingsgroepenID", "KortingsGroepen", "De kortingsgroep"},
                            {"KortingsgroepenID2", "KortingsGroepen", "De kortingsgroep"}};

// Callers pass whatever column they are about to write. One that is not listed, such as Naam,
// matches nothing and costs no query.
void holdNamed(db::Connection& c, const QString& column, const db::Value& v)
{
    for (const Named& n : kNamed)
        if (column == QLatin1String(n.column)) {
            const QString table = QString::fromLatin1(n.table);
            db::requireReferenced(c, table, table + QStringLiteral("ID"), v, QString::fromLatin1(n.what));
        }
}
} // namespace

// Deletes first, then inserts or updates row by row. Both the DELETE and the UPDATE also test
// KlantenID, so a key that belongs to another customer changes nothing there.
void saveChildRows(db::Connection& c, const ChildTable& t, qint64 klantenID, const ChildRows& r)
{
    // The row count is not looked at: a row that someone else has already deleted is the result
    // wanted here.
    for (const auto& d : r.deleted)
        c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND KlantenID = ?").arg(t.table, t.key), {d.key, klantenID});
    for (const ChildRow& row : r.rows) {
        db::Params values;
        // The values follow the order of t.columns. The INSERT column list and the SET list below
        // are built from the same list, which is what keeps the positional marks and the values
        // matched.
        for (const QString& col : t.columns) {
            values << stored(row, col);
            holdNamed(c, col, values.last());
        }
        if (row.key.isNullOrEmpty()) {
            QStringList marks;
            // One mark more than there are columns, for KlantenID: the 9 address columns give 10
            // marks.
            for (int i = 0; i <= t.columns.size(); ++i)
                marks << QStringLiteral("?");
            // KlantenID comes first in the INSERT column list, so its value has to go before the
            // others.
            values.prepend(klantenID);
            c.execute(QStringLiteral("INSERT INTO %1 (KlantenID, %2) VALUES (%3)").arg(t.table, t.columns.join(", "), marks.join(", ")),
                      values);
            continue;
        }
        QStringList sets;
        for (const QString& col : t.columns)
            sets << col + QStringLiteral(" = ?");
        // The two values of the WHERE clause come after those of the SET list, in the order key,
        // customer.
        values << row.key.toLong() << klantenID;
        // No row matched means the key is gone for this customer. The throw ends the save before
        // saveFacturatie commits, so the other changes of this save do not stay behind on their
        // own.
        if (c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND KlantenID = ?").arg(t.table, sets.join(", "), t.key), values) == 0)
            throw db::Error(db::err::RowNotFound,
                            QStringLiteral("%1 \"%2\" bestaat niet meer: een andere gebruiker heeft het verwijderd")
                                .arg(t.table == QLatin1String("KlantenContacts") ? QStringLiteral("Contactpersoon")
                                                                                 : QStringLiteral("Leveringsadres"),
                                     row.value(t.noticeColumn).toString()));
    }
}

// ---- Net prices ------------------------------------------------------------------------

QVector<NettoPrijs> loadNettoprijzen(db::Connection& c, qint64 klantenID)
{
    // Both joins are LEFT joins and the TalenID test sits in the ON clause, so a price whose
    // article has no description in that language is still listed. That matters for the save:
    // saveNettoprijzen deletes what is missing from the list it gets, so a row left out here would
    // be lost.
    QVector<NettoPrijs> out;
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT ka.ArtikelsID, Artikels.Artikelcode, o.Omschrijving, ka.Verkoopprijs "
        "FROM (KlantenArtikels ka LEFT JOIN Artikels ON ka.ArtikelsID = Artikels.ArtikelsID) "
        "LEFT JOIN ArtikelsOmschrijvingen o ON o.ArtikelsID = ka.ArtikelsID AND o.TalenID = 1 "
        "WHERE ka.KlantenID = ? ORDER BY Artikels.Artikelcode, ka.KlantenArtikelsID"),
                               {klantenID});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.value("ArtikelsID"), rs.value("Artikelcode").toString(), rs.value("Omschrijving").toString(),
                       rs.value("Verkoopprijs")});
    return out;
}

// Stops at the first row without an article, so several such rows give one message.
QString nettoprijzenRefusal(const QVector<NettoPrijs>& rows)
{
    for (const NettoPrijs& p : rows)
        if (p.artikelsID.toString().trimmed().isEmpty())
            return QStringLiteral("Nettoprijzen: artikel niet leeg");
    return {};
}

// Works by marking. With articles 5 and 7 stored and rows for 7 and 9 given, LijnOK first becomes
// 0 on both stored rows; 7 is then updated and 9 inserted with LijnOK true, and the last DELETE
// removes 5. This has to run in one transaction, or a failure halfway would leave rows marked 0.
void saveNettoprijzen(db::Connection& c, qint64 klantenID, const QVector<NettoPrijs>& rows)
{
    // With no rows to keep, marking is pointless and one DELETE does the whole work.
    if (rows.isEmpty()) {
        c.execute(QStringLiteral("DELETE FROM KlantenArtikels WHERE KlantenID = ?"), {klantenID});
        return;
    }
    // Checked again here, before the first UPDATE, for callers that did not ask
    // facturatieMessages.
    if (!nettoprijzenRefusal(rows).isEmpty())
        throw db::Error(db::err::Constraint, nettoprijzenRefusal(rows));
    // The value for true depends on the database. The final DELETE tests for 0, so what is needed
    // here is a value other than 0.
    const int yes = c.dialect().trueValue();
    c.execute(QStringLiteral("UPDATE KlantenArtikels SET LijnOK = 0 WHERE KlantenID = ?"), {klantenID});
    for (const NettoPrijs& p : rows) {
        const qint64 artikel = p.artikelsID.toLong();
        // The article's delete counts its net prices: it stays until this save commits.
        const QString code = p.artikelcode.trimmed();
        db::requireReferenced(c, QStringLiteral("Artikels"), QStringLiteral("ArtikelsID"), artikel,
                              code.isEmpty() ? QStringLiteral("Het artikel") : QStringLiteral("Het artikel %1").arg(code));
        // An empty price becomes Null, not 0, since 0 would be a real price.
        const db::Value price = p.verkoopprijs.toString().trimmed().isEmpty() ? db::Value::null() : db::Value(p.verkoopprijs.toDouble());
        // Looked up anew for each row, inside the loop. A second row for the same article thus
        // finds the record just written and overwrites its price. Where the table already holds
        // doubles, the lowest key is kept and the others stay marked 0 for the sweep.
        const db::Value first = c.scalar(
            QStringLiteral("SELECT MIN(KlantenArtikelsID) FROM KlantenArtikels WHERE KlantenID = ? AND ArtikelsID = ?"),
            {klantenID, artikel});
        if (first.isNullOrEmpty())
            c.execute(QStringLiteral("INSERT INTO KlantenArtikels (KlantenID, ArtikelsID, Verkoopprijs, LijnOK) VALUES (?, ?, ?, ?)"),
                      {klantenID, artikel, price, yes});
        else
            c.execute(QStringLiteral("UPDATE KlantenArtikels SET Verkoopprijs = ?, LijnOK = ? WHERE KlantenArtikelsID = ?"),
                      {price, yes, first.toLong()});
    }
    c.execute(QStringLiteral("DELETE FROM KlantenArtikels WHERE KlantenID = ? AND LijnOK = 0"), {klantenID});
}

// The inner join makes an article without the description count as not found, unlike in
// loadNettoprijzen. The article's own sales price is returned as the proposal for the net price.
std::optional<NettoPrijs> lookupArtikel(db::Connection& c, const QString& code)
{
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT Artikels.ArtikelsID, Artikels.Artikelcode, ArtikelsOmschrijvingen.Omschrijving, Artikels.Verkoopprijs "
        "FROM Artikels INNER JOIN ArtikelsOmschrijvingen ON Artikels.ArtikelsID = ArtikelsOmschrijvingen.ArtikelsID "
        "WHERE ArtikelsOmschrijvingen.TalenID = 1 AND Artikels.Artikelcode = ?"),
                               {code});
    if (rs.eof())
        return std::nullopt;
    // an article without a sales price proposes no net price, not one of 0
    return NettoPrijs{rs.value("ArtikelsID"), rs.value("Artikelcode").toString(), rs.value("Omschrijving").toString(),
                      rs.value("Verkoopprijs")};
}

std::optional<qint64> lookupArtikelID(db::Connection& c, const QString& code)
{
    const db::Value v = c.scalar(QStringLiteral("SELECT ArtikelsID FROM Artikels WHERE Artikelcode = ?"), {code.toUpper()});
    if (v.isNullOrEmpty())
        return std::nullopt;
    return v.toLong();
}

// ---- Invoicing codes -------------------------------------------------------------------

Administratie loadAdministratie(db::Connection& c, qint64 klantenID)
{
    // Stays as it is, with Null keys and empty codes, when the customer has no administration row.
    Administratie a;
    // KortingsGroepen is joined twice, as g1 and g2, because the row names two groups. Ordering by
    // the key and taking the first row picks the same row that saveAdministratie finds with MIN.
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT ka.VertegenwoordigersID, v.Code AS Vertegenwoordiger, ka.KortingsgroepenID, g1.Code AS Kortingsgroep, "
        "ka.KortingsgroepenID2, g2.Code AS Kortingsgroep2 "
        "FROM ((KlantenAdministratie ka LEFT JOIN Vertegenwoordigers v ON ka.VertegenwoordigersID = v.VertegenwoordigersID) "
        "LEFT JOIN KortingsGroepen g1 ON ka.KortingsgroepenID = g1.KortingsGroepenID) "
        "LEFT JOIN KortingsGroepen g2 ON ka.KortingsgroepenID2 = g2.KortingsGroepenID "
        "WHERE ka.KlantenID = ? ORDER BY ka.KlantenAdministratieID"),
                               {klantenID});
    if (rs.eof())
        return a;
    a.vertegenwoordigersID = rs.value("VertegenwoordigersID");
    a.kortingsgroepenID = rs.value("KortingsgroepenID");
    a.kortingsgroepenID2 = rs.value("KortingsgroepenID2");
    a.vertegenwoordiger = rs.value("Vertegenwoordiger").toString();
    a.kortingsgroep = rs.value("Kortingsgroep").toString();
    a.kortingsgroep2 = rs.value("Kortingsgroep2").toString();
    return a;
}

namespace {
// Blank text becomes Null and other content is read as a whole number.
db::Value idOrNull(const db::Value& v)
{
    return v.toString().trimmed().isEmpty() ? db::Value::null() : db::Value(v.toLong());
}
} // namespace

void saveAdministratie(db::Connection& c, qint64 klantenID, const Administratie& a)
{
    // The values and the names in `columns` run in parallel: values[i] belongs to columns[i]. Both
    // SQL statements below list the columns in this order too, so a change has to be made in all
    // of them.
    const db::Params values{idOrNull(a.vertegenwoordigersID), idOrNull(a.kortingsgroepenID), idOrNull(a.kortingsgroepenID2)};
    const char* columns[] = {"VertegenwoordigersID", "KortingsgroepenID", "KortingsgroepenID2"};
    for (int i = 0; i < 3; ++i)
        holdNamed(c, QString::fromLatin1(columns[i]), values[i]);
    const db::Value first =
        c.scalar(QStringLiteral("SELECT MIN(KlantenAdministratieID) FROM KlantenAdministratie WHERE KlantenID = ?"), {klantenID});
    // Without a row to update one is added; KlantenID is last in its column list because it is
    // appended to the three shared values.
    if (first.isNullOrEmpty()) {
        c.execute(QStringLiteral("INSERT INTO KlantenAdministratie (VertegenwoordigersID, KortingsgroepenID, KortingsgroepenID2, "
                                 "KlantenID) VALUES (?, ?, ?, ?)"),
                  values + db::Params{klantenID});
        return;
    }
    c.execute(QStringLiteral("UPDATE KlantenAdministratie SET VertegenwoordigersID = ?, KortingsgroepenID = ?, "
                             "KortingsgroepenID2 = ? WHERE KlantenAdministratieID = ?"),
              values + db::Params{first.toLong()});
}

std::optional<qint64> lookupFacturatieCode(db::Connection& c, FacturatieCode t, const QString& code)
{
    // The ORDER BY settles which key is returned when a code occurs twice: the lowest.
    const QString sql = t == FacturatieCode::Kortingsgroep
                            ? QStringLiteral("SELECT KortingsGroepenID FROM KortingsGroepen WHERE Code = ? ORDER BY KortingsGroepenID")
                            : QStringLiteral("SELECT VertegenwoordigersID FROM Vertegenwoordigers WHERE Code = ? ORDER BY VertegenwoordigersID");
    const db::Value v = c.scalar(sql, {code.toUpper()});
    if (v.isNullOrEmpty())
        return std::nullopt;
    return v.toLong();
}

std::optional<qint64> lookupKostenplaats(db::Connection& c, const QString& code)
{
    // Reads the table and compares in the program, so the outcome does not depend on how the
    // database treats capitals. "ab1" finds "AB1"; among equal codes the first one read is
    // returned.
    db::Recordset rs = c.query(QStringLiteral("SELECT KostenplaatsenID, KostenplaatsCode FROM Kostenplaatsen ORDER BY KostenplaatsCode"));
    // a code stored in other capitals is found too
    for (; !rs.eof(); rs.moveNext())
        if (rs.value("KostenplaatsCode").toString().compare(code, Qt::CaseInsensitive) == 0)
            return rs.value("KostenplaatsenID").toLong();
    return std::nullopt;
}

// ---- The whole save --------------------------------------------------------------------

QStringList facturatieMessages(const Facturatie& f)
{
    // Data loaded for no customer (-1) is not judged.
    QStringList m;
    if (f.loadedFor >= 0) {
        const QString r = nettoprijzenRefusal(f.prijzen);
        if (!r.isEmpty())
            m << r;
    }
    return m;
}

// The customer is held first, then the parts are written, and the commit comes last. Each
// reached() call names the step that has just been finished.
void saveFacturatie(db::Connection& c, qint64 klantenID, const Facturatie& f)
{
    db::Transaction t(c);
    // The customer's delete judges these rows: it stays until they are written, or a customer
    // deleted meanwhile takes none of them.
    db::requireReferenced(c, QStringLiteral("Klanten"), QStringLiteral("KlantenID"), klantenID, QStringLiteral("De klant"));
    // A Null language skips the UPDATE, so a form whose language list is empty does not wipe the
    // stored one.
    if (!f.talenID.toString().trimmed().isEmpty())
        c.execute(QStringLiteral("UPDATE Klanten SET TalenID = ? WHERE KlantenID = ?"), {f.talenID.toLong(), klantenID});
    saveAdministratie(c, klantenID, f.administratie);
    engine::faults::reached("KlantenAdministratie");
    saveChildRows(c, leveringsadressen(), klantenID, f.adressen);
    engine::faults::reached("KlantenLeveringsadressen");
    saveChildRows(c, contacts(), klantenID, f.contacts);
    engine::faults::reached("KlantenContacts");
    saveNettoprijzen(c, klantenID, f.prijzen);
    engine::faults::reached("KlantenArtikels");
    t.commit();
}

qint64 saveKlant(db::Connection& c, const Fields& fields, qint64 key, const Facturatie& f)
{
    db::Transaction t(c);
    // For a new customer `key` is 0 and `saved` is the key it has just been given. The comparison
    // below therefore uses `key`, as the grids of a new customer have loadedFor 0, while the rows
    // are written under `saved`.
    const qint64 saved = save(c, Kind::Klant, fields, key);
    engine::faults::reached("Klanten");
    // grids loaded for another customer (or none) are not this customer's: left alone
    if (f.loadedFor == key)
        saveFacturatie(c, saved, f);
    engine::faults::reached("commit");
    t.commit();
    return saved;
}

} // namespace parties
