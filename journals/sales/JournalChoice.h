#pragma once
// The journals of one kind (codes with one prefix) that the journal choice dialog lists,
// changes, adds and deletes: the first journal of the kind is protected, a code another
// journal has is refused, and a journal that documents use is not deleted. Configured per
// kind so that the purchase journals share it.
#include "journals/sales/Posting.h"

#include <QString>
#include <QVector>
#include <functional>

namespace sales {

struct JournalKind {
    QString prefix;                         // "VD"
    qint32 protectedID = 0;                 // the first journal of the kind
    QString collectiveAccount;              // eight digits, cut to the account length
    QString documentTable;                  // the documents that use a journal
    QString notChanged, notDeleted;         // the refusals for the protected journal

    static JournalKind sales();
};

struct JournalRow {
    qint32 dagboekenID = 0;
    QString code;
    QString omschrijving;
};

// The journals whose code begins with the kind's prefix, by key.
QVector<JournalRow> ListJournals(const QString& connectionString, const JournalKind& kind);

struct JournalSave {
    Outcome outcome = Outcome::Refused;
    QVector<Melding> meldingen;
    qint32 dagboekenID = 0;                 // the journal saved
};

// Adds (dagboekenID 0) or changes a journal: the code upper-cased, refused outside the kind's
// form (core::JournalCodeFits), the account the collective one at `lengteRekeningnr`. Throws
// db::Error when the collective account is missing.
JournalSave SaveJournal(const QString& connectionString, const JournalKind& kind, qint32 dagboekenID, const QString& code,
                        const QString& omschrijving, int lengteRekeningnr);

// Deletes a journal after `confirm` (the windows ask core::JournalDeleteQuestion).
DeleteResult DeleteJournal(const QString& connectionString, const JournalKind& kind, qint32 dagboekenID,
                           const std::function<bool()>& confirm);

} // namespace sales
