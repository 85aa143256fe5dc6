#include "payments/sepa/Pain001.h"

#include "core/BelgianChecks.h"
#include "core/Iban.h"
#include "core/Rounding.h"
#include "payments/sepa/Orders.h"
#include "payments/sepa/Refusal.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <algorithm>

namespace sepa {

namespace {

QString text(const db::Value& v) { return v.isNullOrEmpty() ? QString() : v.toString().trimmed(); }

struct Party {
    QString naam, adres, woonplaats, country, iban, bic;
};

struct Tx {
    qint64 lineId = 0;
    qint64 document = 0;
    Party cdtr;
    double amount = 0;
    QString info, categoryPurpose;
    bool priority = false;
    QDate execution;
};

// ISO 3166 code of a country code of Landen ("B" -> "BE"); "" when there is none.
QString isoCountry(const QMap<QString, QString>& landen, const QString& landCode)
{
    static const QRegularExpression iso(QStringLiteral("^[A-Z]{2}$"));
    const QString code = landen.value(landCode.trimmed().toUpper());
    return iso.match(code).hasMatch() ? code : QString();
}

void checkAccount(const QString& who, const QString& iban, const QString& bic)
{
    static const QRegularExpression ibanForm(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{1,30}$"));
    if (iban.isEmpty() || !ibanForm.match(iban).hasMatch() || !core::IsValidIBAN(iban))
        throw Refused(who + QStringLiteral(": IBAN is foutief"));
    if (bic.isEmpty() || !IsBicForm(bic) || !core::IsValidBIC(bic, iban))
        throw Refused(who + QStringLiteral(": BIC is foutief"));
}

QString amountText(double a) { return QString::number(core::RoundHalfEven(a, 2), 'f', 2); }

void address(QXmlStreamWriter& w, const Party& p)
{
    if (p.country.isEmpty() && p.adres.isEmpty() && p.woonplaats.isEmpty())
        return;
    w.writeStartElement(QStringLiteral("PstlAdr"));
    if (!p.country.isEmpty())
        w.writeTextElement(QStringLiteral("Ctry"), p.country);
    if (!p.adres.isEmpty())
        w.writeTextElement(QStringLiteral("AdrLine"), p.adres.left(70));
    if (!p.woonplaats.isEmpty())
        w.writeTextElement(QStringLiteral("AdrLine"), p.woonplaats.left(70));
    w.writeEndElement();
}

void agent(QXmlStreamWriter& w, const QString& element, const QString& bic)
{
    w.writeStartElement(element);
    w.writeStartElement(QStringLiteral("FinInstnId"));
    w.writeTextElement(QStringLiteral("BICFI"), bic);
    w.writeEndElement();
    w.writeEndElement();
}

void account(QXmlStreamWriter& w, const QString& element, const QString& iban)
{
    w.writeStartElement(element);
    w.writeStartElement(QStringLiteral("Id"));
    w.writeTextElement(QStringLiteral("IBAN"), iban);
    w.writeEndElement();
    w.writeEndElement();
}

} // namespace

QByteArray BuildPain001(db::Connection& c, qint64 orderId, const QDateTime& now)
{
    QMap<QString, QString> landen;
    for (db::Recordset l = c.query(QStringLiteral("SELECT LandCode, IntraStatCode FROM Landen")); !l.eof(); l.moveNext())
        if (!text(l.value(0)).isEmpty())
            landen.insert(text(l.value(0)).toUpper(), text(l.value(1)).toUpper());

    db::Recordset h = c.query(QStringLiteral(
        "SELECT BTWisoCode, Naam, IBAN, BIC, LandIsoCode2, Adres, Woonplaats, Info FROM CTGroupHeader WHERE CTGroupHeaderId = ?"),
        {orderId});
    if (h.eof())
        throw Refused(QStringLiteral("Opdracht %1 bestaat niet").arg(orderId));
    Party dbtr{text(h.value("Naam")), text(h.value("Adres")), text(h.value("Woonplaats")),
               isoCountry(landen, text(h.value("LandIsoCode2"))), text(h.value("IBAN")).toUpper().remove(QLatin1Char(' ')),
               text(h.value("BIC")).toUpper()};
    if (dbtr.country.isEmpty()) {
        static const QRegularExpression iso(QStringLiteral("^[A-Z]{2}$"));
        const QString own = text(h.value("BTWisoCode")).toUpper();
        if (iso.match(own).hasMatch())
            dbtr.country = own;
    }
    checkAccount(QStringLiteral("Opdrachtgever"), dbtr.iban, dbtr.bic);

    QVector<Tx> txs;
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT CTPaymentInstructionInformationId, GrootboekRekeningId, Naam, IBAN, BIC, LandIsoCode2, Adres, Woonplaats, "
        "InstructionPriority, CategoryPurpose, ExecutionDate, Info, Bedrag FROM CTPaymentInstructionInformation "
        "WHERE CTGroupHeaderId = ? ORDER BY CTPaymentInstructionInformationId"), {orderId});
    for (; !rs.eof(); rs.moveNext()) {
        Tx t;
        t.lineId = rs.value(0).toLong();
        t.document = rs.value(1).toLong();
        t.cdtr = Party{text(rs.value(2)), text(rs.value(6)), text(rs.value(7)), isoCountry(landen, text(rs.value(5))),
                       text(rs.value(3)).toUpper(), text(rs.value(4)).toUpper()};
        t.amount = core::RoundHalfEven(rs.value(12).toDouble(), 2);
        if (t.amount == 0)
            continue;                       // step 3 removes these; never a payment
        const QString who = t.cdtr.naam;
        if (t.amount < 0 || t.amount > 999999999.99)
            throw Refused(who + QStringLiteral(": bedrag is foutief"));
        checkAccount(who, t.cdtr.iban, t.cdtr.bic);
        t.info = text(rs.value(11));
        if (t.info.isEmpty() || t.info.size() > 35)
            throw Refused(who + QStringLiteral(": info is foutief"));
        t.categoryPurpose = text(rs.value(9));
        t.priority = !rs.value(8).isNullOrEmpty() && rs.value(8).toBool();
        t.execution = rs.value(10).isNullOrEmpty() ? now.date() : rs.value(10).toDate();
        txs << t;
    }
    if (txs.isEmpty())
        throw Refused(QStringLiteral("Opdracht %1 heeft geen betalingen").arg(orderId));

    // One payment instruction per execution date and priority.
    std::stable_sort(txs.begin(), txs.end(), [](const Tx& a, const Tx& b) {
        if (a.execution != b.execution)
            return a.execution < b.execution;
        return a.priority && !b.priority;
    });
    double total = 0;
    for (const Tx& t : txs)
        total += t.amount;

    const QString msgId = QStringLiteral("VELORA-%1-%2").arg(orderId).arg(now.toString(QStringLiteral("yyyyMMddHHmmss")));
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Document"));
    w.writeDefaultNamespace(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.09"));
    w.writeStartElement(QStringLiteral("CstmrCdtTrfInitn"));
    w.writeStartElement(QStringLiteral("GrpHdr"));
    w.writeTextElement(QStringLiteral("MsgId"), msgId);
    w.writeTextElement(QStringLiteral("CreDtTm"), now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    w.writeTextElement(QStringLiteral("NbOfTxs"), QString::number(txs.size()));
    w.writeTextElement(QStringLiteral("CtrlSum"), amountText(total));
    w.writeStartElement(QStringLiteral("InitgPty"));
    w.writeTextElement(QStringLiteral("Nm"), dbtr.naam.left(70));
    w.writeEndElement();
    w.writeEndElement();

    int block = 0;
    for (int i = 0; i < txs.size();) {
        int j = i;
        double sum = 0;
        while (j < txs.size() && txs[j].execution == txs[i].execution && txs[j].priority == txs[i].priority)
            sum += txs[j++].amount;
        w.writeStartElement(QStringLiteral("PmtInf"));
        w.writeTextElement(QStringLiteral("PmtInfId"), msgId + QStringLiteral("-") + QString::number(++block));
        w.writeTextElement(QStringLiteral("PmtMtd"), QStringLiteral("TRF"));
        w.writeTextElement(QStringLiteral("NbOfTxs"), QString::number(j - i));
        w.writeTextElement(QStringLiteral("CtrlSum"), amountText(sum));
        w.writeStartElement(QStringLiteral("PmtTpInf"));
        w.writeTextElement(QStringLiteral("InstrPrty"), txs[i].priority ? QStringLiteral("HIGH") : QStringLiteral("NORM"));
        w.writeStartElement(QStringLiteral("SvcLvl"));
        w.writeTextElement(QStringLiteral("Cd"), QStringLiteral("SEPA"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("ReqdExctnDt"));
        w.writeTextElement(QStringLiteral("Dt"), txs[i].execution.toString(Qt::ISODate));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("Dbtr"));
        w.writeTextElement(QStringLiteral("Nm"), dbtr.naam.left(70));
        address(w, dbtr);
        w.writeEndElement();
        account(w, QStringLiteral("DbtrAcct"), dbtr.iban);
        agent(w, QStringLiteral("DbtrAgt"), dbtr.bic);
        w.writeTextElement(QStringLiteral("ChrgBr"), QStringLiteral("SLEV"));
        for (; i < j; ++i) {
            const Tx& t = txs[i];
            w.writeStartElement(QStringLiteral("CdtTrfTxInf"));
            w.writeStartElement(QStringLiteral("PmtId"));
            w.writeTextElement(QStringLiteral("EndToEndId"), QStringLiteral("INKOOP-%1").arg(t.document));
            w.writeEndElement();
            if (!t.categoryPurpose.isEmpty()) {
                w.writeStartElement(QStringLiteral("PmtTpInf"));
                w.writeStartElement(QStringLiteral("CtgyPurp"));
                w.writeTextElement(QStringLiteral("Cd"), t.categoryPurpose.left(4));
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeStartElement(QStringLiteral("Amt"));
            w.writeStartElement(QStringLiteral("InstdAmt"));
            w.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
            w.writeCharacters(amountText(t.amount));
            w.writeEndElement();
            w.writeEndElement();
            agent(w, QStringLiteral("CdtrAgt"), t.cdtr.bic);
            w.writeStartElement(QStringLiteral("Cdtr"));
            w.writeTextElement(QStringLiteral("Nm"), t.cdtr.naam.left(70));
            address(w, t.cdtr);
            w.writeEndElement();
            account(w, QStringLiteral("CdtrAcct"), t.cdtr.iban);
            w.writeStartElement(QStringLiteral("RmtInf"));
            if (core::OGM(t.info, true)) {
                QString ref = t.info;
                ref.remove(QRegularExpression(QStringLiteral("[^0-9]")));
                w.writeStartElement(QStringLiteral("Strd"));
                w.writeStartElement(QStringLiteral("CdtrRefInf"));
                w.writeStartElement(QStringLiteral("Tp"));
                w.writeStartElement(QStringLiteral("CdOrPrtry"));
                w.writeTextElement(QStringLiteral("Cd"), QStringLiteral("SCOR"));
                w.writeEndElement();
                w.writeTextElement(QStringLiteral("Issr"), QStringLiteral("BBA"));
                w.writeEndElement();
                w.writeTextElement(QStringLiteral("Ref"), ref);
                w.writeEndElement();
                w.writeEndElement();
            } else {
                w.writeTextElement(QStringLiteral("Ustrd"), t.info);
            }
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    if (!out.endsWith('\n'))
        out += '\n';
    return out;
}

QString WritePain001(db::Connection& c, qint64 orderId, const QString& folder, const QDateTime& now)
{
    const QString info = text(c.scalar(QStringLiteral("SELECT Info FROM CTGroupHeader WHERE CTGroupHeaderId = ?"), {orderId}));
    const QByteArray xml = BuildPain001(c, orderId, now);
    const QString target = QDir(folder).filePath(OutputFileName(info));
    const QString aside = target + QStringLiteral(".part");
    QFile f(aside);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml) != xml.size() || !f.flush()) {
        f.close();
        QFile::remove(aside);
        throw Refused(QStringLiteral("Kan het bestand %1 niet schrijven").arg(target));
    }
    f.close();
    QFile::remove(target);
    if (!QFile::rename(aside, target)) {
        QFile::remove(aside);
        throw Refused(QStringLiteral("Kan het bestand %1 niet schrijven").arg(target));
    }
    return target;
}

} // namespace sepa
