#pragma once
// The purchase VAT split, the VAT-system checks the save runs first, F2 on the total and the
// VAT button, on a file dossier and on a server dossier alike: a case for every setting of an
// account or a rate row that changes which lines come out.
#include "Books.h"
#include "journals/purchase/Consistency.h"
#include "journals/purchase/Vat.h"

#include <ostream>

namespace purchasetest {

using purchase::Icon;
using purchase::InkoopLijn;

inline QStringList texts(const QVector<purchase::Melding>& ms)
{
    QStringList out;
    for (const purchase::Melding& m : ms)
        out << m.text;
    return out;
}

struct Lijn {
    QString nr;
    double bedrag;
    QString info;
    bool operator==(const Lijn&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Lijn& l)
{
    return os << l.nr.toStdString() << " " << l.bedrag << " " << l.info.toStdString();
}

// Account, amount (-999: none) and remark of each line.
inline QVector<Lijn> shown(const QVector<InkoopLijn>& ls, int from = 0)
{
    QVector<Lijn> out;
    for (int i = from; i < ls.size(); ++i)
        out.push_back({ls[i].rekeningnr, ls[i].bedrag.value_or(-999), ls[i].info.value_or(QString())});
    return out;
}

// The dossier defaults of these cases: six-digit account numbers, two decimals, no default
// account, code or system.
inline purchase::VatDefaults sixDigits()
{
    purchase::VatDefaults d;
    d.lengteRekeningnr = 6;
    return d;
}

inline qint64 accountID(db::Connection& c, const char* nr)
{
    return c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ?"), {QString::fromLatin1(nr)}).toLong();
}

// A purchase rate row: code, system (0: none), rate row of BTWvoeten, valid from, the VAT-due
// and the deductible-VAT account (0: none).
inline qint64 rateRow(db::Connection& c, qint64 code, qint64 systeem, qint64 voet, const QDate& van, qint64 due, qint64 aftrek)
{
    auto key = [](qint64 k) { return k ? db::Value(k) : db::Value::null(); };
    return insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Inkoop (BTWcodes_InkoopID, BTWsysteem_InkoopID, BTWvoetenID, "
                                    "Geldigheidsdatum, RekeningenID_Verschuldigde_BTW, RekeningenID_Aftrekbare_BTW) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                  {code, key(systeem), voet, db::Value(van), key(due), key(aftrek)});
}

inline qint64 purchaseCode(db::Connection& c, const char* code)
{
    return insert(c, QStringLiteral("INSERT INTO BTWcodes_Inkoop (BTWcode) VALUES (?)"), {QString::fromLatin1(code)});
}

inline qint64 purchaseSystem(db::Connection& c, const char* code)
{
    return insert(c, QStringLiteral("INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES (?)"), {QString::fromLatin1(code)});
}

// Bereken on the template's 21 % (code 4, row 4, 411000) and the reverse-charge row 7 of MC
// (451600, 411600): inclusive and net amounts, the deduction limit, private use with and
// without its own account, both at once, reverse charge with either, 0 % with and without a
// system, the rate row's own deductible account, halves to the even cent, 0 decimals, refused
// and unknown accounts, the caller's rate row, the fall-back to the dossier's code, the
// one-cent rule on this call's own 411 line. The VAT lines carry no rate, the others the row
// used.
inline void vatSplit(Dossier& dossier)
{
    dossier.activate();
    db::Connection c = dossier.connect();
    const qint64 prive = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein) VALUES ('489900', 'Prive', 0)"));
    auto account = [&](const char* nr, int domein, const db::Value& aftrekbaar, const db::Value& privePct, const db::Value& code,
                       const db::Value& priveRekening = db::Value::null()) {
        insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein, Percent_Aftrekbaar, PrivePercent, "
                                 "BTWcodes_InkoopID, RekeningenIDPrive) VALUES (?, 'Test', ?, ?, ?, ?, ?)"),
               {QString::fromLatin1(nr), domein, aftrekbaar, privePct, code, priveRekening});
    };
    const db::Value none = db::Value::null(), code21(qint64(4));
    account("612900", 2, 100.0, 25.0, code21);
    account("613900", 2, 50.0, none, code21);
    account("614900", 2, none, none, code21);
    account("615900", 0, 30.0, 40.0, code21, db::Value(prive));
    account("617900", 2, 50.0, 25.0, code21);
    account("618900", 2, 100.0, 25.0, code21, db::Value(prive));
    account("619900", 2, 150.0, none, code21);
    const qint64 a411000 = accountID(c, "411000"), a411600 = accountID(c, "411600"), a451600 = accountID(c, "451600");
    const qint64 voet55 = insert(c, QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (5.5)"));
    const qint64 rij55 = rateRow(c, purchaseCode(c, "T55"), 0, voet55, QDate(2025, 1, 1), 0, a411000);
    const qint64 code30 = purchaseCode(c, "T30");
    rateRow(c, code30, 0, 4, QDate(2030, 1, 1), 0, 0);
    account("616900", 2, 100.0, none, db::Value(code30));
    const qint64 rijXX = rateRow(c, 4, purchaseSystem(c, "XX"), 4, QDate(2020, 1, 1), 0, a411600);
    const qint64 rij0MC = rateRow(c, purchaseCode(c, "T0MC"), 3, 1, QDate(2020, 1, 1), a451600, a411600);
    const qint64 rij411100 = rateRow(c, purchaseCode(c, "T21A"), 0, 4, QDate(2020, 1, 1), 0, accountID(c, "411100"));
    const qint64 rij418000 = rateRow(c, purchaseCode(c, "T21B"), 0, 4, QDate(2020, 1, 1), 0, accountID(c, "418000"));
    const qint64 rijMC = 7;

    const QString foutief = QStringLiteral("BTWcode: foutieve invoer");
    const QString priveGebruik = QStringLiteral("Privé-gebruik"), beperking = QStringLiteral("Aftrekbeperking");
    struct Case {
        const char* name;
        bool exclusief;
        double bedrag;
        const char* nr;
        qint64 rij;
        int decimals;
        bool defaultCode;
        QVector<Lijn> lines;
        QStringList messages;
    };
    const Case cases[] = {
        {"121 with VAT", false, 121, "604000", 0, 2, false, {{"411000", 21, ""}, {"604000", 100, ""}}, {}},
        {"100 with VAT: one cent onto 411", false, 100, "604000", 0, 2, false, {{"411000", 17.36, ""}, {"604000", 82.64, ""}}, {}},
        {"reverse charge", false, 1000, "604000", rijMC, 2, false, {{"451600", -210, ""}, {"411600", 210, ""}, {"604000", 1000, ""}}, {}},
        {"reverse credit note", false, -1000, "604000", rijMC, 2, false,
         {{"451600", 210, ""}, {"411600", -210, ""}, {"604000", -1000, ""}}, {}},
        {"private use", true, 200, "612900", 0, 2, false, {{"411000", 31.5, ""}, {"612900", 150, ""}, {"612900", 60.5, priveGebruik}}, {}},
        {"private use on its own account", true, 200, "618900", 0, 2, false,
         {{"411000", 31.5, ""}, {"618900", 150, ""}, {"489900", 60.5, priveGebruik}}, {}},
        {"private use, deduction below the rest", true, 200, "617900", 0, 2, false,
         {{"411000", 21, ""}, {"617900", 150, ""}, {"617900", 60.5, priveGebruik}, {"617900", 10.5, beperking}}, {}},
        {"deduction limit", true, 100, "613900", 0, 2, false, {{"411000", 10.5, ""}, {"613900", 100, ""}, {"613900", 10.5, beperking}}, {}},
        {"nothing deductible", true, 100, "614900", 0, 2, false, {{"614900", 100, ""}, {"614900", 21, beperking}}, {}},
        {"150 % deducts all", true, 100, "619900", 0, 2, false, {{"411000", 21, ""}, {"619900", 100, ""}}, {}},
        {"domain 0 deducts all, no private use", true, 100, "615900", 0, 2, false, {{"411000", 21, ""}, {"615900", 100, ""}}, {}},
        {"reverse charge, half deductible", true, 100, "613900", rijMC, 2, false,
         {{"451600", -21, ""}, {"411600", 10.5, ""}, {"613900", 100, ""}, {"613900", 10.5, beperking}}, {}},
        {"reverse charge with private use", true, 200, "612900", rijMC, 2, false,
         {{"451600", -42, ""}, {"411600", 31.5, ""}, {"612900", 150, ""}, {"612900", 60.5, priveGebruik}}, {}},
        {"0 %", false, 100.004, "604000", 1, 2, false, {{"604000", 100, ""}}, {}},
        {"0 % under a system", false, 100, "604000", rij0MC, 2, false, {{"604000", 100, ""}}, {}},
        {"credit note", false, -121, "604000", 0, 2, false, {{"411000", -21, ""}, {"604000", -100, ""}}, {}},
        {"5,5 % by id, valid later", false, 100, "604000", rij55, 2, false, {{"411000", 5.21, ""}, {"604000", 94.79, ""}}, {}},
        {"the row's own 411, one cent onto it", false, 100, "604000", rij411100, 2, false,
         {{"411100", 17.36, ""}, {"604000", 82.64, ""}}, {}},
        {"a deductible account off 411 keeps the cent", false, 100, "604000", rij418000, 2, false,
         {{"418000", 17.35, ""}, {"604000", 82.64, ""}}, {}},
        {"halves to the even cent", true, 2.5, "604000", 0, 2, false, {{"411000", 0.52, ""}, {"604000", 2.5, ""}}, {}},
        {"0 decimals, exact divisor", false, 100, "604000", 0, 0, false, {{"411000", 17, ""}, {"604000", 83, ""}}, {}},
        {"a net cent of VAT stays", true, 0.05, "604000", 0, 2, false, {{"411000", 0.01, ""}, {"604000", 0.05, ""}}, {}},
        {"system without VAT-due account", false, 100, "604000", rijXX, 2, false, {{"411600", 21, ""}, {"604000", 100, ""}}, {}},
        {"collective account", false, 121, "440000", 0, 2, false, {}, {"Rekeningnummer 440000 is hier niet toegelaten"}},
        {"bank account", false, 121, "550000", 0, 2, false, {}, {"Rekeningnummer 550000 is hier niet toegelaten"}},
        {"not in the chart", false, 121, "999999", 0, 2, false, {}, {}},
        {"no valid row", false, 121, "616900", 0, 2, false, {}, {foutief}},
        {"no valid row, the dossier's code", false, 121, "616900", 0, 2, true, {{"411000", 21, ""}, {"616900", 100, ""}}, {foutief}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        purchase::VatDefaults d = sixDigits();
        d.decimals = k.decimals;
        if (k.defaultCode)
            d.btwcodesID = 4;
        QVector<InkoopLijn> lijnen;
        const purchase::BerekenUit r =
            purchase::Bereken(c, lijnen, {k.exclusief, k.bedrag, QString::fromLatin1(k.nr), QDate(2024, 3, 15), qint32(k.rij)}, d);
        EXPECT_EQ(shown(lijnen), k.lines);
        EXPECT_EQ(texts(r.meldingen), k.messages);
        EXPECT_FALSE(r.failed);
        if (k.lines.isEmpty())
            continue;
        ASSERT_GE(r.netIndex, 0);
        EXPECT_EQ(lijnen[r.netIndex].rekeningnr, QString::fromLatin1(k.nr));
        ASSERT_TRUE(lijnen[r.netIndex].btwvoetenPerCodeID);
        if (k.rij) {
            EXPECT_EQ(*lijnen[r.netIndex].btwvoetenPerCodeID, k.rij);
        }
        for (int i = 0; i < lijnen.size(); ++i) {
            EXPECT_EQ(lijnen[i].btwvoetenPerCodeID, i < r.netIndex ? std::nullopt : lijnen[r.netIndex].btwvoetenPerCodeID) << i;
        }
    }

    // The one-cent rule leaves lines of earlier calls alone, those without amount included.
    const purchase::VatDefaults d = sixDigits();
    InkoopLijn ouder;
    ouder.rekeningnr = QStringLiteral("411000");
    QVector<InkoopLijn> lijnen{ouder};
    purchase::Bereken(c, lijnen, {false, 100, "604000", QDate(2024, 3, 15), 0}, d);
    EXPECT_EQ(shown(lijnen), (QVector<Lijn>{{"411000", -999, ""}, {"411000", 17.36, ""}, {"604000", 82.64, ""}}));
}

// The two checks on the template's systems (MC books its VAT due on 451600, EG on 451300) and
// three more: ZZ names no VAT-due account, YY names the plain 451000 and Y4 the four-digit
// 4510. One pair anywhere satisfies a document; a 451 line with a system is no use of it.
inline void consistencyChecks(Dossier& dossier)
{
    dossier.activate();
    db::Connection c = dossier.connect();
    rateRow(c, 4, purchaseSystem(c, "ZZ"), 4, QDate(2020, 1, 1), 0, 0);
    rateRow(c, 4, purchaseSystem(c, "YY"), 4, QDate(2020, 1, 1), accountID(c, "451000"), 0);
    const qint64 a4510 = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein) VALUES ('4510', 'Kort', 0)"));
    rateRow(c, 4, purchaseSystem(c, "Y4"), 4, QDate(2020, 1, 1), a4510, 0);
    auto line = [](const char* nr, const char* systeem = "") {
        InkoopLijn l;
        l.rekeningnr = QString::fromLatin1(nr);
        l.btwsysteemCode = QString::fromLatin1(systeem);
        l.bedrag = 0.0;
        return l;
    };
    const std::optional<purchase::Melding> ok;
    const purchase::Melding first{"Er is een BTW-stelsel gebruikt zonder een bijbehorende 451-rekening", "Opslaan", Icon::Critical};
    const purchase::Melding second{"Er is een rekeningnr 451 gebruikt zonder een BTW-stelsel", "Opslaan", Icon::Critical};
    struct Case {
        const char* name;
        QVector<InkoopLijn> lijnen;
        std::optional<purchase::Melding> one, two;
    };
    const Case cases[] = {
        {"no lines", {}, ok, ok},
        {"system without its 451", {line("604000", "MC"), line("411600")}, first, ok},
        {"system with its 451 of 0", {line("604000", "MC"), line("451600")}, ok, ok},
        {"one pair is enough", {line("604000", "EG"), line("610000", "MC"), line("451600")}, ok, ok},
        {"either order", {line("610000", "MC"), line("604000", "EG"), line("451600")}, ok, ok},
        {"another system's 451", {line("604000", "EG"), line("451600")}, first, second},
        {"a 411 line with a system is passed", {line("411000", "MC")}, ok, ok},
        {"a 451 line with a system is no use of it", {line("451600", "MC")}, ok, second},
        {"451 of a system without it", {line("604000"), line("451600")}, ok, second},
        {"the plain 451, named by YY", {line("451000")}, ok, ok},
        {"the plain 451 at four digits", {line("4510")}, ok, ok},
        {"a 451 no rate row names", {line("451500")}, ok, ok},
        {"a system naming no VAT-due account", {line("604000", "ZZ")}, ok, ok},
        {"no account number", {line("", "MC")}, ok, ok},
        {"code compared exactly", {line("604000", "mc"), line("451600")}, ok, second},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(purchase::CheckConsistency(c, k.lijnen), k.one);
        EXPECT_EQ(purchase::CheckConsistency2(c, k.lijnen), k.two);
    }
    // The save runs them first: either refusal alone, nothing written; both passed, it stores.
    const Books b(c);
    const State before = stateOf(c, b);
    purchase::InkoopDocument doc = b.invoice(120);
    doc.lijnen[0].btwsysteemCode = QStringLiteral("MC");
    doc.factuurnr.clear();
    EXPECT_EQ(b.save(doc).meldingen, QVector<purchase::Melding>{first});
    doc = b.invoice(120);
    doc.lijnen << b.line(b.due451600, QStringLiteral("451600"), 0);
    doc.factuurnr.clear();
    EXPECT_EQ(b.save(doc).meldingen, QVector<purchase::Melding>{second});
    EXPECT_EQ(stateOf(c, b), before);
    doc = b.invoice(120);
    doc.bedrag = QStringLiteral("100");
    doc.lijnen[0].btwvoetenPerCodeID = qint32(b.rijMC);
    doc.lijnen[0].btwsysteemCode = QStringLiteral("MC");
    doc.lijnen[1] = b.line(b.ded411600, QStringLiteral("411600"), 21);
    doc.lijnen << b.line(b.due451600, QStringLiteral("451600"), -21);
    const purchase::SaveResult saved = b.save(doc);
    EXPECT_EQ(saved.outcome, purchase::Outcome::Saved);
    EXPECT_EQ(texts(saved.meldingen), QStringList{});
}

// The VAT button: entered net lines recomputed, old VAT lines dropped, a net line keeps what
// was entered beside its amount, a line the computation makes nothing of stays; a second run
// takes the private-use line of the first for a net line. A failing computation changes nothing.
inline void vatButton(Dossier& dossier)
{
    dossier.activate();
    db::Connection c = dossier.connect();
    const Books b(c);
    const purchase::VatDefaults d = sixDigits();
    const QDate datum(2024, 3, 15);
    EXPECT_FALSE(purchase::ComputeVatLines(c, {}, datum, {}, d).changed);

    InkoopLijn a = b.line(b.aankoop, QStringLiteral("604000"), 100);
    a.inkoopboekDetailID = 41;
    a.info = QStringLiteral("bureau");
    a.kostenplaatsenID = qint32(b.kost);
    a.aantal = 2;
    InkoopLijn bb = b.line(b.diensten, QStringLiteral("610000"), 50);
    bb.btwvoetenPerCodeID = 2;                              // 6 %
    const InkoopLijn oud = b.line(b.btw411, QStringLiteral("411000"), 99);
    InkoopLijn leeg;
    leeg.info = QStringLiteral("alleen tekst");
    const InkoopLijn vreemd = b.line(0, QStringLiteral("999999"), 7);      // nothing made of it
    const InkoopLijn zonder = b.line(b.diensten, QStringLiteral("610000"), std::nullopt);

    const purchase::BtwUit r = purchase::ComputeVatLines(c, {a, oud, leeg, bb, vreemd, zonder}, datum, {}, d);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(shown(r.lijnen), (QVector<Lijn>{{"411000", 21, ""}, {"604000", 100, "bureau"}, {"411000", 3, ""}, {"610000", 50, ""},
                                              {"999999", 7, ""}, {"610000", -999, ""}}));
    EXPECT_EQ(r.lijnen[1].inkoopboekDetailID, 41);
    EXPECT_EQ(r.lijnen[1].kostenplaatsenID, qint32(b.kost));
    EXPECT_EQ(r.lijnen[1].aantal, 2.0);
    EXPECT_EQ(r.lijnen[3].btwvoetenPerCodeID, 2);

    // Private use: the first run's "Privé-gebruik" line is a net line to the second.
    insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein, Percent_Aftrekbaar, PrivePercent, BTWcodes_InkoopID) "
                             "VALUES ('612900', 'Test', 2, 100, 25, 4)"));
    const purchase::BtwUit een = purchase::ComputeVatLines(c, {b.line(0, QStringLiteral("612900"), 100)}, datum, {}, d);
    EXPECT_EQ(shown(een.lijnen), (QVector<Lijn>{{"411000", 15.75, ""}, {"612900", 75, ""}, {"612900", 30.25, "Privé-gebruik"}}));
    const purchase::BtwUit twee = purchase::ComputeVatLines(c, een.lijnen, datum, {}, d);
    EXPECT_EQ(shown(twee.lijnen), (QVector<Lijn>{{"411000", 11.81, ""}, {"612900", 56.25, ""}, {"612900", 22.69, "Privé-gebruik"},
                                                 {"411000", 4.76, ""}, {"612900", 22.69, "Privé-gebruik"}, {"612900", 9.15, "Privé-gebruik"}}));

    // Only VAT lines and lines without an account: all go.
    const purchase::BtwUit v = purchase::ComputeVatLines(c, {oud, b.line(0, QString(), 5)}, datum, {}, d);
    EXPECT_TRUE(v.changed);
    EXPECT_TRUE(v.lijnen.isEmpty());
    // Only lines with neither account nor amount: dropped.
    const purchase::BtwUit w = purchase::ComputeVatLines(c, {leeg}, datum, {}, d);
    EXPECT_TRUE(w.lijnen.isEmpty());
    // A failing computation leaves every line as it was.
    if (!c.dialect().isServer())
        c.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    c.execute(QStringLiteral("ALTER TABLE BTWvoeten RENAME TO BTWvoetenWeg"));
    const purchase::BtwUit f = purchase::ComputeVatLines(c, {a, oud}, datum, {}, d);
    EXPECT_FALSE(f.changed);
    EXPECT_EQ(shown(f.lijnen), shown({a, oud}));
    ASSERT_FALSE(f.meldingen.isEmpty());
    EXPECT_EQ(f.meldingen.last().title, QStringLiteral("ClassInkoopboek.Bereken"));
}

// F2 on the total: the reverse-charge header code with its two VAT lines, the supplier's
// accounts 2 and 4 prepared with the deductible line put at the top, the keys of the lines
// that move down kept.
inline void counterBookings(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const purchase::VatDefaults def = sixDigits();
    purchase::TotaalInvoer in;
    in.bedrag = QStringLiteral("1000");
    in.leveranciersID = QString::number(b.levA);
    in.rekeningnr = QStringLiteral("604000");
    in.btwsysteemID = qint32(b.systeemMC);
    in.btwsysteemCode = QStringLiteral("MC");
    in.btwcodesID = qint32(b.code21);
    in.btwcode = QStringLiteral("3");
    in.datum = QDate(2024, 3, 15);
    const purchase::TotaalUit r = purchase::ComputeCounterBookings(c, {}, in, def);
    EXPECT_TRUE(r.meldingen.isEmpty());
    ASSERT_EQ(r.lijnen.size(), 3);
    EXPECT_EQ(r.lijnen[0].rekeningnr, QStringLiteral("451600"));
    EXPECT_EQ(r.lijnen[0].bedrag, -210.0);
    EXPECT_EQ(r.lijnen[1].rekeningnr, QStringLiteral("411600"));
    EXPECT_EQ(r.lijnen[1].bedrag, 210.0);
    EXPECT_EQ(r.lijnen[2].rekeningnr, QStringLiteral("604000"));
    EXPECT_EQ(r.lijnen[2].bedrag, 1000.0);
    EXPECT_EQ(r.lijnen[2].btwsysteemCode, QStringLiteral("MC"));

    // Without a header code, accounts 2 and 4: the total split at the account's 21 %, then
    // lines for 610000 and 288000 without amount; the deductible line exists already.
    in.btwcode.clear();
    in.btwcodesID.reset();
    in.btwsysteemID.reset();
    in.btwsysteemCode.clear();
    in.bedrag = QStringLiteral("121");
    in.rekeningenID[0] = qint32(b.diensten);
    in.rekeningenID[2] = qint32(b.investering);
    purchase::InkoopLijn stored = b.line(b.aankoop, QStringLiteral("604000"), 5);
    stored.inkoopboekDetailID = 77;
    const purchase::TotaalUit k = purchase::ComputeCounterBookings(c, {stored}, in, def);
    ASSERT_EQ(k.lijnen.size(), 5);
    EXPECT_EQ(k.lijnen[0].inkoopboekDetailID, 77);
    EXPECT_EQ(k.lijnen[1].rekeningnr, QStringLiteral("411000"));
    EXPECT_EQ(k.lijnen[1].bedrag, 21.0);
    EXPECT_EQ(k.lijnen[2].bedrag, 100.0);
    EXPECT_EQ(k.lijnen[3].rekeningnr, QStringLiteral("610000"));
    EXPECT_FALSE(k.lijnen[3].bedrag);
    EXPECT_EQ(k.lijnen[3].btwcode, QStringLiteral("3"));
    EXPECT_EQ(k.lijnen[4].rekeningnr, QStringLiteral("288000"));
    EXPECT_FALSE(k.lijnen[4].btwvoetenPerCodeID);   // 288000 has no code; the default code 3 is not set here
    // A reverse-charge prepared line without its VAT lines gets both at the top, the stored
    // line moving down with its key.
    in.rekeningnr = QStringLiteral("999999");      // not in the chart: no lines for the total
    in.btwsysteemID = qint32(b.systeemMC);
    in.btwsysteemCode = QStringLiteral("MC");
    in.btwcodesID = qint32(b.code21);
    in.btwcode = QStringLiteral("3");
    in.rekeningenID[2].reset();
    const purchase::TotaalUit v = purchase::ComputeCounterBookings(c, {stored}, in, def);
    ASSERT_EQ(v.lijnen.size(), 4);
    EXPECT_EQ(v.lijnen[0].rekeningnr, QStringLiteral("411600"));
    EXPECT_EQ(v.lijnen[0].bedrag, 0.0);
    EXPECT_EQ(v.lijnen[1].rekeningnr, QStringLiteral("451600"));
    EXPECT_EQ(v.lijnen[2].inkoopboekDetailID, 77);
    EXPECT_EQ(v.lijnen[3].rekeningnr, QStringLiteral("610000"));

    // A supplier with the system EG and no code of its own: the account's code applies under
    // EG (row 5: the VAT due on 451300, deducted on 411300), for the total and for account 2.
    purchase::TotaalInvoer eg;
    eg.bedrag = QStringLiteral("1000");
    eg.leveranciersID = QString::number(b.levA);
    eg.rekeningnr = QStringLiteral("604000");
    eg.btwsysteemID = 1;
    eg.btwsysteemCode = QStringLiteral("EG");
    eg.datum = QDate(2024, 3, 15);
    eg.rekeningenID[0] = qint32(b.diensten);
    const purchase::TotaalUit e = purchase::ComputeCounterBookings(c, {}, eg, def);
    EXPECT_EQ(texts(e.meldingen), QStringList{});
    EXPECT_EQ(shown(e.lijnen), (QVector<Lijn>{{"451300", -210, ""}, {"411300", 210, ""}, {"604000", 1000, ""}, {"610000", -999, ""}}));
    for (const int i : {2, 3}) {
        EXPECT_EQ(e.lijnen[i].btwvoetenPerCodeID, 5);
        EXPECT_EQ(e.lijnen[i].btwsysteemCode, QStringLiteral("EG"));
    }
    // A code without a row under EG is no reason for Belgian VAT: told, and no line for it.
    c.execute(QStringLiteral("UPDATE Rekeningen SET BTWcodes_InkoopID = 2 WHERE Rekeningnr IN ('604000', '610000')"));
    const purchase::TotaalUit none = purchase::ComputeCounterBookings(c, {}, eg, def);
    EXPECT_EQ(texts(none.meldingen), (QStringList{"BTWcode: foutieve invoer", "BTWcode: foutieve invoer"}));
    EXPECT_EQ(shown(none.lijnen), (QVector<Lijn>{{"610000", -999, ""}}));
    EXPECT_FALSE(none.lijnen[0].btwvoetenPerCodeID);
}

// Every road that makes a line's VAT under a supplier's system without a code applies that
// system alike: F2 on the total and on a further account, a line typed in the grid and the
// VAT button on it book the same lines on the same rate row. Without a system the domestic
// 21 %; EG and ES (row 5, row 8) their VAT due and deductible; ES before its rows are valid no
// VAT on any road, said on each, never domestic VAT.
inline void everyRoadUnderTheHeadersSystem(Dossier& dossier)
{
    dossier.activate();
    db::Connection c = dossier.connect();
    const Books b(c);
    const purchase::VatDefaults def = sixDigits();
    const QString foutief = QStringLiteral("BTWcode: foutieve invoer");
    struct Case {
        const char* name;
        std::optional<qint32> systeem;
        const char* systeemCode;
        QDate datum;
        const char* totaal;                // the invoice's total: the net under a system
        std::optional<qint32> rij;
        QVector<Lijn> lines;               // of the total on F2, of the typed line on the VAT button
        bool f2Splits;                     // F2 splits the total (no row: nothing, as without a code)
    };
    const Case cases[] = {
        {"no system", std::nullopt, "", QDate(2024, 3, 15), "1210", 4, {{"411000", 210, ""}, {"604000", 1000, ""}}, true},
        {"EG", 1, "EG", QDate(2024, 3, 15), "1000", 5, {{"451300", -210, ""}, {"411300", 210, ""}, {"604000", 1000, ""}}, true},
        {"ES", 4, "ES", QDate(2024, 3, 15), "1000", 8, {{"451700", -210, ""}, {"411700", 210, ""}, {"604000", 1000, ""}}, true},
        {"ES before its validity", 4, "ES", QDate(2009, 12, 15), "1000", std::nullopt, {{"604000", 1000, ""}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        purchase::KopBtw kop;
        kop.btwsysteemID = k.systeem;
        kop.btwsysteemCode = QString::fromLatin1(k.systeemCode);
        const QStringList told = k.rij ? QStringList{} : QStringList{foutief};

        // F2: the total on 604000, 610000 (the same code) prepared as account 2.
        purchase::TotaalInvoer in;
        static_cast<purchase::KopBtw&>(in) = kop;
        in.bedrag = QString::fromLatin1(k.totaal);
        in.leveranciersID = QString::number(b.levA);
        in.rekeningnr = QStringLiteral("604000");
        in.datum = k.datum;
        in.rekeningenID[0] = qint32(b.diensten);
        const purchase::TotaalUit f2 = purchase::ComputeCounterBookings(c, {}, in, def);
        ASSERT_FALSE(f2.lijnen.isEmpty());
        const InkoopLijn prepared = f2.lijnen.last();
        EXPECT_EQ(shown(f2.lijnen.mid(0, f2.lijnen.size() - 1)), k.f2Splits ? k.lines : QVector<Lijn>{});
        EXPECT_EQ(prepared.rekeningnr, QStringLiteral("610000"));
        EXPECT_EQ(prepared.btwvoetenPerCodeID, k.rij);
        EXPECT_EQ(texts(f2.meldingen), told + told);

        // The grid: 604000 and 610000 typed on new lines, then the VAT button on 1000 net.
        QVector<purchase::Melding> m;
        const purchase::Rekening aankoop = *purchase::ValidateAccount(c, QStringLiteral("604"), 6, m);
        const purchase::Rekening diensten = *purchase::ValidateAccount(c, QStringLiteral("61"), 6, m);
        InkoopLijn typed = b.line(aankoop.id, aankoop.rekeningnr, 1000), other = b.line(diensten.id, diensten.rekeningnr, 0);
        purchase::NewLineVat(c, kop, aankoop, k.datum, def, m).applyTo(typed);
        purchase::NewLineVat(c, kop, diensten, k.datum, def, m).applyTo(other);
        EXPECT_EQ(texts(m), told + told);
        EXPECT_EQ(typed.btwvoetenPerCodeID, k.rij);
        EXPECT_EQ(other.btwvoetenPerCodeID, k.rij);
        EXPECT_EQ(typed.btwsysteemCode, k.rij ? kop.btwsysteemCode : QString());
        EXPECT_EQ(typed.btwcode, k.rij ? QStringLiteral("3") : QString());
        const purchase::BtwUit alt = purchase::ComputeVatLines(c, {typed}, k.datum, kop, def);
        EXPECT_EQ(shown(alt.lijnen), k.lines);
        EXPECT_EQ(texts(alt.meldingen), told);
        for (const InkoopLijn& l : alt.lijnen)
            if (l.rekeningnr == QLatin1String("604000"))
                EXPECT_EQ(l.btwvoetenPerCodeID, k.rij);
        if (k.f2Splits) {
            for (int i = 0; i < alt.lijnen.size(); ++i) {
                EXPECT_EQ(f2.lijnen[i].btwvoetenPerCodeID, alt.lijnen[i].btwvoetenPerCodeID) << i;
                EXPECT_EQ(f2.lijnen[i].btwsysteemCode, alt.lijnen[i].btwsysteemCode) << i;
            }
        }
        // A typed line without a rate row is computed under the header's system too.
        InkoopLijn bare = b.line(aankoop.id, aankoop.rekeningnr, 1000);
        EXPECT_EQ(shown(purchase::ComputeVatLines(c, {bare}, k.datum, kop, def).lijnen), k.lines);
    }
}

// F2's refusals and fall-backs: no total, no supplier, no account anywhere (the further
// accounts are still prepared, also when the total is no number); the header code without a
// valid row is told before the account's code is used, and again for each prepared line; a
// further account like the main one, a refused one, a reverse-charge header row without a
// VAT-due account, a further account gone since, a dossier without 411000.
inline void counterBookingRefusals(Dossier& dossier)
{
    dossier.activate();
    db::Connection c = dossier.connect();
    const Books b(c);
    purchase::VatDefaults d = sixDigits();
    purchase::TotaalInvoer in;
    in.datum = QDate(2024, 3, 15);
    purchase::TotaalUit r = purchase::ComputeCounterBookings(c, {}, in, d);
    EXPECT_EQ(r.meldingen, (QVector<purchase::Melding>{{"Totaal bedrag moet eerst ingevuld worden", "Berekenen", Icon::Information}}));
    EXPECT_EQ(r.focus, purchase::Focus::Bedrag);
    in.bedrag = QStringLiteral("121");
    r = purchase::ComputeCounterBookings(c, {}, in, d);
    EXPECT_EQ(texts(r.meldingen), QStringList{"Leverancier moet eerst ingevuld worden"});
    EXPECT_EQ(r.focus, purchase::Focus::Naam);
    in.leveranciersID = QString::number(b.levA);
    const QString vul = QStringLiteral("Vul het rekeningnr voor de tegenboeking in via :\r\n    a) Parameters \r\n    b) Leveranciers \r\n"
                                       "    c) hier in het veld Rekeningnr ");
    r = purchase::ComputeCounterBookings(c, {}, in, d);
    EXPECT_EQ(texts(r.meldingen), QStringList{vul});
    EXPECT_TRUE(r.lijnen.isEmpty());
    // No main account: account 2 is still prepared, its deductible line at the top; the
    // total is not read, so one that is no number stops nothing.
    in.rekeningenID[0] = qint32(b.diensten);
    for (const char* bedrag : {"121", "abc"}) {
        SCOPED_TRACE(bedrag);
        in.bedrag = QString::fromLatin1(bedrag);
        r = purchase::ComputeCounterBookings(c, {}, in, d);
        EXPECT_EQ(texts(r.meldingen), QStringList{vul});
        EXPECT_EQ(shown(r.lijnen), (QVector<Lijn>{{"411000", 0, ""}, {"610000", -999, ""}}));
    }
    in.bedrag = QStringLiteral("121");
    in.rekeningenID[0].reset();

    d.rekeningnr_Inkoop = QStringLiteral("604000");       // the dossier's default account
    in.btwcode = QStringLiteral("T30");                   // no row on the date
    in.btwcodesID = 9999;
    r = purchase::ComputeCounterBookings(c, {}, in, d);
    EXPECT_EQ(texts(r.meldingen), QStringList{"BTWcode: foutieve invoer"});
    EXPECT_EQ(shown(r.lijnen), (QVector<Lijn>{{"411000", 21, ""}, {"604000", 100, ""}}));
    EXPECT_EQ(purchase::Verschil(in.bedrag, r.lijnen, 2), 0.0);
    // The same header code for the prepared lines: each is told, and carries no rate. A further
    // account like the main one gets a line of its own; a collective account none.
    in.rekeningenID[0] = qint32(b.aankoop);
    in.rekeningenID[1] = qint32(b.account(c, "440000"));
    r = purchase::ComputeCounterBookings(c, {}, in, d);
    EXPECT_EQ(texts(r.meldingen), (QStringList{"BTWcode: foutieve invoer", "BTWcode: foutieve invoer",
                                               "Rekeningnummer 440000 is hier niet toegelaten"}));
    EXPECT_EQ(shown(r.lijnen), (QVector<Lijn>{{"411000", 21, ""}, {"604000", 100, ""}, {"604000", -999, ""}}));
    EXPECT_FALSE(r.lijnen[2].btwvoetenPerCodeID);
    EXPECT_TRUE(r.lijnen[2].btwcode.isEmpty());
    in.rekeningenID[1].reset();

    // A header system whose row names no VAT-due account: the total's lines exceed it by the
    // VAT, and a prepared line gets no VAT-due line either.
    const qint64 xx = purchaseSystem(c, "XX");
    rateRow(c, 4, xx, 4, QDate(2020, 1, 1), 0, b.ded411600);
    in.btwsysteemID = qint32(xx);
    in.btwsysteemCode = QStringLiteral("XX");
    in.btwcodesID = 4;
    in.btwcode = QStringLiteral("3");
    in.rekeningenID[0] = qint32(b.diensten);
    r = purchase::ComputeCounterBookings(c, {}, in, d);
    EXPECT_EQ(texts(r.meldingen), QStringList{});
    EXPECT_EQ(shown(r.lijnen), (QVector<Lijn>{{"411600", 25.41, ""}, {"604000", 121, ""}, {"610000", -999, ""}}));
    EXPECT_EQ(r.lijnen[2].btwsysteemCode, QStringLiteral("XX"));
    EXPECT_FALSE(r.fout);
    // A further account gone since the supplier was read stops the run: the total's lines stay,
    // no further account is prepared, and the failure names the account.
    in.rekeningenID[1] = 987654;
    r = purchase::ComputeCounterBookings(c, {}, in, d);
    ASSERT_TRUE(r.fout);
    EXPECT_EQ(r.fout->description(), QStringLiteral("Rekening 987654 bestaat niet meer"));
    EXPECT_EQ(shown(r.lijnen), (QVector<Lijn>{{"411600", 25.41, ""}, {"604000", 121, ""}}));
    in.rekeningenID[1].reset();

    // Without 411000 in the chart a prepared line outside reverse charge is told so.
    c.execute(QStringLiteral("UPDATE Rekeningen SET Rekeningnr = '411009' WHERE Rekeningnr = '411000'"));
    in.btwsysteemID.reset();
    in.btwsysteemCode.clear();
    r = purchase::ComputeCounterBookings(c, {}, in, d);
    EXPECT_EQ(texts(r.meldingen), QStringList{"Niet gedefinieerd"});
    EXPECT_EQ(shown(r.lijnen), (QVector<Lijn>{{"411009", 21, ""}, {"604000", 100, ""}, {"610000", -999, ""}}));
}

} // namespace purchasetest
