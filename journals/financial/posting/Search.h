#pragma once
// The search of FrmZoekenBedrag: open sales and purchase invoices by amount within a
// tolerance, by invoice number, by the supplier's bank number or by its reference.
#include "journals/financial/posting/Entry.h"

#include <optional>

namespace db {
class Connection;
}

namespace financial {

enum class Zoekcriterium { Bedrag, Verkoopfactuurnr, Inkoopfactuurnr, BanknrOpdrachtgever, ReferentieInkoopfactuur };

struct GevondenFactuur {
    FoundDocument doc;                  // party, kind, number, stored amount (a purchase positive)
    QDate datum;
    double bedrag = 0;                  // as listed: the amount a bank operation pays (a purchase negated)
    QString info;
};

// nullopt with `melding` set when the search is refused before it runs.
std::optional<QVector<GevondenFactuur>> ZoekFacturen(db::Connection& cnn, Zoekcriterium k, const QString& text,
                                                     const QString& tolerantie, int decimals, Melding* melding);

} // namespace financial
