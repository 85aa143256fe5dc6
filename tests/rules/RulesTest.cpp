// The rules that something exists once, raced by two workstations doing the same thing at one
// moment: each round, exactly one is stored and the other refused with the rule's message.
#include "core/DossierDatabase.h"
#include "core/Globals.h"
#include "correspondence/reminders/Reminders.h"
#include "dossiers/DossierList.h"
#include "journals/financial/FrmCreatieFinancieelDagboek.h"
#include "journals/misc/FrmDiversDagboekKeuze.h"
#include "journals/purchase/JournalChoice.h"
#include "journals/sales/JournalChoice.h"
#include "parties/Registers.h"
#include "platform/db/RuleLock.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Engines.h"
#include "tests/support/OlderDossier.h"
#include "tests/support/Race.h"
#include "tests/support/Workstation.h"
#include "years/Boekjaren.h"

#include <QLineEdit>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

VELORA_ON_BOTH_ENGINES();

namespace {

using testsupport::kRefused;
using testsupport::kStored;

class Rules : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<testsupport::EngineDossier>();
        // New dossiers come from the template in the data folder, also beside a server dossier.
        if (testsupport::onServer())
            core::g.gstrPath = data.path();
        testsupport::copyTemplate(core::g.gstrPath + QStringLiteral("/Omvik_Invoice_Empty.mdb"));
        c = dossier->connect();
    }
    void TearDown() override
    {
        c.close();
        dossier.reset();
        core::ClearNetworkUserOverride();
        core::resetGlobals();
    }
    qint64 count(const QString& sql, const db::Params& p = {}) { return c.scalar(sql, p).toLong(); }
    // A party number, a year number, the months of a year and journal codes typed on both
    // workstations, each by every road that writes it.
    void typedOnTwoWorkstations();

    testsupport::TempFolder data;
    std::unique_ptr<testsupport::EngineDossier> dossier;
    db::Connection c;
};

// A workstation's own connection, made before the gate so that both go at once.
db::Connection own() { return db::Connection(core::g.gstrConnection); }

// A journal window on a workstation: a new row typed, then "Opslaan" at the gate. The typed
// code stays in the window when it is refused.
template <class Window, class AtOnce>
int saveInWindow(AtOnce& atOnce, const QString& code, const std::function<void(Window&)>& type)
{
    ui::ScriptedScope script(false);
    script->expectMessage(ui::Answer::OK, QStringLiteral("Deze code bestaat reeds"));
    Window w;
    w.activate();
    if (!w.mblnNieuw)
        w.CmdNieuw_Click();
    w.TxtCode->setText(code);
    type(w);
    if constexpr (requires { w.atOnce; })
        w.atOnce = &atOnce;     // it goes from inside its save
    else
        atOnce();
    if (w.CmdOpslaan_Click())
        return kStored;
    return script->messages().size() == 1 && script->allConsumed() && w.TxtCode->text().compare(code, Qt::CaseInsensitive) == 0
        ? kRefused
        : 3;
}

// The bank window that goes from its gate with its row written and its transaction open, and
// commits once the other workstation's save stands waiting behind it. A file dossier's writer
// waits unseen for the write lock: there a moment.
class HeldBankWindow : public financial::FrmCreatieFinancieelDagboek {
public:
    testsupport::Gate* atOnce = nullptr;

protected:
    void rowsWritten(db::Connection& c) override
    {
        FrmCreatieFinancieelDagboek::rowsWritten(c);
        (*atOnce)();
        if (!c.dialect().isServer()) {
            QThread::msleep(100);
            return;
        }
        for (int i = 0; i < 2000 && c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")).toLong() == 0; ++i)
            QThread::msleep(5);
    }
};

template <class Window = financial::FrmCreatieFinancieelDagboek, class AtOnce>
int bankWindow(AtOnce& atOnce, const QString& code)
{
    core::g.gintLengteRekeningnr = 6;
    return saveInWindow<Window>(atOnce, code, [](financial::FrmCreatieFinancieelDagboek& w) {
        w.TxtRekeningnr->setText(QStringLiteral("550000"));
        w.TxtRekeningnr->setProperty("changed", true);
        w.TxtRekeningnr_Validate();
    });
}

template <class AtOnce>
int miscWindow(AtOnce& atOnce, const QString& code)
{
    return saveInWindow<misc::FrmDiversDagboekKeuze>(atOnce, code, [](misc::FrmDiversDagboekKeuze& w) {
        w.TxtOmschrijving->setText(QStringLiteral("Werkpost"));
    });
}

// The save judges it where it writes.
void Rules::typedOnTwoWorkstations()
{
    using parties::Kind;
    auto party = [](Kind k) {
        return [k](int station, int round, testsupport::Gate& atOnce) {
            db::Connection mine = own();
            const parties::Fields f{{"Refnr", QString::number(7100 + round)},
                                    {"Naam", QStringLiteral("Werkpost %1").arg(station + 1)},
                                    {"Status", "1"}};
            atOnce();
            try {
                parties::save(mine, k, f, 0);
                return kStored;
            } catch (const db::Refused& e) {
                return e.description() == QStringLiteral("Nr: een andere %1 heeft dit nummer al").arg(parties::reg(k).word)
                    ? kRefused
                    : 3;
            }
        };
    };
    auto year = [](bool sameNumber) {
        return [sameNumber](int station, int round, testsupport::Gate& atOnce) {
            db::Connection mine = own();
            years::BoekjaarInvoer j;
            // One number on months of their own, or numbers of their own on the same months.
            j.Boekjaar = QString::number(sameNumber ? 5000 + round : 6000 + 2 * round + station);
            const int calendar = sameNumber ? 2300 + 2 * round + station : 2500 + round;
            j.StartBoekmaand = QDate(calendar, 1, 1);
            j.EindBoekmaand = QDate(calendar, 12, 1);
            j.Startnr_Verkoopfacturen = j.Startnr_Inkoopfacturen = QStringLiteral("1");
            atOnce();
            try {
                years::OpslaanBoekjaar(mine, j);
                return kStored;
            } catch (const db::Refused& e) {
                const QString expected = sameNumber ? QStringLiteral("Boekjaar %1 bestaat reeds").arg(5000 + round)
                                                    : QStringLiteral("De periode overlapt met boekjaar %1")
                                                          .arg(6000 + 2 * round + (1 - station));
                return e.description() == expected ? kRefused : 3;
            }
        };
    };
    auto journal = [](const sales::JournalKind& kind) {
        return [kind](int, int round, testsupport::Gate& atOnce) {
            atOnce();
            const sales::JournalSave r = sales::SaveJournal(core::g.gstrConnection, kind, 0,
                                                            kind.prefix + QString::number(100 + round),
                                                            QStringLiteral("Tweede werkpost"), 6);
            if (r.outcome == sales::Outcome::Saved)
                return kStored;
            return r.meldingen.size() == 1 && r.meldingen.first().text == QStringLiteral("Deze code bestaat reeds") ? kRefused : 3;
        };
    };
    // The bank and miscellaneous journal windows beside the sales save and each other.
    auto windows = [journal](int station, int round, testsupport::Gate& atOnce) {
        if (station == 0)
            return bankWindow(atOnce, QStringLiteral("VD%1").arg(200 + round));
        // The sales save comes a little later each round, so that some rounds meet the window
        // between its first look and its commit.
        atOnce();
        QThread::msleep(4 * round);
        return journal(sales::JournalKind::sales())(station, round + 100, atOnce);
    };
    // The sales save let go while the bank window's row is written and not yet committed.
    auto heldWindow = [journal](int station, int round, testsupport::Gate& atOnce) {
        if (station == 0)
            return bankWindow<HeldBankWindow>(atOnce, QStringLiteral("VD%1").arg(300 + round));
        return journal(sales::JournalKind::sales())(station, round + 200, atOnce);
    };
    auto miscAndBank = [](int station, int round, testsupport::Gate& atOnce) {
        const QString code = QStringLiteral("DD%1").arg(100 + round);
        return station == 0 ? miscWindow(atOnce, code) : bankWindow(atOnce, code);
    };
    // The rule's row is found by the key the round typed.
    auto once = [this](const QString& sql, std::function<db::Value(int round)> key) {
        return [this, sql, key](int round, int first, int second) -> std::string {
            const qint64 n = count(sql, {key(round)});
            if (n != 1)
                return "stored " + std::to_string(n) + " times";
            return testsupport::oneStoredOneRefused(first, second);
        };
    };
    auto number = [](int round) { return db::Value(7100 + round); };
    auto code = [](const char* prefix) {
        return [prefix](int round) { return db::Value(QString::fromLatin1(prefix) + QString::number(100 + round)); };
    };
    const QString sameMonths = QStringLiteral("SELECT COUNT(*) FROM Boekmaanden WHERE Boekmaand >= ? AND Boekmaand <= ?");
    const testsupport::RaceRule rules[] = {
        {"a customer number once", {}, party(Kind::Klant), once("SELECT COUNT(*) FROM Klanten WHERE Refnr = ?", number)},
        {"a supplier number once", {}, party(Kind::Leverancier),
         once("SELECT COUNT(*) FROM Leveranciers WHERE Refnr = ?", number)},
        {"a year number once", {}, year(true), once("SELECT COUNT(*) FROM Boekjaren WHERE Boekjaar = ?", [](int r) { return db::Value(5000 + r); })},
        {"a month in one year", {}, year(false),
         [&](int round, int first, int second) -> std::string {
             const qint64 months = count(sameMonths, {QDate(2500 + round, 1, 1), QDate(2500 + round, 12, 1)});
             if (months != 12)
                 return std::to_string(months) + " booking months for 12";
             return testsupport::oneStoredOneRefused(first, second);
         }},
        {"a sales journal code once", {}, journal(sales::JournalKind::sales()),
         once("SELECT COUNT(*) FROM Dagboeken WHERE Code = ?", code("VD"))},
        {"a purchase journal code once", {}, journal(purchase::PurchaseJournals()),
         once("SELECT COUNT(*) FROM Dagboeken WHERE Code = ?", code("ID"))},
        {"a bank journal code once beside a sales journal", {}, windows,
         once("SELECT COUNT(*) FROM Dagboeken WHERE Code = ?", [](int r) { return db::Value(QStringLiteral("VD%1").arg(200 + r)); })},
        {"a bank journal code once beside a sales journal saved while the window's is open", {}, heldWindow,
         once("SELECT COUNT(*) FROM Dagboeken WHERE Code = ?", [](int r) { return db::Value(QStringLiteral("VD%1").arg(300 + r)); })},
        {"a miscellaneous journal code once beside a bank journal", {}, miscAndBank, once("SELECT COUNT(*) FROM Dagboeken WHERE Code = ?", code("DD"))},
    };
    for (const testsupport::RaceRule& rule : rules)
        EXPECT_EQ(testsupport::race(rule), 20) << rule.name;
}

TEST_F(Rules, WhatIsTypedOnTwoWorkstationsIsStoredOnce)
{
    typedOnTwoWorkstations();
}

// On a dossier whose twins still wait for their keys the rule's lock alone holds each road.
TEST_F(Rules, WhatIsTypedOnTwoWorkstationsIsStoredOnceBeforeTheKeysAreMade)
{
    testsupport::dropUniqueKeys(c);
    typedOnTwoWorkstations();
}

// What a program makes for itself once, whoever comes first: the user's row at start-up and a
// number plate's text block; the one that comes second finds it made.
TEST_F(Rules, WhatTwoWorkstationsMakeAtOnceIsMadeOnce)
{
    c.execute(QStringLiteral("INSERT INTO Tekstblokken (Code) VALUES ('CAR')"));
    const testsupport::RaceRule rules[] = {
        {"one user row per network user", {},
         [](int, int round, testsupport::Gate& atOnce) {
             core::OverrideNetworkUser(QStringLiteral("gebruiker%1").arg(round), QStringLiteral("KANTOOR"));
             atOnce();
             return core::GetGebruikersID().isNull() ? 3 : kStored;
         },
         [this](int round, int, int) -> std::string {
             const qint64 n = count(QStringLiteral("SELECT COUNT(*) FROM Gebruikers WHERE GebruikerNaam = ?"),
                                    {QStringLiteral("KANTOOR\\gebruiker%1").arg(round)});
             return n == 1 ? "" : std::to_string(n) + " rows";
         }},
        {"a number plate's text block once", {},
         [](int station, int round, testsupport::Gate& atOnce) {
             db::Connection mine = own();
             atOnce();
             return parties::createBlock(mine, QStringLiteral("CAR1-AB-%1").arg(round), QStringLiteral("Chassis %1").arg(station))
                 ? kStored
                 : kRefused;
         },
         [this](int round, int first, int second) -> std::string {
             const qint64 n = count(QStringLiteral("SELECT COUNT(*) FROM Tekstblokken WHERE Code = ?"),
                                    {QStringLiteral("CAR1-AB-%1").arg(round)});
             return n == 1 ? testsupport::oneStoredOneRefused(first, second) : std::to_string(n) + " blocks";
         }},
        {"a new dossier's folder once", {},
         [](int station, int round, testsupport::Gate& atOnce) {
             atOnce();
             try {
                 dossiers::OpslaanDossier({0, QStringLiteral("Werkpost %1").arg(station + 1), QStringLiteral("map%1").arg(round)},
                                          {});
                 return kStored;
             } catch (const db::Error& e) {
                 return e.description().contains(QStringLiteral("de map bestaat reeds")) ? kRefused : 3;
             }
         },
         [](int round, int first, int second) -> std::string {
             db::Connection main(core::g.gstrConnectionMain);
             const qint64 n = main.scalar(QStringLiteral("SELECT COUNT(*) FROM Dossier WHERE Path_Dossier = ?"),
                                          {QStringLiteral("map%1").arg(round)})
                                  .toLong();
             return n == 1 ? testsupport::oneStoredOneRefused(first, second) : std::to_string(n) + " dossier rows";
         }},
    };
    for (const testsupport::RaceRule& rule : rules)
        EXPECT_EQ(testsupport::race(rule), 20) << rule.name;
}

// A key written past the rule's lock (by something that does not take it) while the save is
// under way: the save meets the unique key, and says what the rule says. On the server the
// save waits on the key until the other write commits; on a file on the write lock.
TEST_F(Rules, AKeyTakenPastTheLockIsRefusedWithTheRulesMessage)
{
    auto year = [](const QString& number, int calendar) {
        years::BoekjaarInvoer j;
        j.Boekjaar = number;
        j.StartBoekmaand = QDate(calendar, 1, 1);
        j.EindBoekmaand = QDate(calendar, 12, 1);
        j.Startnr_Verkoopfacturen = j.Startnr_Inkoopfacturen = QStringLiteral("1");
        return j;
    };
    auto refusedYear = [](const years::BoekjaarInvoer& j, const QString& message) {
        db::Connection mine = own();
        try {
            years::OpslaanBoekjaar(mine, j);
            return std::string("stored");
        } catch (const db::Error& e) {
            return dynamic_cast<const db::Refused*>(&e) && e.description() == message ? std::string()
                                                                                      : e.description().toStdString();
        }
    };
    struct Case {
        const char* name;
        QStringList twin;                                  // written on the other workstation
        std::function<std::string()> save;                 // "" when refused with the message
        QString stored;                                    // COUNT(*) of the key: only the twin
    };
    struct Noop {
        void operator()() {}
    } now;
    const Case cases[] = {
        {"a year number", {"INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (7301, 0)"},
         [&] { return refusedYear(year("7301", 2701), "Boekjaar 7301 bestaat reeds"); },
         "SELECT COUNT(*) FROM Boekjaren WHERE Boekjaar = 7301"},
        {"a booking month",
         {"INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (7302, 0)",
          "INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) SELECT BoekjarenID, '2702-05-01', 0 FROM Boekjaren "
          "WHERE Boekjaar = 7302"},
         [&] { return refusedYear(year("7303", 2702), "De periode overlapt met boekjaar 7302"); },
         "SELECT COUNT(*) FROM Boekmaanden WHERE Boekmaand >= '2702-01-01' AND Boekmaand <= '2702-12-01'"},
        {"a sales journal code", {"INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('VD730', 'Elders')"},
         [] {
             sales::JournalSave r;
             try {
                 r = sales::SaveJournal(core::g.gstrConnection, sales::JournalKind::sales(), 0, "vd730", "Hier", 6);
             } catch (const db::Error& e) {
                 return e.description().toStdString();
             }
             return r.outcome != sales::Outcome::Saved && r.meldingen.size() == 1
                     && r.meldingen.first().text == QStringLiteral("Deze code bestaat reeds")
                 ? std::string()
                 : std::string("not refused with its message");
         },
         "SELECT COUNT(*) FROM Dagboeken WHERE Code = 'VD730'"},
        {"a miscellaneous journal code", {"INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('DD730', 'Elders')"},
         [&] { return miscWindow(now, QStringLiteral("DD730")) == kRefused ? std::string() : std::string("not refused in the window"); },
         "SELECT COUNT(*) FROM Dagboeken WHERE Code = 'DD730'"},
        {"a bank journal code", {"INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('KAS730', 'Elders')"},
         [&] { return bankWindow(now, QStringLiteral("KAS730")) == kRefused ? std::string() : std::string("not refused in the window"); },
         "SELECT COUNT(*) FROM Dagboeken WHERE Code = 'KAS730'"},
        {"a reminder counter", {"INSERT INTO Herinneringsbrieven (Code, StatusHerinneringsbrief) VALUES ('ELDERS', 2)"},
         [] {
             db::Connection mine = own();
             try {
                 correspondence::saveLevel(mine, 0, QStringLiteral("HIER"), 2, QStringLiteral("Tweede brief"));
                 return std::string("stored");
             } catch (const db::Error& e) {
                 return e.description() == QStringLiteral("Teller 2 heeft al een herinneringsbrief") ? std::string()
                                                                                                   : e.description().toStdString();
             }
         },
         "SELECT COUNT(*) FROM Herinneringsbrieven WHERE StatusHerinneringsbrief = 2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QStringList twin = k.twin;
        testsupport::Workstation other([twin](testsupport::Workstation::Side& side) {
            db::Connection theirs = own();
            theirs.beginTrans();
            for (const QString& sql : twin)
                theirs.execute(sql);
            side.tell(1);
            // Long enough for the save to reach its write.
            QThread::msleep(700);
            theirs.commitTrans();
            return 0;
        });
        other.go();
        ASSERT_EQ(other.heard(), 1);
        EXPECT_EQ(k.save(), "");
        EXPECT_EQ(other.result(), 0);
        EXPECT_EQ(count(k.stored), 1);
    }
}

// A file dossier lets one workstation write at a time: a save that finds another holding the
// write lock past the busy time says so, and has saved nothing.
VELORA_ONLY_ON_FILE(Rules, ASaveThatWaitsTooLongForAnotherWorkstationSaysSoAndSavesNothing);
TEST_F(Rules, ASaveThatWaitsTooLongForAnotherWorkstationSaysSoAndSavesNothing)
{
    testsupport::Workstation holder([](testsupport::Workstation::Side& side) {
        db::Connection mine = own();
        mine.beginTrans();
        mine.execute(QStringLiteral("UPDATE ParametersBoekhouding SET KlantenRefnr = KlantenRefnr"));
        side.tell(1);
        side.waitForGo();
        mine.rollbackTrans();
        return 0;
    });
    holder.go();
    ASSERT_EQ(holder.heard(), 1);
    const parties::Fields f{{"Refnr", "8123"}, {"Naam", "Wachtend"}, {"Status", "1"}};
    try {
        parties::save(c, parties::Kind::Klant, f, 0);
        ADD_FAILURE() << "saved while another workstation held the write lock";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Een andere werkpost is aan het opslaan in dit dossier; er werd "
                                                              "niets opgeslagen. Probeer het straks opnieuw.")))
            << e.description().toStdString();
    }
    holder.go();
    EXPECT_EQ(holder.result(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Klanten WHERE Refnr = 8123")), 0);
}

} // namespace
