/*
 * Turns a stored order into a pain.001 credit-transfer message and puts it on disk. BuildPain001
 * and WritePain001 both take the message id and time kept with the order, or make new ones, and
 * hand them to build, which reads header, countries and lines from the database, checks them,
 * sorts them into blocks and emits the XML. Everything build can refuse is refused before its
 * first XML element. Adjustments computes amounts through the same payables and payable as build,
 * so the notes shown to the user follow the rule the file is paid by. WritePain001 alone saves the
 * message id, within the transaction that also commits the file.
 */
#include "payments/sepa/Pain001.h"

#include "core/BelgianChecks.h"
#include "core/Iban.h"
#include "core/Money.h"
#include "core/OutputFiles.h"
#include "core/Rounding.h"
#include "payments/sepa/Orders.h"
#include "payments/sepa/Refusal.h"
#include "platform/db/Connection.h"
#include "platform/files/FileWrite.h"

#include <QDir>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

namespace sepa {

namespace {

// Null and empty both come out as an empty string and blanks at the ends go, so callers need only
// test isEmpty.
QString text(const db::Value& v) { return v.isNullOrEmpty() ? QString() : v.toString().trimmed(); }

// Rounds, since a cast would lose cents: 19.99 * 100 is 1998.9999999999998 as a double, which
// truncates to 1998.
qint64 cents(double a) { return std::llround(a * 100.0); }

QString centsText(qint64 c) { return core::Money::fromUnits(c, 2).toString(); }

// Whole seconds without a zone. The same form goes into CreDtTm and into MsgAangemaakt, where
// StoredMessage reads it back, so a repeated file carries an identical creation time.
QString fromStamp(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

struct Party {
    QString naam, adres, woonplaats, country, iban, bic;
};

// One transfer ready to be written: build adds it to its list only after the account, amount and
// info have passed their checks.
struct Tx {
    qint64 lineId = 0;
    // Read from GrootboekRekeningId, which payables joins to InkoopboekMasterID; it becomes part
    // of the EndToEndId.
    qint64 document = 0;
    Party cdtr;
    qint64 amount = 0;                      // cents
    QString info, categoryPurpose;
    bool priority = false;
    QDate execution;
};

// ISO 3166 code of a country code of Landen ("B" -> "BE"); "" when there is none.
QString isoCountry(const QMap<QString, QString>& landen, const QString& landCode)
{
    // A code that is not in the map yields an empty string, which fails the pattern just as a
    // malformed code does. The keys are trimmed and upper case, so the argument is brought to that
    // form first.
    static const QRegularExpression iso(QStringLiteral("^[A-Z]{2}$"));
    const QString code = landen.value(landCode.trimmed().toUpper());
    return iso.match(code).hasMatch() ? code : QString();
}

void checkAccount(const QString& who, const QString& iban, const QString& bic)
{
    // Two letters, two check digits and 1 to 30 further characters, so 5 to 34 in all. Blanks and
    // lower case fail, so callers upper-case first. The IBAN is settled before the BIC because the
    // BIC is checked against it.
    static const QRegularExpression ibanForm(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{1,30}$"));
    if (iban.isEmpty() || !ibanForm.match(iban).hasMatch() || !core::IsValidIBAN(iban))
        throw Refused(who + QStringLiteral(": IBAN is foutief"));
    if (bic.isEmpty() || !core::IsBicForm(bic) || !core::IsValidBIC(bic, iban))
        throw Refused(who + QStringLiteral(": BIC is foutief"));
}

void address(QXmlStreamWriter& w, const Party& p)
{
    // Cleaned before the emptiness test: a text of nothing but unsupported characters becomes
    // empty here, and must not leave an empty AdrLine or an empty PstlAdr behind. The schema wants
    // Ctry ahead of the address lines.
    const QString adres = SepaText(p.adres, 70), woonplaats = SepaText(p.woonplaats, 70);
    if (p.country.isEmpty() && adres.isEmpty() && woonplaats.isEmpty())
        return;
    w.writeStartElement(QStringLiteral("PstlAdr"));
    if (!p.country.isEmpty())
        w.writeTextElement(QStringLiteral("Ctry"), p.country);
    if (!adres.isEmpty())
        w.writeTextElement(QStringLiteral("AdrLine"), adres);
    if (!woonplaats.isEmpty())
        w.writeTextElement(QStringLiteral("AdrLine"), woonplaats);
    w.writeEndElement();
}

void agent(QXmlStreamWriter& w, const QString& element, const QString& bic)
{
    w.writeStartElement(element);
    w.writeStartElement(QStringLiteral("FinInstnId"));
    // BICFI is the element's name in version 09 of the message; version 03 called it BIC.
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

// A payment line as step 5 finds it: the amount of step 3 and what its document still owes.
struct Payable {
    qint64 lineId = 0, document = 0;
    QString naam, info;
    double bedrag = 0;
    std::optional<double> open;             // nothing: the document is gone
    // The document's own flag, kept apart from the computed open amount: payable asks for both.
    bool openstaand = false;
    db::Value execution;
};

// Loads every line of the order, those of amount 0 included. The outer join keeps a line whose
// document was deleted, so that payable can refuse it by name; an inner join would drop the
// payment without a word.
QVector<Payable> payables(db::Connection& c, qint64 orderId)
{
    QVector<Payable> out;
    db::Recordset rs = c.query(
        QStringLiteral("SELECT L.CTPaymentInstructionInformationId, L.GrootboekRekeningId, L.Naam, L.Info, L.Bedrag, L.ExecutionDate, "
                       "M.InkoopboekMasterID, M.Bedrag - COALESCE((SELECT Sum(D.Bedrag) FROM sp_LeveranciersRekening_Debet D "
                       "WHERE D.InkoopboekMasterID = M.InkoopboekMasterID), 0) AS Open, CASE WHEN ")
            + c.dialect().isTrue(QStringLiteral("M.Openstaand"))
            + QStringLiteral(" THEN 1 ELSE 0 END AS Openstaand FROM CTPaymentInstructionInformation L LEFT JOIN InkoopboekMaster M ON "
                             "M.InkoopboekMasterID = L.GrootboekRekeningId WHERE L.CTGroupHeaderId = ? "
                             "ORDER BY L.CTPaymentInstructionInformationId"),
        {orderId});
    for (; !rs.eof(); rs.moveNext()) {
        Payable p;
        p.lineId = rs.value(0).toLong();
        p.document = rs.value(1).toLong();
        p.naam = text(rs.value(2));
        p.info = text(rs.value(3));
        // Both amounts are rounded to cents before payable compares them, so that binary noise
        // does not pass for a partial payment.
        p.bedrag = core::RoundHalfEven(rs.value(4).toDouble(), 2);
        p.execution = rs.value(5);
        // Tests the joined document's key, which is null only when no document matched. For a
        // document of 100 with payments of 30 and 20, open becomes 50; without payments COALESCE
        // makes it 100.
        if (!rs.value(6).isNullOrEmpty()) {
            p.open = core::RoundHalfEven(rs.value(7).toDouble(), 2);
            p.openstaand = rs.value(8).toLong() != 0;
        }
        out << p;
    }
    return out;
}

QString who(const Payable& p) { return QStringLiteral("%1 (%2)").arg(p.naam, p.info); }

// The amount step 5 pays for the line: what step 3 says, but never more than is open.
double payable(const Payable& p)
{
    // Comes before the look at the document: a line set to 0 passes even when its invoice is gone
    // or paid, which is the way out the refusal below offers.
    if (p.bedrag == 0)
        return 0;
    if (!p.open || !p.openstaand || *p.open <= 0)
        throw Refused(who(p) + QStringLiteral(": factuur niet meer openstaand; zet het bedrag op 0 in stap 3"));
    // With 100 on the line and 60 open it pays 60; with 150 open it pays 100. A negative line
    // amount passes through unchanged and is refused in build.
    return std::min(p.bedrag, *p.open);
}

QString dateText(const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

QString endToEndId(const QString& msgId, qint64 document)
{
    // The last 8 characters are the random tail of a NewMessageId. Even a 19-digit document number
    // fits the 35 characters the standard allows: 7 + 19 + 1 + 8 = 35.
    return QStringLiteral("INKOOP-%1-%2").arg(document).arg(msgId.right(8));
}

// The caller decides on the message id and its time, so a rewritten order can keep the old ones;
// now serves only to move execution dates up to today.
QByteArray build(db::Connection& c, qint64 orderId, const QDateTime& now, const Bericht& bericht)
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
    // Party is filled by position and its members are all strings, so a swapped pair would compile
    // and end up in the file. Inner blanks of the ordering IBAN are removed because checkAccount
    // does not accept them.
    Party dbtr{text(h.value("Naam")), text(h.value("Adres")), text(h.value("Woonplaats")),
               isoCountry(landen, text(h.value("LandIsoCode2"))), text(h.value("IBAN")).toUpper().remove(QLatin1Char(' ')),
               text(h.value("BIC")).toUpper()};
    // The country of the VAT number stands in when the address country has no usable code. If that
    // fails too, country stays empty and address leaves Ctry out.
    if (dbtr.country.isEmpty()) {
        static const QRegularExpression iso(QStringLiteral("^[A-Z]{2}$"));
        const QString own = text(h.value("BTWisoCode")).toUpper();
        if (iso.match(own).hasMatch())
            dbtr.country = own;
    }
    checkAccount(QStringLiteral("Opdrachtgever"), dbtr.iban, dbtr.bic);

    // Settles the amount of every line first, keyed by line id; the first line that cannot be paid
    // ends the build here.
    QMap<qint64, double> toPay;
    for (const Payable& p : payables(c, orderId))
        toPay.insert(p.lineId, payable(p));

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
        const double stored = core::RoundHalfEven(rs.value(12).toDouble(), 2);
        // Skipped ahead of the checks, so a line of 0 with a bad account or empty info does not
        // block the order.
        if (stored == 0)
            continue;                       // step 3 removes these; never a payment
        const QString who = t.cdtr.naam;
        // Judges the amount as stored, not the one payable may have lowered.
        if (stored < 0 || stored > kLargestAmount)
            throw Refused(who + QStringLiteral(": bedrag is foutief"));
        t.amount = cents(toPay.value(t.lineId, stored));
        checkAccount(who, t.cdtr.iban, t.cdtr.bic);
        t.info = text(rs.value(11));
        // Measured on the text as stored, before SepaText can lengthen it. Longer info is refused,
        // not cut.
        if (t.info.isEmpty() || t.info.size() > 35)
            throw Refused(who + QStringLiteral(": info is foutief"));
        t.categoryPurpose = text(rs.value(9));
        // A null priority counts as normal.
        t.priority = !rs.value(8).isNullOrEmpty() && rs.value(8).toBool();
        // No bank executes a date gone by: it becomes today.
        const QDate asked = rs.value(10).isNullOrEmpty() ? now.date() : rs.value(10).toDate();
        // A date that cannot be read is an invalid QDate, which sorts before every valid one, so
        // it becomes today as well.
        t.execution = std::max(asked, now.date());
        txs << t;
    }
    // Also reached when the order has lines but all of them are 0.
    if (txs.isEmpty())
        throw Refused(QStringLiteral("Opdracht %1 heeft geen betalingen").arg(orderId));

    // One payment instruction per execution date and priority.
    std::stable_sort(txs.begin(), txs.end(), [](const Tx& a, const Tx& b) {
        // The block loop below compares neighbours only, so equal date and priority must stand
        // together. On one date the high-priority transfers come first, and the stable sort keeps
        // the line id order within a block.
        if (a.execution != b.execution)
            return a.execution < b.execution;
        return a.priority && !b.priority;
    });
    // Sums in cents: a sum of doubles just under a cent never loses it.
    qint64 total = 0;
    for (const Tx& t : txs)
        total += t.amount;

    const QString msgId = bericht.msgId;
    const QString initiator = SepaText(dbtr.naam, 70);
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Document"));
    // Lands on Document because its start element is still open. The version text alone does not
    // change the format: BICFI and the nested Dt under ReqdExctnDt belong to version 09 and would
    // have to change along with it.
    w.writeDefaultNamespace(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:") + Pain001Versie());
    w.writeStartElement(QStringLiteral("CstmrCdtTrfInitn"));
    w.writeStartElement(QStringLiteral("GrpHdr"));
    w.writeTextElement(QStringLiteral("MsgId"), msgId);
    w.writeTextElement(QStringLiteral("CreDtTm"), fromStamp(bericht.aangemaakt));
    w.writeTextElement(QStringLiteral("NbOfTxs"), QString::number(txs.size()));
    w.writeTextElement(QStringLiteral("CtrlSum"), centsText(total));
    w.writeStartElement(QStringLiteral("InitgPty"));
    w.writeTextElement(QStringLiteral("Nm"), initiator);
    w.writeEndElement();
    w.writeEndElement();

    int block = 0;
    // No step in the loop head: i marks the start of a block, j runs to its end, and the
    // transaction loop then moves i up to j. The first transfer matches itself, so a block is
    // never empty. Two transfers for one day and one for a later day, all of normal priority, give
    // blocks of 2 and 1, numbered -1 and -2.
    for (int i = 0; i < txs.size();) {
        int j = i;
        qint64 sum = 0;
        while (j < txs.size() && txs[j].execution == txs[i].execution && txs[j].priority == txs[i].priority)
            sum += txs[j++].amount;
        w.writeStartElement(QStringLiteral("PmtInf"));
        w.writeTextElement(QStringLiteral("PmtInfId"), msgId + QStringLiteral("-") + QString::number(++block));
        w.writeTextElement(QStringLiteral("PmtMtd"), QStringLiteral("TRF"));
        w.writeTextElement(QStringLiteral("NbOfTxs"), QString::number(j - i));
        w.writeTextElement(QStringLiteral("CtrlSum"), centsText(sum));
        w.writeStartElement(QStringLiteral("PmtTpInf"));
        // Taken from the first transfer, as are the date below; the grouping makes them equal for
        // the whole block.
        w.writeTextElement(QStringLiteral("InstrPrty"), txs[i].priority ? QStringLiteral("HIGH") : QStringLiteral("NORM"));
        w.writeStartElement(QStringLiteral("SvcLvl"));
        w.writeTextElement(QStringLiteral("Cd"), QStringLiteral("SEPA"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("ReqdExctnDt"));
        w.writeTextElement(QStringLiteral("Dt"), txs[i].execution.toString(Qt::ISODate));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("Dbtr"));
        w.writeTextElement(QStringLiteral("Nm"), initiator);
        address(w, dbtr);
        w.writeEndElement();
        account(w, QStringLiteral("DbtrAcct"), dbtr.iban);
        agent(w, QStringLiteral("DbtrAgt"), dbtr.bic);
        w.writeTextElement(QStringLiteral("ChrgBr"), QStringLiteral("SLEV"));
        for (; i < j; ++i) {
            const Tx& t = txs[i];
            w.writeStartElement(QStringLiteral("CdtTrfTxInf"));
            w.writeStartElement(QStringLiteral("PmtId"));
            w.writeTextElement(QStringLiteral("EndToEndId"), endToEndId(msgId, t.document));
            w.writeEndElement();
            // The code in this element holds at most 4 characters, hence the cut; without a
            // purpose the whole element is left out.
            if (!t.categoryPurpose.isEmpty()) {
                w.writeStartElement(QStringLiteral("PmtTpInf"));
                w.writeStartElement(QStringLiteral("CtgyPurp"));
                w.writeTextElement(QStringLiteral("Cd"), t.categoryPurpose.left(4));
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeStartElement(QStringLiteral("Amt"));
            w.writeStartElement(QStringLiteral("InstdAmt"));
            // The currency is fixed: the stored amounts are taken as euros.
            w.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
            w.writeCharacters(centsText(t.amount));
            w.writeEndElement();
            w.writeEndElement();
            agent(w, QStringLiteral("CdtrAgt"), t.cdtr.bic);
            w.writeStartElement(QStringLiteral("Cdtr"));
            w.writeTextElement(QStringLiteral("Nm"), SepaText(t.cdtr.naam, 70));
            address(w, t.cdtr);
            w.writeEndElement();
            account(w, QStringLiteral("CdtrAcct"), t.cdtr.iban);
            w.writeStartElement(QStringLiteral("RmtInf"));
            // Either a structured or a free remittance text is written, never both. SCOR with
            // issuer BBA marks the Belgian structured communication, whose digits go into Ref
            // without separators.
            if (const auto ref = StructuredReference(t.info)) {
                w.writeStartElement(QStringLiteral("Strd"));
                w.writeStartElement(QStringLiteral("CdtrRefInf"));
                w.writeStartElement(QStringLiteral("Tp"));
                w.writeStartElement(QStringLiteral("CdOrPrtry"));
                w.writeTextElement(QStringLiteral("Cd"), QStringLiteral("SCOR"));
                w.writeEndElement();
                w.writeTextElement(QStringLiteral("Issr"), QStringLiteral("BBA"));
                w.writeEndElement();
                w.writeTextElement(QStringLiteral("Ref"), *ref);
                w.writeEndElement();
                w.writeEndElement();
            } else {
                // The limit of 140 is not reached: info has at most 35 characters and SepaLatin
                // makes at most 3 of one (a euro sign becomes EUR), so 105 at the most.
                w.writeTextElement(QStringLiteral("Ustrd"), SepaText(t.info, 140));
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

} // namespace

QString Pain001Versie() { return QStringLiteral("pain.001.001.09"); }

// Works on whole code points, so a character outside the basic plane becomes one space instead of
// two. Unsupported characters turn into spaces and keep the words apart; only the ends are
// trimmed, inner runs of spaces stay.
QString SepaLatin(const QString& in)
{
    static const QString allowed = QStringLiteral("/-?:().,'+ ");
    QString out;
    for (char32_t u : in.toUcs4()) {
        // The test below 128 guards the narrowing to 16 bits: U+1002F would otherwise be cut to
        // 002F and pass for a slash.
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || (u < 128 && allowed.contains(QChar(char16_t(u))))) {
            out += QChar(char16_t(u));
            continue;
        }
        // Letters such as ß, æ, ø and ł have no Unicode decomposition, so the fallback below would
        // make spaces of them. Each continue goes on with the loop over the text, not with the
        // switch.
        switch (u) {
        case U'ß': out += QStringLiteral("ss"); continue;
        case U'&': out += QLatin1Char('+'); continue;
        case U'€': out += QStringLiteral("EUR"); continue;
        case U'æ': out += QStringLiteral("ae"); continue;
        case U'Æ': out += QStringLiteral("AE"); continue;
        case U'œ': out += QStringLiteral("oe"); continue;
        case U'Œ': out += QStringLiteral("OE"); continue;
        case U'ø': out += QLatin1Char('o'); continue;
        case U'Ø': out += QLatin1Char('O'); continue;
        case U'ł': out += QLatin1Char('l'); continue;
        case U'Ł': out += QLatin1Char('L'); continue;
        case U'’': case U'‘': out += QLatin1Char('\''); continue;
        case U'–': case U'—': out += QLatin1Char('-'); continue;
        default: break;
        }
        // A letter with marks: its base letter when that is plain Latin.
        const QString d = QString::fromUcs4(&u, 1).normalized(QString::NormalizationForm_D);
        // "é" decomposes into e and a combining accent and gives "e". A Greek letter with an
        // accent has a base outside plain Latin, and a symbol without marks does not decompose at
        // all: both give a space.
        const QChar base = d.isEmpty() ? QChar() : d.at(0);
        bool marksOnly = d.size() > 1;
        for (int i = 1; i < d.size(); ++i)
            marksOnly = marksOnly && d.at(i).category() == QChar::Mark_NonSpacing;
        if (marksOnly && base.unicode() < 128 && base.isLetter())
            out += base;
        else
            out += QLatin1Char(' ');
    }
    return out.trimmed();
}

// Cleans before cutting, because replacements lengthen the text: "Straße" has 6 characters,
// "Strasse" 7. The second trim removes a space the cut may leave at the end.
QString SepaText(const QString& text, int max) { return SepaLatin(text).left(max).trimmed(); }

std::optional<QString> StructuredReference(const QString& textIn)
{
    QString t = textIn.trimmed();
    // More than 6 characters are needed so that the opening and closing marks cannot overlap:
    // "+++" alone both starts and ends with the mark.
    for (const char* wrap : {"+++", "***"})
        if (t.size() > 6 && t.startsWith(QLatin1String(wrap)) && t.endsWith(QLatin1String(wrap)))
            t = t.mid(3, t.size() - 6).trimmed();
    if (!core::OGM(t, true))
        return std::nullopt;
    // Drops the separators once core::OGM has accepted the text: 090/9337/55493 becomes
    // 090933755493.
    QString digits;
    for (QChar ch : t)
        if (ch.isDigit())
            digits += ch;
    return digits;
}

// Returns nothing for an order not yet written, and equally for one that does not exist; build
// refuses the latter.
std::optional<Bericht> StoredMessage(db::Connection& c, qint64 orderId)
{
    db::Recordset rs;
    try {
        rs = c.query(QStringLiteral("SELECT MsgId, MsgAangemaakt FROM CTGroupHeader WHERE CTGroupHeaderId = ?"), {orderId});
    } catch (const db::Error&) {
        // The two columns may be absent from a dossier not yet updated, which makes the query
        // itself fail; the user is then told to run the update.
        throw Refused(QStringLiteral("Deze dossierdatabank bewaart het bericht van een opdracht nog niet: voer eerst "
                                     "Databasebeheer > Update uit."));
    }
    if (rs.eof() || text(rs.value(0)).isEmpty())
        return std::nullopt;
    return Bericht{text(rs.value(0)), QDateTime::fromString(text(rs.value(1)), Qt::ISODate)};
}

QString NewMessageId(const QDateTime& now)
{
    // 32 characters, without I, O, 0 and 1, which are easily misread. sizeof counts the closing
    // zero, hence the minus 1 below; bounded excludes its limit, so the index runs from 0 to 31.
    static const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString rnd;
    for (int i = 0; i < 8; ++i)
        rnd += QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(int(sizeof(kAlphabet) - 1))]);
    // 6 + 14 + 1 + 8 = 29 characters, within the 35 allowed for a MsgId. It leaves room for the
    // dash and a block number of up to 5 digits in PmtInfId.
    return QStringLiteral("VELORA") + now.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('-') + rnd;
}

QStringList Adjustments(db::Connection& c, qint64 orderId, const QDate& today)
{
    QStringList out;
    for (const Payable& p : payables(c, orderId)) {
        // Throws Refused for a line that can no longer be paid, so the caller gets either the
        // notes for the whole order or a refusal.
        const double pay = payable(p);
        if (pay == 0)
            continue;
        // With 100 on the line and 60 open, the note says 60,00 in plaats van 100,00.
        if (pay < p.bedrag)
            out << QStringLiteral("%1: intussen deels betaald; betaald wordt wat nog openstaat, %2 in plaats van %3")
                       .arg(who(p), QString::number(pay, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')),
                            QString::number(p.bedrag, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
        // A line without a date is paid today in build, but gets no note because no requested date
        // is being changed.
        const QDate asked = p.execution.isNullOrEmpty() ? QDate() : p.execution.toDate();
        if (asked.isValid() && asked < today)
            out << QStringLiteral("%1: uitvoeringsdatum %2 is voorbij en wordt vandaag, %3").arg(who(p), dateText(asked), dateText(today));
    }
    return out;
}

// Saves nothing: until WritePain001 has stored a message with the order, each call makes a new id.
QByteArray BuildPain001(db::Connection& c, qint64 orderId, const QDateTime& now)
{
    const std::optional<Bericht> stored = StoredMessage(c, orderId);
    return build(c, orderId, now, stored.value_or(Bericht{NewMessageId(now), now}));
}

QString WritePain001(db::Connection& c, qint64 orderId, const QString& folder, const QDateTime& now)
{
    const QString info = text(c.scalar(QStringLiteral("SELECT Info FROM CTGroupHeader WHERE CTGroupHeaderId = ?"), {orderId}));
    const std::optional<Bericht> stored = StoredMessage(c, orderId);
    const Bericht bericht = stored.value_or(Bericht{NewMessageId(now), now});
    // Built in memory before the file is opened, so a refused order never gets as far as the
    // target folder.
    const QByteArray xml = build(c, orderId, now, bericht);
    const core::OutputFile checked = core::CheckOutputPath(QDir(folder).filePath(OutputFileName(info)));
    if (!checked.refusal.isEmpty())
        throw Refused(checked.refusal);
    const QString target = checked.path;
    files::NewFile f(checked.place);
    // A short write counts as failure too: the number of bytes written must equal the size of the
    // XML.
    if (!f.isOpen() || f.device().write(xml) != xml.size())
        throw Refused(QStringLiteral("Kan het bestand %1 niet schrijven").arg(target));
    {
        // The header is updated first, then the file is committed, then the transaction. The
        // UPDATE matches only while MsgId is still empty, so if another workstation wrote the
        // order since StoredMessage was read, it changes 0 rows and this file is refused instead
        // of going out under a second id. For an order written before, the UPDATE is skipped.
        db::Transaction t(c);
        // The first write keeps the message with the order; one written meanwhile wins.
        if (!stored
            && c.execute(QStringLiteral("UPDATE CTGroupHeader SET MsgId = ?, MsgAangemaakt = ? WHERE CTGroupHeaderId = ? AND "
                                        "COALESCE(MsgId, '') = ''"),
                         {bericht.msgId, fromStamp(bericht.aangemaakt), orderId})
                   != 1)
            throw Refused(QStringLiteral("De opdracht werd intussen geschreven; start stap 5 opnieuw"));
        // Checked before t.commit, so that the header does not record a message whose file could
        // not be put in place.
        if (!f.commit().isEmpty())
            throw Refused(QStringLiteral("Kan het bestand %1 niet schrijven").arg(target));
        t.commit();
    }
    return target;
}

} // namespace sepa
