#pragma once
// The printed return, the detail sheet and the advance-invoice lists, filled as report
// objects from the boxes of a run (widget-free; the viewer windows only show them).
#include "vat/return/Run.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

namespace db {
class Connection;
}
namespace report {
class Report;
}

namespace vat {

// An amount with exactly two decimals, the regional separator and no grouping ("1234,50").
QString Bedrag2(double x);

struct Declarant {
    QString naam, adres, woonplaats, btwnr;
};
// The first Dossier row; a dossier without one is an error (db::Error), never a form with an
// empty declarant.
Declarant ReadDeclarant(db::Connection& c);

struct FormInput {
    QStringList codes;                    // the box code array (index 0..91)
    QStringList bedragen;                 // the box text array
    QDate vanMaand, totMaand;
    bool terugbetaling = false, betaalformulieren = false, clientListingNihil = false;
    QString comment;
    QDate werkdatum;
};
// The filled form; `messages` gets one "Niet opgenomen: ..." text per code of no box.
std::shared_ptr<report::Report> FillBTWaangifte(const FormInput& in, const Declarant& d, QStringList* messages = nullptr);

struct DetailInput {
    QDate vanMaand, totMaand;
    QStringList bedragen;
    double roosterXX = 0, roosterYY = 0;
    Eindafrekening eind;
    double verschuldigd = 0, teVorderen = 0;
    Facturen facturen;
    QString dossiernaam;
};
std::shared_ptr<report::Report> FillDetailblad(const DetailInput& in);

// "Niet opgenomen voorschotfacturen in BTW-aangifte", or the booking months from van to tot.
std::shared_ptr<report::Report> FillVoorschotFacturen(db::Connection& c, bool nietOpgenomen, const QDate& van,
                                                      const QDate& tot, const QString& dossiernaam);

} // namespace vat
