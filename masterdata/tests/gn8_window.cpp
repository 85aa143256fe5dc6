// The goods codes: kept in "GN8.mdb" of the data folder, made when missing, picked from a
// start text.
#include "codetable_support.h"

#include "masterdata/FrmGN8.h"
#include "tests/support/Engines.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>

VELORA_ON_BOTH_ENGINES();

using namespace masterdata;

namespace {

bool addCode(FrmGN8& f, const QString& code, const QString& omschrijving, const QString& eenheid = {})
{
    f.CmdNieuw_Click();
    f.TxtCode->setText(code);
    f.TxtOmschrijving->setPlainText(omschrijving);
    f.TxtEenheid->setText(eenheid);
    return f.CmdOpslaan_Click();
}

TEST(GN8, KeptInItsOwnDatabaseAndPickedFromAStartText)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    const QString file = d.path() + "/GN8.mdb";
    ASSERT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(core::g.gstrConnectionGN8.contains("GN8.mdb"));

    FrmGN8 f;
    f.activate();
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(f.mblnNieuw);                       // an empty table opens on a new row
    // entered out of order; the unit may stay empty
    ASSERT_TRUE(addCode(f, "85171200", "Telefoons", "p/st"));
    ASSERT_TRUE(addCode(f, "01012100", "Paarden, fokdieren"));
    ASSERT_TRUE(addCode(f, "84713000", "Draagbare computers", "p/st"));
    ASSERT_TRUE(addCode(f, "84714100", "Andere computers", "p/st"));
    {
        db::Connection c(core::g.gstrConnectionGN8);
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM GN8").toLong(), 4);
        EXPECT_EQ(c.scalar("SELECT Omschrijving FROM GN8 WHERE Code = '84713000'").toString(), "Draagbare computers");
    }
    // the dossier database has no such table: the codes live beside it
    EXPECT_THROW(d.count("SELECT COUNT(*) FROM GN8"), db::Error);

    // a second row with one code is refused as a check of the save, not as a failure
    script->expectMessage(ui::Answer::OK);
    EXPECT_FALSE(addCode(f, "84713000", "Dubbel"));
    EXPECT_EQ(script->messages().last().text, "Code 84713000 bestaat reeds");
    EXPECT_EQ(script->messages().last().title, "Opslaan");
    EXPECT_TRUE(f.mblnNieuw);
    f.MnuRefresh_Click();
    ASSERT_TRUE(f.unload());

    struct Case { const char* start; const char* chosen; };
    const Case cases[] = {
        {"8471", "84713000"},                       // the first of several codes with that start
        {"84714", "84714100"},
        {"8471410099", "85171200"},                 // a caller's ten characters position as any text
        {"9", "01012100"},                          // past every code: the first row
        {"", "01012100"},
    };
    for (const Case& c : cases) {
        f.mstrPartOfCode = c.start;
        f.setKiesVisible(true);
        script->expectModal([&](QWidget*) {
            f.activate();
            f.CmdKies_Click();
            return 0;
        });
        ui::showModal(&f);
        EXPECT_EQ(f.mstrCode, c.chosen) << c.start;
    }

    // closed without a choice after an earlier choice: nothing
    f.setKiesVisible(true);
    script->expectModal([&](QWidget*) {
        f.activate();
        f.MnuAfsluiten_Click();
        return 0;
    });
    ui::showModal(&f);
    EXPECT_EQ(f.mstrCode, "");
}

} // namespace

namespace {

// The goods-code file as it stands: code -> description.
QMap<QString, QString> inFile()
{
    QMap<QString, QString> out;
    db::Connection c(core::g.gstrConnectionGN8);
    c.forEachRow("SELECT Code, Omschrijving FROM GN8", {},
                 [&](const db::RowView& r) { out.insert(r.value(0).toString(), r.value(1).toString()); });
    return out;
}

// A row is written by the code it was loaded with, also when its code was changed and the
// user moved on before saving; a code another row has is refused, never written over it.
TEST(GN8, AChangedCodeSavesItsOwnRowAndNeverAnother)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    FrmGN8 f;
    f.activate();
    QMap<QString, QString> stored{{"01012100", "Paarden"}, {"84713000", "Computers"}, {"85171200", "Telefoons"}};
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        ASSERT_TRUE(addCode(f, it.key(), it.value()));

    struct Case {
        const char* from;
        const char* to;
        bool moveOn;                            // to another row before "O&pslaan"
        bool saved;
    };
    const Case cases[] = {
        {"01012100", "01019000", true, true},
        {"01019000", "84713000", true, false},  // the computers' code: their row stays theirs
        {"85171200", "84713000", false, false},
        {"85171200", "85171300", false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.from) + " -> " + k.to);
        f.MnuRefresh_Click();
        int row = 0;
        while (f.selectRow(row) && f.listValue("Code").toString() != k.from)
            ++row;
        ASSERT_EQ(f.listValue("Code").toString(), k.from);
        f.TxtCode->setText(k.to);
        if (k.moveOn)
            ASSERT_TRUE(f.selectRow(row == 0 ? 1 : 0));
        if (!k.saved)
            script->expectMessage(ui::Answer::OK, "bestaat reeds");
        EXPECT_EQ(f.CmdOpslaan_Click(), k.saved);
        if (!k.saved) {
            EXPECT_EQ(script->messages().last().title, "Opslaan");
        } else {
            stored.insert(k.to, stored.take(k.from));
        }
        EXPECT_EQ(inFile(), stored);
    }
}

// Codes passed along in one save (each row left for the next before "O&pslaan"): accepted
// whichever row was typed first, and a code another row keeps is refused whatever the order.
TEST(GN8, CodesPassedAlongInOneSaveWhateverTheTypingOrder)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    FrmGN8 f;
    f.activate();
    struct Edit { int row; const char* to; };              // rows in code order: Een, Twee, Drie
    struct Case {
        const char* name;
        std::vector<Edit> edits;                // in typing order; the last is saved from the fields
        bool saved;
        QMap<QString, QString> after;           // code -> description
    };
    const QMap<QString, QString> start{{"11111111", "Een"}, {"22222222", "Twee"}, {"33333333", "Drie"}};
    const Case cases[] = {
        {"chain, first row first", {{0, "22222222"}, {1, "44444444"}}, true,
         {{"22222222", "Een"}, {"44444444", "Twee"}, {"33333333", "Drie"}}},
        {"chain, second row first", {{1, "44444444"}, {0, "22222222"}}, true,
         {{"22222222", "Een"}, {"44444444", "Twee"}, {"33333333", "Drie"}}},
        {"swap", {{0, "22222222"}, {1, "11111111"}}, true,
         {{"22222222", "Een"}, {"11111111", "Twee"}, {"33333333", "Drie"}}},
        {"onto a kept code, moved row first", {{0, "22222222"}, {1, "33333333"}}, false, start},
        {"onto a kept code, moved row last", {{1, "33333333"}, {0, "22222222"}}, false, start},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        {
            db::Connection c(core::g.gstrConnectionGN8);
            c.execute("DELETE FROM GN8");
            for (auto it = start.cbegin(); it != start.cend(); ++it)
                c.execute("INSERT INTO GN8 (Code, Omschrijving) VALUES (?, ?)", {it.key(), it.value()});
        }
        f.MnuRefresh_Click();
        const char* names[] = {"Een", "Twee", "Drie"};
        for (const Edit& e : k.edits) {
            ASSERT_TRUE(f.selectRow(e.row));
            ASSERT_EQ(f.listValue("Omschrijving").toString(), names[e.row]);
            f.TxtCode->setText(e.to);
        }
        if (!k.saved)
            script->expectMessage(ui::Answer::OK, "Code 33333333 bestaat reeds");
        EXPECT_EQ(f.CmdOpslaan_Click(), k.saved);
        EXPECT_EQ(inFile(), k.after);
    }
}

} // namespace
