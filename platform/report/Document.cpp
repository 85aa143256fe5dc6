/*
 * Serves, measures and renders laid-out report pages. The pages come from the `pages` vector or,
 * once one is set, from a PageSource; pageCount(), page() and forEachPage() hide which. PDF, print
 * and plain text run through forEachPage(), the first two sharing paint(), which scales
 * millimetres to device units. The static text measures use one fixed resolution, so a text has
 * the same width whatever the output.
 */
#include "platform/report/Document.h"

#include "platform/db/Error.h"
#include "platform/files/FileWrite.h"
#include "platform/report/Barcode.h"
#include "platform/ui/PrintOut.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Text is measured at print resolution, so that screen hinting does not change the layout.
constexpr double kMeasureDpi = 1200.0;

QFont qfont(const Font& f)
{
    QFont q(Document::fontFamily());
    q.setStyleHint(QFont::SansSerif);
    q.setPointSizeF(f.pt);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: the PDF's text reads back as written ("fl", not one glyph).
    q.setStyleStrategy(QFont::PreferNoShaping);
    return q;
}

// The hash holds pointers, so a returned reference survives its growth. The key covers every
// member of Font; a new one that affects the width has to join it.
const QFontMetricsF& metrics(const Font& f)
{
    static QHash<QString, QFontMetricsF*> cache;
    static QImage device = [] {
        QImage img(4, 4, QImage::Format_Mono);
        // QImage counts dots per metre: 1200 / 0.0254 rounds to 47244.
        img.setDotsPerMeterX(int(std::lround(kMeasureDpi / 0.0254)));
        img.setDotsPerMeterY(int(std::lround(kMeasureDpi / 0.0254)));
        return img;
    }();
    const QString key = QStringLiteral("%1/%2/%3").arg(f.pt).arg(f.bold).arg(f.italic);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, new QFontMetricsF(qfont(f), &device));
    return **it;
}

constexpr double kCharMm = 2.0;             // one character cell of the plain text rendering

} // namespace

// The kept page belongs to the old source and has to go, or page() would return it for the same
// index. A null source brings back `pages`.
void Document::setSource(std::shared_ptr<const PageSource> source)
{
    source_ = std::move(source);
    kept_ = -1;
    keptPage_ = Page{};
}

int Document::pageCount() const
{
    return source_ ? source_->pageCount() : int(pages.size());
}

const Page& Document::page(int index) const
{
    static const Page none;
    if (index < 0 || index >= pageCount())
        return none;
    if (!source_)
        return pages[index];
    if (kept_ != index) {
        // The index follows only after the layout has succeeded: if the source throws, the old
        // index and the old page still belong together.
        keptPage_ = source_->page(index);
        kept_ = index;
    }
    return keptPage_;
}

void Document::forEachPage(const std::function<void(int, const Page&)>& each) const
{
    if (!source_) {
        for (int i = 0; i < pages.size(); ++i)
            each(i, pages[i]);
        return;
    }
    source_->forEach(each);
}

void PageSource::forEach(const std::function<void(int, const Page&)>& each) const
{
    // The page is a temporary that ends with the call; a callback that needs it longer has to copy
    // it.
    for (int i = 0; i < pageCount(); ++i)
        each(i, page(i));
}

QString Document::fontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

// Points to millimetres, times 1.22 for the line distance: 8.5 pt gives about 3.66 mm.
double Document::lineHeight(const Font& f)
{
    return f.pt * 25.4 / 72.0 * 1.22;
}

double Document::textWidth(const QString& text, const Font& f)
{
    return metrics(f).horizontalAdvance(text) * 25.4 / kMeasureDpi;
}

// Digits with separators are enough, so a plain number code or 12.03.2024 counts too; 12-03-2024
// does not, as a minus may stand only before the digits or at the very end.
bool Document::isFigure(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral(
        "^[-+(]?\\s*(?:€|EUR)?\\s*[-+]?\\d[\\d.,' \\x{00A0}\\x{202F}]*(?:\\s*(?:€|EUR|%))?\\s*[-)]?$"));
    return figure.match(text.trimmed()).hasMatch();
}

// A width of 0 or less means no limit. A figure that is too wide comes back whole and can stick
// out of its box.
QString Document::elide(const QString& text, const Font& f, double widthMm)
{
    if (widthMm <= 0 || textWidth(text, f) <= widthMm || isFigure(text))
        return text;
    return metrics(f).elidedText(text, Qt::ElideRight, widthMm * kMeasureDpi / 25.4);
}

// An empty paragraph still gives one empty line, so the result is never empty. With a width of 0
// or less only line ends break the text.
QStringList Document::wrap(const QString& text, const Font& f, double widthMm)
{
    QStringList out;
    for (const QString& para : text.split('\n')) {
        QString line;
        for (const QString& word : para.split(' ')) {
            const QString candidate = line.isEmpty() ? word : line + ' ' + word;
            if (widthMm <= 0 || textWidth(candidate, f) <= widthMm) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out << line;
            line = word;
            // A word longer than the column is cut where it no longer fits.
            while (widthMm > 0 && line.size() > 1 && textWidth(line, f) > widthMm) {
                // At least one character goes on each line, so the loop ends even in a column
                // narrower than a letter. If five letters fit, a word of twelve gives 5, 5 and a
                // rest of 2, which the next word may join.
                int n = int(line.size()) - 1;
                while (n > 1 && textWidth(line.left(n), f) > widthMm)
                    --n;
                out << line.left(n);
                line = line.mid(n);
            }
        }
        out << line;
    }
    return out;
}

void Document::paint(QPainter& p, int page, double pxPerMm) const
{
    if (page < 0 || page >= pageCount())
        return;
    paint(p, this->page(page), pxPerMm);
}

void Document::paint(QPainter& p, const Page& page, double pxPerMm) const
{
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, 0.2 * pxPerMm));
    for (const PageItem& it : page.items) {
        const QRectF r(it.rect.x() * pxPerMm, it.rect.y() * pxPerMm, it.rect.width() * pxPerMm,
                       it.rect.height() * pxPerMm);
        if (it.kind == PageItem::Kind::Barcode) {
            PaintBarcode(p, r, it.text);
            continue;
        }
        if (it.kind == PageItem::Kind::Line) {
            // The rect's height is the thickness, with 0.2 mm and one device unit as minimum: at
            // 96 dpi 0.2 mm is 0.76 pixel and becomes 1.
            pen.setWidthF(std::max(1.0, std::max(0.2, it.rect.height()) * pxPerMm));
            p.setPen(pen);
            p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
            continue;
        }
        // The device applies its own dpi to points, so any zoom has to go into the size: at 96 dpi
        // and 7.56 pixels per mm, twice true size, 8.5 pt becomes 17.
        QFont f = qfont(it.font);
        // Point size in device terms: the font's height in mm times the device's pixels per mm.
        f.setPointSizeF(it.font.pt * pxPerMm * 25.4 / dpi);
        p.setFont(f);
        p.setPen(Qt::black);
        Qt::Alignment a = Qt::AlignVCenter;
        a |= it.align == Align::Right ? Qt::AlignRight : it.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
        // Wide enough that measuring differences never clip; the layout already fitted the text.
        QRectF box = r;
        // The edge the text is aligned to stays put. A centred text keeps its box, since widening
        // one side would move its middle.
        if (it.align == Align::Left)
            box.setRight(box.right() + 20 * pxPerMm);
        else if (it.align == Align::Right)
            box.setLeft(box.left() - 20 * pxPerMm);
        p.drawText(box, int(a) | Qt::TextSingleLine, it.text);
    }
    p.restore();
}

QString Document::pageText(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    return textOf(this->page(page));
}

QString Document::textOf(const Page& page) const
{
    struct Row {
        double y;
        bool rule;
        QVector<const PageItem*> items;
    };
    QVector<Row> rows;
    for (const PageItem& it : page.items) {
        const bool rule = it.kind == PageItem::Kind::Line;
        const double y = rule ? it.rect.top() : it.rect.center().y();
        // Items are compared with the first one of a row: text middles at 10.0 and 10.8 share it,
        // 11.5 opens another. The tighter limit for rules keeps the double rule under a grand
        // total, 0.5 mm apart, as two lines.
        auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
            return r.rule == rule && std::abs(r.y - y) < (rule ? 0.3 : 1.0);
        });
        if (found == rows.end()) {
            rows.push_back(Row{y, rule, {}});
            // push_back may move the rows in memory, so the iterator is taken anew.
            found = rows.end() - 1;
        }
        found->items << &it;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.y < b.y; });
    QStringList lines;
    for (Row& r : rows) {
        std::stable_sort(r.items.begin(), r.items.end(),
                         [](const PageItem* a, const PageItem* b) { return a->rect.left() < b->rect.left(); });
        QString line;
        for (const PageItem* it : r.items) {
            // Columns count from the left margin.
            const int from = int(std::lround(std::max(0.0, it->rect.left() - format.marginLeft) / kCharMm));
            const int to = int(std::lround(std::max(0.0, it->rect.right() - format.marginLeft) / kCharMm));
            QString text = r.rule ? QString(std::max(1, to - from), '-') : it->text;
            // With a margin of 15, a box from 39 to 67 mm covers cells 12 to 26; a right-aligned
            // text of 8 characters starts at 18.
            int start = from;
            if (!r.rule && it->align == Align::Right)
                start = to - int(text.size());
            else if (!r.rule && it->align == Align::Center)
                start = from + (to - from - int(text.size())) / 2;
            // A text that would touch or overlap the previous one moves right until one blank
            // separates them. A start below 0 is lifted to 0.
            const int minStart = line.isEmpty() ? 0 : int(line.size()) + 1;
            start = std::max(start, minStart);
            if (line.size() < start)
                line += QString(start - line.size(), ' ');
            line += text;
        }
        lines << line;
    }
    return lines.join('\n');
}

QString Document::toPlainText() const
{
    QStringList out;
    forEachPage([&](int, const Page& p) { out << textOf(p); });
    return out.join(QStringLiteral("\n\f\n")) + '\n';
}

void Document::writePdf(const QString& path) const
{
    QString refusal;
    const files::Place place = files::GuardedPlace(path, refusal);
    if (!refusal.isEmpty())
        throw db::Error(75, refusal);
    files::NewFile file(place);
    if (!file.isOpen())
        throw db::Error(75, QStringLiteral("Bestand kan niet geschreven worden: %1").arg(path));
    {
        // The block ends the writer's life before commit() is called on its file.
        QPdfWriter writer(&file.device());
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Velora"));
        writer.setResolution(600);
        // No margins here, since item positions count from the paper's corner.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         format.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter p;
        if (!p.begin(&writer))
            throw db::Error(75, QStringLiteral("Bestand kan niet geschreven worden: %1").arg(path));
        const double pxPerMm = writer.resolution() / 25.4;
        // begin() has already opened the first page, so only later ones ask for a new one.
        forEachPage([&](int i, const Page& page) {
            if (i > 0)
                writer.newPage();
            paint(p, page, pxPerMm);
        });
        p.end();
    }
    if (!file.commit().isEmpty())
        throw db::Error(75, QStringLiteral("Bestand kan niet geschreven worden: %1").arg(path));
}

void Document::print(QPrinter& printer) const
{
    // Puts the origin at the paper's corner, where item positions start, instead of the printable
    // area's. The page setup has to be complete before begin() opens the first page.
    printer.setFullPage(true);
    printer.setPageOrientation(format.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(title);
    ui::PrintOut out(printer);
    QPainter p;
    if (!out.begin(p))
        throw out.error().isEmpty() ? db::Error(482, QStringLiteral("Afdrukken is mislukt")) : db::Error(75, out.error());
    const double pxPerMm = printer.resolution() / 25.4;
    forEachPage([&](int i, const Page& page) {
        if (i > 0)
            out.newPage();
        paint(p, page, pxPerMm);
    });
    // The job can still fail after the last page is painted, so this result is tested as well.
    if (!out.end(p))
        throw db::Error(75, out.error());
}

} // namespace report
