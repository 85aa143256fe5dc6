// The five code-table windows of the article area over one body, and the writes behind them:
// a new discount group's discount-table rows, deletes that take their dependent rows along; the
// step picker and the group window's own rules. On both engines.
#include "articles/tests/articles_support.h"

#include "articles/CodeTables.h"
#include "articles/Pickers.h"
#include "articles/QuantumPanel.h"
#include "dossiers/Passwords.h"
#include "tests/support/Engines.h"
#include "tests/support/PasswordPrompt.h"
#include "articles/FrmArtikelsGroepen.h"
#include "articles/FrmKortingsGroepen.h"
#include "articles/FrmMagazijnen.h"
#include "articles/FrmQuantumkortingen.h"
#include "articles/FrmQuantumkortingenTabel.h"
#include "platform/ui/Form.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <memory>

// Drives the windows and their write functions against a test dossier and compares what a window
// shows with what the tables hold. A message box, input box or modal window is answered from a
// script, so its expectation has to be queued before the click, validation or picker call that
// brings it up. Field text set by a test is looked up when ui::runValidate runs, and a save then
// writes the key found. SQL run through the dossier object plays the part of other users. The
// group window is one shared instance, so tests that open it unload it again at the end.
VELORA_ON_BOTH_ENGINES();

using namespace articles;
using masterdata::CodeTable;

namespace {

// One row of the table-driven test: how to build a window, fill it in, and make its row
// undeletable. The callbacks take a row number n, so the same body can work out what to type and
// what to expect back.
struct WindowCase {
    const char* name;
    std::function<CodeTable*()> make;
    // Lower case goes in so that the stored value can prove the conversion: n = 2 types "m2" for a
    // warehouse and stored(2) gives "M2". The step window has no text code of its own and uses the
    // quantity instead.
    std::function<void(CodeTable&, int n)> type;   // a valid row n, code typed in lower case
    QString column;                                // the list column of the code
    std::function<QString(int n)> stored;          // that column for row n
    QStringList emptyMessages;
    QString key;                                   // the key column
    QString table;
    // Inserts a row elsewhere that refers to the given key, which is what makes the window refuse
    // the delete.
    std::function<void(arttest::Dossier&, const db::Value& key)> useIt;
};

// The casts in the type callbacks rely on make in the same row building that very class; a row
// that pairs different classes would compile and then misbehave.
QVector<WindowCase> cases()
{
    // Captured by value in the callbacks, because they are called after this function has
    // returned.
    auto text = [](QLineEdit* f, const QString& t) { f->setText(t); };
    return {
        {"Magazijnen", [] { return new FrmMagazijnen; },
         [=](CodeTable& f, int n) { text(static_cast<FrmMagazijnen&>(f).TxtCode, QStringLiteral("m%1").arg(n)); },
         "Code", [](int n) { return QStringLiteral("M%1").arg(n); }, {"Vul Code in"}, "MagazijnenID", "Magazijnen",
         [](arttest::Dossier& d, const db::Value& k) { d.article("IN", "gebruikt", {k}, "MagazijnenID"); }},
        {"ArtikelsGroepen", [] { return new FrmArtikelsGroepen; },
         [=](CodeTable& f, int n) {
             auto& g = static_cast<FrmArtikelsGroepen&>(f);
             text(g.TxtGroep, QStringLiteral("g%1").arg(n));
             text(g.TxtOmschrijving, QStringLiteral("Groep %1").arg(n));
         },
         "Groep", [](int n) { return QStringLiteral("G%1").arg(n); }, {"Vul groep in", "Vul omschrijving in"},
         "ArtikelsGroepenID", "ArtikelsGroepen",
         [](arttest::Dossier& d, const db::Value& k) { d.article("IN", "gebruikt", {k}, "ArtikelsGroepenID"); }},
        {"Quantumkortingen", [] { return new FrmQuantumkortingen; },
         [=](CodeTable& f, int n) {
             auto& q = static_cast<FrmQuantumkortingen&>(f);
             text(q.TxtCode, QStringLiteral("k%1").arg(n));
             text(q.TxtOmschrijving, QStringLiteral("Korting %1").arg(n));
         },
         "Code", [](int n) { return QStringLiteral("K%1").arg(n); }, {"Vul code in", "Vul omschrijving in"},
         "QuantumkortingenID", "Quantumkortingen",
         [](arttest::Dossier& d, const db::Value& k) { d.article("IN", "gebruikt", {k}, "QuantumkortingenID"); }},
        {"QuantumkortingenTabel", [] { return new FrmQuantumkortingenTabel; },
         [=](CodeTable& f, int n) {
             // A step belongs to a code, so the code field must be validated before the save to
             // find its row. The quantity is n * 10, giving 20, 30 and 10 for the rows typed, and
             // the discount is left blank, which the save accepts.
             auto& q = static_cast<FrmQuantumkortingenTabel&>(f);
             text(q.TxtCode, QStringLiteral("QA"));
             EXPECT_TRUE(ui::runValidate(q.TxtCode));
             text(q.TxtAantal, QString::number(n * 10));
             text(q.TxtKorting, QString());
         },
         "Aantal", [](int n) { return QString::number(n * 10); }, {"Vul code in", "Vul aantal in"},
         "QuantumkortingenTabelID", "QuantumkortingenTabel",
         [](arttest::Dossier& d, const db::Value& k) {
             // A price row that names the step is enough to put it in use; no article is needed
             // for it.
             d.exec(QStringLiteral("INSERT INTO ArtikelsQuantumPrijzen (QuantumkortingenTabelID, Verkoopprijs) VALUES (?, 1)"), {k});
         }},
        {"KortingsGroepen", [] { return new FrmKortingsGroepen; },
         [=](CodeTable& f, int n) {
             auto& q = static_cast<FrmKortingsGroepen&>(f);
             text(q.TxtCode, QStringLiteral("d%1").arg(n));
             text(q.TxtOmschrijving, QStringLiteral("Klanten %1").arg(n));
         },
         "Code", [](int n) { return QStringLiteral("D%1").arg(n); }, {"Vul code in", "Vul omschrijving in"},
         "KortingsGroepenID", "KortingsGroepen",
         [](arttest::Dossier& d, const db::Value& k) {
             // Here the use comes from the discount rows of an article group, which refer to the
             // customers' discount group.
             d.exec(QStringLiteral("INSERT INTO ArtikelsGroepenQuantumKortingen (KortingsgroepenID, Korting) VALUES (?, 5)"), {k});
         }},
    };
}

// Empty table opens on a new row; the checks' messages; codes stored in upper case and the
// saved row current; the row after a deleted one current, the last after the last; a row in
// use refused.
TEST(ArticleCodeTables, OneBodyOverTheFiveWindows)
{
    // All five windows share this dossier. That works because a window's own table is still empty
    // when its turn comes.
    arttest::EngineDossier d;
    for (const WindowCase& w : cases()) {
        SCOPED_TRACE(w.name);
        // Inserted only now: at the start it would already be in Quantumkortingen when that
        // window's turn came, and its check for an empty table would fail.
        if (w.table == "QuantumkortingenTabel")      // the steps' code
            d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('QA', 'Schaal A')"));
        ui::ScriptedScope script;
        std::unique_ptr<CodeTable> f(w.make());
        f->activate();
        // With no rows to show, the window is already in new-row mode, so the save below tries an
        // insert without CmdNieuw_Click.
        EXPECT_TRUE(f->mblnNieuw);
        // One save attempt has to report all the empty fields, not stop at the first: the group
        // window is expected to show both of its messages for a single click.
        for (const QString& m : w.emptyMessages)
            script->expectMessage(ui::Answer::OK, m);
        EXPECT_FALSE(f->CmdOpslaan_Click());
        EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(w.table)), 0);

        // Typed out of order on purpose. The list sorts by code, so the rows end up as 1, 2, 3 and
        // the positions used below do not match the order of entry.
        for (int n : {2, 3, 1}) {
            f->CmdNieuw_Click();
            w.type(*f, n);
            ASSERT_TRUE(f->CmdOpslaan_Click());
            // The saved row must be current wherever the sort puts it; row 1 is saved last but
            // comes first in the list.
            EXPECT_EQ(f->listValue(w.column).toString(), w.stored(n));
        }
        ASSERT_EQ(f->list().recordCount(), 3);

        // Position 1 counts from zero and holds row 2. Deleting it makes row 3 current; deleting
        // that one leaves nothing after it, so the current row falls back to row 1.
        ASSERT_TRUE(f->selectRow(1));
        script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
        f->CmdVerwijderen_Click();
        EXPECT_EQ(f->listValue(w.column).toString(), w.stored(3));
        script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
        f->CmdVerwijderen_Click();
        EXPECT_EQ(f->listValue(w.column).toString(), w.stored(1));

        // The one row left is put in use before the third delete. That delete expects the refusal
        // alone, without the question whether to go on, and the count of 1 shows the row survived.
        w.useIt(d, f->listValue(w.key));
        script->expectMessage(ui::Answer::OK, "In gebruik: kan niet verwijderd worden");
        f->CmdVerwijderen_Click();
        EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(w.table)), 1);
        EXPECT_TRUE(f->unload());
    }
}

// Departures of single windows: the warehouse's empty description is Null; a quantity or a
// discount that is no number is refused; an unknown code keeps the focus.
TEST(ArticleCodeTables, SingleWindowRules)
{
    arttest::EngineDossier d;
    d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('QA', 'Schaal A')"));
    ui::ScriptedScope script;
    {
        // The description is left untouched and no message is queued for it, so an empty one must
        // pass the checks. The database is read directly because a Null and an empty text would
        // look the same in the field.
        FrmMagazijnen m;
        m.activate();
        m.TxtCode->setText(QStringLiteral("w1"));
        ASSERT_TRUE(m.CmdOpslaan_Click());
        EXPECT_TRUE(d.scalar(QStringLiteral("SELECT Omschrijving FROM Magazijnen WHERE Code = 'W1'")).isNull());
    }
    FrmQuantumkortingenTabel t;
    t.activate();
    t.TxtCode->setText(QStringLiteral("QX"));
    // A validation that returns false is what holds the focus in the field. The code QA, typed
    // next, passes and stays valid for the saves that follow.
    script->expectMessage(ui::Answer::OK, "Niet gedefinieerd");
    EXPECT_FALSE(ui::runValidate(t.TxtCode));
    t.TxtCode->setText(QStringLiteral("QA"));
    EXPECT_TRUE(ui::runValidate(t.TxtCode));
    // Each case fails on one field. Two spaces count as input that is no number, so they give the
    // numeric message and not "Vul aantal in"; "10" with "vijf" gets past the quantity and stops
    // at the discount.
    struct Case { const char* aantal; const char* korting; QStringList messages; };
    const Case rows[] = {
        {"  ", "", {"Aantal : numerisch"}},
        {"tien", "5", {"Aantal : numerisch"}},
        {"10", "vijf", {"Korting : numerisch"}},
    };
    for (const Case& c : rows) {
        SCOPED_TRACE(c.aantal);
        t.TxtAantal->setText(QString::fromLatin1(c.aantal));
        t.TxtKorting->setText(QString::fromLatin1(c.korting));
        for (const QString& m : c.messages)
            script->expectMessage(ui::Answer::OK, m);
        EXPECT_FALSE(t.CmdOpslaan_Click());
    }
    // Numbers are typed with a decimal comma: "10,5" is stored as 10.5. An empty discount is not
    // an error and is stored as 0.
    t.TxtAantal->setText(QStringLiteral("10,5"));
    t.TxtKorting->setText(QString());
    ASSERT_TRUE(t.CmdOpslaan_Click());
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Aantal FROM QuantumkortingenTabel")).toDouble(), 10.5);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Korting FROM QuantumkortingenTabel")).toDouble(), 0);
    EXPECT_TRUE(t.unload());
}

// A new discount group gets one row per pair of article and article group the table holds;
// saving it again adds none; deletes take their steps and discount-table rows along.
TEST(ArticleCodeTables, DiscountTableRowsAndDependentDeletes)
{
    arttest::EngineDossier d;
    // The write functions are called directly on this connection, without a window, so no script
    // is needed.
    db::Connection c = d.connect();
    // With true and an empty key the function inserts and returns the new key. The discount table
    // is still empty, so there are no pairs to take over and no rows appear.
    const db::Value g1 = SaveKortingsgroep(c, true, {}, QStringLiteral("a"), QStringLiteral("Groep A"));
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM KortingsTabel")), 0);
    const qint64 artA = d.article(QStringLiteral("A"), QStringLiteral("A")), artB = d.article(QStringLiteral("B"), QStringLiteral("B"));
    const qint64 grp = d.insert(QStringLiteral("INSERT INTO ArtikelsGroepen (Groep, Omschrijving) VALUES ('G', 'G')"));
    // A row names either an article or an article group, the other being Null. These three give
    // the first group the pairs (A, Null), (B, Null) and (Null, G).
    for (const db::Params& p : {db::Params{g1, artA, db::Value::null()}, db::Params{g1, artB, db::Value::null()},
                                db::Params{g1, db::Value::null(), grp}})
        c.execute(QStringLiteral("INSERT INTO KortingsTabel (KortingsgroepenID, ArtikelsID, ArtikelsGroepenID) VALUES (?, ?, ?)"), p);
    const db::Value g2 = SaveKortingsgroep(c, true, {}, QStringLiteral("b"), QStringLiteral("Groep B"));
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM KortingsTabel WHERE KortingsgroepenID = ?"), {g2}), 3);
    // The pair with a Null article is checked apart, since a comparison with = never matches a
    // Null and such a row could easily be lost or doubled.
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM KortingsTabel WHERE KortingsgroepenID = ? AND ArtikelsID IS NULL "
                                     "AND ArtikelsGroepenID = ?"), {g2, grp}), 1);
    // With false and an existing key this is an update. The total stays at 3 + 3 = 6, and the code
    // typed as "b2" is stored as "B2".
    SaveKortingsgroep(c, false, g2, QStringLiteral("b2"), QStringLiteral("Groep B2"));
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM KortingsTabel")), 6);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Code FROM KortingsGroepen WHERE KortingsGroepenID = ?"), {g2}).toString(), "B2");
    // two groups hold the same pairs: a third gets each pair once
    const db::Value g3 = SaveKortingsgroep(c, true, {}, QStringLiteral("c"), QStringLiteral("Groep C"));
    // The table holds six rows by now but three different pairs, so copying row by row would have
    // given this group six.
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM KortingsTabel WHERE KortingsgroepenID = ?"), {g3}), 3);

    // The third group brought the total to nine; taking the first group's three rows along leaves
    // six, and two of the three groups remain.
    DeleteKortingsgroep(c, g1);
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM KortingsTabel")), 6);
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM KortingsGroepen")), 2);

    const qint64 q = d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('Q', 'Q')"));
    SaveQuantumstap(c, true, {}, q, 5, 2);
    SaveQuantumstap(c, true, {}, q, 10, 4);
    // Both steps refer to this code, so they have to go with it or they would be left naming a
    // code that no longer exists.
    DeleteQuantumkorting(c, q);
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM QuantumkortingenTabel")), 0);
}

// The step picker: choosing any step of a code chooses that code; a refused article password
// closes it before it lists anything and the caller gets nothing; the right one lets it pick.
TEST(ArticleCodeTables, StepPickerChoosesTheCode)
{
    arttest::EngineDossier d;
    const qint64 qa = d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('QA', 'Schaal A')"));
    const qint64 qb = d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('QB', 'Schaal B')"));
    auto step = [&](qint64 code, int n) {
        return d.insert(QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenID, Aantal, Korting) VALUES (?, ?, 1)"),
                        {code, n});
    };
    // Three steps of the first code come before the one of the second, so that the step's key and
    // its code's key differ: with both tables numbering from 1 they would be 4 and 2. Equal keys
    // would hide a picker that returns one for the other.
    step(qa, 10);
    step(qa, 20);
    step(qa, 30);
    const qint64 b5 = step(qb, 5);
    ASSERT_NE(b5, qb);
    // Plays the user inside the modal picker: opens it, goes to the step by its key and presses
    // the choose button. It is used again below once a password is set.
    auto choose = [&](QWidget* w) {
        auto* f = static_cast<FrmQuantumkortingenTabel*>(w);
        f->activate();
        EXPECT_TRUE(f->findFromFirst(CodeTable::criterion(QStringLiteral("QuantumkortingenTabelID"), b5)));
        f->CmdKies_Click();
        return 0;
    };
    ui::ScriptedScope script;
    // A single modal is queued, as no article password has been stored yet and none is asked for.
    script->expectModal(choose);
    std::optional<QuantumstapKeuze> k = pickQuantumstap();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->quantumkortingenID, qb);
    EXPECT_EQ(k->quantumkortingenTabelID, b5);
    EXPECT_EQ(k->code, "QB");

    {
        // The block closes this connection before the picker opens.
        db::Connection c = d.connect();
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordArtikels"), QStringLiteral("Art"));
    }
    // Activation is what asks for the password. After a refusal the window must not count as
    // activated, so nothing is looked up or chosen in this handler.
    script->expectModal([](QWidget* w) {
        auto* f = static_cast<FrmQuantumkortingenTabel*>(w);
        f->activate();
        EXPECT_FALSE(f->mblnGeactiveerd);
        return 0;
    });
    // Queued after the picker because it opens second, from within the picker's activation.
    // Without a password the caller receives an empty result.
    script->expectModal(testsupport::answerPassword(std::nullopt));
    EXPECT_FALSE(pickQuantumstap());
    script->expectModal(choose);
    script->expectModal(testsupport::answerPassword(QStringLiteral("Art")));
    k = pickQuantumstap();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->quantumkortingenID, qb);
}

// The group window: the account brought to the dossier's length and looked up, the search, the
// general code with its steps stored by either save, the guards of a new group, and the
// discount groups read anew each time the picker opens.
TEST(ArticleCodeTables, GroupWindow)
{
    arttest::EngineDossier d;
    const qint64 rek = d.insert(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('765000', 'Verkopen ijzer')"));
    const qint64 qa = d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('QA', 'Schaal A')"));
    const qint64 qb = d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('QB', 'Schaal B')"));
    // The steps are inserted mixed and out of order, so the grid text "10/2,5 20/4" proves both
    // the filter on the code and the sort by quantity.
    for (const db::Params& p : {db::Params{qa, 20, 4.0}, db::Params{qb, 5, 1.0}, db::Params{qa, 10, 2.5}})
        d.exec(QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenID, Aantal, Korting) VALUES (?, ?, ?)"), p);
    d.exec(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('K1', 'Klanten een')"));
    for (const char* g : {"C3", "A1", "B2"})
        d.exec(QStringLiteral("INSERT INTO ArtikelsGroepen (Groep, Omschrijving) VALUES (?, 'Groep')"), {QString::fromLatin1(g)});
    // Reads the column from the database, so the checks do not depend on what the window happens
    // to show.
    auto stored = [&](const char* column, const char* groep) {
        return d.scalar(QStringLiteral("SELECT %1 FROM ArtikelsGroepen WHERE Groep = ?").arg(QString::fromLatin1(column)),
                        {QString::fromLatin1(groep)});
    };
    // Flattens the steps grid to one text, quantity/discount per row, so that a whole grid is
    // compared at once; an empty grid gives an empty text.
    auto steps = [](FrmArtikelsGroepen& f) {
        QStringList out;
        for (int r = 0; r < f.grdQuantumkortingen->rowCount(); ++r)
            out << f.grdQuantumkortingen->item(r, 0)->text() + QLatin1Char('/') + f.grdQuantumkortingen->item(r, 1)->text();
        return out.join(QLatin1Char(' ')).toStdString();
    };
    ui::ScriptedScope script;
    FrmArtikelsGroepen& f = FrmArtikelsGroepen::shared();
    f.activate();
    EXPECT_EQ(f.quantumKortingen->LstKortingsgroepen->count(), 1);
    bool captioned = false;
    for (const QLabel* l : f.findChildren<QLabel*>())
        captioned = captioned || l->text() == QLatin1String("Algemene quantumkorting:");
    EXPECT_TRUE(captioned);

    // No value means the input box was cancelled, an empty string that it was confirmed with
    // nothing typed; both leave the current group alone. "Z", beyond the last group, ends on C3.
    // The final search for "a" puts the window on A1, which the saves below rely on.
    struct Zoek { std::optional<QString> typed; const char* groep; };
    for (const Zoek& z : {Zoek{QStringLiteral("B"), "B2"}, Zoek{QString(), "B2"}, Zoek{QStringLiteral("Z"), "C3"},
                          Zoek{std::nullopt, "C3"}, Zoek{QStringLiteral("a"), "A1"}}) {
        script->expectInput(z.typed, QStringLiteral("Op te zoeken groep:"));
        f.MnuZoeken_Click();
        EXPECT_EQ(f.listValue(QStringLiteral("Groep")).toString(), z.groep);
    }

    // the account: 6 digits in this dossier, padded or cut before the look-up
    struct Rek { const char* typed; const char* shown; bool found; };
    // Short numbers are filled up with zeros on the right and long ones cut at six digits: 765 and
    // 76500099 both become 765000. The adjusted number is shown even when the look-up fails, as
    // with 999000.
    for (const Rek& r : {Rek{"765", "765000", true}, Rek{"76500099", "765000", true}, Rek{"999", "999000", false}}) {
        SCOPED_TRACE(r.typed);
        f.LblRekeningenID->clear();
        if (!r.found) {
            // The key label is filled beforehand in the failing case, to show that an unknown
            // account leaves the key as it was. In the other cases it starts empty, so the look-up
            // itself must have filled it.
            f.LblRekeningenID->setText(QStringLiteral("%1").arg(rek));
            script->expectMessage(ui::Answer::OK, QStringLiteral("Niet gedefinieerd"));
        }
        f.TxtRekeningnr->setText(QString::fromLatin1(r.typed));
        EXPECT_EQ(ui::runValidate(f.TxtRekeningnr), r.found);
        EXPECT_EQ(f.TxtRekeningnr->text(), r.shown);
        EXPECT_EQ(f.LblRekeningenID->text(), QString::number(rek));
        if (!r.found) {
            EXPECT_EQ(script->messages().back().title, "Rekeningnr");
        }
    }
    // The last case left an unknown account in the field; a valid one has to be back before the
    // save.
    f.TxtRekeningnr->setText(QStringLiteral("765"));
    ASSERT_TRUE(ui::runValidate(f.TxtRekeningnr));

    // the general code and its steps; the general save stores it
    f.TxtQuantumkortingCode->setText(QStringLiteral("qa"));
    ASSERT_TRUE(ui::runValidate(f.TxtQuantumkortingCode));
    EXPECT_EQ(f.TxtQuantumkortingCode->text(), "QA");
    EXPECT_EQ(steps(f), "10/2,5 20/4");
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(stored("RekeningenID", "A1").toLong(), rek);
    EXPECT_EQ(stored("QuantumkortingenID", "A1").toLong(), qa);
    EXPECT_EQ(f.listValue(QStringLiteral("Groep")).toString(), "A1");
    EXPECT_EQ(steps(f), "10/2,5 20/4");

    // the discount save stores it too, an empty grid writing no discount row
    f.TxtQuantumkortingCode->setText(QStringLiteral("QB"));
    ASSERT_TRUE(ui::runValidate(f.TxtQuantumkortingCode));
    EXPECT_EQ(steps(f), "5/1");
    // The discount panel has its own save, which also writes the group's general code. With no
    // rows in its grid it stores QB and adds nothing to the discount table.
    ASSERT_TRUE(f.quantumKortingen->save());
    EXPECT_EQ(stored("QuantumkortingenID", "A1").toLong(), qb);
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM ArtikelsGroepenQuantumKortingen")), 0);

    // an emptied account stores none; the steps grid follows the group shown
    f.TxtRekeningnr->clear();
    ASSERT_TRUE(ui::runValidate(f.TxtRekeningnr));
    ASSERT_TRUE(f.CmdOpslaan_Click());
    EXPECT_TRUE(stored("RekeningenID", "A1").isNullOrEmpty());
    // B2 has no code, so its grid is empty; going back to A1 brings up the step of QB again, now
    // read from what was stored.
    ASSERT_TRUE(f.selectRow(1));
    EXPECT_EQ(steps(f), "");
    ASSERT_TRUE(f.selectRow(0));
    EXPECT_EQ(steps(f), "5/1");

    // a new group: both discount commands ask to save it first; saved without a code it has none
    f.CmdNieuw_Click();
    script->expectMessage(ui::Answer::OK, QStringLiteral("Sla eerst de artikelgroep op"));
    f.MnuQuantumtabelKopieren_Click();
    EXPECT_EQ(script->messages().back().title, "Opslaan quantumkortingen");
    script->expectMessage(ui::Answer::OK, QStringLiteral("Sla eerst de artikelgroep op"));
    EXPECT_FALSE(f.quantumKortingen->save());
    EXPECT_EQ(script->messages().back().title, "Opslaan quantumkorting");
    EXPECT_EQ(steps(f), "");
    f.TxtGroep->setText(QStringLiteral("d4"));
    f.TxtOmschrijving->setText(QStringLiteral("Groep vier"));
    ASSERT_TRUE(f.CmdOpslaan_Click());
    // A1 was shown just before the new group; neither its code nor an account may slip into the
    // new row.
    EXPECT_TRUE(stored("QuantumkortingenID", "D4").isNullOrEmpty());
    EXPECT_TRUE(stored("RekeningenID", "D4").isNullOrEmpty());

    EXPECT_TRUE(f.unload());
    // Added while the window is closed. The shared instance lives on, so the count of 2 shows that
    // activation reads the discount groups again.
    d.exec(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('K2', 'Klanten twee')"));
    f.activate();
    EXPECT_EQ(f.quantumKortingen->LstKortingsgroepen->count(), 2);
    EXPECT_TRUE(f.unload());
}

// What the group window and the step window save names a row another workstation deleted
// after it was chosen: the save is refused in the rule's words, nothing is stored, and the
// window keeps what was typed (the fields, the discount grid).
TEST(ArticleCodeTables, ASaveNamingARowDeletedMeanwhileKeepsTheInput)
{
    arttest::EngineDossier d;
    const qint64 rek = d.insert(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('766000', 'Weg')"));
    const qint64 qa = d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('QA', 'Schaal A')"));
    const qint64 qweg = d.insert(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('QW', 'Weg')"));
    const qint64 s10 = d.insert(QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenID, Aantal, Korting) VALUES (?, 10, 1)"), {qa});
    const qint64 s20 = d.insert(QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenID, Aantal, Korting) VALUES (?, 20, 2)"), {qa});
    d.exec(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('K1', 'Klanten een')"));
    const qint64 groep = d.insert(QStringLiteral("INSERT INTO ArtikelsGroepen (Groep, Omschrijving) VALUES ('A1', 'Groep')"));
    // The messages share this ending; the noun put in front tells which row has gone.
    const QString meanwhile = QStringLiteral(" werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.");
    auto stored = [&](const char* column) {
        return d.scalar(QStringLiteral("SELECT %1 FROM ArtikelsGroepen WHERE ArtikelsGroepenID = ?").arg(QLatin1String(column)), {groep});
    };

    ui::ScriptedScope script;
    FrmArtikelsGroepen& f = FrmArtikelsGroepen::shared();
    f.activate();
    struct Picked {
        const char* what;
        QLineEdit* field;
        QString typed;
        QString deleteSql;
        const char* noun;
    };
    // Each entry pairs a field with the statement that deletes the row it was validated against,
    // and with the noun the message must then use.
    const Picked picked[] = {
        {"code", f.TxtQuantumkortingCode, QStringLiteral("QW"), QStringLiteral("DELETE FROM Quantumkortingen WHERE QuantumkortingenID = %1").arg(qweg),
         "De quantumkorting"},
        {"account", f.TxtRekeningnr, QStringLiteral("766000"), QStringLiteral("DELETE FROM Rekeningen WHERE RekeningenID = %1").arg(rek),
         "De rekening"},
    };
    for (const Picked& p : picked) {
        SCOPED_TRACE(p.what);
        p.field->setText(p.typed);
        // Validation finds the row while it still exists. The delete that follows leaves the
        // window holding a key to nothing, which the save alone can notice.
        ASSERT_TRUE(ui::runValidate(p.field));
        f.TxtOmschrijving->setText(QStringLiteral("Nieuwe omschrijving"));
        d.exec(p.deleteSql);
        script->expectMessage(ui::Answer::OK, QString::fromLatin1(p.noun) + meanwhile);
        EXPECT_FALSE(f.CmdOpslaan_Click());
        EXPECT_EQ(script->messages().back().title, "CmdOpslaan_Click");
        EXPECT_EQ(f.TxtOmschrijving->text(), "Nieuwe omschrijving");
        EXPECT_EQ(p.field->text(), p.typed);
        EXPECT_EQ(stored("Omschrijving").toString(), "Groep");
        // Emptied and validated so that the next round fails on its own row: with QW still in
        // place the account's save would also name a deleted code.
        p.field->clear();
        ASSERT_TRUE(ui::runValidate(p.field));
    }

    // the discount grid: a step it names, then the group itself, gone before the save
    ASSERT_TRUE(f.findFromFirst(CodeTable::criterion(QStringLiteral("ArtikelsGroepenID"), groep)));
    f.TxtQuantumkortingCode->setText(QStringLiteral("QA"));
    ASSERT_TRUE(ui::runValidate(f.TxtQuantumkortingCode));
    // Fills the grid with the two steps of the code, 10 and 20. The second row is edited and its
    // step deleted, so the save names a step that has gone.
    f.quantumKortingen->fillFromCode(qa);
    ASSERT_EQ(f.quantumKortingen->grdQuantumPrijzen->rowCount(), 2);
    f.quantumKortingen->grdQuantumPrijzen->item(1, 1)->setText(QStringLiteral("7,5"));
    d.exec(QStringLiteral("DELETE FROM QuantumkortingenTabel WHERE QuantumkortingenTabelID = ?"), {s20});
    script->expectMessage(ui::Answer::OK, QStringLiteral("De schijf van een quantumkorting") + meanwhile);
    EXPECT_FALSE(f.quantumKortingen->save());
    EXPECT_EQ(script->messages().back().title, "CmdOpslaanArtikelsQuantumKortingen_Click");
    EXPECT_TRUE(f.quantumKortingen->pendingEdits());
    EXPECT_EQ(f.quantumKortingen->grdQuantumPrijzen->item(1, 1)->text(), "7,5");
    // The save is all or nothing: the general code typed above is not stored, nor is the row for
    // step 10, although that step still exists.
    EXPECT_TRUE(stored("QuantumkortingenID").isNullOrEmpty());
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM ArtikelsGroepenQuantumKortingen")), 0);

    d.exec(QStringLiteral("DELETE FROM ArtikelsGroepen WHERE ArtikelsGroepenID = ?"), {groep});
    // The step returns under its old key, so that the group is now the one thing missing and the
    // message has to name it.
    d.exec(QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenTabelID, QuantumkortingenID, Aantal, Korting) VALUES (?, ?, 20, 2)"),
           {s20, qa});
    script->expectMessage(ui::Answer::OK, QStringLiteral("De artikelgroep") + meanwhile);
    EXPECT_FALSE(f.quantumKortingen->save());
    EXPECT_TRUE(f.quantumKortingen->pendingEdits());
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM ArtikelsGroepenQuantumKortingen")), 0);
    // Drops the grid's edits first, so that closing asks a single question, about the fields.
    f.quantumKortingen->dropEdits();
    script->expectMessage(ui::Answer::No);
    EXPECT_TRUE(f.unload());

    // a new step of a code deleted since it was typed
    FrmQuantumkortingenTabel t;
    t.activate();
    // Two steps exist, so the window opens on one of them and has to be put in new-row mode.
    t.CmdNieuw_Click();
    t.TxtCode->setText(QStringLiteral("QW"));
    // The code was deleted earlier in this test. It is put back just long enough for the
    // validation to find it and is deleted again before the save.
    d.exec(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES ('QW', 'Terug')"));
    ASSERT_TRUE(ui::runValidate(t.TxtCode));
    t.TxtAantal->setText(QStringLiteral("30"));
    d.exec(QStringLiteral("DELETE FROM Quantumkortingen WHERE Code = 'QW'"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("De quantumkorting") + meanwhile);
    EXPECT_FALSE(t.CmdOpslaan_Click());
    // Still in new-row mode after the refusal, so a second attempt would insert again and not
    // change an existing step.
    EXPECT_TRUE(t.mblnNieuw);
    EXPECT_EQ(t.TxtAantal->text(), "30");
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM QuantumkortingenTabel WHERE Aantal = 30")), 0);
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM QuantumkortingenTabel WHERE QuantumkortingenTabelID = ?"), {s10}), 1);
    t.TxtCode->clear();
    t.TxtAantal->clear();
    script->expectMessage(ui::Answer::No);
    t.unload();
}

} // namespace

#include "articles/FrmArtikelsGroepenLijsten.h"
#include "platform/report/ReportViewer.h"

namespace {

// The group list: every group in code order under the dossier name; an empty table gives a
// list without group lines; a group added meanwhile shows on the next activation.
TEST(ArticleCodeTables, GroupListPrintout)
{
    arttest::EngineDossier d;
    // The heading of the list comes from this global, so it is set before a list is built.
    core::g.gstrDossiernaam = QStringLiteral("Ijzerwaren Peeters");
    // Builds the document without a window, to show that an empty table still gives a list.
    EXPECT_FALSE(FrmArtikelsGroepenLijsten::build()->toPlainText().contains(QStringLiteral("BOUT")));
    // MOER goes in before BOUT, so the printed order can only come from the sort by code. The
    // search is case-sensitive, so "BOUT" finds the code and not the description "Bouten".
    d.exec(QStringLiteral("INSERT INTO ArtikelsGroepen (Groep, Omschrijving) VALUES ('MOER', 'Moeren')"));
    d.exec(QStringLiteral("INSERT INTO ArtikelsGroepen (Groep, Omschrijving) VALUES ('BOUT', 'Bouten')"));
    FrmArtikelsGroepenLijsten w;
    w.activate();
    const QString text = w.CRViewer1->document().toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Ijzerwaren Peeters")));
    EXPECT_LT(text.indexOf(QStringLiteral("BOUT")), text.indexOf(QStringLiteral("MOER")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bouten")));
}

} // namespace
