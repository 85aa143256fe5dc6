/*
 * Prepares what the correspondence tests start from. A test calls regional for the program-wide
 * settings, then seed on an open connection, and keeps the returned World to refer to rows by key.
 * Rows are written parents first, because customers and the supplier carry the keys of their town,
 * group and language. refnrs reads a result back as plain customer numbers, which the tests
 * compare with 101 to 104.
 */
#pragma once
// The small world the correspondence tests share on either engine: four customers (a Belgian
// "de Vries" with an apostrophe in its info, a Belgian "Devos" with a representative, a Dutch
// one with a quote and a comma in its name and a 16-character group, one without a country),
// a supplier, and the program state the windows read.
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowWriter.h"
#include "tests/support/DossierFixture.h"

#include <QDate>
#include <algorithm>
#include <QLocale>

namespace corrtest {

// Writes to the program's global state, not to the dossier, so the values stay set after the test
// that called it. The fixed working date keeps whatever is counted from it the same on each run.
inline void regional()
{
    core::SetRegionalFormats();
    core::g.gintDecimalen = 2;
    core::g.gstrMunt = QStringLiteral("EUR");
    core::g.gstrDossiernaam = QStringLiteral("Testdossier");
    core::g.gdteDatum = QDate(2026, 3, 31);
}

// Keys of the seeded rows, all 0 until seed fills them. They come from the database, so tests must
// use these fields rather than assume numbers.
struct World {
    qint64 gent = 0, sint = 0, landB = 0, landNL = 0;
    qint64 devries = 0, devos = 0, zwart = 0, zztop = 0, obrien = 0;
    qint64 rep = 0, frans = 0;
};

inline qint64 put(db::Connection& c, const QString& table, const db::RowValues& v)
{
    return db::insertRow(c, table, v).toLong();
}

// Expects a fresh dossier that already has the countries B and NL and a language with key 1: the
// countries are looked up, and the language key is used without being inserted here.
inline World seed(db::Connection& c)
{
    World w;
    w.landB = c.scalar(QStringLiteral("SELECT LandenID FROM Landen WHERE LandCode = 'B'")).toLong();
    w.landNL = c.scalar(QStringLiteral("SELECT LandenID FROM Landen WHERE LandCode = 'NL'")).toLong();
    w.gent = put(c, "Gemeenten", {{"Postnr", "9000"}, {"Gemeente", "Gent"}});
    w.sint = put(c, "Gemeenten", {{"Postnr", "9100"}, {"Gemeente", "Sint-Niklaas"}});
    w.frans = put(c, "Talen", {{"Taal", "Frans"}});
    const qint64 gABC = put(c, "KlantenGroepen1", {{"Groep1", "ABC"}});
    const qint64 gAXC = put(c, "KlantenGroepen1", {{"Groep1", "AXC"}});
    const qint64 g16 = put(c, "KlantenGroepen1", {{"Groep1", "ABCDEFGHIJKLMNOP"}});
    const qint64 lg = put(c, "LeveranciersGroepen1", {{"Groep1", "LA"}});
    // Builds a customer from its number and name plus the columns in `more`. The stripped name
    // comes from the same function the selection applies to its name bounds, so the two can be
    // compared.
    auto klant = [&](int refnr, const QString& naam, const db::RowValues& more) {
        db::RowValues v{{"Refnr", refnr}, {"Naam", naam}, {"StrippedNaam", core::StrippedStr(naam)}};
        v += more;
        // Language 1 is added only when `more` names none; otherwise TalenID would stand twice in
        // the insert, as it would for the customer who gets Frans.
        if (std::none_of(more.begin(), more.end(), [](const db::ColumnValue& x) { return x.column == "TalenID"; }))
            v.push_back({"TalenID", 1});
        return put(c, "Klanten", v);
    };
    w.devries = klant(101, "de Vries", {{"Aanhef", "Dhr."}, {"Naam2", "Bouw"}, {"Adres", "Kerkstraat 1"}, {"LandenID", w.landB},
                                        {"GemeentenID", w.gent}, {"KlantenGroepen1ID", gABC}, {"Info", "Klant van 't jaar"},
                                        {"Status", 1}, {"eMail", "dv@vries.be"}, {"Faxnr", "09/111.11.11"},
                                        {"Telefoonnr", "09/222.22.22"}});
    w.devos = klant(102, "Devos", {{"Adres", "Markt 2"}, {"Adres2", "bus 3"}, {"LandenID", w.landB}, {"GemeentenID", w.sint},
                                   {"KlantenGroepen1ID", gAXC}, {"Info", "gewoon"}, {"Status", 2}});
    // The group code fills all 16 positions, which lets a mask be tested at its last position. The
    // quotes and comma in the name are there for output that must quote its fields.
    w.zwart = klant(103, "Zwart, \"De\" Oude", {{"Aanhef", "Mevr."}, {"Adres", "Gracht 9"}, {"LandenID", w.landNL},
                                                {"Woonplaats", "Amsterdam"}, {"KlantenGroepen1ID", g16}, {"Status", 1},
                                                {"TalenID", w.frans}});
    // Has no country, municipality or group: its town text is the bare "Nergens", and a group mask
    // that tests a letter leaves it out.
    w.zztop = klant(104, "Zz Top", {{"Woonplaats", "Nergens"}});
    w.rep = put(c, "Vertegenwoordigers", {{"Code", "REP1"}, {"Omschrijving", "Vertegenwoordiger"}});
    put(c, "KlantenAdministratie", {{"KlantenID", w.devos}, {"VertegenwoordigersID", w.rep}});
    w.obrien = put(c, "Leveranciers", {{"Refnr", 201}, {"Naam", "O'Brien"}, {"StrippedNaam", "OBRIEN"}, {"Aanhef", "Firma"},
                                       {"Adres", "Dok 4"}, {"LandenID", w.landB}, {"GemeentenID", w.gent},
                                       {"LeveranciersGroepen1ID", lg}, {"eMail", "info@obrien.be"}, {"TalenID", 1}});
    return w;
}

// The numbers of a record set's rows in its order, the seeded daily-receipts customer left out.
inline QList<qint64> refnrs(db::Recordset rs, const QString& column = QStringLiteral("Refnr"))
{
    // The row to leave out is known by the value 1 in `column`, so with another column a row that
    // holds 1 there is dropped as well.
    QList<qint64> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.value(column).toLong() != 1)
            out << rs.value(column).toLong();
    return out;
}

} // namespace corrtest
