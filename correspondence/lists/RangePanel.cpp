/*
 * Builds a grid with an order box and three from/to pairs, and keeps only the pair that belongs to
 * the chosen entry open for input. The position in the box decides, not its text: 0 is the name, 1
 * the number, 2 the third pair, so callers must pass the entries in that order. The constructor
 * ends by running the change handler once, which gives the panel its starting state.
 */
#include "correspondence/lists/RangePanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace correspondence {

namespace {

QLineEdit* box(const QString& name, int length, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(length);
    return e;
}

// Disabling leaves the typed text in the field, so order() tells which pair counts, not which
// fields are filled.
void paint(QLineEdit* e, bool on)
{
    e->setEnabled(on);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, on ? QColor(255, 255, 255) : QColor(192, 192, 192));
    e->setPalette(p);
}

} // namespace

RangePanel::RangePanel(const QString& orderCaption, const QStringList& entries, int nrLength, const QString& vanDerde,
                       const QString& totDerde, int derdeLength, QWidget* parent)
    : QWidget(parent)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    CmbSortering = new QComboBox(this);
    CmbSortering->setObjectName(QStringLiteral("CmbSortering"));
    CmbSortering->addItems(entries);
    TxtVanNaam = box(QStringLiteral("TxtVanNaam"), 30, this);
    TxtTotnaam = box(QStringLiteral("TxtTotnaam"), 30, this);
    TxtVanRefnr = box(QStringLiteral("TxtVanRefnr"), nrLength, this);
    TxtTotRefnr = box(QStringLiteral("TxtTotRefnr"), nrLength, this);
    // The caption of the third pair also picks the object names: "Van woonplaats:" gives
    // TxtVanWoonplaats, other text TxtVanPostnr. The match is case-sensitive.
    const bool town = vanDerde.contains(QStringLiteral("woonplaats"));
    TxtVanDerde = box(town ? QStringLiteral("TxtVanWoonplaats") : QStringLiteral("TxtVanPostnr"), derdeLength, this);
    TxtTotDerde = box(town ? QStringLiteral("TxtTotWoonplaats") : QStringLiteral("TxtTotPostnr"), derdeLength, this);
    if (town) {
        const QString tip = QStringLiteral("Structuur: postnr(+2 spaties+gemeente) of een buitenlandse woonplaats");
        TxtVanDerde->setToolTip(tip);
        TxtTotDerde->setToolTip(tip);
    }
    g->addWidget(new QLabel(orderCaption, this), 0, 0);
    g->addWidget(CmbSortering, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Van naam:"), this), 1, 0);
    g->addWidget(TxtVanNaam, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Tot naam:"), this), 1, 2);
    g->addWidget(TxtTotnaam, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Van nr:"), this), 2, 0);
    g->addWidget(TxtVanRefnr, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Tot nr:"), this), 2, 2);
    g->addWidget(TxtTotRefnr, 2, 3);
    g->addWidget(new QLabel(vanDerde, this), 3, 0);
    g->addWidget(TxtVanDerde, 3, 1);
    g->addWidget(new QLabel(totDerde, this), 3, 2);
    g->addWidget(TxtTotDerde, 3, 3);
    // The activated signal comes from a user's choice only, so code that sets the index itself
    // must call the handler afterwards, as happens below.
    connect(CmbSortering, qOverload<int>(&QComboBox::activated), this, [this] { CmbSortering_Change(); });
    CmbSortering->setCurrentIndex(0);
    CmbSortering_Change();
}

int RangePanel::order() const { return CmbSortering->currentIndex(); }

void RangePanel::CmbSortering_Change()
{
    // An empty box gives -1; that and entries past the third leave the fields as they are.
    const int i = order();
    if (i < 0 || i > 2)
        return;
    // The pair is enabled before the focus moves, since a disabled field cannot take it.
    paint(TxtVanNaam, i == 0);
    paint(TxtTotnaam, i == 0);
    paint(TxtVanRefnr, i == 1);
    paint(TxtTotRefnr, i == 1);
    paint(TxtVanDerde, i == 2);
    paint(TxtTotDerde, i == 2);
    (i == 0 ? TxtVanNaam : i == 1 ? TxtVanRefnr : TxtVanDerde)->setFocus();
}

} // namespace correspondence
