#pragma once
// The customer's invoicing data beside the customer row: delivery addresses and contact persons
// (child rows saved by key, deletions queued), net prices per article (mark and sweep), the
// representative and discount groups of its KlantenAdministratie row and its language. Plain
// functions on the caller's connection; they throw db::Error and show nothing.
#include "parties/Registers.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace parties {

// One child table: its key, the columns the save writes and the notice of a deletion.
struct ChildTable {
    QString table;                          // "KlantenLeveringsadressen"
    QString key;                            // "KlantenLeveringsadressenID"
    QStringList columns;                    // written from the row, in order
    QString noticeColumn;                   // "Naam"
    QString notice;                         // "Deleting leveringsadres: "
};
const ChildTable& leveringsadressen();
const ChildTable& contacts();

// A row as the grid holds it: the stored key (Null for a new row) and its values by column,
// the joined codes included (LandCode, Postnr, Gemeente; Functie, Afdeling).
struct ChildRow {
    db::Value key = db::Value::null();
    QMap<QString, db::Value> values;
    db::Value value(const QString& column) const { return values.value(column, db::Value::null()); }
};

struct ChildRows {
    QVector<ChildRow> rows;
    struct Deleted {
        qint64 key = 0;
        QString name;                       // for the notice
    };
    QVector<Deleted> deleted;               // stored rows deleted in the grid, in order
    // Removes row `i`; a stored row goes to the deletion queue.
    void remove(int i, const ChildTable& t);
};

// The rows of one customer, the codes joined (a row without country, town, function or
// department comes too), in key order.
ChildRows loadChildRows(db::Connection& c, const ChildTable& t, qint64 klantenID);
// "Deleting leveringsadres: " + name, one per queued deletion, in order.
QStringList deletionNotices(const ChildTable& t, const ChildRows& r);
// Runs the deletion queue, then writes every row under the customer by its key. A stored row
// that is no longer there (another user deleted it) is refused, not inserted again.
void saveChildRows(db::Connection& c, const ChildTable& t, qint64 klantenID, const ChildRows& r);

// ---- Net prices ------------------------------------------------------------------------
struct NettoPrijs {
    db::Value artikelsID = db::Value::null();
    QString artikelcode, omschrijving;
    db::Value verkoopprijs = db::Value::null();   // stored as typed: no rounding
};
QVector<NettoPrijs> loadNettoprijzen(db::Connection& c, qint64 klantenID);
// Why the rows cannot be saved ("" when they can): a row without an article.
QString nettoprijzenRefusal(const QVector<NettoPrijs>& rows);
// One row per article of `rows` (the later row's price wins), no other rows of the customer.
void saveNettoprijzen(db::Connection& c, qint64 klantenID, const QVector<NettoPrijs>& rows);
// The article of exactly this code that has a base-language description; nullopt otherwise.
std::optional<NettoPrijs> lookupArtikel(db::Connection& c, const QString& code);
// The key of the article whose code equals `code` upper-cased; nullopt when none.
std::optional<qint64> lookupArtikelID(db::Connection& c, const QString& code);

// ---- Invoicing codes -------------------------------------------------------------------
struct Administratie {
    db::Value vertegenwoordigersID = db::Value::null();
    db::Value kortingsgroepenID = db::Value::null();
    db::Value kortingsgroepenID2 = db::Value::null();
    QString vertegenwoordiger, kortingsgroep, kortingsgroep2;   // their codes, read with them
};
Administratie loadAdministratie(db::Connection& c, qint64 klantenID);
// Updates the customer's row, added when it has none.
void saveAdministratie(db::Connection& c, qint64 klantenID, const Administratie& a);

// A code of one of the invoicing code tables, compared in upper case as the database compares
// text; the key of the first row, nullopt when none.
enum class FacturatieCode { Kortingsgroep, Vertegenwoordiger };
std::optional<qint64> lookupFacturatieCode(db::Connection& c, FacturatieCode t, const QString& code);
// The cost centre whose code equals the text, capitals ignored.
std::optional<qint64> lookupKostenplaats(db::Connection& c, const QString& code);

// Everything the customer window keeps beside the customer row. Data not loaded for the
// customer being saved is left alone (an unloaded grid never deletes anything).
struct Facturatie {
    qint64 loadedFor = -1;                  // the customer the grids hold (0: a new one), -1 none
    ChildRows adressen, contacts;
    QVector<NettoPrijs> prijzen;
    Administratie administratie;
    db::Value talenID = db::Value::null();  // Null: the language stays as stored
};
// The checks before anything is written, each message titled "Opslaan".
QStringList facturatieMessages(const Facturatie& f);
// The invoicing data of customer `klantenID`, on the caller's connection inside its transaction.
// Named steps: "KlantenAdministratie", "KlantenLeveringsadressen", "KlantenContacts", "KlantenArtikels".
void saveFacturatie(db::Connection& c, qint64 klantenID, const Facturatie& f);
// The customer row and its invoicing data in one transaction; the customer's key.
qint64 saveKlant(db::Connection& c, const Fields& fields, qint64 key, const Facturatie& f);

} // namespace parties
