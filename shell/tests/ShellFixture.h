#pragma once
// A file dossier made from the template in a private data folder, the program-wide state
// pointed at it, and the small books the maintenance tests work on; the program as it starts
// on a data folder of its own.
#include "core/Connections.h"
#include "core/DossierDatabase.h"
#include "core/FrmPaswoord.h"
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "dossiers/Passwords.h"
#include "platform/db/Connection.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Refusal.h"
#include "tests/support/PasswordPrompt.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace shelltest {

// In the server run the dossier is a database of
// the private server named after the running test; the data folder still holds the settings.
class Dossier {
public:
    Dossier()
    {
        core::resetGlobals();
        dossiers::SetLichteHashKosten(true);
        if (testsupport::onServer()) {
            const QString cs = testsupport::pgDossierDatabase(testsupport::pgTestDatabaseName());
            core::g.gblnSQL = core::g.gblnSQLMain = true;
            core::g.gstrConnectionSQL = core::g.gstrConnectionSQLtemp = cs;
        } else {
            testsupport::copyTemplate(folder_.file(QStringLiteral("Velora.mdb")));
        }
        core::g.gstrPath = folder_.path();
        core::g.gstrExtension2 = QStringLiteral("mdb");
        core::SetConnectionStrings(false);
        core::g.gdteDatum = QDate(2024, 6, 15);
    }
    ~Dossier() { core::resetGlobals(); }
    QString path() const { return folder_.path(); }
    db::Connection connect() const { return db::Connection(core::g.gstrConnection); }

private:
    testsupport::TempFolder folder_;
};

// Answers the next password prompt with `entry` (nullopt: "Annuleren").
inline ui::ModalHandler answer(std::optional<QString> entry)
{
    return testsupport::answerPassword(entry);
}

inline void setPassword(db::Connection& c, const QString& column, const QString& typed)
{
    dossiers::StorePaswoord(c, column, typed);
}

// A year with its months; returns its BoekjarenID.
inline qint64 addYear(db::Connection& c, int year)
{
    const qint64 id = c.insertReturningKey(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten, Startnr_Verkoopfacturen, Startnr_Inkoopfacturen, "
                             "Actueelnr_Verkoopfacturen, Actueelnr_Inkoopfacturen) VALUES (?, 0, 1, 1, 1, 1)"),
              {year});
    for (int m = 1; m <= 12; ++m)
        c.execute(QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                  {id, db::Value(QDate(year, m, 1))});
    return id;
}

// The program as it starts: an empty data folder named in the settings (for file dossiers, or
// for a server's with `server`), the program folder of the build holding the template, and a
// network user of its own.
class ProgramStart : public ::testing::Test {
protected:
    explicit ProgramStart(bool server = false) : server_(server) {}
    void SetUp() override
    {
        core::resetGlobals();
        dossiers::SetLichteHashKosten(true);
        settings::saveSetting(QStringLiteral("Database"), QStringLiteral("Path"), data.path());
        settings::saveSetting(QStringLiteral("Database"), QStringLiteral("SQL"), server_ ? QStringLiteral("1") : QStringLiteral("0"));
        core::SetProgramFolder(testsupport::programFolder());
        core::OverrideNetworkUser(QStringLiteral("tester"), QStringLiteral("pc"));
    }
    void TearDown() override
    {
        core::ConnectionPool(true);
        core::ClearNetworkUserOverride();
        core::resetGlobals();
    }
    QString dossierFile() const { return data.file(QStringLiteral("Velora.mdb")); }
    // The dossier made before the program starts, for tests that need years or passwords.
    db::Connection prepareDossier()
    {
        QFile::copy(testsupport::templatePath(), dossierFile());
        QFile::setPermissions(dossierFile(), QFile::permissions(dossierFile()) | QFile::WriteOwner);
        return db::Connection(QStringLiteral("PROVIDER=SQLite; Data Source=") + dossierFile() + QStringLiteral(";"));
    }

    testsupport::TempFolder data;

private:
    bool server_;
};

// The program as it starts on a dossier with the current year, where every menu window opens.
class MenuDossier : public ProgramStart {
protected:
    void SetUp() override
    {
        ProgramStart::SetUp();
        db::Connection c = prepareDossier();
        addYear(c, QDate::currentDate().year());
    }
};

// Menu commands that ask a question or run a routine instead of opening a window.
inline const QStringList kNoWindow = {QStringLiteral("MnuAfsluiten"), QStringLiteral("MnuDatabasebeheerTestRelaties"),
                                      QStringLiteral("MnuControlesAfrondingsfoutenCorrigeren"),
                                      QStringLiteral("MnuShellCommando"), QStringLiteral("MnuDatabaseUpdate"),
                                      QStringLiteral("MnuDatabaseTabelImporterenEen"), QStringLiteral("MnuIntervatCreatie"),
                                      QStringLiteral("MnuIntrastatCreatie")};
// The steps of the transfers, which open modal windows.
inline const QStringList kModalSteps = {QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap1"),
                                        QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap2"),
                                        QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap3"),
                                        QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap4"),
                                        QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap5"),
                                        QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap6")};

// The windows `what` opens: forms not open before that are shown once its events are handled.
inline QList<QPointer<QWidget>> formsOpenedBy(const std::function<void()>& what)
{
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    what();
    QApplication::processEvents();
    QList<QPointer<QWidget>> opened;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (!before.contains(top) && top->isVisible() && top->inherits("ui::Form"))
            opened << top;
    return opened;
}

// Each window one of `commands` opens (not the questions nor the modal steps) when `run` runs
// it: `look` sees it with its command's name, then it is closed.
inline void forEveryMenuWindow(const QStringList& commands, const std::function<void(const QString&)>& run,
                               const std::function<void(const QString& command, QWidget* window)>& look)
{
    for (const QString& name : commands) {
        if (kNoWindow.contains(name) || kModalSteps.contains(name))
            continue;
        const QList<QPointer<QWidget>> opened = formsOpenedBy([&] {
            ui::ScriptedScope s;
            run(name);
        });
        for (QWidget* top : opened) {
            if (!top)
                continue;
            look(name, top);
            ui::ScriptedScope s(false);
            if (top)
                top->close();
        }
    }
}

inline qint64 monthId(db::Connection& c, const QDate& m)
{
    return c.scalar(QStringLiteral("SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand = ?"), {db::Value(m)}).toLong();
}

inline qint64 journalId(db::Connection& c, const QString& code)
{
    return c.scalar(QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE Code = ?"), {code}).toLong();
}

inline qint64 addKlant(db::Connection& c, int refnr, const QString& naam, double saldo = 0)
{
    return c.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Saldo) VALUES (?, ?, ?)"), {refnr, naam, saldo});
}

inline qint64 addLeverancier(db::Connection& c, int refnr, const QString& naam, double saldo = 0)
{
    return c.insertReturningKey(QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, Saldo) VALUES (?, ?, ?)"), {refnr, naam, saldo});
}

inline qint64 addVerkoop(db::Connection& c, qint64 klant, int factuurnr, double bedrag, bool open, const QDate& maand)
{
    return c.insertReturningKey(QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, Bedrag, "
                             "Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {journalId(c, QStringLiteral("VD")), monthId(c, maand), factuurnr, klant, db::Value(maand), bedrag,
               open ? core::g.gintTrue : 0});
}

inline qint64 addInkoop(db::Connection& c, qint64 lev, int factuurnr, double bedrag, bool open, const QDate& maand)
{
    return c.insertReturningKey(QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, "
                             "Bedrag, Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {journalId(c, QStringLiteral("ID")), monthId(c, maand), factuurnr, lev, db::Value(maand), bedrag,
               open ? core::g.gintTrue : 0});
}

// A bank journal on account 550000.
inline qint64 addBankJournal(db::Connection& c, const QString& code = QStringLiteral("BNK"),
                             const QString& rekeningnr = QStringLiteral("550000"))
{
    db::Value rek = c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ?"), {rekeningnr});
    if (rek.isNull()) {
        rek = c.insertReturningKey(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES (?, 'Bank')"), {rekeningnr});
    }
    return c.insertReturningKey(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES (?, 'Bank', ?)"), {code, rek});
}

inline qint64 addStatement(db::Connection& c, qint64 journal, int nr, const QDate& datum, double dagsaldo,
                           double vorigSaldo = 0)
{
    return c.insertReturningKey(QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo, "
                             "Vorig_saldo) VALUES (?, ?, ?, ?, ?, ?)"),
              {journal, monthId(c, QDate(datum.year(), datum.month(), 1)), nr, db::Value(datum), dagsaldo, vorigSaldo});
}

inline qint64 addOperation(db::Connection& c, qint64 statement, double bedrag)
{
    return c.insertReturningKey(QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)"),
              {statement, bedrag});
}

// A counter-booking line; `verkoop` / `inkoop`: the invoice it settles (0 none).
inline qint64 addLine(db::Connection& c, qint64 operation, double bedrag, qint64 verkoop = 0, qint64 inkoop = 0,
                      const QDate& datum = QDate(2024, 3, 10))
{
    return c.insertReturningKey(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Bedrag, VerkoopboekMasterID, "
                             "InkoopboekMasterID) VALUES (?, ?, ?, ?, ?)"),
              {operation == 0 ? db::Value::null() : db::Value(operation), db::Value(datum), bedrag,
               verkoop ? db::Value(verkoop) : db::Value::null(), inkoop ? db::Value(inkoop) : db::Value::null()});
}

// Rows the template's relations would refuse (a line whose operation is gone), written as an
// older dossier may hold them.
inline void withoutRelations(db::Connection& c, const std::function<void()>& write)
{
    const bool server = c.provider() == db::Provider::PostgreSQL;
    c.execute(server ? QStringLiteral("SET session_replication_role = replica") : QStringLiteral("PRAGMA foreign_keys = OFF"));
    write();
    c.execute(server ? QStringLiteral("SET session_replication_role = DEFAULT") : QStringLiteral("PRAGMA foreign_keys = ON"));
}

// Every delete from `table` fails with "geweigerd".
inline void refuseDeletes(db::Connection& c, const QString& table)
{
    testsupport::refuseRows(c, QStringLiteral("weiger"), QStringLiteral("DELETE ON ") + table);
}

inline double num(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return c.scalar(sql, p).toDouble();
}

inline qint64 count(db::Connection& c, const QString& table)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLong();
}

} // namespace shelltest
