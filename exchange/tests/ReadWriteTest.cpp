// The one reader of the program's import files, the export line and the small conversions.
#include "core/Globals.h"
#include "correspondence/mailing/CsvWriter.h"
#include "exchange/CsvReader.h"
#include "exchange/Export.h"
#include "exchange/Import.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>

using namespace exchange;

namespace {

// Checks the text side of the exchange without a dossier: splitting and decoding CSV input,
// writing the export line, the options of the CSV writer, and the conversions of dates, paths,
// file names and VAT numbers. Most tests walk a table of inputs with their expected results, and
// the name or text of the row goes into the trace of a failure. The random test instead checks
// rules that must hold for any input. This helper builds the expected field lists from UTF-8
// literals, so accented characters compare as text and not as bytes.
QStringList L(std::initializer_list<const char*> l)
{
    QStringList out;
    for (const char* s : l)
        out << QString::fromUtf8(s);
    return out;
}

TEST(CsvReader, SplitsALineIntoFields)
{
    struct Case {
        const char* name;
        QByteArray line;
        QStringList fields;
        bool blank = false;
        const char* error = "";
    };
    // The NUL row passes its length of 7, because a QByteArray made from a plain literal would end
    // at the NUL and the row would test "1,a" instead. In the code page row the bytes 80, E9, FF
    // and 9C become the euro sign, e acute, y with diaeresis and the oe ligature.
    const Case cases[] = {
        {"a quoted comma is text; the text after the last comma is a field", "1,\"a,b\",c,d", L({"1", "a,b", "c", "d"})},
        {"a doubled quote is one quote", "\"x\"\"y\",z", L({"x\"y", "z"})},
        {"blanks around fields go, blanks inside stay", "  a  , b c ,", L({"a", "b c", ""})},
        {"empty fields", ",,", L({"", "", ""})},
        {"one field", "abc", L({"abc"})},
        {"an empty quoted text", "\"\",x", L({"", "x"})},
        {"quotes in the middle of a text", "ab\"c,d\"e", L({"abc,de"})},
        {"bytes above 127 in the Windows code page", "\x80\xe9,\xff\x9c", L({"\u20ac\u00e9", "\u00ff\u0153"})},
        {"a blank line", "   ", L({""}), true},
        {"a quote open at the line end", "1,\"open,2", {}, false, "Aanhalingsteken niet gesloten op het einde van de regel"},
        {"a NUL byte", QByteArray("1,a\0b,2", 7), {}, false, "Ongeldig teken (NUL) in de regel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 7 stands for a position in some file; it has to come back on good and refused lines
        // alike, since messages point to a line by it.
        const CsvLine l = ReadCsvLine(c.line, 7);
        EXPECT_EQ(l.number, 7);
        EXPECT_EQ(l.error, QString::fromUtf8(c.error));
        if (l.ok()) {
            EXPECT_EQ(l.fields, c.fields);
        }
        // A blank line is not an error: it is ok, has one empty field and is marked blank, so a
        // caller can skip it.
        EXPECT_EQ(l.blank, c.blank);
    }
}

TEST(CsvReader, EndsLinesAtCrLfOrBothAndHasNoLengthLimit)
{
    // CR, LF and CR LF each end a line once: "a" ends at CR, "b" at LF, "c" at CR LF, then comes
    // an empty line, and "d" has no line end. Were CR LF counted as two ends, there would be more
    // than five lines and the numbers would be off.
    const QVector<CsvLine> lines = ReadCsv("a\rb\nc\r\n\r\nd");
    ASSERT_EQ(lines.size(), 5);
    const char* want[] = {"a", "b", "c", "", "d"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i].number, i + 1);
        EXPECT_EQ(lines[i].fields, QStringList{QString::fromLatin1(want[i])});
    }
    EXPECT_TRUE(lines[3].blank);
    // A line end after the last line does not open another one, and an empty file has no lines at
    // all.
    EXPECT_EQ(ReadCsv("x\r\n").size(), 1);
    EXPECT_TRUE(ReadCsv("").isEmpty());

    // Far beyond 32,767 characters and fields.
    const QByteArray longText(100000, 'x');
    const CsvLine l = ReadCsvLine("1,\"" + longText + "\",2");
    ASSERT_EQ(l.fields.size(), 3);
    EXPECT_EQ(l.fields[1].size(), 100000);
    // 40,000 separators stand between 40,001 empty fields, as the text after the last comma is a
    // field too.
    EXPECT_EQ(ReadCsvLine(QByteArray(40000, ',')).fields.size(), 40001);
}

// A file's text: UTF-8, marked or not, is read as UTF-8; the Windows code page otherwise; a
// file marked as UTF-8 that is not is refused.
TEST(CsvReader, ReadsUtf8FilesAsUtf8AndRefusesAFalseMark)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<const char*> text;    // UTF-8 of the expected text; nullopt: refused
    };
    // Two literals are split after the mark because a hex escape takes in all hex digits that
    // follow: \xbf101 would be read as a single escape. In the code page row, C3 BC alone would be
    // a valid UTF-8 character, but the lone FC after it is not, so the whole text falls back to
    // the code page and C3 BC becomes two characters.
    const Case cases[] = {
        {"ASCII", "1,Gent\r\n", "1,Gent\r\n"},
        {"the Windows code page", "M\xfcller,K\xf6ln \x80", "M\u00fcller,K\u00f6ln \u20ac"},
        {"UTF-8 without a mark", "M\xc3\xbcller,K\xc3\xb6ln \xe2\x82\xac", "M\u00fcller,K\u00f6ln \u20ac"},
        {"UTF-8 with a mark, the mark left out", "\xef\xbb\xbfM\xc3\xbcller", "M\u00fcller"},
        {"a mark before ASCII", "\xef\xbb\xbf""101,Gent", "101,Gent"},
        {"only a mark", "\xef\xbb\xbf", ""},
        {"bytes that are not UTF-8 throughout: the code page", "\xc3\xbc \xfc", "\u00c3\u00bc \u00fc"},
        {"a mark before bytes that are not UTF-8", "\xef\xbb\xbfM\xfcller", std::nullopt},
        {"a mark before a cut sequence", "\xef\xbb\xbf""ab\xc3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> text = DecodeCsv(c.bytes);
        // An ASSERT, because the comparison below dereferences the expected text and may do so
        // only when both sides agree that there is one.
        ASSERT_EQ(text.has_value(), c.text.has_value());
        if (text) {
            EXPECT_EQ(*text, QString::fromUtf8(*c.text));
        }
        const QVector<CsvLine> lines = ReadCsv(c.bytes);
        if (!text) {
            // A refused file comes back as a single line carrying the error, so callers meet it in
            // the same way as any bad line.
            ASSERT_EQ(lines.size(), 1);
            EXPECT_EQ(lines[0].error, QString::fromUtf8(kNotUtf8));
        } else if (!lines.isEmpty()) {
            // Joining the fields gives the line back only because the texts in this table have no
            // quotes and no blanks around fields; the reader would drop those. The row with only a
            // mark has no lines and is passed over by the condition above.
            EXPECT_EQ(lines[0].fields.join(QLatin1Char(',')), text->split(QLatin1Char('\r'))[0]);
        }
    }
}

// Mutations of worked lines never crash the reader and never lose its numbering.
TEST(CsvReader, SurvivesRandomMutations)
{
    // A header line and a detail line; the name has both a doubled quote and a quoted comma, so
    // that mutations also hit the places where quoting matters.
    const QByteArray base = "0,V,,,,1001,\"Bakkerij \"\"De Korenaar\"\", Gent\",150324,,101,,,121.00,\r\n"
                            "1,V,,,,,,,700000,,,,100.00,,,,,,,,3,21.00,,,,,kp1,1,2.5,\r\n";
    std::mt19937 rng(20241217);
    for (int i = 0; i < 4000; ++i) {
        QByteArray b = base;
        const int n = 1 + int(rng() % 3);
        for (int k = 0; k < n; ++k) {
            // The position may equal the size, so that an insertion can also append. That is why
            // the overwrite and the removal check it first.
            const int at = int(rng() % (b.size() + 1));
            switch (rng() % 8) {
            case 0: if (at < b.size()) b[at] = char(rng() % 256); break;
            case 1: b.insert(at, char(rng() % 256)); break;
            case 2: if (at < b.size()) b.remove(at, 1); break;
            case 3: b.insert(at, '"'); break;
            case 4: b.insert(at, ','); break;
            case 5: b.insert(at, rng() % 2 ? '\r' : '\n'); break;
            case 6: b.insert(at, '\0'); break;
            case 7: b.insert(at, QByteArray(100000, char('a' + rng() % 26))); break;
            }
        }
        const QVector<CsvLine> lines = ReadCsv(b);
        for (int j = 0; j < lines.size(); ++j) {
            // The numbers run from 1 without a gap, whatever line ends the mutations added or
            // removed. A line also has either fields or an error: an ok line has at least one
            // field, a refused one none.
            ASSERT_EQ(lines[j].number, j + 1);
            ASSERT_EQ(lines[j].ok(), !lines[j].fields.isEmpty());
        }
    }
}

TEST(ExportLine, WritesTheFieldsAsTheInvoicingProgramReadsThem)
{
    core::resetGlobals();
    // The decimal comma is switched on while the table expects points, which proves that the line
    // does not follow the display setting.
    core::g.gblnDecimaleKomma = true;
    struct Case {
        const char* name;
        OpenInvoice inv;
        const char* line;
    };
    // The two amounts are the open amount and the total: 121 less 21 paid gives 100.00 and 121.00,
    // and a missing payment counts as 0. In binary, 0.1 + 0.2 is slightly above 0.3, so the
    // difference is a tiny negative number that would print as -0.00. Likewise 1.005 is stored
    // slightly below its written value and plain rounding would give 1.00, where 1.01 is wanted.
    // For -2.675 with -0.001 paid, the open -2.674 becomes -2.67 and the total -2.68.
    const Case cases[] = {
        {"total 121 of which 21 paid", {12, 345, {2009, 2, 3}, 121, 21}, "12,\"345\",\"03-02-09\",,,,\"100.00\",\"121.00\",\r\n"},
        {"no payment: open equals total", {12, 346, {2024, 12, 31}, 50, std::nullopt}, "12,\"346\",\"31-12-24\",,,,\"50.00\",\"50.00\",\r\n"},
        {"no customer", {std::nullopt, 7, {2024, 1, 5}, 10, std::nullopt}, ",\"7\",\"05-01-24\",,,,\"10.00\",\"10.00\",\r\n"},
        {"paid above the total", {3, 8, {2024, 1, 5}, 50, 80}, "3,\"8\",\"05-01-24\",,,,\"-30.00\",\"50.00\",\r\n"},
        {"a credit note", {3, 9, {2024, 1, 5}, -30, std::nullopt}, "3,\"9\",\"05-01-24\",,,,\"-30.00\",\"-30.00\",\r\n"},
        {"decimal comma, no grouping", {3, 10, {2024, 1, 5}, 1234.5, std::nullopt}, "3,\"10\",\"05-01-24\",,,,\"1234.50\",\"1234.50\",\r\n"},
        {"large amounts", {3, 11, {2024, 1, 5}, 1234567.891, 0.001}, "3,\"11\",\"05-01-24\",,,,\"1234567.89\",\"1234567.89\",\r\n"},
        {"very large: no grouping, no exponent", {3, 12, {2024, 1, 5}, 9999999999.99, 0.01},
         "3,\"12\",\"05-01-24\",,,,\"9999999999.98\",\"9999999999.99\",\r\n"},
        {"a zero invoice", {3, 13, {2024, 1, 5}, 0, std::nullopt}, "3,\"13\",\"05-01-24\",,,,\"0.00\",\"0.00\",\r\n"},
        {"paid in parts of 0.1 and 0.2: nothing open, never -0.00", {3, 14, {2024, 1, 5}, 0.3, 0.1 + 0.2},
         "3,\"14\",\"05-01-24\",,,,\"0.00\",\"0.30\",\r\n"},
        {"4.35 open is rounded, not cut", {3, 15, {2024, 1, 5}, 10, 5.65}, "3,\"15\",\"05-01-24\",,,,\"4.35\",\"10.00\",\r\n"},
        {"an unrounded total: a half away from zero", {3, 16, {2024, 1, 5}, 1.005, std::nullopt},
         "3,\"16\",\"05-01-24\",,,,\"1.01\",\"1.01\",\r\n"},
        {"a negative half", {3, 17, {2024, 1, 5}, -2.675, -0.001}, "3,\"17\",\"05-01-24\",,,,\"-2.67\",\"-2.68\",\r\n"},
        {"a credit note larger than the invoice, partly paid back", {3, 18, {2024, 1, 5}, -150, -20},
         "3,\"18\",\"05-01-24\",,,,\"-130.00\",\"-150.00\",\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExportLine(c.inv).toStdString(), c.line);
    }
}

TEST(CsvWriterOptions, EncodingQuotingLineEndAndClosingSeparator)
{
    csv::Options o;
    o.encoding = csv::Encoding::Windows1252;
    // The flags go by column, and columns beyond the list follow quoteOthers. So the first field
    // stays bare, the second is quoted with its inner quote doubled, and the third is bare again.
    o.quoted = {false, true};
    o.quoteOthers = false;
    o.lineEnd = "\n";
    o.closingSeparator = true;
    o.separator = QLatin1Char(';');
    EXPECT_EQ(csv::line({QStringLiteral("\u20ac 5"), QStringLiteral("a\"b"), QStringLiteral("c")}, o),
              QByteArray("\x80 5;\"a\"\"b\";c;\n"));
    // Without a header line the column name "kop" does not appear, and the first data row opens
    // the document.
    o.headerLine = false;
    EXPECT_EQ(csv::document({QStringLiteral("kop")}, {{QStringLiteral("x")}}, o), QByteArray("x;\n"));
    // The default form is unchanged: mark, header, every field quoted, CR LF.
    EXPECT_EQ(csv::document({QStringLiteral("a")}, {{QStringLiteral("\u00e9")}}),
              QByteArray("\xEF\xBB\xBF\"a\"\r\n\"\xC3\xA9\"\r\n"));
}

TEST(Conversions, DatesPathsNamesAndVatNumbers)
{
    struct DateCase { const char* text; std::optional<QDate> want; };
    // The text is day, month and two-digit year. Five digits lack the leading zero of the day:
    // "10124" is read as 010124, 1 January 2024. The year 24 falls in this century, 30 and 99 in
    // the previous one. Four or seven digits, a letter or an impossible day such as 32 give no
    // date.
    const DateCase dates[] = {{"10124", QDate(2024, 1, 1)}, {"311299", QDate(1999, 12, 31)}, {"290224", QDate(2024, 2, 29)},
                              {"010130", QDate(1930, 1, 1)}, {"", std::nullopt}, {"320124", std::nullopt},
                              {"1311299", std::nullopt}, {"31x299", std::nullopt}, {"1012", std::nullopt}};
    for (const DateCase& c : dates)
        EXPECT_EQ(GetDatum(QString::fromLatin1(c.text)), c.want) << c.text;

    EXPECT_EQ(SetDatum(QDate(2009, 2, 3)), "03-02-09");
    // The separator is added only where the folder does not end in one, and an empty folder gives
    // the bare name without a leading slash.
    EXPECT_EQ(ExportPath("C:\\Data", "dbopen.csv"), "C:\\Data/dbopen.csv");
    EXPECT_EQ(ExportPath("/data/", "dbopen.csv"), "/data/dbopen.csv");
    EXPECT_EQ(ExportPath("", "dbopen.csv"), "dbopen.csv");
    QString file;
    // The split is at the last separator, of either kind; a dot does not make a file name. So
    // "Orvex.v2" stays in the folder, and "orvex.dir", which has no separator, is taken as a
    // folder as a whole.
    EXPECT_EQ(SplitPathFile("C:\\Orvex.v2\\open.csv", &file), "C:\\Orvex.v2");
    EXPECT_EQ(file, "open.csv");
    // Emptied so that "open.csv" from the call above cannot be what the next check compares.
    file.clear();
    EXPECT_EQ(SplitPathFile("/data/orvex.dir/", &file), "/data/orvex.dir");
    EXPECT_EQ(file, "");
    EXPECT_EQ(SplitPathFile("orvex.dir", &file), "orvex.dir");

    // The name is trimmed and put in capitals, and CSV becomes OLD wherever it stands, hence
    // OLDMAP.OLD. A name without CSV gets .OLD behind it, so that the processed name differs from
    // the original here too.
    EXPECT_EQ(ProcessedName("fmuta6.csv"), "FMUTA6.OLD");
    EXPECT_EQ(ProcessedName(" csvmap.Csv "), "OLDMAP.OLD");
    EXPECT_EQ(ProcessedName("mutaties.txt"), "MUTATIES.TXT.OLD");

    // The record's country (field 7) decides whose number it is; "" for a refused number.
    struct VatCase { const char* text; const char* land; const char* iso; const char* nr; };
    // With neither country nor prefix, a number is taken as Belgian: ten digits grouped 4-3-3,
    // where nine digits first get a leading 0, so 123 456 789 becomes 0123-456-789. A prefix of
    // the record's country is cut off; for GR that is EL, while the result keeps GR. Letters
    // belonging to the number stay: the U of ATU, the E of CHE and the AB of the French one. A
    // prefix that contradicts the country is refused, as with an NL number on a DE record.
    const VatCase vat[] = {
        {"0123.456.789", "", "BE", "0123-456-789"},      {"BE 123 456 789", "", "BE", "0123-456-789"},
        {"BE1234567890", "", "BE", "1234-567-890"},      {"be0123456789", "", "BE", "0123-456-789"},
        {"0123/456-789", "BE", "BE", "0123-456-789"},    {"NL123456789B01", "", "NL", "123456789B01"},
        {"", "DE", "", ""},                              {"", "", "", ""},
        {"123 456 789", "DE", "DE", "123456789"},        {"123 456 789", "de", "DE", "123456789"},
        {"DE 123 456 789", "DE", "DE", "123456789"},     {"atu-12.345.678", "AT", "AT", "U12345678"},
        {"094259216", "GR", "GR", "094259216"},          {"EL 094259216", "GR", "GR", "094259216"},
        {"AB123456789", "FR", "FR", "AB123456789"},      {"CHE-123.456.789", "CH", "CH", "E123456789"},
        // Blanks of every kind, as pasted: no-break, thin, figure, ideographic spaces and a tab.
        {"DE\u00a0123\u00a0456\u00a0789", "DE", "DE", "123456789"},
        {"\u30000477\u2009123\u2007456\t", "", "BE", "0477-123-456"},
        {"NL\u202f8123.45.678\u205fB01", "NL", "NL", "812345678B01"},
        // Not a number of the record's country, or of the prefix's: refused.
        {"123 456 78", "DE", "", ""},                    {"NL123456789B01", "DE", "", ""},
        {"0477.123.456", "DE", "", ""},                  {"123 456 789", "NL", "", ""},
        {"nl 1234", "", "", ""},                         {"BE2234567890", "", "", ""},
        {"BE01234567890", "", "", ""},                   {"BE12A", "", "", ""},
        {"x", "", "", ""},                               {"123456789", "BE", "BE", "0123-456-789"},
    };
    for (const VatCase& c : vat) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString() + " / " + c.land);
        const VatNumber v = SplitVatNumber(text, QString::fromLatin1(c.land));
        EXPECT_EQ(v.iso, c.iso);
        EXPECT_EQ(v.nr, c.nr);
        // An empty text also gives an empty country, but it means that there is no number and must
        // not raise a message.
        const bool refused = QByteArray(c.iso).isEmpty() && !text.isEmpty();
        EXPECT_EQ(v.fout.isEmpty(), !refused) << v.fout.toStdString();
        if (refused) {
            // The message repeats the text as entered, so that the user can find the number in
            // question.
            EXPECT_TRUE(v.fout.contains(text.trimmed())) << v.fout.toStdString();
        }
    }
}

} // namespace
