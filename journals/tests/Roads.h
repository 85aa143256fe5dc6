#pragma once
// Every road money takes through the journals, posted with the journals' own functions on a
// test dossier that both engines build alike: sales and purchase invoices, bank payments
// (partial, full, over, with a discount or a payment difference), their undo and delete,
// miscellaneous payments, opening items, party changes and two workstations paying one
// invoice. After every step the books must agree with themselves: each party's balance with a
// recomputation from the stored documents and payments, each open flag with the stored
// payments, each document, operation and entry with its own lines, and each statement chain
// with a recomputation from the journal's start.
#include "core/Globals.h"
#include "core/Balances.h"
#include "core/Money.h"
#include "core/PartyBalances.h"
#include "core/Payments.h"
#include "core/posting/Context.h"
#include "journals/financial/posting/Posting.h"
#include "journals/misc/posting/Posting.h"
#include "journals/purchase/Posting.h"
#include "journals/sales/DocumentChecks.h"
#include "journals/sales/Posting.h"
#include "parties/openitems/OpeningItems.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/PostingYear.h"
#include "tests/support/Workstation.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <span>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace roads {

using testsupport::untilASessionWaits;
using testsupport::Workstation;

inline QString cents(double x)
{
    return core::Money::fromDouble(x, 2, core::RoundPolicy::HalfEven).toString();
}

// Template accounts: revenue, VAT due, purchases, deductible VAT, bank, discount, payment difference.
constexpr qint32 kOmzet = 25, kBtw = 12, kBank = 18, k657 = 23, k758 = 29;

struct Books {
    qint32 jaar = 0, klantC = 0, klantD = 0, levS = 0, levT = 0, bnk = 0, kas = 0, s0 = 0, s1 = 0, kas0 = 0, kas1 = 0;
    qint32 aankoop = 0, btw411 = 0;
    QVector<core::BoekmaandRij> months;
    financial::Opzet opzet;
    misc::JournalIds miscIds;
    sales::DocumentTypes types{1, 2};

    explicit Books(db::Connection& c)
    {
        const testsupport::PostingYear year = testsupport::addPostingYear(c, 0, testsupport::InvoiceCounters{1, 1});
        jaar = qint32(year.id);
        months = year.months;
        auto key = [&c](const QString& sql, const db::Params& p = {}) { return qint32(c.insertReturningKey(sql, p)); };
        klantC = key(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Saldo) VALUES (701, 'Klant C', 0)"));
        klantD = key(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Saldo) VALUES (702, 'Klant D', 0)"));
        levS = key(QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, Saldo) VALUES (801, 'Leverancier S', 0)"));
        levT = key(QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, Saldo) VALUES (802, 'Leverancier T', 0)"));
        aankoop = qint32(c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '604000'")).toLong());
        btw411 = qint32(c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '411000'")).toLong());
        bnk = key(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('BNK', 'Bank', ?)"), {kBank});
        kas = key(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('KAS2', 'Kas', ?)"), {kBank});
        const QString fm = QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, "
                                          "Dagsaldo, Vorig_saldo, Vorige_datum) VALUES (?, ?, ?, ?, ?, ?, ?)");
        s0 = key(fm, {bnk, months[0].BoekmaandenID, 0, db::Value(QDate(2024, 1, 1)), 1000.0, 1000.0, db::Value::null()});
        s1 = key(fm, {bnk, months[2].BoekmaandenID, 1, db::Value(QDate(2024, 3, 10)), 1000.0, 1000.0, db::Value(QDate(2024, 1, 1))});
        kas0 = key(fm, {kas, months[0].BoekmaandenID, 0, db::Value(QDate(2024, 1, 1)), 0.0, 0.0, db::Value::null()});
        kas1 = key(fm, {kas, months[2].BoekmaandenID, 1, db::Value(QDate(2024, 3, 10)), 0.0, 0.0, db::Value(QDate(2024, 1, 1))});
        opzet = financial::LookUpOpzet(c, 6);
        miscIds = misc::LookUpJournalIds(c);
    }

    engine::DossierContext context() const { return testsupport::postingContext(months); }

    // A sales invoice in March: net and VAT lines that add up to `bedrag`.
    sales::VerkoopDocument salesInvoice(int nr, qint32 klant, double bedrag) const
    {
        sales::VerkoopDocument d;
        d.dagboekenID = 1;
        d.boekmaand = QStringLiteral("03-2024");
        d.boekmaandenID = months[2].BoekmaandenID;
        d.factuurnr = QString::number(nr);
        d.bedrag = QString::number(bedrag, 'f', 2);
        d.klantenID = QString::number(klant);
        d.datum = QStringLiteral("2024-03-15");
        d.vervaldag = d.datum;
        d.soort = QStringLiteral("F");
        const double net = core::Money::fromDouble(bedrag / 1.21, 2, core::RoundPolicy::HalfEven).toDouble();
        sales::VerkoopLijn n, v;
        n.rekeningenID = kOmzet;
        n.rekeningnr = QStringLiteral("700000");
        n.bedrag = net;
        v.rekeningenID = kBtw;
        v.rekeningnr = QStringLiteral("451000");
        v.bedrag = core::Money::fromDouble(bedrag - net, 2, core::RoundPolicy::HalfEven).toDouble();
        d.lijnen = {n, v};
        return d;
    }

    // The sales document saved as the sales journal saves it; its key.
    qint32 save(sales::VerkoopDocument d) const
    {
        const sales::SaveResult r = sales::SaveDocument(context(), d, types);
        EXPECT_EQ(r.outcome, sales::Outcome::Saved) << (r.meldingen.isEmpty() ? QString() : r.meldingen.first().text).toStdString();
        return r.verkoopboekMasterID;
    }

    // The purchase document saved as the purchase journal saves it; its key.
    qint32 save(purchase::InkoopDocument d) const
    {
        const purchase::SaveResult r = purchase::SaveDocument(context(), d, types);
        EXPECT_EQ(r.outcome, sales::Outcome::Saved) << (r.meldingen.isEmpty() ? QString() : r.meldingen.first().text).toStdString();
        return r.inkoopboekMasterID;
    }

    // A purchase invoice of 121 in March (100 at 21 %, 21 deductible VAT).
    purchase::InkoopDocument purchaseInvoice(int nr, qint32 lev) const
    {
        purchase::InkoopDocument d;
        d.dagboekenID = 2;
        d.boekmaand = QStringLiteral("03-2024");
        d.factuurnr = QString::number(nr);
        d.bedrag = QStringLiteral("121");
        d.leveranciersID = QString::number(lev);
        d.datum = QStringLiteral("2024-03-15");
        d.vervaldag = d.datum;
        d.soort = QStringLiteral("F");
        purchase::InkoopLijn n, v;
        n.rekeningenID = aankoop;
        n.rekeningnr = QStringLiteral("604000");
        n.bedrag = 100;
        n.btwvoetenPerCodeID = 4;
        v.rekeningenID = btw411;
        v.rekeningnr = QStringLiteral("411000");
        v.bedrag = 21;
        d.lijnen = {n, v};
        return d;
    }

    // A line paying (part of) a sales document, as the open-items dialog hands it over.
    financial::Regel K(qint32 klant, qint32 doc, double bedrag, bool open) const
    {
        financial::Regel r;
        r.categorie = QStringLiteral("K");
        r.id = klant;
        r.verkoopboekMasterID = doc;
        r.bedrag = bedrag;
        r.openstaand = open;
        r.datum = QDate(2024, 3, 10);
        return r;
    }
    financial::Regel L(qint32 lev, qint32 doc, double bedrag, bool open) const
    {
        financial::Regel r = K(lev, 0, bedrag, open);
        r.categorie = QStringLiteral("L");
        r.verkoopboekMasterID.reset();
        r.inkoopboekMasterID = doc;
        return r;
    }
    // An advance of a customer: a line without a document, which gets a suspense document.
    financial::Regel advance(qint32 klant, double bedrag) const
    {
        financial::Regel r = K(klant, 0, bedrag, true);
        r.verkoopboekMasterID.reset();
        return r;
    }
    financial::Regel R(qint32 rekening, const char* nr, double bedrag) const
    {
        financial::Regel r = K(0, 0, bedrag, true);
        r.categorie = QStringLiteral("R");
        r.verkoopboekMasterID.reset();
        r.id = rekening;
        r.nr = QString::fromLatin1(nr);
        return r;
    }

    // An operation of `bedrag` on statement 1 of the bank journal (`journal`: of the cash
    // journal), a new one unless `sub` is given.
    financial::Verrichting operation(double bedrag, const financial::Regels& regels, qint32 sub = 0, qint32 master = 0,
                                     qint32 journal = 0) const
    {
        financial::Verrichting v;
        v.dagboekenID = journal ? journal : bnk;
        v.financieelMasterID = master ? master : journal ? kas1 : s1;
        v.financieelSubmasterID = sub;
        v.datum = QStringLiteral("10-03-2024");
        v.uittrekselnr = QStringLiteral("1");
        v.boekmaand = QDate(2024, 3, 1);
        v.boekmaandenID = months[2].BoekmaandenID;
        v.bedrag = QString::number(bedrag, 'f', 2);
        v.datumDetail = v.datum;
        v.categorie = regels.last().categorie;
        v.regels = regels;
        return v;
    }

    // A line of a miscellaneous entry: a customer (K), supplier (L) or account (R) line, the
    // document it pays (0: none), the account number and cost centre of an account line.
    struct MiscLine {
        const char* categorie;
        qint32 id;
        qint32 doc;
        double debet, credit;
        const char* nr = "";
        qint32 kostenplaats = 0;
    };
    // A new entry of the miscellaneous journal on 15 March.
    misc::Entry entry(const char* volgnr, const QVector<MiscLine>& lines) const
    {
        misc::Entry e;
        e.dagboekenID = 3;
        e.volgnr = QString::fromLatin1(volgnr);
        e.datum = QStringLiteral("15-03-2024");
        for (const MiscLine& l : lines) {
            e.lines.addNew();
            e.lines.setValue(misc::f::Categorie, QString::fromLatin1(l.categorie));
            e.lines.setValue(misc::f::ID, db::Value(l.id));
            if (*l.nr)
                e.lines.setValue(misc::f::Nr, QString::fromLatin1(l.nr));
            if (l.debet)
                e.lines.setValue(misc::f::Debet, l.debet);
            if (l.credit)
                e.lines.setValue(misc::f::Credit, l.credit);
            if (l.doc)
                e.lines.setValue(*l.categorie == 'K' ? misc::f::VerkoopboekMasterID : misc::f::InkoopboekMasterID, db::Value(l.doc));
            if (l.kostenplaats)
                e.lines.setValue(misc::f::KostenplaatsenID, db::Value(l.kostenplaats));
            e.lines.update();
        }
        return e;
    }

    financial::DeleteRequest deleteRequest(qint32 master, qint32 sub, int operations) const
    {
        financial::DeleteRequest r;
        r.dagboekenID = bnk;
        r.financieelMasterID = master;
        r.financieelSubmasterID = sub;
        r.boekmaand = QDate(2024, 3, 1);
        r.boekmaandenID = months[2].BoekmaandenID;
        r.uittrekselnr = QStringLiteral("1");
        r.operations = operations;
        return r;
    }
};

// Every party's balance, as stored ("K12 121.00").
inline QStringList partyBalances(db::Connection& c)
{
    QStringList out;
    for (const char* t : {"Klanten", "Leveranciers"})
        for (db::Recordset rs = c.query(QStringLiteral("SELECT %1ID, Saldo FROM %1 ORDER BY %1ID").arg(QLatin1String(t))); !rs.eof();
             rs.moveNext())
            out << QStringLiteral("%1%2 %3").arg(QLatin1Char(t[0])).arg(rs.value(0).toLong()).arg(cents(rs.value(1).toDouble()));
    return out;
}

// Every statement of the bank journals as stored ("id date previous-balance balance").
inline QStringList statementChains(db::Connection& c)
{
    QStringList out;
    for (db::Recordset rs = c.query(QStringLiteral("SELECT FinancieelMasterID, Vorige_datum, Vorig_saldo, Dagsaldo FROM FinancieelMaster "
                                                   "ORDER BY FinancieelMasterID"));
         !rs.eof(); rs.moveNext())
        out << QStringLiteral("%1 %2 %3 %4").arg(rs.value(0).toString(), rs.value(1).toDate().toString(Qt::ISODate),
                                                 cents(rs.value(2).toDouble()), cents(rs.value(3).toDouble()));
    return out;
}

// The books agree with themselves, as the header says.
inline void expectConsistent(db::Connection& c, const Books& b)
{
    // Balances against their recomputation, statement chains against theirs, both taken back.
    const QStringList balances = partyBalances(c), chains = statementChains(c);
    c.beginTrans();
    core::RecomputePartyBalances(c);
    for (qint32 journal : {b.bnk, b.kas})
        core::HerrekenSaldi(c, 0, journal, 2024, 2);
    const QStringList freshBalances = partyBalances(c), freshChains = statementChains(c);
    c.rollbackTrans();
    EXPECT_EQ(balances, freshBalances);
    EXPECT_EQ(chains, freshChains);

    // Open flags against the stored payments (suspense documents carry no amount of their own).
    for (const bool sales : {true, false}) {
        const QString table = sales ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
        const qint32 suspense = sales ? b.opzet.dwrk : b.opzet.dwrl;
        for (db::Recordset rs = c.query(QStringLiteral("SELECT %1ID, Bedrag, Openstaand FROM %1 WHERE DagboekenID <> ?").arg(table),
                                        {suspense});
             !rs.eof(); rs.moveNext()) {
            const qint32 id = qint32(rs.value(0).toLong());
            const double paid = sales ? core::SumBetalingen_Verkoop(c, id, 0) : -core::SumBetalingen_Inkoop(c, id, 0);
            EXPECT_EQ(rs.value(2).toBool(), cents(paid) != cents(rs.value(1).toDouble()))
                << table.toStdString() << " " << id << " paid " << paid;
        }
    }

    // Each document, operation and entry equals the sum of its lines.
    auto unbalanced = [&](const QString& sql) {
        QStringList out;
        for (db::Recordset rs = c.query(sql); !rs.eof(); rs.moveNext())
            if (cents(rs.value(1).toDouble()) != cents(rs.value(2).toDouble()))
                out << QStringLiteral("%1: %2 against %3").arg(rs.value(0).toString(), cents(rs.value(1).toDouble()),
                                                               cents(rs.value(2).toDouble()));
        return out;
    };
    EXPECT_EQ(unbalanced(QStringLiteral("SELECT M.VerkoopboekMasterID, M.Bedrag, SUM(D.Bedrag) FROM VerkoopboekMaster M INNER JOIN "
                                        "VerkoopboekDetail D ON D.VerkoopboekMasterID = M.VerkoopboekMasterID "
                                        "GROUP BY M.VerkoopboekMasterID, M.Bedrag")),
              QStringList());
    EXPECT_EQ(unbalanced(QStringLiteral("SELECT M.InkoopboekMasterID, M.Bedrag, SUM(D.Bedrag) FROM InkoopboekMaster M INNER JOIN "
                                        "InkoopboekDetail D ON D.InkoopboekMasterID = M.InkoopboekMasterID "
                                        "GROUP BY M.InkoopboekMasterID, M.Bedrag")),
              QStringList());
    EXPECT_EQ(unbalanced(QStringLiteral("SELECT S.FinancieelSubmasterID, S.Bedrag, COALESCE(SUM(D.Bedrag), 0) FROM FinancieelSubmaster S "
                                        "LEFT JOIN FinancieelDetail D ON D.FinancieelSubmasterID = S.FinancieelSubmasterID "
                                        "GROUP BY S.FinancieelSubmasterID, S.Bedrag")),
              QStringList());
    EXPECT_EQ(unbalanced(QStringLiteral("SELECT DiversDagboekMasterID, SUM(CASE WHEN Debet_Credit = 'D' THEN Bedrag ELSE 0 END), "
                                        "SUM(CASE WHEN Debet_Credit = 'D' THEN 0 ELSE Bedrag END) FROM DiversDagboekDetail "
                                        "GROUP BY DiversDagboekMasterID")),
              QStringList());
    // Every sales and purchase journal document has its lines.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster M WHERE DagboekenID = 1 AND NOT EXISTS "
                                      "(SELECT 1 FROM VerkoopboekDetail D WHERE D.VerkoopboekMasterID = M.VerkoopboekMasterID)"))
                  .toLong(),
              0);
}

inline double saldo(db::Connection& c, const char* table, qint32 id)
{
    return c.scalar(QStringLiteral("SELECT Saldo FROM %1 WHERE %1ID = ?").arg(QLatin1String(table)), {id}).toDouble();
}
inline bool isOpen(db::Connection& c, const char* table, qint32 id)
{
    return c.scalar(QStringLiteral("SELECT Openstaand FROM %1 WHERE %1ID = ?").arg(QLatin1String(table)), {id}).toBool();
}

template <typename Result>
QString firstMessage(const Result& r)
{
    return r.meldingen.isEmpty() ? QString() : r.meldingen.first().text;
}

// One step of a road and the balances of customers C, D and suppliers S, T it leaves.
struct Step {
    const char* name;
    std::function<void()> run;
    double c, d, s, t;
};

// The steps one after the other; after each, its balances and the books' agreement.
inline void walk(db::Connection& c, const Books& b, std::span<const Step> steps)
{
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        st.run();
        EXPECT_EQ(cents(saldo(c, "Klanten", b.klantC)), cents(st.c));
        EXPECT_EQ(cents(saldo(c, "Klanten", b.klantD)), cents(st.d));
        EXPECT_EQ(cents(saldo(c, "Leveranciers", b.levS)), cents(st.s));
        EXPECT_EQ(cents(saldo(c, "Leveranciers", b.levT)), cents(st.t));
        expectConsistent(c, b);
    }
}

// The roads, one step after the other on one dossier; each step names the balances it leaves.
inline void postingRoads(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    const auto yes = [] { return true; };

    qint32 fC1 = 0, fC2 = 0, fC3 = 0, fC4 = 0, fD1 = 0, fD2 = 0, pS1 = 0, opPartial = 0, opSupplier = 0;
    qint32 entry = 0, opening = 0;
    auto pay = [&](double bedrag, const financial::Regels& regels, qint32 sub = 0, qint32 master = 0) {
        const financial::SaveResult r = financial::SaveOperation(ctx, b.opzet, b.operation(bedrag, regels, sub, master));
        EXPECT_TRUE(r.saved()) << firstMessage(r).toStdString();
        return r;
    };
    auto stored = [&](qint32 id) {
        sales::VerkoopDocument doc;
        db::Recordset rs = c.query(QStringLiteral("SELECT Factuurnr, Bedrag, KlantenID FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"),
                                   {id});
        doc = b.salesInvoice(int(rs.value(0).toLong()), qint32(rs.value(2).toLong()), rs.value(1).toDouble());
        doc.nieuw = false;
        doc.verkoopboekMasterID = id;
        return doc;
    };

    const Step steps[] = {
        {"invoices", [&] {
             fC1 = b.save(b.salesInvoice(1, b.klantC, 121));
             pS1 = b.save(b.purchaseInvoice(1, b.levS));
         }, 121, 0, 121, 0},
        {"partial payment", [&] {
             opPartial = pay(50, {b.K(b.klantC, fC1, 50, true)}).financieelSubmasterID;
             EXPECT_TRUE(isOpen(c, "VerkoopboekMaster", fC1));
         }, 71, 0, 121, 0},
        {"full payment of the rest", [&] {
             pay(71, {b.K(b.klantC, fC1, 71, false)});
             EXPECT_FALSE(isOpen(c, "VerkoopboekMaster", fC1));
         }, 0, 0, 121, 0},
        {"supplier paid in full", [&] {
             opSupplier = pay(-121, {b.L(b.levS, pS1, -121, false)}).financieelSubmasterID;
             EXPECT_FALSE(isOpen(c, "InkoopboekMaster", pS1));
         }, 0, 0, 0, 0},
        // The changed line is undone first: the invoice is no longer paid in full.
        {"partial payment changed to 40", [&] {
             pay(40, {b.K(b.klantC, fC1, 40, true)}, opPartial);
             EXPECT_TRUE(isOpen(c, "VerkoopboekMaster", fC1));
         }, 10, 0, 0, 0},
        {"supplier payment deleted", [&] {
             EXPECT_TRUE(financial::DeleteOperation(ctx, b.opzet, b.deleteRequest(b.s1, opSupplier, 3), yes).deleted());
             EXPECT_TRUE(isOpen(c, "InkoopboekMaster", pS1));
         }, 10, 0, 121, 0},
        {"over-payment", [&] {
             fC2 = b.save(b.salesInvoice(2, b.klantC, 200));
             pay(230, {b.K(b.klantC, fC2, 230, true)});
             EXPECT_TRUE(isOpen(c, "VerkoopboekMaster", fC2));
         }, -20, 0, 121, 0},
        {"cash discount", [&] {
             fD1 = b.save(b.salesInvoice(3, b.klantD, 100));
             pay(97, {b.K(b.klantD, fD1, 100, false), b.R(k657, "657000", -3)});
             EXPECT_FALSE(isOpen(c, "VerkoopboekMaster", fD1));
         }, -20, 0, 121, 0},
        {"payment difference", [&] {
             fD2 = b.save(b.salesInvoice(4, b.klantD, 50));
             pay(50.4, {b.K(b.klantD, fD2, 50, false), b.R(k758, "758000", 0.4)});
             EXPECT_FALSE(isOpen(c, "VerkoopboekMaster", fD2));
         }, -20, 0, 121, 0},
        {"customer of a paid invoice kept", [&] {
             sales::VerkoopDocument doc = stored(fD1);
             doc.klantenID = QString::number(b.klantC);
             const sales::SaveResult r = sales::SaveDocument(ctx, doc, b.types);
             EXPECT_EQ(r.outcome, sales::Outcome::Refused);
             EXPECT_EQ(r.meldingen, QVector<sales::Melding>{sales::PaidPartyRefusal(true)});
         }, -20, 0, 121, 0},
        {"customer of an unpaid invoice changed", [&] {
             fC3 = b.save(b.salesInvoice(5, b.klantC, 30));
             sales::VerkoopDocument doc = stored(fC3);
             doc.klantenID = QString::number(b.klantD);
             b.save(doc);
         }, -20, 30, 121, 0},
        {"supplier of a partly paid invoice kept", [&] {
             pay(-21, {b.L(b.levS, pS1, -21, true)});
             db::Connection l(core::g.gstrConnection);
             purchase::InkoopDocument p = b.purchaseInvoice(1, b.levT);
             p.nieuw = false;
             p.inkoopboekMasterID = pS1;
             p.lijnen = purchase::LoadLines(l, pS1);
             const purchase::SaveResult r = purchase::SaveDocument(ctx, p, b.types);
             EXPECT_EQ(r.outcome, sales::Outcome::Refused);
             EXPECT_EQ(r.meldingen, QVector<sales::Melding>{sales::PaidPartyRefusal(false)});
         }, -20, 30, 100, 0},
        // A debit on a supplier is a payment to him: it lowers what he is owed.
        {"supplier paid through the miscellaneous journal", [&] {
             misc::Entry e = b.entry("1", {{"L", b.levS, pS1, 100, 0}, {"R", kBank, 0, 0, 100, "550000"}});
             const misc::SaveResult r = misc::SaveEntry(ctx, e, b.miscIds);
             EXPECT_EQ(r.outcome, misc::Outcome::Saved) << firstMessage(r).toStdString();
             entry = r.masterID;
             EXPECT_FALSE(isOpen(c, "InkoopboekMaster", pS1));
         }, -20, 30, 0, 0},
        {"miscellaneous payment deleted", [&] {
             EXPECT_TRUE(misc::DeleteEntry(ctx, entry, b.miscIds, yes).deleted());
             EXPECT_TRUE(isOpen(c, "InkoopboekMaster", pS1));
         }, -20, 30, 100, 0},
        {"opening item paid, its customer kept", [&] {
             db::Connection l(core::g.gstrConnection);
             const parties::openitems::OpeningSetup setup = parties::openitems::ReadOpeningSetup(l, parties::openitems::Kind::Klant).setup;
             parties::openitems::OpeningEntry e{QStringLiteral("9"), QStringLiteral("75"), QStringLiteral("15-01-2024"),
                                                QString::number(b.klantC), QStringLiteral("F"), QString()};
             const auto saved = parties::openitems::SaveOpeningItem(ctx, parties::openitems::Kind::Klant, setup, e, 0);
             ASSERT_EQ(saved.outcome, sales::Outcome::Saved) << firstMessage(saved).toStdString();
             opening = saved.key;
             pay(75, {b.K(b.klantC, opening, 75, false)});
             EXPECT_FALSE(isOpen(c, "VerkoopboekMaster", opening));
             e.partyID = QString::number(b.klantD);
             const auto moved = parties::openitems::SaveOpeningItem(ctx, parties::openitems::Kind::Klant, setup, e, opening);
             EXPECT_EQ(moved.outcome, sales::Outcome::Refused);
             EXPECT_EQ(moved.meldingen, QVector<sales::Melding>{sales::PaidPartyRefusal(true)});
         }, -20, 30, 100, 0},
        {"paid invoice kept, unpaid one deleted", [&] {
             EXPECT_FALSE(sales::DeleteDocument(ctx, fC1, yes).deleted());
             EXPECT_TRUE(sales::DeleteDocument(ctx, fC3, yes).deleted());
         }, -20, 0, 100, 0},
        {"statement with a payment deleted", [&] {
             financial::Verrichting v = b.operation(20, {b.K(b.klantC, fC2, 20, true)});
             v.financieelMasterID = 0;
             v.datum = QStringLiteral("20-03-2024");
             v.uittrekselnr = QStringLiteral("2");
             const financial::SaveResult r = financial::SaveOperation(ctx, b.opzet, v);
             ASSERT_TRUE(r.saved());
             EXPECT_DOUBLE_EQ(saldo(c, "Klanten", b.klantC), -40);
             EXPECT_TRUE(financial::DeleteStatement(ctx, b.opzet, b.deleteRequest(r.financieelMasterID, 0, 1), yes).deleted());
         }, -20, 0, 100, 0},
        // Both workstations read the invoice as open and pay it in full.
        {"two sessions pay one invoice", [&] {
             fC4 = b.save(b.salesInvoice(6, b.klantC, 80));
             const financial::Verrichting first = b.operation(80, {b.K(b.klantC, fC4, 80, false)});
             const financial::Verrichting second = first;
             EXPECT_TRUE(financial::SaveOperation(ctx, b.opzet, first).saved());
             const financial::SaveResult r = financial::SaveOperation(ctx, b.opzet, second);
             EXPECT_FALSE(r.saved());
             EXPECT_EQ(firstMessage(r), QStringLiteral("Factuur 6 van dagboek VD is intussen door een andere betaling vereffend: "
                                                       "kies de openstaande facturen opnieuw"));
             EXPECT_FALSE(isOpen(c, "VerkoopboekMaster", fC4));
         }, -20, 0, 100, 0},
        // The bank paid invoice 6 in full: a miscellaneous entry may not pay it again.
        {"the bank's invoice paid again in the miscellaneous journal", [&] {
             misc::Entry e = b.entry("2", {{"K", b.klantC, fC4, 0, 80}, {"R", kBank, 0, 80, 0, "550000"}});
             const misc::SaveResult r = misc::SaveEntry(ctx, e, b.miscIds);
             EXPECT_EQ(r.outcome, misc::Outcome::Refused);
             const misc::Melding refusal{QStringLiteral("Factuur 6 van dagboek VD is intussen door een andere betaling vereffend: "
                                                        "kies de openstaande facturen opnieuw"),
                                         QStringLiteral("Opslaan"), misc::Icon::Critical};
             EXPECT_EQ(r.meldingen, QVector<misc::Melding>{refusal});
             EXPECT_FALSE(isOpen(c, "VerkoopboekMaster", fC4));
         }, -20, 0, 100, 0},
        // Giving the payment back is no second payment: the invoice opens again.
        {"the bank's payment of invoice 6 given back in the miscellaneous journal", [&] {
             misc::Entry e = b.entry("3", {{"K", b.klantC, fC4, 80, 0}, {"R", kBank, 0, 0, 80, "550000"}});
             const misc::SaveResult r = misc::SaveEntry(ctx, e, b.miscIds);
             EXPECT_EQ(r.outcome, misc::Outcome::Saved) << firstMessage(r).toStdString();
             EXPECT_TRUE(isOpen(c, "VerkoopboekMaster", fC4));
         }, 60, 0, 100, 0},
        // A cost centre the window offered, deleted on another workstation before the save: a
        // change of the partial payment (its old line undone, a customer line written) and an
        // advance in the miscellaneous journal (its suspense document made) store nothing.
        {"lines naming a cost centre deleted meanwhile", [&] {
             const qint32 kp = qint32(c.insertReturningKey(
                 QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('WEG', 'Weg')")));
             c.execute(QStringLiteral("DELETE FROM Kostenplaatsen WHERE KostenplaatsenID = ?"), {kp});
             const QString gone = QStringLiteral("De kostenplaats werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.");
             financial::Regel cost = b.R(k657, "657000", -7);
             cost.kostenplaatsenID = kp;
             const financial::SaveResult bank =
                 financial::SaveOperation(ctx, b.opzet, b.operation(33, {b.K(b.klantC, fC1, 40, true), cost}, opPartial));
             EXPECT_FALSE(bank.saved());
             EXPECT_EQ(bank.meldingen, (QVector<financial::Melding>{{gone, QStringLiteral("Opslaan"), financial::Icon::Critical}}));
             misc::Entry e = b.entry("4", {{"K", b.klantC, 0, 0, 30}, {"R", k657, 0, 30, 0, "657000", kp}});
             const misc::SaveResult entry = misc::SaveEntry(ctx, e, b.miscIds);
             EXPECT_EQ(entry.outcome, misc::Outcome::Refused);
             EXPECT_EQ(entry.meldingen, (QVector<misc::Melding>{{gone, QStringLiteral("Opslaan"), misc::Icon::Critical}}));
             EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekMaster WHERE Volgnr = 4")).toLong(), 0);
         }, 60, 0, 100, 0},
    };
    walk(c, b, steps);
}

// Customer C's invoice `doc` paid in full (60.5) on statement s1 by another workstation, as a
// bank posting writes it, in a transaction left open.
inline void payInFullUncommitted(db::Connection& other, const Books& b, qint32 doc)
{
    other.beginTrans();
    const qint32 sub = qint32(
        other.insertReturningKey(QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 60.5)"), {b.s1}));
    other.execute(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, VerkoopboekMasterID) "
                                 "VALUES (?, ?, 'K', 60.5, ?)"),
                  {sub, db::Value(QDate(2024, 3, 10)), doc});
    other.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Openstaand = 0 WHERE VerkoopboekMasterID = ?"), {doc});
    other.execute(QStringLiteral("UPDATE Klanten SET Saldo = Saldo - 60.5 WHERE KlantenID = ?"), {b.klantC});
    other.execute(QStringLiteral("UPDATE FinancieelMaster SET Dagsaldo = Dagsaldo + 60.5 WHERE FinancieelMasterID = ?"), {b.s1});
}

// A third connection holds, in its transaction, what `first` and then `second` need (`hold`)
// while they start, until both wait for it (the file: a while); then it lets go.
inline void bothWaitFor(testsupport::Dossier& d, db::Connection& c, Workstation& first, Workstation& second,
                        const std::function<void(db::Connection&)>& hold)
{
    db::Connection holder = d.connect();
    holder.beginTrans();
    hold(holder);
    EXPECT_TRUE(first.go());
    untilASessionWaits(c, 1);
    EXPECT_TRUE(second.go());
    untilASessionWaits(c, 2);
    holder.commitTrans();
}

// The suspense counter, which every posting that books an advance needs.
inline void holdSuspenseCounter(db::Connection& h)
{
    h.execute(QStringLiteral("UPDATE ParametersBoekhouding SET Nr_wachtrekening = Nr_wachtrekening WHERE ParametersBoekhoudingID = 1"));
}

// A bank operation of `bedrag` on statement 1, saved as the bank journal saves it; its key.
inline qint32 bankPayment(const engine::DossierContext& ctx, const Books& b, double bedrag, const financial::Regels& regels)
{
    const financial::SaveResult r = financial::SaveOperation(ctx, b.opzet, b.operation(bedrag, regels));
    EXPECT_TRUE(r.saved()) << firstMessage(r).toStdString();
    return r.financieelSubmasterID;
}

// A payment of another workstation holds the invoice while this one pays it from the cash
// journal: this posting waits, sees the other payment and refuses, naming the invoice.
inline void paymentWaitsForAnotherSession(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    sales::VerkoopDocument inv = b.salesInvoice(7, b.klantC, 60.5);
    const qint32 doc = b.save(inv);

    // This workstation is started first (no lock may be held when it forks) and pays once
    // the other one has begun.
    Workstation here([&] {
        const financial::SaveResult r =
            financial::SaveOperation(ctx, b.opzet, b.operation(60.5, {b.K(b.klantC, doc, 60.5, false)}, 0, 0, b.kas));
        return r.saved() ? 1
            : firstMessage(r) == QStringLiteral("Factuur 7 van dagboek VD is intussen door een andere betaling vereffend: "
                                                "kies de openstaande facturen opnieuw")
            ? 0
            : 2;
    });

    // The other workstation: its payment written, the invoice closed, not yet committed.
    db::Connection other = d.connect();
    payInFullUncommitted(other, b, doc);
    ASSERT_TRUE(here.go());
    QThread::msleep(700);
    other.commitTrans();
    EXPECT_EQ(here.result(), 0) << "1: paid twice, 2: another refusal, 3: failed, -1: did not end";
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelDetail WHERE VerkoopboekMasterID = ?"), {doc}).toLong(), 1);
    EXPECT_FALSE(isOpen(c, "VerkoopboekMaster", doc));
    expectConsistent(c, b);
}

// A payment of another workstation closes an invoice while this one saves it: the save waits
// for the payment and judges the invoice by it, so it stays closed, and a change of customer
// is refused.
inline void invoiceSaveWaitsForAPayment(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    struct Case {
        const char* name;
        int nr;
        qint32 klant;                       // the customer the save gives the invoice
        int outcome;                        // of the save: 0 saved, 1 the paid party's refusal
    };
    const Case cases[] = {{"its text changed", 7, b.klantC, 0}, {"its customer changed", 8, b.klantD, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        sales::VerkoopDocument inv = b.salesInvoice(k.nr, b.klantC, 60.5);
        const qint32 doc = b.save(inv);
        sales::VerkoopDocument change = inv;
        change.nieuw = false;
        change.verkoopboekMasterID = doc;
        change.klantenID = QString::number(k.klant);
        change.info = QStringLiteral("nagezien");

        Workstation here([&] {
            const sales::SaveResult r = sales::SaveDocument(ctx, change, b.types);
            return r.outcome == sales::Outcome::Saved                                        ? 0
                : r.meldingen == QVector<sales::Melding>{sales::PaidPartyRefusal(true)} ? 1
                                                                                         : 2;
        });

        // The other workstation pays the invoice in full, as a bank posting writes it, and
        // commits once the save waits.
        db::Connection other = d.connect();
        payInFullUncommitted(other, b, doc);
        ASSERT_TRUE(here.go());
        untilASessionWaits(c);
        other.commitTrans();
        EXPECT_EQ(here.result(), k.outcome) << "0: saved, 1: refused for the payment, 2: another refusal, 3: failed, -1: did not end";
        EXPECT_FALSE(isOpen(c, "VerkoopboekMaster", doc));
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT KlantenID FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {doc}).toLong(),
                  b.klantC);
        EXPECT_EQ(cents(saldo(c, "Klanten", b.klantC)), cents(0));
        EXPECT_EQ(cents(saldo(c, "Klanten", b.klantD)), cents(0));
        expectConsistent(c, b);
    }
}

// A bank statement and a miscellaneous entry of two workstations pay one invoice in full; the
// one that starts first is held inside its transaction (a third connection holds the suspense
// counter that its advance line needs) while the other starts. The other waits, sees the
// payment and refuses, naming the invoice. The file database lets the two go one after the
// other in either order, so there only one of them is refused.
inline void bankAndMiscellaneousPayOneInvoice(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    const bool server = c.dialect().isServer();
    enum Outcome { Saved = 0, Refused = 1 };
    struct Case {
        const char* name;
        int nr;
        bool bankFirst;
    };
    const Case cases[] = {{"the bank first", 7, true}, {"the miscellaneous journal first", 8, false}};
    int entries = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        sales::VerkoopDocument inv = b.salesInvoice(k.nr, b.klantC, 60.5);
        const qint32 doc = b.save(inv);
        const QString refusal = QStringLiteral("Factuur %1 van dagboek VD is intussen door een andere betaling vereffend: "
                                               "kies de openstaande facturen opnieuw")
                                    .arg(k.nr);
        // Each pays the invoice in full and takes an advance of customer D of 10.
        const QByteArray volgnr = QByteArray::number(++entries);
        Workstation bank([&] {
            const financial::SaveResult r = financial::SaveOperation(
                ctx, b.opzet, b.operation(70.5, {b.K(b.klantC, doc, 60.5, false), b.advance(b.klantD, 10)}));
            return r.saved() ? Saved : firstMessage(r) == refusal ? Refused : 2;
        });
        Workstation miscellaneous([&] {
            misc::Entry e = b.entry(volgnr.constData(), {{"K", b.klantC, doc, 0, 60.5}, {"K", b.klantD, 0, 0, 10},
                                                         {"R", kBank, 0, 70.5, 0, "550000"}});
            const misc::SaveResult r = misc::SaveEntry(ctx, e, b.miscIds);
            return r.outcome == misc::Outcome::Saved ? Saved : firstMessage(r) == refusal ? Refused : 2;
        });
        Workstation& first = k.bankFirst ? bank : miscellaneous;
        Workstation& second = k.bankFirst ? miscellaneous : bank;

        bothWaitFor(d, c, first, second, holdSuspenseCounter);
        const int one = first.result(), other = second.result();
        const char* legend = "0: saved, 1: refused for the other payment, 2: another refusal, 3: failed, -1: did not end";
        if (server) {
            EXPECT_EQ(one, Saved) << legend;
            EXPECT_EQ(other, Refused) << legend;
        } else {
            EXPECT_EQ(std::set<int>({one, other}), std::set<int>({Saved, Refused})) << legend;
        }
        const qint64 payments =
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelDetail WHERE VerkoopboekMasterID = ?"), {doc}).toLong()
            + c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekDetail WHERE VerkoopboekMasterID = ?"), {doc}).toLong();
        EXPECT_EQ(payments, 1);
        EXPECT_FALSE(isOpen(c, "VerkoopboekMaster", doc));
        EXPECT_EQ(cents(saldo(c, "Klanten", b.klantC)), cents(0));
        EXPECT_EQ(cents(saldo(c, "Klanten", b.klantD)), cents(-10.0 * entries));
        expectConsistent(c, b);
    }
}

// Two workstations started one after the other while a transaction of a third connection,
// `holding`, holds what the first must wait for; once it ends, both are saved (a workstation
// ends with 0 when its posting is saved).
inline void bothSavedOnceReleased(db::Connection& c, db::Connection& holding, Workstation& first, Workstation& second)
{
    ASSERT_TRUE(first.go());
    untilASessionWaits(c, 1);
    ASSERT_TRUE(second.go());
    untilASessionWaits(c, 2);
    holding.commitTrans();
    const char* legend = "0: saved, 2: refused, 3: failed (a deadlock), -1: did not end";
    EXPECT_EQ(first.result(), 0) << legend;
    EXPECT_EQ(second.result(), 0) << legend;
}

// A bank change of an operation and a save of the invoice it pays, on two workstations at the
// same moment: the invoice save holds the invoice (a third connection holds its lines) while
// the bank change starts. Both take the invoice before its customer, so the bank change waits
// and then goes on: both are saved, neither is taken back for a deadlock.
inline void bankChangeAndInvoiceSaveBothGoThrough(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    sales::VerkoopDocument inv = b.salesInvoice(9, b.klantC, 60.5);
    const qint32 doc = b.save(inv);
    const financial::SaveResult paid = financial::SaveOperation(ctx, b.opzet, b.operation(20, {b.K(b.klantC, doc, 20, true)}));
    ASSERT_TRUE(paid.saved()) << firstMessage(paid).toStdString();

    sales::VerkoopDocument change = inv;
    change.nieuw = false;
    change.verkoopboekMasterID = doc;
    change.info = QStringLiteral("nagezien");
    Workstation invoice([&] { return sales::SaveDocument(ctx, change, b.types).outcome == sales::Outcome::Saved ? 0 : 2; });
    Workstation bank([&] {
        const financial::SaveResult r =
            financial::SaveOperation(ctx, b.opzet, b.operation(30, {b.K(b.klantC, doc, 30, true)}, paid.financieelSubmasterID));
        return r.saved() ? 0 : 2;
    });

    db::Connection lines = d.connect();
    lines.beginTrans();
    if (c.dialect().isServer())
        lines.query(QStringLiteral("SELECT VerkoopboekDetailID FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ? FOR UPDATE"), {doc});
    bothSavedOnceReleased(c, lines, invoice, bank);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Info FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {doc}).toString(),
              QStringLiteral("nagezien"));
    EXPECT_EQ(cents(core::SumBetalingen_Verkoop(c, doc, 0)), cents(30));
    EXPECT_EQ(cents(saldo(c, "Klanten", b.klantC)), cents(30.5));
    EXPECT_TRUE(isOpen(c, "VerkoopboekMaster", doc));
    expectConsistent(c, b);
}

// Two invoice saves of two sales journals cross on customers C and D at one moment: one moves
// its invoice from C to D, the other its invoice from D to C. A third connection holds what
// the first to come must wait for: both invoices (each save then takes its invoice before
// either customer), or customer D (the save that waits first holds C). Each save locks its
// customers, the one it adds among them, after its invoice and in one order: both are saved,
// neither is taken back for a deadlock, and the balances follow.
inline void invoiceSavesCrossingOnTwoCustomersBothGoThrough(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    const bool server = c.dialect().isServer();
    const qint32 vd2 = qint32(c.insertReturningKey(
        QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('VD2', 'Verkoop 2')"), {}, QStringLiteral("DagboekenID")));
    enum class Held { BothInvoices, CustomerD };
    struct Case {
        const char* name;
        Held held;
        int nr;
    };
    const Case cases[] = {{"both invoices held", Held::BothInvoices, 11}, {"customer D held", Held::CustomerD, 13}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const double saldoC = saldo(c, "Klanten", b.klantC), saldoD = saldo(c, "Klanten", b.klantD);
        // Invoice x of C in journal 1 (60.50), invoice y of D in the second journal (24.20).
        sales::VerkoopDocument x = b.salesInvoice(k.nr, b.klantC, 60.5), y = b.salesInvoice(k.nr + 1, b.klantD, 24.2);
        y.dagboekenID = vd2;
        const qint32 xid = b.save(x), yid = b.save(y);
        auto moved = [&](sales::VerkoopDocument doc, qint32 id, qint32 to) {
            doc.nieuw = false;
            doc.verkoopboekMasterID = id;
            doc.klantenID = QString::number(to);
            return doc;
        };
        // With customer D held, the save that moves y to C comes first: it waits holding C.
        const bool yFirst = k.held == Held::CustomerD;
        auto save = [&](const sales::VerkoopDocument& doc) {
            sales::VerkoopDocument typed = doc;
            return sales::SaveDocument(ctx, typed, b.types).outcome == sales::Outcome::Saved ? 0 : 2;
        };
        Workstation first([&] { return save(yFirst ? moved(y, yid, b.klantC) : moved(x, xid, b.klantD)); });
        Workstation second([&] { return save(yFirst ? moved(x, xid, b.klantD) : moved(y, yid, b.klantC)); });

        db::Connection holder = d.connect();
        holder.beginTrans();
        if (server && k.held == Held::BothInvoices)
            holder.query(QStringLiteral("SELECT VerkoopboekMasterID FROM VerkoopboekMaster WHERE VerkoopboekMasterID IN (?, ?) FOR UPDATE"),
                         {xid, yid});
        if (server && k.held == Held::CustomerD)
            holder.query(QStringLiteral("SELECT KlantenID FROM Klanten WHERE KlantenID = ? FOR UPDATE"), {b.klantD});
        bothSavedOnceReleased(c, holder, first, second);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT KlantenID FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {xid}).toLong(),
                  b.klantD);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT KlantenID FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {yid}).toLong(),
                  b.klantC);
        EXPECT_EQ(cents(saldo(c, "Klanten", b.klantC)), cents(saldoC + 24.2));
        EXPECT_EQ(cents(saldo(c, "Klanten", b.klantD)), cents(saldoD + 60.5));
        expectConsistent(c, b);
    }
}

// A statement whose date moves before an earlier one, or after a later one: every statement of
// the journal follows its new predecessor.
inline void statementDateMoves(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    auto statement = [&](const char* datum, int month, const char* nr, double bedrag) {
        financial::Verrichting v = b.operation(bedrag, {b.R(kOmzet, "700000", bedrag)});
        v.financieelMasterID = 0;
        v.datum = QString::fromLatin1(datum);
        v.datumDetail = v.datum;
        v.uittrekselnr = QString::fromLatin1(nr);
        v.boekmaand = QDate(2024, month, 1);
        v.boekmaandenID = b.months[month - 1].BoekmaandenID;
        const financial::SaveResult r = financial::SaveOperation(ctx, b.opzet, v);
        EXPECT_TRUE(r.saved()) << firstMessage(r).toStdString();
        return std::make_pair(r.financieelMasterID, v);
    };
    // s1 (10 March) has no operation: its balance stays the opening one.
    auto [sA, vA] = statement("12-03-2024", 3, "2", 100);
    auto [sB, vB] = statement("20-03-2024", 3, "3", 50);
    auto [sC, vC] = statement("05-04-2024", 4, "4", -30);
    auto dagsaldi = [&](const QVector<qint32>& ids) {
        QStringList out;
        for (qint32 id : ids)
            out << cents(c.scalar(QStringLiteral("SELECT Dagsaldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {id}).toDouble());
        return out;
    };
    struct Move {
        const char* name;
        qint32 master;
        financial::Verrichting* v;
        const char* datum;
        QStringList expected;               // day balances of sA, sB, sC after the move
    };
    const Move moves[] = {
        {"the last before the middle one", sC, &vC, "15-03-2024", {"1100.00", "1120.00", "1070.00"}},
        {"the first after the last", sA, &vA, "10-04-2024", {"1120.00", "1020.00", "970.00"}},
        {"the middle one to the front of the month", sB, &vB, "11-03-2024", {"1120.00", "1050.00", "1020.00"}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        financial::Verrichting v = *m.v;
        v.financieelMasterID = m.master;
        v.datum = QString::fromLatin1(m.datum);
        v.financieelSubmasterID = qint32(c.scalar(QStringLiteral("SELECT MIN(FinancieelSubmasterID) FROM FinancieelSubmaster "
                                                                 "WHERE FinancieelMasterID = ?"),
                                                  {m.master})
                                             .toLong());
        db::Connection l(core::g.gstrConnection);
        v.regels = financial::LoadLines(l, v.financieelSubmasterID);
        const financial::SaveResult r = financial::SaveOperation(ctx, b.opzet, v);
        ASSERT_TRUE(r.saved()) << firstMessage(r).toStdString();
        EXPECT_EQ(dagsaldi({sA, sB, sC}), m.expected);
        expectConsistent(c, b);
    }
}

} // namespace roads
