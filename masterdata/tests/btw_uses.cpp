// A VAT code or purchase VAT system that other rows name is not deleted by its window, which
// says what names it; rate rows and document lines alike count, and so do accounts, parties,
// articles, the settings and the daily-receipts template.
#include "codetable_support.h"

#include "masterdata/FrmBTWcodesNew.h"
#include "masterdata/FrmBTWsysteem_Inkoop.h"
#include "tests/support/Engines.h"

#include <QDate>

// Each case inserts a fresh row, points other tables at its key, presses delete in the matching
// window and checks both the refusal text and that the row is still there. The case list near the
// end feeds one parameterised test, which takes the table, key column and window from the kind of
// the case. A separate plain test takes the other path, where nothing refers to the row and the
// delete goes through. In both, the expected box is scripted before the click that raises it.
VELORA_ON_BOTH_ENGINES();

using namespace masterdata;

namespace {

enum class Kind { SalesCode, PurchaseCode, System };

// One code with its uses, each use made by a statement with the code's key as its parameter.
struct CodeUses {
    const char* name;
    Kind kind;
    // Each statement holds exactly one placeholder, since the test binds the key and nothing else.
    QStringList uses;
    // Only the middle of the message; the test adds the name in front and the closing sentence.
    QString said;                           // what names the code, as the refusal says it
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// CodeUses.
void PrintTo(const CodeUses& u, std::ostream* os) { *os << u.name; }

const char* const kRateRowSales = "INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, Rooster_Factuur) VALUES (?, 4, '03')";
const char* const kRateRowPurchase = "INSERT INTO BTWvoetenPerCode_Inkoop (BTWcodes_InkoopID, BTWvoetenID, Omschrijving) VALUES (?, 4, 'W')";

struct Table {
    QString table, codeColumn, what;
};

Table tableOf(Kind kind)
{
    // System leaves the switch for the return below it, so a kind added without a case of its own
    // would be treated as a purchase system.
    switch (kind) {
    case Kind::SalesCode:
        return {QStringLiteral("BTWcodes_Verkoop"), QStringLiteral("BTWcode"), QStringLiteral("BTW-code W9")};
    case Kind::PurchaseCode:
        return {QStringLiteral("BTWcodes_Inkoop"), QStringLiteral("BTWcode"), QStringLiteral("BTW-code W9")};
    case Kind::System:
        break;
    }
    return {QStringLiteral("BTWsysteem_Inkoop"), QStringLiteral("BTWsysteemCode"), QStringLiteral("BTW-stelsel W9")};
}

class VatCodeInUse : public ::testing::TestWithParam<CodeUses> {};

TEST_P(VatCodeInUse, StaysAndTheDeleteSaysWhatNamesIt)
{
    const CodeUses& u = GetParam();
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    const Table k = tableOf(u.kind);
    // The key column is the table name plus ID, for instance BTWcodes_VerkoopID.
    const QString key = k.table + QStringLiteral("ID");
    // The W9 stored here has to match the W9 in the texts of tableOf, which the refusal is
    // compared with.
    const qint64 code = d.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES ('W9')").arg(k.table, k.codeColumn), {});
    for (const QString& sql : u.uses)
        d.exec(sql, {code});
    // The casts give the branches a common type; pointers to two different derived classes don't
    // convert to each other.
    std::unique_ptr<CodeTable> f(u.kind == Kind::SalesCode      ? static_cast<CodeTable*>(new FrmBTWcodes_VerkoopNew)
                                 : u.kind == Kind::PurchaseCode ? static_cast<CodeTable*>(new FrmBTWcodes_InkoopNew)
                                                                : new FrmBTWsysteem_Inkoop);
    f->activate();
    // Stops the test before the click when the row isn't found, so the delete is not tried on
    // another row.
    ASSERT_TRUE(f->findFromFirst(QStringLiteral("%1 = %2").arg(key).arg(code)));
    // For SalesAccountsAndCustomer this gives "BTW-code W9 is in gebruik: 2 rekeningen, 1 klant.
    // Ze kan niet verwijderd worden."; a system takes "Het" instead of "Ze".
    script->expectMessage(ui::Answer::OK, QStringLiteral("%1 is in gebruik: %2. %3 kan niet verwijderd worden.")
                                              .arg(k.what, u.said, u.kind == Kind::System ? "Het" : "Ze"));
    f->CmdVerwijderen_Click();
    // One box in total: the refusal comes without a confirmation question before or after it.
    EXPECT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages().last().title, "Verwijderen");
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(k.table, key), {code}), 1);
}

// Uses in one table are added up, with singular or plural to match: two accounts give "2
// rekeningen", one customer "1 klant". Settings are named without a number. The order of the parts
// doesn't follow the statements: SystemAccountSuppliersSettings writes its suppliers first, yet
// expects the account in front. The case names become part of the test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Vat, VatCodeInUse,
    ::testing::Values(
        CodeUses{"SalesRateRow", Kind::SalesCode, {kRateRowSales}, "1 BTW-tarief"},
        CodeUses{"SalesAccountsAndCustomer", Kind::SalesCode,
                 {"INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein, BTWcodes_VerkoopID) VALUES ('700951', 'W', 1, ?)",
                  "INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein, BTWcodes_VerkoopID) VALUES ('700952', 'W', 1, ?)",
                  "INSERT INTO Klanten (Refnr, Naam, BTWcodes_VerkoopID) VALUES (9501, 'W', ?)"},
                 "2 rekeningen, 1 klant"},
        CodeUses{"SalesArticle", Kind::SalesCode, {"INSERT INTO Artikels (Artikelcode, BTWcodes_VerkoopID) VALUES ('W9', ?)"},
                 "1 artikel"},
        CodeUses{"SalesDailyReceiptsTemplate", Kind::SalesCode,
                 {"INSERT INTO Template_Dagontvangsten (BTWcodes_VerkoopID) VALUES (?)",
                  "INSERT INTO Template_Dagontvangsten (BTWcodes_VerkoopID) VALUES (?)"},
                 "2 lijnen van het sjabloon van de dagontvangsten"},
        CodeUses{"SalesSettings", Kind::SalesCode,
                 {"UPDATE ParametersBoekhouding SET BTWcodes_VerkoopID = ?",
                  "UPDATE ParametersOrders_en_Facturatie SET LB_BTWcodes_VerkoopID = ?"},
                 "de algemene instellingen, de instellingen van orders en facturatie"},
        CodeUses{"PurchaseRateRowAndSupplier", Kind::PurchaseCode,
                 {kRateRowPurchase, "INSERT INTO Leveranciers (Refnr, Naam, BTWcodes_InkoopID) VALUES (9502, 'W', ?)"},
                 "1 BTW-tarief, 1 leverancier"},
        CodeUses{"PurchaseAccountAndSettings", Kind::PurchaseCode,
                 {"INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein, BTWcodes_InkoopID) VALUES ('604951', 'W', 2, ?)",
                  "UPDATE ParametersBoekhouding SET BTWcodes_InkoopID = ?"},
                 "1 rekening, de algemene instellingen"},
        CodeUses{"SystemRateRow", Kind::System,
                 {"INSERT INTO BTWvoetenPerCode_Inkoop (BTWsysteem_InkoopID, BTWcodes_InkoopID, BTWvoetenID, Omschrijving) "
                  "VALUES (?, 4, 4, 'W')"},
                 "1 BTW-tarief"},
        CodeUses{"SystemAccountSuppliersSettings", Kind::System,
                 {"INSERT INTO Leveranciers (Refnr, Naam, BTWsysteem_InkoopID) VALUES (9503, 'W', ?)",
                  "INSERT INTO Leveranciers (Refnr, Naam, BTWsysteem_InkoopID) VALUES (9504, 'W', ?)",
                  "INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein, BTWsysteem_InkoopID) VALUES ('604952', 'W', 2, ?)",
                  "UPDATE ParametersBoekhouding SET BTWsysteem_InkoopID = ?"},
                 "1 rekening, 2 leveranciers, de algemene instellingen"}),
    [](const auto& info) { return std::string(info.param.name); });

// A code nothing names is deleted after the question.
TEST(VatCodeInUse, FreeCodeIsDeletedAfterTheQuestion)
{
    vattest::EngineDossier d;
    ui::ScriptedScope script;
    const qint64 code = d.insert(QStringLiteral("INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES ('W8')"), {});
    FrmBTWsysteem_Inkoop f;
    f.activate();
    ASSERT_TRUE(f.findFromFirst(QStringLiteral("BTWsysteem_InkoopID = %1").arg(code)));
    // The scripted Yes confirms the question, so the click can carry on to the delete.
    script->expectMessage(ui::Answer::Yes, "Doorgaan (Uitvoeren)");
    f.CmdVerwijderen_Click();
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM BTWsysteem_Inkoop WHERE BTWsysteem_InkoopID = ?"), {code}), 0);
}

} // namespace
