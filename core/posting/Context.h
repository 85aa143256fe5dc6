#pragma once
// What a posting knows of the dossier: taken once when the posting starts, so that nothing
// it computes changes under it when the program-wide state moves on (another window sets
// another year or dossier).
#include "core/Globals.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace engine {

struct DossierContext {
    QString connectionString;               // the dossier database
    int decimals = 2;                       // of the preferred currency
    int boekjaar = 0;                       // current year number, 0: none
    bool boekjaarAfgesloten = false;
    QVector<core::BoekmaandRij> boekmaanden;    // the current year's months, ascending
    // Defaults of the parameters row
    int lengteRekeningnr = 6;
    qint32 betalingsdagen = 0;
    QString betalingsvoorwaarde;
    db::Value rekeningenID_Verkoop;
    db::Value rekeningenID_Inkoop;
    db::Value btwcodes_VerkoopID;
    db::Value btwsysteem_InkoopID;
    db::Value btwcodes_InkoopID;
    bool kostenplaatsRequired = false;
    bool inkoopboekHistoriek = false;

    // A copy of the program-wide state as it is now.
    static DossierContext fromProgramState(const core::Globals& g = core::g);
};

// The booking-month test of the journals on the snapshot's months.
enum class MonthState { Open, NotInYear, Blocked };

struct MonthCheck {
    MonthState state = MonthState::NotInYear;
    qint32 boekmaandenID = 0;               // set unless NotInYear
    bool ok() const { return state == MonthState::Open; }
    // The message and title the journals show when it is not ok ("" when it is).
    QString message() const;
    QString title() const;
};

// `boekmaand` must be the first day of a month of the current year; `refuseBlocked`: a
// blocked month is refused too (new entries of the miscellaneous journal pass false).
MonthCheck CheckBoekmaand(const DossierContext& ctx, const QDate& boekmaand, bool refuseBlocked);

} // namespace engine
