#pragma once
// The maintenance commands of the "Databasebeheer" menu that have no window of their own:
// they ask, run the work of Maintenance.h on the current dossier and report.
#include <QString>
#include <QStringList>
#include <functional>

namespace shell {

// "&Afrondingsfouten corrigeren": asks "Uitvoeren ?", rounds the journal amounts to the
// dossier's decimals with their balances, reports "Uitgevoerd!". False when not done.
bool AfrondingsfoutenCorrigeren();

// "Test relaties": asks, lets the user choose the printer or file in the print dialog, then
// prints the link fields that no relation covers; a print that cannot be made says so.
void TestRelaties();
// Where the relation test prints (the printer by default; tests catch the lines). False when
// the print could not be made.
using LinePrinter = std::function<bool(const QStringList& lines)>;
void SetRelatiesPrinter(LinePrinter p);

// "&Shell commando": asks a command line and starts it without waiting.
void ShellCommando();
// How the typed command starts (tests replace it); false when it could not be started.
using CommandStarter = std::function<bool(const QString& commandLine)>;
void SetCommandStarter(CommandStarter s);

// A database-menu routine followed by "Uitgevoerd" (title `title`) only when it succeeded: the
// routine returns false after reporting its own failure; an exception is shown under `title`.
bool RunDatabaseCommand(const std::function<bool()>& routine, const QString& title);

} // namespace shell
