// The generator on a server dossier reads the password the program holds only in memory from
// standard input as the program reads a typed one: ';', '=' and quotes stay in the password.
#include "payments/sepa/tests/Cases.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

// Runs the generator twice on one order, first with a part of the password and then with the whole
// of it, so only the password differs between failure and success.
TEST(ServerGenerator, APasswordWithSeparatorsFromStandardInput)
{
    core::resetGlobals();
    const QString database = QStringLiteral("velora_sepa_pw");
    testsupport::ServerDossier server(database);
    qint64 o = 0;
    {
        // The order is stored and this connection closed before the process opens its own.
        db::Connection c = server.connect();
        o = sepatest::completeOrder(c);
    }
    const QString role = QStringLiteral("velora_sepa_klant");
    // Reads like connection settings itself: taken apart at ';' it would yield entries of its own
    // instead of one password.
    const QString password = QStringLiteral("x;sslmode=disable;Data Source=/elders \"'=");
    testsupport::pgPasswordRole(role, password, true);
    const QString setting = testsupport::pgRoleConnectionString(database, role);
    ASSERT_TRUE(setting.contains(role));

    QTemporaryDir data, config;
    {
        // Written out at the end of the block, before the process reads it.
        QSettings s(config.filePath(QStringLiteral("Velora/Velora.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Database/Path"), data.path());
        s.setValue(QStringLiteral("Database/SQL"), QStringLiteral("1"));
        s.setValue(QStringLiteral("Database/ConnectionSQL"), setting);
    }
    auto run = [&](const QString& typed, QString* err) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("VELORA_SEPA_CLOCK"), QStringLiteral("2026-12-17T09:30:00"));
        p.setProcessEnvironment(env);
        p.start(testsupport::programFolder() + QStringLiteral("/SEPA Credit Transfer"), {QStringLiteral("0"), QString::number(o)});
        // The line end finishes the typed password and is not part of it.
        p.write((typed + QStringLiteral("\n")).toUtf8());
        p.closeWriteChannel();
        p.waitForFinished(-1);
        *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    const QString out = data.filePath(QStringLiteral("CreditTransferWeek 51.xml"));
    QString err;
    // Comes first, so the missing file below cannot be confused with one from the run that
    // succeeds.
    EXPECT_NE(run(password.section(QLatin1Char(';'), 0, 0), &err), 0);   // the part before ';' alone is no password
    EXPECT_FALSE(QFile::exists(out));
    ASSERT_EQ(run(password, &err), 0) << err.toStdString();
    EXPECT_TRUE(QFile::exists(out));
    // There is no fixture here to reset the globals afterwards.
    core::resetGlobals();
}
