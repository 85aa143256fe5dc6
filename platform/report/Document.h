#pragma once
// The laid-out pages of a report: positioned texts and rules in millimetres. The same pages
// paint on the screen, a printer or a PDF file, and read as plain text in tests.
#include "platform/report/Definition.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

class QPainter;
class QPrinter;

namespace report {

struct PageItem {
    enum class Kind { Text, Line, Barcode };   // a barcode's text is its value (Barcode.h)
    Kind kind = Kind::Text;
    QRectF rect;                             // mm from the paper's top left corner
    QString text;
    Align align = Align::Left;
    Font font;
};

struct Page {
    QVector<PageItem> items;
};

class Document {
public:
    QString title;
    PageFormat format;
    QVector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    // Paints one page with its top left corner at the painter's origin, `pxPerMm` device units per mm.
    void paint(QPainter& p, int page, double pxPerMm) const;
    // Plain text of a page: the texts of one line of the page on one line, in their order across.
    QString pageText(int page) const;
    // Every page, separated by a form feed.
    QString toPlainText() const;
    // Throws db::Error when the file cannot be written.
    void writePdf(const QString& path) const;
    void print(QPrinter& printer) const;

    // The font family every report uses.
    static QString fontFamily();
    static double lineHeight(const Font& f);             // mm
    static double textWidth(const QString& text, const Font& f);   // mm
    static QString elide(const QString& text, const Font& f, double widthMm);
    static QStringList wrap(const QString& text, const Font& f, double widthMm);
};

} // namespace report
