#pragma once
// The filing stores: a VAT return, a customer listing or an intra-community listing of the
// current dossier, stored with the declarant for the filing tool in its side database. Each
// store is one transaction on that side database: the declarant, the replaced unprocessed
// row, the new row and its lines, or nothing at all. The row replaced is the period's
// unprocessed one of the dossier's VAT number as the tax administration reads it ("BE-0477/123/456"
// and "0477-123-456" are one declarant), and rows keep the number that way. A side database is never created here.
// A refusal (no dossier VAT number, a period that is neither a month nor a calendar quarter,
// a missing side database) throws Weigering before anything is written; other failures throw
// db::Error.
#include "vat/filing/Declarant.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vat::filing {

enum class Soort { Aangifte, Listing, Intralisting };

// Where a store reads and writes.
struct Omgeving {
    QString side;                          // connection string of the side database of the kind
    QString dossier;                       // the current dossier
    QString main;                          // the main database (the accountant)
    qint32 gebruikersID = 0;               // the user's id in the main database; 0: none
    QDate datum;                           // the working date
    int decimalen = 2;
    int lengteRekeningnr = 6;
    // From core::g (the connection strings of the kind, the working context).
    static Omgeving huidig(Soort s, qint32 gebruikersID);
};

// A box message for the user, shown after the store.
struct Melding {
    QString tekst, titel;
    bool kritiek = false;
};

struct Opgeslagen {
    qint32 id = 0;                         // key of the stored row; 0 when no row was left
    int aantal = 0;                        // lines kept (listings), boxes stored (returns)
    int nulrecords = 0;                    // lines left out because they round to 0
    QVector<Melding> meldingen;
};

struct AangifteInvoer {
    QStringList rooster, bedrag;           // box codes and amount texts, index by index
    QDate van, tot;
    bool terugbetaling = false, betaalformulieren = false, clientListingNihil = false;
    QString comment, referentie;
};

Opgeslagen StoreAangifte(const Omgeving& o, const AangifteInvoer& in);
Opgeslagen StoreListing(const Omgeving& o, int jaar, double minimum, const QString& comment, const QString& referentie);
Opgeslagen StoreIntralisting(const Omgeving& o, const QDate& van, const QDate& tot, const QString& comment,
                             const QString& referentie);

// The stored-row column of a box code ("00" -> "D0", "91" -> "D91"); "" when it has none.
QString BoxColumn(const QString& code);
// The box columns in their order.
QStringList BoxColumns();

// A declaration period in words: "maart 2024", "2e kwartaal 2024", else "03-2024 tot 07-2024".
QString PeriodeTekst(const QDate& van, const QDate& tot);
// The message after a store of the multi-dossier way: what was stored, for which period, how
// many boxes or lines, in which file ("Uitgevoerd: ...").
QString UitgevoerdTekst(Soort s, const Opgeslagen& o, const QString& periode, const QString& sideConnection);

} // namespace vat::filing
