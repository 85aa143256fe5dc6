#pragma once
// A file the user names for the program to write (a VAT listing file, the domestic transfer
// file, the export for the external invoicing program). The name is refused when it holds
// control characters, "..", or a folder part, and when it would land on a database or
// program file of the installation: in the data folder, the program folder, the print
// folder or a dossier folder (a folder holding a dossier database), any database file
// (".mdb" and the dossiers' extensions with their lock and journal files, the template,
// the side databases) or one of the program's own files. A name that is a symbolic link is
// judged by the file it reaches. The program's own files are refused the same way wherever
// they stand: the user's settings file, a dossier's presence side file ("<database>-sessies").
// A file that is an SQLite database (by its header) is refused wherever it lies, and a link at
// the name to any file of a dossier's folder is refused, saying so.
// The folder is opened once and judged as opened (what it holds, which folder it is), and the
// write goes into that opened folder (`place`): a folder renamed, swapped or replaced by a
// link after the check takes no write elsewhere. A file that is there already is replaced
// only after the user said so. Write what passes with WriteOutputPath or through `place`
// (files::NewFile, files::WriteFile), never by opening the name.
//
//   const core::OutputFile f = core::CheckOutputFile(folder, TxtBestandsnaam->text());
//   if (!f.refusal.isEmpty()) ... show it; else if (f.exists) ... ask first
#include "platform/files/FileWrite.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace core {

struct OutputFile {
    QString refusal;                        // "" when the name may be written
    QString path;                           // the full path it is written to
    bool exists = false;                    // a file of that path is there already
    files::Place place;                     // the opened folder judged, and the name to write in it
};

// The places whose database and program files no typed name may reach.
struct ProtectedPlaces {
    QStringList folders;                    // data, program, print, settings and current dossier folder
    QStringList databaseNames;              // "Velora.mdb", the template, ... (any folder)
    QStringList extensions;                 // "mdb", the dossiers' extensions (lower case)
    QString programFolder;                  // every file there is a program file
    // From core::g and the program folder.
    static ProtectedPlaces current();
};

// The check alone, widget-free. `folder` is where the name goes ("" : the current folder).
OutputFile CheckOutputFile(const QString& folder, const QString& name, const ProtectedPlaces& places);
OutputFile CheckOutputFile(const QString& folder, const QString& name);

// The same check for a path the program makes itself (a fixed name in the dossier folder, a
// name built from stored data): no rules on the name, the rest as above. A symbolic link at
// the name is followed, here as for a typed name: the file it reaches is checked, refused like
// that file itself, and is the `path` to write.
OutputFile CheckOutputPath(const QString& path, const ProtectedPlaces& places);
OutputFile CheckOutputPath(const QString& path);

// The judgement of CheckOutputPath for a folder opened already (files::Place::reached).
OutputFile CheckOutputPlace(const files::Place& place, const ProtectedPlaces& places);

// Checks `path` (CheckOutputPath) and writes `bytes` as its whole new content into the folder
// judged (files::WriteFile), so no link put there later is followed. The path written; a
// refusal or a failure throws db::Error 75 saying which.
QString WriteOutputPath(const QString& path, const QByteArray& bytes);
// The same for a name checked already (its `place`).
QString WriteOutputFile(const OutputFile& checked, const QByteArray& bytes);

// Makes the check files::GuardOutput, which the report's PDF export and printing to a file ask.
void InstallOutputGuard();

// Control characters, line breaks and the other invisible breaks of a typed text.
bool HasControlCharacters(const QString& text);

// The window's side: shows the refusal (critical, titled `title`) or, for an existing file,
// asks "... bestaat al. Vervangen?" with Nee as default. The path to write, or nothing.
std::optional<QString> AskOutputFile(const QString& folder, const QString& name, const QString& title);

} // namespace core
