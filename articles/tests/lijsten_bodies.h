/*
 * Builds a small set of articles in a dossier and checks the lists made from it, as rows of the
 * query and as printed text. lijstVarianten runs option sets through BuildLijstQuery and
 * LijstDefinitie and compares article codes and definition names; prijslijstTekst goes through
 * BuildLijst and compares lines of plain text. Both begin by constructing LijstFixture, which
 * clears and refills the tables, so they can follow each other on one dossier. The expected values
 * rest on the fixture's exact figures, so a change to an article there has to be carried through
 * to both.
 */
#pragma once
// The article lists on a small fixture, run on both engines.
#include "articles/ArtikelsLijsten.h"
#include "articles/tests/articles_support.h"
#include "platform/report/Report.h"

#include <QDate>

namespace arttest {

// AB (group G1, warehouse M1, 100 at code 3), AB12 (G2, 12.5 without a code), ABX (no group, a
// code with only a future rate, supplier), AC (G1, no price), Z9 (a description in language 2 only).
struct LijstFixture {
    qint64 lev = 0;
    explicit LijstFixture(Dossier& d)
    {
        // Rows that refer to others go first: inventory before articles, and articles before their
        // groups, warehouses and supplier.
        d.exec(QStringLiteral("DELETE FROM Inventaris"));
        d.clearArticles();
        d.exec(QStringLiteral("DELETE FROM ArtikelsGroepen"));
        d.exec(QStringLiteral("DELETE FROM Magazijnen"));
        d.exec(QStringLiteral("DELETE FROM Leveranciers WHERE Refnr = 77"));
        d.languages({{2, "Frans"}});
        const qint64 g1 = d.insert(QStringLiteral("INSERT INTO ArtikelsGroepen (Groep, Omschrijving) VALUES ('G1', 'Groep een')"));
        const qint64 g2 = d.insert(QStringLiteral("INSERT INTO ArtikelsGroepen (Groep, Omschrijving) VALUES ('G2', 'Groep twee')"));
        const qint64 m1 = d.insert(QStringLiteral("INSERT INTO Magazijnen (Code, Omschrijving) VALUES ('M1', 'Hoofd')"));
        lev = d.insert(QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, StrippedNaam) VALUES (77, 'Lev', 'LEV')"));
        db::Connection c = d.connect();
        // The code FX is not among the rows cleared above, so a second fixture on the same dossier
        // finds it and must not add it again. Its only rate starts a year from today, which leaves
        // it without a rate on whatever day the test runs.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM BTWcodes_Verkoop WHERE BTWcode = 'FX'")).toLong() == 0) {
            c.execute(QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('FX')"));
            const qint64 fx = c.lastInsertId();
            c.execute(QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, Geldigheidsdatum) "
                                     "SELECT ?, BTWvoetenID, ? FROM BTWvoeten WHERE BTWvoet = 6"),
                      {fx, db::Value(QDate::currentDate().addYears(1))});
        }
        // Read back by name because the insert above is skipped when FX already exists.
        const db::Value fx = c.scalar(QStringLiteral("SELECT BTWcodes_VerkoopID FROM BTWcodes_Verkoop WHERE BTWcode = 'FX'"));
        const QString cols = QStringLiteral("ArtikelsGroepenID, MagazijnenID, LeveranciersID, BTWcodes_VerkoopID, Verkoopprijs, "
                                            "Voorraad, MinimumVoorraad, Status");
        const db::Value n;
        // The values follow cols by position. AB's stock equals its minimum, 5 and 5, which is
        // what separates the "at or below" case from the "strictly below" one.
        const qint64 ab = d.article(QStringLiteral("AB"), QStringLiteral("Appel"), {g1, m1, n, qint64(4), 100.0, 5.0, 5.0, 1.0}, cols);
        d.article(QStringLiteral("AB12"), QStringLiteral("Boon"), {g2, n, n, n, 12.5, -1.0, 0.0, 2.0}, cols);
        d.article(QStringLiteral("ABX"), QStringLiteral("Crème"), {n, m1, lev, fx, 1.2345, 2.0, 10.0, 2.0}, cols);
        d.article(QStringLiteral("AC"), QStringLiteral("Dadel"), {g1, n, n, n, n, 3.0, 1.0, 1.0}, cols);
        const qint64 z9 = d.article(QStringLiteral("Z9"), QStringLiteral("x"), {}, {});
        // Takes away the description that came with the article, so that Z9 shows up in language 2
        // and in no list of the default language.
        d.exec(QStringLiteral("DELETE FROM ArtikelsOmschrijvingen WHERE ArtikelsID = ?"), {z9});
        d.description(c, z9, 2, QStringLiteral("Zeta"));
        // AB is counted at 2 and Z9 at 0, so the language 2 inventory that keeps counted articles
        // only comes out empty.
        d.exec(QStringLiteral("INSERT INTO Inventaris (ArtikelsID, Aantal, Aankoopprijs, Totaal) VALUES (?, 2, 10, 20)"), {ab});
        d.exec(QStringLiteral("INSERT INTO Inventaris (ArtikelsID, Aantal, Aankoopprijs, Totaal) VALUES (?, 0, 5, 0)"), {z9});
    }
};

// Takes the options by value: BuildLijstQuery rewrites the bounds in the object it is given, and
// the caller still needs its own unchanged for LijstDefinitie.
inline QStringList lijstCodes(Dossier& d, articles::LijstOpties o)
{
    db::Connection c = d.connect();
    const articles::LijstQuery q = articles::BuildLijstQuery(o);
    db::Recordset rs = c.query(q.sql, q.params);
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        out << rs.value(QStringLiteral("Artikelcode")).toString();
    return out;
}

// The list kinds, sort orders, ranges and flags: which rows, in which order, by which definition.
inline void lijstVarianten(Dossier& d)
{
    const LijstFixture f(d);
    using articles::LijstOpties;
    struct Case {
        const char* name;
        std::function<void(LijstOpties&)> set;
        const char* codes;
        const char* definitie;
    };
    // The upper code bound works as a prefix: up to "ab" still takes AB12 and ABX but not AC.
    // Sorting by group or warehouse drops articles that have none, such as ABX by group. A stock
    // of -1 counts as not 0, so AB12 stays in. For the minimum list ABX (2 of 10) and AB (5 of 5)
    // qualify, AC (3 of 1) does not, and AB12 (-1 of 0) needs the zero minimum flag.
    const Case cases[] = {
        {"price list, all", [](LijstOpties&) {}, "AB AB12 ABX AC", "crArtikelsPrijslijst"},
        {"code range to AB", [](LijstOpties& o) { o.mstrVanArtikelcode = "ab  "; o.mstrTotArtikelcode = "ab"; }, "AB AB12 ABX",
         "crArtikelsPrijslijst"},
        {"language 2", [](LijstOpties& o) { o.mlngTalenID = 2; }, "Z9", "crArtikelsPrijslijst"},
        {"by group, weight", [](LijstOpties& o) { o.mintSortering = 1; o.mblnGewicht = true; }, "AB AC AB12",
         "crArtikelsPrijslijst4"},
        {"group range g2", [](LijstOpties& o) { o.mintSortering = 1; o.mstrVanGroep = "g2"; o.mintSoortLijst = 1; }, "AB12",
         "crArtikelsLijst2"},
        {"by description, stripped bound", [](LijstOpties& o) { o.mintSortering = 2; o.mstrVanOmschrijving = "b-o"; }, "AB12 ABX AC",
         "crArtikelsPrijslijst"},
        {"stock by warehouse", [](LijstOpties& o) { o.mintSoortLijst = 3; o.mintSortering = 3; }, "AB ABX",
         "crArtikelsVoorraadlijst2"},
        {"stock not 0, status 2", [](LijstOpties& o) { o.mintSoortLijst = 3; o.mblnVoorraad = true; o.mstrStatus = "2"; },
         "AB12 ABX", "crArtikelsVoorraadlijst"},
        {"minimum at or below", [](LijstOpties& o) { o.mintSoortLijst = 4; }, "AB ABX", "crArtikelsMinVoorraadlijst"},
        {"minimum strictly below", [](LijstOpties& o) { o.mintSoortLijst = 4; o.mblnMinimumUnsatisfactory = true; }, "ABX",
         "crArtikelsMinVoorraadlijst"},
        {"minimum with zero minimum", [](LijstOpties& o) { o.mintSoortLijst = 4; o.mblnNulVoorraad = true; o.mintSortering = 1; },
         "AB AB12", "crArtikelsMinVoorraadlijst2"},
        {"supplier", [](LijstOpties& o) { o.mintSoortLijst = 5; o.mlngLeveranciersID = -1; }, "ABX", "crArtikelsLeverancierslijst"},
        {"inventory", [](LijstOpties& o) { o.mintLijst = 1; o.mintSoortLijst = 1; }, "AB", "crInventaris"},
        {"inventory language 2, counted only", [](LijstOpties& o) { o.mintLijst = 1; o.mlngTalenID = 2; o.mblnVoorraad = true; }, "",
         "crInventaris"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(d.engine()) + ": " + c.name);
        LijstOpties o;
        c.set(o);
        // A case writes -1 for the fixture's supplier, whose key is known only after the insert.
        if (o.mlngLeveranciersID == -1)
            o.mlngLeveranciersID = qint32(f.lev);
        EXPECT_EQ(lijstCodes(d, o).join(QLatin1Char(' ')), QString::fromUtf8(c.codes));
        EXPECT_EQ(articles::LijstDefinitie(o), QString::fromLatin1(c.definitie));
    }
    articles::LijstOpties o;
    o.mstrVanOmschrijving = "ab-12 ";
    o.mintSortering = 2;
    // Called for its effect on the options: the bound on the description is replaced by its
    // stripped form, without hyphen or space and in capitals.
    articles::BuildLijstQuery(o);
    EXPECT_EQ(o.mstrVanOmschrijving, "AB12");
    // The status is typed text; one that is no number is refused with an error instead of being
    // put in the query.
    o.mstrStatus = "x";
    EXPECT_THROW(articles::BuildLijstQuery(o), db::Error);
}

inline QString lijstTekst(Dossier& d, articles::LijstOpties o)
{
    db::Connection c = d.connect();
    return articles::BuildLijst(c, o, QStringLiteral("Dossier Test"), QStringLiteral("3"), QDate::currentDate())->toPlainText();
}

// The price list both ways, prices with 2 to 4 decimals, a code without today's rate, the
// default code, no price; the stock list's warehouse headings.
inline void prijslijstTekst(Dossier& d)
{
    const LijstFixture f(d);
    articles::LijstOpties o;
    const QString excl = lijstTekst(d, o);
    EXPECT_TRUE(excl.contains(QStringLiteral("Dossier Test"))) << excl.toStdString();
    EXPECT_TRUE(excl.contains(QStringLiteral("exclusief"))) << excl.toStdString();
    // The space after the code keeps "AB" from matching the lines of AB12 and ABX. simplified()
    // folds the column padding into single spaces, so the expectations don't depend on column
    // widths.
    auto line = [](const QString& text, const QString& code) {
        for (const QString& l : text.split(QLatin1Char('\n')))
            if (l.startsWith(code + QLatin1Char(' ')))
                return l.simplified();
        return QString();
    };
    EXPECT_EQ(line(excl, "AB"), "AB Appel 3 21 100,00 121,00");
    // AB12 has no VAT code and gets the default one at 21: 12.5 x 1.21 = 15.125, which rounds half
    // to even to 15,12.
    EXPECT_EQ(line(excl, "AB12"), "AB12 Boon 21 12,50 15,12") << excl.toStdString();
    // Without a rate today the line stops after the price as stored, with its four decimals.
    EXPECT_EQ(line(excl, "ABX"), "ABX Crème FX 1,2345");
    EXPECT_EQ(line(excl, "AC"), "AC Dadel 21 0");

    // With this setting stored prices include VAT and the second column shows the price without
    // it: 121 / 1.21 = 100.
    d.exec(QStringLiteral("UPDATE ParametersOrders_en_Facturatie SET BTWverwerking = 1"));
    d.exec(QStringLiteral("UPDATE Artikels SET Verkoopprijs = 121 WHERE Artikelcode = 'AB'"));
    const QString incl = lijstTekst(d, o);
    // Put back before the checks, because the dossier may serve further tests that expect prices
    // without VAT.
    d.exec(QStringLiteral("UPDATE ParametersOrders_en_Facturatie SET BTWverwerking = 0"));
    EXPECT_EQ(line(incl, "AB"), "AB Appel 3 21 121,00 100,00");

    o.mintSoortLijst = 3;
    o.mintSortering = 3;
    const QString stock = lijstTekst(d, o);
    EXPECT_TRUE(stock.contains(QStringLiteral("M1     Hoofd"))) << stock.toStdString();
    // The same stock list sorted by group has group headings in place of the warehouse ones.
    o.mintSortering = 1;
    EXPECT_TRUE(lijstTekst(d, o).contains(QStringLiteral("G2     Groep twee")));

    // Nothing in range: the headings still show.
    o = {};
    o.mintSoortLijst = 1;
    o.mstrVanArtikelcode = "QQ";
    o.mstrTotArtikelcode = "QQ";
    const QString leeg = lijstTekst(d, o);
    EXPECT_TRUE(leeg.contains(QStringLiteral("Artikellijst")) && leeg.contains(QStringLiteral("Artikelcode")) &&
                leeg.contains(QStringLiteral("Omschrijving")))
        << leeg.toStdString();

    o = {};
    // Kind 2 is the one the window prints as labels; asked for as a list it raises an error.
    o.mintSoortLijst = 2;
    EXPECT_THROW(lijstTekst(d, o), db::Error);
}

} // namespace arttest
