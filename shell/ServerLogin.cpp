/*
 * Checks the server database named by the settings' connection string and turns each state it
 * finds into a message, a repair or an end of the start. The check runs in a loop: states the user
 * can mend here (a refused password, a database without this program's layout) go round again, so
 * that success is always decided by a fresh check; the others return false. Only a ready database
 * leads to true, after its tables' rights, columns and keys were looked at in that order. The
 * helpers build the Dutch texts, and the password helper changes the global strings the next round
 * reads.
 */
#include "shell/ServerLogin.h"

#include "core/Connections.h"
#include "core/DossierDatabase.h"
#include "core/Globals.h"
#include "core/ServerDatabase.h"
#include "core/UserSettings.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorText.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"
#include "schema/upgrade/Upgrade.h"

namespace shell {

namespace {

const QString kTitle = QStringLiteral("Server dossier");
// Counts checks, not prompts: refusals in rounds 1 and 2 each ask for a password, a refusal in
// round 3 ends the start.
constexpr int kLoginRounds = 3;

QString quotedName(const QString& s) { return QStringLiteral("\"") + s + QStringLiteral("\""); }

// The password typed for the server, put in both server strings; false when left empty. The
// user is looked up once the login passed.
bool askPassword()
{
    if (!core::AskServerPassword())
        return false;
    // Must be done before returning true: the next round reads core::g.gstrConnectionSQL again and
    // would otherwise try the refused password once more.
    core::SetConnectionStrings(false);
    return true;
}

// Tables another role loaded: nothing the program does can work, so the start ends here.
void deniedMessage(const QString& cs, const upgrade::ServerLayout& layout)
{
    const QString user = quotedName(core::ServerUserName(cs)), owner = quotedName(layout.owner);
    // The finished phrase goes as one argument into the texts below. The several-argument form of
    // arg() fills all places in one pass, so a "%1" inside a database or host name is left as it
    // is.
    const QString where = QStringLiteral("het dossier %1 op %2").arg(quotedName(core::ServerDatabaseName(cs)), core::ServerHostName(cs));
    // The unquoted names decide the case: when the login itself owns the tables it only lost its
    // rights and can be given them back; otherwise the owner has to hand them over or become the
    // login. The first text names one denied table, so the list may not be empty.
    const QString text =
        layout.owner == core::ServerUserName(cs)
            ? QStringLiteral("Gebruiker %1 is eigenaar van %2, maar heeft er geen rechten meer op (zo op %3).\nGeef ze terug "
                             "(README, \"Server dossiers\", \"Tables of another role\"). Het programma stopt.")
                  .arg(user, where, quotedName(layout.denied.first()))
            : QStringLiteral("De tabellen van %1 zijn van gebruiker %2; gebruiker %3 van het programma mag ze niet lezen of "
                             "wijzigen.\nLaat %2 ze aan %3 overdragen (README, \"Server dossiers\", \"Tables of another "
                             "role\"), of zet %2 als User ID in de instelling ConnectionSQL. Het programma stopt.")
                  .arg(where, owner, user);
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Critical, kTitle);
}

// "Klanten.Refnr en Dagboeken.Code"; of many the first few and how many more.
QString shortList(const QStringList& names)
{
    constexpr int kNamed = 5;
    // Seven names give the first five and "en 2 andere".
    if (names.size() > kNamed)
        return names.mid(0, kNamed).join(QStringLiteral(", ")) + QStringLiteral(" en %1 andere").arg(names.size() - kNamed);
    if (names.size() == 1)
        return names.first();
    // Three names give "A, B en C". At least one name is needed, as last() may not be called on an
    // empty list; the callers test for that.
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" en ") + names.last();
}

// The keys and relations the update still has to make, and where it is: the dossier works on
// meanwhile.
void unsettledMessage(const QString& cs, const upgrade::ServerLayout& layout)
{
    // Filled side by side: the counts for the first sentence, the names for the second. The caller
    // makes sure that at least one of the two lists has entries.
    QStringList what, named;
    if (!layout.keys.isEmpty()) {
        const bool one = layout.keys.size() == 1;
        what << (one ? QStringLiteral("1 unieke sleutel") : QStringLiteral("%1 unieke sleutels").arg(layout.keys.size()));
        named << (one ? QStringLiteral("de unieke sleutel op %1") : QStringLiteral("de unieke sleutels op %1")).arg(shortList(layout.keys));
    }
    if (!layout.relations.isEmpty()) {
        const bool one = layout.relations.size() == 1;
        what << (one ? QStringLiteral("1 relatie") : QStringLiteral("%1 relaties").arg(layout.relations.size()));
        named << (one ? QStringLiteral("de relatie van %1") : QStringLiteral("de relaties van %1")).arg(shortList(layout.relations));
    }
    // Two keys and one relation read "2 unieke sleutels en 1 relatie". The named parts are joined
    // with "; " because each may already hold commas and "en".
    ui::msgBox(QStringLiteral("Het dossier %1 op %2 mist nog %3 van deze programmaversie: %4. Het dossier werkt verder zoals "
                              "voorheen, maar de database bewaakt die regels pas als ze er zijn. Kies \"Databasebeheer - Update - "
                              "Update database (SQL)\": de update maakt ze, of zegt welke rijen ze nog tegenhouden.")
                   .arg(quotedName(core::ServerDatabaseName(cs)), core::ServerHostName(cs), what.join(QStringLiteral(" en ")),
                        named.join(QStringLiteral("; "))),
               ui::Buttons::OK, ui::Icon::Information, kTitle);
}

} // namespace

bool ServerLogin(bool* olderLayout)
{
    // Each case must return or continue: a state that leaves the switch without either is simply
    // checked again, with no limit on the rounds.
    for (int round = 1;; ++round) {
        // Read anew each round, since askPassword() may have replaced it.
        const QString cs = core::g.gstrConnectionSQL;
        const QString db = core::ServerDatabaseName(cs), host = core::ServerHostName(cs);
        const core::ServerCheck check = core::CheckServerDatabase(cs);
        switch (check.state) {
        case core::ServerState::Ready: {
            upgrade::ServerLayout layout;
            {
                // The inner block destroys this connection before a message box waits for the
                // user.
                db::Connection c(cs);
                layout = upgrade::CheckServerLayout(c);
            }
            // Comes first because it ends the start; the older layout and the missing keys below
            // only warn.
            if (!layout.denied.isEmpty()) {
                deniedMessage(cs, layout);
                return false;
            }
            if (!layout.missing.isEmpty()) {
                ui::msgBox(QStringLiteral("Het dossier %1 op %2 heeft de indeling van een oudere programmaversie (zo ontbreekt %3): "
                                          "kies \"Databasebeheer - Update - Update database (SQL)\" en start het programma "
                                          "daarna opnieuw.")
                               .arg(quotedName(db), host, layout.missing.first()),
                           ui::Buttons::OK, ui::Icon::Exclamation, kTitle);
                // Only ever set to true, so the caller has to start it at false; null is accepted
                // when the caller doesn't need to know.
                if (olderLayout)
                    *olderLayout = true;
            } else if (!layout.keys.isEmpty() || !layout.relations.isEmpty()) {
                unsettledMessage(cs, layout);
            }
            // The settings' look-up found no one when the login or the tables were missing then.
            if (core::g.glngGebruikersID == 0) {
                const db::Value id = core::GetGebruikersID();
                // A null or empty answer stays 0, the value that means no user was found.
                core::g.glngGebruikersID = id.isNullOrEmpty() ? 0 : qint32(id.toLong());
            }
            return true;
        }
        case core::ServerState::LoginRefused:
            // Tested before asking, so no password is requested that would not be tried.
            if (round >= kLoginRounds) {
                ui::msgBox(QStringLiteral("De server %1 weigert de aanmelding van gebruiker %2 opnieuw.\n"
                                          "Het programma stopt; vraag het juiste wachtwoord aan wie de server beheert.")
                               .arg(host, quotedName(core::ServerUserName(cs))),
                           ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Login SQL"));
                return false;
            }
            ui::msgBox(QStringLiteral("De server %1 weigert de aanmelding van gebruiker %2: het wachtwoord ontbreekt of "
                                      "is niet juist.\nGeef het wachtwoord opnieuw in.")
                           .arg(host, quotedName(core::ServerUserName(cs))),
                       ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Login SQL"));
            if (!askPassword())
                return false;
            continue;
        case core::ServerState::NoDatabase:
            ui::msgBox(QStringLiteral("Op de server %1 bestaat geen database %2.\nMaak ze aan (README, \"Server dossiers\") "
                                      "of verbeter 'Initial Catalog' in de instelling ConnectionSQL.")
                           .arg(host, quotedName(db)),
                       ui::Buttons::OK, ui::Icon::Critical, kTitle);
            return false;
        // Both states get the same offer. Refusing it ends the start; accepting it goes round
        // again, and the new layout passes the same checks as an existing one. That round counts
        // towards kLoginRounds too.
        case core::ServerState::Foreign:
        case core::ServerState::Empty:
            try {
                db::Connection c(cs);
                if (!upgrade::OfferServerLayout(c))
                    return false;
            } catch (const std::exception& e) {
                // A failure to connect or to make the layout is shown and ends the start here,
                // instead of reaching the caller as an exception.
                ui::showError(QStringLiteral("ServerLogin"), e);
                return false;
            }
            continue;
        case core::ServerState::Certificate:
            ui::msgBox(QStringLiteral("De verbinding met de server %1 werd niet gemaakt. %2\n\n%3")
                           .arg(host, ui::certificateProblem(check.source), check.detail),
                       ui::Buttons::OK, ui::Icon::Critical, kTitle);
            return false;
        case core::ServerState::Unreachable:
            ui::msgBox(QStringLiteral("De server is niet bereikbaar:\n%1\n\nControleer 'Data Source' en 'Port' in de "
                                      "instelling ConnectionSQL.")
                           .arg(check.detail),
                       ui::Buttons::OK, ui::Icon::Critical, kTitle);
            return false;
        }
    }
}

} // namespace shell
