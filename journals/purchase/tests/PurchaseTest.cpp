#include "Cases.h"
#include "core/Globals.h"
#include "journals/purchase/Consistency.h"

#include <gtest/gtest.h>

using purchasetest::Books;
using purchasetest::insert;
using purchase::Icon;
using purchase::InkoopLijn;
using purchase::Melding;

namespace {

class FilePurchase : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        file.emplace();
    }
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
    std::optional<testsupport::FileDossier> file;
    testsupport::FileDossier& dossier() { return *file; }
};

TEST_F(FilePurchase, SavePostsDocumentLinesAndBalances) { purchasetest::savePostsDocumentLinesAndBalances(dossier()); }
TEST_F(FilePurchase, OpenFlagFollowsThePayments) { purchasetest::openFlagFollowsThePayments(dossier()); }
TEST_F(FilePurchase, InvestmentsAndQuantitiesSurvive) { purchasetest::investmentsAndQuantitiesSurvive(dossier()); }
TEST_F(FilePurchase, EachFailingStepRollsBack) { purchasetest::eachFailingStepRollsBack(dossier()); }
TEST_F(FilePurchase, NumbersFollowTheBookingMonths) { purchasetest::numbersFollowTheBookingMonths(dossier()); }
TEST_F(FilePurchase, Numbering) { purchasetest::numbering(dossier()); }
TEST_F(FilePurchase, NumberingRace) { purchasetest::numberingRace(dossier()); }
TEST_F(FilePurchase, Deletion) { purchasetest::deletion(dossier()); }
TEST_F(FilePurchase, CounterBookings) { purchasetest::counterBookings(dossier()); }
TEST_F(FilePurchase, InvoiceList) { purchasetest::invoiceList(dossier()); }

QStringList texts(const QVector<Melding>& ms)
{
    QStringList out;
    for (const Melding& m : ms)
        out << m.text;
    return out;
}

// The checks before the save, in their order: the header's messages all at once, a closed
// year alone, then cost centre, lines and difference one at a time; nothing is written.
TEST_F(FilePurchase, ChecksInOrder)
{
    db::Connection c = dossier().connect();
    const Books b(c);
    const QString info = QStringLiteral("Opslaan");
    purchase::InkoopDocument leeg;
    leeg.dagboekenID = 2;
    leeg.soort = QStringLiteral("X");
    EXPECT_EQ(texts(b.save(leeg).meldingen),
              (QStringList{"Boekmaand: geen datumveld", "Factuurnr: een getal, zonder decimalen", "Bedrag: niet leeg en numerisch",
                           "Leverancier: niet leeg", "Datum: geen datumveld", "Vervaldag: geen datumveld",
                           "Soort = F(actuur), C(reditnota)"}));
    purchase::InkoopDocument doc = b.invoice(0, 1);
    doc.soort.clear();
    EXPECT_EQ(texts(b.save(doc).meldingen), (QStringList{"Deze boekingsmaand is reeds afgesloten", "Factuurnr: >0", "Soort: niet leeg"}));
    doc = b.invoice(5, 3);
    doc.boekmaand = QStringLiteral("03-2023");
    EXPECT_EQ(texts(b.save(doc).meldingen), QStringList{"Deze boekingsmaand behoort niet tot het huidige boekjaar"});
    engine::DossierContext closed = b.context();
    closed.boekjaarAfgesloten = true;
    EXPECT_EQ(purchase::SaveDocument(closed, leeg, b.types).meldingen,
              (QVector<Melding>{{"Het huidig boekjaar is reeds afgesloten", info, Icon::Critical}}));

    engine::DossierContext kost = b.context();
    kost.kostenplaatsRequired = true;
    doc = b.invoice(4, 3);
    doc.bedrag = QStringLiteral("133,5");
    doc.lijnen.push_back(b.line(b.diensten, QStringLiteral("610000"), 12.5));
    doc.lijnen.push_back(b.line(b.diensten, QStringLiteral("610000"), 0));
    EXPECT_EQ(texts(purchase::SaveDocument(kost, doc, b.types).meldingen), QStringList{"Vul kostenplaats in"});
    doc.lijnen[0].kostenplaatsenID = qint32(b.kost);
    EXPECT_EQ(texts(purchase::SaveDocument(kost, doc, b.types).meldingen), QStringList{"Vul kostenplaats in"});
    doc.lijnen[2].kostenplaatsenID = qint32(b.kost);     // the 0 line needs none
    EXPECT_EQ(purchase::SaveDocument(kost, doc, b.types).outcome, purchase::Outcome::Saved);

    // 60 + 21 against 100 leave 19.
    purchase::InkoopDocument verschil = b.invoice(6, 3);
    verschil.bedrag = QStringLiteral("100");
    verschil.lijnen[0].bedrag = 60;
    core::g.gblnDecimaleKomma = true;
    const purchase::SaveResult v = b.save(verschil);
    EXPECT_EQ(v.meldingen, (QVector<Melding>{{"Er is nog een verschil van:19", "Tegenboeking", Icon::Information}}));
    EXPECT_TRUE(v.focusLijnen);
    // Lines of 33,333 + 33,333 + 33,334 make 100 as typed but would be stored as 99,99; stored
    // as 33,33 + 33,33 + 33,34 they make the 100 that is stored.
    purchase::InkoopDocument drie = b.invoice(5, 3);
    drie.bedrag = QStringLiteral("100");
    drie.lijnen = {b.line(b.aankoop, "604000", 33.333), b.line(b.aankoop, "604000", 33.333), b.line(b.aankoop, "604000", 33.334)};
    const purchase::SaveResult afgerond = b.save(drie);
    EXPECT_EQ(afgerond.meldingen, (QVector<Melding>{{"Er is nog een verschil van:0,01", "Tegenboeking", Icon::Information}}));
    EXPECT_TRUE(afgerond.focusLijnen);
    drie.lijnen[2].bedrag = 33.34;
    const qint32 stored = b.saved(drie);
    EXPECT_DOUBLE_EQ(purchasetest::num(c, QStringLiteral("SELECT SUM(Bedrag) FROM InkoopboekDetail WHERE InkoopboekMasterID = ?"),
                                       {stored}),
                     100);

    // A line of only a cost centre goes; one of only a remark stays and has no account.
    purchase::InkoopDocument blanco = b.invoice(6, 3);
    InkoopLijn centre;
    centre.kostenplaatsenID = qint32(b.kost);
    InkoopLijn remark;
    remark.info = QStringLiteral("x");
    blanco.lijnen << centre << remark;
    const purchase::SaveResult r = purchase::SaveDocument(b.context(), blanco, b.types);
    EXPECT_EQ(r.meldingen, (QVector<Melding>{{"Niet gedefinieerd", "Rekeningnummer", Icon::Information},
                                             {"Moet ingevuld worden", "Bedrag", Icon::Information}}));
    EXPECT_EQ(blanco.lijnen.size(), 3);
}

// The two consistency checks on the template's systems: MC books its VAT due on 451600, EG
// on 451300.
TEST_F(FilePurchase, ConsistencyChecks)
{
    db::Connection c = dossier().connect();
    auto line = [](const char* nr, const char* systeem = "") {
        InkoopLijn l;
        l.rekeningnr = QString::fromLatin1(nr);
        l.btwsysteemCode = QString::fromLatin1(systeem);
        l.bedrag = 0.0;
        return l;
    };
    const std::optional<Melding> ok;
    const Melding first{"Er is een BTW-stelsel gebruikt zonder een bijbehorende 451-rekening", "Opslaan", Icon::Critical};
    const Melding second{"Er is een rekeningnr 451 gebruikt zonder een BTW-stelsel", "Opslaan", Icon::Critical};
    struct Case {
        const char* name;
        QVector<InkoopLijn> lijnen;
        std::optional<Melding> one, two;
    };
    const Case cases[] = {
        {"no lines", {}, ok, ok},
        {"system without its 451", {line("604000", "MC"), line("411600")}, first, ok},
        {"system with its 451 of 0", {line("604000", "MC"), line("451600")}, ok, ok},
        {"one pair is enough", {line("604000", "EG"), line("610000", "MC"), line("451600")}, ok, ok},
        {"either order", {line("610000", "MC"), line("604000", "EG"), line("451600")}, ok, ok},
        {"a 411 line with a system is passed", {line("411000", "MC")}, ok, ok},
        {"451 of a system without it", {line("604000"), line("451600")}, ok, second},
        {"the plain 451", {line("451000")}, ok, ok},
        {"a 451 no rate row names", {line("451500")}, ok, ok},
        {"no account number", {line("", "MC")}, ok, ok},
        {"code compared exactly", {line("604000", "mc"), line("451600")}, ok, second},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(purchase::CheckConsistency(c, k.lijnen), k.one);
        EXPECT_EQ(purchase::CheckConsistency2(c, k.lijnen), k.two);
    }
    // The save stops at the first one without looking at anything else.
    const Books b(c);
    purchase::InkoopDocument doc = b.invoice(120);
    doc.lijnen[0].btwsysteemCode = QStringLiteral("MC");
    doc.factuurnr.clear();
    EXPECT_EQ(b.save(doc).meldingen, QVector<Melding>{first});
}

struct Lijn {
    QString nr;
    double bedrag;
    QString info;
    bool operator==(const Lijn&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Lijn& l)
{
    return os << l.nr.toStdString() << " " << l.bedrag << " " << l.info.toStdString();
}

QVector<Lijn> shown(const QVector<InkoopLijn>& ls, int from = 0)
{
    QVector<Lijn> out;
    for (int i = from; i < ls.size(); ++i)
        out.push_back({ls[i].rekeningnr, ls[i].bedrag.value_or(-999), ls[i].info.value_or(QString())});
    return out;
}

// Bereken's cases: inclusive and net amounts, private use and deduction limits, reverse
// charge, 0 % and 5,5 %, 0 decimals, refused and unknown accounts, the rate row chosen by
// the caller, the fall-back to the dossier's code, the one-cent rule on the call's own lines.
TEST_F(FilePurchase, Bereken)
{
    db::Connection c = dossier().connect();
    auto account = [&](const char* nr, int domein, const db::Value& aftrekbaar, const db::Value& prive, const db::Value& code) {
        insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein, Percent_Aftrekbaar, PrivePercent, "
                                 "BTWcodes_InkoopID) VALUES (?, 'Test', ?, ?, ?, ?)"),
               {QString::fromLatin1(nr), domein, aftrekbaar, prive, code});
    };
    const db::Value none = db::Value::null(), code21(4);
    account("612900", 2, 100.0, 25.0, code21);
    account("613900", 2, 50.0, none, code21);
    account("614900", 2, none, none, code21);
    account("615900", 0, 30.0, 40.0, code21);
    const qint64 voet55 = insert(c, QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (5.5)"));
    const qint64 code55 = insert(c, QStringLiteral("INSERT INTO BTWcodes_Inkoop (BTWcode) VALUES ('T55')"));
    const qint64 rij55 = insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Inkoop (BTWcodes_InkoopID, BTWvoetenID, Geldigheidsdatum, "
                                                  "RekeningenID_Aftrekbare_BTW) VALUES (?, ?, ?, 5)"),
                                {code55, voet55, db::Value(QDate(2025, 1, 1))});
    const qint64 code30 = insert(c, QStringLiteral("INSERT INTO BTWcodes_Inkoop (BTWcode) VALUES ('T30')"));
    insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Inkoop (BTWcodes_InkoopID, BTWvoetenID, Geldigheidsdatum) VALUES (?, 4, ?)"),
           {code30, db::Value(QDate(2030, 1, 1))});
    account("616900", 2, 100.0, none, db::Value(code30));
    const qint64 sysXX = insert(c, QStringLiteral("INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES ('XX')"));
    const qint64 rijXX = insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Inkoop (BTWsysteem_InkoopID, BTWcodes_InkoopID, BTWvoetenID, "
                                                  "Geldigheidsdatum, RekeningenID_Aftrekbare_BTW) VALUES (?, 4, 4, ?, 9)"),
                                {sysXX, db::Value(QDate(2020, 1, 1))});

    const QString foutief = QStringLiteral("BTWcode: foutieve invoer");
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
        {"reverse charge", false, 1000, "604000", 7, 2, false, {{"451600", -210, ""}, {"411600", 210, ""}, {"604000", 1000, ""}}, {}},
        {"reverse credit note", false, -1000, "604000", 7, 2, false, {{"451600", 210, ""}, {"411600", -210, ""}, {"604000", -1000, ""}}, {}},
        {"private use", true, 200, "612900", 0, 2, false,
         {{"411000", 31.5, ""}, {"612900", 150, ""}, {"612900", 60.5, "Privé-gebruik"}}, {}},
        {"deduction limit", true, 100, "613900", 0, 2, false,
         {{"411000", 10.5, ""}, {"613900", 100, ""}, {"613900", 10.5, "Aftrekbeperking"}}, {}},
        {"nothing deductible", true, 100, "614900", 0, 2, false, {{"614900", 100, ""}, {"614900", 21, "Aftrekbeperking"}}, {}},
        {"domain 0 deducts all", true, 100, "615900", 0, 2, false, {{"411000", 21, ""}, {"615900", 100, ""}}, {}},
        {"0 %", false, 100.004, "604000", 1, 2, false, {{"604000", 100, ""}}, {}},
        {"credit note", false, -121, "604000", 0, 2, false, {{"411000", -21, ""}, {"604000", -100, ""}}, {}},
        {"5,5 % by id, valid later", false, 100, "604000", rij55, 2, false, {{"411000", 5.21, ""}, {"604000", 94.79, ""}}, {}},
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
        purchase::VatDefaults d;
        d.decimals = k.decimals;
        d.lengteRekeningnr = 6;
        if (k.defaultCode)
            d.btwcodesID = 4;
        QVector<InkoopLijn> lijnen;
        const purchase::BerekenUit r =
            purchase::Bereken(c, lijnen, {k.exclusief, k.bedrag, QString::fromLatin1(k.nr), QDate(2024, 3, 15), qint32(k.rij)}, d);
        EXPECT_EQ(shown(lijnen), k.lines);
        EXPECT_EQ(texts(r.meldingen), k.messages);
        EXPECT_FALSE(r.failed);
        if (!k.lines.isEmpty()) {
            ASSERT_GE(r.netIndex, 0);
            EXPECT_EQ(lijnen[r.netIndex].rekeningnr, QString::fromLatin1(k.nr));
            EXPECT_TRUE(lijnen[r.netIndex].btwvoetenPerCodeID);
        }
    }

    // The one-cent rule leaves lines of earlier calls alone, those without amount included.
    purchase::VatDefaults d;
    d.lengteRekeningnr = 6;
    InkoopLijn ouder;
    ouder.rekeningnr = QStringLiteral("411000");
    QVector<InkoopLijn> lijnen{ouder};
    purchase::Bereken(c, lijnen, {false, 100, "604000", QDate(2024, 3, 15), 0}, d);
    EXPECT_EQ(shown(lijnen), (QVector<Lijn>{{"411000", -999, ""}, {"411000", 17.36, ""}, {"604000", 82.64, ""}}));
}

// The VAT button: entered net lines recomputed, old VAT lines dropped, a net line keeps what
// was entered beside its amount, a line the computation makes nothing of stays.
TEST_F(FilePurchase, VatButton)
{
    db::Connection c = dossier().connect();
    const Books b(c);
    purchase::VatDefaults d;
    d.lengteRekeningnr = 6;
    const QDate datum(2024, 3, 15);
    EXPECT_FALSE(purchase::ComputeVatLines(c, {}, datum, d).changed);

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

    const purchase::BtwUit r = purchase::ComputeVatLines(c, {a, oud, leeg, bb, vreemd, zonder}, datum, d);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(shown(r.lijnen), (QVector<Lijn>{{"411000", 21, ""}, {"604000", 100, "bureau"}, {"411000", 3, ""}, {"610000", 50, ""},
                                              {"999999", 7, ""}, {"610000", -999, ""}}));
    EXPECT_EQ(r.lijnen[1].inkoopboekDetailID, 41);
    EXPECT_EQ(r.lijnen[1].kostenplaatsenID, qint32(b.kost));
    EXPECT_EQ(r.lijnen[1].aantal, 2.0);
    EXPECT_EQ(r.lijnen[3].btwvoetenPerCodeID, 2);

    // Only VAT lines and lines without an account: all go.
    const purchase::BtwUit v = purchase::ComputeVatLines(c, {oud, b.line(0, QString(), 5)}, datum, d);
    EXPECT_TRUE(v.changed);
    EXPECT_TRUE(v.lijnen.isEmpty());
    // Only lines with neither account nor amount: dropped.
    const purchase::BtwUit w = purchase::ComputeVatLines(c, {leeg}, datum, d);
    EXPECT_TRUE(w.lijnen.isEmpty());
    // A failing computation leaves every line as it was.
    c.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    c.execute(QStringLiteral("ALTER TABLE BTWvoeten RENAME TO BTWvoetenWeg"));
    const purchase::BtwUit f = purchase::ComputeVatLines(c, {a, oud}, datum, d);
    EXPECT_FALSE(f.changed);
    EXPECT_EQ(shown(f.lijnen), shown({a, oud}));
    ASSERT_FALSE(f.meldingen.isEmpty());
    EXPECT_EQ(f.meldingen.last().title, QStringLiteral("ClassInkoopboek.Bereken"));
}

// F2's refusals and fall-backs: no total, no supplier, no account anywhere; the header code
// without a valid row is told before the account's code is used.
TEST_F(FilePurchase, CounterBookingRefusals)
{
    db::Connection c = dossier().connect();
    const Books b(c);
    purchase::VatDefaults d;
    d.lengteRekeningnr = 6;
    purchase::TotaalInvoer in;
    in.datum = QDate(2024, 3, 15);
    purchase::TotaalUit r = purchase::ComputeCounterBookings(c, {}, in, d);
    EXPECT_EQ(r.meldingen, (QVector<Melding>{{"Totaal bedrag moet eerst ingevuld worden", "Berekenen", Icon::Information}}));
    EXPECT_EQ(r.focus, purchase::Focus::Bedrag);
    in.bedrag = QStringLiteral("121");
    r = purchase::ComputeCounterBookings(c, {}, in, d);
    EXPECT_EQ(texts(r.meldingen), QStringList{"Leverancier moet eerst ingevuld worden"});
    EXPECT_EQ(r.focus, purchase::Focus::Naam);
    in.leveranciersID = QString::number(b.levA);
    r = purchase::ComputeCounterBookings(c, {}, in, d);
    ASSERT_EQ(r.meldingen.size(), 1);
    EXPECT_TRUE(r.meldingen[0].text.startsWith(QStringLiteral("Vul het rekeningnr voor de tegenboeking in via :\r\n")));
    EXPECT_TRUE(r.lijnen.isEmpty());
    d.rekeningnr_Inkoop = QStringLiteral("604000");       // the dossier's default account
    in.btwcode = QStringLiteral("T30");                   // no row on the date
    in.btwcodesID = 9999;
    r = purchase::ComputeCounterBookings(c, {}, in, d);
    EXPECT_EQ(texts(r.meldingen), QStringList{"BTWcode: foutieve invoer"});
    EXPECT_EQ(shown(r.lijnen), (QVector<Lijn>{{"411000", 21, ""}, {"604000", 100, ""}}));
    EXPECT_EQ(purchase::Verschil(in.bedrag, r.lijnen, 2), 0.0);
}

} // namespace
