#pragma once
// The merge data file with what people type into the parties: accents, "&", "<", quotes,
// commas and semicolons, a tab and line breaks inside a field, on either engine. Every field
// reaches the file whole: quoted, its quotes doubled, its line breaks kept inside the quotes,
// as a word processor's comma-separated data source reads them.
#include "core/Globals.h"
#include "correspondence/mailing/Mailing.h"
#include "correspondence/testing/World.h"

#include <QFile>
#include <gtest/gtest.h>

namespace corrtest {

// A server dossier has no folder of its own: its merge file goes to a temporary one, not to
// the test's working folder.
struct MergeFolder {
    MergeFolder()
    {
        if (testsupport::onServer()) {
            core::g.gstrPath = folder.path();
            core::g.gstrDossierMap.clear();
        }
    }
    testsupport::TempFolder folder;
};

inline void typedDataDoc(testsupport::Dossier& d)
{
    using namespace correspondence;
    d.activate();
    regional();
    db::Connection c = d.connect();
    const MergeFolder folder;
    const World w = seed(c);
    const qint64 frankrijk = c.scalar("SELECT LandenID FROM Landen WHERE LandCode = 'F'").toLong();
    const qint64 groep = put(c, "KlantenGroepen1", {{"Groep1", QString::fromUtf8("É&<Ü")}});
    const QString naam = QString::fromUtf8("Café & Zonen <bvba>");
    put(c, "Klanten", {{"Refnr", 150}, {"Naam", naam}, {"StrippedNaam", core::StrippedStr(naam)}, {"Aanhef", "Mevr."},
                       {"Naam2", "\"De Hoek\", verkoop; export"}, {"Adres", QString::fromUtf8("Rue de l'Église 5\r\nbus 2")},
                       {"Adres2", "kaai\t3\nachteraan"}, {"LandenID", frankrijk}, {"Woonplaats", "59000 Lille"},
                       {"eMail", "a&b@cafe.fr"}, {"KlantenGroepen1ID", groep}, {"TalenID", 1}});
    put(c, "Leveranciers", {{"Refnr", 250}, {"Naam", "Ölwerk \"Nord\""}, {"StrippedNaam", "LWERKNORD"},
                            {"Adres", "Straße 1, Hof <2>"}, {"LandenID", w.landB}, {"GemeentenID", w.gent},
                            {"eMail", "x@y.de"}, {"TalenID", 1}});
    auto file = [&](Party p, qint32 refnr) {
        PartySelection s;
        s.party = p;
        s.sortering = 1;
        s.vanRefnr = s.totRefnr = refnr;
        QFile f(writeDataDoc(readMailing(c, s, false)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    EXPECT_EQ(file(Party::Klant, 150),
              QByteArray("\xEF\xBB\xBF"
                         "\"Naam\",\"Naam2\",\"Naam3\",\"Adres\",\"Adres2\",\"Woonplaats\",\"eMail\",\"Groep1\",\"Groep2\"\r\n"
                         "\"Mevr.  Caf\xC3\xA9 & Zonen <bvba>\",\"\"\"De Hoek\"\", verkoop; export\",\"\","
                         "\"Rue de l'\xC3\x89glise 5\r\nbus 2\",\"kaai\t3\nachteraan\",\"F 59000 Lille\",\"a&b@cafe.fr\","
                         "\"\xC3\x89&<\xC3\x9C\",\"\"\r\n"));
    EXPECT_EQ(file(Party::Leverancier, 250),
              QByteArray("\xEF\xBB\xBF"
                         "\"Naam\",\"Naam2\",\"Adres\",\"Woonplaats\",\"eMail\",\"Groep1\",\"Groep2\"\r\n"
                         "\"\xC3\x96lwerk \"\"Nord\"\"\",\"\",\"Stra\xC3\x9F" "e 1, Hof <2>\",\"9000  Gent\",\"x@y.de\",\"\",\"\"\r\n"));
}

} // namespace corrtest
