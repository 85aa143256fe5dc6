// The article list at 100,000 articles against a bare sqlite3 step loop over the same query,
// in the same run: opening the picker's list (the whole list, and a start text), and a save
// followed by the reload. Goals: each at most its goal below times the bare loop (about 1.5x
// the figure's median, where the same work done twice misses). The list grid makes the same
// number of widgets at 1,000 and 100,000 articles. The price list, built and laid out, takes
// at most 12x at 100,000 articles what it takes at 10,000: its work is linear in the articles
// (ten times the pages, 10x), laid out page by page, each page read again from its mark and
// only 2 MiB of its rows kept, the rest in a file; 12x is that with the margin of a larger file
// and a busy machine, where a step that grows with the pages laid out before is 100x. Each
// figure the median of paired ratios, the sides timed in turn, with their spreads.
#include "articles/ArtikelLijst.h"
#include "articles/ArtikelStore.h"
#include "articles/ArtikelsLijsten.h"
#include "articles/FrmArtikels.h"
#include "bench/support/Goals.h"
#include "bench/support/Spread.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "tests/support/DossierFixture.h"

#include <QApplication>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

// The fastest of `runs` timings of the thread's processor time, each at least 50 ms of work,
// with their spread; the two sides of a ratio timed in turn.
benchgoals::Beside timedBeside(const std::function<void()>& ours, const std::function<void()>& bare, int runs = 5)
{
    return benchgoals::spreadsBeside(runs, ours, bare, benchgoals::cpuMsOf, 50);
}

qint64 bareLoop(sqlite3* h, const QString& sql, const db::Params& params)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(h, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(h));
        std::exit(1);
    }
    std::vector<QByteArray> keep;
    for (int i = 0; i < params.size(); ++i) {
        const db::Value& v = params[i];
        if (v.type() == db::Value::Type::Int)
            sqlite3_bind_int64(st, i + 1, v.toLong());
        else {
            keep.push_back(v.toString().toUtf8());
            sqlite3_bind_text(st, i + 1, keep.back().constData(), -1, SQLITE_STATIC);
        }
    }
    qint64 sum = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < n; ++i)
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: sum += sqlite3_column_int64(st, i); break;
            case SQLITE_FLOAT: sum += qint64(sqlite3_column_double(st, i)); break;
            case SQLITE_TEXT: sum += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) ? 1 : 0); break;
            default: break;
            }
    sqlite3_finalize(st);
    return sum;
}

void fill(db::Connection& c, int from, int to)
{
    db::Transaction t(c);
    for (int i = from; i < to; ++i) {
        const QString code = QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'));
        c.execute(QStringLiteral("INSERT INTO Artikels (Artikelcode, StrippedArtikelcode, Verkoopprijs, Voorraad) VALUES (?, ?, ?, ?)"),
                  {code, code, 1.5 + i % 100, double(i % 7)});
        const qint64 id = c.lastInsertId();
        const QString oms = QStringLiteral("Artikel nummer %1").arg(i);
        c.execute(QStringLiteral("INSERT INTO ArtikelsOmschrijvingen (ArtikelsID, TalenID, Omschrijving, StrippedOmschrijving) "
                                 "VALUES (?, 1, ?, ?)"),
                  {id, oms, oms.toUpper().remove(QLatin1Char(' '))});
    }
    t.commit();
}

// The list's rows made into the picker's beside the bare loop over its statement: 1.44x for the
// whole list, 1.39x from a start text (ratios 0.90-1.88x, load 11-14); a save is one row written
// beside the same read: 1.28x.
constexpr double kWholeList = 2.2, kStartText = 2.1, kSaveReload = 1.9;

int widgetCount(QWidget& w) { return int(w.findChildren<QWidget*>().size()); }

// The whole price list by code, built and laid out; its pages through `pages`.
void priceList(db::Connection& c, int* pages)
{
    articles::LijstOpties o;
    o.mintSoortLijst = 0;
    o.mstrTotArtikelcode = QStringLiteral("Z");
    const std::shared_ptr<report::Report> r = articles::BuildLijst(c, o, QStringLiteral("Bench"), QString(), core::g.gdteDatum);
    *pages = int(r->render().pageCount());
}

} // namespace

int main(int argc, char** argv)
{
    benchgoals::runOffscreen();
    QApplication app(argc, argv);
    benchgoals::Goals goals;
    testsupport::FileDossier d;
    core::g.gdteDatum = QDate::currentDate();
    db::Connection c = d.connect();
    const QString file = d.file(QStringLiteral("Velora.mdb"));

    fill(c, 0, 1000);
    articles::FrmArtikels small;
    small.activate();
    const int widgets1000 = widgetCount(small);

    // a smaller register for a profiler run: VELORA_BENCH_ROWS=10000
    const int rows = qEnvironmentVariableIsSet("VELORA_BENCH_ROWS") ? qEnvironmentVariableIntValue("VELORA_BENCH_ROWS") : 100000;
    const int tenThousand = std::min(rows, 10000);
    fill(c, 1000, tenThousand);
    // The same 10,000 articles in a dossier of their own, so both price lists are timed in turn.
    testsupport::FileDossier tenK(false);
    db::Connection small10k(core::FileConnectionString(tenK.file(QStringLiteral("Velora.mdb"))));
    fill(small10k, 0, tenThousand);
    fill(c, tenThousand, rows);
    int pagesSmall = 0, pagesLarge = 0;
    // Seven pairs: the large list lasts over a second, long enough for the machine's speed to
    // change within a pair.
    const benchgoals::Beside list = timedBeside([&] { priceList(c, &pagesLarge); }, [&] { priceList(small10k, &pagesSmall); }, 7);
    std::printf("price list: %d pages at %d, %d pages at %d\n", pagesSmall, tenThousand, pagesLarge, rows);
    benchgoals::ratioOf(goals, "price list, built and laid out", list, 12, ("at " + QByteArray::number(tenThousand)).constData());
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);

    for (const QString& start : {QString(), QStringLiteral("A05")}) {
        articles::ArtikelLijst l;
        l.partOfArtikelcode = start;
        QString code = start, oms;
        const articles::ArtikelLijst::Query q = l.buildList(false, code, oms);
        const benchgoals::Beside t = timedBeside([&] {
            articles::ArtikelLijst p;
            p.partOfArtikelcode = start;
            p.reload(c);
        }, [&] { bareLoop(h, q.sql, q.params); });
        benchgoals::ratioOf(goals, start.isEmpty() ? "picker list, whole" : "picker list, start text A05", t,
                            start.isEmpty() ? kWholeList : kStartText);
    }

    {
        articles::ArtikelLijst l;
        QString code, oms;
        const articles::ArtikelLijst::Query q = l.buildList(false, code, oms);
        const qint64 id = c.scalar(QStringLiteral("SELECT ArtikelsID FROM Artikels WHERE Artikelcode = 'A050000'")).toLong();
        articles::ArtikelInvoer in;
        in.artikelcode = QStringLiteral("A050000");
        in.omschrijving = QStringLiteral("Artikel nummer 50000");
        in.status = QStringLiteral("1");
        in.voorraad = QStringLiteral("3");
        int n = 0;
        const benchgoals::Beside t = timedBeside([&] {
            articles::ArtikelOpslag how;
            how.nieuw = false;
            how.artikelsID = qint32(id);
            how.werkdatum = core::g.gdteDatum;
            how.shown.voorraad = c.scalar(QStringLiteral("SELECT Voorraad FROM Artikels WHERE ArtikelsID = ?"), {id}).toString();
            in.voorraad = QString::number(4 + n++);
            articles::SaveArtikel(c, in, {}, how);
            l.reload(c);
        }, [&] { bareLoop(h, q.sql, q.params); });
        benchgoals::ratioOf(goals, "save and reload", t, kSaveReload);
    }
    sqlite3_close(h);

    articles::FrmArtikels big;
    big.activate();
    const int widgets100000 = widgetCount(big);
    goals.holds("grid widgets equal at 1,000 and 100,000", widgets1000 == widgets100000,
                QStringLiteral("%1 and %2").arg(widgets1000).arg(widgets100000));
    return goals.exit();
}
