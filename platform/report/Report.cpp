#include "platform/report/Report.h"

#include "platform/db/Error.h"
#include "platform/report/Format.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QHash>
#include <QPrinter>
#include <QVarLengthArray>
#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <vector>

namespace report {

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

} // namespace

// The rows of a subreport by the key column that links them to a parent row: the rows' order
// by the hash of the key's text, then by row, so a parent row's rows come in their order.
class SubreportKeys {
public:
    const std::vector<std::pair<quint64, int>>& of(const Rows& rows, int column)
    {
        const auto [at, added] = keys_.try_emplace({&rows, column});
        std::vector<std::pair<quint64, int>>& keys = at->second;
        if (added) {
            keys.reserve(size_t(rows.rowCount()));
            for (int i = 0; i < rows.rowCount(); ++i)
                keys.emplace_back(qHash(rows.value(i, column).toString()), i);
            std::sort(keys.begin(), keys.end());
        }
        return keys;
    }

private:
    std::map<std::pair<const Rows*, int>, std::vector<std::pair<quint64, int>>> keys_;
};

// Lays a report out into pages: bands one under the other, a new page when the next band does
// not fit, page header and footer on every page, group breaks on change of the group column.
// A first pass measures only (no text but what wraps) and notes, for every page, where the
// main report's row was when the page began; a page is then laid out again from there.
class Layouter {
public:
    // Where a row of the main report began: all it takes to lay out again from that row.
    struct Mark {
        int row = 0;
        int page = 0;
        double y = 0;
        bool pageHasBody = false;
        QVarLengthArray<int, 8> start;       // the first row of each open group
        QVarLengthArray<double, 8> running;  // the main report's running totals
        struct { const Report* r; const Rows* t; int row, from, to; } pageCtx, lastCtx;
    };

    // The marks pages are laid out again from: every page's while they are few, then every
    // second page's, every fourth's, and so on, never more than kKept. A layout of any length
    // keeps the same memory; a page is laid out again from at most `stride` pages before it.
    class Marks {
    public:
        static constexpr size_t kKept = 4096;
        void clear()
        {
            kept_.clear();
            stride_ = 1;
        }
        // Where page `page` starts; the pages come in order.
        void add(int page, const std::optional<Mark>& m)
        {
            if (page % stride_ != 0)
                return;
            kept_.push_back(m);
            if (kept_.size() <= kKept)
                return;
            for (size_t i = 1; 2 * i < kept_.size(); ++i)
                kept_[i] = std::move(kept_[2 * i]);
            kept_.resize((kept_.size() + 1) / 2);
            stride_ *= 2;
        }
        // The nearest mark at or before page `page`; none: from the start.
        const Mark* before(int page) const
        {
            const size_t k = size_t(page / stride_);
            return k < kept_.size() && kept_[k] ? &*kept_[k] : nullptr;
        }

    private:
        std::vector<std::optional<Mark>> kept_;
        int stride_ = 1;
    };

    Layouter(const Report& r, SubreportKeys& keys) : main_(r), fmt_(r.def_.page), keys_(&keys) {}

    // The first pass: the number of pages, and the marks pages start from.
    int measure(Marks& marks)
    {
        marks_ = &marks;
        marks.clear();
        marks.add(0, std::nullopt);
        begin();
        body(main_, *main_.rows_, 0, nullptr);
        finishPage();
        marks_ = nullptr;
        return page_ + 1;
    }

    // Every page of `count` in order, each handed to `each` as it is complete.
    void all(int count, const std::function<void(int, const Page&)>& each)
    {
        sink_ = &each;
        count_ = count;
        begin();
        body(main_, *main_.rows_, 0, nullptr);
        finishPage();
    }

    // Page `index` of `count`, laid out again from `from` (from the start when none).
    Page page(int index, int count, const Mark* from)
    {
        want_ = index;
        count_ = count;
        begin();
        if (from) {
            page_ = from->page;
            y_ = from->y;
            pageHasBody_ = from->pageHasBody;
            pageCtx_ = Ctx{from->pageCtx.r, from->pageCtx.t, from->pageCtx.row, from->pageCtx.from, from->pageCtx.to};
            lastCtx_ = Ctx{from->lastCtx.r, from->lastCtx.t, from->lastCtx.row, from->lastCtx.from, from->lastCtx.to};
            current_ = Page{};
        }
        try {
            body(main_, *main_.rows_, 0, from);
            finishPage();
        } catch (const PageDone&) {
        }
        return std::move(out_);
    }

private:
    struct PageDone {};

    struct Ctx {
        const Report* r = nullptr;
        const Rows* t = nullptr;
        int row = -1;          // the row the section shows
        int from = 0, to = 0;  // the rows its sums and counts cover
    };

    // The rows of a subreport that belong to one row of its parent.
    struct Subset : Rows {
        const Rows* base = nullptr;
        QVector<int> index;
        int rowCount() const override { return int(index.size()); }
        int columnCount() const override { return base->columnCount(); }
        QString columnName(int column) const override { return base->columnName(column); }
        int column(const QString& name) const override { return base->column(name); }
        db::Value value(int row, int column) const override
        {
            return row >= 0 && row < index.size() ? base->value(index[row], column) : db::Value();
        }
    };

    struct Prepared {
        const Item* item;
        QStringList lines;
        Font font;
    };

    const Report& main_;
    PageFormat fmt_;
    SubreportKeys* keys_;
    Page current_;
    Page out_;
    int page_ = 0;             // the page being laid out
    int want_ = -1;            // the page asked for; -1 while measuring
    int count_ = 0;
    Marks* marks_ = nullptr;
    std::optional<Mark> lastMark_;
    double y_ = 0;
    double bodyBottom_ = 0;
    bool pageHasBody_ = false;
    bool inPageBand_ = false;
    Ctx pageCtx_;
    Ctx lastCtx_;
    QHash<const Item*, double> running_;

    const std::function<void(int, const Page&)>* sink_ = nullptr;   // every page, in order

    // Only the page asked for gets its texts; the others are measured.
    bool emitting() const { return sink_ || (want_ >= 0 && page_ == want_); }

    void begin()
    {
        const Section& pf = main_.def_.pageFooter;
        bodyBottom_ = fmt_.height() - fmt_.marginBottom - (pf.suppress ? 0 : pf.height);
        const int n = main_.rows_->rowCount();
        pageCtx_ = Ctx{&main_, main_.rows_.get(), n == 0 ? -1 : 0, 0, n};
        lastCtx_ = Ctx{};
        page_ = 0;
        current_ = Page{};
        startPage();
    }

    static db::Value cell(const Ctx& c, int row, const QString& column)
    {
        if (!c.t || row < 0 || row >= c.t->rowCount())
            return {};
        const int col = c.t->column(column);
        if (col < 0)
            return {};
        return c.t->value(row, col);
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
            const int k = c.t ? c.t->column(col) : -1;
            double s = 0;
            if (k >= 0)
                for (int i = c.from; i < c.to; ++i)
                    s += c.t->value(i, k).toDouble();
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
            return QStringLiteral("Pagina %1 van %2").arg(page_ + 1).arg(count_);
        case ItemKind::PrintDate:
            return QStringLiteral("Afgedrukt op ") + formatDate(QDate::currentDate());
        case ItemKind::Line:
        case ItemKind::Subreport:
            return {};
        default:
            return formatValue(it, rawValue(it, c));
        }
    }

    void startPage()
    {
        y_ = fmt_.marginTop;
        pageHasBody_ = false;
        const Section& ph = main_.def_.pageHeader;
        inPageBand_ = true;
        place(ph, pageCtx_, 0, false);
        inPageBand_ = false;
    }

    void newPage()
    {
        if (emitting() && !sink_)
            throw PageDone{};       // the page asked for is complete
        ++page_;
        if (marks_)
            marks_->add(page_, lastMark_);
        current_ = Page{};
        startPage();
    }

    void finishPage()
    {
        const Section& pf = main_.def_.pageFooter;
        if (!pf.suppress) {
            y_ = fmt_.height() - fmt_.marginBottom - pf.height;
            inPageBand_ = true;
            Ctx c = lastCtx_.r ? lastCtx_ : pageCtx_;
            c.r = &main_;
            place(pf, c, 0, false);
            inPageBand_ = false;
        }
        if (emitting()) {
            out_ = std::move(current_);
            if (sink_)
                (*sink_)(page_, out_);
        }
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
        // The texts of a page that is only measured count for nothing but what they wrap.
        // The page may still break before this section: its texts wait until that is known.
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
                if (it.canGrow)
                    p.lines = Document::wrap(textOf(it, c, fc), p.font, it.w);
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
        if (emitting())
            draw(prepared, c, fc, xOff);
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

    void draw(QVector<Prepared>& prepared, const Ctx& c, const FormatContext& fc, double xOff)
    {
        Page& page = current_;
        const double x0 = fmt_.marginLeft + xOff;
        for (Prepared& p : prepared) {
            const Item& it = *p.item;
            if (it.kind == ItemKind::Line) {
                page.items << PageItem{PageItem::Kind::Line, QRectF(x0 + it.x, y_ + it.y, it.w, 0.2), {}, Align::Left, p.font};
                continue;
            }
            if (it.kind == ItemKind::Subreport)
                continue;
            bool figure = false;
            if (!it.canGrow) {
                const QString t = textOf(it, c, fc);
                figure = it.kind != ItemKind::Barcode && it.kind != ItemKind::PageNumber
                    && (it.format == Format::Amount || it.format == Format::Number || Document::isFigure(t));
                // A figure too wide for its box is set smaller, to three quarters of its size at
                // most, and then given the width it needs: it is never cut.
                const double floorPt = it.shrinkToPt > 0 ? it.shrinkToPt : figure ? p.font.pt * 0.75 : 0;
                if ((figure || it.format == Format::Text) && floorPt > 0 && it.w > 0)
                    while (p.font.pt - 0.25 >= floorPt && Document::textWidth(t, p.font) > it.w)
                        p.font.pt -= 0.25;
                if (it.format == Format::Text && it.kind != ItemKind::PageNumber && it.kind != ItemKind::Barcode)
                    p.lines = QStringList{Document::elide(t, p.font, it.w)};
                else
                    p.lines = QStringList{t};
            }
            if (it.kind == ItemKind::Barcode) {
                if (!p.lines.isEmpty() && !p.lines[0].isEmpty())
                    page.items << PageItem{PageItem::Kind::Barcode, QRectF(x0 + it.x, y_ + it.y, it.w, it.h), p.lines[0], Align::Left, p.font};
                continue;
            }
            const double lh = it.h > 0 ? it.h : Document::lineHeight(p.font);
            for (int i = 0; i < p.lines.size(); ++i) {
                if (p.lines[i].isEmpty())
                    continue;
                double w = it.w > 0 ? it.w : Document::textWidth(p.lines[i], p.font);
                double x = x0 + it.x;
                if (figure && Document::textWidth(p.lines[i], p.font) > w) {
                    const double more = Document::textWidth(p.lines[i], p.font) - w;
                    x -= it.align == Align::Right ? more : it.align == Align::Center ? more / 2 : 0;
                    w += more;
                }
                page.items << PageItem{PageItem::Kind::Text, QRectF(x, y_ + it.y + i * lh, w, lh), p.lines[i], it.align, p.font};
            }
        }
    }

    void subreport(const Item& it, const Ctx& c, double xOff)
    {
        const auto sub = c.r->subs_.value(it.name);
        if (!sub)
            return;
        const SubreportLink link = c.r->def_.subreports.value(it.name);
        Subset rows;
        rows.base = sub->rows_.get();
        if (link.childColumn.isEmpty()) {
            rows.index.resize(rows.base->rowCount());
            std::iota(rows.index.begin(), rows.index.end(), 0);
        } else {
            const db::Value key = cell(c, c.row, columnOf(link.parentSource));
            const int col = rows.base->column(columnOf(link.childColumn));
            if (col >= 0 && !key.isNullOrEmpty()) {
                const QString k = key.toString();
                const auto& byKey = keys_->of(*rows.base, col);
                const quint64 h = qHash(k);
                auto at = std::lower_bound(byKey.begin(), byKey.end(), std::pair<quint64, int>(h, -1));
                for (; at != byKey.end() && at->first == h; ++at)
                    if (rows.base->value(at->second, col).toString() == k)
                        rows.index << at->second;
            }
        }
        if (rows.index.isEmpty())
            return;
        y_ += it.y;
        body(*sub, rows, xOff + it.x, nullptr);
    }

    bool sameGroup(const Report& r, const Rows& t, int level, int a, int b) const
    {
        const QString col = columnOf(r.def_.groups[size_t(level)].source);
        Ctx c{&r, &t, 0, 0, 0};
        return cell(c, a, col).toString() == cell(c, b, col).toString();
    }

    int groupEnd(const Report& r, const Rows& t, int level, int from) const
    {
        int j = from + 1;
        auto same = [&](int k) {
            for (int l = 0; l <= level; ++l)
                if (!sameGroup(r, t, l, from, k))
                    return false;
            return true;
        };
        while (j < t.rowCount() && same(j))
            ++j;
        return j;
    }

    // The rows of a report (the main one, or a subreport's for one parent row); the main one's
    // from `resume`'s row on when given.
    void body(const Report& r, const Rows& t, double xOff, const Mark* resume)
    {
        const Definition& d = r.def_;
        const int n = t.rowCount();
        const int levels = int(d.groups.size());
        const bool main = &r == &main_;
        if (!resume)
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
        for (int k = 0; k < runners.size(); ++k)
            running_[runners[k]] = resume && k < resume->running.size() ? resume->running[k] : 0;

        auto adds = [](const Section& s) {
            return std::any_of(s.items.begin(), s.items.end(),
                               [](const Item& it) { return it.kind == ItemKind::Sum || it.kind == ItemKind::Count; });
        };
        const bool pageBandsAdd = adds(main_.def_.pageHeader) || adds(main_.def_.pageFooter);
        QVector<bool> readsEnd(levels);
        for (int l = 0; l < levels; ++l)
            readsEnd[l] = pageBandsAdd || adds(d.groups[size_t(l)].header);

        QVector<int> start(levels);
        if (resume)
            for (int l = 0; l < levels && l < resume->start.size(); ++l)
                start[l] = resume->start[l];
        for (int i = resume ? resume->row : 0; i < n; ++i) {
            if (main && marks_) {
                Mark m;
                m.row = i;
                m.page = page_;
                m.y = y_;
                m.pageHasBody = pageHasBody_;
                for (int l = 0; l < levels; ++l)
                    m.start.push_back(start[l]);
                for (const Item* it : runners)
                    m.running.push_back(running_.value(it));
                m.pageCtx = {pageCtx_.r, pageCtx_.t, pageCtx_.row, pageCtx_.from, pageCtx_.to};
                m.lastCtx = {lastCtx_.r, lastCtx_.t, lastCtx_.row, lastCtx_.from, lastCtx_.to};
                lastMark_ = std::move(m);
            }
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
                if (g.newPageBefore && pageHasBody_ && main) {
                    finishPage();
                    pageCtx_ = Ctx{&r, &t, i, i, i + 1};
                    newPage();
                }
                // A group header stays with the headers under it and the first line.
                double keep = d.details.height;
                for (int k = l + 1; k < levels; ++k)
                    keep += d.groups[size_t(k)].header.height;
                // Only a sum or count reads the group's end, which takes a walk over its rows.
                place(g.header, Ctx{&r, &t, i, i, readsEnd[l] ? groupEnd(r, t, l, i) : i + 1}, xOff, true, keep);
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

// A report's pages: counted once, each laid out again when asked for.
class Layout : public PageSource {
public:
    explicit Layout(std::shared_ptr<const Report> r) : report_(std::move(r))
    {
        count_ = Layouter(*report_, keys_).measure(marks_);
    }
    int pageCount() const override { return count_; }
    void forEach(const std::function<void(int, const Page&)>& each) const override { Layouter(*report_, keys_).all(count_, each); }
    Page page(int index) const override
    {
        return Layouter(*report_, keys_).page(index, count_, marks_.before(index));
    }

private:
    std::shared_ptr<const Report> report_;
    mutable SubreportKeys keys_;            // read on one thread, as the rows are
    Layouter::Marks marks_;
    int count_ = 0;
};

void Report::setQuery(db::Connection& c, const QString& sql, const db::Params& params)
{
    auto rows = std::make_shared<CompactRows>();
    std::vector<db::Value> values;
    c.forEachRow(sql, params, [&](const db::RowView& v) {
        if (rows->rowCount() == 0) {
            QStringList names;
            for (int i = 0; i < v.fieldCount(); ++i)
                names << v.fieldName(i);
            rows->setColumns(names);
            values.resize(size_t(v.fieldCount()));
        }
        for (int i = 0; i < int(values.size()); ++i)
            values[size_t(i)] = v.value(i);
        rows->append(values.data());
    });
    setRows(std::move(rows));
}

Report::Report(const Definition& def) : def_(def)
{
    setData(Table{});
    for (auto it = def_.subreports.cbegin(); it != def_.subreports.cend(); ++it)
        if (it.value().definition)
            subs_.insert(it.key(), std::make_shared<Report>(*it.value().definition));
}

void Report::setData(const db::Recordset& rs)
{
    auto rows = std::make_shared<CompactRows>();
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.fieldName(i);
    rows->setColumns(names);
    // The rows as the set shows them: its filter and its sort.
    db::Recordset c = rs.clone();
    if (!rs.filter().isEmpty())
        c.setFilter(rs.filter());
    if (!rs.sort().isEmpty())
        c.setSort(rs.sort());
    std::vector<db::Value> values(size_t(names.size()));
    if (c.recordCount() > 0)
        for (c.moveFirst(); !c.eof(); c.moveNext()) {
            for (int i = 0; i < int(values.size()); ++i)
                values[size_t(i)] = c.value(i);
            rows->append(values.data());
        }
    setRows(std::move(rows));
}

void Report::setData(Table t)
{
    auto kept = std::make_shared<const Table>(std::move(t));
    table_ = kept.get();
    rows_ = std::move(kept);
}

void Report::setRows(std::shared_ptr<const Rows> rows)
{
    if (!rows) {
        setData(Table{});
        return;
    }
    table_ = dynamic_cast<const Table*>(rows.get());
    rows_ = std::move(rows);
}

Table Report::data() const
{
    return table_ ? *table_ : rows_->table();
}

std::shared_ptr<const Report> Report::snapshot() const
{
    auto copy = std::make_shared<Report>(*this);
    for (auto it = copy->subs_.begin(); it != copy->subs_.end(); ++it)
        if (*it)
            *it = std::const_pointer_cast<Report>((*it)->snapshot());
    return copy;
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
    Document d;
    d.format = def_.page;
    d.title = text(Definition::TitleText);
    d.setSource(std::make_shared<Layout>(snapshot()));
    return d;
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
