#include "dossiers/Passwords.h"

#include "core/Connections.h"
#include "core/FrmPaswoord.h"
#include "core/Globals.h"
#include "core/ServerDatabase.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <sodium.h>

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <mutex>
#include <optional>

namespace dossiers {

namespace {

void ensureSodium()
{
    static std::once_flag once;
    static int rc = 0;
    std::call_once(once, [] { rc = sodium_init(); });
    if (rc < 0)
        throw db::Error(db::err::Generic, QStringLiteral("libsodium kon niet starten"));
}

// Only these columns hold passwords; the name is spliced into SQL, so it must be one of them.
const QStringList& paswoordKolommen()
{
    static const QStringList k{QStringLiteral("PaswoordA"), QStringLiteral("PaswoordB"),
                               QStringLiteral("PaswoordC"), QStringLiteral("PaswoordD"),
                               QStringLiteral("PaswoordArtikels"), QStringLiteral("PaswoordFacturatie")};
    return k;
}

QString checkedKolom(const QString& column)
{
    for (const QString& k : paswoordKolommen())
        if (k.compare(column, Qt::CaseInsensitive) == 0)
            return k;
    throw db::Error(db::err::ItemNotFound, QStringLiteral("Geen paswoordkolom: ") + column);
}

bool lichteKosten = false;

const QString kEersteRij = QStringLiteral("DossierID = (SELECT MIN(DossierID) FROM Dossier)");

bool sameText(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return x.size() == y.size() && sodium_memcmp(x.constData(), y.constData(), size_t(x.size())) == 0;
}

// A server dossier's coded value must decode before anyone is asked for it.
void checkDecodes(const QString& stored, bool legacyCoded)
{
    if (legacyCoded && !stored.isEmpty() && !IsPaswoordHash(stored))
        DecodeLegacyPaswoord(stored);
}

struct GateResult {
    bool passed = false;
    int matched = -1;                         // index of the stored value that matched
    QString entry;
};

// ---- Guessing ---------------------------------------------------------------------------

std::function<qint64()> klok;                 // tests: the workstation's time in ms

const QString kPogingen = QStringLiteral("Paswoordpogingen");

struct Missers {
    int aantal = 0;                           // misses in a row
    qint64 laatste = 0;                       // time of the last one, ms
};

// The misses of a dossier whose layout has no table for them yet, for this run only, by the
// database's identity (never its password) and the gate.
QHash<QString, Missers>& vanDezeRun()
{
    static QHash<QString, Missers> m;
    return m;
}

QString runSleutel(const QString& connection, const QString& poort)
{
    try {
        const db::ConnectionString cs = db::ConnectionString::parse(connection);
        QString bron = cs.value(QStringLiteral("Data Source"));
        if (cs.provider == db::Provider::SQLite) {
            const QFileInfo fi(bron);
            if (fi.exists())
                bron = fi.canonicalFilePath();
        }
        return bron + QLatin1Char('|') + cs.value(QStringLiteral("Port")) + QLatin1Char('|')
            + cs.value(QStringLiteral("Initial Catalog")) + QLatin1Char('|') + poort;
    } catch (const db::Error&) {
        return connection.section(QLatin1Char(';'), 0, 1) + QLatin1Char('|') + poort;
    }
}

// A dossier whose layout is past the step that made the table for the count: there a missing
// table was removed, and the count cannot be kept. (The side-file column of the held numbers
// came with a later step.)
bool lagenNaPogingen(db::Connection& c)
{
    if (!core::HasTable(c, QStringLiteral("GehoudenNummers")))
        return false;
    return c.query(QStringLiteral("SELECT * FROM GehoudenNummers WHERE 1 = 0")).fieldIndex(QStringLiteral("Plek")) >= 0;
}

db::Error nietTeTellen(const QString& waarom)
{
    return db::Error(db::err::Generic, waarom);
}

// The counts of a dossier's passwords, one per password: a gate that takes either of two
// passwords counts a miss against both, and the one that matched clears its own only.
// LaatsteMisser is the time of the miss that ended the last round: the wait runs from there.
class Telling {
public:
    explicit Telling(const QString& connection)
        : c_(core::OpenConnection(connection)), bewaard_(core::HasTable(c_, kPogingen)), connection_(connection)
    {
        if (!bewaard_ && lagenNaPogingen(c_))
            throw nietTeTellen(QStringLiteral("De tabel Paswoordpogingen ontbreekt in dit dossier"));
    }

    // The dossier's clock: on a server the server's, so no workstation can move it. A count for
    // the run only is timed by the workstation's.
    qint64 nu()
    {
        if (bewaard_ && c_.provider() == db::Provider::PostgreSQL)
            return c_.scalar(QStringLiteral("SELECT CAST(EXTRACT(EPOCH FROM clock_timestamp()) * 1000 AS bigint)")).toLong();
        return klok ? klok() : QDateTime::currentMSecsSinceEpoch();
    }

    Missers lees(const QString& kolom)
    {
        if (!bewaard_)
            return vanDezeRun().value(run(kolom));
        Missers m;
        db::Recordset rs = c_.query(QStringLiteral("SELECT Missers, LaatsteMisser FROM Paswoordpogingen WHERE Paswoorden = ?"),
                                    {kolom});
        if (!rs.eof()) {
            m.aantal = std::max(0, int(rs.value(0).toLong()));
            m.laatste = qint64(rs.value(1).toDouble());
        }
        return m;
    }

    // Under the lock every try takes: what a try must wait now, and when none is due, the
    // try's miss counted against every one of `kolommen` (their counts before it in `was`).
    // Throws db::Error when the miss cannot be kept, read back to be sure it was.
    qint64 poog(const QStringList& kolommen, qint64& t, QVector<Missers>& was, bool wachtTelt = true)
    {
        was.clear();
        std::optional<db::Transaction> tr;
        if (bewaard_) {
            tr.emplace(c_);
            if (c_.provider() == db::Provider::PostgreSQL)
                c_.execute(QStringLiteral("LOCK TABLE Paswoordpogingen IN SHARE ROW EXCLUSIVE MODE"));
        }
        t = nu();
        qint64 wacht = 0;
        for (const QString& k : kolommen) {
            was << lees(k);
            wacht = std::max(wacht, wachtNa(was.last(), t));
        }
        if (wacht > 0 && wachtTelt)
            return wacht;
        if (!bewaard_) {
            for (const QString& k : kolommen) {
                Missers& m = vanDezeRun()[run(k)];
                if (m.aantal == 0 || (m.aantal + 1) / 3 > m.aantal / 3)
                    m.laatste = t;
                ++m.aantal;
            }
            return 0;
        }
        for (int i = 0; i < kolommen.size(); ++i) {
            const QString& k = kolommen[i];
            if (was[i].aantal == 0) {
                c_.execute(QStringLiteral("DELETE FROM Paswoordpogingen WHERE Paswoorden = ?"), {k});
                c_.execute(QStringLiteral("INSERT INTO Paswoordpogingen (Paswoorden, Missers, LaatsteMisser) VALUES (?, 1, ?)"),
                           {k, double(t)});
            } else {
                c_.execute(QStringLiteral("UPDATE Paswoordpogingen SET LaatsteMisser = CASE WHEN (Missers + 1) / 3 > Missers / 3 "
                                          "THEN ? ELSE LaatsteMisser END, Missers = Missers + 1 WHERE Paswoorden = ?"),
                           {double(t), k});
            }
            // A write the dossier dropped (a trigger, a rule) leaves the count where it was.
            if (lees(k).aantal != was[i].aantal + 1)
                throw nietTeTellen(QStringLiteral("De misser blijft niet bewaard in de tabel Paswoordpogingen"));
        }
        tr->commit();
        return 0;
    }

    // Takes back the miss poog() added at `t` for a try that proved another password; `was`
    // is the count before it.
    void terug(const QString& kolom, qint64 t, const Missers& was)
    {
        if (!bewaard_) {
            Missers& m = vanDezeRun()[run(kolom)];
            m.aantal = std::max(0, m.aantal - 1);
            if (m.laatste == t)
                m.laatste = was.laatste;
            if (m.aantal == 0)
                vanDezeRun().remove(run(kolom));
            return;
        }
        c_.execute(QStringLiteral("UPDATE Paswoordpogingen SET Missers = CASE WHEN Missers > 0 THEN Missers - 1 ELSE 0 END, "
                                  "LaatsteMisser = CASE WHEN LaatsteMisser = ? THEN ? ELSE LaatsteMisser END WHERE Paswoorden = ?"),
                   {double(t), double(was.laatste), kolom});
        c_.execute(QStringLiteral("DELETE FROM Paswoordpogingen WHERE Paswoorden = ? AND Missers <= 0"), {kolom});
    }

    void wis(const QString& kolom)
    {
        if (!bewaard_) {
            vanDezeRun().remove(run(kolom));
            return;
        }
        if (lees(kolom).aantal > 0)
            c_.execute(QStringLiteral("DELETE FROM Paswoordpogingen WHERE Paswoorden = ?"), {kolom});
    }

    qint64 wachttijd(const QString& kolom) { return wachtNa(lees(kolom), nu()); }

private:
    QString run(const QString& kolom) const { return runSleutel(connection_, kolom); }
    static qint64 wachtNa(const Missers& m, qint64 t) { return m.aantal == 0 ? 0 : GissenWachtMs(m.aantal, t - m.laatste); }

    db::Connection c_;
    bool bewaard_;
    QString connection_;
};

struct Poort {
    QString verbinding;                       // empty: nothing is counted
    QStringList kolommen;
};

GateResult ask(const QStringList& stored, const PasswordPrompt& prompt, bool legacyCoded, const Poort& poort)
{
    GateResult r;
    bool any = false;
    for (const QString& s : stored)
        any = any || !s.isEmpty();
    if (!any) {
        r.passed = true;
        return r;
    }
    // Only the passwords that are set are counted: one set later starts without misses.
    QStringList kolommen, gezet;
    QVector<int> plaats;
    for (int i = 0; i < stored.size(); ++i)
        if (!stored[i].isEmpty()) {
            gezet << stored[i];
            kolommen << poort.kolommen.value(i);
            plaats << i;
        }
    const QString& verbinding = poort.verbinding;
    const bool tellen = !verbinding.isEmpty();
    for (int poging = 1; poging <= 3; ++poging) {
        if (tellen && !WachtVoorPoging(verbinding, kolommen))
            return r;
        const std::optional<QString> entry = prompt();
        if (!entry)
            return r;
        const Poging p = ProbeerPaswoord(verbinding, kolommen, gezet, *entry, legacyCoded);
        if (p.wachtMs > 0) {
            // Another window's misses made a wait since the prompt: this entry is not looked at.
            if (!WachtMelding(p.wachtMs))
                return r;
            continue;
        }
        if (p.treffer >= 0) {
            r.passed = true;
            r.matched = plaats[p.treffer];
            r.entry = *entry;
            return r;
        }
        if (poging < 3)
            ui::msgBox(QStringLiteral("Foutief paswoord; Er volgt nu een ") + QString::number(poging + 1)
                           + QStringLiteral("e poging."),
                       ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Toegang"));
    }
    return r;
}

bool gateOn(const QString& title, const QStringList& columns, const QString& connection, bool legacyCoded,
            const QString& caption)
{
    bool passed = false;
    try {
        QStringList stored;
        {
            db::Connection c = core::OpenConnection(connection);
            db::Recordset rs = c.query(QStringLiteral("SELECT * FROM Dossier ORDER BY DossierID"));
            rs.value(0);                      // no Dossier row: the gate's error
            for (const QString& col : columns) {
                // A layout from before this password (the update brings it) has none set.
                stored << (rs.fieldIndex(col) < 0 ? QString() : rs.value(col).toString());
                checkDecodes(stored.last(), legacyCoded);
            }
        }
        const GateResult r = ask(stored, [&] { return ShowPaswoordPrompt(caption); }, legacyCoded, Poort{connection, columns});
        passed = r.passed;
        // An older dossier's clear or coded value gives way to its hash once it is proven.
        if (r.passed && r.matched >= 0 && !IsPaswoordHash(stored[r.matched])) {
            try {
                db::Connection c = core::OpenConnection(connection);
                StorePaswoord(c, columns[r.matched], r.entry);
            } catch (...) {
            }
        }
    } catch (const std::exception& e) {
        ui::showError(title, e);
    }
    return passed;
}

bool gate(const QString& title, const QStringList& columns)
{
    return gateOn(title, columns, core::g.gstrConnection, core::g.gblnSQL, QString());
}

} // namespace

void SetLichteHashKosten(bool licht)
{
    lichteKosten = licht;
}

QString EncodePaswoord(const QString& paswoord)
{
    if (paswoord.isEmpty())
        return QString();
    ensureSodium();
    const QByteArray pw = paswoord.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops = lichteKosten ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = lichteKosten ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, pw.constData(), (unsigned long long)pw.size(), ops, mem)
        != 0)
        throw db::Error(db::err::Generic, QStringLiteral("Onvoldoende geheugen om het paswoord te beveiligen"));
    return QString::fromLatin1(out);
}

bool IsPaswoordHash(const QString& stored)
{
    return stored.startsWith(QStringLiteral("$argon2"));
}

QString DecodeLegacyPaswoord(const QString& coded)
{
    QString out;
    for (int i = 0; i < coded.size(); i += 3) {
        bool ok = false;
        const int code = coded.mid(i, 3).toInt(&ok);
        if (!ok || code < 0 || code > 255)
            throw ui::makeError(ui::errnum::InvalidCall);
        out += QChar::fromLatin1(char(code));
    }
    return out;
}

bool VerifyPaswoord(const QString& stored, const QString& entry, bool legacyCoded)
{
    if (stored.isEmpty())
        return false;
    if (IsPaswoordHash(stored)) {
        ensureSodium();
        const QByteArray h = stored.toLatin1();
        const QByteArray pw = entry.toUtf8();
        return crypto_pwhash_str_verify(h.constData(), pw.constData(), (unsigned long long)pw.size()) == 0;
    }
    // A coded value is compared only in its decoded form: the stored digits are no password.
    // One that does not decode throws, so the gate reports it and refuses.
    if (legacyCoded)
        return sameText(DecodeLegacyPaswoord(stored), entry);
    return sameText(stored, entry);
}

QString ReadStoredPaswoord(db::Connection& c, const QString& column)
{
    const QString col = checkedKolom(column);
    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM Dossier ORDER BY DossierID"));
    const QString stored = rs.value(col).toString();
    checkDecodes(stored, core::g.gblnSQL);
    return stored;
}

void StorePaswoord(db::Connection& c, const QString& column, const QString& nieuw)
{
    const QString col = checkedKolom(column);
    if (nieuw.size() > kMaxPaswoordLengte)
        throw db::Error(db::err::TextTooLong,
                        QStringLiteral("Een paswoord is hoogstens %1 tekens lang").arg(kMaxPaswoordLengte));
    const QString stored = EncodePaswoord(nieuw);
    const qint64 n = c.execute(QStringLiteral("UPDATE Dossier SET ") + col + QStringLiteral(" = ? WHERE ") + kEersteRij,
                               {db::Value(stored)});
    if (n == 0)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("De tabel Dossier heeft geen rij"));
}

void HashStoredPaswoorden(db::Connection& c, bool legacyCoded)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM Dossier ORDER BY DossierID"));
    if (rs.eof())
        return;
    for (const QString& col : paswoordKolommen()) {
        if (rs.fieldIndex(col) < 0)
            continue;
        const QString v = rs.value(col).toString();
        if (v.isEmpty() || IsPaswoordHash(v))
            continue;
        QString plain = v;
        if (legacyCoded) {
            // Left as it is when it does not decode: hashing the digits would make them the password.
            try {
                plain = DecodeLegacyPaswoord(v);
            } catch (const db::Error&) {
                continue;
            }
        }
        c.execute(QStringLiteral("UPDATE Dossier SET ") + col + QStringLiteral(" = ? WHERE ") + kEersteRij,
                  {db::Value(EncodePaswoord(plain))});
    }
}

std::optional<QString> ShowPaswoordPrompt(const QString& caption)
{
    core::FrmPaswoord f;
    if (!caption.isEmpty()) {
        f.setWindowTitle(caption);
        f.resize(std::max(f.sizeHint().width(), ui::captionWidth(&f)), f.sizeHint().height());
    }
    ui::showModal(&f);
    if (f.mblnCanceled)
        return std::nullopt;
    return f.mstrPaswoord;
}

bool AskPaswoord(const QStringList& stored, const PasswordPrompt& prompt, bool legacyCoded, const QString& connection,
                 const QStringList& columns)
{
    return ask(stored, prompt, legacyCoded, Poort{connection, columns}).passed;
}

bool PaswoordPoort(const QString& title, const QStringList& columns, const QString& connection, bool legacyCoded,
                   const QString& caption)
{
    return gateOn(title, columns, connection, legacyCoded, caption);
}

// ---- Guessing ---------------------------------------------------------------------------

qint64 GissenWachtMs(int missers, qint64 sindsMs)
{
    // The three tries of a round go on unhindered; a wait begins at every third miss and
    // holds until it has run out, whatever the count has become meanwhile.
    if (missers < 3)
        return 0;
    const int ronde = missers / 3;            // failed rounds so far
    qint64 wacht = qint64(kGissenBasisSeconden) * 1000;
    for (int i = 1; i < ronde && wacht < qint64(kGissenMaxSeconden) * 1000; ++i)
        wacht *= 2;
    wacht = std::min(wacht, qint64(kGissenMaxSeconden) * 1000);
    if (sindsMs < 0)                          // a clock set back waits the whole time again
        return wacht;
    return std::max<qint64>(0, wacht - sindsMs);
}

qint64 WachttijdMs(const QString& connection, const QStringList& columns)
{
    // A try may prove any of the gate's passwords: it waits for the one guessed at most.
    Telling t(connection);
    qint64 ms = 0;
    for (const QString& k : columns)
        ms = std::max(ms, t.wachttijd(k));
    return ms;
}

bool WachtMelding(qint64 ms)
{
    return ui::waitModal(int(ms), QStringLiteral("Te veel foutieve paswoorden. De volgende poging kan over %1 seconden."));
}

bool WachtVoorPoging(const QString& connection, const QStringList& columns)
{
    const qint64 ms = WachttijdMs(connection, columns);
    return ms <= 0 || WachtMelding(ms);
}

void TelMisser(const QString& connection, const QStringList& columns)
{
    Telling t(connection);
    qint64 nu = 0;
    QVector<Missers> was;
    t.poog(columns, nu, was, false);
}

void WisMissers(const QString& connection, const QStringList& columns)
{
    Telling t(connection);
    for (const QString& k : columns)
        t.wis(k);
}

Poging ProbeerPaswoord(const QString& connection, const QStringList& columns, const QStringList& stored, const QString& entry,
                       bool legacyCoded)
{
    Poging p;
    if (connection.isEmpty()) {
        for (int i = 0; i < stored.size() && p.treffer < 0; ++i)
            if (VerifyPaswoord(stored[i], entry, legacyCoded))
                p.treffer = i;
        return p;
    }
    // Judged and counted in one step under the count's lock, before it is compared: a try
    // while a wait is due, or whose miss could not be kept, is no try at all.
    std::optional<Telling> t;
    qint64 nu = 0;
    QVector<Missers> was;
    try {
        t.emplace(connection);
        p.wachtMs = t->poog(columns, nu, was);
    } catch (const std::exception& e) {
        const db::Error* de = dynamic_cast<const db::Error*>(&e);
        throw db::Error(de ? de->number() : db::err::Generic,
                        QStringLiteral("Deze poging kan niet in het dossier worden geteld, dus wordt het paswoord niet nagekeken (%1)")
                            .arg(de ? de->description() : QString::fromLocal8Bit(e.what())));
    }
    if (p.wachtMs > 0)
        return p;
    for (int i = 0; i < stored.size() && i < columns.size(); ++i) {
        if (stored[i].isEmpty() || !VerifyPaswoord(stored[i], entry, legacyCoded))
            continue;
        // The password proven clears its own count; the others lose only this try's miss.
        // A count that cannot be cleared only holds up a later try.
        try {
            t->wis(columns[i]);
            for (int j = 0; j < columns.size(); ++j)
                if (j != i)
                    t->terug(columns[j], nu, was[j]);
        } catch (const std::exception&) {
        }
        p.treffer = i;
        return p;
    }
    return p;
}

void SetGissenKlok(std::function<qint64()> nu)
{
    klok = std::move(nu);
}

bool gPaswoordA() { return gate(QStringLiteral("gPaswoordA"), {QStringLiteral("PaswoordA")}); }
bool gPaswoordB() { return gate(QStringLiteral("gPaswoordB"), {QStringLiteral("PaswoordB")}); }
bool gPaswoordBC()
{
    return gate(QStringLiteral("gPaswoordBC"), {QStringLiteral("PaswoordB"), QStringLiteral("PaswoordC")});
}
bool gPaswoordArtikels() { return gate(QStringLiteral("gPaswoordArtikels"), {QStringLiteral("PaswoordArtikels")}); }
bool gPaswoordFacturatie()
{
    return gate(QStringLiteral("gPaswoordFacturatie"), {QStringLiteral("PaswoordFacturatie")});
}

} // namespace dossiers
