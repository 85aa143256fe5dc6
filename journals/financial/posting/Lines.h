#pragma once
// The working lines of one bank or cash operation (the window's line set): what the stored
// lines read back as, and what line entry and the payment of open documents add.
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace financial {

struct Regel {
    QDate datum;
    QString categorie;                  // "K", "L", "R" (empty: a stored line of another letter)
    qint32 id = 0;                      // KlantenID, LeveranciersID or RekeningenID
    QString nr;                         // party Refnr or account number
    QString naam, naam2, adres, woonplaats;
    QString soort;                      // of the settled document
    QString factuurnr;
    double bedrag = 0;                  // signed: positive credits the counter side
    QString info;
    std::optional<qint32> verkoopboekMasterID;
    std::optional<qint32> inkoopboekMasterID;
    // K/L: the settled document stays open after this line; R: not yet matched.
    bool openstaand = true;
    qint32 financieelDetailID = 0;      // 0: not stored
    std::optional<double> factuurBedrag;
    std::optional<qint32> kostenplaatsenID;
    QString kostenplaatsCode;
    bool opnemenBTWaangifte = false;

    bool isAdvance() const
    {
        return (categorie == QLatin1String("K") && !verkoopboekMasterID)
            || (categorie == QLatin1String("L") && !inkoopboekMasterID);
    }
};

using Regels = QVector<Regel>;

// The stored lines of operation `financieelSubmasterID` with their documents, parties,
// accounts and cost centres, in the order they were saved. On K and L lines `openstaand` is
// the document's flag now; on R lines the line's own. Throws db::Error.
Regels LoadLines(db::Connection& cnn, qint32 financieelSubmasterID);

// The town line of a party: postcode, two blanks and town for a Belgian address, else its
// own town text.
QString TownLine(const db::Value& landCode, const db::Value& postnr, const db::Value& gemeente,
                 const db::Value& woonplaats);

// The sum of the lines' amounts, unrounded.
double SumTegenboekingen(const Regels& regels);

} // namespace financial
