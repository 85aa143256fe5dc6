/*
 * Builds and checks IBANs by their modulo 97 check digits, and looks up the BIC of a Belgian
 * account in a table by its first three digits. GenerateIBAN computes a whole IBAN from country
 * and account, and IsValidIBAN compares its input with that result, so building and checking share
 * one calculation. The refusal functions turn a failed check into Dutch text, which Check_BIC
 * shows when a BIC is entered. Typed text has to go through ReadIban or ReadBic first, as the
 * checks compare exact text. ConvertToIBANandBIC applies the same generators to bank numbers
 * stored in the database.
 */
#include "core/Iban.h"

#include "core/BelgianChecks.h"
#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QRegularExpression>

namespace core {

namespace {

// GenerateBIC compares lo and hi with the code as text, which matches numeric order only while all
// three are three digits wide. A new row therefore needs its leading zeros: "050", not "50".
struct BankCodeRange {
    const char* lo;
    const char* hi;
    // Eight characters, or eleven with a branch. IsValidBIC wants the whole text equal, so beside
    // bank code 100 the BIC has to include the 203 at its end.
    const char* bic;
};

// Belgian bank codes (both ends included) and their BIC; ranges do not overlap.
const BankCodeRange kBankCodes[] = {
    {"000", "000", "BPOTBEB1"},
    {"001", "049", "GEBABEBB"},
    {"050", "099", "GKCCBEBB"},
    {"100", "101", "NBBEBEBB203"},
    {"103", "108", "NICABEBB"},
    {"109", "110", "CTBKBEBX"},
    {"111", "111", "ABERBE22"},
    {"113", "114", "CTBKBEBX"},
    {"119", "124", "CTBKBEBX"},
    {"125", "126", "CPHBBE75"},
    {"127", "127", "CTBKBEBX"},
    {"129", "129", "CTBKBEBX"},
    {"131", "131", "CTBKBEBX"},
    {"132", "132", "BNAGBEBB"},
    {"133", "134", "CTBKBEBX"},
    {"137", "137", "GEBABEBB"},
    {"140", "149", "GEBABEBB"},
    {"150", "150", "BCMCBEBB"},
    {"171", "171", "CPHBBE75"},
    {"172", "173", "RABOBE23"},
    {"176", "176", "BSCHBEBBRET"},
    {"177", "177", "BSCHBEBR"},
    {"178", "179", "COBABEBX"},
    {"183", "183", "BARBBEBB"},
    {"185", "185", "HBKABE22"},
    {"189", "189", "SMBCBEBB"},
    {"190", "199", "CREGBEBB"},
    {"200", "214", "GEBABEBB"},
    {"220", "298", "GEBABEBB"},
    {"299", "299", "BPOTBEB1"},
    {"300", "399", "BBRUBEBB"},
    {"400", "499", "KREDBEBB"},
    {"500", "500", "MTPSBEBB"},
    {"501", "501", "DHBNBEBB"},
    {"507", "507", "DIERBE21"},
    {"508", "508", "PARBBEBZMDC"},
    {"509", "509", "ABNABE2AIPC"},
    {"510", "510", "VAPEBE22"},
    {"512", "512", "DNIBBE21"},
    {"513", "513", "SGPBBE99"},
    {"514", "514", "PUILBEBB"},
    {"515", "515", "IRVTBEBB"},
    {"517", "517", "FORDBE21"},
    {"519", "519", "BNYMBEBB"},
    {"521", "521", "FVLBBE22"},
    {"522", "522", "UTWBBEBB"},
    {"523", "523", "TRIOBEBB"},
    {"524", "524", "WAFABEBB"},
    {"525", "525", "FVLBBE2E"},
    {"530", "530", "SHIZBEBB"},
    {"535", "535", "FBHLBE22"},
    {"540", "540", "UBINBE22"},
    {"541", "541", "BKIDBE22"},
    {"546", "546", "WAFABEBB"},
    {"548", "548", "LOCYBEBB"},
    {"549", "549", "CHASBEBX"},
    {"550", "560", "GKCCBEBB"},
    {"561", "561", "FTNOBEB1"},
    {"562", "569", "GKCCBEBB"},
    {"570", "579", "CITIBEBX"},
    {"581", "581", "MHCBBEBB"},
    {"583", "583", "DEGRBEBB"},
    {"584", "584", "ICICBE2X"},
    {"585", "585", "RCBPBEBB"},
    {"586", "586", "CFFRBEB1"},
    {"587", "587", "BIBLBE21"},
    {"588", "588", "CMCIBEB1BTB"},
    {"590", "594", "BSCHBEBB"},
    {"595", "601", "CTBKBEBX"},
    {"605", "605", "BKCHBEBB"},
    {"607", "607", "ICBKBEBB"},
    {"610", "613", "DEUTBEBE"},
    {"615", "622", "BBRUBEBB"},
    {"624", "625", "GKCCBEBB"},
    {"630", "631", "BBRUBEBB"},
    {"634", "636", "BNAGBEBB"},
    {"638", "638", "GKCCBEBB"},
    {"639", "639", "ABNABE2AMYO"},
    {"640", "640", "ADIABE22"},
    {"642", "642", "BBVABEBB"},
    {"643", "643", "BMPBBEBB"},
    {"645", "645", "JVBABE22"},
    {"646", "647", "BNAGBEBB"},
    {"651", "651", "KEYTBEBB"},
    {"652", "652", "HBKABE22"},
    {"657", "657", "GKCCBEBB"},
    {"658", "658", "HABBBEBB"},
    {"663", "663", "BMEUBEB1"},
    {"664", "664", "BCDMBEBB"},
    {"668", "668", "SBINBE2X"},
    {"671", "671", "EURBBE99"},
    {"672", "672", "GKCCBEBB"},
    {"673", "673", "HBKABE22"},
    {"674", "674", "ABNABE2AIDJ"},
    {"675", "675", "BYBBBEBB"},
    {"676", "676", "DEGRBEBB"},
    {"677", "677", "CBPXBE99"},
    {"678", "678", "DELEBE22"},
    {"679", "679", "PCHQBEBB"},
    {"680", "680", "GKCCBEBB"},
    {"682", "683", "GKCCBEBB"},
    {"685", "686", "BOFABE3X"},
    {"687", "687", "MGTCBEBE"},
    {"688", "688", "SGABBEB2"},
    {"693", "693", "BOTKBEBX"},
    {"694", "694", "DEUTBEBE"},
    {"696", "696", "CRLYBEBB"},
    {"698", "698", "NATXBEB1"},
    {"700", "709", "AXABBE22"},
    {"719", "719", "ABNABE2AXXX"},
    {"722", "722", "ABNABE2AIPC"},
    {"725", "727", "KREDBEBB"},
    {"728", "729", "CREGBEBB"},
    {"730", "731", "KREDBEBB"},
    {"732", "732", "CREGBEBB"},
    {"733", "741", "KREDBEBB"},
    {"742", "742", "CREGBEBB"},
    {"743", "749", "KREDBEBB"},
    {"750", "774", "AXABBE22"},
    {"775", "799", "GKCCBEBB"},
    {"800", "816", "AXABBE22"},
    {"817", "817", "ISAEBEBB"},
    {"823", "823", "BLUXBE41"},
    {"825", "826", "DEUTBEBE"},
    {"828", "828", "HBKABE22"},
    {"830", "839", "GKCCBEBB"},
    {"840", "840", "PRIBBEBB"},
    {"843", "843", "FTNOBEB1"},
    {"844", "844", "RABOBE22"},
    {"845", "845", "DEGRBEBB"},
    {"850", "853", "NICABEBB"},
    {"859", "860", "NICABEBB"},
    {"862", "863", "NICABEBB"},
    {"865", "866", "NICABEBB"},
    {"868", "868", "KREDBEBB"},
    {"870", "872", "BNAGBEBB"},
    {"873", "873", "PCHQBEBB"},
    {"874", "874", "BNAGBEBB"},
    {"876", "876", "MBWMBEBB"},
    {"877", "879", "BNAGBEBB"},
    {"880", "889", "HBKABE22"},
    {"890", "899", "VDSPBE91"},
    {"906", "906", "CEKVBE81"},
    {"908", "908", "CEKVBE81"},
    {"909", "909", "FTNOBEB1"},
    {"910", "910", "HBKABE22"},
    {"911", "911", "TUNZBEB1"},
    {"913", "913", "EPBFBEBB"},
    {"914", "914", "FXBBBEBB"},
    {"915", "915", "OONXBEB1"},
    {"916", "916", "GOCFBEB1"},
    {"920", "923", "HBKABE22"},
    {"925", "925", "HBKABE22"},
    {"927", "927", "FETALULLBEL"},
    {"929", "939", "HBKABE22"},
    {"940", "940", "CLIQBEB1"},
    {"941", "941", "CVMCBEBB"},
    {"942", "942", "PUILBEBB"},
    {"945", "945", "JPMGBEBB"},
    {"949", "949", "HSBCBEBB"},
    {"950", "959", "CTBKBEBX"},
    {"960", "960", "ABNABE2AIPC"},
    {"961", "961", "HBKABE22"},
    {"963", "963", "AXABBE22"},
    {"968", "968", "ENIBBEBB"},
    {"969", "969", "PUILBEBB"},
    {"970", "971", "HBKABE22"},
    {"973", "973", "ARSPBE22"},
    {"975", "975", "AXABBE22"},
    {"976", "976", "HBKABE22"},
    {"978", "980", "ARSPBE22"},
    {"981", "984", "PCHQBEBB"},
    {"985", "988", "BPOTBEB1"},
};

// Drops these four separators only: "096-1234567-69" becomes "096123456769". Other characters stay
// and take part in the check digit calculation.
QString cleanAccount(const QString& account)
{
    QString a = account;
    a.remove(QLatin1Char('-'));
    a.remove(QLatin1Char('.'));
    a.remove(QLatin1Char('/'));
    a.remove(QLatin1Char(' '));
    return a;
}

// Null, empty text and an input mask without a single digit count as blank. A partly filled mask
// does not; the conversion leaves that to Check_Banknr.
bool isBlankBank(const db::Value& banknr)
{
    if (banknr.isNullOrEmpty())
        return true;
    const QString t = banknr.toString();
    return t.isEmpty() || t == QLatin1String("___-_______-__");
}

} // namespace

// Takes the remainder digit by digit, since the digits of an IBAN do not fit an int. v stays below
// 97, so the next step reaches 969 at most. "1114" runs through 1, 11, 111 (becomes 14) and 144
// (becomes 47). Empty text gives 0, not -1.
int DivideBy97(const QString& digits)
{
    int v = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        v = v * 10 + (c.unicode() - '0');
        if (v >= 97)
            v %= 97;
    }
    return v;
}

// The check digits are 98 minus the remainder of account, country and "00" written as digits.
// Account 096123456769 with BE makes 096123456769111400, remainder 27, and 98 - 27 = 71 gives
// BE71096123456769. Letter case is not changed here, and a small letter gets another number than
// its capital.
QString GenerateIBAN(const QString& account, const QString& countryCode)
{
    if (countryCode.isEmpty())
        return {};
    const QString part = cleanAccount(account);
    QString digits;
    // The country goes behind the account for the calculation, though it stands in front in the
    // result. A letter becomes two digits: A is 65 - 55 = 10, B 11, E 14. A character such as "+"
    // gives a negative number, whose minus sign makes DivideBy97 return -1, and the result is then
    // "".
    for (QChar c : part + countryCode) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else
            digits += QString::number(int(c.unicode()) - 55);
    }
    // Zeros hold the place of the check digits that are still to be found.
    digits += QStringLiteral("00");
    const int r = DivideBy97(digits);
    if (r < 0)
        return {};
    // r is 0 to 96, so the check digits run from 98 down to 02; the padding keeps the leading zero
    // of 02 to 09.
    return countryCode + QStringLiteral("%1").arg(98 - r, 2, 10, QLatin1Char('0')) + part;
}

// Rebuilds the IBAN from its own first two characters and its account part. The rebuilt text has
// no separators, so an IBAN still written with spaces or dashes in its account is refused.
bool IsValidIBAN(const QString& iban)
{
    if (iban.isEmpty())
        return true;
    if (iban.size() < 4)
        return false;
    const QString rec = GenerateIBAN(iban.mid(4), iban.left(2));
    if (iban == rec)
        return true;
    // Past this test the two texts can differ in their check digits only. An empty rec, from an
    // account that could not be calculated, drops out here by its size.
    if (rec.size() != iban.size() || iban.left(2) != rec.left(2) || iban.mid(4) != rec.mid(4))
        return false;
    // 01 and 98 leave the same remainder modulo 97, and so do 99 and 02, but GenerateIBAN only
    // yields 02 to 98. Without this step 01 and 99 would always be refused. 00, which pairs with
    // 97 in the same way, is not accepted.
    const QString mine = iban.mid(2, 2), theirs = rec.mid(2, 2);
    return (mine == QLatin1String("01") && theirs == QLatin1String("98"))
        || (mine == QLatin1String("99") && theirs == QLatin1String("02"));
}

// The separators are not removed here, so the first three characters must already be the bank
// code. "096-1234567-69" gives 096, which lies in 050 to 099, hence GKCCBEBB; 102 falls between
// two ranges and gives "".
QString GenerateBIC(const QString& account, const QString& countryCode)
{
    if (countryCode != QLatin1String("BE"))
        return {};
    const QString code = account.left(3);
    for (const auto& r : kBankCodes) {
        if (QString::fromLatin1(r.lo) <= code && code <= QString::fromLatin1(r.hi))
            return QString::fromLatin1(r.bic);
    }
    return {};
}

// Trims the BIC only to see whether it is blank; the comparisons use it as passed, so a trailing
// space or a small letter makes a known BIC fail.
bool IsValidBIC(const QString& bic, const QString& iban)
{
    if (iban.size() < 2)
        return iban.isEmpty();
    if (!iban.startsWith(QLatin1String("BE")))
        return true;
    if (TrimText(bic).isEmpty())
        return true;
    // The account part starts after two country letters and two check digits, so its first three
    // characters are the bank code.
    const QString known = GenerateBIC(iban.mid(4), QStringLiteral("BE"));
    // A valid IBAN of a bank the table does not know: any BIC of a Belgian bank's form.
    if (known.isEmpty())
        return IsValidIBAN(iban) && IsBicForm(bic) && bic.mid(4, 2) == QLatin1String("BE");
    return bic == known;
}

// Looks at the shape alone: whether the country or the bank exists is not checked. The expression
// is static, so it is compiled once.
bool IsBicForm(const QString& bic)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z0-9]{4}[A-Z]{2}[A-Z0-9]{2}([A-Z0-9]{3})?$"));
    return re.match(bic).hasMatch();
}

// Removes tabs and line ends as well as spaces, also inside the text. Dashes and dots stay, and
// IsValidIBAN then refuses the text.
QString ReadIban(const QString& typed)
{
    QString s = typed.toUpper();
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

QString ReadBic(const QString& typed) { return typed.trimmed().toUpper(); }

// The form is looked at only after the check has failed, to choose the message: "BE7" lacks a
// check digit and gets the first, "BE72096123456769" has the right form but should carry 71 and
// gets the second.
QString IbanRefusal(const QString& iban)
{
    if (IsValidIBAN(iban))
        return {};
    static const QRegularExpression form(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]+$"));
    if (!form.match(iban).hasMatch())
        return QStringLiteral("IBAN: landcode, twee controlecijfers en het rekeningnummer");
    return QStringLiteral("IBAN: de controlecijfers kloppen niet");
}

// IsValidBIC refuses only beside an IBAN that starts with BE or is one character long, so the
// lookup can pass "BE" without looking at the country again. A one-character IBAN has no account
// part, finds no bank and gets the message about the form.
QString BicRefusal(const QString& bic, const QString& iban)
{
    if (IsValidBIC(bic, iban))
        return {};
    const QString expected = GenerateBIC(iban.mid(4), QStringLiteral("BE"));
    if (expected.isEmpty())
        return QStringLiteral("BIC: 8 of 11 hoofdletters en cijfers, met BE op plaats 5 en 6");
    return QStringLiteral("BIC: bij dit IBAN hoort BIC %1").arg(expected);
}

// Compares two yes/no answers, so both filled and both empty pass. A field holding only blanks
// counts as empty.
QString IbanBicPairRefusal(const QString& iban, const QString& bic)
{
    if (iban.trimmed().isEmpty() != bic.trimmed().isEmpty())
        return kIbanBicPair;
    return {};
}

// Stricter than IsValidIBAN, which accepts an empty text and also "BE54", the correct check digits
// for no account at all. Both are turned away here before the table is read.
QString DerivedBic(const QString& iban)
{
    if (!iban.startsWith(QLatin1String("BE")) || iban.size() < 5 || !IsValidIBAN(iban))
        return {};
    return GenerateBIC(iban.mid(4), QStringLiteral("BE"));
}

// bic is rewritten in its read form at once, so the caller gets capitals without outer blanks even
// when the answer is false. The IBAN is only read, never changed.
bool Check_BIC(QString& bic, const QString& iban)
{
    bic = ReadBic(bic);
    const QString known = DerivedBic(ReadIban(iban));
    // Has to come before BicRefusal, which lets an empty BIC pass and would leave the field empty.
    if (bic.isEmpty() && !known.isEmpty()) {
        bic = known;
        return true;
    }
    const QString why = BicRefusal(bic, ReadIban(iban));
    if (why.isEmpty())
        return true;
    // known is empty when the IBAN itself is not valid, so no replacement is offered on the
    // strength of a wrong IBAN; the refusal is then only shown. After an answer other than Yes,
    // bic keeps what was typed.
    if (!known.isEmpty() && known != bic) {
        if (ui::msgBox(why + QStringLiteral("\n%1 vervangen door %2 ?").arg(bic, known), ui::Buttons::YesNo, ui::Icon::Question,
                       QStringLiteral("BIC"))
            != ui::Answer::Yes)
            return false;
        bic = known;
        return true;
    }
    ui::msgBox(why, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("BIC"));
    return false;
}

// A blank code is answered without opening the database. An unknown country gives "" silently,
// while a country without a code gives "" after an error message.
QString GetIntrastatCode(const QString& landCode)
{
    if (TrimText(landCode).isEmpty())
        return {};
    try {
        db::Connection cnn = OpenDossier();
        const db::Value v = cnn.scalar(QStringLiteral("SELECT IntraStatCode FROM Landen WHERE LandCode = ?"),
                                       {db::Value(landCode)});
        // A Null result alone does not tell a missing row from an empty column, so the second
        // query asks for the row's key.
        if (v.isNull()) {
            // no row gives "", a row without a code is a failure
            db::Recordset rs = cnn.query(QStringLiteral("SELECT LandenID FROM Landen WHERE LandCode = ?"),
                                         {db::Value(landCode)});
            if (rs.eof())
                return {};
            throw ui::makeError(ui::errnum::InvalidNull);
        }
        return v.toString();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("GetIntrastatCode"), e);
        return {};
    }
}

// Handles journals, customers and suppliers in turn with one shared loop. It can be run again:
// rows converted earlier hold a valid IBAN and are skipped.
bool ConvertToIBANandBIC()
{
    try {
        // The country part of the new IBANs comes from the Landen row with code B, not from a
        // constant. GenerateBIC answers only to "BE", so the BICs depend on that row too.
        const QString country = GetIntrastatCode(QStringLiteral("B"));
        db::Connection cnn = OpenDossier();

        // A bank number failing the Belgian check gets no IBAN, and a valid IBAN already
        // there (typed or converted before) is kept with its BIC.
        auto convert = [&](const QString& table, const QString& select, const db::Params& params) {
            // The key column is the table name plus "ID", as in KlantenID. Each select passed in
            // must return that column, Banknr and IBAN under these names.
            const QString key = table + QStringLiteral("ID");
            db::Recordset rs = cnn.query(select, params);
            for (; !rs.eof(); rs.moveNext()) {
                const db::Value banknr = rs.value(QStringLiteral("Banknr"));
                if (isBlankBank(banknr) || !Check_Banknr(true, banknr.toString(), true))
                    continue;
                const QString iban = rs.value(QStringLiteral("IBAN")).toString();
                // The test on empty is needed because IsValidIBAN calls "" valid; without it, rows
                // that have no IBAN yet would be skipped.
                if (!iban.isEmpty() && IsValidIBAN(iban))
                    continue;
                cnn.execute(QStringLiteral("UPDATE %1 SET IBAN = ?, BIC = ? WHERE %2 = ?").arg(table, key),
                            {db::Value(GenerateIBAN(banknr.toString(), country)),
                             db::Value(GenerateBIC(banknr.toString(), country)), rs.value(key)});
            }
        };
        const db::Params belgium{db::Value(QStringLiteral("B"))};
        // Journals are read without a country filter. The two selects below join Landen, so a
        // customer or supplier without a country row is left out.
        convert(QStringLiteral("Dagboeken"),
                QStringLiteral("SELECT DagboekenID, Banknr, IBAN, BIC FROM Dagboeken ORDER BY DagboekenID"), {});
        convert(QStringLiteral("Klanten"),
                QStringLiteral("SELECT Klanten.KlantenID, Landen.LandCode, Klanten.Banknr, Klanten.IBAN, Klanten.BIC "
                               "FROM Klanten INNER JOIN Landen ON Klanten.LandenID = Landen.LandenID "
                               "WHERE Landen.LandCode = ? ORDER BY Klanten.KlantenID"),
                belgium);
        convert(QStringLiteral("Leveranciers"),
                QStringLiteral("SELECT Leveranciers.LeveranciersID, Landen.LandCode, Leveranciers.Banknr, "
                               "Leveranciers.IBAN, Leveranciers.BIC "
                               "FROM Leveranciers INNER JOIN Landen ON Leveranciers.LandenID = Landen.LandenID "
                               "WHERE Landen.LandCode = ? ORDER BY Leveranciers.LeveranciersID"),
                belgium);
        cnn.close();
        ui::msgBox(QStringLiteral("Uitgevoerd"), ui::Buttons::OK, ui::Icon::None,
                   QStringLiteral("Convertie banknummer naar IBAN en BIC"));
        return true;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("ConvertToIBANandBIC"), e);
        return false;
    }
}

} // namespace core
