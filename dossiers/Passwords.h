#pragma once
// The dossier passwords and the gates that ask them. A password is stored as a salted
// Argon2id hash (libsodium's crypto_pwhash_str), on file and server dossiers alike; Null or
// the empty text means "not set". The gates read the first Dossier row (lowest DossierID)
// of the database gstrConnection names, on every call.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace dossiers {

// What may be typed as a password (characters); a longer one is refused when it is stored.
constexpr int kMaxPaswoordLengte = 10;
// Width a password column needs for the stored form.
constexpr int kPaswoordKolomBreedte = 128;

// Lowers the hashing cost to libsodium's minimum (tests only: every hash stays salted and
// verifiable, just cheaper to make).
void SetLichteHashKosten(bool licht);

// The stored form of a typed password: "" for "", else a fresh salted hash.
// Throws db::Error when hashing fails (out of memory).
QString EncodePaswoord(const QString& paswoord);
// True when `entry` is the password whose stored form is `stored`. An empty stored value
// never matches here (the gates treat it as "no password" before they compare).
// A stored value that is not a hash is an older dossier's clear form, or with `legacyCoded`
// (a server dossier) its three-digit coded form, which is compared only once decoded (typing
// the digits does not pass) and throws db::Error when it does not decode. The upgrade and the
// first successful gate replace it by a hash.
bool VerifyPaswoord(const QString& stored, const QString& entry, bool legacyCoded = false);
bool IsPaswoordHash(const QString& stored);
// The three-digit coding of older server dossiers, read back (upgrade only); throws db::Error
// on a group that is not a character code.
QString DecodeLegacyPaswoord(const QString& coded);

// Stores `nieuw` (as typed) as the stored form of `column` (PaswoordA, PaswoordB, PaswoordC,
// PaswoordArtikels, PaswoordFacturatie) in the first Dossier row of `c`. A password longer
// than kMaxPaswoordLengte is refused with db::Error(err::TextTooLong), nothing stored.
void StorePaswoord(db::Connection& c, const QString& column, const QString& nieuw);
// The stored value of `column` in the first Dossier row ("" for Null). Throws db::Error
// (NoCurrentRecord when the table has no row; on a server dossier also when a coded value
// does not decode).
QString ReadStoredPaswoord(db::Connection& c, const QString& column);
// Replaces every stored password of the first Dossier row that is not a hash yet by its
// hash (the upgrade of an older dossier); `legacyCoded`: the values are in the server coding,
// and one that does not decode stays as it is (its gate then reports it).
void HashStoredPaswoorden(db::Connection& c, bool legacyCoded);

// The prompt the gates show: the entry typed, or nullopt for "Annuleren". The default shows
// core::FrmPaswoord through ui::showModal (captioned `caption`, "" keeping "Toegang"); a window
// closed without a button gives "".
using PasswordPrompt = std::function<std::optional<QString>()>;
std::optional<QString> ShowPaswoordPrompt(const QString& caption = {});

// Up to three tries of `prompt` against the stored values (any that is not empty may match,
// in order); after the first and second miss "Foutief paswoord; Er volgt nu een <n>e poging."
// (critical, title "Toegang"). True at once when every stored value is empty. The misses count
// at the gate on `columns` of the database `connection` (see Guessing; none counted when
// `connection` is empty).
bool AskPaswoord(const QStringList& stored, const PasswordPrompt& prompt, bool legacyCoded = false,
                 const QString& connection = {}, const QStringList& columns = {});

// A gate on the passwords `columns` of the first Dossier row of the database `connection`,
// which need not be the current dossier's (`legacyCoded`: a server dossier's coding); the
// prompt is captioned `caption` ("" keeps "Toegang"). Errors show with `title`; true when the
// user may go on.
bool PaswoordPoort(const QString& title, const QStringList& columns, const QString& connection, bool legacyCoded,
                   const QString& caption = {});

// Guessing. Every third miss in a row at one gate of one dossier (a round of three tries)
// makes a wait: kGissenBasisSeconden after the first round, twice as long after each further
// one, at most kGissenMaxSeconden, timed from that third miss; while it runs no try is
// compared, from any window or workstation, whatever the count has become. A clock set back
// before that miss waits the whole time again. The count is kept
// per password: a miss at a gate that takes B or C counts against both, a match clears the
// count of the password that matched only, and a try at such a gate waits for the longer of
// the two, so knowing C gives no free guesses at B. The count lives in the dossier's own
// database (table Paswoordpogingen, one row per password column), timed by the dossier's clock (the server's on a
// server dossier): neither a workstation's settings nor its clock clear it. A dossier whose
// layout has no such table yet (before its upgrade) counts for the run only; one whose layout
// is past it and lacks it, or drops the count's writes, cannot count, and its gates refuse.
constexpr int kGissenBasisSeconden = 5;
constexpr int kGissenMaxSeconden = 300;
// The rule: what a try must still wait after `missers` misses in a row, the round's last
// (the third, sixth, ...) `sindsMs` ago.
qint64 GissenWachtMs(int missers, qint64 sindsMs);
// What a try at the gate on `columns` of the database `connection` must still wait now.
// These open their own connection and throw db::Error when the dossier cannot be read or
// written (a gate then refuses).
qint64 WachttijdMs(const QString& connection, const QStringList& columns);
// Waits what the count calls for (ui::waitModal); false when the user left the wait.
bool WachtVoorPoging(const QString& connection, const QStringList& columns);
// Shows the wait of `ms` with its message; false when the user left it.
bool WachtMelding(qint64 ms);
// Counts a miss of every one of `columns`, due wait or not (tests, and what the count holds).
void TelMisser(const QString& connection, const QStringList& columns);
void WisMissers(const QString& connection, const QStringList& columns);
struct Poging {
    int treffer = -1;                         // index of the stored value matched, -1: a miss
    qint64 wachtMs = 0;                       // > 0: a wait was due, the entry was not compared
};
// One try of `entry` against `stored` (the stored values of the passwords `columns`, in the
// same order). Under a lock every try of the dossier takes, the wait is judged and, when none
// is due, the try counted as a miss of every one of `columns` and read back; only then is it
// compared. A try that cannot be counted throws db::Error saying so and is not compared; on
// a match that password's count is cleared and the others lose this try's miss again.
// Nothing is counted when `connection` is empty.
Poging ProbeerPaswoord(const QString& connection, const QStringList& columns, const QStringList& stored, const QString& entry,
                       bool legacyCoded);
// The workstation's clock, in ms, that times a file dossier's count (tests); empty: the system's.
void SetGissenKlok(std::function<qint64()> nu);

// The gates: true when the user may go on. An error shows "<number>: <description>" with
// the gate's name as title and refuses (unless the gate had already passed).
bool gPaswoordA();            // opens the dossier
bool gPaswoordB();            // bookkeeping, reports, financial and miscellaneous journals, ...
bool gPaswoordBC();           // purchase journal: password B or C
bool gPaswoordArtikels();     // changing or deleting articles, quantity-discount table
bool gPaswoordFacturatie();   // the invoicing data of a customer

} // namespace dossiers
