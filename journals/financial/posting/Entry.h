#pragma once
// The line entry of a bank or cash operation without the window: the lines a payment of
// open documents, an advance, a difference, a fixed-account line or a search by amount adds,
// the remaining difference, and the payment run that asks the open-items and difference
// dialogs through callbacks.
#include "journals/financial/posting/Lines.h"
#include "journals/financial/posting/Posting.h"

#include <functional>
#include <optional>

namespace financial {

enum class Partij { Klant, Leverancier };

// The party of the line being entered (LblID, TxtNr, TxtNaam and the labels).
struct PartyFields {
    qint32 id = 0;
    QString nr, naam, naam2, adres, woonplaats;
};

// One listed document of the open-items dialog.
struct OpenDocument {
    QString soort;                      // "F" invoice, "C" credit note, else a suspense item
    QString factuurnr;
    QDate datum;
    double bedrag = 0;                  // as stored (a credit note negative)
    std::optional<double> betaald;      // paid by earlier payments
    std::optional<double> teBetalen;    // typed or allocated; empty: none
    qint32 masterID = 0;
    QString info;
};

// What the open-items dialog hands back when it closes with a choice.
struct OpenItemsChoice {
    QVector<OpenDocument> selected;     // in the order of the selection
    bool wachtrekening = false;         // closed with "&Nieuwe wachtrekening (voorschot)"
};

// The open-items dialog of the party: given the party and the amount still to allocate (0:
// none), the choice, or nullopt when it closed without one.
using OpenItemsDialog = std::function<std::optional<OpenItemsChoice>(Partij, qint32 partyID, double saldo)>;

enum class Verschilkeuze { Annuleren, AndereFactuur, Korting, Betalingsverschil, Kredietbeperking };

// The remaining-difference dialog: the difference and which bookings it offers; returns the
// choice and the amount to book (the dialog's amount may have been edited).
struct VerschilAntwoord {
    Verschilkeuze keuze = Verschilkeuze::Annuleren;
    double bedrag = 0;
};
using DifferenceDialog = std::function<VerschilAntwoord(double verschil, bool korting, bool betalingsverschil, bool krediet)>;

// R(amount - sum of lines), the difference TxtVerschil shows.
double Verschil(double operationAmount, const Regels& regels, int decimals);

// A general-account line (TegenboekenRekening): open, the amount as passed.
Regel AccountLine(const QDate& datum, qint32 id, const QString& nr, const QString& naam, double bedrag);

// The account a difference goes to: cash discount 757/657, payment difference 758/658 by
// sign, credit restriction 756; nullptr when the choice books nothing.
const Rekening* DifferenceAccount(const Opzet& opzet, Verschilkeuze keuze, double verschil);

// What a document still asks of this operation: its open amount less what lines of this
// operation already pay on it.
double StillOpen(const OpenDocument& doc, Partij partij, const Regels& regels);

// Adds a line for each selected document (none for one the operation already settles; at
// most the rest for one it pays partly) and returns how much they add.
double AddDocumentLines(Regels& regels, Partij partij, const PartyFields& party, const QDate& datum,
                        const QVector<OpenDocument>& selected, int decimals);

// The payment run of TegenboekenKlant / TegenboekenLeverancier. Adds its lines to `regels`;
// true when the last open-items dialog closed with a choice. `meldingen` gets "Vul eerst het
// bedrag in" when an advance is asked without an amount.
struct PaymentRun {
    OpenItemsDialog openItems;
    DifferenceDialog difference;
    bool run(Regels& regels, Partij partij, const PartyFields& party, const QDate& datum, const QString& bedragText,
             bool newOperation, const Opzet& opzet, int decimals, QVector<Melding>& meldingen) const;
};

// The "G" and "S" line: the whole operation amount, rounded, on account 580 or 4994.
Regel FixedAccountLine(const QDate& datum, const Rekening& rekening, double operationAmount, int decimals);

// The message of "G"/"S" when its account is missing ("Rekening 580000 bestaat niet").
QString MissingAccountMessage(const char* eight, int lengteRekeningnr);

// One document found by FrmZoekenBedrag.
struct FoundDocument {
    QString categorie;                  // "K" or "L"
    PartyFields party;
    QString soort, factuurnr;
    double bedrag = 0;                  // the document's amount
    double betaald = 0;                 // what earlier payments settled (a paid purchase: positive)
    qint32 masterID = 0;
    bool openstaand = false;            // stays open after this line
};

// The "Z" line: it pays what is still open of the document, signed as the line category asks.
Regel SearchLine(const QDate& datum, const FoundDocument& f, int decimals);

// Where the cursor goes after a "K" or "L" category: the number field (true) or the name
// field. Kept per user as "FinancieelPos" ("1" or "0") and in core::g.gintFinancieelPos, so
// it holds for every bank and cash journal window from now on and in later runs.
void SavePositionPreference(bool onNumber);

} // namespace financial
