#pragma once
// The three kinds of the filing tool written from ordinary data, the way the windows make
// them: the store of the window (StoreAangifte, StoreListing, StoreIntralisting) and the
// window's hand-over (vat::forms::Doorsturen), which starts the real tool. Every file is
// checked with xmllint against the published Intervat v0_9 schema, and beside the schema:
// the return's grids are the computed boxes with 71 or 72 following from the others, and
// the listings' counts and control sums are their rows. Shared by the file and the server
// tests.
#include "core/Globals.h"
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
#include "vat/forms/Common.h"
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

// The file as bytes; checks the schema, the UTF-8 and the parts every kind shares.
inline Parsed checkFile(const QString& path, const QString& xsd, const QString& declarantVat)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = f.readAll();
    testsupport::expectValidAgainst(QStringLiteral("intervat/v0_9/") + xsd, path);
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

    filing::AangifteInvoer in;
    in.rooster = vat::Aangifte::roosterArray();
    in.bedrag = a.bedragArray();
    in.van = in.tot = QDate(2024, 3, 1);
    const filing::Opgeslagen o = filing::StoreAangifte(filing::Omgeving::huidig(filing::Soort::Aangifte, 0), in);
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
    vat::Aangifte a;
    a.setText(QStringLiteral("03"), QStringLiteral("1000"));
    a.setText(QStringLiteral("49"), QStringLiteral("-100"));
    a.setText(QStringLiteral("54"), QStringLiteral("210"));
    a.setText(QStringLiteral("64"), QStringLiteral("-21"));
    a.BerekenTotalen({});
    in.bedrag = a.bedragArray();
    in.van = in.tot = QDate(2024, 3, 1);
    try {
        filing::StoreAangifte(filing::Omgeving::huidig(filing::Soort::Aangifte, 0), in);
        ADD_FAILURE() << "a negative box was stored";
    } catch (const filing::Weigering& w) {
        EXPECT_TRUE(w.tekst.startsWith(QStringLiteral("Negatieve roosters zijn niet toegelaten: rooster 49"))) << w.tekst.toStdString();
        EXPECT_TRUE(w.tekst.contains(QStringLiteral("64"))) << w.tekst.toStdString();
    }
    db::Connection side(filing::Omgeving::huidig(filing::Soort::Aangifte, 0).side);
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT Count(*) FROM BTWaangifte")).toLong(), 0);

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
    ui::ScriptedScope script;
    script->expectMessage(ui::Answer::OK, QStringLiteral("Bakkerij Peeters & Zonen"));
    vat::forms::Doorsturen(filing::Soort::Aangifte, o.id, o.id, 0);
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(script->messages()[0].text.contains(QStringLiteral("tien cijfers"))) << script->messages()[0].text.toStdString();
    EXPECT_TRUE(QDir(data).entryList({QStringLiteral("Intervat_*.xml")}, QDir::Files).isEmpty());
    EXPECT_TRUE(side.scalar(QStringLiteral("SELECT LaatsteAangifteBestand FROM Aangever")).toString().isEmpty());
}

} // namespace intervattest
