/*
 * Sorts a data-layer error by the engine and code in its source text and chooses the words a user
 * sees. Source texts such as "PostgreSQL 40P01" or "SQLite 517" are taken apart by prefix; the
 * PostgreSQL state feeds the yes/no tests and a table of Dutch sentences. userDescription() ties
 * these together: it tries the special cases first, then the table, and leaves errors from other
 * engines in their own words. Nothing here keeps state between calls.
 */
#include "platform/ui/ErrorText.h"

#include "platform/db/Error.h"

namespace ui {

namespace {

// SQLite's primary result codes; an extended code carries one of them in its low byte, which
// isLockError() isolates.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

// PostgreSQL's SQLSTATE in the layer's source ("PostgreSQL 40P01"), empty for another engine.
QString serverState(const db::Error& e)
{
    // The prefix with its space is 11 characters: "PostgreSQL 23503 klanten" gives "23503". A bare
    // "PostgreSQL" gives an empty state, so the table can match such an error only by its number.
    const QString source = e.source();
    // The state, without the relation's name a refused reference carries after it.
    return source.startsWith(QLatin1String("PostgreSQL ")) ? source.mid(11).section(QLatin1Char(' '), 0, 0) : QString();
}

constexpr const char* kOlderLayout = "Het dossier op de server heeft een oudere indeling dan het programma; kies "
                                     "\"Databasebeheer - Update - Update database (SQL)\".";

// Accepts the bare engine name too, which serverState() can't tell from another engine.
bool fromServer(const db::Error& e)
{
    return e.source() == QLatin1String("PostgreSQL") || e.source().startsWith(QLatin1String("PostgreSQL "));
}

// What the user reads first of a server error; the server's own (English) words follow it.
// The first entry whose SQLSTATE (or, ending in "*", its class) or layer number matches.
struct Sentence {
    const char* state;
    int number;                     // the layer's own number, 0: none
    const char* text;
};
// Order matters, since the search stops at the first match: exact states stand before their class,
// or "23*" would take 23505 and its own sentence would not show. A number counts as well as a
// state, so a login failure without a state still finds the "28*" row.
const Sentence kSentences[] = {
    {"42501", 0, "De gebruiker van het programma heeft op de server geen recht op deze gegevens; vraag wie de server "
                 "beheert om de rechten."},
    {"42703", 0, kOlderLayout},
    {"42P01", 0, kOlderLayout},
    {"42883", 0, kOlderLayout},
    {"22001", db::err::TextTooLong, "Een tekst is te lang voor zijn veld."},
    {"23505", 0, "Deze gegevens bestaan al: de database aanvaardt geen tweede rij met dezelfde sleutel."},
    {"23503", 0, "De database weigert dit: andere gegevens verwijzen ernaar, of het verwijst naar gegevens die niet "
                 "bestaan."},
    {"23502", 0, "Een verplicht veld is leeg."},
    {"23*", 0, "De database weigert een waarde die niet aan haar regels voldoet."},
    {"22003", 0, "Een getal is te groot voor zijn veld."},
    {"22*", 0, "De database weigert een waarde die niet de juiste vorm heeft."},
    {"25P02", 0, "Er werd niets opgeslagen: een eerdere fout brak dezelfde transactie al af."},
    {"57014", 0, "De server heeft de opdracht afgebroken."},
    {"57P*", 0, "De server wordt afgesloten of start opnieuw op."},
    {"53*", 0, "De server heeft te weinig schijfruimte, geheugen of verbindingen."},
    {"28*", db::err::LoginFailed, "De server weigert de aanmelding."},
    {"3D000", db::err::NoDatabase, "De database bestaat niet op de server."},
    {db::kLostInTransaction, 0, "De verbinding met de server ging verloren: er werd niets opgeslagen. Opnieuw opslaan is veilig "
                                "zodra de server weer bereikbaar is."},
    {db::kLostInCommit, 0, "De verbinding met de server ging verloren terwijl de gegevens werden vastgelegd: misschien zijn ze "
                           "bewaard, misschien niet. Kijk na of ze er staan voor u opnieuw opslaat."},
    {"08*", db::err::ConnectionFailed, "De verbinding met de server is verbroken of kwam niet tot stand."},
};

QString serverSentence(const db::Error& e)
{
    const QString state = serverState(e);
    for (const Sentence& s : kSentences) {
        const QLatin1String want(s.state);
        // chopped(1) drops the star, so "23*" matches 23514 by its first two characters; without a
        // star the whole state must be equal.
        const bool byState = want.endsWith(QLatin1Char('*')) ? state.startsWith(want.chopped(1)) : state == want;
        if (byState || (s.number != 0 && e.number() == s.number))
            return QString::fromUtf8(s.text);
    }
    // States the table lacks, such as XX000, end here unless their number matched a row.
    return QStringLiteral("De server meldt een fout.");
}

} // namespace

bool isConflictError(const db::Error& e)
{
    const QString state = serverState(e);
    return state == QLatin1String("40001") || state == QLatin1String("40P01");
}

bool isLockError(const db::Error& e)
{
    // The layer names the engine and its own code in the source: "SQLite 517", "PostgreSQL 55P03".
    const QString source = e.source();
    if (source.startsWith(QLatin1String("SQLite "))) {
        // 517 is 2 * 256 + 5, so its low byte is 5, busy; 262 gives 6, locked. Text that is no
        // whole number clears `ok` and counts as no lock.
        bool ok = false;
        const int code = source.mid(7).toInt(&ok);
        return ok && ((code & 0xff) == kSqliteBusy || (code & 0xff) == kSqliteLocked);
    }
    const QString state = serverState(e);
    return state == QLatin1String("55P03") || state == QLatin1String("55006");
}

bool isLayoutError(const db::Error& e)
{
    const QString state = serverState(e);
    return state == QLatin1String("42703") || state == QLatin1String("42P01") || state == QLatin1String("42883");
}

QString certificateProblem(const QString& source)
{
    // Unlike serverState(), this compares everything after the prefix, without cutting at a space.
    const QString state = source.startsWith(QLatin1String("PostgreSQL ")) ? source.mid(11) : QString();
    if (state == QLatin1String(db::kCertificateOtherHost))
        return QStringLiteral("Het certificaat van de server is gemaakt voor een andere servernaam dan 'Data Source': geef als "
                              "'Data Source' in de instelling ConnectionSQL de naam die in het certificaat staat.");
    if (state == QLatin1String(db::kCertificateExpired))
        return QStringLiteral("Het certificaat van de server is verlopen: wie de server beheert, moet het op de server vernieuwen.");
    if (state == QLatin1String(db::kCertificateNotYetValid))
        return QStringLiteral("Het certificaat van de server is nog niet geldig: kijk de datum en het uur van deze werkpost en van de "
                              "server na.");
    if (state == QLatin1String(db::kCertificateMissing))
        return QStringLiteral("Het certificaat van de server ontbreekt op deze werkpost: plaats het als ~/.postgresql/root.crt, "
                              "of kies een andere 'SSLMODE' in de instelling ConnectionSQL.");
    // The answer for a source that matched none of the kinds above.
    return QStringLiteral("Het certificaat van de server wordt niet vertrouwd: het certificaat op deze werkpost "
                          "(~/.postgresql/root.crt) is niet dat van de server. Plaats het juiste, of kies een andere 'SSLMODE' "
                          "in de instelling ConnectionSQL.");
}

// The first case that fits wins: conflict, lock, refused reference and certificate must come
// before the general server branch, which would otherwise give them a table sentence or the
// fallback.
QString userDescription(const db::Error& e)
{
    // The server took the whole transaction back; its own words name only process numbers.
    if (isConflictError(e))
        return QStringLiteral("Er werd niets opgeslagen: een andere gebruiker wijzigde op hetzelfde moment dezelfde gegevens. "
                              "Probeer het opnieuw.");
    // A file dossier's layer says in Dutch itself that another workstation is saving.
    if (isLockError(e) && fromServer(e))
        return QStringLiteral("De database is in gebruik door een andere gebruiker of een ander programma. (%1)")
            .arg(e.description());
    // A relation's refusal is said in the rule's own words by the layer already.
    if (serverState(e) == QLatin1String("23503"))
        return e.description();
    // No table row names this number, so the sentence comes from the source instead. Both texts go
    // into one arg() call, so a "%1" or "%2" inside the server's words stays as it is.
    if (fromServer(e) && e.number() == db::err::Certificate)
        return QStringLiteral("%1 (%2)").arg(certificateProblem(e.source()), e.description());
    if (fromServer(e))
        return QStringLiteral("%1 (%2)").arg(serverSentence(e), e.description());
    return e.description();
}

} // namespace ui
