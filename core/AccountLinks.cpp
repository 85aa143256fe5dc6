#include "core/Accounts.h"

#include "platform/db/Connection.h"

namespace core {

void UpdateKlassenGroepenSubgroepen(db::Connection& cnn)
{
    // The file engine's update over a right join has no SQLite form; the correlated
    // sub-query has the same effect (Null where no code row exists) on both engines.
    // Two rows may carry one number: the one with the lowest key holds the accounts, so the
    // server (which refuses a sub-query of two rows) links as the file engine does.
    struct Level {
        const char* link;
        const char* table;
        const char* code;
        int length;
    };
    const Level levels[] = {{"RekeningKlassenID", "RekeningKlassen", "Klasse", 1},
                            {"RekeningGroepenID", "RekeningGroepen", "Groep", 2},
                            {"RekeningSubgroepenID", "RekeningSubgroepen", "Subgroep", 3}};
    // A savepoint inside the caller's transaction, a transaction of its own otherwise.
    db::Transaction t(cnn);
    for (const Level& l : levels) {
        const QString link = QString::fromLatin1(l.link), table = QString::fromLatin1(l.table),
                      code = QString::fromLatin1(l.code);
        cnn.execute(QStringLiteral("UPDATE Rekeningen SET %1 = (SELECT MIN(%2.%1) FROM %2 WHERE %2.%3 = "
                                   "substr(Rekeningen.Rekeningnr, 1, %4))")
                        .arg(link, table, code)
                        .arg(l.length));
    }
    t.commit();
}

} // namespace core
