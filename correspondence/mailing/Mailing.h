#pragma once
// The mail merge: the selected customers or suppliers written to "DataDoc.csv" in the dossier
// folder for the user's own word processor, and the same parties printed as free letters.
#include "correspondence/letters/Letters.h"
#include "correspondence/selection/PartySelection.h"
#include "platform/report/Report.h"

namespace correspondence {

struct MailingQuery {
    QString sql;
    db::Params params;
};

// The merge selection: the data columns in the file's order, then the letter columns
// (Faxnr, TalenID, Sleutel), ordered by the stripped name whatever the range. With `email`
// only parties with an e-mail address. The daily-receipts customer is never among them.
MailingQuery mailingQuery(const PartySelection& s, bool email, const db::Dialect& d);

// The header of the data file: "Naam", "Naam2", ("Naam3",) "Adres", ("Adres2",) "Woonplaats",
// "eMail", "Groep1", "Groep2".
QStringList mailingHeader(Party p);

struct MailingData {
    QStringList header;
    QVector<QStringList> rows;             // as written
    report::Table table;                   // every column of the selection, for the letters
};
MailingData readMailing(db::Connection& c, const PartySelection& s, bool email);

// "DataDoc.csv" in the dossier folder.
QString dataDocPath();
// Writes the data file of the selection (a field a spreadsheet would run as a formula gets an
// apostrophe in front, see csv::Options); returns its path.
QString writeDataDoc(const MailingData& m);

// The dossier folder: the data folder, and the dossier's sub-folder when it has one.
QString dossierFolder();

} // namespace correspondence
