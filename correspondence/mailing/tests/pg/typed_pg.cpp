/*
 * Runs the shared typed-text merge body against a ServerDossier opened under its own name.
 */
#include "correspondence/mailing/tests/typed_bodies.h"

TEST(MailingTyped, DataDocOnServer)
{
    testsupport::ServerDossier d(QStringLiteral("corresp_mail_typed"));
    corrtest::typedDataDoc(d);
}
