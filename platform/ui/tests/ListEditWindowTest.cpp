// The list-edit window and its edit guard on a small table of its own: typed input survives
// a re-activation, a close asks, a refused save keeps the window, and the program's own
// readers decide what a typed number is.
#include "platform/db/Connection.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/ListEditWindow.h"
#include "platform/ui/ScriptedResponder.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Drives the guard through its two callbacks alone, without a window. The guard first looks at
// pending, asks only if that is true, and calls save only on Yes; the window may go after No, or
// after a save that returned true.
TEST(EditGuard, TheCloseAsksOnlyWhenSomethingIsPendingAndKeepsTheWindowWhenTheSaveFails)
{
    struct Case {
        const char* name;
        bool pending;
        ui::Answer answer;                  // when asked
        bool saves;
        bool asked;
        bool saveCalled;
        bool closes;
    };
    // In the first case the answer is never used, since nothing is asked. The two Yes cases differ
    // only in what save returns, and that alone decides whether the window closes.
    const Case cases[] = {
        {"nothing pending", false, ui::Answer::Yes, true, false, false, true},
        {"No throws the input away", true, ui::Answer::No, true, true, false, true},
        {"Yes and the save goes through", true, ui::Answer::Yes, true, true, true, true},
        {"Yes and the save is refused", true, ui::Answer::Yes, false, true, true, false},
        {"Annuleren keeps the window", true, ui::Answer::Cancel, true, true, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new scope for each case starts with no recorded messages, which the count of one below
        // depends on.
        ui::ScriptedScope s;
        bool saveCalled = false;
        ui::EditGuard g;
        g.pending = [&] { return k.pending; };
        g.save = [&] {
            saveCalled = true;
            return k.saves;
        };
        g.closeDefault = ui::DefaultButton::Second;
        if (k.asked)
            s->expectMessage(k.answer, QStringLiteral("Opslaan"));
        EXPECT_EQ(g.mayClose(), k.closes);
        EXPECT_EQ(saveCalled, k.saveCalled);
        // Called before the messages are counted, so in the cases with a question this also shows
        // that mayReload() answers without asking anything itself.
        EXPECT_EQ(g.mayReload(), !k.pending);
        if (k.asked) {
            ASSERT_EQ(s->messages().size(), 1);
            EXPECT_EQ(s->messages()[0].title, QStringLiteral("Huidig record"));   // no window named
            EXPECT_EQ(s->messages()[0].buttons, ui::Buttons::YesNoCancel);
            EXPECT_EQ(s->messages()[0].defaultButton, ui::DefaultButton::Second);
        }
    }
}

// A currency table: a text code and a rate.
class FrmMunten : public ui::ListEditWindow {
public:
    FrmMunten(const QString& connection, std::function<std::optional<double>(const QString&)> reader = {})
    {
        ui::ListEditOptions o;
        o.caption = QStringLiteral("Munten");
        o.table = QStringLiteral("Munten");
        o.listSql = QStringLiteral("SELECT MuntenID, Munt, Koers FROM Munten ORDER BY Munt");
        o.grid = {{QStringLiteral("MuntenID"), {}, 0, true}};
        // The callback holds its own copy of the string, so the window doesn't depend on how long
        // the caller's string lives.
        o.connectionString = [connection] { return connection; };
        // An empty reader leaves the reading of numbers to the window itself; a given one takes
        // over.
        o.readNumber = std::move(reader);
        setOptions(o);
        TxtMunt = addText(QStringLiteral("TxtMunt"), QStringLiteral("Munt"), QStringLiteral("Munt:"), 3, true);
        TxtKoers = addNumber(QStringLiteral("TxtKoers"), QStringLiteral("Koers"), QStringLiteral("Koers:"));
        // Takes the text field it belongs to, so TxtMunt has to be created first.
        CmdKiesMunt = addFieldButton(TxtMunt, QStringLiteral("CmdKiesMunt"), QStringLiteral("Kies munt (F6)"));
    }
    QLineEdit* TxtMunt = nullptr;
    QLineEdit* TxtKoers = nullptr;
    QPushButton* CmdKiesMunt = nullptr;

protected:
    // Each entry pairs a condition that must hold with the text shown when it doesn't. The
    // condition reads the field when it is called, not when the list is built, and trims it, so a
    // single space counts as empty.
    QVector<ui::FieldCheck> checks() override
    {
        return {{[this] { return !TxtMunt->text().trimmed().isEmpty(); }, QStringLiteral("Munt: niet leeg")}};
    }
};

class ListEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept apart from the connection because each window is given only this string. The
        // fixture's c then plays the part of another user who writes to the same file while a
        // window is open.
        cs = QStringLiteral("PROVIDER=SQLite; Data Source=%1;").arg(folder.file("munten.mdb"));
        c.open(cs);
        c.executeScript("CREATE TABLE Munten (MuntenID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "Munt TEXT COLLATE NOCASE, Koers DOUBLE);"
                        "INSERT INTO Munten (Munt, Koers) VALUES ('EUR', 1);"
                        "INSERT INTO Munten (Munt, Koers) VALUES ('USD', 1.1)");
    }
    // Munt compares without regard to case, so a row typed as "gbp" is found under "GBP". The
    // value is returned as it is, which lets a test tell a null rate from zero.
    db::Value koers(const QString& munt) { return c.scalar("SELECT Koers FROM Munten WHERE Munt = ?", {munt}); }
    qint64 rows() { return c.scalar("SELECT COUNT(*) FROM Munten").toLong(); }

    testsupport::TempFolder folder;
    QString cs;
    db::Connection c;
};

TEST_F(ListEdit, ReactivationNeverReloadsOverPendingInput)
{
    struct Case {
        const char* name;
        std::function<void(FrmMunten&)> type;
    };
    const Case cases[] = {
        {"an edit of the row shown", [](FrmMunten& f) { f.TxtKoers->setText("1,2"); }},
        {"a new row", [](FrmMunten& f) {
             f.CmdNieuw_Click();
             f.TxtMunt->setText("GBP");
         }},
        {"an edit left on another row", [](FrmMunten& f) {
             // After the move the fields show the second row, which is unchanged, while the edit
             // waits on the first. Looking at the visible fields alone would miss it.
             f.TxtKoers->setText("0,9");
             ASSERT_TRUE(f.selectRow(1));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ui::ScriptedScope s;
        FrmMunten f(cs);
        f.activate();
        ASSERT_EQ(f.list().recordCount(), 2);
        k.type(f);
        const QString munt = f.TxtMunt->text(), koers = f.TxtKoers->text();
        // CHF sorts before EUR, so a reload at this point would shift the rows under the user's
        // input.
        c.execute("INSERT INTO Munten (Munt, Koers) VALUES ('CHF', 0.95)");
        f.activate();
        EXPECT_EQ(f.TxtMunt->text(), munt);
        EXPECT_EQ(f.TxtKoers->text(), koers);
        EXPECT_TRUE(f.hasPendingInput());
        // Answering No drops the input, so the window closes without writing and the next case
        // starts from an unchanged table.
        s->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
        f.MnuAfsluiten_Click();
        // The next case expects two rows again when its window opens.
        c.execute("DELETE FROM Munten WHERE Munt = 'CHF'");
    }
    // Nothing pending: coming back shows what others wrote meanwhile.
    ui::ScriptedScope s;
    FrmMunten f(cs);
    f.activate();
    c.execute("INSERT INTO Munten (Munt, Koers) VALUES ('CHF', 0.95)");
    // The same call that left pending input alone now reads the table again, and the count goes
    // from 2 to 3.
    f.activate();
    EXPECT_EQ(f.list().recordCount(), 3);
    EXPECT_TRUE(f.unload());
}

TEST_F(ListEdit, CloseAsksAndARefusedSaveKeepsTheWindowWithWhatWasTyped)
{
    ui::ScriptedScope s;
    FrmMunten f(cs);
    f.activate();
    EXPECT_TRUE(f.unload());                // untouched: no question
    EXPECT_TRUE(s->messages().isEmpty());

    // The window object can be used again after unload(); activating it brings the list back.
    f.activate();
    f.TxtKoers->setText("1,25");
    // Makes SQLite refuse each update of the table with a known text, which must then turn up in
    // the message box.
    c.execute("CREATE TRIGGER weiger BEFORE UPDATE ON Munten BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    // Answers are queued in the order the boxes appear: first the question whether to save, then
    // the report of the refusal.
    s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    s->expectMessage(ui::Answer::OK, QStringLiteral("geweigerd"));
    EXPECT_FALSE(f.unload());
    EXPECT_EQ(s->messages().last().title, QStringLiteral("CmdOpslaan_Click"));
    EXPECT_EQ(f.TxtKoers->text(), QStringLiteral("1,25"));
    EXPECT_EQ(koers("EUR").toDouble(), 1.0);

    // A check that fails keeps it open too, and shows its own box.
    f.TxtMunt->setText(" ");
    // The trigger still exists, yet the box shows the text of the check, so the checks run before
    // anything is written.
    s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    s->expectMessage(ui::Answer::OK, QStringLiteral("Munt: niet leeg"));
    EXPECT_FALSE(f.unload());

    c.execute("DROP TRIGGER weiger");
    // Gives the check a text to accept. The rate of 1,25 typed earlier has survived two refused
    // closes and is now stored, and the row count of 2 shows that the row was updated and not
    // added again.
    f.TxtMunt->setText("eur");
    s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    EXPECT_TRUE(f.unload());
    EXPECT_EQ(koers("EUR").toDouble(), 1.25);
    EXPECT_EQ(rows(), 2);
}

TEST_F(ListEdit, EditsLeftOnSeveralRowsAreWrittenAllOrNone)
{
    ui::ScriptedScope s;
    FrmMunten f(cs);
    f.activate();
    f.TxtKoers->setText("1,5");             // EUR
    ASSERT_TRUE(f.selectRow(1));
    f.TxtKoers->setText("2,5");             // USD, left on it
    ASSERT_TRUE(f.selectRow(0));
    // Going back to the first row shows the 1,5 typed there, not the stored 1, so leaving a row
    // keeps its edit.
    EXPECT_EQ(f.TxtKoers->text(), QStringLiteral("1,5"));
    f.CmdNieuw_Click();
    f.TxtMunt->setText("gbp");
    f.TxtKoers->setText("0,8");
    // Refuses the USD row alone, so the EUR update and the new row could succeed by themselves.
    // That EUR is still 1 and the count still 2 afterwards shows that the three writes stand or
    // fall together.
    c.execute("CREATE TRIGGER weiger BEFORE UPDATE ON Munten WHEN NEW.Munt = 'USD' "
              "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    s->expectMessage(ui::Answer::OK, QStringLiteral("geweigerd"));
    EXPECT_FALSE(f.unload());
    EXPECT_EQ(koers("EUR").toDouble(), 1.0);
    EXPECT_EQ(koers("USD").toDouble(), 1.1);
    EXPECT_EQ(rows(), 2);
    // The new row the user was typing is still in the fields.
    EXPECT_TRUE(f.mblnNieuw);
    EXPECT_EQ(f.TxtMunt->text(), QStringLiteral("gbp"));
    EXPECT_EQ(f.TxtKoers->text(), QStringLiteral("0,8"));

    c.execute("DROP TRIGGER weiger");
    // Nothing is typed again for the second attempt: the two edits and the new row kept from the
    // refused save are written now.
    s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
    EXPECT_TRUE(f.unload());
    EXPECT_EQ(koers("EUR").toDouble(), 1.5);
    EXPECT_EQ(koers("USD").toDouble(), 2.5);
    EXPECT_EQ(koers("GBP").toDouble(), 0.8);
}

TEST_F(ListEdit, TheProgramsNumberReaderDecidesWhatATypedNumberIs)
{
    // Without one, "1.000" is read with a decimal point; the program's reader (decimal comma,
    // dots grouping thousands) makes it a thousand, and its refusal stores nothing.
    const auto commaReader = [](const QString& t) -> std::optional<double> {
        QString s = t.trimmed();
        // Dots have to go before the comma becomes one, or the decimal point would be removed with
        // them: "1.234,5" becomes "1234,5" and then "1234.5".
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    };
    struct Case {
        const char* name;
        std::function<std::optional<double>(const QString&)> reader;
        const char* typed;
        db::Value stored;
    };
    // The same "1.000" is stored as 1 or as 1000 depending on the reader. Text the reader refuses
    // doesn't stop the save: the row is written with a null rate.
    const Case cases[] = {
        {"plain reader", {}, "1.000", 1.0},
        {"program reader", commaReader, "1.000", 1000.0},
        {"program reader, fraction", commaReader, "1.234,5", 1234.5},
        {"program reader, no number", commaReader, "abc", db::Value::null()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ui::ScriptedScope s;
        FrmMunten f(cs, k.reader);
        f.activate();
        f.CmdNieuw_Click();
        f.TxtMunt->setText("JPY");
        f.TxtKoers->setText(QString::fromUtf8(k.typed));
        ASSERT_TRUE(f.CmdOpslaan_Click());
        EXPECT_EQ(koers("JPY"), k.stored);
        // Removes the row so that the next case looks up its own JPY. The unload() after it brings
        // no question, because the save left nothing pending.
        c.execute("DELETE FROM Munten WHERE Munt = 'JPY'");
        EXPECT_TRUE(f.unload());
    }
}

TEST_F(ListEdit, TheEntryColumnTakesTheWidthAndNotThePickButton)
{
    ui::ScriptedScope s;
    FrmMunten f(cs);
    f.show();
    f.activate();
    // Lets the pending layout work run, since widths read before that need not be the final ones.
    QApplication::processEvents();
    // Measured in digits of the field's own font, so the limit holds whatever font the platform
    // uses.
    const int chars = f.TxtKoers->width() / f.TxtKoers->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    EXPECT_GE(chars, 12);
    // A field beside a pick button keeps most of the column; the button only its own width.
    EXPECT_GE(f.TxtMunt->width(), f.TxtMunt->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    // Compared with the button's own size hint, with two pixels to spare, so the button may not
    // stretch at the cost of the field beside it.
    EXPECT_LE(f.CmdKiesMunt->width(), f.CmdKiesMunt->sizeHint().width() + 2);
    EXPECT_TRUE(f.unload());
}

} // namespace
