#pragma once
// The general-ledger accounts as the chart-of-accounts window keeps them: the list and its
// class tables, the field rules, the pick refusal, the query-by-example conditions, save and
// delete. Every function works on core::g.gstrConnection (a connection per call).
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace masterdata {

// The account as the window's fields and hidden key labels hold it (texts as shown).
struct RekeningFields {
    QString Rekeningnr;
    QString Omschrijving;
    QString RekeningKlassenID, RekeningGroepenID, RekeningSubgroepenID;
    QString Domein;
    bool Alert = false;
    QString BTWcodes_VerkoopID, BTWsysteem_InkoopID, BTWcodes_InkoopID;
    QString Percent_Aftrekbaar, PrivePercent, RekeningenIDPrive;
    QString Rooster_Factuur, Rooster_Creditnota;

    bool operator==(const RekeningFields&) const = default;
};

// The class, group and subgroup tables, whole.
struct ClassTables {
    db::Recordset klassen, groepen, subgroepen;
};

// What a typed account number gives: the code and id of each level found (both empty when the
// level does not exist) and the box texts after the defaults of the levels found.
struct Classification {
    QString klasse, klasseId, groep, groepId, subgroep, subgroepId;
    QString roosterFactuur, roosterCreditnota;
};

// A condition of the list query with its parameters (typed text only ever travels as a parameter).
struct ListCondition {
    QString sql;
    db::Params params;
    bool isEmpty() const { return sql.isEmpty(); }
    void andAlso(const ListCondition& c);
};

namespace rekeningen {

// The list query of the window, with `where` after WHERE when given.
QString listSql(const QString& where = {});
// The list, sorted by Rekeningnr and disconnected.
db::Recordset readList(const ListCondition& where = {});
ClassTables readClassTables();

// The number rule's messages, in order (none: accepted). An empty number is refused without one.
QStringList numberMessages(const QString& rekeningnr, int length);
// Class, group and subgroup of the first one, two and three characters; each level found puts its
// non-empty boxes over the current ones, so the subgroup wins over the group, the group over the class.
Classification classify(const QString& rekeningnr, const ClassTables& t, const QString& roosterFactuur,
                        const QString& roosterCreditnota);
// The domain must be exactly "0", "1" or "2".
bool domainValid(const QString& text);
// "" when the deductible percentage passes (empty, or a number from 0 to 100), else the message.
QString percentMessage(const QString& text);

// The VAT look-ups of core/VatCodes.h on a connection of their own; nullopt when there is none.
std::optional<qint64> findSalesVatCode(const QString& code);
std::optional<qint64> findPurchaseVatCode(const QString& code);
std::optional<qint64> findPurchaseVatSystem(const QString& code);
// The account with exactly this number: its id.
std::optional<qint64> findAccount(const QString& rekeningnr);

// core::refusedInJournals: the collective accounts and the financial accounts (53 to 57).
bool refusedInJournals(const QString& rekeningnr, int length);

// Query by example. Description and box fields: contains the text (case-insensitive for the
// description); domain: equals a whole number. nullopt: the control gives no condition.
// `refused` is set when the typed text cannot be a condition (a domain that is not a number).
std::optional<ListCondition> qbeCondition(const QString& controlName, const QString& text, bool* refused = nullptr);
// The record-set criterion "Rekeningnr >= '...'" with the text quoted.
QString startCriterion(const QString& text);

// The save's checks in order; each message is shown with title "Opslaan".
QStringList saveMessages(const RekeningFields& f);
// Writes the account (a new row, or over the row `key`) and returns its key. A protected
// account keeps its number and boxes whatever the fields say. Throws db::Error.
qint64 save(const RekeningFields& f, bool isNew, qint64 key);
// The same on the caller's connection (inside the caller's transaction).
qint64 save(db::Connection& c, const RekeningFields& f, bool isNew, qint64 key);
// Why the account may not be deleted: protected (never deleted), or what names it ("Rekening 700000 is in
// gebruik: 3 verkooplijnen, 1 dagboek. Ze kan niet verwijderd worden."); empty when it may.
QString deleteRefusal(db::Connection& c, qint64 key);
// Deletes the account unless deleteRefusal, judged in one transaction under the row's lock,
// refuses it: the refusal, empty when deleted. Throws db::Error.
QString remove(qint64 key);
QString remove(db::Connection& c, qint64 key);

} // namespace rekeningen
} // namespace masterdata
