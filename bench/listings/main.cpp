// Both VAT listings of a dossier of 1,000,000 sales lines (Belgian and foreign customers,
// the codes EG, EW and ES), gathered and stored for the filing tool, each beside a bare SQLite
// aggregate of the same lines on the same file. Goals: the customer listing at most 1.7x its
// bare aggregate, the intra listing 3x; the median of five paired ratios of wall-clock timings
// (a store writes, and its wait for the disk counts), the two in turn, each timing at least
// 50 ms of work, with their spread (a stored listing replaces the unprocessed one, so every
// repetition stores the same).
// Usage: bench_listings [sales lines, default 1000000].
#include "bench/support/Bare.h"
#include "bench/support/Goals.h"
#include "bench/support/Spread.h"
#include "bench/support/Timing.h"
#include "platform/db/Connection.h"
#include "schema/Emit.h"
#include "schema/Model.h"
#include "schema/sidedb/SideDatabases.h"
#include "vat/filing/Stores.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

using benchgoals::bareExec;
int kLines = 1000000;
constexpr int kLinesPerDocument = 4;
constexpr int kBelgen = 2000, kBuitenland = 500;

void fill(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    bareExec(h, "BEGIN");
    bareExec(h, "INSERT INTO Boekjaren (BoekjarenID, Boekjaar) VALUES (900, 2024)");
    for (int m = 1; m <= 12; ++m) {
        const QByteArray sql = "INSERT INTO Boekmaanden (BoekmaandenID, BoekjarenID, Boekmaand) VALUES (" + QByteArray::number(900 + m)
                               + ", 900, '2024-" + QByteArray(m < 10 ? "0" : "") + QByteArray::number(m) + "-01')";
        bareExec(h, sql.constData());
    }
    bareExec(h, "INSERT INTO Dagboeken (DagboekenID, Code) VALUES (900, 'VD1')");
    bareExec(h, "INSERT INTO Rekeningen (RekeningenID, Rekeningnr) VALUES (9001, '700900'), (9002, '451900')");
    bareExec(h, "INSERT INTO BTWvoetenPerCode_Verkoop (BTWvoetenPerCode_VerkoopID, BTWcodes_VerkoopID) SELECT 9001 + "
                "CASE BTWcode WHEN 'EG' THEN 0 WHEN 'EW' THEN 1 ELSE 2 END, BTWcodes_VerkoopID FROM BTWcodes_Verkoop WHERE BTWcode IN ('EG', 'EW', 'ES')");
    bareExec(h, "UPDATE Dossier SET Dossiernaam = 'Bench', Adres = 'Markt 1', Woonplaats = '9000 Gent', ISOcode = 'BE', BTWnr = '0477123456', "
                "Naam_Boekhouder = 'Kantoor', Adres_Boekhouder = 'Dorp 7', Woonplaats_Boekhouder = '2000 Antwerpen', ISOcode_Boekhouder = 'BE', "
                "BTWnr_Boekhouder = '0455999888', eMail_Boekhouder = 'a@b.be', Telefoonnr_Boekhouder = '03'");
    sqlite3_stmt* k = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO Klanten (KlantenID, Refnr, Naam, ISOcode, BTWnr) VALUES (?, ?, ?, ?, ?)", -1, &k, nullptr);
    static const char* const kLanden[] = {"NL", "DE", "FR", "LU"};
    for (int i = 1; i <= kBelgen + kBuitenland; ++i) {
        const bool be = i <= kBelgen;
        const QByteArray naam = "Klant " + QByteArray::number(i);
        const QByteArray nr = be ? "0" + QByteArray::number(400000000 + i) : QByteArray::number(100000000 + i) + "B01";
        sqlite3_bind_int(k, 1, 900 + i);
        sqlite3_bind_int(k, 2, i);
        sqlite3_bind_text(k, 3, naam.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(k, 4, be ? "BE" : kLanden[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_text(k, 5, nr.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(k);
        sqlite3_reset(k);
    }
    sqlite3_finalize(k);
    sqlite3_stmt* sm = nullptr;
    sqlite3_stmt* sd = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO VerkoopboekMaster (VerkoopboekMasterID, DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, Soort) "
                          "VALUES (?, 900, ?, ?, ?, ?, 'F')", -1, &sm, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, BTWvoetenPerCode_VerkoopID, Bedrag) VALUES (?, ?, ?, ?)",
                       -1, &sd, nullptr);
    const int documents = kLines / kLinesPerDocument;
    for (int i = 1; i <= documents; ++i) {
        const int month = 1 + (i * 12) / (documents + 1);
        const int klant = 900 + 1 + i % (kBelgen + kBuitenland);
        const bool foreign = klant - 900 > kBelgen;
        const QByteArray datum = "2024-" + QByteArray(month < 10 ? "0" : "") + QByteArray::number(month) + "-15";
        sqlite3_bind_int(sm, 1, i);
        sqlite3_bind_int(sm, 2, 900 + month);
        sqlite3_bind_int(sm, 3, i);
        sqlite3_bind_int(sm, 4, klant);
        sqlite3_bind_text(sm, 5, datum.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(sm);
        sqlite3_reset(sm);
        for (int l = 0; l < kLinesPerDocument; ++l) {
            sqlite3_bind_int(sd, 1, i);
            sqlite3_bind_int(sd, 2, l % 2 ? 9002 : 9001);
            if (foreign)
                sqlite3_bind_int(sd, 3, 9001 + (i + l) % 3);
            else
                sqlite3_bind_null(sd, 3);
            sqlite3_bind_double(sd, 4, l % 2 ? 21.0 : 100.0 + l);
            sqlite3_step(sd);
            sqlite3_reset(sd);
        }
    }
    sqlite3_finalize(sm);
    sqlite3_finalize(sd);
    bareExec(h, "COMMIT");
    sqlite3_close(h);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1)
        kLines = QString::fromLocal8Bit(argv[1]).toInt();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velora.mdb"));
    schema::writeSqliteTemplate(schema::dossierModel(), path);
    fill(path);
    benchgoals::Goals goals;
    if (!goals.holds("side databases made", sidedb::CreateIntervat(dir.path()).ok()))
        return goals.exit();

    sqlite3* h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    const auto bareKlanten = [&] {
        bareExec(h, "SELECT k.BTWnr, SUM(CASE WHEN substr(r.Rekeningnr, 1, 1) = '7' THEN d.Bedrag ELSE 0 END), "
                    "SUM(CASE WHEN substr(r.Rekeningnr, 1, 3) = '451' THEN d.Bedrag ELSE 0 END) FROM VerkoopboekDetail d "
                    "JOIN VerkoopboekMaster m ON m.VerkoopboekMasterID = d.VerkoopboekMasterID JOIN Klanten k ON k.KlantenID = m.KlantenID "
                    "LEFT JOIN Rekeningen r ON r.RekeningenID = d.RekeningenID WHERE k.ISOcode = 'BE' AND m.Datum >= '2024-01-01' "
                    "AND m.Datum < '2025-01-01' GROUP BY k.BTWnr");
    };
    const auto bareIntra = [&] {
        bareExec(h, "SELECT k.KlantenID, c.BTWcode, SUM(d.Bedrag) FROM VerkoopboekDetail d "
                    "JOIN VerkoopboekMaster m ON m.VerkoopboekMasterID = d.VerkoopboekMasterID JOIN Boekmaanden b ON b.BoekmaandenID = m.BoekmaandenID "
                    "JOIN Klanten k ON k.KlantenID = m.KlantenID JOIN BTWvoetenPerCode_Verkoop v ON v.BTWvoetenPerCode_VerkoopID = d.BTWvoetenPerCode_VerkoopID "
                    "JOIN BTWcodes_Verkoop c ON c.BTWcodes_VerkoopID = v.BTWcodes_VerkoopID WHERE k.ISOcode <> 'BE' "
                    "AND b.Boekmaand >= '2024-04-01' AND b.Boekmaand <= '2024-06-01' AND c.BTWcode IN ('EG', 'EW', 'ES') GROUP BY 1, 2");
    };

    auto omgeving = [&](const char* side) {
        vat::filing::Omgeving o;
        o.dossier = o.main = QStringLiteral("PROVIDER=SQLite; Data Source=") + path + QStringLiteral(";");
        o.side = QStringLiteral("PROVIDER=SQLite; Data Source=") + dir.filePath(QLatin1String(side)) + QStringLiteral(";");
        o.datum = QDate(2025, 1, 15);
        return o;
    };
    vat::filing::Opgeslagen l, i;
    const benchgoals::Beside klanten = benchgoals::spreadsBeside(
        5, [&] { l = vat::filing::StoreListing(omgeving("BTWlisting.mdb"), 2024, 250, {}, {}); }, bareKlanten,
        benchgoals::msOf, 50);
    const benchgoals::Beside intra = benchgoals::spreadsBeside(
        5, [&] { i = vat::filing::StoreIntralisting(omgeving("BTWintralisting.mdb"), QDate(2024, 4, 1), QDate(2024, 6, 1), {}, {}); },
        bareIntra, benchgoals::msOf, 50);
    sqlite3_close(h);
    // The year's lines of the Belgian customers summed per VAT number, as the bare aggregate,
    // and a row stored per customer: 1.10x at load 6-10; 1.7x, where the same work done twice
    // misses.
    benchgoals::ratioOf(goals, "customer listing stored", klanten, 1.7);
    std::printf("  %d lines\n", l.aantal);
    // A quarter's foreign lines summed per customer and code, and stored: 2.79x at load 6-10
    // (ratios 2.31x to 19x, a store's waits for the disk); 3x, where the same work done twice
    // misses.
    benchgoals::ratioOf(goals, "intra listing stored", intra, 3);
    std::printf("  %d lines\n", i.aantal);
    return goals.exit();
}
