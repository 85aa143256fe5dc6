/*
 * Reads and writes VAT rates and the dated rate rows of sales and purchase codes, with the list
 * queries and checks around them. A sales row keeps its descriptions in a second table, one row
 * per language, so its save and delete touch two tables in one transaction; a purchase row carries
 * its own description. Both saves call holdNamed before writing, insert when the key is blank and
 * update otherwise. They don't run the duplicate-date checks, so a caller that wants the refusal
 * must ask first. ensureDescriptions must run before the listSqlVertalingen query, which leaves
 * out rate rows lacking the language.
 */
#include "masterdata/BTW.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "platform/db/RowLock.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Format.h"

#include <cmath>

namespace masterdata {

// The date checks return a bool and leave this text to the caller. It is built during static
// initialization, so a static object in another source file must not read it while being
// constructed.
const QString kDubbeleGeldigheidsdatum =
    QStringLiteral("Er bestaat reeds een BTW-voet voor deze BTW-code met dezelfde geldigheidsdatum");
const QString kInGebruik = QStringLiteral("In gebruik: kan niet verwijderd worden");

std::optional<double> ParseBTWvoet(const QString& text)
{
    return core::ReadAmount(text);
}

QString btwVoetText(double rate)
{
    return core::NumberText(rate);
}

namespace {

// A null or empty result becomes 0, which checkVatAccount reads as not found, so a real key must
// never be 0. The key is narrowed to 32 bits.
qint32 firstKey(db::Connection& c, const QString& sql, const db::Params& p)
{
    const db::Value v = c.scalar(sql, p);
    return v.isNullOrEmpty() ? 0 : qint32(v.toLong());
}

// Zero-length text counts as absent too, so a blank key leads to an insert and a blank account is
// stored as null.
bool nullOrEmpty(const db::Value& v)
{
    return v.isNullOrEmpty() || (v.type() == db::Value::Type::Text && v.toString().isEmpty());
}

// The deletes of the code, the rate and the system judge the rate rows naming them: each stays
// until the rate row's save commits.
void holdNamed(db::Connection& c, const db::Value& codeID, const QString& codes, const db::Value& voetID,
               const db::Value& systeemID = {})
{
    // The table name with "ID" added gives the key column: BTWcodes_Verkoop becomes
    // BTWcodes_VerkoopID. A code table that names its key otherwise can't be passed here.
    db::requireReferenced(c, codes, codes + QStringLiteral("ID"), codeID, QStringLiteral("De BTW-code"));
    db::requireReferenced(c, QStringLiteral("BTWvoeten"), QStringLiteral("BTWvoetenID"), voetID, QStringLiteral("De BTW-voet"));
    // A sales save leaves systeemID at its default and a purchase row may have no system, yet the
    // call is made all the same, so it has to cope with a value that names nothing.
    db::requireReferenced(c, QStringLiteral("BTWsysteem_Inkoop"), QStringLiteral("BTWsysteem_InkoopID"), systeemID,
                          QStringLiteral("Het BTW-stelsel"));
}

} // namespace

// Walks the rates in key order and compares in C++, so if a rate is stored twice the lowest key is
// returned.
qint32 findBTWvoet(db::Connection& c, double rate)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT BTWvoetenID, BTWvoet FROM BTWvoeten ORDER BY BTWvoetenID"));
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value v = rs.value(1);
        // Nulls are skipped first, so that a row without a rate can't match a search for 0. The
        // tolerance lets a stored 5.5 with a tiny rounding error still match, while 5.51 doesn't.
        if (!v.isNullOrEmpty() && std::fabs(v.toDouble() - rate) < 1e-9)
            return qint32(rs.value(0).toLong());
    }
    return 0;
}

QString wrongStartMessage(const QString& prefix)
{
    return QStringLiteral("Nummer moet beginnen met '%1'").arg(prefix);
}

// The prefix is tested on the padded number, before the database is asked. With prefix "451" and
// length 6, "4511" becomes "451100" and is looked up, while "45" becomes "450000" and gives
// WrongStart. Blank text returns at once as Empty, so an optional account can be left open.
AccountCheck checkVatAccount(db::Connection& c, const QString& text, const QString& prefix, int length)
{
    AccountCheck r;
    if (text.isEmpty())
        return r;
    const QString nr = core::Padr(text, length, QStringLiteral("0"));
    if (nr.left(prefix.size()) != prefix) {
        // The number stays empty in this result; it is filled in only once the prefix fits.
        r.result = AccountCheck::WrongStart;
        return r;
    }
    r.number = nr;
    // Should a number occur more than once, the ordering makes the lowest key the answer on each
    // call.
    r.key = firstKey(c, QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ? ORDER BY RekeningenID"), {nr});
    r.result = r.key != 0 ? AccountCheck::Found : AccountCheck::NotFound;
    return r;
}

// Table and column names can't be bound as parameters, so they are put into the SQL text and must
// be fixed names from the code, never typed input. The key is bound. A null key gives 0, since "="
// doesn't hold for NULL.
qint64 CountUses(db::Connection& c, const QString& table, const QString& column, const db::Value& key)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {key}).toLong();
}

// ---- Sales rate rows ------------------------------------------------------------------

QString listSqlVerkoop()
{
    // The WHERE on TalenID keeps the rate rows that have a language 1 description and stops the
    // other languages from repeating them. The outer join on Rekeningen keeps rows without an
    // account, with a null number.
    return QStringLiteral(
        "SELECT BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID, BTWvoetenPerCode_Verkoop.BTWcodes_VerkoopID, "
        "BTWcodes_Verkoop.BTWcode, BTWvoetenPerCode_Verkoop.BTWvoetenID, BTWvoeten.BTWvoet, "
        "BTWOmschrijvingen_Verkoop.Omschrijving, BTWvoetenPerCode_Verkoop.Geldigheidsdatum, "
        "BTWvoetenPerCode_Verkoop.Rooster_Factuur, BTWvoetenPerCode_Verkoop.Rooster_Creditnota, "
        "BTWOmschrijvingen_Verkoop.BTWOmschrijvingen_VerkoopID, BTWvoetenPerCode_Verkoop.RekeningenID, "
        "Rekeningen.Rekeningnr "
        "FROM (((BTWvoetenPerCode_Verkoop "
        "INNER JOIN BTWcodes_Verkoop ON BTWvoetenPerCode_Verkoop.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID) "
        "INNER JOIN BTWvoeten ON BTWvoetenPerCode_Verkoop.BTWvoetenID = BTWvoeten.BTWvoetenID) "
        "LEFT JOIN BTWOmschrijvingen_Verkoop ON BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID = "
        "BTWOmschrijvingen_Verkoop.BTWvoetenPerCode_VerkoopID) "
        "LEFT JOIN Rekeningen ON BTWvoetenPerCode_Verkoop.RekeningenID = Rekeningen.RekeningenID "
        "WHERE BTWOmschrijvingen_Verkoop.TalenID = 1 "
        "ORDER BY BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID");
}

bool sameDateExistsVerkoop(db::Connection& c, const db::Value& codeID, const QDate& d, const db::Value& ownKey)
{
    QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM BTWvoetenPerCode_Verkoop WHERE BTWcodes_VerkoopID = ? AND Geldigheidsdatum = ?");
    db::Params p{codeID, db::Value(d)};
    // An existing row leaves itself out of the count, otherwise saving it again with its date
    // unchanged would look like a duplicate. The condition and its value are added together, so
    // that the placeholders keep matching the parameters.
    if (!ownKey.isNullOrEmpty()) {
        sql += QStringLiteral(" AND BTWvoetenPerCode_VerkoopID <> ?");
        p.append(ownKey);
    }
    return c.scalar(sql, p).toLong() > 0;
}

db::Value saveRateRowVerkoop(db::Connection& c, const RateRowVerkoop& row)
{
    // Opened before holdNamed, so that the named rows stay held up to the commit, and so that the
    // rate row and its description are committed together.
    db::Transaction t(c);
    holdNamed(c, row.codeID, QStringLiteral("BTWcodes_Verkoop"), row.voetID);
    // The order is that of the columns in both the INSERT and the UPDATE below; the update adds
    // the key as a seventh value for its WHERE. A change to the columns has to be made in all
    // three places.
    const db::Params values{row.codeID, row.voetID, db::Value(row.geldigheidsdatum), row.roosterFactuur,
                            row.roosterCreditnota, nullOrEmpty(row.rekeningenID) ? db::Value::null() : row.rekeningenID};
    db::Value key = row.key;
    if (nullOrEmpty(key)) {
        // The new key replaces the blank one, because the description below must name this rate
        // row and the caller gets it back.
        key = db::Value(c.insertReturningKey(QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, "
                                                            "BTWvoetenID, Geldigheidsdatum, Rooster_Factuur, "
                                                            "Rooster_Creditnota, RekeningenID) VALUES (?, ?, ?, ?, ?, ?)"),
                                             values, QStringLiteral("BTWvoetenPerCode_VerkoopID")));
    } else {
        db::Params p = values;
        p.append(key);
        // No row touched is taken to mean that the rate row is gone. The throw comes before the
        // description is written and before the commit.
        if (c.execute(QStringLiteral("UPDATE BTWvoetenPerCode_Verkoop SET BTWcodes_VerkoopID = ?, BTWvoetenID = ?, "
                                     "Geldigheidsdatum = ?, Rooster_Factuur = ?, Rooster_Creditnota = ?, "
                                     "RekeningenID = ? WHERE BTWvoetenPerCode_VerkoopID = ?"),
                      p)
            == 0)
            throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Het BTW-tarief bestaat niet meer."));
    }
    // The base-language description: the listed one, else any row of language 1 of this rate row.
    db::Value descKey = row.descriptionKey;
    // For a rate row just inserted this finds nothing, and a description is added below. For an
    // existing one it prevents a second language 1 description, which would make listSqlVerkoop
    // show the rate row twice.
    if (nullOrEmpty(descKey))
        descKey = c.scalar(QStringLiteral("SELECT BTWOmschrijvingen_VerkoopID FROM BTWOmschrijvingen_Verkoop "
                                          "WHERE BTWvoetenPerCode_VerkoopID = ? AND TalenID = 1"),
                           {key});
    // Only a description that was neither given nor found is inserted. A given key that no longer
    // matches a row throws instead, and the change to the rate row is then not committed either.
    if (nullOrEmpty(descKey)) {
        c.execute(QStringLiteral("INSERT INTO BTWOmschrijvingen_Verkoop (TalenID, BTWvoetenPerCode_VerkoopID, Omschrijving) "
                                 "VALUES (1, ?, ?)"),
                  {key, row.omschrijving});
    } else if (c.execute(QStringLiteral("UPDATE BTWOmschrijvingen_Verkoop SET TalenID = 1, BTWvoetenPerCode_VerkoopID = ?, "
                                        "Omschrijving = ? WHERE BTWOmschrijvingen_VerkoopID = ?"),
                         {key, row.omschrijving, descKey})
               == 0) {
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("De omschrijving bestaat niet meer."));
    }
    t.commit();
    return key;
}

void deleteRateRowVerkoop(db::Connection& c, const db::Value& key)
{
    db::Transaction t(c);
    // The descriptions name the rate row, so they go first; the other order would leave them
    // pointing at a missing row. A key that matches nothing passes without an error, unlike in the
    // save.
    c.execute(QStringLiteral("DELETE FROM BTWOmschrijvingen_Verkoop WHERE BTWvoetenPerCode_VerkoopID = ?"), {key});
    c.execute(QStringLiteral("DELETE FROM BTWvoetenPerCode_Verkoop WHERE BTWvoetenPerCode_VerkoopID = ?"), {key});
    t.commit();
}

// ---- Purchase rate rows ---------------------------------------------------------------

QString listSqlInkoop()
{
    // Rekeningen is joined twice, once per account column, so both numbers need an alias to be
    // told apart. The outer joins keep rows that lack an account or a VAT system, while a row must
    // have a code and a rate to be listed.
    return QStringLiteral(
        "SELECT BTWvoetenPerCode_Inkoop.BTWvoetenPerCode_InkoopID, BTWvoetenPerCode_Inkoop.BTWsysteem_InkoopID, "
        "BTWsysteem_Inkoop.BTWsysteemCode, BTWvoetenPerCode_Inkoop.BTWcodes_InkoopID, BTWcodes_Inkoop.BTWcode, "
        "BTWvoetenPerCode_Inkoop.BTWvoetenID, BTWvoeten.BTWvoet, BTWvoetenPerCode_Inkoop.Omschrijving, "
        "BTWvoetenPerCode_Inkoop.Geldigheidsdatum, BTWvoetenPerCode_Inkoop.Rooster_Factuur, "
        "BTWvoetenPerCode_Inkoop.Rooster_Creditnota, BTWvoetenPerCode_Inkoop.RekeningenID_Verschuldigde_BTW, "
        "Rekeningen.Rekeningnr AS RekeningenRekeningnr, BTWvoetenPerCode_Inkoop.RekeningenID_Aftrekbare_BTW, "
        "Rekeningen_1.Rekeningnr AS Rekeningen_1Rekeningnr "
        "FROM ((((BTWvoetenPerCode_Inkoop "
        "LEFT JOIN Rekeningen ON BTWvoetenPerCode_Inkoop.RekeningenID_Verschuldigde_BTW = Rekeningen.RekeningenID) "
        "LEFT JOIN Rekeningen AS Rekeningen_1 ON BTWvoetenPerCode_Inkoop.RekeningenID_Aftrekbare_BTW = Rekeningen_1.RekeningenID) "
        "LEFT JOIN BTWsysteem_Inkoop ON BTWvoetenPerCode_Inkoop.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID) "
        "INNER JOIN BTWcodes_Inkoop ON BTWvoetenPerCode_Inkoop.BTWcodes_InkoopID = BTWcodes_Inkoop.BTWcodes_InkoopID) "
        "INNER JOIN BTWvoeten ON BTWvoetenPerCode_Inkoop.BTWvoetenID = BTWvoeten.BTWvoetenID "
        "ORDER BY BTWvoetenPerCode_Inkoop.BTWvoetenPerCode_InkoopID");
}

bool sameDateExistsInkoop(db::Connection& c, const db::Value& systeemID, const db::Value& codeID,
                          const QDate& d, const db::Value& ownKey)
{
    QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM BTWvoetenPerCode_Inkoop WHERE BTWcodes_InkoopID = ? AND Geldigheidsdatum = ?");
    db::Params p{codeID, db::Value(d)};
    // "= NULL" matches no row in SQL, so a missing system needs its own condition, and a stored 0
    // counts as missing too. A row without a system thus clashes with a null or 0 row of the same
    // code and date, but not with one of system 2.
    if (nullOrEmpty(systeemID)) {
        sql += QStringLiteral(" AND (BTWsysteem_InkoopID IS NULL OR BTWsysteem_InkoopID = 0)");
    } else {
        sql += QStringLiteral(" AND BTWsysteem_InkoopID = ?");
        p.append(systeemID);
    }
    // Leaves the row being edited out of its own check; a new row has no key to exclude.
    if (!nullOrEmpty(ownKey)) {
        sql += QStringLiteral(" AND BTWvoetenPerCode_InkoopID <> ?");
        p.append(ownKey);
    }
    return c.scalar(sql, p).toLong() > 0;
}

db::Value saveRateRowInkoop(db::Connection& c, const RateRowInkoop& row)
{
    // A blank system or account is written as null, a form that sameDateExistsInkoop recognizes as
    // no system.
    auto orNull = [](const db::Value& v) { return nullOrEmpty(v) ? db::Value::null() : v; };
    // Nine values in the column order shared by the INSERT and the UPDATE; the update appends the
    // key as the tenth.
    db::Params values{orNull(row.systeemID),
                      row.codeID,
                      row.voetID,
                      row.omschrijving,
                      db::Value(row.geldigheidsdatum),
                      row.roosterFactuur,
                      row.roosterCreditnota,
                      orNull(row.rekeningenID_Verschuldigde_BTW),
                      orNull(row.rekeningenID_Aftrekbare_BTW)};
    holdNamed(c, row.codeID, QStringLiteral("BTWcodes_Inkoop"), row.voetID, row.systeemID);
    if (nullOrEmpty(row.key)) {
        return db::Value(c.insertReturningKey(
            QStringLiteral("INSERT INTO BTWvoetenPerCode_Inkoop (BTWsysteem_InkoopID, BTWcodes_InkoopID, "
                           "BTWvoetenID, Omschrijving, Geldigheidsdatum, Rooster_Factuur, Rooster_Creditnota, "
                           "RekeningenID_Verschuldigde_BTW, RekeningenID_Aftrekbare_BTW) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values, QStringLiteral("BTWvoetenPerCode_InkoopID")));
    }
    values.append(row.key);
    // An update that touches no row is reported as an error, so the caller never gets back the key
    // of a row that is gone.
    if (c.execute(QStringLiteral("UPDATE BTWvoetenPerCode_Inkoop SET BTWsysteem_InkoopID = ?, BTWcodes_InkoopID = ?, "
                                 "BTWvoetenID = ?, Omschrijving = ?, Geldigheidsdatum = ?, Rooster_Factuur = ?, "
                                 "Rooster_Creditnota = ?, RekeningenID_Verschuldigde_BTW = ?, "
                                 "RekeningenID_Aftrekbare_BTW = ? WHERE BTWvoetenPerCode_InkoopID = ?"),
                  values)
        == 0)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Het BTW-tarief bestaat niet meer."));
    return row.key;
}

void deleteRateRowInkoop(db::Connection& c, const db::Value& key)
{
    c.execute(QStringLiteral("DELETE FROM BTWvoetenPerCode_Inkoop WHERE BTWvoetenPerCode_InkoopID = ?"), {key});
}

// ---- Descriptions per language -------------------------------------------------------

int ensureDescriptions(db::Connection& c, qint32 talenID)
{
    // NOT EXISTS makes repeated calls harmless. If 5 rate rows have a base description and 3 of
    // them already have one in the language, 2 are added, and a second call adds 0. Language 1
    // itself adds none.
    db::Recordset base = c.query(QStringLiteral(
        "SELECT BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID FROM BTWvoetenPerCode_Verkoop "
        "INNER JOIN BTWOmschrijvingen_Verkoop ON BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID = "
        "BTWOmschrijvingen_Verkoop.BTWvoetenPerCode_VerkoopID WHERE BTWOmschrijvingen_Verkoop.TalenID = 1 "
        "AND NOT EXISTS (SELECT 1 FROM BTWOmschrijvingen_Verkoop AS T2 WHERE T2.BTWvoetenPerCode_VerkoopID = "
        "BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID AND T2.TalenID = ?)"),
        {talenID});
    int added = 0;
    for (; !base.eof(); base.moveNext()) {
        // The text is stored as null until a translation is saved. If an insert throws, a later
        // call picks up the rows still missing.
        c.execute(QStringLiteral("INSERT INTO BTWOmschrijvingen_Verkoop (BTWvoetenPerCode_VerkoopID, TalenID, Omschrijving) "
                                 "VALUES (?, ?, ?)"),
                  {base.value(0), talenID, db::Value::null()});
        ++added;
    }
    return added;
}

QString listSqlVertalingen()
{
    // The description table is joined twice, for the base text and for the chosen language. The
    // key selected is that of the language's row, so passing it to saveDescription changes the
    // translation and not the base text. Without an ORDER BY, the row order isn't fixed.
    return QStringLiteral(
        "SELECT BTWOmschrijvingen_Verkoop.Omschrijving AS BTWOmschrijvingen_VerkoopOmschrijving, "
        "BTWOmschrijvingen_Verkoop_1.BTWOmschrijvingen_VerkoopID, "
        "BTWOmschrijvingen_Verkoop_1.Omschrijving AS BTWOmschrijvingen_Verkoop_1Omschrijving, "
        "BTWcodes_Verkoop.BTWcode, BTWvoeten.BTWvoet "
        "FROM (((BTWvoetenPerCode_Verkoop "
        "INNER JOIN BTWcodes_Verkoop ON BTWvoetenPerCode_Verkoop.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID) "
        "INNER JOIN BTWvoeten ON BTWvoetenPerCode_Verkoop.BTWvoetenID = BTWvoeten.BTWvoetenID) "
        "INNER JOIN BTWOmschrijvingen_Verkoop ON BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID = "
        "BTWOmschrijvingen_Verkoop.BTWvoetenPerCode_VerkoopID AND BTWOmschrijvingen_Verkoop.TalenID = 1) "
        "INNER JOIN BTWOmschrijvingen_Verkoop AS BTWOmschrijvingen_Verkoop_1 ON "
        "BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID = BTWOmschrijvingen_Verkoop_1.BTWvoetenPerCode_VerkoopID "
        "AND BTWOmschrijvingen_Verkoop_1.TalenID = ?");
}

void saveDescription(db::Connection& c, const db::Value& descriptionKey, const QString& text)
{
    db::Transaction t(c);
    // Only the text changes; language and rate row stay as they are. A key that matches no row
    // throws, so an edit to a deleted description isn't lost silently.
    if (c.execute(QStringLiteral("UPDATE BTWOmschrijvingen_Verkoop SET Omschrijving = ? WHERE BTWOmschrijvingen_VerkoopID = ?"),
                  {text, descriptionKey})
        == 0)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("De omschrijving bestaat niet meer."));
    t.commit();
}

} // namespace masterdata
