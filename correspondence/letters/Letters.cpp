/*
 * Reads and writes letterheads and free letters, and turns a letter into a printable report. A
 * printout starts in buildStoredLetter, which loads the letter's addressee into a table and passes
 * it to buildLetters. That merges the text for each row, finds the letterhead by language and
 * attaches both to the report's detail formatting. Letterheads are read while the report is built,
 * not while it is formatted. Both save functions write inside a transaction on the caller's
 * connection.
 */
#include "correspondence/letters/Letters.h"

#include "core/Amount.h"
#include "correspondence/selection/PartySelection.h"
#include "dossiers/CompanyData.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowLock.h"
#include "platform/db/RowWriter.h"
#include "platform/report/Report.h"
#include "reportdefs/crCorrespondentie.h"

#include <QRegularExpression>

namespace correspondence {

// A namespace-level const is local to its source file by default; the extern declaration in the
// header is what lets other sources link to this one.
const QString kNoLetterhead = QStringLiteral("Vul eerst de briefhoofding in via Hulpbestanden , Briefhoofding");

const QStringList& letterheadColumns()
{
    // Built once, on the first call. The names serve both as database columns and as the keys
    // expected in the texts given to saveLetterhead, so a changed spelling affects both.
    static const QStringList cols{"Dossiernaam", "Naam2", "Adres", "Woonplaats", "Handelsregisternr", "BTWnr", "Telefoonnr",
                                  "Faxnr", "URL", "eMail", "Banknr1", "Banknr2", "IBAN", "BIC"};
    return cols;
}

namespace {

// Reads the record the set stands on, so callers test eof() first. TalenID is added on top of the
// editable columns.
Letterhead rowOf(const db::Recordset& rs)
{
    Letterhead h;
    for (const QString& col : letterheadColumns())
        h[col] = rs.value(col);
    h[QStringLiteral("TalenID")] = rs.value(QStringLiteral("TalenID"));
    return h;
}

// Reads from the current record to the end; a set without records gives an empty vector.
QVector<Choice> choices(db::Recordset rs, const QString& key, const QString& text)
{
    QVector<Choice> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.value(key).toLong(), rs.value(text).toString()});
    return out;
}

// The letterhead objects a letter layout offers, with their columns.
const QVector<QPair<QString, QString>>& letterheadObjects()
{
    // Each pair is the report object, then the letterhead column that fills it. Naam2, URL, IBAN
    // and BIC have no object here, so buildLetters does not print them.
    static const QVector<QPair<QString, QString>> objs{
        {"TxtDossiernaam", "Dossiernaam"}, {"TxtAdres", "Adres"}, {"TxtWoonplaats", "Woonplaats"}, {"TxtBTWnr", "BTWnr"},
        {"TxtTelefoonnr", "Telefoonnr"}, {"TxtFaxnr", "Faxnr"}, {"TxtHandelsregisternr", "Handelsregisternr"},
        {"TxteMail", "eMail"}, {"TxtBanknr1", "Banknr1"}, {"txtBanknr2", "Banknr2"}};
    return objs;
}

QString townSql(const QString& party)
{
    return townText(party);
}

} // namespace

QVector<Choice> languages(db::Connection& c, bool withBase)
{
    // Without the base language, TalenID 1 is left out, the same language buildLetters falls back
    // on for a row without one.
    return choices(c.query(withBase ? QStringLiteral("SELECT TalenID, Taal FROM Talen ORDER BY TalenID")
                                    : QStringLiteral("SELECT TalenID, Taal FROM Talen WHERE TalenID <> 1 ORDER BY TalenID")),
                   QStringLiteral("TalenID"), QStringLiteral("Taal"));
}

QVector<Choice> salesJournals(db::Connection& c)
{
    // The journals are chosen by the first two characters of their code, but the text offered is
    // the description.
    return choices(c.query(QStringLiteral("SELECT DagboekenID, Code, Omschrijving FROM Dagboeken WHERE substr(Code, 1, 2) = ? "
                                          "ORDER BY DagboekenID"),
                           {QStringLiteral("VD")}),
                   QStringLiteral("DagboekenID"), QStringLiteral("Omschrijving"));
}

std::optional<Letterhead> loadLetterhead(db::Connection& c, qint64 talenID, qint64 dagboekenID)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM Briefhoofding WHERE TalenID = ? AND DagboekenID = ?"), {talenID, dagboekenID});
    if (rs.eof())
        return std::nullopt;
    return rowOf(rs);
}

Letterhead proposedLetterhead(db::Connection& c)
{
    dossiers::Dossiergegevens d;
    try {
        // A dossier without a company record raises NoCurrentRecord. That one error is swallowed,
        // so d keeps its defaults and the proposal still comes back; other errors go on to the
        // caller.
        d = dossiers::LeesDossiergegevens(c);
    } catch (const db::Error& e) {
        if (e.number() != db::err::NoCurrentRecord)
            throw;
    }
    // The country code goes in front only when both parts are filled: "be" and "0123.456.749" give
    // "BE 0123.456.749". If either is blank, the number is used as it stands.
    const QString btw = d.BTWnr.trimmed().isEmpty() || d.ISOcode.trimmed().isEmpty() ? d.BTWnr
                                                                                     : d.ISOcode.trimmed().toUpper() + QLatin1Char(' ') + d.BTWnr;
    Letterhead h;
    // The first element spells out std::pair so that the list's type can be deduced for the rest.
    // Columns not named here are absent from the map, not present as Null.
    for (const auto& [column, value] : {std::pair{"Dossiernaam", d.Dossiernaam}, {"Adres", d.Adres}, {"Woonplaats", d.Woonplaats},
                                        {"BTWnr", btw}, {"Telefoonnr", d.Telefoonnr}, {"eMail", d.eMail}})
        h.insert(QString::fromLatin1(column), value.isEmpty() ? db::Value::null() : db::Value(value));
    return h;
}

void saveLetterhead(db::Connection& c, qint64 talenID, qint64 dagboekenID, const QMap<QString, QString>& texts)
{
    db::RowValues v;
    for (const QString& col : letterheadColumns()) {
        // A column missing from texts reads as an empty string and is stored as Null. A caller
        // must therefore pass every column it wants to keep: saving only Dossiernaam clears a
        // stored Faxnr.
        const QString t = texts.value(col);
        v.push_back({col, t.isEmpty() ? db::Value::null() : db::Value(t)});
    }
    // Opened before the lookup, so the choice between insert and update belongs to the same
    // transaction as the write.
    db::Transaction t(c);
    const db::Value id = c.scalar(QStringLiteral("SELECT BriefhoofdingID FROM Briefhoofding WHERE TalenID = ? AND DagboekenID = ?"),
                                  {talenID, dagboekenID});
    if (id.isNull()) {
        // Only a new row needs the pair's keys; an update finds its row by id and leaves them
        // alone. Pushing to the front in this order puts TalenID first.
        v.push_front({QStringLiteral("DagboekenID"), dagboekenID});
        v.push_front({QStringLiteral("TalenID"), talenID});
        db::insertRow(c, QStringLiteral("Briefhoofding"), v);
    } else {
        db::updateRow(c, QStringLiteral("Briefhoofding"), id, v);
    }
    t.commit();
}

std::optional<Letterhead> firstLetterhead(db::Connection& c, qint64 talenID)
{
    // Sorting by key makes "first" the lowest BriefhoofdingID, so the result does not depend on
    // the order in which the database returns rows.
    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM Briefhoofding WHERE TalenID = ? ORDER BY BriefhoofdingID"), {talenID});
    if (rs.eof())
        return std::nullopt;
    return rowOf(rs);
}

QString mergeFields(const QString& text, const QMap<QString, QString>& fields)
{
    // Names are compared in lower case. If two keys differ only in case, the one later in the
    // map's order wins.
    QMap<QString, QString> lower;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        lower[it.key().toLower()] = it.value();
    // A name needs at least one character and may not contain angle brackets, so "<<>>" is left as
    // plain text.
    static const QRegularExpression re(QStringLiteral("<<([^<>]+)>>"));
    QString out;
    int from = 0;
    // Copies the text between hits and puts the value in place of each hit. In "Geachte <<Naam>>,"
    // the hit runs from 8 to 16: "Geachte " is copied, the name follows, and the comma comes from
    // the tail after the loop. Matching runs on the original text, so a marker inside an inserted
    // value is not expanded.
    for (auto m = re.globalMatch(text); m.hasNext();) {
        const auto hit = m.next();
        out += text.mid(from, hit.capturedStart() - from);
        const QString key = hit.captured(1).trimmed().toLower();
        // An unknown name is put back with its brackets, while a known field with an empty value
        // leaves nothing behind.
        out += lower.contains(key) ? lower.value(key) : hit.captured(0);
        from = hit.capturedEnd();
    }
    return out + text.mid(from);
}

std::shared_ptr<report::Report> buildLetters(db::Connection& c, const report::Table& rows, const QString& text,
                                             const LetterOptions& o)
{
    auto r = std::make_shared<report::Report>(o.plaatsNAW == 0 ? reportdefs::crBrief() : reportdefs::crBrief_rechts());
    // A copy, because a key column is added. The merge loop below runs over the columns of the
    // original table, so Sleutel never becomes a merge field.
    report::Table data = rows;
    data.columns << QStringLiteral("Sleutel");
    QVector<QMap<QString, QString>> letterheads;
    QVector<QString> texts;
    // Keeps the letterhead per language, so a mailing to many addressees in one language queries
    // it once.
    QMap<qint64, std::optional<Letterhead>> byLanguage;
    const int lang = data.column(QStringLiteral("TalenID"));
    for (int i = 0; i < data.rows.size(); ++i) {
        data.rows[i] << db::Value(qint64(i));
        QMap<QString, QString> fields;
        for (int col = 0; col < rows.columns.size(); ++col)
            fields[rows.columns[col]] = data.rows[i][col].toString();
        texts << mergeFields(text, fields);
        QMap<QString, QString> head;
        if (o.briefhoofding) {
            // A missing TalenID column or a Null in it counts as language 1.
            const qint64 t = lang >= 0 && !data.rows[i][lang].isNull() ? data.rows[i][lang].toLong() : 1;
            if (!byLanguage.contains(t))
                byLanguage[t] = firstLetterhead(c, t);
            // One row without a letterhead stops the whole build, so no partial set of letters is
            // returned.
            if (!byLanguage[t])
                throw db::Error(0, kNoLetterhead);
            for (const auto& [obj, col] : letterheadObjects())
                head[obj] = byLanguage[t]->value(col).toString();
        }
        letterheads << head;
    }
    r->setData(data);
    if (o.faxnr)
        r->SetUnboundFieldSource(QStringLiteral("Faxnr"), QStringLiteral("{ado.Faxnr}"));
    // The lambda runs after this function has returned, so it holds its own copies of the texts
    // and letterheads. Both are indexed by row number and have one entry per row; without the
    // letterhead option that entry is empty and sets nothing.
    r->definition().details.onFormat = [letterheads, texts](report::FormatContext& fc) {
        if (fc.row < 0 || fc.row >= texts.size())
            return;
        fc.setText(QStringLiteral("Tekst"), texts[fc.row]);
        for (auto it = letterheads[fc.row].begin(); it != letterheads[fc.row].end(); ++it)
            fc.setText(it.key(), it.value());
    };
    return r;
}

db::Recordset letterList(db::Connection& c)
{
    return c.query(QStringLiteral(
        "SELECT Brieven.BrievenID, Brieven.Code, Brieven.Tekst, Brieven.KlantenID, Klanten.Refnr AS KlantenRefnr, "
        "Klanten.Naam AS KlantenNaam, Brieven.LeveranciersID, Leveranciers.Refnr AS LeveranciersRefnr, "
        "Leveranciers.Naam AS LeveranciersNaam FROM (Brieven LEFT JOIN Klanten ON Brieven.KlantenID = Klanten.KlantenID) "
        "LEFT JOIN Leveranciers ON Brieven.LeveranciersID = Leveranciers.LeveranciersID ORDER BY Brieven.Code"));
}

// A partyID of 0 means that no party was chosen. Problems are collected, not stopped at the first,
// so an empty code and a missing customer give two messages.
QStringList letterMessages(const QString& code, Addressee kind, qint64 partyID)
{
    QStringList out;
    if (code.trimmed().isEmpty())
        out << QStringLiteral("Code: niet leeg");
    if (kind == Addressee::Leverancier && partyID == 0)
        out << QStringLiteral("Leverancier: niet leeg");
    if (kind == Addressee::Klant && partyID == 0)
        out << QStringLiteral("Klant: niet leeg");
    return out;
}

qint64 saveLetter(db::Connection& c, qint64 id, const QString& code, Addressee kind, qint64 partyID, const QString& text)
{
    const bool klant = kind == Addressee::Klant;
    // Both link columns are written on every save, so changing a letter from customer to supplier
    // also removes the old link.
    const db::RowValues v{{"Code", code},
                          {"KlantenID", klant ? db::Value(partyID) : db::Value::null()},
                          {"LeveranciersID", klant ? db::Value::null() : db::Value(partyID)},
                          {"Tekst", text}};
    db::Transaction t(c);
    // The party's delete judges the letters naming it: it stays until this commits.
    const QString party = klant ? QStringLiteral("Klanten") : QStringLiteral("Leveranciers");
    db::requireReferenced(c, party, party + QStringLiteral("ID"), partyID, klant ? QStringLiteral("De klant") : QStringLiteral("De leverancier"));
    if (id == 0)
        id = db::insertRow(c, QStringLiteral("Brieven"), v).toLong();
    else
        db::updateRow(c, QStringLiteral("Brieven"), id, v);
    t.commit();
    return id;
}

void deleteLetter(db::Connection& c, qint64 id)
{
    db::deleteRow(c, QStringLiteral("Brieven"), id);
}

std::optional<PartyRef> partyByNumber(db::Connection& c, Addressee kind, const QString& typed)
{
    const auto n = core::ReadWholeNumber(typed.trimmed());
    if (!n)
        return std::nullopt;
    const QString t = kind == Addressee::Klant ? QStringLiteral("Klanten") : QStringLiteral("Leveranciers");
    // The table name comes from the enum and not from the typed text; "%1ID" then becomes
    // KlantenID or LeveranciersID. The number itself is bound.
    db::Recordset rs = c.query(QStringLiteral("SELECT %1ID AS ID, Naam, Refnr FROM %1 WHERE Refnr = ?").arg(t), {qint64(*n)});
    if (rs.eof())
        return std::nullopt;
    return PartyRef{rs.value(QStringLiteral("ID")).toLong(), rs.value(QStringLiteral("Naam")).toString(),
                    rs.value(QStringLiteral("Refnr")).toLong()};
}

std::shared_ptr<report::Report> buildStoredLetter(db::Connection& c, qint64 brievenID, const LetterOptions& o)
{
    db::Recordset head = c.query(QStringLiteral("SELECT KlantenID, LeveranciersID, Tekst FROM Brieven WHERE BrievenID = ?"), {brievenID});
    if (head.eof())
        throw db::Error(3021, QStringLiteral("De brief bestaat niet meer"));
    // The link that is filled decides which party table the second query joins.
    const bool klant = !head.value(QStringLiteral("KlantenID")).isNull();
    const QString t = klant ? QStringLiteral("Klanten") : QStringLiteral("Leveranciers");
    // The left joins keep the letter's row when a town or country has no match. Suppliers get NULL
    // for Adres2 so that both kinds deliver the same columns. The arguments are filled in one
    // pass, so the inserted town expression is not searched for place markers.
    const QString sql = QStringLiteral("SELECT %1.Naam, %1.Naam2, %1.Adres, %2 AS Adres2, %3 AS Woonplaats, %1.Faxnr, %1.TalenID, "
                                       "%1.Refnr, %1.Aanhef, %1.eMail FROM Brieven LEFT JOIN %1 ON Brieven.%1ID = %1.%1ID "
                                       "LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = %1.GemeentenID "
                                       "LEFT JOIN Landen ON Landen.LandenID = %1.LandenID WHERE Brieven.BrievenID = ?")
                            .arg(t, klant ? QStringLiteral("Klanten.Adres2") : QStringLiteral("NULL"), townSql(t));
    db::Recordset rs = c.query(sql, {brievenID});
    report::Table rows;
    // The query's column names become the merge field names, so a letter can use <<Aanhef>> or
    // <<Refnr>>. Renaming an alias in the query changes what existing letters can merge.
    for (int i = 0; i < rs.fieldCount(); ++i)
        rows.columns << rs.fieldName(i);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QVector<db::Value> row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << rs.value(i);
        rows.rows << row;
    }
    return buildLetters(c, rows, head.value(QStringLiteral("Tekst")).toString(), o);
}

} // namespace correspondence
