/*
 * Turns a value such as "EAN-13 " plus digits into bar rectangles with zint and paints them,
 * scaled to a target rectangle, with the data as text underneath. Painting runs the encoder first
 * and draws nothing when it fails.
 */
#include "platform/report/Barcode.h"

#include <QFont>
#include <QPainter>
#include <memory>
#include <zint.h>

namespace report {

namespace {

struct Symbology {
    const char* prefix;
    int zint;
};
// The trailing space is part of the prefix, so "Code 128 AB12" leaves "AB12" as data.
const Symbology kSymbologies[] = {{"EAN-13 ", BARCODE_EANX}, {"Code 128 ", BARCODE_CODE128}};

} // namespace

bool EncodeBarcode(const QString& value, BarcodeBars& out)
{
    int type = 0;
    QString data;
    for (const Symbology& s : kSymbologies)
        if (value.startsWith(QLatin1String(s.prefix))) {
            type = s.zint;
            data = value.mid(int(qstrlen(s.prefix)));
        }
    if (type == 0 || data.isEmpty())
        return false;
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> sym(ZBarcode_Create(), ZBarcode_Delete);
    if (!sym)
        return false;
    sym->symbology = type;
    sym->show_hrt = 0;
    const QByteArray bytes = data.toUtf8();
    // Warnings rank below ZINT_ERROR and still give a usable symbol.
    if (ZBarcode_Encode_and_Buffer_Vector(sym.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()), 0) >= ZINT_ERROR)
        return false;
    // Reset only here, so an earlier failure leaves the caller's bars untouched.
    out = BarcodeBars{};
    out.width = sym->vector->width;
    out.height = sym->vector->height;
    for (const zint_vector_rect* r = sym->vector->rectangles; r; r = r->next)
        out.bars << QRectF(r->x, r->y, r->width, r->height);
    out.text = data;
    return !out.bars.isEmpty();
}

void PaintBarcode(QPainter& p, const QRectF& r, const QString& value)
{
    BarcodeBars b;
    if (!EncodeBarcode(value, b) || b.width <= 0 || b.height <= 0)
        return;
    // The bottom quarter is for the text: a height of 40 gives 30 to the bars, 10 to the text and
    // a font of 8 pixels.
    const double textHeight = r.height() * 0.25;
    const double sx = r.width() / b.width;
    const double sy = (r.height() - textHeight) / b.height;
    p.save();
    // An outline would widen the bars and narrow the gaps.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const QRectF& bar : b.bars)
        p.drawRect(QRectF(r.left() + bar.x() * sx, r.top() + bar.y() * sy, bar.width() * sx, bar.height() * sy));
    QFont f = p.font();
    // Qt rejects a pixel size of 0, hence the minimum of 1.
    f.setPixelSize(std::max(1, int(textHeight * 0.8)));
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(r.left(), r.bottom() - textHeight, r.width(), textHeight), Qt::AlignCenter, b.text);
    p.restore();
}

} // namespace report
