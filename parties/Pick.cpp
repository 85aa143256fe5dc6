/*
 * Copies the current row of a customer or supplier list into a plain struct that no longer depends
 * on the recordset. Both functions wrap the list in a Row, whose readers look columns up by name
 * and settle what a missing or empty one becomes, and then fill the struct field by field. The
 * recordset is not moved here, so the choice follows wherever the caller left it.
 */
#include "parties/Pick.h"

#include "parties/Registers.h"

namespace parties {

namespace {

// Holds the recordset by reference, so a Row must not outlive the call that made it.
struct Row {
    const db::Recordset& rs;
    db::Value v(const char* c) const
    {
        const int i = rs.fieldIndex(QString::fromLatin1(c));
        // A column the list did not select reads as Null instead of failing.
        return i < 0 ? db::Value::null() : rs.value(i);
    }
    QString t(const char* c) const { return v(c).toString(); }
    // Folds an empty text into Null, so that "no id" has one form in the result.
    db::Value id(const char* c) const
    {
        const db::Value x = v(c);
        return x.isNullOrEmpty() ? db::Value::null() : x;
    }
    qint32 n(const char* c) const { return qint32(v(c).toLong()); }
    QString town() const { return townLine(t("LandCode"), t("Postnr"), t("Gemeente"), t("Woonplaats")); }
};

} // namespace

KlantKeuze klantKeuze(const db::Recordset& list)
{
    const Row r{list};
    KlantKeuze k;
    k.gs_KlantenID = r.n("KlantenID");
    k.gs_Naam = r.t("Naam");
    k.gs_Naam2 = r.t("Naam2");
    k.gs_Refnr = r.n("Refnr");
    k.gs_Adres = r.t("Adres");
    k.mstrAdres2 = r.t("Adres2");
    k.gs_Woonplaats = r.town();
    k.gs_ISOcode = r.t("ISOcode");
    k.gs_BTWnr = r.t("BTWnr");
    k.gs_RekeningenID = r.id("RekeningenID");
    k.gs_Rekeningnr = r.t("Rekeningnr");
    k.gs_BTWcodes_VerkoopID = r.id("BTWcodes_VerkoopID");
    k.gs_BTWcode = r.t("BTWcode");
    k.gs_Betalingsdagen = r.id("Betalingsdagen");
    k.gs_BetalingsvoorwaardenID = r.id("BetalingsvoorwaardenID");
    k.gs_Betalingsvoorwaarde = r.t("Betalingsvoorwaarde");
    k.mstrTelefoonnr = r.t("Telefoonnr");
    k.mlngKostenplaatsenID = r.n("KostenplaatsenID");
    // Id 0 stands for no cost centre; its code is then left empty whatever the row holds.
    k.mstrKostenplaatsCode = k.mlngKostenplaatsenID ? r.t("KostenplaatsCode") : QString();
    k.gs_Groep1 = r.t("Groep1");
    k.gs_Groep2 = r.t("Groep2");
    k.gs_Saldo = r.v("Saldo").toDouble();
    k.mstreMail = r.t("eMail");
    k.mstrInfo = r.t("Info");
    return k;
}

LeverancierKeuze leverancierKeuze(const db::Recordset& list)
{
    const Row r{list};
    LeverancierKeuze k;
    k.gs_LeveranciersID = r.n("LeveranciersID");
    k.gs_Naam = r.t("Naam");
    k.gs_Naam2 = r.t("Naam2");
    k.gs_Refnr = r.n("Refnr");
    k.gs_Adres = r.t("Adres");
    k.gs_Woonplaats = r.town();
    k.gs_ISOcode = r.t("ISOcode");
    k.gs_BTWnr = r.t("BTWnr");
    k.gs_RekeningenID = r.id("RekeningenID");
    // Suppliers join Rekeningen five times, so listSelect gives the first account number this
    // alias; the customer list keeps the plain name.
    k.gs_Rekeningnr = r.t("RekeningenRekeningnr");
    k.gs_RekeningenID2 = r.id("RekeningenID2");
    k.gs_RekeningenID3 = r.id("RekeningenID3");
    k.gs_RekeningenID4 = r.id("RekeningenID4");
    k.gs_RekeningenID5 = r.id("RekeningenID5");
    k.gs_BTWsysteem_InkoopID = r.id("BTWsysteem_InkoopID");
    k.gs_BTWsysteemCode = r.t("BTWsysteemCode");
    k.gs_BTWcodes_InkoopID = r.id("BTWcodes_InkoopID");
    k.gs_BTWcode = r.t("BTWcode");
    k.gs_Betalingsdagen = r.id("Betalingsdagen");
    k.gs_BetalingsvoorwaardenID = r.id("BetalingsvoorwaardenID");
    k.gs_Betalingsvoorwaarde = r.t("Betalingsvoorwaarde");
    k.mstrBanknr = r.t("Banknr");
    k.gs_Saldo = r.v("Saldo").toDouble();
    return k;
}

} // namespace parties
