#include "journals/sales/Posting.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Money.h"
#include "core/Regional.h"
#include "core/posting/Context.h"
#include "core/posting/Ledger.h"
#include "core/posting/Session.h"
#include "journals/sales/DocumentChecks.h"
#include "core/posting/Numbering.h"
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
    const CheckedHeader h = CheckHeader(ctx, {doc.boekmaand, doc.factuurnr, doc.bedrag, doc.klantenID, doc.datum, doc.vervaldag, doc.soort},
                                                QStringLiteral("Klant: niet leeg"), r.meldingen);
    if (!r.meldingen.isEmpty())
        return r;
    const QDate maand = h.maand;
    const engine::MonthCheck& month = h.month;
    const std::optional<qint32> nr = h.nr;
    const std::optional<double> totaal = h.totaal;
    const std::optional<qint32> klant = h.party;
    const QDate datum = h.datum, vervaldag = h.vervaldag;
    const QString soort = h.soort;

    doc.lijnen.erase(std::remove_if(doc.lijnen.begin(), doc.lijnen.end(), [](const VerkoopLijn& l) { return l.isEmpty(); }),
                     doc.lijnen.end());
    QVector<LineFacts> facts;
    for (const VerkoopLijn& l : doc.lijnen)
        facts.push_back({l.rekeningnr, bool(l.rekeningenID), l.bedrag, bool(l.kostenplaatsenID)});
    if (!CheckLines(ctx, facts, *totaal, DifferenceText::AllDecimals, r.meldingen, r.focusLijnen))
        return r;
    const int dec = ctx.decimals;
    const core::Money bedrag = money(*totaal, dec);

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
        if (stored->klantenID && *stored->klantenID != *klant
            && engine::HasPayments(c, engine::Document::Verkoop, doc.verkoopboekMasterID)) {
            r.meldingen.push_back(PaidPartyRefusal(true));
            return r;
        }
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
    const engine::NumberedJournal kind = engine::NumberedJournal::sales();
    if (engine::NumberTaken(c, kind, ctx.boekjaar, doc.dagboekenID, *nr, id)) {
        refuse(kNummerBestaat, kOpslaan, Icon::Critical);
        return r;
    }
    if (!engine::NumberInOrder(c, kind, ctx.boekjaar, doc.dagboekenID, maand, *nr, id)) {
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
                   CostCentreAccount(l.rekeningnr) ? optional(l.kostenplaatsenID) : db::Value::null(),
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
            r.meldingen.push_back(MonthRefusal(m));
            return r;
        }
        if (st.voorschot && !st.aangiftePeriode.isNullOrEmpty()) {
            refuse(QStringLiteral("Deze factuur kan niet verwijderd worden, enkel gewijzigd worden (voorschotfactuur)"), Icon::Critical);
            return r;
        }
        if (engine::HasPayments(c, engine::Document::Verkoop, id)) {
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
    if (engine::HasPayments(c, engine::Document::Verkoop, id)) {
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
