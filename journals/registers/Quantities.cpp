/*
 * Reads and rewrites the quantity lines of one purchase document, looks up typed codes, and
 * deletes quantity lines over a range of invoices. The deletion goes in stages: the bounds are
 * checked, the lines counted, the question worded, and then the run is made. Counting and deleting
 * select through the same documenten query, but the run reads the range anew. WriteAantallen
 * leaves the commit to its caller's session, whereas SchrapAantallen opens and commits its own.
 */
#include "journals/registers/Quantities.h"

#include "core/Amount.h"
#include "core/posting/Context.h"
#include "core/posting/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowLock.h"

namespace registers {

namespace {

// Gives an empty text and a null one form, so that a blank cell is stored as NULL and lines
// compare equal whichever of the two they came from.
db::Value nullIfEmpty(const db::Value& v)
{
    return v.isNullOrEmpty() ? db::Value::null() : v;
}

// Blanks around the number are allowed: " 12 " gives 12, while "", "12.5" and "abc" give nothing.
std::optional<qint64> bound(const QString& typed)
{
    bool ok = false;
    const qint64 n = typed.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

QVector<AantalLijn> LoadAantallen(db::Connection& c, qint32 id)
{
    QVector<AantalLijn> out;
    // The outer join keeps a line whose kind no longer exists; its code stays empty, which
    // WriteAantallen relies on to skip the check of the kind. Sorting by key gives the lines a
    // fixed order.
    db::Recordset rs = c.query(QStringLiteral("SELECT InkoopAantallen.Aantal, InkoopAantallen.Gewicht, InkoopAantallen.AantallenCodesID, "
                                              "AantallenCodes.Code FROM InkoopAantallen LEFT JOIN AantallenCodes"
                                              " ON InkoopAantallen.AantallenCodesID = AantallenCodes.AantallenCodesID"
                                              " WHERE InkoopAantallen.InkoopboekMasterID = ? ORDER BY InkoopAantallen.InkoopAantallenID"),
                               {id});
    for (; !rs.eof(); rs.moveNext()) {
        AantalLijn l;
        l.aantal = nullIfEmpty(rs.value(0));
        l.gewicht = nullIfEmpty(rs.value(1));
        l.aantallenCodesID = nullIfEmpty(rs.value(2));
        l.code = rs.value(3).isNullOrEmpty() ? QString() : rs.value(3).toString();
        out.push_back(l);
    }
    return out;
}

void WriteAantallen(engine::PostingSession& s, qint32 id, const QVector<AantalLijn>& lines)
{
    db::Connection& c = s.connection();
    // The lines carry no key of their own, so they are not matched with the stored rows: all go
    // and are inserted again. An empty list therefore just clears the document.
    c.execute(QStringLiteral("DELETE FROM InkoopAantallen WHERE InkoopboekMasterID = ?"), {id});
    for (const AantalLijn& l : lines) {
        // A kind the line shows stays until this save commits; one deleted since it was chosen
        // is refused. A line whose kind was gone when it was loaded (it shows no code) keeps
        // its key, as every reader takes such a line without a kind.
        if (!l.code.isEmpty())
            db::requireReferenced(c, QStringLiteral("AantallenCodes"), QStringLiteral("AantallenCodesID"), nullIfEmpty(l.aantallenCodesID),
                                  QStringLiteral("De aantallencode %1").arg(l.code));
        c.execute(QStringLiteral("INSERT INTO InkoopAantallen (InkoopboekMasterID, Aantal, Gewicht, AantallenCodesID) VALUES (?, ?, ?, ?)"),
                  {id, nullIfEmpty(l.aantal), nullIfEmpty(l.gewicht), nullIfEmpty(l.aantallenCodesID)});
    }
}

std::optional<GevondenCode> LookUpAantallenCode(db::Connection& c, const QString& code)
{
    // The column and the typed value both go through nocase, so case does not matter. Should
    // several codes differ in case alone, the lowest key wins, and the stored spelling is
    // returned.
    db::Recordset rs = c.query(QStringLiteral("SELECT AantallenCodesID, Code FROM AantallenCodes WHERE %1 ORDER BY AantallenCodesID")
                                   .arg(c.dialect().nocase(QStringLiteral("Code")) + QStringLiteral(" = ") + c.dialect().nocase(QStringLiteral("?"))),
                               {code});
    if (rs.eof())
        return std::nullopt;
    return GevondenCode{qint32(rs.value(0).toLong()), rs.value(1).toString()};
}

std::optional<QString> FindMunt(db::Connection& c, const QString& typed)
{
    const db::Value m = c.scalar(QStringLiteral("SELECT Munt FROM Munten WHERE UPPER(Munt) = ? ORDER BY MuntenID"), {typed.trimmed().toUpper()});
    if (m.isNullOrEmpty())
        return std::nullopt;
    return m.toString();
}

// The first bound that fails is the one reported. The order of the two is not tested: from 20 to
// 10 passes and matches no document.
QString SchrapWeigering(const SchrapVraag& v)
{
    if (!bound(v.vanFactuurnr))
        return QStringLiteral("Van factuurnr: niet leeg en numerisch");
    if (!bound(v.totFactuurnr))
        return QStringLiteral("Tot factuurnr: niet leeg en numerisch");
    return {};
}

namespace {

struct SchrapTabellen {
    QString master, key, lijnen;
};

SchrapTabellen tabellen(Boek boek)
{
    const bool verkoop = boek == Boek::Verkoop;
    const QString master = verkoop ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
    // The key column has the same name in the master and the lines table, so one field serves
    // both.
    return {master, master + QStringLiteral("ID"), verkoop ? QStringLiteral("VerkoopAantallen") : QStringLiteral("InkoopAantallen")};
}

// The documents of the range: the year's, every journal, both bounds included.
db::Recordset documenten(db::Connection& c, const SchrapTabellen& t, const SchrapVraag& v)
{
    // Checked again here so that no caller reaches the query with unreadable bounds, which are
    // dereferenced below. The refusal is thrown as an error before the database is read.
    const QString weigering = SchrapWeigering(v);
    if (!weigering.isEmpty())
        throw db::Error(db::err::Generic, weigering);
    // The subquery gives 0 for a document without quantity lines, so such a document stays in the
    // range and is counted.
    return c.query(QStringLiteral("SELECT %1.%2, (SELECT COUNT(*) FROM %3 WHERE %3.%2 = %1.%2) AS Lijnen"
                                  " FROM (Boekjaren INNER JOIN Boekmaanden ON Boekjaren.BoekjarenID = Boekmaanden.BoekjarenID)"
                                  " INNER JOIN %1 ON Boekmaanden.BoekmaandenID = %1.BoekmaandenID"
                                  " WHERE Boekjaren.Boekjaar = ? AND %1.Factuurnr >= ? AND %1.Factuurnr <= ?"
                                  " ORDER BY Boekjaren.Boekjaar, %1.Factuurnr")
                       .arg(t.master, t.key, t.lijnen),
                   {v.boekjaar, *bound(v.vanFactuurnr), *bound(v.totFactuurnr)});
}

} // namespace

// Three documents with 2, 0 and 5 lines give 3 documenten and 7 lijnen.
SchrapResultaat TelSchrappen(db::Connection& c, const SchrapVraag& v)
{
    SchrapResultaat r;
    for (db::Recordset docs = documenten(c, tabellen(v.boek), v); !docs.eof(); docs.moveNext()) {
        ++r.documenten;
        r.lijnen += docs.value(1).toLong();
    }
    return r;
}

QString SchrapVraagTekst(const SchrapVraag& v, const SchrapResultaat& telling)
{
    // The bounds must already have passed SchrapWeigering, as they are dereferenced unchecked. The
    // parsed numbers are shown, so a typed 007 reads as 7.
    return QStringLiteral("Van de %1documenten van boekjaar %2 met factuurnr %3 tot %4 (%5 documenten) worden %6 aantallijnen "
                          "geschrapt.\r\nDoorgaan (Uitvoeren)")
        .arg(v.boek == Boek::Verkoop ? QStringLiteral("verkoop") : QStringLiteral("inkoop"))
        .arg(v.boekjaar)
        .arg(*bound(v.vanFactuurnr))
        .arg(*bound(v.totFactuurnr))
        .arg(telling.documenten)
        .arg(telling.lijnen);
}

SchrapResultaat SchrapAantallen(const QString& connectionString, const SchrapVraag& v)
{
    const SchrapTabellen t = tabellen(v.boek);
    engine::DossierContext ctx;
    ctx.connectionString = connectionString;
    engine::PostingSession s(ctx);
    db::Connection& c = s.connection();
    // Read within the run's own session, so documents added or changed since the question count as
    // they are now, and the result can differ from the count shown.
    db::Recordset docs = documenten(c, t, v);
    SchrapResultaat r;
    for (; !docs.eof(); docs.moveNext()) {
        s.step(steps::AantallenSchrappen);
        r.lijnen += c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.lijnen, t.key), {docs.value(0)});
        ++r.documenten;
    }
    // The one commit comes after the last document, so an error on the way leaves before anything
    // is committed.
    s.commit();
    return r;
}

} // namespace registers
