/*
 * Reads and writes the article lines kept with a purchase entry and moves the article stock along
 * with them. LoadHistoriek and FindArtikel supply lines and articles, with empty values turned
 * into null. To replace the lines of an entry, UpdateHistoriek comes first, taking the old
 * quantities out of stock and deleting the lines; AppendHistoriek then inserts the new ones and
 * adds theirs. Both go through AddToStock, on the connection of the posting session.
 */
#include "journals/registers/History.h"

#include "core/posting/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace registers {

namespace {

double orZero(const db::Value& v)
{
    return v.isNullOrEmpty() ? 0.0 : v.toDouble();
}

db::Value nullIfEmpty(const db::Value& v)
{
    return v.isNullOrEmpty() ? db::Value::null() : v;
}

} // namespace

double RegelTotaal(const db::Value& aantal, const db::Value& bedrag, const db::Value& korting, int decimals)
{
    // Empty operands count as 0, so a missing discount leaves the full price and a missing
    // quantity or price gives 0. With 3 pieces at 19.99 less 10 percent: 59.97 * 90 / 100 =
    // 53.973, which is 53.97 at two decimals.
    return db::roundHalfEven(orZero(aantal) * orZero(bedrag) * (100.0 - orZero(korting)) / 100.0, decimals);
}

bool LeegHistoriekLijn(const HistoriekLijn& l)
{
    // Only code and description decide: a line with just a quantity or an amount still counts as
    // empty, and AppendHistoriek drops it.
    return l.artikelcode.isEmpty() && (l.omschrijving.isNullOrEmpty() || l.omschrijving.toString().isEmpty());
}

std::optional<GevondenArtikel> FindArtikel(db::Connection& c, const QString& code)
{
    // The inner join means an article without a description in language 1 is not found at all.
    // Should several rows match, the first by StrippedArtikelcode is taken.
    db::Recordset rs = c.query(QStringLiteral("SELECT Artikels.ArtikelsID, Artikels.Artikelcode, ArtikelsOmschrijvingen.Omschrijving, "
                                              "Artikels.Aankoopprijs FROM Artikels INNER JOIN ArtikelsOmschrijvingen"
                                              " ON Artikels.ArtikelsID = ArtikelsOmschrijvingen.ArtikelsID"
                                              " WHERE Artikels.Artikelcode = ? AND ArtikelsOmschrijvingen.TalenID = 1"
                                              " ORDER BY Artikels.StrippedArtikelcode"),
                               {code});
    if (rs.eof())
        return std::nullopt;
    GevondenArtikel a;
    a.artikelsID = qint32(rs.value(0).toLong());
    a.artikelcode = rs.value(1).toString();
    a.omschrijving = rs.value(2).isNullOrEmpty() ? QString() : rs.value(2).toString();
    a.aankoopprijs = nullIfEmpty(rs.value(3));
    return a;
}

QVector<HistoriekLijn> LoadHistoriek(db::Connection& c, qint32 id)
{
    QVector<HistoriekLijn> out;
    // The left join keeps free lines that have a description but no article; they come back with
    // an empty code.
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT InkoopboekHistoriek.InkoopboekHistoriekID, InkoopboekHistoriek.ArtikelsID, Artikels.Artikelcode, "
        "InkoopboekHistoriek.Omschrijving, InkoopboekHistoriek.Aantal, InkoopboekHistoriek.Bedrag, "
        "InkoopboekHistoriek.Korting, InkoopboekHistoriek.Totaal"
        " FROM InkoopboekHistoriek LEFT JOIN Artikels ON InkoopboekHistoriek.ArtikelsID = Artikels.ArtikelsID"
        " WHERE InkoopboekHistoriek.InkoopboekMasterID = ? ORDER BY InkoopboekHistoriek.InkoopboekHistoriekID"),
        {id});
    for (; !rs.eof(); rs.moveNext()) {
        HistoriekLijn l;
        l.inkoopboekHistoriekID = rs.value(0);
        l.artikelsID = nullIfEmpty(rs.value(1));
        l.artikelcode = rs.value(2).isNullOrEmpty() ? QString() : rs.value(2).toString();
        l.omschrijving = nullIfEmpty(rs.value(3));
        l.aantal = nullIfEmpty(rs.value(4));
        l.bedrag = nullIfEmpty(rs.value(5));
        l.korting = nullIfEmpty(rs.value(6));
        l.totaal = nullIfEmpty(rs.value(7));
        out.push_back(l);
    }
    return out;
}

void AddToStock(engine::PostingSession& s, qint32 artikelsID, double q, const QDate& datum)
{
    s.step(steps::Voorraad);
    db::Connection& c = s.connection();
    // On a server the row stays locked from this read until the transaction ends, so another
    // workstation cannot change the stock between the read and the update and have its change
    // overwritten.
    const QString lock = s.dialect().isServer() ? QStringLiteral(" FOR UPDATE") : QString();
    db::Recordset rs = c.query(QStringLiteral("SELECT Voorraad, Aankoopprijs FROM Artikels WHERE ArtikelsID = ?") + lock, {artikelsID});
    if (rs.eof())
        return;
    const db::Value voorraad = rs.value(0);
    // Empty stock counts as 0. A stock of 10 with q = 5 and a purchase price of 2.50 becomes 15,
    // with a stock value of 37.50; without a price the stored value is left as it is.
    const double nieuw = voorraad.isNullOrEmpty() ? q : voorraad.toDouble() + q;
    const db::Value prijs = rs.value(1);
    if (prijs.isNullOrEmpty()) {
        c.execute(QStringLiteral("UPDATE Artikels SET Voorraad = ?, Datum = ? WHERE ArtikelsID = ?"),
                  {nieuw, db::Value(datum), artikelsID});
    } else {
        c.execute(QStringLiteral("UPDATE Artikels SET Voorraad = ?, Voorraadwaarde = ?, Datum = ? WHERE ArtikelsID = ?"),
                  {nieuw, db::roundHalfEven(nieuw * prijs.toDouble(), s.decimals()), db::Value(datum), artikelsID});
    }
}

void UpdateHistoriek(engine::PostingSession& s, qint32 id, const QDate& datum)
{
    db::Connection& c = s.connection();
    db::Recordset rs = c.query(QStringLiteral("SELECT ArtikelsID, Aantal FROM InkoopboekHistoriek WHERE InkoopboekMasterID = ? "
                                              "ORDER BY InkoopboekHistoriekID"),
                               {id});
    // The quantity goes in negated: a line of 5 pieces lowers the stock by 5. This has to happen
    // before the delete below, which removes the quantities it reads.
    for (; !rs.eof(); rs.moveNext())
        if (!rs.value(0).isNullOrEmpty() && !rs.value(1).isNullOrEmpty())
            AddToStock(s, qint32(rs.value(0).toLong()), -rs.value(1).toDouble(), datum);
    c.execute(QStringLiteral("DELETE FROM InkoopboekHistoriek WHERE InkoopboekMasterID = ?"), {id});
}

void AppendHistoriek(engine::PostingSession& s, qint32 id, QVector<HistoriekLijn>& lines, const QDate& datum)
{
    // This shortens the caller's own list, so afterwards it holds just the lines that were stored.
    lines.erase(std::remove_if(lines.begin(), lines.end(), LeegHistoriekLijn), lines.end());
    db::Connection& c = s.connection();
    for (const HistoriekLijn& l : lines) {
        // A total of 0 beside an empty price was never a total.
        const db::Value totaal = (l.bedrag.isNullOrEmpty() && !l.totaal.isNullOrEmpty() && l.totaal.toDouble() == 0.0)
                                     ? db::Value::null()
                                     : nullIfEmpty(l.totaal);
        // The total is stored as the line carries it and is not recalculated from quantity, price
        // and discount.
        c.execute(QStringLiteral("INSERT INTO InkoopboekHistoriek (InkoopboekMasterID, ArtikelsID, Omschrijving, Aantal, Bedrag, "
                                 "Korting, Totaal) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {id, nullIfEmpty(l.artikelsID), nullIfEmpty(l.omschrijving), nullIfEmpty(l.aantal), nullIfEmpty(l.bedrag),
                   nullIfEmpty(l.korting), totaal});
    }
    // Lines without an article or a quantity leave the stock alone. UpdateHistoriek skips by the
    // same test; if the two differed, undoing an entry would not bring the stock back to where it
    // was.
    for (const HistoriekLijn& l : lines)
        if (!l.artikelsID.isNullOrEmpty() && !l.aantal.isNullOrEmpty())
            AddToStock(s, qint32(l.artikelsID.toLong()), l.aantal.toDouble(), datum);
}

} // namespace registers
