#pragma once
// The three kinds of the filing tool written from ordinary data, the way the windows make
// them: the store of the window (StoreAangifte, StoreListing, StoreIntralisting) and the
// window's hand-over (vat::forms::Doorsturen), which starts the real tool. Every file is
// checked with xmllint against the published Intervat v0_9 schema, and beside the schema:
// the return's grids are the computed boxes with 71 or 72 following from the others, and
// the listings' counts and control sums are their rows. Shared by the file and the server
// tests.
#include "core/Globals.h"
#include "exchange/tests/Cases.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Programs.h"
#include "platform/ui/ScriptedResponder.h"
#include "schema/sidedb/SideDatabases.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/TestSupport.h"
#include "vat/filing/Handover.h"
#include "vat/filing/IntervatXml.h"
#include "vat/filing/Stores.h"
#include "core/Encoding.h"
#include "vat/forms/Common.h"
#include "vat/listings/ListingFiles.h"
#include "vat/listings/Listings.h"
#include "vat/listings/tests/Listingbooks.h"
#include "vat/return/Boxes.h"
#include "vat/return/tests/Cases.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace intervattest {

namespace filing = vat::filing;

// The real tool for the window's hand-over, with `data` as the data folder of its settings.
class RealTool {
public:
    explicit RealTool(const QString& data)
    {
        QDir().mkpath(config_.file(QStringLiteral("Velora")));
        QFile ini(config_.file(QStringLiteral("Velora/Velora.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Database]\nPath=" + data.toUtf8() + "\n");
        ini.close();
        const QString home = config_.path();
        ui::setProgramRunner([home](const QString& program, const QStringList& args, const QByteArray&) {
            EXPECT_TRUE(program.endsWith(filing::ToolName())) << program.toStdString();
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
            p.setProcessEnvironment(env);
            p.start(QDir(qEnvironmentVariable("VELORA_BIN_DIR")).filePath(filing::ToolName()), args);
            const bool started = p.waitForStarted(60000);
            p.waitForFinished(120000);
            return ui::ProgramResult{started, p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
        });
    }
    ~RealTool() { ui::setProgramRunner({}); }

private:
    testsupport::TempFolder config_;
};

// A dossier row as people type it: separators in the VAT numbers, an "&" and an accent.
inline void ordinaryDossier(db::Connection& c, const QString& btwnr)
{
    c.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = 'Bakkerij Peeters & Zonen', Adres = 'Markt 3', Woonplaats = 'B-9000 Gent', "
                             "ISOcode = 'BE', BTWnr = ?, eMail = 'bakker@peeters.be', Telefoonnr = '09/111.22.33', "
                             "Naam_Boekhouder = ?, Adres_Boekhouder = 'Dorp 7', Woonplaats_Boekhouder = '2000 Antwerpen', "
                             "ISOcode_Boekhouder = 'BE', BTWnr_Boekhouder = 'BE 0455-999-888', eMail_Boekhouder = 'info@claes.be', "
                             "Telefoonnr_Boekhouder = '03 444 55 66'"),
              {btwnr, QString::fromUtf8("Kantoor Claës")});
}

// The window's hand-over of one stored row; the file the tool made, "" when none.
inline QString handOver(filing::Soort s, qint32 id)
{
    ui::ScriptedScope script(false);
    script->expectMessage(ui::Answer::OK, QStringLiteral(".xml"));
    vat::forms::Doorsturen(s, id, id, 0);
    EXPECT_TRUE(script->allConsumed()) << script->pending().toStdString();
    for (const ui::MsgBoxRequest& m : script->messages())
        EXPECT_NE(m.icon, ui::Icon::Critical) << m.text.toStdString();
    db::Connection side(filing::Omgeving::huidig(s, 0).side);
    return side.scalar(QStringLiteral("SELECT LaatsteAangifteBestand FROM Aangever")).toString();
}

// What the file says: every element's text and attributes by a path of local names.
struct Parsed {
    QMap<QString, QString> grids;                    // GridNumber -> amount text
    QVector<QMap<QString, QString>> clients;         // per Client / IntraClient: child -> text (+ "issuedBy")
    QMap<QString, QString> listing;                  // the listing element's attributes
    QMap<QString, QString> root;                     // the consignment's attributes
    QString declarantVat, declarantName, representativeId, representativeName;
};

inline Parsed parse(const QByteArray& xml)
{
    Parsed p;
    QXmlStreamReader r(xml);
    QString current, parent;
    QMap<QString, QString> client;
    bool inClient = false, inDeclarant = false, inRepresentative = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString n = r.name().toString();
            QMap<QString, QString> attrs;
            for (const QXmlStreamAttribute& a : r.attributes())
                attrs.insert(a.name().toString(), a.value().toString());
            if (n.endsWith(QLatin1String("Consignment")))
                p.root = attrs;
            else if (n == QLatin1String("ClientListing") || n == QLatin1String("IntraListing"))
                p.listing = attrs;
            else if (n == QLatin1String("Client") || n == QLatin1String("IntraClient")) {
                inClient = true;
                client.clear();
            } else if (n == QLatin1String("Declarant"))
                inDeclarant = true;
            else if (n == QLatin1String("Representative"))
                inRepresentative = true;
            if (n == QLatin1String("Amount") && attrs.contains(QStringLiteral("GridNumber"))) {
                p.grids.insert(attrs.value(QStringLiteral("GridNumber")), r.readElementText());
                continue;
            }
            if (inClient && n == QLatin1String("CompanyVATNumber"))
                client.insert(QStringLiteral("issuedBy"), attrs.value(QStringLiteral("issuedBy")));
            current = n;
        } else if (r.isEndElement()) {
            const QString n = r.name().toString();
            if (n == QLatin1String("Client") || n == QLatin1String("IntraClient")) {
                p.clients << client;
                inClient = false;
            } else if (n == QLatin1String("Declarant"))
                inDeclarant = false;
            else if (n == QLatin1String("Representative"))
                inRepresentative = false;
            current.clear();
        } else if (r.isCharacters() && !r.isWhitespace() && !current.isEmpty()) {
            const QString t = r.text().toString();
            if (inClient)
                client.insert(current, t);
            else if (inDeclarant && current == QLatin1String("VATNumber"))
                p.declarantVat = t;
            else if (inDeclarant && current == QLatin1String("Name"))
                p.declarantName = t;
            else if (inRepresentative && current == QLatin1String("RepresentativeID"))
                p.representativeId = t;
            else if (inRepresentative && current == QLatin1String("Name"))
                p.representativeName = t;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return p;
}

inline qint64 cents(const QString& amount) { return std::llround(amount.toDouble() * 100.0); }
inline QString amountText(double v) { return QString::number(std::llround(v * 100.0) / 100.0, 'f', 2); }

// The file as bytes; checks the schema, the UTF-8 and the parts every kind shares. The folder's
// own tests define INTERVAT_CASES_WITHOUT_SCHEMA: their checks of amounts, sums and numbers
// hold where no schema is at hand.
inline Parsed checkFile(const QString& path, const QString& xsd, const QString& declarantVat)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = f.readAll();
#ifndef INTERVAT_CASES_WITHOUT_SCHEMA
    testsupport::expectValidAgainst(QStringLiteral("intervat/v0_9/") + xsd, path);
#else
    Q_UNUSED(xsd);
#endif
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    EXPECT_FALSE(utf8.hasError());
    EXPECT_TRUE(bytes.contains(QString::fromUtf8("Kantoor Claës").toUtf8()));
    EXPECT_TRUE(text.contains(QStringLiteral("Bakkerij Peeters &amp; Zonen")));
    const Parsed p = parse(bytes);
    EXPECT_EQ(p.declarantVat, declarantVat);
    EXPECT_EQ(p.declarantName, QStringLiteral("Bakkerij Peeters & Zonen"));
    EXPECT_EQ(p.representativeId, QStringLiteral("0455999888"));
    EXPECT_EQ(p.representativeName, QString::fromUtf8("Kantoor Claës"));
    return p;
}

// The boxes of a return stored as the return of March 2024.
inline filing::Opgeslagen storeMarch(const vat::Aangifte& a)
{
    filing::AangifteInvoer in;
    in.rooster = vat::Aangifte::roosterArray();
    in.bedrag = a.bedragArray();
    in.van = in.tot = QDate(2024, 3, 1);
    return filing::StoreAangifte(filing::Omgeving::huidig(filing::Soort::Aangifte, 0), in);
}

// The return of March 2024 from the worked dossier (its boxes worked out by hand in
// vat/return/tests/Worked.h), with an empty, a zero and a large box as typed in the dialog.
inline void vatReturn(testsupport::Dossier& d, const QString& data)
{
    ASSERT_TRUE(sidedb::CreateIntervat(data).ok());
    db::Connection c = d.connect();
    vattest::Books b(c);
    vattest::buildWorked(b);
    ordinaryDossier(c, QStringLiteral("0477.123.456"));
    core::g.gdteDatum = QDate(2024, 4, 15);

    vat::Aangifte start = vattest::dialogBoxes();
    start.setText(QStringLiteral("00"), QStringLiteral("0"));                 // zero
    start.setText(QStringLiteral("88"), QStringLiteral("98765432109,87"));    // large, under the schema's limit
    // "01" stays empty.
    vat::ReturnRun run(vattest::march(), start);
    run.execute(c, {});
    const vat::Aangifte& a = run.boxes();

    const filing::Opgeslagen o = storeMarch(a);
    ASSERT_GT(o.id, 0);

    RealTool tool(data);
    const QString file = handOver(filing::Soort::Aangifte, o.id);
    ASSERT_FALSE(file.isEmpty());
    const Parsed p = checkFile(file, QStringLiteral("NewTVA-in_v0_9.xsd"), QStringLiteral("0477123456"));

    // The grids are the computed boxes, in cents; revisions went into 61 and 62.
    QMap<QString, QString> want;
    for (const vat::BoxDef& box : vat::boxDefs()) {
        const QString code = QString::fromLatin1(box.code);
        if (a.filled(box.index) && !filing::BoxColumn(code).isEmpty())
            want.insert(code, amountText(a.value(box.index)));
    }
    EXPECT_EQ(p.grids, want);
    EXPECT_EQ(p.grids.value("00"), "0.00");
    EXPECT_EQ(p.grids.value("88"), "98765432109.87");
    EXPECT_FALSE(p.grids.contains("01"));
    EXPECT_EQ(p.grids.value("03"), "2150.00");                 // the bookings of Worked.h: 1000 + 200 + 400 + 50 + 500
    // 71 or 72 from the others.
    auto g = [&](const char* k) { return cents(p.grids.value(QString::fromLatin1(k), QStringLiteral("0"))); };
    const qint64 xx = g("54") + g("55") + g("56") + g("57") + g("61") + g("63");
    const qint64 yy = g("59") + g("62") + g("64");
    if (xx >= yy) {
        EXPECT_EQ(g("71"), xx - yy);
        EXPECT_FALSE(p.grids.contains("72"));
    } else {
        EXPECT_EQ(g("72"), yy - xx);
        EXPECT_FALSE(p.grids.contains("71"));
    }
    EXPECT_EQ(p.grids.value("71"), "126.50");
    EXPECT_EQ(p.root.value("VATDeclarationsNbr"), "1");
}

// Sums of a listing's client elements.
inline void checkListingSums(const Parsed& p, const char* amount, const char* sumAttr, const char* vatAmount = nullptr,
                             const char* vatSumAttr = nullptr)
{
    qint64 sum = 0, vat = 0;
    for (const auto& k : p.clients) {
        sum += cents(k.value(QString::fromLatin1(amount)));
        if (vatAmount)
            vat += cents(k.value(QString::fromLatin1(vatAmount)));
    }
    EXPECT_EQ(p.listing.value(QStringLiteral("ClientsNbr")).toInt(), p.clients.size());
    EXPECT_EQ(cents(p.listing.value(QString::fromLatin1(sumAttr))), sum);
    if (vatSumAttr) {
        EXPECT_EQ(cents(p.listing.value(QString::fromLatin1(vatSumAttr))), vat);
    }
}

// The customer listing of 2024 and the intra-community listing of the second quarter from the
// listing books, with more customers as people type them.
inline void listings(testsupport::Dossier& d, const QString& data)
{
    ASSERT_TRUE(sidedb::CreateIntervat(data).ok());
    db::Connection c = d.connect();
    listtest::Books b(c);
    listtest::customerYear(b);
    listtest::intraQuarter(b);
    ordinaryDossier(c, QStringLiteral("BE 0999-888.777"));
    const QDate mrt(2024, 3, 5);
    b.sale(b.klant("Ooms", "BE", "1012 345 646"), mrt, "2024-03", {{"700000", 300}, {"451000", 63}});       // a number starting with 1
    const qint64 peeters = b.klant("Peeters", "BE", "0417-497-106");
    b.sale(peeters, mrt, "2024-03", {{"700000", 500}, {"451000", 105}});
    b.sale(peeters, mrt, "2024-03", {{"700000", -800}, {"451000", -168}});                                     // a credit note: a negative line
    b.sale(b.klant("Wiener GmbH", "AT", "U12.345.678", "Wien"), QDate(2024, 5, 6), "2024-05", {{"700000", 80, "EG"}});
    core::g.gdteDatum = QDate(2024, 7, 15);
    RealTool tool(data);

    // Customer listing.
    const filing::Opgeslagen l = filing::StoreListing(filing::Omgeving::huidig(filing::Soort::Listing, 0), 2024, 250, QStringLiteral("Eerste indiening"), {});
    ASSERT_GT(l.id, 0);
    const QString lfile = handOver(filing::Soort::Listing, l.id);
    ASSERT_FALSE(lfile.isEmpty());
    const Parsed lp = checkFile(lfile, QStringLiteral("NewLK-in_v0_9.xsd"), QStringLiteral("0999888777"));
    checkListingSums(lp, "TurnOver", "TurnOverSum", "VATAmount", "VATAmountSum");
    EXPECT_EQ(lp.clients.size(), l.aantal);
    {
        db::Connection side(filing::Omgeving::huidig(filing::Soort::Listing, 0).side);
        db::Recordset rs = side.query(QStringLiteral("SELECT BTWnr, Omzet, BTWbedrag FROM BTWlistingDetail WHERE BTWlistingID = ? "
                                                     "ORDER BY BTWlistingDetailID"), {l.id});
        int i = 0;
        for (; !rs.eof(); rs.moveNext(), ++i) {
            ASSERT_LT(i, lp.clients.size());
            QString nr = rs.value(0).toString();
            nr.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            EXPECT_EQ(lp.clients[i].value("CompanyVATNumber"), nr.right(10));
            EXPECT_EQ(lp.clients[i].value("issuedBy"), "BE");
            EXPECT_EQ(lp.clients[i].value("TurnOver"), amountText(rs.value(1).toDouble()));
            EXPECT_EQ(lp.clients[i].value("VATAmount"), amountText(rs.value(2).toDouble()));
        }
        EXPECT_EQ(i, lp.clients.size());
    }
    QMap<QString, QString> turnover;
    for (const auto& k : lp.clients) {
        EXPECT_FALSE(turnover.contains(k.value("CompanyVATNumber"))) << "declared twice: " << k.value("CompanyVATNumber").toStdString();
        turnover.insert(k.value("CompanyVATNumber"), k.value("TurnOver"));
    }
    EXPECT_EQ(turnover.value("1012345646"), "300.00");
    EXPECT_EQ(turnover.value("0417497106"), "-300.00");
    EXPECT_EQ(turnover.value("0123456789"), "2249.00");        // "0123.456.789" twice and "0123456789"
    EXPECT_EQ(turnover.value("0200000001"), "250.00");         // "0200-000-001"

    // Intra-community listing.
    const filing::Opgeslagen i = filing::StoreIntralisting(filing::Omgeving::huidig(filing::Soort::Intralisting, 0), QDate(2024, 4, 1),
                                                           QDate(2024, 6, 1), {}, {});
    ASSERT_GT(i.id, 0);
    const QString ifile = handOver(filing::Soort::Intralisting, i.id);
    ASSERT_FALSE(ifile.isEmpty());
    const Parsed ip = checkFile(ifile, QStringLiteral("NewICO-in_v0_9.xsd"), QStringLiteral("0999888777"));
    checkListingSums(ip, "Amount", "AmountSum");
    EXPECT_EQ(ip.clients.size(), i.aantal);
    QMap<QString, QString> byCountry;
    for (const auto& k : ip.clients)
        byCountry.insert(k.value("issuedBy") + " " + k.value("CompanyVATNumber") + " " + k.value("Code"), k.value("Amount"));
    EXPECT_EQ(byCountry.value("NL 123456789B01 L"), "1000.00");    // "123.456.789B01"
    EXPECT_EQ(byCountry.value("DE 111222333 L"), "-5.25");         // a credit note
    EXPECT_EQ(byCountry.value("AT U12345678 L"), "80.00");          // "U12.345.678"
    QSet<QString> countries;
    for (const auto& k : ip.clients)
        countries << k.value("issuedBy");
    EXPECT_GE(countries.size(), 3);
}

// A negative box or a malformed VAT number: the store refuses the first with the program's
// words; a malformed number stops the tool for that declaration (non-zero exit, nothing written)
// and the window says so.
inline void refusals(testsupport::Dossier& d, const QString& data)
{
    ASSERT_TRUE(sidedb::CreateIntervat(data).ok());
    db::Connection c = d.connect();
    ordinaryDossier(c, QStringLiteral("0477.123.456"));
    core::g.gdteDatum = QDate(2024, 4, 15);
    filing::AangifteInvoer in;
    in.rooster = vat::Aangifte::roosterArray();
    in.van = in.tot = QDate(2024, 3, 1);
    db::Connection side(filing::Omgeving::huidig(filing::Soort::Aangifte, 0).side);
    // A negative box of any size, down to the cent, as typed with a comma or a point.
    const struct {
        const char* box;
        const char* amount;
        const char* named;
    } negative[] = {{"49", "-100", "rooster 49 (-100), 64 (-21)"}, {"49", "-0,01", "rooster 49 (-0,01)"},
                    {"64", "-0.01", "rooster 64 (-0.01)"}, {"54", "-0,01", "rooster 54 (-0,01)"}};
    vat::Aangifte a;
    for (const auto& k : negative) {
        SCOPED_TRACE(k.named);
        a = vat::Aangifte();
        a.setText(QStringLiteral("03"), QStringLiteral("1000"));
        a.setText(QStringLiteral("54"), QStringLiteral("210"));
        a.setText(QString::fromLatin1(k.box), QString::fromLatin1(k.amount));
        if (QByteArray(k.amount) == "-100")
            a.setText(QStringLiteral("64"), QStringLiteral("-21"));
        a.BerekenTotalen({});
        in.bedrag = a.bedragArray();
        try {
            filing::StoreAangifte(filing::Omgeving::huidig(filing::Soort::Aangifte, 0), in);
            ADD_FAILURE() << "a negative box was stored";
        } catch (const filing::Weigering& w) {
            EXPECT_TRUE(w.tekst.startsWith(QStringLiteral("Negatieve roosters zijn niet toegelaten: ") + QString::fromLatin1(k.named)))
                << w.tekst.toStdString();
        }
        EXPECT_EQ(side.scalar(QStringLiteral("SELECT Count(*) FROM BTWaangifte")).toLong(), 0);
    }

    // A dossier number of nine digits: stored (as the store always did), refused by the tool.
    c.execute(QStringLiteral("UPDATE Dossier SET BTWnr = '0477.123.45'"));
    a = vat::Aangifte();
    a.setText(QStringLiteral("03"), QStringLiteral("1000"));
    a.setText(QStringLiteral("54"), QStringLiteral("210"));
    a.BerekenTotalen({});
    in.bedrag = a.bedragArray();
    const filing::Opgeslagen o = filing::StoreAangifte(filing::Omgeving::huidig(filing::Soort::Aangifte, 0), in);
    ASSERT_GT(o.id, 0);
    RealTool tool(data);
    {
        ui::ScriptedScope script;
        script->expectMessage(ui::Answer::OK, QStringLiteral("Bakkerij Peeters & Zonen"));
        vat::forms::Doorsturen(filing::Soort::Aangifte, o.id, o.id, 0);
        ASSERT_EQ(script->messages().size(), 1);
        EXPECT_EQ(script->messages()[0].icon, ui::Icon::Critical);
        EXPECT_TRUE(script->messages()[0].text.contains(QStringLiteral("tien cijfers"))) << script->messages()[0].text.toStdString();
    }
    EXPECT_TRUE(QDir(data).entryList({QStringLiteral("Intervat_*.xml")}, QDir::Files).isEmpty());
    EXPECT_TRUE(side.scalar(QStringLiteral("SELECT LaatsteAangifteBestand FROM Aangever")).toString().isEmpty());

    // A box of -0.01 that reached the side database another way (an older program): the tool
    // refuses that return, writes nothing, and the window says so.
    c.execute(QStringLiteral("UPDATE Dossier SET BTWnr = '0477.123.456'"));
    const filing::Opgeslagen p = filing::StoreAangifte(filing::Omgeving::huidig(filing::Soort::Aangifte, 0), in);
    ASSERT_GT(p.id, 0);
    side.execute(QStringLiteral("UPDATE BTWaangifte SET D49 = -0.01 WHERE BTWaangifteID = ?"), {p.id});
    ui::ScriptedScope script;
    script->expectMessage(ui::Answer::OK, QStringLiteral("Negatieve roosters zijn niet toegelaten: rooster 49"));
    vat::forms::Doorsturen(filing::Soort::Aangifte, p.id, p.id, 0);
    EXPECT_TRUE(script->allConsumed()) << script->pending().toStdString();
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(QDir(data).entryList({QStringLiteral("Intervat_*.xml")}, QDir::Files).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// VAT numbers as people type them, through every file that carries one: each typing gives the
// one number the tax administration knows, in the Intervat XML and the fixed-width listings
// alike. The same books try what else users type: accents, "&" and "<" in names, a credit note
// larger than its invoice, cancelling lines, very large amounts and amounts a double holds just
// under the cent (256.15 is 25614.999... hundredths: cut instead of rounded, it becomes 256.14).

struct GetypteKlant {
    const char* naam;
    const char* iso;
    const char* typed;
    const char* wordt;                      // country and number every file must carry
    QVector<listtest::Books::L> lijnen;
    const char* regel;                      // the line the files carry: number, (kind), amounts in cents
    bool nullijn = false;                   // rounds to 0: the stores leave it out
};

inline const QVector<GetypteKlant>& belgischeKlanten()
{
    static const QVector<GetypteKlant> k = {
        {"Aerts & Zonen", "BE", "0123.456.749", "BE 0123456749", {{"700000", 256.15}, {"451000", 4.35}}, "BE 0123456749 25615 435"},
        {"Caf\u00e9 <Brugge>", "BE", "BE 0200-000-001", "BE 0200000001", {{"700000", 1000}, {"451000", 210}}, "BE 0200000001 100000 21000"},
        {"Dierckx", "BE", "be0300.000.001", "BE 0300000001", {{"700000", 500}, {"451000", 105}}, nullptr},  // credit note below
        {"Engels", "BE", " 0400 000 001 ", "BE 0400000001", {{"700000", 99999999.99}}, "BE 0400000001 9999999999 0"},
        {"Fiers", "BE", "0500/000/001", "BE 0500000001", {{"700000", 300}, {"451000", 1.15}}, "BE 0500000001 30000 115"},
        {"Goossens", "BE", "1012 345 646", "BE 1012345646", {{"700000", 256.09}, {"451000", 2.30}}, "BE 1012345646 25609 230"},
        {"Hendrickx", "BE", "BE\u00a00600\u00a0000\u00a0001", "BE 0600000001", {{"700000", 400}, {"451000", 84}}, "BE 0600000001 40000 8400"},
    };
    return k;
}

inline const QVector<GetypteKlant>& buitenlandseKlanten()
{
    static const QVector<GetypteKlant> k = {
        {"M\u00fcller & S\u00f6hne GmbH", "DE", "DE 123 456 789", "DE 123456789", {{"700000", 80.35, "EG"}}, "DE 123456789 L 8035"},
        {"Soci\u00e9t\u00e9 G\u00e9n\u00e9rale <Paris> et Compagnie R\u00e9unies", "FR", "FR12 345678901", "FR 12345678901",
         {{"700000", 1000, "EG"}}, "FR 12345678901 L 100000"},
        {"Nederland BV", "NL", "NL 8123.45.678.B01", "NL 812345678B01", {{"700000", 98765432.10, "EG"}}, "NL 812345678B01 L 9876543210"},
        {"Wiener AG", "AT", "atu-12.345.678", "AT U12345678", {{"700000", 100, "EG"}, {"700000", -180, "EG"}}, "AT U12345678 L -8000"},
        {"Hellas AE", "GR", "EL-094259216", "EL 094259216", {{"700000", 4.35, "ES"}}, "EL 094259216 S 435"},
        {"Iberia SL", "ES", "es-B12345678", "ES B12345678", {{"700000", 250, "EW"}}, "ES B12345678 T 25000"},
        {"Polska Sp. z o.o.", "PL", "PL\u00a0123\u2009456\u20097890\t", "PL 1234567890", {{"700000", 60, "EG"}}, "PL 1234567890 L 6000"},
        {"Italia SpA", "IT", "IT 001/122/33344", "IT 00112233344", {{"700000", 256.15, "ES"}}, "IT 00112233344 S 25615"},
        // Two customers typed alike whose lines cancel: the file writes the kind with 0, the
        // stores (and so the XML) leave a line that rounds to 0 out.
        {"Lux A", "LU", "lu 1234.5678", "LU 12345678", {{"700000", 100, "EW"}}, "LU 12345678 T 0", true},
        {"Lux B", "LU", "lu 1234.5678", "LU 12345678", {{"700000", -100, "EW"}}, nullptr},
    };
    return k;
}

// The dossier's own number as it may have been typed in the company data.
inline const QStringList& getypteDossiernummers()
{
    static const QStringList k = {QStringLiteral("0477.123.456"), QStringLiteral("BE 0477.123.456"), QStringLiteral("be-0477-123-456"),
                                  QStringLiteral(" 0477 123 456 "), QStringLiteral("BE0477123456"), QStringLiteral("BE-0477/123/456"),
                                  QStringLiteral("0477-123-456"), QStringLiteral("BE\u00a00477\u00a0123\u00a0456"),
                                  QStringLiteral("\u30000477\u2009123\u202f456\t")};
    return k;
}

// What a file carries: every place it holds the dossier's own number ("BE 0477123456") and
// every customer line.
struct Inhoud {
    QStringList dossier;
    QStringList klanten;
};

inline QString veld(const QString& r, int from, int to) { return r.mid(from - 1, to - from + 1); }
inline bool blanco(const QString& s) { return s.trimmed().isEmpty(); }
inline QString links(const QString& t, int w) { return t.leftJustified(w, QLatin1Char(' '), true); }

// A right-aligned whole number: blanks, an optional "-", digits to the end.
inline qint64 rechts(const QString& f, const char* what)
{
    static const QRegularExpression form(QStringLiteral("^ *-?[0-9]+$"));
    EXPECT_TRUE(form.match(f).hasMatch()) << what << " \"" << f.toStdString() << "\"";
    return f.trimmed().toLongLong();
}

// The records of a fixed-width listing: 128 characters each, CR LF after each, Windows-1252.
inline QStringList records(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Printable bytes of the code page only, the line ends apart: no no-break space, no tab.
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar ch = uchar(bytes[i]);
        if (ch != '\r' && ch != '\n') {
            EXPECT_TRUE(ch >= 0x20 && ch != 0x7F && ch != 0xA0) << path.toStdString() << " byte " << i << ": " << int(ch);
        }
    }
    QStringList out = core::FromWindows1252(bytes).split(QStringLiteral("\r\n"));
    out.removeLast();
    for (const QString& r : out)
        EXPECT_EQ(r.size(), 128) << r.toStdString();
    return out;
}

inline QString klantNaam(const QVector<GetypteKlant>& table, const QString& wordt)
{
    for (const GetypteKlant& k : table)
        if (QLatin1String(k.wordt) == wordt)
            return QString::fromUtf8(k.naam);
    return {};
}

// The head of a listing file: "000000", the dossier's name, address and town (its field
// `stad` wide); false when the file holds no header and trailer.
inline bool kopVanDossier(const QStringList& r, int stad)
{
    EXPECT_GE(r.size(), 2);
    if (r.size() < 2)
        return false;
    const QString& h = r.first();
    EXPECT_EQ(veld(h, 1, 6), "000000");
    EXPECT_EQ(veld(h, 7, 38), links(QStringLiteral("Bakkerij Peeters & Zonen"), 32));
    EXPECT_EQ(veld(h, 39, 62), links(QStringLiteral("Markt 3"), 24));
    EXPECT_EQ(veld(h, 63, 62 + stad), links(QStringLiteral("B-9000 Gent"), stad));
    return true;
}

// BTWLIST.TXT field by field as the customer listing file lays it out.
inline Inhoud btwlist(db::Connection& books, const QString& data)
{
    namespace l = vat::listings;
    const QString path = QDir(data).filePath(QStringLiteral("BTWLIST.TXT"));
    l::WriteRecords(path, l::BTWlistRecords(l::DossierIdentiteit::read(books), 2024, l::GetListingData(books, 2024, 250, 6), 2));
    const QStringList r = records(path);
    Inhoud in;
    if (!kopVanDossier(r, 27))
        return in;
    const QString& h = r.first();
    EXPECT_EQ(veld(h, 90, 90), "B");
    in.dossier << QStringLiteral("BE ") + veld(h, 91, 100);
    EXPECT_TRUE(blanco(veld(h, 101, 120)));
    EXPECT_EQ(veld(h, 121, 125), "E2024");
    EXPECT_TRUE(blanco(veld(h, 126, 128)));
    qint64 omzet = 0, btw = 0;
    for (int i = 1; i + 1 < r.size(); ++i) {
        const QString& x = r[i];
        EXPECT_EQ(veld(x, 1, 6), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        EXPECT_TRUE(blanco(veld(x, 7, 89)));
        EXPECT_EQ(veld(x, 90, 90), "B");
        const qint64 o = rechts(veld(x, 101, 110), "omzet"), b = rechts(veld(x, 111, 120), "btw");
        EXPECT_TRUE(blanco(veld(x, 121, 128)));
        in.klanten << QStringLiteral("BE %1 %2 %3").arg(veld(x, 91, 100)).arg(o).arg(b);
        omzet += o;
        btw += b;
    }
    const QString& t = r.last();
    EXPECT_EQ(veld(t, 1, 6), "999999");
    EXPECT_EQ(rechts(veld(t, 7, 22), "totaal omzet"), omzet);
    EXPECT_EQ(rechts(veld(t, 23, 38), "totaal btw"), btw);
    EXPECT_TRUE(blanco(veld(t, 39, 89)));
    EXPECT_EQ(veld(t, 90, 90), "B");
    in.dossier << QStringLiteral("BE ") + veld(t, 91, 100);
    EXPECT_TRUE(blanco(veld(t, 101, 128)));
    return in;
}

// INTRALIST.TXT field by field as the intra-community listing file lays it out.
inline Inhoud intralist(db::Connection& books, const QString& data)
{
    namespace l = vat::listings;
    const QString path = QDir(data).filePath(QStringLiteral("INTRALIST.TXT"));
    const QDate van(2024, 4, 1), tot(2024, 6, 1);
    l::WriteRecords(path, l::IntralistRecords(l::DossierIdentiteit::read(books), van, tot, l::SelectKwartaallisting(books, van, tot), 2,
                                              QStringLiteral("dd-MM-yyyy")));
    const QStringList r = records(path);
    Inhoud in;
    if (!kopVanDossier(r, 28))
        return in;
    const QString& h = r.first();
    in.dossier << veld(h, 91, 92) + QLatin1Char(' ') + veld(h, 93, 102);
    EXPECT_TRUE(blanco(veld(h, 103, 105)));
    EXPECT_EQ(veld(h, 106, 128), "01-04-2024 01-06-2024E ");
    qint64 totaal = 0;
    for (int i = 1; i + 1 < r.size(); ++i) {
        const QString& x = r[i];
        EXPECT_EQ(veld(x, 1, 6), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        const QString land = veld(x, 91, 92), nummer = veld(x, 93, 104).trimmed(), soort = veld(x, 105, 105);
        const QString wordt = land + QLatin1Char(' ') + nummer;
        EXPECT_EQ(veld(x, 7, 38), links(klantNaam(buitenlandseKlanten(), wordt), 32)) << wordt.toStdString();
        EXPECT_EQ(veld(x, 93, 104), links(nummer, 12));
        EXPECT_TRUE(soort == "L" || soort == "T" || soort == "S") << soort.toStdString();
        // A negative amount stands in 106-117, a positive one in 106-118.
        const bool negatief = veld(x, 106, 118).contains(QLatin1Char('-'));
        const qint64 bedrag = rechts(negatief ? veld(x, 106, 117) : veld(x, 106, 118), "bedrag");
        EXPECT_TRUE(blanco(negatief ? veld(x, 118, 128) : veld(x, 119, 128)));
        in.klanten << QStringLiteral("%1 %2 %3").arg(wordt, soort).arg(bedrag);
        totaal += bedrag;
    }
    const QString& t = r.last();
    EXPECT_EQ(veld(t, 1, 6), "999999");
    EXPECT_TRUE(blanco(veld(t, 7, 90)));
    EXPECT_EQ(veld(t, 91, 104), veld(h, 91, 104));
    in.dossier << veld(t, 91, 92) + QLatin1Char(' ') + veld(t, 93, 102);
    EXPECT_TRUE(blanco(veld(t, 105, 105)));
    EXPECT_EQ(rechts(veld(t, 106, 118), "totaal"), totaal);
    EXPECT_EQ(veld(t, 119, 124), QStringLiteral("%1").arg(r.size() - 2, 6, 10, QLatin1Char('0')));
    EXPECT_TRUE(blanco(veld(t, 125, 128)));
    return in;
}

// A return whose boxes a double holds just under the cent; 71 follows from them.
inline filing::AangifteInvoer afgerondeAangifte()
{
    vat::Aangifte a;
    for (const auto& [box, amount] : {std::pair{"03", "256,15"}, {"54", "4,35"}, {"59", "1,15"}})
        a.setText(QString::fromLatin1(box), QString::fromLatin1(amount));
    a.BerekenTotalen({});
    filing::AangifteInvoer in;
    in.rooster = vat::Aangifte::roosterArray();
    in.bedrag = a.bedragArray();
    in.van = QDate(2024, 4, 1);
    in.tot = QDate(2024, 6, 1);
    in.comment = QStringLiteral("Herzien <2e> & laatst");
    return in;
}

inline QString dossierVan(const Parsed& p) { return QStringLiteral("BE ") + p.declarantVat; }

inline Inhoud intervatAangifte(db::Connection&, const QString&)
{
    const filing::Opgeslagen o = filing::StoreAangifte(filing::Omgeving::huidig(filing::Soort::Aangifte, 0), afgerondeAangifte());
    EXPECT_GT(o.id, 0);
    const Parsed p = checkFile(handOver(filing::Soort::Aangifte, o.id), QStringLiteral("NewTVA-in_v0_9.xsd"), QStringLiteral("0477123456"));
    // Rounded to the cent, never cut.
    QStringList grids;
    for (auto g = p.grids.cbegin(); g != p.grids.cend(); ++g)
        grids << g.key() + QLatin1Char('=') + g.value();
    EXPECT_EQ(grids.join(QLatin1Char(' ')).toStdString(), "03=256.15 54=4.35 59=1.15 71=3.20");
    return Inhoud{{dossierVan(p)}, {}};
}

inline Inhoud intervatListing(db::Connection&, const QString&)
{
    const filing::Opgeslagen o = filing::StoreListing(filing::Omgeving::huidig(filing::Soort::Listing, 0), 2024, 250,
                                                      QStringLiteral("Herzien <2e> & laatst"), {});
    EXPECT_GT(o.id, 0);
    const QString file = handOver(filing::Soort::Listing, o.id);
    const Parsed p = checkFile(file, QStringLiteral("NewLK-in_v0_9.xsd"), QStringLiteral("0477123456"));
    checkListingSums(p, "TurnOver", "TurnOverSum", "VATAmount", "VATAmountSum");
    Inhoud in{{dossierVan(p)}, {}};
    for (const auto& k : p.clients)
        in.klanten << QStringLiteral("%1 %2 %3 %4").arg(k.value("issuedBy"), k.value("CompanyVATNumber")).arg(cents(k.value("TurnOver"))).arg(cents(k.value("VATAmount")));
    return in;
}

inline Inhoud intervatIntra(db::Connection&, const QString&)
{
    const filing::Opgeslagen o = filing::StoreIntralisting(filing::Omgeving::huidig(filing::Soort::Intralisting, 0), QDate(2024, 4, 1),
                                                           QDate(2024, 6, 1), QStringLiteral("Herzien <2e> & laatst"), {});
    EXPECT_GT(o.id, 0);
    const Parsed p = checkFile(handOver(filing::Soort::Intralisting, o.id), QStringLiteral("NewICO-in_v0_9.xsd"), QStringLiteral("0477123456"));
    checkListingSums(p, "Amount", "AmountSum");
    Inhoud in{{dossierVan(p)}, {}};
    for (const auto& k : p.clients)
        in.klanten << QStringLiteral("%1 %2 %3 %4").arg(k.value("issuedBy"), k.value("CompanyVATNumber"), k.value("Code")).arg(cents(k.value("Amount")));
    return in;
}

enum class Klanten { Geen, Belgisch, Buitenlands };

struct BestandMetBtwnummer {
    const char* naam;
    std::function<Inhoud(db::Connection& books, const QString& data)> schrijf;
    Klanten klanten;
    bool zonderNullijnen;                  // lines that round to 0 are left out (the stores')
};

// Every file that carries VAT numbers, written from the books as the program writes it.
inline QVector<BestandMetBtwnummer> bestandenMetBtwnummers()
{
    return {
        {"BTWLIST.TXT", btwlist, Klanten::Belgisch, false},
        {"INTRALIST.TXT", intralist, Klanten::Buitenlands, false},
        {"Intervat BTW-aangifte", intervatAangifte, Klanten::Geen, true},
        {"Intervat klantenlisting", intervatListing, Klanten::Belgisch, true},
        {"Intervat intracommunautaire listing", intervatIntra, Klanten::Buitenlands, true},
        // HOOK, domestic transfer file: BETALING's trailer holds the dossier's number too (nine
        // digits, without the leading 0). Its writer joins this list, returning that number as
        // "BE 0" + the nine digits in Inhoud::dossier.
    };
}

inline QStringList verwacht(const QVector<GetypteKlant>& table, bool zonderNullijnen)
{
    QStringList out;
    for (const GetypteKlant& k : table)
        if (k.regel && !(zonderNullijnen && k.nullijn))
            out << QString::fromLatin1(k.regel);
    out.sort();
    return out;
}

inline void typedVatNumbers(testsupport::Dossier& d, const QString& data)
{
    ASSERT_TRUE(sidedb::CreateIntervat(data).ok());
    db::Connection c = d.connect();
    listtest::Books b(c);
    const QDate mrt(2024, 3, 5), mei(2024, 5, 6);
    for (const GetypteKlant& k : belgischeKlanten()) {
        const qint64 id = b.klant(k.naam, k.iso, k.typed);
        b.sale(id, mrt, "2024-03", k.lijnen);
        if (QByteArray(k.naam) == "Dierckx")           // a credit note larger than its invoice
            b.sale(id, mrt, "2024-03", {{"700000", -800}, {"451000", -168}});
    }
    for (const GetypteKlant& k : buitenlandseKlanten())
        b.sale(b.klant(k.naam, k.iso, k.typed), mei, "2024-05", k.lijnen);
    core::g.gdteDatum = QDate(2024, 7, 15);
    RealTool tool(data);
    QStringList belgisch = verwacht(belgischeKlanten(), false);
    belgisch << QStringLiteral("BE 0300000001 -30000 -6300");
    belgisch.sort();

    for (const QString& typed : getypteDossiernummers()) {
        ordinaryDossier(c, typed);
        for (const BestandMetBtwnummer& f : bestandenMetBtwnummers()) {
            SCOPED_TRACE(QStringLiteral("%1, dossier \"%2\"").arg(QLatin1String(f.naam), typed).toStdString());
            Inhoud in;
            try {
                in = f.schrijf(c, data);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "refused: " << e.what();
                continue;
            }
            EXPECT_FALSE(in.dossier.isEmpty());
            for (const QString& nr : in.dossier)
                EXPECT_EQ(nr, QStringLiteral("BE 0477123456"));
            QStringList klanten = in.klanten;
            klanten.sort();
            const QStringList want = f.klanten == Klanten::Belgisch      ? belgisch
                : f.klanten == Klanten::Buitenlands                    ? verwacht(buitenlandseKlanten(), f.zonderNullijnen)
                                                                       : QStringList();
            EXPECT_EQ(klanten.join(QStringLiteral("; ")).toStdString(), want.join(QStringLiteral("; ")).toStdString());
        }
    }
    // However the dossier's number was typed, each store replaced the one open declaration of
    // its period, and the file of every open declaration carries that one.
    for (filing::Soort s : {filing::Soort::Aangifte, filing::Soort::Listing, filing::Soort::Intralisting}) {
        SCOPED_TRACE(int(s));
        db::Connection side(filing::Omgeving::huidig(s, 0).side);
        EXPECT_EQ(side.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COALESCE(Verwerkt, 0) = 0").arg(filing::TableOf(s))).toLong(), 1);
        const filing::IntervatBestand all = filing::MaakIntervatBestand(data, s, 1, 1000000, 0, QDateTime(QDate(2024, 7, 15), QTime(9, 30)));
        EXPECT_TRUE(all.geweigerd.isEmpty()) << all.geweigerd.join(QStringLiteral("; ")).toStdString();
        const QString xsd = s == filing::Soort::Aangifte ? QStringLiteral("NewTVA-in_v0_9.xsd")
            : s == filing::Soort::Listing                ? QStringLiteral("NewLK-in_v0_9.xsd")
                                                         : QStringLiteral("NewICO-in_v0_9.xsd");
        const Parsed p = checkFile(all.pad, xsd, QStringLiteral("0477123456"));
        const QString count = s == filing::Soort::Aangifte ? QStringLiteral("VATDeclarationsNbr")
            : s == filing::Soort::Listing                  ? QStringLiteral("ClientListingsNbr")
                                                           : QStringLiteral("IntraListingsNbr");
        EXPECT_EQ(p.root.value(count), "1");
    }

    // The names keep their accents in the code page of the files.
    QFile intra(QDir(data).filePath(QStringLiteral("INTRALIST.TXT")));
    ASSERT_TRUE(intra.open(QIODevice::ReadOnly));
    const QByteArray bytes = intra.readAll();
    EXPECT_TRUE(bytes.contains("M\xfcller & S\xf6hne GmbH"));
    EXPECT_TRUE(bytes.contains("Soci\xe9t\xe9 G\xe9n\xe9rale <Paris> et Com"));
}

// ---------------------------------------------------------------------------------------------
// Amounts of half a cent, as the invoicing program writes them, through the import into the
// return and both listings. Every line rounds once, half to even, so box 03 is the customer
// listing's turnover, box 54 its VAT and box 46 the intra-community listing's amount, in the
// fixed-width files and the Intervat files alike (rounded on the sums instead, the listings
// would say 300.03 and 4803.62). The German customer's number comes without its prefix and
// stays German: in the intra-community listing, not in the Belgian one.
inline void halfCentsThroughTheImport(testsupport::Dossier& d, const QString& data)
{
    ASSERT_TRUE(sidedb::CreateIntervat(data).ok());
    exchangetest::ImportRun r(d);
    ordinaryDossier(r.c, QStringLiteral("0477.123.456"));
    using exchangetest::Fields;
    exchangetest::WorkedFiles w;
    w.debit = {
        {{1, "501"}, {2, "Kaufhaus Nord"}, {5, "20095"}, {6, "Hamburg"}, {7, "DE"}, {52, "123 456 789"}},
        {{1, "502"}, {2, "Bakkerij Aerts"}, {5, "9000"}, {6, "Gent"}, {52, "0417.497.106"}},
    };
    w.credit.clear();
    auto header = [](const char* nr, const char* klant, const char* total) {
        return Fields{{1, "0"}, {2, "V"}, {6, nr}, {7, "x"}, {8, "150324"}, {10, klant}, {13, total}, {19, "140424"}};
    };
    auto detail = [](const char* amount, const char* code, const char* vat) {
        return Fields{{1, "1"}, {2, "V"}, {9, "700000"}, {13, amount}, {21, code}, {22, vat}, {28, ""}};
    };
    // Half to even: .125 -> .12, .145 -> .14, .165 -> .16, .185 -> .18; 100.005 -> 100.00, 200.025 -> 200.02.
    w.docs = {
        {header("3001", "501", "4803.62"),
         {detail("1200.125", "EG", "0"), detail("1200.145", "EG", "0"), detail("1201.165", "EG", "0"), detail("1202.185", "EG", "0")}},
        {header("3002", "502", "363.04"), {detail("100.005", "3", "21.00"), detail("200.025", "3", "42.01")}},
    };
    r.write(w);
    const exchange::ImportOutcome out = r.import();
    ASSERT_TRUE(out.committed) << exchangetest::readText(r.log).toStdString();
    EXPECT_EQ(r.text("SELECT ISOcode FROM Klanten WHERE Refnr = 501"), "DE");
    EXPECT_EQ(r.text("SELECT BTWnr FROM Klanten WHERE Refnr = 501"), "123456789");
    const qint64 box03 = 30002, box54 = 6301, box46 = 480360;

    // The return of March.
    vat::ReturnRun run(vattest::march(), vat::Aangifte());
    run.execute(r.c, {});
    const vat::Aangifte& a = run.boxes();
    auto box = [&](const char* code) { return std::llround(a.value(vat::Aangifte::indexOf(QString::fromLatin1(code))) * 100.0); };
    EXPECT_EQ(box("03"), box03);
    EXPECT_EQ(box("54"), box54);
    EXPECT_EQ(box("46"), box46);
    core::g.gdteDatum = QDate(2024, 4, 15);
    RealTool tool(data);
    const filing::Opgeslagen o = storeMarch(a);
    ASSERT_GT(o.id, 0);
    const Parsed rp = checkFile(handOver(filing::Soort::Aangifte, o.id), QStringLiteral("NewTVA-in_v0_9.xsd"), QStringLiteral("0477123456"));
    EXPECT_EQ(cents(rp.grids.value("03")), box03);
    EXPECT_EQ(cents(rp.grids.value("54")), box54);
    EXPECT_EQ(cents(rp.grids.value("46")), box46);

    // The customer listing: the Belgian customer alone, his turnover box 03, his VAT box 54.
    namespace l = vat::listings;
    const l::DossierIdentiteit id = l::DossierIdentiteit::read(r.c);
    const QStringList btw = l::BTWlistRecords(id, 2024, l::GetListingData(r.c, 2024, 250, 6), 2);
    ASSERT_EQ(btw.size(), 3);
    EXPECT_EQ(veld(btw[1], 91, 100), "0417497106");
    EXPECT_EQ(veld(btw[1], 101, 110).trimmed().toLongLong(), box03);
    EXPECT_EQ(veld(btw[1], 111, 120).trimmed().toLongLong(), box54);
    const filing::Opgeslagen lo = filing::StoreListing(filing::Omgeving::huidig(filing::Soort::Listing, 0), 2024, 250, {}, {});
    ASSERT_GT(lo.id, 0);
    const Parsed lp = checkFile(handOver(filing::Soort::Listing, lo.id), QStringLiteral("NewLK-in_v0_9.xsd"), QStringLiteral("0477123456"));
    ASSERT_EQ(lp.clients.size(), 1);
    EXPECT_EQ(lp.clients[0].value("CompanyVATNumber"), "0417497106");
    EXPECT_EQ(cents(lp.clients[0].value("TurnOver")), box03);
    EXPECT_EQ(cents(lp.clients[0].value("VATAmount")), box54);
    EXPECT_EQ(cents(lp.listing.value("TurnOverSum")), box03);

    // The intra-community listing of March: the German customer, his goods box 46.
    const QDate maart(2024, 3, 1);
    const QStringList intra = l::IntralistRecords(id, maart, maart, l::SelectKwartaallisting(r.c, maart, maart), 2, QStringLiteral("dd-MM-yyyy"));
    ASSERT_EQ(intra.size(), 3);
    EXPECT_EQ(veld(intra[1], 91, 105), "DE123456789   L");
    EXPECT_EQ(veld(intra[1], 106, 118).trimmed().toLongLong(), box46);
    EXPECT_EQ(veld(intra[2], 106, 118).trimmed().toLongLong(), box46);
    const filing::Opgeslagen io = filing::StoreIntralisting(filing::Omgeving::huidig(filing::Soort::Intralisting, 0), maart, maart, {}, {});
    ASSERT_GT(io.id, 0);
    const Parsed ip = checkFile(handOver(filing::Soort::Intralisting, io.id), QStringLiteral("NewICO-in_v0_9.xsd"), QStringLiteral("0477123456"));
    ASSERT_EQ(ip.clients.size(), 1);
    EXPECT_EQ(ip.clients[0].value("issuedBy"), "DE");
    EXPECT_EQ(ip.clients[0].value("CompanyVATNumber"), "123456789");
    EXPECT_EQ(cents(ip.clients[0].value("Amount")), box46);
    EXPECT_EQ(cents(ip.listing.value("AmountSum")), box46);
}

} // namespace intervattest
