/*
 * Runs the shared receipts and template cases on a server dossier. The fixture holds nothing but
 * that dossier, and each test passes it to one case function, so steps and expectations are read
 * and changed in the two included headers.
 */
#include "journals/receipts/tests/Cases.h"
#include "journals/receipts/tests/TemplateCases.h"

namespace {

class ServerReceipts : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so every case constructs this member
    // afresh, under the same database name.
    testsupport::ServerDossier dossier{QStringLiteral("velora_test_receipts")};
};

TEST_F(ServerReceipts, PostsADay) { receiptstest::postsADay(dossier); }
TEST_F(ServerReceipts, ChangesADay) { receiptstest::changesADay(dossier); }
TEST_F(ServerReceipts, Refusals) { receiptstest::refusals(dossier); }
TEST_F(ServerReceipts, AYearOrMonthClosedOnAnotherWorkstationRefusesTheSave) { receiptstest::closedOnAnotherWorkstation(dossier); }
TEST_F(ServerReceipts, FaultsLeaveNothing) { receiptstest::faultsLeaveNothing(dossier); }
TEST_F(ServerReceipts, Matching) { receiptstest::matching(dossier); }
TEST_F(ServerReceipts, SplitsADay) { receiptstest::splitsADay(dossier); }
TEST_F(ServerReceipts, TheDailyCustomer) { receiptstest::theDailyCustomer(dossier); }
TEST_F(ServerReceipts, CentralisedDays) { receiptstest::centralisedDays(dossier); }
TEST_F(ServerReceipts, TemplateFields) { templatetest::fields(dossier); }
TEST_F(ServerReceipts, TemplateSaveAndDelete) { templatetest::saveAndDelete(dossier); }

} // namespace
