// The chart of accounts on a server dossier: the list with its joins, the query by example
// through the server's functions, save, delete and the printout.
#include "masterdata/tests/rekeningen_support.h"

#include "masterdata/FrmRekeningen.h"
#include "masterdata/FrmRekeningenAfdrukken.h"

#include <QLineEdit>

using masterdata::FrmRekeningen;
using ui::Answer;

namespace {

// Only the kind of dossier differs from the base fixture; helpers such as column and idOf are
// inherited and work on whatever makeDossier puts in dossier_.
class RekeningenServer : public charttest::ChartTest {
protected:
    void makeDossier() override { dossier_ = std::make_unique<testsupport::ServerDossier>(QStringLiteral("rekeningen_pg")); }
};

TEST_F(RekeningenServer, ListAndQueryByExample)
{
    FrmRekeningen f;
    f.activate();
    ASSERT_EQ(f.rowCount(), 14);
    EXPECT_EQ(f.listValue("Rekeningnr").toString(), "400000");
    f.MnuFilterPlaatsen_Click();
    // The quote is part of the text sought. It has to reach the server as data, since inside a
    // plain SQL literal it would end the string.
    f.TxtOmschrijving->setText("o's");
    ui::sendKey(f.TxtOmschrijving, Qt::Key_Return);
    ASSERT_EQ(f.rowCount(), 1);
    EXPECT_EQ(f.listValue("Rekeningnr").toString(), "530000");
    // The first query is removed so that the domain query starts from the full list and not from
    // the single row found above.
    f.MnuFilterWeghalen_Click();
    f.MnuFilterPlaatsen_Click();
    f.TxtDomein->setText("2");
    ui::sendKey(f.TxtDomein, Qt::Key_Return);
    EXPECT_EQ(f.rowCount(), 2);
    f.MnuFilterWeghalen_Click();
    // The protected account is locked by the server's true value too.
    for (int i = 0; i < f.rowCount(); ++i) {
        // listValue and the enabled state of the fields follow the selected row, so the loop stops
        // with 570000 still selected for the check below.
        f.selectRow(i);
        if (f.listValue("Rekeningnr").toString() == "570000")
            break;
    }
    EXPECT_FALSE(f.TxtRekeningnr->isEnabled());
}

TEST_F(RekeningenServer, SaveAndDelete)
{
    FrmRekeningen f;
    f.activate();
    f.CmdNieuw_Click();
    f.TxtRekeningnr->setText("702000");
    // setText does not count as leaving the field, so the validation is run by hand after each
    // entry that needs it.
    ASSERT_TRUE(ui::runValidate(f.TxtRekeningnr));
    f.TxtOmschrijving->setText("Dienstprestaties");
    f.TxtDomein->setText("1");
    ASSERT_TRUE(ui::runValidate(f.TxtDomein));
    f.TxtBTWcode_Verkoop->setText("3");
    ASSERT_TRUE(ui::runValidate(f.TxtBTWcode_Verkoop));
    ASSERT_TRUE(f.CmdOpslaan_Click());
    // The test never enters a class or sets Alert; both are filled in for 702000 by the window.
    // The VAT code typed as 3 is stored as the key of its row, 4.
    EXPECT_EQ(column("702000", "RekeningKlassenID").toLong(), k7);
    EXPECT_EQ(column("702000", "BTWcodes_VerkoopID").toLong(), 4);
    EXPECT_TRUE(column("702000", "Alert").toBool());
    EXPECT_EQ(f.listValue("Rekeningnr").toString(), "702000");
    // The list stands on the saved row, so the delete applies to 702000. Afterwards idOf gives 0,
    // meaning no such account.
    script().expectMessage(Answer::Yes, "Doorgaan (Uitvoeren)");
    f.CmdVerwijderen_Click();
    EXPECT_EQ(idOf("702000"), 0);
}

TEST_F(RekeningenServer, Printout)
{
    const QString text = masterdata::FrmRekeningenAfdrukken::build()->toPlainText();
    EXPECT_TRUE(text.contains("Bakkerij De Smet BV"));
    qsizetype at = 0;
    for (const char* nr : {"400000", "499000", "604000", "618000", "700100"}) {
        // Each search starts where the previous number was found, so the loop checks the order as
        // well as the presence. A number that is absent or printed too early gives -1 and fails
        // the assertion.
        const qsizetype found = text.indexOf(QString::fromLatin1(nr), at);
        ASSERT_GE(found, at) << nr;
        at = found;
    }
}

} // namespace
