// The filing tool's three kinds from a server dossier (side databases in the data folder)
// against the published Intervat v0_9 schemas.
#include "vat/forms/tests/schema/IntervatCases.h"

namespace {

class ServerIntervatSchema : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        core::g.gstrPath = data.path();
    }
    void TearDown() override { core::resetGlobals(); }
    testsupport::TempFolder data;
};

TEST_F(ServerIntervatSchema, VatReturnFromTheWorkedDossier)
{
    testsupport::ServerDossier d(QStringLiteral("intervat_return"));
    intervattest::vatReturn(d, data.path());
}

TEST_F(ServerIntervatSchema, CustomerAndIntraListingsFromOrdinaryCustomers)
{
    testsupport::ServerDossier d(QStringLiteral("intervat_listings"));
    intervattest::listings(d, data.path());
}

TEST_F(ServerIntervatSchema, NegativeBoxAndMalformedNumberStopWithTheProgramsWords)
{
    testsupport::ServerDossier d(QStringLiteral("intervat_refusals"));
    intervattest::refusals(d, data.path());
}

// Every file that carries a VAT number gives the same number for the same typing.
TEST_F(ServerIntervatSchema, TypedVatNumbersGiveOneNumberInEveryFile)
{
    testsupport::ServerDossier d(QStringLiteral("intervat_typed"));
    intervattest::typedVatNumbers(d, data.path());
}

// Half-cent amounts from the import give one figure in the return and both listings.
TEST_F(ServerIntervatSchema, HalfCentAmountsFromTheImportGiveOneFigureEverywhere)
{
    testsupport::ServerDossier d(QStringLiteral("intervat_halfcents"));
    intervattest::halfCentsThroughTheImport(d, data.path());
}

} // namespace
