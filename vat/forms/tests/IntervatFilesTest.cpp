// The filing tool's three kinds from a file dossier, read back: the return's grids, the
// listings' rows, counts and control sums, every VAT number as typed, without the schemas.
#define INTERVAT_CASES_WITHOUT_SCHEMA
#include "vat/forms/tests/schema/IntervatCases.h"
#include "tests/support/Engines.h"

VELORA_ON_BOTH_ENGINES();

namespace {

class IntervatFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        if (testsupport::onServer())
            core::g.gstrPath = data.path();
    }
    void TearDown() override { core::resetGlobals(); }
    testsupport::TempFolder data;
    std::unique_ptr<testsupport::Dossier> dossier(const char* name)
    {
        if (testsupport::onServer())
            return std::make_unique<testsupport::ServerDossier>(QString::fromLatin1(name));
        return std::make_unique<testsupport::FileDossier>();
    }
    QString folder(const std::unique_ptr<testsupport::Dossier>& d) const
    {
        return testsupport::onServer() ? data.path() : static_cast<testsupport::FileDossier&>(*d).path();
    }
};

TEST_F(IntervatFiles, VatReturnCarriesTheComputedBoxes)
{
    auto d = dossier("intervat_files_return");
    intervattest::vatReturn(*d, folder(d));
}

TEST_F(IntervatFiles, ListingsCarryTheirRowsAndSums)
{
    auto d = dossier("intervat_files_listings");
    intervattest::listings(*d, folder(d));
}

TEST_F(IntervatFiles, TypedVatNumbersAndAmountsUnderTheCent)
{
    auto d = dossier("intervat_files_typed");
    intervattest::typedVatNumbers(*d, folder(d));
}

} // namespace
