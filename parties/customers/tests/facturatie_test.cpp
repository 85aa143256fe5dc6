/*
 * Runs each shared invoicing check as its own test on a newly made file dossier, to which the
 * check connects and adds its own fixture rows.
 */
#include "facturatie_bodies.h"

#include "core/Globals.h"

namespace {

class FacturatieFile : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    // The dossier is a local of the test body, so it is destroyed before this reset.
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(FacturatieFile, SaveRoundTrip)
{
    testsupport::FileDossier d;
    factuurtest::checkSaveRoundTrip(d);
}

TEST_F(FacturatieFile, AllOrNothing)
{
    testsupport::FileDossier d;
    factuurtest::checkAllOrNothing(d);
}

TEST_F(FacturatieFile, EmptyNetPriceIsNoPrice)
{
    testsupport::FileDossier d;
    factuurtest::checkEmptyNetPrice(d);
}

TEST_F(FacturatieFile, Lookups)
{
    testsupport::FileDossier d;
    factuurtest::checkLookups(d);
}

TEST_F(FacturatieFile, DeleteOfASavedCustomer)
{
    testsupport::FileDossier d;
    factuurtest::checkDeleteOfASavedCustomer(d);
}

TEST_F(FacturatieFile, WhatTheInvoicingDataNamesWentMeanwhile)
{
    // Declared here to outlive the check, whose connection is a local and goes first.
    testsupport::FileDossier d;
    factuurtest::checkWhatTheInvoicingDataNamesWentMeanwhile(d);
}

} // namespace
