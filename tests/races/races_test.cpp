/*
 * Races the rules of races::rules(), one parameterised test per rule, then checks the layout's
 * naming columns against that same list. The rule's id ties the two together: it names the race,
 * and a held reference quotes it as its raceCase. An id changed here but not in the reference that
 * quotes it fails the second test.
 */
#include "tests/races/AccountRules.h"
#include "tests/races/CodeRules.h"
#include "tests/races/JournalLineRules.h"
#include "tests/races/LockRules.h"
#include "tests/races/NumberingRules.h"
#include "tests/races/RegisterRules.h"
#include "tests/races/Rules.h"

#include "core/Globals.h"
#include "schema/HeldReferences.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Engines.h"

#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

namespace {

class Rules : public ::testing::TestWithParam<races::Rule> {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_P(Rules, HeldEveryRound)
{
    testsupport::EngineDossier d;
    db::Connection c = d.connect();
    EXPECT_EQ(testsupport::race(GetParam().make(c)), 20);
}

// The id becomes part of the test's name, so gtest needs it unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(TwoWorkstations, Rules, ::testing::ValuesIn(races::rules()),
                         [](const ::testing::TestParamInfo<races::Rule>& p) { return std::string(p.param.id); });

} // namespace

namespace {

// Every column that names a row of another table is held: by a relation of the layout, or by
// its writers, each road with its two-workstation case above.
VELORA_ONLY_ON_FILE(References, EveryNamingColumnIsARelationOrHeldByItsWriters);
TEST(References, EveryNamingColumnIsARelationOrHeldByItsWriters)
{
    const schema::Model& m = schema::dossierModel();
    QStringList cases;
    for (const races::Rule& r : races::rules())
        cases << QString::fromLatin1(r.id);
    QStringList held;
    for (const schema::HeldReference& h : schema::heldReferences()) {
        EXPECT_FALSE(h.reason.isEmpty()) << qPrintable(h.table + '.' + h.column);
        // An empty raceCase passes on its reason alone.
        if (!h.raceCase.isEmpty()) {
            EXPECT_TRUE(cases.contains(h.raceCase)) << qPrintable(h.table + '.' + h.column + " names no case " + h.raceCase);
        }
        // Lower case on both sides, since contains() below heeds case.
        held << (h.table + '.' + h.column).toLower();
    }
    QStringList naming;
    for (const schema::NamingColumn& n : schema::namingColumns(m)) {
        const QString name = (n.table + '.' + n.column).toLower();
        naming << name;
        bool related = false;
        // No break at a match: each relation on the column must lead to the table it names.
        for (const schema::Relation& r : m.relations)
            if (schema::sameName(r.foreignTable, n.table) && schema::sameName(r.foreignField, n.column)) {
                related = true;
                EXPECT_TRUE(schema::sameName(r.table, n.names)) << qPrintable(name + " names " + r.table);
            }
        // Exactly one of the two: true/true fails as held twice, false/false as held by nothing.
        EXPECT_NE(related, held.contains(name)) << qPrintable(name + (related ? " is held and a relation" : " is held by nothing"));
    }
    // The other way round: an entry whose column has left the naming columns fails here.
    for (const QString& h : held)
        EXPECT_TRUE(naming.contains(h)) << qPrintable(h + " names no row");
}

} // namespace
