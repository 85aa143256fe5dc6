#pragma once
// What OK of the two selection dialogs reads from their fields: the viewer's inputs, or the
// first refusal with the field that gets the focus back. Widget-free.
#include "reports/turnover/Invoices.h"
#include "reports/turnover/Turnover.h"

#include <variant>

namespace reports::turnover {

struct Refusal {
    QString text;
    QString field;                           // object name of the field to focus
    bool operator==(const Refusal&) const = default;
};

// The texts of the turnover dialog's fields.
struct OmzetlijstEntered {
    int sortIndex = 0;
    QString vanNaam, totNaam, vanRefnr, totRefnr, vanWoonplaats, totWoonplaats, vanOmzet, totOmzet, omzet;
    QString vanMaand, totMaand;
    QString vanRekeningnr, totRekeningnr;
    QString groep1, groep2;
    QString landCode;                        // looked up from the chosen country; "" all
    int soortLijst = 0;
    bool contacts = false;                   // selection by function and department
    QVector<qint64> functies, afdelingen;
};

// The viewer's inputs. The account fields come back padded (the dialog shows them so).
std::variant<OmzetlijstInputs, Refusal> ReadOmzetlijst(int klantOfLeverancier, const OmzetlijstEntered& e,
                                                      int lengteRekeningnr);

struct FacturenEntered {
    int sortIndex = 0;
    QString vanNaam, totNaam, vanRefnr, totRefnr, groep1, groep2;
    QString vanMaand, totMaand;
};

std::variant<AfdrukkenFacturenInputs, Refusal> ReadAfdrukkenFacturen(int klantOfLeverancier, const FacturenEntered& e);

// A month field that shows only its mask (no digit typed).
bool monthFieldEmpty(const QString& text);

} // namespace reports::turnover
