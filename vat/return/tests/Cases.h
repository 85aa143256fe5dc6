#pragma once
// Return runs that the file and the server tests share.
#include "core/Encoding.h"
#include "core/Globals.h"
#include "core/posting/Faults.h"
#include "tests/support/BoundedFiles.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Workstation.h"
#include "vat/return/Checks.h"
#include "vat/return/Lists.h"
#include "vat/return/Run.h"
#include "vat/return/tests/Worked.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <thread>
#include <QMap>
#include <gtest/gtest.h>

namespace vattest {

inline vat::RunInput march(int vanMonth = 3, int totMonth = 3)
{
    vat::RunInput in;
    in.vanMaand = QDate(2024, vanMonth, 1);
    in.totMaand = QDate(2024, totMonth, 1);
    in.decimalen = 2;
    in.lengteRekeningnr = 6;
    in.vandaag = QDate(2024, 4, 15);
    in.eind.VI_D = 200;
    return in;
}

inline vat::Aangifte dialogBoxes()
{
    vat::Aangifte a;
    a.setText(QStringLiteral("AV"), QStringLiteral("10"));
    a.setText(QStringLiteral("DV"), QStringLiteral("5"));
    a.setText(QStringLiteral("BA"), QStringLiteral("7"));
    return a;
}

inline QMap<QString, QString> filledBoxes(const vat::Aangifte& a)
{
    QMap<QString, QString> out;
    for (const vat::BoxDef& b : vat::boxDefs())
        if (a.filled(b.index))
            out.insert(QString::fromLatin1(b.code), a.text(b.index));
    return out;
}

// The boxes the worked dossier must give, summed from the bookings table, with the revisions
// and the totals on top.
inline QMap<QString, QString> workedBoxes()
{
    vat::Aangifte a = dialogBoxes();
    for (const Booking& b : workedBookings())
        a.AddRooster(QString::fromLatin1(b.box), b.amount, 2);
    return filledBoxes(a);
}

struct LogRow {
    QString periode;
    int boekjaar;
    qint32 factuurnr;
    QString dagboek;
    int versie;
    bool operator==(const LogRow&) const = default;
};

inline QVector<LogRow> logRows(db::Connection& c)
{
    QVector<LogRow> out;
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT BtwAangifteLogboek.AangiftePeriode, BtwAangifteLogboek.Boekjaar, BtwAangifteLogboek.Factuurnr, Dagboeken.Code, "
        "BtwAangifteLogboek.Versie FROM BtwAangifteLogboek LEFT JOIN Dagboeken ON Dagboeken.DagboekenID = BtwAangifteLogboek.DagboekenID "
        "ORDER BY BtwAangifteLogboek.Versie, BtwAangifteLogboek.AangiftePeriode, Dagboeken.Code, BtwAangifteLogboek.Factuurnr"));
    for (; !rs.eof(); rs.moveNext())
        out << LogRow{rs.value(0).toDate().toString(Qt::ISODate), int(rs.value(1).toLong()), qint32(rs.value(2).toLong()),
                      rs.value(3).toString(), int(rs.value(4).toLong())};
    return out;
}

inline QVector<LogRow> workedLogRows(int versie)
{
    QVector<LogRow> out;
    for (int nr : {1, 2, 3, 5})
        out << LogRow{"2024-03-01", 2024, nr, "ID1", versie};
    for (int nr : {1, 2, 3, 4, 6})
        out << LogRow{"2024-03-01", 2024, nr, "VD1", versie};
    out << LogRow{"2024-03-01", 2024, 1, "VD2", versie};
    return out;
}

// The worked dossier: boxes, totals, net amounts, the text log and the log book; the log kept in
// memory up to `keepLog` bytes, the rest waiting in a file.
inline void workedDossierGivesItsReturn(testsupport::Dossier& d, const QString& logPath,
                                        qint64 keepLog = vat::ReturnRun::kKeepBytes)
{
    db::Connection c = d.connect();
    Books b(c);
    buildWorked(b);

    vat::ReturnRun run(march(), dialogBoxes());
    run.setKeepBytes(keepLog);
    run.execute(c, logPath);
    const vat::Aangifte& a = run.boxes();

    QMap<QString, QString> want = workedBoxes();
    // Revisions into 61 and 62; XX = 54 + 56 + 61 + 63, YY = 59 + 62 + 64.
    want.insert("61", "15");
    want.insert("62", "7");
    want.insert("71", "126,5");
    EXPECT_EQ(filledBoxes(a), want);
    EXPECT_EQ(a.totaalXX(), "570");
    EXPECT_EQ(a.totaalYY(), "443,5");
    EXPECT_DOUBLE_EQ(a.verschuldigd(), 0);
    EXPECT_DOUBLE_EQ(a.teVorderen(), 73.5);

    EXPECT_EQ(run.logLines(), workedLog());
    QFile f(logPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes;
    for (const QString& l : workedLog())
        bytes += core::ToWindows1252(l) + "\r\n";
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_TRUE(bytes.contains("Financi\xEB" "le"));

    EXPECT_EQ(logRows(c), workedLogRows(1));
    EXPECT_EQ(run.facturen().size(), 10);
}

// Zero lines, excluded accounts and lines outside the period leave the boxes empty, on both
// engines alike.
inline void zeroLinesAreLeftOut(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    b.sale("VD1", "F", 1, 3, QDate(2024, 3, 1), {{"700500", 0, b.verkoop21}});
    b.purchase("ID1", "F", 1, 3, {{"604500", 0}});
    b.bankLine("411100", 0, QDate(2024, 3, 5), false);
    vat::ReturnRun run(march(), vat::Aangifte());
    run.execute(c, {});
    for (const char* box : {"03", "82", "63"})
        EXPECT_FALSE(run.boxes().filled(vat::Aangifte::indexOf(QString::fromLatin1(box)))) << box;
    EXPECT_EQ(run.boxes().text(71), "0");
}

// The advances pick list and the two advance-invoice lists.
inline void advanceLists(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    b.sale("VD1", "F", 10, 2, QDate(), {{"700500", 100, b.verkoop21}, {"451050", 21}}, true, 121);
    b.sale("VD1", "F", 11, 3, QDate(2024, 4, 1), {{"700500", 50, b.verkoop21}}, true, 60.5);
    b.sale("VD1", "F", 12, 3, QDate(2024, 3, 1), {{"700500", 10, b.verkoop21}});
    b.sale("VD1", "F", 13, 13, QDate(), {{"700500", 30, b.verkoop21}}, true, 36.3);
    b.sale("VD1", "F", 14, 3, QDate(), {}, true, 99);          // no line: never listed
    auto numbers = [](db::Recordset rs) {
        QVector<qint64> out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(QStringLiteral("Factuurnr")).toLong();
        return out;
    };
    EXPECT_EQ(numbers(vat::VoorschotFacturen(c, true)), (QVector<qint64>{10, 13}));
    db::Recordset range = vat::VoorschotFacturen(c, false, QDate(2024, 2, 1), QDate(2024, 3, 1));
    EXPECT_EQ(numbers(range), (QVector<qint64>{10, 11}));
    range.moveLast();
    EXPECT_EQ(range.value(QStringLiteral("AangiftePeriode")).toDate(), QDate(2024, 4, 1));
    EXPECT_EQ(range.value(QStringLiteral("Naam")).toString(), "Klant Voorschot");
    EXPECT_TRUE(numbers(vat::VoorschotFacturen(c, false, QDate(2024, 3, 1), QDate(2024, 2, 1))).isEmpty());

    EXPECT_TRUE(vat::Voorschotten(c, 6).isEmpty());
    b.bankLine("499400", -250, QDate(2023, 12, 20), false);
    b.bankLine("499400", -500, QDate(2024, 1, 20), false, QStringLiteral("Q1"));
    b.bankLine("499500", -1, QDate(2024, 1, 21), false);
    const QVector<vat::Voorschot> v = vat::Voorschotten(c, 6);
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[0].datum, QDate(2024, 1, 20));
    EXPECT_EQ(v[0].info, "Q1");
    EXPECT_DOUBLE_EQ(v[0].bedrag + v[1].bedrag, -750);
}

} // namespace vattest

namespace vattest {

// Every box of XX and YY from the books, and all six revisions of the dialog, each of its own
// size: box 61 takes AV, CV and DV, box 62 BA, CA and DA, and a box left out of a total moves
// box 72.
inline void everyBoxReachesItsTotal(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    const QVector<QPair<const char*, double>> lines = {
        {"54", 1000}, {"55", 200}, {"56", 30}, {"57", 4}, {"61", 0.5}, {"63", 0.06}, {"65", 7000},
        {"59", 300}, {"62", 50}, {"64", 0.8}, {"66", 9000}};
    QVector<Line> sale;
    for (const auto& [box, amount] : lines) {
        const QString nr = QStringLiteral("4960") + QString::fromLatin1(box);
        b.account(nr, QString::fromLatin1(box), QString());
        sale << Line{nr, amount};
    }
    b.sale("VD1", "F", 1, 3, QDate(2024, 3, 1), sale);
    vat::Aangifte start;
    const QVector<QPair<const char*, const char*>> revisions = {{"AV", "10"}, {"CV", "20"}, {"DV", "40"},
                                                               {"BA", "1"},  {"CA", "2"},  {"DA", "4"}};
    for (const auto& [code, text] : revisions)
        start.setText(QString::fromLatin1(code), QString::fromLatin1(text));
    vat::ReturnRun run(march(), start);
    run.execute(c, {});
    const vat::Aangifte& a = run.boxes();
    EXPECT_EQ(a.text(61), "70,5");
    EXPECT_EQ(a.text(62), "57");
    EXPECT_EQ(a.totaalXX(), "8304,56");
    EXPECT_EQ(a.totaalYY(), "9357,8");
    EXPECT_EQ(a.text(71), "");
    EXPECT_EQ(a.text(72), "1053,24");
    // VI_D 200 of march() on top of box 72.
    EXPECT_NEAR(a.teVorderen(), 1253.24, 1e-9);
}

// The plausibility rules on the boxes a run gives: 02 at 12 % against its VAT line in 54, and
// a reverse charge in 87 whose VAT went to 57 alone (rule D holds through 57).
inline void checksHoldOnTheBoxesOfARun(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    b.account("700200", "02", "48");
    b.account("451020", "54", "64");
    b.account("604700", "82", "85");
    b.account("451570", "57", "64");
    b.sale("VD1", "F", 1, 3, QDate(2024, 3, 1), {{"700200", 2000}, {"451020", 240}});
    b.purchase("ID1", "F", 1, 3, {{"604700", 1000, b.medecontractant}, {"451570", -210}});
    vat::ReturnRun run(march(), vat::Aangifte());
    run.execute(c, {});
    const vat::Aangifte& a = run.boxes();
    EXPECT_EQ(filledBoxes(a), (QMap<QString, QString>{{"02", "2000"}, {"54", "240"}, {"57", "210"}, {"82", "1000"},
                                                       {"87", "1000"}, {"71", "450"}}));
    QString failing;
    for (const vat::CheckRule& r : vat::checkRules())
        if (!r.holds(a))
            failing += QLatin1Char(r.code);
    EXPECT_EQ(failing, "");
}

// Lines the selections' tables leave to the edges: a credit note whose box has no credit-note
// box, a document kind that is neither F nor C, a number that only begins like an excluded one, a purchase credit note under a VAT system, an ordinary account
// without a box, flagged bank lines on 4111 and on another 411 account.
inline void selectionEdges(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    b.account("700300", "03", "");
    b.account("418100", "03", "49");
    const QDate mar(2024, 3, 1);
    b.sale("VD1", "C", 1, 3, mar, {{"700300", -100}});
    b.sale("VD1", "X", 2, 3, mar, {{"700500", -50, b.verkoop21}});
    b.sale("VD1", "F", 4, 3, mar, {{"418100", 60}});
    b.purchase("ID1", "C", 1, 3, {{"604500", -500, b.medecontractant}, {"411050", -105}, {"451250", 105}});
    b.purchase("ID1", "X", 2, 3, {{"411050", 20}, {"604500", 40}});
    b.purchase("ID1", "F", 3, 3, {{"655000", 70, b.medecontractant}});
    b.bankLine("411100", -15, QDate(2024, 3, 5), true);
    b.bankLine("411050", -40, QDate(2024, 3, 6), true);
    vat::ReturnRun run(march(), vat::Aangifte());
    run.execute(c, {});
    EXPECT_EQ(filledBoxes(run.boxes()), (QMap<QString, QString>{{"03", "60"}, {"49", "50"}, {"59", "55"}, {"63", "85"},
                                                                 {"64", "105"}, {"82", "-460"}, {"84", "500"}, {"87", "-500"},
                                                                 {"72", "75"}}));
    EXPECT_EQ(run.logLines(), (QStringList{
                                  "",
                                  "BTW-aangifte van: 15-04-2024",
                                  "Verkoopfactuur: 2 - Rooster: 49 - Bedrag: 50",
                                  "Verkoopfactuur: 4 - Rooster: 03 - Bedrag: 60",
                                  "Verkoopfacturen TOTAAL: 210",
                                  "",
                                  "Inkoopfactuur: 1 - Rooster: 82 - Bedrag: -500",
                                  "Inkoopfactuur: 1 - Rooster: 87 - Bedrag: -500",
                                  "Inkoopfactuur: 1 - Rooster: 84 - Bedrag: 500",
                                  "Inkoopfactuur: 1 - Rooster: 63 - Bedrag: 105",
                                  "Inkoopfactuur: 1 - Rooster: 64 - Bedrag: 105",
                                  "Inkoopfactuur: 2 - Rooster: 63 - Bedrag: -20",
                                  "Inkoopfactuur: 2 - Rooster: 82 - Bedrag: 40",
                                  "Inkoopfacturen TOTAAL: 735",
                                  "",
                                  "Financieel dagboek valutadatum: 05-03-2024 - Rooster: 59 - Bedrag: 15",
                                  QString::fromUtf8("Financiële dagboeken (rekeningnr 4111) TOTAAL: -15"),
                                  "",
                                  "Financieel dagboek valutadatum: 06-03-2024 - Rooster: 59 - Bedrag: 40",
                                  "----------------------------",
                              }));
    EXPECT_EQ(run.facturen().size(), 6);
}

// What users type reaches the log as typed, in the Windows code page: box codes with an
// accent, "&" and "<" (no box of the return: logged, nothing added), a character the code page
// lacks, a negative and a very large amount.
inline void typedTextsInTheLog(testsupport::Dossier& d, const QString& logPath)
{
    db::Connection c = d.connect();
    Books b(c);
    b.account("700700", QString::fromUtf8("é&<"), QString());
    b.account("700800", QString::fromUtf8("ł1"), QString());
    const QDate mar(2024, 3, 1);
    b.sale("VD1", "F", 8, 3, mar, {{"700700", -1234.56}});
    b.sale("VD1", "F", 9, 3, mar, {{"700500", 123456789012.34, b.verkoop21}, {"700800", 7}});
    vat::ReturnRun run(march(), vat::Aangifte());
    run.execute(c, logPath);
    EXPECT_EQ(filledBoxes(run.boxes()), (QMap<QString, QString>{{"03", "123456789012,34"}, {"71", "0"}}));
    QFile f(logPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    for (const QByteArray& line : {QByteArray("Verkoopfactuur: 8 - Rooster: \xE9&< - Bedrag: -1234,56\r\n"),
                                   QByteArray("Verkoopfactuur: 9 - Rooster: 03 - Bedrag: 123456789012,34\r\n"),
                                   QByteArray("Verkoopfactuur: 9 - Rooster: ?1 - Bedrag: 7\r\n"),
                                   QByteArray("Verkoopfacturen TOTAAL: 123456790253,9\r\n")})
        EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << log.toStdString();
}

// More documents than the kept bytes hold, booked out of their order: the log, and the log
// book's rows, wait in files, and the run gives what a run that keeps everything gives, in the
// order of booking month, number and document. A number met twice in one journal is one
// log-book row and ends its run of numbers on the detail sheet.
inline void manyDocumentsPastWhatIsKept(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    struct Doc {
        const char* journal;
        int nr, boekmaand;
        QDate periode;
    };
    QVector<Doc> docs;
    for (int nr = 1; nr <= 40; ++nr)
        if (nr != 17)
            docs << Doc{"VD1", nr, 1 + nr % 3, QDate(2024, 1 + nr % 3, 1)};
    docs << Doc{"VD1", 12, 1, QDate(2024, 1, 1)};                 // 12 once more, in its month
    for (int nr = 1; nr <= 10; ++nr)
        docs << Doc{"VD2", nr, 1 + nr % 3, QDate(2024, 1 + nr % 3, 1)};
    docs << Doc{"VD2", 11, 3, QDate(2024, 2, 1)};                 // booked in March, declared in February
    // Booked backwards, so that neither the keys nor the order of writing give the order.
    for (qsizetype i = docs.size() - 1; i >= 0; --i) {
        const Doc& k = docs[i];
        b.sale(k.journal, "F", k.nr, k.boekmaand, k.periode, {{"700500", 10 + k.nr * 1.25, b.verkoop21}, {"418000", double(k.nr)}});
    }
    for (int nr = 30; nr >= 1; --nr)
        b.purchase("ID1", nr % 4 ? "F" : "C", nr, 1 + nr % 3, {{"604500", 7.5 * nr}});

    struct Outcome {
        QMap<QString, QString> boxes;
        QByteArray log;
        QVector<QStringList> book;
        QVector<vat::Reeks> reeksen;
        qint64 facturen;
    };
    auto runKeeping = [&](qint64 keep) {
        vat::ReturnRun run(march(1, 3), vat::Aangifte());
        run.setKeepBytes(keep);
        run.execute(c, {});
        Outcome o{filledBoxes(run.boxes()), run.logBytes(), {}, run.facturen().reeksen(), run.facturen().size()};
        const int versie = run.logBook().versies().value(QDate(2024, 1, 1));
        db::Recordset rs = c.query(QStringLiteral("SELECT BtwAangifteLogboek.AangiftePeriode, BtwAangifteLogboek.Factuurnr, Dagboeken.Code, "
                                                  "BtwAangifteLogboek.Versie FROM BtwAangifteLogboek LEFT JOIN Dagboeken ON "
                                                  "Dagboeken.DagboekenID = BtwAangifteLogboek.DagboekenID WHERE Versie = ? "
                                                  "ORDER BY BtwAangifteLogboek.BtwAangifteLogboekId"),
                                   {versie});
        for (; !rs.eof(); rs.moveNext())
            o.book << QStringList{rs.value(0).toDate().toString(Qt::ISODate), rs.value(1).toString(), rs.value(2).toString()};
        return o;
    };
    const Outcome kept = runKeeping(vat::ReturnRun::kKeepBytes);
    const Outcome spilled = runKeeping(16);
    EXPECT_EQ(spilled.boxes, kept.boxes);
    EXPECT_EQ(spilled.log, kept.log);
    EXPECT_EQ(spilled.book, kept.book);
    EXPECT_EQ(spilled.reeksen, kept.reeksen);

    EXPECT_EQ(kept.facturen, qint64(docs.size() + 30));
    EXPECT_EQ(kept.book.size(), docs.size() - 1 + 30);
    EXPECT_EQ(kept.reeksen, (QVector<vat::Reeks>{{"ID1", 2024, 1, 30}, {"VD1", 2024, 1, 12}, {"VD1", 2024, 12, 16},
                                                 {"VD1", 2024, 18, 40}, {"VD2", 2024, 1, 11}}));
    // The sales lines in the log, and the log book's sales rows, by month, number and document
    // (of one month and number the one written first, the later in the list).
    QVector<qsizetype> order;
    for (qsizetype i = 0; i < docs.size(); ++i)
        order << i;
    std::sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
        const Doc &p = docs[x], &q = docs[y];
        return p.boekmaand != q.boekmaand ? p.boekmaand < q.boekmaand : p.nr != q.nr ? p.nr < q.nr : x > y;
    });
    QStringList sales, rows;
    for (qsizetype i : order) {
        const Doc& k = docs[i];
        sales << QStringLiteral("Verkoopfactuur: %1 - Rooster: 03 - Bedrag: %2").arg(k.nr).arg(vat::GetalTekst(10 + k.nr * 1.25));
        const QStringList row{k.periode.toString(Qt::ISODate), QString::number(k.nr), QString::fromLatin1(k.journal)};
        if (!rows.contains(row.join(u' ')))
            rows << row.join(u' ');
    }
    const QStringList lines = core::FromWindows1252(kept.log).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(2, sales.size()), sales);
    QStringList bookSales;
    for (const QStringList& r : kept.book)
        if (r.value(2) != QLatin1String("ID1"))
            bookSales << r.join(u' ');
    EXPECT_EQ(bookSales, rows);
}

// A run whose temporary files take a write in part (the workstation's files bounded to 8 KiB,
// in a process of its own, until its log book is committed), written to them a line at a time
// or in writes past the 16 KiB a file keeps itself: the log and the log book's rows are those
// of a run that keeps them in memory, every invoice once, under its month of the run.
inline void runOnAFolderThatTakesItsFilesInPart(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    {
        db::Transaction t(c);
        for (int nr = 1; nr <= 800; ++nr)
            b.sale("VD1", "F", nr, 1 + nr % 3, QDate(2024, 1 + nr % 3, 1), {{"700500", 10 + nr * 1.25, b.verkoop21}});
        t.commit();
    }
    auto book = [&](int versie) {
        QStringList rows;
        db::Recordset rs = c.query(QStringLiteral("SELECT AangiftePeriode, Factuurnr, DagboekenID FROM BtwAangifteLogboek WHERE "
                                                  "Versie = ? ORDER BY BtwAangifteLogboekId"),
                                   {versie});
        for (; !rs.eof(); rs.moveNext())
            rows << rs.value(0).toDate().toString(Qt::ISODate) + QLatin1Char(' ') + rs.value(1).toString() + QLatin1Char(' ')
                        + rs.value(2).toString();
        return rows;
    };
    vat::ReturnRun kept(march(1, 3), vat::Aangifte());
    kept.execute(c, {});
    const QStringList keptBook = book(1);
    ASSERT_EQ(keptBook.size(), 800);
    ASSERT_GT(kept.logBytes().size(), 2 * 17000);

    testsupport::TempFolder folder;
    const QString said = folder.file(QStringLiteral("gezegd"));
    int versie = 1;
    for (const qint64 keep : {qint64(16), qint64(17000)}) {
        SCOPED_TRACE(keep);
        testsupport::Workstation w([&] {
            db::Connection own = d.connect();
            // The file dossier is written at the commit alone, once its files may grow again.
            if (!own.dialect().isServer())
                own.execute(QStringLiteral("PRAGMA journal_mode = MEMORY"));
            testsupport::BoundedFiles bound(8192);
            if (!bound.bounded())
                return 2;
            engine::faults::arm(QStringLiteral("commit"), engine::faults::Action::Hold);
            std::atomic<bool> done{false};
            std::thread lift([&] {
                while (!done && !engine::faults::waitForHold(50)) {
                }
                bound.lift();
                engine::faults::disarm();
            });
            vat::ReturnRun run(march(1, 3), vat::Aangifte());
            run.setKeepBytes(keep);
            QByteArray out;
            int code = 0;
            try {
                run.execute(own, {});
                out = run.logBytes();
            } catch (const vat::RunError& e) {
                out = (e.where() + QStringLiteral(": ") + e.description()).toUtf8();
                code = 1;
            }
            done = true;
            lift.join();
            QFile f(said);
            return f.open(QIODevice::WriteOnly) && f.write(out) == out.size() ? code : 3;
        });
        ASSERT_TRUE(w.go());
        const int ended = w.result();
        if (ended == 2)
            GTEST_SKIP() << "the size of files cannot be bounded here";
        QFile f(said);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray log = f.readAll();
        EXPECT_EQ(ended, 0) << log.left(300).toStdString();
        if (ended != 0)
            continue;
        EXPECT_EQ(log.size(), kept.logBytes().size());
        EXPECT_EQ(log, kept.logBytes());
        const QStringList rows = book(++versie);
        EXPECT_EQ(rows.size(), keptBook.size());
        EXPECT_EQ(rows, keptBook);
    }
}

} // namespace vattest
