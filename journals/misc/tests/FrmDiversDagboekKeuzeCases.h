#pragma once
// The miscellaneous journal definitions on a test dossier (both engines): "DD" of the template
// and journals added here.
#include "journals/misc/FrmDiversDagboekKeuze.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace miscdefs {

inline void definitions(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    ui::ScriptedScope script;
    misc::FrmDiversDagboekKeuze w;
    w.activate();
    ASSERT_EQ(w.list().recordCount(), 1);   // "DD"; never "DDO"
    EXPECT_EQ(w.listValue(QStringLiteral("Code")).toString(), QStringLiteral("DD"));

    // "DD" itself is neither changed nor deleted.
    w.TxtOmschrijving->setText(QStringLiteral("Anders"));
    script->expectMessage(ui::Answer::OK, misc::kEersteNietGewijzigd);
    EXPECT_FALSE(w.CmdOpslaan_Click());
    script->expectMessage(ui::Answer::OK, misc::kEersteNietVerwijderd);
    w.CmdVerwijderen_Click();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Omschrijving FROM Dagboeken WHERE Code = 'DD'")).toString(),
              QStringLiteral("Diverse verrichtingen"));
    w.MnuRefresh_Click();

    // A new journal: in capitals, no account; a code another journal has is refused.
    w.CmdNieuw_Click();
    w.TxtCode->setText(QStringLiteral("dd5"));
    w.TxtOmschrijving->setText(QStringLiteral(" "));
    ASSERT_TRUE(w.CmdOpslaan_Click());
    const qint64 dd5 = c.scalar(QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE Code = 'DD5'")).toLong();
    ASSERT_GT(dd5, 0);
    EXPECT_TRUE(c.scalar(QStringLiteral("SELECT RekeningenID FROM Dagboeken WHERE DagboekenID = ?"), {dd5}).isNull());
    w.CmdNieuw_Click();
    w.TxtCode->setText(QStringLiteral("Dd5"));
    w.TxtOmschrijving->setText(QStringLiteral("Tweede"));
    script->expectMessage(ui::Answer::OK, misc::kCodeBestaat);
    EXPECT_FALSE(w.CmdOpslaan_Click());
    w.MnuRefresh_Click();

    // A journal with entries stays: the database refuses its delete.
    c.execute(QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, Datum, Volgnr) VALUES (?, ?, 1)"), {dd5, db::Value(QDate(2024, 1, 2))});
    ASSERT_TRUE(w.findFromFirst(ui::ListEditWindow::criterion(QStringLiteral("DagboekenID"), db::Value(dd5))));
    // The question names the journal (this one has no description), Nee first.
    script->expectMessage(ui::Answer::No, QStringLiteral("Dagboek DD5 wordt verwijderd.\r\nDoorgaan (Uitvoeren)"));
    w.CmdVerwijderen_Click();
    ASSERT_FALSE(script->messages().isEmpty());
    EXPECT_EQ(script->messages().last().defaultButton, ui::DefaultButton::Second);
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Dagboek DD5"));
    script->expectMessage(ui::Answer::OK);
    w.CmdVerwijderen_Click();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dagboeken WHERE DagboekenID = ?"), {dd5}).toLong(), 1);

    w.CmdKies_Click();
    EXPECT_EQ(w.GetDagboekenID(), dd5);
    EXPECT_EQ(w.GetCode(), QStringLiteral("DD5"));
}

// A code the list would never show again is refused with the form it must have; nothing is
// written and what was typed stays. Typed into, the box holds the form.
inline void codesOutsideTheList(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    ui::ScriptedScope script;
    misc::FrmDiversDagboekKeuze w;
    w.activate();
    const qint64 before = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dagboeken")).toLong();
    const QString refusal = QStringLiteral("Code: DD gevolgd door ten hoogste 6 cijfers");
    for (const char* code : {"D", "d", "DE5", "DDO", "DD5A", "VD3", "D D5", " DD5", "DDX"}) {
        SCOPED_TRACE(code);
        w.CmdNieuw_Click();
        w.TxtCode->setText(QString::fromLatin1(code));
        w.TxtOmschrijving->setText(QStringLiteral("Kas"));
        script->expectMessage(ui::Answer::OK, refusal);
        EXPECT_FALSE(w.CmdOpslaan_Click());
        EXPECT_EQ(w.TxtCode->text(), QString::fromLatin1(code));
        EXPECT_EQ(w.TxtOmschrijving->text(), QStringLiteral("Kas"));
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dagboeken")).toLong(), before);
    }
    // Trailing blanks are no part of the code.
    w.TxtCode->setText(QStringLiteral("dd123456"));
    ASSERT_TRUE(w.CmdOpslaan_Click());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dagboeken WHERE Code = 'DD123456'")).toLong(), 1);
    w.CmdNieuw_Click();
    w.TxtCode->setText(QStringLiteral("DD7  "));
    w.TxtOmschrijving->setText(QStringLiteral("Zeven"));
    ASSERT_TRUE(w.CmdOpslaan_Click());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dagboeken WHERE Code = 'DD7'")).toLong(), 1);

    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    w.CmdNieuw_Click();
    QCoreApplication::sendEvent(w.TxtCode, &in);
    EXPECT_EQ(w.TxtCode->inputMask(), QStringLiteral("\\D\\D999999"));
    EXPECT_EQ(w.TxtCode->text(), QStringLiteral("DD"));
    QCoreApplication::sendEvent(w.TxtCode, &out);
    EXPECT_TRUE(w.TxtCode->inputMask().isEmpty());
    // A stored code of another form is shown as it is, never cut by the mask.
    c.execute(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('DDX', 'Oud')"));
    w.MnuRefresh_Click();
    ASSERT_TRUE(w.findFromFirst(ui::ListEditWindow::criterion(QStringLiteral("Code"), QStringLiteral("DDX"))));
    QCoreApplication::sendEvent(w.TxtCode, &in);
    EXPECT_TRUE(w.TxtCode->inputMask().isEmpty());
    EXPECT_EQ(w.TxtCode->text(), QStringLiteral("DDX"));
    QCoreApplication::sendEvent(w.TxtCode, &out);
}

// Two journals of the test's own, "DD5" and "DD6", described "Dagboek DD5" and "Dagboek DD6".
inline void addTwoJournals(misc::FrmDiversDagboekKeuze& w)
{
    for (const char* code : {"DD5", "DD6"}) {
        w.CmdNieuw_Click();
        w.TxtCode->setText(QString::fromLatin1(code));
        w.TxtOmschrijving->setText(QStringLiteral("Dagboek ") + QString::fromLatin1(code));
        ASSERT_TRUE(w.CmdOpslaan_Click());
    }
}

// The list row that shows `code`; -1 when none does.
inline int listRowOf(misc::FrmDiversDagboekKeuze& w, const QString& code)
{
    db::Recordset r = w.list().clone();
    int row = 0;
    for (r.moveFirst(); !r.eof(); r.moveNext(), ++row)
        if (r.value(QStringLiteral("Code")).toString() == code)
            return row;
    return -1;
}

// "O&pslaan" writes every journal edited since the load; no two of them may end with one code,
// whichever of them was typed first: a new one and one renamed, or two renamed.
inline void oneCodeOverTheWholeSave(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    ui::ScriptedScope script;
    misc::FrmDiversDagboekKeuze w;
    w.activate();
    addTwoJournals(w);
    auto rowOf = [&](const QString& code) { return listRowOf(w, code); };
    auto codes = [&] {
        QStringList out;
        c.forEachRow(QStringLiteral("SELECT Code FROM Dagboeken WHERE Code IN ('DD5', 'DD6', 'DD7', 'DD8') ORDER BY Code"), {},
                     [&](const db::RowView& r) { out << r.value(0).toString(); });
        return out;
    };
    const QStringList before = codes();
    ASSERT_EQ(before, (QStringList{"DD5", "DD6"}));

    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"two renamed",
         [&] {
             ASSERT_TRUE(w.selectRow(rowOf(QStringLiteral("DD5"))));
             w.TxtCode->setText(QStringLiteral("DD7"));
             ASSERT_TRUE(w.selectRow(rowOf(QStringLiteral("DD6"))));
             w.TxtCode->setText(QStringLiteral("DD7"));
         }},
        {"a new one, then one renamed to its code",
         [&] {
             w.CmdNieuw_Click();
             w.TxtCode->setText(QStringLiteral("DD8"));
             w.TxtOmschrijving->setText(QStringLiteral("Nieuw"));
             ASSERT_TRUE(w.selectRow(rowOf(QStringLiteral("DD5"))));
             w.TxtCode->setText(QStringLiteral("dd8"));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        w.MnuRefresh_Click();
        k.edit();
        script->expectMessage(ui::Answer::OK, misc::kCodeBestaat);
        EXPECT_FALSE(w.CmdOpslaan_Click());
        EXPECT_EQ(codes(), before);
    }
    EXPECT_EQ(script->messages().size(), 2);
}

// Codes traded among the journals of one save (swapped, or each moved on to the next one's)
// are stored: the save never meets the code's key half-way.
inline void codesTradedInOneSave(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    ui::ScriptedScope script;
    misc::FrmDiversDagboekKeuze w;
    w.activate();
    addTwoJournals(w);
    auto rowOf = [&](const QString& code) { return listRowOf(w, code); };
    // Code by description, as stored.
    auto stored = [&] {
        QStringList out;
        c.forEachRow(QStringLiteral("SELECT Omschrijving, Code FROM Dagboeken WHERE Omschrijving LIKE 'Dagboek DD%' ORDER BY Omschrijving"),
                     {}, [&](const db::RowView& r) { out << r.value(0).toString() + "=" + r.value(1).toString(); });
        return out;
    };
    auto rename = [&](const char* from, const char* to) {
        ASSERT_TRUE(w.selectRow(rowOf(QString::fromLatin1(from))));
        w.TxtCode->setText(QString::fromLatin1(to));
    };
    struct Case {
        const char* name;
        std::function<void()> edit;
        QStringList after;
    };
    const Case cases[] = {
        {"two swapped", [&] { rename("DD5", "DD6"); rename("DD6", "DD5"); },
         {"Dagboek DD5=DD6", "Dagboek DD6=DD5"}},
        // After the swap: the journal first written takes the code the other still has.
        {"each moved on to the next one's", [&] { rename("DD6", "DD5"); rename("DD5", "DD7"); },
         {"Dagboek DD5=DD5", "Dagboek DD6=DD7"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        w.MnuRefresh_Click();
        k.edit();
        EXPECT_TRUE(w.CmdOpslaan_Click());
        EXPECT_EQ(stored(), k.after);
    }
    EXPECT_TRUE(script->messages().isEmpty()) << script->messages().first().text.toStdString();
}

} // namespace miscdefs
