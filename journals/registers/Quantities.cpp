#include "journals/registers/Quantities.h"

#include "core/Amount.h"
#include "core/posting/Context.h"
#include "core/posting/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace registers {

namespace {

db::Value nullIfEmpty(const db::Value& v)
{
    return v.isNullOrEmpty() ? db::Value::null() : v;
}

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
    c.execute(QStringLiteral("DELETE FROM InkoopAantallen WHERE InkoopboekMasterID = ?"), {id});
    for (const AantalLijn& l : lines)
        c.execute(QStringLiteral("INSERT INTO InkoopAantallen (InkoopboekMasterID, Aantal, Gewicht, AantallenCodesID) VALUES (?, ?, ?, ?)"),
                  {id, nullIfEmpty(l.aantal), nullIfEmpty(l.gewicht), nullIfEmpty(l.aantallenCodesID)});
}

std::optional<GevondenCode> LookUpAantallenCode(db::Connection& c, const QString& code)
{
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

QString SchrapWeigering(const SchrapVraag& v)
{
    if (!bound(v.vanFactuurnr))
        return QStringLiteral("Van factuurnr: niet leeg en numerisch");
    if (!bound(v.totFactuurnr))
        return QStringLiteral("Tot factuurnr: niet leeg en numerisch");
    return {};
}

SchrapResultaat SchrapAantallen(const QString& connectionString, const SchrapVraag& v)
{
    const QString weigering = SchrapWeigering(v);
    if (!weigering.isEmpty())
        throw db::Error(db::err::Generic, weigering);
    const bool verkoop = v.boek == Boek::Verkoop;
    const QString master = verkoop ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
    const QString key = master + QStringLiteral("ID");
    const QString lijnen = verkoop ? QStringLiteral("VerkoopAantallen") : QStringLiteral("InkoopAantallen");

    engine::DossierContext ctx;
    ctx.connectionString = connectionString;
    engine::PostingSession s(ctx);
    db::Connection& c = s.connection();
    db::Recordset docs = c.query(QStringLiteral("SELECT %1.%2 FROM (Boekjaren INNER JOIN Boekmaanden ON Boekjaren.BoekjarenID = "
                                                "Boekmaanden.BoekjarenID) INNER JOIN %1 ON Boekmaanden.BoekmaandenID = %1.BoekmaandenID"
                                                " WHERE Boekjaren.Boekjaar = ? AND %1.Factuurnr >= ? AND %1.Factuurnr <= ?"
                                                " ORDER BY Boekjaren.Boekjaar, %1.Factuurnr")
                                     .arg(master, key),
                                 {v.boekjaar, *bound(v.vanFactuurnr), *bound(v.totFactuurnr)});
    SchrapResultaat r;
    for (; !docs.eof(); docs.moveNext()) {
        s.step(steps::AantallenSchrappen);
        r.lijnen += c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(lijnen, key), {docs.value(0)});
        ++r.documenten;
    }
    s.commit();
    return r;
}

} // namespace registers
