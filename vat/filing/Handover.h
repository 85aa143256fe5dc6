#pragma once
// The hand-over to the filing tool "Velora.Intervat.Console.exe": its arguments for a range
// of stored rows, the range of all unprocessed rows, and one run that waits for the tool and
// then reads the name of the file it made from the declarant row.
#include "vat/filing/Stores.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

namespace vat::filing {

QString SwitchOf(Soort s);                 // "/a", "/l", "/i"
QString TableOf(Soort s);                  // "BTWaangifte", "BTWlisting", "BTWintralisting"
QString ToolName();                        // "Velora.Intervat.Console.exe"
// The tool beside the program's own executable.
QString ToolPath();

// The switch, the first and last key, and the user id when it is not 0.
QStringList ToolArguments(Soort s, qint32 first, qint32 last, qint32 gebruikersID);

struct Bereik {
    qint32 first = 0, last = 0;
};
// The lowest and highest key of the unprocessed rows (of every user); 0 and 0 when none.
Bereik UnprocessedRange(db::Connection& side, Soort s);

// What a finished tool run left: its exit code and error output.
struct ToolRun {
    bool started = false;
    int exitCode = -1;
    QString errorOutput;
};
using ToolRunner = std::function<ToolRun(const QString& program, const QStringList& arguments)>;

struct Overdracht {
    bool geenBestand = false;              // nothing stored in the range: the tool was not started
    bool mislukt = false;                  // the tool could not start or wrote no file
    bool onvolledig = false;               // a file, but some declarations were left out of it
    QString melding;                       // the tool's message (failure, or what it left out)
    QString bestand;                       // the file it made
};

// Starts the tool for the rows `first` to `last`, waits for it to end and reads the name of
// its file. Nothing stored in the range (no row, or key 0): geenBestand, the tool is not started.
// Exit 2 is a file without the declarations the tool names; any other non-zero exit: no file.
// Before a file is made: the declarant (the accountant's data copied into the side database)
// still carries the name every new dossier starts with, copied from company data not yet
// filled in; the file would name that. Empty when the name is the accountant's own.
QString RepresentativeWarning(const QString& sideConnection);

Overdracht Doorsturen(const QString& sideConnection, Soort s, qint32 first, qint32 last, qint32 gebruikersID, const ToolRunner& run);

} // namespace vat::filing
