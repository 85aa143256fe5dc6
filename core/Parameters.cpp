/*
 * Fills the shared globals with the open dossier's bookkeeping defaults and its preferred
 * currency. GlobalsKasmeer fetches the parameters with one joined query and then copies them in
 * small guarded steps, so one bad column costs one setting and no message. gCurrentMunt runs on a
 * connection of its own and does report its errors. Both overwrite what an earlier dossier left in
 * the globals, so a value that cannot be loaded stays at its previous setting.
 */
#include "core/Parameters.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Errors.h"

#include <functional>

namespace core {

namespace {

// Every step carries on past its own failure, leaving its variable as it was.
void step(const std::function<void()>& f)
{
    // Swallows whatever is thrown, so a body should read and convert first and assign last; then a
    // failure leaves the global untouched.
    try {
        f();
    } catch (...) {
    }
}

// An id and the text of the row it names are loaded together.
void idAndText(const db::Recordset& rs, const QString& idField, const QString& textField, db::Value& id,
               QString& text)
{
    const db::Value v = rs.value(idField);
    if (!v.isNull()) {
        // The text is fetched before the id is assigned, so a failing read of the second column
        // leaves the pair as it was and no new id stands beside an old text.
        const db::Value t = rs.value(textField);
        id = db::Value(v.toLong());
        text = t.toString();
    } else {
        id = db::Value::null();
        text.clear();
    }
}

} // namespace

// Loads in three stages: the query, the price switch from another table, then the columns of row
// 1. Connection and recordset are declared outside the try because the later steps still use them.
void GlobalsKasmeer()
{
    db::Connection cnn;
    db::Recordset rs;
    try {
        cnn = OpenDossier();
        // The LEFT JOINs keep the parameters row when a default is not filled in; an inner join
        // would drop the row and with it every other setting. Rekeningen is joined twice, for
        // sales and purchases, so both numbers need an alias to be told apart.
        rs = cnn.query(QStringLiteral(
            "SELECT P.ParametersBoekhoudingID, P.LengteRekeningnr, P.Betalingsdagen, P.BetalingsvoorwaardenID, "
            "P.RekeningenID_Verkoop, P.RekeningenID_Inkoop, P.BTWcodes_VerkoopID, P.BTWsysteem_InkoopID, "
            "P.BTWcodes_InkoopID, P.KostenplaatsRequired, P.InkoopboekHistoriek, "
            "Betalingsvoorwaarden.Betalingsvoorwaarde, RV.Rekeningnr AS Rekeningnr_Verkoop, "
            "RI.Rekeningnr AS Rekeningnr_Inkoop, BV.BTWcode AS BTWcode_Verkoop, "
            "BTWsysteem_Inkoop.BTWsysteemCode, BI.BTWcode AS BTWcode_Inkoop "
            "FROM ParametersBoekhouding P "
            "LEFT JOIN Betalingsvoorwaarden ON P.BetalingsvoorwaardenID = Betalingsvoorwaarden.BetalingsvoorwaardenID "
            "LEFT JOIN Rekeningen RV ON P.RekeningenID_Verkoop = RV.RekeningenID "
            "LEFT JOIN Rekeningen RI ON P.RekeningenID_Inkoop = RI.RekeningenID "
            "LEFT JOIN BTWcodes_Verkoop BV ON P.BTWcodes_VerkoopID = BV.BTWcodes_VerkoopID "
            "LEFT JOIN BTWsysteem_Inkoop ON P.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID "
            "LEFT JOIN BTWcodes_Inkoop BI ON P.BTWcodes_InkoopID = BI.BTWcodes_InkoopID "
            "WHERE P.ParametersBoekhoudingID = ?"),
            {db::Value(1)});
    } catch (...) {
        return;                             // nothing can be read: every variable stays
    }
    // the article register hides its prices by the invoicing settings of the dossier now open
    step([&] {
        // Comes before the test for an empty result, so this switch is loaded even when the
        // bookkeeping row is absent. A null or empty value counts as false, while a query that
        // fails leaves the switch as it was.
        const db::Value v = cnn.scalar(QStringLiteral("SELECT VerkoopprijsNotVisible FROM ParametersOrders_en_Facturatie "
                                                      "ORDER BY ParametersOrders_en_FacturatieID"));
        g.gblnVerkoopprijsNotVisible = !v.isNullOrEmpty() && v.toBool();
    });
    if (rs.eof())
        return;

    step([&] {
        const db::Value v = rs.value(QStringLiteral("LengteRekeningnr"));
        // A null length is treated as a failure, not as 0: the throw ends this step and the
        // earlier length stays. With 6 loaded before and both columns null, the length remains 6
        // while Betalingsdagen below becomes 0.
        if (v.isNull())
            throw ui::makeError(ui::errnum::InvalidNull);
        g.gintLengteRekeningnr = int(v.toLong());
    });
    step([&] {
        const db::Value v = rs.value(QStringLiteral("BetalingsvoorwaardenID"));
        // Null is kept as a null value, so "no default chosen" stays distinct from an id of 0.
        g.gvarBetalingsvoorwaardenID = v.isNull() ? db::Value::null() : db::Value(v.toLong());
    });
    step([&] {
        const db::Value v = rs.value(QStringLiteral("Betalingsdagen"));
        g.glngBetalingsdagen = v.isNull() ? 0 : qint32(v.toLong());
    });
    step([&] {
        const db::Value v = rs.value(QStringLiteral("Betalingsvoorwaarde"));
        g.gstrBetalingsvoorwaarde = v.isNull() ? QString() : v.toString();
    });
    step([&] {
        idAndText(rs, QStringLiteral("RekeningenID_Verkoop"), QStringLiteral("Rekeningnr_Verkoop"),
                  g.gvarRekeningenID_Verkoop, g.gstrRekeningnr_Verkoop);
    });
    step([&] {
        idAndText(rs, QStringLiteral("RekeningenID_Inkoop"), QStringLiteral("Rekeningnr_Inkoop"),
                  g.gvarRekeningenID_Inkoop, g.gstrRekeningnr_Inkoop);
    });
    step([&] {
        idAndText(rs, QStringLiteral("BTWcodes_VerkoopID"), QStringLiteral("BTWcode_Verkoop"),
                  g.gvarBTWcodes_VerkoopID, g.gstrBTWcode_Verkoop);
    });
    step([&] {
        const db::Value v = rs.value(QStringLiteral("BTWsysteem_InkoopID"));
        g.gvarBTWsysteem_InkoopID = v.isNull() ? db::Value::null() : db::Value(v.toLong());
    });
    step([&] {
        const db::Value v = rs.value(QStringLiteral("BTWsysteemCode"));
        g.gstrBTWsysteemCode = v.isNull() ? QString() : v.toString();
    });
    step([&] {
        idAndText(rs, QStringLiteral("BTWcodes_InkoopID"), QStringLiteral("BTWcode_Inkoop"),
                  g.gvarBTWcodes_InkoopID, g.gstrBTWcode_Inkoop);
    });
    step([&] {
        const db::Value v = rs.value(QStringLiteral("KostenplaatsRequired"));
        // Null reads as false, here and in the next step, so an unset switch is off and does not
        // keep the previous dossier's setting.
        g.gblnKostenplaatsRequired = !v.isNull() && v.toBool();
    });
    step([&] {
        const db::Value v = rs.value(QStringLiteral("InkoopboekHistoriek"));
        g.gblnInkoopboekHistoriek = !v.isNull() && v.toBool();
    });
}

void gCurrentMunt()
{
    try {
        db::Connection cnn = OpenDossier();
        db::Recordset rs = cnn.query(
            QStringLiteral("SELECT Munten.MuntenID, Munten.Munt, Munten.Omschrijving, Munten.Koers, Munten.Decimalen, "
                           "Munten.Koersdatum, Munten.Voorkeur FROM Munten WHERE Munten.Voorkeur = ?"),
            {db::Value(g.gintTrue)});
        // Without a preferred currency all four variables are still set, so nothing of an earlier
        // dossier lingers. The rate of 1 leaves an amount unchanged whether it is multiplied or
        // divided by it.
        if (rs.eof()) {
            g.gstrMunt.clear();
            g.gintDecimalen = 2;
            g.glngMuntenID = 0;
            g.gdblKoers = 1;
            return;
        }
        const db::Value munt = rs.value(QStringLiteral("Munt"));
        // Munt and Decimalen are both tested before the first assignment, so a null in either
        // leaves all four variables as they were and goes to the message below.
        if (munt.isNull())
            throw ui::makeError(ui::errnum::InvalidNull);
        const db::Value dec = rs.value(QStringLiteral("Decimalen"));
        if (dec.isNull())
            throw ui::makeError(ui::errnum::InvalidNull);
        g.gintDecimalen = int(dec.toLong());
        g.glngMuntenID = qint32(rs.value(QStringLiteral("MuntenID")).toLong());
        g.gstrMunt = munt.toString();
        const db::Value koers = rs.value(QStringLiteral("Koers"));
        if (koers.isNull())
            throw ui::makeError(ui::errnum::InvalidNull);
        g.gdblKoers = koers.toDouble();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("gCurrentMunt"), e);
    }
}

} // namespace core
