#include "journals/receipts/FrmDagontvangsten.h"
#include "journals/receipts/tests/Cases.h"
#include "platform/ui/ScriptedResponder.h"
#include "years/Boekjaar.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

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

// The fields and the lines stand in their frames; the lines cannot be entered before the
// total; a refused save points at the field it is about, a done one at the list; the days are
// listed by booking month, then by day; the declaration period is the stored one; the delete
// question names the day, its total and its lines, Nee first.
TEST_F(ReceiptsWindow, FramesFocusOrderAndDeleteQuestion)
{
    ui::ScriptedScope script;
    receipts::FrmDagontvangsten w;
    QStringList frames, labels;
    for (const QGroupBox* g : w.findChildren<QGroupBox*>())
        frames << g->title();
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (l->isVisibleTo(&w))
            labels << l->text();
    EXPECT_EQ(frames, (QStringList{QStringLiteral("A l g e m e e n "), QStringLiteral("&T e g e n b o e k i n g e n  ")}));
    EXPECT_TRUE(labels.contains(QStringLiteral("Totaal bedrag:"))) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("EUR")));

    w.resize(1280, 760);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.mblnNieuw);
    ASSERT_TRUE(w.TxtDatum_Validate());
    struct Entering {
        const char* name;
        const char* total;
        bool byShortcut;
        bool refused;
    };
    for (const Entering& k : {Entering{"tabbed into without a total", "", false, true},
                              Entering{"Alt+T without a total", "", true, true},
                              Entering{"with a total", "121", false, false}, Entering{"Alt+T with a total", "121", true, false}}) {
        SCOPED_TRACE(k.name);
        w.TxtBedrag->setText(QString::fromLatin1(k.total));
        w.TxtDatum->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (k.refused)
            script->expectMessage(ui::Answer::OK, QStringLiteral("Totaal bedrag moet eerst ingevuld worden"));
        if (k.byShortcut)
            QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
        else
            w.grdDetail->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), k.refused ? static_cast<QWidget*>(w.TxtBedrag) : w.grdDetail);
        EXPECT_TRUE(script->pending().isEmpty()) << script->pending().toStdString();
        if (k.refused) {
            ASSERT_FALSE(script->messages().isEmpty());
            EXPECT_EQ(script->messages().last().title, QStringLiteral("Tegenboekingen"));
            EXPECT_EQ(script->messages().last().icon, ui::Icon::Information);
        }
    }

    // A difference points at the lines, a month missing at the date, a save at the list.
    w.setInclusief(0, QStringLiteral("100"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Er is nog een verschil van:21,00"));
    w.TxtDatum->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(w.CmdOpslaan_Click());
    EXPECT_EQ(QApplication::focusWidget(), w.grdDetail);
    const QString month = w.LblBoekmaandenID->text();
    w.LblBoekmaandenID->clear();
    script->expectMessage(ui::Answer::OK, QStringLiteral("Onvoldoende gegevens om verrichting op te slaan"));
    EXPECT_FALSE(w.CmdOpslaan_Click());
    EXPECT_EQ(QApplication::focusWidget(), w.TxtDatum);
    w.LblBoekmaandenID->setText(month);
    w.setInclusief(0, QStringLiteral("121"));
    ASSERT_TRUE(w.CmdOpslaan_Click());
    EXPECT_EQ(QApplication::focusWidget(), w.grdMaster);

    // The last day of March booked in April comes before a day of April booked in March; the
    // declaration period shown is the stored one.
    db::Connection c = dossier.connect();
    auto day = [&](const QDate& d, const QDate& boekmaand) {
        receipts::Day r = books->day(d, QStringLiteral("60,50"), {books->line(books->rij21, 21, 60.5)});
        r.boekmaand = boekmaand;
        const receipts::SaveResult s = receipts::SaveDay(books->context(), books->journal, r);
        EXPECT_TRUE(s.saved);
        return s.verkoopboekMasterID;
    };
    day(QDate(2024, 4, 2), QDate(2024, 3, 1));
    const qint32 late = day(QDate(2024, 3, 31), QDate(2024, 4, 1));
    c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET AangiftePeriode = ? WHERE VerkoopboekMasterID = ?"),
              {db::Value(QDate(2024, 6, 1)), late});
    w.RefreshMaster();
    QStringList dates;
    for (int r = 0; r < w.grdMaster->rowCount(); ++r)
        dates << w.grdMaster->item(r, 0)->text();
    EXPECT_EQ(dates, (QStringList{QStringLiteral("31-03-2024"), QStringLiteral("02-04-2024"), QStringLiteral("15-03-2024")}));
    EXPECT_EQ(w.TxtAangiftePeriode->text(), QStringLiteral("06-2024"));

    script->expectMessage(ui::Answer::No, QStringLiteral("De dagontvangst van 31-03-2024 (60,50) wordt verwijderd, met 2 lijnen.\r\n"
                                                          "Doorgaan (Uitvoeren)"));
    w.CmdVerwijderen_Click();
    EXPECT_EQ(script->messages().last().defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(script->messages().last().title, QStringLiteral("Verwijderen"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {late}).toLong(), 1);
    script->expectMessage(ui::Answer::Yes, QStringLiteral("De dagontvangst van 31-03-2024"));
    w.CmdVerwijderen_Click();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {late}).toLong(), 0);
    EXPECT_EQ(w.TxtDatum->text(), QStringLiteral("02-04-2024"));
    EXPECT_EQ(QApplication::focusWidget(), w.grdMaster);
    w.hide();
}


// A day's lines from the template, by Tab alone: from the total through every cell of the
// lines, then on to the buttons and round to the date, the grid holding no one.
TEST_F(ReceiptsWindow, TabGoesThroughTheLinesToTheButtons)
{
    ui::ScriptedScope script;
    receipts::FrmDagontvangsten w;
    w.resize(1200, 700);
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.activate();
    w.TxtDatum->setText(QStringLiteral("15-03-2024"));
    ASSERT_TRUE(w.TxtDatum_Validate());
    ASSERT_EQ(w.grdDetail->rowCount(), 1);
    w.TxtBedrag->setText(QStringLiteral("121"));
    // Tab by Tab, as tabPath() would but through the cells, where the focus stays in the grid.
    w.TxtDatum->setFocus(Qt::TabFocusReason);
    QWidgetList way;
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        if (now == w.TxtDatum)
            break;
        if (!way.contains(now))
            way << now;
        names << now->objectName();
    }
    EXPECT_EQ(QApplication::focusWidget(), w.TxtDatum) << qPrintable(names.join(' '));
    const qsizetype lines = way.indexOf(static_cast<QWidget*>(w.grdDetail));
    ASSERT_GE(lines, 0) << qPrintable(names.join(' '));
    EXPECT_GT(way.indexOf(static_cast<QWidget*>(w.CmdNieuw)), lines);
    EXPECT_GT(way.indexOf(static_cast<QWidget*>(w.CmdOpslaan)), way.indexOf(static_cast<QWidget*>(w.CmdNieuw)));
    EXPECT_GT(way.indexOf(static_cast<QWidget*>(w.CmdVerwijderen)), way.indexOf(static_cast<QWidget*>(w.CmdOpslaan)));

    // From the end cells the key leaves the lines; an amount typed in and left with Tab goes to
    // the last cell first.
    struct Case { int column; bool typing; Qt::Key key; int presses; QWidget* lands; };
    const int last = w.grdDetail->columnCount() - 1;
    const Case cases[] = {{last, false, Qt::Key_Tab, 1, w.CmdNieuw},
                          {0, false, Qt::Key_Backtab, 1, w.TxtAangiftePeriode},
                          {1, false, Qt::Key_Tab, 1, w.grdDetail},
                          {3, true, Qt::Key_Tab, 1, w.grdDetail},
                          {3, true, Qt::Key_Tab, 2, w.CmdNieuw}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column * 10 + c.presses);
        w.grdDetail->setFocus(Qt::OtherFocusReason);
        w.grdDetail->setCurrentCell(0, c.column);
        if (c.typing) {
            w.grdDetail->editItem(w.grdDetail->item(0, c.column));
            QApplication::processEvents();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("121"));
        }
        QApplication::processEvents();
        for (int i = 0; i < c.presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::processEvents();
        }
        QWidget* now = QApplication::focusWidget();
        EXPECT_EQ(now, c.lands) << qPrintable(now->objectName());
    }
}

} // namespace
