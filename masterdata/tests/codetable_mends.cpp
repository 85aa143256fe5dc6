// Where a window could lose work or misreport it: a written row, a refused write.
#include "btw_support.h"
#include "codetable_support.h"

#include "masterdata/BTW.h"
#include "masterdata/FrmBTWcodesNew.h"
#include "masterdata/FrmBTWvoeten.h"
#include "masterdata/FrmLanden.h"
#include "masterdata/FrmMunten.h"
#include "tests/support/Engines.h"
#include "tests/support/Workstation.h"

#include <QCheckBox>
#include <QLineEdit>

VELORA_ON_BOTH_ENGINES();

using namespace masterdata;

namespace {

// A rate window whose list cannot be read again once the first load is done.
class BrokenReload : public FrmBTWvoeten {
public:
    bool broken = false;

protected:
    QString listQuery() const override
    {
        return broken ? QStringLiteral("SELECT BTWvoetenID, BTWvoet FROM GeenTabel") : FrmBTWvoeten::listQuery();
    }
};

// The database took the row: that is a save, whatever the reload afterwards says.
TEST(CodeTableMends, WrittenRowIsNoFailedSaveWhenTheReloadFails)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    BrokenReload f;
    f.activate();
    f.CmdNieuw_Click();
    f.TxtBTWvoet->setText("17");
    f.broken = true;
    script->expectMessage(ui::Answer::OK);          // the load's own box, nothing about the save
    EXPECT_TRUE(f.CmdOpslaan_Click());
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].title, "RefreshList");
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWvoeten WHERE BTWvoet = 17"), 1);
}

// A save whose write the database refuses keeps the pending row and what was typed.
TEST(CodeTableMends, RefusedWriteKeepsTheRow)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    FrmBTWvoeten f;
    f.activate();
    f.CmdNieuw_Click();
    f.TxtBTWvoet->setText("8");
    vattest::addRefusal("weiger", "INSERT ON BTWvoeten", "geweigerd");
    script->expectMessage(ui::Answer::OK);
    EXPECT_FALSE(f.CmdOpslaan_Click());
    EXPECT_EQ(script->messages().last().title, "CmdOpslaan_Click");
    EXPECT_TRUE(f.mblnNieuw);
    EXPECT_EQ(f.TxtBTWvoet->text(), "8");
    vattest::dropRefusal("weiger", "BTWvoeten");
    EXPECT_TRUE(f.CmdOpslaan_Click());
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM BTWvoeten WHERE BTWvoet = 8"), 1);
}

// Makes the row whose `column` is `value` current as a click in the grid would, keeping what
// was typed into the row left; false when no row has it.
bool selectWhere(CodeTable& f, const QString& column, qint64 value)
{
    db::Recordset r = f.list().clone();
    int row = 0;
    for (r.moveFirst(); !r.eof(); r.moveNext(), ++row)
        if (r.value(column).toLong() == value)
            return f.selectRow(row);
    return false;
}

struct PreferredWindow {
    const char* name;
    std::function<CodeTable*()> make;
    QString table;
    QString title;                          // of the refusal
    QStringList seed;                       // rows the template lacks
};

class OneSaveManyRows : public ::testing::TestWithParam<PreferredWindow> {};

// "O&pslaan" writes every row edited since the load; the one preference is judged on the
// rows as that save leaves them, each against the others, whatever order they were edited in.
TEST_P(OneSaveManyRows, OnePreferredRowOverTheWholeSave)
{
    const PreferredWindow& w = GetParam();
    vattest::EngineDossier d;
    for (const QString& sql : w.seed)
        d.exec(sql);
    ui::ScriptedScope script;
    std::unique_ptr<CodeTable> f(w.make());
    f->activate();
    const QString key = w.table + "ID";
    auto box = [&] { return qobject_cast<QCheckBox*>(f->control("ChkVoorkeur")); };
    auto preferred = [&] {
        QVector<qint64> out;
        db::Connection c = d.connect();
        c.forEachRow(QStringLiteral("SELECT %1 FROM %2 WHERE Voorkeur <> 0 ORDER BY %1").arg(key, w.table), {},
                     [&](const db::RowView& r) { out << r.value(0).toLong(); });
        return out;
    };
    const QVector<qint64> seeded = preferred();
    ASSERT_EQ(seeded.size(), 1);
    // two rows beside the seeded preferred one
    QVector<qint64> others;
    for (int row = 0; others.size() < 2 && f->selectRow(row); ++row)
        if (f->listValue(key).toLong() != seeded[0])
            others << f->listValue(key).toLong();
    ASSERT_EQ(others.size(), 2);
    const qint64 a = others[0], b = others[1];
    auto tick = [&](qint64 row, bool on) {
        ASSERT_TRUE(selectWhere(*f, key, row));
        box()->setChecked(on);
    };

    // no preference left: each of two rows ticked alone would pass, both in one save may not
    tick(seeded[0], false);
    ASSERT_TRUE(f->CmdOpslaan_Click());
    ASSERT_TRUE(preferred().isEmpty());
    tick(a, true);
    tick(b, true);
    script->expectMessage(ui::Answer::OK, "Er bestaat reeds een voorkeur");
    EXPECT_FALSE(f->CmdOpslaan_Click());
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages().last().title, w.title);
    EXPECT_TRUE(preferred().isEmpty());
    EXPECT_TRUE(box()->isChecked());             // what was typed stays

    box()->setChecked(false);                    // the one shown given up: the row left is saved
    ASSERT_TRUE(f->CmdOpslaan_Click());
    EXPECT_EQ(preferred(), QVector<qint64>{a});

    // the preference moved in one save, the new row ticked before the old one is cleared
    tick(b, true);
    tick(a, false);
    EXPECT_TRUE(f->CmdOpslaan_Click());
    EXPECT_EQ(preferred(), QVector<qint64>{b});
    EXPECT_EQ(script->messages().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, OneSaveManyRows,
    ::testing::Values(PreferredWindow{"Landen", [] { return new FrmLanden; }, "Landen", "Land"},
                      PreferredWindow{"Munten", [] { return new FrmMunten; }, "Munten", "Munt",
                                      {"INSERT INTO Munten (Munt, Omschrijving, Koers, Decimalen) VALUES ('USD', 'Dollar', 1.08, 2)",
                                       "INSERT INTO Munten (Munt, Omschrijving, Koers, Decimalen) VALUES ('GBP', 'Pond', 0.86, 2)"}},
                      PreferredWindow{"Verkoop", [] { return new FrmBTWcodes_VerkoopNew; }, "BTWcodes_Verkoop", "BTW-codes"},
                      PreferredWindow{"Inkoop", [] { return new FrmBTWcodes_InkoopNew; }, "BTWcodes_Inkoop", "BTW-codes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another workstation saving a preferred country meanwhile: this save waits for it and then
// counts its row, on the file's write lock or the server's table lock.
TEST(OneSaveTwoWorkstations, APreferredRowSavedMeanwhileElsewhereCounts)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    FrmLanden f;
    f.activate();
    const qint64 seeded = d.count("SELECT MIN(LandenID) FROM Landen WHERE Voorkeur <> 0");
    const qint64 there = d.count("SELECT MIN(LandenID) FROM Landen WHERE Voorkeur = 0 AND LandenID <> ?", {seeded});
    const qint64 here = d.count("SELECT MAX(LandenID) FROM Landen WHERE Voorkeur = 0 AND LandenID <> ?", {seeded});
    ASSERT_TRUE(selectWhere(f, "LandenID", seeded));
    f.ChkVoorkeur->setChecked(false);
    ASSERT_TRUE(f.CmdOpslaan_Click());
    ASSERT_EQ(d.count("SELECT COUNT(*) FROM Landen WHERE Voorkeur <> 0"), 0);

    const QString cs = core::g.gstrConnection;
    testsupport::Workstation other([&](testsupport::Workstation::Side& side) {
        db::Connection c(cs);
        db::Transaction t(c);
        c.execute(QStringLiteral("UPDATE Landen SET Voorkeur = ? WHERE LandenID = ?"), {db::Value(true), db::Value(there)});
        side.tell(1);
        QThread::msleep(1500);
        t.commit();
        return 0;
    });
    ASSERT_TRUE(other.go());
    ASSERT_EQ(other.heard(), 1);                  // its row written, not yet committed
    ASSERT_TRUE(selectWhere(f, "LandenID", here));
    f.ChkVoorkeur->setChecked(true);
    script->expectMessage(ui::Answer::OK, "Er bestaat reeds een voorkeur");
    EXPECT_FALSE(f.CmdOpslaan_Click());
    EXPECT_EQ(other.result(), 0);
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM Landen WHERE Voorkeur <> 0"), 1);
    EXPECT_EQ(d.count("SELECT COUNT(*) FROM Landen WHERE Voorkeur <> 0 AND LandenID = ?", {there}), 1);
}

class OneSaveManyRateRows : public ::testing::TestWithParam<vattest::RateRowWindow> {};

// Two rate rows of one code may not start on one date (the date look-up would take either);
// edited in one save, each is judged against the other as the save leaves them.
TEST_P(OneSaveManyRateRows, OneRowOfACodePerDateOverTheWholeSave)
{
    const vattest::RateRowWindow& w = GetParam();
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    std::unique_ptr<FrmBTWvoetenPerCodeBase> f(w.make());
    f->activate();
    const QString key = w.rowsTable + "ID";
    ASSERT_TRUE(vattest::enterRateRow(w, *f, "3", "21", "01-01-2031", "Normaal"));
    const qint64 normaal = f->listValue(key).toLong();
    ASSERT_TRUE(vattest::enterRateRow(w, *f, "3", "6", "01-01-2032", "Verlaagd"));
    const qint64 verlaagd = f->listValue(key).toLong();
    auto dateOf = [&](qint64 row) {
        db::Connection c = d.connect();
        return c.scalar(QStringLiteral("SELECT Geldigheidsdatum FROM %1 WHERE %2 = ?").arg(w.rowsTable, key), {row}).toDate();
    };
    auto retype = [&](qint64 row, const char* date) {
        ASSERT_TRUE(selectWhere(*f, key, row));
        f->TxtGeldigheidsdatum->setText(date);
    };

    retype(normaal, "01-07-2033");
    retype(verlaagd, "01-07-2033");
    script->expectMessage(ui::Answer::OK, kDubbeleGeldigheidsdatum);
    EXPECT_FALSE(f->CmdOpslaan_Click());
    EXPECT_EQ(dateOf(normaal), QDate(2031, 1, 1));
    EXPECT_EQ(dateOf(verlaagd), QDate(2032, 1, 1));
    EXPECT_EQ(f->TxtGeldigheidsdatum->text(), "01-07-2033");

    // the two dates swapped in one save: at no point after it do two rows share a date
    f->MnuRefresh_Click();
    retype(normaal, "01-01-2032");
    retype(verlaagd, "01-01-2031");
    EXPECT_TRUE(f->CmdOpslaan_Click());
    EXPECT_EQ(dateOf(normaal), QDate(2032, 1, 1));
    EXPECT_EQ(dateOf(verlaagd), QDate(2031, 1, 1));
    EXPECT_EQ(script->messages().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Vat, OneSaveManyRateRows, ::testing::ValuesIn(vattest::rateRowWindows()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
