#pragma once
// The daily-receipts template window on a test dossier (both engines): the chart's 700000 and
// 418000, the sales codes of the template ("EG" among them) and one stored in lower case.
#include "core/Globals.h"
#include "journals/receipts/FrmTemplate_Dagontvangsten.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace templatetest {

inline void typeInto(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setProperty("changed", true);
}

// An empty template starts a new row; the account is padded or cut to the account length and
// held to 7 or 418 before it is looked up; a VAT code is found in capitals only.
inline void fields(testsupport::Dossier& d)
{
    core::g.gintLengteRekeningnr = 6;
    db::Connection c = d.connect();
    c.execute(QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('zz')"));
    ui::ScriptedScope script;
    receipts::FrmTemplate_Dagontvangsten w;
    w.activate();
    EXPECT_TRUE(w.mblnNieuw);
    EXPECT_EQ(w.list().recordCount(), 1);   // the new row only

    struct Account {
        const char* typed;
        bool ok;
        const char* shown;                  // the field afterwards
        const char* message;                // the refusal, if any
    };
    for (const Account& k : {Account{"7", true, "700000", nullptr}, Account{"418", true, "418000", nullptr},
                             Account{"7000009", true, "700000", nullptr}, Account{"400", false, "400", "Enkel 7-rekeningen of 418-rekeningen zijn hier toegelaten"},
                             Account{"4180001", true, "418000", nullptr}, Account{"7999", false, "7999", "Niet gedefinieerd"}}) {
        SCOPED_TRACE(k.typed);
        w.LblRekeningenID->setText(QStringLiteral("0"));
        typeInto(w.TxtRekeningnr, QString::fromLatin1(k.typed));
        if (k.message)
            script->expectMessage(ui::Answer::OK, QString::fromUtf8(k.message));
        EXPECT_EQ(w.TxtRekeningnr_Validate(), k.ok);
        EXPECT_EQ(w.TxtRekeningnr->text(), QString::fromLatin1(k.shown));
        if (k.ok) {
            EXPECT_EQ(w.LblRekeningenID->text().toLong(),
                      c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ?"), {QString::fromLatin1(k.shown)}).toLong());
        } else {
            EXPECT_EQ(w.LblRekeningenID->text(), QStringLiteral("0"));
            EXPECT_EQ(script->messages().last().title, QString::fromLatin1(k.message[0] == 'E' ? "Rekeningnr" : "Rekeningnummer"));
        }
    }
    typeInto(w.TxtRekeningnr, QString());
    EXPECT_TRUE(w.TxtRekeningnr_Validate());
    EXPECT_TRUE(w.LblRekeningenID->text().isEmpty());

    struct Code {
        const char* typed;
        bool ok;
        const char* shown;
    };
    for (const Code& k : {Code{"eg", true, "EG"}, Code{"EG", true, "EG"}, Code{"zz", false, "zz"}, Code{"ZZ", false, "ZZ"}}) {
        SCOPED_TRACE(k.typed);
        w.LblBTWcodes_VerkoopID->clear();
        typeInto(w.TxtBTWcode, QString::fromLatin1(k.typed));
        if (!k.ok)
            script->expectMessage(ui::Answer::OK, QStringLiteral("Niet gedefinieerd"));
        EXPECT_EQ(w.TxtBTWcode_Validate(), k.ok);
        EXPECT_EQ(w.TxtBTWcode->text(), QString::fromLatin1(k.shown));
        EXPECT_EQ(w.LblBTWcodes_VerkoopID->text().isEmpty(), !k.ok);
        if (!k.ok)
            EXPECT_EQ(script->messages().last().title, QStringLiteral("BTW-code verkoop"));
    }

    // A picker closed without a choice changes nothing.
    typeInto(w.TxtRekeningnr, QStringLiteral("700000"));
    ASSERT_TRUE(w.TxtRekeningnr_Validate());
    const QString account = w.LblRekeningenID->text();
    script->expectModal([](QWidget*) { return 0; });
    w.CmdKiesRekeningnr_Click();
    EXPECT_EQ(w.TxtRekeningnr->text(), QStringLiteral("700000"));
    EXPECT_EQ(w.LblRekeningenID->text(), account);
    typeInto(w.TxtBTWcode, QStringLiteral("EG"));
    ASSERT_TRUE(w.TxtBTWcode_Validate());
    const QString code = w.LblBTWcodes_VerkoopID->text();
    script->expectModal([](QWidget*) { return 0; });
    w.CmdKiesBTWcode_Click();
    EXPECT_EQ(w.TxtBTWcode->text(), QStringLiteral("EG"));
    EXPECT_EQ(w.LblBTWcodes_VerkoopID->text(), code);
    EXPECT_TRUE(script->pending().isEmpty()) << script->pending().toStdString();
}

// The save's two checks, VAT code first; a saved row is the current one; the delete asks which
// line goes, does nothing for a pending new row, and moves to the next row, else the last.
inline void saveAndDelete(testsupport::Dossier& d)
{
    core::g.gintLengteRekeningnr = 6;
    db::Connection c = d.connect();
    ui::ScriptedScope script;
    receipts::FrmTemplate_Dagontvangsten w;
    w.activate();
    ASSERT_TRUE(w.mblnNieuw);

    script->expectMessage(ui::Answer::OK, QStringLiteral("BTW-code: niet leeg"));
    script->expectMessage(ui::Answer::OK, QStringLiteral("Rekeningnr: niet leeg"));
    EXPECT_FALSE(w.CmdOpslaan_Click());
    typeInto(w.TxtBTWcode, QStringLiteral("3"));
    ASSERT_TRUE(w.TxtBTWcode_Validate());
    script->expectMessage(ui::Answer::OK, QStringLiteral("Rekeningnr: niet leeg"));
    EXPECT_FALSE(w.CmdOpslaan_Click());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Template_Dagontvangsten")).toLong(), 0);
    EXPECT_TRUE(script->pending().isEmpty()) << script->pending().toStdString();

    // Three lines; each saved one is current after the reload.
    auto add = [&](const char* nr, const char* btw) {
        w.CmdNieuw_Click();
        typeInto(w.TxtRekeningnr, QString::fromLatin1(nr));
        typeInto(w.TxtBTWcode, QString::fromLatin1(btw));
        if (!w.TxtRekeningnr_Validate() || !w.TxtBTWcode_Validate() || !w.CmdOpslaan_Click())
            return qint64(0);
        EXPECT_FALSE(w.mblnNieuw);
        EXPECT_EQ(w.listValue(QStringLiteral("Rekeningnr")).toString(), QString::fromLatin1(nr));
        return qint64(w.listValue(QStringLiteral("Template_DagontvangstenID")).toLong());
    };
    w.MnuRefresh_Click();
    const qint64 first = add("700000", "3"), second = add("709000", "1"), third = add("418000", "0");
    ASSERT_TRUE(first && second && third);
    ASSERT_EQ(w.list().recordCount(), 3);

    // A pending new row is not deleted, and nothing is asked.
    w.CmdNieuw_Click();
    w.CmdVerwijderen_Click();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Template_Dagontvangsten")).toLong(), 3);
    w.MnuRefresh_Click();

    ASSERT_TRUE(w.findFromFirst(ui::ListEditWindow::criterion(QStringLiteral("Template_DagontvangstenID"), db::Value(first))));
    script->expectMessage(ui::Answer::No, QStringLiteral("De tegenboeking op rekening 700000 Verkopen (BTW-code 3) wordt verwijderd.\r\n"
                                                         "Doorgaan (Uitvoeren)"));
    w.CmdVerwijderen_Click();
    ASSERT_FALSE(script->messages().isEmpty());
    EXPECT_EQ(script->messages().last().defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(script->messages().last().title, QStringLiteral("Verwijderen"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Template_Dagontvangsten")).toLong(), 3);

    // The row after the deleted one becomes current; after the last, the new last.
    QVector<qint64> order;
    for (w.list().moveFirst(); !w.list().eof(); w.list().moveNext())
        order << w.list().value(QStringLiteral("Template_DagontvangstenID")).toLong();
    ASSERT_EQ(order.size(), 3);
    ASSERT_TRUE(w.findFromFirst(ui::ListEditWindow::criterion(QStringLiteral("Template_DagontvangstenID"), db::Value(order[0]))));
    script->expectMessage(ui::Answer::Yes, QStringLiteral("De tegenboeking op rekening"));
    w.CmdVerwijderen_Click();
    EXPECT_EQ(w.listValue(QStringLiteral("Template_DagontvangstenID")).toLong(), order[1]);
    ASSERT_TRUE(w.findFromFirst(ui::ListEditWindow::criterion(QStringLiteral("Template_DagontvangstenID"), db::Value(order[2]))));
    script->expectMessage(ui::Answer::Yes, QStringLiteral("De tegenboeking op rekening"));
    w.CmdVerwijderen_Click();
    EXPECT_EQ(w.listValue(QStringLiteral("Template_DagontvangstenID")).toLong(), order[1]);
    script->expectMessage(ui::Answer::Yes, QStringLiteral("De tegenboeking op rekening"));
    w.CmdVerwijderen_Click();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Template_Dagontvangsten")).toLong(), 0);
    EXPECT_TRUE(w.mblnNieuw);
    EXPECT_TRUE(script->pending().isEmpty()) << script->pending().toStdString();
}

} // namespace templatetest
