#pragma once
// A file dossier made from the template, the program-wide state pointed at it, and the years
// and months a test needs.
#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <QFile>
#include <QVector>
#include <gtest/gtest.h>

namespace yeartest {

class FileDossier {
public:
    FileDossier()
    {
        core::resetGlobals();
        const QString file = folder_.file(QStringLiteral("Velora.mdb"));
        if (!QFile::copy(testsupport::templatePath(), file))
            throw db::Error(db::err::Generic, QStringLiteral("no template at ") + testsupport::templatePath());
        QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
        core::g.gstrPath = folder_.path();
        core::g.gstrExtension2 = QStringLiteral("mdb");
        core::SetConnectionStrings();
        core::g.gdteDatum = QDate(2024, 6, 15);
    }
    ~FileDossier() { core::resetGlobals(); }
    db::Connection connect() const { return db::Connection(core::g.gstrConnection); }

private:
    testsupport::TempFolder folder_;
};

// A year of consecutive months from `start` to `end` (first days); returns its BoekjarenID.
inline qint64 addYear(db::Connection& c, int number, const QDate& start, const QDate& end, bool closed = false)
{
    c.execute(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten, Startnr_Verkoopfacturen, Startnr_Inkoopfacturen, "
                             "Actueelnr_Verkoopfacturen, Actueelnr_Inkoopfacturen) VALUES (?, ?, 1, 1, 1, 1)"),
              {number, closed ? core::g.gintTrue : 0});
    const qint64 id = c.lastInsertId();
    for (QDate m = start; m <= end; m = m.addMonths(1))
        c.execute(QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                  {id, db::Value(m)});
    return id;
}

inline qint64 monthId(db::Connection& c, const QDate& m)
{
    return c.scalar(QStringLiteral("SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand = ?"), {db::Value(m)}).toLong();
}

} // namespace yeartest
