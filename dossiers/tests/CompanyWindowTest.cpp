// The company data window's VAT boxes as they are typed, tabbed through and saved, on both
// engines (the server run of the program on a server dossier).
#include "core/Globals.h"
#include "dossiers/FrmDossiergegevens.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Engines.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

namespace {

const QString kEersteRij = QStringLiteral(" WHERE DossierID = (SELECT MIN(DossierID) FROM Dossier)");

class Dossier : public testsupport::EngineDossier {
public:
    Dossier() : testsupport::EngineDossier(false)
    {
        core::resetGlobals();
        activate();
        db::Connection c = connect();
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dossier")).toLong() == 0)
            c.execute(QStringLiteral("INSERT INTO Dossier (Dossiernaam) VALUES ('Firma')"));
    }
    ~Dossier() override { core::resetGlobals(); }
    QString stored(const char* column)
    {
        db::Connection c = connect();
        const db::Value v = c.scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM Dossier") + kEersteRij);
        return v.isNull() ? QStringLiteral("(null)") : v.toString();
    }
};

// Leaves the country box with Tab, so the VAT box gets the focus as a user reaches it.
void tabInto(QLineEdit* iso, QLineEdit* btw)
{
    iso->setFocus();
    QTest::keyClick(iso, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), btw);
}

} // namespace

TEST(CompanyWindow, VatBoxesStoreWhatWasTypedAndNothingForABoxOnlyPassed)
{
    Dossier d;
    struct Case {
        const char* what;
        const char* before;                   // BTWnr stored before the window opens
        const char* iso;
        const char* typed;                    // nullptr: the box is only tabbed through
        bool masked;
        const char* btwnr;                    // stored after OK
        const char* isoStored;
    };
    const Case cases[] = {
        {"Belgian box tabbed through", "", "BE", nullptr, true, "", "BE"},
        {"an older save's bare mask, tabbed through", "    -   -   ", "BE", nullptr, true, "", "BE"},
        {"Belgian number typed in the mask", "", "BE", "0123456789", true, "0123-456-789", "BE"},
        {"only digits fit the mask", "", "BE", "01x23", true, "0123-   -   ", "BE"},
        {"a kept number tabbed through", "0987-654-321", "BE", nullptr, true, "0987-654-321", "BE"},
        {"lower-case be takes any text", "", "be", "12 ab", false, "12 ab", "BE"},
        {"another country takes any text", "", "NL", "NL123B01", false, "NL123B01", "NL"},
        {"another country tabbed through", "", "NL", nullptr, false, "", "NL"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        {
            db::Connection c = d.connect();
            c.execute(QStringLiteral("UPDATE Dossier SET BTWnr = ?, BTWnr_Boekhouder = ?, ISOcode_Boekhouder = ''") + kEersteRij,
                      {QString::fromLatin1(k.before), QString::fromLatin1(k.before)});
        }
        ui::ScriptedScope s;                  // no question at the close: nothing else was asked
        dossiers::FrmDossiergegevens f;
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        // The company's box and the mandatary's, each through its own country.
        const std::pair<QLineEdit*, QLineEdit*> boxes[] = {{f.TxtISOcode, f.TxtBTWnr},
                                                           {f.TxtISOcode_Boekhouder, f.TxtBTWnr_Boekhouder}};
        for (const auto& [iso, btw] : boxes) {
            iso->setText(QString::fromLatin1(k.iso));
            tabInto(iso, btw);
            EXPECT_EQ(!btw->inputMask().isEmpty(), k.masked);
            if (k.typed)
                QTest::keyClicks(btw, QString::fromLatin1(k.typed));
            QTest::keyClick(btw, Qt::Key_Tab);
            EXPECT_TRUE(btw->inputMask().isEmpty());
            EXPECT_EQ(btw->text(), QString::fromLatin1(k.btwnr));
        }
        QTest::mouseClick(f.CmdOK, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(d.stored("BTWnr"), QString::fromLatin1(k.btwnr));
        EXPECT_EQ(d.stored("BTWnr_Boekhouder"), QString::fromLatin1(k.btwnr));
        EXPECT_EQ(d.stored("ISOcode"), QString::fromLatin1(k.isoStored));
        EXPECT_EQ(d.stored("ISOcode_Boekhouder"), QString::fromLatin1(k.isoStored));
        EXPECT_TRUE(s->messages().isEmpty());
    }

    // Passing through an empty Belgian box changes nothing: closing asks no question.
    {
        db::Connection c = d.connect();
        c.execute(QStringLiteral("UPDATE Dossier SET ISOcode = 'BE', BTWnr = ''") + kEersteRij);
    }
    ui::ScriptedScope s;
    dossiers::FrmDossiergegevens f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    tabInto(f.TxtISOcode, f.TxtBTWnr);
    EXPECT_FALSE(f.TxtBTWnr->inputMask().isEmpty());
    QTest::keyClick(f.TxtBTWnr, Qt::Key_Tab);
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(s->messages().isEmpty());
}

// VELORA_SCREENSHOT=<folder>: the window as a user sees it on the screen, the company's VAT box
// typed, the mandatary's passed through.
TEST(CompanyWindow, Screenshot)
{
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT");
    if (folder.isEmpty() || testsupport::onServer())
        GTEST_SKIP() << "VELORA_SCREENSHOT not set";
    Dossier d;
    ui::ScriptedScope s(false);
    dossiers::FrmDossiergegevens f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.TxtAdres->setText(QStringLiteral("Kerkstraat 12"));
    f.TxtISOcode->setText(QStringLiteral("BE"));
    tabInto(f.TxtISOcode, f.TxtBTWnr);
    QTest::keyClicks(f.TxtBTWnr, QStringLiteral("0123456789"));
    f.TxtISOcode_Boekhouder->setText(QStringLiteral("BE"));
    tabInto(f.TxtISOcode_Boekhouder, f.TxtBTWnr_Boekhouder);
    QTest::keyClick(f.TxtBTWnr_Boekhouder, Qt::Key_Tab);
    QApplication::processEvents();
    const QString size = QStringLiteral("%1x%2").arg(f.screen()->size().width()).arg(f.screen()->size().height());
    f.screen()->grabWindow(0).save(QStringLiteral("%1/dossiergegevens_%2.png").arg(folder, size));
    s->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    f.close();
}
