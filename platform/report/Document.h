#pragma once
// The laid-out pages of a report: positioned texts and rules in millimetres. The same pages
// paint on the screen, a printer or a PDF file, and read as plain text in tests.
#include "platform/report/Definition.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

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

// Lays a document's pages out one at a time, as they are asked for.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    virtual Page page(int index) const = 0;
    // Every page in order, each laid out once and handed over while it is the one kept.
    virtual void forEach(const std::function<void(int index, const Page&)>& each) const;
};

class Document {
public:
    QString title;
    PageFormat format;
    QVector<Page> pages;                     // a document put together page by page; a report's come from its source

    void setSource(std::shared_ptr<const PageSource> source);
    int pageCount() const;
    // A page; a source's is laid out when asked for, and only the last one asked is kept (a
    // reference to it holds until another page is asked for).
    const Page& page(int index) const;
    // Every page in order, laid out one after the other (printing, PDF, the plain text).
    void forEachPage(const std::function<void(int index, const Page&)>& each) const;
    // Paints one page with its top left corner at the painter's origin, `pxPerMm` device units per mm.
    void paint(QPainter& p, int page, double pxPerMm) const;
    void paint(QPainter& p, const Page& page, double pxPerMm) const;
    // Plain text of a page: the texts of one line of the page on one line, in their order across.
    QString pageText(int page) const;
    // Every page, separated by a form feed.
    QString toPlainText() const;
    QString textOf(const Page& page) const;
    // Throws db::Error when the file cannot be written.
    void writePdf(const QString& path) const;
    void print(QPrinter& printer) const;

    // The font family every report uses.
    static QString fontFamily();
    static double lineHeight(const Font& f);             // mm
    static double textWidth(const QString& text, const Font& f);   // mm
    // The text cut to the width with "…"; a figure (isFigure) never: cut, it reads as another.
    static QString elide(const QString& text, const Font& f, double widthMm);
    // A number or an amount as printed: digits with their separators, a sign, a currency or
    // percent sign ("-1.234,56", "€ 12,00", "(3,5 %)").
    static bool isFigure(const QString& text);
    static QStringList wrap(const QString& text, const Font& f, double widthMm);

private:
    std::shared_ptr<const PageSource> source_;
    mutable int kept_ = -1;
    mutable Page keptPage_;
};

} // namespace report
