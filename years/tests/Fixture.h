#pragma once
// A file dossier made from the template, the program-wide state pointed at it, and the years
// and months a test needs.
#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Refusal.h"

#include <QDate>
#include <QVector>
#include <gtest/gtest.h>

namespace yeartest {

// On fresh program-wide state, with a working date in June 2024; the state is reset again after.
// A file dossier, or a server one in the server run.
class YearDossier : public testsupport::EngineDossier {
public:
    YearDossier() : testsupport::EngineDossier(false)
    {
        core::resetGlobals();
        activate();
        core::g.gdteDatum = QDate(2024, 6, 15);
    }
    ~YearDossier() override { core::resetGlobals(); }
};

// A year of consecutive months from `start` to `end` (first days); returns its BoekjarenID.
inline qint64 addYear(db::Connection& c, int number, const QDate& start, const QDate& end, bool closed = false)
{
    const qint64 id = c.insertReturningKey(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten, Startnr_Verkoopfacturen, Startnr_Inkoopfacturen, "
                             "Actueelnr_Verkoopfacturen, Actueelnr_Inkoopfacturen) VALUES (?, ?, 1, 1, 1, 1)"),
              {number, closed ? core::g.gintTrue : 0});
    for (QDate m = start; m <= end; m = m.addMonths(1))
        c.execute(QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                  {id, db::Value(m)});
    return id;
}

inline qint64 monthId(db::Connection& c, const QDate& m)
{
    return c.scalar(QStringLiteral("SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand = ?"), {db::Value(m)}).toLong();
}

// A trigger "weiger" that refuses a row of `event` ("UPDATE ON Boekjaren") for which `when`
// holds, with the message "geweigerd"; dropRefusal takes it away again.
inline void refuseWhen(db::Connection& c, const QString& event, const QString& when)
{
    testsupport::refuseRows(c, QStringLiteral("weiger"), event, when);
}

inline void dropRefusal(db::Connection& c, const QString& table) { testsupport::allowRows(c, QStringLiteral("weiger"), table); }

} // namespace yeartest
