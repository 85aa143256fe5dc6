#pragma once
// The export and the import on a test dossier, written the same way on both engines. The
// books: year 2024 (counter at 1, February blocked), the closed year 2023, a customer that
// exists already, a town, and a VAT code whose only rate row starts in 2025; the template
// brings journal "VD", the accounts 700000 (default code 21 %) and 451000 and the codes 0-3.
#include "core/Connections.h"
#include "core/Encoding.h"
#include "core/Globals.h"
#include "exchange/CsvReader.h"
#include "exchange/Export.h"
#include "exchange/Import.h"
#include "core/posting/Context.h"
#include "core/posting/Faults.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/PostingYear.h"
#include "tests/support/Workstation.h"
#include "core/posting/Session.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <thread>

namespace exchangetest {

inline qint64 insert(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    c.execute(sql, p);
    return c.lastInsertId();
}

struct Books {
    qint64 jaar = 0, bestaand = 0;
    QVector<core::BoekmaandRij> months;

    explicit Books(db::Connection& c)
    {
        const db::Value t = c.dialect().trueValue();
        const testsupport::PostingYear year = testsupport::addPostingYear(c, 2, testsupport::InvoiceCounters{1, 1});
        jaar = year.id;
        months = year.months;
        const qint64 oud = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten, Actueelnr_Verkoopfacturen, "
                                                    "Actueelnr_Inkoopfacturen) VALUES (2023, ?, 40, 1)"),
                                  {t});
        insert(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
               {oud, db::Value(QDate(2023, 6, 1))});
        bestaand = insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Aanhef, Saldo, Status, Info) "
                                            "VALUES (102, 'Oude naam', 'Herr', 50, 0, 'vaste klant')"));
        insert(c, QStringLiteral("INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('9000', 'Gent')"));
        insert(c, QStringLiteral("INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('8000', 'Brugge')"));
        const qint64 code = insert(c, QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('T9')"));
        insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, Geldigheidsdatum, "
                                 "RekeningenID) VALUES (?, 4, ?, 12)"),
               {code, db::Value(QDate(2025, 1, 1))});
    }

    engine::DossierContext context() const { return testsupport::postingContext(months); }
};

// A file line: the given fields (from 1) in a line of `count` fields (field 0, when given:
// that many), texts quoted as the program writes them, a doubled quote for a quote; field -1
// given: the line is that text as it stands.
using Fields = std::map<int, QString>;
inline QByteArray line(const Fields& f, int count)
{
    if (f.count(-1))
        return core::ToWindows1252(f.at(-1)) + "\r\n";
    if (f.count(0))
        count = f.at(0).toInt();
    QStringList out;
    for (int i = 1; i <= count; ++i) {
        auto it = f.find(i);
        QString v = it == f.end() ? QString() : it->second;
        if (v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('"')) || v.contains(QLatin1Char(' ')))
            v = QLatin1Char('"') + v.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        out << v;
    }
    return core::ToWindows1252(out.join(QLatin1Char(','))) + "\r\n";
}

// The worked files: two debtors (one new, one that exists), a creditor, three documents.
struct WorkedFiles {
    QVector<Fields> debit{
        {{1, "101"}, {2, "Bakkerij \"De Korenaar\", Gent"}, {3, "Veldstraat 1"}, {4, "bus 2"}, {5, "9000"}, {6, "Gent"},
         {10, "09 123 45 67"}, {11, "09 123 45 68"}, {18, "001-1234567-89"}, {52, "BE 0123.456.749"}},
        {{1, "102"}, {2, QString::fromLatin1("M\xfcller GmbH")}, {3, "Domplatz 3"}, {5, "50667"}, {6, QString::fromLatin1("K\xf6ln")}, {7, "DE"}, {52, "de123456789"}},
    };
    QVector<Fields> credit{
        {{1, "201"}, {2, "Drukkerij Peeters"}, {3, "Markt 5"}, {4, "niet gelezen"}, {5, "8000"}, {6, "Onbekend"},
         {50, "1456789012"}},
    };
    // Each document: its header, then its lines.
    struct Doc {
        Fields header;
        QVector<Fields> lines;
    };
    QVector<Doc> docs{
        {{{1, "0"}, {2, "V"}, {6, "1001"}, {7, "Bakkerij"}, {8, "150324"}, {10, "101"}, {13, "121.00"}, {19, "140424"},
          {24, "eerste"}},
         {{{1, "1"}, {2, "V"}, {9, "700000"}, {13, "100.00"}, {21, "3"}, {22, "21.00"}, {27, "kp1"}, {28, "1"}, {29, "2.5"}}}},
        {{{1, "0"}, {2, "V"}, {6, "1002"}, {7, "Muller"}, {8, "50324"}, {10, "102"}, {13, "57.50"}, {19, "50424"}},
         {{{1, "1"}, {2, "V"}, {9, "700000"}, {13, "30.00"}, {21, "0"}, {22, "6.30"}},
          {{1, "2"}, {2, "V"}, {9, "70200099"}, {13, "20.00"}, {21, "1"}, {22, "1.20"}, {27, "KP1"}}}},
        {{{1, "0"}, {2, "V"}, {6, "1003"}, {7, "-SF-Nieuwe Klant"}, {8, "200424"}, {10, "103"}, {13, "-24.20"},
          {19, "200524"}},
         {{{1, "1"}, {2, "V"}, {9, "700000"}, {13, "-20.00"}, {21, "3"}, {22, "-4.20"}}}},
    };

    QByteArray debitBytes() const
    {
        QByteArray b;
        for (const Fields& f : debit)
            b += line(f, 53);
        return b;
    }
    QByteArray creditBytes() const
    {
        QByteArray b;
        for (const Fields& f : credit)
            b += line(f, 51);
        return b;
    }
    // A purchase line and a blank line in between change nothing.
    bool utf8Mark = false;                  // the financial-mutations file begins with the UTF-8 mark
    QByteArray financeBytes() const
    {
        QByteArray b = line({{1, "0"}, {2, "A"}, {6, "77"}}, 30);
        if (utf8Mark)
            b.prepend("\xef\xbb\xbf");
        for (const Doc& d : docs) {
            b += line(d.header, 30);
            for (const Fields& l : d.lines)
                b += line(l, 30);
            b += "  \r\n";
        }
        return b;
    }
    // Physical line number of document i's header in financeBytes().
    int headerLine(int doc) const
    {
        int n = 2;
        for (int i = 0; i < doc; ++i)
            n += 1 + int(docs[i].lines.size()) + 1;
        return n;
    }
};

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

inline QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return core::FromWindows1252(f.readAll());
}

// Every row of the tables the import writes, as text: equal snapshots, untouched tables.
inline QString snapshot(db::Connection& c)
{
    const char* tables[] = {"Klanten", "Leveranciers", "VerkoopboekMaster", "VerkoopboekDetail", "Rekeningen",
                            "Kostenplaatsen", "Boekjaren"};
    QString out;
    for (const char* t : tables) {
        db::Recordset rs = c.query(QStringLiteral("SELECT * FROM %1 ORDER BY %1ID").arg(QString::fromLatin1(t)));
        out += QString::fromLatin1(t) + QLatin1Char('\n');
        for (; !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const db::Value v = rs.value(i);
                // Numbers compare by value on both engines (12 and 12.0).
                out += v.isNull() ? QStringLiteral("null") : (v.type() == db::Value::Type::Double || v.type() == db::Value::Type::Int)
                    ? QString::number(v.toDouble(), 'g', 15) : v.toString();
                out += QLatin1Char('|');
            }
            out += QLatin1Char('\n');
        }
    }
    return out;
}

// A dossier, its books and a folder with the files.
struct ImportRun {
    testsupport::Dossier& dossier;
    db::Connection c;
    Books books;
    testsupport::TempFolder folder;
    exchange::ImportSettings settings;
    QString log;

    explicit ImportRun(testsupport::Dossier& d) : dossier(d), c(core::OpenDossier()), books(c)
    {
        settings.folder = folder.path();
        settings.klanten = settings.leveranciers = true;
        log = folder.file(QString::fromLatin1(exchange::kLogName));
    }
    void write(const WorkedFiles& w)
    {
        writeFile(folder.file("DEBITR.CSV"), w.debitBytes());
        writeFile(folder.file("CREDIT.CSV"), w.creditBytes());
        writeFile(folder.file("fmuta6.csv"), w.financeBytes());
    }
    exchange::ImportOutcome import()
    {
        return exchange::ImportVerkoopfacturenFromOrvex(books.context(), settings, log, QDate(2024, 6, 1));
    }
    double num(const QString& sql, const db::Params& p = {}) { return c.scalar(sql, p).toDouble(); }
    QString text(const QString& sql, const db::Params& p = {}) { return c.scalar(sql, p).toString(); }
};

// The worked files write exactly their rows, balances and counters; the renamed file is not
// read again.
inline void importBooksTheWorkedFiles(testsupport::Dossier& d)
{
    ImportRun r(d);
    r.write(WorkedFiles{});
    const int accounts = int(r.num("SELECT COUNT(*) FROM Rekeningen"));
    const exchange::ImportOutcome out = r.import();
    ASSERT_TRUE(out.committed) << readText(r.log).toStdString();
    EXPECT_EQ(out.message(), "Uitgevoerd");
    EXPECT_EQ(out.badLines, 0);

    // Debtors: a new one with its town and VAT number, the existing one keeps its salutation.
    db::Recordset k = r.c.query(QStringLiteral("SELECT * FROM Klanten WHERE Refnr = 101"));
    ASSERT_EQ(k.recordCount(), 1);
    EXPECT_EQ(k.value("Naam").toString(), "Bakkerij \"De Korenaar\", Gent");
    EXPECT_EQ(k.value("StrippedNaam").toString(), "BAKKERIJDEKORENAARGENT");
    EXPECT_EQ(k.value("Aanhef").toString(), "");
    EXPECT_EQ(k.value("Adres2").toString(), "bus 2");
    EXPECT_EQ(k.value("Woonplaats").toString(), "9000  Gent");
    EXPECT_EQ(k.value("GemeentenID").toLong(), r.num("SELECT GemeentenID FROM Gemeenten WHERE Postnr = '9000'"));
    EXPECT_EQ(k.value("LandenID").toLong(), r.num("SELECT LandenID FROM Landen WHERE IntraStatCode = 'BE'"));
    EXPECT_EQ(k.value("ISOcode").toString(), "BE");
    EXPECT_EQ(k.value("BTWnr").toString(), "0123-456-749");
    EXPECT_EQ(k.value("Telefoonnr").toString(), "09 123 45 67");
    EXPECT_EQ(k.value("Banknr").toString(), "001-1234567-89");
    EXPECT_EQ(k.value("Status").toLong(), 1);
    EXPECT_DOUBLE_EQ(k.value("Saldo").toDouble(), 121.0);

    db::Recordset m = r.c.query(QStringLiteral("SELECT * FROM Klanten WHERE Refnr = 102"));
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_EQ(m.value("KlantenID").toLong(), r.books.bestaand);
    EXPECT_EQ(m.value("Naam").toString(), QString::fromLatin1("M\xfcller GmbH"));
    EXPECT_EQ(m.value("Aanhef").toString(), "Herr");
    EXPECT_EQ(m.value("Info").toString(), "vaste klant");
    EXPECT_EQ(m.value("Woonplaats").toString(), QString::fromLatin1("50667  K\xf6ln"));
    EXPECT_TRUE(m.value("GemeentenID").isNull());
    EXPECT_EQ(m.value("LandenID").toLong(), r.num("SELECT LandenID FROM Landen WHERE IntraStatCode = 'DE'"));
    EXPECT_EQ(m.value("ISOcode").toString(), "DE");
    EXPECT_EQ(m.value("BTWnr").toString(), "123456789");
    EXPECT_DOUBLE_EQ(m.value("Saldo").toDouble(), 50 + 57.5);

    // The customer the third document created, without its prefixes.
    db::Recordset n = r.c.query(QStringLiteral("SELECT * FROM Klanten WHERE Refnr = 103"));
    ASSERT_EQ(n.recordCount(), 1);
    EXPECT_EQ(n.value("Naam").toString(), "Nieuwe Klant");
    EXPECT_EQ(n.value("StrippedNaam").toString(), "NIEUWEKLANT");
    EXPECT_DOUBLE_EQ(n.value("Saldo").toDouble(), -24.2);

    // The creditor: a ten-digit number beginning with 1 is kept; no town of that name, so
    // only the country; field 4 is not read.
    db::Recordset l = r.c.query(QStringLiteral("SELECT * FROM Leveranciers WHERE Refnr = 201"));
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_EQ(l.value("Naam").toString(), "Drukkerij Peeters");
    EXPECT_EQ(l.value("BTWnr").toString(), "1456-789-012");
    EXPECT_EQ(l.value("Woonplaats").toString(), "8000  Onbekend");
    EXPECT_EQ(l.value("GemeentenID").toLong(), r.num("SELECT GemeentenID FROM Gemeenten WHERE Postnr = '8000'"));

    // The documents.
    db::Recordset v = r.c.query(QStringLiteral(
        "SELECT VerkoopboekMaster.*, Klanten.Refnr FROM VerkoopboekMaster INNER JOIN Klanten ON Klanten.KlantenID = "
        "VerkoopboekMaster.KlantenID ORDER BY Factuurnr"));
    ASSERT_EQ(v.recordCount(), 3);
    struct Want { qint64 nr; qint64 refnr; QDate datum; QDate verval; double bedrag; const char* soort; qint64 type; int month; };
    const Want want[] = {{1001, 101, {2024, 3, 15}, {2024, 4, 14}, 121.0, "F", 1, 3},
                         {1002, 102, {2024, 3, 5}, {2024, 4, 5}, 57.5, "F", 1, 3},
                         {1003, 103, {2024, 4, 20}, {2024, 5, 20}, -24.2, "C", 2, 4}};
    for (const Want& w : want) {
        SCOPED_TRACE(w.nr);
        EXPECT_EQ(v.value("Factuurnr").toLong(), w.nr);
        EXPECT_EQ(v.value("Refnr").toLong(), w.refnr);
        EXPECT_EQ(v.value("DagboekenID").toLong(), 1);
        EXPECT_EQ(v.value("Datum").toDate(), w.datum);
        EXPECT_EQ(v.value("Vervaldag").toDate(), w.verval);
        EXPECT_DOUBLE_EQ(v.value("Bedrag").toDouble(), w.bedrag);
        EXPECT_EQ(v.value("Soort").toString(), w.soort);
        EXPECT_EQ(v.value("DocumentTypesID").toLong(), w.type);
        EXPECT_TRUE(v.value("Openstaand").toBool());
        EXPECT_FALSE(v.value("VoorschotFactuur").toBool());
        EXPECT_EQ(v.value("StatusHerinneringsbrief").toLong(), 0);
        EXPECT_EQ(v.value("AangiftePeriode").toDate(), QDate(2024, w.month, 1));
        EXPECT_EQ(v.value("BoekmaandenID").toLong(), r.books.months[w.month - 1].BoekmaandenID);
        v.moveNext();
    }
    EXPECT_EQ(r.text("SELECT Info FROM VerkoopboekMaster WHERE Factuurnr = 1001"), "eerste");

    // Lines: account, rate row, amount, quantity and cost centre; one VAT line per document.
    db::Recordset lines = r.c.query(QStringLiteral(
        "SELECT VerkoopboekMaster.Factuurnr, Rekeningen.Rekeningnr, VerkoopboekDetail.BTWvoetenPerCode_VerkoopID AS Rij, "
        "VerkoopboekDetail.Bedrag, VerkoopboekDetail.Aantal, Kostenplaatsen.KostenplaatsCode FROM ((VerkoopboekDetail "
        "INNER JOIN VerkoopboekMaster ON VerkoopboekMaster.VerkoopboekMasterID = VerkoopboekDetail.VerkoopboekMasterID) "
        "INNER JOIN Rekeningen ON Rekeningen.RekeningenID = VerkoopboekDetail.RekeningenID) LEFT JOIN Kostenplaatsen ON "
        "Kostenplaatsen.KostenplaatsenID = VerkoopboekDetail.KostenplaatsenID ORDER BY VerkoopboekDetail.VerkoopboekDetailID"));
    struct Line { qint64 nr; const char* rekening; qint64 rij; double bedrag; double aantal; const char* kp; };
    const Line wantLines[] = {{1001, "700000", 4, 100.0, 2.5, "KP1"}, {1001, "451000", 0, 21.0, -1, ""},
                              {1002, "700000", 4, 30.0, -1, ""},     {1002, "702000", 2, 20.0, -1, "KP1"},
                              {1002, "451000", 0, 7.5, -1, ""},      {1003, "700000", 4, -20.0, -1, ""},
                              {1003, "451000", 0, -4.2, -1, ""}};
    ASSERT_EQ(lines.recordCount(), int(std::size(wantLines)));
    for (const Line& w : wantLines) {
        SCOPED_TRACE(std::string(w.rekening) + " " + std::to_string(w.nr));
        EXPECT_EQ(lines.value("Factuurnr").toLong(), w.nr);
        EXPECT_EQ(lines.value("Rekeningnr").toString(), w.rekening);
        EXPECT_EQ(lines.value("Rij").isNull() ? 0 : lines.value("Rij").toLong(), w.rij);
        EXPECT_NEAR(lines.value("Bedrag").toDouble(), w.bedrag, 1e-9);
        if (w.aantal < 0)
            EXPECT_TRUE(lines.value("Aantal").isNull());
        else
            EXPECT_DOUBLE_EQ(lines.value("Aantal").toDouble(), w.aantal);
        EXPECT_EQ(lines.value("KostenplaatsCode").toString(), w.kp);
        lines.moveNext();
    }
    // The account the file named but the dossier lacked, cut to the account length; one cost
    // centre for both spellings.
    EXPECT_EQ(r.num("SELECT COUNT(*) FROM Rekeningen"), accounts + 1);
    EXPECT_EQ(r.text("SELECT Omschrijving FROM Rekeningen WHERE Rekeningnr = '702000'"),
              "REKENING GECREEERD VANUIT IMPORT-FROM-ORVEX");
    EXPECT_EQ(r.num("SELECT Domein FROM Rekeningen WHERE Rekeningnr = '702000'"), 1);
    EXPECT_EQ(r.num("SELECT COUNT(*) FROM Kostenplaatsen"), 1);
    EXPECT_EQ(r.text("SELECT Omschrijving FROM Kostenplaatsen"), "kp1");

    // The year's counter follows the highest number; the closed year's stays.
    EXPECT_EQ(r.num("SELECT Actueelnr_Verkoopfacturen FROM Boekjaren WHERE Boekjaar = 2024"), 1004);
    EXPECT_EQ(r.num("SELECT Actueelnr_Verkoopfacturen FROM Boekjaren WHERE Boekjaar = 2023"), 40);

    // The file is renamed; the log names each document.
    EXPECT_FALSE(QFile::exists(r.folder.file("fmuta6.csv")));
    EXPECT_TRUE(QFile::exists(r.folder.file("FMUTA6.OLD")));
    EXPECT_EQ(out.renamedTo, r.folder.file("FMUTA6.OLD"));
    const QString log = readText(r.log);
    EXPECT_TRUE(log.startsWith("\r\nImport van 01-06-2024\r\nFACTUURNR: 1001\r\n")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("Uitgevoerd\r\n")) << log.toStdString();

    // A second run finds no file of that name and books nothing twice (the party files, kept
    // under their names, write the same values again); its log follows the first.
    const QString before = snapshot(r.c);
    writeFile(r.folder.file("FMUTA6.OLD"), "kept");
    const exchange::ImportOutcome again = r.import();
    EXPECT_TRUE(again.committed);
    EXPECT_EQ(again.facturen, 0);
    EXPECT_EQ(snapshot(r.c), before);
    EXPECT_EQ(readText(r.folder.file("FMUTA6.OLD")), "kept");
    EXPECT_EQ(readText(r.log).count("Import van "), 2);
}

// The three files with what people type into the other program: accents, "&", "<", quotes and
// commas in a field, a town in capitals or with an apostrophe, VAT numbers of every form, and
// invoices of zero, of a very large amount and a credit note larger than the invoice it
// credits. Each field lands in its column as written; each balance is its documents' sum. A
// line break inside a quoted field refuses the file and books nothing.
inline void typedFilesAreBookedAsWritten(testsupport::Dossier& d)
{
    ImportRun r(d);
    insert(r.c, QStringLiteral("INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('2970', '''s-Gravenwezel')"));
    insert(r.c, QStringLiteral("INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('8000', 'Koolkerke')"));
    const QString cafe = QString::fromUtf8("Caf\u00e9 \"Den Engel\" & Zonen <BV>");
    const QString atelier = QString::fromUtf8("L'Atelier d'\u00c9t\u00e9");
    const QString muller = QString::fromUtf8("M\u00fcller & S\u00f6hne");
    const QString info = QString::fromUtf8("Levering \"Caf\u00e9\" 3, <dringend> & snel");
    WorkedFiles w;
    w.debit = {
        {{1, "301"}, {2, cafe}, {3, "Kerkstraat 1, bus 2"}, {5, "8000"}, {6, "koolkerke"}, {52, "BE 0477.123.456"}},
        {{1, "302"}, {2, atelier}, {5, "2970"}, {6, "'s-Gravenwezel"}, {52, "be0477123456"}},
        {{1, "303"}, {2, muller}, {5, "50667"}, {6, QString::fromUtf8("K\u00f6ln")}, {7, "DE"}, {52, "DE 123/456/789"}},
        {{1, "304"}, {2, "Dupont <SA>"}, {7, "FR"}, {52, "FR12 345678901"}},
        {{1, "305"}, {2, "Van Dam"}, {7, "nl"}, {52, "NL 8123.45.678.B01"}},
        {{1, "306"}, {2, "Ergens"}, {5, "1234"}, {6, "Dorp"}, {7, "gr"}, {52, ""}},
        // A German number without its prefix stays German; pasted with no-break spaces or a tab.
        {{1, "307"}, {2, "Schmidt KG"}, {7, "DE"}, {52, "123 456 789"}},
        {{1, "308"}, {2, "Weber"}, {7, "de"}, {52, QString::fromUtf8("DE\u00a0987\u00a0654\u00a0321")}},
        {{1, "309"}, {2, "Janssens"}, {7, "BE"}, {52, QString::fromUtf8("0417\u00a0497\t106")}},
    };
    w.credit = {{{1, "401"}, {2, "Drukkerij & Zonen <NV>"}, {4, "nooit gelezen"}, {50, "0477 123 456"}}};
    auto header = [](const char* nr, const char* klant, const char* total, const QString& text = {}) {
        return Fields{{1, "0"}, {2, "V"}, {6, nr}, {7, "x"}, {8, "150324"}, {10, klant}, {13, total}, {19, "140424"}, {24, text}};
    };
    auto detail = [](const char* amount, const char* vat) {
        return Fields{{1, "1"}, {2, "V"}, {9, "700000"}, {13, amount}, {21, "3"}, {22, vat}, {28, ""}};
    };
    w.docs = {
        {header("2001", "301", "121.00", info), {detail("100.00", "21.00")}},
        {header("2002", "301", "-181.50"), {detail("-150.00", "-31.50")}},
        {header("2003", "302", "0.00"), {detail("0", "0")}},
        {header("2004", "303", "9999999999.99"), {detail("8264462809.91", "1735537190.08")}},
    };
    r.write(w);
    const exchange::ImportOutcome out = r.import();
    ASSERT_TRUE(out.committed) << readText(r.log).toStdString();

    // Found by its name in any case, not by the postcode it shares with Brugge.
    const qint64 koolkerke = qint64(r.num("SELECT MIN(GemeentenID) FROM Gemeenten WHERE UPPER(Gemeente) = 'KOOLKERKE'"));
    const qint64 latem = qint64(r.num("SELECT GemeentenID FROM Gemeenten WHERE Gemeente = '''s-Gravenwezel'"));
    auto land = [&](const char* code) { return qint64(r.num("SELECT LandenID FROM Landen WHERE IntraStatCode = ?", {QString::fromLatin1(code)})); };
    struct Party { const char* table; int nr; QString naam, stripped, adres, woonplaats; qint64 gemeente, land; const char* iso, *btw; };
    const Party want[] = {
        {"Klanten", 301, cafe, "CAFDENENGELZONENBV", "Kerkstraat 1, bus 2", "8000  koolkerke", koolkerke, land("BE"), "BE", "0477-123-456"},
        {"Klanten", 302, atelier, "LATELIERDT", "", "2970  's-Gravenwezel", latem, land("BE"), "BE", "0477-123-456"},
        {"Klanten", 303, muller, "MLLERSHNE", "", QString::fromUtf8("50667  K\u00f6ln"), 0, land("DE"), "DE", "123456789"},
        {"Klanten", 304, "Dupont <SA>", "DUPONTSA", "", "", 0, land("FR"), "FR", "12345678901"},
        {"Klanten", 305, "Van Dam", "VANDAM", "", "", 0, land("NL"), "NL", "812345678B01"},
        {"Klanten", 306, "Ergens", "ERGENS", "", "1234  Dorp", 0, land("GR"), "", ""},
        {"Klanten", 307, "Schmidt KG", "SCHMIDTKG", "", "", 0, land("DE"), "DE", "123456789"},
        {"Klanten", 308, "Weber", "WEBER", "", "", 0, land("DE"), "DE", "987654321"},
        {"Klanten", 309, "Janssens", "JANSSENS", "", "", 0, land("BE"), "BE", "0417-497-106"},
        {"Leveranciers", 401, "Drukkerij & Zonen <NV>", "DRUKKERIJZONENNV", "", "", 0, land("BE"), "BE", "0477-123-456"},
    };
    for (const Party& p : want) {
        SCOPED_TRACE(p.nr);
        db::Recordset rs = r.c.query(QStringLiteral("SELECT * FROM %1 WHERE Refnr = ?").arg(QString::fromLatin1(p.table)), {p.nr});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.value("Naam").toString(), p.naam);
        EXPECT_EQ(rs.value("StrippedNaam").toString(), p.stripped);
        EXPECT_EQ(rs.value("Adres").toString(), p.adres);
        EXPECT_EQ(rs.value("Woonplaats").toString(), p.woonplaats);
        EXPECT_EQ(rs.value("GemeentenID").isNull() ? 0 : rs.value("GemeentenID").toLong(), p.gemeente);
        EXPECT_EQ(rs.value("LandenID").isNull() ? 0 : rs.value("LandenID").toLong(), p.land);
        EXPECT_EQ(rs.value("ISOcode").toString(), p.iso);
        EXPECT_EQ(rs.value("BTWnr").toString(), p.btw);
    }

    struct Doc { int nr; double bedrag; const char* soort; qint64 type; int vatLines; };
    const Doc docs[] = {{2001, 121, "F", 1, 1}, {2002, -181.5, "C", 2, 1}, {2003, 0, "F", 1, 0}, {2004, 9999999999.99, "F", 1, 1}};
    for (const Doc& x : docs) {
        SCOPED_TRACE(x.nr);
        db::Recordset rs = r.c.query(QStringLiteral("SELECT * FROM VerkoopboekMaster WHERE Factuurnr = ?"), {x.nr});
        ASSERT_FALSE(rs.eof());
        EXPECT_DOUBLE_EQ(rs.value("Bedrag").toDouble(), x.bedrag);
        EXPECT_EQ(rs.value("Soort").toString(), x.soort);
        EXPECT_EQ(rs.value("DocumentTypesID").toLong(), x.type);
        EXPECT_EQ(r.num(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ? AND "
                                       "BTWvoetenPerCode_VerkoopID IS NULL"),
                        {rs.value("VerkoopboekMasterID")}),
                  x.vatLines);
        EXPECT_DOUBLE_EQ(r.num(QStringLiteral("SELECT SUM(Bedrag) FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ?"),
                               {rs.value("VerkoopboekMasterID")}),
                         x.bedrag);
    }
    EXPECT_EQ(r.text("SELECT Info FROM VerkoopboekMaster WHERE Factuurnr = 2001"), info);
    // Every balance is what its customer's documents add up to: the credit note larger than the
    // invoice leaves 301 owed money.
    for (int nr : {301, 302, 303, 304}) {
        SCOPED_TRACE(nr);
        EXPECT_NEAR(r.num("SELECT Saldo FROM Klanten WHERE Refnr = ?", {nr}),
                    r.num("SELECT COALESCE(SUM(VerkoopboekMaster.Bedrag), 0) FROM VerkoopboekMaster INNER JOIN Klanten ON "
                          "Klanten.KlantenID = VerkoopboekMaster.KlantenID WHERE Klanten.Refnr = ?",
                          {nr}),
                    1e-6);
    }
    EXPECT_NEAR(r.num("SELECT Saldo FROM Klanten WHERE Refnr = 301"), -60.5, 1e-9);

    // A name broken over two lines inside its quotes: the file is refused, nothing is booked.
    const QString before = snapshot(r.c);
    WorkedFiles broken;
    broken.debit = {{{1, "307"}, {2, "Bakkerij\r\n De Zon"}, {52, ""}}};
    broken.credit.clear();
    broken.docs.clear();
    r.write(broken);
    const exchange::ImportOutcome refused = r.import();
    EXPECT_FALSE(refused.committed);
    EXPECT_EQ(snapshot(r.c), before);
    EXPECT_TRUE(readText(r.log).contains(QStringLiteral("(MoveToArray)13:Aanhalingsteken niet gesloten op het einde van de regel - "
                                                        "DEBITR.CSV regel 1")))
        << readText(r.log).toStdString();
}

// One bad line in the last document (or in a party file): every table stays as it was, the
// file keeps its name, and the log names the line with its file and number.
struct BadCase {
    const char* name;
    std::function<void(WorkedFiles&)> change;
    const char* logged;                     // in the line naming the bad line
    const char* where;                      // " - fmuta6.csv regel N" (N: "H" header, "L" its first line)
    std::function<void(db::Connection&)> setup = {};
};

inline QVector<BadCase> badCases()
{
    auto last = [](WorkedFiles& w) -> WorkedFiles::Doc& { return w.docs.last(); };
    return {
        {"no booking month", [=](WorkedFiles& w) { last(w).header[8] = "150325"; }, "bevindt zich niet in een gedefinieerd boekjaar", "H"},
        {"blocked month", [=](WorkedFiles& w) { last(w).header[8] = "100224"; }, "Boekmaand 02-2024 is geblokkeerd", "H"},
        {"closed year", [=](WorkedFiles& w) { last(w).header[8] = "100623"; }, "Boekjaar 2023 is afgesloten", "H"},
        {"unreadable date", [=](WorkedFiles& w) { last(w).header[8] = "31x299"; }, "(GetDatum)13:Geen geldige datum - Datum: 031x299", "H"},
        {"empty due date", [=](WorkedFiles& w) { last(w).header.erase(19); }, "(GetDatum)13:Geen geldige datum - Datum: 0 -", "H"},
        {"amount no number", [=](WorkedFiles& w) { last(w).header[13] = "-24.2x"; }, "Bedrag: geen getal", "H"},
        {"customer no number", [=](WorkedFiles& w) { last(w).header[10] = "10.5"; }, "(GetKlantenID)13:", "H"},
        {"invoice number no number", [=](WorkedFiles& w) { last(w).header[6] = "A7"; }, "Factuurnr: geen geheel getal", "H"},
        {"number held in the year", [=](WorkedFiles&) {}, "Factuurnr 1003 bestaat al", "H",
         [](db::Connection& c) {
             c.execute(QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, Bedrag, Soort) "
                                      "SELECT 1, BoekmaandenID, 1003, 5, 'F' FROM Boekmaanden WHERE Boekmaand = ?"),
                       {db::Value(QDate(2024, 11, 1))});
         }},
        {"number twice in the file", [=](WorkedFiles& w) { last(w).header[6] = "1001"; }, "Factuurnr 1001 komt meer dan eens voor", "H"},
        {"header too short", [=](WorkedFiles& w) { last(w).header[0] = "20"; }, "(CreateVerkoopboekMaster)9:Veld 24 ontbreekt - Factuurnr: 1003", "H"},
        {"unknown VAT code on an account without a default code",
         [=](WorkedFiles& w) { last(w).lines[0][9] = "702000"; last(w).lines[0][21] = "Z9"; }, "Onbekende BTW-code \"Z9\"", "L"},
        {"no rate row at the date", [=](WorkedFiles& w) { last(w).lines[0][21] = "T9"; }, "heeft geen BTW-voet geldig op 20-04-2024", "L"},
        {"VAT amount no number", [=](WorkedFiles& w) { last(w).lines[0][22] = "-4.2x"; }, "BTW: geen getal (\"-4.2x\")", "L"},
        {"account no digits", [=](WorkedFiles& w) { last(w).lines[0][9] = "70A000"; }, "Rekeningnr: geen cijfers", "L"},
        {"cost centre too long", [=](WorkedFiles& w) { last(w).lines[0][27] = "KOSTENPLAATS-1234567"; }, "KostenplaatsCode: te lang", "L"},
        {"lines and VAT unequal to the total", [=](WorkedFiles& w) { last(w).header[13] = "-24.21"; },
         "Lijnen (-20.00) plus BTW (-4.20) verschillen van het totaal (-24.21)", "H"},
        {"VAT without the VAT-payable account", [=](WorkedFiles&) {}, "Geen rekening 451000 voor de te betalen BTW", "H",
         [](db::Connection& c) { c.execute(QStringLiteral("UPDATE Rekeningen SET Rekeningnr = '451099' WHERE Rekeningnr = '451000'")); }},
        {"open quote", [=](WorkedFiles& w) { last(w).lines[0][-1] = "1,V,,,,,,,\"700000,,,,-20.00,"; }, "(MoveToArray)13:Aanhalingsteken niet gesloten", "L"},
        {"line before any header", [=](WorkedFiles& w) { w.docs.first().header[1] = "9"; }, "Factuurlijn zonder factuur ervoor", "F"},
        {"debtor line too short", [=](WorkedFiles& w) { w.debit[1][0] = "51"; },
         "(CreateUpdateKlant)9:Veld 52 ontbreekt - Klantnr: 102 - DEBITR.CSV regel 2", "-"},
        {"foreign debtor number not of its country", [=](WorkedFiles& w) { w.debit[1][52] = "123 456 78"; },
         "(CreateUpdateKlant)13:BTW-nummer \"123 456 78\" is geen geldig nummer voor land DE - Klantnr: 102 - DEBITR.CSV regel 2", "-"},
        {"creditor number of another country", [=](WorkedFiles& w) { w.credit[0][7] = "BE"; w.credit[0][50] = "NL123456789B01"; },
         "(CreateUpdateLeverancier)13:BTW-nummer \"NL123456789B01\" is geen geldig nummer voor land BE - Leveranciernr: 201 - CREDIT.CSV regel 1",
         "-"},
        {"debtor country not in the table", [=](WorkedFiles& w) { w.debit[1][7] = "XX"; },
         "(CreateUpdateKlant)13:Land \"XX\" staat niet in de tabel Landen - Klantnr: 102 - DEBITR.CSV regel 2", "-"},
        {"debtor country as its VAT prefix", [=](WorkedFiles& w) { w.debit[1][7] = "EL"; w.debit[1][52] = ""; },
         "(CreateUpdateKlant)13:Land \"EL\" staat niet in de tabel Landen - Klantnr: 102 - DEBITR.CSV regel 2", "-"},
        {"creditor country of three letters", [=](WorkedFiles& w) { w.credit[0][7] = "BEL"; },
         "(CreateUpdateLeverancier)13:Land \"BEL\" staat niet in de tabel Landen - Leveranciernr: 201 - CREDIT.CSV regel 1", "-"},
        {"creditor name too long", [=](WorkedFiles& w) { w.credit[0][2] = QString(51, QLatin1Char('N')); },
         "(CreateUpdateLeverancier)6:Naam: te lang (ten hoogste 50 tekens) - Leveranciernr: 201 - CREDIT.CSV regel 1", "-"},
        {"debtor name of a megabyte", [=](WorkedFiles& w) { w.debit[1][2] = QString(1 << 20, QLatin1Char('N')); },
         "(CreateUpdateKlant)6:Naam: te lang (ten hoogste 50 tekens) - Klantnr: 102 - DEBITR.CSV regel 2", "-"},
    };
}

// `fresh` makes a new dossier for each case.
inline void eachBadLineLeavesEveryTable(const std::function<std::unique_ptr<testsupport::Dossier>()>& fresh)
{
    for (const BadCase& bc : badCases()) {
        SCOPED_TRACE(bc.name);
        std::unique_ptr<testsupport::Dossier> d = fresh();
        ImportRun r(*d);
        if (bc.setup)
            bc.setup(r.c);
        WorkedFiles w;
        bc.change(w);
        r.write(w);
        const QString before = snapshot(r.c);
        ui::ScriptedScope noBox;              // a bad line is told in the log alone
        const exchange::ImportOutcome out = r.import();
        EXPECT_FALSE(out.committed);
        EXPECT_GE(out.badLines, 1);
        EXPECT_EQ(out.message(), "Import niet uitgevoerd: zie ImportVerkoopfacturenFromOrvex.log");
        EXPECT_EQ(snapshot(r.c), before);
        EXPECT_TRUE(QFile::exists(r.folder.file("fmuta6.csv")));
        EXPECT_FALSE(QFile::exists(r.folder.file("FMUTA6.OLD")));
        const QString log = readText(r.log);
        QString where;
        const QString kind = QString::fromLatin1(bc.where);
        if (kind != QLatin1String("-"))
            where = QStringLiteral(" - fmuta6.csv regel %1")
                        .arg(kind == QLatin1String("F") ? w.headerLine(0)
                                                        : w.headerLine(int(w.docs.size()) - 1) + (kind == QLatin1String("L") ? 1 : 0));
        bool named = false;
        for (const QString& l : log.split(QStringLiteral("\r\n")))
            named = named || (l.contains(QString::fromUtf8(bc.logged)) && l.endsWith(where));
        EXPECT_TRUE(named) << log.toStdString();
        EXPECT_TRUE(log.endsWith(QStringLiteral("er is niets geboekt\r\n"))) << log.toStdString();
        // The other documents were read to the end: each of them is named.
        EXPECT_TRUE(log.contains(QStringLiteral("FACTUURNR: 1002"))) << log.toStdString();
    }
}

// A party's number is found again later in the same run: a debtor written twice is one
// customer with the later line's name, and an invoice of a new customer finds the customer an
// earlier line created; a customer created by a line that failed is gone with that line, and
// the next invoice of that number creates it again rather than pointing at no customer.
inline void aPartyNumberIsFoundAgainWithinTheRun(const std::function<std::unique_ptr<testsupport::Dossier>()>& fresh)
{
    {
        std::unique_ptr<testsupport::Dossier> d = fresh();
        ImportRun r(*d);
        WorkedFiles w;
        w.debit.push_back({{1, "101"}, {2, "Bakkerij Korenaar nv"}, {3, "Veldstraat 3"}, {5, "9000"}, {6, "Gent"}, {52, "BE 0123.456.749"}});
        w.credit.push_back({{1, "201"}, {2, "Drukkerij Peeters bv"}, {3, "Markt 7"}, {5, "8000"}, {6, "Brugge"}, {50, "1456789012"}});
        // A second invoice of the new customer 103, after the one that creates it.
        w.docs.push_back({{{1, "0"}, {2, "V"}, {6, "1004"}, {7, "Nieuwe Klant"}, {8, "210424"}, {10, "103"}, {13, "36.30"}, {19, "210524"}},
                          {{{1, "1"}, {2, "V"}, {9, "700000"}, {13, "30.00"}, {21, "3"}, {22, "6.30"}}}});
        r.write(w);
        const exchange::ImportOutcome out = r.import();
        ASSERT_TRUE(out.committed) << readText(r.log).toStdString();
        EXPECT_EQ(r.num("SELECT COUNT(*) FROM Klanten WHERE Refnr = 101"), 1);
        EXPECT_EQ(r.text("SELECT Adres FROM Klanten WHERE Refnr = 101"), "Veldstraat 3");
        EXPECT_EQ(r.num("SELECT COUNT(*) FROM Leveranciers WHERE Refnr = 201"), 1);
        EXPECT_EQ(r.text("SELECT Naam FROM Leveranciers WHERE Refnr = 201"), "Drukkerij Peeters bv");
        EXPECT_EQ(r.num("SELECT COUNT(*) FROM Klanten WHERE Refnr = 103"), 1);
        EXPECT_EQ(r.num("SELECT COUNT(*) FROM VerkoopboekMaster M INNER JOIN Klanten K ON K.KlantenID = M.KlantenID "
                        "WHERE K.Refnr = 103 AND M.Factuurnr IN (1003, 1004)"),
                  2);
        EXPECT_NEAR(r.num("SELECT Saldo FROM Klanten WHERE Refnr = 103"), -24.20 + 36.30, 0.001);
    }
    {
        std::unique_ptr<testsupport::Dossier> d = fresh();
        ImportRun r(*d);
        // Invoice 1003, a credit note of the new customer 103, fails once the customer is made.
        r.c.execute(QStringLiteral("DELETE FROM DocumentTypes WHERE Code = 'C'"));
        WorkedFiles w;
        w.docs.push_back({{{1, "0"}, {2, "V"}, {6, "1004"}, {7, "Nieuwe Klant"}, {8, "210424"}, {10, "103"}, {13, "36.30"}, {19, "210524"}},
                          {{{1, "1"}, {2, "V"}, {9, "700000"}, {13, "30.00"}, {21, "3"}, {22, "6.30"}}}});
        r.write(w);
        const exchange::ImportOutcome out = r.import();
        EXPECT_FALSE(out.committed);
        EXPECT_EQ(out.badLines, 1) << readText(r.log).toStdString();
        EXPECT_TRUE(readText(r.log).contains(QStringLiteral("Documenttype ontbreekt"))) << readText(r.log).toStdString();
    }
}

// A VAT code the dossier lacks on an account with a default code books the line at the
// default code, as code "0" does.
inline void anUnknownCodeKeepsTheAccountsDefault(testsupport::Dossier& d)
{
    ImportRun r(d);
    WorkedFiles w;
    w.docs.last().lines[0][21] = "Z9";
    r.write(w);
    ASSERT_TRUE(r.import().committed) << readText(r.log).toStdString();
    EXPECT_EQ(r.num("SELECT VerkoopboekDetail.BTWvoetenPerCode_VerkoopID FROM VerkoopboekDetail INNER JOIN VerkoopboekMaster "
                    "ON VerkoopboekMaster.VerkoopboekMasterID = VerkoopboekDetail.VerkoopboekMasterID "
                    "WHERE Factuurnr = 1003 AND VerkoopboekDetail.BTWvoetenPerCode_VerkoopID IS NOT NULL"),
              r.num("SELECT BTWvoetenPerCode_VerkoopID FROM BTWvoetenPerCode_Verkoop INNER JOIN Rekeningen ON "
                    "Rekeningen.BTWcodes_VerkoopID = BTWvoetenPerCode_Verkoop.BTWcodes_VerkoopID WHERE Rekeningnr = '700000' "
                    "AND Geldigheidsdatum <= ? ORDER BY Geldigheidsdatum DESC",
                    {db::Value(QDate(2024, 4, 20))}));
}

// Files written in UTF-8, with or without the mark, store the same texts as files in the
// Windows code page.
inline void aUtf8FileIsReadAsUtf8(testsupport::Dossier& d)
{
    ImportRun r(d);
    WorkedFiles w;
    w.credit[0][2] = QString::fromUtf8("Drukkerij Ma\u00eftre \u20ac");
    w.docs[0].header[24] = QString::fromUtf8("\u00e9\u00e9n \u20ac");
    // Marked as UTF-8 but written in the code page: refused, nothing stored.
    w.utf8Mark = true;
    r.write(w);
    const QString before = snapshot(r.c);
    const exchange::ImportOutcome refused = r.import();
    EXPECT_FALSE(refused.committed);
    EXPECT_EQ(snapshot(r.c), before);
    EXPECT_TRUE(QFile::exists(r.folder.file("fmuta6.csv")));
    EXPECT_TRUE(readText(r.log).contains(QStringLiteral("fmuta6.csv: ") + QString::fromUtf8(exchange::kNotUtf8)))
        << readText(r.log).toStdString();
    w.utf8Mark = false;

    auto utf8 = [&](const char* name, bool mark) {
        const QString path = r.folder.file(name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = core::FromWindows1252(f.readAll()).toUtf8();
        f.close();
        writeFile(path, mark ? "\xef\xbb\xbf" + text : text);
    };
    r.write(w);
    utf8("DEBITR.CSV", true);
    utf8("CREDIT.CSV", false);
    utf8("fmuta6.csv", false);
    ASSERT_TRUE(r.import().committed) << readText(r.log).toStdString();
    EXPECT_EQ(r.text("SELECT Naam FROM Klanten WHERE Refnr = 101"), "Bakkerij \"De Korenaar\", Gent");
    EXPECT_EQ(r.text("SELECT Naam FROM Klanten WHERE Refnr = 102"), QString::fromLatin1("M\xfcller GmbH"));
    EXPECT_EQ(r.text("SELECT Woonplaats FROM Klanten WHERE Refnr = 102"), QString::fromLatin1("50667  K\xf6ln"));
    EXPECT_EQ(r.text("SELECT Naam FROM Leveranciers WHERE Refnr = 201"), QString::fromUtf8("Drukkerij Ma\u00eftre \u20ac"));
    EXPECT_EQ(r.text("SELECT Info FROM VerkoopboekMaster WHERE Factuurnr = 1001"), QString::fromUtf8("\u00e9\u00e9n \u20ac"));
    EXPECT_EQ(r.num("SELECT COUNT(*) FROM VerkoopboekMaster"), 3);

    // A country in Cyrillic letters that look like "BE": the line is named, nothing is booked.
    const QString booked = snapshot(r.c);
    w.debit[1][7] = QStringLiteral("QQ");
    w.credit.clear();
    w.docs.clear();
    r.write(w);
    {
        const QString path = r.folder.file("DEBITR.CSV");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = core::FromWindows1252(f.readAll()).replace(QStringLiteral("QQ"), QString::fromUtf8("\u0412\u0415"));
        f.close();
        writeFile(path, text.toUtf8());
    }
    EXPECT_FALSE(r.import().committed);
    EXPECT_EQ(snapshot(r.c), booked);
    EXPECT_TRUE(readText(r.log).contains(QStringLiteral("(CreateUpdateKlant)13:Land \"??\" (U+0412 U+0415) staat niet in de tabel "
                                                        "Landen - Klantnr: 102 - DEBITR.CSV regel 2")))
        << readText(r.log).toStdString();
}

// A failure at any step of the run, the commit included, leaves every table as it was and
// the file under its name.
inline void eachFailingStepRollsBack(testsupport::Dossier& d)
{
    ImportRun r(d);
    const char* steps[] = {exchange::importsteps::Klant, exchange::importsteps::Leverancier, exchange::importsteps::Master,
                           exchange::importsteps::Detail, exchange::importsteps::Rekening, exchange::importsteps::Kostenplaats,
                           exchange::importsteps::Btw, "Saldo", exchange::importsteps::Teller, "commit"};
    const QString before = snapshot(r.c);
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        r.write(WorkedFiles{});
        exchange::ImportOutcome out;
        {
            engine::faults::Scoped armed(QString::fromLatin1(step));
            out = r.import();
        }
        EXPECT_FALSE(out.committed);
        EXPECT_EQ(snapshot(r.c), before);
        EXPECT_TRUE(QFile::exists(r.folder.file("fmuta6.csv")));
        EXPECT_FALSE(QFile::exists(r.folder.file("FMUTA6.OLD")));
        EXPECT_TRUE(readText(r.log).contains(QString::number(engine::faults::kInjectedError)));
    }
    // Unarmed, the same files go in.
    r.write(WorkedFiles{});
    EXPECT_TRUE(r.import().committed);
}

// Another workstation is closing 2024 (its months held, the flag set) or blocking its months
// (their flags written), not yet committed, when the import reads the invoices' months: the
// import waits for that workstation and, once it has committed, books nothing into the period.
inline void aYearClosedWhileTheImportReadsIsRefused(testsupport::Dossier& d)
{
    ImportRun r(d);
    auto invoices = [&] { return r.num("SELECT COUNT(*) FROM VerkoopboekMaster"); };
    const QString yes = r.c.dialect().trueLiteral();
    struct Closing {
        const char* name;
        QString sql;
        bool holdsMonths;                   // as the year closing does; the blocking only writes their flags
    };
    const Closing closings[] = {
        {"the year closed", QStringLiteral("UPDATE Boekjaren SET Afgesloten = %1 WHERE Boekjaar = 2024").arg(yes), true},
        {"its months blocked", QStringLiteral("UPDATE Boekmaanden SET Afgesloten = %1 WHERE Boekmaand >= ?").arg(yes), false},
    };
    for (const Closing& k : closings) {
        SCOPED_TRACE(k.name);
        r.write(WorkedFiles{});
        const double before = invoices();
        testsupport::Workstation importing([&] { return r.import().committed ? 0 : 1; });
        {
            engine::PostingSession closing(r.books.context());
            if (k.holdsMonths)
                closing.holdYearsUpTo(2024);
            closing.connection().execute(k.sql, k.sql.contains(QLatin1Char('?')) ? db::Params{db::Value(QDate(2024, 1, 1))} : db::Params{});
            ASSERT_TRUE(importing.go());
            testsupport::untilASessionWaits(r.c, 1);
            closing.commit();
        }
        EXPECT_EQ(importing.result(), 1) << "0: committed, 1: refused, 3: failed, -1: did not end";
        EXPECT_EQ(invoices(), before);
        EXPECT_TRUE(readText(r.log).contains(QStringLiteral("2024"))) << readText(r.log).toStdString();
        EXPECT_TRUE(QFile::exists(r.folder.file("fmuta6.csv")));
        r.c.execute(QStringLiteral("UPDATE Boekjaren SET Afgesloten = 0 WHERE Boekjaar = 2024"));
        r.c.execute(QStringLiteral("UPDATE Boekmaanden SET Afgesloten = 0 WHERE Boekmaand >= ? AND Boekmaand <> ?"),
                    {db::Value(QDate(2024, 1, 1)), db::Value(QDate(2024, 2, 1))});   // February stays blocked
    }
}

// A town and a cost centre the import found, deleted by their windows on another workstation
// before the import writes them (held at the step that writes them; on a server nothing stops
// that delete): the line is refused in the rule's words in the log, nothing of the run is
// kept, and the file keeps its name.
inline void aRowDeletedWhileTheImportRunsIsALineOfItsLog(testsupport::Dossier& d)
{
    ImportRun r(d);
    r.c.execute(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('KP1', 'Bestaand')"));
    const qint64 gent = r.c.scalar(QStringLiteral("SELECT MIN(GemeentenID) FROM Gemeenten WHERE Gemeente = 'Gent'")).toLong();
    const QString meanwhile = QStringLiteral(" werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen.");
    struct Case {
        const char* what;
        const char* step;
        QString sql;
        QString line;
    };
    const Case cases[] = {
        {"town", exchange::importsteps::Klant, QStringLiteral("DELETE FROM Gemeenten WHERE GemeentenID = %1").arg(gent),
         QStringLiteral("    (CreateUpdateKlant)3197:De gemeente") + meanwhile + QStringLiteral(" - Klantnr: 101 - DEBITR.CSV regel 1")},
        {"cost centre", exchange::importsteps::Detail, QStringLiteral("DELETE FROM Kostenplaatsen WHERE KostenplaatsCode = 'KP1'"),
         QStringLiteral("    (CreateVerkoopboekDetail)3197:De kostenplaats") + meanwhile + QStringLiteral(" - Factuurnr: 1001 - fmuta6.csv regel 3")},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        r.write(WorkedFiles{});
        engine::faults::arm(QString::fromLatin1(cs.step), engine::faults::Action::Hold);
        exchange::ImportOutcome o;
        std::thread importing([&] { o = r.import(); });
        const bool held = engine::faults::waitForHold(20000);
        if (held)
            r.c.execute(cs.sql);
        const QString before = snapshot(r.c);
        engine::faults::disarm();
        importing.join();
        ASSERT_TRUE(held);
        EXPECT_FALSE(o.committed);
        EXPECT_EQ(o.badLines, 1);
        EXPECT_EQ(snapshot(r.c), before);
        const QStringList log = readText(r.log).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_TRUE(log.contains(cs.line)) << readText(r.log).toStdString();
        EXPECT_EQ(log.last(), QStringLiteral("Import niet uitgevoerd: 1 foutieve regel(s); er is niets geboekt"));
        EXPECT_TRUE(QFile::exists(r.folder.file("fmuta6.csv")));
    }
}

// Another program stores the numbers a file brings without the rule's lock, and commits while
// the import runs. On a file dossier the import waits for that write and then finds the parties;
// on a server the import read the numbers before they were there, and its own rows meet the key:
// each such line refused with the register's message, nothing of the run kept.
inline void aPartyNumberAnotherProgramStoresMeanwhileIsOnceStored(testsupport::Dossier& d)
{
    ImportRun r(d);
    struct Round {
        const char* what;
        bool customers;
        QStringList held;                   // the other program's rows
        QString numbers;                    // what the dossier holds once afterwards
        int keptOnFile, keptOnServer;       // of the other program's rows, not overwritten by the import
        QStringList refusedOnServer;
    };
    const Round rounds[] = {
        {"debtors and invoices", true,
         {"INSERT INTO Klanten (Refnr, Naam) VALUES (101, 'Ander programma')",
          "INSERT INTO Klanten (Refnr, Naam) VALUES (103, 'Ander programma')"},
         "Klanten WHERE Refnr IN (101, 103)", 1, 2,
         {"(CreateUpdateKlant)3902:Nr: een andere klant heeft dit nummer al - Klantnr: 101 - DEBITR.CSV",
          "(CreateKlant)3902:Nr: een andere klant heeft dit nummer al - Klantnr: 103 - fmuta6.csv"}},
        {"creditors", false, {"INSERT INTO Leveranciers (Refnr, Naam) VALUES (201, 'Ander programma')"},
         "Leveranciers WHERE Refnr = 201", 0, 1,
         {"(CreateUpdateLeverancier)3902:Nr: een andere leverancier heeft dit nummer al - Leveranciernr: 201 - CREDIT.CSV"}},
    };
    const bool server = r.c.dialect().isServer();
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.what);
        r.settings.klanten = r.settings.verkoopfacturen = round.customers;
        r.settings.leveranciers = !round.customers;
        r.write(WorkedFiles{});
        testsupport::Workstation importing([&] { return r.import().committed ? 0 : 1; });
        {
            db::Connection other = core::OpenDossier();
            db::Transaction t(other);
            for (const QString& sql : round.held)
                other.execute(sql);
            ASSERT_TRUE(importing.go());
            testsupport::untilASessionWaits(r.c, 1);
            t.commit();
        }
        EXPECT_EQ(importing.result(), server ? 1 : 0) << "0: committed, 1: refused, 3: failed, -1: did not end";
        const QString log = readText(r.log);
        EXPECT_EQ(r.num("SELECT COUNT(*) FROM " + round.numbers), round.held.size()) << log.toStdString();
        EXPECT_EQ(r.num("SELECT COUNT(*) FROM " + round.numbers + " AND Naam = 'Ander programma'"),
                  server ? round.keptOnServer : round.keptOnFile)
            << log.toStdString();
        for (const QString& line : round.refusedOnServer)
            EXPECT_EQ(log.contains(line), server) << line.toStdString() << "\n" << log.toStdString();
    }
}

// The open invoices of "VD" as the export writes them, byte for byte.
inline void exportWritesTheOpenInvoices(testsupport::Dossier&)
{
    db::Connection c = core::OpenDossier();
    Books b(c);
    const db::Value t = c.dialect().trueValue();
    const qint64 klant = insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (12, 'Klant 12')"));
    const qint32 maart = b.months[2].BoekmaandenID;
    auto doc = [&](qint64 journal, qint64 nr, const db::Value& klantID, QDate datum, double bedrag, bool open) {
        return insert(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, "
                                        "Bedrag, Soort, Openstaand) VALUES (?, ?, ?, ?, ?, ?, 'F', ?)"),
                      {journal, maart, nr, klantID, db::Value(datum), bedrag, open ? t : db::Value(0)});
    };
    auto pay = [&](qint64 doc, double bedrag, const char* side = "C") {
        const qint64 m = insert(c, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) "
                                                  "VALUES (3, ?, ?, 1)"),
                                {maart, db::Value(QDate(2024, 3, 20))});
        insert(c, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Bedrag, Debet_Credit, RekeningenID, "
                                 "VerkoopboekMasterID) VALUES (?, ?, ?, 4, ?)"),
               {m, bedrag, QString::fromLatin1(side), doc});
    };
    const qint64 a = doc(1, 345, klant, QDate(2009, 2, 3), 121, true);
    pay(a, 10.5);
    pay(a, 10.5);
    doc(1, 346, db::Value::null(), QDate(2024, 3, 31), 1234.5, true);
    const qint64 over = doc(1, 347, klant, QDate(2024, 3, 1), 50, true);
    pay(over, 80);
    doc(1, 348, klant, QDate(2024, 3, 1), -30, true);
    doc(1, 349, klant, QDate(2024, 3, 1), 99, false);
    const qint64 other = c.scalar(QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE Code = 'DOSK'")).toLong();
    doc(other, 350, klant, QDate(2024, 3, 1), 77, true);
    // A credit note larger than the invoice beside it, 20 of it paid back; a zero invoice; one
    // near the largest amount a field takes, paid in two parts.
    const qint64 credit = doc(1, 351, klant, QDate(2024, 3, 2), -150, true);
    pay(credit, 20, "D");
    doc(1, 352, klant, QDate(2024, 3, 2), 0, true);
    const qint64 big = doc(1, 353, klant, QDate(2024, 3, 2), 9999999999.99, true);
    pay(big, 0.1);
    pay(big, 0.2);

    core::g.gblnDecimaleKomma = true;
    testsupport::TempFolder folder;
    const QString path = exchange::ExportPath(folder.path(), QStringLiteral("dbopen.csv"));
    writeFile(path, "an older file");
    EXPECT_EQ(exchange::ExportVerkoopfacturenToOrvex(c, path), 7);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(),
              "12,\"345\",\"03-02-09\",,,,\"100.00\",\"121.00\",\r\n"
              ",\"346\",\"31-03-24\",,,,\"1234.50\",\"1234.50\",\r\n"
              "12,\"347\",\"01-03-24\",,,,\"-30.00\",\"50.00\",\r\n"
              "12,\"348\",\"01-03-24\",,,,\"-30.00\",\"-30.00\",\r\n"
              "12,\"351\",\"02-03-24\",,,,\"-130.00\",\"-150.00\",\r\n"
              "12,\"352\",\"02-03-24\",,,,\"0.00\",\"0.00\",\r\n"
              "12,\"353\",\"02-03-24\",,,,\"9999999999.69\",\"9999999999.99\",\r\n");

    // A folder and a name as people type them: accents, "&", "<", blanks.
    const QString typed = folder.path() + QStringLiteral("/Caf\u00e9 & Co <2024>");
    ASSERT_TRUE(QDir().mkpath(typed));
    const QString there = exchange::ExportPath(typed + QStringLiteral("  "), QStringLiteral("open \u00e9\u00e9n & <twee>.csv"));
    EXPECT_EQ(there, typed + QStringLiteral("/open \u00e9\u00e9n & <twee>.csv"));
    EXPECT_EQ(exchange::ExportVerkoopfacturenToOrvex(c, there), 7);
    EXPECT_EQ(QFileInfo(there).size(), QFileInfo(path).size());

    // Without a journal "VD" nothing is written and the older file stays.
    c.execute(QStringLiteral("UPDATE Dagboeken SET Code = 'VX' WHERE Code = 'VD'"));
    writeFile(path, "an older file");
    EXPECT_THROW(exchange::ExportVerkoopfacturenToOrvex(c, path), db::Error);
    QFile g(path);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("an older file"));
    c.execute(QStringLiteral("UPDATE Dagboeken SET Code = 'VD' WHERE Code = 'VX'"));
}

} // namespace exchangetest
