// Label selections and labels times stock on both engines, and the barcode data.
#include "articles/tests/articles_support.h"

#include "articles/Labels.h"
#include "tests/support/Engines.h"

// Follows articles on their way to printed labels: Ean13 checks or completes the digits, BarcodeOf
// chooses the kind of barcode, LabelRows selects articles and repeats them by stock, and
// LabelTable feeds the report. The tests of selections and stock fill a dossier and read it
// through a connection; those of digits and printout work on values in memory.
VELORA_ON_BOTH_ENGINES();

using namespace articles;

namespace {

// The test opens no dossier, so a second engine would add nothing.
VELORA_ONLY_ON_FILE(Labels, Ean13);
TEST(Labels, Ean13)
{
    struct Case { const char* in; const char* out; };
    // Twelve digits get a check digit, thirteen must already carry the right one. For 590123412345
    // the weights 1 and 3 in turn give 17 + 3 x 22 = 83, and 7 brings that to 90. A wrong last
    // digit, eleven digits or a letter give no result.
    const Case cases[] = {{"590123412345", "5901234123457"}, {"400638133393", "4006381333931"},
                          {"5901234123457", "5901234123457"}, {"5901234123458", nullptr}, {"59012341234", nullptr},
                          {"59012341234x", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const auto r = Ean13(QString::fromLatin1(c.in));
        if (c.out) {
            EXPECT_EQ(r, QString::fromLatin1(c.out));
        } else {
            EXPECT_FALSE(r);
        }
    }
    // Twelve digits become EAN-13 and a text with letters becomes Code 128, but thirteen digits
    // with a wrong check digit give no barcode at all and do not fall back on the article code.
    EXPECT_EQ(BarcodeOf(QStringLiteral("590123412345"), QStringLiteral("A1"))->symbology(), "EAN-13");
    EXPECT_EQ(BarcodeOf(QStringLiteral(""), QStringLiteral("A1"))->data, "A1");
    EXPECT_EQ(BarcodeOf(QStringLiteral("12AB"), QStringLiteral("A1"))->kind, Barcode::Kind::Code128);
    EXPECT_FALSE(BarcodeOf(QStringLiteral("5901234123458"), QStringLiteral("A1")));
}

// A quote in the code, one article not widened to the codes that begin with it, the ranges of
// each kind (the highest group and description widened), one supplier, labels times stock.
TEST(Labels, Selections)
{
    arttest::EngineDossier d;
    const qint64 lev = d.insert(QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam) VALUES (3, 'Lev')"));
    const qint64 grp = d.insert(QStringLiteral("INSERT INTO ArtikelsGroepen (Groep, Omschrijving) VALUES ('G1', 'Groep')"));
    const qint64 grpx = d.insert(QStringLiteral("INSERT INTO ArtikelsGroepen (Groep, Omschrijving) VALUES ('G1X', 'Groep x')"));
    // The stocks are chosen for the last cases: 2.5 is a fraction, 0 and -1 give no label, and
    // O'NEIL2 has no stock filled in.
    d.article(QStringLiteral("O'NEIL"), QStringLiteral("Ierse bout"), {2.5, lev}, QStringLiteral("Voorraad, LeveranciersID"));
    d.article(QStringLiteral("O'NEIL2"), QStringLiteral("Ierse moer"), {}, {});
    d.article(QStringLiteral("B1"), QStringLiteral("Bank"), {0.0, grp}, QStringLiteral("Voorraad, ArtikelsGroepenID"));
    d.article(QStringLiteral("B2"), QStringLiteral("Bed"), {-1.0, grp}, QStringLiteral("Voorraad, ArtikelsGroepenID"));
    d.article(QStringLiteral("C1"), QStringLiteral("Bedding"), {1.0, grpx}, QStringLiteral("Voorraad, ArtikelsGroepenID"));
    db::Connection c = d.connect();
    // Lists the code of each label in the order returned, so a repeated label shows as a repeated
    // code.
    auto codes = [&](const LabelSelectie& s) {
        QStringList out;
        for (const Label& l : LabelRows(c, s))
            out << l.artikelcode;
        return out;
    };
    struct Case { const char* name; LabelSelectie s; QStringList expected; };
    // The first number chooses the range: 0 code, 1 group, 2 description. Case is ignored. The
    // upper end takes in what begins with it: "A" to "B" finds B1 and B2, though both sort after
    // "B", and "be" takes in Bedding. Setting the flag after the two ends turns that off. From
    // "g1x" to "g1" still finds G1X, which begins with the upper end. Times stock, 2.5 gives three
    // labels and 1 gives one.
    const Case cases[] = {
        {"one article with a quote", {0, "o'neil", "o'neil", true}, {"O'NEIL"}},
        {"the codes beginning with the highest", {0, "o'neil", "o'neil", false}, {"O'NEIL", "O'NEIL2"}},
        {"code range", {0, "A", "B", false}, {"B1", "B2"}},
        {"group range", {1, "g1", "g1"}, {"B1", "B2", "C1"}},
        {"group range from g1x", {1, "g1x", "g1"}, {"C1"}},
        {"description range", {2, "ba", "be"}, {"B1", "B2", "C1"}},
        {"supplier", {0, "", "Z", false, 1, qint32(lev)}, {"O'NEIL"}},
        {"times stock", {0, "", "Z", false, 1, 0, true}, {"C1", "O'NEIL", "O'NEIL", "O'NEIL"}},
        {"nothing", {0, "X1", "X1", true}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(codes(k.s).join(QLatin1Char(' ')).toStdString(), k.expected.join(QLatin1Char(' ')).toStdString());
    }
}

// Labels as many as the stock stop at 10,000: beyond, the whole selection is refused.
TEST(Labels, AsManyAsTheStockStopsAtTenThousand)
{
    struct Case { const char* name; std::vector<double> stocks; int labels; };   // -1: refused
    // A fraction counts as a whole label: 9999.5 makes 10000 and passes, 10000.5 makes 10001 and
    // is refused. The bound holds for the sum, so 6000 + 4001 is refused too. 1e300 fits no
    // integer type, so it must be refused before a conversion.
    const Case cases[] = {
        {"exactly the bound", {10000}, 10000},
        {"the bound in two articles", {9999.5, 0}, 10000},
        {"one beyond", {10001}, -1},
        {"a fraction beyond", {10000.5}, -1},
        {"two articles beyond together", {6000, 4001}, -1},
        {"two billion", {2e9}, -1},
        {"beyond any number", {1e300}, -1},
    };
    arttest::EngineDossier d;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Articles left from the case before would add their stock to this one.
        d.clearArticles();
        int i = 0;
        for (double stock : k.stocks)
            d.article(QStringLiteral("A%1").arg(++i), QStringLiteral("Art"), {stock}, QStringLiteral("Voorraad"));
        db::Connection c = d.connect();
        LabelSelectie s{0, "", "Z", false, 1, 0, true};
        if (k.labels < 0) {
            try {
                LabelRows(c, s);
                // Reached only when LabelRows returns instead of throwing.
                ADD_FAILURE() << "not refused";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.number(), db::err::Overflow);
                EXPECT_TRUE(e.description().startsWith("Te veel etiketten: ten hoogste 10000 per afdruk"))
                    << e.description().toStdString();
            }
        } else {
            EXPECT_EQ(LabelRows(c, s).size(), k.labels);
        }
    }
}

} // namespace

#include "platform/report/Report.h"
#include "reportdefs/crArtikelsEtiketten.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// The label printout in plain text and PDF: EAN-13 digits with their check digit, Code 128 of
// the code, and no barcode for a wrong check digit.
VELORA_ONLY_ON_FILE(Labels, PrintoutShowsTheDigits);
TEST(Labels, PrintoutShowsTheDigits)
{
    QVector<Label> labels;
    // A1 and A2 lack their check digit and get it from BarcodeOf; A3 has a wrong one and yields a
    // label without a barcode.
    for (auto [code, bar] : {std::pair{"A1", "590123412345"}, std::pair{"A2", "400638133393"}, std::pair{"A3", "5901234123458"},
                             std::pair{"A4", ""}}) {
        Label l;
        l.artikelcode = QString::fromLatin1(code);
        l.omschrijving = QStringLiteral("Artikel ") + l.artikelcode;
        l.verkoopprijs = 12.5;
        l.barcode = BarcodeOf(QString::fromLatin1(bar), l.artikelcode);
        labels << l;
    }
    report::Report r(reportdefs::crArtikelsEtiketten());
    r.setData(LabelTable(labels));
    const report::Document doc = r.render();
    const QString text = doc.toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("EAN-13 5901234123457"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("EAN-13 4006381333931")));
    EXPECT_TRUE(text.contains(QStringLiteral("Code 128 A4")));
    // A3's refused digits must not reach the paper as plain text either.
    EXPECT_FALSE(text.contains(QStringLiteral("5901234123458")));
    int barcodes = 0;
    for (int i = 0; i < doc.pageCount(); ++i)
        for (const report::PageItem& it : doc.page(i).items)
            barcodes += it.kind == report::PageItem::Kind::Barcode;
    EXPECT_EQ(barcodes, 3);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("etiketten.pdf"));
    doc.writePdf(pdf);
    QProcess p;
    // The PDF is read back by the external program pdftotext, with "-" sending the text to
    // standard output. If it is not installed, waitForFinished returns false and the test fails
    // there.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString pdfText = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(pdfText.contains(QStringLiteral("5901234123457"))) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains(QStringLiteral("4006381333931")));
}

} // namespace
