#include "vat/return/Run.h"

#include "core/Connections.h"
#include "core/DateControls.h"
#include "core/Encoding.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "journals/engine/Faults.h"
#include "platform/db/Connection.h"
#include "schema/sidedb/SideDatabases.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <QFileInfo>
#include <QSaveFile>

namespace vat {

namespace {

constexpr int kInvalidUseOfNull = 94;

// The walks read their columns by position, looked up once per selection.
struct Column {
    const char* name;
    int at;
    Column(const db::Recordset& rs, const char* field) : name(field), at(rs.fieldIndex(QString::fromLatin1(field))) {}
};

// A value the walk cannot do without.
db::Value need(const db::Recordset& rs, const Column& field)
{
    db::Value v = rs.value(field.at);
    if (v.isNullOrEmpty())
        throw db::Error(kInvalidUseOfNull, QStringLiteral("Ongeldig gebruik van Null (%1)").arg(QLatin1String(field.name)));
    return v;
}

// A box code as stored; no value is no box.
QString box(const db::Recordset& rs, const Column& field)
{
    return rs.value(field.at).toString();
}

QString box(const db::Recordset& rs, const char* field)
{
    return rs.value(QString::fromLatin1(field)).toString();
}

QString datum(const QDate& d) { return core::FormatDatum(d); }

// Zero lines are left out on both engines, so both give one return. Only the columns the walks
// read are selected.
const char* kSalesSql =
    "SELECT Boekjaren.Boekjaar AS Boekjaar, VerkoopboekMaster.AangiftePeriode AS AangiftePeriode, "
    "VerkoopboekMaster.VerkoopboekMasterID AS VerkoopboekMasterID, VerkoopboekMaster.DagboekenID AS DagboekenID, VerkoopboekMaster.Soort AS Soort, "
    "VerkoopboekMaster.Factuurnr AS Factuurnr, VerkoopboekDetail.Bedrag AS Bedrag, Dagboeken.Code AS Dagboek, "
    "BTWvoetenPerCode_Verkoop.Rooster_Factuur AS BTWvoetenPerCode_VerkoopRooster_Factuur, "
    "BTWvoetenPerCode_Verkoop.Rooster_Creditnota AS BTWvoetenPerCode_VerkoopRooster_Creditnota, "
    "Rekeningen.Rekeningnr AS Rekeningnr, Rekeningen.Rooster_Factuur AS RekeningenRooster_Factuur, "
    "Rekeningen.Rooster_Creditnota AS RekeningenRooster_Creditnota "
    "FROM VerkoopboekDetail INNER JOIN VerkoopboekMaster ON VerkoopboekMaster.VerkoopboekMasterID = VerkoopboekDetail.VerkoopboekMasterID "
    "LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = VerkoopboekMaster.BoekmaandenID "
    "LEFT JOIN Boekjaren ON Boekjaren.BoekjarenID = Boekmaanden.BoekjarenID "
    "LEFT JOIN BTWvoetenPerCode_Verkoop ON BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID = VerkoopboekDetail.BTWvoetenPerCode_VerkoopID "
    "LEFT JOIN Dagboeken ON Dagboeken.DagboekenID = VerkoopboekMaster.DagboekenID "
    "LEFT JOIN Rekeningen ON Rekeningen.RekeningenID = VerkoopboekDetail.RekeningenID "
    "WHERE VerkoopboekMaster.AangiftePeriode >= ? AND VerkoopboekMaster.AangiftePeriode < ? "
    "AND VerkoopboekDetail.Bedrag IS NOT NULL AND VerkoopboekDetail.Bedrag <> 0 "
    "ORDER BY Boekmaanden.Boekmaand, VerkoopboekMaster.Factuurnr, VerkoopboekMaster.VerkoopboekMasterID, "
    "VerkoopboekDetail.VerkoopboekDetailID";

const char* kPurchaseSql =
    "SELECT Boekmaanden.Boekmaand AS Boekmaand, Boekjaren.Boekjaar AS Boekjaar, InkoopboekMaster.InkoopboekMasterID AS InkoopboekMasterID, "
    "InkoopboekMaster.DagboekenID AS DagboekenID, InkoopboekMaster.Soort AS Soort, InkoopboekMaster.Factuurnr AS Factuurnr, InkoopboekDetail.Bedrag AS Bedrag, "
    "Dagboeken.Code AS Dagboek, Rekeningen.Rekeningnr AS Rekeningnr, Rekeningen.Rooster_Factuur AS RekeningenRooster_Factuur, "
    "Rekeningen.Rooster_Creditnota AS RekeningenRooster_Creditnota, BTWsysteem_Inkoop.BTWsysteemCode AS BTWsysteemCode, "
    "BTWvoetenPerCode_Inkoop.Rooster_Factuur AS BTWvoetenPerCode_InkoopRooster_Factuur, "
    "BTWvoetenPerCode_Inkoop.Rooster_Creditnota AS BTWvoetenPerCode_InkoopRooster_Creditnota "
    "FROM InkoopboekDetail INNER JOIN InkoopboekMaster ON InkoopboekMaster.InkoopboekMasterID = InkoopboekDetail.InkoopboekMasterID "
    "LEFT JOIN BTWvoetenPerCode_Inkoop ON BTWvoetenPerCode_Inkoop.BTWvoetenPerCode_InkoopID = InkoopboekDetail.BTWvoetenPerCode_InkoopID "
    "LEFT JOIN Rekeningen ON Rekeningen.RekeningenID = InkoopboekDetail.RekeningenID "
    "LEFT JOIN BTWsysteem_Inkoop ON BTWsysteem_Inkoop.BTWsysteem_InkoopID = BTWvoetenPerCode_Inkoop.BTWsysteem_InkoopID "
    "LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = InkoopboekMaster.BoekmaandenID "
    "LEFT JOIN Boekjaren ON Boekjaren.BoekjarenID = Boekmaanden.BoekjarenID "
    "LEFT JOIN Dagboeken ON Dagboeken.DagboekenID = InkoopboekMaster.DagboekenID "
    "WHERE Boekmaanden.Boekmaand >= ? AND Boekmaanden.Boekmaand < ? "
    "AND InkoopboekDetail.Bedrag IS NOT NULL AND InkoopboekDetail.Bedrag <> 0 "
    "ORDER BY Boekmaanden.Boekmaand, InkoopboekMaster.Factuurnr, InkoopboekMaster.InkoopboekMasterID, "
    "InkoopboekDetail.InkoopboekDetailID";

const char* kFinancialSql =
    "SELECT FinancieelDetail.Datum AS Datum, Rekeningen.Rekeningnr AS Rekeningnr, FinancieelDetail.Bedrag AS Bedrag, "
    "Rekeningen.Rooster_Factuur AS Rooster_Factuur, Rekeningen.Rooster_Creditnota AS Rooster_Creditnota "
    "FROM Rekeningen INNER JOIN ((FinancieelMaster INNER JOIN FinancieelSubmaster ON FinancieelMaster.FinancieelMasterID = "
    "FinancieelSubmaster.FinancieelMasterID) INNER JOIN FinancieelDetail ON FinancieelSubmaster.FinancieelSubmasterID = "
    "FinancieelDetail.FinancieelSubmasterID) ON Rekeningen.RekeningenID = FinancieelDetail.RekeningenID ";

const char* kFinancialPeriod =
    " AND FinancieelDetail.Datum >= ? AND FinancieelDetail.Datum < ? "
    "AND FinancieelDetail.Bedrag IS NOT NULL AND FinancieelDetail.Bedrag <> 0 "
    "ORDER BY FinancieelDetail.Datum, FinancieelDetail.FinancieelDetailID";

template <typename F>
void guarded(const char* where, F&& work)
{
    try {
        work();
    } catch (const RunError&) {
        throw;
    } catch (const db::Error& e) {
        throw RunError(QString::fromLatin1(where), e);
    } catch (const std::exception& e) {
        throw RunError(QString::fromLatin1(where), db::Error(db::err::Generic, QString::fromLocal8Bit(e.what())));
    }
}

} // namespace

RunInput RunInput::fromProgramState(const QDate& van, const QDate& tot, const Eindafrekening& e)
{
    RunInput in;
    in.vanMaand = van;
    in.totMaand = tot;
    in.eind = e;
    in.decimalen = core::g.gintDecimalen;
    in.lengteRekeningnr = core::g.gintLengteRekeningnr;
    in.vandaag = QDate::currentDate();
    return in;
}

// ---- log book ----------------------------------------------------------------------------

int LogBook::versie(db::Connection& c, const QDate& periode)
{
    auto it = versies_.constFind(periode);
    if (it != versies_.constEnd())
        return *it;
    const db::Value max =
        c.scalar(QStringLiteral("SELECT MAX(Versie) FROM BtwAangifteLogboek WHERE AangiftePeriode = ?"), {periode});
    const int v = int(max.isNullOrEmpty() ? 0 : max.toLong()) + 1;
    versies_.insert(periode, v);
    return v;
}

void LogBook::log(db::Connection& c, const QDate& periode, int boekjaar, qint32 factuurnr, qint32 dagboekenID)
{
    const int v = versie(c, periode);
    const Key key{periode.toJulianDay(), boekjaar, factuurnr, dagboekenID};
    if (seen_.contains(key))
        return;
    seen_.insert(key);
    rows_ << Row{periode, boekjaar, factuurnr, dagboekenID, v};
}

void LogBook::write(db::Connection& c) const
{
    // Many rows per statement: a quarter writes one row per invoice.
    constexpr int kBatch = 50;
    const QString head = QStringLiteral("INSERT INTO BtwAangifteLogboek (Boekjaar, Factuurnr, AangiftePeriode, Versie, DagboekenID) VALUES ");
    const QString one = QStringLiteral("(?, ?, ?, ?, ?)");
    db::Transaction t(c);
    for (int from = 0; from < rows_.size(); from += kBatch) {
        const int n = std::min<int>(kBatch, int(rows_.size()) - from);
        QStringList values;
        db::Params params;
        for (int i = from; i < from + n; ++i) {
            const Row& r = rows_[i];
            values << one;
            params << r.boekjaar << qint64(r.factuurnr) << r.periode << r.versie
                   << (r.dagboekenID ? db::Value(qint64(r.dagboekenID)) : db::Value::null());
        }
        c.execute(head + values.join(QStringLiteral(", ")), params);
        engine::faults::reached("BtwAangifteLogboek");
    }
    engine::faults::reached("commit");
    t.commit();
}

// ---- run ---------------------------------------------------------------------------------

ReturnRun::ReturnRun(const RunInput& in, const Aangifte& start) : in_(in), start_(start), boxes_(start) {}

QString ReturnRun::account(const char* eightDigits) const
{
    return QString::fromLatin1(eightDigits).left(in_.lengteRekeningnr);
}

void ReturnRun::selectVerkoopboek(db::Connection& c)
{
    guarded("Select_Verkoopboek", [&] {
        db::Recordset rs = c.query(QString::fromLatin1(kSalesSql), {in_.vanMaand, core::NextMonth(in_.totMaand)});
        const QStringList excluded{account("41800000"), account("28800000"), account("45150000")};
        const Column cPeriode(rs, "AangiftePeriode"), cBoekjaar(rs, "Boekjaar"), cFactuurnr(rs, "Factuurnr"),
            cDoc(rs, "VerkoopboekMasterID"), cDagboek(rs, "Dagboek"), cDagboekenID(rs, "DagboekenID"), cBedrag(rs, "Bedrag"),
            cNr(rs, "Rekeningnr"), cSoort(rs, "Soort"), cVoetF(rs, "BTWvoetenPerCode_VerkoopRooster_Factuur"),
            cVoetC(rs, "BTWvoetenPerCode_VerkoopRooster_Creditnota"), cRekF(rs, "RekeningenRooster_Factuur"),
            cRekC(rs, "RekeningenRooster_Creditnota");
        qint64 prevDoc = -1;
        double total = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const int boekjaar = int(need(rs, cBoekjaar).toLong());
            const qint32 factuurnr = qint32(need(rs, cFactuurnr).toLong());
            const qint64 doc = rs.value(cDoc.at).toLong();
            // The lines of one document share its log-book row.
            const bool first = doc != prevDoc;
            if (first) {
                prevDoc = doc;
                facturen_ << Factuur{need(rs, cDagboek).toString(), boekjaar, factuurnr};
            }
            const double bedrag = rs.value(cBedrag.at).toDouble();
            const QString nr = rs.value(cNr.at).toString();
            if (!nr.isEmpty() && !excluded.contains(nr)) {
                QString fact = box(rs, cVoetF), cred;
                if (!fact.isEmpty()) {
                    cred = box(rs, cVoetC);
                } else {
                    fact = box(rs, cRekF);
                    if (!fact.isEmpty())
                        cred = box(rs, cRekC);
                }
                const bool invoice = rs.value(cSoort.at).toString() == QLatin1String("F");
                const QString& used = invoice ? fact : cred;
                const double amount = invoice ? bedrag : -bedrag;
                if (!used.isEmpty()) {
                    boxes_.AddRooster(used, amount, in_.decimalen);
                    line(QStringLiteral("Verkoopfactuur: %1 - Rooster: %2 - Bedrag: %3").arg(factuurnr).arg(used, GetalTekst(amount)));
                }
            }
            total += std::abs(bedrag);
            if (first)
                book_.log(c, rs.value(cPeriode.at).toDate(), boekjaar, factuurnr, qint32(rs.value(cDagboekenID.at).toLong()));
        }
        line(QStringLiteral("Verkoopfacturen TOTAAL: ") + GetalTekst(total));
        line(QString());
    });
}

void ReturnRun::selectInkoopboek(db::Connection& c)
{
    guarded("Select_Inkoopboek", [&] {
        db::Recordset rs = c.query(QString::fromLatin1(kPurchaseSql), {in_.vanMaand, core::NextMonth(in_.totMaand)});
        const QStringList excluded{account("41800000"), account("28800000"), account("45150000")};
        const QString g411 = QStringLiteral("411"), g451 = QStringLiteral("451");
        const Column cPeriode(rs, "Boekmaand"), cBoekjaar(rs, "Boekjaar"), cFactuurnr(rs, "Factuurnr"), cDoc(rs, "InkoopboekMasterID"),
            cDagboek(rs, "Dagboek"), cDagboekenID(rs, "DagboekenID"), cBedrag(rs, "Bedrag"), cNr(rs, "Rekeningnr"), cSoort(rs, "Soort"),
            cRekF(rs, "RekeningenRooster_Factuur"), cRekC(rs, "RekeningenRooster_Creditnota"), cSysteem(rs, "BTWsysteemCode"),
            cVoetF(rs, "BTWvoetenPerCode_InkoopRooster_Factuur"), cVoetC(rs, "BTWvoetenPerCode_InkoopRooster_Creditnota");
        qint64 prevDoc = -1;
        double total = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const int boekjaar = int(need(rs, cBoekjaar).toLong());
            const qint32 factuurnr = qint32(need(rs, cFactuurnr).toLong());
            const qint64 doc = rs.value(cDoc.at).toLong();
            // The lines of one document share its log-book row.
            const bool first = doc != prevDoc;
            if (first) {
                prevDoc = doc;
                facturen_ << Factuur{need(rs, cDagboek).toString(), boekjaar, factuurnr};
            }
            const double bedrag = rs.value(cBedrag.at).toDouble();
            const QString nr = rs.value(cNr.at).toString();
            const QString group = nr.left(3);
            auto book = [&](const QString& code, double amount) {
                boxes_.AddRooster(code, amount, in_.decimalen);
                line(QStringLiteral("Inkoopfactuur: %1 - Rooster: %2 - Bedrag: %3").arg(factuurnr).arg(code, GetalTekst(amount)));
            };
            if (!nr.isEmpty() && !excluded.contains(nr)) {
                const QString soort = rs.value(cSoort.at).toString();
                const QString accF = box(rs, cRekF), accC = box(rs, cRekC);
                if (group == g411) {
                    if (soort == QLatin1String("F"))
                        book(accF, bedrag);
                    else
                        book(accC, -bedrag);
                } else if (group == g451) {
                    if (soort == QLatin1String("F"))
                        book(accF, -bedrag);
                    else
                        book(accC, bedrag);
                } else if (!accF.isEmpty()) {
                    const bool systeem = !box(rs, cSysteem).isEmpty();
                    const bool credit = soort == QLatin1String("C");
                    book(accF, bedrag);
                    if (systeem)
                        book(box(rs, cVoetF), bedrag);
                    if (credit)
                        book(systeem ? box(rs, cVoetC) : accC, -bedrag);
                }
            }
            if (!nr.isEmpty() && group != g451)
                total += std::abs(bedrag);
            if (first)
                book_.log(c, rs.value(cPeriode.at).toDate(), boekjaar, factuurnr, qint32(rs.value(cDagboekenID.at).toLong()));
        }
        line(QStringLiteral("Inkoopfacturen TOTAAL: ") + GetalTekst(total));
        line(QString());
    });
}

void ReturnRun::selectFinancieel(db::Connection& c)
{
    guarded("Select_Financieel", [&] {
        const QString fixed = account("41110000");
        const db::Params period{in_.vanMaand, core::NextMonth(in_.totMaand)};
        auto logLine = [&](const QDate& d, const QString& code, double amount) {
            line(QStringLiteral("Financieel dagboek valutadatum: %1 - Rooster: %2 - Bedrag: %3").arg(datum(d), code, GetalTekst(amount)));
        };
        db::Params first{fixed};
        first << period;
        db::Recordset rs = c.query(QString::fromLatin1(kFinancialSql) + QStringLiteral("WHERE Rekeningen.Rekeningnr = ?")
                                       + QString::fromLatin1(kFinancialPeriod),
                                   first);
        double total = 0;
        for (; !rs.eof(); rs.moveNext()) {
            QString fact, cred;
            if (!box(rs, "Rooster_Factuur").isEmpty()) {
                fact = box(rs, "Rooster_Factuur");
                cred = box(rs, "Rooster_Creditnota");
            }
            const double bedrag = rs.value(QStringLiteral("Bedrag")).toDouble();
            const QString used = bedrag < 0 ? fact : cred;
            if (used.isEmpty())
                continue;
            const double amount = bedrag < 0 ? std::abs(bedrag) : bedrag;
            boxes_.AddRooster(used, amount, in_.decimalen);
            logLine(rs.value(QStringLiteral("Datum")).toDate(), used, amount);
            total += bedrag;
        }
        line(QStringLiteral("Financiële dagboeken (rekeningnr 4111) TOTAAL: ") + GetalTekst(total));
        line(QString());

        db::Params second{fixed};
        second << period;
        const QString flagged = c.dialect().isTrue(QStringLiteral("FinancieelDetail.OpnemenBTWaangifte"));
        rs = c.query(QString::fromLatin1(kFinancialSql) + QStringLiteral("WHERE ") + flagged
                         + QStringLiteral(" AND Rekeningen.Rekeningnr <> ?") + QString::fromLatin1(kFinancialPeriod),
                     second);
        for (; !rs.eof(); rs.moveNext()) {
            const QString nr = rs.value(QStringLiteral("Rekeningnr")).toString();
            if (nr.isEmpty())
                continue;
            const QString fact = box(rs, "Rooster_Factuur");
            if (fact.isEmpty())
                continue;
            const double bedrag = rs.value(QStringLiteral("Bedrag")).toDouble();
            const bool negate = nr.startsWith(QLatin1Char('6')) || nr.startsWith(QLatin1Char('2')) || nr.startsWith(QLatin1String("411"));
            const double amount = negate ? -bedrag : bedrag;
            boxes_.AddRooster(fact, amount, in_.decimalen);
            logLine(rs.value(QStringLiteral("Datum")).toDate(), fact, amount);
        }
    });
}

void ReturnRun::execute(db::Connection& c, const QString& logPath)
{
    boxes_ = start_;
    log_.clear();
    facturen_.clear();
    book_ = LogBook();
    try {
        // A log that cannot be written stops the run before anything is computed.
        if (!logPath.isEmpty()) {
            QFile probe(logPath);
            if (!probe.open(QIODevice::Append))
                throw RunError(QStringLiteral("Form_Activate"),
                               db::Error(75, QStringLiteral("Kan \"%1\" niet aanmaken: %2").arg(logPath, probe.errorString())));
        }
        line(QString());
        line(QStringLiteral("BTW-aangifte van: ") + datum(in_.vandaag.isValid() ? in_.vandaag : QDate::currentDate()));
        selectVerkoopboek(c);
        selectInkoopboek(c);
        selectFinancieel(c);
        guarded("Form_Activate", [&] {
            boxes_.AddHerzieningen(in_.decimalen);
            boxes_.BerekenTotalen(in_.eind);
        });
        line(QStringLiteral("----------------------------"));
        guarded("LogFactuur", [&] { book_.write(c); });
        if (!logPath.isEmpty()) {
            QSaveFile f(logPath);
            if (!f.open(QIODevice::WriteOnly) || f.write(logBytes()) < 0 || !f.commit())
                throw RunError(QStringLiteral("Form_Activate"),
                               db::Error(75, QStringLiteral("Kan \"%1\" niet schrijven: %2").arg(logPath, f.errorString())));
        }
    } catch (...) {
        boxes_ = start_;
        facturen_.clear();
        throw;
    }
}

QByteArray ReturnRun::logBytes() const
{
    QByteArray out;
    for (const QString& l : log_) {
        out += core::ToWindows1252(l);
        out += "\r\n";
    }
    return out;
}

// ---- paths and text --------------------------------------------------------------------

QString LogPath()
{
    return sidedb::DossierFolder() + core::PathSep() + QStringLiteral("BTWaangifte.log");
}


} // namespace vat
