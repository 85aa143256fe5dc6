#pragma once
// The bank and cash journal definitions on a test dossier (both engines): the template has no
// financial journal, so the window opens on a new one.
#include "core/Globals.h"
#include "core/Iban.h"
#include "journals/financial/FrmCreatieFinancieelDagboek.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"

#include "masterdata/FrmRekeningen.h"
#include "platform/ui/Picker.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <utility>
#include <gtest/gtest.h>

namespace findefs {

inline void definitions(testsupport::Dossier& d)
{
    core::g.gintLengteRekeningnr = 6;
    db::Connection c = d.connect();
    ui::ScriptedScope script;
    financial::FrmCreatieFinancieelDagboek w;
    w.activate();
    ASSERT_TRUE(w.mblnNieuw);                // an empty list starts a new journal
    w.TxtCode->setText(QStringLiteral("bnk"));
    w.TxtRekeningnr->setText(QStringLiteral("55"));
    w.TxtRekeningnr->setProperty("changed", true);
    ASSERT_TRUE(w.TxtRekeningnr_Validate());
    EXPECT_EQ(w.TxtRekeningnr->text(), QStringLiteral("550000"));
    EXPECT_EQ(w.LblRekeningenID->text(), QStringLiteral("18"));
    w.TxtBanknr->setText(QStringLiteral("001-0000001-77"));
    w.TxtIBAN_GotFocus();
    EXPECT_EQ(w.TxtIBAN->text(), QStringLiteral("BE80001000000177"));
    EXPECT_FALSE(w.TxtBIC->text().isEmpty());
    ASSERT_TRUE(w.CmdOpslaan_Click());
    db::Recordset rs = c.query(QStringLiteral("SELECT Code, RekeningenID, Banknr, IBAN, BIC, DagboekenID FROM Dagboeken WHERE Code = 'BNK'"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(1).toLong(), 18);
    EXPECT_EQ(rs.value(2).toString(), QStringLiteral("001-0000001-77"));
    EXPECT_EQ(rs.value(3).toString(), QStringLiteral("BE80001000000177"));
    const qint64 bnk = rs.value(5).toLong();

    // An IBAN already typed keeps the BIC empty.
    w.CmdNieuw_Click();
    w.TxtBanknr->setText(QStringLiteral("001-0000001-77"));
    w.TxtIBAN->setText(QStringLiteral("BE80001000000177"));
    w.TxtIBAN_GotFocus();
    EXPECT_TRUE(w.TxtBIC->text().isEmpty());
    // Typed as it is written, in groups of four: read without its blanks, and leaving it fills
    // in the BIC its bank code gives.
    w.TxtIBAN->setText(QStringLiteral("be80 0010 0000 0177"));
    EXPECT_TRUE(w.TxtIBAN_Validate());
    EXPECT_EQ(w.TxtIBAN->text(), QStringLiteral("BE80001000000177"));
    EXPECT_EQ(w.TxtBIC->text(), QStringLiteral("GEBABEBB"));

    // A code another journal has, in any case, and an account outside 53 to 57 are refused.
    struct Case {
        const char* code;
        const char* rekeningnr;
        const char* expected;
    };
    for (const Case& k : {Case{"Bnk", "550000", "Deze code bestaat reeds"},
                          Case{"KAS", "604000", "Geef een rekeningnr op uit groep 53, 54, 55, 56 of 57"},
                          Case{"  ", "570000", "Code: niet leeg"}}) {
        SCOPED_TRACE(k.code);
        w.TxtCode->setText(QString::fromLatin1(k.code));
        w.TxtRekeningnr->setText(QString::fromLatin1(k.rekeningnr));
        w.TxtRekeningnr->setProperty("changed", true);
        ASSERT_TRUE(w.TxtRekeningnr_Validate());
        script->expectMessage(ui::Answer::OK, QString::fromUtf8(k.expected));
        EXPECT_FALSE(w.CmdOpslaan_Click());
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dagboeken")).toLong(), 9);
    }

    // The same check as the party windows: a BIC without its IBAN is no pair.
    w.TxtCode->setText(QStringLiteral("KAS"));
    w.TxtRekeningnr->setText(QStringLiteral("570000"));
    w.TxtRekeningnr->setProperty("changed", true);
    ASSERT_TRUE(w.TxtRekeningnr_Validate());
    w.TxtIBAN->clear();
    w.TxtBIC->setText(QStringLiteral("ABC"));
    EXPECT_TRUE(w.TxtBIC_Validate());
    script->expectMessage(ui::Answer::OK, QStringLiteral("Vul zowel IBAN als BIC in"));
    EXPECT_FALSE(w.CmdOpslaan_Click());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dagboeken WHERE BIC = 'ABC'")).toLong(), 0);
    w.MnuRefresh_Click();

    // A journal with statements stays: the database refuses its delete.
    c.execute(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2024, 0)"));
    const db::Value jaar = c.scalar(QStringLiteral("SELECT BoekjarenID FROM Boekjaren"));
    c.execute(QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"), {jaar, db::Value(QDate(2024, 1, 1))});
    const db::Value maand = c.scalar(QStringLiteral("SELECT BoekmaandenID FROM Boekmaanden"));
    c.execute(QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum) VALUES (?, ?, 0, ?)"),
              {bnk, maand, db::Value(QDate(2024, 1, 1))});
    ASSERT_FALSE(w.mblnNieuw);
    // The question names the journal and its account, Nee first.
    script->expectMessage(ui::Answer::No, QStringLiteral("Dagboek BNK (rekening 550000 %1) wordt verwijderd.\r\nDoorgaan (Uitvoeren)")
                                              .arg(c.scalar(QStringLiteral("SELECT Omschrijving FROM Rekeningen WHERE Rekeningnr = '550000'"))
                                                       .toString()));
    w.CmdVerwijderen_Click();
    ASSERT_FALSE(script->messages().isEmpty());
    EXPECT_EQ(script->messages().last().defaultButton, ui::DefaultButton::Second);
    script->expectMessage(ui::Answer::Yes, QStringLiteral("Dagboek BNK"));
    script->expectMessage(ui::Answer::OK);
    w.CmdVerwijderen_Click();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dagboeken WHERE DagboekenID = ?"), {bnk}).toLong(), 1);

    // The choice: the four members from the current row.
    w.CmdKies_Click();
    EXPECT_EQ(w.mlngDagboekenID, bnk);
    EXPECT_EQ(w.mstrCode, QStringLiteral("BNK"));
    EXPECT_EQ(w.mstrBanknr, QStringLiteral("001-0000001-77"));
    EXPECT_EQ(w.mstrRekeningnr, QStringLiteral("550000"));
}

// The window on the screen and active, on the new journal an empty list starts.
inline bool shownOnANewJournal(financial::FrmCreatieFinancieelDagboek& w)
{
    w.resize(1000, 600);
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        return false;
    w.activate();
    return w.mblnNieuw;
}

// An account picked sends the user on to the bank number; that field takes the Belgian form
// while it is typed into, a number left without a digit is empty, and a stored number of another
// form is shown and kept as it is.
inline void bankNumberField(testsupport::Dossier& d)
{
    core::g.gintLengteRekeningnr = 6;
    db::Connection c = d.connect();
    ui::ScriptedScope script;
    financial::FrmCreatieFinancieelDagboek w;
    ASSERT_TRUE(shownOnANewJournal(w));
    w.TxtCode->setText(QStringLiteral("KAS"));
    {
        ui::ScopedPick<masterdata::AccountPick, masterdata::AccountChoice> pick([](const masterdata::AccountPick&) {
            masterdata::AccountChoice a;
            a.RekeningenID = 19;
            a.Rekeningnr = QStringLiteral("570000");
            return std::optional<masterdata::AccountChoice>(a);
        });
        w.TxtRekeningnr->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        w.CmdKiesRekeningnr_Click();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(w.TxtRekeningnr->text(), QStringLiteral("570000"));
    EXPECT_EQ(QApplication::focusWidget(), w.TxtBanknr);
    EXPECT_EQ(w.TxtBanknr->inputMask(), QStringLiteral("###-#######-##;_"));

    // Left without a digit: empty, and no mask out of the field.
    w.TxtIBAN->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.TxtBanknr->inputMask().isEmpty());
    EXPECT_EQ(w.TxtBanknr->text(), QString());

    w.TxtBanknr->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(w.TxtBanknr, QStringLiteral("001000000177"));
    EXPECT_EQ(w.TxtBanknr->text(), QStringLiteral("001-0000001-77"));
    w.TxtBIC->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(script->pending().isEmpty()) << script->pending().toStdString();
    EXPECT_EQ(w.TxtBanknr->text(), QStringLiteral("001-0000001-77"));
    w.TxtIBAN->clear();
    w.TxtBIC->clear();
    ASSERT_TRUE(w.CmdOpslaan_Click());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Banknr FROM Dagboeken WHERE Code = 'KAS'")).toString(), QStringLiteral("001-0000001-77"));

    // Another form, stored by an older program: shown and kept, without the mask.
    c.execute(QStringLiteral("UPDATE Dagboeken SET Banknr = '12345678' WHERE Code = 'KAS'"));
    w.MnuRefresh_Click();
    ASSERT_TRUE(w.findFromFirst(ui::ListEditWindow::criterion(QStringLiteral("Code"), QStringLiteral("KAS"))));
    w.TxtBanknr->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.TxtBanknr->inputMask().isEmpty());
    EXPECT_EQ(w.TxtBanknr->text(), QStringLiteral("12345678"));
    w.TxtCode->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.TxtBanknr->text(), QStringLiteral("12345678"));
    w.hide();
}

// Leaving the BIC as in the supplier window: with the bank of a Belgian IBAN known, an emptied
// BIC takes its BIC and a wrong one is offered it (Nee keeps the field); a save refused for a
// missing BIC sends the user back to that field, not to "Opslaan".
inline void bicField(testsupport::Dossier& d)
{
    core::g.gintLengteRekeningnr = 6;
    db::Connection c = d.connect();
    ui::ScriptedScope script;
    financial::FrmCreatieFinancieelDagboek w;
    ASSERT_TRUE(shownOnANewJournal(w));
    w.TxtCode->setText(QStringLiteral("BNK"));
    w.TxtRekeningnr->setText(QStringLiteral("550000"));
    w.TxtRekeningnr->setProperty("changed", true);
    ASSERT_TRUE(w.TxtRekeningnr_Validate());
    w.TxtIBAN->setText(QStringLiteral("BE80001000000177"));
    struct Case {
        const char* typed;
        ui::Answer answer;                   // to the offer; OK: no question
        const char* kept;
        bool staysInField;
    };
    const Case cases[] = {{"GEBABEB", ui::Answer::No, "GEBABEB", true},
                          {"kredbebb", ui::Answer::Yes, "GEBABEBB", false},
                          {"", ui::Answer::OK, "GEBABEBB", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        w.TxtBIC->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        w.TxtBIC->selectAll();
        QTest::keyClick(w.TxtBIC, Qt::Key_Delete);
        QTest::keyClicks(w.TxtBIC, QString::fromLatin1(k.typed));
        if (k.answer != ui::Answer::OK)
            script->expectMessage(k.answer, QStringLiteral("vervangen door GEBABEBB ?"));
        QTest::keyClick(w.TxtBIC, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(script->pending().isEmpty()) << script->pending().toStdString();
        EXPECT_EQ(w.TxtBIC->text(), QString::fromLatin1(k.kept));
        EXPECT_EQ(QApplication::focusWidget() == w.TxtBIC, k.staysInField);
    }

    // A foreign IBAN: no BIC to give, the save names the pair and the focus goes back to the BIC.
    w.TxtIBAN->setText(QStringLiteral("DE89370400440532013000"));
    w.TxtBIC->clear();
    w.TxtCode->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    script->expectMessage(ui::Answer::OK, core::kIbanBicPair);
    QTest::keyClick(w.TxtCode, Qt::Key_P, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(script->pending().isEmpty()) << script->pending().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), w.TxtBIC);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dagboeken WHERE Code = 'BNK'")).toLong(), 0);
    w.hide();
}

// Two journals' codes swapped in one save are stored: the save never meets the code's key
// half-way.
inline void codesSwappedInOneSave(testsupport::Dossier& d)
{
    core::g.gintLengteRekeningnr = 6;
    db::Connection c = d.connect();
    ui::ScriptedScope script;
    financial::FrmCreatieFinancieelDagboek w;
    w.activate();
    for (const auto& [code, nr] : {std::pair{"BNK1", "550000"}, std::pair{"KAS1", "570000"}}) {
        if (!w.mblnNieuw)
            w.CmdNieuw_Click();
        w.TxtCode->setText(QString::fromLatin1(code));
        w.TxtRekeningnr->setText(QString::fromLatin1(nr));
        w.TxtRekeningnr->setProperty("changed", true);
        ASSERT_TRUE(w.TxtRekeningnr_Validate());
        ASSERT_TRUE(w.CmdOpslaan_Click());
    }
    auto select = [&](const char* code) {
        db::Recordset r = w.list().clone();
        int row = 0;
        for (r.moveFirst(); !r.eof() && r.value(QStringLiteral("Code")).toString() != QLatin1String(code); r.moveNext())
            ++row;
        ASSERT_TRUE(w.selectRow(row)) << code;
    };
    select("BNK1");
    w.TxtCode->setText(QStringLiteral("KAS1"));
    select("KAS1");
    w.TxtCode->setText(QStringLiteral("BNK1"));
    EXPECT_TRUE(w.CmdOpslaan_Click());
    QStringList byAccount;
    c.forEachRow(QStringLiteral("SELECT Dagboeken.Code FROM Dagboeken INNER JOIN Rekeningen ON Rekeningen.RekeningenID = "
                                "Dagboeken.RekeningenID WHERE Rekeningen.Rekeningnr IN ('550000', '570000') ORDER BY Rekeningen.Rekeningnr"),
                 {}, [&](const db::RowView& r) { byAccount << r.value(0).toString(); });
    EXPECT_EQ(byAccount, (QStringList{"KAS1", "BNK1"}));
    EXPECT_TRUE(script->messages().isEmpty()) << script->messages().first().text.toStdString();
}

} // namespace findefs
