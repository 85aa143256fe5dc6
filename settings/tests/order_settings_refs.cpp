// The order settings name a VAT code and an account: a save naming one that another workstation
// deleted since it was picked stores nothing and says so in the rule's words.
#include "core/Globals.h"
#include "core/RowNames.h"
#include "platform/db/Connection.h"
#include "settings/OrderSettings.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Engines.h"

#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

using namespace orders;

namespace {

// After the refusal the same view is saved again with a row that exists. This shows that a refused
// save leaves both the view and the connection fit for another try.
TEST(OrderSettingsReferences, ASaveNamingARowDeletedMeanwhileStoresNothing)
{
    struct Case {
        const char* what;
        const char* insert;
        // A pointer to the view's field, so one loop can fill either the VAT code id or the
        // account id.
        QString SettingsView::*label;
        const char* column;
        // Also yields the key column, by adding ID: Rekeningen gives RekeningenID.
        const char* table;
        const char* refusal;
    };
    const Case cases[] = {
        {"VAT code", "INSERT INTO BTWcodes_Verkoop (BTWcode, Voorkeur) VALUES ('Q7', ?)", &SettingsView::btwCodeId,
         "LB_BTWcodes_VerkoopID", "BTWcodes_Verkoop", "De BTW-code verkoop werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen."},
        {"Recupel account", "INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Beveiligd) VALUES ('499917', 'Recupel', ?)",
         &SettingsView::recupelId, "RecupelRekeningenID", "Rekeningen",
         "De rekening voor Recupel werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen."},
    };
    core::InstallRowNames();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new dossier per case, so the reference column starts out Null, as the check after the
        // refusal needs.
        testsupport::EngineDossier d;
        core::g.gblnDecimaleKomma = true;
        core::g.gstrDatumFormaat = "dd-MM-yyyy";
        db::Connection c = d.connect();
        // The flag in the insert is a boolean on the server and the number 0 on the other engine.
        const db::Value no = testsupport::onServer() ? db::Value(false) : db::Value(0);
        c.execute(QString::fromLatin1(k.insert), {no});
        // Read at once, before another insert can replace it.
        const qint64 picked = c.lastInsertId();
        SettingsView v = SettingsView::opened();
        load(c, v, 0, {});
        v.*k.label = QString::number(picked);
        // Goes to another table than the reference, so the check below covers that write too.
        v.pathMsAccess = "E:\\Nieuw";
        // Deleted on another workstation between the pick and the save.
        c.execute(QStringLiteral("DELETE FROM %1 WHERE %1ID = ?").arg(QString::fromLatin1(k.table)), {picked});
        try {
            save(c, v, 0);
            ADD_FAILURE() << "stored";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.description(), QString::fromUtf8(k.refusal));
        }
        EXPECT_TRUE(c.scalar(QStringLiteral("SELECT %1 FROM ParametersOrders_en_Facturatie").arg(QString::fromLatin1(k.column))).isNull());
        EXPECT_NE(c.scalar("SELECT Path_MsAccess FROM ParametersBoekhouding").toString(), "E:\\Nieuw");
        // Picked again once it is there: stored.
        c.execute(QString::fromLatin1(k.insert), {no});
        // The row inserted again may have another id, so the label is filled anew.
        v.*k.label = QString::number(c.lastInsertId());
        save(c, v, 0);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT %1 FROM ParametersOrders_en_Facturatie").arg(QString::fromLatin1(k.column))).toLong(),
                  (v.*k.label).toLongLong());
    }
}

} // namespace
