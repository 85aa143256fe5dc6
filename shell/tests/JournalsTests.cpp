#include "core/Journals.h"
#include "shell/tests/ShellFixture.h"

using namespace shelltest;

TEST(JournalLookUp, TheSectionCommandsFindTheirDefaultJournal)
{
    Dossier d;
    db::Connection c = d.connect();
    c.execute(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('VD2', 'Tweede verkoopdagboek')"));
    for (const QString& code : {QStringLiteral("VD"), QStringLiteral("ID"), QStringLiteral("DD")}) {
        const auto j = core::FindJournal(c, code);
        ASSERT_TRUE(j) << code.toStdString();
        EXPECT_EQ(j->dagboekenID, journalId(c, code));
        EXPECT_EQ(j->code, code);
    }
    EXPECT_FALSE(core::FindJournal(c, QStringLiteral("XX")));

    // Nothing on a 53 to 57 account yet: journal 0.
    EXPECT_EQ(core::FindFinancieelJournal(c).dagboekenID, 0);
    addBankJournal(c, QStringLiteral("OVR"), QStringLiteral("580000"));
    const qint64 kas = addBankJournal(c, QStringLiteral("KAS"), QStringLiteral("570000"));
    const qint64 bank = addBankJournal(c, QStringLiteral("BNK"), QStringLiteral("550000"));
    c.execute(QStringLiteral("UPDATE Dagboeken SET Banknr = '001-1234567-89' WHERE DagboekenID = ?"), {bank});
    const core::JournalRef f = core::FindFinancieelJournal(c);
    EXPECT_EQ(f.dagboekenID, kas);                      // the lowest id, never the 58 account
    EXPECT_EQ(f.code, QStringLiteral("KAS"));
    EXPECT_EQ(f.rekeningnr, QStringLiteral("570000"));
    EXPECT_TRUE(f.banknr.isEmpty());
}
