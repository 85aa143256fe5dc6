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
    c.execute(QStringLiteral("UPDATE Leveranciers SET Banknr = 'BE12-3456' WHERE LeveranciersID = ?"), {b.leverancier});
    c.execute(QStringLiteral("UPDATE InkoopboekMaster SET Info = 'Ref-77' WHERE InkoopboekMasterID = ?"), {b.p120});
    c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Openstaand = 0 WHERE VerkoopboekMasterID = ?"), {b.c50});
    using financial::Zoekcriterium;
    struct Case {
        const char* name;
        Zoekcriterium k;
        QString text, tolerance;
        QVector<qint32> found;          // MasterIDs, in any order
        QString refused;
    };
    const Case cases[] = {
        {"exact sales amount", Zoekcriterium::Bedrag, "200", "0", {b.f200}, {}},
        {"within 5 percent", Zoekcriterium::Bedrag, "105", "5", {b.f100}, {}},
        {"purchase by negative amount", Zoekcriterium::Bedrag, "-118", "2", {b.p120}, {}},
        {"a paid document is never listed", Zoekcriterium::Bedrag, "-50", "0", {}, {}},
        {"sales number", Zoekcriterium::Verkoopfactuurnr, "2", "", {b.f200}, {}},
        {"purchase number", Zoekcriterium::Inkoopfactuurnr, "1", "", {b.p60}, {}},
        {"number that is no number", Zoekcriterium::Verkoopfactuurnr, "2x", "", {}, {}},
        {"bank number as stored", Zoekcriterium::BanknrOpdrachtgever, "BE12-3456", "", {b.p60, b.p120}, {}},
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
            continue;
        }
        ASSERT_TRUE(rows);
        QSet<qint32> got, want(k.found.begin(), k.found.end());
        for (const auto& r : *rows)
            got.insert(r.doc.masterID);
        EXPECT_EQ(got, want);
        for (const auto& r : *rows)
            if (r.doc.categorie == QLatin1String("L")) {
                EXPECT_LT(r.bedrag, 0);         // listed as the payment of a bank operation
                EXPECT_EQ(r.doc.party.id, b.leverancier);
            }
    }
}

} // namespace banktest
