#pragma once
// Two dossiers of one installation, run on both engines: the main dossier "Hoofddossier"
// without passwords (a file dossier in the data folder) and "Geheim" with passwords A, B and
// C, a file dossier in its sub-folder or a server dossier. The cases: a switch closes the
// windows of the dossier it leaves first; windows hold the dossier they were opened on;
// removing or renaming a dossier asks its own passwords.
#include "Fixture.h"

#include "dossiers/CompanyData.h"
#include "dossiers/DossierList.h"
#include "dossiers/FrmDossierSelectie.h"
#include "dossiers/FrmDossiergegevens.h"
#include "dossiers/FrmDossiers.h"
#include "dossiers/FrmPaswoorden.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace dossiertest {

const QString kGeheimA = QStringLiteral("alfa1");
const QString kGeheimB = QStringLiteral("beta2");
const QString kGeheimC = QStringLiteral("gamma3");

// Answers a prompt captioned `caption`, shown whole, with `entry` (nullopt: "Annuleren").
inline ui::ModalHandler answerAs(const QString& caption, std::optional<QString> entry)
{
    return [caption, entry](QWidget* w) {
        if (w) {
            EXPECT_GE(w->width(), ui::captionWidth(w));   // the caption is not cut
        }
        return testsupport::answerPasswordPrompt(w, entry, caption);
    };
}

class TwoDossiers {
public:
    // `serverDatabase` empty: "Geheim" is a file dossier in the sub-folder "geheim".
    explicit TwoDossiers(const QString& serverDatabase = {})
    {
        if (!serverDatabase.isEmpty()) {
            server_ = std::make_unique<testsupport::ServerDossier>(serverDatabase, false);
            core::g.gstrConnectionSQL = core::g.gstrConnectionSQLtemp = server_->connectionString();
        } else {
            QDir().mkpath(d.path() + QStringLiteral("/geheim"));
            testsupport::copyTemplate(d.path() + QStringLiteral("/geheim/Velora.mdb"));
        }
        {
            db::Connection m = d.main();
            geheim = qint32(m.insertReturningKey(QStringLiteral("INSERT INTO Dossier (Dossiernaam, Path_Dossier, SQL) VALUES (?, ?, ?)"),
                                                 {QStringLiteral("Geheim"), QStringLiteral("geheim"), server_ ? -1 : 0}));
            m.execute(QStringLiteral("UPDATE Dossier SET Adres = 'Hoofdstraat 1' WHERE DossierID = 1"));
        }
        hoofdVerbinding = core::g.gstrConnection;
        geheimVerbinding = dossiers::PlekVanDossier(geheim).Verbinding;
        db::Connection c(geheimVerbinding);
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dossier")).toLong() == 0)
            c.execute(QStringLiteral("INSERT INTO Dossier (Dossiernaam) VALUES ('Geheim')"));
        c.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = 'Geheim', Adres = 'Geheimstraat 2'"));
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordA"), kGeheimA);
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordB"), kGeheimB);
        dossiers::StorePaswoord(c, QStringLiteral("PaswoordC"), kGeheimC);
    }

    bool server() const { return bool(server_); }
    QString adres(const QString& verbinding) const
    {
        db::Connection c(verbinding);
        return c.scalar(QStringLiteral("SELECT Adres FROM Dossier ORDER BY DossierID")).toString();
    }
    qint64 gebruikers(const QString& verbinding) const
    {
        db::Connection c(verbinding);
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Gebruikers")).toLong();
    }
    QString opgeslagen(const QString& verbinding, const QString& kolom) const
    {
        db::Connection c(verbinding);
        return dossiers::ReadStoredPaswoord(c, kolom);
    }
    qint64 rijen(qint32 id) const
    {
        return d.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Dossier WHERE DossierID = ?"), {id}).toLong();
    }

    DataFolder d;                             // the data folder, core::g on the main dossier
    qint32 geheim = 0;
    QString hoofdVerbinding, geheimVerbinding;

private:
    std::unique_ptr<testsupport::ServerDossier> server_;
};

// A switch closes the windows of the dossier it leaves first, each asking its own questions;
// a window kept open keeps the program, and the choice, on the dossier it was on.
inline void aSwitchClosesTheWindowsOfTheDossierItLeaves(TwoDossiers& t)
{
    dossiers::FrmDossierSelectie sel;
    sel.show();
    {
        ui::ScriptedScope s;
        sel.activate();                       // in the main dossier already: nothing to do
    }
    ASSERT_EQ(sel.dcbDossier->count(), 2);
    ASSERT_EQ(sel.dcbDossier->itemText(1), QStringLiteral("Geheim"));
    const qint64 gebruikersGeheim = t.gebruikers(t.geheimVerbinding);

    auto* fg = new dossiers::FrmDossiergegevens;
    fg->setAttribute(Qt::WA_DeleteOnClose);
    fg->show();
    fg->activate();
    QPointer<dossiers::FrmDossiergegevens> open(fg);
    ASSERT_EQ(fg->TxtAdres->text(), QStringLiteral("Hoofdstraat 1"));
    fg->TxtAdres->setText(QStringLiteral("Nieuwe straat 3"));

    // Annuleren at the window's question: no switch, the window and its input stay.
    {
        ui::ScriptedScope s;
        s->expectModal(answer(kGeheimA));
        s->expectMessage(ui::Answer::Cancel, QStringLiteral("Opslaan"));
        sel.kiesIndex(1);
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("Huidig record - Firmagegevens ( = dossiergegevens)"));
        EXPECT_EQ(s->messages()[0].buttons, ui::Buttons::YesNoCancel);
    }
    EXPECT_EQ(sel.dcbDossier->currentIndex(), 0);
    EXPECT_EQ(core::g.gstrConnection, t.hoofdVerbinding);
    EXPECT_EQ(core::g.gstrDossiernaam, QStringLiteral("Hoofddossier"));
    ASSERT_TRUE(open);
    EXPECT_TRUE(fg->isVisible());
    EXPECT_EQ(fg->TxtAdres->text(), QStringLiteral("Nieuwe straat 3"));
    EXPECT_EQ(t.gebruikers(t.geheimVerbinding), gebruikersGeheim);   // nothing written into Geheim
    EXPECT_EQ(t.adres(t.hoofdVerbinding), QStringLiteral("Hoofdstraat 1"));

    // A wrong password A: nothing is closed or asked.
    {
        ui::ScriptedScope s;
        s->expectModal(answer(std::nullopt));
        sel.kiesIndex(1);
    }
    EXPECT_TRUE(fg->isVisible());
    EXPECT_EQ(core::g.gstrConnection, t.hoofdVerbinding);

    // Ja: the edit goes into the main dossier, while it is still the current one; then the switch.
    {
        ui::ScriptedScope s;
        s->expectModal(answer(kGeheimA));
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Opslaan"));
        sel.kiesIndex(1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(open);
    EXPECT_EQ(sel.dcbDossier->currentIndex(), 1);
    EXPECT_EQ(core::g.gstrConnection, t.geheimVerbinding);
    EXPECT_EQ(core::g.gstrDossiernaam, QStringLiteral("Geheim"));
    EXPECT_EQ(t.adres(t.hoofdVerbinding), QStringLiteral("Nieuwe straat 3"));
    EXPECT_EQ(t.adres(t.geheimVerbinding), QStringLiteral("Geheimstraat 2"));
    EXPECT_EQ(t.gebruikers(t.geheimVerbinding), gebruikersGeheim + 1);

    // Back: windows of Geheim with nothing pending close without a question; one typed into asks.
    auto* pw = new dossiers::FrmPaswoorden;
    pw->setAttribute(Qt::WA_DeleteOnClose);
    pw->show();
    QPointer<dossiers::FrmPaswoorden> pwOpen(pw);
    auto* fg2 = new dossiers::FrmDossiergegevens;
    fg2->setAttribute(Qt::WA_DeleteOnClose);
    fg2->show();
    QPointer<dossiers::FrmDossiergegevens> fg2Open(fg2);
    ASSERT_EQ(fg2->TxtAdres->text(), QStringLiteral("Geheimstraat 2"));
    fg2->TxtAdres->setText(QStringLiteral("Verhuisd 4"));
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
        sel.kiesIndex(0);                     // the main dossier needs no password
        EXPECT_EQ(s->messages().size(), 1);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pwOpen);
    EXPECT_FALSE(fg2Open);
    EXPECT_EQ(core::g.gstrConnection, t.hoofdVerbinding);
    EXPECT_EQ(t.adres(t.geheimVerbinding), QStringLiteral("Geheimstraat 2"));   // Nee stored nothing
    EXPECT_EQ(t.adres(t.hoofdVerbinding), QStringLiteral("Nieuwe straat 3"));
}

// Windows hold the dossier they were opened on: left open across a switch (here the switch
// is made without closing them), no action of theirs reaches the dossier switched to.
inline void windowsHoldTheirDossier(TwoDossiers& t)
{
    // Opened in the main dossier, whose password B is empty: section B unlocks with nothing typed.
    dossiers::FrmPaswoorden pw;
    pw.show();
    pw.activate();
    pw.TxtBestaandPaswoordB_Validate();
    ASSERT_TRUE(pw.CmdOK2->isEnabled());
    pw.TxtNieuwPaswoordB->setText(QStringLiteral("nieuwB"));
    pw.TxtNieuwPaswoordB2->setText(QStringLiteral("nieuwB"));
    dossiers::FrmDossiergegevens fg;
    fg.show();
    fg.activate();
    fg.TxtAdres->setText(QStringLiteral("Hoofdlaan 9"));
    fg.TxtBTWnr->setText(QStringLiteral("0999-888-777"));

    {
        ui::ScriptedScope s;
        s->expectModal(answer(kGeheimA));
        ASSERT_TRUE(dossiers::WisselDossier(t.geheim, true));
    }
    ASSERT_EQ(core::g.gstrConnection, t.geheimVerbinding);
    EXPECT_TRUE(pw.onOldContext());
    EXPECT_TRUE(fg.onOldContext());

    // Coming back to them reads nothing of Geheim into them.
    fg.activate();
    EXPECT_EQ(fg.TxtAdres->text(), QStringLiteral("Hoofdlaan 9"));
    EXPECT_EQ(fg.TxtDossiernaam->text(), QStringLiteral("Hoofddossier"));

    // What the user does in them reaches no database: refused, nothing stored anywhere.
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("70: Toegang geweigerd"));
        QTest::mouseClick(pw.CmdOK2, Qt::LeftButton);
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("CmdOK2_Click"));
        EXPECT_TRUE(s->messages()[0].text.contains(QStringLiteral("dossier Geheim")));
        s->expectMessage(ui::Answer::OK, QStringLiteral("70: Toegang geweigerd"));
        QTest::mouseClick(fg.CmdOK, Qt::LeftButton);
    }
    // The checks below are the test's own reads: the last input goes elsewhere first.
    QWidget elders;
    elders.show();
    QTest::mouseClick(&elders, Qt::LeftButton);
    EXPECT_TRUE(dossiers::VerifyPaswoord(t.opgeslagen(t.geheimVerbinding, QStringLiteral("PaswoordB")), kGeheimB));
    EXPECT_TRUE(t.opgeslagen(t.hoofdVerbinding, QStringLiteral("PaswoordB")).isEmpty());
    EXPECT_EQ(t.adres(t.geheimVerbinding), QStringLiteral("Geheimstraat 2"));
    EXPECT_EQ(t.adres(t.hoofdVerbinding), QStringLiteral("Hoofdstraat 1"));

    // A window opened now belongs to Geheim, and the user works in it.
    dossiers::FrmDossiergegevens nu;
    nu.show();
    nu.activate();
    EXPECT_FALSE(nu.onOldContext());
    EXPECT_EQ(nu.TxtAdres->text(), QStringLiteral("Geheimstraat 2"));
    QTest::mouseClick(nu.TxtAdres, Qt::LeftButton);

    // Whatever calls the old ones, they write only into the dossier they read: password B of the
    // main dossier, the one proven, and its company row; Geheim's B and row stay as they were.
    EXPECT_TRUE(pw.CmdOK2_Click());
    EXPECT_TRUE(fg.CmdOK_Click());
    EXPECT_TRUE(dossiers::VerifyPaswoord(t.opgeslagen(t.hoofdVerbinding, QStringLiteral("PaswoordB")), QStringLiteral("nieuwB")));
    EXPECT_TRUE(dossiers::VerifyPaswoord(t.opgeslagen(t.geheimVerbinding, QStringLiteral("PaswoordB")), kGeheimB));
    EXPECT_EQ(t.adres(t.hoofdVerbinding), QStringLiteral("Hoofdlaan 9"));
    EXPECT_EQ(t.adres(t.geheimVerbinding), QStringLiteral("Geheimstraat 2"));
    {
        db::Connection c(t.geheimVerbinding);
        EXPECT_TRUE(dossiers::LeesDossiergegevens(c).BTWnr.isEmpty());
    }
    nu.close();
}

// Removing or renaming a dossier from the dossier list asks that dossier's passwords A and B
// first; without them nothing is touched, with them only that dossier.
inline void removingOrRenamingAsksTheDossiersPasswords(TwoDossiers& t)
{
    const QString kopA = QStringLiteral("Toegang - dossier Geheim (paswoord A)");
    const QString kopB = QStringLiteral("Toegang - dossier Geheim (paswoord B)");
    const QString kMiss2 = QStringLiteral("2e poging.");
    const QString kMiss3 = QStringLiteral("3e poging.");
    const QString map = t.d.path() + QStringLiteral("/geheim");
    const QString adres = t.adres(t.geheimVerbinding);
    dossiers::FrmDossiers lijst;
    lijst.activate();
    ASSERT_TRUE(lijst.selectDossierID(t.geheim));

    // Renaming without password A, then with A but not B: refused, nothing renamed.
    lijst.TxtDossiernaam->setText(QStringLiteral("Geheim hernoemd"));
    {
        ui::ScriptedScope s;
        s->expectModal(answerAs(kopA, std::nullopt));
        EXPECT_FALSE(lijst.CmdOpslaan_Click());
        s->expectModal(answerAs(kopA, kGeheimA));
        s->expectModal(answerAs(kopB, QStringLiteral("x")));
        s->expectMessage(ui::Answer::OK, kMiss2);
        s->expectModal(answerAs(kopB, kGeheimA));   // A is no B
        s->expectMessage(ui::Answer::OK, kMiss3);
        s->expectModal(answerAs(kopB, kGeheimC));   // nor is C
        EXPECT_FALSE(lijst.CmdOpslaan_Click());
    }
    EXPECT_EQ(t.d.main().scalar(QStringLiteral("SELECT Dossiernaam FROM Dossier WHERE DossierID = ?"), {t.geheim}).toString(),
              QStringLiteral("Geheim"));
    // With both, once the wait of the round missed has run out: renamed, in the list and, for a
    // file dossier, in its own first row.
    dossiers::WisMissers(t.geheimVerbinding, {QStringLiteral("PaswoordB")});
    {
        ui::ScriptedScope s;
        s->expectModal(answerAs(kopA, kGeheimA));
        s->expectModal(answerAs(kopB, kGeheimB));
        ASSERT_TRUE(lijst.CmdOpslaan_Click());
    }
    EXPECT_EQ(t.d.main().scalar(QStringLiteral("SELECT Dossiernaam FROM Dossier WHERE DossierID = ?"), {t.geheim}).toString(),
              QStringLiteral("Geheim hernoemd"));
    if (!t.server()) {
        EXPECT_EQ(db::Connection(t.geheimVerbinding)
                      .scalar(QStringLiteral("SELECT Dossiernaam FROM Dossier ORDER BY DossierID"))
                      .toString(),
                  QStringLiteral("Geheim hernoemd"));
        // Moving its folder asks the same; refused, the folder stays where it was.
        lijst.TxtPath_Dossier->setText(QStringLiteral("elders"));
        {
            ui::ScriptedScope s;
            s->expectModal(answerAs(QStringLiteral("Toegang - dossier Geheim hernoemd (paswoord A)"), std::nullopt));
            EXPECT_FALSE(lijst.CmdOpslaan_Click());
        }
        EXPECT_TRUE(QFileInfo::exists(map + QStringLiteral("/Velora.mdb")));
        EXPECT_FALSE(QFileInfo::exists(t.d.path() + QStringLiteral("/elders")));
        lijst.TxtPath_Dossier->setText(QStringLiteral("geheim"));
    }
    lijst.TxtDossiernaam->setText(QStringLiteral("Geheim"));
    {
        ui::ScriptedScope s;
        s->expectModal(answerAs(QStringLiteral("Toegang - dossier Geheim hernoemd (paswoord A)"), kGeheimA));
        s->expectModal(answerAs(QStringLiteral("Toegang - dossier Geheim hernoemd (paswoord B)"), kGeheimB));
        ASSERT_TRUE(lijst.CmdOpslaan_Click());
    }

    // Removing: without its password nothing goes; with it the question names the dossier and
    // defaults to Nee; Nee keeps it.
    ASSERT_TRUE(lijst.selectDossierID(t.geheim));
    {
        ui::ScriptedScope s;
        s->expectModal(answerAs(kopA, QStringLiteral("x")));
        s->expectMessage(ui::Answer::OK, kMiss2);
        s->expectModal(answerAs(kopA, QStringLiteral("y")));
        s->expectMessage(ui::Answer::OK, kMiss3);
        s->expectModal(answerAs(kopA, QStringLiteral("z")));
        lijst.CmdVerwijderen_Click();
        dossiers::WisMissers(t.geheimVerbinding, {QStringLiteral("PaswoordA")});   // the wait run out
        s->expectModal(answerAs(kopA, kGeheimA));
        s->expectModal(answerAs(kopB, kGeheimB));
        s->expectMessage(ui::Answer::No, QStringLiteral("Doorgaan (Uitvoeren)"));
        lijst.CmdVerwijderen_Click();
        ASSERT_EQ(s->messages().size(), 3);
        const ui::MsgBoxRequest& vraag = s->messages()[2];
        EXPECT_TRUE(vraag.text.contains(QStringLiteral("\"Geheim\""))) << vraag.text.toStdString();
        EXPECT_EQ(vraag.defaultButton, ui::DefaultButton::Second);
        EXPECT_EQ(vraag.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(vraag.title, QStringLiteral("Verwijderen"));
    }
    EXPECT_EQ(t.rijen(t.geheim), 1);
    EXPECT_EQ(t.adres(t.geheimVerbinding), adres);
    if (!t.server()) {
        EXPECT_TRUE(QFileInfo::exists(map + QStringLiteral("/Velora.mdb")));
    }
    // Yes: only that dossier goes; the main dossier and its data folder stay.
    {
        ui::ScriptedScope s;
        s->expectModal(answerAs(kopA, kGeheimA));
        s->expectModal(answerAs(kopB, kGeheimB));
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Doorgaan (Uitvoeren)"));
        lijst.CmdVerwijderen_Click();
    }
    EXPECT_EQ(t.rijen(t.geheim), 0);
    EXPECT_EQ(t.rijen(1), 1);
    EXPECT_FALSE(QFileInfo::exists(map));
    EXPECT_TRUE(QFileInfo::exists(t.d.path() + QStringLiteral("/Velora.mdb")));
    EXPECT_EQ(t.adres(t.hoofdVerbinding), QStringLiteral("Hoofdstraat 1"));
    if (t.server()) {
        db::Connection c(t.geheimVerbinding);           // a server dossier keeps its database
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Adres FROM Dossier ORDER BY DossierID")).toString(), adres);
    }
    // The main dossier is never removed: no question, no password.
    ASSERT_TRUE(lijst.selectDossierID(1));
    {
        ui::ScriptedScope s;
        lijst.CmdVerwijderen_Click();
    }
    EXPECT_THROW(dossiers::VerwijderDossier(1, [](const dossiers::DossierPlek&) { return true; }), db::Error);
    EXPECT_EQ(t.rijen(1), 1);
}

} // namespace dossiertest
