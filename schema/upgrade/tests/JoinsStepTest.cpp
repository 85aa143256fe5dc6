// An older file dossier's views with their slow joins get the current text, rows unchanged.
#include "platform/db/Connection.h"
#include "platform/schema/Editor.h"
#include "schema/Model.h"
#include "schema/tests/join_forms_data.h"
#include "schema/tests/payment_reads_data.h"
#include "schema/upgrade/Steps.h"
#include "tests/support/DossierFixture.h"

#include <gtest/gtest.h>

namespace {

// The views are first set back to their earlier texts and read, then the step runs once over all
// of them, and each view is held against both the layout's text and its own earlier rows.
TEST(JoinsStep, EarlierViewTextsAreReplacedAndKeepTheirRows)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    // The extra rows go in before any view is read, so both readings see the same data.
    joinforms::insertMore(c, -1);
    schema::Editor ed(c);
    const auto cases = joinforms::cases(c.dialect());
    QMap<QString, QStringList> before;
    for (const joinforms::Case& k : cases) {
        const QString view = QString::fromLatin1(k.view);
        ed.createQuery(view, k.earlier);
        // Read while the earlier text is in place; after the step this result can no longer be
        // obtained.
        before[view] = joinforms::rowsOf(c, "SELECT * FROM " + view);
    }

    upgrade::runStep(QStringLiteral("UpdateQueries_Joins"), c);
    for (const joinforms::Case& k : cases) {
        const QString view = QString::fromLatin1(k.view);
        SCOPED_TRACE(k.view);
        // Blank space at the ends is ignored; everything between must be the layout's text.
        EXPECT_EQ(ed.querySql(view).trimmed(), schema::dossierModel().query(view)->sqlite.trimmed());
        EXPECT_FALSE(ed.querySql(view).contains(QLatin1String("RIGHT JOIN"), Qt::CaseInsensitive));
        // The query comes from the case and is not simply the whole view, while `before` holds all
        // the earlier rows. Joined into one text, a difference is printed row by row.
        EXPECT_EQ(joinforms::rowsOf(c, joinforms::rowsGivenEarlierToo(k)).join('\n').toStdString(),
                  before[view].join('\n').toStdString());
    }

    // A second run finds nothing to do and leaves the views as they are.
    const QString kept = ed.querySql(QStringLiteral("sp_Klanten"));
    upgrade::runStep(QStringLiteral("UpdateQueries_Joins"), c);
    // Compared untrimmed, so even rewritten blanks would show.
    EXPECT_EQ(ed.querySql(QStringLiteral("sp_Klanten")), kept);
}

TEST(PaymentsStep, ViewsReadingTheWholePaymentViewGetTheCurrentTextAndKeepTheirRows)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    paymentreads::insertCases(c, -1);
    schema::Editor ed(c);
    struct View {
        const char* name;
        bool sales;
        // The condition fromTheView() puts into the earlier text; it tells the views on the same
        // side, sales or purchase, apart.
        const char* filter;
    };
    const View views[] = {{"qr_KlantenWachtrekeningen", true, "D.DagboekenID = 6 AND D.Openstaand <> 0"},
                          {"qr_LeveranciersWachtrekeningen", false, "D.DagboekenID = 7 AND D.Openstaand <> 0"},
                          {"qr_VervaldagenKlanten", true, "D.Openstaand <> 0"},
                          {"qr_VervaldagenLeveranciers", false, "D.Openstaand <> 0"}};
    QMap<QString, QStringList> before;
    for (const View& v : views) {
        const QString name = QString::fromLatin1(v.name);
        const QString earlier = paymentreads::fromTheView(schema::dossierModel().query(name)->sqlite, v.sales, QString::fromLatin1(v.filter));
        // Guards the test itself: were the payment view not in this text, the step would have
        // nothing to replace and the comparisons below would prove little.
        ASSERT_TRUE(earlier.contains(paymentreads::view(v.sales))) << v.name;
        ed.createQuery(name, earlier);
        before[name] = paymentreads::exactRows(c, "SELECT * FROM " + name);
    }

    upgrade::runStep(QStringLiteral("UpdateQueries_Betalingen"), c);
    for (const View& v : views) {
        const QString name = QString::fromLatin1(v.name);
        SCOPED_TRACE(v.name);
        EXPECT_EQ(ed.querySql(name).trimmed(), schema::dossierModel().query(name)->sqlite.trimmed());
        EXPECT_EQ(paymentreads::exactRows(c, "SELECT * FROM " + name).join('\n').toStdString(), before[name].join('\n').toStdString());
    }
}

// A dossier whose check-ups joined the payments strictly gets the text that also lists a settled
// document without any payment, with 0 paid; a second run changes nothing.
TEST(CheckUpStep, TheCheckUpsListASettledDocumentWithoutPayments)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    joinforms::insertMore(c, -1);
    schema::Editor ed(c);
    // The step runs in each round, so in the second the sales view is already current and only the
    // purchase view is strict.
    for (const bool sales : {true, false}) {
        const QString view = sales ? QStringLiteral("Qr_CheckUpVerkoopFacturen") : QStringLiteral("Qr_CheckUpInkoopFacturen");
        SCOPED_TRACE(view.toStdString());
        QString strict = schema::dossierModel().query(view)->sqlite;
        const QString pay = sales ? QStringLiteral("sp_KlantenRekening_Credit") : QStringLiteral("sp_LeveranciersRekening_Debet");
        strict.replace(QStringLiteral("LEFT JOIN ") + pay, QStringLiteral("INNER JOIN ") + pay);
        // A replace that finds nothing leaves the text unchanged. Without this check the test
        // would then start from the current view.
        ASSERT_NE(strict, schema::dossierModel().query(view)->sqlite);
        ed.createQuery(view, strict);
        // Lists the documents in the check-up that no payment row names. NOT IN is never true once
        // the inner list holds a NULL, so the row expected later also depends on every payment row
        // naming a document.
        const QString unpaid = QStringLiteral("SELECT Factuurnr, Betaald FROM %1 WHERE %2 NOT IN (SELECT %2 FROM %3)")
                                   .arg(view, sales ? QStringLiteral("VerkoopboekMasterID") : QStringLiteral("InkoopboekMasterID"), pay);
        // The inner join drops a document without payments, so the strict view cannot show one.
        EXPECT_EQ(joinforms::rowsOf(c, unpaid), QStringList{});
        upgrade::runStep(QStringLiteral("UpdateQueries_CheckUp"), c);
        EXPECT_EQ(ed.querySql(view).trimmed(), schema::dossierModel().query(view)->sqlite.trimmed());
        // Invoice number and amount paid: invoice 4 among the sales and 14 among the purchases now
        // appear, with 0 and not an empty amount.
        EXPECT_EQ(joinforms::rowsOf(c, unpaid), QStringList{sales ? QStringLiteral("4|0") : QStringLiteral("14|0")});
        const QString now = ed.querySql(view);
        upgrade::runStep(QStringLiteral("UpdateQueries_CheckUp"), c);
        EXPECT_EQ(ed.querySql(view), now);
    }
}

} // namespace
