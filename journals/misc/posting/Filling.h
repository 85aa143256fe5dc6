#pragma once
// What fills the line set from data that already exists: the open documents a party's
// open-items dialog hands back, the opening balances of the year, and the lines of an earlier
// entry. Every amount goes in rounded half to even to the dossier's decimals.
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace misc {

// The open-items dialog of a customer or supplier, reached through a seam: the window calls
// openItemsDialog() when it is set (the dialogs are wired in at start-up; tests feed rows).
struct OpenItemsRequest {
    bool klant = true;
    qint32 partyID = 0;
};
struct OpenItemsResult {
    bool kies = false;                      // a choice was made
    bool wachtrekening = false;             // an advance was asked
    // Every listed row, row first: 0 Soort, 1 Factuurnr, 2 Datum, 3 Bedrag, 4 Betaald,
    // 5 Te_betalen, 6 Saldo, 7 document id, 8 Info.
    QVector<QVector<db::Value>> rows;
    QVector<int> ticked;                    // 1-based positions of the ticked rows
};
using OpenItemsDialog = std::function<OpenItemsResult(const OpenItemsRequest&)>;
OpenItemsDialog& openItemsDialog();

// The party panel as the lines copy it.
struct PartyPanel {
    qint32 id = 0;
    QString nr, naam, naam2, adres, woonplaats;
};

// Appends one line per ticked document and, when an advance was asked, the line that brings
// the entry in balance. A document that already has unsaved lines in the entry counts at its
// open amount less those lines. Then drops the empty lines. False when nothing was chosen.
bool Tegenboeken(db::Recordset& lines, bool klant, const PartyPanel& party, const QString& datum,
                 const OpenItemsResult& dialog, int decimals);

// One row of the year opening's hand-over set.
struct BeginBalansRij {
    db::Value RekeningenID;
    QString Rekeningnr;
    QString Omschrijving;
    db::Value Saldo;                        // positive: debit balance; negative: credit
};
// One general-account line per row whose balance is not 0 or empty ("Beginbalans <year>").
void AddOpeningLines(db::Recordset& lines, const QVector<BeginBalansRij>& rows, int boekjaar, int decimals);

// The lines of stored entry `masterID` as new lines (no stored line id, so the original
// payments keep counting for their documents), with or without their amounts.
db::Recordset CopyLines(db::Connection& c, qint32 masterID, bool withAmounts);

} // namespace misc
