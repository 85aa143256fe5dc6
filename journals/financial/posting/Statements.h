#pragma once
// The statement and operation lists of a journal, the number a new statement is proposed and
// the two searches of the window's "&Zoeken" menu.
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace financial {

struct Uittreksel {
    qint32 financieelMasterID = 0;
    qint32 boekmaandenID = 0;
    QDate boekmaand;
    db::Value uittrekselnr;             // may be Null (cash journals)
    QDate datum;
    double dagsaldo = 0;
    QDate vorigeDatum;
    double vorigSaldo = 0;
};

struct VerrichtingRij {
    qint32 financieelSubmasterID = 0;
    double bedrag = 0;
};

// The journal's statements of year `boekjaar`, newest first (Datum, then key, descending).
QVector<Uittreksel> LoadStatements(db::Connection& cnn, qint32 dagboekenID, int boekjaar);
// The operations of a statement in the order they were first saved.
QVector<VerrichtingRij> LoadOperations(db::Connection& cnn, qint32 financieelMasterID);

// A cash journal (account number starting with 57) gets no proposal; a bank journal the
// newest statement's number plus 1, or none when that statement has no number.
std::optional<qint32> ProposedNumber(const QVector<Uittreksel>& statements, const QString& journalAccount);

// The row the date search makes current: the newest statement on or before the date (0 when none).
int FindByDate(const QVector<Uittreksel>& statements, const QDate& d);
// The row the number search makes current: the newest statement numbered at most `n` (0 when none).
int FindByNumber(const QVector<Uittreksel>& statements, qint32 n);

} // namespace financial

#include "journals/financial/posting/Entry.h"

namespace financial {

// The customer or supplier numbered `refnr`, with its town line; nullopt when none.
std::optional<PartyFields> FindParty(db::Connection& cnn, Partij partij, qint32 refnr);
// The account numbered `nr` (padded with "0" or cut to the length); id 0 when none.
Rekening FindAccount(db::Connection& cnn, const QString& nr, int lengteRekeningnr);

} // namespace financial
