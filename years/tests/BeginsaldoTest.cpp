// The opening balance of a bank journal, as the bank journal window uses the dialog, on both
// engines (the server test program compiles this source again).
#include "Fixture.h"

#include "core/Balances.h"
#include "platform/db/Recordset.h"
#include "years/Beginsaldo.h"
#include "years/Boekjaar.h"
#include "years/FrmBeginsaldo.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

using namespace yeartest;

namespace {

// The bank journal window's list of its statements in the current year, newest first.
db::Recordset statements(qint64 dagboek)
{
    db::Connection c(core::g.gstrConnection);
    db::Recordset rs = c.query(
        QStringLiteral("SELECT FinancieelMaster.FinancieelMasterID, FinancieelMaster.DagboekenID, Dagboeken.Code, "
                       "Dagboeken.Banknr, FinancieelMaster.BoekmaandenID, Boekmaanden.Boekmaand, "
                       "FinancieelMaster.Uittrekselnr, FinancieelMaster.Datum, FinancieelMaster.Dagsaldo, "
                       "FinancieelMaster.Vorige_datum, FinancieelMaster.Vorig_saldo FROM ((FinancieelMaster INNER JOIN "
                       "Dagboeken ON FinancieelMaster.DagboekenID = Dagboeken.DagboekenID) INNER JOIN Boekmaanden ON "
                       "FinancieelMaster.BoekmaandenID = Boekmaanden.BoekmaandenID) INNER JOIN Boekjaren ON "
                       "Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID WHERE FinancieelMaster.DagboekenID = ? AND "
                       "Boekjaren.Boekjaar = ? ORDER BY FinancieelMaster.Datum DESC, FinancieelMaster.FinancieelMasterID DESC"),
        {dagboek, core::g.gintBoekjaar});
    rs.disconnect();
    return rs;
}

// "&Beginsaldo" of the bank journal window: the dialog modally, then the later statements.
bool beginsaldo(qint64 dagboek, const QString& typed, bool* shown = nullptr, QString* firstText = nullptr)
{
    qint32 maandId = 0;
    EXPECT_TRUE(years::ActiveBoekmaand(core::g.garrBoekmaanden.first().Boekmaand, maandId, true));
    years::FrmBeginsaldo f;
    f.setGs_Recordset(statements(dagboek));
    f.setGs_DagboekenID(qint32(dagboek));
    f.setGs_BoekmaandenID(maandId);
    f.setGs_Datum(core::g.garrBoekmaanden.first().Boekmaand);
    f.show();
    f.activate();
    if (firstText)
        *firstText = f.TxtBeginsaldo->text();
    f.TxtBeginsaldo->setText(typed);
    f.CmdOK_Click();
    if (shown)
        *shown = f.isVisible();
    if (f.mblnHerrekenSaldi) {
        db::Connection c(core::g.gstrConnection);
        core::HerrekenSaldi(0, c, qint32(dagboek));
    }
    return f.mblnHerrekenSaldi;
}

} // namespace

TEST(Beginsaldo, EnteredChangedShownAndStatementsFollow)
{
    YearDossier d;
    core::g.gblnDecimaleKomma = true;
    core::g.gintDecimalen = 2;
    qint64 bank = 0;
    {
        db::Connection c = d.connect();
        addYear(c, 2024, QDate(2024, 1, 1), QDate(2024, 12, 1));
        bank = c.insertReturningKey(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, Banknr) VALUES ('BNK', 'Bank', '001')"));
    }
    years::SetHuidigBoekjaar(0);

    // A journal without statements: statement 0 in the year's first month, nothing to recompute.
    EXPECT_FALSE(beginsaldo(bank, QStringLiteral("1500,25")));
    db::Recordset rs = statements(bank);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("Uittrekselnr").toInt(), 0);
    EXPECT_EQ(rs.value("Datum").toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(rs.value("Boekmaand").toDate(), QDate(2024, 1, 1));
    EXPECT_DOUBLE_EQ(rs.value("Dagsaldo").toDouble(), 1500.25);
    EXPECT_DOUBLE_EQ(rs.value("Vorig_saldo").toDouble(), 1500.25);

    // Two later statements with operations.
    {
        db::Connection c = d.connect();
        const qint64 feb = monthId(c, QDate(2024, 2, 1));
        for (int i = 1; i <= 2; ++i) {
            const qint64 st = c.insertReturningKey(QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo) "
                                     "VALUES (?, ?, ?, ?, 0)"),
                      {bank, feb, i, db::Value(QDate(2024, 2, i * 10))});
            c.execute(QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)"),
                      {st, i == 1 ? 100.0 : -30.5});
        }
        core::HerrekenSaldi(0, c, qint32(bank));
    }

    // Shown and changed; the statements after it follow.
    QString shownText;
    bool open = true;
    EXPECT_TRUE(beginsaldo(bank, QStringLiteral("1200.5"), &open, &shownText));   // a point read as the decimal comma
    EXPECT_EQ(shownText, QStringLiteral("1500,25"));
    EXPECT_FALSE(open);
    rs = statements(bank);
    ASSERT_EQ(rs.recordCount(), 3);
    rs.moveLast();
    EXPECT_DOUBLE_EQ(rs.value("Dagsaldo").toDouble(), 1200.5);
    EXPECT_DOUBLE_EQ(rs.value("Vorig_saldo").toDouble(), 1200.5);
    EXPECT_EQ(rs.value("Datum").toDate(), QDate(2024, 1, 1));
    rs.movePrevious();
    EXPECT_DOUBLE_EQ(rs.value("Vorig_saldo").toDouble(), 1200.5);
    EXPECT_DOUBLE_EQ(rs.value("Dagsaldo").toDouble(), 1300.5);
    rs.movePrevious();
    EXPECT_DOUBLE_EQ(rs.value("Vorig_saldo").toDouble(), 1300.5);
    EXPECT_DOUBLE_EQ(rs.value("Dagsaldo").toDouble(), 1270.0);

    // Text that is no number is refused with a message: nothing stored, the dialog stays open.
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Beginsaldo: geen geldig bedrag"));
        EXPECT_FALSE(beginsaldo(bank, QStringLiteral("12a"), &open));
        EXPECT_TRUE(open);
    }
    rs = statements(bank);
    rs.moveLast();
    EXPECT_DOUBLE_EQ(rs.value("Dagsaldo").toDouble(), 1200.5);

    // Stored rounded half to even; an empty field is 0.
    struct Case {
        const char* tekst;
        double opgeslagen;
    };
    const Case cases[] = {{"100,125", 100.12}, {"100,375", 100.38}, {"", 0.0}, {"-50", -50.0}};
    for (const Case& k : cases) {
        beginsaldo(bank, QString::fromLatin1(k.tekst));
        rs = statements(bank);
        rs.moveLast();
        EXPECT_DOUBLE_EQ(rs.value("Dagsaldo").toDouble(), k.opgeslagen) << k.tekst;
    }

    // Annuleren writes nothing. While the balance is typed, the status bar says where the
    // ledger gets it: the opening entry of the miscellaneous journal.
    years::FrmBeginsaldo f;
    f.setGs_Recordset(statements(bank));
    f.activate();
    ASSERT_NE(f.StatusBar1, nullptr);
    const auto* hint = f.StatusBar1->findChild<QLabel*>();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->text().contains(QStringLiteral("diverse dagboek (menu 'Creatie beginbalans')")));
    EXPECT_FALSE(f.StatusBar1->isHidden());
    f.TxtBeginsaldo->setText(QStringLiteral("999"));
    f.CmdCancel_Click();
    EXPECT_FALSE(f.mblnHerrekenSaldi);
    rs = statements(bank);
    rs.moveLast();
    EXPECT_DOUBLE_EQ(rs.value("Dagsaldo").toDouble(), -50.0);   // the last one stored above
}
