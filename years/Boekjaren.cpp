/*
 * Checks, saves and removes bookkeeping years together with their month rows. ControleerBoekjaar
 * gathers the messages about the typed fields and adds those of inDossier, which compares with the
 * other years. OpslaanBoekjaar leaves the writing to schrijfBoekjaar, which runs inDossier again
 * under the rule lock, but does not repeat the field checks. A save therefore expects input that
 * has passed ControleerBoekjaar. Dates may fall on any day; they are brought back to the first of
 * the month before they are stored or compared.
 */
#include "years/Boekjaren.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "platform/db/Recordset.h"

#include <QMap>
#include <QSet>

namespace years {

namespace {

QDate eerste(const QDate& d)
{
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate();
}

// Lists the first day of each month, both ends included: 15 November 2023 to 3 January 2024 gives
// 1 November, 1 December and 1 January. An invalid date or an end month before the start month
// gives an empty list.
QVector<QDate> maandenVan(const QDate& start, const QDate& eind)
{
    QVector<QDate> out;
    if (!start.isValid() || !eind.isValid())
        return out;
    for (QDate m = eerste(start); m <= eerste(eind); m = m.addMonths(1))
        out.push_back(m);
    return out;
}

// The checks against the other years: the number once, the months in no other year.
QStringList inDossier(db::Connection& c, const BoekjaarInvoer& j)
{
    QStringList fouten;
    const auto jaarNr = core::ReadWholeNumber(j.Boekjaar);
    // An unreadable or too long year is passed over here, as ControleerBoekjaar has its own
    // message for it. The limit counts characters, so "1.000" is too long although it reads as a
    // thousand.
    if (jaarNr && j.Boekjaar.trimmed().size() <= 4) {
        const qint64 jaar = *jaarNr;
        // The year's own row is left out, or saving an existing year would clash with itself.
        const db::Value dubbel = c.scalar(
            QStringLiteral("SELECT Boekjaar FROM Boekjaren WHERE Boekjaar = ? AND BoekjarenID <> ?"),
            {db::Value(jaar), db::Value(j.BoekjarenID)});
        if (!dubbel.isNullOrEmpty())
            fouten << QStringLiteral("Boekjaar %1 bestaat reeds").arg(jaar);
    }
    const int n = j.StartBoekmaand.isValid() && j.EindBoekmaand.isValid() ? AantalMaanden(j.StartBoekmaand, j.EindBoekmaand) : 0;
    // Periods outside 1 to 24 months get their message in ControleerBoekjaar. Both bounds of the
    // query are inclusive, so one shared month is an overlap; the year named is that of the
    // earliest shared month.
    if (n >= 1 && n <= 24) {
        db::Recordset rs = c.query(
            QStringLiteral("SELECT Boekjaren.Boekjaar FROM Boekjaren INNER JOIN Boekmaanden ON "
                           "Boekjaren.BoekjarenID = Boekmaanden.BoekjarenID WHERE Boekmaanden.Boekmaand >= ? "
                           "AND Boekmaanden.Boekmaand <= ? AND Boekjaren.BoekjarenID <> ? "
                           "ORDER BY Boekmaanden.Boekmaand"),
            {db::Value(eerste(j.StartBoekmaand)), db::Value(eerste(j.EindBoekmaand)), db::Value(j.BoekjarenID)});
        if (!rs.eof())
            fouten << QStringLiteral("De periode overlapt met boekjaar %1").arg(rs.value(0).toLong());
    }
    return fouten;
}

} // namespace

int AantalMaanden(const QDate& start, const QDate& eind)
{
    // The + 1 counts both end months: November 2023 to January 2024 is 12 * 1 + (1 - 11) + 1 = 3.
    // Both dates must be valid, which the callers test first.
    return 12 * (eind.year() - start.year()) + (eind.month() - start.month()) + 1;
}

QStringList ControleerBoekjaar(db::Connection& c, const BoekjaarInvoer& j)
{
    QStringList fouten;
    const bool jaarOk = core::ReadWholeNumber(j.Boekjaar) && j.Boekjaar.trimmed().size() <= 4;
    if (!jaarOk)
        fouten << QStringLiteral("Boekjaar: niet leeg");
    const bool periodeGeldig = j.StartBoekmaand.isValid() && j.EindBoekmaand.isValid();
    // An invalid period counts as 0 months, so it gets the message about the end month and not the
    // one about the length.
    const int n = periodeGeldig ? AantalMaanden(j.StartBoekmaand, j.EindBoekmaand) : 0;
    if (n > 24)
        fouten << QStringLiteral("Boekjaar kan hoogstens 24 maand lang zijn");
    if (!periodeGeldig || n < 1)
        fouten << QStringLiteral("De eindmaand ligt voor de startmaand");
    // The check and the save read a start number the same way: "1.000" is a thousand in both.
    if (!core::ReadWholeNumber(j.Startnr_Verkoopfacturen))
        fouten << QStringLiteral("Startnr verkoopfacturen: niet leeg");
    if (!core::ReadWholeNumber(j.Startnr_Inkoopfacturen))
        fouten << QStringLiteral("Startnr inkoopfacturen: niet leeg");

    fouten << inDossier(c, j);
    return fouten;
}

namespace {

qint32 schrijfBoekjaar(db::Connection& c, const BoekjaarInvoer& j)
{
    // Text that is no whole number would be written as 0 without a message, hence the need for the
    // earlier check.
    const db::Value jaar(core::ReadWholeNumber(j.Boekjaar).value_or(0));
    const db::Value verkoop(core::ReadWholeNumber(j.Startnr_Verkoopfacturen).value_or(0));
    const db::Value inkoop(core::ReadWholeNumber(j.Startnr_Inkoopfacturen).value_or(0));

    db::Transaction t(c);
    // Judged again where it is written: another workstation may have saved a year since the
    // checks, and every save of a year takes this lock.
    db::holdRule(c, QStringLiteral("Boekjaren"));
    if (const QStringList fouten = inDossier(c, j); !fouten.isEmpty())
        throw db::Refused(fouten.first());
    qint32 id = j.BoekjarenID;
    // Months that stay keep their row, key and blocked flag; the others go or come. Taken
    // before the year's row, as a posting takes its month before the year's counter, so a save
    // into a month this one drops waits or is waited for, and neither waits for the other twice.
    QMap<QDate, qint32> bestaand;
    if (id != 0) {
        // On a server engine FOR UPDATE locks the month rows until the transaction ends; the
        // clause is left out for the file engine.
        db::Recordset rs = c.query(QStringLiteral("SELECT BoekmaandenID, Boekmaand FROM Boekmaanden WHERE BoekjarenID = ? ORDER BY Boekmaand%1")
                                       .arg(c.dialect().isServer() ? QStringLiteral(" FOR UPDATE") : QString()),
                                   {db::Value(id)});
        for (; !rs.eof(); rs.moveNext())
            bestaand.insert(rs.value(1).toDate(), qint32(rs.value(0).toLong()));
    }
    if (id == 0) {
        // A new year's current invoice numbers begin at its start numbers. The UPDATE below leaves
        // the current numbers alone, so changing a start number does not move a counter already in
        // use.
        id = qint32(c.insertReturningKey(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten, Startnr_Verkoopfacturen, "
                                                        "Startnr_Inkoopfacturen, Actueelnr_Verkoopfacturen, "
                                                        "Actueelnr_Inkoopfacturen) VALUES (?, 0, ?, ?, ?, ?)"),
                                         {jaar, verkoop, inkoop, verkoop, inkoop}, QStringLiteral("BoekjarenID")));
    } else {
        const qint64 n = c.execute(QStringLiteral("UPDATE Boekjaren SET Boekjaar = ?, Startnr_Verkoopfacturen = ?, "
                                                  "Startnr_Inkoopfacturen = ? WHERE BoekjarenID = ?"),
                                   {jaar, verkoop, inkoop, db::Value(id)});
        // No row updated means that the year was removed in the meantime; the throw comes before
        // the commit.
        if (n == 0)
            throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Het boekjaar bestaat niet meer"));
    }

    const QVector<QDate> periode = maandenVan(j.StartBoekmaand, j.EindBoekmaand);
    // Moving a period from January-December 2024 to February 2024-January 2025 deletes January
    // 2024, adds January 2025 and leaves the other eleven rows untouched.
    const QSet<QDate> blijft(periode.begin(), periode.end());
    for (auto it = bestaand.cbegin(); it != bestaand.cend(); ++it)
        if (!blijft.contains(it.key()))
            c.execute(QStringLiteral("DELETE FROM Boekmaanden WHERE BoekmaandenID = ?"), {db::Value(it.value())});
    for (const QDate& m : periode)
        if (!bestaand.contains(m))
            c.execute(QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                      {db::Value(id), db::Value(m)});
    t.commit();
    return id;
}

} // namespace

qint32 OpslaanBoekjaar(db::Connection& c, const BoekjaarInvoer& j)
{
    try {
        return schrijfBoekjaar(c, j);
    } catch (const db::Refused&) {
        // A refusal already carries the rule's message, so it goes on unchanged and is not judged
        // a second time.
        throw;
    } catch (const db::Error& e) {
        // A year or month written past the lock holds the key: the rules judged again, now
        // that the write is rolled back, name it.
        if (!db::isUniqueViolation(e))
            throw;
        const QStringList fouten = inDossier(c, j);
        // When no rule explains the key violation, the database's own error goes on to the caller.
        if (fouten.isEmpty())
            throw;
        throw db::Refused(fouten.first());
    }
}

void VerwijderBoekjaar(db::Connection& c, qint32 boekjarenID)
{
    db::Transaction t(c);
    // Months go first because they refer to the year by BoekjarenID. If either delete throws, the
    // commit is not reached.
    c.execute(QStringLiteral("DELETE FROM Boekmaanden WHERE BoekjarenID = ?"), {db::Value(boekjarenID)});
    c.execute(QStringLiteral("DELETE FROM Boekjaren WHERE BoekjarenID = ?"), {db::Value(boekjarenID)});
    t.commit();
}

qint64 AantalBoekmaanden(db::Connection& c, qint32 boekjarenID)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekmaanden WHERE BoekjarenID = ?"), {db::Value(boekjarenID)}).toLong();
}

void PeriodeVanBoekjaar(db::Connection& c, qint32 boekjarenID, QDate& start, QDate& eind)
{
    // MIN and MAX without grouping return one row even for a year without months; its values are
    // then null.
    db::Recordset rs = c.query(QStringLiteral("SELECT MIN(Boekmaand) AS StartBoekmaand, MAX(Boekmaand) AS EindBoekmaand "
                                              "FROM Boekmaanden WHERE BoekjarenID = ?"),
                               {db::Value(boekjarenID)});
    start = rs.eof() ? QDate() : rs.value(0).toDate();
    eind = rs.eof() ? QDate() : rs.value(1).toDate();
}

} // namespace years
