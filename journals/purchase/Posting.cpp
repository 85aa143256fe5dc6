#include "journals/purchase/Posting.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Money.h"
#include "core/Regional.h"
#include "core/posting/Context.h"
#include "core/posting/Ledger.h"
#include "core/posting/Numbering.h"
#include "core/posting/Session.h"
#include "journals/sales/DocumentChecks.h"
#include "journals/purchase/Consistency.h"
#include "journals/sales/Numbering.h"
#include "platform/db/Connection.h"

#include <QSet>
#include <algorithm>
#include <optional>

namespace purchase {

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

std::optional<qint32> optionalLong(const db::Value& v)
{
    if (v.isNullOrEmpty())
        return std::nullopt;
    return qint32(v.toLong());
}

struct Stored {
    core::Money bedrag;
    std::optional<qint32> leveranciersID;
    db::Value boekmaand;
};

Stored readStored(db::Connection& c, qint32 id, int decimals)
{
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT InkoopboekMaster.Bedrag, InkoopboekMaster.LeveranciersID, Boekmaanden.Boekmaand FROM InkoopboekMaster "
        "LEFT JOIN Boekmaanden ON InkoopboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID "
        "WHERE InkoopboekMaster.InkoopboekMasterID = ?"),
        {id});
    if (rs.eof())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Het document %1 bestaat niet meer").arg(id));
    Stored s;
    s.bedrag = money(rs.value(0).isNullOrEmpty() ? 0.0 : rs.value(0).toDouble(), decimals);
    s.leveranciersID = optionalLong(rs.value(1));
    s.boekmaand = rs.value(2);
    return s;
}

void runExtra(engine::PostingSession& s, const QVector<PostingStep>& extra, qint32 id)
{
    for (const PostingStep& p : extra) {
        s.step(p.name.constData());
        if (p.run)
            p.run(s, id);
    }
}

// The lines: rewritten in place by their key, new ones added, the ones the user removed
// deleted (their investments go with them). Returns the stored key of each line.
QVector<qint32> writeLines(db::Connection& c, qint32 id, const QVector<InkoopLijn>& lijnen, int dec)
{
    QSet<qint32> stored;
    for (db::Recordset rs = c.query(QStringLiteral("SELECT InkoopboekDetailID FROM InkoopboekDetail WHERE InkoopboekMasterID = ?"),
                                    {id});
         !rs.eof(); rs.moveNext())
        stored.insert(qint32(rs.value(0).toLong()));
    QVector<qint32> keys;
    for (const InkoopLijn& l : lijnen) {
        const bool aantal = l.aantal.has_value();
        const db::Params values{*l.rekeningenID,
                                optional(l.btwvoetenPerCodeID),
                                money(*l.bedrag, dec).toDouble(),
                                l.info ? db::Value(*l.info) : db::Value::null(),
                                sales::CostCentreAccount(l.rekeningnr) ? optional(l.kostenplaatsenID) : db::Value::null(),
                                aantal ? db::Value(*l.aantal) : db::Value::null(),
                                aantal && l.eenhedenID && *l.eenhedenID != 0 ? optional(l.eenhedenID) : db::Value::null()};
        if (l.inkoopboekDetailID && stored.contains(*l.inkoopboekDetailID) && !keys.contains(*l.inkoopboekDetailID)) {
            db::Params p = values;
            p << *l.inkoopboekDetailID;
            c.execute(QStringLiteral("UPDATE InkoopboekDetail SET RekeningenID = ?, BTWvoetenPerCode_InkoopID = ?, Bedrag = ?, "
                                     "Info = ?, KostenplaatsenID = ?, Aantal = ?, ArtikelsEenhedenID = ? "
                                     "WHERE InkoopboekDetailID = ?"),
                      p);
            keys << *l.inkoopboekDetailID;
        } else {
            db::Params p{id};
            p += values;
            c.execute(QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, BTWvoetenPerCode_InkoopID, "
                                     "Bedrag, Info, KostenplaatsenID, Aantal, ArtikelsEenhedenID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      p);
            keys << qint32(c.lastInsertId());
        }
    }
    for (const qint32 k : stored)
        if (!keys.contains(k))
            c.execute(QStringLiteral("DELETE FROM InkoopboekDetail WHERE InkoopboekDetailID = ?"), {k});
    return keys;
}

// One investment per class-2 line, kept by its line key; a line moved off class 2 loses it.
void writeInvestments(engine::PostingSession& s, qint32 id, const QVector<InkoopLijn>& lijnen, const QVector<qint32>& keys)
{
    db::Connection& c = s.connection();
    const int t = s.dialect().trueValue();
    for (int i = 0; i < lijnen.size(); ++i) {
        const InkoopLijn& l = lijnen[i];
        const qint32 key = keys[i];
        const db::Value existing = c.scalar(QStringLiteral("SELECT InvesteringenID FROM Investeringen WHERE InkoopboekDetailID = ?"),
                                            {key});
        if (!l.isInvestment()) {
            if (!existing.isNullOrEmpty())
                c.execute(QStringLiteral("DELETE FROM Investeringen WHERE InkoopboekDetailID = ?"), {key});
            continue;
        }
        const db::Params values{id,
                                *l.rekeningenID,
                                l.investeringOmschrijving ? db::Value(l.investeringOmschrijving->left(50)) : db::Value::null(),
                                money(*l.bedrag, s.decimals()).toDouble(),
                                s.context().boekjaar,
                                l.methode.value_or(0),
                                optional(l.aantalJaar),
                                l.proRata.value_or(false) ? t : 0};
        if (existing.isNullOrEmpty()) {
            db::Params p = values;
            p << key;
            c.execute(QStringLiteral("INSERT INTO Investeringen (InkoopboekMasterID, RekeningenID, Omschrijving, Aanschafwaarde, "
                                     "Aanschafboekjaar, Methode, AantalJaar, ProRata, InkoopboekDetailID) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      p);
        } else {
            db::Params p = values;
            p << existing;
            c.execute(QStringLiteral("UPDATE Investeringen SET InkoopboekMasterID = ?, RekeningenID = ?, Omschrijving = ?, "
                                     "Aanschafwaarde = ?, Aanschafboekjaar = ?, Methode = ?, AantalJaar = ?, ProRata = ? "
                                     "WHERE InvesteringenID = ?"),
                      p);
        }
    }
}

} // namespace

QDate ReadBoekmaand(const QString& text)
{
    return sales::ReadBoekmaand(text);
}

SaveResult SaveDocument(const engine::DossierContext& ctx, InkoopDocument& doc, const DocumentTypes& types,
                        const QVector<PostingStep>& extra)
{
    SaveResult r;
    auto refuse = [&](const QString& text, const QString& title = kOpslaan, Icon icon = Icon::Information) {
        r.meldingen.push_back({text, title, icon});
    };
    {
        db::Connection c(ctx.connectionString);
        std::optional<Melding> m = CheckConsistency(c, doc.lijnen);
        if (!m)
            m = CheckConsistency2(c, doc.lijnen);
        if (m) {
            r.meldingen.push_back(*m);
            return r;
        }
    }
    if (ctx.boekjaarAfgesloten) {
        refuse(kJaarAfgesloten, kOpslaan, Icon::Critical);
        return r;
    }

    // Every header field is checked and reported before the save gives up.
    const sales::CheckedHeader h = sales::CheckHeader(ctx, {doc.boekmaand, doc.factuurnr, doc.bedrag, doc.leveranciersID, doc.datum, doc.vervaldag, doc.soort},
                                                QStringLiteral("Leverancier: niet leeg"), r.meldingen);
    if (!r.meldingen.isEmpty())
        return r;
    const QDate maand = h.maand;
    const engine::MonthCheck& month = h.month;
    const std::optional<qint32> nr = h.nr;
    const std::optional<double> totaal = h.totaal;
    const std::optional<qint32> leverancier = h.party;
    const QDate datum = h.datum, vervaldag = h.vervaldag;
    const QString soort = h.soort;

    doc.lijnen.erase(std::remove_if(doc.lijnen.begin(), doc.lijnen.end(), [](const InkoopLijn& l) { return l.isEmpty(); }),
                     doc.lijnen.end());
    QVector<sales::LineFacts> facts;
    for (const InkoopLijn& l : doc.lijnen)
        facts.push_back({l.rekeningnr, bool(l.rekeningenID), l.bedrag, bool(l.kostenplaatsenID)});
    if (!sales::CheckLines(ctx, facts, *totaal, sales::DifferenceText::Plain, r.meldingen, r.focusLijnen))
        return r;
    const int dec = ctx.decimals;
    const core::Money bedrag = money(*totaal, dec);

    engine::PostingSession s(ctx, engine::SerialisingRow{QStringLiteral("Dagboeken"), QStringLiteral("DagboekenID"), doc.dagboekenID});
    db::Connection& c = s.connection();
    const int t = s.dialect().trueValue();

    std::optional<Stored> stored;
    if (!doc.nieuw) {
        stored = readStored(c, doc.inkoopboekMasterID, dec);
        if (stored->leveranciersID && *stored->leveranciersID != *leverancier
            && engine::HasPayments(c, engine::Document::Inkoop, doc.inkoopboekMasterID)) {
            r.meldingen.push_back(sales::PaidPartyRefusal(false));
            return r;
        }
    }
    const bool open = engine::StaysOpen(engine::Document::Inkoop, bedrag,
                                        stored ? engine::Paid(s, engine::Document::Inkoop, doc.inkoopboekMasterID)
                                               : core::Money::zero(dec));

    s.step(steps::Master);
    // The month stored is the one the field shows, whatever id was kept beside it.
    const db::Params values{doc.dagboekenID,
                            month.boekmaandenID,
                            *nr,
                            *leverancier,
                            doc.info,
                            db::Value(datum),
                            db::Value(vervaldag),
                            bedrag.toDouble(),
                            soort,
                            soort == QLatin1String("F") ? types.factuur : types.creditnota,
                            open ? t : 0};
    qint32 id = doc.inkoopboekMasterID;
    if (doc.nieuw) {
        c.execute(QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Info, Datum, "
                                 "Vervaldag, Bedrag, Soort, DocumentTypesID, Openstaand, StatusOverschrijving) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                  values);
        id = qint32(c.lastInsertId());
    } else {
        db::Params p = values;
        p.push_back(id);
        if (c.execute(QStringLiteral("UPDATE InkoopboekMaster SET DagboekenID = ?, BoekmaandenID = ?, Factuurnr = ?, "
                                     "LeveranciersID = ?, Info = ?, Datum = ?, Vervaldag = ?, Bedrag = ?, Soort = ?, "
                                     "DocumentTypesID = ?, Openstaand = ? WHERE InkoopboekMasterID = ?"),
                      p)
            != 1)
            throw db::Error(db::err::RowNotFound, QStringLiteral("Het document %1 bestaat niet meer").arg(id));
    }

    s.step(steps::Chronologie);
    const engine::NumberedJournal kind = engine::NumberedJournal::purchases();
    if (engine::NumberTaken(c, kind, ctx.boekjaar, doc.dagboekenID, *nr, id)) {
        refuse(sales::kNummerBestaat, kOpslaan, Icon::Critical);
        return r;
    }
    if (!engine::NumberInOrder(c, kind, ctx.boekjaar, doc.dagboekenID, maand, *nr, id)) {
        refuse(QStringLiteral("Chronologische volgorde wordt niet gerespecteerd"), QStringLiteral("Boekingsmaand"), Icon::Critical);
        return r;
    }

    s.step(steps::Lijnen);
    const QVector<qint32> keys = writeLines(c, id, doc.lijnen, dec);
    s.step(steps::Investeringen);
    writeInvestments(s, id, doc.lijnen, keys);

    // A change of supplier takes the stored amount off the stored supplier.
    const core::Money vorig = stored ? stored->bedrag : core::Money::zero(dec);
    if (stored && stored->leveranciersID && *stored->leveranciersID != *leverancier) {
        engine::AddToSaldo(s, engine::Party::Leverancier, *stored->leveranciersID, -vorig);
        engine::AddToSaldo(s, engine::Party::Leverancier, *leverancier, bedrag);
    } else {
        engine::AddToSaldo(s, engine::Party::Leverancier, *leverancier, bedrag - vorig);
    }
    runExtra(s, extra, id);
    s.commit();
    r.outcome = Outcome::Saved;
    r.inkoopboekMasterID = id;
    return r;
}

DeleteResult DeleteDocument(const engine::DossierContext& ctx, qint32 id, const std::function<bool()>& confirm,
                            const QVector<PostingStep>& extra)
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
            r.meldingen.push_back(sales::MonthRefusal(m));
            return r;
        }
        if (engine::HasPayments(c, engine::Document::Inkoop, id)) {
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
    if (engine::HasPayments(c, engine::Document::Inkoop, id)) {
        refuse(QStringLiteral("In gebruik: kan niet verwijderd worden"), Icon::Critical);
        return r;
    }
    runExtra(s, extra, id);
    s.step(steps::Verwijderen);
    c.execute(QStringLiteral("DELETE FROM InkoopboekMaster WHERE InkoopboekMasterID = ?"), {id});
    if (st.leveranciersID)
        engine::AddToSaldo(s, engine::Party::Leverancier, *st.leveranciersID, -st.bedrag);
    s.commit();
    r.outcome = Outcome::Saved;
    return r;
}

QVector<InkoopLijn> LoadLines(db::Connection& c, qint32 id)
{
    QVector<InkoopLijn> out;
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT InkoopboekDetail.InkoopboekDetailID, InkoopboekDetail.RekeningenID, Rekeningen.Rekeningnr, Rekeningen.Omschrijving, "
        "InkoopboekDetail.BTWvoetenPerCode_InkoopID, BTWvoetenPerCode_Inkoop.BTWsysteem_InkoopID, BTWsysteem_Inkoop.BTWsysteemCode, "
        "BTWvoetenPerCode_Inkoop.BTWcodes_InkoopID, BTWcodes_Inkoop.BTWcode, InkoopboekDetail.Bedrag, InkoopboekDetail.Info, "
        "InkoopboekDetail.KostenplaatsenID, Kostenplaatsen.KostenplaatsCode, InkoopboekDetail.Aantal, "
        "InkoopboekDetail.ArtikelsEenhedenID, ArtikelsEenheden.Eenheid, Investeringen.InvesteringenID, Investeringen.Omschrijving, "
        "Investeringen.Methode, Investeringen.AantalJaar, Investeringen.ProRata"
        " FROM ((((((InkoopboekDetail INNER JOIN Rekeningen ON InkoopboekDetail.RekeningenID = Rekeningen.RekeningenID)"
        " LEFT JOIN BTWvoetenPerCode_Inkoop ON InkoopboekDetail.BTWvoetenPerCode_InkoopID = BTWvoetenPerCode_Inkoop.BTWvoetenPerCode_InkoopID)"
        " LEFT JOIN BTWsysteem_Inkoop ON BTWvoetenPerCode_Inkoop.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID)"
        " LEFT JOIN BTWcodes_Inkoop ON BTWvoetenPerCode_Inkoop.BTWcodes_InkoopID = BTWcodes_Inkoop.BTWcodes_InkoopID)"
        " LEFT JOIN Kostenplaatsen ON InkoopboekDetail.KostenplaatsenID = Kostenplaatsen.KostenplaatsenID)"
        " LEFT JOIN ArtikelsEenheden ON InkoopboekDetail.ArtikelsEenhedenID = ArtikelsEenheden.ArtikelsEenhedenID)"
        " LEFT JOIN Investeringen ON InkoopboekDetail.InkoopboekDetailID = Investeringen.InkoopboekDetailID"
        " WHERE InkoopboekDetail.InkoopboekMasterID = ? ORDER BY InkoopboekDetail.InkoopboekDetailID"),
        {id});
    auto text = [](const db::Value& v) { return v.isNullOrEmpty() ? std::nullopt : std::optional<QString>(v.toString()); };
    for (; !rs.eof(); rs.moveNext()) {
        InkoopLijn l;
        l.inkoopboekDetailID = optionalLong(rs.value(0));
        l.rekeningenID = optionalLong(rs.value(1));
        l.rekeningnr = rs.value(2).toString();
        l.omschrijving = text(rs.value(3));
        l.btwvoetenPerCodeID = optionalLong(rs.value(4));
        l.btwsysteemID = optionalLong(rs.value(5));
        l.btwsysteemCode = rs.value(6).toString();
        l.btwcodesID = optionalLong(rs.value(7));
        l.btwcode = rs.value(8).toString();
        if (!rs.value(9).isNullOrEmpty())
            l.bedrag = rs.value(9).toDouble();
        l.info = text(rs.value(10));
        l.kostenplaatsenID = optionalLong(rs.value(11));
        l.kostenplaatsCode = rs.value(12).toString();
        if (!rs.value(13).isNullOrEmpty())
            l.aantal = rs.value(13).toDouble();
        l.eenhedenID = optionalLong(rs.value(14));
        l.eenheid = rs.value(15).toString();
        l.investeringenID = optionalLong(rs.value(16));
        l.investeringOmschrijving = text(rs.value(17));
        l.methode = optionalLong(rs.value(18));
        l.aantalJaar = optionalLong(rs.value(19));
        if (!rs.value(20).isNullOrEmpty())
            l.proRata = rs.value(20).toBool();
        out.push_back(l);
    }
    return out;
}

} // namespace purchase
