/*
 * Runs the same checks of saving, deleting, listing and pricing articles against whatever Dossier
 * the caller opens, so one body serves several engines. Input goes in as the text a user types, is
 * stored through the articles functions, and is then read back from the tables and the stock log.
 * A change also carries the values that were on screen, which lets a save tell a typed change from
 * a stored one. The log checks compare against core::g.gdteDatum, so the bodies hand that same
 * date to saves and deletes. Bodies that compare whole lists need a dossier without other
 * described articles.
 */
#pragma once
// Save, delete and list bodies that run on each engine.
#include "articles/tests/articles_support.h"

#include "articles/ArtikelData.h"
#include "articles/ArtikelLijst.h"
#include "articles/ArtikelStore.h"
#include "articles/Prices.h"

namespace arttest {

// Fills the code, description and stock and sets status and cumul to 1. The other fields keep
// their defaults, so a test sets just what it is about.
inline articles::ArtikelInvoer invoer(const QString& code, const QString& oms, const QString& voorraad)
{
    articles::ArtikelInvoer in;
    in.artikelcode = code;
    in.omschrijving = oms;
    in.voorraad = voorraad;
    in.status = QStringLiteral("1");
    in.cumul = QStringLiteral("1");
    return in;
}

// The date is left out because logRows checks it while reading. The defaulted comparison is exact
// on the double, which holds here because the stocks logged are small whole numbers.
struct LogRow {
    qint64 module, actie;
    QString code;
    double voorraad;
    bool operator==(const LogRow&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LogRow. A failed comparison then shows 2/2 V1 6 instead of raw bytes.
inline void PrintTo(const LogRow& r, std::ostream* os)
{
    *os << r.module << "/" << r.actie << " " << r.code.toStdString() << " " << r.voorraad;
}

// Reads over a connection of its own rather than the one that did the save. Ordering by the log's
// key gives the rows in the order they were written, which the expected vectors rely on.
inline std::vector<LogRow> logRows(Dossier& d, qint64 artikelsID)
{
    db::Connection c = d.connect();
    db::Recordset rs = c.query(QStringLiteral("SELECT ModulesID, ActiesID, Artikelcode, Voorraad, Datum FROM LogboekVoorraad "
                                              "WHERE ArtikelsID = ? ORDER BY LogboekVoorraadID"),
                               {artikelsID});
    std::vector<LogRow> out;
    for (; !rs.eof(); rs.moveNext()) {
        // Holds for every row read, so a save or delete given another date than the global one
        // fails here, even in a test that looks only at stocks.
        EXPECT_EQ(rs.value("Datum").toDate(), core::g.gdteDatum);
        out.push_back({rs.value("ModulesID").toLong(), rs.value("ActiesID").toLong(), rs.value("Artikelcode").toString(),
                       rs.value("Voorraad").toDouble()});
    }
    return out;
}

// Describes a change to a stored article. The caller passes the input as it was before editing;
// passing the edited one would make a typed stock look untouched.
inline articles::ArtikelOpslag existing(Dossier& d, qint64 id, const articles::ArtikelInvoer& shown)
{
    articles::ArtikelOpslag how;
    how.nieuw = false;
    how.artikelsID = qint32(id);
    // Language 1 is the base language, whose description is saved with the article itself. The
    // query needs ArtikelsOmschrijvingen under its own name, so this helper can't be used while
    // that table is renamed.
    how.omschrijvingenID = d.scalar(QStringLiteral("SELECT ArtikelsOmschrijvingenID FROM ArtikelsOmschrijvingen "
                                                   "WHERE ArtikelsID = ? AND TalenID = 1"), {id});
    how.werkdatum = core::g.gdteDatum;
    // Kept as text, as shown: the stock, its value and its date are what a save compares with the
    // input to see what the user touched.
    how.shown = {shown.voorraad, shown.voorraadwaarde, shown.datum};
    return how;
}

// Log rows of a creation, a change of stock 5 to 7, an unchanged save and a delete of an
// article whose stock is Null; the stored columns of the first save.
inline void saveAndDeleteLog(Dossier& d)
{
    SCOPED_TRACE(d.engine());
    d.languages({{2, "Frans"}, {3, "Engels"}});
    db::Connection c = d.connect();
    // The trailing space is deliberate input: the code is stored with it, and the stripped code is
    // expected to be upper case with hyphen and space still there.
    articles::ArtikelInvoer in = invoer(QStringLiteral("ab-12 "), QStringLiteral("Crème 4,5 mm"), QStringLiteral("5"));
    // One price has a decimal comma and the other a point; both must be stored as 12.5.
    in.aankoopprijs = QStringLiteral("12,5");
    in.verkoopprijs = QStringLiteral("12.5");
    in.transit = QString();
    // Clears the 1 that invoer filled in, so the 1 expected in the stored row has to come from the
    // save. The emptied transit, by contrast, is stored as Null.
    in.cumul = QString();
    // Read day first: the stored month is 3, not 1.
    in.datum = QStringLiteral("01-03-2026");
    articles::ArtikelOpslag nieuw;
    nieuw.werkdatum = core::g.gdteDatum;
    // Each translation is a language, the key of its stored row and the text. A Null key stands
    // for a translation that has no row yet.
    const qint32 id = articles::SaveArtikel(c, in, {{2, db::Value::null(), QStringLiteral("Crème FR")},
                                                    {3, db::Value::null(), QStringLiteral("--")}}, nieuw);
    db::Recordset row = c.query(QStringLiteral("SELECT * FROM Artikels WHERE ArtikelsID = ?"), {id});
    EXPECT_EQ(row.value("Artikelcode").toString(), "ab-12 ");
    EXPECT_EQ(row.value("StrippedArtikelcode").toString(), "AB-12 ");
    EXPECT_EQ(row.value("Aankoopprijs").toDouble(), 12.5);
    EXPECT_EQ(row.value("Verkoopprijs").toDouble(), 12.5);
    EXPECT_TRUE(row.value("Transit").isNull());
    // No margin was typed, and the save leaves it Null although both prices are there to work one
    // out from.
    EXPECT_TRUE(row.value("Winst").isNull());
    EXPECT_EQ(row.value("Cumul").toDouble(), 1);
    EXPECT_EQ(row.value("Status").toLong(), 1);
    EXPECT_EQ(row.value("Datum").toDate(), QDate(2026, 3, 1));
    // The stripped description drops the space, the comma and also the accented letter, which
    // isn't turned into a plain E: Crème 4,5 mm gives CRME45MM.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT StrippedOmschrijving FROM ArtikelsOmschrijvingen WHERE ArtikelsID = ? AND TalenID = 1"),
                       {id}).toString(), "CRME45MM");
    // punctuation only is no translation
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM ArtikelsOmschrijvingen WHERE ArtikelsID = ?"), {id}), 2);
    // A creation writes two log rows, module 2 before module 1, both with action 1 and the opening
    // stock of 5.
    EXPECT_EQ(logRows(d, id), (std::vector<LogRow>{{2, 1, "ab-12 ", 5}, {1, 1, "ab-12 ", 5}}));

    // Copied before the stock is edited, so the save sees 5 as shown and 7 as typed and logs
    // action 2 with the new stock.
    articles::ArtikelInvoer shown = in;
    in.voorraad = QStringLiteral("7");
    articles::SaveArtikel(c, in, {}, existing(d, id, shown));
    // Moves the shown values up to what was just saved. The next save then differs in the info
    // text alone and must add no log row.
    shown = in;
    in.info = QStringLiteral("alleen info");
    articles::SaveArtikel(c, in, {}, existing(d, id, shown));
    EXPECT_EQ(logRows(d, id), (std::vector<LogRow>{{2, 1, "ab-12 ", 5}, {1, 1, "ab-12 ", 5}, {2, 2, "ab-12 ", 7}}));

    // the question names the code, the base language's description, the stock and how many descriptions go
    EXPECT_EQ(articles::DeleteArtikelQuestion(c, id),
              QStringLiteral("Artikel ab-12 (Crème 4,5 mm, voorraad 7) wordt verwijderd, met 2 omschrijvingen.\r\nDoorgaan (Uitvoeren)"));
    // Written straight to the table, past the save, so the Null itself adds nothing to the log.
    d.exec(QStringLiteral("UPDATE Artikels SET Voorraad = NULL WHERE ArtikelsID = ?"), {id});
    articles::DeleteArtikel(c, id, QStringLiteral("ab-12 "), core::g.gdteDatum);
    // Action 3 is the delete, and a Null stock reads back as 0. The log rows outlive the article,
    // so they can still be found by its key.
    EXPECT_EQ(logRows(d, id).back(), (LogRow{2, 3, "ab-12 ", 0}));
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM Artikels WHERE ArtikelsID = ?"), {id}), 0);
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM ArtikelsOmschrijvingen WHERE ArtikelsID = ?"), {id}), 0);
}

// What names an article with something of its own stops its delete, named in the refusal; its
// descriptions, quantity prices and discount rows go with it, as the question says.
inline void deleteCountsWhatUsesTheArticle(Dossier& d)
{
    SCOPED_TRACE(d.engine());
    d.languages({{2, "Frans"}});
    db::Connection c = d.connect();
    // The fourth argument names the extra columns that the values in braces fill, here a stock of
    // 4.
    const qint64 art = d.article(QStringLiteral("U1"), QStringLiteral("Bout"), {4.0}, QStringLiteral("Voorraad"));
    d.description(c, art, 2, QStringLiteral("Boulon"));
    const qint64 groep = d.insert(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('KU', 'Groep')"));
    const qint64 code = d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('QU', 'Schaal')"));
    const qint64 step = d.insert(QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenID, Aantal, Korting) VALUES (?, 10, 0)"),
                                 {code});
    // The quantity price hangs on a discount group and on a step of a quantity scale, which is why
    // those rows are inserted first.
    d.exec(QStringLiteral("INSERT INTO ArtikelsQuantumPrijzen (ArtikelsID, KortingsgroepenID, QuantumkortingenTabelID, Verkoopprijs) "
                          "VALUES (?, ?, ?, 3.5)"),
           {art, groep, step});
    d.exec(QStringLiteral("INSERT INTO KortingsTabel (KortingsgroepenID, ArtikelsID) VALUES (?, ?)"), {groep, art});
    // Two customers, so that the last case can give the article two net prices and check the
    // plural.
    const qint64 klant = d.insert(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Status) VALUES (8100, 'Gebruiker', 1)"));
    const qint64 klant2 = d.insert(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Status) VALUES (8101, 'Tweede', 1)"));
    const qint64 other = d.article(QStringLiteral("U2"), QStringLiteral("Moer"));
    // Kinds that go with the article are listed with their counts, singular at 1. The question in
    // saveAndDeleteLog shows that a kind with no rows is left out.
    EXPECT_EQ(articles::DeleteArtikelQuestion(c, qint32(art)),
              QStringLiteral("Artikel U1 (Bout, voorraad 4) wordt verwijderd, met 2 omschrijvingen, 1 quantumprijs, "
                             "1 korting per kortingsgroep.\r\nDoorgaan (Uitvoeren)"));

    // One way for an article to be in use: the statements that bring it about and the words the
    // refusal must use for it.
    struct Use {
        const char* what;
        QStringList sql;                    // each with the article's key
        const char* named;
    };
    // arg fills in the customer at %1 and leaves the question mark for the article's key, which is
    // bound when the statement runs.
    const QString klanten = QStringLiteral("INSERT INTO KlantenArtikels (KlantenID, ArtikelsID, Verkoopprijs) VALUES (%1, ?, 2)");
    // The single uses check the wording for a count of 1. The last case has two net prices and one
    // history line, so it checks the plural and the joining of two kinds with "en".
    const Use uses[] = {
        {"net price", {klanten.arg(klant)}, "1 nettoprijs van een klant"},
        {"purchase history", {"INSERT INTO InkoopboekHistoriek (ArtikelsID, Aantal) VALUES (?, 3)"}, "1 lijn van de aankoophistoriek"},
        {"linked article", {QStringLiteral("UPDATE Artikels SET LinkedArtikelsID = ? WHERE ArtikelsID = %1").arg(other)}, "1 gekoppeld artikel"},
        {"invoice line", {"INSERT INTO FacturatieDetail (ArtikelsID) VALUES (?)"}, "1 factuurlijn"},
        {"order line", {"INSERT INTO OrdersDetail (ArtikelsID) VALUES (?)"}, "1 orderlijn"},
        {"supplier order", {"INSERT INTO LeveranciersBestellingenDetail (ArtikelsID, Aantal) VALUES (?, 1)"}, "1 bestellijn bij een leverancier"},
        {"inventory", {"INSERT INTO Inventaris (ArtikelsID, Aantal) VALUES (?, 1)"}, "1 inventarisregel"},
        {"two kinds", {klanten.arg(klant), klanten.arg(klant2), "INSERT INTO InkoopboekHistoriek (ArtikelsID, Aantal) VALUES (?, 3)"},
         "2 nettoprijzen van klanten en 1 lijn van de aankoophistoriek"},
    };
    // Empties the tables whole and unlinks all articles. The quantity prices and discount rows are
    // left alone, as the final delete has to find them.
    auto clear = [&] {
        for (const char* t : {"KlantenArtikels", "InkoopboekHistoriek", "FacturatieDetail", "OrdersDetail", "LeveranciersBestellingenDetail",
                              "Inventaris"})
            d.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        d.exec(QStringLiteral("UPDATE Artikels SET LinkedArtikelsID = NULL"));
    };
    // Also run before the first case, so that rows already in these tables can't add to a count.
    clear();
    for (const Use& u : uses) {
        SCOPED_TRACE(u.what);
        for (const QString& sql : u.sql)
            d.exec(sql, {art});
        const QString refusal =
            QStringLiteral("In gebruik: kan niet verwijderd worden. Artikel U1 wordt nog gebruikt door %1.").arg(QString::fromUtf8(u.named));
        // The check on its own and the delete must give the same sentence. A refused delete
        // returns it rather than throwing.
        EXPECT_EQ(articles::ArtikelInGebruik(c, qint32(art)), refusal);
        EXPECT_EQ(articles::DeleteArtikel(c, qint32(art), QStringLiteral("U1"), core::g.gdteDatum), refusal);
        // A refusal must come before anything is removed: both descriptions and the quantity price
        // are still there and nothing is logged.
        EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM ArtikelsOmschrijvingen WHERE ArtikelsID = ?"), {art}), 2);
        EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM ArtikelsQuantumPrijzen WHERE ArtikelsID = ?"), {art}), 1);
        EXPECT_TRUE(logRows(d, art).empty());
        // Without this the uses would pile up, the next refusal would name too much, and the
        // delete after the loop would be refused.
        clear();
    }
    // an article linked to itself is no use of it
    d.exec(QStringLiteral("UPDATE Artikels SET LinkedArtikelsID = ? WHERE ArtikelsID = ?"), {art, art});
    // An empty result means the delete went through.
    EXPECT_EQ(articles::DeleteArtikel(c, qint32(art), QStringLiteral("U1"), core::g.gdteDatum), QString());
    for (const char* t : {"Artikels", "ArtikelsOmschrijvingen", "ArtikelsQuantumPrijzen", "KortingsTabel"})
        EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ArtikelsID = ?").arg(QString::fromLatin1(t)), {art}), 0) << t;
    // A single row, with the stock of 4 at the moment of the delete: none of the refused attempts
    // left a trace.
    EXPECT_EQ(logRows(d, art), (std::vector<LogRow>{{2, 3, "U1", 4}}));
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM Artikels WHERE ArtikelsID = ?"), {other}), 1);
}

// A failure at any step of a save or a delete leaves the tables as they were: each step's
// table is taken away in turn so that the write there fails.
inline void failuresLeaveNothing(Dossier& d)
{
    SCOPED_TRACE(d.engine());
    const qint64 kept = d.article(QStringLiteral("K1"), QStringLiteral("Blijft"), {3.0}, QStringLiteral("Voorraad"));
    // The sum of the stocks is there for the failed change: going from 3 to 9 leaves the three row
    // counts as they were. The tables must bear their own names whenever this is called.
    auto snapshot = [&] {
        return std::vector<qint64>{d.count(QStringLiteral("SELECT COUNT(*) FROM Artikels")),
                                   d.count(QStringLiteral("SELECT COUNT(*) FROM ArtikelsOmschrijvingen")),
                                   d.count(QStringLiteral("SELECT COUNT(*) FROM LogboekVoorraad")),
                                   d.count(QStringLiteral("SELECT SUM(Voorraad) FROM Artikels"))};
    };
    for (const char* gone : {"ArtikelsOmschrijvingen", "LogboekVoorraad"}) {
        SCOPED_TRACE(gone);
        const auto before = snapshot();
        // The setting below belongs to a connection, so the renames and the failing writes all run
        // on this one.
        db::Connection c = d.connect();
        // the file engine checks every view on a rename unless told to leave them
        if (!c.dialect().isServer())
            c.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
        // A rename makes writes to the table fail but keeps its rows, so it can be put back intact
        // for the comparison.
        c.execute(QStringLiteral("ALTER TABLE %1 RENAME TO Weg").arg(QString::fromLatin1(gone)));
        articles::ArtikelInvoer in = invoer(QStringLiteral("N1"), QStringLiteral("Nieuw"), QStringLiteral("4"));
        articles::ArtikelOpslag nieuw;
        nieuw.werkdatum = core::g.gdteDatum;
        // Whatever the save had written before reaching the renamed table must be undone, or the
        // article count would be one higher afterwards.
        EXPECT_THROW(articles::SaveArtikel(c, in, {}, nieuw), db::Error);
        articles::ArtikelInvoer old = invoer(QStringLiteral("K1"), QStringLiteral("Blijft"), QStringLiteral("3"));
        in = old;
        // The stock has to change: a save with the same stock writes no log row, as
        // saveAndDeleteLog shows, and would not fail when the log table is the one renamed.
        in.voorraad = QStringLiteral("9");
        // Filled in by hand, because existing() would query the descriptions table, which is
        // renamed in the first round.
        articles::ArtikelOpslag how;
        how.nieuw = false;
        how.artikelsID = qint32(kept);
        how.werkdatum = core::g.gdteDatum;
        how.shown = {old.voorraad, old.voorraadwaarde, old.datum};
        EXPECT_THROW(articles::SaveArtikel(c, in, {}, how), db::Error);
        EXPECT_THROW(articles::DeleteArtikel(c, qint32(kept), QStringLiteral("K1"), core::g.gdteDatum), db::Error);
        // Each failed call has to close its own transaction; otherwise the rename below would run
        // inside one left open.
        EXPECT_FALSE(c.inTransaction());
        // Must come before the snapshot, which reads this table, and before the next round, which
        // renames another to the same name.
        c.execute(QStringLiteral("ALTER TABLE Weg RENAME TO %1").arg(QString::fromLatin1(gone)));
        EXPECT_EQ(snapshot(), before);
    }
}

// A stock that a purchase changed after the article was shown: an untouched stock field keeps
// it; a stock field changed as well refuses the save, naming the stored stock.
inline void stockChangedMeanwhile(Dossier& d)
{
    SCOPED_TRACE(d.engine());
    const qint64 id = d.article(QStringLiteral("V1"), QStringLiteral("Voorraad"), {5.0, 50.0}, QStringLiteral("Voorraad, Voorraadwaarde"));
    // These texts must match the stored 5 and 50, since they stand for what the user had on screen
    // before the purchase.
    articles::ArtikelInvoer shown = invoer(QStringLiteral("V1"), QStringLiteral("Voorraad"), QStringLiteral("5"));
    shown.voorraadwaarde = QStringLiteral("50");
    // Plays the purchase. Written directly, it logs nothing, so the log checks below see the saves
    // alone.
    d.exec(QStringLiteral("UPDATE Artikels SET Voorraad = 8, Voorraadwaarde = 80 WHERE ArtikelsID = ?"), {id});
    db::Connection c = d.connect();

    // Stock and value still equal what was shown, so the save must keep the stored 8 and 80 and
    // write the info text alone, without a log row.
    articles::ArtikelInvoer in = shown;
    in.info = QStringLiteral("nieuwe info");
    articles::SaveArtikel(c, in, {}, existing(d, id, shown));
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Voorraad FROM Artikels WHERE ArtikelsID = ?"), {id}).toDouble(), 8);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Voorraadwaarde FROM Artikels WHERE ArtikelsID = ?"), {id}).toDouble(), 80);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Info FROM Artikels WHERE ArtikelsID = ?"), {id}).toString(), "nieuwe info");
    EXPECT_TRUE(logRows(d, id).empty());

    // Now three stocks differ: 5 shown, 6 typed and 8 stored. Writing the 6 would wipe out the
    // purchase, so the save is refused.
    in.voorraad = QStringLiteral("6");
    // Caught by hand instead of with EXPECT_THROW, because the error's number and its text are
    // both checked.
    try {
        articles::SaveArtikel(c, in, {}, existing(d, id, shown));
        ADD_FAILURE() << "saved over a changed stock";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), articles::StockChangedError);
        EXPECT_TRUE(e.description().contains(QStringLiteral("8"))) << e.description().toStdString();
    }
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Voorraad FROM Artikels WHERE ArtikelsID = ?"), {id}).toDouble(), 8);

    // shown again after the purchase, the change goes through and is logged
    shown.voorraad = QStringLiteral("8");
    shown.voorraadwaarde = QStringLiteral("80");
    // The input still held 50 from the first screen. Left so beside a shown 80, it would count as
    // a typed change of the stock value.
    in.voorraadwaarde = QStringLiteral("80");
    articles::SaveArtikel(c, in, {}, existing(d, id, shown));
    // One row in all, for the change to 6: neither the first save nor the refused one logged
    // anything.
    EXPECT_EQ(logRows(d, id), (std::vector<LogRow>{{2, 2, "V1", 6}}));
}

// Gives each row as code/language, for example AB1/1. It walks a clone, so the caller's recordset
// keeps its current row, which listShapes checks right after this call.
inline QStringList codes(db::Recordset rs)
{
    QStringList out;
    if (rs.recordCount() == 0)
        return out;
    db::Recordset r = rs.clone();
    for (r.moveFirst(); !r.eof(); r.moveNext())
        out << r.value("Artikelcode").toString() + QStringLiteral("/") + r.value("TalenID").toString();
    return out;
}

// The list's shapes: the whole list, the code and description ranges with their fallback,
// the group prefix, one article in language 2, and filters with bound values.
inline void listShapes(Dossier& d)
{
    SCOPED_TRACE(d.engine());
    d.languages({{2, "Frans"}});
    const qint64 grp = d.insert(QStringLiteral("INSERT INTO ArtikelsGroepen (Groep, Omschrijving) VALUES ('A1X', 'Groep A1')"));
    // The apostrophe in the info text is there for the last filter below, and the price of 12.5 is
    // shared with CD1.
    const qint64 bout = d.article(QStringLiteral("AB1"), QStringLiteral("Bout M8 verzinkt"), {grp, 12.5, QStringLiteral("Doos o'Neil")},
                                  QStringLiteral("ArtikelsGroepenID, Verkoopprijs, Info"));
    d.article(QStringLiteral("AB2"), QStringLiteral("Moer M8"), {grp, 3.0}, QStringLiteral("ArtikelsGroepenID, Verkoopprijs"));
    d.article(QStringLiteral("CD1"), QStringLiteral("Bout M10"), {12.5}, QStringLiteral("Verkoopprijs"));
    d.article(QStringLiteral("ZZ9"), QString());   // no base description: never listed
    {
        db::Connection c = d.connect();
        d.description(c, bout, 2, QStringLiteral("Boulon M8"));
    }
    db::Connection c = d.connect();
    // Order 1 sorts by code and 2 by description; the three texts are what the user typed to
    // narrow the list.
    struct Case {
        const char* name;
        int order;
        const char* code, *oms, *group;
        QStringList expected;
        QString current;                    // the row the reload stands on
    };
    // Code ab narrows the list, and the unmatched group A9 is then ignored. No code begins with B,
    // so the whole list comes back standing on the next code, CD1; X lies past all codes and
    // stands on the last. A group without match gives an empty list, with no fallback.
    // Descriptions compare stripped: bout-M8 becomes BOUTM8, which fits BOUTM8VERZINKT but not
    // BOUTM10, and BOUTM10 sorts before BOUTM8 because 1 comes before 8.
    const Case cases[] = {
        {"whole", 1, "", "", "", {"AB1/1", "AB2/1", "CD1/1"}, "AB1"},
        {"code range", 1, "ab", "", "A9", {"AB1/1", "AB2/1"}, "AB1"},
        {"code fallback", 1, "B", "", "", {"AB1/1", "AB2/1", "CD1/1"}, "CD1"},
        {"code past all", 1, "X", "", "", {"AB1/1", "AB2/1", "CD1/1"}, "CD1"},
        {"group prefix", 1, "", "", "a1", {"AB1/1", "AB2/1"}, "AB1"},
        {"group none", 1, "", "", "Q", {}, ""},
        {"description range", 2, "", "bout-M8", "", {"AB1/1"}, "AB1"},
        {"description order", 2, "", "", "", {"CD1/1", "AB1/1", "AB2/1"}, "CD1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new list for each case, since reload writes to the typed texts, as the check after the
        // loop shows.
        articles::ArtikelLijst l;
        l.sortering = k.order;
        l.partOfArtikelcode = QString::fromLatin1(k.code);
        l.partOfOmschrijving = QString::fromLatin1(k.oms);
        l.partOfArtikelGroep = QString::fromLatin1(k.group);
        db::Recordset rs = l.reload(c);
        EXPECT_EQ(codes(rs), k.expected);
        // An empty list has no current row to read.
        if (!k.current.isEmpty()) {
            EXPECT_EQ(rs.value("Artikelcode").toString(), k.current);
        }
    }
    articles::ArtikelLijst l;
    l.sortering = 2;
    l.partOfOmschrijving = QStringLiteral("bout-M8");
    l.reload(c);
    EXPECT_EQ(l.partOfOmschrijving, "BOUTM8");

    QString none1, none2;
    articles::ArtikelLijst one;
    db::Recordset two = one.open(c, 2, qint32(bout), none1, none2);
    // Asking for language 2 gives the translation first and the base description after it, so the
    // current row is the translated one.
    EXPECT_EQ(codes(two), QStringList({"AB1/2", "AB1/1"}));
    EXPECT_EQ(two.value("ArtikelsOmschrijvingenOmschrijving").toString(), "Boulon M8");
    EXPECT_EQ(two.fieldCount(), 52);

    using K = articles::ArtikelFilter::Kind;
    articles::ArtikelLijst f;
    // fromText gives an optional that is dereferenced unchecked here, so these texts have to be
    // valid for their kind.
    f.filters << *articles::ArtikelFilter::fromText(K::OmschrijvingContains, QStringLiteral("bout"))
              << *articles::ArtikelFilter::fromText(K::Verkoopprijs, QStringLiteral("12,50"));
    EXPECT_EQ(f.filters[1].value.toDouble(), 12.5);
    // Filters are combined with and: AB1 and CD1 contain bout, in any case, and cost 12.5, while
    // AB2 fails on both.
    EXPECT_EQ(codes(f.reload(c)), QStringList({"AB1/1", "CD1/1"}));
    f.filters << *articles::ArtikelFilter::fromText(K::InfoContains, QStringLiteral("o'nei"));
    EXPECT_EQ(codes(f.reload(c)), QStringList({"AB1/1"}));
    // A text that is no number yields no filter at all, rather than one on a price of 0.
    EXPECT_FALSE(articles::ArtikelFilter::fromText(K::Aankoopprijs, QStringLiteral("twaalf")));
}

// Translations (2, 4, then 3), the pick outputs with empty values, the copy source and the
// quantity still on order.
inline void windowData(Dossier& d)
{
    SCOPED_TRACE(d.engine());
    db::Connection c = d.connect();
    // Leaves just the base language, so that the three inserted below are exactly the others.
    c.execute(QStringLiteral("DELETE FROM Talen WHERE TalenID <> 1"));
    for (auto [id, naam] : {std::pair{2, "Frans"}, std::pair{3, "Engels"}, std::pair{4, "Duits"}})
        c.execute(QStringLiteral("INSERT INTO Talen (TalenID, Taal) VALUES (?, ?)"), {id, QString::fromLatin1(naam)});
    const qint64 art = d.article(QStringLiteral("T1"), QStringLiteral("Tafel"));
    // Stored as 4 and then 2 but expected back as 2 and then 4, so the result doesn't follow the
    // order of insertion.
    d.description(c, art, 4, QStringLiteral("Tisch"));
    d.description(c, art, 2, QStringLiteral("Table"));
    const QVector<articles::Taal> talen = articles::AndereTalen(c);
    ASSERT_EQ(talen.size(), 3);
    const auto rows = articles::LoadVertalingen(c, qint32(art), talen);
    // Asserted rather than expected, as the three rows are indexed below.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].talenID, 2);
    EXPECT_EQ(rows[0].omschrijving.toString(), "Table");
    EXPECT_EQ(rows[1].talenID, 4);
    EXPECT_EQ(rows[1].taal, "Duits");
    EXPECT_EQ(rows[2].talenID, 3);
    // A language without a translation still gets a row, with a Null key like the one
    // saveAndDeleteLog passes for a new translation.
    EXPECT_TRUE(rows[2].artikelsOmschrijvingenID.isNull());
    EXPECT_EQ(articles::LoadVertalingen(c, 0, talen).size(), 3);

    // the pick's outputs: empty values as the callers read them
    QString e1, e2;
    articles::ArtikelLijst l;
    db::Recordset row = l.open(c, 1, qint32(art), e1, e2);
    // The first row supplies the article's data and the second the description. Here both are the
    // same row; further down the French row goes second and changes the description alone.
    const articles::ArtikelKeuze k = articles::KeuzeFromRow(row, row);
    EXPECT_EQ(k.artikelsID, art);
    EXPECT_EQ(k.omschrijving, "Tafel");
    EXPECT_TRUE(k.btwcodesVerkoopID.isNull());
    EXPECT_TRUE(k.rekeningenID.isNull());
    EXPECT_EQ(k.rekeningnr, "");
    EXPECT_EQ(k.cumul, 1);
    EXPECT_FALSE(k.verkoopprijs.has_value());      // none, so a caller proposes no price of 0
    db::Recordset fr = l.open(c, 2, qint32(art), e1, e2);
    EXPECT_EQ(articles::KeuzeFromRow(row, fr).omschrijving, "Table");
    const qint64 bare = d.article(QStringLiteral("T2"), QStringLiteral("Stoel"));
    // This article has no text in language 3, so the row falls back on the base description.
    db::Recordset none = l.open(c, 3, qint32(bare), e1, e2);
    EXPECT_EQ(articles::KeuzeFromRow(none, none).omschrijving, "Stoel");

    // copy: the exact code, else the lowest code beginning with the text
    const qint64 t10 = d.article(QStringLiteral("T10"), QStringLiteral("Bank"));
    // T10 begins with T1 as well, but the exact code wins. For T alone the lowest of T1, T10 and
    // T2 is taken.
    EXPECT_EQ(articles::CopySource(c, QStringLiteral("T1")), qint32(art));
    EXPECT_EQ(articles::CopySource(c, QStringLiteral("T")), qint32(art));
    EXPECT_EQ(articles::CopySource(c, QStringLiteral("T10")), qint32(t10));
    EXPECT_EQ(articles::CopySource(c, QStringLiteral("X")), std::nullopt);

    // ordered quantity: lines of 10 and 5 with 4 delivered on the first
    EXPECT_EQ(articles::BesteldLeverancier(c, qint32(art)), std::nullopt);
    c.execute(QStringLiteral("INSERT INTO LeveranciersBestellingenMaster (Afgesloten) VALUES (?)"), {false});
    // Has to be read before the next insert on this connection, which replaces it.
    const qint64 open = c.lastInsertId();
    c.execute(QStringLiteral("INSERT INTO LeveranciersBestellingenMaster (Afgesloten) VALUES (?)"), {true});
    const qint64 closed = c.lastInsertId();
    c.execute(QStringLiteral("INSERT INTO LeveranciersBestellingenDetail (LeveranciersBestellingenMasterID, ArtikelsID, Aantal) VALUES (?, ?, 8)"),
              {closed, art});
    // The 8 on a closed order doesn't count, and with nothing on order the answer is no value
    // rather than 0.
    EXPECT_EQ(articles::BesteldLeverancier(c, qint32(art)), std::nullopt);
    c.execute(QStringLiteral("INSERT INTO LeveranciersBestellingenDetail (LeveranciersBestellingenMasterID, ArtikelsID, Aantal) VALUES (?, ?, 10)"),
              {open, art});
    const qint64 line = c.lastInsertId();
    c.execute(QStringLiteral("INSERT INTO LeveranciersBestellingenDetail (LeveranciersBestellingenMasterID, ArtikelsID, Aantal) VALUES (?, ?, 5)"),
              {open, art});
    EXPECT_EQ(articles::BesteldLeverancier(c, qint32(art)), 15.0);
    c.execute(QStringLiteral("INSERT INTO LeveranciersBestellingenLeveringen (LeveranciersBestellingenDetailID, Aantal) VALUES (?, 4)"), {line});
    // 10 and 5 ordered less the 4 delivered leaves 11.
    EXPECT_EQ(articles::BesteldLeverancier(c, qint32(art)), 11.0);
}

// Prices typed with VAT: the margin is taken from the price without VAT, at the article's rate
// as the dossier holds it today. A margin read from the price with VAT would be 51,25 and 38,02.
inline void marginOfPricesWithVat(Dossier& d)
{
    const qint64 code = d.insert(QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode, Voorkeur) VALUES ('ZV', 0)"));
    const qint64 rate = d.insert(QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (21)"));
    // Valid from yesterday, so the rate is in force on whatever day the test runs.
    d.exec(QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, Geldigheidsdatum) VALUES (?, ?, ?)"),
           {code, rate, db::Value(QDate::currentDate().addDays(-1))});
    const std::optional<double> r = articles::RateToday(QString::number(code));
    // Asserted because the rate is dereferenced in the loop.
    ASSERT_EQ(r, 21.0) << d.engine();
    struct Case {
        const char* name;
        articles::PriceSettings s;
        const char *aankoopprijs, *verkoopprijs, *winst, *label;
    };
    // 15,125 without 21% is 12,5, which is 25% above 10. 121 without VAT is 100, of which the 25
    // over the purchase price of 75 is 25%. The label shows at most two decimals, so 15,125
    // appears there as 15,12.
    const Case cases[] = {
        {"a mark-up on the purchase price", {1, 0, 0}, "10", "15,125", "25", "15,12"},
        {"a share of the sales price", {1, 1, 1}, "75", "121", "25", "121"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + d.engine());
        articles::PriceFields f;
        f.aankoopprijs = QString::fromLatin1(c.aankoopprijs);
        f.verkoopprijs = QString::fromLatin1(c.verkoopprijs);
        // Acts as if the user leaves the sales price field: margin and label are worked out from
        // it, while the typed price itself must stay as it was.
        articles::LeavePriceField(articles::PriceField::Verkoopprijs, f, c.s, *r);
        EXPECT_EQ(f.winst, QString::fromLatin1(c.winst));
        EXPECT_EQ(f.label, QString::fromLatin1(c.label));
        EXPECT_EQ(f.verkoopprijs, QString::fromLatin1(c.verkoopprijs));
    }
}

} // namespace arttest
