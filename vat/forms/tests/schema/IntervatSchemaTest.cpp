// The filing tool's three kinds on a file dossier against the published Intervat v0_9 schemas.
#include "vat/forms/tests/schema/IntervatCases.h"

namespace {

class IntervatSchema : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(IntervatSchema, VatReturnFromTheWorkedDossier)
{
    testsupport::FileDossier d;
    intervattest::vatReturn(d, d.path());
}

TEST_F(IntervatSchema, CustomerAndIntraListingsFromOrdinaryCustomers)
{
    testsupport::FileDossier d;
    intervattest::listings(d, d.path());
}

TEST_F(IntervatSchema, NegativeBoxAndMalformedNumberStopWithTheProgramsWords)
{
    testsupport::FileDossier d;
    intervattest::refusals(d, d.path());
}

// Every file that carries a VAT number gives the same number for the same typing.
TEST_F(IntervatSchema, TypedVatNumbersGiveOneNumberInEveryFile)
{
    testsupport::FileDossier d;
    intervattest::typedVatNumbers(d, d.path());
}

// Half-cent amounts from the import give one figure in the return and both listings.
TEST_F(IntervatSchema, HalfCentAmountsFromTheImportGiveOneFigureEverywhere)
{
    testsupport::FileDossier d;
    intervattest::halfCentsThroughTheImport(d, d.path());
}

} // namespace
