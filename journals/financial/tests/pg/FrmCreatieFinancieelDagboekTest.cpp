/*
 * Runs the shared findefs cases against a server dossier. Each test opens its own ServerDossier
 * under the same name and passes it to one case function, so the checks are not written here.
 */
#include "journals/financial/tests/FrmCreatieFinancieelDagboekCases.h"

TEST(ServerJournalDefinitions, BankJournals)
{
    testsupport::ServerDossier d(QStringLiteral("velora_test_findefs"));
    findefs::definitions(d);
}

TEST(ServerJournalDefinitions, BankNumberField)
{
    testsupport::ServerDossier d(QStringLiteral("velora_test_findefs"));
    findefs::bankNumberField(d);
}

TEST(ServerJournalDefinitions, BicField)
{
    testsupport::ServerDossier d(QStringLiteral("velora_test_findefs"));
    findefs::bicField(d);
}

TEST(ServerJournalDefinitions, BankCodesSwappedInOneSaveAreStored)
{
    testsupport::ServerDossier d(QStringLiteral("velora_test_findefs"));
    findefs::codesSwappedInOneSave(d);
}
