#pragma once
// A report definition: sections of positioned objects, declared in C++.
//
// Most reports are lists: a definition made with the standard layout already has a page
// header (dossier name, title, date, column headings under a rule) and a page footer
// ("Pagina 1 van 3"); column() adds a heading and a detail field in one go, group() a
// break on a column, groupSum()/grandTotal() ruled-off totals under a column:
//
//   report::Definition d("crVoorbeeld", "Titel van de lijst");
//   d.column("Rekeningnr", "Rekeningnr", 22);
//   d.column("Bedrag", "Bedrag", 28, report::Format::Amount);
//   d.group("Klasse", "{ado.Klasse}").header.field("Klasse", "{ado.Klasse}", 0, 1, 40);
//   d.groupSum(0, "Bedrag");
//   d.grandTotal("Bedrag", "Totaal");
//
// Positions and sizes are millimetres, inside the section, from the left page margin.
#include "platform/db/Value.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

namespace report {

enum class Align { Left, Center, Right };
enum class Format { Text, Amount, Number, Date, Boolean };

struct Font {
    double pt = 8.5;
    bool bold = false;
    bool italic = false;
};

enum class ItemKind { Label, TextObject, Field, Sum, Count, RunningTotal, PageNumber, PrintDate, Line, Subreport, Barcode };

struct Item {
    ItemKind kind = ItemKind::Label;
    QString name;            // object name: text objects, fields, sums, subreports
    QString text;            // Label: its text. TextObject: the text until SetText. Field, Sum,
                             // RunningTotal: a source "{ado.Kolom}", or (Sum, RunningTotal) a field's name
    double x = 0, y = 0, w = 0, h = 0;   // h 0: one line of the font
    Align align = Align::Left;
    Format format = Format::Text;
    int decimals = 2;        // Amount; Number: -1 = the value's own decimals
    Font font;
    bool canGrow = false;    // wraps over several lines and the section grows with it
    double shrinkToPt = 0;   // > 0: a text wider than w is set in a smaller font, down to this
                             // size, before it is cut with an ellipsis
    bool blankWhenZero = false;
    int resetGroup = -1;     // RunningTotal: restarts at each header of this group level; -1 never
    std::function<QString(const db::Value&)> formatter;   // replaces the format

    Item& bold(bool b = true) { font.bold = b; return *this; }
    Item& italic(bool b = true) { font.italic = b; return *this; }
    Item& size(double pt) { font.pt = pt; return *this; }
    Item& left() { align = Align::Left; return *this; }
    Item& right() { align = Align::Right; return *this; }
    Item& center() { align = Align::Center; return *this; }
    Item& amount(int dec = 2) { format = Format::Amount; decimals = dec; align = Align::Right; return *this; }
    Item& number(int dec = -1) { format = Format::Number; decimals = dec; align = Align::Right; return *this; }
    Item& date() { format = Format::Date; return *this; }
    Item& grow(bool b = true) { canGrow = b; return *this; }
    Item& shrink(double minPt) { shrinkToPt = minPt; return *this; }
    Item& zeroBlank(bool b = true) { blankWhenZero = b; return *this; }
    Item& as(std::function<QString(const db::Value&)> f) { formatter = std::move(f); return *this; }
    // A field the layout reads (a group key, a link) but never prints.
    Item& hidden() { return as([](const db::Value&) { return QString(); }); }
};

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Details, GroupFooter, PageFooter, ReportFooter };

// What a section's format hook sees and may change for one occurrence of the section.
struct FormatContext {
    bool suppress = false;                   // hide this occurrence
    QMap<QString, QString> texts;            // object name -> text for this occurrence
    QMap<QString, bool> bold;                // object name -> bold for this occurrence
    int row = -1;                            // row index in the data (-1: none)
    std::function<db::Value(const QString&)> valueOf;       // column of the current row
    std::function<db::Value(const QString&)> objectValueOf; // value of a named field or sum of the section

    db::Value value(const QString& column) const { return valueOf ? valueOf(column) : db::Value(); }
    db::Value objectValue(const QString& name) const { return objectValueOf ? objectValueOf(name) : db::Value(); }
    void setText(const QString& name, const QString& t) { texts[name] = t; }
    void setBold(const QString& name, bool b) { bold[name] = b; }
};

struct Section {
    Section() = default;
    Section(SectionKind k, double h) : kind(k), height(h) {}

    SectionKind kind = SectionKind::Details;
    double height = 4.5;                     // mm; grows with canGrow objects
    std::deque<Item> items;
    bool suppress = false;
    bool keepWithNext = false;               // no page break between this and the next section
    std::function<void(FormatContext&)> onFormat;

    Item& add(const Item& it) { items.push_back(it); return items.back(); }
    Item& label(const QString& text, double x, double y, double w, Align a = Align::Left);
    Item& textObject(const QString& name, double x, double y, double w, const QString& designText = {});
    Item& field(const QString& name, const QString& source, double x, double y, double w);
    Item& sum(const QString& name, const QString& sourceOrField, double x, double y, double w);
    Item& count(const QString& name, double x, double y, double w);
    Item& runningTotal(const QString& name, const QString& sourceOrField, double x, double y, double w, int resetGroup = -1);
    Item& pageNumber(double x, double y, double w, Align a = Align::Right);   // "Pagina 1 van 3"
    Item& printDate(double x, double y, double w, Align a = Align::Right);
    Item& line(double x, double y, double w);                                  // horizontal rule
    Item& subreport(const QString& name, double x, double y);
    // Bars of a column holding "EAN-13 <digits>" or "Code 128 <text>" (platform/report/Barcode.h).
    Item& barcode(const QString& name, const QString& source, double x, double y, double w, double h);
};

struct Group {
    QString name;
    QString source;                          // the break column, "{ado.Klasse}"
    Section header{SectionKind::GroupHeader, 5.5};
    Section footer{SectionKind::GroupFooter, 0};
    bool newPageBefore = false;
};

struct PageFormat {
    bool landscape = false;                  // A4 portrait or landscape
    double marginLeft = 15, marginTop = 12, marginRight = 15, marginBottom = 12;
    double width() const { return landscape ? 297.0 : 210.0; }
    double height() const { return landscape ? 210.0 : 297.0; }
    double bodyWidth() const { return width() - marginLeft - marginRight; }
};

class Definition;

struct SubreportLink {
    std::shared_ptr<Definition> definition;
    QString parentSource;                    // column of the main report, "{ado.MasterID}"
    QString childColumn;                     // column of the subreport's data
};

class Definition {
public:
    // Names of the standard layout's text objects.
    static inline const QString DossierText = QStringLiteral("Dossiernaam");
    static inline const QString TitleText = QStringLiteral("Titel");

    explicit Definition(const QString& name = {}, const QString& title = {}, bool standardLayout = true);

    QString name;
    PageFormat page;
    Section reportHeader{SectionKind::ReportHeader, 0};
    Section pageHeader{SectionKind::PageHeader, 0};
    Section details{SectionKind::Details, 4.5};
    Section pageFooter{SectionKind::PageFooter, 0};
    Section reportFooter{SectionKind::ReportFooter, 0};
    std::deque<Group> groups;                // outermost first
    QMap<QString, SubreportLink> subreports;

    Definition& landscape(bool on = true);
    // A column of the list: a heading in the page header and a field in the details, placed after
    // the previous column. The field is named `name`; its source is `source`, or "{ado.<name>}".
    Item& column(const QString& name, const QString& heading, double width, Format format = Format::Text,
                 const QString& source = {});
    double columnX(const QString& name) const;   // -1 when no such column
    double columnWidth(const QString& name) const;
    double columnGap = 2.0;

    Group& group(const QString& name, const QString& source);
    // Sum of a column in the footer of group `level`, ruled off above; returns the sum object.
    Item& groupSum(int level, const QString& columnName);
    // Sum of a column in the report footer, ruled off above and doubly below.
    Item& grandTotal(const QString& columnName, const QString& labelText = {});
    Definition& subreport(const QString& name, const Definition& def, const QString& parentSource,
                          const QString& childColumn);

    // Finds an object by name in any section (nullptr when none).
    const Item* find(const QString& objectName) const;
    Item* find(const QString& objectName);

private:
    double headingY_ = 0;
    double nextX_ = 0;
    QStringList columns_;
};

} // namespace report
