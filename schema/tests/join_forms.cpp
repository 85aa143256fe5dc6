// The rewritten joins of the stored queries on a file dossier made from the template.
#include "schema/tests/join_forms_data.h"
#include "schema/tests/payment_reads_data.h"
#include "tests/support/TestSupport.h"

#include <QFile>

namespace {

TEST(JoinFormsSqlite, ViewsGiveTheRowsOfTheirEarlierForm)
{
    testsupport::TempFolder dir;
    const QString file = dir.file("Velora.mdb");
    ASSERT_TRUE(QFile::copy(testsupport::templatePath(), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(file));
    joinforms::insertMore(c, -1);
    joinforms::checkSameRows(c);
}

TEST(JoinFormsSqlite, PaymentsReadFromTheirDocumentsAsFromTheView)
{
    testsupport::TempFolder dir;
    const QString file = dir.file("Velora.mdb");
    ASSERT_TRUE(QFile::copy(testsupport::templatePath(), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(file));
    paymentreads::insertCases(c, -1);
    paymentreads::checkSameRows(c, paymentreads::viewCases(c.dialect()));
}

} // namespace
