/*
 * Builds the counter-booking lines of a bank or cash operation and works out what is left to book.
 * PaymentRun::run drives it: the open-items callback supplies documents, AddDocumentLines turns
 * them into lines, and the difference callback sends the rest to the accounts from
 * DifferenceAccount until lines and operation agree. Customer lines carry the sign of the
 * document, supplier lines the opposite one, so that both add up to the operation amount. Amounts
 * are rounded before they are compared or stored, as sums of doubles seldom match exactly.
 */
#include "journals/financial/posting/Entry.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "platform/settings/Settings.h"
#include "core/Money.h"

namespace financial {

namespace {

double R(double x, int decimals)
{
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven).toDouble();
}

// Fills only the party part of a K or L line; amount, document link and openstaand are left for
// the caller to set.
Regel partyLine(Partij p, const PartyFields& party, const QDate& datum)
{
    Regel r;
    r.datum = datum;
    r.categorie = p == Partij::Klant ? QStringLiteral("K") : QStringLiteral("L");
    r.id = party.id;
    r.nr = party.nr;
    r.naam = party.naam;
    r.naam2 = party.naam2;
    r.adres = party.adres;
    r.woonplaats = party.woonplaats;
    return r;
}

} // namespace

// What the lines still leave to book: an operation of 100 with lines of 60 and 30 gives 10.
// Negative when the lines exceed the operation.
double Verschil(double operationAmount, const Regels& regels, int decimals)
{
    return R(operationAmount - SumTegenboekingen(regels), decimals);
}

Regel AccountLine(const QDate& datum, qint32 id, const QString& nr, const QString& naam, double bedrag)
{
    Regel r;
    r.datum = datum;
    r.categorie = QStringLiteral("R");
    r.id = id;
    r.nr = nr;
    r.naam = naam;
    r.bedrag = bedrag;
    r.openstaand = true;
    return r;
}

// The sign picks the account: a positive difference goes to 757 or 758, a negative one to 657 or
// 658, while the credit restriction has one account for both. Other choices give nullptr, which
// ends the payment run. The pointer refers into `o` and is valid only as long as that object.
const Rekening* DifferenceAccount(const Opzet& o, Verschilkeuze keuze, double verschil)
{
    switch (keuze) {
    case Verschilkeuze::Korting: return verschil > 0 ? &o.r757 : &o.r657;
    case Verschilkeuze::Betalingsverschil: return verschil > 0 ? &o.r758 : &o.r658;
    case Verschilkeuze::Kredietbeperking: return &o.r756;
    default: return nullptr;
    }
}

// Counts earlier payments and the working lines of this operation. A customer invoice of 100 with
// 30 paid and a K line of 20 leaves 50; for a supplier that line is -20 and the rest is 50 too.
// Category and master id are tested together, as sales and purchase documents are linked through
// different fields.
double StillOpen(const OpenDocument& doc, Partij partij, const Regels& regels)
{
    double open = doc.bedrag - doc.betaald.value_or(0.0);
    for (const Regel& r : regels) {
        if (partij == Partij::Klant && r.categorie == QLatin1String("K") && r.verkoopboekMasterID == doc.masterID)
            open -= r.bedrag;
        if (partij == Partij::Leverancier && r.categorie == QLatin1String("L") && r.inkoopboekMasterID == doc.masterID)
            open += r.bedrag;           // a supplier line pays minus its amount
    }
    return open;
}

// Appends a line per document that still has something open and returns the sum of their amounts,
// which is negative for ordinary supplier invoices. Each line is added before the next document is
// looked at, so a document selected twice is not paid twice.
double AddDocumentLines(Regels& regels, Partij partij, const PartyFields& party, const QDate& datum,
                        const QVector<OpenDocument>& selected, int decimals)
{
    double added = 0;
    for (const OpenDocument& doc : selected) {
        const double open = StillOpen(doc, partij, regels);
        if (R(open, decimals) == 0)
            continue;                   // this operation already settles it
        double pay = open;
        bool staysOpen = false;
        // With 50 open, a wish of 80 is cut to 50 and settles the document, while 30 is kept and
        // marks the line as leaving it open. For a credit note the limits are mirrored: -80
        // becomes -50.
        if (doc.teBetalen) {
            pay = *doc.teBetalen;
            // Never more than the rest the operation leaves open, in the document's direction.
            if ((open > 0 && pay > open) || (open < 0 && pay < open))
                pay = open;
            staysOpen = R(pay, decimals) != R(open, decimals);
        }
        Regel r = partyLine(partij, party, datum);
        r.soort = doc.soort;
        r.factuurnr = doc.factuurnr;
        r.factuurBedrag = doc.bedrag;
        const double amount = partij == Partij::Klant ? pay : -pay;
        r.bedrag = R(amount, decimals);
        (partij == Partij::Klant ? r.verkoopboekMasterID : r.inkoopboekMasterID) = doc.masterID;
        r.openstaand = staysOpen;
        regels << r;
        added += amount;
    }
    return added;
}

// A is the operation amount and T the running sum of the lines; the outer loop shows the
// documents, the inner one divides the rest. Lines go straight into `regels`. The result is false
// when the documents dialog is missing or gives no choice.
bool PaymentRun::run(Regels& regels, Partij partij, const PartyFields& party, const QDate& datum, const QString& bedragText,
                     bool newOperation, const Opzet& opzet, int decimals, QVector<Melding>& meldingen) const
{
    const QString title = partij == Partij::Klant ? QStringLiteral("TegenboekenKlant") : QStringLiteral("TegenboekenLeverancier");
    if (!openItems) {
        meldingen << Melding{QStringLiteral("De openstaande posten kunnen hier niet opgeroepen worden"), title, Icon::Information};
        return false;
    }
    const double A = bedragText.isEmpty() ? 0.0 : core::ReadAmount(bedragText).value_or(0.0);
    double T = SumTegenboekingen(regels);
    bool result = false;
    for (bool goOn = true; goOn;) {
        double saldo = 0;
        // The balance is offered only for a new operation with an amount, turned into the
        // direction of the documents: a supplier operation of -100 with lines of -40 offers 60.
        if (A != 0 && newOperation)
            saldo = partij == Partij::Klant ? R(A - T, decimals) : -R(A - T, decimals);
        const std::optional<OpenItemsChoice> choice = openItems(partij, party.id, saldo);
        if (!choice)
            return false;
        result = true;
        T += AddDocumentLines(regels, partij, party, datum, choice->selected, decimals);
        if (choice->wachtrekening) {
            if (choice->selected.isEmpty() && bedragText.isEmpty()) {
                meldingen << Melding{QStringLiteral("Vul eerst het bedrag in"), QStringLiteral("Wachtrekening (voorschot)"), Icon::Information};
                break;
            }
            // An advance takes the whole rest on the party itself, without a document. Setting T
            // to A then ends the run below without the difference dialog.
            if (R(A - T, decimals) != 0) {
                Regel advance = partyLine(partij, party, datum);
                advance.bedrag = R(A - T, decimals);
                advance.openstaand = true;
                regels << advance;
                T = A;
            }
        } else if (bedragText.isEmpty()) {
            break;                      // no amount to compare the lines with
        }
        // The difference dialog until the lines add up, the user goes back to the documents,
        // or cancels (which books nothing).
        for (;;) {
            if (R(A, decimals) == R(T, decimals) || !difference) {
                goOn = false;
                break;
            }
            const double D = R(A - T, decimals);
            // Discount and payment difference each need both accounts of their pair, because the
            // sign of the difference decides which one is used. The credit restriction is offered
            // for customers only.
            const VerschilAntwoord answer = difference(D, opzet.r657.exists() && opzet.r757.exists(),
                                                       opzet.r658.exists() && opzet.r758.exists(),
                                                       partij == Partij::Klant && opzet.r756.exists());
            // Leaves only the inner loop; goOn is still true, so the documents are shown again,
            // with the lines so far counted in T.
            if (answer.keuze == Verschilkeuze::AndereFactuur)
                break;
            const Rekening* account = DifferenceAccount(opzet, answer.keuze, D);
            if (!account || !account->exists()) {
                goOn = false;
                break;
            }
            // An edited amount is booked as shown; the rest is offered again.
            const double amount = R(answer.bedrag == 0 ? D : answer.bedrag, decimals);
            regels << AccountLine(datum, account->id, account->nr, account->omschrijving, amount);
            T += amount;
        }
    }
    return result;
}

// Puts the full operation amount on the account; other lines of the operation are not taken into
// account.
Regel FixedAccountLine(const QDate& datum, const Rekening& rekening, double operationAmount, int decimals)
{
    return AccountLine(datum, rekening.id, rekening.nr, rekening.omschrijving, R(operationAmount, decimals));
}

// Shortens the eight-character number to the account length in use: "65700000" with length 4 reads
// 6570.
QString MissingAccountMessage(const char* eight, int lengteRekeningnr)
{
    return QStringLiteral("Rekening %1 bestaat niet").arg(QString::fromLatin1(eight).left(lengteRekeningnr));
}

// Turns a found invoice into a line for what is still open; a category other than "K" is treated
// as a supplier. An invoice of 100 with 40 paid gives 60 for a customer and -60 for a supplier.
Regel SearchLine(const QDate& datum, const FoundDocument& f, int decimals)
{
    const Partij p = f.categorie == QLatin1String("K") ? Partij::Klant : Partij::Leverancier;
    Regel r = partyLine(p, f.party, datum);
    r.soort = f.soort;
    r.factuurnr = f.factuurnr;
    const double open = f.bedrag - f.betaald;
    r.bedrag = R(p == Partij::Klant ? open : -open, decimals);
    (p == Partij::Klant ? r.verkoopboekMasterID : r.inkoopboekMasterID) = f.masterID;
    r.openstaand = f.openstaand;
    return r;
}

// Updates the stored setting and the global together, so that the new choice also holds in the
// running program.
void SavePositionPreference(bool onNumber)
{
    settings::saveSetting(core::kSettingsSection, QStringLiteral("FinancieelPos"), onNumber ? QStringLiteral("1") : QStringLiteral("0"));
    core::g.gintFinancieelPos = onNumber ? 1 : 0;
}

} // namespace financial
