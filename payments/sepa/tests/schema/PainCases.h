#pragma once
// The pain.001 message of step 5 from stored names and references as people type them,
// checked with xmllint against the published pain.001.001.09 schema (in the schema programs),
// and beside the schema:
// each stored name or reference against the text in the file, NbOfTxs and CtrlSum at both
// levels, the message identification kept with the order, an execution date gone by, a
// document paid in part after step 3. Shared by the file and the server tests.
#include "core/Globals.h"
#include "payments/sepa/Orders.h"
#include "payments/sepa/Pain001.h"
#include "payments/sepa/Refusal.h"
#include "payments/tests/support/PaymentFixture.h"
#include "platform/db/Recordset.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>

namespace paintest {

using paytest::Books;

inline const paytest::Account kAccount = paytest::belgian(QStringLiteral("735-0123456-60"));
inline const QDateTime kNow(QDate(2026, 12, 17), QTime(9, 30, 0));

struct Tx {
    QString endToEndId, amount, nm, ustrd, ref, adrLine, iban, bic;
};
struct PmtInf {
    QString id, nbOfTxs, ctrlSum, date, priority;
    QVector<Tx> txs;
};
struct Message {
    QString msgId, creDtTm, nbOfTxs, ctrlSum;
    QVector<PmtInf> blocks;
};

inline Message parse(const QByteArray& xml)
{
    Message m;
    QXmlStreamReader r(xml);
    QStringList path;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            path << r.name().toString();
            if (path.last() == QLatin1String("PmtInf"))
                m.blocks << PmtInf{};
            else if (path.last() == QLatin1String("CdtTrfTxInf"))
                m.blocks.last().txs << Tx{};
        } else if (r.isEndElement()) {
            path.removeLast();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            const QString p = path.join(QLatin1Char('/')), t = r.text().toString();
            const QString grp = QStringLiteral("Document/CstmrCdtTrfInitn/GrpHdr/"), inf = QStringLiteral("Document/CstmrCdtTrfInitn/PmtInf/"),
                          tx = inf + QStringLiteral("CdtTrfTxInf/");
            if (p == grp + "MsgId") m.msgId = t;
            else if (p == grp + "CreDtTm") m.creDtTm = t;
            else if (p == grp + "NbOfTxs") m.nbOfTxs = t;
            else if (p == grp + "CtrlSum") m.ctrlSum = t;
            else if (p == inf + "PmtInfId") m.blocks.last().id = t;
            else if (p == inf + "NbOfTxs") m.blocks.last().nbOfTxs = t;
            else if (p == inf + "CtrlSum") m.blocks.last().ctrlSum = t;
            else if (p == inf + "ReqdExctnDt/Dt") m.blocks.last().date = t;
            else if (p == inf + "PmtTpInf/InstrPrty") m.blocks.last().priority = t;
            else if (p == tx + "PmtId/EndToEndId") m.blocks.last().txs.last().endToEndId = t;
            else if (p == tx + "Amt/InstdAmt") m.blocks.last().txs.last().amount = t;
            else if (p == tx + "Cdtr/Nm") m.blocks.last().txs.last().nm = t;
            else if (p == tx + "Cdtr/PstlAdr/AdrLine" && m.blocks.last().txs.last().adrLine.isEmpty()) m.blocks.last().txs.last().adrLine = t;
            else if (p == tx + "CdtrAcct/Id/IBAN") m.blocks.last().txs.last().iban = t;
            else if (p == tx + "CdtrAgt/FinInstnId/BICFI") m.blocks.last().txs.last().bic = t;
            else if (p == tx + "RmtInf/Ustrd") m.blocks.last().txs.last().ustrd = t;
            else if (p == tx + "RmtInf/Strd/CdtrRefInf/Ref") m.blocks.last().txs.last().ref = t;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return m;
}

inline qint64 cents(const QString& amount) { return std::llround(amount.toDouble() * 100.0); }

// The file's message, and the file validated against the schema. The folder's own tests
// define SEPA_CASES_WITHOUT_SCHEMA: their checks of amounts, sums and references hold where
// no schema is at hand.
inline Message readValid(const QString& path, QByteArray* bytes = nullptr)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray b = f.readAll();
    if (bytes)
        *bytes = b;
#ifndef SEPA_CASES_WITHOUT_SCHEMA
    testsupport::expectValidAgainst(QStringLiteral("ISO20022/pain/001/001/pain.001.001.09.xsd"), path);
#endif
    return parse(b);
}

// NbOfTxs and CtrlSum at both levels are the count and the sum of the amounts in the file.
inline void checkSums(const Message& m)
{
    int n = 0;
    qint64 total = 0;
    for (const PmtInf& b : m.blocks) {
        qint64 sum = 0;
        for (const Tx& t : b.txs)
            sum += cents(t.amount);
        EXPECT_EQ(b.nbOfTxs.toInt(), b.txs.size()) << b.id.toStdString();
        EXPECT_EQ(cents(b.ctrlSum), sum) << b.id.toStdString();
        n += b.txs.size();
        total += sum;
    }
    EXPECT_EQ(m.nbOfTxs.toInt(), n);
    EXPECT_EQ(cents(m.ctrlSum), total);
}

struct NameCase {
    qint64 doc;
    QString naam, info;                     // as stored
    double bedrag;
    bool priority;
    QString nm, ustrd, ref;                 // as the file must carry them
};

inline QVector<NameCase> nameCases()
{
    const QString sz = QString::fromUtf8("ß ").repeated(24) + "ab";                      // 50 stored, 74 converted
    return {
        {201, QString::fromUtf8("Brasserie Zoë & Fils"), QString::fromUtf8("Facture été n° 7"), 0.70, false,
         "Brasserie Zoe + Fils", "Facture ete n  7", {}},
        {202, QString::fromUtf8("Müller <Bau> GmbH"), QString::fromUtf8("Rechnung € 12"), 0.10, false,
         "Muller  Bau  GmbH", "Rechnung EUR 12", {}},
        {203, QString::fromUtf8("Großhandel Straße"), "+++123/4567/89002+++", 1.15, true, "Grosshandel Strasse", {}, "123456789002"},
        {204, QString::fromUtf8("Ærø Œuvre"), "123/4567/89002", 2.30, true, "AEro OEuvre", {}, "123456789002"},
        {205, sz, "F-205 <A&B>", 0.20, false, QString("ss ").repeated(23) + "s", "F-205  A+B", {}},
        // The other ways the reference is typed: between asterisks, with dashes.
        {206, "Drukkerij Ster", "***123/4567/89002***", 1.00, true, "Drukkerij Ster", {}, "123456789002"},
        {208, "Koerier Streep", "123-4567-89002", 0.50, true, "Koerier Streep", {}, "123456789002"},
        // Check digits 12 where 1234567890 gives 02: no structured reference, the text as typed.
        {207, "Klant OGM", "+++123/4567/89012+++", 0.01, false, "Klant OGM", "+++123/4567/89012+++", {}},
    };
}

// No column keeps a name of 200 characters; the conversion and the cut are the same for any
// length, so the longest names are the text function's.
inline void longTexts()
{
    QString longName, plain;
    while (longName.size() < 200) {
        longName += QString::fromUtf8("Société Générale & Cie ");
        plain += QStringLiteral("Societe Generale + Cie ");
    }
    longName = longName.left(200);
    const struct {
        QString in;
        int max;
        QString out;
    } cases[] = {
        {longName, 70, plain.left(70).trimmed()},
        {longName, 140, plain.left(140).trimmed()},
        {QString(100, QChar(0x20AC)), 140, QString("EUR").repeated(46) + "EU"},       // the cut counts what was converted
        {QString::fromUtf8("  Ça va? <b>“ok”</b>  "), 70, "Ca va?  b  ok  /b"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.in.left(30).toStdString());
        EXPECT_EQ(sepa::SepaText(k.in, k.max), k.out);
        EXPECT_LE(sepa::SepaText(k.in, k.max).size(), k.max);
    }
}

// A Belgian supplier whose name may fill its column; its address line needs converting too.
inline void supplierOf(db::Connection& c, qint64 id, const QString& naam)
{
    QString stripped = naam.toUpper();
    stripped.remove(QLatin1Char(' '));
    db::insertRow(c, "Leveranciers", {{"LeveranciersID", id}, {"Refnr", id * 10}, {"Naam", naam}, {"StrippedNaam", stripped.left(50)},
                                       {"Adres", QString::fromUtf8("Bahnhofstraße 7 – Hof")}, {"LandenID", 1}, {"GemeentenID", 1},
                                       {"ISOcode", "BE"}, {"BTWnr", "0417.497.106"}, {"Banknr", kAccount.banknr}, {"IBAN", kAccount.iban},
                                       {"BIC", kAccount.bic}});
}

// An order of the cases' documents, each of its own supplier, due 20 December 2026.
inline qint64 orderOf(db::Connection& c, Books& b, const QVector<NameCase>& cases, const QString& info)
{
    for (const NameCase& k : cases) {
        supplierOf(c, k.doc, k.naam);
        b.document(k.doc, k.doc, k.bedrag, QDate(2026, 12, 20), k.info);
    }
    const qint64 o = sepa::CreateOrder(std::nullopt, std::nullopt, info);
    sepa::StoreSelection(o, sepa::LoadSelection(c, o, sepa::Sort::Naam));
    auto lines = sepa::LoadLines(c, o);
    QMap<QString, bool> priority;
    for (const NameCase& k : cases)
        priority.insert(k.naam.left(70), k.priority);
    for (auto& l : lines)
        if (priority.value(l.naam))
            l.instructionPriority = 1;
    sepa::StoreLines(o, lines, Books::ordering().iban, Books::ordering().bic);
    return o;
}

inline void namesAndSums(testsupport::Dossier& d, const QString& folder)
{
    db::Connection c = d.connect();
    Books b(c);
    const QVector<NameCase> cases = nameCases();
    const qint64 o = orderOf(c, b, cases, QStringLiteral("Namen"));
    const QString path = sepa::WritePain001(c, o, folder, kNow);
    const Message m = readValid(path);
    checkSums(m);
    // Amounts whose binary sum falls just under a cent: 0.70 + 0.10 + 0.20 + 0.01 and 1.15 + 2.30 (+ 1.00 + 0.50).
    ASSERT_EQ(m.blocks.size(), 2);
    EXPECT_EQ(m.blocks[0].priority, "HIGH");
    EXPECT_EQ(m.blocks[0].ctrlSum, "4.95");
    EXPECT_EQ(m.blocks[1].ctrlSum, "1.01");
    EXPECT_EQ(m.ctrlSum, "5.96");
    EXPECT_EQ(m.nbOfTxs, QString::number(cases.size()));
    QMap<QString, Tx> byDoc;
    for (const PmtInf& p : m.blocks)
        for (const Tx& t : p.txs)
            byDoc.insert(t.endToEndId.section(QLatin1Char('-'), 1, 1), t);
    for (const NameCase& k : cases) {
        SCOPED_TRACE(k.naam.toStdString());
        const Tx t = byDoc.value(QString::number(k.doc));
        EXPECT_EQ(t.nm, k.nm);
        EXPECT_LE(t.nm.size(), 70);
        EXPECT_EQ(t.ustrd, k.ustrd);
        EXPECT_EQ(t.ref, k.ref);
        EXPECT_EQ(t.adrLine, "Bahnhofstrasse 7 - Hof");
        EXPECT_EQ(cents(t.amount), std::llround(k.bedrag * 100));
        // What is stored stays as typed.
        EXPECT_EQ(c.scalar("SELECT Naam FROM Leveranciers WHERE LeveranciersID = ?", {k.doc}).toString(), k.naam);
        EXPECT_EQ(c.scalar("SELECT Info FROM CTPaymentInstructionInformation WHERE GrootboekRekeningId = ?", {k.doc}).toString(), k.info);
    }
}

// Amounts at the receiver's limit: two transfers of the largest amount a bank takes, a line set
// to 0 in step 3 left out, a supplier's IBAN and BIC stored with blanks and in small letters read
// as the account they are; a cent more is refused at step 3 and by the generator, which then
// writes nothing.
inline void amountsAtTheLimit(testsupport::Dossier& d, const QString& folder)
{
    db::Connection c = d.connect();
    Books b(c);
    for (qint64 id : {501, 502, 503}) {
        supplierOf(c, id, QStringLiteral("Groot %1").arg(id));
        b.document(id, id, 999999999.99, QDate(2026, 12, 20), QStringLiteral("G-%1").arg(id));
    }
    QString spaced = kAccount.iban.toLower();
    for (int i = 16; i > 0; i -= 4)
        spaced.insert(i, QLatin1Char(' '));
    c.execute("UPDATE Leveranciers SET IBAN = ?, BIC = ? WHERE LeveranciersID = 502", {spaced, QStringLiteral(" ") + kAccount.bic.toLower()});
    const qint64 o = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Grens"));
    sepa::StoreSelection(o, sepa::LoadSelection(c, o, sepa::Sort::Naam));
    auto lines = sepa::LoadLines(c, o);
    ASSERT_EQ(lines.size(), 3);
    for (auto& l : lines)
        if (l.naam == QLatin1String("Groot 503"))
            l.bedrag = 0.0;
    sepa::NormaliseLines(lines);           // as step 3's OK does
    const auto ord = Books::ordering();
    EXPECT_TRUE(sepa::CheckLines(lines, ord.iban, ord.bic).isEmpty());
    sepa::StoreLines(o, lines, ord.iban, ord.bic);
    EXPECT_EQ(sepa::LoadLines(c, o).size(), 2);
    const QString path = sepa::WritePain001(c, o, folder, kNow);
    const Message m = readValid(path);
    checkSums(m);
    EXPECT_EQ(m.nbOfTxs, "2");
    EXPECT_EQ(m.ctrlSum, "1999999999.98");
    for (const PmtInf& p : m.blocks)
        for (const Tx& t : p.txs) {
            EXPECT_EQ(t.amount, "999999999.99");
            EXPECT_EQ(t.iban, kAccount.iban);
            EXPECT_EQ(t.bic, kAccount.bic);
        }

    QFile::remove(path);
    auto more = sepa::LoadLines(c, o);
    more[0].bedrag = 1000000000.0;
    EXPECT_EQ(sepa::CheckLines(more, ord.iban, ord.bic).value(0).text, QStringLiteral("Saldo: hoogstens 999.999.999,99 per overschrijving"));
    c.execute("UPDATE CTPaymentInstructionInformation SET Bedrag = 1000000000 WHERE GrootboekRekeningId = 502");
    try {
        sepa::WritePain001(c, o, folder, kNow);
        ADD_FAILURE() << "a cent more than the largest amount";
    } catch (const sepa::Refused& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Groot 502: bedrag is foutief"));
    }
    EXPECT_FALSE(QFile::exists(path));
}

// Step 5 again writes the same message; other orders, also of another dossier and in the same
// second, have their own identification.
inline void sameMessageAgain(testsupport::Dossier& d, testsupport::Dossier& other, const QString& folder, const QString& otherFolder)
{
    d.activate();
    db::Connection c = d.connect();
    Books b(c);
    const QVector<NameCase> cases = nameCases().mid(0, 2);
    const qint64 o = orderOf(c, b, cases, QStringLiteral("Eerste"));
    EXPECT_TRUE(sepa::PrepareHandoff(c, o, kNow.date()).msgId.isEmpty());
    QByteArray first, again;
    const Message m1 = readValid(sepa::WritePain001(c, o, folder, kNow), &first);
    QFile::remove(QDir(folder).filePath(sepa::OutputFileName(QStringLiteral("Eerste"))));
    const sepa::Handoff h = sepa::PrepareHandoff(c, o, kNow.date().addDays(1));
    EXPECT_EQ(h.msgId, m1.msgId);
    EXPECT_EQ(h.written, kNow);
    const QString said = sepa::HandoffMessage(h, folder);
    EXPECT_TRUE(said.contains(QStringLiteral("Deze opdracht werd al geschreven op 17-12-2026 om 09:30:00"))) << said.toStdString();
    EXPECT_TRUE(said.contains(m1.msgId));
    const Message m2 = readValid(sepa::WritePain001(c, o, folder, kNow.addSecs(3600)), &again);
    EXPECT_EQ(again, first);
    EXPECT_EQ(m2.msgId, m1.msgId);
    EXPECT_EQ(m2.creDtTm, "2026-12-17T09:30:00");
    ASSERT_FALSE(m1.blocks.isEmpty());
    EXPECT_EQ(m2.blocks[0].txs[0].endToEndId, m1.blocks[0].txs[0].endToEndId);
    EXPECT_LE(m1.msgId.size(), 35);

    // Another order of the same dossier, the same second.
    b.supplier(300, "Derde", 1, kAccount.banknr, kAccount.iban, kAccount.bic);
    b.document(300, 300, 5.0, QDate(2026, 12, 20), "F-300");
    const qint64 o2 = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Tweede"));
    sepa::StoreSelection(o2, sepa::LoadSelection(c, o2, sepa::Sort::Naam));
    sepa::StoreLines(o2, sepa::LoadLines(c, o2), Books::ordering().iban, Books::ordering().bic);
    const Message m3 = readValid(sepa::WritePain001(c, o2, folder, kNow));
    EXPECT_NE(m3.msgId, m1.msgId);
    for (const PmtInf& p : m3.blocks)
        for (const PmtInf& q : m1.blocks)
            EXPECT_NE(p.id, q.id);

    // An order of another dossier with the same key, the same second.
    other.activate();
    db::Connection c2 = other.connect();
    Books b2(c2);
    const qint64 o3 = orderOf(c2, b2, cases, QStringLiteral("Eerste"));
    const Message m4 = readValid(sepa::WritePain001(c2, o3, otherFolder, kNow));
    EXPECT_NE(m4.msgId, m1.msgId);
    EXPECT_NE(m4.msgId, m3.msgId);
    EXPECT_NE(m4.blocks[0].txs[0].endToEndId, m1.blocks[0].txs[0].endToEndId);
    d.activate();
}

// An execution date gone by becomes today; a document paid in part since step 3 is paid what
// is still open; one paid in full is refused, naming it.
inline void stepFiveAsOfToday(testsupport::Dossier& d, const QString& folder)
{
    db::Connection c = d.connect();
    Books b(c);
    b.supplier(1, "Aannemer Aerts", 1, kAccount.banknr, kAccount.iban, kAccount.bic);
    b.document(401, 1, 50.0, QDate(2026, 12, 10), "F-401");
    b.document(402, 1, 70.0, QDate(2026, 12, 20), "F-402");
    const qint64 o = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("Vandaag"));
    sepa::StoreSelection(o, sepa::LoadSelection(c, o, sepa::Sort::Naam));
    auto lines = sepa::LoadLines(c, o);
    ASSERT_EQ(lines.size(), 2);
    for (auto& l : lines)
        l.executionDate = l.info.toString() == QLatin1String("F-401") ? QDate(2026, 12, 10) : QDate(2026, 12, 20);
    sepa::StoreLines(o, lines, Books::ordering().iban, Books::ordering().bic);
    b.payment(401, 20.0);                                   // after step 3

    const sepa::Handoff h = sepa::PrepareHandoff(c, o, kNow.date());
    EXPECT_TRUE(h.refusal.isEmpty()) << h.refusal.toStdString();
    const QString notes = h.notes.join('\n');
    EXPECT_TRUE(notes.contains(QStringLiteral("Aannemer Aerts (F-401): intussen deels betaald; betaald wordt wat nog openstaat, 30,00 in plaats van 50,00")))
        << notes.toStdString();
    EXPECT_TRUE(notes.contains(QStringLiteral("Aannemer Aerts (F-401): uitvoeringsdatum 10-12-2026 is voorbij en wordt vandaag, 17-12-2026")))
        << notes.toStdString();
    EXPECT_TRUE(sepa::HandoffMessage(h, folder).contains(QStringLiteral("30,00 in plaats van 50,00")));
    const Message m = readValid(sepa::WritePain001(c, o, folder, kNow));
    checkSums(m);
    QMap<QString, QPair<QString, QString>> byDoc;        // amount, date
    for (const PmtInf& p : m.blocks)
        for (const Tx& t : p.txs)
            byDoc.insert(t.endToEndId.section(QLatin1Char('-'), 1, 1), {t.amount, p.date});
    EXPECT_EQ(byDoc.value("401"), (QPair<QString, QString>{"30.00", "2026-12-17"}));
    EXPECT_EQ(byDoc.value("402"), (QPair<QString, QString>{"70.00", "2026-12-20"}));
    EXPECT_EQ(m.ctrlSum, "100.00");
    // The stored line keeps the amount of step 3.
    EXPECT_DOUBLE_EQ(c.scalar("SELECT Bedrag FROM CTPaymentInstructionInformation WHERE GrootboekRekeningId = 401").toDouble(), 50.0);

    b.payment(402, 70.0);                                   // paid in full since
    const sepa::Handoff paid = sepa::PrepareHandoff(c, o, kNow.date());
    EXPECT_TRUE(paid.refusal.contains(QStringLiteral("Aannemer Aerts (F-402): factuur niet meer openstaand"))) << paid.refusal.toStdString();
}

} // namespace paintest
