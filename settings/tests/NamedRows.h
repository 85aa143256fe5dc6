/*
 * Plays the same sequence twice on the caller's connection: insert both rows, load the settings,
 * name the rows in the view, delete one, save. The save is expected to throw db::Error, and two
 * columns are then read back to see whether the settings row was touched. What is inserted stays
 * in the database, so the caller has to bring one it can spend.
 */
#pragma once
// The settings save over a VAT code or an account deleted on another workstation after it was
// chosen: refused in the rule's words, nothing stored. On either engine.
#include "settings/OrderSettings.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace orderstest {

inline void checkNamedRowsGoneMeanwhile(db::Connection& c)
{
    struct Case {
        const char* what;
        bool codeGoes;                      // else the account
        const char* refusal;
    };
    const Case cases[] = {{"the VAT code", true, "De BTW-code verkoop"}, {"the Recupel account", false, "De rekening voor Recupel"}};
    int n = 0;
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        // Pass 1 leaves account 456701 behind and pass 2 leaves code L2, so the counter gives each
        // pass values of its own.
        ++n;
        const qint64 code = c.insertReturningKey(QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES (?)"),
                                                 {QStringLiteral("L%1").arg(n)}, QStringLiteral("BTWcodes_VerkoopID"));
        const qint64 rekening = c.insertReturningKey(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein) "
                                                                    "VALUES (?, 'Recupel', 0)"),
                                                     {QString::number(456700 + n)}, QStringLiteral("RekeningenID"));
        orders::SettingsView v = orders::SettingsView::opened();
        orders::load(c, v, 3, {});
        // Both ids are filled in although one row goes, so the refusal has to name the right one.
        v.btwCodeId = QString::number(code);
        v.recupelId = QString::number(rekening);
        // An unrelated edit as witness. The comma needs gblnDecimaleKomma true in the caller.
        v.texts[QStringLiteral("Default_Korting")] = QStringLiteral("4,5");
        if (cs.codeGoes)
            c.execute(QStringLiteral("DELETE FROM BTWcodes_Verkoop WHERE BTWcodes_VerkoopID = ?"), {code});
        else
            c.execute(QStringLiteral("DELETE FROM Rekeningen WHERE RekeningenID = ?"), {rekening});
        try {
            orders::save(c, v, 3);
            ADD_FAILURE() << "stored";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.description(),
                      QString::fromLatin1(cs.refusal) + QStringLiteral(" werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen."));
        }
        // In the VAT code pass the account still exists, so this also shows that a valid reference
        // was not written.
        EXPECT_TRUE(c.scalar(QStringLiteral("SELECT RecupelRekeningenID FROM ParametersOrders_en_Facturatie")).isNullOrEmpty());
        EXPECT_NE(c.scalar(QStringLiteral("SELECT Default_Korting FROM ParametersOrders_en_Facturatie")).toDouble(), 4.5);
    }
}

} // namespace orderstest
