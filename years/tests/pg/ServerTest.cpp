// The year routines, the years window's logic and the opening balance on a server dossier.
#include "core/Balances.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "years/Boekjaar.h"
#include "years/Boekjaren.h"
#include "years/Boekmaanden.h"

#include <gtest/gtest.h>

namespace {

// On fresh program-wide state; the state is reset again after.
class ServerDossier : public testsupport::ServerDossier {
public:
    // The base class sets up the dossier first. The reset has to come before activate(), which
    // points the program-wide state at this dossier; the other way round would wipe that out.
    explicit ServerDossier(const QString& name) : testsupport::ServerDossier(name, false)
    {
        core::resetGlobals();
        activate();
    }
    // Runs before the base destructor, so the state is reset while the dossier object still
    // exists.
    ~ServerDossier() override { core::resetGlobals(); }
};

// Input for one year, with both months given as their first day. An id of 0 means a new year;
// passing an existing BoekjarenID makes saving change that year instead.
years::BoekjaarInvoer jaarInvoer(const QString& jaar, const QDate& start, const QDate& eind, qint32 id = 0)
{
    years::BoekjaarInvoer j;
    j.BoekjarenID = id;
    j.Boekjaar = jaar;
    j.StartBoekmaand = start;
    j.EindBoekmaand = eind;
    j.Startnr_Verkoopfacturen = QStringLiteral("1");
    j.Startnr_Inkoopfacturen = QStringLiteral("1");
    return j;
}

} // namespace

TEST(ServerJaren, YearsMonthsCurrentYearAndBlocking)
{
    ServerDossier d(QStringLiteral("years_server"));
    db::Connection c = d.connect();
    const qint32 j2024 = years::OpslaanBoekjaar(c, jaarInvoer("2024", QDate(2024, 1, 1), QDate(2024, 12, 1)));
    years::OpslaanBoekjaar(c, jaarInvoer("2025", QDate(2025, 1, 1), QDate(2025, 12, 1)));
    // Number 2026 is free, but November and December 2025 are taken, so the overlap is the only
    // complaint. The next check is the reverse: free months with a number already in use.
    EXPECT_EQ(years::ControleerBoekjaar(c, jaarInvoer("2026", QDate(2025, 11, 1), QDate(2026, 10, 1))),
              QStringList{QStringLiteral("De periode overlapt met boekjaar 2025")});
    EXPECT_EQ(years::ControleerBoekjaar(c, jaarInvoer("2025", QDate(2026, 1, 1), QDate(2026, 12, 1))),
              QStringList{QStringLiteral("Boekjaar 2025 bestaat reeds")});

    struct Case {
        QDate datum;
        int jaar;
        QDate maand;
    };
    // A date inside a year gives that year and its own month. March 2027 lies after the last year
    // and falls back to December 2025, and a date before the first year gives 0, for which no
    // default month is requested.
    for (const Case& k : {Case{QDate(2024, 6, 15), 2024, QDate(2024, 6, 1)}, Case{QDate(2027, 3, 10), 2025, QDate(2025, 12, 1)},
                          Case{QDate(2023, 1, 1), 0, QDate()}}) {
        core::g.gdteDatum = k.datum;
        years::SetHuidigBoekjaar(0);
        EXPECT_EQ(core::g.gintBoekjaar, k.jaar);
        if (k.jaar) {
            qint32 id = 0;
            EXPECT_EQ(years::SetDefaultBoekmaand(id), k.maand);
            EXPECT_NE(id, 0);
        }
    }

    // The result is the number of months blocked: January, February and March 2024.
    EXPECT_EQ(years::BlokkeerTotEnMet(c, QDate(2024, 3, 1)), 3);
    // Narrowing 2024 keeps the blocked February and March.
    years::OpslaanBoekjaar(c, jaarInvoer("2024", QDate(2024, 2, 1), QDate(2024, 12, 1), j2024));
    db::Recordset rs = c.query(QStringLiteral("SELECT Boekmaand, Afgesloten FROM Boekmaanden WHERE BoekjarenID = ? ORDER BY Boekmaand"),
                               {j2024});
    // January drops out although it was blocked, leaving February to December. Sorted by month,
    // the first three rows are February and March, still blocked, and April, open.
    ASSERT_EQ(rs.recordCount(), 11);
    EXPECT_EQ(rs.value(0).toDate(), QDate(2024, 2, 1));
    EXPECT_TRUE(rs.value(1).toBool());
    rs.moveNext();
    EXPECT_TRUE(rs.value(1).toBool());
    rs.moveNext();
    EXPECT_FALSE(rs.value(1).toBool());

    core::g.gdteDatum = QDate(2024, 5, 1);
    // The loop above ended without a current year, so 2024 must be chosen again before
    // ActiveBoekmaand can judge its months.
    years::SetHuidigBoekjaar(0);
    qint32 id = 0;
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::OK, QStringLiteral("Deze boekingsmaand is reeds afgesloten"));
        EXPECT_FALSE(years::ActiveBoekmaand(QDate(2024, 2, 1), id, true));
    }
    // A blocked month still belongs to its year, and that year kept its BoekjarenID when it was
    // narrowed.
    EXPECT_EQ(years::Tot_welk_boekjaar_behoort_Maand(QDate(2024, 2, 1)), j2024);
}
