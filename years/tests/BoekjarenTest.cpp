// Defining years with their months: checks, one transaction, period changes, on both engines.
#include "Fixture.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"
#include "tests/support/Engines.h"
#include "years/Boekjaar.h"
#include "years/Boekjaren.h"
#include "years/FrmBoekjaren.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <optional>

VELORA_ON_BOTH_ENGINES();

using namespace yeartest;

namespace {

// One booking month as stored. Tests take a list before and after a save and compare ids to see
// whether a row was kept or made again.
struct Maand {
    qint64 id;
    QDate maand;
    bool blocked;
};

// Reads the months of one year in date order, so index 0 is its first month and the tests can
// address months by position.
QVector<Maand> maanden(db::Connection& c, qint64 jaarId)
{
    QVector<Maand> out;
    db::Recordset rs = c.query(QStringLiteral("SELECT BoekmaandenID, Boekmaand, Afgesloten FROM Boekmaanden "
                                              "WHERE BoekjarenID = ? ORDER BY Boekmaand"),
                               {jaarId});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.value(0).toLong(), rs.value(1).toDate(), rs.value(2).toBool()});
    return out;
}

// Builds the input for one year as the window would hand it over, with number and start numbers as
// text. An id of 0 stands for a new year, another id for a stored one. The start numbers 100 and
// 200 differ so that a mix-up of sales and purchases would show.
years::BoekjaarInvoer invoer(const QString& jaar, const QDate& start, const QDate& eind, qint32 id = 0)
{
    years::BoekjaarInvoer j;
    j.BoekjarenID = id;
    j.Boekjaar = jaar;
    j.StartBoekmaand = start;
    j.EindBoekmaand = eind;
    j.Startnr_Verkoopfacturen = QStringLiteral("100");
    j.Startnr_Inkoopfacturen = QStringLiteral("200");
    return j;
}

} // namespace

// Compares the whole list of messages for each input, so a missing, extra or reordered message
// fails too. An empty list means the year is accepted.
TEST(Boekjaren, ChecksRefuseWithAMessage)
{
    YearDossier d;
    db::Connection c = d.connect();
    // The stored year that the later cases collide with, by number or by months.
    const qint64 j2024 = addYear(c, 2024, QDate(2024, 1, 1), QDate(2024, 12, 1));
    struct Case {
        const char* name;
        years::BoekjaarInvoer j;
        QStringList messages;
    };
    // Takes the input by value and returns it with other start numbers, leaving the original as it
    // was.
    auto metNummers = [](years::BoekjaarInvoer j, const QString& v, const QString& i) {
        j.Startnr_Verkoopfacturen = v;
        j.Startnr_Inkoopfacturen = i;
        return j;
    };
    // Both end months count: March 2025 to February 2027 is 24 months and passes, January 2025 to
    // January 2027 is 25 and does not. Several faults give several messages at once, and a start
    // number that cannot be read, such as x, is reported as empty, while 0 and -5 pass. The last
    // case carries the id of 2024, so its own number and months are not held against it.
    const Case cases[] = {
        {"a sound new year", invoer("2025", QDate(2025, 1, 1), QDate(2025, 12, 1)), {}},
        {"exactly 24 months", invoer("2025", QDate(2025, 3, 1), QDate(2027, 2, 1)), {}},
        {"25 months", invoer("2025", QDate(2025, 1, 1), QDate(2027, 1, 1)),
         {QStringLiteral("Boekjaar kan hoogstens 24 maand lang zijn")}},
        {"end before start", invoer("2025", QDate(2025, 6, 1), QDate(2025, 5, 1)),
         {QStringLiteral("De eindmaand ligt voor de startmaand")}},
        {"empty year and numbers", metNummers(invoer("", QDate(2025, 1, 1), QDate(2025, 12, 1)), "", "x"),
         {QStringLiteral("Boekjaar: niet leeg"), QStringLiteral("Startnr verkoopfacturen: niet leeg"),
          QStringLiteral("Startnr inkoopfacturen: niet leeg")}},
        {"zero and negative start numbers", metNummers(invoer("2025", QDate(2025, 1, 1), QDate(2025, 12, 1)), "0", "-5"), {}},
        {"a number another year has", invoer("2024", QDate(2026, 1, 1), QDate(2026, 12, 1)),
         {QStringLiteral("Boekjaar 2024 bestaat reeds")}},
        {"months of another year", invoer("2025", QDate(2024, 7, 1), QDate(2025, 6, 1)),
         {QStringLiteral("De periode overlapt met boekjaar 2024")}},
        {"the year itself keeps its number and months", invoer("2024", QDate(2024, 2, 1), QDate(2025, 1, 1), qint32(j2024)), {}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(years::ControleerBoekjaar(c, k.j), k.messages) << k.name;
}

// Checking and saving must read a typed number alike: what the check accepts is saved as the
// number in the table, and what it refuses is not saved here.
TEST(Boekjaren, StartNumbersAreReadAsTheCheckReadsThem)
{
    YearDossier d;
    db::Connection c = d.connect();
    struct Case {
        const char* typed;
        std::optional<int> stored;             // nullopt: the check refuses it
    };
    // A point groups thousands, so 1.000 is 1000, but 1.00 is no valid group and is refused. A
    // comma marks decimals, and halves go to the even number: 1,5 and 2,5 both become 2. Spaces
    // around the number are ignored.
    const Case cases[] = {
        {"1.000", 1000}, {"2.500", 2500}, {"1.000.000", 1000000}, {"17", 17}, {" 42 ", 42},
        {"1,5", 2}, {"2,5", 2}, {"1.00", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
    };
    // Moves on with each case, refused ones included, so that no case meets the number or months
    // of an earlier one.
    int jaar = 2030;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        auto j = invoer(QString::number(jaar), QDate(jaar, 1, 1), QDate(jaar, 12, 1));
        ++jaar;
        j.Startnr_Verkoopfacturen = QString::fromUtf8(k.typed);
        j.Startnr_Inkoopfacturen = QString::fromUtf8(k.typed);
        const QStringList fouten = years::ControleerBoekjaar(c, j);
        // The same text stands in both fields, so both messages must appear.
        if (!k.stored) {
            EXPECT_TRUE(fouten.contains(QStringLiteral("Startnr verkoopfacturen: niet leeg")));
            EXPECT_TRUE(fouten.contains(QStringLiteral("Startnr inkoopfacturen: niet leeg")));
            continue;
        }
        ASSERT_TRUE(fouten.isEmpty()) << fouten.join('|').toStdString();
        // A new year starts its running numbers at its start numbers, so all four columns hold the
        // same value.
        const qint32 id = years::OpslaanBoekjaar(c, j);
        db::Recordset r = c.query(QStringLiteral("SELECT * FROM Boekjaren WHERE BoekjarenID = ?"), {id});
        EXPECT_EQ(r.value("Startnr_Verkoopfacturen").toInt(), *k.stored);
        EXPECT_EQ(r.value("Actueelnr_Verkoopfacturen").toInt(), *k.stored);
        EXPECT_EQ(r.value("Startnr_Inkoopfacturen").toInt(), *k.stored);
        EXPECT_EQ(r.value("Actueelnr_Inkoopfacturen").toInt(), *k.stored);
    }
}

// Edits can be pending on several years at once. Closing the window saves them together: if one is
// refused, by the check or by the database, none is stored and the window stays open.
TEST(Boekjaren, ClosingWritesTheEditsOfEveryRowOrNone)
{
    YearDossier d;
    db::Connection c = d.connect();
    addYear(c, 2024, QDate(2024, 1, 1), QDate(2024, 12, 1));
    addYear(c, 2025, QDate(2025, 1, 1), QDate(2025, 12, 1));
    years::FrmBoekjaren f;
    {
        ui::ScriptedScope s;
        f.activate();
    }
    // Moving to 2024 afterwards leaves the edit on 2025 pending, so two rows wait to be saved.
    ASSERT_TRUE(f.selectBoekjaar(2025));
    f.TxtStartnr_Verkoopfacturen->setText(QStringLiteral("1.000"));
    ASSERT_TRUE(f.selectBoekjaar(2024));
    f.TxtStartnr_Inkoopfacturen->setText(QStringLiteral("x"));
    // Reads the stored number past the window. The column name is put into the text because a
    // placeholder can only stand for a value.
    const auto startnr = [&](int jaar, const char* kolom) {
        return c.scalar(QStringLiteral("SELECT %1 FROM Boekjaren WHERE Boekjaar = ?").arg(QLatin1String(kolom)), {jaar}).toInt();
    };
    // The row shown fails its check: neither year is written and the window stays open.
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
        s->expectMessage(ui::Answer::OK, QStringLiteral("Startnr inkoopfacturen: niet leeg"));
        EXPECT_FALSE(f.unload());
        f.activate();                             // nor does coming back reload over them
    }
    // The edit on 2025 was sound, yet its old number 1 is still stored, because 2024 failed its
    // check.
    EXPECT_EQ(startnr(2025, "Startnr_Verkoopfacturen"), 1);
    EXPECT_EQ(f.TxtStartnr_Inkoopfacturen->text(), QStringLiteral("x"));
    // Once the faulty field is corrected, one close stores both pending edits.
    f.TxtStartnr_Inkoopfacturen->setText(QStringLiteral("300"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
        EXPECT_TRUE(f.unload());
    }
    EXPECT_EQ(startnr(2025, "Startnr_Verkoopfacturen"), 1000);
    EXPECT_EQ(startnr(2024, "Startnr_Inkoopfacturen"), 300);
    // Each year keeps its own months.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekmaanden")).toLong(), 24);

    // A refusal by the database of one year undoes the other as well.
    refuseWhen(c, QStringLiteral("UPDATE ON Boekjaren"), QStringLiteral("NEW.Startnr_Verkoopfacturen = 8"));
    {
        // The window is used again after closing; activation loads the years anew, now that
        // nothing is pending.
        ui::ScriptedScope s;
        f.activate();
    }
    ASSERT_TRUE(f.selectBoekjaar(2025));
    // 8 is the value the database has just been told to refuse, while the 7 typed for 2024 is
    // acceptable. Both pass the window's own check, so the refusal comes during the save.
    f.TxtStartnr_Verkoopfacturen->setText(QStringLiteral("8"));
    ASSERT_TRUE(f.selectBoekjaar(2024));
    f.TxtStartnr_Verkoopfacturen->setText(QStringLiteral("7"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
        s->expectMessage(ui::Answer::OK, QStringLiteral("geweigerd"));
        EXPECT_FALSE(f.unload());
    }
    EXPECT_EQ(startnr(2025, "Startnr_Verkoopfacturen"), 1000);
    // 2024 keeps 1 instead of 7, although nothing was wrong with its own edit.
    EXPECT_EQ(startnr(2024, "Startnr_Verkoopfacturen"), 1);

    // Saving the year shown keeps the edit left on the other one.
    dropRefusal(c, QStringLiteral("Boekjaren"));
    {
        ui::ScriptedScope s;
        // Saves the year on screen, 2024. The failed close kept its 7 pending, so nothing has to
        // be typed again.
        EXPECT_TRUE(f.CmdOpslaan_Click());
    }
    EXPECT_EQ(startnr(2024, "Startnr_Verkoopfacturen"), 7);
    ASSERT_TRUE(f.selectBoekjaar(2025));
    // The 8 was not saved along with 2024 but still waits in the window; the close below stores
    // it, now that the database no longer refuses it.
    EXPECT_EQ(f.TxtStartnr_Verkoopfacturen->text(), QStringLiteral("8"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
        EXPECT_TRUE(f.unload());
    }
    EXPECT_EQ(startnr(2025, "Startnr_Verkoopfacturen"), 8);
}

// Saving a new year also makes its months, and both succeed or fail together.
TEST(Boekjaren, YearAndMonthsInOneTransaction)
{
    YearDossier d;
    db::Connection c = d.connect();
    // The start date is given as 15 July on purpose: months are stored by their first day, so the
    // list must begin at 01-07-2024.
    const qint32 id = years::OpslaanBoekjaar(c, invoer("2025", QDate(2024, 7, 15), QDate(2025, 6, 1)));
    const QVector<Maand> m = maanden(c, id);
    ASSERT_EQ(m.size(), 12);
    for (int i = 0; i < 12; ++i) {
        // Runs from July 2024 at index 0 to June 2025 at index 11, without a gap.
        EXPECT_EQ(m[i].maand, QDate(2024, 7, 1).addMonths(i));
        EXPECT_FALSE(m[i].blocked);
    }
    db::Recordset j = c.query(QStringLiteral("SELECT * FROM Boekjaren WHERE BoekjarenID = ?"), {id});
    EXPECT_EQ(j.value("Boekjaar").toInt(), 2025);
    EXPECT_FALSE(j.value("Afgesloten").toBool());
    EXPECT_EQ(j.value("Actueelnr_Verkoopfacturen").toInt(), 100);
    EXPECT_EQ(j.value("Actueelnr_Inkoopfacturen").toInt(), 200);

    // A month that cannot be written undoes the year as well.
    refuseWhen(c, QStringLiteral("INSERT ON Boekmaanden"), QStringLiteral("NEW.Boekmaand = '2026-09-01'"));
    // September lies inside the period from July 2026 to June 2027, so the save fails on one of
    // its twelve months, and the error reaches the caller.
    EXPECT_THROW(years::OpslaanBoekjaar(c, invoer("2026", QDate(2026, 7, 1), QDate(2027, 6, 1))), db::Error);
    // Neither the year nor July and August, which the database would have accepted, may be left
    // behind.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekjaren WHERE Boekjaar = 2026")).toLong(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekmaanden WHERE Boekmaand >= '2026-07-01'")).toLong(), 0);
}

// Other tables refer to months by id, so a change of period must keep the rows of the months that
// stay, add the new ones and remove those that fall outside.
TEST(Boekjaren, PeriodChangeKeepsTheMonthsThatStay)
{
    YearDossier d;
    db::Connection c = d.connect();
    const qint32 id = years::OpslaanBoekjaar(c, invoer("2024", QDate(2024, 1, 1), QDate(2024, 12, 1)));
    c.execute(QStringLiteral("UPDATE Boekmaanden SET Afgesloten = ? WHERE BoekjarenID = ? AND Boekmaand <= ?"),
              {core::g.gintTrue, id, db::Value(QDate(2024, 3, 1))});
    // The months before the change: January to December 2024, with the first three closed.
    const QVector<Maand> voor = maanden(c, id);

    // Narrow at the start, widen at the end; change the start numbers too.
    auto j = invoer("2024", QDate(2024, 2, 1), QDate(2025, 3, 1), id);
    j.Startnr_Verkoopfacturen = QStringLiteral("500");
    years::OpslaanBoekjaar(c, j);
    const QVector<Maand> na = maanden(c, id);
    // February to December 2024 are 11 months and January to March 2025 add 3.
    ASSERT_EQ(na.size(), 14);
    EXPECT_EQ(na.first().maand, QDate(2024, 2, 1));
    EXPECT_EQ(na.last().maand, QDate(2025, 3, 1));
    for (int i = 0; i < 11; ++i) {                 // February to December 2024 stay as they were
        // January is gone, so position i now matches position i + 1 of the earlier list: February
        // is 0 here and 1 there. Equal ids show that the row was kept and not written again.
        EXPECT_EQ(na[i].id, voor[i + 1].id);
        EXPECT_EQ(na[i].blocked, voor[i + 1].blocked);
    }
    // Of the three closed months February and March remain, at 0 and 1; April at 2 was open and
    // stays so.
    EXPECT_TRUE(na[0].blocked && na[1].blocked);
    EXPECT_FALSE(na[2].blocked);
    for (int i = 11; i < 14; ++i)
        EXPECT_FALSE(na[i].blocked);
    // For a stored year the new start number goes into its own column, while the running number
    // keeps the 100 it had.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Actueelnr_Verkoopfacturen FROM Boekjaren WHERE BoekjarenID = ?"), {id}).toInt(), 100);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Startnr_Verkoopfacturen FROM Boekjaren WHERE BoekjarenID = ?"), {id}).toInt(), 500);

    // An unchanged period touches no month; a month lost in the middle comes back.
    c.execute(QStringLiteral("DELETE FROM Boekmaanden WHERE BoekmaandenID = ?"), {na[5].id});
    // Position 5 is July 2024. Saving the same period again must restore it under a new id and
    // leave its neighbour June, at 4, untouched.
    years::OpslaanBoekjaar(c, j);
    const QVector<Maand> terug = maanden(c, id);
    ASSERT_EQ(terug.size(), 14);
    EXPECT_EQ(terug[4].id, na[4].id);
    EXPECT_EQ(terug[5].maand, na[5].maand);
    EXPECT_NE(terug[5].id, na[5].id);

    // A month that a bank statement uses cannot go: the whole save is undone.
    const qint64 dagboek = c.insertReturningKey(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('BNK', 'Bank')"));
    // Ties a bank statement to March 2025, the last month, so that the database refuses to delete
    // that month.
    c.execute(QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo) "
                             "VALUES (?, ?, 0, ?, 0)"),
              {dagboek, na.last().id, db::Value(QDate(2025, 3, 1))});
    // Ending in December 2024 would drop January to March 2025. The number 2099 is changed in the
    // same save, so finding 2024 afterwards shows that the year's own row was undone as well.
    auto kort = invoer("2099", QDate(2024, 2, 1), QDate(2024, 12, 1), id);
    EXPECT_THROW(years::OpslaanBoekjaar(c, kort), db::Error);
    EXPECT_EQ(maanden(c, id).size(), 14);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Boekjaar FROM Boekjaren WHERE BoekjarenID = ?"), {id}).toInt(), 2024);
    // Nor can its year be deleted.
    EXPECT_THROW(years::VerwijderBoekjaar(c, id), db::Error);
    EXPECT_EQ(maanden(c, id).size(), 14);
}

// Tab leaves a month box for the next field, Shift+Tab for the one before; the month and the
// year inside it are the arrow keys' and the mouse's.
TEST(Boekjaren, TabLeavesTheMonthBoxes)
{
    YearDossier d;
    years::FrmBoekjaren f;
    {
        ui::ScriptedScope s;
        f.activate();
    }
    f.show();
    // Qt reports a focus widget only for the active window, so the form is made active before the
    // focus is set.
    QApplication::setActiveWindow(&f);
    f.dtpStartBoekmaand->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f.dtpStartBoekmaand);
    // Events are processed after every key so that the focus change is done before it is checked.
    ui::sendKey(f.dtpStartBoekmaand, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.dtpEindBoekmaand) << "Tab goes to the end month";
    ui::sendKey(f.dtpEindBoekmaand, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.TxtStartnr_Verkoopfacturen);
    ui::sendKey(f.TxtStartnr_Verkoopfacturen, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.dtpEindBoekmaand);
    // The box shows two sections, month and year. A Qt date box by default uses Tab to step
    // between such sections, which is what the window must prevent.
    EXPECT_EQ(f.dtpEindBoekmaand->displayFormat(), QStringLiteral("MM-yyyy"));
    f.hide();
}

// Follows one window through its life: first year, refused duplicate, new year with a grid click
// in between, change of period, delete, and a close that is refused. Each part builds on the years
// the earlier ones left.
TEST(Boekjaren, WindowCreatesChangesAndDeletes)
{
    YearDossier d;
    // A date in February 2025, so that the year 2025 becomes current as soon as it is saved.
    core::g.gdteDatum = QDate(2025, 2, 10);
    years::FrmBoekjaren f;
    {
        ui::ScriptedScope s;
        f.activate();                             // no years: new-year mode at once
    }
    ASSERT_TRUE(f.isNieuw());
    EXPECT_EQ(f.dtpStartBoekmaand->date(), QDate(2001, 1, 1));
    f.TxtBoekjaar->setText(QStringLiteral("2025"));
    // setText does not emit textEdited, so the signal is sent by hand to make the change count as
    // typing.
    f.TxtBoekjaar->textEdited(QStringLiteral("2025"));
    f.TxtBoekjaar_LostFocus();                    // the month fields move to the typed year
    EXPECT_EQ(f.dtpStartBoekmaand->date(), QDate(2025, 1, 1));
    EXPECT_EQ(f.dtpEindBoekmaand->date(), QDate(2025, 12, 1));
    f.TxtStartnr_Verkoopfacturen->setText(QStringLiteral("1"));
    f.TxtStartnr_Inkoopfacturen->setText(QStringLiteral("1"));
    {
        ui::ScriptedScope s;
        // The save of a new year comes with this reminder about the opening stock; saving a
        // changed year further down expects none.
        s->expectMessage(ui::Answer::OK, QStringLiteral("Markeer zeker nu ook de beginvoorraad via menu Artikels"));
        EXPECT_TRUE(f.CmdOpslaan_Click());
    }
    EXPECT_FALSE(f.isNieuw());
    EXPECT_EQ(core::g.gintBoekjaar, 2025);        // the current year follows the years
    EXPECT_EQ(core::g.garrBoekmaanden.size(), 12);

    // A second year with the same number is refused, and what was typed stays.
    f.CmdNieuw_Click();
    f.TxtBoekjaar->setText(QStringLiteral("2025"));
    // The months are moved to 2026 so that they do not overlap and the number 2025 is the one
    // thing left to refuse.
    f.dtpStartBoekmaand->setDate(QDate(2026, 1, 1));
    f.dtpEindBoekmaand->setDate(QDate(2026, 12, 1));
    EXPECT_EQ(f.dtpStartBoekmaand->date(), QDate(2026, 1, 1));
    EXPECT_EQ(f.dtpEindBoekmaand->date(), QDate(2026, 12, 1));
    f.TxtStartnr_Verkoopfacturen->setText(QStringLiteral("1"));
    f.TxtStartnr_Inkoopfacturen->setText(QStringLiteral("1"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Boekjaar 2025 bestaat reeds"));
        EXPECT_FALSE(f.CmdOpslaan_Click());
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("Opslaan"));
        f.activate();                             // coming back keeps the pending new year
    }
    EXPECT_TRUE(f.isNieuw());
    EXPECT_EQ(f.TxtBoekjaar->text(), QStringLiteral("2025"));
    // Correcting the number alone is enough, since the months and start numbers typed before the
    // refusal are still in the window.
    f.TxtBoekjaar->setText(QStringLiteral("2026"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Markeer zeker"));
        EXPECT_TRUE(f.CmdOpslaan_Click());
    }
    // A click on another year in the grid meanwhile: the save still makes the new year from
    // what was typed, and the clicked year stays as it was.
    f.CmdNieuw_Click();
    f.TxtBoekjaar->setText(QStringLiteral("2027"));
    f.dtpStartBoekmaand->setDate(QDate(2027, 1, 1));
    f.dtpEindBoekmaand->setDate(QDate(2027, 12, 1));
    f.TxtStartnr_Verkoopfacturen->setText(QStringLiteral("5"));
    f.TxtStartnr_Inkoopfacturen->setText(QStringLiteral("6"));
    // With 2025 and 2026 stored, 2025 stands in the second row, so the list runs from the highest
    // year down. The check makes sure the click below lands on 2025.
    ASSERT_EQ(f.DataGrid1->model()->index(1, 0).data().toString(), QStringLiteral("2025"));
    f.DataGrid1->setCurrentIndex(f.DataGrid1->model()->index(1, 0));
    EXPECT_TRUE(f.isNieuw());
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Markeer zeker"));
        EXPECT_TRUE(f.CmdOpslaan_Click());
    }
    {
        db::Connection c = d.connect();
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Startnr_Verkoopfacturen FROM Boekjaren WHERE Boekjaar = 2027")).toInt(), 5);
        // 2025 must still have 1 and 1; a save aimed at the clicked row would have put 5 and 6
        // there.
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekjaren WHERE Boekjaar = 2025 AND Startnr_Verkoopfacturen = 1 "
                                          "AND Startnr_Inkoopfacturen = 1"))
                      .toLong(),
                  1);
        // Removes 2027 again directly in the database, so that the counts below deal with 2025 and
        // 2026 alone.
        years::VerwijderBoekjaar(c, qint32(c.scalar(QStringLiteral("SELECT BoekjarenID FROM Boekjaren WHERE Boekjaar = 2027")).toLong()));
    }
    // The delete went past the window, so its list has to be read again.
    f.RefreshList();
    ASSERT_TRUE(f.selectBoekjaar(2025));
    EXPECT_EQ(f.dtpEindBoekmaand->date(), QDate(2025, 12, 1));

    // Changing the period of 2025 through the window.
    f.dtpEindBoekmaand->setDate(QDate(2025, 9, 1));
    f.dtpStartBoekmaand->setDate(QDate(2025, 3, 1));
    {
        ui::ScriptedScope s;
        EXPECT_TRUE(f.CmdOpslaan_Click());
    }
    EXPECT_EQ(core::g.gintBoekjaar, 0);           // 10-02-2025 now lies before every month
    db::Connection c = d.connect();
    // 7 months are left of 2025, and 2026 still has its 12.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekmaanden")).toLong(), 7 + 12);

    // Removing the current year leaves the program's current year until it is chosen again.
    core::g.gdteDatum = QDate(2026, 5, 1);
    years::SetHuidigBoekjaar(0);
    ASSERT_EQ(core::g.gintBoekjaar, 2026);
    ASSERT_TRUE(f.selectBoekjaar(2026));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::No, QStringLiteral("Doorgaan (Uitvoeren)"));
        // Answering No deletes nothing, as the second click still finds 2026 to delete. The second
        // button is the default, and the text names the year and how many months go with it.
        f.CmdVerwijderen_Click();
        EXPECT_EQ(s->messages()[0].defaultButton, ui::DefaultButton::Second);
        EXPECT_EQ(s->messages()[0].text,
                  QStringLiteral("Boekjaar 2026 wordt verwijderd, met zijn 12 boekmaanden.\r\nDoorgaan (Uitvoeren)"));
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Doorgaan (Uitvoeren)"));
        f.CmdVerwijderen_Click();
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekjaren")).toLong(), 1);
    // The 12 months of 2026 went with their year, leaving the 7 of 2025.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Boekmaanden")).toLong(), 7);
    // The window moves on to the year that remains.
    EXPECT_EQ(f.TxtBoekjaar->text(), QStringLiteral("2025"));
    EXPECT_EQ(core::g.gintBoekjaar, 2026);

    // Closing with a pending new year whose save is refused keeps the window open.
    f.CmdNieuw_Click();
    {
        ui::ScriptedScope s;
        // Yes to saving runs the checks on a new year with nothing typed. Their four messages come
        // in a fixed order: year number, the two start numbers, then the overlap of its months
        // with 2025.
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
        s->expectMessage(ui::Answer::OK, QStringLiteral("Boekjaar: niet leeg"));
        s->expectMessage(ui::Answer::OK, QStringLiteral("Startnr verkoopfacturen"));
        s->expectMessage(ui::Answer::OK, QStringLiteral("Startnr inkoopfacturen"));
        s->expectMessage(ui::Answer::OK, QStringLiteral("overlapt met boekjaar 2025"));
        EXPECT_FALSE(f.unload());
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("Huidig record - ") + f.windowTitle());
    }
    // The refused save must not end new-year mode, or the pending year would be lost.
    EXPECT_TRUE(f.isNieuw());
}
