#pragma once
// The list kinds on either engine: short and full lists, contacts (three, none), delivery
// addresses (two, none), one party, and the labels.
#include "correspondence/lists/Lists.h"
#include "correspondence/testing/World.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

namespace corrtest {

inline void listKinds(testsupport::Dossier& d)
{
    using namespace correspondence;
    d.activate();
    regional();
    db::Connection c = d.connect();
    const World w = seed(c);
    const qint64 fn = put(c, "KlantenContactsFuncties", {{"Code", "ZAAK"}, {"Omschrijving", "Zaakvoerder"}});
    const qint64 af = put(c, "KlantenContactsAfdelingen", {{"Code", "BOEK"}, {"Omschrijving", "Boekhouding"}});
    for (const char* naam : {"Anna", "Bert", "Cis"})
        put(c, "KlantenContacts", {{"KlantenID", w.devries}, {"Naam3", naam}, {"KlantenContactsFunctiesID", fn},
                                   {"KlantenContactsAfdelingenID", QString::fromLatin1(naam) == "Bert" ? db::Value(af) : db::Value::null()}});
    put(c, "KlantenLeveringsadressen", {{"KlantenID", w.devos}, {"Naam", "Devos Depot"}, {"Adres", "Haven 1"},
                                        {"LandenID", w.landB}, {"GemeentenID", w.gent}});
    put(c, "KlantenLeveringsadressen", {{"KlantenID", w.devos}, {"Naam", "Devos Winkel"}, {"LandenID", w.landNL},
                                        {"Woonplaats", "Breda"}});
    // No name of its own: the customer's name with the customer's salutation.
    put(c, "KlantenLeveringsadressen", {{"KlantenID", w.zwart}, {"Aanhef", "Magazijn"}, {"Adres", "Loods 4"},
                                        {"LandenID", w.landNL}, {"Woonplaats", "Rotterdam"}});

    PartySelection all;
    all.totNaam = QStringLiteral("Z");
    auto rows = [&](ListKind k, const PartySelection& s) {
        const ListQuery q = listQuery(k, s, c.dialect());
        return c.query(q.sql, q.params);
    };

    // Contacts: three lines for de Vries, one empty line for every customer without contacts.
    {
        db::Recordset rs = rows(ListKind::Contacten, all);
        QStringList lines;
        for (; !rs.eof(); rs.moveNext())
            if (rs.value("Refnr").toLong() != 1)
                lines << rs.value("Refnr").toString() + ":" + rs.value("Naam3").toString() + ":" +
                             rs.value("KlantenContactsAfdelingenOmschrijving").toString();
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines, QStringList({"101:Anna:", "101:Bert:Boekhouding", "101:Cis:", "102::", "103::", "104::"}));
        PartySelection dept = all;
        dept.contactAfdelingen = {af};
        EXPECT_EQ(refnrs(rows(ListKind::Contacten, dept)), QList<qint64>{101});
    }
    // Delivery addresses: two lines for Devos with their own town and country; the others their own.
    {
        db::Recordset rs = rows(ListKind::Leveringsadressen, all);
        QStringList lines;
        for (; !rs.eof(); rs.moveNext())
            if (rs.value("Refnr").toLong() != 1)
                lines << QStringList{rs.value("Refnr").toString(), rs.value("Naam").toString(), rs.value("Adres").toString(),
                                     rs.value("Woonplaats").toString(), rs.value("LandCode").toString()}
                             .join("|");
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines, QStringList({"101|de Vries  Dhr.|Kerkstraat 1|9000  Gent|B", "102|Devos Depot|Haven 1|9000  Gent|B",
                                      "102|Devos Winkel|Markt 2|Breda|NL", "103|Zwart, \"De\" Oude  Mevr.|Loods 4|Rotterdam|NL",
                                      "104|Zz Top||Nergens|"}));
        PartySelection one;
        one.partyID = w.devos;
        EXPECT_EQ(refnrs(rows(ListKind::Leveringsadressen, one)), (QList<qint64>{102, 102}));
    }
    // The full list of one party, whatever else the selection holds, for both kinds of party.
    {
        PartySelection one;
        one.partyID = w.zwart;
        one.groep1 = QStringLiteral("NIETS");
        db::Recordset rs = rows(ListKind::Volledig, one);
        ASSERT_EQ(refnrs(rs), QList<qint64>{103});
        rs.moveFirst();
        EXPECT_EQ(rs.value("Woonplaats").toString(), "NL Amsterdam");
        EXPECT_EQ(rs.value("Taal").toString(), "Frans");
        PartySelection lev;
        lev.party = Party::Leverancier;
        lev.partyID = w.obrien;
        EXPECT_EQ(refnrs(rows(ListKind::Volledig, lev)), QList<qint64>{201});
    }
    // The rendered lists carry their titles and rows; the labels one label per party.
    {
        auto shortList = buildList(c, ListKind::Kort, all, QStringLiteral("rep1"));
        const QString text = shortList->toPlainText();
        EXPECT_TRUE(text.contains("Korte lijst klanten"));
        EXPECT_TRUE(text.contains("Devos"));
        EXPECT_FALSE(text.contains("de Vries"));      // narrowed to the representative's customer
        PartySelection lev;
        lev.party = Party::Leverancier;
        lev.totNaam = QStringLiteral("Z");
        lev.groep1 = QStringLiteral("????????????????X");
        EXPECT_FALSE(buildLabels(c, lev)->toPlainText().contains("O'Brien"));
        lev.groep1 = QStringLiteral("L?");
        EXPECT_TRUE(buildLabels(c, lev)->toPlainText().contains("Firma  O'Brien"));
        PartySelection labels = all;
        labels.groep1 = QStringLiteral("?X");
        const QString sheet = buildLabels(c, labels)->toPlainText();
        EXPECT_FALSE(sheet.contains("de Vries"));
        EXPECT_TRUE(sheet.contains("9100  Sint-Niklaas"));
        EXPECT_FALSE(sheet.contains("Amsterdam"));
        // The daily-receipts customer stays on the lists but gets no label; the parameter, not
        // customer number 1, names it.
        EXPECT_TRUE(buildList(c, ListKind::Kort, all, {})->toPlainText().contains("Dagontvangsten"));
        EXPECT_FALSE(buildLabels(c, all)->toPlainText().contains("Dagontvangsten"));
        c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET KlantenID_Dagontvangsten = ?"), {w.devos});
        const QString moved = buildLabels(c, all)->toPlainText();
        EXPECT_TRUE(moved.contains("Dagontvangsten"));
        EXPECT_FALSE(moved.contains("Devos"));
        c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET KlantenID_Dagontvangsten = NULL"));
        EXPECT_TRUE(buildLabels(c, all)->toPlainText().contains("Devos"));
    }
    // A long name is printed whole on its label, in a smaller font, not cut with an ellipsis.
    {
        const QString naam = QStringLiteral("Algemene Bouwonderneming Vandenberghe-Van Damme NV");
        put(c, "Klanten", {{"Refnr", 105}, {"Naam", naam}, {"StrippedNaam", core::StrippedStr(naam)}, {"Aanhef", "Dhr."},
                           {"TalenID", 1}});
        PartySelection one = all;
        one.sortering = 1;
        one.vanRefnr = 105;
        one.totRefnr = 105;
        const report::Document sheet = buildLabels(c, one)->render();
        ASSERT_EQ(sheet.pageCount(), 1);
        bool whole = false;
        for (const report::PageItem& it : sheet.page(0).items)
            if (it.text == QStringLiteral("Dhr.  ") + naam)
                whole = it.font.pt < 8.5;
        EXPECT_TRUE(whole) << sheet.toPlainText().toStdString();
    }
}

} // namespace corrtest
