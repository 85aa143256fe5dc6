// "Afpunten wachtrekeningen" driven as a user would, on a file dossier (and from tests/pg on a
// server one): the kind, the party by picker or number, the matching and what stays after it.
#include "journals/financial/FrmAfpunten.h"
#include "journals/financial/Seams.h"
#include "journals/financial/posting/tests/Books.h"
#include "parties/Pick.h"
#include "platform/ui/Picker.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/Engines.h"
#include "tests/support/FreshDossier.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

namespace {

// Adds two parties to the test books and drives the matching window through scripted answers. A
// test queues the messages it expects, then acts inside show(), which runs its code while the
// window is open modally.
class SuspenseMatchingWindow : public testsupport::BooksDossier<banktest::Books> {
protected:
    void SetUp() override
    {
        // The base comes first: it provides the connection and the books that the inserts below
        // and the tests use.
        BooksDossier::SetUp();
        const qint32 landB = qint32(c.scalar(QStringLiteral("SELECT MIN(LandenID) FROM Landen WHERE LandCode = 'B'")).toLong());
        const qint32 gent = banktest::insert(c, QStringLiteral("INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('9000', 'Gent')"));
        const qint32 landF = banktest::insert(c, QStringLiteral("INSERT INTO Landen (LandCode, Naam) VALUES ('XF', 'Testland')"));
        // The two parties cover both sources of the town line. This customer has a municipality,
        // so the window shows "9000  Gent" and not its own Woonplaats; the supplier below has
        // none, so its Woonplaats "Lille" is shown.
        banktest::insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Naam2, Adres, LandenID, GemeentenID, Woonplaats) "
                                           "VALUES (502, 'Klant Gent', 'tweede lijn', 'Veldstraat 1', ?, ?, 'niet gebruikt')"),
                         {landB, gent});
        banktest::insert(c, QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, Adres, LandenID, Woonplaats) "
                                           "VALUES (7, 'Leverancier Rijsel', 'Rue 2', ?, 'Lille')"),
                         {landF});
    }
    void TearDown() override
    {
        // The hook outlives the test, while the function a test puts in it refers to that test's
        // local variables; it must be emptied before another test can call it.
        financial::openItemsForMatching() = {};
        BooksDossier::TearDown();
    }
    // Opens the shared window modally; `use` acts in it while it is open.
    void show(const std::function<void(financial::FrmAfpuntenWachtrekeningen&)>& use)
    {
        // Queued before the window is opened, because the call below returns only once the modal
        // window is done; the function given here runs inside that call. EXPECT_NE does not stop
        // the test, hence the separate null check.
        script->expectModal([&](QWidget* opened) {
            auto* w = qobject_cast<financial::FrmAfpuntenWachtrekeningen*>(opened);
            EXPECT_NE(w, nullptr);
            if (w) {
                w->activate();
                use(*w);
            }
            return 0;
        });
        financial::ShowAfpuntenWachtrekeningen();
    }
    // Enters text as a user's typing would: setText alone does not emit textEdited, so the signal
    // is raised by hand. Without it the window takes the number as unchanged and skips the lookup.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setText(text);
        QMetaObject::invokeMethod(field, "textEdited", Q_ARG(QString, text));
    }
    // One script serves the whole test, so the message counts checked at the end cover each
    // opening of the window in it.
    ui::ScriptedScope script;
};

// The kind is K or L, upper-cased; anything else, also nothing, keeps the focus with its message.
TEST_F(SuspenseMatchingWindow, KindOfParty)
{
    struct Case {
        const char* typed;
        const char* shown;
        bool accepted;
    };
    // The refused "x" is still shown as "X": the upper-casing does not depend on the kind being
    // accepted.
    const Case cases[] = {{"k", "K", true}, {"L", "L", true}, {"", "", false}, {"x", "X", false}};
    show([&](financial::FrmAfpuntenWachtrekeningen& w) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.typed);
            if (!k.accepted)
                script->expectMessage(ui::Answer::OK, QStringLiteral("Soort = K(lant), L(everancier)"));
            w.TxtCategorie->setText(QString::fromLatin1(k.typed));
            EXPECT_EQ(ui::runValidate(w.TxtCategorie), k.accepted);
            EXPECT_EQ(w.TxtCategorie->text(), QString::fromLatin1(k.shown));
        }
    });
    // One message for each of the two refused kinds, the empty one and "x"; the accepted ones say
    // nothing.
    ASSERT_EQ(script->messages().size(), 2);
    EXPECT_EQ(script->messages()[0].title, QStringLiteral("Soort"));
}

// A party found by its number shows its town line; an unknown number keeps the focus and lets go
// of the party shown (its key), the fields keep their text; a number left unchanged is not looked
// up again.
TEST_F(SuspenseMatchingWindow, PartyByNumber)
{
    struct Case {
        const char* kind;
        const char* typed;
        bool changed;
        bool found;
        const char* naam;
        const char* woonplaats;
    };
    // The order matters, since the window keeps its state between rows. "007" finds number 7, so
    // leading zeros do not count. The third row fails to find customer 999 and therefore still
    // shows the supplier of the second row. The fourth has the same 999 but no edit signal: it
    // passes unchecked under the customer 502 looked up just before.
    const Case cases[] = {
        {"K", "502", true, true, "Klant Gent", "9000  Gent"},
        {"L", "007", true, true, "Leverancier Rijsel", "Lille"},
        {"K", "999", true, false, "Leverancier Rijsel", "Lille"},
        {"K", "999", false, true, "Klant Gent", "9000  Gent"},
    };
    show([&](financial::FrmAfpuntenWachtrekeningen& w) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.kind) + k.typed);
            w.TxtCategorie->setText(QString::fromLatin1(k.kind));
            if (k.changed) {
                type(w.TxtNr, QString::fromLatin1(k.typed));
                if (!k.found)
                    script->expectMessage(ui::Answer::OK, QStringLiteral("Refnr: niet gedefinieerd"));
            } else {
                // The shown party stays under what the field holds, unchecked.
                type(w.TxtNr, QStringLiteral("502"));
                ASSERT_TRUE(w.TxtNr_Validate());
                // Plain setText on purpose: the field now differs from the party shown, but no
                // edit was signalled.
                w.TxtNr->setText(QString::fromLatin1(k.typed));
            }
            EXPECT_EQ(w.TxtNr_Validate(), k.found);
            EXPECT_EQ(w.TxtNaam->text(), QString::fromLatin1(k.naam));
            EXPECT_EQ(w.TxtWoonplaats->text(), QString::fromLatin1(k.woonplaats));
            // The key tells whether a party is held; the name and town may still show the previous
            // one after a failed lookup.
            EXPECT_EQ(w.LblID->text().isEmpty(), !k.found);
        }
    });
    // Only the edited 999 speaks; the 999 set without an edit gives no second message. The title
    // follows the kind, here K.
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].title, QStringLiteral("Klant"));
}

// What a picker filled in stays when the window is activated again on its return, and a refused
// matching keeps the fields; a matching carried out empties them, and so does the next opening.
TEST_F(SuspenseMatchingWindow, FieldsLiveUntilTheMatchingOrTheNextOpening)
{
    // A receipt of 60 with a customer line that names no invoice. Saving gives that line a sales
    // document of its own, read back below as the suspense item to match.
    const financial::SaveResult adv =
        financial::SaveOperation(books->context(), books->opzet, books->operation(QStringLiteral("60"), {books->K(std::nullopt, 60, true)}));
    ASSERT_TRUE(adv.saved());
    const qint32 suspense = *financial::LoadLines(c, adv.financieelSubmasterID)[0].verkoopboekMasterID;
    auto document = [](qint32 id, const char* soort, double bedrag, double betaald, std::optional<double> te = std::nullopt) {
        financial::OpenDocument d;
        d.soort = QString::fromLatin1(soort);
        d.masterID = id;
        d.bedrag = bedrag;
        // An amount of 0 leaves the paid field unset instead of storing a zero.
        if (betaald)
            d.betaald = betaald;
        d.teBetalen = te;
        return d;
    };
    // One answer for each time the open-items dialog is reached. The first marks two invoices next
    // to the suspense item and is refused; the second marks only f100, with 60 of its 100 to be
    // paid from the suspense 60, and is carried out. The earlier click without a party must not
    // reach the dialog, or it would use up the first answer.
    QVector<QVector<financial::OpenDocument>> choices = {
        {document(books->f100, "F", 100, 0), document(books->f200, "F", 200, 0), document(suspense, "", 0, 60)},
        {document(books->f100, "F", 100, 0, 60), document(suspense, "", 0, 60)},
    };
    financial::openItemsForMatching() = [&](financial::Partij p, qint32 party, double saldo) -> std::optional<financial::OpenItemsChoice> {
        EXPECT_EQ(p, financial::Partij::Klant);
        EXPECT_EQ(party, books->klant);
        EXPECT_EQ(saldo, 0);
        return financial::OpenItemsChoice{choices.takeFirst(), false};
    };
    show([&](financial::FrmAfpuntenWachtrekeningen& w) {
        // A kind alone is not enough: with K filled in but no party chosen, the request is
        // refused.
        script->expectMessage(ui::Answer::OK, QStringLiteral("Kies eerst een klant of leverancier"));
        w.TxtCategorie->setText(QStringLiteral("K"));
        w.CmdOproepenRekening_Click();
        ui::ScopedPick<parties::KlantPick, parties::KlantKeuze> pick([&](const parties::KlantPick& r) {
            EXPECT_EQ(r.sort, 2);
            EXPECT_EQ(r.start, QStringLiteral("Kl"));
            parties::KlantKeuze k;
            k.gs_KlantenID = books->klant;
            k.gs_Naam = QStringLiteral("Klant");
            k.gs_Naam2 = QStringLiteral("tweede lijn");
            k.gs_Refnr = 501;
            k.gs_Adres = QStringLiteral("Kerkstraat 9");
            k.gs_Woonplaats = QStringLiteral("2000  Antwerpen");
            return k;
        });
        // The text already in the name field goes to the picker as its start, checked above as
        // "Kl".
        w.TxtNaam->setText(QStringLiteral("Kl"));
        w.CmdKiesNaam_Click();
        w.activate();                       // the picker closing activates the window again
        const QStringList picked = {w.TxtCategorie->text(), w.TxtNaam->text(), w.TxtNaam2->text(), w.TxtNr->text(),
                                    w.TxtAdres->text(),     w.TxtWoonplaats->text(), w.LblID->text()};
        EXPECT_EQ(picked, QStringList({"K", "Klant", "tweede lijn", "501", "Kerkstraat 9", "2000  Antwerpen",
                                       QString::number(books->klant)}));
        script->expectMessage(ui::Answer::OK, QStringLiteral("Duid 1 factuur aan"));
        w.CmdOproepenRekening_Click();
        w.activate();                       // and so does the open-items dialog closing
        EXPECT_EQ(w.TxtNaam->text(), QStringLiteral("Klant"));
        EXPECT_EQ(w.LblID->text(), QString::number(books->klant));
        script->expectMessage(ui::Answer::OK, QStringLiteral("Afpunten uitgevoerd"));
        w.CmdOproepenRekening_Click();
        EXPECT_TRUE(w.TxtCategorie->text().isEmpty());
        EXPECT_TRUE(w.TxtNaam->text().isEmpty());
        EXPECT_TRUE(w.TxtWoonplaats->text().isEmpty());
        // Unlike the fields, the key is still there after the matching; it is found empty at the
        // last opening below.
        EXPECT_EQ(w.LblID->text(), QString::number(books->klant));
    });
    // 60 of the 100 is matched, so 40 remains and f100 stays open. The stored line now points to
    // f100 instead of the suspense document.
    EXPECT_TRUE(banktest::open(c, "VerkoopboekMaster", books->f100));
    EXPECT_EQ(*financial::LoadLines(c, adv.financieelSubmasterID)[0].verkoopboekMasterID, books->f100);
    // Leaves text behind without any matching, so that the next opening has something to clear.
    show([&](financial::FrmAfpuntenWachtrekeningen& w) {
        w.TxtCategorie->setText(QStringLiteral("L"));
        w.TxtNaam->setText(QStringLiteral("blijft niet"));
    });
    show([&](financial::FrmAfpuntenWachtrekeningen& w) {
        EXPECT_TRUE(w.TxtCategorie->text().isEmpty());
        EXPECT_TRUE(w.TxtNaam->text().isEmpty());
        EXPECT_TRUE(w.LblID->text().isEmpty());
    });
}

} // namespace
