#pragma once
// SEPA order cases run on both engines (file tests and server tests call the same bodies).
#include "core/Amount.h"
#include "core/Globals.h"
#include "core/Rounding.h"
#include "core/posting/Faults.h"
#include "payments/sepa/Orders.h"
#include "payments/sepa/Pain001.h"
#include "payments/sepa/Refusal.h"
#include "payments/tests/support/PaymentFixture.h"
#include "platform/db/Recordset.h"
#include "tests/support/DossierFixture.h"

#include <gtest/gtest.h>

namespace sepatest {

using paytest::Books;

inline const paytest::Account kBelgian = paytest::belgian(QStringLiteral("735-0123456-60"));
inline const QString kGermanIban = QStringLiteral("DE89370400440532013000");

// Suppliers 1 (Belgian) and 2 (German); documents of several kinds around December 2026.
inline void fill(db::Connection& c, Books& b)
{
    b.supplier(1, "Aannemer Aerts", 1, kBelgian.banknr, kBelgian.iban, kBelgian.bic);
    b.supplier(2, "Zulieferer GmbH", 3, "", kGermanIban, "COBADEFFXXX", "80331 Muenchen");
    b.document(101, 1, 100.0, QDate(2026, 12, 10), "F-101");
    b.document(102, 1, 250.0, QDate(2026, 12, 20), "101/0000/00114");
    b.document(103, 2, 80.0, db::Value::null(), "RE 2026-77");          // no due date
    b.document(104, 2, 500.0, QDate(2027, 1, 15), "RE 2026-78");        // later
    b.document(105, 1, 40.0, QDate(2026, 12, 12), "gesloten", false);   // paid
    b.document(106, 1, 60.0, QDate(2026, 12, 12), "wachtrekening", true, 7);   // DWRL
    b.payment(102, 30.0);
    b.payment(102, 20.0);
    (void)c;
}

inline qint64 order(const std::optional<QDate>& van = std::nullopt, const std::optional<QDate>& tot = std::nullopt,
                    const QString& info = QStringLiteral("December"))
{
    return sepa::CreateOrder(van, tot, info);
}

inline QList<qint64> ids(const QVector<sepa::OpenDocument>& docs)
{
    QList<qint64> out;
    for (const auto& d : docs)
        out << d.inkoopboekMasterID;
    return out;
}

// The range, the payments and the exclusions of the step-2 list.
inline void selection(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    fill(c, b);
    const qint64 all = order();
    const qint64 dec = order(QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_EQ(ids(sepa::LoadSelection(c, all, sepa::Sort::Naam)), (QList<qint64>{101, 102, 103, 104}));
    const auto docs = sepa::LoadSelection(c, dec, sepa::Sort::Vervaldag);
    ASSERT_EQ(ids(docs), (QList<qint64>{101, 102}));
    EXPECT_DOUBLE_EQ(docs[1].saldo, 200.0);
    EXPECT_DOUBLE_EQ(docs[1].betaald.toDouble(), 50.0);
    EXPECT_TRUE(docs[0].betaald.isNullOrEmpty());
    EXPECT_EQ(docs[0].woonplaats.toString(), QStringLiteral("9000  Gent"));
    const auto foreign = sepa::LoadSelection(c, all, sepa::Sort::Factuurnr);
    EXPECT_EQ(foreign[2].woonplaats.toString(), QStringLiteral("D 80331 Muenchen"));
}

// Two orders offered one document: the second is refused inside its transaction and stores
// nothing, and the document leaves every later list.
inline void oneOrderPerDocument(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    fill(c, b);
    const qint64 first = order(), second = order();
    const auto offeredToFirst = sepa::LoadSelection(c, first, sepa::Sort::Naam);
    const auto offeredToSecond = sepa::LoadSelection(c, second, sepa::Sort::Naam);
    sepa::StoreSelection(first, {offeredToFirst[1]});
    const QString before = paytest::snapshot(c);
    try {
        sepa::StoreSelection(second, {offeredToSecond[0], offeredToSecond[1]});
        ADD_FAILURE() << "stored a document twice";
    } catch (const sepa::Refused& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Factuur 102 van Aannemer Aerts zit al in een andere opdracht"));
    }
    EXPECT_EQ(paytest::snapshot(c), before);
    EXPECT_EQ(ids(sepa::LoadSelection(c, second, sepa::Sort::Naam)), (QList<qint64>{101, 103, 104}));
    // An order that has lines takes no second selection.
    EXPECT_THROW(sepa::StoreSelection(first, {offeredToFirst[0]}), sepa::Refused);
    const auto lines = sepa::LoadLines(c, first);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].naam, QStringLiteral("Aannemer Aerts"));
    EXPECT_DOUBLE_EQ(lines[0].bedrag.toDouble(), 200.0);
    EXPECT_EQ(lines[0].iban.toString(), kBelgian.iban);
    EXPECT_EQ(lines[0].info.toString(), QStringLiteral("101/0000/00114"));

    // A document deleted in its journal after the list was read: the selection says which,
    // stores nothing, and the list no longer offers it.
    const qint64 third = order();
    const auto offeredToThird = sepa::LoadSelection(c, third, sepa::Sort::Naam);
    ASSERT_EQ(ids(offeredToThird), (QList<qint64>{101, 103, 104}));
    c.execute("DELETE FROM InkoopboekMaster WHERE InkoopboekMasterID = 103");
    const QString unchanged = paytest::snapshot(c);
    try {
        sepa::StoreSelection(third, offeredToThird);
        ADD_FAILURE() << "stored a line for a deleted document";
    } catch (const sepa::Refused& e) {
        EXPECT_EQ(e.description(),
                  QStringLiteral("Factuur 103 van Zulieferer GmbH werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen."));
    }
    EXPECT_EQ(paytest::snapshot(c), unchanged);
    EXPECT_FALSE(sepa::OrderHasLines(c, third));
    EXPECT_EQ(ids(sepa::LoadSelection(c, third, sepa::Sort::Naam)), (QList<qint64>{101, 104}));
}

// Step 3: the lines, the header and the removal of this order's zero lines in one
// transaction; a failure at each step leaves every table as it was.
inline void storeLines(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    fill(c, b);
    const qint64 mine = order(), other = order();
    auto docs = sepa::LoadSelection(c, mine, sepa::Sort::Naam);
    sepa::StoreSelection(mine, {docs[0], docs[1]});
    sepa::StoreSelection(other, {docs[2]});
    c.execute("UPDATE CTPaymentInstructionInformation SET Bedrag = 0 WHERE CTGroupHeaderId = ?", {other});
    auto lines = sepa::LoadLines(c, mine);
    lines[0].bedrag = 0.0;
    lines[1].iban = lines[1].iban.toString().toLower();
    lines[1].instructionPriority = -1;
    lines[1].executionDate = QDate(2026, 12, 22);
    sepa::NormaliseLines(lines);
    const auto ord = Books::ordering();
    ASSERT_TRUE(sepa::CheckLines(lines, ord.iban, ord.bic).isEmpty());
    const QString before = paytest::snapshot(c);
    for (const char* step : {sepa::steps::Lines, sepa::steps::Header, sepa::steps::ZeroLines, "commit"}) {
        engine::faults::Scoped f(QString::fromLatin1(step));
        EXPECT_THROW(sepa::StoreLines(mine, lines, ord.iban, ord.bic), db::Error) << step;
        EXPECT_EQ(paytest::snapshot(c), before) << step;
    }
    sepa::StoreLines(mine, lines, ord.iban, ord.bic);
    const auto stored = sepa::LoadLines(c, mine);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].iban.toString(), kBelgian.iban);
    EXPECT_TRUE(stored[0].instructionPriority.toBool());
    EXPECT_EQ(stored[0].executionDate.toDate(), QDate(2026, 12, 22));
    EXPECT_EQ(sepa::LoadLines(c, other).size(), 1);   // another order's zero line stays
    db::Recordset h = c.query("SELECT IBAN, BIC, Naam, LandIsoCode2, Woonplaats FROM CTGroupHeader WHERE CTGroupHeaderId = ?", {mine});
    EXPECT_EQ(h.value("IBAN").toString(), ord.iban);
    EXPECT_EQ(h.value("Naam").toString(), QStringLiteral("Bakkerij Peeters"));
    EXPECT_EQ(h.value("LandIsoCode2").toString(), QStringLiteral("BE"));
}

// Steps 1 and 3: the header's country is the dossier's own ISO code, never the first two
// characters of the letterhead's town line ("9000 Gent" gave "90"); step 3 keeps the country
// it has when the dossier gives none; no letterhead refuses the order and says where to fill it.
inline void companyData(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    fill(c, b);
    struct Case {
        db::Value isoCode;
        const char* town;
        db::Value country;
    };
    const Case cases[] = {
        {"BE", "9000 Gent", "BE"},
        {"be", "BE 2000 Antwerpen", "BE"},
        {"NL", "B-2000 Antwerpen", "NL"},
        {"EL", "GR 104 Athene", "GR"},
        {db::Value::null(), "9000 Gent", db::Value::null()},
        {"B", "BE", db::Value::null()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.town);
        c.execute("UPDATE Dossier SET ISOcode = ?", {k.isoCode});
        c.execute("UPDATE Briefhoofding SET Woonplaats = ?", {QString::fromLatin1(k.town)});
        const qint64 id = order(std::nullopt, std::nullopt, QStringLiteral("a/b\\c:d"));
        db::Recordset h = c.query("SELECT LandIsoCode2, Woonplaats, Info, VanDatum, IBAN, Naam FROM CTGroupHeader WHERE CTGroupHeaderId = ?",
                                  {id});
        EXPECT_EQ(h.value("LandIsoCode2").isNull() ? QStringLiteral("null") : h.value("LandIsoCode2").toString(),
                  k.country.isNull() ? QStringLiteral("null") : k.country.toString());
        EXPECT_EQ(h.value("Woonplaats").toString(), QString::fromLatin1(k.town));
        EXPECT_EQ(h.value("Info").toString(), QStringLiteral("abcd"));
        EXPECT_TRUE(h.value("VanDatum").isNull());
        EXPECT_EQ(h.value("IBAN").toString(), QString());
        EXPECT_EQ(h.value("Naam").toString(), QStringLiteral("Bakkerij Peeters"));
        c.execute("DELETE FROM CTGroupHeader WHERE CTGroupHeaderId = ?", {id});
    }
    // Step 3 writes the dossier's country again, and keeps the header's when the dossier has none.
    c.execute("UPDATE Dossier SET ISOcode = 'NL'");
    const qint64 o = order();
    sepa::StoreSelection(o, {sepa::LoadSelection(c, o, sepa::Sort::Naam)[0]});
    const auto ord = Books::ordering();
    c.execute("UPDATE Dossier SET ISOcode = 'BE'");
    sepa::StoreLines(o, sepa::LoadLines(c, o), ord.iban, ord.bic);
    EXPECT_EQ(c.scalar("SELECT LandIsoCode2 FROM CTGroupHeader WHERE CTGroupHeaderId = ?", {o}).toString(), QStringLiteral("BE"));
    c.execute("UPDATE Dossier SET ISOcode = NULL");
    sepa::StoreLines(o, sepa::LoadLines(c, o), ord.iban, ord.bic);
    EXPECT_EQ(c.scalar("SELECT LandIsoCode2 FROM CTGroupHeader WHERE CTGroupHeaderId = ?", {o}).toString(), QStringLiteral("BE"));
    // Without a letterhead no order is made, and the refusal says where it is filled in.
    c.execute("DELETE FROM Briefhoofding");
    const QString before = paytest::snapshot(c);
    try {
        order();
        ADD_FAILURE() << "an order without letterhead";
    } catch (const sepa::Refused& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Geen briefhoofding in de basistaal: vul ze eerst in via Hulpbestanden > Briefhoofding"));
    }
    EXPECT_EQ(paytest::snapshot(c), before);
}

// A credit note, or an invoice paid beyond its amount, cannot become a line of its own: the
// refusal names it and nothing is stored, so step 2 stays open for the order.
inline void negativeDocuments(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    fill(c, b);
    b.document(107, 1, -25.0, QDate(2026, 12, 11), "CN-7");
    c.execute("UPDATE InkoopboekMaster SET Soort = 'C' WHERE InkoopboekMasterID = 107");
    b.document(108, 2, 10.0, QDate(2026, 12, 11), "RE 2026-80");
    b.payment(108, 10.01);
    const qint64 o = order();
    const auto docs = sepa::LoadSelection(c, o, sepa::Sort::Factuurnr);
    ASSERT_EQ(ids(docs), (QList<qint64>{101, 102, 103, 104, 107, 108}));
    EXPECT_EQ(sepa::NegativeRefusal(docs[0]), QString());
    EXPECT_EQ(sepa::NegativeRefusal(docs[4]),
              QStringLiteral("Creditnota 107 van Aannemer Aerts (-25,00): overschrijvingen kunnen geen negatief bedrag hebben. "
                             "Trek het bedrag in stap 3 af van een factuur van dezelfde leverancier."));
    EXPECT_TRUE(sepa::NegativeRefusal(docs[5]).startsWith(QStringLiteral("Factuur 108 van Zulieferer GmbH (-0,01)")));
    const QString before = paytest::snapshot(c);
    for (const auto& ticked : {QVector<sepa::OpenDocument>{docs[0], docs[4]}, QVector<sepa::OpenDocument>{docs[5]}}) {
        EXPECT_THROW(sepa::StoreSelection(o, ticked), sepa::Refused);
        EXPECT_EQ(paytest::snapshot(c), before);
    }
    sepa::StoreSelection(o, {docs[0], docs[1]});
    EXPECT_EQ(sepa::LoadLines(c, o).size(), 2);
}

// Step 5's checks, the marking and step 6.
inline void handoffMarkDelete(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    fill(c, b);
    const qint64 o = order();
    auto docs = sepa::LoadSelection(c, o, sepa::Sort::Naam);
    sepa::StoreSelection(o, {docs[0], docs[1]});
    EXPECT_EQ(sepa::PrepareHandoff(c, o).refusal, QStringLiteral("Vul eerst IBAN en BIC van opdrachtgever in"));
    const auto ord = Books::ordering();
    c.execute("UPDATE CTGroupHeader SET IBAN = ?, BIC = ? WHERE CTGroupHeaderId = ?", {ord.iban, ord.bic, o});
    EXPECT_EQ(sepa::PrepareHandoff(c, o).refusal, QString());
    c.execute("UPDATE InkoopboekMaster SET Openstaand = 0 WHERE InkoopboekMasterID = 101");
    EXPECT_EQ(sepa::PrepareHandoff(c, o).refusal,
              QStringLiteral("Aannemer Aerts (F-101): factuur niet meer openstaand; zet het bedrag op 0 in stap 3"));
    {
        engine::faults::Scoped f(QString::fromLatin1(sepa::steps::Status));
        EXPECT_THROW(sepa::MarkOrder(o), db::Error);
    }
    EXPECT_EQ(c.scalar("SELECT Sum(StatusOverschrijving) FROM InkoopboekMaster").toLong(), 0);
    sepa::MarkOrder(o);
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM InkoopboekMaster WHERE StatusOverschrijving = 1").toLong(), 2);
    // The question names the order, how many lines go and their total.
    const qint64 empty = order(std::nullopt, std::nullopt, QStringLiteral(" Leeg "));
    EXPECT_EQ(sepa::DeleteOrderQuestion(c, o), QStringLiteral("De overschrijvingsopdracht December wordt verwijderd, met 2 betalingen van samen %1.\r\n"
                                                              "Doorgaan (Uitvoeren)")
                                                   .arg(core::AmountText(core::RoundHalfEven(docs[0].saldo + docs[1].saldo, 2))));
    EXPECT_EQ(sepa::DeleteOrderQuestion(c, empty),
              QStringLiteral("De overschrijvingsopdracht Leeg wordt verwijderd, zonder betalingen.\r\nDoorgaan (Uitvoeren)"));
    sepa::DeleteOrder(empty);
    sepa::DeleteOrder(o);
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM CTPaymentInstructionInformation").toLong(), 0);
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM CTGroupHeader").toLong(), 0);
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM InkoopboekMaster WHERE StatusOverschrijving = 1").toLong(), 2);
}

// A complete order: Belgian and foreign suppliers, a structured reference, a priority line
// with a date and lines without one.
inline qint64 completeOrder(db::Connection& c)
{
    Books b(c);
    fill(c, b);
    const qint64 o = order(std::nullopt, std::nullopt, QStringLiteral("  Week 51 "));
    auto docs = sepa::LoadSelection(c, o, sepa::Sort::Naam);
    sepa::StoreSelection(o, {docs[0], docs[1], docs[2]});
    auto lines = sepa::LoadLines(c, o);
    lines[1].instructionPriority = 1;
    lines[1].executionDate = QDate(2026, 12, 21);
    const auto ord = Books::ordering();
    sepa::StoreLines(o, lines, ord.iban, ord.bic);
    return o;
}

} // namespace sepatest
