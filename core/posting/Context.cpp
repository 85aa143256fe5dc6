/*
 * Copies the program-wide dossier state into a value a posting can keep, and judges a booking
 * month against the months in that copy. CheckBoekmaand sets a state and, when the month is found,
 * its key; MonthCheck turns the state into the text and title to show.
 */
#include "core/posting/Context.h"

namespace engine {

DossierContext DossierContext::fromProgramState(const core::Globals& g)
{
    // A field without a line here keeps the default from its declaration, whatever the global
    // state holds, so a new field needs its own line.
    DossierContext c;
    c.connectionString = g.gstrConnection;
    c.decimals = g.gintDecimalen;
    c.boekjaar = g.gintBoekjaar;
    c.boekjaarAfgesloten = g.gblnBoekjaarAfgesloten;
    c.boekmaanden = g.garrBoekmaanden;
    c.lengteRekeningnr = g.gintLengteRekeningnr;
    c.betalingsdagen = g.glngBetalingsdagen;
    c.betalingsvoorwaarde = g.gstrBetalingsvoorwaarde;
    c.rekeningenID_Verkoop = g.gvarRekeningenID_Verkoop;
    c.rekeningenID_Inkoop = g.gvarRekeningenID_Inkoop;
    c.btwcodes_VerkoopID = g.gvarBTWcodes_VerkoopID;
    c.btwsysteem_InkoopID = g.gvarBTWsysteem_InkoopID;
    c.btwcodes_InkoopID = g.gvarBTWcodes_InkoopID;
    c.kostenplaatsRequired = g.gblnKostenplaatsRequired;
    c.inkoopboekHistoriek = g.gblnInkoopboekHistoriek;
    return c;
}

QString MonthCheck::message() const
{
    switch (state) {
    case MonthState::Open: return {};
    case MonthState::NotInYear: return QStringLiteral("Deze boekingsmaand behoort niet tot het huidige boekjaar");
    case MonthState::Blocked: return QStringLiteral("Deze boekingsmaand is reeds afgesloten");
    }
    return {};
}

QString MonthCheck::title() const
{
    switch (state) {
    case MonthState::Open: return {};
    case MonthState::NotInYear: return QStringLiteral("ActiveBoekmaand");
    case MonthState::Blocked: return QStringLiteral("ActieveBoekmaand");
    }
    return {};
}

MonthCheck CheckBoekmaand(const DossierContext& ctx, const QDate& boekmaand, bool refuseBlocked)
{
    // Months are compared on the exact date: with 1 March in the list, 15 March ends as NotInYear.
    MonthCheck out;
    bool blocked = false;
    bool found = false;
    // Every entry is visited; with a repeated month the last one decides.
    for (const core::BoekmaandRij& m : ctx.boekmaanden)
        if (boekmaand.isValid() && m.Boekmaand == boekmaand) {
            found = true;
            out.boekmaandenID = m.BoekmaandenID;
            blocked = m.Afgesloten;
        }
    // A blocked month keeps its key in the result. With refuseBlocked false it comes out as Open,
    // so a caller that must stop on a block has to pass true.
    if (!found)
        out.state = MonthState::NotInYear;
    else if (refuseBlocked && blocked)
        out.state = MonthState::Blocked;
    else
        out.state = MonthState::Open;
    return out;
}

} // namespace engine
