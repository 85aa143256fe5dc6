/*
 * Runs the invoice search against a prepared set of documents and checks which ones come back. The
 * function fills the dossier it is given with the standard books, adjusts a few rows and adds
 * documents that lie close to the bounds of the amount searches. Each case then calls ZoekFacturen
 * and compares either the refusal text or the set of found ids. For the rows that are found it
 * also checks the sign of the listed amount and the party.
 */
#pragma once
// The search by amount, number, bank number and reference, on both engines.
#include "Books.h"
#include "journals/financial/posting/Search.h"

#include <QSet>

namespace banktest {

inline void searchByEachCriterion(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    // Stored with a dash, so that the search with the dash and the one without it can be told
    // apart.
    c.execute(QStringLiteral("UPDATE Leveranciers SET Banknr = 'BE12-3456' WHERE LeveranciersID = ?"), {b.leverancier});
    c.execute(QStringLiteral("UPDATE InkoopboekMaster SET Info = 'Ref-77' WHERE InkoopboekMasterID = ?"), {b.p120});
    // Closes c50; the search for -50 then has to come back empty.
    c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Openstaand = 0 WHERE VerkoopboekMasterID = ?"), {b.c50});
    // Documents whose amounts the other side's bounds would also take: a sales credit note of
    // -121 beside a purchase invoice of 121, a purchase credit note of -103, and one document
    // of 0 on each side.
    const int t = c.dialect().trueValue();
    const db::Value jan(QDate(2024, 1, 5));
    const qint32 month = b.months[0].BoekmaandenID;
    auto sales = [&](int nr, double bedrag, const char* soort) {
        return insert(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, Bedrag, "
                                        "Soort, DocumentTypesID, Openstaand) VALUES (1, ?, ?, ?, ?, ?, ?, 1, ?)"),
                      {month, nr, b.klant, jan, bedrag, soort, t});
    };
    auto purchase = [&](int nr, double bedrag, const char* soort) {
        return insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, "
                                        "Bedrag, Soort, DocumentTypesID, Openstaand) VALUES (2, ?, ?, ?, ?, ?, ?, 1, ?)"),
                      {month, nr, b.leverancier, jan, bedrag, soort, t});
    };
    // Sales numbers start at 5 and purchase numbers at 3, so the searches for sales number 2 and
    // purchase number 1 still find one document each.
    const qint32 c121 = sales(5, -121.0, "C"), s0 = sales(6, 0.0, "F");
    const qint32 p121 = purchase(3, 121.0, "F"), pc103 = purchase(4, -103.0, "C"), p0 = purchase(5, 0.0, "F");
    using financial::Zoekcriterium;
    // A filled refused expects no result at all, only that message; otherwise found may be empty,
    // which is a search that ran and matched nothing.
    struct Case {
        const char* name;
        Zoekcriterium k;
        QString text, tolerance;
        QVector<qint32> found;          // MasterIDs, in any order
        QString refused;
    };
    // The tolerance is a percentage of the amount searched for, bounds included. 125 with 20 spans
    // 100 to 150. -118 with 2 spans 115.64 to 120.36 on the purchase side, so it takes the 120 and
    // leaves the 121. With a tolerance the sign picks one side; with 0, -121 finds both the sales
    // credit note and the purchase invoice. "abc" counts as 0, but an empty text is refused.
    const Case cases[] = {
        {"exact sales amount", Zoekcriterium::Bedrag, "200", "0", {b.f200}, {}},
        {"within 5 percent", Zoekcriterium::Bedrag, "105", "5", {b.f100}, {}},
        {"a receipt finds no purchase credit note", Zoekcriterium::Bedrag, "103", "3", {b.f100}, {}},
        {"bounds included", Zoekcriterium::Bedrag, "125", "20", {b.f100, b.voorschot}, {}},
        {"purchase by negative amount", Zoekcriterium::Bedrag, "-118", "2", {b.p120}, {}},
        {"a payment finds no sales credit note, tolerance with a comma", Zoekcriterium::Bedrag, "-123", "2,5", {b.p120, p121}, {}},
        {"tolerance with a point", Zoekcriterium::Bedrag, "-123", "2.5", {b.p120, p121}, {}},
        {"without tolerance both sides answer", Zoekcriterium::Bedrag, "-121", "0", {c121, p121}, {}},
        {"an amount of 0", Zoekcriterium::Bedrag, "0", "0", {s0, p0}, {}},
        {"an amount that is no number is 0", Zoekcriterium::Bedrag, "abc", "0", {s0, p0}, {}},
        {"a paid document is never listed", Zoekcriterium::Bedrag, "-50", "0", {}, {}},
        {"sales number", Zoekcriterium::Verkoopfactuurnr, "2", "", {b.f200}, {}},
        {"purchase number", Zoekcriterium::Inkoopfactuurnr, "1", "", {b.p60}, {}},
        {"number that is no number", Zoekcriterium::Verkoopfactuurnr, "2x", "", {}, {}},
        {"bank number as stored", Zoekcriterium::BanknrOpdrachtgever, "BE12-3456", "", {b.p60, b.p120, p121, pc103, p0}, {}},
        {"bank number without its dash", Zoekcriterium::BanknrOpdrachtgever, "BE123456", "", {}, {}},
        {"reference in any case", Zoekcriterium::ReferentieInkoopfactuur, "ref-77", "", {b.p120}, {}},
        {"nothing typed", Zoekcriterium::Bedrag, "", "0", {}, "Geef selectiecriterium op"},
        {"tolerance no number", Zoekcriterium::Bedrag, "100", "x", {}, "Geef een tolerantie op (numerisch)"},
        {"quote in the reference", Zoekcriterium::ReferentieInkoopfactuur, "x' OR '1'='1", "", {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        financial::Melding m;
        const auto rows = financial::ZoekFacturen(c, k.k, k.text, k.tolerance, 2, &m);
        if (!k.refused.isEmpty()) {
            EXPECT_FALSE(rows);
            EXPECT_EQ(m.text, k.refused);
            // Without a result there are no rows to read below.
            continue;
        }
        ASSERT_TRUE(rows);
        // Compared as sets, because the order of the rows is not part of the check.
        QSet<qint32> got, want(k.found.begin(), k.found.end());
        for (const auto& r : *rows)
            got.insert(r.doc.masterID);
        EXPECT_EQ(got, want);
        // Listed as what a bank operation pays: a purchase document negated.
        for (const auto& r : *rows) {
            // This k hides the case of the same name and tells whether the row is a sales
            // document.
            const bool k = r.doc.categorie == QLatin1String("K");
            // The purchase invoice of 121 is listed as -121, the purchase credit note of -103 as
            // 103.
            EXPECT_EQ(r.bedrag, k ? r.doc.bedrag : -r.doc.bedrag);
            EXPECT_EQ(r.doc.party.id, k ? b.klant : b.leverancier);
        }
    }
}

} // namespace banktest
