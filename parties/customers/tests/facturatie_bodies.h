#pragma once
// The invoicing data's save on either engine: the grids with the customer, all or nothing.
#include "core/Checks.h"
#include "core/posting/Faults.h"
#include "parties/customers/Facturatie.h"
#include "platform/db/Recordset.h"
#include "tests/support/DossierFixture.h"

#include <gtest/gtest.h>

namespace factuurtest {

using namespace parties;

inline qint64 insert(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return c.insertReturningKey(sql, p);
}

// Two countries, a town, a function, a department, a representative, two discount groups and
// three articles ("A1" and "A2" described in language 1, "A3" only in language 2).
struct Fixture {
    qint64 klant = 0, belgie = 0, frankrijk = 0, gent = 0, functie = 0, afdeling = 0, vertegenwoordiger = 0,
           groep1 = 0, groep2 = 0, a1 = 0, a2 = 0, a3 = 0;

    explicit Fixture(db::Connection& c)
    {
        belgie = land(c, "B", "BE");
        frankrijk = land(c, "F", "FR");
        gent = insert(c, "INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('9000', 'GENT')");
        functie = insert(c, "INSERT INTO KlantenContactsFuncties (Code, Omschrijving) VALUES ('DIR', 'Directeur')");
        afdeling = insert(c, "INSERT INTO KlantenContactsAfdelingen (Code, Omschrijving) VALUES ('BOEK', 'Boekhouding')");
        vertegenwoordiger = insert(c, "INSERT INTO Vertegenwoordigers (Code, Omschrijving) VALUES ('JAN', 'Jan')");
        groep1 = insert(c, "INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('AB', 'Groep AB')");
        groep2 = insert(c, "INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('CD', 'Groep CD')");
        if (c.scalar("SELECT COUNT(*) FROM Talen WHERE TalenID = 2").toLong() == 0)
            c.execute("INSERT INTO Talen (TalenID, Taal) VALUES (2, 'Frans')");
        a1 = article(c, "A1", 10.5, 1, "Bout");
        a2 = article(c, "A2", 20, 1, "Moer");
        a3 = article(c, "A3", 30, 2, "Ecrou");
        Fields f;
        f.insert("Refnr", "700");
        f.insert("Naam", "Facturatie Klant");
        f.insert("Status", "1");
        klant = save(c, Kind::Klant, f, 0);
    }

    // the template's own row when it has the code
    static qint64 land(db::Connection& c, const char* code, const char* iso)
    {
        const db::Value id = c.scalar("SELECT MIN(LandenID) FROM Landen WHERE LandCode = ?", {QString::fromLatin1(code)});
        if (!id.isNullOrEmpty())
            return id.toLong();
        return insert(c, "INSERT INTO Landen (LandCode, Naam, ISOcode) VALUES (?, ?, ?)",
                      {QString::fromLatin1(code), QString::fromLatin1(code), QString::fromLatin1(iso)});
    }

    static qint64 article(db::Connection& c, const char* code, double price, int taal, const char* omschrijving)
    {
        const qint64 id = insert(c, "INSERT INTO Artikels (Artikelcode, StrippedArtikelcode, Verkoopprijs) VALUES (?, ?, ?)",
                                 {QString::fromUtf8(code), QString::fromUtf8(code), price});
        c.execute("INSERT INTO ArtikelsOmschrijvingen (ArtikelsID, TalenID, Omschrijving) VALUES (?, ?, ?)",
                  {id, taal, QString::fromUtf8(omschrijving)});
        return id;
    }

    Fields fields(const QString& naam) const
    {
        Fields f;
        f.insert("Refnr", "700");
        f.insert("Naam", naam);
        f.insert("Status", "1");
        return f;
    }
};

inline ChildRow adres(const QString& naam, const db::Value& land, const db::Value& gemeente, const QString& woonplaats)
{
    ChildRow r;
    r.values = {{"Naam", naam}, {"Aanhef", "Dhr."}, {"Adres", "Straat 1"}, {"LandenID", land}, {"GemeentenID", gemeente},
                {"Woonplaats", woonplaats}, {"eMail", "x@y.be"}};
    return r;
}

inline ChildRow contact(const QString& naam, const db::Value& functie, const db::Value& afdeling, int voorkeur)
{
    ChildRow r;
    r.values = {{"Naam3", naam}, {"Telefoonnr3", "09 123"}, {"KlantenContactsFunctiesID", functie},
                {"KlantenContactsAfdelingenID", afdeling}, {"Voorkeur_Facturatie", voorkeur}};
    return r;
}

// Everything the save can touch, as text, to compare before and after.
inline QString snapshot(db::Connection& c)
{
    QString out;
    const QStringList queries = {
        "SELECT KlantenID, Naam, TalenID FROM Klanten ORDER BY KlantenID",
        "SELECT KlantenLeveringsadressenID, KlantenID, Naam, Aanhef, Adres, LandenID, GemeentenID, Woonplaats, eMail "
        "FROM KlantenLeveringsadressen ORDER BY KlantenLeveringsadressenID",
        "SELECT KlantenContactsID, KlantenID, Naam3, Telefoonnr3, KlantenContactsFunctiesID, KlantenContactsAfdelingenID, "
        "Voorkeur_Facturatie FROM KlantenContacts ORDER BY KlantenContactsID",
        "SELECT KlantenID, ArtikelsID, Verkoopprijs FROM KlantenArtikels ORDER BY KlantenArtikelsID",
        "SELECT KlantenID, VertegenwoordigersID, KortingsgroepenID, KortingsgroepenID2 FROM KlantenAdministratie "
        "ORDER BY KlantenAdministratieID"};
    for (const QString& q : queries) {
        db::Recordset rs = c.query(q);
        for (; !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < rs.fieldCount(); ++i)
                out += rs.value(i).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
        out += QStringLiteral("--\n");
    }
    return out;
}

// A first save of all three grids and the codes, then a second one with a change, a deletion
// and an addition in each grid; keys come back by the reload, so nothing is written twice.
inline void checkSaveRoundTrip(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Fixture x(c);

    Facturatie f;
    f.loadedFor = x.klant;
    f.adressen.rows = {adres("Magazijn Gent", x.belgie, x.gent, ""), adres("Depot Lille", x.frankrijk, db::Value::null(), "Lille")};
    f.contacts.rows = {contact("Piet", x.functie, x.afdeling, -1), contact("Mia", db::Value::null(), db::Value::null(), -1)};
    f.prijzen = {{x.a1, "A1", "Bout", 9.125}, {x.a2, "A2", "Moer", 18}, {x.a1, "A1", "Bout", 9.5}};
    f.administratie.vertegenwoordigersID = x.vertegenwoordiger;
    f.administratie.kortingsgroepenID = x.groep1;
    f.administratie.kortingsgroepenID2 = x.groep2;
    f.talenID = 2;
    EXPECT_TRUE(facturatieMessages(f).isEmpty());
    EXPECT_EQ(saveKlant(c, x.fields("Facturatie Klant"), x.klant, f), x.klant);

    EXPECT_EQ(c.scalar("SELECT TalenID FROM Klanten WHERE KlantenID = ?", {x.klant}).toLong(), 2);
    const Administratie a = loadAdministratie(c, x.klant);
    EXPECT_EQ(a.vertegenwoordiger, "JAN");
    EXPECT_EQ(a.kortingsgroep, "AB");
    EXPECT_EQ(a.kortingsgroep2, "CD");

    ChildRows adressen = loadChildRows(c, leveringsadressen(), x.klant);
    ASSERT_EQ(adressen.rows.size(), 2);
    EXPECT_EQ(adressen.rows[0].value("LandCode").toString(), "B");
    EXPECT_EQ(adressen.rows[0].value("Postnr").toString(), "9000");
    EXPECT_EQ(adressen.rows[0].value("Gemeente").toString(), "GENT");
    EXPECT_TRUE(adressen.rows[1].value("Postnr").isNullOrEmpty());
    EXPECT_EQ(adressen.rows[1].value("Woonplaats").toString(), "Lille");
    ChildRows contactRows = loadChildRows(c, contacts(), x.klant);
    ASSERT_EQ(contactRows.rows.size(), 2);
    EXPECT_EQ(contactRows.rows[0].value("Functie").toString(), "DIR");
    EXPECT_EQ(contactRows.rows[0].value("Afdeling").toString(), "BOEK");
    EXPECT_TRUE(contactRows.rows[1].value("Functie").isNullOrEmpty());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KlantenContacts WHERE Voorkeur_Facturatie = -1").toLong(), 2);
    // two grid rows of one article end as one row with the later price, stored as typed
    const QVector<NettoPrijs> prijzen = loadNettoprijzen(c, x.klant);
    ASSERT_EQ(prijzen.size(), 2);
    EXPECT_EQ(prijzen[0].artikelcode, "A1");
    EXPECT_DOUBLE_EQ(prijzen[0].verkoopprijs.toDouble(), 9.5);
    EXPECT_EQ(prijzen[0].omschrijving, "Bout");

    // the reload is the grid: a second save writes nothing twice
    Facturatie g;
    g.loadedFor = x.klant;
    g.adressen = adressen;
    g.contacts = contactRows;
    g.prijzen = prijzen;
    g.administratie = a;
    g.prijzen[1].verkoopprijs = 17.333;
    g.adressen.rows[0].values["Naam"] = "Magazijn Gent-Zuid";
    g.adressen.remove(1, leveringsadressen());
    g.adressen.rows.push_back(adres("Nieuw adres", db::Value::null(), db::Value::null(), ""));
    g.contacts.remove(0, contacts());
    g.contacts.remove(g.contacts.rows.size() - 1 + 1, contacts());     // out of range: nothing
    EXPECT_EQ(deletionNotices(leveringsadressen(), g.adressen), QStringList{"Deleting leveringsadres: Depot Lille"});
    EXPECT_EQ(deletionNotices(contacts(), g.contacts), QStringList{"Deleting contact: Piet"});
    saveKlant(c, x.fields("Facturatie Klant"), x.klant, g);

    adressen = loadChildRows(c, leveringsadressen(), x.klant);
    ASSERT_EQ(adressen.rows.size(), 2);
    EXPECT_EQ(adressen.rows[0].value("Naam").toString(), "Magazijn Gent-Zuid");
    EXPECT_EQ(adressen.rows[1].value("Naam").toString(), "Nieuw adres");
    EXPECT_TRUE(adressen.rows[1].value("LandenID").isNull());
    contactRows = loadChildRows(c, contacts(), x.klant);
    ASSERT_EQ(contactRows.rows.size(), 1);
    EXPECT_EQ(contactRows.rows[0].value("Naam3").toString(), "Mia");
    EXPECT_DOUBLE_EQ(loadNettoprijzen(c, x.klant)[1].verkoopprijs.toDouble(), 17.333);

    // the same data saved again (as after the reload) changes nothing
    Facturatie h;
    h.loadedFor = x.klant;
    h.adressen = adressen;
    h.contacts = contactRows;
    h.prijzen = loadNettoprijzen(c, x.klant);
    h.administratie = loadAdministratie(c, x.klant);
    const QString before = snapshot(c);
    saveKlant(c, x.fields("Facturatie Klant"), x.klant, h);
    EXPECT_EQ(snapshot(c), before);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KlantenAdministratie WHERE KlantenID = ?", {x.klant}).toLong(), 1);

    // an empty net-price grid clears the customer's net prices
    h.prijzen.clear();
    saveKlant(c, x.fields("Facturatie Klant"), x.klant, h);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KlantenArtikels WHERE KlantenID = ?", {x.klant}).toLong(), 0);
}

// A failure after each step leaves the customer and every child table as they were; so does a
// row another user deleted, and a net price without an article is refused before any write.
inline void checkAllOrNothing(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Fixture x(c);
    Facturatie f;
    f.loadedFor = x.klant;
    f.adressen.rows = {adres("Eerste", x.belgie, x.gent, "")};
    f.contacts.rows = {contact("Piet", x.functie, db::Value::null(), 0)};
    f.prijzen = {{x.a1, "A1", "Bout", 9}};
    saveKlant(c, x.fields("Facturatie Klant"), x.klant, f);

    Facturatie g;
    g.loadedFor = x.klant;
    g.adressen = loadChildRows(c, leveringsadressen(), x.klant);
    g.contacts = loadChildRows(c, contacts(), x.klant);
    g.prijzen = loadNettoprijzen(c, x.klant);
    g.adressen.remove(0, leveringsadressen());
    g.adressen.rows.push_back(adres("Tweede", x.frankrijk, db::Value::null(), "Lille"));
    g.contacts.rows[0].values["Naam3"] = "Pieter";
    g.prijzen = {{x.a2, "A2", "Moer", 5}};
    g.administratie.vertegenwoordigersID = x.vertegenwoordiger;
    g.talenID = 2;

    const QString before = snapshot(c);
    for (const char* step : {"Klanten", "KlantenAdministratie", "KlantenLeveringsadressen", "KlantenContacts", "KlantenArtikels",
                             "commit"}) {
        SCOPED_TRACE(step);
        engine::faults::Scoped fault(QString::fromLatin1(step));
        try {
            saveKlant(c, x.fields("Andere Naam"), x.klant, g);
            ADD_FAILURE() << "no failure";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), engine::faults::kInjectedError);
        }
        EXPECT_EQ(snapshot(c), before);
    }

    // another user deleted the contact: reported, not inserted again, nothing written
    c.execute("DELETE FROM KlantenContacts WHERE KlantenContactsID = ?", {g.contacts.rows[0].key});
    const QString gone = snapshot(c);
    try {
        saveKlant(c, x.fields("Andere Naam"), x.klant, g);
        ADD_FAILURE() << "saved over a deleted row";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::RowNotFound);
        EXPECT_TRUE(e.description().contains("Pieter"));
    }
    EXPECT_EQ(snapshot(c), gone);

    // a net price without an article
    Facturatie h;
    h.loadedFor = x.klant;
    h.prijzen = {{db::Value::null(), "", "", 3}};
    EXPECT_EQ(facturatieMessages(h), QStringList{"Nettoprijzen: artikel niet leeg"});
    EXPECT_THROW(saveKlant(c, x.fields("Andere Naam"), x.klant, h), db::Error);
    EXPECT_EQ(snapshot(c), gone);

    // grids not loaded for this customer are left alone: no net price goes
    Facturatie other;
    other.loadedFor = x.klant + 1000;
    saveKlant(c, x.fields("Andere Naam"), x.klant, other);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KlantenArtikels WHERE KlantenID = ?", {x.klant}).toLong(), 1);
    EXPECT_EQ(c.scalar("SELECT Naam FROM Klanten WHERE KlantenID = ?", {x.klant}).toString(), "Andere Naam");
}

// A customer saved as the window saves it, with nothing of its own beside it, can be deleted:
// its invoicing row holding only defaults goes with it. A code in that row, a delivery address
// or a net price is a use, and the customer stays with all of it.
inline void checkDeleteOfASavedCustomer(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Fixture x(c);
    struct Case {
        const char* what;
        std::function<void(Facturatie&)> typed;
        bool deleted;
    };
    const Case cases[] = {
        {"nothing typed", [](Facturatie&) {}, true},
        {"a representative", [&](Facturatie& f) { f.administratie.vertegenwoordigersID = x.vertegenwoordiger; }, false},
        {"a second discount group", [&](Facturatie& f) { f.administratie.kortingsgroepenID2 = x.groep2; }, false},
        {"a delivery address", [&](Facturatie& f) { f.adressen.rows = {adres("Depot", x.belgie, x.gent, "")}; }, false},
        {"a net price", [&](Facturatie& f) { f.prijzen = {{x.a1, "A1", "Bout", 9}}; }, false},
    };
    int nr = 710;
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        Facturatie f;
        f.loadedFor = 0;
        cs.typed(f);
        Fields fields = x.fields(QString::fromLatin1(cs.what));
        fields["Refnr"] = QString::number(++nr);
        const qint64 klant = saveKlant(c, fields, 0, f);
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KlantenAdministratie WHERE KlantenID = ?", {klant}).toLong(), 1);
        EXPECT_EQ(parties::inUse(c, Kind::Klant, klant), !cs.deleted);
        EXPECT_EQ(parties::remove(c, Kind::Klant, klant), cs.deleted);
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Klanten WHERE KlantenID = ?", {klant}).toLong(), cs.deleted ? 0 : 1);
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KlantenAdministratie WHERE KlantenID = ?", {klant}).toLong(), cs.deleted ? 0 : 1);
    }
}

// What the invoicing data names, deleted on another workstation before it is saved: the
// customer itself, or the article of a net price (named by its code). Refused in the rule's
// words; nothing of the save is stored.
inline void checkWhatTheInvoicingDataNamesWentMeanwhile(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Fixture x(c);
    const qint64 weg = Fixture::article(c, "WEG1", 4, 1, "Weg");
    struct Case {
        const char* what;
        std::function<qint64()> customer;   // the customer saved to
        QString sql;                        // what the other workstation deletes
        QString refusal;
    };
    const QString meanwhile = QStringLiteral(" werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.");
    const Case cases[] = {
        {"the customer", [&] { return insert(c, "INSERT INTO Klanten (Refnr, Naam, Status) VALUES (720, 'Weg', 1)"); },
         QStringLiteral("DELETE FROM Klanten WHERE Refnr = 720"), QStringLiteral("De klant") + meanwhile},
        {"a net price's article", [&] { return x.klant; },
         QStringLiteral("DELETE FROM Artikels WHERE ArtikelsID = %1").arg(weg), QStringLiteral("Het artikel WEG1") + meanwhile},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        const qint64 klant = cs.customer();
        Facturatie f;
        f.loadedFor = klant;
        f.adressen.rows = {adres("Depot", x.belgie, x.gent, "")};
        f.administratie.kortingsgroepenID = x.groep1;
        f.prijzen = {{x.a1, "A1", "Bout", 9}, {weg, "WEG1", "Weg", 3}};
        c.execute(cs.sql);
        const QString before = snapshot(c);
        try {
            saveFacturatie(c, klant, f);
            ADD_FAILURE() << "stored";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.description(), cs.refusal);
        }
        EXPECT_EQ(snapshot(c), before);
    }
}

// "No net price" stays no price: an article without a sales price proposes none, and a price
// emptied in the grid is stored empty on the insert and on the update alike; a typed 0 stays 0.
inline void checkEmptyNetPrice(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Fixture x(c);
    const qint64 a4 = insert(c, "INSERT INTO Artikels (Artikelcode, StrippedArtikelcode) VALUES ('A4', 'A4')");
    c.execute("INSERT INTO ArtikelsOmschrijvingen (ArtikelsID, TalenID, Omschrijving) VALUES (?, 1, 'Sluitring')", {a4});
    const auto found = lookupArtikel(c, "A4");
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->verkoopprijs.isNull());

    auto stored = [&](qint64 artikel) {
        return c.scalar("SELECT Verkoopprijs FROM KlantenArtikels WHERE KlantenID = ? AND ArtikelsID = ?", {x.klant, artikel});
    };
    Facturatie f;
    f.loadedFor = x.klant;
    f.prijzen = {*found, {x.a1, "A1", "Bout", 7.25}, {x.a2, "A2", "Moer", 0.0}};
    saveKlant(c, x.fields("Facturatie Klant"), x.klant, f);
    EXPECT_TRUE(stored(a4).isNull());
    EXPECT_DOUBLE_EQ(stored(x.a1).toDouble(), 7.25);
    EXPECT_FALSE(stored(x.a2).isNull());
    EXPECT_DOUBLE_EQ(stored(x.a2).toDouble(), 0);

    // the stored 7.25 emptied: the update writes no price either, and the reload shows none
    f.prijzen = loadNettoprijzen(c, x.klant);
    ASSERT_EQ(f.prijzen.size(), 3);
    EXPECT_EQ(f.prijzen[0].artikelcode, "A1");
    f.prijzen[0].verkoopprijs = db::Value::null();
    saveKlant(c, x.fields("Facturatie Klant"), x.klant, f);
    EXPECT_TRUE(stored(x.a1).isNull());
    EXPECT_TRUE(stored(a4).isNull());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KlantenArtikels WHERE KlantenID = ? AND Verkoopprijs IS NULL", {x.klant}).toLong(), 2);
    for (const NettoPrijs& p : loadNettoprijzen(c, x.klant))
        EXPECT_EQ(p.verkoopprijs.isNull(), p.artikelcode != "A2") << p.artikelcode.toStdString();
}

// The look-ups: an article needs a base-language description; codes compare in upper case.
inline void checkLookups(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Fixture x(c);
    const auto a1 = lookupArtikel(c, "A1");
    ASSERT_TRUE(a1.has_value());
    EXPECT_EQ(a1->artikelsID.toLong(), x.a1);
    EXPECT_EQ(a1->omschrijving, "Bout");
    EXPECT_DOUBLE_EQ(a1->verkoopprijs.toDouble(), 10.5);
    EXPECT_FALSE(lookupArtikel(c, "A3").has_value());     // only in language 2
    EXPECT_FALSE(lookupArtikel(c, "ZZ").has_value());
    EXPECT_EQ(lookupArtikelID(c, "a2").value_or(0), x.a2);
    EXPECT_EQ(lookupFacturatieCode(c, FacturatieCode::Kortingsgroep, "ab").value_or(0), x.groep1);
    EXPECT_EQ(lookupFacturatieCode(c, FacturatieCode::Vertegenwoordiger, "jan").value_or(0), x.vertegenwoordiger);
    EXPECT_FALSE(lookupFacturatieCode(c, FacturatieCode::Vertegenwoordiger, "piet").has_value());
    const qint64 kp = insert(c, "INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('KP1', 'Een')");
    EXPECT_EQ(lookupKostenplaats(c, "kp1").value_or(0), kp);
    EXPECT_FALSE(lookupKostenplaats(c, "KP").has_value());
    const qint64 lower = insert(c, "INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('kp2', 'Twee')");
    EXPECT_EQ(lookupKostenplaats(c, "KP2").value_or(0), lower);
}

} // namespace factuurtest
