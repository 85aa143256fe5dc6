#include "journals/misc/tests/FrmDiversDagboekKeuzeCases.h"

TEST(FileJournalDefinitions, MiscJournals)
{
    testsupport::FileDossier d;
    miscdefs::definitions(d);
}
