#include "vat/filing/IntervatXml.h"

#include "core/Connections.h"
#include "core/SideConnection.h"
#include "core/Money.h"
#include "core/OutputFiles.h"
#include "core/VatNumber.h"
#include "platform/db/Connection.h"
#include "vat/filing/Handover.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <cmath>
#include <cstdlib>

namespace vat::filing {

namespace {

const QString kCommon = QStringLiteral("http://www.minfin.fgov.be/InputCommon");
constexpr qint64 kMaxCents = 9999999999999;  // 99999999999.99, the schema's bound

// Member states other than Belgium as the listing of intra-community supplies names them.
const QStringList& memberStates()
{
    static const QStringList s = {"AT", "BG", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "EL", "HU", "IE", "IT", "LV",
                                  "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "MC", "HR"};
    return s;
}

qint64 centsOf(double v)
{
    // Past the schema's bound the digits no longer matter: the value is refused as too large.
    if (!(std::fabs(v) < 1e15))
        return v < 0 ? -kMaxCents - 1 : kMaxCents + 1;
    return core::Money::fromDouble(v, 2, core::kVatLineRounding).units();
}

QString amountText(qint64 cents) { return core::Money::fromUnits(cents, 2).toString(); }

QString rootOf(Soort s)
{
    return s == Soort::Aangifte ? QStringLiteral("VATConsignment") : s == Soort::Listing ? QStringLiteral("ClientListingConsignment")
                                                                                         : QStringLiteral("IntraConsignment");
}

QString cut(const QString& t, int n) { return t.left(n); }

struct Contact {
    QString vat, country, name, street, post, city, email, phone;
};

struct Line {
    QString country, number, code;
    qint64 cents = 0, vatCents = 0;
};

struct Declaration {
    QString id;
    Contact declarant;
    qint64 maand = 0, kwartaal = 0, jaar = 0;
    QVector<QPair<QString, qint64>> grids;  // grid number as stored ("03"), cents
    bool nihil = false, restitution = false, payment = false;
    QString comment;
    QVector<Line> lines;
    qint64 sum = 0, vatSum = 0;
};

QString text(const db::Recordset& r, const char* column) { return r.value(QLatin1String(column)).toString().trimmed(); }

// Name and address as stored (Naam, Adres, Postnr, Gemeente), cut to the schema's lengths.
void readAddress(const db::Recordset& r, Contact& c)
{
    c.name = cut(text(r, "Naam"), 200);
    c.street = cut(text(r, "Adres"), 200);
    c.post = cut(text(r, "Postnr"), 15);
    c.city = cut(text(r, "Gemeente"), 184);
}

// The stored dossier as the declarant; "" or the reason it cannot be written.
QString readDeclarant(const db::Recordset& r, Contact& d)
{
    const QString stored = text(r, "BTWnr");
    if (stored.isEmpty())
        return QStringLiteral("het BTW-nummer van het dossier ontbreekt");
    const core::Btwnummer v = core::BtwnummerUit(stored);
    if (!v.belgisch)
        return QStringLiteral("het BTW-nummer van het dossier (%1) is geen Belgisch nummer van tien cijfers").arg(stored);
    d.vat = *v.belgisch;
    d.country = QStringLiteral("BE");
    readAddress(r, d);
    // Optional for a declarant: a value the schema would refuse is left out rather than sent.
    const QString email = text(r, "eMail");
    if (GeldigEmail(email))
        d.email = email;
    d.phone = Telefoonnr(text(r, "Telefoonnr")).value_or(QString());
    return {};
}

QString who(const db::Recordset& r, const QString& key)
{
    const QString naam = text(r, "Naam");
    return QStringLiteral("Aangifte %1 van %2 (%3)").arg(r.value(key).toString(), naam.isEmpty() ? QStringLiteral("dossier zonder naam") : naam,
                                                       text(r, "BTWnr"));
}

QString readReturn(const db::Recordset& r, Declaration& d)
{
    QStringList negative, tooLarge;
    for (const QString& col : BoxColumns()) {
        const db::Value v = r.value(col);
        if (v.isNullOrEmpty())
            continue;
        const QString grid = col.mid(1).rightJustified(2, QLatin1Char('0'));
        const qint64 c = centsOf(v.toDouble());
        if (c < 0)
            negative << grid;
        else if (c > kMaxCents)
            tooLarge << grid;
        d.grids << QPair<QString, qint64>{grid, c};
    }
    if (!negative.isEmpty())
        return QStringLiteral("Negatieve roosters zijn niet toegelaten: rooster %1").arg(negative.join(QStringLiteral(", ")));
    if (!tooLarge.isEmpty())
        return QStringLiteral("het bedrag van rooster %1 is groter dan 99.999.999.999,99").arg(tooLarge.join(QStringLiteral(", ")));
    bool balance = false;
    for (const auto& g : d.grids)
        balance = balance || g.first == QLatin1String("71") || g.first == QLatin1String("72");
    if (!balance)
        return QStringLiteral("rooster 71 of 72 ontbreekt");
    d.nihil = r.value(QStringLiteral("ClientListingNihil")).toBool();
    d.restitution = r.value(QStringLiteral("Terugbetaling")).toBool();
    d.payment = r.value(QStringLiteral("Betaalformulieren")).toBool();
    return {};
}

QString readLines(db::Connection& side, Soort s, const QString& key, const db::Value& id, Declaration& d)
{
    const bool listing = s == Soort::Listing;
    db::Recordset lines = side.query(listing ? QStringLiteral("SELECT BTWnr, Omzet, BTWbedrag FROM BTWlistingDetail WHERE %1 = ? "
                                                              "ORDER BY BTWlistingDetailID").arg(key)
                                             : QStringLiteral("SELECT BTWnr, Omzet, Code FROM BTWintralistingDetail WHERE %1 = ? "
                                                              "ORDER BY BTWintralistingDetailID").arg(key),
                                     {id});
    for (; !lines.eof(); lines.moveNext()) {
        const QString stored = lines.value(0).toString().trimmed();
        const core::Btwnummer v = core::BtwnummerUit(stored);
        Line l;
        l.cents = centsOf(lines.value(1).toDouble());
        if (stored.isEmpty())
            return QStringLiteral("een klant zonder BTW-nummer");
        if (listing) {
            if (!v.belgisch)
                return QStringLiteral("het BTW-nummer %1 van een klant is geen Belgisch nummer van tien cijfers").arg(stored);
            l.country = v.land;
            l.number = *v.belgisch;
            l.vatCents = centsOf(lines.value(2).toDouble());
        } else {
            l.country = v.land;
            l.number = v.nummer;
            static const QRegularExpression form(QStringLiteral("^[A-Z0-9]{1,12}$"));
            if (!memberStates().contains(l.country))
                return QStringLiteral("het BTW-nummer %1 van een klant is niet van een andere lidstaat").arg(stored);
            if (!form.match(l.number).hasMatch())
                return QStringLiteral("het BTW-nummer %1 van een klant telt geen 1 tot 12 letters en cijfers").arg(stored);
            l.code = lines.value(2).toString().trimmed();
            if (l.code != QLatin1String("L") && l.code != QLatin1String("S") && l.code != QLatin1String("T"))
                return QStringLiteral("de klant met BTW-nummer %1 heeft code \"%2\" in plaats van L, S of T").arg(stored, l.code);
        }
        if (std::llabs(l.cents) > kMaxCents || std::llabs(l.vatCents) > kMaxCents)
            return QStringLiteral("het bedrag van de klant met BTW-nummer %1 is groter dan 99.999.999.999,99").arg(stored);
        d.sum += l.cents;
        d.vatSum += l.vatCents;
        d.lines << l;
    }
    if (!listing && d.lines.isEmpty())
        return QStringLiteral("de listing bevat geen klanten");
    return {};
}

struct Writer {
    QXmlStreamWriter& x;
    QString ns;                            // the consignment's namespace
    void own(const QString& name, const QString& text) { x.writeTextElement(ns, name, text); }
    void common(const QString& name, const QString& text) { x.writeTextElement(kCommon, name, text); }
    void optional(const QString& name, const QString& text)
    {
        if (!text.isEmpty())
            common(name, text);
    }
};

QString missingAccountant()
{
    return QStringLiteral("Vul de gegevens van de boekhouder in via Hulpbestanden > Firmagegevens, kader \"Mandataris\", in het "
                          "hoofddossier, en stel de aangifte opnieuw op.");
}

Contact representativeOf(db::Connection& side)
{
    db::Recordset a = side.query(QStringLiteral("SELECT BTWnr_aangever, Naam, Adres, Postnr, Gemeente, eMail, Telefoonnr FROM Aangever ORDER BY AangeverID"));
    auto refuse = [](const QString& what) {
        throw Weigering{QStringLiteral("De boekhouder (mandataris) kan niet als aangever opgenomen worden: %1. ").arg(what) + missingAccountant(),
                        ToolName()};
    };
    if (a.eof() || a.value(1).toString().trimmed().isEmpty())
        refuse(QStringLiteral("de benaming ontbreekt"));
    const QString stored = a.value(0).toString().trimmed();
    if (stored.isEmpty())
        refuse(QStringLiteral("het BTW-nummer ontbreekt"));
    const core::Btwnummer v = core::BtwnummerUit(stored);
    Contact c;
    c.country = v.land;
    if (v.land == QLatin1String("BE")) {
        if (!v.belgisch)
            refuse(QStringLiteral("het BTW-nummer %1 is geen Belgisch nummer van tien cijfers").arg(stored));
        c.vat = *v.belgisch;
    } else if (!memberStates().contains(v.land) || v.nummer.isEmpty()) {
        refuse(QStringLiteral("het BTW-nummer %1 is niet van een lidstaat").arg(stored));
    } else {
        c.vat = v.nummer;
    }
    readAddress(a, c);
    c.email = a.value(5).toString().trimmed();
    if (!GeldigEmail(c.email))
        refuse(c.email.isEmpty() ? QStringLiteral("het e-mailadres ontbreekt")
                                 : QStringLiteral("het e-mailadres \"%1\" heeft niet de vorm naam@domein.be").arg(c.email));
    const auto phone = Telefoonnr(a.value(6).toString());
    if (!phone)
        refuse(QStringLiteral("het telefoonnummer \"%1\" telt meer dan 20 cijfers").arg(a.value(6).toString()));
    c.phone = *phone;
    return c;
}

// Name, address, country and the ways to reach `c`, in the schema's order: all required of the
// representative (`put` Writer::common), all but the country optional for a declarant.
void writeAddress(Writer& w, const Contact& c, void (Writer::*put)(const QString&, const QString&))
{
    (w.*put)(QStringLiteral("Name"), c.name);
    (w.*put)(QStringLiteral("Street"), c.street);
    (w.*put)(QStringLiteral("PostCode"), c.post);
    (w.*put)(QStringLiteral("City"), c.city);
    w.common(QStringLiteral("CountryCode"), c.country);
    (w.*put)(QStringLiteral("EmailAddress"), c.email);
    (w.*put)(QStringLiteral("Phone"), c.phone);
}

void writeRepresentative(Writer& w, const Contact& c)
{
    w.x.writeStartElement(w.ns, QStringLiteral("Representative"));
    w.x.writeStartElement(kCommon, QStringLiteral("RepresentativeID"));
    w.x.writeAttribute(QStringLiteral("identificationType"), QStringLiteral("NVAT"));
    w.x.writeAttribute(QStringLiteral("issuedBy"), c.country);
    w.x.writeCharacters(c.vat);
    w.x.writeEndElement();
    writeAddress(w, c, &Writer::common);
    w.x.writeEndElement();
}

void writeDeclarant(Writer& w, const Contact& c)
{
    w.x.writeStartElement(w.ns, QStringLiteral("Declarant"));
    w.common(QStringLiteral("VATNumber"), c.vat);
    writeAddress(w, c, &Writer::optional);
    w.x.writeEndElement();
}

void writePeriod(Writer& w, const Declaration& d, bool withMonth)
{
    w.x.writeStartElement(w.ns, QStringLiteral("Period"));
    if (withMonth) {
        if (d.maand != 0)
            w.own(QStringLiteral("Month"), QString::number(d.maand));
        else
            w.own(QStringLiteral("Quarter"), QString::number(d.kwartaal));
        w.own(QStringLiteral("Year"), QString::number(d.jaar));
    } else {
        w.x.writeCharacters(QString::number(d.jaar));
    }
    w.x.writeEndElement();
}

QString yesNo(bool b) { return b ? QStringLiteral("YES") : QStringLiteral("NO"); }

} // namespace

QString IntervatVersie() { return QStringLiteral("v0_9"); }

std::optional<QString> Telefoonnr(const QString& nr)
{
    QString t = nr.trimmed();
    const bool plus = t.startsWith(QLatin1Char('+'));
    QString body;
    for (QChar ch : plus ? t.mid(1) : t)
        body += (ch.isDigit() && ch.unicode() < 128) || ch == QLatin1Char('-') ? ch : QLatin1Char(' ');
    body = body.simplified();
    if (body.size() > 20)
        return std::nullopt;
    return (plus ? QStringLiteral("+") : QString()) + body;
}

bool GeldigEmail(const QString& adres)
{
    static const QRegularExpression form(QStringLiteral("^([a-zA-Z0-9_\\-\\.]+)@([a-zA-Z0-9_\\-\\.]+)\\.([a-zA-Z]{2,5})$"));
    return form.match(adres.trimmed()).hasMatch();
}

IntervatInhoud IntervatXml(db::Connection& side, Soort s, qint32 first, qint32 last, qint32 gebruikersID)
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
    const Contact representative = representativeOf(side);

    // Every declaration is read and checked whole before anything is written.
    IntervatInhoud out;
    QVector<Declaration> ok;
    for (; !rows.eof(); rows.moveNext()) {
        Declaration d;
        d.id = rows.value(key).toString();
        if (s != Soort::Listing) {
            d.maand = rows.value(QStringLiteral("Maand")).toLong();
            d.kwartaal = rows.value(QStringLiteral("Kwartaal")).toLong();
        }
        d.jaar = rows.value(QStringLiteral("Jaar")).toLong();
        d.comment = rows.value(QStringLiteral("Comment")).toString();
        QString why = readDeclarant(rows, d.declarant);
        if (why.isEmpty() && s != Soort::Listing && d.maand == 0 && (d.kwartaal < 1 || d.kwartaal > 4))
            why = QStringLiteral("de periode is geen maand of kwartaal");
        if (why.isEmpty())
            why = s == Soort::Aangifte ? readReturn(rows, d) : readLines(side, s, key, rows.value(key), d);
        if (why.isEmpty())
            ok << d;
        else
            out.geweigerd << who(rows, key) + QStringLiteral(": ") + why;
    }
    if (ok.isEmpty())
        return out;

    QXmlStreamWriter x(&out.xml);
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
                     QString::number(ok.size()));
    writeRepresentative(w, representative);
    int seq = 0;
    for (const Declaration& d : ok) {
        ++seq;
        if (s == Soort::Aangifte) {
            x.writeStartElement(ns, QStringLiteral("VATDeclaration"));
            x.writeAttribute(QStringLiteral("SequenceNumber"), QString::number(seq));
            x.writeAttribute(QStringLiteral("DeclarantReference"), d.id);
            writeDeclarant(w, d.declarant);
            writePeriod(w, d, true);
            x.writeStartElement(ns, QStringLiteral("Data"));
            for (const auto& g : d.grids) {
                x.writeStartElement(ns, QStringLiteral("Amount"));
                x.writeAttribute(QStringLiteral("GridNumber"), g.first);
                x.writeCharacters(amountText(g.second));
                x.writeEndElement();
            }
            x.writeEndElement();
            w.own(QStringLiteral("ClientListingNihil"), yesNo(d.nihil));
            x.writeEmptyElement(ns, QStringLiteral("Ask"));
            x.writeAttribute(QStringLiteral("Restitution"), yesNo(d.restitution));
            x.writeAttribute(QStringLiteral("Payment"), yesNo(d.payment));
            if (!d.comment.trimmed().isEmpty())
                w.own(QStringLiteral("Comment"), d.comment);
            x.writeEndElement();
            continue;
        }
        const bool listing = s == Soort::Listing;
        x.writeStartElement(ns, listing ? QStringLiteral("ClientListing") : QStringLiteral("IntraListing"));
        x.writeAttribute(QStringLiteral("SequenceNumber"), QString::number(seq));
        x.writeAttribute(QStringLiteral("ClientsNbr"), QString::number(d.lines.size()));
        x.writeAttribute(QStringLiteral("DeclarantReference"), d.id);
        if (listing) {
            x.writeAttribute(QStringLiteral("TurnOverSum"), amountText(d.sum));
            x.writeAttribute(QStringLiteral("VATAmountSum"), amountText(d.vatSum));
        } else {
            x.writeAttribute(QStringLiteral("AmountSum"), amountText(d.sum));
        }
        writeDeclarant(w, d.declarant);
        writePeriod(w, d, !listing);
        int n = 0;
        for (const Line& l : d.lines) {
            x.writeStartElement(ns, listing ? QStringLiteral("Client") : QStringLiteral("IntraClient"));
            x.writeAttribute(QStringLiteral("SequenceNumber"), QString::number(++n));
            x.writeStartElement(ns, QStringLiteral("CompanyVATNumber"));
            x.writeAttribute(QStringLiteral("issuedBy"), l.country);
            x.writeCharacters(l.number);
            x.writeEndElement();
            if (listing) {
                w.own(QStringLiteral("TurnOver"), amountText(l.cents));
                w.own(QStringLiteral("VATAmount"), amountText(l.vatCents));
            } else {
                w.own(QStringLiteral("Code"), l.code);
                w.own(QStringLiteral("Amount"), amountText(l.cents));
            }
            x.writeEndElement();
        }
        if (!d.comment.trimmed().isEmpty())
            w.own(QStringLiteral("Comment"), d.comment);
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    out.geschreven = ok.size();
    return out;
}

QString BestandsnaamVoor(Soort s, qint32 first, qint32 last, const QDateTime& when)
{
    return QStringLiteral("Intervat_%1_%2-%3_%4.xml").arg(TableOf(s)).arg(first).arg(last).arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

IntervatBestand MaakIntervatBestand(const QString& dataFolder, Soort s, qint32 first, qint32 last, qint32 gebruikersID, const QDateTime& when)
{
    const QString file = QDir(dataFolder).filePath(TableOf(s) + QStringLiteral(".mdb"));
    if (!QFile::exists(file))
        throw Weigering{QStringLiteral("De databank %1 ontbreekt.").arg(file), ToolName()};
    db::Connection side = core::OpenConnection(core::SideConnectionString(file));
    const IntervatInhoud inhoud = IntervatXml(side, s, first, last, gebruikersID);
    if (inhoud.geschreven == 0)
        throw Weigering{QStringLiteral("Er is geen bestand gemaakt:\n") + inhoud.geweigerd.join(QLatin1Char('\n')), ToolName()};
    QString path;
    try {
        path = core::WriteOutputPath(QDir(dataFolder).absoluteFilePath(BestandsnaamVoor(s, first, last, when)), inhoud.xml);
    } catch (const db::Error& e) {
        throw Weigering{e.description(), ToolName()};
    }
    try {
        const qint64 n = side.execute(QStringLiteral("UPDATE Aangever SET LaatsteAangifteBestand = ? WHERE AangeverID = (SELECT MIN(AangeverID) FROM Aangever)"),
                                      {path});
        if (n != 1)
            throw Weigering{QStringLiteral("De aangever ontbreekt."), ToolName()};
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    return {path, inhoud.geweigerd};
}

} // namespace vat::filing
