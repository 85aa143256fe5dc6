#include "Cases.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace misctest;
using misc::f::Credit;
using misc::f::Debet;

class Misc : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(Misc, EveryStoredEntryBalances)
{
    testsupport::FileDossier d;
    everyStoredEntryBalances(d);
}

TEST_F(Misc, SaveReversalAndDelete)
{
    testsupport::FileDossier d;
    saveReversalAndDelete(d);
}

TEST_F(Misc, ChangesAreSymmetric)
{
    testsupport::FileDossier d;
    changesAreSymmetric(d);
}

TEST_F(Misc, EachFailingStepRollsBack)
{
    testsupport::FileDossier d;
    eachFailingStepRollsBack(d);
}

TEST_F(Misc, ConcurrentSavesKeepNumbersApart)
{
    testsupport::FileDossier d;
    concurrentSavesKeepNumbersApart(d);
}

TEST_F(Misc, LineQueryAndPaymentQueriesAgree)
{
    testsupport::FileDossier d;
    lineQueryAndPaymentQueriesAgree(d);
}

// The save's checks, in order, with their messages.
TEST_F(Misc, SaveChecks)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    const Books b(c);
    misc::Entry jan = b.entry({{'R', b.diversen, 0, 5, 0, "499900"}, {'R', b.omzet, 0, 0, 5, "700900"}}, 1);
    const qint32 janID = b.saved(jan, c);
    const QVector<L> balanced = {{'R', b.diversen, 0, 100, 0, "499900"}, {'R', b.omzet, 0, 0, 100, "700900"}};
    const QString closedPeriod = QStringLiteral("In een afgesloten periode kunnen enkel nieuwe boekingen gebeuren");
    struct Row {
        const char* name;
        QVector<L> lines;
        std::function<void(misc::Entry&, engine::DossierContext&)> setup;
        QStringList texts;                  // expected messages; empty: saved
        QStringList titles = {};
    };
    const QVector<Row> rows = {
        {"closed year", balanced, [](misc::Entry&, engine::DossierContext& x) { x.boekjaarAfgesloten = true; },
         {"Het huidig boekjaar is reeds afgesloten"}, {"Opslaan"}},
        {"new entry in a closed month", balanced, [](misc::Entry& e, engine::DossierContext&) { e.datum = "20-01-2024"; }, {}},
        {"changed entry in a closed month", balanced,
         [&](misc::Entry& e, engine::DossierContext&) {
             e.datum = "20-01-2024";
             e.nieuw = false;
             e.masterID = janID;
         },
         {"Deze boekingsmaand is reeds afgesloten", closedPeriod}, {"ActieveBoekmaand", "Opslaan"}},
        {"changed entry moved out of a closed month", balanced,
         [&](misc::Entry& e, engine::DossierContext&) {
             e.nieuw = false;
             e.masterID = janID;
         },
         {"Deze boekingsmaand is reeds afgesloten", closedPeriod}},
        {"month outside the year", balanced, [](misc::Entry& e, engine::DossierContext&) { e.datum = "20-12-2023"; },
         {"Deze boekingsmaand behoort niet tot het huidige boekjaar", closedPeriod}, {"ActiveBoekmaand", "Opslaan"}},
        {"number abc", balanced, [](misc::Entry& e, engine::DossierContext&) { e.volgnr = "abc"; }, {"Volgnr: niet leeg en numerisch"}},
        {"number -1", balanced, [](misc::Entry& e, engine::DossierContext&) { e.volgnr = "-1"; }, {"Volgnr: >= 0"}},
        {"number 0", balanced, [](misc::Entry& e, engine::DossierContext&) { e.volgnr = "0"; }, {}},
        {"impossible date", balanced,
         [](misc::Entry& e, engine::DossierContext&) {
             e.datum = "31-02-2024";
             e.boekmaand = QDate(2024, 2, 1);
         },
         {"Datum uittreksel: geen datumveld"}},
        {"number and date both bad", balanced,
         [](misc::Entry& e, engine::DossierContext&) {
             e.volgnr = "";
             e.datum = "xx";
             e.boekmaand = QDate(2024, 2, 1);
         },
         {"Volgnr: niet leeg en numerisch", "Datum uittreksel: geen datumveld"}},
        {"cost centre missing", {{'R', b.kosten, 0, 10, 0, "610900"}, {'R', b.omzet, 0, 0, 10, "700900", b.kp}},
         [](misc::Entry&, engine::DossierContext& x) { x.kostenplaatsRequired = true; }, {"Vul kostenplaats in"}},
        {"cost centre given, class 4 and customer lines need none",
         {{'R', b.kosten, 0, 10, 0, "610900", b.kp}, {'R', b.diversen, 0, 0, 5, "499900"}, {'K', b.klantB, 0, 0, 5}},
         [](misc::Entry&, engine::DossierContext& x) { x.kostenplaatsRequired = true; }, {}},
        {"unbalanced by 0.01", {{'R', b.diversen, 0, 100.01, 0, "499900"}, {'R', b.omzet, 0, 0, 100, "700900"}}, {},
         {"Totaal debet NIET gelijk aan totaal credit"}, {"Opslaan"}},
        {"100.004 against 100", {{'R', b.diversen, 0, 100.004, 0, "499900"}, {'R', b.omzet, 0, 0, 100, "700900"}}, {}, {}},
        {"debit and credit on one line", {{'R', b.diversen, 0, 100, 50, "499900"}, {'R', b.omzet, 0, 0, 50, "700900"}}, {},
         {" Enkel Debet of Credit mag ingevuld worden"}},
        {"negative amounts", {{'R', b.diversen, 0, -5, 10, "499900"}, {'R', b.omzet, 0, 15, 0, "700900"}}, {},
         {" Enkel Debet of Credit mag ingevuld worden", "Geen negatieve bedragen"}},
        {"an amount on no account", {{'R', 0, 0, 100, 0}, {'R', b.omzet, 0, 0, 100, "700900"}}, {}, {"Niet gedefinieerd"},
         {"Rekeningnummer"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString before = stateOf(c);
        misc::Entry e = b.entry(r.lines, 3, QStringLiteral("7"));
        engine::DossierContext ctx = b.context();
        if (r.setup)
            r.setup(e, ctx);
        const misc::SaveResult res = misc::SaveEntry(ctx, e, b.ids);
        QStringList texts, titles;
        for (const auto& m : res.meldingen) {
            texts << m.text;
            titles << m.title;
        }
        EXPECT_EQ(texts, r.texts);
        if (!r.titles.isEmpty()) {
            EXPECT_EQ(titles, r.titles);
        }
        if (r.texts.isEmpty()) {
            EXPECT_EQ(res.outcome, misc::Outcome::Saved);
            ASSERT_TRUE(b.remove(res.masterID).deleted() || QString(r.name).contains("closed month"));
        } else {
            EXPECT_EQ(res.outcome, misc::Outcome::Refused);
            EXPECT_EQ(stateOf(c), before);
        }
    }
    // The unbalanced entry reports its difference for TxtVerschil.
    misc::Entry u = b.entry({{'R', b.diversen, 0, 100.01, 0, "499900"}, {'R', b.omzet, 0, 0, 100, "700900"}});
    const misc::SaveResult ur = b.save(u);
    EXPECT_TRUE(ur.toonVerschil);
    EXPECT_TRUE(ur.focusLijnen);
    EXPECT_EQ(misc::amountText(ur.verschil), QStringLiteral("0.01").replace('.', core::g.gblnDecimaleKomma ? ',' : '.'));
}

// A proposed number is taken afresh in the save; a typed one is kept; a second opening entry
// in the year is refused in any miscellaneous journal.
TEST_F(Misc, NumbersOfNewEntries)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    const Books b(c);
    const QVector<L> lines = {{'R', b.diversen, 0, 1, 0, "499900"}, {'R', b.omzet, 0, 0, 1, "700900"}};
    auto numberOf = [&](qint32 id) {
        return c.scalar(QStringLiteral("SELECT Volgnr FROM DiversDagboekMaster WHERE DiversDagboekMasterID = ?"), {id}).toLong();
    };
    misc::Entry a = b.entry(lines, 3, "1");
    a.voorgesteld = "1";
    misc::Entry second = b.entry(lines, 3, "1");
    second.voorgesteld = "1";
    EXPECT_EQ(numberOf(b.save(a).masterID), 1);
    EXPECT_EQ(numberOf(b.save(second).masterID), 2);
    misc::Entry typed = b.entry(lines, 3, "2");
    EXPECT_EQ(numberOf(b.save(typed).masterID), 2);
    misc::Entry opening = b.entry(lines, 3, "0");
    ASSERT_EQ(b.save(opening).outcome, misc::Outcome::Saved);
    misc::Entry other = b.entry(lines, 3, "0");
    other.dagboekenID = qint32(b.dd2);
    const misc::SaveResult r = b.save(other);
    EXPECT_EQ(r.outcome, misc::Outcome::Refused);
    EXPECT_EQ(firstText(r), QStringLiteral("Er bestaat al een beginbalans in één van de diverse dagboeken"));
    EXPECT_TRUE(misc::OpeningEntryExists(c, 2024));
    EXPECT_FALSE(misc::OpeningEntryExists(c, 2023));
    // The list proposes the highest number plus 1, the opening entry counting like any other.
    db::Recordset list = misc::EntryList(c, Books::dd, 2024, false);
    EXPECT_EQ(misc::ProposedNumber(list), 3);
    EXPECT_EQ(misc::ProposedNumber(misc::EntryList(c, qint32(b.dd2), 2024, false)), 1);
}

// A posting killed in the middle leaves no half entry in the file dossier.
TEST_F(Misc, KilledSaveLeavesNothing)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    const Books b(c);
    const QString before = stateOf(c);
    const pid_t kid = fork();
    ASSERT_GE(kid, 0);
    if (kid == 0) {
        misc::Entry e = b.entry({{'K', b.klantB, 0, 0, 10}, {'K', b.klantA, b.factuur, 0, 100}, {'R', b.diversen, 0, 110, 0, "499900"}});
        engine::faults::arm(QString::fromLatin1(misc::steps::Aangifte), engine::faults::Action::Kill);
        try {
            b.save(e);
        } catch (...) {
        }
        _exit(3);
    }
    int status = 0;
    waitpid(kid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    db::Connection after(core::g.gstrConnection);
    EXPECT_EQ(stateOf(after), before);
}

// The line routines on the set: empty lines, totals, line checks, F3.
TEST_F(Misc, LineRoutines)
{
    db::Recordset rs = misc::NewLineSet();
    EXPECT_EQ(rs.fieldCount(), misc::f::Count);
    EXPECT_EQ(rs.fieldName(misc::f::KostenplaatsCode), QStringLiteral("KostenplaatsCode"));
    addLine(rs, {'R', 0, 0, 0, 0});                       // nothing: dropped
    addLine(rs, {'R', 5, 0, 0, 0, "499900"});             // an account, no amount: stays
    addLine(rs, {'R', 0, 0, 12.5, 0});                    // an amount, no account: stays
    rs.addNew();                                          // a line never touched: dropped
    rs.update();
    misc::DeleteNullRecords(rs);
    EXPECT_EQ(rs.recordCount(), 2);
    const misc::Totals t = misc::TotalDetail(rs, 2);
    EXPECT_EQ(t.debet.toString(), QStringLiteral("12.50"));
    EXPECT_TRUE(t.credit.isZero());
    EXPECT_TRUE(misc::CheckDebetCredit(rs).isEmpty());

    // F3 on the first of three lines gives four, the first empty, the moved lines whole.
    db::Recordset three = misc::NewLineSet();
    for (int i = 1; i <= 3; ++i) {
        addLine(three, {'R', i, 0, double(i), 0, QString::number(i)});
        three.setValue(misc::f::DiversDagboekDetailID, db::Value(qint64(100 + i)));
        three.update();
    }
    misc::InsertDetail(three, 1);
    ASSERT_EQ(three.recordCount(), 4);
    EXPECT_TRUE(misc::emptyOrNull(three.value(misc::f::ID)));
    three.moveFirst();
    three.moveNext();
    EXPECT_EQ(three.value(misc::f::Nr).toString(), QStringLiteral("1"));
    EXPECT_EQ(three.value(misc::f::DiversDagboekDetailID).toLong(), 101);
    three.moveLast();
    EXPECT_DOUBLE_EQ(three.value(Debet).toDouble(), 3.0);
    misc::InsertDetail(three, 5);
    EXPECT_EQ(three.recordCount(), 4);
    EXPECT_EQ(misc::roundedAmount(0.125, 2).toDouble(), 0.12);
    EXPECT_EQ(misc::roundedAmount(0.375, 2).toDouble(), 0.38);
}

// The open flag of a settling line: from the document's other payments and this line; the
// line's own stored row is left out of the miscellaneous payments only.
TEST_F(Misc, OpenFlagOfSettlingLines)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    const Books b(c);
    // A supplier payment of 21 at the bank, stored negative.
    const qint64 fs = c.scalar(QStringLiteral("SELECT FinancieelSubmasterID FROM FinancieelDetail")).toLong();
    c.execute(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, InkoopboekMasterID, Bedrag) VALUES (?, ?, -21)"),
              {fs, b.aankoop});
    struct Row {
        const char* name;
        L line;
        qint64 storedID;
        bool open;
    };
    const QVector<Row> rows = {
        {"customer credit 100 completes 21 paid", {'K', b.klantA, b.factuur, 0, 100}, 0, false},
        {"customer credit 90 leaves it open", {'K', b.klantA, b.factuur, 0, 90}, 0, true},
        {"supplier debit 100 completes -21 paid", {'L', b.levA, b.aankoop, 100, 0}, 0, false},
        {"an advance of 0 is not open", {'K', b.klantB, 0, 0, 0}, 0, false},
        {"an advance is open", {'K', b.klantB, 0, 0, 5}, 0, true},
        // A bank line that happens to carry the line's key still counts as a payment.
        {"bank line with the line's key counts", {'K', b.klantA, b.factuur, 0, 100}, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        db::Recordset rs = misc::NewLineSet();
        addLine(rs, r.line);
        rs.moveFirst();
        if (r.line.doc)
            rs.setValue(misc::f::FactuurBedrag, 121.0);
        if (QString(r.name).startsWith("bank line"))
            rs.setValue(misc::f::DiversDagboekDetailID, db::Value(b.bankLijn));
        rs.update();
        misc::SetOpenstaand(c, rs, 2);
        rs.moveFirst();
        EXPECT_EQ(rs.value(misc::f::Openstaand).toBool(), r.open);
    }
}

// Lines from the open-items dialog: the amount paid on its side, the open flag, the advance.
TEST_F(Misc, OpenItemLines)
{
    auto row = [](const char* soort, double bedrag, db::Value betaald, db::Value teBetalen, qint64 id) {
        return QVector<db::Value>{soort, "F1", QDate(2024, 2, 1), bedrag, betaald, teBetalen, db::Value(), db::Value(id), ""};
    };
    const db::Value none;
    struct Row {
        const char* name;
        bool klant;
        QVector<db::Value> listRow;
        double debet, credit;
        bool open;
    };
    const QVector<Row> rows = {
        {"invoice, nothing typed", true, row("F", 1000, 600.0, none, 1), 0, 400, false},
        {"invoice, 250 typed", true, row("F", 1000, 600.0, 250.0, 1), 0, 250, true},
        {"invoice, 400 typed", true, row("F", 1000, 600.0, 400.0, 1), 0, 400, false},
        {"credit note", true, row("C", -250, none, none, 1), 250, 0, false},
        {"0 typed", true, row("F", 1000, 600.0, 0.0, 1), 0, 0, true},
        {"-0.004 typed", true, row("F", 1000, 600.0, -0.004, 1), 0, 0, true},
        {"supplier invoice", false, row("F", 1210, none, none, 1), 1210, 0, false},
        {"supplier credit note", false, row("C", -100, none, none, 1), 0, 100, false},
    };
    const misc::PartyPanel party{7, "901", "Klant A", "", "Veldstraat 1", "9000  Gent"};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        db::Recordset rs = misc::NewLineSet();
        ASSERT_TRUE(misc::Tegenboeken(rs, r.klant, party, "15-03-2024", {true, false, {r.listRow}, {1}}, 2));
        ASSERT_EQ(rs.recordCount(), 1);
        rs.moveFirst();
        EXPECT_EQ(misc::amountOf(rs.value(Debet)), r.debet);
        EXPECT_EQ(misc::amountOf(rs.value(Credit)), r.credit);
        EXPECT_EQ(rs.value(misc::f::Openstaand).toBool(), r.open);
        EXPECT_EQ(rs.value(misc::f::Categorie).toString(), r.klant ? QStringLiteral("K") : QStringLiteral("L"));
        EXPECT_EQ(rs.value(r.klant ? misc::f::VerkoopboekMasterID : misc::f::InkoopboekMasterID).toLong(), 1);
        EXPECT_EQ(rs.value(misc::f::ID).toLong(), 7);
    }

    // Closed without a choice: nothing. Chosen with nothing ticked: the empty line goes.
    db::Recordset rs = misc::NewLineSet();
    EXPECT_FALSE(misc::Tegenboeken(rs, true, party, "", {false, false, {row("F", 10, none, none, 1)}, {1}}, 2));
    rs.addNew();
    rs.update();
    EXPECT_TRUE(misc::Tegenboeken(rs, true, party, "", {true, false, {}, {}}, 2));
    EXPECT_EQ(rs.recordCount(), 0);

    // An advance takes what the entry lacks; a document already in the entry counts at what is left.
    addLine(rs, {'R', 5, 0, 150, 0, "499900"});
    addLine(rs, {'K', 7, 3, 0, 60});
    EXPECT_TRUE(misc::Tegenboeken(rs, true, party, "", {true, true, {row("F", 121, 21.0, none, 3)}, {1}}, 2));
    ASSERT_EQ(rs.recordCount(), 4);
    rs.moveFirst();
    rs.move(2);
    EXPECT_DOUBLE_EQ(rs.value(Credit).toDouble(), 40.0);
    EXPECT_FALSE(rs.value(misc::f::Openstaand).toBool());
    rs.moveLast();
    EXPECT_DOUBLE_EQ(rs.value(Credit).toDouble(), 50.0);
    EXPECT_TRUE(rs.value(misc::f::Openstaand).toBool());
    EXPECT_TRUE(misc::emptyOrNull(rs.value(misc::f::VerkoopboekMasterID)));
    EXPECT_TRUE(misc::TotalDetail(rs, 2).verschil().isZero());
}

// The opening entry's lines, and copying an earlier entry with and without its amounts.
TEST_F(Misc, OpeningLinesAndCopy)
{
    db::Recordset rs = misc::NewLineSet();
    misc::AddOpeningLines(rs,
                          {{qint64(11), "100000", "Kapitaal", 1250.40}, {qint64(12), "440000", "Leveranciers", -310.0},
                           {qint64(13), "550000", "Bank", 0.0}, {qint64(14), "570000", "Kas", db::Value()}},
                          2024, 2);
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    EXPECT_DOUBLE_EQ(rs.value(Debet).toDouble(), 1250.40);
    EXPECT_TRUE(misc::emptyOrNull(rs.value(Credit)));
    EXPECT_EQ(rs.value(misc::f::Info).toString(), QStringLiteral("Beginbalans 2024"));
    EXPECT_EQ(rs.value(misc::f::Categorie).toString(), QStringLiteral("R"));
    EXPECT_EQ(rs.value(misc::f::ID).toLong(), 11);
    rs.moveNext();
    EXPECT_DOUBLE_EQ(rs.value(Credit).toDouble(), 310.0);
    EXPECT_EQ(rs.value(misc::f::Naam).toString(), QStringLiteral("Leveranciers"));

    testsupport::FileDossier d;
    db::Connection c = d.connect();
    const Books b(c);
    misc::Entry e = b.entry({{'K', b.klantA, b.factuur, 0, 100}, {'R', b.kosten, 0, 100, 0, "610900", b.kp, "huur"}});
    const qint32 id = b.saved(e, c);
    for (const bool amounts : {true, false}) {
        SCOPED_TRACE(amounts);
        db::Recordset copy = misc::CopyLines(c, id, amounts);
        ASSERT_EQ(copy.recordCount(), 2);
        EXPECT_EQ(copy.absolutePosition(), 1);
        for (const db::Bookmark bm : copy.bookmarks())
            EXPECT_TRUE(misc::emptyOrNull(copy.valueAt(bm, misc::f::DiversDagboekDetailID)));
        copy.moveLast();
        EXPECT_EQ(copy.value(misc::f::Info).toString(), QStringLiteral("huur"));
        EXPECT_EQ(copy.value(misc::f::KostenplaatsenID).toLong(), b.kp);
        EXPECT_EQ(copy.value(Debet).isNull(), !amounts);
        // The copied customer line is a new payment beside the original's: with its amount it
        // overpays the invoice, without it the invoice stays paid by the original.
        misc::SetOpenstaand(c, copy, 2);
        copy.moveFirst();
        EXPECT_EQ(copy.value(misc::f::Openstaand).toBool(), amounts);
    }
}

TEST_F(Misc, SearchesAndJournals)
{
    struct Row {
        const char* answer;
        std::optional<QString> date;
    };
    const QVector<Row> dates = {{"150324", "Datum <= #2024-03-15#"}, {"15032024", "Datum <= #2024-03-15#"},
                                {"15-03-2024", "Datum <= #2024-03-15#"}, {"15/3/2024", "Datum <= #2024-03-15#"},
                                {"15032", std::nullopt}, {"31022024", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt}};
    for (const Row& r : dates)
        EXPECT_EQ(misc::DateCriterion(r.answer), r.date) << r.answer;
    EXPECT_EQ(misc::NumberCriterion(" 5 "), std::optional<QString>("Volgnr <= 5"));
    EXPECT_EQ(misc::NumberCriterion("5 or 1=1"), std::nullopt);

    testsupport::FileDossier d;
    db::Connection c = d.connect();
    const Books b(c);
    const QVector<L> lines = {{'R', b.diversen, 0, 1, 0, "499900"}, {'R', b.omzet, 0, 0, 1, "700900"}};
    for (const int nr : {3, 5, 9}) {
        misc::Entry e = b.entry(lines, nr, QString::number(nr));
        ASSERT_EQ(b.save(e).outcome, misc::Outcome::Saved);
    }
    db::Recordset list = misc::EntryList(c, Books::dd, 2024, false);
    misc::SearchFromFirst(list, *misc::NumberCriterion("6"));
    EXPECT_EQ(list.value("Volgnr").toLong(), 5);
    misc::SearchFromFirst(list, *misc::NumberCriterion("1"));
    EXPECT_EQ(list.value("Volgnr").toLong(), 9);
    misc::SearchFromFirst(list, *misc::DateCriterion("01062024"));
    EXPECT_EQ(list.value("Volgnr").toLong(), 5);
    // Picker mode: every year, latest date first.
    c.execute(QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (3, ?, ?, 40)"),
              {b.maand23, db::Value(QDate(2023, 12, 5))});
    db::Recordset all = misc::EntryList(c, Books::dd, 2024, true);
    EXPECT_EQ(all.recordCount(), 4);
    all.moveLast();
    EXPECT_EQ(all.value("Volgnr").toLong(), 40);
    db::Recordset journals = misc::MiscJournals(c);
    QStringList codes;
    for (journals.moveFirst(); !journals.eof(); journals.moveNext())
        codes << journals.value("Code").toString();
    EXPECT_EQ(codes, QStringList({"DD", "DD2"}));
    EXPECT_TRUE(b.ids.complete());
}

} // namespace
