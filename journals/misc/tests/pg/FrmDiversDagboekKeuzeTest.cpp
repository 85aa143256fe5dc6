/*
 * Runs the shared miscellaneous-journal definition cases on a server dossier. Each test opens its
 * own ServerDossier, under one common name, and passes it to a single miscdefs function, so the
 * steps and checks live there.
 */
#include "journals/misc/tests/FrmDiversDagboekKeuzeCases.h"

TEST(ServerJournalDefinitions, MiscJournals)
{
    testsupport::ServerDossier d(QStringLiteral("velora_test_miscdefs"));
    miscdefs::definitions(d);
}

TEST(ServerJournalDefinitions, MiscJournalCodesOutsideTheList)
{
    testsupport::ServerDossier d(QStringLiteral("velora_test_miscdefs"));
    miscdefs::codesOutsideTheList(d);
}

TEST(ServerJournalDefinitions, NoTwoJournalsOfOneCodeInOneSave)
{
    testsupport::ServerDossier d(QStringLiteral("velora_test_miscdefs"));
    miscdefs::oneCodeOverTheWholeSave(d);
}

TEST(ServerJournalDefinitions, CodesTradedInOneSaveAreStored)
{
    testsupport::ServerDossier d(QStringLiteral("velora_test_miscdefs"));
    miscdefs::codesTradedInOneSave(d);
}
