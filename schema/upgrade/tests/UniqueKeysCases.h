#pragma once
// The step that gives the keys the program holds once their unique index, on a dossier that
// already holds some of them twice: on both engines alike.
#include "platform/db/Connection.h"
#include "platform/db/RuleLock.h"
#include "platform/schema/Ddl.h"
#include "schema/Model.h"
#include "schema/upgrade/Steps.h"
#include "tests/support/DossierFixture.h"

#include <gtest/gtest.h>

namespace uniquekeys {

inline qint64 put(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    return c.lastInsertId();
}

// A second row of the key is refused once its index is there.
inline bool held(db::Connection& c, const QString& insertTwin, const db::Params& p = {})
{
    try {
        db::Transaction t(c);
        c.execute(insertTwin, p);
        return false;   // rolled back: the dossier keeps its rows
    } catch (const db::Error& e) {
        return db::isUniqueViolation(e);
    }
}

inline void twinsAreNamedUsersMergedAndKeysMadeOnceSettled(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    // An older dossier: none of the keys held yet.
    for (const schema::Index& i : schema::dossierModel().indexes)
        if (i.createdBy == QLatin1String("UpdateUniekeSleutels"))
            c.execute(schema::dropIndexSql(i.table, i.name));

    // A code and a name that hold "%1" are named as they stand.
    const qint64 t1 = put(c, QStringLiteral("INSERT INTO Tekstblokken (Code) VALUES ('CAR1-%1-9')"));
    const qint64 t2 = put(c, QStringLiteral("INSERT INTO Tekstblokken (Code) VALUES ('car1-%1-9')"));
    const qint64 u1 = put(c, QStringLiteral("INSERT INTO Gebruikers (GebruikerNaam) VALUES ('KANTOOR\\jan%1')"));
    const qint64 u2 = put(c, QStringLiteral("INSERT INTO Gebruikers (GebruikerNaam) VALUES ('KANTOOR\\jan%1')"));
    const qint64 u3 = put(c, QStringLiteral("INSERT INTO Gebruikers (GebruikerNaam) VALUES ('KANTOOR\\jan%1')"));
    put(c, QStringLiteral("INSERT INTO GebruikersPrinters (GebruikersID, RapportFacturatiePrinterOriginal) VALUES (?, 'Laser')"), {u3});

    upgrade::RunResult r;
    upgrade::runStep(QStringLiteral("UpdateUniekeSleutels"), c, &r);
    auto n = [](qint64 v) { return QString::number(v); };
    EXPECT_EQ(r.notes,
              (QStringList{
                  "Tabel Gebruikers: gebruiker KANTOOR\\jan%1 stond 3 keer (GebruikersID " + n(u1) + ", " + n(u2) + ", " + n(u3)
                      + ") en is samengevoegd tot GebruikersID " + n(u1) + ".",
                  "Tabel Tekstblokken: Code CAR1-%1-9 staat 2 keer (TekstblokkenID " + n(t1) + ", " + n(t2)
                      + "). Geef elke rij een eigen Code; een volgende update maakt dan de unieke sleutel op Code.",
              }));
    // The user's rows are one, his printers kept; the blocks the user settles are both still there.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Gebruikers WHERE GebruikerNaam = 'KANTOOR\\jan%1'").toLong(), 1);
    EXPECT_EQ(c.scalar("SELECT GebruikersID FROM GebruikersPrinters WHERE RapportFacturatiePrinterOriginal = 'Laser'").toLong(), u1);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Tekstblokken WHERE TekstblokkenID IN (?, ?)", {t1, t2}).toLong(), 2);
    // The settled key is held, the other waits.
    EXPECT_TRUE(held(c, "INSERT INTO Gebruikers (GebruikerNaam) VALUES ('kantoor\\JAN%1')"));
    EXPECT_FALSE(held(c, "INSERT INTO Tekstblokken (Code) VALUES ('CAR1-%1-9')"));

    // Settled by the user, the next run makes the rest and names nothing.
    c.execute("UPDATE Tekstblokken SET Code = 'CAR1-XY-8' WHERE TekstblokkenID = ?", {t2});
    upgrade::RunResult again;
    upgrade::runStep(QStringLiteral("UpdateUniekeSleutels"), c, &again);
    EXPECT_TRUE(again.notes.isEmpty()) << again.notes.join('\n').toStdString();
    EXPECT_TRUE(held(c, "INSERT INTO Tekstblokken (Code) VALUES ('car1-xy-8')"));
}

// Party rows carry documents and balances: twins of a number are named, never merged, and each
// table's key is made once its own numbers are settled.
inline void partyNumberTwinsAreNamedNothingMergedKeyMadeOnceSettled(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    for (const char* table : {"Klanten", "Leveranciers"})
        c.execute(schema::dropIndexSql(QString::fromLatin1(table), QStringLiteral("Refnr")));
    const qint64 k1 = put(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (40, 'Eerste')"));
    const qint64 k2 = put(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (40, 'Tweede')"));
    const qint64 k3 = put(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (40, 'Derde')"));
    put(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (41, 'Eigen')"));
    const qint64 l1 = put(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam) VALUES (63, 'Eerste')"));
    const qint64 l2 = put(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam) VALUES (63, 'Tweede')"));
    put(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam) VALUES (64, 'Eigen')"));
    auto n = [](qint64 v) { return QString::number(v); };
    auto run = [&] {
        upgrade::RunResult r;
        upgrade::runStep(QStringLiteral("UpdateUniekeSleutels"), c, &r);
        return r.notes;
    };
    const QString klanten = "Tabel Klanten: Refnr 40 staat 3 keer (KlantenID " + n(k1) + ", " + n(k2) + ", " + n(k3)
        + "). Geef elke rij een eigen Refnr; een volgende update maakt dan de unieke sleutel op Refnr.";
    const QString leveranciers = "Tabel Leveranciers: Refnr 63 staat 2 keer (LeveranciersID " + n(l1) + ", " + n(l2)
        + "). Geef elke rij een eigen Refnr; een volgende update maakt dan de unieke sleutel op Refnr.";
    EXPECT_EQ(run(), (QStringList{klanten, leveranciers}));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Klanten WHERE Refnr = 40").toLong(), 3);
    EXPECT_EQ(c.scalar("SELECT Naam FROM Klanten WHERE KlantenID = ?", {k3}).toString(), "Derde");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Leveranciers WHERE Refnr = 63").toLong(), 2);
    EXPECT_FALSE(held(c, "INSERT INTO Klanten (Refnr, Naam) VALUES (41, 'Twee')"));
    EXPECT_FALSE(held(c, "INSERT INTO Leveranciers (Refnr, Naam) VALUES (64, 'Twee')"));

    // The customers settled: their key is made, the suppliers' still waits and is named again.
    c.execute("UPDATE Klanten SET Refnr = 42 WHERE KlantenID = ?", {k2});
    c.execute("UPDATE Klanten SET Refnr = 43 WHERE KlantenID = ?", {k3});
    EXPECT_EQ(run(), QStringList{leveranciers});
    EXPECT_TRUE(held(c, "INSERT INTO Klanten (Refnr, Naam) VALUES (43, 'Twee')"));
    EXPECT_FALSE(held(c, "INSERT INTO Leveranciers (Refnr, Naam) VALUES (64, 'Twee')"));

    c.execute("UPDATE Leveranciers SET Refnr = 65 WHERE LeveranciersID = ?", {l2});
    EXPECT_TRUE(run().isEmpty());
    EXPECT_TRUE(held(c, "INSERT INTO Leveranciers (Refnr, Naam) VALUES (64, 'Drie')"));
    EXPECT_TRUE(held(c, "INSERT INTO Leveranciers (Refnr, Naam) VALUES (65, 'Drie')"));
}

// Years, booking months, journal codes, reminder counters and dossier folders held twice:
// each named with its rows, nothing merged (each row carries its own bookings, texts or
// folder), the keys made once the user gave each row its own value.
inline void periodsJournalsCountersAndFoldersNamedUntilSettled(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    for (const schema::Index& i : schema::dossierModel().indexes)
        if (i.createdBy == QLatin1String("UpdateUniekeSleutels"))
            c.execute(schema::dropIndexSql(i.table, i.name));

    // A year twice, each with its twelve months; two years whose periods share a month.
    const QString year = QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (?, 0)");
    const QString month = QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)");
    const qint64 y1 = put(c, year, {2031});
    const qint64 y2 = put(c, year, {2031});
    for (const qint64 y : {y1, y2})
        for (int m = 1; m <= 12; ++m)
            put(c, month, {y, QDate(2031, m, 1)});
    const qint64 y3 = put(c, year, {2033});
    const qint64 y4 = put(c, year, {2034});
    const qint64 m3 = put(c, month, {y3, QDate(2033, 12, 1)});
    const qint64 m4 = put(c, month, {y4, QDate(2033, 12, 1)});
    put(c, month, {y4, QDate(2034, 1, 1)});
    const qint64 j1 = put(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('DD4', 'Lonen')"));
    const qint64 j2 = put(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('dd4', 'Afschrijvingen')"));
    const QString level = QStringLiteral("INSERT INTO Herinneringsbrieven (Code, StatusHerinneringsbrief) VALUES (?, 2)");
    const qint64 h1 = put(c, level, {QStringLiteral("TWEEDE")});
    const qint64 h2 = put(c, level, {QStringLiteral("AANMANING")});
    const QString folder = QStringLiteral("INSERT INTO Dossier (Dossiernaam, Path_Dossier, SQL) VALUES (?, ?, 0)");
    const qint64 f1 = put(c, folder, {QStringLiteral("Bakkerij"), QStringLiteral("Klant_A")});
    const qint64 f2 = put(c, folder, {QStringLiteral("Slagerij"), QStringLiteral("KLANT_A")});
    // Rows without a folder of their own are no twins: a blank one is none.
    put(c, folder, {QStringLiteral("Hoofdmap 1"), QStringLiteral("")});
    put(c, folder, {QStringLiteral("Hoofdmap 2"), QStringLiteral(" ")});

    upgrade::RunResult r;
    upgrade::runStep(QStringLiteral("UpdateUniekeSleutels"), c, &r);
    auto n = [](qint64 v) { return QString::number(v); };
    auto named = [](const QString& what, const QString& column, const QString& key, const QString& rows) {
        return "Tabel " + what + " (" + key + " " + rows + "). Geef elke rij een eigen " + column
            + "; een volgende update maakt dan de unieke sleutel op " + column + ".";
    };
    // The year is named once with what to do, the months going with it; the overlapping years once.
    EXPECT_EQ(r.notes, (QStringList{
                           "Tabel Boekjaren: Boekjaar 2031 staat 2 keer (BoekjarenID " + n(y1) + ", " + n(y2)
                               + "), elk met dezelfde boekmaanden. Verwijder in Definitie boekjaren het boekjaar dat te veel is, "
                                 "met zijn boekmaanden, of geef het een eigen jaar en periode; een volgende update maakt dan de "
                                 "unieke sleutels op Boekjaar en Boekmaand.",
                           "Tabel Boekmaanden: de boekjaren 2033 (BoekjarenID " + n(y3) + ") en 2034 (BoekjarenID " + n(y4)
                               + ") hebben 1 boekmaand gemeen: 01/12/2033 (BoekmaandenID " + n(m3) + ", " + n(m4)
                               + "). Pas in Definitie boekjaren de periode van een van die boekjaren aan, zodat elke maand in "
                                 "één boekjaar ligt; een volgende update maakt dan de unieke sleutel op Boekmaand.",
                           named("Dagboeken: Code DD4 staat 2 keer", "Code", "DagboekenID", n(j1) + ", " + n(j2)),
                           named("Herinneringsbrieven: StatusHerinneringsbrief 2 staat 2 keer", "StatusHerinneringsbrief",
                                 "HerinneringsbrievenID", n(h1) + ", " + n(h2)),
                           named("Dossier: Path_Dossier Klant_A staat 2 keer", "Path_Dossier", "DossierID", n(f1) + ", " + n(f2)),
                       }));
    // Every row is still there as it was.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Boekjaren WHERE Boekjaar = 2031").toLong(), 2);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Boekmaanden WHERE BoekjarenID IN (?, ?, ?, ?)", {y1, y2, y3, y4}).toLong(), 27);
    EXPECT_EQ(c.scalar("SELECT Omschrijving FROM Dagboeken WHERE DagboekenID = ?", {j2}).toString(), QStringLiteral("Afschrijvingen"));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Herinneringsbrieven WHERE StatusHerinneringsbrief = 2").toLong(), 2);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Dossier WHERE Path_Dossier IS NULL AND Dossiernaam LIKE 'Hoofdmap%'").toLong(), 2);
    const QString twinYear = QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2031, 0)");
    EXPECT_FALSE(held(c, twinYear));

    // Settled by the user: each key is made and holds.
    c.execute("DELETE FROM Boekmaanden WHERE BoekjarenID = ?", {y2});
    c.execute("DELETE FROM Boekjaren WHERE BoekjarenID = ?", {y2});
    c.execute("DELETE FROM Boekmaanden WHERE BoekmaandenID = ?", {m4});
    c.execute("UPDATE Dagboeken SET Code = 'DD5' WHERE DagboekenID = ?", {j2});
    c.execute("UPDATE Herinneringsbrieven SET StatusHerinneringsbrief = 3 WHERE HerinneringsbrievenID = ?", {h2});
    c.execute("UPDATE Dossier SET Path_Dossier = 'Klant_B' WHERE DossierID = ?", {f2});
    upgrade::RunResult again;
    upgrade::runStep(QStringLiteral("UpdateUniekeSleutels"), c, &again);
    EXPECT_TRUE(again.notes.isEmpty()) << again.notes.join('\n').toStdString();
    EXPECT_TRUE(held(c, twinYear));
    EXPECT_TRUE(held(c, month, {y3, QDate(2031, 3, 1)}));
    EXPECT_TRUE(held(c, "INSERT INTO Dagboeken (Code) VALUES ('dd5')"));
    EXPECT_TRUE(held(c, level, {QStringLiteral("DERDE")}));
    EXPECT_TRUE(held(c, folder, {QStringLiteral("Bakkerij 2"), QStringLiteral("klant_a")}));
    // Any number of rows still name no folder of their own.
    EXPECT_FALSE(held(c, folder, {QStringLiteral("Hoofdmap 3"), db::Value::null()}));
}

} // namespace uniquekeys
