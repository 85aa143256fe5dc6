#pragma once
// The side tabs of the purchase journal window: "Aanta&llen" (the document's quantity lines),
// "&Historiek" (its article lines, with their stock effect) and "In&trastat" (its arrival lines,
// the sales journal's Intrastat editor set up for arrivals). Each page follows the document
// the window shows; the quantity and article lines are saved by the document's save, the
// arrival lines by their own button.
#include "journals/registers/History.h"
#include "journals/registers/Quantities.h"

#include <QWidget>
#include <optional>
#include <memory>

class QPushButton;

namespace journalwin {
class LineGrid;
template <class Line>
class VectorLines;
}
namespace purchase {
class FrmInkoopboek;
}
namespace sales {
class IntrastatTab;
}

namespace registers {

// A loaded list: the document it belongs to (-1: not loaded) and whether it was edited since.
struct LoadState {
    qint32 loadedFor = -1;
    bool edited = false;
};

class AantallenPage : public QWidget {
    Q_OBJECT
public:
    explicit AantallenPage(QWidget* parent = nullptr);
    ~AantallenPage() override;

    journalwin::LineGrid* grdAantallen = nullptr;
    QPushButton* CmdKiesAantallenCodes = nullptr;

    // On `c` when given (the window's loads of one document share it), else on a connection of its own.
    void RefreshAantallen(qint32 inkoopboekMasterID, db::Connection* c = nullptr);
    bool KiesAantallenCodes();              // F6 in the code column, and the button

    QVector<AantalLijn> RsAantallen;
    LoadState state;

private:
    bool commitCode(int line, const QString& text);
    std::unique_ptr<journalwin::VectorLines<AantalLijn>> table_;
};

class HistoriekPage : public QWidget {
    Q_OBJECT
public:
    explicit HistoriekPage(QWidget* parent = nullptr);
    ~HistoriekPage() override;

    journalwin::LineGrid* grdHistoriek = nullptr;
    QPushButton* CmdKiesArtikel = nullptr;

    void RefreshHistoriek(qint32 inkoopboekMasterID, db::Connection* c = nullptr);
    // A typed code: the article with that code fills the line; none opens the pick on the
    // codes beginning with it. True when the line has an article now.
    bool KiesArtikel(int line, const QString& code);
    // The pick dialog by code (1, start text), by group (1, group start) or by description
    // (2, start text, or "contains" with `contains`). True when it chose.
    enum class Pick { Code, Group, Description, DescriptionContains };
    bool KiesArtikel_from_Form(int line, Pick how, const QString& text);

    // Shift+F6 in the code column, F12 in the description column; true when it took the key.
    bool extraKey(int key, Qt::KeyboardModifiers mods);

    QVector<HistoriekLijn> lines;
    LoadState state;

private:
    void fill(int line, qint32 id, const QString& code, const QString& omschrijving, const db::Value& prijs);
    std::unique_ptr<journalwin::VectorLines<HistoriekLijn>> table_;
};

// The pages of one window (nullptr before its first activation added them).
AantallenPage* aantallenOf(const purchase::FrmInkoopboek& w);
HistoriekPage* historiekOf(const purchase::FrmInkoopboek& w);
sales::IntrastatTab* intrastatOf(const purchase::FrmInkoopboek& w);

// Adds the three tabs to the purchase journal window (once).
void RegisterPurchaseTabs();

} // namespace registers
