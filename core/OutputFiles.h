#pragma once
// A file the user names for the program to write (a VAT listing file, the domestic transfer
// file, the export for the external invoicing program). The name is refused when it holds
// control characters, "..", or a folder part, and when it would land on a database or
// program file of the installation: in the data folder, the program folder, the print
// folder or a dossier folder (a folder holding a dossier database), any database file
// (".mdb" and the dossiers' extensions with their lock and journal files, the template,
// the side databases) or one of the program's own files. A file that is there already is
// replaced only after the user said so.
//
//   const core::OutputFile f = core::CheckOutputFile(folder, TxtBestandsnaam->text());
//   if (!f.refusal.isEmpty()) ... show it; else if (f.exists) ... ask first
#include <QString>
#include <QStringList>
#include <optional>

namespace core {

struct OutputFile {
    QString refusal;                        // "" when the name may be written
    QString path;                           // the full path it is written to
    bool exists = false;                    // a file of that path is there already
};

// The places whose database and program files no typed name may reach.
struct ProtectedPlaces {
    QStringList folders;                    // data, program, print and current dossier folder
    QStringList databaseNames;              // "Velora.mdb", the template, ... (any folder)
    QStringList extensions;                 // "mdb", the dossiers' extensions (lower case)
    QString programFolder;                  // every file there is a program file
    // From core::g and the program folder.
    static ProtectedPlaces current();
};

// The check alone, widget-free. `folder` is where the name goes ("" : the current folder).
OutputFile CheckOutputFile(const QString& folder, const QString& name, const ProtectedPlaces& places);
OutputFile CheckOutputFile(const QString& folder, const QString& name);

// Control characters, line breaks and the other invisible breaks of a typed text.
bool HasControlCharacters(const QString& text);

// The window's side: shows the refusal (critical, titled `title`) or, for an existing file,
// asks "... bestaat al. Vervangen?" with Nee as default. The path to write, or nothing.
std::optional<QString> AskOutputFile(const QString& folder, const QString& name, const QString& title);

} // namespace core
