#pragma once
// The list per cost centre and the post-calculation per cost centre without a window: the
// choices the dialogs hand to their viewers, the queries (text and bound values, either
// engine) and the rows the layouts print. Throws db::Error; shows nothing.
#include "reports/ledger/PostingQuery.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <variant>

namespace db { class Connection; }
namespace report { struct Table; }

namespace reports::costcentres {

struct Kostenplaats {
    qint64 id = 0;
    QString code, omschrijving;
};
// Every cost centre in code order (the list of the cost-centre register).
QVector<Kostenplaats> ListKostenplaatsen(db::Connection& c);

// ---- List per cost centre ----

enum class Selectie { Geen = 0, Openstaand = 1, Betaald = 2 };

struct LijstKeuze {
    QDate vanDatum, totDatum;               // both days included
    qint64 kostenplaatsenID = 0;            // 0: every cost centre
    Selectie selectie = Selectie::Geen;
};

// One row per document, cost centre and account of its lines (VAT-payable accounts left out):
// KostenplaatsCode, KostenplaatsenOmschrijving, Refnr, Naam, Factuurnr, Datum, Rekeningnr,
// RekeningenOmschrijving, Info, Bedrag (the document's total), Betaald and DatumBetaald (its bank
// and cash payments, each counted once, and the latest one's date). Per cost centre: documents
// without payment first, then by the latest payment, then by their own date.
// After them VerkoopboekMasterID and KostenplaatsenID.
SqlText LijstQuery(const db::Dialect& d, const LijstKeuze& k);
// The query's rows and, for the totals, BedragKostenplaats and BetaaldKostenplaats (a document's
// amounts on its first row within its cost centre, 0 on the others) and BedragLijst and
// BetaaldLijst (on its first row of the whole list).
std::shared_ptr<const report::Rows> LijstRows(db::Connection& c, const LijstKeuze& k);

// ---- Post-calculation per cost centre ----

struct NacalculatieKeuze {
    QDate vanMaand, totMaand;               // first days of the first and the last booking month
    qint64 kostenplaatsenID = -1;           // -1: every cost centre
    bool enkelVerkoopboek = false;
    bool getotaliseerd = false;
};

// The cost (class 6) and revenue (class 7) lines that carry a cost centre, with the ledger's
// posting rules: sales, purchase, bank and cash, miscellaneous lines (sales only when asked).
PostingFilter NacalculatieFilter(const NacalculatieKeuze& k, int lengteRekeningnr);

// The printed rows: KostenplaatsCode, KostenplaatsenOmschrijving, Rekeningnr, Omschrijving, Debet,
// Credit, Refnr, Naam (the party; the line's text for bank, cash and miscellaneous lines), Datum,
// Volgnr (the document number, or journal code and statement or entry number); ordered by cost
// centre, account, date and number.
report::Table NacalculatieRows(db::Connection& c, const NacalculatieKeuze& k, int lengteRekeningnr);

// ---- What OK reads from the dialogs ----

struct Weigering {
    QString text;
    QString field;                          // object name of the field that gets the focus back
    bool operator==(const Weigering&) const = default;
};
inline const QString kWeigeringTitel = QStringLiteral("OK");

struct LijstInvoer {
    QString vanDatum, totDatum;             // the date fields' texts
    qint64 kostenplaatsenID = 0;            // the chosen entry's item data (0: the empty entry)
    int selectie = 0;                       // position in "Selectie:"
};
std::variant<LijstKeuze, Weigering> LeesLijstKeuze(const LijstInvoer& in);

struct NacalculatieInvoer {
    QString vanMaand, totMaand;             // the month fields' texts
    bool alleKostenplaatsen = false;
    qint64 kostenplaatsenID = 0;            // the chosen entry's item data, 0 when none is chosen
    bool enkelVerkoopboek = false, getotaliseerd = false;
};
std::variant<NacalculatieKeuze, Weigering> LeesNacalculatieKeuze(const NacalculatieInvoer& in);

} // namespace reports::costcentres
