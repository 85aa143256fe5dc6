#pragma once
// Return runs that the file and the server tests share.
#include "core/Encoding.h"
#include "core/Globals.h"
#include "core/posting/Faults.h"
#include "tests/support/DossierFixture.h"
#include "vat/return/Lists.h"
#include "vat/return/Run.h"
#include "vat/return/tests/Worked.h"

#include <QFile>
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

// The worked dossier: boxes, totals, net amounts, the text log and the log book.
inline void workedDossierGivesItsReturn(testsupport::Dossier& d, const QString& logPath)
{
    db::Connection c = d.connect();
    Books b(c);
    buildWorked(b);

    vat::ReturnRun run(march(), dialogBoxes());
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
