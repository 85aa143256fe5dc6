#pragma once
// The rows of quantity steps an article (net prices) or an article group (discounts) holds
// per customer discount group: one component over two tables. The save writes the grid's rows
// by position in one transaction: the stored rows reused lowest key first, missing ones added,
// surplus ones deleted.
#include "platform/db/Value.h"

#include <QString>
#include <QVector>

namespace db { class Connection; }

namespace articles {

struct QuantumTabel {
    QString table;                          // ArtikelsQuantumPrijzen / ArtikelsGroepenQuantumKortingen
    QString ownerColumn;                    // ArtikelsID / ArtikelsGroepenID
    QString valueColumn;                    // Verkoopprijs / Korting
    QString ownerName;                      // "Het artikel" / "De artikelgroep"
    static QuantumTabel prijzen();
    static QuantumTabel kortingen();
};

struct QuantumRij {
    db::Value quantumkortingenTabelID;
    db::Value aantal;                       // the step's quantity (empty when the step is gone)
    db::Value waarde;                       // the price or the discount; Null until entered
};

// The stored rows of an owner and discount group, by the step's quantity.
QVector<QuantumRij> LoadQuantumRijen(db::Connection& c, const QuantumTabel& t, const db::Value& ownerID,
                                     const db::Value& kortingsgroepenID);
// The steps of a code by quantity, without a value: the fill from a code.
QVector<QuantumRij> RijenVanCode(db::Connection& c, const db::Value& quantumkortingenID);
// The same steps with their own discount as the value: what the code's steps grid shows.
QVector<QuantumRij> StappenVanCode(db::Connection& c, const db::Value& quantumkortingenID);
// The article group's general code, which its discount save writes first in its transaction:
// the group held as the grid's save holds it, refused when it was deleted meanwhile.
void SaveGroepQuantumkorting(db::Connection& c, const db::Value& artikelsGroepenID, const db::Value& quantumkortingenID);
// An empty list writes nothing.
void SaveQuantumRijen(db::Connection& c, const QuantumTabel& t, const db::Value& ownerID, const db::Value& kortingsgroepenID,
                      const QVector<QuantumRij>& rows);

} // namespace articles
