/*
 * Runs the scenarios of the roads namespace against a ServerDossier on PostgreSQL, and adds one
 * test that needs a real server session to end. The scenario tests only create a dossier and pass
 * it on. The last test drives a save itself: a second thread is held at a chosen step, the main
 * thread ends its session on the server, and the resulting error text and stored rows are then
 * checked.
 */
#include "../Roads.h"
#include "../Matching.h"
#include "../Periods.h"
#include "core/posting/Faults.h"
#include "platform/ui/ErrorText.h"

#include <optional>
#include <thread>

namespace {

class ServerRoads : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(ServerRoads, EveryStepLeavesTheBooksAgreeingWithThemselves)
{
    // No two tests in this file pass the same name; a new test should keep to that.
    testsupport::ServerDossier d(QStringLiteral("roads_steps"));
    roads::postingRoads(d);
}

TEST_F(ServerRoads, APaymentWaitsForAnotherSessionAndRefuses)
{
    testsupport::ServerDossier d(QStringLiteral("roads_sessions"));
    roads::paymentWaitsForAnotherSession(d);
}

TEST_F(ServerRoads, AStatementDateMovedRechainsTheWholeJournal)
{
    testsupport::ServerDossier d(QStringLiteral("roads_dates"));
    roads::statementDateMoves(d);
}

TEST_F(ServerRoads, AnInvoiceSaveWaitsForAPaymentAndKeepsItClosed)
{
    testsupport::ServerDossier d(QStringLiteral("roads_invoice_save"));
    roads::invoiceSaveWaitsForAPayment(d);
}

TEST_F(ServerRoads, ABankStatementAndAMiscellaneousEntryNeverPayOneInvoiceTwice)
{
    testsupport::ServerDossier d(QStringLiteral("roads_two_journals"));
    roads::bankAndMiscellaneousPayOneInvoice(d);
}

TEST_F(ServerRoads, ABankChangeAndAnInvoiceSaveAtOneMomentAreBothSaved)
{
    testsupport::ServerDossier d(QStringLiteral("roads_lock_order"));
    roads::bankChangeAndInvoiceSaveBothGoThrough(d);
}

TEST_F(ServerRoads, InvoiceSavesCrossingOnTwoCustomersAreBothSaved)
{
    testsupport::ServerDossier d(QStringLiteral("roads_crossing_customers"));
    roads::invoiceSavesCrossingOnTwoCustomersBothGoThrough(d);
}

TEST_F(ServerRoads, SuspenseItemsAndGeneralAccountLinesMatchedLeaveTheBooksAgreeing)
{
    testsupport::ServerDossier d(QStringLiteral("roads_matching"));
    roads::matchingRoads(d);
}

TEST_F(ServerRoads, AYearClosedOrAMonthBlockedOnAnotherWorkstationRefusesEveryRoadAtItsSave)
{
    testsupport::ServerDossier d(QStringLiteral("roads_closed"));
    roads::closedOnAnotherWorkstation(d);
}

TEST_F(ServerRoads, AClosingOrBlockingWaitsForAPostingIntoThePeriodAndTheNextIsRefused)
{
    testsupport::ServerDossier d(QStringLiteral("roads_blocking"));
    roads::closingWaitsForAPostingIntoThePeriod(d);
}

TEST_F(ServerRoads, TwoMatchingsOfTheSameRowsAtOneMomentStoreOne)
{
    testsupport::ServerDossier d(QStringLiteral("roads_matched"));
    roads::matchedOnce(d);
}

// The server ends the session of a save on its way: nothing of it is stored, and the user
// reads that nothing was saved and that saving again is safe; ended as the save commits, that
// it may have been saved. The server's own words come after the Dutch sentence.
TEST_F(ServerRoads, AConnectionLostDuringASaveSaysWhetherSavingAgainIsSafe)
{
    testsupport::ServerDossier d(QStringLiteral("roads_lost"));
    d.activate();
    db::Connection c = d.connect();
    const roads::Books b(c);
    const engine::DossierContext ctx = b.context();
    struct Case {
        const char* step;
        QString says;
    };
    // The two steps differ in what the user can be told: before the commit a lost connection means
    // nothing was stored, while at the commit the client cannot know the outcome.
    const Case cases[] = {
        {sales::steps::Lijnen, QStringLiteral("De verbinding met de server ging verloren: er werd niets opgeslagen. Opnieuw opslaan is "
                                              "veilig zodra de server weer bereikbaar is.")},
        {engine::steps::Commit, QStringLiteral("De verbinding met de server ging verloren terwijl de gegevens werden vastgelegd: "
                                               "misschien zijn ze bewaard, misschien niet. Kijk na of ze er staan voor u opnieuw opslaat.")},
    };
    // Incremented before use, so the two cases save invoices 41 and 42.
    int nr = 40;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.step);
        std::optional<db::Error> caught;
        // Armed before the thread starts, otherwise the save could run past the step without being
        // held.
        engine::faults::arm(QString::fromLatin1(k.step), engine::faults::Action::Hold);
        // The thread writes caught and nr by reference; the main thread reads caught only after
        // join. An exception other than db::Error would leave the thread function and end the
        // whole test program.
        std::thread save([&] {
            sales::VerkoopDocument doc = b.salesInvoice(++nr, b.klantC, 96.8);
            try {
                sales::SaveDocument(ctx, doc, b.types);
            } catch (const db::Error& e) {
                caught = e;
            }
        });
        const bool held = engine::faults::waitForHold(10000);
        // EXPECT and not ASSERT until the join: an early return would destroy a joinable
        // std::thread, which calls std::terminate.
        EXPECT_TRUE(held);
        // The held save has a transaction open and no statement running, which the server reports
        // as idle in transaction. The filter spares this connection and other databases. COUNT
        // counts the sessions matched, so 1 also shows that no other transaction was left open.
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = "
                                          "current_database() AND pid <> pg_backend_pid() AND state = 'idle in transaction'"))
                      .toLong(),
                  1);
        // Lets the held save go on, now on a dead session, so it must come before the join.
        engine::faults::disarm();
        save.join();
        ASSERT_TRUE(caught.has_value());
        const QString shown = ui::userDescription(*caught);
        EXPECT_TRUE(shown.startsWith(k.says + QStringLiteral(" ("))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(caught->description() + QLatin1Char(')'))) << shown.toStdString();
        // With an empty description the endsWith check above would pass on the closing bracket
        // alone.
        EXPECT_FALSE(caught->description().isEmpty());
        // Zero holds for the commit case too: the session was ended while its transaction was
        // still open, so the server rolled it back, even though the message has to leave the
        // outcome undecided.
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster")).toLong(), 0);
        EXPECT_EQ(roads::cents(roads::saldo(c, "Klanten", b.klantC)), roads::cents(0));
    }
}

} // namespace
