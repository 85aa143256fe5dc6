// The filing tool's three kinds from a file dossier, read back: the return's grids, the
// listings' rows, counts and control sums, every VAT number as typed, without the schemas.
#define INTERVAT_CASES_WITHOUT_SCHEMA
#include "vat/forms/tests/schema/IntervatCases.h"

namespace {

class IntervatFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
#ifdef VELORA_SERVER_DOSSIER
        core::g.gstrPath = data.path();
#endif
    }
    void TearDown() override { core::resetGlobals(); }
#ifdef VELORA_SERVER_DOSSIER
    testsupport::TempFolder data;
    testsupport::ServerDossier dossier(const char* name) { return testsupport::ServerDossier(QString::fromLatin1(name)); }
    QString folder(testsupport::ServerDossier&) const { return data.path(); }
#else
    testsupport::FileDossier dossier(const char*) { return testsupport::FileDossier(); }
    QString folder(testsupport::FileDossier& d) const { return d.path(); }
#endif
};

TEST_F(IntervatFiles, VatReturnCarriesTheComputedBoxes)
{
    auto d = dossier("intervat_files_return");
    intervattest::vatReturn(d, folder(d));
}

TEST_F(IntervatFiles, ListingsCarryTheirRowsAndSums)
{
    auto d = dossier("intervat_files_listings");
    intervattest::listings(d, folder(d));
}

TEST_F(IntervatFiles, TypedVatNumbersAndAmountsUnderTheCent)
{
    auto d = dossier("intervat_files_typed");
    intervattest::typedVatNumbers(d, folder(d));
}

} // namespace
