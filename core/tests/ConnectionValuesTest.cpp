// Values inside connection strings: a folder name or a typed password holding ';', '=',
// quotes or blanks is one value, never a clause of its own.
#include "core/Connections.h"
#include "core/DossierDatabase.h"
#include "core/FrmPaswoord.h"
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "platform/db/Connection.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Names a folder may have that the connection string must not read as clauses.
const QStringList kNames = {
    QStringLiteral("a;b"),
    QStringLiteral("a=b"),
    QStringLiteral("o'Brien"),
    QStringLiteral("zeg \"hoi\""),
    QStringLiteral(" met spaties "),
    QStringLiteral("x;Mode=Read"),
    QStringLiteral("x;PROVIDER=PostgreSQL;Data Source=elders"),
    QStringLiteral("=;\"';"),
};

// The text lands in exactly this file: it is in its bytes (SQLite keeps text as written).
bool holds(const QString& file, const QByteArray& marker)
{
    // A file that cannot be opened counts as not holding the marker, so a missing file fails the
    // test instead of passing unseen.
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(marker);
}

// The network user and the program folder are process-wide overrides, so they are set for each
// test and taken back after it, next to the reset of the globals.
class ConnectionValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        core::OverrideNetworkUser(QStringLiteral("tester"), QStringLiteral("testhost"));
        core::SetProgramFolder(testsupport::programFolder());   // the template a new data folder gets
    }
    void TearDown() override
    {
        core::SetProgramFolder({});
        core::ClearNetworkUserOverride();
        core::resetGlobals();
    }
    // GoogleTest builds a new fixture object for each test, so every test works under its own root
    // folder.
    testsupport::TempFolder root_;
};


TEST_F(ConnectionValues, AFolderNameOpensExactlyTheFileItNames)
{
    const QString s = core::PathSep();
    int n = 0;
    for (const QString& name : kNames) {
        // Each name is tried in two roles: as the data folder that holds the dossier itself, and
        // as a dossier folder below a data folder.
        for (const bool asDossierFolder : {false, true}) {
            SCOPED_TRACE((name + (asDossierFolder ? QStringLiteral(" as dossier folder") : QStringLiteral(" as data folder")))
                             .toStdString());
            // In the second role the data folder gets a plain numbered name, so that only the
            // dossier part holds the awkward characters.
            const QString data = root_.path() + s + (asDossierFolder ? QStringLiteral("data%1").arg(++n) : name);
            const QString dossier = asDossierFolder ? data + s + name : data;
            ASSERT_TRUE(QDir().mkpath(dossier));
            testsupport::copyTemplate(dossier + s + QStringLiteral("Velora.mdb"));
            // With both flags off, the strings are built for SQLite files and not for a server.
            core::g.gblnSQL = core::g.gblnSQLMain = false;
            core::g.gstrPath = data;
            // The dossier part begins with the separator and is empty when the dossier lies in the
            // data folder itself.
            core::g.gstrDossierMap = asDossierFolder ? s + name : QString();
            core::SetConnectionStrings(false);

            const auto cs = db::ConnectionString::parse(core::g.gstrConnection);
            // The folder "x;PROVIDER=PostgreSQL;Data Source=elders" would change both the provider
            // and the file if its semicolons split the value.
            EXPECT_EQ(cs.provider, db::Provider::SQLite);
            EXPECT_EQ(cs.value(QStringLiteral("Data Source")), dossier + s + QStringLiteral("Velora.mdb"));
            // A folder called "x;Mode=Read" must not bring a Mode clause into being.
            EXPECT_TRUE(cs.value(QStringLiteral("Mode")).isEmpty());
            // The main, VAT listing and temporary databases belong to the data folder, while the
            // Intrastat file lies beside the dossier. In the first role the two folders are the
            // same, so only the second role tells them apart.
            EXPECT_EQ(core::FileOfConnection(core::g.gstrConnectionMain), data + s + QStringLiteral("Velora.mdb"));
            EXPECT_EQ(core::FileOfConnection(core::g.gstrConnectionIntrastat), dossier + s + QStringLiteral("Intrastat.mdb"));
            EXPECT_EQ(core::FileOfConnection(core::g.gstrConnectionBTWlisting), data + s + QStringLiteral("BTWlisting.mdb"));
            EXPECT_EQ(core::FileOfConnection(core::g.gstrConnectionTemp), data + s + QStringLiteral("Omvik_Temporary.mdb"));

            // Opened for writing, on that file and no other.
            const QByteArray marker = QStringLiteral("Merk %1 %2").arg(n).arg(asDossierFolder).toUtf8();
            {
                // The connection lives in its own block and is gone before the bytes of the file
                // are read.
                db::Connection c = core::OpenDossier();
                EXPECT_EQ(c.provider(), db::Provider::SQLite);
                c.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = ?"), {db::Value(QString::fromUtf8(marker))});
            }
            EXPECT_TRUE(holds(dossier + s + QStringLiteral("Velora.mdb"), marker));
        }
    }
}

TEST_F(ConnectionValues, ATypedServerPasswordIsOneValue)
{
    // Each text would do damage if pasted in bare: add a clause, replace the server, lose its
    // outer blanks or leave a quote open.
    const QStringList passwords = {
        QStringLiteral("x;sslmode=disable"), QStringLiteral("x;Data Source=elders"), QStringLiteral("a=b"),
        QStringLiteral("it's"), QStringLiteral("zeg \"hoi\""), QStringLiteral(" spaties rond "),
        QStringLiteral(";"), QStringLiteral("\""), QStringLiteral("''"), QStringLiteral("x; Integrated Security=SSPI"),
    };
    // The bases differ in what the password has to fit into: no password clause, an empty PWD with
    // blanks around the equals signs elsewhere, an old one under the key Password, and no closing
    // semicolon.
    const QStringList bases = {
        QStringLiteral("PROVIDER=PostgreSQL; Data Source=/sock; Port=5432; Initial Catalog=velora; User ID=me;"),
        QStringLiteral("PROVIDER = PostgreSQL; Data Source = /sock; PWD=; Port=5432; Initial Catalog=velora; User ID=me;"),
        QStringLiteral("PROVIDER=PostgreSQL; Data Source=/sock; Port=5432; Initial Catalog=velora; User ID=me; Password = oud ;"),
        QStringLiteral("PROVIDER=PostgreSQL; Data Source=/sock; Port=5432; Initial Catalog=velora; User ID=me"),
    };
    for (const QString& base : bases) {
        for (const QString& pw : passwords) {
            SCOPED_TRACE((base + QStringLiteral(" <- ") + pw).toStdString());
            QString cs = base;
            // The password travels through this global; SetConnectionPassword takes only the
            // string, which it rewrites in place.
            core::g.gstrPaswoordSQL = pw;
            core::SetConnectionPassword(cs);
            const auto parsed = db::ConnectionString::parse(cs);
            EXPECT_EQ(parsed.provider, db::Provider::PostgreSQL);
            // The other clauses must survive unchanged. With "x;Data Source=elders" as password, a
            // bare paste would put a second Data Source in the string.
            EXPECT_EQ(parsed.value(QStringLiteral("Data Source")), QStringLiteral("/sock"));
            EXPECT_EQ(parsed.value(QStringLiteral("Port")), QStringLiteral("5432"));
            EXPECT_EQ(parsed.value(QStringLiteral("Initial Catalog")), QStringLiteral("velora"));
            EXPECT_EQ(parsed.value(QStringLiteral("User ID")), QStringLiteral("me"));
            EXPECT_TRUE(parsed.value(QStringLiteral("SSLMODE")).isEmpty());
            EXPECT_EQ(parsed.value(QStringLiteral("PWD")), pw);
            EXPECT_EQ(core::GetConnectionPassword(cs), pw);
            // "x; Integrated Security=SSPI" is a password as well and must not switch on login
            // without one.
            EXPECT_FALSE(core::g.gblnIntegratedSecurity);
            // Typed again, it takes the place of the first.
            core::g.gstrPaswoordSQL = QStringLiteral("tweede");
            core::SetConnectionPassword(cs);
            EXPECT_EQ(core::GetConnectionPassword(cs), QStringLiteral("tweede"));
            EXPECT_EQ(db::ConnectionString::parse(cs).value(QStringLiteral("Data Source")), QStringLiteral("/sock"));
            // Both spellings of the key are counted, since an old Password clause left next to a
            // new PWD would make two. One clause after two calls shows that the value is replaced
            // and not appended.
            int clauses = 0;
            for (const db::ConnectionClause& c : db::splitConnectionString(cs))
                clauses += c.key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0
                    || c.key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0;
            EXPECT_EQ(clauses, 1);
        }
    }
}

TEST_F(ConnectionValues, AStoredQuotedPasswordIsReadWholeAndAskedNoMore)
{
    testsupport::TempFolder store;
    // The folder in use is remembered, because the store folder is a process-wide setting that has
    // to be put back at the end.
    const QString previous = QFileInfo(settings::storeFile()).path();
    settings::setStoreFolder(store.path());
    settings::saveSetting(QStringLiteral("Database"), QStringLiteral("SQL"), QStringLiteral("1"));
    // Inside double quotes a doubled quote stands for one, so the stored value reads as a;b="c",
    // with its semicolon and equals sign intact.
    settings::saveSetting(QStringLiteral("Database"), QStringLiteral("ConnectionSQL"),
                          QStringLiteral("PROVIDER=PostgreSQL; Data Source=/nonexistent-velora; PWD=\"a;b=\"\"c\"\"\";"));
    {
        ui::ScriptedScope s;                      // no "Login SQL": the password is there
        core::ReadSettings();
    }
    EXPECT_EQ(core::g.gstrPaswoordSQL, QStringLiteral("a;b=\"c\""));
    EXPECT_EQ(db::ConnectionString::parse(core::g.gstrConnection).value(QStringLiteral("Data Source")),
              QStringLiteral("/nonexistent-velora"));
    // The checks above use EXPECT, which does not leave the test, so the old folder is restored
    // even when one of them fails.
    settings::setStoreFolder(previous);
}

TEST(ConnectionClauses, ValuesWrittenByConnectionValueReadBackAsThemselves)
{
    // Covers the empty text, both kinds of quote at the start, in the middle and at the end, and
    // outer blanks, each of which has to be quoted or kept as it is.
    const QStringList values = {QString(), QStringLiteral("plain"), QStringLiteral("a;b"), QStringLiteral("a=b"),
                                QStringLiteral("\"begins"), QStringLiteral("ends\""), QStringLiteral("it's"),
                                QStringLiteral(" blank "), QStringLiteral("\"\""), QStringLiteral("'x';\"y\"")};
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        // The value stands between two plain clauses: a leak to the right would change the number
        // of clauses or the value of B.
        const QString text = QStringLiteral("A=1; Key=") + db::connectionValue(v) + QStringLiteral("; B=2;");
        const QVector<db::ConnectionClause> c = db::splitConnectionString(text);
        ASSERT_EQ(c.size(), 3);
        EXPECT_EQ(c[1].key, QStringLiteral("Key"));
        EXPECT_EQ(c[1].value, v);
        // valueBegin and valueEnd mark the value as written, quotes included, with valueEnd just
        // past it. A caller can thus replace the value without touching the rest of the string.
        EXPECT_EQ(text.mid(c[1].valueBegin, c[1].valueEnd - c[1].valueBegin), c[1].raw);
        EXPECT_EQ(c[2].key, QStringLiteral("B"));
        EXPECT_EQ(c[2].value, QStringLiteral("2"));
    }
    // Text after a closing quote is not part of the value; an unclosed quote is plain text.
    auto c = db::splitConnectionString(QStringLiteral("K=\"a;b\" c; L='x"));
    // The first value ends at its closing quote, so the semicolon inside stays and the c after it
    // is left out. The second keeps its opening quote, as no other one follows.
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0].value, QStringLiteral("a;b"));
    EXPECT_EQ(c[1].value, QStringLiteral("'x"));
}

} // namespace
