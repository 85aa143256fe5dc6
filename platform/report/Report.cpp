#include "platform/report/Report.h"

#include "platform/db/Error.h"
#include "platform/report/Format.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QHash>
#include <QPrinter>
#include <algorithm>

namespace report {

int Table::column(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {

// "{ado.Rekeningnr}" -> "Rekeningnr"
QString columnOf(const QString& source)
{
    QString s = source.trimmed();
    if (s.startsWith('{') && s.endsWith('}'))
        s = s.mid(1, s.size() - 2);
    const int dot = s.lastIndexOf('.');
    return dot >= 0 ? s.mid(dot + 1).trimmed() : s.trimmed();
}

db::Error unknownObject(const QString& name)
{
    return db::Error(db::err::ItemNotFound, QStringLiteral("Onbekend object in het rapport: %1").arg(name));
}

QString formatValue(const Item& it, const db::Value& v)
{
    if (it.formatter)
        return it.formatter(v);
    if (v.isNullOrEmpty())
        return {};
    switch (it.format) {
    case Format::Amount:
        if (it.blankWhenZero && v.toDouble() == 0.0)
            return {};
        return formatAmount(v.toDouble(), it.decimals);
    case Format::Number:
        if (!v.isNumeric())
            return v.toString();
        if (it.blankWhenZero && v.toDouble() == 0.0)
            return {};
        return formatNumber(v.toDouble(), it.decimals);
    case Format::Date:
        return formatDate(v.toDate());
    case Format::Boolean:
        return v.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nee");
    case Format::Text:
        break;
    }
    return v.toString();
}

const QChar kPageNo(0x1);
const QChar kPageCount(0x2);

} // namespace

// Lays a report out into pages: bands one under the other, a new page when the next band does
// not fit, page header and footer on every page, group breaks on change of the group column.
class Layouter {
public:
    explicit Layouter(const Report& r) : main_(r), fmt_(r.def_.page) {}

    Document run()
    {
        doc_.format = fmt_;
        doc_.title = main_.text(Definition::TitleText);
        const Section& pf = main_.def_.pageFooter;
        bodyBottom_ = fmt_.height() - fmt_.marginBottom - (pf.suppress ? 0 : pf.height);
        pageCtx_ = Ctx{&main_, &main_.data_, main_.data_.rows.isEmpty() ? -1 : 0, 0, int(main_.data_.rows.size())};
        newPage();
        body(main_, main_.data_, 0);
        finishPage();
        const QString count = QString::number(doc_.pages.size());
        for (int i = 0; i < doc_.pages.size(); ++i)
            for (PageItem& it : doc_.pages[i].items)
                if (it.text.contains(kPageNo) || it.text.contains(kPageCount))
                    it.text = it.text.replace(kPageNo, QString::number(i + 1)).replace(kPageCount, count);
        return doc_;
    }

private:
    struct Ctx {
        const Report* r = nullptr;
        const Table* t = nullptr;
        int row = -1;          // the row the section shows
        int from = 0, to = 0;  // the rows its sums and counts cover
    };

    struct Prepared {
        const Item* item;
        QStringList lines;
        Font font;
    };

    const Report& main_;
    PageFormat fmt_;
    Document doc_;
    double y_ = 0;
    double bodyBottom_ = 0;
    bool pageHasBody_ = false;
    bool inPageBand_ = false;
    Ctx pageCtx_;
    Ctx lastCtx_;
    QHash<const Item*, double> running_;

    static db::Value cell(const Ctx& c, int row, const QString& column)
    {
        if (!c.t || row < 0 || row >= c.t->rows.size())
            return {};
        const int col = c.t->column(column);
        if (col < 0 || col >= c.t->rows[row].size())
            return {};
        return c.t->rows[row][col];
    }

    // "{ado.Groep} & '     ' & {ado.Omschrijving}": columns and quoted literals joined as text.
    static db::Value formula(const Ctx& c, const QString& source)
    {
        QString out;
        for (const QString& part : source.split(QLatin1Char('&'))) {
            const QString p = part.trimmed();
            if (p.size() >= 2 && (p.front() == QLatin1Char('\'') || p.front() == QLatin1Char('"')) && p.back() == p.front())
                out += p.mid(1, p.size() - 2);
            else
                out += cell(c, c.row, columnOf(p)).toString();
        }
        return out;
    }

    // The column a sum or running total adds: its own source, or that of the field it names.
    static QString sumColumn(const Report& r, const Item& it)
    {
        if (it.text.trimmed().startsWith('{'))
            return columnOf(it.text);
        if (const Item* f = r.def_.find(it.text); f && f->kind == ItemKind::Field)
            return columnOf(f->text);
        return columnOf(it.text);
    }

    db::Value rawValue(const Item& it, const Ctx& c) const
    {
        switch (it.kind) {
        case ItemKind::Field:
        case ItemKind::Barcode:
            if (it.text.contains(QLatin1Char('&')))
                return formula(c, it.text);
            return cell(c, c.row, columnOf(it.text));
        case ItemKind::Sum: {
            const QString col = sumColumn(*c.r, it);
            double s = 0;
            for (int i = c.from; i < c.to; ++i)
                s += cell(c, i, col).toDouble();
            return s;
        }
        case ItemKind::Count:
            return qint64(std::max(0, c.to - c.from));
        case ItemKind::RunningTotal:
            return running_.value(&it, 0.0);
        default:
            return {};
        }
    }

    QString textOf(const Item& it, const Ctx& c, const FormatContext& fc) const
    {
        if (!it.name.isEmpty() && fc.texts.contains(it.name))
            return fc.texts.value(it.name);
        switch (it.kind) {
        case ItemKind::Label:
        case ItemKind::TextObject:
            return it.text;
        case ItemKind::PageNumber:
            return QStringLiteral("Pagina %1 van %2").arg(kPageNo).arg(kPageCount);
        case ItemKind::PrintDate:
            return QStringLiteral("Afgedrukt op ") + formatDate(QDate::currentDate());
        case ItemKind::Line:
        case ItemKind::Subreport:
            return {};
        default:
            return formatValue(it, rawValue(it, c));
        }
    }

    void newPage()
    {
        doc_.pages.push_back(Page{});
        y_ = fmt_.marginTop;
        pageHasBody_ = false;
        const Section& ph = main_.def_.pageHeader;
        inPageBand_ = true;
        place(ph, pageCtx_, 0, false);
        inPageBand_ = false;
    }

    void finishPage()
    {
        const Section& pf = main_.def_.pageFooter;
        if (pf.suppress)
            return;
        y_ = fmt_.height() - fmt_.marginBottom - pf.height;
        inPageBand_ = true;
        Ctx c = lastCtx_.r ? lastCtx_ : pageCtx_;
        c.r = &main_;
        place(pf, c, 0, false);
        inPageBand_ = false;
    }

    // Emits one occurrence of a section: the format hook, the objects, a page break before
    // it when it does not fit (with `keep` mm of what must follow on the same page), subreports.
    void place(const Section& s, const Ctx& c, double xOff, bool mayBreak, double keep = 0)
    {
        if (s.suppress)
            return;
        FormatContext fc;
        fc.row = c.row;
        fc.valueOf = [&c](const QString& column) { return cell(c, c.row, column); };
        fc.objectValueOf = [this, &s, &c](const QString& name) -> db::Value {
            for (const Item& it : s.items)
                if (it.name.compare(name, Qt::CaseInsensitive) == 0)
                    return rawValue(it, c);
            return {};
        };
        if (s.onFormat) {
            s.onFormat(fc);
            if (fc.suppress)
                return;
        }
        QVector<Prepared> prepared;
        double height = s.height;
        for (const Item& it : s.items) {
            Prepared p{&it, {}, it.font};
            if (fc.bold.contains(it.name))
                p.font.bold = fc.bold.value(it.name);
            const double lh = it.h > 0 ? it.h : Document::lineHeight(p.font);
            if (it.kind == ItemKind::Line) {
                height = std::max(height, it.y + 0.3);
            } else if (it.kind != ItemKind::Subreport) {
                const QString t = textOf(it, c, fc);
                if (it.canGrow)
                    p.lines = Document::wrap(t, p.font, it.w);
                else if (it.format == Format::Text && it.kind != ItemKind::PageNumber && it.kind != ItemKind::Barcode) {
                    if (it.shrinkToPt > 0 && it.w > 0)
                        while (p.font.pt - 0.25 >= it.shrinkToPt && Document::textWidth(t, p.font) > it.w)
                            p.font.pt -= 0.25;
                    p.lines = QStringList{Document::elide(t, p.font, it.w)};
                }
                else
                    p.lines = QStringList{t};
                height = std::max(height, it.y + lh * std::max<qsizetype>(1, p.lines.size()));
            }
            prepared << p;
        }
        if (height <= 0 && prepared.isEmpty())
            return;
        if (mayBreak && pageHasBody_ && y_ + height + keep > bodyBottom_) {
            finishPage();
            pageCtx_ = c;
            pageCtx_.r = &main_;
            newPage();
        }
        Page& page = doc_.pages.back();
        const double x0 = fmt_.marginLeft + xOff;
        for (const Prepared& p : prepared) {
            const Item& it = *p.item;
            if (it.kind == ItemKind::Line) {
                page.items << PageItem{PageItem::Kind::Line, QRectF(x0 + it.x, y_ + it.y, it.w, 0.2), {}, Align::Left, p.font};
                continue;
            }
            if (it.kind == ItemKind::Subreport)
                continue;
            if (it.kind == ItemKind::Barcode) {
                if (!p.lines.isEmpty() && !p.lines[0].isEmpty())
                    page.items << PageItem{PageItem::Kind::Barcode, QRectF(x0 + it.x, y_ + it.y, it.w, it.h), p.lines[0], Align::Left, p.font};
                continue;
            }
            const double lh = it.h > 0 ? it.h : Document::lineHeight(p.font);
            for (int i = 0; i < p.lines.size(); ++i) {
                if (p.lines[i].isEmpty())
                    continue;
                const double w = it.w > 0 ? it.w : Document::textWidth(p.lines[i], p.font);
                page.items << PageItem{PageItem::Kind::Text, QRectF(x0 + it.x, y_ + it.y + i * lh, w, lh), p.lines[i],
                                       it.align, p.font};
            }
        }
        y_ += height;
        if (!inPageBand_) {
            pageHasBody_ = true;
            if (c.r == &main_)
                lastCtx_ = c;
        }
        for (const Item& it : s.items)
            if (it.kind == ItemKind::Subreport)
                subreport(it, c, xOff);
    }

    void subreport(const Item& it, const Ctx& c, double xOff)
    {
        const auto sub = c.r->subs_.value(it.name);
        if (!sub)
            return;
        const SubreportLink link = c.r->def_.subreports.value(it.name);
        const db::Value key = cell(c, c.row, columnOf(link.parentSource));
        Table rows;
        rows.columns = sub->data_.columns;
        const int col = sub->data_.column(columnOf(link.childColumn));
        for (const auto& r : sub->data_.rows)
            if (link.childColumn.isEmpty() || (col >= 0 && col < r.size() && !key.isNullOrEmpty() &&
                                               r[col].toString() == key.toString()))
                rows.rows << r;
        if (rows.rows.isEmpty())
            return;
        y_ += it.y;
        body(*sub, rows, xOff + it.x);
    }

    bool sameGroup(const Report& r, const Table& t, int level, int a, int b) const
    {
        const QString col = columnOf(r.def_.groups[size_t(level)].source);
        Ctx c{&r, &t, 0, 0, 0};
        return cell(c, a, col).toString() == cell(c, b, col).toString();
    }

    int groupEnd(const Report& r, const Table& t, int level, int from) const
    {
        int j = from + 1;
        auto same = [&](int k) {
            for (int l = 0; l <= level; ++l)
                if (!sameGroup(r, t, l, from, k))
                    return false;
            return true;
        };
        while (j < t.rows.size() && same(j))
            ++j;
        return j;
    }

    void body(const Report& r, const Table& t, double xOff)
    {
        const Definition& d = r.def_;
        const int n = int(t.rows.size());
        const int levels = int(d.groups.size());
        place(d.reportHeader, Ctx{&r, &t, n ? 0 : -1, 0, n}, xOff, true, n ? d.details.height : 0);

        QVector<const Item*> runners;
        auto collect = [&](const Section& s) {
            for (const Item& it : s.items)
                if (it.kind == ItemKind::RunningTotal)
                    runners << &it;
        };
        collect(d.details);
        collect(d.reportFooter);
        collect(d.pageHeader);
        collect(d.pageFooter);
        for (const Group& g : d.groups) {
            collect(g.header);
            collect(g.footer);
        }
        for (const Item* it : runners)
            running_[it] = 0;

        QVector<int> start(levels, 0);
        for (int i = 0; i < n; ++i) {
            int brk = levels;
            if (i > 0) {
                for (int l = 0; l < levels; ++l)
                    if (!sameGroup(r, t, l, i - 1, i)) {
                        brk = l;
                        break;
                    }
                for (int l = levels - 1; l >= brk; --l)
                    place(d.groups[size_t(l)].footer, Ctx{&r, &t, i - 1, start[l], i}, xOff, true);
            } else {
                brk = 0;
            }
            for (int l = brk; l < levels; ++l) {
                start[l] = i;
                for (const Item* it : runners)
                    if (it->resetGroup == l)
                        running_[it] = 0;
                const Group& g = d.groups[size_t(l)];
                if (g.newPageBefore && pageHasBody_ && &r == &main_) {
                    finishPage();
                    pageCtx_ = Ctx{&r, &t, i, i, i + 1};
                    newPage();
                }
                // A group header stays with the headers under it and the first line.
                double keep = d.details.height;
                for (int k = l + 1; k < levels; ++k)
                    keep += d.groups[size_t(k)].header.height;
                place(g.header, Ctx{&r, &t, i, i, groupEnd(r, t, l, i)}, xOff, true, keep);
            }
            for (const Item* it : runners)
                running_[it] += cell(Ctx{&r, &t, 0, 0, 0}, i, sumColumn(r, *it)).toDouble();
            place(d.details, Ctx{&r, &t, i, i, i + 1}, xOff, true);
        }
        if (n > 0)
            for (int l = levels - 1; l >= 0; --l)
                place(d.groups[size_t(l)].footer, Ctx{&r, &t, n - 1, start[l], n}, xOff, true);
        place(d.reportFooter, Ctx{&r, &t, n - 1, 0, n}, xOff, true);
    }
};

Report::Report(const Definition& def) : def_(def)
{
    for (auto it = def_.subreports.cbegin(); it != def_.subreports.cend(); ++it)
        if (it.value().definition)
            subs_.insert(it.key(), std::make_shared<Report>(*it.value().definition));
}

void Report::setData(const db::Recordset& rs)
{
    Table t;
    for (int i = 0; i < rs.fieldCount(); ++i)
        t.columns << rs.fieldName(i);
    // The rows as the set shows them: its filter and its sort.
    db::Recordset c = rs.clone();
    if (!rs.filter().isEmpty())
        c.setFilter(rs.filter());
    if (!rs.sort().isEmpty())
        c.setSort(rs.sort());
    if (c.recordCount() > 0) {
        c.moveFirst();
        t.rows = c.getRows();
    }
    data_ = t;
}

void Report::SetText(const QString& objectName, const QString& text)
{
    Item* it = def_.find(objectName);
    if (!it || (it->kind != ItemKind::TextObject && it->kind != ItemKind::Label))
        throw unknownObject(objectName);
    it->text = text;
}

QString Report::text(const QString& objectName) const
{
    const Item* it = def_.find(objectName);
    return it ? it->text : QString();
}

void Report::SetUnboundFieldSource(const QString& objectName, const QString& source)
{
    Item* it = def_.find(objectName);
    if (!it || (it->kind != ItemKind::Field && it->kind != ItemKind::Sum && it->kind != ItemKind::RunningTotal))
        throw unknownObject(objectName);
    it->text = source;
}

QString Report::fieldSource(const QString& objectName) const
{
    const Item* it = def_.find(objectName);
    return it ? it->text : QString();
}

void Report::setBold(const QString& objectName, bool bold)
{
    Item* it = def_.find(objectName);
    if (!it)
        throw unknownObject(objectName);
    it->font.bold = bold;
}

void Report::setSuppress(SectionKind kind, bool suppress)
{
    switch (kind) {
    case SectionKind::ReportHeader: def_.reportHeader.suppress = suppress; break;
    case SectionKind::PageHeader: def_.pageHeader.suppress = suppress; break;
    case SectionKind::Details: def_.details.suppress = suppress; break;
    case SectionKind::PageFooter: def_.pageFooter.suppress = suppress; break;
    case SectionKind::ReportFooter: def_.reportFooter.suppress = suppress; break;
    case SectionKind::GroupHeader:
        for (Group& g : def_.groups)
            g.header.suppress = suppress;
        break;
    case SectionKind::GroupFooter:
        for (Group& g : def_.groups)
            g.footer.suppress = suppress;
        break;
    }
}

Report& Report::OpenSubreport(const QString& name)
{
    for (auto it = subs_.begin(); it != subs_.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return **it;
    throw unknownObject(name);
}

Document Report::render() const
{
    return Layouter(*this).run();
}

bool Report::PrinterSetup(QWidget*)
{
    return ui::printDialog(ui::PrintDialogRequest{text(Definition::TitleText), true});
}

bool Report::PrintOut(bool prompt)
{
    if (prompt && !ui::printDialog(ui::PrintDialogRequest{text(Definition::TitleText), false}))
        return false;
    render().print(ui::printer());
    return true;
}

} // namespace report
