#include "journals/receipts/FrmDagontvangsten.h"
#include "journals/receipts/tests/Cases.h"
#include "platform/ui/ScriptedResponder.h"
#include "years/Boekjaar.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {

class ReceiptsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::g.gintDecimalen = 2;
        core::g.gintLengteRekeningnr = 6;
        core::g.gdteDatum = QDate(2024, 3, 15);
        core::g.gstrMaandFormaat = QStringLiteral("MM-yyyy");
        db::Connection c = dossier.connect();
        books.emplace(c);
        c.execute(QStringLiteral("INSERT INTO Template_Dagontvangsten (RekeningenID, BTWcodes_VerkoopID) VALUES (25, ?)"), {books->code21});
        years::SetHuidigBoekjaar(2024);
    }
    testsupport::FileDossier dossier;
    std::optional<receiptstest::Books> books;
};

// Two days entered from the template; a stored day shows its amounts including VAT rebuilt;
// amounts typed survive a move whose save is refused, and a close whose save is refused keeps
// the window.
TEST_F(ReceiptsWindow, DaysAndTypedAmounts)
{
    ui::ScriptedScope script;
    receipts::FrmDagontvangsten w;
    w.activate();
    ASSERT_TRUE(w.mblnNieuw);
    EXPECT_EQ(w.TxtDatum->text(), QStringLiteral("15-03-2024"));
    auto enter = [&](const char* datum, const char* total) {
        w.TxtDatum->setText(QString::fromLatin1(datum));
        ASSERT_TRUE(w.TxtDatum_Validate());
        ASSERT_EQ(w.lines().size(), 1);
        w.TxtBedrag->setText(QString::fromLatin1(total));
        w.setInclusief(0, QString::fromLatin1(total));
        ASSERT_TRUE(w.CmdOpslaan_Click());
    };
    enter("15-03-2024", "121");
    w.CmdNieuw_Click();
    enter("16-03-2024", "100");
    ASSERT_EQ(w.grdMaster->rowCount(), 2);
    ASSERT_TRUE(w.selectRow(0));
    EXPECT_EQ(w.TxtDatum->text(), QStringLiteral("16-03-2024"));
    EXPECT_EQ(*w.lines()[0].bedrag, 82.64);
    EXPECT_EQ(*w.lines()[0].inclusief, 99.99);

    w.grdDetail->item(0, 3)->setText(QStringLiteral("50"));
    EXPECT_EQ(*w.lines()[0].bedrag, 41.32);
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Er is nog een verschil van:"));
    EXPECT_FALSE(w.selectRow(1));
    EXPECT_EQ(w.TxtDatum->text(), QStringLiteral("16-03-2024"));
    EXPECT_EQ(*w.lines()[0].inclusief, 50);

    script->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Er is nog een verschil van:"));
    EXPECT_FALSE(w.unload());
    EXPECT_EQ(*w.lines()[0].inclusief, 50);

    w.TxtBedrag->setText(QStringLiteral("50"));
    ASSERT_TRUE(w.CmdOpslaan_Click());
    db::Connection c = dossier.connect();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT SUM(Bedrag) FROM VerkoopboekMaster WHERE DagboekenID = 4")).toDouble(), 171);
}

} // namespace
