/*
 * Widens the columns that hold a dossier's passwords, then has HashStoredPaswoorden convert what
 * is stored. ChangePasswords does the widening first, and reads the stored version before the new
 * one is written over it, because that number decides how the old values are read. File and server
 * dossiers part ways in both stages; the version is stamped only on the server.
 */
#include "schema/upgrade/Passwords.h"

#include "core/Globals.h"
#include "dossiers/Passwords.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "schema/upgrade/StepRun.h"

namespace upgrade {

using namespace schema;

namespace {

const QStringList& passwordColumns()
{
    static const QStringList k{QStringLiteral("PaswoordA"), QStringLiteral("PaswoordB"), QStringLiteral("PaswoordC"),
                               QStringLiteral("PaswoordD")};
    return k;
}

// On the server the width is held by a CHECK constraint, so that is what changes there; a file
// dossier has its columns redefined by align.
void widenPasswordColumns(StepRun& s)
{
    const Table* dossier = s.m.table(QStringLiteral("Dossier"));
    if (s.fileDossier()) {
        s.align(dossier->name, passwordColumns());
        return;
    }
    s.fault(QStringLiteral("widen"));
    db::Transaction tx(s.c);
    for (const QString& col : passwordColumns()) {
        const int width = dossier->column(col)->width;
        // The width's check is found by its text; the server may have named it otherwise.
        const QString mine = QStringLiteral("char_length((%1)::text)").arg(col.toLower());
        // Must match what pg_get_constraintdef prints, letter for letter: a width of 60 on
        // PaswoordA gives CHECK ((char_length((paswoorda)::text) <= 60)).
        const QString want = QStringLiteral("CHECK ((%1 <= %2))").arg(mine).arg(width);
        const auto checks = s.c.query(QStringLiteral("SELECT conname, pg_get_constraintdef(oid) FROM pg_constraint WHERE "
                                                     "conrelid = 'dossier'::regclass AND contype = 'c'")).getRows();
        bool present = false;
        QStringList others;
        for (const auto& r : checks) {
            if (r[1].toString() == want)
                present = true;
            else if (r[1].toString().contains(mine))
                others << r[0].toString();
        }
        // A rerun finds the wanted limit and leaves the column alone.
        if (present)
            continue;
        for (const QString& name : others)
            s.c.execute(QStringLiteral("ALTER TABLE Dossier DROP CONSTRAINT \"%1\"").arg(name));
        s.c.execute(QStringLiteral("ALTER TABLE Dossier ADD CHECK (char_length(%1) <= %2)").arg(col).arg(width));
    }
    tx.commit();
}

} // namespace

void ChangePasswords(StepRun& s)
{
    widenPasswordColumns(s);
    // The row with the lowest DossierID speaks for the whole dossier, here and in the stamp below.
    // Null or 799 makes coded false; 800 makes it true.
    const db::Value version =
        s.c.scalar(QStringLiteral("SELECT Versienummer FROM Dossier WHERE DossierID = (SELECT MIN(DossierID) FROM Dossier)"));
    if (!s.fileDossier()) {
        // From 800 on a server dossier stored the three-digit coding.
        const bool coded = !version.isNullOrEmpty() && version.toLong() >= 800;
        s.fault(QStringLiteral("data"));
        db::Transaction tx(s.c);
        dossiers::HashStoredPaswoorden(s.c, coded);
        s.c.execute(QStringLiteral("UPDATE Dossier SET Versienummer = ? WHERE DossierID = (SELECT MIN(DossierID) FROM Dossier)"),
                        {core::g.glngVersienummer});
        tx.commit();
        return;
    }
    // A file dossier keeps typed passwords: any left in the clear are hashed as they stand.
    s.fault(QStringLiteral("data"));
    db::Transaction tx(s.c);
    dossiers::HashStoredPaswoorden(s.c, false);
    tx.commit();
}

} // namespace upgrade
