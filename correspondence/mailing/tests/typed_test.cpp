/*
 * Hands one file dossier to typedDataDoc, whose body does the checking.
 */
#include "correspondence/mailing/tests/typed_bodies.h"

TEST(MailingTyped, DataDocOnFile)
{
    testsupport::FileDossier d;
    corrtest::typedDataDoc(d);
}
