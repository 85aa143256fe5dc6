#pragma once
// The checks before an invoice journal saves a document, sales and purchase alike: every
// header field read and reported in the window's order, then the lines (a cost centre where
// the dossier asks one, an account and an amount on every line, the lines adding up to the
// document's amount). Refusals are appended as the messages to show.
#include "core/posting/Context.h"
#include "journals/sales/Posting.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace sales {

struct HeaderText {
    QString boekmaand, factuurnr, bedrag, partyID, datum, vervaldag, soort;
};

struct CheckedHeader {
    QDate maand;
    engine::MonthCheck month;
    std::optional<qint32> nr;
    std::optional<double> totaal;
    std::optional<qint32> party;
    QDate datum, vervaldag;
    QString soort;
};

// `partyRefusal`: "Klant: niet leeg" or "Leverancier: niet leeg".
CheckedHeader CheckHeader(const engine::DossierContext& ctx, const HeaderText& h, const QString& partyRefusal,
                          QVector<Melding>& out);

struct LineFacts {
    QString rekeningnr;
    bool hasAccount = false;
    std::optional<double> bedrag;
    bool hasCostCentre = false;
};

// How the remaining difference is written: with all the dossier's decimals (sales) or as the
// regional number format writes it, without trailing zeros (purchases).
enum class DifferenceText { AllDecimals, Plain };

// True when the lines pass; `focusLijnen` is set when they do not add up.
bool CheckLines(const engine::DossierContext& ctx, const QVector<LineFacts>& lines, double totaal, DifferenceText style,
                QVector<Melding>& out, bool& focusLijnen);

// A booking month refused as the month check says: outside the year or blocked, both critical.
Melding MonthRefusal(const engine::MonthCheck& m);

// A document with payments keeps its party: payment lines have none of their own and follow
// their document's. The refusal of a change (title "Opslaan").
Melding PaidPartyRefusal(bool klant);

// 6 and 7 accounts carry a cost centre.
bool CostCentreAccount(const QString& rekeningnr);

} // namespace sales
