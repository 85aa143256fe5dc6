/*
 * Checks how typed Intrastat fields turn into a line and how lines are stored. The first test
 * edits copies of one valid set of fields, passes them to ConvertIntrastat and compares either the
 * messages or the converted line. The second converts the same fields, writes the lines with
 * WriteIntrastat under a document's id and reads them back with LoadIntrastat over a connection
 * that is already open. The documents have to be saved first, because the ids this returns key the
 * lines.
 */
#include "Books.h"
#include "journals/sales/Intrastat.h"

#include <gtest/gtest.h>

using sales::Icon;
using sales::Melding;

namespace {

// This baseline converts without any message, so a refusal in a case comes from that case's own
// edits. vervoer, levering and aard are not set here and keep the defaults of the struct.
sales::IntrastatVelden fields()
{
    sales::IntrastatVelden v;
    v.goederencode = QStringLiteral("84713000");
    v.land = QStringLiteral("NL");
    v.nettomassa = QStringLiteral("5");
    v.eenheden = QStringLiteral("1");
    v.factuurwaarde = QStringLiteral("100");
    v.munt = QStringLiteral("EUR");
    v.gewest = QStringLiteral("1");
    return v;
}

// The sign rule over mass, value, units and a given currency amount; whole numbers half to
// even; transport 6 and regions outside 1 to 3 refused; nothing converts partly.
TEST(IntrastatLine, Conversion)
{
    const Melding teken{QStringLiteral("Indien één waarde negatief is, moeten alle waarden dit zijn"), QStringLiteral("Opslaan intrastat"),
                        Icon::Critical};
    using Edit = std::function<void(sales::IntrastatVelden&)>;
    // An empty meldingen means that the fields must convert. In a refused case the last two values
    // are only fillers, since the loop compares them only when a line came back.
    struct Case {
        const char* name;
        Edit edit;
        QVector<Melding> meldingen;
        std::optional<qint64> eenheden;
        qint64 factuurwaarde;
    };
    // Messages are compared in order, so transport has to be reported before region, and mass
    // before invoice value. Empty units count as not negative: -5 and -100 with no units break the
    // sign rule, while 5 and 100 with no units convert to a line whose units have no value.
    // vervoer is a position counted from 0, so 5 stands for transport 6 and -1 for no choice.
    const Case cases[] = {
        {"a return with empty units", [](auto& v) { v.nettomassa = "-5"; v.factuurwaarde = "-100"; v.eenheden = ""; }, {teken}, {}, 0},
        {"a return", [](auto& v) { v.nettomassa = "-5"; v.factuurwaarde = "-100"; v.eenheden = "-1"; }, {}, -1, -100},
        {"a return with a positive currency amount",
         [](auto& v) { v.nettomassa = "-5"; v.factuurwaarde = "-100"; v.eenheden = "-1"; v.bedragValuta = "3"; }, {teken}, {}, 0},
        {"2,5 and 1234,5 go down", [](auto& v) { v.eenheden = "2,5"; v.factuurwaarde = "1234,5"; }, {}, 2, 1234},
        {"3,5 and 1235,5 go up", [](auto& v) { v.eenheden = "3,5"; v.factuurwaarde = "1235,5"; }, {}, 4, 1236},
        {"no units", [](auto& v) { v.eenheden = ""; }, {}, {}, 100},
        {"transport 6", [](auto& v) { v.vervoer = 5; },
         {{QStringLiteral("Niet toegeleten"), QStringLiteral("Vervoerswijze"), Icon::Critical}}, {}, 0},
        {"region 4 and no transport chosen", [](auto& v) { v.gewest = "4"; v.vervoer = -1; },
         {{QStringLiteral("Niet gedefinieerd"), QStringLiteral("Vervoerswijze"), Icon::Critical},
          {QStringLiteral(" Foutieve invoer"), QStringLiteral("Gewest"), Icon::None}}, {}, 0},
        {"empty region", [](auto& v) { v.gewest = ""; }, {{QStringLiteral(" Foutieve invoer"), QStringLiteral("Gewest"), Icon::None}}, {}, 0},
        {"no invoice value, mass no number", [](auto& v) { v.factuurwaarde = ""; v.nettomassa = "abc"; },
         {{QStringLiteral("Nettomassa: niet leeg en numeriek"), QStringLiteral("Opslaan intrastat"), Icon::Information},
          {QStringLiteral("Factuurwaarde: niet leeg en numeriek"), QStringLiteral("Opslaan intrastat"), Icon::Information}}, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        sales::IntrastatVelden v = fields();
        k.edit(v);
        const sales::IntrastatOmzetting r = sales::ConvertIntrastat(v);
        EXPECT_EQ(r.meldingen, k.meldingen);
        // There is either a line or at least one message, never both. A mismatch here ends the
        // whole test, so the cases after it do not run.
        ASSERT_EQ(r.lijn.has_value(), k.meldingen.isEmpty());
        if (r.lijn) {
            EXPECT_EQ(r.lijn->eenheden, k.eenheden);
            EXPECT_EQ(r.lijn->factuurwaarde, k.factuurwaarde);
        }
    }
    sales::IntrastatVelden v = fields();
    // A decimal point is accepted as well as the comma used above, and the mass keeps its
    // fraction, unlike the units and the invoice value.
    v.nettomassa = QStringLiteral("12.5");
    v.levering = 0;
    v.aard = 1;
    // aard 1 becomes 2 because positions count from 0. Position 0 of levering gives three blanks,
    // not an empty string, and the 3 for transport comes from the default of vervoer.
    const sales::IntrastatLijn l = *sales::ConvertIntrastat(v).lijn;
    EXPECT_EQ(l.nettomassa, 12.5);
    EXPECT_EQ(l.leveringsvoorwaarden, QStringLiteral("   "));
    EXPECT_EQ(l.aardTransactie, 2);
    EXPECT_EQ(l.vervoerswijze, 3);
    v.levering = 14;
    EXPECT_EQ(sales::ConvertIntrastat(v).lijn->leveringsvoorwaarden, QStringLiteral("XXX"));
}

class IntrastatLines : public ::testing::Test {
protected:
    // The globals are cleared before the dossier is built, so that it does not start from what an
    // earlier test left there.
    void SetUp() override
    {
        core::resetGlobals();
        file.emplace();
    }
    void TearDown() override { core::resetGlobals(); }
    std::optional<testsupport::FileDossier> file;
};

// The lines of a document are replaced as a whole and read back as written, each with its own
// origin and VAT number; another document's lines stay.
TEST_F(IntrastatLines, WrittenAndReadBack)
{
    db::Connection c = file->connect();
    const salestest::Books b(c);
    sales::VerkoopDocument one = b.invoice(501), two = b.invoice(502);
    const qint32 id1 = b.saved(one), id2 = b.saved(two);
    const sales::IntrastatKind kind = sales::IntrastatKind::verzending();

    sales::IntrastatLijn a = *sales::ConvertIntrastat(fields()).lijn;
    a.landVanOorsprong = QStringLiteral("DE");
    a.btwnr = QStringLiteral("NL123");
    a.bedragValuta = 99.5;
    // The second line differs in origin and leaves every optional amount and the VAT number empty,
    // so the comparison shows that absent values come back absent, not as 0, and that the order is
    // kept.
    sales::IntrastatLijn z = a;
    z.landVanOorsprong = QStringLiteral("FR");
    z.btwnr.clear();
    z.eenheden.reset();
    z.nettomassa.reset();
    z.bedragValuta.reset();
    sales::WriteIntrastat(core::g.gstrConnection, kind, id1, {a, z});
    sales::WriteIntrastat(core::g.gstrConnection, kind, id2, {a});
    EXPECT_EQ(sales::LoadIntrastat(c, kind, id1), (QVector<sales::IntrastatLijn>{a, z}));
    sales::WriteIntrastat(core::g.gstrConnection, kind, id1, {z});
    EXPECT_EQ(sales::LoadIntrastat(c, kind, id1), QVector<sales::IntrastatLijn>{z});
    // Writing an empty list removes the document's lines. The line of id2 has to survive this and
    // both earlier writes to id1.
    sales::WriteIntrastat(core::g.gstrConnection, kind, id1, {});
    EXPECT_TRUE(sales::LoadIntrastat(c, kind, id1).isEmpty());
    EXPECT_EQ(sales::LoadIntrastat(c, kind, id2), QVector<sales::IntrastatLijn>{a});

    // A write that fails halfway keeps what was stored.
    sales::IntrastatLijn tooLong = a;
    tooLong.gewest = QStringLiteral("12");
    // The trigger makes the second insert fail: z has region 1 and passes, tooLong has 12 and
    // aborts. ABORT undoes only the failing statement, so WriteIntrastat itself has to bring back
    // the old line a and drop z.
    c.execute(QStringLiteral("CREATE TRIGGER weiger BEFORE INSERT ON Verzending WHEN NEW.Gewest = '12' "
                             "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END"));
    EXPECT_THROW(sales::WriteIntrastat(core::g.gstrConnection, kind, id2, {z, tooLong}), db::Error);
    EXPECT_EQ(sales::LoadIntrastat(c, kind, id2), QVector<sales::IntrastatLijn>{a});
}

} // namespace
