// The queries and the dialogs' reading of their fields, on a file dossier.
#include "Cases.h"

#include "reports/costcentres/Build.h"

namespace {

using namespace reports::costcentres;

// Resets the global state before and after each test, so neither an earlier test nor a failed one
// leaves its settings behind for the next.
class CostCentres : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset has to come before the year is set, or it could clear that choice again.
        core::resetGlobals();
        cctest::useYear2024();
    }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(CostCentres, ListSelections)
{
    testsupport::FileDossier d;
    cctest::listSelections(d);
}

TEST_F(CostCentres, ListTotalsCountDocumentsOnce)
{
    testsupport::FileDossier d;
    cctest::listTotalsCountDocumentsOnce(d);
}

TEST_F(CostCentres, PostCalculationSignTable)
{
    testsupport::FileDossier d;
    cctest::calcSignTable(d);
}

// The dates and months reach the query as bound values, never as text.
TEST_F(CostCentres, QueriesBindEveryValue)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    // No Books are made here: the query is only built, not run, so cost centre 7 need not exist.
    const LijstKeuze k{QDate(2024, 1, 1), QDate(2024, 12, 31), 7, Selectie::Betaald};
    const reports::SqlText q = LijstQuery(c.dialect(), k);
    EXPECT_FALSE(q.sql.contains("2024"));
    EXPECT_FALSE(q.sql.contains("CDate"));
    // The two dates and cost centre 7 make three; the selection adds no parameter.
    EXPECT_EQ(q.params.size(), 3);
    // The last argument is the length of an account number: classes 6 and 7 run from 600000 to
    // 799999 at length 6, and the upper end is filled with nines to 79999999 at length 8.
    const reports::PostingFilter f = NacalculatieFilter(cctest::months(2024, 1, 2024, 3), 6);
    EXPECT_EQ(f.vanRekeningnr, "600000");
    EXPECT_EQ(f.totRekeningnr, "799999");
    // months() leaves the cost centre at -1, all of them, yet lines without one must still stay
    // out.
    EXPECT_TRUE(f.metKostenplaats);
    EXPECT_EQ(NacalculatieFilter(cctest::months(2024, 1, 2024, 3), 8).totRekeningnr, "79999999");
}

TEST_F(CostCentres, ReadingTheDialogs)
{
    // An empty refusal marks an accepted case; expected is compared only then.
    struct ListCase { const char* van; const char* tot; int selectie; QString refusal; Selectie expected; };
    const ListCase lists[] = {
        {"01-02-2024", "29-02-2024", 2, {}, Selectie::Betaald},
        {"01-02-2024", "29-02-2024", 1, {}, Selectie::Openstaand},
        {"__-__-____", "29-02-2024", 0, "Van datum: geen geldige datum", Selectie::Geen},
        {"01-02-2024", "30-02-2024", 0, "Tot datum: geen geldige datum", Selectie::Geen},
    };
    for (const ListCase& l : lists) {
        SCOPED_TRACE(l.van);
        const auto r = LeesLijstKeuze({l.van, l.tot, 3, l.selectie});
        if (l.refusal.isEmpty()) {
            // ASSERT stops the test here, since std::get on the other alternative would throw.
            ASSERT_TRUE(std::holds_alternative<LijstKeuze>(r));
            const LijstKeuze& k = std::get<LijstKeuze>(r);
            EXPECT_EQ(k.vanDatum, QDate(2024, 2, 1));
            EXPECT_EQ(k.totDatum, QDate(2024, 2, 29));
            EXPECT_EQ(k.kostenplaatsenID, 3);
            EXPECT_EQ(k.selectie, l.expected);
        } else {
            ASSERT_TRUE(std::holds_alternative<Weigering>(r));
            EXPECT_EQ(std::get<Weigering>(r).text, l.refusal);
        }
    }

    // With alle set, kp 0 is read as -1; without it, 0 means none chosen and is refused. The cases
    // with a bad month set alle, so only the month can be refused.
    struct CalcCase { const char* van; const char* tot; bool alle; qint64 kp; QString refusal; qint64 expectedKp; };
    const CalcCase calcs[] = {
        {"02-2024", "03-2024", false, 5, {}, 5},
        {"02-2024", "03-2024", true, 0, {}, -1},
        {"02-2024", "03-2024", false, 0, "Geef eerst een kostenplaats op", 0},
        {"13-2024", "03-2024", true, 0, "Van maand: geen geldige maand", 0},
        {"02-2024", "__-____", true, 0, "Tot maand: geen geldige maand", 0},
    };
    for (const CalcCase& l : calcs) {
        // Traced by refusal, as several cases share the same first month; accepted cases leave the
        // trace empty.
        SCOPED_TRACE(l.refusal.toStdString());
        const auto r = LeesNacalculatieKeuze({l.van, l.tot, l.alle, l.kp, true, false});
        if (l.refusal.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<NacalculatieKeuze>(r));
            const NacalculatieKeuze& k = std::get<NacalculatieKeuze>(r);
            // A month is held as its first day, so 02-2024 becomes 1 February.
            EXPECT_EQ(k.vanMaand, QDate(2024, 2, 1));
            EXPECT_EQ(k.totMaand, QDate(2024, 3, 1));
            EXPECT_EQ(k.kostenplaatsenID, l.expectedKp);
            EXPECT_TRUE(k.enkelVerkoopboek);
        } else {
            ASSERT_TRUE(std::holds_alternative<Weigering>(r));
            EXPECT_EQ(std::get<Weigering>(r).text, l.refusal);
        }
    }
}

} // namespace
