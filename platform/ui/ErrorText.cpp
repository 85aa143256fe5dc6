#include "platform/ui/ErrorText.h"

#include "platform/db/Error.h"

namespace ui {

namespace {

constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

// PostgreSQL's SQLSTATE in the layer's source ("PostgreSQL 40P01"), empty for another engine.
QString serverState(const db::Error& e)
{
    const QString source = e.source();
    return source.startsWith(QLatin1String("PostgreSQL ")) ? source.mid(11) : QString();
}

bool fromServer(const db::Error& e)
{
    return e.source() == QLatin1String("PostgreSQL") || e.source().startsWith(QLatin1String("PostgreSQL "));
}

// What the user reads first of a server error; the server's own (English) words follow it.
QString serverSentence(const db::Error& e)
{
    const QString state = serverState(e);
    const QString cls = state.left(2);
    if (state == QLatin1String("42501"))
        return QStringLiteral("De gebruiker van het programma heeft op de server geen recht op deze gegevens; vraag wie de "
                              "server beheert om de rechten.");
    if (state == QLatin1String("42703") || state == QLatin1String("42P01") || state == QLatin1String("42883"))
        return QStringLiteral("Het dossier op de server heeft een oudere indeling dan het programma; kies \"Databasebeheer - "
                              "Update - Update database (SQL)\".");
    if (e.number() == db::err::TextTooLong || state == QLatin1String("22001"))
        return QStringLiteral("Een tekst is te lang voor zijn veld.");
    if (state == QLatin1String("23505"))
        return QStringLiteral("Deze gegevens bestaan al: de database aanvaardt geen tweede rij met dezelfde sleutel.");
    if (state == QLatin1String("23503"))
        return QStringLiteral("De database weigert dit: andere gegevens verwijzen ernaar, of het verwijst naar gegevens die "
                              "niet bestaan.");
    if (state == QLatin1String("23502"))
        return QStringLiteral("Een verplicht veld is leeg.");
    if (cls == QLatin1String("23"))
        return QStringLiteral("De database weigert een waarde die niet aan haar regels voldoet.");
    if (state == QLatin1String("22003"))
        return QStringLiteral("Een getal is te groot voor zijn veld.");
    if (cls == QLatin1String("22"))
        return QStringLiteral("De database weigert een waarde die niet de juiste vorm heeft.");
    if (state == QLatin1String("25P02"))
        return QStringLiteral("Er werd niets opgeslagen: een eerdere fout brak dezelfde transactie al af.");
    if (state == QLatin1String("57014"))
        return QStringLiteral("De server heeft de opdracht afgebroken.");
    if (state.startsWith(QLatin1String("57P")))
        return QStringLiteral("De server wordt afgesloten of start opnieuw op.");
    if (cls == QLatin1String("53"))
        return QStringLiteral("De server heeft te weinig schijfruimte, geheugen of verbindingen.");
    if (e.number() == db::err::LoginFailed || cls == QLatin1String("28"))
        return QStringLiteral("De server weigert de aanmelding.");
    if (e.number() == db::err::NoDatabase || state == QLatin1String("3D000"))
        return QStringLiteral("De database bestaat niet op de server.");
    if (e.number() == db::err::ConnectionFailed || cls == QLatin1String("08"))
        return QStringLiteral("De verbinding met de server is verbroken of kwam niet tot stand.");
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

QString userDescription(const db::Error& e)
{
    // The server took the whole transaction back; its own words name only process numbers.
    if (isConflictError(e))
        return QStringLiteral("Er werd niets opgeslagen: een andere gebruiker wijzigde op hetzelfde moment dezelfde gegevens. "
                              "Probeer het opnieuw.");
    if (isLockError(e))
        return QStringLiteral("De database is in gebruik door een andere gebruiker of een ander programma. (%1)")
            .arg(e.description());
    if (fromServer(e))
        return QStringLiteral("%1 (%2)").arg(serverSentence(e), e.description());
    return e.description();
}

} // namespace ui
