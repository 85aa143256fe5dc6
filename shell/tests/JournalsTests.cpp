/*
 * Checks how a default journal is chosen, first by the lookups in `core` on a bare dossier, then
 * by the menu commands of the main window, which open a journal window on it. Sales, purchase and
 * miscellaneous journals go by their code, the financial one by its account number and key. The
 * tests insert and change journal rows between steps, so the order of the blocks matters: the
 * codes are spoilt last, once the windows that need them are open.
 */
#include "core/Journals.h"
#include "journals/financial/FrmFinancieelDagboek.h"
#include "journals/misc/FrmDiversDagboek.h"
#include "journals/purchase/FrmInkoopboek.h"
#include "journals/sales/FrmVerkoopboek.h"
#include "shell/FrmMain.h"
#include "shell/tests/ShellFixture.h"

using namespace shelltest;

TEST(JournalLookUp, TheSectionCommandsFindTheirDefaultJournal)
{
    Dossier d;
    db::Connection c = d.connect();
    // A code that begins with "VD" as well: the lookup has to match the whole code, and the ids
    // compared below would show it taking this row.
    c.execute(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('VD2', 'Tweede verkoopdagboek')"));
    for (const QString& code : {QStringLiteral("VD"), QStringLiteral("ID"), QStringLiteral("DD")}) {
        const auto j = core::FindJournal(c, code);
        ASSERT_TRUE(j) << code.toStdString();
        EXPECT_EQ(j->dagboekenID, journalId(c, code));
        EXPECT_EQ(j->code, code);
    }
    // An unknown code gives a result that tests false, whereas the financial lookup below answers
    // with a journal whose id is 0.
    EXPECT_FALSE(core::FindJournal(c, QStringLiteral("XX")));

    // Nothing on a 53 to 57 account yet: journal 0.
    EXPECT_EQ(core::FindFinancieelJournal(c).dagboekenID, 0);
    // OVR goes in first and so has the lowest key of the three. Taking the lowest key without
    // looking at the account would return it instead of KAS.
    addBankJournal(c, QStringLiteral("OVR"), QStringLiteral("580000"));
    const qint64 kas = addBankJournal(c, QStringLiteral("KAS"), QStringLiteral("570000"));
    const qint64 bank = addBankJournal(c, QStringLiteral("BNK"), QStringLiteral("550000"));
    // Only BNK gets a bank number, so the empty `banknr` expected below shows that no field was
    // taken from the other bank journal.
    c.execute(QStringLiteral("UPDATE Dagboeken SET Banknr = '001-1234567-89' WHERE DagboekenID = ?"), {bank});
    const core::JournalRef f = core::FindFinancieelJournal(c);
    EXPECT_EQ(f.dagboekenID, kas);                      // the lowest id, never the 58 account
    EXPECT_EQ(f.code, QStringLiteral("KAS"));
    EXPECT_EQ(f.rekeningnr, QStringLiteral("570000"));
    EXPECT_TRUE(f.banknr.isEmpty());
}

namespace {

class JournalCommands : public MenuDossier {
protected:
    void started(shell::FrmMain& w)
    {
        ui::ScriptedScope s;
        w.show();
        w.activate();
    }
    // The one window `item` opens, of type W.
    template <class W>
    W* opens(shell::FrmMain& w, const QString& item)
    {
        // A wrong number of windows is recorded here and gives nullptr, as does a window of
        // another type through the cast. Callers must therefore check the result before using it.
        const QList<QPointer<QWidget>> opened = formsOpenedBy([&] { w.runCommand(item); });
        EXPECT_EQ(opened.size(), 1) << item.toStdString();
        return opened.size() == 1 ? qobject_cast<W*>(opened.first().data()) : nullptr;
    }
};

TEST_F(JournalCommands, EachOpensANewWindowOnItsDefaultJournal)
{
    shell::FrmMain w;
    started(w);
    db::Connection c(core::g.gstrConnection);
    // Guarded pointers: a window that is deleted before the end reads as null and is skipped in
    // the closing loop.
    QList<QPointer<QWidget>> windows;
    {
        ui::ScriptedScope s;
        for (int i = 0; i < 2; ++i) {          // twice: two windows, both on "VD"
            auto* v = opens<sales::FrmVerkoopboek>(w, QStringLiteral("MnuVerkoopboekFormulier"));
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->dagboekenID(), journalId(c, QStringLiteral("VD")));
            windows << v;
        }
        auto* i = opens<purchase::FrmInkoopboek>(w, QStringLiteral("MnuInkoopboekFormulier"));
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->gs_DagboekenID, journalId(c, QStringLiteral("ID")));
        EXPECT_FALSE(i->mblnLopendeInvesteringen);
        auto* d = opens<misc::FrmDiversDagboek>(w, QStringLiteral("MnuDiversDagboekFormulier"));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->dagboekenID(), journalId(c, QStringLiteral("DD")));
        windows << i << d;
    }
    EXPECT_NE(windows[0], windows[1]);

    // The bank journal with the lower key of those on a 53 to 57 account; its label marked.
    addBankJournal(c, QStringLiteral("OVR"), QStringLiteral("580000"));
    const qint64 kas = addBankJournal(c, QStringLiteral("KAS"), QStringLiteral("570000"));
    const qint64 bank = addBankJournal(c, QStringLiteral("BNK"), QStringLiteral("550000"));
    c.execute(QStringLiteral("UPDATE Dagboeken SET Banknr = '001-1234567-89' WHERE DagboekenID = ?"), {bank});
    // Marks another label beforehand, so that the check below proves the command moved the mark: 3
    // must be cleared and 4 set.
    w.MarkLabel(3);
    {
        ui::ScriptedScope s;
        auto* f = opens<financial::FrmFinancieelDagboek>(w, QStringLiteral("MnuFinancieelDagboekFormulier"));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->dagboekenID(), kas);
        EXPECT_TRUE(f->banknr().isEmpty());
        windows << f;
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w.isMarked(i), i == 4) << i;

    // A dossier without one of the codes says so and opens nothing.
    c.execute(QStringLiteral("UPDATE Dagboeken SET Code = Code || 'X' WHERE Code IN ('VD', 'ID', 'DD')"));
    // The codes now read VDX, IDX and DDX, so each of the three lookups fails. The box is titled
    // after the item, for example "MnuVerkoopboekFormulier_Click".
    for (const auto& [item, code] : {std::pair{"MnuVerkoopboekFormulier", "VD"}, std::pair{"MnuInkoopboekFormulier", "ID"},
                                     std::pair{"MnuDiversDagboekFormulier", "DD"}}) {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Er is geen dagboek met code %1.").arg(QLatin1String(code)));
        EXPECT_TRUE(formsOpenedBy([&] { w.runCommand(QLatin1String(item)); }).isEmpty()) << item;
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->messages()[0].title, QLatin1String(item) + QStringLiteral("_Click"));
    }
    ui::ScriptedScope s(false);
    for (QWidget* f : windows)
        if (f)
            f->close();
    w.close();
}

} // namespace
