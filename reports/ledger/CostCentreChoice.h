#pragma once
// The cost-centre choice of the option dialogs that need one cost centre.
class QComboBox;
class QPushButton;
class QStatusBar;

namespace db { class Connection; }

namespace reports {

// Fills `box` with the cost centres in code order, by description with their key as data, and
// selects the first. With none the window says so in its status bar, which it keeps, so that it
// can look again at its next activation for a cost centre made meanwhile: OK is off, Annuleren
// has the focus, and the answer is false. Throws db::Error.
bool fillCostCentreChoice(db::Connection& c, QComboBox* box, QStatusBar* status, QPushButton* ok, QPushButton* cancel);

} // namespace reports
