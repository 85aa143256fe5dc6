/*
 * Runs one set of checks against whichever dossier it is given. Each routine opens the dossier as
 * the current one, stores its own rows through that connection, calls the core routines and works
 * with the keys it has just received. Core routines without a connection argument depend on the
 * dossier being current, and some leave their results in core::g. paymentSums returns its figures
 * for comparison with kExpectedSums, while the other routines check their results themselves and
 * use engine only as a label in failure messages. The added rows are not removed, so a later call
 * on the same dossier finds them there.
 */
#pragma once
// Cases that must give the same results on a file dossier and a server dossier.
#include "core/Accounts.h"
#include "core/Parameters.h"
#include "core/Payments.h"
#include "core/VatCodes.h"
#include "core/VatRates.h"
#include "Dossiers.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

namespace coretest {

inline void checkVatRates(Dossier& d, const char* engine)
{
    db::Connection c = openAsCurrent(d);
    const VatRates r(c);
    c.close();
    // The look-ups below take no connection, so the dossier is made current once more after the
    // one used for storing is closed.
    d.activate();

    struct Case {
        db::Value datum;
        bool found;
        qint64 row;
        double rate;
    };
    // The row with the latest valid-from date that is not after the given date wins: 31 December
    // 2023 still gets 19, and 1 January 2024 gets 21. A blank text and a date that does not exist,
    // such as 31 February, find nothing.
    const Case verkoop[] = {
        {db::Value(QDate(2022, 12, 31)), false, 0, 0},     // before the first valid-from date
        {db::Value(QDate(2023, 1, 1)), true, r.v2023, 19},  // on a valid-from date
        {db::Value(QDate(2023, 12, 31)), true, r.v2023, 19},
        {db::Value(QDate(2024, 1, 1)), true, r.v2024, 21},  // the rate change
        {db::Value("15-06-2024"), true, r.v2024, 21},       // a date text
        {db::Value(QDate(2025, 3, 1)), true, r.v2025, 0},   // a 0 % row is found
        {db::Value(""), false, 0, 0},
        {db::Value("31-02-2024"), false, 0, 0},
    };
    // Inside this loop c is the case and hides the closed connection of the same name.
    for (const auto& c : verkoop) {
        // Both outputs start at -1, which is neither a key nor a rate in the table, so an output
        // that was not written stands out, even beside the genuine 0 % of 2025.
        qint32 row = -1;
        double rate = -1;
        EXPECT_EQ(core::GetBTWvoet_Verkoop(c.datum, db::Value(r.verkoopCode), row, rate), c.found)
            << engine << " " << c.datum.toString().toStdString();
        if (c.found) {
            EXPECT_EQ(row, c.row) << engine;
            EXPECT_EQ(rate, c.rate) << engine;
        } else {
            EXPECT_EQ(row, -1) << engine;         // outputs untouched
        }
    }
    qint32 row = 0;
    double rate = 0;
    // The key of the code may also arrive as text. A blank one finds nothing, although the date
    // itself has a rate.
    EXPECT_TRUE(core::GetBTWvoet_Verkoop(db::Value(QDate(2024, 2, 1)), db::Value(QString::number(r.verkoopCode)), row, rate));
    EXPECT_FALSE(core::GetBTWvoet_Verkoop(db::Value(QDate(2024, 2, 1)), db::Value(""), row, rate));

    struct InCase {
        db::Value datum;
        db::Value systeem;
        bool found;
        qint64 row;
        double rate;
    };
    // The system has to match: from 2024 the rows for X1 give 12 and those with a Null system give
    // 21. An unknown system finds nothing and does not fall back on the Null rows.
    const InCase inkoop[] = {
        {db::Value(QDate(2022, 6, 1)), db::Value::null(), false, 0, 0},
        {db::Value(QDate(2023, 6, 1)), db::Value::null(), true, r.i2023, 19},
        {db::Value(QDate(2024, 1, 1)), db::Value::null(), true, r.i2024, 21},
        {db::Value(QDate(2023, 6, 1)), db::Value(r.systeem), true, r.s2023, 6},
        {db::Value(QDate(2024, 6, 1)), db::Value(r.systeem), true, r.s2024, 12},
        {db::Value(QDate(2024, 6, 1)), db::Value(r.systeem + 100), false, 0, 0},
        {db::Value(""), db::Value::null(), false, 0, 0},
    };
    for (const auto& c : inkoop) {
        // found receives the key of the row here, while c.found tells whether a row is expected at
        // all.
        qint32 found = -1;
        double pct = -1;
        EXPECT_EQ(core::GetBTWvoet_Inkoop(c.datum, c.systeem, db::Value(r.inkoopCode), found, pct), c.found)
            << engine << " " << c.datum.toString().toStdString() << " system " << c.systeem.toString().toStdString();
        if (c.found) {
            EXPECT_EQ(found, c.row) << engine;
            EXPECT_EQ(pct, c.rate) << engine;
        }
    }
}

// The list returned by paymentSums and kExpectedSums both fill this struct by position, so a field
// that is added or moved has to change in the same place in all three.
struct PaymentSums {
    double verkoop, verkoopZonderBank30, verkoopZonderC15, zonderBetaling, alleenDivers, inkoop, inkoopZonderD10;
    // Compares the doubles exactly. That holds for these sums because whole numbers of this size
    // have an exact double value.
    bool operator==(const PaymentSums&) const = default;
};

inline PaymentSums paymentSums(Dossier& d)
{
    db::Connection c = openAsCurrent(d);
    const Payments p(c);
    c.close();
    d.activate();
    using core::ExcludeLine;
    // An excluded key of 0 leaves nothing out. Sales: 30 + 20 - 5 + 15 + 2 = 62, which becomes 32
    // without the bank line of 30 and 47 without the credit of 15. Purchase: -40 - 10 + 5 = -45,
    // which becomes -35 without the debit of 10. ExcludeLine tells which table the key belongs to,
    // since a bank line and a miscellaneous line can have the same number.
    return {core::SumBetalingen_Verkoop(qint32(p.verkoop), 0),
            core::SumBetalingen_Verkoop(qint32(p.verkoop), qint32(p.bank30), ExcludeLine::Financieel),
            core::SumBetalingen_Verkoop(qint32(p.verkoop), qint32(p.diversC15), ExcludeLine::Divers),
            core::SumBetalingen_Verkoop(qint32(p.verkoopZonder), 0),
            core::SumBetalingen_Verkoop(qint32(p.verkoopDivers), 0),
            core::SumBetalingen_Inkoop(qint32(p.inkoop), 0),
            core::SumBetalingen_Inkoop(qint32(p.inkoop), qint32(p.diversD10), ExcludeLine::Divers)};
}

// bank 30 + 20, miscellaneous debit 5, credits 15 and 2 ("X"); purchase: bank -40, debit 10, credit 5
inline const PaymentSums kExpectedSums{62, 32, 47, 0, -100, -45, -35};

// One rule for every VAT look-up by code: case-insensitive, trailing blanks ignored; a blank
// system code finds the system without a code.
inline void checkVatLookups(Dossier& d, const char* engine)
{
    db::Connection c = openAsCurrent(d);
    const qint64 v21 = insert(c, QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('21')"), {});
    // Stored with a trailing blank, so blanks must be ignored in the stored code as well as in the
    // code that is looked for.
    const qint64 vk = insert(c, QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('vk ')"), {});
    const qint64 in = insert(c, QStringLiteral("INSERT INTO BTWcodes_Inkoop (BTWcode) VALUES ('In')"), {});
    // The row that a blank system code has to find; its code is Null, not an empty text.
    const qint64 zonder = insert(c, QStringLiteral("INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES (NULL)"), {});
    const qint64 ab = insert(c, QStringLiteral("INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES ('Ab')"), {});

    using Find = std::optional<qint32> (*)(db::Connection&, const QString&);
    struct Case {
        const char* what;
        // The three look-ups share one signature, so a plain function pointer lets one table cover
        // them.
        Find find;
        const char* code;
        qint64 id;                          // 0: none
    };
    // A leading blank does count, so " 21" finds nothing, and a code has to match as a whole: "I"
    // does not find "In". The code "21" was added for sales only, so the purchase look-up must
    // miss it. The quote in "O'" has to be handled as part of the code and simply find nothing.
    const Case cases[] = {
        {"sales", core::findBTWcodeVerkoop, "21", v21},     {"sales", core::findBTWcodeVerkoop, "21  ", v21},
        {"sales", core::findBTWcodeVerkoop, "VK", vk},      {"sales", core::findBTWcodeVerkoop, "vK   ", vk},
        {"sales", core::findBTWcodeVerkoop, " 21", 0},      {"sales", core::findBTWcodeVerkoop, "zz", 0},
        {"sales", core::findBTWcodeVerkoop, "", 0},
        {"purchase", core::findBTWcodeInkoop, "IN", in},    {"purchase", core::findBTWcodeInkoop, "in ", in},
        {"purchase", core::findBTWcodeInkoop, "I", 0},      {"purchase", core::findBTWcodeInkoop, "21", 0},
        {"system", core::findBTWsysteem, "ab", ab},         {"system", core::findBTWsysteem, "AB  ", ab},
        {"system", core::findBTWsysteem, "  ", zonder},     {"system", core::findBTWsysteem, "", zonder},
        {"system", core::findBTWsysteem, "A", 0},           {"system", core::findBTWsysteem, "O'", 0},
    };
    for (const Case& k : cases) {
        const std::optional<qint32> got = k.find(c, QString::fromLatin1(k.code));
        // An empty result is turned into 0, the table's mark for none.
        EXPECT_EQ(got.value_or(0), k.id) << engine << " " << k.what << " \"" << k.code << "\"";
    }
    c.close();
    // The journal line's routine: a blank code is no system at all.
    EXPECT_EQ(core::GetBTWsysteem_InkoopID(QStringLiteral("aB ")), ab) << engine;
    // The system without a code is still stored, so 0 shows that this routine treats a blank
    // differently from findBTWsysteem.
    EXPECT_EQ(core::GetBTWsysteem_InkoopID(QStringLiteral("  ")), 0) << engine;
}

// Two classes, groups and subgroups sharing one code: every account links to the first
// saved of each, and a missing level stays empty.
inline void checkAccountLinks(Dossier& d, const char* engine)
{
    db::Connection c = openAsCurrent(d);
    // An older row with one of these codes could be the first saved and take the links from the
    // rows added below. ASSERT_EQ leaves only this function, so the caller carries on after a
    // failure.
    for (const char* sql : {"SELECT COUNT(*) FROM RekeningKlassen WHERE Klasse = '9'",
                            "SELECT COUNT(*) FROM RekeningGroepen WHERE Groep IN ('98', '97')",
                            "SELECT COUNT(*) FROM RekeningSubgroepen WHERE Subgroep IN ('987', '970')"})
        ASSERT_EQ(c.scalar(QString::fromLatin1(sql)).toLong(), 0) << engine << " " << sql;
    // Table and column names cannot be bound as parameters, so they are placed in the text, while
    // the code is bound.
    auto add = [&](const char* table, const char* column, const char* code) {
        return insert(c, QStringLiteral("INSERT INTO %1 (%2, Omschrijving) VALUES (?, 'Test')")
                             .arg(QString::fromLatin1(table), QString::fromLatin1(column)),
                      {QString::fromLatin1(code)});
    };
    // Only the key of the first of two equal rows is kept, because the links are expected to go to
    // that one.
    const qint64 klasse = add("RekeningKlassen", "Klasse", "9");
    add("RekeningKlassen", "Klasse", "9");
    const qint64 groep = add("RekeningGroepen", "Groep", "98");
    add("RekeningGroepen", "Groep", "98");
    const qint64 groep97 = add("RekeningGroepen", "Groep", "97");
    const qint64 subgroep = add("RekeningSubgroepen", "Subgroep", "987");
    add("RekeningSubgroepen", "Subgroep", "987");
    const QString account = QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES (?, 'Test')");
    const qint64 a987 = insert(c, account, {QStringLiteral("987654")});
    const qint64 a971 = insert(c, account, {QStringLiteral("971000")});
    // Comes after the accounts are stored, since it fills in the links of rows that already exist.
    core::UpdateKlassenGroepenSubgroepen(c);
    struct Case {
        qint64 account;
        qint64 klasse, groep, subgroep;     // 0: no link
    };
    // The leading digits decide: 987654 belongs to class 9, group 98 and subgroup 987. 971000
    // belongs to class 9 and group 97 but has no subgroup.
    const Case cases[] = {{a987, klasse, groep, subgroep}, {a971, klasse, groep97, 0}};
    for (const Case& k : cases) {
        auto link = [&](const char* column) {
            return c.scalar(QStringLiteral("SELECT %1 FROM Rekeningen WHERE RekeningenID = ?").arg(QString::fromLatin1(column)),
                            {k.account});
        };
        EXPECT_EQ(link("RekeningKlassenID").toLong(), k.klasse) << engine << " " << k.account;
        EXPECT_EQ(link("RekeningGroepenID").toLong(), k.groep) << engine << " " << k.account;
        // An expected 0 is checked with isNull, so that a stored 0 does not pass for an empty
        // link.
        if (k.subgroep)
            EXPECT_EQ(link("RekeningSubgroepenID").toLong(), k.subgroep) << engine << " " << k.account;
        else
            EXPECT_TRUE(link("RekeningSubgroepenID").isNull()) << engine << " " << k.account;
    }
}

// The parameters row with every reference Null, then with a payment term and no days, and the
// preferred currency: none, then one of 0 decimals.
inline void checkParameters(Dossier& d, const char* engine)
{
    db::Connection c = openAsCurrent(d);
    c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET Betalingsdagen = NULL, BetalingsvoorwaardenID = NULL, "
                             "RekeningenID_Verkoop = NULL, RekeningenID_Inkoop = NULL, BTWcodes_VerkoopID = NULL, "
                             "BTWsysteem_InkoopID = NULL, BTWcodes_InkoopID = NULL, KostenplaatsRequired = NULL, "
                             "InkoopboekHistoriek = NULL, LengteRekeningnr = 7"));
    // Values left from an earlier dossier are imitated here. Had GlobalsKasmeer merely skipped the
    // Null columns, these texts, the 45 days and the two switches would survive and fail the
    // checks below.
    core::g.gstrRekeningnr_Verkoop = "stale";
    core::g.gstrBetalingsvoorwaarde = "stale";
    core::g.glngBetalingsdagen = 45;
    core::g.gblnKostenplaatsRequired = core::g.gblnInkoopboekHistoriek = true;
    // No message is scripted, as Null references are a normal state and not an error to report.
    ui::ScriptedScope script;
    core::GlobalsKasmeer();
    EXPECT_EQ(core::g.gintLengteRekeningnr, 7) << engine;
    for (const db::Value* id : {&core::g.gvarBetalingsvoorwaardenID, &core::g.gvarRekeningenID_Verkoop,
                                &core::g.gvarRekeningenID_Inkoop, &core::g.gvarBTWcodes_VerkoopID,
                                &core::g.gvarBTWsysteem_InkoopID, &core::g.gvarBTWcodes_InkoopID})
        EXPECT_TRUE(id->isNull()) << engine;
    // A reference that is Null also has to clear the text that belongs to it, not just the id.
    for (const QString* text : {&core::g.gstrRekeningnr_Verkoop, &core::g.gstrRekeningnr_Inkoop, &core::g.gstrBTWcode_Verkoop,
                                &core::g.gstrBTWsysteemCode, &core::g.gstrBTWcode_Inkoop, &core::g.gstrBetalingsvoorwaarde})
        EXPECT_EQ(*text, "") << engine;
    EXPECT_EQ(core::g.glngBetalingsdagen, 0) << engine;
    EXPECT_FALSE(core::g.gblnKostenplaatsRequired) << engine;
    EXPECT_FALSE(core::g.gblnInkoopboekHistoriek) << engine;

    // a term without days: days 0, the term's code; a Null length keeps the previous one
    const qint64 term = insert(c, QStringLiteral("INSERT INTO Betalingsvoorwaarden (Betalingsvoorwaarde, Omschrijving) "
                                                 "VALUES ('M', 'Einde maand')"),
                               {});
    c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET BetalingsvoorwaardenID = ?, LengteRekeningnr = NULL, "
                             "KostenplaatsRequired = ?"),
              {term, core::g.gintTrue});
    // Set again because the first call has already left 0 here, which would hide a call that does
    // not touch the days.
    core::g.glngBetalingsdagen = 45;
    core::GlobalsKasmeer();
    // The column is Null now, so the 7 can only be the value read by the first call; the two calls
    // have to stay in this order.
    EXPECT_EQ(core::g.gintLengteRekeningnr, 7) << engine;
    EXPECT_EQ(core::g.gvarBetalingsvoorwaardenID.toLong(), term) << engine;
    EXPECT_EQ(core::g.gstrBetalingsvoorwaarde, "M") << engine;
    EXPECT_EQ(core::g.glngBetalingsdagen, 0) << engine;
    EXPECT_TRUE(core::g.gblnKostenplaatsRequired) << engine;

    // no preferred currency, then a preferred one with 0 decimals
    c.execute(QStringLiteral("UPDATE Munten SET Voorkeur = 0"));
    // A value that differs from the expected 2, so that the check proves the call sets the default
    // itself.
    core::g.gintDecimalen = 5;
    core::gCurrentMunt();
    EXPECT_EQ(core::g.gstrMunt, "") << engine;
    EXPECT_EQ(core::g.gintDecimalen, 2) << engine;
    EXPECT_EQ(core::g.gdblKoers, 1.0) << engine;
    EXPECT_EQ(core::g.glngMuntenID, 0) << engine;
    const qint64 yen = insert(c, QStringLiteral("INSERT INTO Munten (Munt, Omschrijving, Koers, Decimalen, Voorkeur) "
                                                "VALUES ('JPY', 'Yen', 0.006, 0, ?)"),
                              {core::g.gintTrue});
    // The update above cleared every preference, so the yen row is the only preferred currency
    // when this call looks for one.
    core::gCurrentMunt();
    EXPECT_EQ(core::g.gstrMunt, "JPY") << engine;
    // 0 decimals is a real setting and must not be replaced by the default of 2 used when no
    // currency is preferred.
    EXPECT_EQ(core::g.gintDecimalen, 0) << engine;
    EXPECT_EQ(core::g.glngMuntenID, yen) << engine;
    EXPECT_EQ(core::g.gdblKoers, 0.006) << engine;
}

} // namespace coretest
