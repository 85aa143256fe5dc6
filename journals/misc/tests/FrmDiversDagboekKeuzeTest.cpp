/*
 * Runs the shared journal definition cases, each on a file dossier of its own, because three of
 * them add DD5 and a code already stored is refused.
 */
#include "journals/misc/tests/FrmDiversDagboekKeuzeCases.h"

TEST(FileJournalDefinitions, MiscJournals)
{
    testsupport::FileDossier d;
    miscdefs::definitions(d);
}

TEST(FileJournalDefinitions, MiscJournalCodesOutsideTheList)
{
    testsupport::FileDossier d;
    miscdefs::codesOutsideTheList(d);
}

TEST(FileJournalDefinitions, NoTwoJournalsOfOneCodeInOneSave)
{
    testsupport::FileDossier d;
    miscdefs::oneCodeOverTheWholeSave(d);
}

TEST(FileJournalDefinitions, CodesTradedInOneSaveAreStored)
{
    testsupport::FileDossier d;
    miscdefs::codesTradedInOneSave(d);
}
