#pragma once
// Shared test fixtures: private folders, the private PostgreSQL server, the template.
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A folder removed when the object goes; path() has no trailing separator.
class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// The private PostgreSQL server of this test process, started on first use on a Unix
// socket in a temporary folder (as the postgres user when running as root) and stopped
// when the process ends. Each call with a new name creates that (empty) database, with the
// citext extension. Returns a connection string "PROVIDER=PostgreSQL; Data Source=<socket dir>; ...".
QString pgConnectionString(const QString& database);
// Drops and re-creates the database; returns its connection string.
QString pgFreshDatabase(const QString& database);
// Drops and re-creates the database as a dossier made from the server script (a copy of one
// made once per process); returns its connection string.
QString pgDossierDatabase(const QString& database);
// The one role of the private server that logs in with a password ("Kantoor-2024"), and a
// connection string of it on `database` with `password` ("": none given).
QString pgLoginRole();
QString pgPasswordConnectionString(const QString& database, const QString& password);
// A connection string of `role` on `database`, no password given (as a user's setting holds it).
QString pgRoleConnectionString(const QString& database, const QString& role);
// A database name of the running test (suite and name, lower case, within the server's
// 63 characters), so tests shared by both engines each get their own server database.
QString pgTestDatabaseName();
// Drops the database when the private server has it (its idle sessions of this process first).
void pgDropDatabase(const QString& database);
// Drops the running test's own database (pgTestDatabaseName) on the private server, when it made
// one; the test main() does this once each test is over, so that the server's folder stays small.
void dropTestDatabase();
// A login role on the private server that must give `password` (scram-sha-256); every other
// role keeps logging in without one. For tests of what a connection string carries; a
// `superuser` reaches every dossier database without grants.
void pgPasswordRole(const QString& role, const QString& password, bool superuser = false);
// Stops the private servers (the test main() does this after the run; harmless when none runs).
void stopPgServer();
// A second private server, started on first use, that takes connections over TCP on 127.0.0.1
// with TLS, its certificate made for the host name "localhost": a connection string of its
// database "postgres" that names the server `host` (no SSLMODE given), and the certificate.
QString pgTlsConnectionString(const QString& host);
QString pgTlsCertificate();

// Restarts the running private server (a fast shutdown: every session of it ends), with the
// options it was started with.
void restartPgServer();

// The program folder of the build (where the template database is emitted).
QString programFolder();
// The emitted template "Omvik_Invoice_Empty.mdb" and server script, from the program folder.
QString templatePath();
QString serverScriptPath();

// The lines of the README's first here-document ("<<'EOF'" to "EOF") after the line holding
// `heading`, without their indent: the commands a test runs as the README gives them.
QString readmeHereDocument(const QString& heading);

// The published schema `relative` of the schema folder, VELORA_XSD_DIR at configure time
// (../shared/xsd beside the tree): "intervat/v0_9/NewTVA-in_v0_9.xsd".
QString xsdPath(const QString& relative);
// xmllint --noout --schema on the file; false with xmllint's words in `why` when it does not validate.
bool validatesAgainst(const QString& xsdRelative, const QString& xmlFile, QString* why);
// The running case's check of a file against a published schema: a failure with xmllint's words
// when it does not validate. A machine without the schema folder cannot check it: the case is
// marked skipped, saying where the schemas come from, and goes on with its other checks; where
// VELORA_XSD_REQUIRED is set (CI) that is a failure instead.
void expectValidAgainst(const QString& xsdRelative, const QString& xmlFile);
// A case was skipped for want of the schema folder: the test program then exits with
// kSchemasSkipped, which CTest reports as skipped.
bool schemaCasesSkipped();
constexpr int kSchemasSkipped = 77;

} // namespace testsupport
