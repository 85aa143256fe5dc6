#pragma once
// The upgrade run of the current dossier, the template import and their windows.
#include "platform/ui/Form.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QAction;

namespace db {
class Connection;
}

namespace upgrade {

struct RunResult;

// Copies every table (with its indexes, relations and rows) and then every stored query of
// the template file that the dossier lacks, names compared exactly, except the tables named
// in `leave`. A table comes whole or not at all; the first failure ends the import (db::Error).
struct ImportResult {
    QStringList tables;
    QStringList queries;
};
ImportResult importMissing(db::Connection& c, const QString& templatePath, const QStringList& leave = {});
// One template table into the dossier; beside an existing one under the name followed by
// the date (year, month and day without leading zeros). Returns the name it came in as,
// "" when the template has no such table.
QString importTable(db::Connection& c, const QString& templatePath, const QString& name, const QDate& today);

// "Omvik_Invoice_Empty.mdb" of the program folder.
QString programTemplatePath();

// Every step and the template import on the current file dossier, with the held
// connection closed around the import. Returns what failed.
RunResult runUpgrade();
// Asks "Uitvoeren ?" and runs; Yes or No, and whether every step succeeded.
struct Answered {
    bool yes = false;
    bool ok = false;
};
Answered UpdateDatabaseKasmeer(QWidget* window);

// The server path: the two scripts of the program folder on the dossier connection, each in
// one transaction, then the side-database and data steps. False (and reported) when a script failed.
bool runServerUpgrade(db::Connection& c, const QString& folder, RunResult* result);

// A server database without the dossier tables: names it once and, when it holds no table
// at all, offers to make the layout from velora_server.sql in one transaction (Ja/Nee; at Nee
// it says how to load it with psql). True when the database holds a dossier afterwards.
bool OfferServerLayout(db::Connection& c);

// What a server dossier holds for the program, read before any step reads it: the tables,
// columns and views of this program's layout it lacks (an older layout: "Munten.Voorkeur"),
// and the dossier's tables, views, key counters and the schema dbo that the connection's role
// may not use (each by name), with the role owning the table Dossier.
// Beside them, the unique keys and relations of the layout the dossier lacks: the update makes
// each once the rows let it (no twins, no row naming what is not there), or has not run yet.
// A key as its table and columns ("Klanten.Refnr"), a relation as its column
// ("VerkoopboekDetail.KostenplaatsenID").
struct ServerLayout {
    QStringList missing;
    QStringList denied;
    QString owner;
    QStringList keys;
    QStringList relations;
};
ServerLayout CheckServerLayout(db::Connection& c);

// The psql command that loads velora_server.sql into the database of `connection` as its
// role, from the program folder, in one transaction.
QString ServerScriptCommand(const QString& connection);

// The menu command "Tabel importeren".
void ImportTabel();

class FrmUpdateKasmeer : public ui::Form {
    Q_OBJECT
public:
    explicit FrmUpdateKasmeer(QWidget* parent = nullptr);
    void CmdOK_Click();

    QPushButton* CmdOK = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QAction* MnuConvertieIBAN_BIC = nullptr;
};

class FrmSQLCMD : public ui::Form {
    Q_OBJECT
public:
    explicit FrmSQLCMD(QWidget* parent = nullptr);
    void Command2_Click();

    QPushButton* Command2 = nullptr;
    QLabel* Label2 = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QAction* MnuConvertieIBAN_BIC = nullptr;
};

} // namespace upgrade
