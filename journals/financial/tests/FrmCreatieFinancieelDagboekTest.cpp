/*
 * Runs the shared journal definition cases on file dossiers. Each test builds its own, because the
 * cases count journals and expect to open on an empty list.
 */
#include "journals/financial/tests/FrmCreatieFinancieelDagboekCases.h"

TEST(FileJournalDefinitions, BankJournals)
{
    testsupport::FileDossier d;
    findefs::definitions(d);
}

TEST(FileJournalDefinitions, BankNumberField)
{
    testsupport::FileDossier d;
    findefs::bankNumberField(d);
}

TEST(FileJournalDefinitions, BicField)
{
    testsupport::FileDossier d;
    findefs::bicField(d);
}

TEST(FileJournalDefinitions, BankCodesSwappedInOneSaveAreStored)
{
    testsupport::FileDossier d;
    findefs::codesSwappedInOneSave(d);
}
