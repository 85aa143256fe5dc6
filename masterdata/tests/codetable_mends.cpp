// Where a window could lose work or misreport it: a written row, a refused write.
#include "codetable_support.h"

#include "masterdata/FrmBTWvoeten.h"

#include <QLineEdit>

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

} // namespace
