#pragma once
// The entry list of a miscellaneous journal, the ids the journal window reads once, the
// searches of the list and the journals a window may switch to.
#include "platform/db/Recordset.h"

#include <QString>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace misc {

// The suspense journals and the document type of suspense items; 0 when missing.
struct JournalIds {
    qint32 dagboekenID_DWRK = 0;
    qint32 dagboekenID_DWRL = 0;
    qint32 documentTypesID_W = 0;
    bool complete() const { return dagboekenID_DWRK && dagboekenID_DWRL && documentTypesID_W; }
};
JournalIds LookUpJournalIds(db::Connection& c);

// The entries of journal `dagboekenID`: of year `boekjaar`, highest number first; in picker
// mode (allYears) of every year, latest date first. Columns DiversDagboekMasterID,
// DagboekenID, BoekmaandenID, Boekmaand, Datum, Volgnr. Disconnected.
db::Recordset EntryList(db::Connection& c, qint32 dagboekenID, int boekjaar, bool allYears);

// The number "Nieuw" proposes: the first row's Volgnr plus 1 of a list in descending order.
qint32 ProposedNumber(const db::Recordset& list);

// The criterion of the search by date from the typed answer ("Datum <= #yyyy-mm-dd#");
// none for an answer that gives no date (the search then ends quietly).
std::optional<QString> DateCriterion(const QString& answer);
// The criterion of the search by number ("Volgnr <= n"); none for anything but a whole number.
std::optional<QString> NumberCriterion(const QString& answer);
// Moves `list` to the first row meeting `criterion`, searched from the first row; the first
// row when none does.
void SearchFromFirst(db::Recordset& list, const QString& criterion);

// The miscellaneous journals a window may switch to: codes beginning "DD" other than "DDO".
// Columns DagboekenID, Code, Omschrijving.
db::Recordset MiscJournals(db::Connection& c);

// The question before stored entry `masterID` is deleted: the entry, its journal and the number
// of lines that go with it, then "Doorgaan (Uitvoeren)".
QString DeleteQuestion(db::Connection& c, qint32 masterID);

// Any miscellaneous journal has an entry numbered 0 in year `boekjaar` (other than `except`).
bool OpeningEntryExists(db::Connection& c, int boekjaar, qint32 except = 0);

} // namespace misc
