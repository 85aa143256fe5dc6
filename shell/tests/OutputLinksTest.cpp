// Every file the program writes for the user, with a symbolic link to a dossier database at its
// name: refused with a message that names what the link reaches, the database keeping every
// byte and the link left as it was. Once the link is gone each writer writes its file there, so
// the refusal is the link's. On a server dossier the writers read the server and the link
// reaches a file dossier of the same data folder.
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/OutputFiles.h"
#include "correspondence/mailing/Mailing.h"
#include "correspondence/testing/World.h"
#include "exchange/tests/Cases.h"
#include "payments/domestic/tests/Cases.h"
#include "payments/sepa/Pain001.h"
#include "payments/sepa/tests/Cases.h"
#include "platform/files/FileWrite.h"
#include "platform/report/Document.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "reports/ledger/tests/WorkedDossier.h"
#include "reports/yearend/ExportJarvo.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Engines.h"
#include "tests/support/TestSupport.h"
#include "vat/filing/IntervatXml.h"
#include "vat/filing/Stores.h"
#include "vat/forms/Common.h"
#include "vat/forms/tests/schema/IntervatCases.h"
#include "vat/listings/ListingFiles.h"
#include "vat/listings/tests/Listingbooks.h"
#include "vat/return/tests/Cases.h"

#include <QDir>
#include <QMap>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <atomic>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <memory>
#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

namespace {

namespace filing = vat::filing;
namespace listings = vat::listings;

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a writer says when it does not write: its exception's text ("" when it wrote).
QString refusalOf(const std::function<void()>& write)
{
    try {
        write();
    } catch (const db::Error& e) {
        return e.description();
    } catch (const filing::Weigering& w) {
        return w.tekst;
    }
    return {};
}

// The dossier a writer works on, in a data folder that also holds a second (file) dossier.
struct Env {
    testsupport::TempFolder serverData, elders;
    std::unique_ptr<testsupport::Dossier> dossier;
    QString data;                             // the data folder
    QString folder;                           // the dossier folder, where the fixed names go
    QString own, other;                       // the dossier's own database (file engine), another dossier's

    explicit Env(int row)
    {
        core::resetGlobals();
        if (testsupport::onServer()) {
            data = serverData.path();
            core::g.gstrPath = data;
            dossier = std::make_unique<testsupport::ServerDossier>(QStringLiteral("output_links_%1").arg(row));
        } else {
            auto file = std::make_unique<testsupport::FileDossier>();
            data = file->path();
            own = file->file(QStringLiteral("Velora.mdb"));
            dossier = std::move(file);
        }
        QDir().mkpath(data + QStringLiteral("/Dossier 2"));
        other = data + QStringLiteral("/Dossier 2/Velora.mdb");
        testsupport::copyTemplate(other);
        folder = core::DossierFolder();
        core::g.gintDecimalen = 2;
        core::g.gintLengteRekeningnr = 6;
    }
    ~Env()
    {
        core::resetGlobals();
        if (testsupport::onServer()) {
            // A hundred kept dossiers would fill the server's folder that the program's end removes.
            const QString database = static_cast<testsupport::ServerDossier&>(*dossier).database();
            dossier.reset();
            testsupport::pgDropDatabase(database);
        }
    }
    db::Connection connect() const { return dossier->connect(); }
};

// One writer: `prepare` puts its data in place and returns where the file goes and how it is
// written; `write` returns "" when it wrote, else its message.
struct Target {
    QString path;
    std::function<QString()> write;
    bool againWithoutLink = true;
};
struct Writer {
    const char* name;
    std::function<Target(Env&)> prepare;
    bool ownDatabase = true;                  // on a file dossier the link reaches the dossier's own database
};

report::Document onePage()
{
    report::Document d;
    d.title = QStringLiteral("Proeflijst");
    report::PageItem t;
    t.rect = QRectF(20, 20, 120, 6);
    t.text = QStringLiteral("Proeflijst 2024");
    d.pages.push_back(report::Page{{t}});
    return d;
}

// Prints to a file through the program's printer, as the print dialog's PDF does.
QString printToFile(const QString& path, const std::function<void(QPrinter&)>& print)
{
    QPrinter& printer = ui::printer();
    const QString was = printer.outputFileName();
    printer.setOutputFileName(path);
    const QString why = refusalOf([&] { print(printer); });
    printer.setOutputFileName(was);
    return why;
}

// The supplier payment run's file in the dossier folder, or its copy in another folder.
std::function<Target(Env&)> domesticRun(bool copy)
{
    return [copy](Env& e) {
        db::Connection c = e.connect();
        domtest::fill(c);
        std::shared_ptr<domestic::Run> run = domestic::Run::select(false, std::nullopt, std::nullopt);
        domtest::tickAll(*run);
        const QString path = copy ? e.elders.file(QStringLiteral("BETALING")) : QDir(e.folder).filePath(QStringLiteral("BETALING"));
        return Target{path, [&e, run, copy] {
                          return refusalOf([&] { domestic::Complete(*run, domtest::output(copy ? e.elders.path() : QString()), e.folder); });
                      }};
    };
}

// A writer that reads the dossier: `seed` fills it, `write` writes `name` of the dossier folder.
using Seed = std::function<void(db::Connection&)>;
using Write = std::function<void(db::Connection&, const QString& path)>;
std::function<Target(Env&)> fromDossier(const Seed& seed, const char* name, const Write& write)
{
    return [seed, name, write](Env& e) {
        db::Connection c = e.connect();
        seed(c);
        const QString path = QDir(e.folder).filePath(QString::fromLatin1(name));
        return Target{path, [&e, path, write] {
                          return refusalOf([&] {
                              db::Connection c = e.connect();
                              write(c, path);
                          });
                      }};
    };
}

void trialBalanceYear(db::Connection& c) { reporttest::Worked w(c); }

QVector<Writer> writers()
{
    return {
        {"klantenlisting BTWLIST.TXT", fromDossier([](db::Connection& c) {
             listtest::Books b(c);
             listtest::customerYear(b);
         }, "BTWLIST.TXT", [](db::Connection& c, const QString& path) {
             listings::WriteRecords(path, listings::BTWlistRecords(listings::DossierIdentiteit::read(c), 2024,
                                                                   listings::GetListingData(c, 2024, 250, 6), 2));
         })},
        {"intracommunautaire listing INTRALIST.TXT", fromDossier([](db::Connection& c) {
             listtest::Books b(c);
             listtest::intraQuarter(b);
             // Every listed customer with country and number: without them the file is refused before any write.
             c.execute(QStringLiteral("UPDATE Klanten SET ISOcode = 'LU' WHERE Naam = 'Zonder land'"));
             c.execute(QStringLiteral("UPDATE Klanten SET BTWnr = 'B12345678' WHERE Naam = 'Spanje SL'"));
         }, "INTRALIST.TXT", [](db::Connection& c, const QString& path) {
             const QDate van(2024, 4, 1), tot(2024, 6, 1);
             listings::WriteRecords(path, listings::IntralistRecords(listings::DossierIdentiteit::read(c), van, tot,
                                                                     listings::SelectKwartaallisting(c, van, tot), 2, core::g.gstrDatumFormaat));
         })},
        {"listing gekopieerd naar de gekozen map",
         [](Env& e) {
             const QString from = QDir(e.folder).filePath(QStringLiteral("BTWLIST.TXT"));
             listings::WriteRecords(from, {QStringLiteral("000000 listing")});
             const QString path = e.elders.file(QStringLiteral("BTWLIST.TXT"));
             return Target{path, [from, path] { return refusalOf([&] { listings::CopyRecords(from, path); }); }};
         }},
        {"Intervat-bestand van de klantenlisting",
         [](Env& e) {
             EXPECT_TRUE(sidedb::CreateIntervat(e.data).ok());
             db::Connection c = e.connect();
             listtest::Books b(c);
             listtest::customerYear(b);
             intervattest::ordinaryDossier(c, QStringLiteral("BE 0999-888.777"));
             core::g.gdteDatum = QDate(2024, 7, 15);
             const qint32 id = qint32(filing::StoreListing(filing::Omgeving::huidig(filing::Soort::Listing, 0), 2024, 250, {}, {}).id);
             const QDateTime when(QDate(2025, 1, 20), QTime(10, 0));
             const QString path = QDir(e.data).filePath(filing::BestandsnaamVoor(filing::Soort::Listing, id, id, when));
             return Target{path, [&e, id, when] {
                               return refusalOf([&] { filing::MaakIntervatBestand(e.data, filing::Soort::Listing, id, id, 0, when); });
                           }};
         }},
        {"SEPA-overschrijvingsopdracht (pain.001)",
         [](Env& e) {
             db::Connection c = e.connect();
             const qint64 o = sepatest::completeOrder(c);
             const QString path = QDir(e.folder).filePath(QStringLiteral("CreditTransferWeek 51.xml"));
             return Target{path, [&e, o] {
                               return refusalOf([&] {
                                   db::Connection c = e.connect();
                                   sepa::WritePain001(c, o, e.folder, QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
                               });
                           }};
         }},
        {"binnenlandse overschrijvingen BETALING", domesticRun(false)},
        {"binnenlandse overschrijvingen, kopie in een andere map", domesticRun(true)},
        {"export voor de jaarrekening JARVO.txt", fromDossier(trialBalanceYear, "JARVO.txt", [](db::Connection& c, const QString&) {
             reports::exportTrialBalance(c, 2023, reports::ExportLayout::Jarvo, core::DossierFolder(), 6, true);
         })},
        {"export voor de jaarrekening FIRST.txt", fromDossier(trialBalanceYear, "FIRST.txt", [](db::Connection& c, const QString&) {
             reports::exportTrialBalance(c, 2023, reports::ExportLayout::First, core::DossierFolder(), 6, true);
         })},
        {"export naar het facturatieprogramma",
         [](Env& e) {
             db::Connection c = e.connect();
             reporttest::Worked w(c);
             const QString path = e.elders.file(QStringLiteral("dbopen.csv"));
             return Target{path, [&e, path] {
                               return refusalOf([&] {
                                   db::Connection c = e.connect();
                                   exchange::ExportVerkoopfacturenToOrvex(c, path);
                               });
                           }};
         }},
        {"logboek van de import",
         [](Env& e) {
             auto r = std::make_shared<exchangetest::ImportRun>(*e.dossier);
             r->write(exchangetest::WorkedFiles{});
             return Target{r->log, [r] { return refusalOf([&] { r->import(); }); }};
         }},
        {"verwerkt boekingsbestand hernoemd",
         [](Env& e) {
             auto r = std::make_shared<exchangetest::ImportRun>(*e.dossier);
             r->write(exchangetest::WorkedFiles{});
             r->settings.verkoopfacturen = true;
             // The run books the file before it renames it: a second run would book it again.
             return Target{r->folder.file(QStringLiteral("FMUTA6.OLD")), [r] { return r->import().renameError; }, false};
         },
         false},
        {"mailing DataDoc.csv", fromDossier([](db::Connection& c) {
             corrtest::regional();
             corrtest::seed(c);
         }, "DataDoc.csv", [](db::Connection& c, const QString&) {
             correspondence::PartySelection klanten;
             klanten.totNaam = QStringLiteral("Z");
             correspondence::writeDataDoc(correspondence::readMailing(c, klanten, false));
         })},
        {"logboek van de btw-aangifte BTWaangifte.log", fromDossier([](db::Connection& c) {
             vattest::Books b(c);
             vattest::buildWorked(b);
         }, "BTWaangifte.log", [](db::Connection& c, const QString&) {
             vat::ReturnRun run(vattest::march(), vattest::dialogBoxes());
             run.execute(c, vat::LogPath());
         })},
        {"rapport als PDF",
         [](Env& e) {
             const QString path = e.elders.file(QStringLiteral("proeflijst.pdf"));
             return Target{path, [path] { return refusalOf([&] { onePage().writePdf(path); }); }};
         }},
        {"rapport afgedrukt naar een bestand",
         [](Env& e) {
             const QString path = e.elders.file(QStringLiteral("afdruk.pdf"));
             return Target{path, [path] { return printToFile(path, [](QPrinter& p) { onePage().print(p); }); }};
         }},
        {"controlelijst van de listing afgedrukt naar een bestand",
         [](Env& e) {
             const QString path = e.elders.file(QStringLiteral("controlelijst.pdf"));
             return Target{path, [path] {
                               return printToFile(path, [](QPrinter& p) {
                                   vat::forms::DrukControleLijst(p, QVector<QStringList>{QStringList{QStringLiteral("000000 listing")}});
                               });
                           }};
         }},
    };
}

class OutputLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::setStoreFolder(store.path());
        // As the program installs it at start: the PDF and the printer ask the same check.
        core::InstallOutputGuard();
    }
    void TearDown() override
    {
        files::SetOutputGuard({});
        settings::setStoreFolder({});
        engine::faults::disarm();
        core::resetGlobals();
    }
    testsupport::TempFolder store;
};

TEST_F(OutputLinks, EveryWriterRefusesALinkToADatabase)
{
    int row = 0;
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        Env e(++row);
        const Target t = w.prepare(e);
        ASSERT_FALSE(t.path.isEmpty());
        const QString victim = w.ownDatabase && !testsupport::onServer() ? e.own : e.other;
        QFile::remove(t.path);
        ASSERT_TRUE(QFile::link(victim, t.path)) << t.path.toStdString();
        const QByteArray before = bytesOf(victim);
        ASSERT_FALSE(before.isEmpty());

        const QString why = t.write();
        EXPECT_TRUE(why.contains(QStringLiteral("verwijst naar %1. ").arg(QDir::toNativeSeparators(victim)))) << why.toStdString();
        EXPECT_TRUE(why.contains(QStringLiteral("Velora.mdb is een databank- of programmabestand van Velora"))) << why.toStdString();
        EXPECT_EQ(bytesOf(victim), before);
        EXPECT_EQ(QFileInfo(t.path).symLinkTarget(), victim);

        if (!t.againWithoutLink)
            continue;
        ASSERT_TRUE(QFile::remove(t.path));
        EXPECT_EQ(t.write(), QString());
        EXPECT_TRUE(QFileInfo(t.path).isFile() && !QFileInfo(t.path).isSymLink());
    }
}

// A link put at the name after the check: the file the check allowed is written as a new file
// in place of the link, and the database the link reaches keeps its bytes. The check itself is
// the moment: a guard that lets the real check pass and then puts the link there.
TEST_F(OutputLinks, ALinkPutThereAfterTheCheckIsReplacedNotFollowed)
{
    Env e(0);
    const QString victim = testsupport::onServer() ? e.other : e.own;
    QByteArray before = bytesOf(victim);
    const struct {
        const char* name;
        QString path;
        std::function<QString(const QString&)> write;
    } cases[] = {
        {"rapport als PDF", e.elders.file(QStringLiteral("proeflijst.pdf")),
         [](const QString& path) { return refusalOf([&] { onePage().writePdf(path); }); }},
        {"rapport afgedrukt naar een bestand", e.elders.file(QStringLiteral("afdruk.pdf")),
         [](const QString& path) { return printToFile(path, [](QPrinter& p) { onePage().print(p); }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files::SetOutputGuard([&](const files::Place& place) {
            const QString why = core::CheckOutputPlace(place, core::ProtectedPlaces::current()).refusal;
            if (why.isEmpty()) {
                EXPECT_TRUE(QFile::link(victim, place.named()));
            }
            return why;
        });
        EXPECT_EQ(c.write(c.path), QString());
        EXPECT_FALSE(QFileInfo(c.path).isSymLink());
        EXPECT_TRUE(bytesOf(c.path).startsWith("%PDF"));
        EXPECT_EQ(bytesOf(victim), before);
    }

    // The domestic transfer checks its names when "Voltooien" is pressed and again at the
    // write: a link put there in between is refused at the write.
    db::Connection conn = e.connect();
    domtest::fill(conn);
    auto run = domestic::Run::select(false, std::nullopt, std::nullopt);
    domtest::tickAll(*run);
    before = bytesOf(victim);
    const QString marks = paytest::snapshot(conn);
    EXPECT_TRUE(domestic::CheckOutput(domtest::output(), e.folder).isEmpty());
    const QString betaling = QDir(e.folder).filePath(QStringLiteral("BETALING"));
    ASSERT_TRUE(QFile::link(victim, betaling));
    EXPECT_TRUE(refusalOf([&] { domestic::Complete(*run, domtest::output(), e.folder); }).contains("databank- of programmabestand"));
    EXPECT_EQ(bytesOf(victim), before);
    EXPECT_EQ(paytest::snapshot(conn), marks);
}

// What a folder holds, each name with its bytes, read through the folder opened as `fd`
// (wherever its path has gone meanwhile).
QMap<QString, QByteArray> contentsOf(int fd)
{
    QMap<QString, QByteArray> out;
    const int again = ::dup(fd);
    DIR* d = again >= 0 ? ::fdopendir(again) : nullptr;
    if (!d)
        return out;
    ::rewinddir(d);
    while (const dirent* e = ::readdir(d)) {
        const QString n = QFile::decodeName(e->d_name);
        if (n == QLatin1String(".") || n == QLatin1String(".."))
            continue;
        QByteArray bytes;
        const int f = ::openat(fd, e->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (f >= 0) {
            char buf[65536];
            for (ssize_t r; (r = ::read(f, buf, sizeof buf)) > 0;)
                bytes.append(buf, int(r));
            ::close(f);
        }
        out.insert(n, bytes);
    }
    ::closedir(d);
    return out;
}

// A name that is a link to x/Velora.mdb, with x changing between an empty folder and another
// dossier's folder while the writer writes: either x itself a link switched between the two,
// or the two folders exchanged. Whatever the writer did, the dossier's folder holds what it
// held, byte for byte, and nothing is left in either folder.
TEST_F(OutputLinks, AFolderThatChangesDuringTheWriteTakesNoWriteElsewhere)
{
    enum Change { LinkSwitched, FoldersExchanged };
    constexpr int kTries = 12;
    int row = 100;
    for (Change change : {LinkSwitched, FoldersExchanged}) {
        for (const Writer& w : writers()) {
            SCOPED_TRACE(std::string(w.name) + (change == LinkSwitched ? " (link switched)" : " (folders exchanged)"));
            Env e(++row);
            const Target t = w.prepare(e);
            testsupport::TempFolder room;
            const QString dossier = room.file(QStringLiteral("dossier")), empty = room.file(QStringLiteral("leeg"));
            const QString x = room.file(QStringLiteral("x"));
            ASSERT_TRUE(QDir().mkpath(dossier) && QDir().mkpath(empty));
            testsupport::copyTemplate(dossier + QStringLiteral("/Velora.mdb"));
            const int dossierFd = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            const int emptyFd = ::open(QFile::encodeName(empty).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_GE(dossierFd, 0);
            ASSERT_GE(emptyFd, 0);
            const QMap<QString, QByteArray> before = contentsOf(dossierFd);
            ASSERT_FALSE(before.value(QStringLiteral("Velora.mdb")).isEmpty());
            if (change == LinkSwitched) {
                ASSERT_TRUE(QFile::link(empty, x));
            } else {
                ASSERT_EQ(::rename(QFile::encodeName(empty).constData(), QFile::encodeName(x).constData()), 0);
            }
            QFile::remove(t.path);
            ASSERT_TRUE(QFile::link(x + QStringLiteral("/Velora.mdb"), t.path));

            std::atomic<bool> stop{false};
            std::atomic<int> changes{0};
            std::thread changer([&] {
                const QByteArray xs = QFile::encodeName(x), next = QFile::encodeName(x + QStringLiteral(".nieuw"));
                const QByteArray dossierName = QFile::encodeName(dossier), emptyName = QFile::encodeName(empty);
                bool toDossier = true;
                while (!stop.load()) {
                    if (change == LinkSwitched) {
                        ::unlink(next.constData());
                        if (::symlink((toDossier ? dossierName : emptyName).constData(), next.constData()) == 0
                            && ::rename(next.constData(), xs.constData()) == 0)
                            ++changes;
                    } else if (::syscall(SYS_renameat2, AT_FDCWD, xs.constData(), AT_FDCWD, dossierName.constData(), 2 /* exchange */) == 0) {
                        ++changes;
                    }
                    toDossier = !toDossier;
                    std::this_thread::yield();
                }
            });
            // A writer done before the changer first ran would see no change at all.
            for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                 changes.load() == 0 && std::chrono::steady_clock::now() < until;)
                std::this_thread::yield();
            int written = 0, refused = 0;
            for (int i = 0; i < kTries; ++i) {
                const QString why = t.write();
                (why.isEmpty() ? written : refused)++;
                // What landed in the empty folder is the writer's own file: cleared for the next try.
                for (const QString& n : contentsOf(emptyFd).keys())
                    if (n == QLatin1String("Velora.mdb"))
                        ::unlinkat(emptyFd, QFile::encodeName(n).constData(), 0);
            }
            stop = true;
            changer.join();
            EXPECT_GT(changes.load(), 0);
            EXPECT_EQ(written + refused, kTries);
            EXPECT_EQ(contentsOf(dossierFd), before) << written << " written, " << refused << " refused";
            EXPECT_EQ(contentsOf(emptyFd).keys(), QStringList()) << "nothing left beside the name";
            ::close(dossierFd);
            ::close(emptyFd);
        }
    }
}

// A name that is a link to one of the program's own files, for every writer: the user's
// settings file, a dossier's presence side file, the template, a side database. Each is
// refused, naming the file, and keeps its bytes.
TEST_F(OutputLinks, EveryWriterRefusesALinkToTheProgramsOwnFiles)
{
    int row = 200;
    enum Own { SettingsFile, PresenceFile, Template, SideDatabase };
    for (Own which : {SettingsFile, PresenceFile, Template, SideDatabase}) {
        // A dossier afresh for each: a writer may write once only (the import renames its file).
        for (const Writer& w : writers()) {
            Env e(++row);
            const Target t = w.prepare(e);
            settings::saveSetting(QStringLiteral("Database"), QStringLiteral("Pad"), e.data);
            const QString templ = core::g.gstrTemplateDatabase.isEmpty() ? QStringLiteral("Omvik_Invoice_Empty.mdb")
                                                                         : core::g.gstrTemplateDatabase;
            const QString own = which == SettingsFile ? settings::storeFile()
                              : which == PresenceFile ? e.other + QStringLiteral("-sessies")
                              : which == Template     ? QDir(e.data).filePath(templ)
                                                      : QDir(e.data).filePath(QStringLiteral("BTWaangifte.mdb"));
            SCOPED_TRACE(std::string(w.name) + " -> " + own.toStdString());
            if (which != SettingsFile) {
                QFile out(own);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write("eigen bestand van Velora: " + QFile::encodeName(own));
            }
            const QByteArray before = bytesOf(own);
            ASSERT_FALSE(before.isEmpty());
            QFile::remove(t.path);
            ASSERT_TRUE(QFile::link(own, t.path));
            const QString why = t.write();
            EXPECT_TRUE(why.contains(QStringLiteral("verwijst naar %1. ").arg(QDir::toNativeSeparators(own)))) << why.toStdString();
            EXPECT_TRUE(why.contains(QFileInfo(own).fileName() + QStringLiteral(" is een databank- of programmabestand van Velora")))
                << why.toStdString();
            EXPECT_EQ(bytesOf(own), before);
            EXPECT_EQ(QFileInfo(t.path).symLinkTarget(), own);
        }
    }
}

// A link at a writer's name to a file the checks of names do not know: another dossier's plain
// file, or a copy of a database outside any dossier folder under a name no database has. Each
// is refused, saying what the link reaches and why, and keeps its bytes.
TEST_F(OutputLinks, EveryWriterRefusesALinkToADatabaseCopyOrAnotherDossiersFile)
{
    int row = 400;
    testsupport::TempFolder outside;
    const QString copy = outside.file(QStringLiteral("kopie van de boeken.bak"));
    struct Case {
        const char* what;
        bool database;
    };
    for (const Writer& w : writers()) {
        // A refused write changes nothing, so one dossier serves both links, but for a writer
        // that may write once only (the import renames its file).
        std::unique_ptr<Env> env;
        Target t;
        for (const Case& k : {Case{"another dossier's plain file", false}, Case{"a database copy elsewhere", true}}) {
            if (!env || !t.againWithoutLink) {
                env.reset();   // its end resets what the next one sets
                env = std::make_unique<Env>(++row);
                t = w.prepare(*env);
            }
            Env& e = *env;
            const QString victim = k.database ? copy : QFileInfo(e.other).absolutePath() + QStringLiteral("/brief aan de bank.txt");
            SCOPED_TRACE(std::string(w.name) + " -> " + k.what);
            QFile::remove(victim);
            if (k.database) {
                ASSERT_TRUE(QFile::copy(e.other, victim));
            } else {
                QFile out(victim);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write("Geachte, ...");
            }
            const QByteArray before = bytesOf(victim);
            QFile::remove(t.path);
            ASSERT_TRUE(QFile::link(victim, t.path));
            const QString why = t.write();
            EXPECT_TRUE(why.contains(QStringLiteral("verwijst naar %1. ").arg(QDir::toNativeSeparators(victim)))) << why.toStdString();
            EXPECT_TRUE(why.contains(k.database ? QStringLiteral("is een databank") : QStringLiteral("ligt in de map van een dossier")))
                << why.toStdString();
            EXPECT_EQ(bytesOf(victim), before);
            EXPECT_EQ(QFileInfo(t.path).symLinkTarget(), victim);
        }
    }
}

} // namespace
