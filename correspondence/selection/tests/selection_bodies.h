/*
 * Checks the party selection end to end: selectionTable seeds the small world, builds the short
 * customer list for each case, runs it on the connection and compares the customer numbers that
 * come back. The same body serves both engines, as SQL differences are left to the dialect of the
 * connection. After the table come a status that must be refused and the look-up of a
 * representative.
 */
#pragma once
// The selection as a table of cases, run on either engine through the short customer list.
#include "correspondence/lists/Lists.h"
#include "correspondence/testing/World.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace corrtest {

inline void selectionTable(testsupport::Dossier& d)
{
    d.activate();
    regional();
    db::Connection c = d.connect();
    const World w = seed(c);
    using correspondence::PartySelection;
    // Leaves sortering at 0, so the case selects by name. The cases by number or town start from
    // an empty PartySelection instead.
    auto byName = [](const char* van, const char* tot) {
        PartySelection s;
        s.vanNaam = QString::fromUtf8(van);
        s.totNaam = QString::fromUtf8(tot);
        return s;
    };
    // `expected` holds customer numbers (Refnr), not keys. Except for the town cases they must be
    // written in rising order, because the result is sorted before it is compared.
    struct Case {
        const char* name;
        PartySelection s;
        QList<qint64> expected;
    };
    // Takes the selection by value and returns the changed copy, so a case can alter one filter
    // without touching another case.
    auto with = [](PartySelection s, auto f) { f(s); return s; };
    // In the 16-wide cases fifteen "?" put the P at position 16, where ABCDEFGHIJKLMNOP has its P,
    // so 103 is found; one "?" more moves it to position 17 and nothing is. The postcode range
    // finds "9000  Gent" and "9100  Sint-Niklaas" by their town texts.
    const Case cases[] = {
        {"de Vries as both bounds", byName("de Vries", "de Vries"), {101}},
        {"every name up to Z and the 50 z", byName("", "Z"), {101, 102, 103, 104}},
        {"the upper bound takes the longer names", byName("d", "de"), {101, 102}},
        {"A?C tests positions 1 and 3", with(byName("", "Z"), [](auto& s) { s.groep1 = "a?c"; }), {101, 102, 103}},
        {"a blank beyond the code", with(byName("", "Z"), [](auto& s) { s.groep1 = "A?C?X"; }), {}},
        {"? alone adds nothing", with(byName("", "Z"), [](auto& s) { s.groep1 = "?"; }), {101, 102, 103, 104}},
        {"* is a LIKE wildcard", with(byName("", "Z"), [](auto& s) { s.groep1 = "AB*"; }), {101, 103}},
        {"no wildcard: the code itself", with(byName("", "Z"), [](auto& s) { s.groep1 = "ABC"; }), {101}},
        {"position 16 of a 16-wide code", with(byName("", "Z"), [](auto& s) { s.groep1 = "???????????????P"; }), {103}},
        {"position 17 selects none", with(byName("", "Z"), [](auto& s) { s.groep1 = "????????????????P"; }), {}},
        {"an apostrophe in the info", with(byName("", "Z"), [](auto& s) { s.info = "van 't "; }), {101}},
        {"status as a number", with(byName("", "Z"), [](auto& s) { s.status = "2"; }), {102}},
        {"country code", with(byName("", "Z"), [](auto& s) { s.landCode = "NL"; }), {103}},
        {"number range", with(PartySelection{}, [](auto& s) { s.sortering = 1; s.vanRefnr = 102; s.totRefnr = 103; }), {102, 103}},
        {"town range on a postcode", with(PartySelection{}, [](auto& s) { s.sortering = 2; s.vanWoonplaats = "9000"; s.totWoonplaats = "9999"; }),
         {101, 102}},
        {"foreign town begins with its country", with(PartySelection{}, [](auto& s) { s.sortering = 2; s.vanWoonplaats = "NL"; s.totWoonplaats = "NL "; }),
         {103}},
        {"a town without a country", with(PartySelection{}, [](auto& s) { s.sortering = 2; s.vanWoonplaats = "Nergens"; s.totWoonplaats = "Nergens"; }),
         {104}},
        {"one party ignores the rest", with(byName("x", "x"), [&](auto& s) { s.partyID = w.zwart; s.groep1 = "Q"; }), {103}},
    };
    for (const Case& k : cases) {
        // Names the running case in a failure message; without it a failure in this loop would not
        // show which row of the table it came from.
        SCOPED_TRACE(k.name);
        const auto q = correspondence::listQuery(correspondence::ListKind::Kort, k.s, c.dialect());
        QList<qint64> got = refnrs(c.query(q.sql, q.params));
        if (k.s.sortering == 2 && k.s.partyID == 0)
            EXPECT_EQ(got, k.expected);          // ordered by the town text
        else {
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, k.expected);
        }
    }

    // A status that is no whole number stops the build.
    PartySelection bad = byName("", "Z");
    bad.status = "x";
    EXPECT_THROW(correspondence::listQuery(correspondence::ListKind::Kort, bad, c.dialect()), db::Error);

    // The representative: a known code narrows the list, an unknown one does not.
    EXPECT_EQ(correspondence::representativeKey(c, "rep1"), w.rep);
    // The apostrophe goes in as a bound value, so the look-up finds no row instead of breaking the
    // statement.
    EXPECT_FALSE(correspondence::representativeKey(c, "O'NEIL"));
    PartySelection s = byName("", "Z");
    s.vertegenwoordigersID = w.rep;
    const auto q = correspondence::listQuery(correspondence::ListKind::Kort, s, c.dialect());
    // Devos is the one customer to whom seed gives a KlantenAdministratie row with this
    // representative.
    EXPECT_EQ(refnrs(c.query(q.sql, q.params)), QList<qint64>{102});
}

} // namespace corrtest
