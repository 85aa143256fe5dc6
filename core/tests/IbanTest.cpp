/*
 * Checks the making and checking of IBANs and the lookup and checking of the BIC that belongs to a
 * Belgian account. The expected values come from fixed rows, except for the bank codes: there the
 * published table is parsed into a map and compared with GenerateBIC for each code from 000 to
 * 999. The BIC checks build on both parts, since they depend on the check digits of the IBAN and
 * on the bank code inside it.
 */
#include "core/Iban.h"
#include "platform/ui/ScriptedResponder.h"

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// For GenerateIBAN, a is passed as the account and b as the country code.
struct TextCase {
    QString a;
    QString b;
    QString expected;
};

TEST(Iban, GenerateIBAN)
{
    // Separators are dropped, the country and "00" go behind the account, letters become their
    // character code minus 55, and the check digits are 98 minus the remainder by 97. For
    // 096123456769 with BE the number is 096123456769111400, remainder 27, so 71. Remainder 96
    // gives 2, written as "02". Lower case is not folded: n counts 55 where N counts 23, hence 95
    // instead of 91. Without a country the result is empty, but an empty account still gives
    // 111400, remainder 44, so BE54.
    const TextCase cases[] = {
        {"096-1234567-69", "BE", "BE71096123456769"},
        {"096.1234567.69", "BE", "BE71096123456769"},
        {"096/1234567/69", "BE", "BE71096123456769"},
        {"096 1234567 69", "BE", "BE71096123456769"},
        {"096123456769", "BE", "BE71096123456769"},
        {"539-0000063-93", "BE", "BE98539000006393"},     // remainder 0
        {"096-1000089-40", "BE", "BE02096100008940"},
        {"ABNA0417164300", "NL", "NL91ABNA0417164300"},
        {"ABNA0417164300", "nl", "nl95ABNA0417164300"},
        {"096-1234567-69", "", ""},
        {"", "BE", "BE54"},
        {"096-1234567-6_", "BE", "BE2209612345676_"},   // "_" counts 40
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::GenerateIBAN(c.a, c.b), c.expected) << c.a.toStdString() << " " << c.b.toStdString();
    // Despite its name the function returns the remainder: 1234567890 is 97 times 12727504 plus 2.
    // A character that is not a digit gives -1, which no real remainder can be.
    EXPECT_EQ(core::DivideBy97("1234567890"), 2);
    EXPECT_EQ(core::DivideBy97("12a"), -1);
}

TEST(Iban, IsValidIBAN)
{
    // An empty IBAN passes as nothing entered. The check looks at the remainder of the whole
    // number, not at freshly generated digits, so check digits that differ by 97 are equivalent:
    // 99 passes for 02, and 01 for 98. Spaces and lower case are refused, so callers must
    // normalise the text first.
    const std::pair<QString, bool> cases[] = {
        {"", true},
        {"BE71096123456769", true},
        {"BE72096123456769", false},
        {"be71096123456769", false},
        {"BE71 0961 2345 6769", false},
        {"BE02096100008940", true},
        {"BE99096100008940", true},               // 99 for a computed 02
        {"BE98539000006393", true},
        {"BE01539000006393", true},               // 01 for a computed 98
        {"BE01096123456769", false},
        {"NL91ABNA0417164300", true},
        {"B", false},
        {"BE", false},
        {"BE7", false},
    };
    ui::ScriptedScope script;
    for (const auto& [iban, expected] : cases)
        EXPECT_EQ(core::IsValidIBAN(iban), expected) << iban.toStdString();
}

// The bank-code table as the banks publish it: a code or range, then its BIC.
const char* const kPublishedTable = R"(
000 BPOTBEB1; 001–049 GEBABEBB; 050–099 GKCCBEBB.
100–101 NBBEBEBB203; 103–108 NICABEBB; 109–110 CTBKBEBX; 111 ABERBE22; 113–114 CTBKBEBX; 119–124 CTBKBEBX; 125–126 CPHBBE75; 127 CTBKBEBX; 129 CTBKBEBX; 131 CTBKBEBX; 132 BNAGBEBB; 133–134 CTBKBEBX; 137 GEBABEBB; 140–149 GEBABEBB; 150 BCMCBEBB; 171 CPHBBE75; 172–173 RABOBE23; 176 BSCHBEBBRET; 177 BSCHBEBR; 178–179 COBABEBX; 183 BARBBEBB; 185 HBKABE22; 189 SMBCBEBB; 190–199 CREGBEBB.
200–214 GEBABEBB; 220–298 GEBABEBB; 299 BPOTBEB1.
300–399 BBRUBEBB.
400–499 KREDBEBB.
500 MTPSBEBB; 501 DHBNBEBB; 507 DIERBE21; 508 PARBBEBZMDC; 509 ABNABE2AIPC; 510 VAPEBE22; 512 DNIBBE21; 513 SGPBBE99; 514 PUILBEBB; 515 IRVTBEBB; 517 FORDBE21; 519 BNYMBEBB; 521 FVLBBE22; 522 UTWBBEBB; 523 TRIOBEBB; 524 WAFABEBB; 525 FVLBBE2E; 530 SHIZBEBB; 535 FBHLBE22; 540 UBINBE22; 541 BKIDBE22; 546 WAFABEBB; 548 LOCYBEBB; 549 CHASBEBX; 550–560 GKCCBEBB; 561 FTNOBEB1; 562–569 GKCCBEBB; 570–579 CITIBEBX; 581 MHCBBEBB; 583 DEGRBEBB; 584 ICICBE2X; 585 RCBPBEBB; 586 CFFRBEB1; 587 BIBLBE21; 588 CMCIBEB1BTB; 590–594 BSCHBEBB; 595–601 CTBKBEBX.
605 BKCHBEBB; 607 ICBKBEBB; 610–613 DEUTBEBE; 615–622 BBRUBEBB; 624–625 GKCCBEBB; 630–631 BBRUBEBB; 634–636 BNAGBEBB; 638 GKCCBEBB; 639 ABNABE2AMYO; 640 ADIABE22; 642 BBVABEBB; 643 BMPBBEBB; 645 JVBABE22; 646–647 BNAGBEBB; 651 KEYTBEBB; 652 HBKABE22; 657 GKCCBEBB; 658 HABBBEBB; 663 BMEUBEB1; 664 BCDMBEBB; 668 SBINBE2X; 671 EURBBE99; 672 GKCCBEBB; 673 HBKABE22; 674 ABNABE2AIDJ; 675 BYBBBEBB; 676 DEGRBEBB; 677 CBPXBE99; 678 DELEBE22; 679 PCHQBEBB; 680 GKCCBEBB; 682–683 GKCCBEBB; 685–686 BOFABE3X; 687 MGTCBEBE; 688 SGABBEB2; 693 BOTKBEBX; 694 DEUTBEBE; 696 CRLYBEBB; 698 NATXBEB1.
700–709 AXABBE22; 719 ABNABE2AXXX; 722 ABNABE2AIPC; 725–727 KREDBEBB; 728–729 CREGBEBB; 730–731 KREDBEBB; 732 CREGBEBB; 733–741 KREDBEBB; 742 CREGBEBB; 743–749 KREDBEBB; 750–774 AXABBE22; 775–799 GKCCBEBB.
800–816 AXABBE22; 817 ISAEBEBB; 823 BLUXBE41; 825–826 DEUTBEBE; 828 HBKABE22; 830–839 GKCCBEBB; 840 PRIBBEBB; 843 FTNOBEB1; 844 RABOBE22; 845 DEGRBEBB; 850–853 NICABEBB; 859–860 NICABEBB; 862–863 NICABEBB; 865–866 NICABEBB; 868 KREDBEBB; 870–872 BNAGBEBB; 873 PCHQBEBB; 874 BNAGBEBB; 876 MBWMBEBB; 877–879 BNAGBEBB; 880–889 HBKABE22; 890–899 VDSPBE91.
906 CEKVBE81; 908 CEKVBE81; 909 FTNOBEB1; 910 HBKABE22; 911 TUNZBEB1; 913 EPBFBEBB; 914 FXBBBEBB; 915 OONXBEB1; 916 GOCFBEB1; 920–923 HBKABE22; 925 HBKABE22; 927 FETALULLBEL; 929–939 HBKABE22; 940 CLIQBEB1; 941 CVMCBEBB; 942 PUILBEBB; 945 JPMGBEBB; 949 HSBCBEBB; 950–959 CTBKBEBX; 960 ABNABE2AIPC; 961 HBKABE22; 963 AXABBE22; 968 ENIBBEBB; 969 PUILBEBB; 970–971 HBKABE22; 973 ARSPBE22; 975 AXABBE22; 976 HBKABE22; 978–980 ARSPBE22; 981–984 PCHQBEBB; 985–988 BPOTBEB1.
)";

// Parses the published text into one entry per bank code and holds GenerateBIC against it over the
// full range, gaps included. A few direct calls then cover short input and the country argument.
TEST(Iban, GenerateBICCoversTheWholeBankCodeTable)
{
    QMap<QString, QString> expected;            // every code 000..999 -> BIC or ""
    int rows = 0;
    // The middle group is optional and needs an en dash, so a single code leaves it empty. The BIC
    // group stops at the semicolon or full stop that ends an entry.
    const QRegularExpression row(QStringLiteral("(\\d{3})(?:\u2013(\\d{3}))? ([A-Z0-9]+)"));
    for (auto it = row.globalMatch(QString::fromUtf8(kPublishedTable)); it.hasNext();) {
        const auto m = it.next();
        const int lo = m.captured(1).toInt();
        const int hi = m.captured(2).isEmpty() ? lo : m.captured(2).toInt();
        // Padding to three digits keeps the keys equal to those looked up below: code 1 is stored
        // as "001".
        for (int code = lo; code <= hi; ++code)
            expected[QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'))] = m.captured(3);
        ++rows;
    }
    // Guards the parsing itself: an entry the pattern skipped would otherwise pass for an
    // unassigned code.
    ASSERT_EQ(rows, 173);
    ui::ScriptedScope script;
    for (int code = 0; code <= 999; ++code) {
        const QString c = QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
        // A code outside the table is not in the map, so value() yields an empty string and
        // GenerateBIC must return one too.
        EXPECT_EQ(core::GenerateBIC(c + "-1234567-89", "BE"), expected.value(c)) << c.toStdString();
    }
    // the account part of an IBAN begins with the bank code too
    EXPECT_EQ(core::GenerateBIC("096123456769", "BE"), "GKCCBEBB");
    EXPECT_EQ(core::GenerateBIC("173", "BE"), "RABOBE23");
    EXPECT_EQ(core::GenerateBIC("12", "BE"), "CTBKBEBX");       // between 119 and 124 as text
    // Only an upper-case BE is looked up. Another country, lower case or no country gives an empty
    // BIC.
    EXPECT_EQ(core::GenerateBIC("096-1234567-69", "NL"), "");
    EXPECT_EQ(core::GenerateBIC("096-1234567-69", "be"), "");
    EXPECT_EQ(core::GenerateBIC("096-1234567-69", ""), "");
}

TEST(Iban, IsValidBIC)
{
    // With a Belgian IBAN whose bank code is in the table, the BIC must equal the table's: 096
    // falls in 050–099, so only GKCCBEBB passes. With an unlisted code such as 539 the form
    // decides: 8 or 11 characters, upper-case letters or digits, and BE in places 5 and 6. A blank
    // BIC is accepted beside a valid IBAN and even beside a bare "BE", but not beside "B". For the
    // Dutch account the BIC is not compared at all, while a filled BIC fails when the Belgian IBAN
    // itself is invalid.
    const struct {
        QString bic;
        QString iban;
        bool expected;
    } cases[] = {
        {"GKCCBEBB", "BE71096123456769", true},
        {"GEBABEBB", "BE71096123456769", false},
        {"gkccbebb", "BE71096123456769", false},
        {"ANYTHING", "NL91ABNA0417164300", true},
        {"", "", true},
        {"   ", "BE71096123456769", true},
        {"", "BE", true},
        // 539 is not in the table: a BIC of Belgian form.
        {"GKCCBEBB", "BE98539000006393", true},
        {"GKCCBEBBXXX", "BE98539000006393", true},
        {"AB12BE3Z", "BE98539000006393", true},
        {"GKCCNLBB", "BE98539000006393", false},
        {"GKCCBEB", "BE98539000006393", false},
        {"GKCCBEBBXX", "BE98539000006393", false},
        {"GKCCBEBBXXXX", "BE98539000006393", false},
        {"gkccbebb", "BE98539000006393", false},
        {"GKCCBE_B", "BE98539000006393", false},
        {"GKC1BEBB", "BE98539000006393", true},
        {"GKCCB3BB", "BE98539000006393", false},
        {" ", "BE98539000006393", true},
        {"GKCCBEBB", "", true},
        {"", "B", false},
        {"GKCCBEBB", "B", false},
        {"GKCCBEBB", "BE71", false},
        {"GKCCBEBB", "BE99539000006393", false},   // unknown bank code, check digits wrong
    };
    ui::ScriptedScope script;
    for (const auto& c : cases)
        EXPECT_EQ(core::IsValidBIC(c.bic, c.iban), c.expected) << c.bic.toStdString() << " / " << c.iban.toStdString();
}

} // namespace
