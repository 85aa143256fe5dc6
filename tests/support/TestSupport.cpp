/*
 * Gives tests their temporary folders, the paths of the program's files, schema checks of written
 * XML, and PostgreSQL databases. The pg functions share one private server that starts at the
 * first call of `ensure`, and a second one with TLS serves only the pgTls functions. A starting
 * server copies a ready cluster kept in the temporary folder, or makes that cluster first, and a
 * dossier database is then a copy of the layout database inside it. The set `created` tells the pg
 * functions which databases they can reuse or drop. `stopPgServer` ends both servers, and a
 * detached watcher does so when the process dies first.
 */
#include "tests/support/TestSupport.h"

#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <linux/magic.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace testsupport {

static QString tempTemplate(const QString& name)
{
    // Unix socket paths are short: keep the folder near the root when TMPDIR is long.
    QString base = QDir::tempPath();
    // The server puts its socket file in this folder, and Linux allows only 107 bytes for a
    // socket's whole path. A base of 40 characters is kept, one of 41 becomes "/tmp", as in
    // "/tmp/velora-pg-XXXXXX".
    if (base.size() > 40)
        base = QStringLiteral("/tmp");
    return base + QLatin1Char('/') + name + QStringLiteral("-XXXXXX");
}

// A test's own folders lie in memory where the machine has room there: a file dossier commits
// with synchronous writes, and on a disk those waits are most of an upgrade's or a save's time.
// A TMPDIR of the user's own still wins; the server's folder stays on disk (fsync is off there).
static QString folderTemplate()
{
    // Worked out once per process, so a TMPDIR set after the first folder was made no longer
    // counts here. An empty result means: use `tempTemplate`.
    static const QString base = [] {
        constexpr const char* memory = "/dev/shm";
        struct statfs fs {};
        // The order matters: `fs` holds nothing useful until `statfs` has succeeded. The limit is
        // 2 GiB of space free to ordinary users, so with blocks of 4096 bytes at least 524288 must
        // be free. Both factors are widened before they are multiplied.
        if (!qEnvironmentVariableIsEmpty("TMPDIR") || statfs(memory, &fs) != 0 || fs.f_type != TMPFS_MAGIC
            || access(memory, W_OK | X_OK) != 0 || quint64(fs.f_bavail) * quint64(fs.f_bsize) < (quint64(2) << 30))
            return QString();
        return QString::fromLatin1(memory);
    }();
    const QString name = QStringLiteral("velora-test");
    return base.isEmpty() ? tempTemplate(name) : base + QLatin1Char('/') + name + QStringLiteral("-XXXXXX");
}

TempFolder::TempFolder() : dir_(folderTemplate())
{
    // QTemporaryDir reports a failure only through `isValid`, so it is turned into an exception
    // before a test can build paths on a folder that is not there.
    if (!dir_.isValid())
        throw db::Error(db::err::Generic, QStringLiteral("No temporary folder: %1").arg(dir_.errorString()));
}

// VELORA_BIN_DIR wins when it is not empty. Otherwise a test program in /b/tests looks in /b/bin,
// which needs the application object to exist already.
QString programFolder()
{
    const QString env = qEnvironmentVariable("VELORA_BIN_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
}

QString templatePath() { return programFolder() + QStringLiteral("/Omvik_Invoice_Empty.mdb"); }
QString serverScriptPath() { return programFolder() + QStringLiteral("/velora_server.sql"); }

// Returns the body of the first here-document at or after the first line that contains `heading`.
// Each search goes on from where the one before it stopped, so the order heading, opening line,
// EOF is required.
QString readmeHereDocument(const QString& heading)
{
    QFile f(QStringLiteral(VELORA_README));
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(db::err::Generic, QStringLiteral("no README at ") + f.fileName());
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    int i = 0;
    while (i < lines.size() && !lines[i].contains(heading))
        ++i;
    while (i < lines.size() && !lines[i].trimmed().endsWith(QLatin1String("<<'EOF'")))
        ++i;
    QStringList out;
    // The first `++i` steps over the opening line. One indent of four spaces is taken off, so a
    // line indented by eight keeps four. When the heading or the opening line was not found, `i`
    // is already past the end and nothing is collected.
    for (++i; i < lines.size() && lines[i].trimmed() != QLatin1String("EOF"); ++i)
        out << (lines[i].startsWith(QLatin1String("    ")) ? lines[i].mid(4) : lines[i]);
    // One check covers a missing heading, a missing opening line and a here-document without its
    // EOF line, because each of them leaves `i` at or past the end.
    if (i >= lines.size())
        throw db::Error(db::err::Generic, QStringLiteral("no here-document after ") + heading);
    return out.join(QLatin1Char('\n'));
}

QString xsdPath(const QString& relative) { return QDir::cleanPath(QStringLiteral(VELORA_XSD_DIR) + QLatin1Char('/') + relative); }

// `why` must point to a string: it gets the reason on failure, and whatever xmllint wrote to its
// error output when the check ran to its end.
bool validatesAgainst(const QString& xsdRelative, const QString& xmlFile, QString* why)
{
    const QString xsd = xsdPath(xsdRelative);
    if (!QFileInfo::exists(xsd)) {
        *why = QStringLiteral("schema %1 ontbreekt").arg(xsd);
        return false;
    }
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, xmlFile});
    // Also false when xmllint could not be started, so a machine without the tool ends here with
    // the process error as the reason.
    if (!p.waitForFinished(120000)) {
        *why = QStringLiteral("xmllint: ") + p.errorString();
        return false;
    }
    *why = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

namespace {

// One flag for the whole process, set by the first case that had no schemas and not cleared again.
// `main` reads it after the run to give an otherwise good run an exit code of its own.
bool& schemaSkips()
{
    static bool skipped = false;
    return skipped;
}

} // namespace

void expectValidAgainst(const QString& xsdRelative, const QString& xmlFile)
{
    const QString folder = QStringLiteral(VELORA_XSD_DIR);
    if (!QFileInfo(folder).isDir()) {
        const std::string why = QStringLiteral(
            "The published schemas are not in %1, so %2 cannot be checked against %3. They are the ISO 20022 "
            "pain.001 schemas (iso20022.org) and the Intervat v0_9 schemas of the Belgian FPS Finance, as "
            "ISO20022/pain/001/001/ and intervat/v0_9/; name their folder with cmake -DVELORA_XSD_DIR=<folder>.")
            .arg(folder, QFileInfo(xmlFile).fileName(), xsdRelative).toStdString();
        // With this variable set to anything but an empty text, missing schemas fail the test
        // instead of skipping it.
        if (!qEnvironmentVariableIsEmpty("VELORA_XSD_REQUIRED")) {
            ADD_FAILURE() << why;
            return;
        }
        schemaSkips() = true;
        // GTEST_SKIP holds a `return`, which here leaves only the lambda. The test is marked as
        // skipped, but its body goes on after the call to this function.
        [&] { GTEST_SKIP() << why; }();
        return;
    }
    QString why;
    EXPECT_TRUE(validatesAgainst(xsdRelative, xmlFile, &why)) << xmlFile.toStdString() << ": " << why.toStdString();
}

bool schemaCasesSkipped() { return schemaSkips(); }

namespace {

class PgServer;
// Declared ahead because `makeLayout` calls both from inside the class.
void createDatabase(const PgServer& s, const QString& database);
void dropDatabase(PgServer& s, const QString& database);

// One private server with its own folder for socket, log and data. It is idle until `ensure`, then
// either running or failed, and `start` sets the paths, port and user that the other methods build
// on.
class PgServer {
public:
    explicit PgServer(bool tls = false) : tls_(tls) {}
    ~PgServer() { stop(); }

    void ensure()
    {
        if (running_)
            return;
        // A failed start is not tried again: each later caller gets the first failure's text at
        // once instead of waiting through another attempt.
        if (failed_)
            throw db::Error(db::err::ConnectionFailed, failure_);
        try {
            start();
        } catch (const db::Error& e) {
            failed_ = true;
            failure_ = e.description();
            throw;
        }
    }

    void stop()
    {
        if (!running_)
            return;
        // Cleared before the server is told to stop, so a second call, such as the destructor's
        // after `stopPgServer`, finds nothing to do.
        running_ = false;
        try {
            // Errors are dropped because the destructor comes through here too, and an exception
            // leaving a destructor ends the program.
            pgCtl(data_, QString(), QStringLiteral("stop"));
        } catch (...) {
        }
        // Only after the stop: the server's data, socket and log lie in this folder, and resetting
        // the pointer deletes it.
        dir_.reset();
    }

    // Over TCP to 127.0.0.1 under the name `host` (a server with TLS only).
    QString tcpConnectionString(const QString& database, const QString& host) const
    {
        // The certificate names only localhost, so `host` decides whether a client that compares
        // names accepts the server.
        return QStringLiteral("PROVIDER=PostgreSQL; Data Source=%1; Port=%2; Initial Catalog=%3; User ID=postgres;")
            .arg(host)
            .arg(port_)
            .arg(database);
    }
    QString certificate() const { return dir_->path() + QStringLiteral("/server.crt"); }

    void restart()
    {
        if (!running_)
            return;
        // Sessions this process keeps idle would be handed out dead.
        db::Connection::closeIdle();
        // The databases outlive a restart, and folder and port stay the same, so `created` and
        // connection strings given out earlier still hold.
        pgCtl(data_, QString(), QStringLiteral("restart"));
    }

    static QString layoutDatabase() { return QStringLiteral("velora_dossier_layout"); }

    // Empty when there is none.
    static QByteArray layoutScript()
    {
        QFile f(serverScriptPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A database of the dossiers' layout, copied for each server dossier.
    void makeLayout(const QByteArray& script)
    {
        // A script that failed halfway leaves the database behind without an entry in `created`,
        // so the next caller comes here again. CREATE DATABASE would then refuse the name without
        // this drop.
        dropDatabase(*this, layoutDatabase());
        createDatabase(*this, layoutDatabase());
        // Works before `running_` is set too: while a cluster is being made, its server already
        // listens on this same folder and port.
        db::Connection c(connectionString(layoutDatabase()));
        c.executeScript(QString::fromUtf8(script));
    }

    QString connectionString(const QString& database, const QString& user = QStringLiteral("postgres")) const
    {
        // A folder as Data Source means the Unix socket in it. No password is given, since the
        // lines initdb writes trust local users.
        return QStringLiteral("PROVIDER=PostgreSQL; Data Source=%1; Port=%2; Initial Catalog=%3; User ID=%4;")
            .arg(dir_->path())
            .arg(port_)
            .arg(database, user);
    }

    // Databases known to exist on this server. A name goes in only once its database is complete,
    // and `dropDatabase` takes it out.
    QSet<QString> created;

private:
    QString bin(const QString& tool) const { return bindir_ + QLatin1Char('/') + tool; }

    // Runs a program to its end and returns its output, errors included. A program that cannot
    // start, crashes or ends with another code than 0 becomes a db::Error holding that output.
    QString run(const QString& program, const QStringList& args) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The "--" keeps runuser from reading the program's own options as its own.
        if (asPostgres_) {
            p.setProgram(QStringLiteral("runuser"));
            p.setArguments(QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args);
        } else {
            p.setProgram(program);
            p.setArguments(args);
        }
        // The caller's current folder may be closed to the postgres user, while the server's
        // folder belongs to the user the program runs as.
        p.setWorkingDirectory(dir_ ? dir_->path() : QDir::tempPath());
        p.start();
        if (!p.waitForStarted(30000))
            throw db::Error(db::err::ConnectionFailed, QStringLiteral("Cannot start %1: %2").arg(program, p.errorString()));
        p.waitForFinished(180000);
        const QString out = QString::fromLocal8Bit(p.readAll());
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            throw db::Error(db::err::ConnectionFailed,
                            QStringLiteral("%1 %2 failed: %3").arg(program, args.join(QLatin1Char(' ')), out));
        return out;
    }

    void start()
    {
        QProcess cfg;
        cfg.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
        if (cfg.waitForFinished(10000) && cfg.exitCode() == 0)
            bindir_ = QString::fromLocal8Bit(cfg.readAllStandardOutput()).trimmed();
        // pg_config can be installed without the server programs, so its folder counts only when
        // initdb is in it.
        if (bindir_.isEmpty() || !QFileInfo::exists(bin(QStringLiteral("initdb"))))
            bindir_ = QStringLiteral("/usr/lib/postgresql/15/bin");
        if (!QFileInfo::exists(bin(QStringLiteral("initdb"))))
            throw db::Error(db::err::ConnectionFailed,
                            QStringLiteral("PostgreSQL server programs (initdb, pg_ctl) not found; install the postgresql package."));

        dir_ = std::make_unique<QTemporaryDir>(tempTemplate(QStringLiteral("velora-pg")));
        if (!dir_->isValid())
            throw db::Error(db::err::ConnectionFailed, QStringLiteral("No temporary folder for the server."));
        asPostgres_ = geteuid() == 0;   // initdb refuses to run as root
        if (asPostgres_) {
            const passwd* pw = getpwnam("postgres");
            if (!pw)
                throw db::Error(db::err::ConnectionFailed, QStringLiteral("Running as root, but there is no postgres user."));
            const QByteArray path = QFile::encodeName(dir_->path());
            // QTemporaryDir makes a folder only its owner can enter, here root. Without the change
            // of owner, initdb and the server could not work in it.
            if (chown(path.constData(), pw->pw_uid, pw->pw_gid) != 0)
                throw db::Error(db::err::ConnectionFailed, QStringLiteral("Cannot hand %1 to postgres.").arg(dir_->path()));
            chmod(path.constData(), 0700);
        }
        data_ = dir_->path() + QStringLiteral("/data");
        // Gives 20000 up to and including 59999. Without TLS the number only names the socket
        // file, with TLS it is also the TCP port.
        port_ = 20000 + int(QRandomGenerator::global()->bounded(40000));
        // Should this process die without stopping the server (a crash, a kill on time-out),
        // a watcher stops it and removes the folder once the process is gone.
        // A cluster this process is making to be kept goes the same way.
        const QByteArray layout = layoutScript();
        // Needed before the watcher starts, because the watcher's script must name the folder in
        // which this process may be making a cluster.
        const QString kept = keptCluster(layout);
        const QString pgctl = (asPostgres_ ? QStringLiteral("runuser -u postgres -- ") : QString()) + bin(QStringLiteral("pg_ctl"));
        // `kill -0` sends no signal and only asks whether the process still exists, once a second.
        // The output goes to /dev/null so that the watcher does not hold open a pipe on which
        // someone reads the test's output.
        QString script = QStringLiteral("exec >/dev/null 2>&1 </dev/null; while kill -0 %1; do sleep 1; done; "
                                        "%2 -D '%3' -m immediate -w stop; rm -rf '%4'")
                             .arg(QCoreApplication::applicationPid())
                             .arg(pgctl, data_, dir_->path());
        if (!kept.isEmpty())
            script += QStringLiteral("; %1 -D '%2' -m immediate -w stop; rm -rf '%2'").arg(pgctl, madeCluster(kept));
        // Started before the server, so there is no moment at which a server runs unwatched. After
        // a normal end its commands find nothing left to stop or remove.
        QProcess::startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        QString opts = QStringLiteral("-k %1 -p %2 -c listen_addresses='' -c fsync=off -c synchronous_commit=off "
                                      "-c full_page_writes=off -c max_connections=50")
                           .arg(dir_->path())
                           .arg(port_);
        if (tls_) {
            // A certificate of its own for the name "localhost", made by the server's user so
            // that the key is its own and private to it.
            const QString key = dir_->path() + QStringLiteral("/server.key");
            run(QStringLiteral("openssl"), {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                                            QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                            QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                                            QStringLiteral("subjectAltName=DNS:localhost"), QStringLiteral("-keyout"), key,
                                            QStringLiteral("-out"), certificate()});
            // PostgreSQL refuses a private key that its group or others can read.
            run(QStringLiteral("chmod"), {QStringLiteral("600"), key});
            // Replaces the exact text written into `opts` above, so the two must change together,
            // or the server would get no TCP address.
            opts.replace(QStringLiteral("listen_addresses=''"), QStringLiteral("listen_addresses='127.0.0.1'"));
            opts += QStringLiteral(" -c ssl=on -c ssl_cert_file='%1' -c ssl_key_file='%2'").arg(certificate(), key);
        }
        // True for a cluster that comes from the kept one, also when this call makes the kept one
        // first. It decides both on the second attempt and on whether the layout database is
        // there.
        bool copied = !kept.isEmpty();
        try {
            try {
                placeCluster(kept, layout, opts);
                pgCtl(data_, opts, QStringLiteral("start"));
            } catch (const db::Error&) {
                if (!copied)
                    throw;
                // The cluster made below holds no layout database. With `copied` false it stays
                // out of `created`, and `pgDossierDatabase` builds it when it is first asked for.
                copied = false;
                // A kept cluster that something in the temporary folder spoilt: this one made here.
                run(QStringLiteral("rm"), {QStringLiteral("-rf"), kept, data_});
                // `data_` was removed first, since initdb refuses a folder that has files in it.
                initCluster(data_);
                pgCtl(data_, opts, QStringLiteral("start"));
            }
        } catch (const db::Error& e) {
            // What the server wrote says why.
            QFile log(dir_->path() + QStringLiteral("/server.log"));
            const QString tail = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString();
            throw db::Error(e.number(), e.description() + QStringLiteral("\n") + tail);
        }
        // The copy brought the layout database along, so `pgDossierDatabase` can skip running the
        // script.
        if (copied)
            created.insert(layoutDatabase());
        // Set last, so a start that threw does not count as a running server.
        running_ = true;
    }

    // Without opts a restart keeps the server's own.
    void pgCtl(const QString& cluster, const QString& opts, const QString& what) const
    {
        QStringList args{QStringLiteral("-D"), cluster, QStringLiteral("-l"), dir_->path() + QStringLiteral("/server.log")};
        if (!opts.isEmpty())
            args << QStringLiteral("-o") << opts;
        // "fast" breaks off open sessions instead of waiting for them to end. With "-w" the call
        // returns once the server is up or down, at most 60 seconds later, so the next step can
        // connect or move files at once.
        run(bin(QStringLiteral("pg_ctl")), args << QStringLiteral("-m") << QStringLiteral("fast") << QStringLiteral("-w") << QStringLiteral("-t")
                                                << QStringLiteral("60") << what);
    }

    // These options are also hashed into the kept cluster's name, so changing one leads to a new
    // cluster instead of reuse of an old one.
    QStringList initArgs() const
    {
        return {QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")};
    }
    void initCluster(const QString& folder) const { run(bin(QStringLiteral("initdb")), QStringList{QStringLiteral("-D"), folder} + initArgs()); }

    // initdb and the dossiers' layout take more of a server program's time than most of its
    // cases: the programs of one PostgreSQL and one layout copy one cluster that holds it, kept
    // in the temporary folder under a name of both and of the cluster's settings. Empty without
    // the layout's script.
    QString keptCluster(const QByteArray& script) const
    {
        if (script.isEmpty())
            return QString();
        const QString version = run(bin(QStringLiteral("postgres")), {QStringLiteral("--version")}).trimmed();
        QCryptographicHash h(QCryptographicHash::Sha1);
        // The user counts as well: PostgreSQL does not start on a data folder that belongs to
        // another user, so runs as root and runs as an ordinary user need clusters of their own.
        h.addData((bindir_ + QLatin1Char('\n') + version + QLatin1Char('\n') + initArgs().join(QLatin1Char(' ')) + QLatin1Char('\n')
                   + QString::number(asPostgres_) + QLatin1Char('\n'))
                      .toUtf8());
        h.addData(script);
        // The name lies beside this server's own folder and carries the first 16 of the 40 hex
        // digits, as in "velora-pg-cluster-" followed by those digits.
        return QFileInfo(dir_->path()).path() + QStringLiteral("/velora-pg-cluster-") + QString::fromLatin1(h.result().toHex().left(16));
    }

    // Each layout a build had keeps its own cluster: those untouched for a day go when a new one
    // is kept. A program still copying one then makes its own, as with a spoilt one.
    void removeOldClusters(const QString& kept) const
    {
        // Age is the folder's own modification time, which copying from it does not change.
        // Clusters still being made carry ".made-" in their name and are passed over.
        const QFileInfo self(kept);
        const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
        for (const QFileInfo& f : QDir(self.path()).entryInfoList({QStringLiteral("velora-pg-cluster-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
            if (f.fileName() != self.fileName() && !f.fileName().contains(QLatin1String(".made-")) && f.lastModified() < dayAgo) {
                try {
                    run(QStringLiteral("rm"), {QStringLiteral("-rf"), f.filePath()});
                } catch (const db::Error&) {
                    // another user's stays theirs to remove
                }
            }
    }

    // The process number keeps two programs that make the same cluster at once out of each other's
    // folder. The watcher builds its path from this same function.
    static QString madeCluster(const QString& kept) { return kept + QStringLiteral(".made-%1").arg(QCoreApplication::applicationPid()); }

    // The cluster in data_: a copy of the kept one, made first when there is none.
    // The layout is the script the name was made of, read once.
    void placeCluster(const QString& kept, const QByteArray& script, const QString& opts)
    {
        if (kept.isEmpty()) {
            initCluster(data_);
            return;
        }
        // PG_VERSION is a file initdb writes into each cluster, so its presence tells a cluster
        // from no folder or an empty one.
        if (!QFileInfo::exists(kept + QStringLiteral("/PG_VERSION"))) {
            // Made beside it and renamed into place, so that a program copies a whole one or none;
            // of two made at once, the first renamed stays.
            const QString made = madeCluster(kept);
            initCluster(made);
            // Uses the socket folder and port of the final server, so it must be stopped again
            // before that one can start.
            pgCtl(made, opts, QStringLiteral("start"));
            try {
                makeLayout(script);
            } catch (...) {
                db::Connection::closeIdle();
                pgCtl(made, opts, QStringLiteral("stop"));
                run(QStringLiteral("rm"), {QStringLiteral("-rf"), made});
                // A db::Error from the script reaches `start`, which then makes a cluster without
                // the layout.
                throw;
            }
            // Sessions kept idle on it would be handed out dead.
            db::Connection::closeIdle();
            // The files must be at rest before they are renamed and copied: a running server's
            // folder holds its lock file and pages not yet written out.
            pgCtl(made, opts, QStringLiteral("stop"));
            // Renaming fails when another program's finished cluster already has the name. Ours is
            // then thrown away and the copy below takes the other one.
            if (::rename(QFile::encodeName(made).constData(), QFile::encodeName(kept).constData()) != 0)
                run(QStringLiteral("rm"), {QStringLiteral("-rf"), made});
            else
                removeOldClusters(kept);
        }
        // `data_` may not exist yet: cp would otherwise put the cluster in a folder inside it.
        run(QStringLiteral("cp"), {QStringLiteral("-a"), kept, data_});
    }

    // Null before the first start and after `stop`, which is why `run` tests it before using its
    // path.
    std::unique_ptr<QTemporaryDir> dir_;
    QString bindir_, data_;
    int port_ = 0;
    bool asPostgres_ = false;
    bool tls_ = false;
    bool running_ = false;
    bool failed_ = false;
    QString failure_;
};

PgServer& server()
{
    static PgServer s;
    return s;
}

PgServer& tlsServer()
{
    // A server apart, because the ordinary one listens on no network address.
    static PgServer s(true);
    return s;
}

QString quoted(const QString& name)
{
    // Names cannot be bound as parameters, so they are quoted: a"b becomes "a""b". Quotes also
    // keep capitals, which PostgreSQL would otherwise turn into small letters.
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Does not enter the name in `created`. The caller does that, because the layout database only
// counts once its script has run.
void createDatabase(const PgServer& s, const QString& database)
{
    {
        db::Connection admin(s.connectionString(QStringLiteral("postgres")));
        admin.execute(QStringLiteral("CREATE DATABASE %1").arg(quoted(database)));
    }
    // An extension belongs to one database, so it takes a second connection, to the new database
    // itself.
    db::Connection c(s.connectionString(database));
    c.execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
}

void create(const QString& database)
{
    createDatabase(server(), database);
    server().created.insert(database);
}

// This process's idle sessions go first: a session on the database would hold it.
void dropDatabase(PgServer& s, const QString& database)
{
    db::Connection::closeIdle();
    {
        db::Connection admin(s.connectionString(QStringLiteral("postgres")));
        // FORCE ends sessions that other processes still have on the database, which closing our
        // own idle ones does not reach.
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(database)));
    }
    s.created.remove(database);
}

} // namespace

QString pgConnectionString(const QString& database)
{
    PgServer& s = server();
    // Must come before the look in `created`, since starting the server can add the layout
    // database to it.
    s.ensure();
    // A second call with the same name gets the same database with its contents; `pgFreshDatabase`
    // is the one that empties it.
    if (!s.created.contains(database))
        create(database);
    return s.connectionString(database);
}

QString pgFreshDatabase(const QString& database)
{
    PgServer& s = server();
    s.ensure();
    dropDatabase(s, database);
    create(database);
    return s.connectionString(database);
}

QString pgTestDatabaseName()
{
    // Null when no test is running; the name is then "velora".
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = t ? QString::fromUtf8(t->test_suite_name()) + QLatin1Char('_') + QString::fromUtf8(t->name())
                     : QStringLiteral("velora");
    name = name.toLower();
    // The rest of the name becomes small ASCII letters, digits and underscores: suite "Books/Save"
    // with test "Works/0" gives "books_save_works_0".
    for (QChar& ch : name)
        if (!(ch.isLetterOrNumber() && ch.unicode() < 128))
            ch = QLatin1Char('_');
    // PostgreSQL cuts names after 63 bytes, so two long test names with the same beginning would
    // share a database. The hash of the whole name keeps them apart: with 16 digits, 46 characters
    // stay, and 46 + 1 + 16 is 63.
    if (name.size() > 63) {
        const QString hash = QString::number(qHash(name), 16);
        name = name.left(62 - hash.size()) + QLatin1Char('_') + hash;
    }
    return name;
}

void pgDropDatabase(const QString& database)
{
    PgServer& s = server();
    // Goes by `created` and does not call `ensure`, so the drop after each test starts no server
    // for tests that used none.
    if (s.created.contains(database))
        dropDatabase(s, database);
}

void dropTestDatabase() { pgDropDatabase(pgTestDatabaseName()); }

QString pgLoginRole() { return QStringLiteral("velora_login"); }

QString pgRoleConnectionString(const QString& database, const QString& role)
{
    PgServer& s = server();
    s.ensure();
    return s.connectionString(database, role);
}

QString pgPasswordConnectionString(const QString& database, const QString& password)
{
    static bool made = false;
    // The role is made once per process. `password` does not change it and only goes into the
    // connection string, so a wrong or empty one can be tried.
    if (!made) {
        pgPasswordRole(pgLoginRole(), QStringLiteral("Kantoor-2024"), true);
        made = true;
    }
    QString cs = pgRoleConnectionString(database, pgLoginRole());
    if (!password.isEmpty())
        cs += QStringLiteral(" PWD=%1;").arg(password);
    return cs;
}

QString pgDossierDatabase(const QString& database)
{
    PgServer& s = server();
    s.ensure();
    const QString layout = PgServer::layoutDatabase();
    // Normally the copied cluster brought the layout. This is the way for a server that had to
    // make a bare cluster.
    if (!s.created.contains(layout)) {
        const QByteArray script = PgServer::layoutScript();
        if (script.isEmpty())
            throw db::Error(db::err::Generic, QStringLiteral("no server script at ") + serverScriptPath());
        s.makeLayout(script);
        s.created.insert(layout);
    }
    // The copy needs the layout database to itself: dropDatabase closes the idle sessions.
    dropDatabase(s, database);
    {
        db::Connection admin(s.connectionString(QStringLiteral("postgres")));
        // TEMPLATE copies the whole database, tables and citext included, without running the
        // script again. PostgreSQL refuses it while another session is on the template.
        admin.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(quoted(database), quoted(layout)));
    }
    db::Connection::closeIdle();
    s.created.insert(database);
    return s.connectionString(database);
}

void pgPasswordRole(const QString& role, const QString& password, bool superuser)
{
    PgServer& s = server();
    s.ensure();
    db::Connection admin(s.connectionString(QStringLiteral("postgres")));
    QString pw = password;
    pw.replace(QLatin1Char('\''), QLatin1String("''"));
    // Must precede ALTER ROLE: it decides in which form the password is stored, and the line added
    // to the access file below asks for that form.
    admin.execute(QStringLiteral("SET password_encryption = 'scram-sha-256'"));
    // CREATE ROLE fails on a role that exists, so a second call only changes the password and the
    // superuser right.
    if (admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {db::Value(role)}).toLong() == 0)
        admin.execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(quoted(role)));
    // one statement: the password may hold ';'
    admin.execute(QStringLiteral("ALTER ROLE %1 %2 PASSWORD '%3'")
                            .arg(quoted(role), superuser ? QStringLiteral("SUPERUSER") : QStringLiteral("NOSUPERUSER"), pw));
    // The role's own line goes before the trust lines initdb wrote, once: another role's line
    // may have gone before it since.
    const QString hba = admin.scalar(QStringLiteral("SHOW hba_file")).toString();
    QFile f(hba);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(db::err::Generic, QStringLiteral("Cannot read ") + hba);
    QByteArray text = f.readAll();
    f.close();
    // PostgreSQL takes the first line that matches. Behind the trust lines this one would never be
    // reached, and the role would get in without a password.
    const QByteArray line = "local all " + role.toUtf8() + " scram-sha-256\n";
    if (!text.contains(line)) {
        text.prepend(line);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
            throw db::Error(db::err::Generic, QStringLiteral("Cannot write ") + hba);
        f.close();
        admin.scalar(QStringLiteral("SELECT pg_reload_conf()"));
        QThread::msleep(300);                  // the postmaster reads the file on its signal
    }
}

void stopPgServer()
{
    // Either server may never have been started; `stop` then does nothing.
    server().stop();
    tlsServer().stop();
}

QString pgTlsConnectionString(const QString& host)
{
    PgServer& s = tlsServer();
    s.ensure();
    return s.tcpConnectionString(QStringLiteral("postgres"), host);
}

QString pgTlsCertificate()
{
    PgServer& s = tlsServer();
    s.ensure();
    // The path of a file in the server's folder, so it is there only until `stopPgServer`.
    return s.certificate();
}

void restartPgServer() { server().restart(); }

} // namespace testsupport
