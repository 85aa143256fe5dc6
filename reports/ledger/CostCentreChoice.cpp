/*
 * Loads the cost centres into a combo box and sets the OK button, status bar and focus to match
 * whether there are any.
 */
#include "reports/ledger/CostCentreChoice.h"

#include "masterdata/Kostenplaatsen.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>

namespace reports {

bool fillCostCentreChoice(db::Connection& c, QComboBox* box, QStatusBar* status, QPushButton* ok, QPushButton* cancel)
{
    masterdata::KostenplaatsenLijst lijst;
    lijst.order = 1;
    db::Recordset rs = c.query(lijst.sql(), lijst.params());
    box->clear();
    // Columns are read by position, so the list's SQL must keep the key first and the description
    // third.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        box->addItem(rs.value(2).toString(), QVariant::fromValue(rs.value(0).toLong()));
    if (box->count() == 0) {
        status->showMessage(QStringLiteral("Er zijn geen kostenplaatsen"));
        ok->setEnabled(false);
        cancel->setFocus();
        return false;
    }
    ok->setEnabled(true);
    status->clearMessage();
    box->setCurrentIndex(0);
    return true;
}

} // namespace reports
