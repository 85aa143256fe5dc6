// Opening a master-data window on the template dossier and closing it at once, nothing
// typed, asks nothing: only a pending new row or an edited field is worth the question.
#include "codetable_support.h"

#include "masterdata/FrmArtikelsEenheden.h"
#include "masterdata/FrmBTWcodesNew.h"
#include "masterdata/FrmBTWcodes_Inkoop.h"
#include "masterdata/FrmBTWcodes_Verkoop.h"
#include "masterdata/FrmBTWsysteem_Inkoop.h"
#include "masterdata/FrmBTWvoeten.h"
#include "masterdata/FrmBTWvoetenPerCode_Verkoop2.h"
#include "masterdata/FrmBetalingsvoorwaarden.h"
#include "masterdata/FrmGN8.h"
#include "masterdata/FrmGemeenten.h"
#include "masterdata/FrmKlantenGroepen.h"
#include "masterdata/FrmKostenplaatsen.h"
#include "masterdata/FrmLanden.h"
#include "masterdata/FrmMunten.h"
#include "masterdata/FrmRekeningGroepen.h"
#include "masterdata/FrmRekeningKlassen.h"
#include "masterdata/FrmRekeningSubgroepen.h"
#include "masterdata/FrmRekeningen.h"

#include <QLabel>

#include <QLineEdit>

using namespace masterdata;

namespace {

// The case holds a factory and not a window, because the case list is built when the tests are
// registered, before SetUp has opened a dossier. The caller owns the form that make returns.
struct QuietCase {
    const char* name;
    std::function<ui::Form*()> make;
};

// The window type is fixed at compile time, so the lambda captures nothing and each call
// constructs a new F.
template <class F>
QuietCase of(const char* name)
{
    return {name, [] { return new F; }};
}

// A window is covered only when it is listed here. Names must be unique and limited to letters,
// digits and underscores, because they become part of the test names.
QVector<QuietCase> cases()
{
    return {of<FrmArtikelsEenheden>("ArtikelsEenheden"),
            of<FrmBTWcodes_VerkoopNew>("BTWcodes_VerkoopNew"),
            of<FrmBTWcodes_InkoopNew>("BTWcodes_InkoopNew"),
            of<FrmBTWcodes_Verkoop>("BTWcodes_Verkoop"),
            of<FrmBTWcodes_Inkoop>("BTWcodes_Inkoop"),
            of<FrmBTWsysteem_Inkoop>("BTWsysteem_Inkoop"),
            of<FrmBTWvoeten>("BTWvoeten"),
            of<FrmBTWvoetenPerCode_Verkoop2>("BTWvoetenPerCode_Verkoop2"),
            of<FrmBetalingsvoorwaarden>("Betalingsvoorwaarden"),
            of<FrmGN8>("GN8"),
            of<FrmGemeenten>("Gemeenten"),
            of<FrmKlantenGroepen1>("KlantenGroepen1"),
            of<FrmKlantenGroepen2>("KlantenGroepen2"),
            of<FrmKostenplaatsen>("Kostenplaatsen"),
            of<FrmLanden>("Landen"),
            of<FrmMunten>("Munten"),
            of<FrmRekeningKlassen>("RekeningKlassen"),
            of<FrmRekeningGroepen>("RekeningGroepen"),
            of<FrmRekeningSubgroepen>("RekeningSubgroepen"),
            of<FrmRekeningen>("Rekeningen")};
}

// Serves both the parameterized test and the plain TEST_F below. GetParam may be called only in
// the former, since a TEST_F has no parameter.
class QuietClose : public ::testing::TestWithParam<QuietCase> {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<vattest::FileDossier>();
        // Set after the reset and the opening of the dossier, so the windows work with two
        // decimals whatever those steps leave in the global.
        core::g.gintDecimalen = 2;
    }
    // Held by the fixture so that it outlives the windows, which are local to the test bodies and
    // destroyed first.
    std::unique_ptr<vattest::FileDossier> dossier;
};

TEST_P(QuietClose, OpenActivateCloseAsksNothing)
{
    // Created here, after SetUp, so the constructor already finds an open dossier.
    std::unique_ptr<ui::Form> form(GetParam().make());
    ui::ScriptedScope script;
    form->activate();
    EXPECT_TRUE(form->unload());
    // No message was scripted, and the log must be empty as well; on failure the texts of the
    // boxes that did appear are printed.
    EXPECT_TRUE(script->messages().isEmpty()) << vattest::texts(script.script()).join(" | ").toStdString();

    // and again after a second activation, as coming back from another window does
    form->activate();
    // The same form object is opened again after its unload and activated twice in a row. The
    // message log runs on from the first round, so the last check covers both.
    form->activate();
    EXPECT_TRUE(form->unload());
    EXPECT_TRUE(script->messages().isEmpty()) << vattest::texts(script.script()).join(" | ").toStdString();
}

// The row an empty list stands ready on becomes pending once something is typed into it:
// re-activation keeps it and closing asks. The empty list says how its first row is added.
TEST_F(QuietClose, TypedIntoTheReadyRowOfAnEmptyListAsks)
{
    // With no towns left, activation puts the window on a ready new row: mblnNieuw is true while
    // hasPendingInput is still false. The new-row flag alone must therefore not trigger the
    // question.
    dossier->exec(QStringLiteral("DELETE FROM Gemeenten"));
    FrmGemeenten f;
    ui::ScriptedScope script;
    f.activate();
    ASSERT_TRUE(f.mblnNieuw);
    EXPECT_FALSE(f.LblLeeg->isHidden());
    EXPECT_TRUE(f.LblLeeg->text().contains(QStringLiteral("vul Postnr en Gemeente in en klik op 'Opslaan'")));
    EXPECT_FALSE(f.hasPendingInput());
    f.TxtPostnr->setText(QStringLiteral("9000"));
    EXPECT_TRUE(f.hasPendingInput());
    // A reload at this point would wipe the typed postcode, so the activation has to leave the
    // list alone while input is pending.
    f.activate();
    EXPECT_EQ(f.TxtPostnr->text(), QStringLiteral("9000"));
    // No drops the typed row and still lets the window close, so unload returns true after exactly
    // one question.
    script->expectMessage(ui::Answer::No, QStringLiteral("Opslaan"));
    EXPECT_TRUE(f.unload());
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages()[0].title, QStringLiteral("Huidig record - ") + f.windowTitle());
}

// The name generator makes a failure readable by window, for example
// Windows/QuietClose.OpenActivateCloseAsksNothing/GN8 instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Windows, QuietClose, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
