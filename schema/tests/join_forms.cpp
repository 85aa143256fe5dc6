// The rewritten joins of the stored queries on a file dossier made from the template.
#include "schema/tests/join_forms_data.h"
#include "schema/tests/payment_reads_data.h"
#include "tests/support/TestSupport.h"

#include <QFile>

namespace {

// A copy of the template in `dir`.
db::Connection templateCopy(testsupport::TempFolder& dir)
{
    const QString file = dir.file("Velora.mdb");
    EXPECT_TRUE(QFile::copy(testsupport::templatePath(), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    return db::Connection(QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(file));
}

TEST(JoinFormsSqlite, ViewsGiveTheRowsOfTheirEarlierForm)
{
    testsupport::TempFolder dir;
    db::Connection c = templateCopy(dir);
    joinforms::insertMore(c, -1);
    joinforms::checkSameRows(c);
}

TEST(JoinFormsSqlite, PaymentsReadFromTheirDocumentsAsFromTheView)
{
    testsupport::TempFolder dir;
    db::Connection c = templateCopy(dir);
    paymentreads::insertCases(c, -1);
    paymentreads::checkSameRows(c, paymentreads::viewCases(c.dialect()));
}

} // namespace
