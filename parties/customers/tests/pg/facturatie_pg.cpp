/*
 * Runs the shared invoicing checks of `factuurtest` against a server dossier. Each test makes a
 * dossier under a name of its own and passes it to one check, which holds all the assertions.
 */
#include "../facturatie_bodies.h"

#include "core/Globals.h"

namespace {

// Globals are reset on both sides of a test, so it neither starts from values left by an earlier
// one nor leaves its own behind.
class FacturatieServer : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(FacturatieServer, SaveRoundTrip)
{
    // A local of the test body, so the dossier is destroyed before TearDown resets the globals.
    testsupport::ServerDossier d(QStringLiteral("facturatie_save"));
    factuurtest::checkSaveRoundTrip(d);
}

TEST_F(FacturatieServer, AllOrNothing)
{
    testsupport::ServerDossier d(QStringLiteral("facturatie_faults"));
    factuurtest::checkAllOrNothing(d);
}

TEST_F(FacturatieServer, EmptyNetPriceIsNoPrice)
{
    testsupport::ServerDossier d(QStringLiteral("facturatie_empty_price"));
    factuurtest::checkEmptyNetPrice(d);
}

TEST_F(FacturatieServer, Lookups)
{
    testsupport::ServerDossier d(QStringLiteral("facturatie_lookups"));
    factuurtest::checkLookups(d);
}

TEST_F(FacturatieServer, DeleteOfASavedCustomer)
{
    testsupport::ServerDossier d(QStringLiteral("facturatie_delete"));
    factuurtest::checkDeleteOfASavedCustomer(d);
}

TEST_F(FacturatieServer, WhatTheInvoicingDataNamesWentMeanwhile)
{
    testsupport::ServerDossier d(QStringLiteral("facturatie_meanwhile"));
    factuurtest::checkWhatTheInvoicingDataNamesWentMeanwhile(d);
}

} // namespace
