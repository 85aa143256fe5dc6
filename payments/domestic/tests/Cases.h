#pragma once
// Domestic payment-run cases run on both engines.
#include "core/Encoding.h"
#include "core/Globals.h"
#include "core/Checks.h"
#include "core/posting/Faults.h"
#include "payments/domestic/Run.h"
#include "payments/sepa/Orders.h"
#include "payments/sepa/Refusal.h"
#include "payments/tests/support/PaymentFixture.h"
#include "payments/tests/support/RightJoins.h"
#include "platform/db/Recordset.h"
#include "tests/support/DossierFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace domtest {

using paytest::Books;

inline void fill(db::Connection& c)
{
    Books b(c);
    b.supplier(1, "Aerts", 1, "735-0123456-60", "", "");
    b.supplier(2, "Bosmans", 1, "063-0123456-10", "", "");
    b.document(201, 1, 100.0, QDate(2026, 12, 10), "A1");
    b.document(202, 1, 50.0, QDate(2026, 12, 20), "B2", true, 2, 1);
    b.document(203, 2, 75.0, QDate(2026, 12, 31), "C3");
    b.document(204, 2, 10.0, QDate(2027, 1, 31), "D4", false);     // paid
    b.document(205, 2, 30.0, QDate(2026, 12, 31), "E5", true, 7);  // DWRL
    b.payment(201, 40.0);
}

inline QList<qint64> docs(domestic::Run& r)
{
    QList<qint64> out;
    for (const auto& l : domestic::TickedLines(r))
        out << (l.inkoopboekMasterID.isNullOrEmpty() ? 0 : l.inkoopboekMasterID.toLong());
    return out;
}

inline void tickAll(domestic::Run& r)
{
    for (const auto& row : r.rows(domestic::Sort::Naam))
        r.tick(row.id, true);
}

inline domestic::Output output(const QString& copyFolder = {})
{
    domestic::Output o;
    o.datum = QStringLiteral("20-12-2026");
    o.banknr = Books::ordering().banknr;
    o.copyFolder = copyFolder;
    return o;
}

// Two runs at once see only their own rows; a run leaves nothing behind; a listing stays and
// is read again after its window has gone.
inline void scratchTables(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    fill(c);
    {
        auto a = domestic::Run::select(false, std::nullopt, std::nullopt);
        auto b = domestic::Run::select(false, std::nullopt, std::nullopt);
        EXPECT_EQ(a->rows(domestic::Sort::Naam).size(), 3);
        const auto rows = a->rows(domestic::Sort::Vervaldag);
        a->tick(rows[0].id, true);
        a->tick(rows[2].id, true);
        EXPECT_DOUBLE_EQ(a->tickedTotal(2), 135.0);
        EXPECT_DOUBLE_EQ(b->tickedTotal(2), 0.0);
        EXPECT_DOUBLE_EQ(rows[0].saldo.toDouble(), 60.0);
        EXPECT_EQ(docs(*a), (QList<qint64>{201, 203}));
        a->tick(rows[2].id, false);
        EXPECT_DOUBLE_EQ(a->tickedTotal(2), 60.0);
    }
    {
        auto again = domestic::Run::select(false, std::nullopt, std::nullopt);
        EXPECT_DOUBLE_EQ(again->tickedTotal(2), 0.0);   // nothing of the runs before
        EXPECT_EQ(again->rows(domestic::Sort::Naam).size(), 3);
    }
    {
        auto listing = domestic::Run::select(true, QDate(2026, 12, 1), QDate(2026, 12, 20));
        EXPECT_EQ(listing->rows(domestic::Sort::Naam).size(), 2);
        listing->tick(listing->rows(domestic::Sort::Naam)[1].id, true);
    }
    auto kept = domestic::Run::kept();
    ASSERT_EQ(kept->rows(domestic::Sort::Naam).size(), 2);
    EXPECT_DOUBLE_EQ(kept->tickedTotal(2), 50.0);
    // A new listing replaces this user's rows.
    auto next = domestic::Run::select(true, QDate(2026, 12, 21), QDate(2026, 12, 31));
    EXPECT_EQ(next->rows(domestic::Sort::Naam).size(), 1);
}

// The completion: file aside and renamed, copy, printout rows and marks in one transaction;
// a failure at each step leaves every table and the folder as before.
inline void completion(testsupport::Dossier& d, const QString& folder)
{
    db::Connection c = d.connect();
    fill(c);
    auto run = domestic::Run::select(false, std::nullopt, std::nullopt);
    tickAll(*run);
    QDir(folder).mkpath(QStringLiteral("kopie"));
    const QString before = paytest::snapshot(c);
    for (const char* step : {domestic::steps::Printout, domestic::steps::Earlier, domestic::steps::Status, "commit"}) {
        engine::faults::Scoped f(QString::fromLatin1(step));
        EXPECT_THROW(domestic::Complete(*run, output(), folder), db::Error) << step;
        EXPECT_EQ(paytest::snapshot(c), before) << step;
    }
    QFile::remove(folder + QStringLiteral("/BETALING"));
    const auto done = domestic::Complete(*run, output(folder + QStringLiteral("/kopie")), folder);
    EXPECT_EQ(done.transfers, 2);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/kopie/BETALING")));
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM LeveranciersOverschrijvingen").toLong(), 2);
    EXPECT_EQ(c.scalar("SELECT Sum(Saldo) FROM LeveranciersOverschrijvingen").toDouble(), 185.0);
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM InkoopboekMaster WHERE StatusOverschrijving = 1").toLong(), 3);
    // The run completes again over its own marks; another run that selected before may not.
    auto late = domestic::Run::select(false, std::nullopt, std::nullopt);
    c.execute("UPDATE InkoopboekMaster SET StatusOverschrijving = 0 WHERE InkoopboekMasterID = 203");
    auto other = domestic::Run::select(false, std::nullopt, std::nullopt);
    domestic::Complete(*run, output(), folder);
    tickAll(*other);
    const QString marked = paytest::snapshot(c);
    try {
        domestic::Complete(*other, output(), folder);
        ADD_FAILURE() << "paid twice";
    } catch (const sepa::Refused& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Factuur 203 van Bosmans werd intussen door een andere betaalopdracht opgenomen"));
    }
    EXPECT_EQ(paytest::snapshot(c), marked);
    (void)late;
}

// A document of a SEPA order is listed, marked once the order's file was made; a run that ticked
// it is refused while the order holds it (naming the order), and pays it once the order is gone.
inline void sepaHeldDocuments(testsupport::Dossier& d, const QString& folder)
{
    db::Connection c = d.connect();
    fill(c);
    c.execute("INSERT INTO Briefhoofding (Adres, Woonplaats, TalenID) VALUES ('x', 'BE', 1)");
    const qint64 o = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("juni"));
    auto open = sepa::LoadSelection(c, o, sepa::Sort::Naam);
    ASSERT_EQ(open[0].inkoopboekMasterID, 201);
    sepa::StoreSelection(o, {open[0]});
    c.execute("UPDATE InkoopboekMaster SET StatusOverschrijving = 1 WHERE InkoopboekMasterID = 201");   // as step 5 marks it
    auto run = domestic::Run::select(false, std::nullopt, std::nullopt);
    const auto rows = run->rows(domestic::Sort::Factuurnr);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].factuurnr.toLong(), 201);
    EXPECT_TRUE(domestic::ListLine(rows[0], QDate(2026, 12, 1)).endsWith(QStringLiteral("  *")));
    EXPECT_TRUE(domestic::ListLine(rows[2], QDate(2026, 12, 1)).endsWith(QStringLiteral("   ")));   // 203: in no order
    tickAll(*run);
    const QString before = paytest::snapshot(c);
    try {
        domestic::Complete(*run, output(), folder);
        ADD_FAILURE() << "paid while a SEPA order holds it";
    } catch (const sepa::Refused& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Factuur 201 van Aerts zit in SEPA-opdracht \"juni\"; haal ze daar uit (bedrag 0 "
                                                  "in stap 3) of verwijder die opdracht (stap 6) om ze hier te betalen"));
    }
    EXPECT_EQ(paytest::snapshot(c), before);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/BETALING")));
    sepa::DeleteOrder(o);
    EXPECT_EQ(domestic::Complete(*run, output(), folder).transfers, 2);
    EXPECT_EQ(c.scalar("SELECT Sum(Saldo) FROM LeveranciersOverschrijvingen").toDouble(), 185.0);
}

// One record of the bank file cut into its fields; `widths` are the widths of the record's
// table, first to last, and must add up to 128.
inline QStringList fields(const QString& record, std::initializer_list<int> widths)
{
    QStringList out;
    int at = 0;
    for (int w : widths) {
        out << record.mid(at, w);
        at += w;
    }
    EXPECT_EQ(at, 128);
    return out;
}

inline QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The bank file from what people type, field by field: a dossier name with an accent, "&" and
// "<", longer than its field; the town's first blank gone; the VAT number stored with "BE" and
// dots; supplier names longer than 26 with accents; a free message, structured references typed
// bare, between "+++" and between "***" (each a transfer of its own, kind 8, twelve digits);
// messages joined beyond 53 characters (a continuation record). Accents are one byte each.
// Then the runs the file cannot carry: a credit note larger than its invoice, one equal to it,
// are refused, naming the supplier; nothing is written or marked.
inline void typedFile(testsupport::Dossier& d, const QString& folder)
{
    db::Connection c = d.connect();
    Books b(c);
    c.execute("UPDATE Dossier SET Dossiernaam = ?, Adres = ?, Woonplaats = ?, BTWnr = ?",
              {QString::fromUtf8("Brouwerij Ève & Zonen <Gent> BV"), QString::fromUtf8("Kouter 1 bus 3 – achteraan"),
               QStringLiteral("9000 Gent Centrum"), QStringLiteral("BE 0456.789.106")});
    const QString cafe = QString::fromUtf8("Café L'Écluse & Fils <Brugge> en Zonen");
    b.supplier(1, cafe, 1, "735-0123456-60", "", "");
    b.supplier(2, QString::fromUtf8("Zoë Œuvre"), 1, "063-0123456-10", "", "");
    b.supplier(3, "Dewaele", 1, "735-0123456-60", "", "");
    b.supplier(4, "Dewit", 1, "063-0123456-10", "", "");
    b.document(601, 1, 100.0, QDate(2026, 12, 10), QString::fromUtf8("Fact. été n° 7 & <8>"));
    b.document(602, 1, 250.5, QDate(2026, 12, 10), "+++101/0000/00114+++");
    b.document(603, 1, 0.01, QDate(2026, 12, 10), "***123/4567/89002***");
    b.document(604, 1, 12.0, QDate(2026, 12, 10), "123-4567-89002");
    b.document(605, 2, 1.0, QDate(2026, 12, 10), QString(30, QLatin1Char('a')));
    b.document(606, 2, 2.0, QDate(2026, 12, 10), QString(30, QLatin1Char('b')));
    b.document(607, 3, 100.0, QDate(2026, 12, 10), "F-607");
    b.document(608, 3, -150.0, QDate(2026, 12, 10), "CN-608");
    b.document(609, 4, 100.0, QDate(2026, 12, 10), "F-609");
    b.document(610, 4, -100.0, QDate(2026, 12, 10), "CN-610");
    c.execute("UPDATE InkoopboekMaster SET Soort = 'C' WHERE InkoopboekMasterID IN (608, 610)");

    auto run = domestic::Run::select(false, std::nullopt, std::nullopt);
    auto tickOf = [](domestic::Run& r, std::initializer_list<int> docs) {
        for (const auto& row : r.rows(domestic::Sort::Factuurnr))
            r.tick(row.id, std::find(docs.begin(), docs.end(), row.factuurnr.toInt()) != docs.end());
    };
    tickOf(*run, {601, 602, 603, 604, 605, 606});
    const auto done = domestic::Complete(*run, output(), folder);
    EXPECT_EQ(done.transfers, 5);
    QFile f(folder + QStringLiteral("/BETALING"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    QList<QByteArray> raw = bytes.split('\n');
    ASSERT_EQ(raw.takeLast(), QByteArray());                // every record ends in CR LF
    QStringList r;
    for (const QByteArray& x : raw) {
        EXPECT_EQ(x.size(), 129) << x.toStdString();
        EXPECT_TRUE(x.endsWith('\r'));
        r << core::FromWindows1252(x.left(128));
    }
    ASSERT_EQ(r.size(), 8);                                 // header, 5 transfers, 1 continuation, trailer
    EXPECT_EQ(fields(r[0], {5, 6, 3, 2, 6, 1, 3, 12, 26, 26, 26, 1, 10, 1}),
              (QStringList{"00000", QDate::currentDate().toString("ddMMyy"), "001", "01", "201226", " ", "000", "001234567803",
                           QString::fromUtf8("Brouwerij Ève & Zonen <Gen"), QString::fromUtf8("Kouter 1 bus 3 – achteraan"),
                           "9000Gent Centrum" + blanks(10), "0", blanks(10), "5"}));
    EXPECT_TRUE(bytes.contains("Brouwerij \xC8ve & Zonen <Gen"));   // Windows-1252, one byte
    auto rec = [](const QString& seq, const QString& account, const QString& cents, const QString& name, const QString& message,
                  const QString& kind) {
        return QStringList{"1", seq, blanks(8), "0000000000", account, cents, name, "0", message, kind};
    };
    const QString cafe26 = QString::fromUtf8("Café L'Écluse & Fils <Brug");
    const std::initializer_list<int> tr{1, 4, 8, 10, 12, 12, 26, 1, 53, 1};
    EXPECT_EQ(fields(r[1], tr), rec("0001", "735012345660", "000000010000", cafe26,
                                    core::Padr(QString::fromUtf8("Fact. été n° 7 & <8>  "), 53), "3"));
    EXPECT_EQ(fields(r[2], tr), rec("0002", "735012345660", "000000025050", cafe26, "101000000114" + blanks(41), "8"));
    EXPECT_EQ(fields(r[3], tr), rec("0003", "735012345660", "000000000001", cafe26, "123456789002" + blanks(41), "8"));
    EXPECT_EQ(fields(r[4], tr), rec("0004", "735012345660", "000000001200", cafe26, "123456789002" + blanks(41), "8"));
    const QString joined = QString(30, QLatin1Char('a')) + "  " + QString(30, QLatin1Char('b')) + "  ";
    EXPECT_EQ(fields(r[5], tr), rec("0005", "063012345610", "000000000300", core::Padr(QString::fromUtf8("Zoë Œuvre"), 26),
                                    joined.left(53), "3"));
    EXPECT_EQ(fields(r[6], {1, 4, 1, 52, 53, 1, 16}),
              (QStringList{"2", "0005", "0", blanks(52), core::Padr(joined.mid(53).trimmed(), 53), "0", blanks(16)}));
    const qint64 accounts = 4 * 735012345660LL + 63012345610LL;
    EXPECT_EQ(fields(r[7], {1, 4, 4, 12, 15, 2, 9, 81}),
              (QStringList{"9", "0006", "0005", "000000036551", QStringLiteral("%1").arg(accounts, 15, 10, QLatin1Char('0')), "00",
                           "456789106", blanks(81)}));
    // The printout table keeps the whole name and the message as joined.
    EXPECT_EQ(c.scalar("SELECT Naam FROM LeveranciersOverschrijvingen WHERE Saldo = 100").toString(), cafe);
    EXPECT_EQ(c.scalar("SELECT Banknr FROM LeveranciersOverschrijvingen WHERE Saldo = 3").toString(), QStringLiteral("063-0123456-10"));
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM InkoopboekMaster WHERE StatusOverschrijving = 1").toLong(), 6);

    // What the file cannot carry: refused before anything is written or marked.
    const QString before = paytest::snapshot(c);
    struct Refusal { std::initializer_list<int> docs; const char* message; };
    const Refusal refusals[] = {
        {{607, 608}, "Dewaele: het bedrag van de overschrijving moet groter zijn dan 0"},
        {{609, 610}, "Dewit: het bedrag van de overschrijving moet groter zijn dan 0"},
    };
    for (const Refusal& k : refusals) {
        auto other = domestic::Run::select(false, std::nullopt, std::nullopt);
        tickOf(*other, k.docs);
        try {
            domestic::Complete(*other, output(), folder);
            ADD_FAILURE() << k.message;
        } catch (const sepa::Refused& e) {
            EXPECT_EQ(e.description(), QString::fromLatin1(k.message));
        }
        EXPECT_EQ(paytest::snapshot(c), before) << k.message;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes) << k.message;
        f.close();
    }
}

// Documents whose supplier, month, country, town, journal or amount is missing, two documents
// of one number in two journals, bank and miscellaneous part payments that add up in the last
// digit, a blank-padded and a blank bank number, and the documents both runs leave out.
inline void fillForJoins(db::Connection& c)
{
    Books b(c);
    c.execute("INSERT INTO Boekmaanden (BoekmaandenID, BoekjarenID, Boekmaand) VALUES (11, 1, ?)", {QDate(2026, 11, 1)});
    b.supplier(1, "Aerts", 1, "735-0123456-60", "", "");
    b.supplier(2, "Zulieferer GmbH", 3, "", "", "", "80331 Muenchen");
    b.supplier(3, "Claes", 1, "063-0123456-10   ", "", "");
    b.supplier(4, "Dhondt", 0, "   ", "", "");                 // no country
    c.execute("UPDATE Leveranciers SET GemeentenID = NULL WHERE LeveranciersID = 3");  // no town
    b.document(301, 1, 100.0, QDate(2026, 12, 10), "A1");
    b.document(302, 1, 250.0, QDate(2026, 12, 20), "B2");
    b.document(303, 1, 90.0, QDate(2026, 12, 21), "B2 bis", true, 8);
    c.execute("UPDATE InkoopboekMaster SET Factuurnr = 302 WHERE InkoopboekMasterID = 303");
    b.document(304, 2, 80.0, db::Value::null(), "");
    b.document(305, 3, 60.0, QDate(2027, 1, 15), "E5");
    b.document(306, 4, 40.0, QDate(2026, 12, 12), "F6");
    b.document(307, 0, 70.0, QDate(2026, 12, 15), "G7");       // no supplier
    b.document(308, 1, 45.0, QDate(2026, 12, 11), "H8");
    b.document(309, 2, 10.0, QDate(2026, 12, 10), "gesloten", false);
    b.document(310, 2, 20.0, QDate(2026, 12, 10), "wachtrekening", true, 7);
    b.document(311, 3, 35.0, QDate(2026, 12, 10), "in een SEPA-opdracht");
    b.document(312, 1, 15.0, QDate(2026, 12, 14), "creditnota", true, 2, 2);
    c.execute("UPDATE InkoopboekMaster SET Info = NULL WHERE InkoopboekMasterID = 305");
    c.execute("UPDATE InkoopboekMaster SET BoekmaandenID = NULL WHERE InkoopboekMasterID = 306");
    c.execute("UPDATE InkoopboekMaster SET Bedrag = NULL, StatusOverschrijving = NULL WHERE InkoopboekMasterID = 307");
    c.execute("UPDATE InkoopboekMaster SET DagboekenID = NULL, BoekmaandenID = 11 WHERE InkoopboekMasterID = 308");
    c.execute("UPDATE InkoopboekMaster SET Soort = 'C', Bedrag = -15 WHERE InkoopboekMasterID = 312");
    b.payment(301, 30.0);
    for (double part : {100.0, 0.1, 0.2, 0.3})
        b.payment(302, part);
    b.payment(307, 5.0);
    c.execute("INSERT INTO DiversDagboekMaster (DiversDagboekMasterID, DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (1, 3, 12, ?, 1)",
              {QDate(2026, 12, 6)});
    c.execute("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, InkoopboekMasterID) "
              "VALUES (1, 'L', 20, 'D', 301)");
    const qint64 earlier = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("eerder"));
    c.execute("INSERT INTO CTPaymentInstructionInformation (CTGroupHeaderId, Naam, IBAN, BIC, Bedrag, GrootboekRekeningId) "
              "VALUES (?, 'Claes', '', '', 35, 311)", {earlier});
}

// Both runs' selections give the rows the right joins gave, value for value, in every order
// and range; the domestic scratch table holds what the row-by-row fill stored.
inline void sameRowsAsTheRightJoins(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    fillForJoins(c);
    const qint64 all = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("alles"));
    const qint64 dec = sepa::CreateOrder(QDate(2026, 12, 1), QDate(2026, 12, 20), QStringLiteral("december"));
    for (qint64 o : {all, dec})
        for (sepa::Sort s : {sepa::Sort::Naam, sepa::Sort::Factuurnr, sepa::Sort::Vervaldag}) {
            db::Params p;
            const QString sql = sepa::SelectionSql(c.dialect(), c, o, p) + sepa::SortClause(s);
            EXPECT_EQ(paytest::rowsText(c, sql, p), paytest::rowsText(c, paytest::withRightJoins(sql), p)) << o << int(s);
        }
    QList<qint64> ids;
    for (const auto& doc : sepa::LoadSelection(c, all, sepa::Sort::Factuurnr))
        ids << doc.inkoopboekMasterID;
    EXPECT_EQ(ids, (QList<qint64>{301, 302, 303, 304, 305, 306, 307, 308, 312}));

    struct Case {
        bool listing;
        std::optional<QDate> van, tot;
        int rows;
    };
    // The run lists 311 too, which a SEPA line holds.
    const Case cases[] = {{false, std::nullopt, std::nullopt, 10},
                          {true, QDate(2026, 12, 11), QDate(2026, 12, 20), 5},
                          {true, std::nullopt, QDate(2026, 12, 11), 3}};
    for (const Case& k : cases) {
        db::Params p;
        const QString before = paytest::withRightJoins(domestic::SelectionSql(c.dialect(), k.van, k.tot, p));
        const QString expected = paytest::filledAsBefore(c, before, p, k.listing ? db::Value(core::g.glngGebruikersID) : db::Value());
        auto run = domestic::Run::select(k.listing, k.van, k.tot);
        const QString filled = paytest::scratchRows(*run);
        EXPECT_EQ(filled, expected) << k.rows;
        EXPECT_EQ(filled.count(QLatin1Char('\n')), k.rows);
    }
}

} // namespace domtest
