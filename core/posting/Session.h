#pragma once
// A posting session: one fresh connection to the dossier, one transaction holding the write
// lock from its start, and the dossier context taken when the session began. Everything a
// save or delete of a journal entry does runs through it; it commits only on commit(), and
// a session left any other way (an exception, a return) rolls everything back.
//
//   engine::PostingSession s(engine::DossierContext::fromProgramState(),
//                            engine::SerialisingRow{"Dagboeken", "DagboekenID", journalID});
//   ... s.connection().execute(...); s.step("VerkoopboekDetail"); engine::AddToSaldo(s, ...);
//   s.commit();
#include "core/posting/Context.h"
#include "platform/db/Connection.h"

#include <QString>
#include <optional>

namespace engine {

// The row whose lock serialises postings of one kind on the server (e.g. the journal's
// Dagboeken row); on the file database the transaction's write lock already does.
// Table and column are the program's own names, never typed text.
struct SerialisingRow {
    QString table;
    QString keyColumn;
    qint64 key = 0;
    // The row as a refusal names it ("Het dagboek"): then it is looked for on both engines,
    // and a row that is gone was deleted on another workstation.
    QString what = {};
};

class PostingSession {
public:
    // Opens ctx.connectionString, begins the transaction and locks `lock` (server). Throws
    // db::Error (a lock row that does not exist: 3197).
    explicit PostingSession(DossierContext ctx, const std::optional<SerialisingRow>& lock = std::nullopt);
    ~PostingSession();
    PostingSession(const PostingSession&) = delete;
    PostingSession& operator=(const PostingSession&) = delete;

    db::Connection& connection() { return cnn_; }
    db::Dialect dialect() const { return cnn_.dialect(); }
    const DossierContext& context() const { return ctx_; }
    int decimals() const { return ctx_.decimals; }

    // A named step of the posting: where the fault hook can make it fail (faults::arm).
    void step(const char* name);

    // The booking month's BoekmaandenID, or db::Error with the journals' message when the
    // month is not one of the current year or (with refuseBlocked) is blocked.
    qint32 requireBoekmaand(const QDate& boekmaand, bool refuseBlocked);

    // The year's closed flag and (with refuseBlocked) the month's blocked flag of month
    // `boekmaandenID` as the database holds them now, under a lock that the closing and the
    // blocking take too: the refusal to show when another workstation closed them since this
    // one read its year, nothing when the posting may write there.
    std::optional<QString> periodRefusal(qint32 boekmaandenID, bool refuseBlocked);
    // The same, thrown as db::Error titled `title`.
    void requireOpenPeriod(qint32 boekmaandenID, bool refuseBlocked, const QString& title);
    // Taken by the closing of years up to `boekjaar` before it changes anything: it waits for
    // the postings into those years that run, and those that come later wait for it.
    void holdYearsUpTo(int boekjaar);

    // Passes the step "commit", then commits. Nothing may run on the session afterwards.
    void commit();
    bool committed() const { return committed_; }

private:
    DossierContext ctx_;
    db::Connection cnn_;
    bool committed_ = false;
};

// Names of the steps the engine's own effects pass.
namespace steps {
inline constexpr const char* Begin = "begin";
inline constexpr const char* Saldo = "Saldo";
inline constexpr const char* Openstaand = "Openstaand";
inline constexpr const char* HerrekenSaldi = "HerrekenSaldi";
inline constexpr const char* Nummer = "Nummer";
inline constexpr const char* NummerGenomen = "NummerGenomen";   // a new document's number taken, not yet committed
inline constexpr const char* Commit = "commit";
}

} // namespace engine
