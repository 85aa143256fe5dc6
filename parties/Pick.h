#pragma once
// What the customer and supplier pick dialogs hand back, copied from the current list row.
// Ids that may be missing stay Null; every text of a Null column is empty.
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QString>

namespace parties {

struct KlantPick {
    int sort = 2;                           // 1 by number, 2 by name, 4 by info
    QString start;                          // gs_PartOfKlantnaam
};

struct KlantKeuze {
    qint32 gs_KlantenID = 0;
    QString gs_Naam, gs_Naam2;
    qint32 gs_Refnr = 0;
    QString gs_Adres, mstrAdres2, gs_Woonplaats, gs_ISOcode, gs_BTWnr;
    db::Value gs_RekeningenID = db::Value::null();
    QString gs_Rekeningnr;
    db::Value gs_BTWcodes_VerkoopID = db::Value::null();
    QString gs_BTWcode;
    db::Value gs_Betalingsdagen = db::Value::null();
    db::Value gs_BetalingsvoorwaardenID = db::Value::null();
    QString gs_Betalingsvoorwaarde, mstrTelefoonnr;
    qint32 mlngKostenplaatsenID = 0;
    QString mstrKostenplaatsCode, gs_Groep1, gs_Groep2;
    double gs_Saldo = 0;
    QString mstreMail, mstrInfo;
};

struct LeverancierPick {
    int sort = 2;                           // 1 by number, 2 by name
    QString start;                          // gs_PartOfLeveranciernaam
};

struct LeverancierKeuze {
    qint32 gs_LeveranciersID = 0;
    QString gs_Naam, gs_Naam2;
    qint32 gs_Refnr = 0;
    QString gs_Adres, gs_Woonplaats, gs_ISOcode, gs_BTWnr;
    db::Value gs_RekeningenID = db::Value::null();
    QString gs_Rekeningnr;
    db::Value gs_RekeningenID2 = db::Value::null(), gs_RekeningenID3 = db::Value::null(),
              gs_RekeningenID4 = db::Value::null(), gs_RekeningenID5 = db::Value::null();
    db::Value gs_BTWsysteem_InkoopID = db::Value::null();
    QString gs_BTWsysteemCode;
    db::Value gs_BTWcodes_InkoopID = db::Value::null();
    QString gs_BTWcode;
    db::Value gs_Betalingsdagen = db::Value::null();
    db::Value gs_BetalingsvoorwaardenID = db::Value::null();
    QString gs_Betalingsvoorwaarde, mstrBanknr;
    double gs_Saldo = 0;
};

// The current row of a customer (supplier) list; the row must be current.
KlantKeuze klantKeuze(const db::Recordset& list);
LeverancierKeuze leverancierKeuze(const db::Recordset& list);

} // namespace parties
