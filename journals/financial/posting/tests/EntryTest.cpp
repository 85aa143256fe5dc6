// The line entry of an operation without a window: the payment run with scripted dialogs.
#include "core/Globals.h"
#include "journals/financial/posting/Entry.h"

#include <gtest/gtest.h>

namespace {

using namespace financial;

// The account numbers set here are what the expected lines compare with, so "657000" in a case
// stands for the r657 account and "756000" for r756.
Opzet fixedAccounts(bool with756 = true)
{
    Opzet o;
    o.r657 = {23, "657000", "Betalingsverschillen"};
    o.r757 = {28, "757000", "Betalingsverschillen"};
    o.r658 = {24, "658000", "Afrondingsverschillen"};
    o.r758 = {29, "758000", "Afrondingsverschillen"};
    if (with756)
        o.r756 = {27, "756000", "Betalingskortingen"};
    return o;
}

// The sign of bedrag picks the kind: doc(4, -50) becomes "C", while doc(1, 600) and an amount of 0
// become "F". One id serves as both invoice number and masterID. An absent teBetalen differs from
// 0: without it the run pays what is open, with 0 it adds a line of 0 that stays open.
OpenDocument doc(qint32 id, double bedrag, std::optional<double> teBetalen = std::nullopt, double betaald = 0)
{
    OpenDocument d;
    d.soort = bedrag < 0 ? "C" : "F";
    d.factuurnr = QString::number(id);
    d.bedrag = bedrag;
    d.betaald = betaald;
    d.teBetalen = teBetalen;
    d.masterID = id;
    return d;
}

// Stands in for both dialogs: answers are taken from the front of the queues, and what each
// showing was handed is recorded. The lambdas made in run() hold this, so the Script has to
// outlive the PaymentRun it returns.
struct Script {
    QVector<std::optional<OpenItemsChoice>> openItems;
    QVector<VerschilAntwoord> differences;
    QVector<double> saldos;             // what each open-items showing was handed
    QVector<double> shownDifferences;
    QVector<bool> offeredKrediet;
    PaymentRun run()
    {
        PaymentRun r;
        r.openItems = [this](Partij, qint32, double saldo) -> std::optional<OpenItemsChoice> {
            // Recorded before the queue is looked at, so a showing that ends without a choice is
            // counted too: "closed without a choice" expects the saldo 10.
            saldos << saldo;
            // An exhausted queue plays a user who closes the dialog.
            if (openItems.isEmpty())
                return std::nullopt;
            return openItems.takeFirst();
        };
        // Only the last flag, whether the credit restriction is offered, is kept; the other two
        // are ignored.
        r.difference = [this](double d, bool, bool, bool krediet) {
            shownDifferences << d;
            offeredKrediet << krediet;
            EXPECT_FALSE(differences.isEmpty()) << "an unscripted difference dialog";
            // EXPECT_FALSE does not stop the lambda, and takeFirst on an empty vector is not
            // allowed, so an unscripted showing gets a default answer.
            return differences.isEmpty() ? VerschilAntwoord{} : differences.takeFirst();
        };
        return r;
    }
};

const QDate kDatum(2024, 3, 10);
const PartyFields kParty{5, "12", "Janssens", "", "", ""};

// The worked examples of the payment of open documents, and the mends around them.
TEST(PaymentRun, WorkedExamplesAndDifferences)
{
    core::resetGlobals();
    // An empty nr expects a line of category K or L on kParty; any other value expects an "R" line
    // with that account number.
    struct Expected {
        double bedrag;
        bool open;
        QString nr;                     // "" for a document line
    };
    // One run per case. The amount carries the sign of the bank operation, while saldos holds what
    // the dialog sees: a supplier payment of "-1000" is shown as 1000. There is one saldo for each
    // showing, so a second entry means the dialog came back.
    struct Case {
        const char* name;
        Partij partij;
        QString amount;
        Regels before;
        QVector<OpenItemsChoice> choices;
        QVector<VerschilAntwoord> answers;
        QVector<Expected> lines;        // the lines added
        QVector<double> saldos;
        bool result;
    };
    // An existing line that already pays 300 on sales document 2. The run takes it off both sides:
    // with an amount of 400 only 100 is left to allocate, and a document 2 of 300 gets no further
    // line. With an amount of 500 and a document of 500, 200 is left and 200 is booked.
    Regel paidHalf;
    paidHalf.categorie = "K";
    paidHalf.verkoopboekMasterID = 2;
    paidHalf.bedrag = 300;
    // Differences are booked so that the lines add up to the amount. 1000 against 600 + 500 leaves
    // -100, which goes to 657000 as a cash discount. For a supplier, -95 against 100 gives -100
    // and +5. Booking only part of a difference brings the question back: 110 against 100 leaves
    // 10, an answer of 4 goes to 757000, and the other 6 is asked again and goes to 758000.
    // Choosing another invoice reopens the list with the remainder, 150 - 100 = 50.
    const Case cases[] = {
        {"two invoices, cash discount", Partij::Klant, "1000", {}, {{{doc(1, 600), doc(2, 500)}, false}},
         {{Verschilkeuze::Korting, -100}}, {{600, false, ""}, {500, false, ""}, {-100, true, "657000"}}, {1000}, true},
        {"one invoice partly", Partij::Klant, "1000", {}, {{{doc(1, 600), doc(2, 500, 400)}, false}}, {},
         {{600, false, ""}, {400, true, ""}}, {1000}, true},
        {"supplier partly", Partij::Leverancier, "-1000", {}, {{{doc(9, 1210, 1000)}, false}}, {}, {{-1000, true, ""}}, {1000}, true},
        {"advance without a selection", Partij::Klant, "250", {}, {{{}, true}}, {}, {{250, true, ""}}, {250}, true},
        {"positive difference on 757", Partij::Klant, "102.5", {}, {{{doc(1, 100)}, false}}, {{Verschilkeuze::Korting, 2.5}},
         {{100, false, ""}, {2.5, true, "757000"}}, {102.5}, true},
        {"payment difference by sign", Partij::Leverancier, "-95", {}, {{{doc(9, 100)}, false}},
         {{Verschilkeuze::Betalingsverschil, 5}}, {{-100, false, ""}, {5, true, "758000"}}, {95}, true},
        {"credit restriction", Partij::Klant, "90", {}, {{{doc(1, 100)}, false}}, {{Verschilkeuze::Kredietbeperking, -10}},
         {{100, false, ""}, {-10, true, "756000"}}, {90}, true},
        {"cancel books nothing", Partij::Klant, "90", {}, {{{doc(1, 100)}, false}}, {{Verschilkeuze::Annuleren, -10}},
         {{100, false, ""}}, {90}, true},
        {"another invoice, then an advance", Partij::Klant, "150", {}, {{{doc(1, 100)}, false}, {{}, true}},
         {{Verschilkeuze::AndereFactuur, 50}}, {{100, false, ""}, {50, true, ""}}, {150, 50}, true},
        {"edited amount booked, the rest offered again", Partij::Klant, "110", {}, {{{doc(1, 100)}, false}},
         {{Verschilkeuze::Korting, 4}, {Verschilkeuze::Betalingsverschil, 6}},
         {{100, false, ""}, {4, true, "757000"}, {6, true, "758000"}}, {110}, true},
        {"a document the operation settles gets no second line", Partij::Klant, "400", {paidHalf},
         {{{doc(2, 300)}, true}}, {}, {{100, true, ""}}, {100}, true},
        {"a document paid partly: at most the rest", Partij::Klant, "500", {paidHalf},
         {{{doc(2, 500, 300)}, false}}, {}, {{200, false, ""}}, {200}, true},
        {"credit note", Partij::Leverancier, "50", {}, {{{doc(4, -50)}, false}}, {}, {{50, false, ""}}, {-50}, true},
        {"closed without a choice", Partij::Klant, "10", {}, {}, {}, {}, {10}, false},
        {"nothing selected: the whole difference is asked", Partij::Klant, "80", {}, {{{}, false}},
         {{Verschilkeuze::Annuleren, 0}}, {}, {80}, true},
        {"a share of 0 stays open", Partij::Klant, "100", {}, {{{doc(1, 100, 0)}, false}}, {{Verschilkeuze::Annuleren, 0}},
         {{0, true, ""}}, {100}, true},
        {"more than is open pays what is open", Partij::Klant, "150", {}, {{{doc(1, 100, 150)}, false}},
         {{Verschilkeuze::Annuleren, 0}}, {{100, false, ""}}, {150}, true},
        {"an advance beside documents without an amount balances them", Partij::Klant, "", {}, {{{doc(1, 100)}, true}}, {},
         {{100, false, ""}, {-100, true, ""}}, {0}, true},
        {"no advance of nothing", Partij::Klant, "100", {}, {{{doc(1, 100)}, true}}, {}, {{100, false, ""}}, {100}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Script script;
        for (const auto& c : k.choices)
            script.openItems << c;
        script.differences = k.answers;
        // The run appends to the vector it is given, so each case works on its own copy of the
        // lines before.
        Regels regels = k.before;
        QVector<Melding> meldingen;
        const bool r = script.run().run(regels, k.partij, kParty, kDatum, k.amount, true, fixedAccounts(), 2, meldingen);
        EXPECT_EQ(r, k.result);
        EXPECT_TRUE(meldingen.isEmpty());
        // Together with the check inside the dialog lambda this pins the number of difference
        // questions: neither more nor fewer than scripted.
        EXPECT_TRUE(script.differences.isEmpty()) << "a scripted difference dialog was not shown";
        EXPECT_EQ(script.saldos, k.saldos);
        // An ASSERT, because the loop below indexes both vectors by this count.
        ASSERT_EQ(regels.size() - k.before.size(), k.lines.size());
        for (int i = 0; i < k.lines.size(); ++i) {
            // Skips the lines that were there before; with paidHalf the first added line is at
            // index 1.
            const Regel& line = regels[k.before.size() + i];
            EXPECT_DOUBLE_EQ(line.bedrag, k.lines[i].bedrag) << i;
            EXPECT_EQ(line.openstaand, k.lines[i].open) << i;
            if (!k.lines[i].nr.isEmpty()) {
                EXPECT_EQ(line.categorie, "R");
                EXPECT_EQ(line.nr, k.lines[i].nr);
            } else {
                EXPECT_EQ(line.categorie, k.partij == Partij::Klant ? "K" : "L");
                EXPECT_EQ(line.id, kParty.id);
            }
        }
    }
}

TEST(PaymentRun, AdvanceWithoutAmountAndTheMissingDialog)
{
    core::resetGlobals();
    Script script;
    // No documents, only the advance, and no amount to give it: the run has nothing to derive the
    // advance from.
    script.openItems << OpenItemsChoice{{}, true};
    Regels regels;
    QVector<Melding> meldingen;
    // The result is true although no line is added; in these tests false comes from a closed or an
    // unwired dialog.
    EXPECT_TRUE(script.run().run(regels, Partij::Klant, kParty, kDatum, "", true, fixedAccounts(), 2, meldingen));
    EXPECT_TRUE(regels.isEmpty());
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen[0].text, "Vul eerst het bedrag in");
    EXPECT_EQ(meldingen[0].title, "Wachtrekening (voorschot)");
    // Not in new-operation mode the dialog gets no amount to allocate.
    Script other;
    other.openItems << OpenItemsChoice{{doc(1, 100)}, false};
    // No difference is scripted here, so a difference question would fail the test as well.
    other.run().run(regels, Partij::Klant, kParty, kDatum, "100", false, fixedAccounts(), 2, meldingen);
    EXPECT_EQ(other.saldos, QVector<double>{0});
    // A supplier run never offers the credit restriction.
    Script supplier;
    supplier.openItems << OpenItemsChoice{{doc(1, 100)}, false};
    supplier.differences << VerschilAntwoord{Verschilkeuze::Annuleren, 0};
    Regels none;
    // 90 paid on a document of 100 forces the difference question, without which the flag would
    // not be recorded.
    supplier.run().run(none, Partij::Leverancier, kParty, kDatum, "-90", true, fixedAccounts(), 2, meldingen);
    EXPECT_EQ(supplier.offeredKrediet, QVector<bool>{false});
    // Without the open-items dialog wired the run says so and adds nothing.
    PaymentRun unwired;
    // The vector still holds the message of the first run; cleared, it counts only what the
    // unwired run reports.
    meldingen.clear();
    EXPECT_FALSE(unwired.run(none, Partij::Klant, kParty, kDatum, "1", true, fixedAccounts(), 2, meldingen));
    EXPECT_EQ(meldingen.size(), 1);
}

// "Z" pays what is still open; "G" and "S" the whole rounded amount.
TEST(LineEntry, SearchAndFixedAccountLines)
{
    core::resetGlobals();
    FoundDocument f;
    f.categorie = "K";
    f.party = kParty;
    f.bedrag = 121;
    f.betaald = 21;
    f.masterID = 7;
    Regel z = SearchLine(kDatum, f, 2);
    // 121 less the 21 already paid. The same document under "L" gives -100, because paying a
    // supplier takes money out, and the link moves from the sales to the purchase field.
    EXPECT_EQ(z.bedrag, 100);
    EXPECT_EQ(z.verkoopboekMasterID, 7);
    EXPECT_FALSE(z.inkoopboekMasterID);
    f.categorie = "L";
    z = SearchLine(kDatum, f, 2);
    EXPECT_EQ(z.bedrag, -100);
    EXPECT_EQ(z.inkoopboekMasterID, 7);
    const Regel g = FixedAccountLine(kDatum, {20, "580000", "Interne overboekingen"}, -1234.567, 2);
    EXPECT_EQ(g.categorie, "R");
    EXPECT_DOUBLE_EQ(g.bedrag, -1234.57);
    EXPECT_TRUE(g.openstaand);
    // The account number is cut to the given length before it is shown: 58000000 at 3 becomes 580,
    // 49940000 at 6 becomes 499400.
    EXPECT_EQ(MissingAccountMessage("58000000", 3), "Rekening 580 bestaat niet");
    EXPECT_EQ(MissingAccountMessage("49940000", 6), "Rekening 499400 bestaat niet");
    Regels lines{g};
    // The amount as typed and the rounded line are 0.003 apart, which must not count as a
    // difference at 2 decimals.
    EXPECT_EQ(Verschil(-1234.567, lines, 2), 0);
}

} // namespace
