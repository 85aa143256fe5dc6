/*
 * Gathers invoice numbers per journal and year into spans and turns these back into the rows of
 * the detail sheet. NumberSpans::add splits a span when a number comes again, and joinAround
 * merges neighbours met equally often, so spans never overlap and stay as few as possible. The
 * order in which invoices are added does not affect the rows.
 */
#include "vat/return/Facturen.h"

namespace vat {

qint64 NumberSpans::add(qint64 n)
{
    // The span before the first one that starts above n is the only one that can hold n.
    auto next = spans_.upper_bound(n);
    if (next != spans_.begin()) {
        auto at = std::prev(next);
        if (n <= at->second.to) {
            // Met before: the number leaves its span for one of its own, met once more.
            const qint64 from = at->first;
            // Copied because the erase below may remove the span. Adding 5 to 1..10 met once
            // leaves 1..4 once, 5 twice and 6..10 once, and returns 1.
            const Span was = at->second;
            if (from < n)
                at->second.to = n - 1;
            else
                spans_.erase(at);
            if (n < was.to)
                spans_.emplace(n + 1, Span{was.to, was.times});
            joinAround(spans_.emplace(n, Span{n, was.times + 1}).first);
            return was.times;
        }
    }
    joinAround(spans_.emplace_hint(next, n, Span{n, 1}));
    return 0;
}

void NumberSpans::joinAround(std::map<qint64, Span>::iterator at)
{
    // The next span is merged first, since merging into the previous one erases `at`.
    auto next = std::next(at);
    if (next != spans_.end() && next->first == at->second.to + 1 && next->second.times == at->second.times) {
        at->second.to = next->second.to;
        spans_.erase(next);
    }
    if (at != spans_.begin()) {
        auto prev = std::prev(at);
        if (prev->second.to + 1 == at->first && prev->second.times == at->second.times) {
            prev->second.to = at->second.to;
            spans_.erase(at);
        }
    }
}

Facturen::Facturen(std::initializer_list<Factuur> list)
{
    for (const Factuur& f : list)
        add(f.dagboek, f.boekjaar, f.factuurnr);
}

Facturen::Facturen(const QVector<Factuur>& list)
{
    for (const Factuur& f : list)
        add(f.dagboek, f.boekjaar, f.factuurnr);
}

void Facturen::add(const QString& dagboek, int boekjaar, qint32 factuurnr)
{
    books_[{dagboek, boekjaar}].add(factuurnr);
    ++count_;
}

QVector<Reeks> Facturen::reeksen() const
{
    QVector<Reeks> out;
    for (const auto& [book, numbers] : books_) {
        bool open = false;
        Reeks r;
        auto meet = [&](qint64 from, qint64 to) {
            // Widened to 64 bits so that the highest 32-bit number plus one does not overflow.
            if (open && from == qint64(r.tot) + 1) {
                r.tot = qint32(to);
                return;
            }
            if (open)
                out << r;
            r = Reeks{book.first, book.second, qint32(from), qint32(to)};
            open = true;
        };
        // Spans 1..4 once, 5 twice and 6..10 once give two rows: the first 5 extends 1..4 to 1..5,
        // the second opens a row that 6..10 extends to 5..10.
        for (const auto& [from, span] : numbers.spans()) {
            if (span.times == 1) {
                meet(from, span.to);
                continue;
            }
            // Each meeting after the first starts a run of its own.
            for (qint64 n = from; n <= span.to; ++n)
                for (qint64 k = 0; k < span.times; ++k)
                    meet(n, n);
        }
        if (open)
            out << r;
    }
    return out;
}

} // namespace vat
