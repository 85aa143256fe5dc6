#pragma once
// The barcode item of report pages: a value "EAN-13 5901234123457" or "Code 128 AB-12" (the
// symbology, a blank, the data) drawn as bars with the digits below, on every device the pages
// paint on; the plain text of a page shows the value itself.
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

namespace report {

struct BarcodeBars {
    QVector<QRectF> bars;                   // in a box of the symbol's own units
    double width = 0, height = 0;           // of that box
    QString text;                           // the human-readable line
};

// The bars of a value; false for an unknown symbology or data the symbology refuses.
bool EncodeBarcode(const QString& value, BarcodeBars& out);
// Draws the value into `r` (device units); draws nothing when it cannot be encoded.
void PaintBarcode(QPainter& p, const QRectF& r, const QString& value);

} // namespace report
