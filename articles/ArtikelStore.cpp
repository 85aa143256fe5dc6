#include "articles/ArtikelStore.h"

#include "articles/Prices.h"
#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Journals.h"
#include "core/Regional.h"
#include "platform/db/Connection.h"
#include "platform/db/RowLock.h"
#include "platform/ui/Format.h"

namespace articles {

namespace {

bool notNumber(const QString& text) { return !text.isEmpty() && !core::ReadAmount(text); }

db::Value numberOrNull(const QString& text)
{
    if (text.isEmpty())
        return db::Value::null();
    const auto v = core::ReadAmount(text);
    return v ? db::Value(*v) : db::Value::null();
}

double numberOr(const QString& text, double fallback)
{
    if (text.isEmpty())
        return fallback;
    return core::ReadAmount(text).value_or(fallback);
}

db::Value idOrNull(const db::Value& v)
{
    if (v.isNullOrEmpty() || !core::Check_Long(v))
        return db::Value::null();
    return db::Value(v.toLong());
}

bool hasLetterOrDigit(const QString& text) { return !core::StrippedOmschrijving(text).isEmpty(); }

db::Value dateOrNull(const QString& text)
{
    if (!hasLetterOrDigit(text))
        return db::Value::null();
    return db::Value(ReadDate(text));
}

bool sameNumber(const db::Value& stored, const QString& shown)
{
    const double s = stored.isNullOrEmpty() ? 0 : stored.toDouble();
    return s == numberOr(shown, 0);
}

bool sameDate(const db::Value& stored, const QString& shown)
{
    const QDate s = stored.isNullOrEmpty() ? QDate() : stored.toDate();
    return s == (hasLetterOrDigit(shown) ? ReadDate(shown) : QDate());
}

void logRow(db::Connection& c, int module, int actie, qint64 artikelsID, const QString& code, const QDate& datum, double voorraad)
{
    c.execute(QStringLiteral("INSERT INTO LogboekVoorraad (ModulesID, ActiesID, ArtikelsID, Artikelcode, Datum, Voorraad) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {module, actie, artikelsID, code, db::Value(datum), voorraad});
}

void writeDescription(db::Connection& c, const db::Value& omschrijvingenID, qint64 artikelsID, qint32 talenID, const QString& text)
{
    const QString stripped = core::StrippedOmschrijving(text);
    if (!omschrijvingenID.isNullOrEmpty()
        && c.execute(QStringLiteral("UPDATE ArtikelsOmschrijvingen SET Omschrijving = ?, StrippedOmschrijving = ? "
                                    "WHERE ArtikelsOmschrijvingenID = ?"),
                     {text, stripped, omschrijvingenID.toLong()}) > 0)
        return;
    c.execute(QStringLiteral("INSERT INTO ArtikelsOmschrijvingen (ArtikelsID, TalenID, Omschrijving, StrippedOmschrijving) "
                             "VALUES (?, ?, ?, ?)"),
              {artikelsID, talenID, text, stripped});
}

} // namespace

QDate ReadDate(const QString& text) { return core::ToDate(db::Value(text)); }

QStringList CheckArtikel(const ArtikelInvoer& in)
{
    QStringList out;
    QString code = in.artikelcode;
    if (!core::Check_Text(code))
        out << QStringLiteral("Vul artikelcode in");
    const std::pair<const QString*, const char*> numbers[] = {
        {&in.aankoopprijs, "Aankoopprijs : numerisch"},
        {&in.verkoopprijs, "Verkoopprijs : numerisch"},
        {&in.winst, "Winst : numerisch"},
        {&in.voorraad, "Voorrraad : numerisch"},
        {&in.minimumVoorraad, "Minimum voorrraad : numerisch"},
        {&in.voorraadwaarde, "Voorrraadwaarde : numerisch"},
        {&in.bestelhoeveelheid, "Bestelhoeveelheid : numerisch"},
    };
    for (const auto& [text, message] : numbers)
        if (notNumber(*text))
            out << QString::fromUtf8(message);
    if (hasLetterOrDigit(in.datum) && !ReadDate(in.datum).isValid())
        out << QStringLiteral("Datum niet correct");
    const std::pair<const QString*, const char*> more[] = {
        {&in.verpakkingsaantal, "Verpakking : numerisch"},
        {&in.gewicht, "Gewicht : numerisch"},
        {&in.transit, "Transit : numerisch"},
        {&in.recupel, "Recupel : numerisch"},
        {&in.startkost, "Startkost : numerisch"},
        {&in.cumul, "Teller : numerisch"},
    };
    for (const auto& [text, message] : more)
        if (notNumber(*text))
            out << QString::fromUtf8(message);
    if (!in.status.isEmpty() && !core::ReadWholeNumber(in.status))
        out << QStringLiteral("Status : numerisch");
    return out;
}

qint32 SaveArtikel(db::Connection& c, const ArtikelInvoer& in, const QVector<Vertaling>& vertalingen, const ArtikelOpslag& how)
{
    db::Transaction t(c);
    // The deletes of these codes judge the articles naming them: each stays until this commits.
    const struct {
        const char* table;
        db::Value id;
        const char* what;
    } named[] = {{"Magazijnen", in.magazijnenID, "Het magazijn"},
                 {"ArtikelsGroepen", in.artikelsGroepenID, "De artikelgroep"},
                 {"ArtikelsEenheden", in.artikelsEenhedenID, "De eenheid"},
                 {"Leveranciers", in.leveranciersID, "De leverancier"},
                 {"Quantumkortingen", how.quantumkortingenMode == 0 ? in.quantumkortingenID : db::Value(), "De quantumkorting"}};
    for (const auto& n : named)
        db::requireReferenced(c, QString::fromLatin1(n.table), QString::fromLatin1(n.table) + QStringLiteral("ID"), n.id,
                              QString::fromLatin1(n.what));

    QStringList columns;
    db::Params values;
    auto set = [&](const char* column, const db::Value& v) {
        columns << QString::fromLatin1(column);
        values << v;
    };
    set("Artikelcode", in.artikelcode);
    set("StrippedArtikelcode", in.artikelcode.toUpper());
    set("RekeningenID", idOrNull(in.rekeningenID));
    set("ArtikelsEenhedenID", idOrNull(in.artikelsEenhedenID));
    set("ArtikelsGroepenID", idOrNull(in.artikelsGroepenID));
    set("Aankoopprijs", numberOrNull(in.aankoopprijs));
    set("Winst", numberOrNull(in.winst));
    set("Verkoopprijs", numberOrNull(in.verkoopprijs));
    set("BTWcodes_VerkoopID", idOrNull(in.btwcodesVerkoopID));
    set("Info", in.info);
    set("LinkedArtikelsID", idOrNull(in.linkedArtikelsID));
    set("Cumul", numberOr(in.cumul, 1));
    set("MinimumVoorraad", numberOr(in.minimumVoorraad, 0));
    set("Bestelhoeveelheid", numberOrNull(in.bestelhoeveelheid));
    set("LeveranciersID", idOrNull(in.leveranciersID));
    set("BestelcodeLeverancier", in.bestelcodeLeverancier);
    set("Verpakkingsaantal", numberOrNull(in.verpakkingsaantal));
    set("MagazijnenID", idOrNull(in.magazijnenID));
    set("Gewicht", numberOrNull(in.gewicht));
    set("Transit", numberOrNull(in.transit));
    set("Goederencode", in.goederencode);
    set("Recupel", numberOrNull(in.recupel));
    if (!in.artikelsGrandGroupsID.isNullOrEmpty())
        set("ArtikelsGrandGroupsID", idOrNull(in.artikelsGrandGroupsID));
    if (how.quantumkortingenMode == 0)
        set("QuantumkortingenID", idOrNull(in.quantumkortingenID));
    set("Startkost", numberOr(in.startkost, 0));
    set("Status", in.status.isEmpty() ? db::Value::null() : db::Value(qint64(core::ReadWholeNumber(in.status).value_or(0))));

    const double newStock = numberOr(in.voorraad, 0);
    qint64 id = how.artikelsID;
    bool logStock = true;
    if (how.nieuw) {
        set("Voorraad", newStock);
        set("Voorraadwaarde", numberOr(in.voorraadwaarde, 0));
        set("Datum", dateOrNull(in.datum));
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        c.execute(QStringLiteral("INSERT INTO Artikels (%1) VALUES (%2)").arg(columns.join(", "), marks.join(", ")), values);
        id = c.lastInsertId();
    } else {
        // Bookings move the stock too: the stored stock is judged under the article's lock, which
        // its delete takes as well, so no log row is written for an article deleted meanwhile.
        db::requireReferenced(c, QStringLiteral("Artikels"), QStringLiteral("ArtikelsID"), id, QStringLiteral("Het artikel"),
                              db::RowLock::Write);
        db::Recordset stored = c.query(QStringLiteral("SELECT Voorraad, Voorraadwaarde, Datum FROM Artikels WHERE ArtikelsID = ?"), {id});
        if (stored.eof())
            throw db::Error(db::err::RowNotFound, QStringLiteral("Artikel niet gevonden"));
        const db::Value storedStock = stored.value("Voorraad");
        const bool stockEdited = in.voorraad != how.shown.voorraad;
        const bool valueEdited = in.voorraadwaarde != how.shown.voorraadwaarde;
        const bool dateEdited = in.datum != how.shown.datum;
        const bool storedMoved = !sameNumber(storedStock, how.shown.voorraad)
            || !sameNumber(stored.value("Voorraadwaarde"), how.shown.voorraadwaarde)
            || !sameDate(stored.value("Datum"), how.shown.datum);
        if ((stockEdited || valueEdited || dateEdited) && storedMoved)
            throw db::Error(StockChangedError,
                            QStringLiteral("De voorraad werd intussen gewijzigd: opgeslagen voorraad %1")
                                .arg(core::NumberText(storedStock.isNullOrEmpty() ? 0 : storedStock.toDouble())));
        if (stockEdited)
            set("Voorraad", newStock);
        if (valueEdited)
            set("Voorraadwaarde", numberOr(in.voorraadwaarde, 0));
        if (dateEdited)
            set("Datum", dateOrNull(in.datum));
        logStock = stockEdited && newStock != (storedStock.isNullOrEmpty() ? 0 : storedStock.toDouble());
        QStringList assigns;
        for (const QString& col : columns)
            assigns << col + QStringLiteral(" = ?");
        values << id;
        c.execute(QStringLiteral("UPDATE Artikels SET %1 WHERE ArtikelsID = ?").arg(assigns.join(", ")), values);
    }

    writeDescription(c, how.nieuw ? db::Value::null() : how.omschrijvingenID, id, 1, in.omschrijving);
    for (const Vertaling& v : vertalingen) {
        if (v.omschrijving.isNullOrEmpty() || !hasLetterOrDigit(v.omschrijving.toString()))
            continue;
        writeDescription(c, v.artikelsOmschrijvingenID, id, v.talenID, v.omschrijving.toString());
    }

    if (how.nieuw || logStock)
        logRow(c, 2, how.nieuw ? 1 : 2, id, in.artikelcode, how.werkdatum, newStock);
    if (how.nieuw)
        logRow(c, 1, 1, id, in.artikelcode, how.werkdatum, newStock);
    t.commit();
    return qint32(id);
}

namespace {

// Rows of a table that name the article, as a question or a refusal counts them.
struct Rows {
    const char* table;
    const char* one;
    const char* many;
    const char* where = "ArtikelsID = ?";
};

// What the article's delete takes along: rows that belong to the article alone.
constexpr Rows kAlong[] = {{"ArtikelsQuantumPrijzen", "quantumprijs", "quantumprijzen"},
                           {"KortingsTabel", "korting per kortingsgroep", "kortingen per kortingsgroep"}};

// What names the article with something of its own: the delete is refused while any does.
constexpr Rows kUses[] = {
    {"KlantenArtikels", "nettoprijs van een klant", "nettoprijzen van klanten"},
    {"InkoopboekHistoriek", "lijn van de aankoophistoriek", "lijnen van de aankoophistoriek"},
    {"Artikels", "gekoppeld artikel", "gekoppelde artikels", "LinkedArtikelsID = ? AND ArtikelsID <> ?"},
    // Written by the invoicing module that shares the dossier.
    {"FacturatieDetail", "factuurlijn", "factuurlijnen"},
    {"OrdersDetail", "orderlijn", "orderlijnen"},
    {"LeveranciersBestellingenDetail", "bestellijn bij een leverancier", "bestellijnen bij leveranciers"},
    {"Inventaris", "inventarisregel", "inventarisregels"},
};

// "2 nettoprijzen van klanten"; empty when there are none.
QString counted(db::Connection& c, const Rows& r, qint32 id)
{
    const QString where = QString::fromLatin1(r.where);
    db::Params p;
    for (int i = where.count(QLatin1Char('?')); i > 0; --i)
        p << id;
    const qint64 n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(r.table), where), p).toLong();
    if (n == 0)
        return {};
    return n == 1 ? QStringLiteral("1 ") + QString::fromUtf8(r.one) : QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(r.many));
}

} // namespace

QString DeleteArtikelQuestion(db::Connection& c, qint32 id)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Artikelcode, Voorraad FROM Artikels WHERE ArtikelsID = ?"), {id});
    if (rs.eof())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Artikel niet gevonden"));
    db::Recordset omschrijvingen =
        c.query(QStringLiteral("SELECT Omschrijving FROM ArtikelsOmschrijvingen WHERE ArtikelsID = ? ORDER BY TalenID, ArtikelsOmschrijvingenID"),
                {id});
    const QString eerste = omschrijvingen.eof() ? QString() : omschrijvingen.value(0).toString().trimmed();
    const qint64 n = omschrijvingen.eof() ? 0 : omschrijvingen.recordCount();
    QString mee = core::CountText(n, QStringLiteral("omschrijving"), QStringLiteral("omschrijvingen"));
    for (const Rows& a : kAlong)
        if (const QString k = counted(c, a, id); !k.isEmpty())
            mee += QStringLiteral(", ") + k;
    return QStringLiteral("Artikel %1 (%2voorraad %3) wordt verwijderd, %4.\r\nDoorgaan (Uitvoeren)")
        .arg(rs.value(0).toString().trimmed(), eerste.isEmpty() ? QString() : eerste + QStringLiteral(", "),
             ui::formatNumberPlain(rs.value(1).toDouble()), mee);
}

QString ArtikelInGebruik(db::Connection& c, qint32 artikelsID)
{
    QStringList uses;
    for (const Rows& u : kUses)
        if (const QString k = counted(c, u, artikelsID); !k.isEmpty())
            uses << k;
    if (uses.isEmpty())
        return {};
    const QString code = c.scalar(QStringLiteral("SELECT Artikelcode FROM Artikels WHERE ArtikelsID = ?"), {artikelsID}).toString().trimmed();
    const QString last = uses.takeLast();
    return QStringLiteral("In gebruik: kan niet verwijderd worden. Artikel %1 wordt nog gebruikt door %2.")
        .arg(code, uses.isEmpty() ? last : uses.join(QStringLiteral(", ")) + QStringLiteral(" en ") + last);
}

QString DeleteArtikel(db::Connection& c, qint32 artikelsID, const QString& artikelcode, const QDate& werkdatum)
{
    QString refusal;
    // The saves that name the article hold its row, so what names it is judged under its lock.
    db::deleteUnlessInUse(
        c, QStringLiteral("Artikels"), QStringLiteral("ArtikelsID"), artikelsID,
        [&](db::Connection& own) {
            refusal = ArtikelInGebruik(own, artikelsID);
            return !refusal.isEmpty();
        },
        [&](db::Connection& own) {
            const db::Value stock = own.scalar(QStringLiteral("SELECT Voorraad FROM Artikels WHERE ArtikelsID = ?"), {artikelsID});
            own.execute(QStringLiteral("DELETE FROM ArtikelsOmschrijvingen WHERE ArtikelsID = ?"), {artikelsID});
            for (const Rows& a : kAlong)
                own.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(a.table), QLatin1String(a.where)), {artikelsID});
            if (own.execute(QStringLiteral("DELETE FROM Artikels WHERE ArtikelsID = ?"), {artikelsID}) == 0)
                throw db::Error(db::err::RowNotFound, QStringLiteral("Artikel niet gevonden"));
            logRow(own, 2, 3, artikelsID, artikelcode, werkdatum, stock.isNullOrEmpty() ? 0 : stock.toDouble());
        });
    return refusal;
}

} // namespace articles
