#pragma once
// What the listing and filing windows share: the boxes of a store's outcome, the hand-over to
// the filing tool with its messages, and the control list of a listing file.
#include "vat/filing/Stores.h"

#include <QStringList>
#include <functional>

class QPrinter;

namespace vat::forms {

// Shows the store's messages in their order.
void toonMeldingen(const filing::Opgeslagen& o);
// Runs a store, showing a refusal or failure in its box (failure titled `procedure`);
// false when nothing was stored.
bool opslaan(const QString& procedure, const std::function<filing::Opgeslagen()>& store, filing::Opgeslagen& out);

// The hand-over of the rows `first` to `last` (Doorsturen): starts the tool, waits for it and
// shows the file to sign, or the tool's message, or "Er dient geen bestand opgesteld te worden".
void Doorsturen(filing::Soort s, qint32 first, qint32 last, qint32 gebruikersID);
// The hand-over of all unprocessed rows (DoorsturenMulti); nothing unprocessed: no message.
void DoorsturenMulti(filing::Soort s, qint32 gebruikersID);

// The pages of the control list: per copy one page, an empty line and then the file's lines.
QVector<QStringList> ControleLijstPaginas(const QStringList& lines, int copies);
// Prints them in the first Courier font at size 7.
void DrukControleLijst(QPrinter& printer, const QVector<QStringList>& pages);
// The lines of a listing file (Windows-1252, CR LF).
QStringList LeesRecords(const QString& path);

} // namespace vat::forms
