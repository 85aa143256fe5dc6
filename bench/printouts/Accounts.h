#pragma once
// The account printouts over a dossier of its own: `documents` sales documents of 500
// customers over one year, most with a payment (some in full, some in part, some after the
// cut-off month), due dates spread over every ageing band. Each printout is built as its
// window builds it (the statement in memory, the cut-off printout in detail at a month, the
// ageing list) and set beside a bare sqlite3 step loop over the same SQL with the same
// values. Goals: "ratio statement", "ratio cutoff" and "ratio ageing" within their goals (seven
// pairs of timings, with their spread; each goal's reason beside it); the statement's and the ageing list's peak
// memory, every page laid out, within its goal above that of a bare read of its rows in a process
// of the same kind (benchgoals::heldAtMost), on the file dossier and a server dossier of the same books. The program state is left as it was found.
#include "bench/ledger/Generator.h"
#include "bench/support/Bare.h"
#include "bench/support/Goals.h"
#include "bench/support/Memory.h"
#include "bench/support/ServerCopy.h"
#include "bench/support/Spread.h"
#include "bench/support/Timing.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "parties/openitems/Cutoff.h"
#include "parties/openitems/FrmAfdrukkenRekeningen3.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "reports/accounts/Printouts.h"
#include "reports/accounts/Statement.h"
#include "reports/accounts/Viewers.h"
#include "tests/support/DossierFixture.h"

#include <QDate>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace accountsbench {

// Steps through every row of `sql` with its bound values, touching every column; the rows.
inline qint64 bareRows(sqlite3* h, const QString& sql, const db::Params& params)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(h));
        return -1;
    }
    std::vector<QByteArray> keep;
    for (int i = 0; i < params.size(); ++i) {
        const db::Value& v = params[i];
        switch (v.type()) {
        case db::Value::Type::Null: sqlite3_bind_null(st, i + 1); break;
        case db::Value::Type::Int:
        case db::Value::Type::Bool: sqlite3_bind_int64(st, i + 1, v.toLong()); break;
        case db::Value::Type::Double: sqlite3_bind_double(st, i + 1, v.toDouble()); break;
        case db::Value::Type::Date:
            keep.push_back(v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8());
            sqlite3_bind_text(st, i + 1, keep.back().constData(), -1, SQLITE_STATIC);
            break;
        default:
            keep.push_back(v.toString().toUtf8());
            sqlite3_bind_text(st, i + 1, keep.back().constData(), -1, SQLITE_STATIC);
        }
    }
    qint64 rows = 0, sum = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int i = 0; i < n; ++i)
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: sum += sqlite3_column_int64(st, i); break;
            case SQLITE_FLOAT: sum += qint64(sqlite3_column_double(st, i)); break;
            case SQLITE_TEXT: sum += sqlite3_column_bytes(st, i); break;
            default: break;
            }
    }
    sqlite3_finalize(st);
    static volatile qint64 sink = 0;
    sink = sink + sum;
    return rows;
}

inline void fillAccounts(const QString& file, int documents, const QDate& today)
{
    sqlite3* h = nullptr;
    sqlite3_open(file.toUtf8().constData(), &h);
    auto exec = [&](const char* sql) { sqlite3_exec(h, sql, nullptr, nullptr, nullptr); };
    auto prep = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(h));
        return s;
    };
    auto run = [&](sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
        return sqlite3_last_insert_rowid(h);
    };
    auto text = [](sqlite3_stmt* s, int i, const QString& v) {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    };
    exec("BEGIN");
    exec("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2024, 0)");
    const qint64 jaar = sqlite3_last_insert_rowid(h);
    sqlite3_stmt* month = prep("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)");
    qint64 months[12];
    for (int m = 0; m < 12; ++m) {
        sqlite3_bind_int64(month, 1, jaar);
        text(month, 2, QDate(2024, m + 1, 1).toString(QStringLiteral("yyyy-MM-dd")));
        months[m] = run(month);
    }
    exec("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('BNKA', 'Bank')");
    const qint64 bank = sqlite3_last_insert_rowid(h);
    sqlite3_stmt* klant = prep("INSERT INTO Klanten (Refnr, Naam, StrippedNaam, Telefoonnr, IBAN, BIC) VALUES (?, ?, ?, '09 123 45 67', "
                               "'BE68539007547034', 'GKCCBEBB')");
    std::vector<qint64> klanten;
    for (int k = 0; k < 500; ++k) {
        sqlite3_bind_int64(klant, 1, 1000 + k);
        text(klant, 2, QStringLiteral("Klant %1").arg(k, 3, 10, QLatin1Char('0')));
        text(klant, 3, QStringLiteral("KLANT%1").arg(k, 3, 10, QLatin1Char('0')));
        klanten.push_back(run(klant));
    }
    sqlite3_stmt* fm = prep("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo) VALUES (?, ?, ?, ?, 0)");
    qint64 statements[12];
    for (int m = 0; m < 12; ++m) {
        sqlite3_bind_int64(fm, 1, bank);
        sqlite3_bind_int64(fm, 2, months[m]);
        sqlite3_bind_int64(fm, 3, m + 1);
        text(fm, 4, QDate(2024, m + 1, 28).toString(QStringLiteral("yyyy-MM-dd")));
        statements[m] = run(fm);
    }
    sqlite3_stmt* sub = prep("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 0)");
    qint64 subs[12];
    for (int m = 0; m < 12; ++m) {
        sqlite3_bind_int64(sub, 1, statements[m]);
        subs[m] = run(sub);
    }
    sqlite3_stmt* doc = prep("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, Vervaldag, Bedrag, "
                             "Soort, DocumentTypesID, Openstaand, Info) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ref')");
    sqlite3_stmt* pay = prep("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, VerkoopboekMasterID, Info) "
                             "VALUES (?, ?, 'K', ?, ?, 'betaling')");
    for (int i = 0; i < documents; ++i) {
        const int m = i % 12;
        const bool credit = i % 17 == 0;
        const double bedrag = credit ? -(20.0 + i % 13) : 100.0 + i % 97;
        // paid: 0 none, 1 in full, 2 in part, 3 in full after the cut-off month
        const int paid = i % 4;
        sqlite3_bind_int64(doc, 1, months[m]);
        sqlite3_bind_int64(doc, 2, i + 1);
        sqlite3_bind_int64(doc, 3, klanten[size_t(i % 500)]);
        text(doc, 4, QDate(2024, m + 1, 5).toString(QStringLiteral("yyyy-MM-dd")));
        text(doc, 5, today.addDays(30 - i % 150).toString(QStringLiteral("yyyy-MM-dd")));
        sqlite3_bind_double(doc, 6, bedrag);
        text(doc, 7, credit ? QStringLiteral("C") : QStringLiteral("F"));
        sqlite3_bind_int64(doc, 8, credit ? 2 : 1);
        sqlite3_bind_int64(doc, 9, paid == 1 ? 0 : -1);
        const qint64 id = run(doc);
        if (paid == 0 || credit)
            continue;
        const int pm = paid == 3 ? 11 : std::min(m + 1, 11);
        sqlite3_bind_int64(pay, 1, subs[pm]);
        text(pay, 2, QDate(2024, pm + 1, 28).toString(QStringLiteral("yyyy-MM-dd")));
        sqlite3_bind_double(pay, 3, paid == 2 ? bedrag / 2 : bedrag);
        sqlite3_bind_int64(pay, 4, id);
        run(pay);
    }
    for (sqlite3_stmt* s : {month, klant, fm, sub, doc, pay})
        sqlite3_finalize(s);
    exec("COMMIT");
    exec("ANALYZE");
    sqlite3_close(h);
}

} // namespace accountsbench

namespace accountsbench {

// The statement window of every customer up to November, all of the year.
inline void statementWindow(reports::accounts::FrmAfdrukkenRekeningen1New& w)
{
    w.mintKlantOfLeverancier = 0;
    w.mstrTotNaam = QStringLiteral("Z");
    w.mdteTotMaand = QDate(2024, 11, 1);
    w.mdteEerste_volledige_maand = QDate(2024, 1, 1);
}

// A child of the memory goals: the statement or the ageing list (`kind`) built on the dossier of
// `connection` and every page laid out (its pages counted), or with `bare` its statement's rows
// read and dropped on a bare handle.
inline int printoutMemory(const QString& connection, const QByteArray& kind, bool bare)
{
    core::g.gintDecimalen = 2;
    core::g.gstrMaandFormaat = QStringLiteral("MM-yyyy");
    core::g.gstrConnection = connection;
    reports::accounts::FrmAfdrukkenRekeningen1New statement;
    statementWindow(statement);
    reports::accounts::FrmVervaldagenbalans ageing;
    ageing.mintKlantOfLeverancier = 0;
    const bool isStatement = kind == "statement";
    if (bare) {
        db::Connection c(connection);
        const reports::accounts::SqlText q =
            isStatement ? reports::accounts::StatementQuery(statement.request(), c.dialect()) : reports::accounts::AgeingQuery(0);
        const qint64 rows = benchgoals::bareRead(connection, q.sql, q.params);
        return rows > 0 ? benchgoals::answerPeak(rows) : 1;
    }
    const std::shared_ptr<report::Report> r = isStatement ? statement.build() : ageing.build();
    if (!r)
        return 1;
    const report::Document pages = r->render();
    pages.forEachPage([](int, const report::Page&) {});
    return benchgoals::answerPeak(pages.pageCount());
}

// A printout built as its window builds it beside `bare`, in turn, seven pairs of timings of the
// thread's processor time, every timing at least 50 ms of work, with their spread: at most `goal`.
template <class Window>
void buildBeside(benchgoals::Goals& goals, const char* what, Window& w, const std::function<void()>& bare, double goal)
{
    qint64 rows = 0;
    const benchgoals::Beside t = benchgoals::spreadsBeside(
        7,
        [&] {
            const std::shared_ptr<report::Report> r = w.build();
            rows = r ? r->rows().rowCount() : 0;
        },
        bare, benchgoals::cpuMsOf, 50);
    benchgoals::ratioOf(goals, what, t, goal);
    std::printf("  %lld rows\n", static_cast<long long>(rows));
}

} // namespace accountsbench

inline void benchAccountPrintouts(benchgoals::Goals& goals, int documents, bool fileOnly)
{
    using namespace reports::accounts;
    const core::Globals saved = core::g;
    {
        testsupport::FileDossier d;
        core::g.gintDecimalen = 2;
        core::g.gstrMaandFormaat = QStringLiteral("MM-yyyy");
        const QString file = d.file(QStringLiteral("Velora.mdb"));
        // The due dates count back from today: a dossier kept from another day is made again.
        const QDate today = QDate::currentDate();
        ledgerbench::keptOrMade(file, documents, testsupport::templatePath(),
                                {QStringLiteral("accounts"), 0, 1, "due dates from " + today.toString(Qt::ISODate).toLatin1(), "sales documents"},
                                [documents, today](const QString& into) { accountsbench::fillAccounts(into, documents, today); });
        sqlite3* h = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        db::Connection c = d.connect();

        // The statement of every customer up to November, all of the year.
        {
            FrmAfdrukkenRekeningen1New w;
            accountsbench::statementWindow(w);
            const SqlText q = StatementQuery(w.request(), c.dialect());
            // The statement's rows built into the report beside their bare read: 1.68x at load 7
            // (pairs 1.64-1.82x); 2.5x.
            accountsbench::buildBeside(goals, "ratio statement", w, [&] { accountsbench::bareRows(h, q.sql, q.params); }, 2.5);
        }

        // The detailed cut-off printout at November: the open documents and their payments.
        {
            parties::openitems::FrmAfdrukkenRekeningen3 w;
            w.mintKlantOfLeverancier = 0;
            w.mstrTotNaam = QStringLiteral("Z");
            w.mblnOpenstaand = true;
            w.mdteTotMaand = QDate(2024, 11, 1);
            (void)w.build();   // leaves the texts it ran in the two hand-over variables
            const parties::openitems::BoundSql docs = parties::openitems::gstrRecordsource;
            const parties::openitems::BoundSql pays = parties::openitems::gstrRecordsourceBetalingen;
            // Both statements read once: 1.13x at load 7 (pairs 1.02-1.32x); 1.7x.
            accountsbench::buildBeside(goals, "ratio cutoff", w, [&] {
                accountsbench::bareRows(h, docs.sql, docs.params);
                accountsbench::bareRows(h, pays.sql, pays.params);
            }, 1.7);
        }

        // The ageing list of the customers.
        {
            FrmVervaldagenbalans w;
            w.mintKlantOfLeverancier = 0;
            const SqlText q = AgeingQuery(0);
            // 1.18x at load 7 (pairs 1.02-1.20x); 1.8x.
            accountsbench::buildBeside(goals, "ratio ageing", w, [&] { accountsbench::bareRows(h, q.sql, q.params); }, 1.8);
        }
        sqlite3_close(h);

        // The statement's peak memory, every page laid out, against a bare read of its rows.
        auto memory = [&](const QByteArray& engine, const QString& connection) {
            // Beyond the bare read: the statement 3.6-3.7 MiB on the file and 6.5-7.2 MiB on the
            // server, the ageing list 1.2-1.9 and 6.1-6.7 MiB (load 5-30).
            const bool server = engine == "server";
            for (const char* kind : {"statement", "ageing"}) {
                const bool statement = QByteArray(kind) == "statement";
                const double limit = statement ? (server ? 8.6 : 4.4) : (server ? 8.0 : 2.6);
                const benchgoals::Peak ours =
                    benchgoals::peakOf({QStringLiteral("--account-memory"), connection, QLatin1String(kind)});
                const benchgoals::Peak floor = benchgoals::peakOf({QStringLiteral("--account-bare"), connection, QLatin1String(kind)});
                benchgoals::heldAtMost(goals, engine + ' ' + kind + " printout, held beyond bare", ours, floor, limit, "bare read");
            }
        };
        memory("file", core::FileConnectionString(file));
        if (!fileOnly) {
            testsupport::ServerDossier s(QStringLiteral("velora_bench_statements"), false);
            {
                db::Connection pg(s.connectionString());
                benchgoals::copyToServer(file, pg);
            }
            memory("server", s.connectionString());
            db::Connection::closeIdle();
        }
    }
    core::g = saved;
}
