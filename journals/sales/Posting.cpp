#include "journals/sales/Posting.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Money.h"
#include "core/Regional.h"
#include "journals/engine/Context.h"
#include "journals/engine/Ledger.h"
#include "journals/engine/Session.h"
#include "journals/sales/Numbering.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <optional>

namespace sales {

namespace {

const QString kOpslaan = QStringLiteral("Opslaan");
const QString kVerwijderen = QStringLiteral("Verwijderen");
const QString kJaarAfgesloten = QStringLiteral("Het huidig boekjaar is reeds afgesloten");

core::Money money(double x, int decimals)
{
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven);
}

db::Value optional(const std::optional<qint32>& v)
{
    return v ? db::Value(qint64(*v)) : db::Value::null();
}

Melding monthRefusal(const engine::MonthCheck& m)
{
    return {m.message(), m.title(), m.state == engine::MonthState::Blocked ? Icon::Critical : Icon::Information};
}

// The amount as the regional number format writes it, with all the dossier's decimals.
QString amountText(const core::Money& m)
{
    QString s = m.toString();
    if (core::g.gblnDecimaleKomma)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

bool costCentreAccount(const QString& rekeningnr)
{
    return rekeningnr.startsWith(QLatin1Char('6')) || rekeningnr.startsWith(QLatin1Char('7'));
}

// The document's number fits the booking-month order of its journal and year: the document
// after it (month, number, key) has no lower number and the one before it no higher.
bool numberInOrder(db::Connection& c, const engine::DossierContext& ctx, qint32 dagboekenID, const QDate& maand,
                   qint32 nr, qint32 id)
{
    const QString from = QStringLiteral(
        "SELECT VerkoopboekMaster.Factuurnr FROM (VerkoopboekMaster INNER JOIN Boekmaanden ON "
        "VerkoopboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID) INNER JOIN Boekjaren ON "
        "Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID WHERE VerkoopboekMaster.DagboekenID = ? AND "
        "Boekjaren.Boekjaar = ? AND VerkoopboekMaster.VerkoopboekMasterID <> ? AND ");
    const db::Value m(maand);
    const db::Value next = c.scalar(
        from + QStringLiteral("(Boekmaanden.Boekmaand > ? OR (Boekmaanden.Boekmaand = ? AND (VerkoopboekMaster.Factuurnr > ? OR "
                              "(VerkoopboekMaster.Factuurnr = ? AND VerkoopboekMaster.VerkoopboekMasterID > ?)))) "
                              "ORDER BY Boekmaanden.Boekmaand, VerkoopboekMaster.Factuurnr, VerkoopboekMaster.VerkoopboekMasterID LIMIT 1"),
        {dagboekenID, ctx.boekjaar, id, m, m, nr, nr, id});
    if (!next.isNullOrEmpty() && next.toLong() < nr)
        return false;
    const db::Value previous = c.scalar(
        from + QStringLiteral("(Boekmaanden.Boekmaand < ? OR (Boekmaanden.Boekmaand = ? AND (VerkoopboekMaster.Factuurnr < ? OR "
                              "(VerkoopboekMaster.Factuurnr = ? AND VerkoopboekMaster.VerkoopboekMasterID < ?)))) "
                              "ORDER BY Boekmaanden.Boekmaand DESC, VerkoopboekMaster.Factuurnr DESC, "
                              "VerkoopboekMaster.VerkoopboekMasterID DESC LIMIT 1"),
        {dagboekenID, ctx.boekjaar, id, m, m, nr, nr, id});
    return previous.isNullOrEmpty() || previous.toLong() <= nr;
}

struct Stored {
    core::Money bedrag;
    std::optional<qint32> klantenID;
    db::Value aangiftePeriode;
    db::Value boekmaand;
    bool voorschot = false;
};

Stored readStored(db::Connection& c, qint32 id, int decimals)
{
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT VerkoopboekMaster.Bedrag, VerkoopboekMaster.KlantenID, VerkoopboekMaster.AangiftePeriode, "
        "Boekmaanden.Boekmaand, VerkoopboekMaster.VoorschotFactuur FROM VerkoopboekMaster LEFT JOIN Boekmaanden ON "
        "VerkoopboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID WHERE VerkoopboekMaster.VerkoopboekMasterID = ?"),
        {id});
    if (rs.eof())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Het document %1 bestaat niet meer").arg(id));
    Stored s;
    s.bedrag = money(rs.value(0).isNullOrEmpty() ? 0.0 : rs.value(0).toDouble(), decimals);
    if (!rs.value(1).isNullOrEmpty())
        s.klantenID = qint32(rs.value(1).toLong());
    s.aangiftePeriode = rs.value(2);
    s.boekmaand = rs.value(3);
    s.voorschot = !rs.value(4).isNullOrEmpty() && rs.value(4).toBool();
    return s;
}

bool paidFromElsewhere(db::Connection& c, qint32 id)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelDetail WHERE VerkoopboekMasterID = ?"), {id}).toLong() > 0
        || c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekDetail WHERE VerkoopboekMasterID = ?"), {id}).toLong() > 0;
}

bool hasMonthText(QString text)
{
    for (const QChar ch : {QLatin1Char('/'), QLatin1Char('-'), QLatin1Char('.'), QLatin1Char('_')})
        text.remove(ch);
    return !text.trimmed().isEmpty();
}

} // namespace

QDate ReadBoekmaand(const QString& text)
{
    const QString t = text.trimmed();
    const QDate m = QDate::fromString(t, core::g.gstrMaandFormaat);
    if (m.isValid())
        return m;
    const QDate d = core::ToDate(db::Value(t));
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate();
}

SaveResult SaveDocument(const engine::DossierContext& ctx, VerkoopDocument& doc, const DocumentTypes& types)
{
    SaveResult r;
    auto refuse = [&](const QString& text, const QString& title = kOpslaan, Icon icon = Icon::Information) {
        r.meldingen.push_back({text, title, icon});
    };
    if (ctx.boekjaarAfgesloten) {
        refuse(kJaarAfgesloten, kOpslaan, Icon::Critical);
        return r;
    }

    // Every header field is checked and reported before the save gives up.
    const QDate maand = ReadBoekmaand(doc.boekmaand);
    engine::MonthCheck month;
    if (!maand.isValid()) {
        refuse(QStringLiteral("Boekmaand: geen datumveld"));
    } else {
        month = engine::CheckBoekmaand(ctx, maand, true);
        if (!month.ok())
            r.meldingen.push_back(monthRefusal(month));
    }
    const std::optional<qint32> nr = core::ReadWholeNumber(doc.factuurnr.trimmed());
    if (!nr)
        refuse(QStringLiteral("Factuurnr: een getal, zonder decimalen"));
    else if (*nr < 1)
        refuse(QStringLiteral("Factuurnr: >0"));
    const std::optional<double> totaal = core::ReadAmount(doc.bedrag.trimmed());
    if (!totaal)
        refuse(QStringLiteral("Bedrag: niet leeg en numerisch"));
    const std::optional<qint32> klant = core::ReadWholeNumber(doc.klantenID.trimmed());
    if (!klant)
        refuse(QStringLiteral("Klant: niet leeg"));
    const QDate datum = core::ToDate(db::Value(doc.datum));
    if (!datum.isValid())
        refuse(QStringLiteral("Datum: geen datumveld"));
    const QDate vervaldag = core::ToDate(db::Value(doc.vervaldag));
    if (!vervaldag.isValid())
        refuse(QStringLiteral("Vervaldag: geen datumveld"));
    QString soort = doc.soort;
    if (!core::Check_Text(soort))
        refuse(QStringLiteral("Soort: niet leeg"));
    else if (soort != QLatin1String("F") && soort != QLatin1String("C"))
        refuse(QStringLiteral("Soort = F(actuur), C(reditnota)"));
    if (!r.meldingen.isEmpty())
        return r;

    if (ctx.kostenplaatsRequired) {
        for (const VerkoopLijn& l : doc.lijnen) {
            if (costCentreAccount(l.rekeningnr) && l.bedrag && *l.bedrag != 0 && !l.kostenplaatsenID) {
                refuse(QStringLiteral("Vul kostenplaats in"));
                return r;
            }
        }
    }

    doc.lijnen.erase(std::remove_if(doc.lijnen.begin(), doc.lijnen.end(), [](const VerkoopLijn& l) { return l.isEmpty(); }),
                     doc.lijnen.end());
    double lijnsom = 0;
    for (const VerkoopLijn& l : doc.lijnen) {
        bool bad = false;
        if (!l.rekeningenID) {
            refuse(QStringLiteral("Niet gedefinieerd"), QStringLiteral("Rekeningnummer"));
            bad = true;
        }
        if (!l.bedrag) {
            refuse(QStringLiteral("Moet ingevuld worden"), QStringLiteral("Bedrag"));
            bad = true;
        } else {
            lijnsom += *l.bedrag;
        }
        if (bad)
            return r;
    }
    const int dec = ctx.decimals;
    const core::Money bedrag = money(*totaal, dec);
    const core::Money verschil = bedrag - money(lijnsom, dec);
    if (!verschil.isZero()) {
        refuse(QStringLiteral("Er is nog een verschil van:") + amountText(verschil), QStringLiteral("Tegenboeking"));
        r.focusLijnen = true;
        return r;
    }

    engine::PostingSession s(ctx, engine::SerialisingRow{QStringLiteral("Dagboeken"), QStringLiteral("DagboekenID"), doc.dagboekenID});
    db::Connection& c = s.connection();
    const int t = s.dialect().trueValue();

    std::optional<Stored> stored;
    if (!doc.nieuw) {
        // Documents of the invoicing module are changed there only; a look-up that fails
        // counts as such a document.
        bool module = true;
        try {
            module = c.scalar(QStringLiteral("SELECT COUNT(*) FROM FacturatieMaster WHERE VerkoopboekMasterID = ?"),
                              {doc.verkoopboekMasterID})
                         .toLong()
                > 0;
        } catch (const db::Error&) {
        }
        if (module) {
            refuse(QStringLiteral("Wijzig deze factuur via module facturatie"), kOpslaan, Icon::Critical);
            return r;
        }
        stored = readStored(c, doc.verkoopboekMasterID, dec);
    }

    db::Value aangifte(maand);
    if (doc.voorschotFactuur) {
        aangifte = stored ? stored->aangiftePeriode : db::Value::null();
        if (aangifte.isNullOrEmpty() && hasMonthText(doc.aangiftePeriode)) {
            const QDate p = ReadBoekmaand(doc.aangiftePeriode);
            aangifte = p.isValid() ? db::Value(p) : db::Value::null();
        }
        if (aangifte.isEmpty())
            aangifte = db::Value::null();
    }
    const bool open = engine::StaysOpen(engine::Document::Verkoop, bedrag,
                                        stored ? engine::Paid(s, engine::Document::Verkoop, doc.verkoopboekMasterID)
                                               : core::Money::zero(dec));

    s.step(steps::Master);
    const db::Params values{doc.dagboekenID,
                            month.boekmaandenID,
                            *nr,
                            *klant,
                            doc.info,
                            db::Value(datum),
                            db::Value(vervaldag),
                            bedrag.toDouble(),
                            soort,
                            soort == QLatin1String("F") ? types.factuur : types.creditnota,
                            doc.voorschotFactuur ? t : 0,
                            aangifte,
                            open ? t : 0};
    qint32 id = doc.verkoopboekMasterID;
    if (doc.nieuw) {
        c.execute(QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Info, Datum, "
                                 "Vervaldag, Bedrag, Soort, DocumentTypesID, VoorschotFactuur, AangiftePeriode, Openstaand) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values);
        id = qint32(c.lastInsertId());
    } else {
        db::Params p = values;
        p.push_back(id);
        if (c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET DagboekenID = ?, BoekmaandenID = ?, Factuurnr = ?, "
                                     "KlantenID = ?, Info = ?, Datum = ?, Vervaldag = ?, Bedrag = ?, Soort = ?, "
                                     "DocumentTypesID = ?, VoorschotFactuur = ?, AangiftePeriode = ?, Openstaand = ? "
                                     "WHERE VerkoopboekMasterID = ?"),
                      p)
            != 1)
            throw db::Error(db::err::RowNotFound, QStringLiteral("Het document %1 bestaat niet meer").arg(id));
    }

    s.step(steps::Chronologie);
    if (NumberTaken(c, ctx.boekjaar, doc.dagboekenID, *nr, id)) {
        refuse(kNummerBestaat, kOpslaan, Icon::Critical);
        return r;
    }
    if (!numberInOrder(c, ctx, doc.dagboekenID, maand, *nr, id)) {
        refuse(QStringLiteral("Chronologische volgorde wordt niet gerespecteerd"), QStringLiteral("Boekingsmaand"), Icon::Critical);
        return r;
    }

    s.step(steps::Lijnen);
    if (!doc.nieuw)
        c.execute(QStringLiteral("DELETE FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ?"), {id});
    for (const VerkoopLijn& l : doc.lijnen) {
        const bool aantal = l.aantal && *l.aantal != 0;
        c.execute(QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, BTWvoetenPerCode_VerkoopID, "
                                 "Bedrag, Info, KostenplaatsenID, Aantal, ArtikelsEenhedenID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, *l.rekeningenID, optional(l.btwvoetenPerCodeID), money(*l.bedrag, dec).toDouble(), l.info.value_or(QString()),
                   costCentreAccount(l.rekeningnr) ? optional(l.kostenplaatsenID) : db::Value::null(),
                   aantal ? db::Value(*l.aantal) : db::Value::null(),
                   aantal && l.eenhedenID && *l.eenhedenID != 0 ? optional(l.eenhedenID) : db::Value::null()});
    }

    // A change of customer takes the stored amount off the stored customer.
    const core::Money vorig = stored ? stored->bedrag : core::Money::zero(dec);
    if (stored && stored->klantenID && *stored->klantenID != *klant) {
        engine::AddToSaldo(s, engine::Party::Klant, *stored->klantenID, -vorig);
        engine::AddToSaldo(s, engine::Party::Klant, *klant, bedrag);
    } else {
        engine::AddToSaldo(s, engine::Party::Klant, *klant, bedrag - vorig);
    }
    s.commit();
    r.outcome = Outcome::Saved;
    r.verkoopboekMasterID = id;
    return r;
}

DeleteResult DeleteDocument(const engine::DossierContext& ctx, qint32 id, const std::function<bool()>& confirm)
{
    DeleteResult r;
    auto refuse = [&](const QString& text, Icon icon) { r.meldingen.push_back({text, kVerwijderen, icon}); };
    if (ctx.boekjaarAfgesloten) {
        refuse(kJaarAfgesloten, Icon::Critical);
        return r;
    }
    {
        db::Connection c(ctx.connectionString);
        const Stored st = readStored(c, id, ctx.decimals);
        const QDate maand = st.boekmaand.isNullOrEmpty() ? QDate() : st.boekmaand.toDate();
        if (!maand.isValid()) {
            refuse(QStringLiteral("Boekmaand: geen datumveld"), Icon::Information);
            return r;
        }
        const engine::MonthCheck m = engine::CheckBoekmaand(ctx, maand, true);
        if (!m.ok()) {
            r.meldingen.push_back(monthRefusal(m));
            return r;
        }
        if (st.voorschot && !st.aangiftePeriode.isNullOrEmpty()) {
            refuse(QStringLiteral("Deze factuur kan niet verwijderd worden, enkel gewijzigd worden (voorschotfactuur)"), Icon::Critical);
            return r;
        }
        if (paidFromElsewhere(c, id)) {
            refuse(QStringLiteral("In gebruik: kan niet verwijderd worden"), Icon::Critical);
            return r;
        }
    }
    if (!confirm || !confirm())
        return r;

    engine::PostingSession s(ctx);
    db::Connection& c = s.connection();
    // Read again under the write lock: a payment booked since the question still refuses.
    const Stored st = readStored(c, id, ctx.decimals);
    if (paidFromElsewhere(c, id)) {
        refuse(QStringLiteral("In gebruik: kan niet verwijderd worden"), Icon::Critical);
        return r;
    }
    s.step(steps::Verwijderen);
    c.execute(QStringLiteral("DELETE FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {id});
    if (st.klantenID)
        engine::AddToSaldo(s, engine::Party::Klant, *st.klantenID, -st.bedrag);
    s.commit();
    r.outcome = Outcome::Saved;
    return r;
}

DocumentTypes LookUpDocumentTypes(const QString& connectionString)
{
    db::Connection c(connectionString);
    auto idOf = [&](const char* code) {
        const db::Value v = c.scalar(QStringLiteral("SELECT DocumentTypesID FROM DocumentTypes WHERE Code = ?"), {code});
        return v.isNullOrEmpty() ? 0 : qint32(v.toLong());
    };
    return {idOf("F"), idOf("C")};
}

} // namespace sales
