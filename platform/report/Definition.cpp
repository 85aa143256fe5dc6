/*
 * Builds report definitions by appending positioned items to sections. The Section methods here
 * fill an item through make(), store it with add() and return a reference into the deque, which
 * stays valid while more items follow. Definition's column() sets headings and detail fields from
 * left to right; groupSum() and grandTotal() then look the column up with find() to stand under
 * it. A column has to exist before its total, or the total lands at the left margin, 30 mm wide.
 */
#include "platform/report/Definition.h"

namespace report {

namespace {
// landscape() finds the standard layout's items again by these names, which the constructor gives
// them.
const QString kDate = QStringLiteral("_Afdrukdatum");
const QString kHeadRule = QStringLiteral("_Koplijn");
const QString kFootRule = QStringLiteral("_Voetlijn");
const QString kPageNo = QStringLiteral("_Paginanummer");

Item make(ItemKind k, const QString& name, const QString& text, double x, double y, double w)
{
    Item it;
    it.kind = k;
    it.name = name;
    it.text = text;
    it.x = x;
    it.y = y;
    it.w = w;
    return it;
}
} // namespace

Item& Section::label(const QString& text, double x, double y, double w, Align a)
{
    Item& it = add(make(ItemKind::Label, {}, text, x, y, w));
    it.align = a;
    return it;
}

Item& Section::textObject(const QString& name, double x, double y, double w, const QString& designText)
{
    return add(make(ItemKind::TextObject, name, designText, x, y, w));
}

Item& Section::field(const QString& name, const QString& source, double x, double y, double w)
{
    return add(make(ItemKind::Field, name, source, x, y, w));
}

Item& Section::sum(const QString& name, const QString& sourceOrField, double x, double y, double w)
{
    Item& it = add(make(ItemKind::Sum, name, sourceOrField, x, y, w));
    it.format = Format::Amount;
    it.align = Align::Right;
    return it;
}

Item& Section::count(const QString& name, double x, double y, double w)
{
    Item& it = add(make(ItemKind::Count, name, {}, x, y, w));
    it.format = Format::Number;
    it.decimals = 0;
    it.align = Align::Right;
    return it;
}

Item& Section::runningTotal(const QString& name, const QString& sourceOrField, double x, double y, double w,
                            int resetGroup)
{
    Item& it = add(make(ItemKind::RunningTotal, name, sourceOrField, x, y, w));
    it.format = Format::Amount;
    it.align = Align::Right;
    it.resetGroup = resetGroup;
    return it;
}

Item& Section::pageNumber(double x, double y, double w, Align a)
{
    Item& it = add(make(ItemKind::PageNumber, {}, {}, x, y, w));
    it.align = a;
    return it;
}

Item& Section::printDate(double x, double y, double w, Align a)
{
    Item& it = add(make(ItemKind::PrintDate, {}, {}, x, y, w));
    it.align = a;
    return it;
}

Item& Section::line(double x, double y, double w)
{
    return add(make(ItemKind::Line, {}, {}, x, y, w));
}

Item& Section::subreport(const QString& name, double x, double y)
{
    return add(make(ItemKind::Subreport, name, {}, x, y, 0));
}

Item& Section::barcode(const QString& name, const QString& source, double x, double y, double w, double h)
{
    Item& it = add(make(ItemKind::Barcode, name, source, x, y, w));
    it.h = h;
    return it;
}

Definition::Definition(const QString& n, const QString& title, bool standardLayout) : name(n)
{
    // Without the standard layout headingY_ stays 0, so column() puts its headings at the very top
    // of the page header.
    if (!standardLayout)
        return;
    const double w = page.bodyWidth();
    pageHeader.height = 19.5;
    pageHeader.textObject(DossierText, 0, 0, w - 55).bold().size(10);
    Item& d = pageHeader.printDate(w - 55, 0.5, 55);
    d.name = kDate;
    d.font.pt = 7.5;
    pageHeader.textObject(TitleText, 0, 5.5, w, title).bold().size(13);
    headingY_ = 13.0;
    pageHeader.line(0, 17.8, w).name = kHeadRule;

    pageFooter.height = 8;
    pageFooter.line(0, 1.5, w).name = kFootRule;
    Item& p = pageFooter.pageNumber(w - 60, 2.5, 60);
    p.name = kPageNo;
    p.font.pt = 7.5;
}

// Fits only the standard layout's named items to the new width; columns and the caller's own items
// stay where they are. Names that find() does not know are skipped. With the default margins the
// body grows from 180 to 267 mm and the date moves from x 125 to 212.
Definition& Definition::landscape(bool on)
{
    page.landscape = on;
    const double w = page.bodyWidth();
    if (Item* it = find(kDate))
        it->x = w - it->w;
    if (Item* it = find(kPageNo))
        it->x = w - it->w;
    if (Item* it = find(kHeadRule))
        it->w = w;
    if (Item* it = find(kFootRule))
        it->w = w;
    if (Item* it = find(DossierText))
        it->w = w - 55;
    if (Item* it = find(TitleText))
        it->w = w;
    return *this;
}

Item& Definition::column(const QString& n, const QString& heading, double width, Format format, const QString& source)
{
    const bool numeric = format == Format::Amount || format == Format::Number;
    Item& h = pageHeader.label(heading, nextX_, headingY_, width, numeric ? Align::Right : Align::Left);
    h.font.bold = true;
    h.font.pt = 8;
    // The suffix keeps the heading from being taken for the column: find() searches the page
    // header before the details.
    h.name = n + QStringLiteral("_Kop");
    Item& f = details.field(n, source.isEmpty() ? QStringLiteral("{ado.%1}").arg(n) : source, nextX_, 0.4, width);
    f.format = format;
    if (format == Format::Number)
        f.decimals = -1;
    if (numeric)
        f.align = Align::Right;
    columns_ << n;
    // With the gap of 2, columns of 22 and 28 mm start at 0 and 24, and the next one at 54.
    nextX_ += width + columnGap;
    return f;
}

// Read from the field itself, so a field moved by the caller reports its new place. The name must
// be spelled as in column(), although find() ignores case.
double Definition::columnX(const QString& n) const
{
    if (!columns_.contains(n))
        return -1;
    const Item* it = find(n);
    return it ? it->x : -1;
}

double Definition::columnWidth(const QString& n) const
{
    if (!columns_.contains(n))
        return 0;
    const Item* it = find(n);
    return it ? it->w : 0;
}

Group& Definition::group(const QString& n, const QString& source)
{
    Group g;
    g.name = n;
    g.source = source;
    groups.push_back(g);
    return groups.back();
}

Item& Definition::groupSum(int level, const QString& columnName)
{
    // A level without a group throws std::out_of_range; a negative one turns into a huge index and
    // throws too.
    Group& g = groups.at(size_t(level));
    const Item* f = find(columnName);
    const double x = f ? f->x : 0, w = f ? f->w : 30;
    g.footer.line(x, 0.6, w);
    Item& s = g.footer.sum(QStringLiteral("%1_Som%2").arg(columnName).arg(level), columnName, x, 1.2, w);
    s.font.bold = true;
    // sum() sets two decimals. An amount column passes on its own as they are now, so a later
    // change to the column does not reach the total.
    if (f && f->format == Format::Amount)
        s.decimals = f->decimals;
    if (g.footer.height < 6.5)
        g.footer.height = 6.5;
    return s;
}

Item& Definition::grandTotal(const QString& columnName, const QString& labelText)
{
    const Item* f = find(columnName);
    const double x = f ? f->x : 0, w = f ? f->w : 30;
    if (reportFooter.height < 9.5)
        reportFooter.height = 9.5;
    reportFooter.line(x, 1.0, w);
    Item& s = reportFooter.sum(QStringLiteral("%1_Totaal").arg(columnName), columnName, x, 1.8, w);
    s.font.bold = true;
    if (f && f->format == Format::Amount)
        s.decimals = f->decimals;
    reportFooter.line(x, 6.4, w);
    reportFooter.line(x, 6.9, w);
    if (!labelText.isEmpty()) {
        // Totals with the same label text share one label, sized by the first of them: a column at
        // 24 mm leaves it 22 mm, one beyond 42 gives 40, and 10 is the least.
        bool haveLabel = false;
        for (const Item& it : reportFooter.items)
            haveLabel = haveLabel || (it.kind == ItemKind::Label && it.text == labelText);
        if (!haveLabel)
            reportFooter.label(labelText, 0, 1.8, x > 42 ? 40 : std::max(10.0, x - 2)).bold();
    }
    return s;
}

// Stores a copy, so later changes to `def` do not reach the report. The same name again replaces
// the earlier link.
Definition& Definition::subreport(const QString& n, const Definition& def, const QString& parentSource,
                                  const QString& childColumn)
{
    subreports.insert(n, SubreportLink{std::make_shared<Definition>(def), parentSource, childColumn});
    return *this;
}

namespace {
// Serves both the const and the non-const find(). The first match wins, and groups come last,
// outermost first, so a column "Klasse" in the details hides a group header's field of that name.
template <class D, class I>
I* findIn(D& d, const QString& n)
{
    // Labels and rules may have no name; an empty name would match the first of them.
    if (n.isEmpty())
        return nullptr;
    auto inSection = [&](auto& s) -> I* {
        for (auto& it : s.items)
            if (it.name.compare(n, Qt::CaseInsensitive) == 0)
                return &it;
        return nullptr;
    };
    for (auto* s : {&d.reportHeader, &d.pageHeader, &d.details, &d.pageFooter, &d.reportFooter})
        if (I* it = inSection(*s))
            return it;
    for (auto& g : d.groups) {
        if (I* it = inSection(g.header))
            return it;
        if (I* it = inSection(g.footer))
            return it;
    }
    return nullptr;
}
} // namespace

const Item* Definition::find(const QString& n) const
{
    return findIn<const Definition, const Item>(*this, n);
}

Item* Definition::find(const QString& n)
{
    return findIn<Definition, Item>(*this, n);
}

} // namespace report
