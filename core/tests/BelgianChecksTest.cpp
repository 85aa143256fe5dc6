/*
 * Runs tables of Belgian VAT numbers, bank account numbers and structured payment references
 * through the core checks, then sends pasted and stored VAT numbers through the parsing routines.
 * Each table row pairs an input with the verdict it must get. Where a check reports a refusal with
 * a message box, the expected box is scripted before the call and the recorded message is read
 * after it. The check digits in the tables follow modulo 97 rules that differ between the three
 * kinds of number.
 */
#include "core/BelgianChecks.h"
#include "core/VatNumber.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

namespace {

// check goes to the routine as its first argument; false switches the test off, which is why "abc"
// then counts as correct. The VAT and the bank table share this layout.
struct NumberCase {
    bool check;
    QString nr;
    bool expected;
};

// A false result shows the routine's own critical box, a true one shows nothing.
TEST(BelgianChecks, CheckBTWNR)
{
    // The last two digits must be 97 minus the remainder of the first eight. For 0203-201-340 that
    // is 02032013 mod 97 = 57 and 97 - 57 = 40; for 1234-567-894 it is 12345678 mod 97 = 3 and 97
    // - 3 = 94. An untouched input mask counts as empty and passes.
    const NumberCase cases[] = {
        {false, "abc", true},
        {true, "", true},
        {true, "____-___-___", true},
        {true, "    -   -   ", true},              // every digit position blank
        {true, "0123-456-749", true},              // 01234567 mod 97 = 48, 97 - 48 = 49
        {true, "0123-456-750", false},
        {true, "0123-4__-___", false},             // partly typed
        {true, "0203-201-340", true},              // enterprise number beginning with 0
        {true, "0202-239-951", true},
        {true, "1000-000-011", false},
        {true, "1000-000-021", true},              // beginning with 1: 10000000 mod 97 = 76
        {true, "1000-000-077", false},
        {true, "1234-567-894", true},
        {true, "1234-567-866", false},
        {true, "0000-000-097", true},              // remainder 0 needs 97
        {true, "0000-000-000", false},             // 00 never passes
        {true, "0123-451-997", true},              // 01234519 = 97 x 12727: remainder 0 needs 97
        {true, "0123-451-900", false},
    };
    // A new scope for each row keeps the message count below to this row's box alone.
    for (const auto& c : cases) {
        ui::ScriptedScope script;
        if (!c.expected)
            script->expectMessage(ui::Answer::OK, "BTW-nr is foutief");
        // A copy, because the routine can write to its argument; the row keeps the text as typed
        // for the failure output.
        QString nr = c.nr;
        EXPECT_EQ(core::Check_BTWNR(c.check, nr), c.expected) << c.nr.toStdString();
        if (!c.expected) {
            // ASSERT leaves the test here when no box came, so that the indexing below never reads
            // an empty list.
            ASSERT_EQ(script->messages().size(), 1);
            EXPECT_EQ(script->messages()[0].title, "Controle Belgisch BTW-nr");
            EXPECT_EQ(script->messages()[0].icon, ui::Icon::Critical);
        }
    }
    // A checked number comes back padded with blanks to 16 characters: the 12 of 0123-456-749 plus
    // 4. With the check off the text stays as it was.
    QString nr = "0123-456-749";
    core::Check_BTWNR(true, nr);
    EXPECT_EQ(nr, "0123-456-749    ");
    nr = "abc";
    core::Check_BTWNR(false, nr);
    EXPECT_EQ(nr, "abc");
}

// A bank number carries the remainder itself, not 97 minus it as a VAT number does.
TEST(BelgianChecks, CheckBanknr)
{
    // The first ten digits mod 97 must equal the last two, with 97 written for 0. So 001-2345678
    // gives 12345678 mod 97 = 3 and ends in 03, and 539-0000063 gives 5390000063 mod 97 = 93.
    const NumberCase cases[] = {
        {false, "abc", true},
        {true, "", true},
        {true, "___-_______-__", true},
        {true, "000-0000097-97", true},            // remainder 0 becomes 97
        {true, "000-0000097-00", false},
        {true, "001-2345675-97", true},            // 12345675 = 97 x 127275
        {true, "001-2345675-00", false},
        {true, "001-2345678-03", true},
        {true, "001-2345678-04", false},
        {true, "096-1234567-69", true},
        {true, "539-0000063-93", true},
        {true, "              ", false},           // blanks read 0 and need 97
        {true, "096-1234567-6_", false},
    };
    for (const auto& c : cases) {
        {
            ui::ScriptedScope script;
            if (!c.expected)
                script->expectMessage(ui::Answer::OK, "Banknr is foutief");
            EXPECT_EQ(core::Check_Banknr(c.check, c.nr), c.expected) << c.nr.toStdString();
            if (!c.expected) {
                EXPECT_EQ(script->messages()[0].title, "Controle Belgisch Banknr");
            }
        }
        // The same row again with the third argument true: the verdict must not change, only the
        // box stays away. The first scope has ended by now, so its expected message cannot serve
        // this call.
        ui::ScriptedScope silent;                  // silent: never a box
        EXPECT_EQ(core::Check_Banknr(c.check, c.nr, true), c.expected);
    }
}

TEST(BelgianChecks, OGM)
{
    // The reference is ten digits and two check digits, split 3/4/5, so the last group holds three
    // digits of the number and then the check. Length is judged after trailing blanks are dropped;
    // a leading blank is not forgiven. Either separator is accepted at each place, but no other
    // character.
    const std::pair<db::Value, bool> cases[] = {
        {db::Value("123/4567/89012"), false},      // 1234567890 mod 97 = 2
        {db::Value("123/4567/89002"), true},
        {db::Value("123-4567/89002"), true},       // mixed separators
        {db::Value("123/4567/89097"), false},      // 97 with a remainder other than 0
        {db::Value("000/0000/09797"), true},       // 97 with remainder 0
        {db::Value("000/0000/00000"), false},      // 00 never
        {db::Value("123/4567/88897"), true},       // 1234567888 = 97 x 12727504: 97, not 00
        {db::Value("123-4567-88897"), true},
        {db::Value("123/4567/88800"), false},
        {db::Value("123/4567/88802"), false},
        {db::Value("123/4567/89000"), false},
        {db::Value("123/4567/8900"), false},       // 13 characters
        {db::Value("123/4567/890021"), false},     // 15 characters
        {db::Value("123/4567/89002   "), true},
        {db::Value(" 123/4567/89002"), false},
        {db::Value("12a/4567/89002"), false},
        {db::Value("123/4567/890AB"), false},
        {db::Value("123.4567.89002"), false},
        {db::Value::null(), false},
    };
    // No box is scripted, so every refusal in the table has to come back through the return value
    // alone.
    ui::ScriptedScope script;
    for (const auto& [ref, expected] : cases)
        EXPECT_EQ(core::OGM(ref, true), expected) << ref.toString().toStdString();
}

// A pasted number may carry blanks that show nothing or look like a plain one: each is a
// blank, so the number is the customer's ten digits and not another customer's spelling.
TEST(VatNumbers, EveryPastedBlankIsDropped)
{
    // Written as code points, since most of these characters could not be told apart in the
    // source.
    const struct {
        const char* what;
        char16_t blank;
    } cases[] = {{"zero-width space", 0x200B}, {"byte-order mark", 0xFEFF}, {"no-break space", 0x00A0},
                 {"narrow no-break space", 0x202F}, {"tab", 0x0009}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const QString b(QChar(k.blank));
        // The blank stands in three places: after the country code, inside the digits and at the
        // end. The points must go as well, leaving the ten digits 0477123456.
        const QString typed = QStringLiteral("BE") + b + QStringLiteral("0477") + b + QStringLiteral("123.456") + b;
        const core::Btwnummer n = core::BtwnummerVan(QStringLiteral("BE"), typed);
        EXPECT_EQ(n.nummer, QStringLiteral("0477123456"));
        EXPECT_EQ(n.belgisch.value_or(QString()), QStringLiteral("0477123456"));
        EXPECT_EQ(core::BtwZonderScheiding(b + QStringLiteral("DE 123") + b + QStringLiteral("456789")), QStringLiteral("DE123456789"));
        // The country code pasted with it is cleaned alike: "B" is Belgium, the blank alone none.
        EXPECT_EQ(core::BtwnummerVan(QStringLiteral("B") + b, typed).land, QStringLiteral("BE"));
        // A country code in small letters with a blank before it still comes out in capitals.
        EXPECT_EQ(core::BtwnummerVan(b + QStringLiteral("nl"), QStringLiteral("8123.45.678.B01")).land, QStringLiteral("NL"));
        EXPECT_EQ(core::LandCode(b), QString());
        EXPECT_TRUE(core::BtwnummerVan(b, typed).land.isEmpty());
        // Stored with it: read back as the number it is.
        for (const QString& stored : {QStringLiteral("B") + b + QStringLiteral("0477123456"), b + QStringLiteral("BE0477123456"),
                                      QStringLiteral("B0477123456")}) {
            // Reading back must also turn the one-letter B into BE, with or without the blank, so
            // that all three stored spellings give one number.
            const core::Btwnummer back = core::BtwnummerUit(stored);
            EXPECT_EQ(back.land + back.nummer, QStringLiteral("BE0477123456"));
            EXPECT_EQ(back.belgisch.value_or(QString()), QStringLiteral("0477123456"));
        }
        // A blank after a foreign code must not hide that code either.
        EXPECT_EQ(core::BtwnummerUit(QStringLiteral("DE") + b + QStringLiteral("123456789")).land, QStringLiteral("DE"));
    }
}

} // namespace
