#include "vat/filing/IntervatXml.h"

#include "core/Connections.h"
#include "platform/db/Connection.h"
#include "vat/filing/Handover.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace vat::filing {

namespace {

const QString kCommon = QStringLiteral("http://www.minfin.fgov.be/InputCommon");

QString amount(double v) { return QString::number(v, 'f', 2); }

struct Writer {
    QXmlStreamWriter& x;
    QString ns;                            // the consignment's namespace
    void own(const QString& name, const QString& text) { x.writeTextElement(ns, name, text); }
    void common(const QString& name, const QString& text) { x.writeTextElement(kCommon, name, text); }
};

QString rootOf(Soort s)
{
    return s == Soort::Aangifte ? QStringLiteral("VATConsignment") : s == Soort::Listing ? QStringLiteral("ClientListingConsignment")
                                                                                         : QStringLiteral("IntraConsignment");
}

// "BE0123456789" -> BE / 0123456789.
QPair<QString, QString> splitVat(const QString& nr)
{
    const QString t = nr.trimmed();
    if (t.size() > 2 && t[0].isLetter() && t[1].isLetter())
        return {t.left(2).toUpper(), t.mid(2)};
    return {QStringLiteral("BE"), t};
}

void address(Writer& w, const db::Recordset& r)
{
    auto text = [&](const char* c) { return r.value(QLatin1String(c)).toString(); };
    w.common(QStringLiteral("Name"), text("Naam"));
    w.common(QStringLiteral("Street"), text("Adres"));
    w.common(QStringLiteral("PostCode"), text("Postnr"));
    w.common(QStringLiteral("City"), text("Gemeente"));
}

void representative(Writer& w, db::Connection& side)
{
    db::Recordset a = side.query(QStringLiteral("SELECT BTWnr_aangever, Naam, Adres, Postnr, Gemeente, eMail, Telefoonnr FROM Aangever ORDER BY AangeverID"));
    if (a.eof() || a.value(0).toString().trimmed().isEmpty() || a.value(1).toString().trimmed().isEmpty())
        throw Weigering{QStringLiteral("De gegevens van de aangever (BTW-nr en naam van de boekhouder) ontbreken."), ToolName()};
    const auto [country, number] = splitVat(a.value(0).toString());
    w.x.writeStartElement(w.ns, QStringLiteral("Representative"));
    w.x.writeStartElement(kCommon, QStringLiteral("RepresentativeID"));
    w.x.writeAttribute(QStringLiteral("identificationType"), QStringLiteral("NVAT"));
    w.x.writeAttribute(QStringLiteral("issuedBy"), country);
    w.x.writeCharacters(number);
    w.x.writeEndElement();
    address(w, a);
    w.common(QStringLiteral("CountryCode"), country);
    w.common(QStringLiteral("EmailAddress"), a.value(5).toString());
    w.common(QStringLiteral("Phone"), a.value(6).toString());
    w.x.writeEndElement();
}

void declarant(Writer& w, const db::Recordset& r)
{
    const auto [country, number] = splitVat(r.value(QStringLiteral("BTWnr")).toString());
    w.x.writeStartElement(w.ns, QStringLiteral("Declarant"));
    w.common(QStringLiteral("VATNumber"), number);
    address(w, r);
    w.common(QStringLiteral("CountryCode"), country);
    w.common(QStringLiteral("EmailAddress"), r.value(QStringLiteral("eMail")).toString());
    w.common(QStringLiteral("Phone"), r.value(QStringLiteral("Telefoonnr")).toString());
    w.x.writeEndElement();
}

void period(Writer& w, const db::Recordset& r, bool withMonth)
{
    w.x.writeStartElement(w.ns, QStringLiteral("Period"));
    if (withMonth) {
        const qint64 maand = r.value(QStringLiteral("Maand")).toLong();
        if (maand != 0)
            w.own(QStringLiteral("Month"), QString::number(maand));
        else
            w.own(QStringLiteral("Quarter"), QString::number(r.value(QStringLiteral("Kwartaal")).toLong()));
        w.own(QStringLiteral("Year"), QString::number(r.value(QStringLiteral("Jaar")).toLong()));
    } else {
        w.x.writeCharacters(QString::number(r.value(QStringLiteral("Jaar")).toLong()));
    }
    w.x.writeEndElement();
}

void comment(Writer& w, const db::Recordset& r)
{
    const QString c = r.value(QStringLiteral("Comment")).toString();
    if (!c.trimmed().isEmpty())
        w.own(QStringLiteral("Comment"), c);
}

QString yesNo(const db::Value& v) { return v.toBool() ? QStringLiteral("YES") : QStringLiteral("NO"); }

} // namespace

QByteArray IntervatXml(db::Connection& side, Soort s, qint32 first, qint32 last, qint32 gebruikersID)
{
    const QString table = TableOf(s), key = table + QStringLiteral("ID");
    QString where = QStringLiteral("%1 >= ? AND %1 <= ? AND COALESCE(Verwerkt, 0) = 0").arg(key);
    db::Params p{first, last};
    if (gebruikersID != 0) {
        where += QStringLiteral(" AND GebruikersID = ?");
        p << qint64(gebruikersID);
    }
    db::Recordset rows = side.query(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3").arg(table, where, key), p);
    if (rows.eof())
        throw Weigering{QStringLiteral("Er zijn geen niet verwerkte aangiften tussen %1 en %2.").arg(first).arg(last), ToolName()};

    QByteArray out;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(2);
    const QString ns = QStringLiteral("http://www.minfin.fgov.be/") + rootOf(s);
    x.writeStartDocument();
    x.writeDefaultNamespace(kCommon);
    x.writeNamespace(ns, QStringLiteral("ns2"));
    Writer w{x, ns};
    x.writeStartElement(ns, rootOf(s));
    x.writeAttribute(s == Soort::Aangifte ? QStringLiteral("VATDeclarationsNbr")
                     : s == Soort::Listing ? QStringLiteral("ClientListingsNbr")
                                           : QStringLiteral("IntraListingsNbr"),
                     QString::number(rows.recordCount()));
    representative(w, side);
    int seq = 0;
    for (; !rows.eof(); rows.moveNext()) {
        ++seq;
        const QString id = rows.value(key).toString();
        if (s == Soort::Aangifte) {
            x.writeStartElement(ns, QStringLiteral("VATDeclaration"));
            x.writeAttribute(QStringLiteral("SequenceNumber"), QString::number(seq));
            x.writeAttribute(QStringLiteral("DeclarantReference"), id);
            declarant(w, rows);
            period(w, rows, true);
            x.writeStartElement(ns, QStringLiteral("Data"));
            for (const QString& col : BoxColumns()) {
                const db::Value v = rows.value(col);
                if (v.isNullOrEmpty())
                    continue;
                x.writeStartElement(ns, QStringLiteral("Amount"));
                x.writeAttribute(QStringLiteral("GridNumber"), col.mid(1).rightJustified(2, QLatin1Char('0')));
                x.writeCharacters(amount(v.toDouble()));
                x.writeEndElement();
            }
            x.writeEndElement();
            w.own(QStringLiteral("ClientListingNihil"), yesNo(rows.value(QStringLiteral("ClientListingNihil"))));
            x.writeEmptyElement(ns, QStringLiteral("Ask"));
            x.writeAttribute(QStringLiteral("Restitution"), yesNo(rows.value(QStringLiteral("Terugbetaling"))));
            x.writeAttribute(QStringLiteral("Payment"), yesNo(rows.value(QStringLiteral("Betaalformulieren"))));
            comment(w, rows);
            x.writeEndElement();
            continue;
        }
        const bool listing = s == Soort::Listing;
        db::Recordset lines = side.query(listing ? QStringLiteral("SELECT BTWnr, Omzet, BTWbedrag FROM BTWlistingDetail WHERE BTWlistingID = ? "
                                                                  "ORDER BY BTWlistingDetailID")
                                                 : QStringLiteral("SELECT BTWnr, Omzet, Code FROM BTWintralistingDetail WHERE BTWintralistingID = ? "
                                                                  "ORDER BY BTWintralistingDetailID"),
                                         {rows.value(key)});
        double som = 0, btw = 0;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            som += lines.value(1).toDouble();
            if (listing)
                btw += lines.value(2).toDouble();
        }
        x.writeStartElement(ns, listing ? QStringLiteral("ClientListing") : QStringLiteral("IntraListing"));
        x.writeAttribute(QStringLiteral("SequenceNumber"), QString::number(seq));
        x.writeAttribute(QStringLiteral("ClientsNbr"), QString::number(lines.recordCount()));
        x.writeAttribute(QStringLiteral("DeclarantReference"), id);
        if (listing) {
            x.writeAttribute(QStringLiteral("TurnOverSum"), amount(som));
            x.writeAttribute(QStringLiteral("VATAmountSum"), amount(btw));
        } else {
            x.writeAttribute(QStringLiteral("AmountSum"), amount(som));
        }
        declarant(w, rows);
        period(w, rows, !listing);
        int n = 0;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            x.writeStartElement(ns, listing ? QStringLiteral("Client") : QStringLiteral("IntraClient"));
            x.writeAttribute(QStringLiteral("SequenceNumber"), QString::number(++n));
            const auto [country, number] = splitVat(lines.value(0).toString());
            x.writeStartElement(ns, QStringLiteral("CompanyVATNumber"));
            x.writeAttribute(QStringLiteral("issuedBy"), country);
            x.writeCharacters(number);
            x.writeEndElement();
            if (listing) {
                w.own(QStringLiteral("TurnOver"), amount(lines.value(1).toDouble()));
                w.own(QStringLiteral("VATAmount"), amount(lines.value(2).toDouble()));
            } else {
                w.own(QStringLiteral("Code"), lines.value(2).toString());
                w.own(QStringLiteral("Amount"), amount(lines.value(1).toDouble()));
            }
            x.writeEndElement();
        }
        comment(w, rows);
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

QString BestandsnaamVoor(Soort s, qint32 first, qint32 last, const QDateTime& when)
{
    return QStringLiteral("Intervat_%1_%2-%3_%4.xml").arg(TableOf(s)).arg(first).arg(last).arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

QString MaakIntervatBestand(const QString& dataFolder, Soort s, qint32 first, qint32 last, qint32 gebruikersID, const QDateTime& when)
{
    const QString file = QDir(dataFolder).filePath(TableOf(s) + QStringLiteral(".mdb"));
    if (!QFile::exists(file))
        throw Weigering{QStringLiteral("De databank %1 ontbreekt.").arg(file), ToolName()};
    db::Connection side = core::OpenConnection(core::FileConnectionString(file));
    const QByteArray xml = IntervatXml(side, s, first, last, gebruikersID);
    const QString path = QDir(dataFolder).absoluteFilePath(BestandsnaamVoor(s, first, last, when));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit())
        throw Weigering{QStringLiteral("Het bestand %1 kan niet geschreven worden: %2").arg(path, f.errorString()), ToolName()};
    try {
        const qint64 n = side.execute(QStringLiteral("UPDATE Aangever SET LaatsteAangifteBestand = ? WHERE AangeverID = (SELECT MIN(AangeverID) FROM Aangever)"),
                                      {path});
        if (n != 1)
            throw Weigering{QStringLiteral("De aangever ontbreekt."), ToolName()};
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    return path;
}

} // namespace vat::filing
