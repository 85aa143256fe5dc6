#pragma once
// The journal a journal command of the section menus opens its window on.
#include "platform/db/Connection.h"

#include <QString>
#include <QVector>
#include <optional>

class QLineEdit;

namespace core {

struct JournalRef {
    qint32 dagboekenID = 0;
    QString code;
    QString banknr;                         // bank and cash journals only; "" when Null
    QString rekeningnr;                     // the journal's account (bank and cash journals)
};

// The journal whose code is exactly `code` ("VD", "ID", "DD"); none when no journal has it.
std::optional<JournalRef> FindJournal(db::Connection& c, const QString& code);
// The same from the dossier of the moment for a section command: none after a message under
// `title` when no journal has the code or the dossier cannot be read.
std::optional<JournalRef> DefaultJournal(const QString& code, const QString& title);
// The bank or cash journal with the lowest id whose account begins 53 to 57; id 0 and empty
// texts when there is none.
JournalRef FindFinancieelJournal(db::Connection& c);

// A code its journal choice window can list again: the kind's `prefix` ("VD", "ID", "DD")
// followed by at most six digits, the form the window's code field takes. Case counts: the
// windows store codes in capitals.
bool JournalCodeFits(const QString& code, const QString& prefix);
// Another journal than `ownKey` (Empty or 0: any) has `code`, compared in capitals.
bool JournalCodeTaken(db::Connection& c, const QString& code, const db::Value& ownKey);
// The lock every save of a journal takes in its write transaction before its code is judged.
void HoldJournalCodes(db::Connection& c);
// The lock of the cost centres' codes, which every writer of a cost centre takes in its write
// transaction: the import, which makes one only for a code no cost centre has, sees one another
// workstation is saving once that save committed.
void HoldCostCentreCodes(db::Connection& c);
// The codes of the stored journals a save rewrites, moved out of the way first (to a code no
// keyboard types: a control character and the key), so that codes traded among them meet no
// unique key half-way.
void ParkJournalCodes(db::Connection& c, const QVector<db::Value>& dagboekenIDs);
// The save's refusal of a code that does not fit (title "Opslaan").
QString JournalCodeRefusal(const QString& prefix);
// The choice window's code box takes that form while it is typed into: the prefix fixed, six
// optional digits. A stored code of another form keeps its text (the save refuses it unless it
// is changed).
void MaskJournalCode(QLineEdit* box, const QString& prefix);
// The question before a journal definition is deleted: its code and, when there is one, what
// it is (`what`: its description or account).
QString JournalDeleteQuestion(const QString& code, const QString& what);
// How many of something go with a deleted row, as its question says it: CountText(3, "lijn",
// "lijnen") is "met 3 lijnen", then "met 1 lijn", "zonder lijnen".
QString CountText(qint64 n, const QString& one, const QString& many);

} // namespace core
