#pragma once
// The invoices a run includes, kept as spans of numbers rather than a row each: numbers run on
// within a journal and year, so a quarter of a hundred thousand invoices takes a few spans, and
// the detail sheet's runs of numbers follow from them.
#include <QString>
#include <QVector>
#include <initializer_list>
#include <map>
#include <utility>

namespace vat {

// One included document, as the detail sheet lists it.
struct Factuur {
    QString dagboek;
    int boekjaar = 0;
    qint32 factuurnr = 0;
};

struct Reeks {
    QString dagboek;
    int boekjaar = 0;
    qint32 van = 0;
    qint32 tot = 0;
    bool operator==(const Reeks&) const = default;
};

// A multiset of numbers as spans of consecutive numbers met equally often.
class NumberSpans {
public:
    // How often `n` was met before this one.
    qint64 add(qint64 n);

    struct Span {
        qint64 to;
        qint64 times;
    };
    // From the lowest number: first number of the span -> its last and how often each was met.
    const std::map<qint64, Span>& spans() const { return spans_; }

private:
    void joinAround(std::map<qint64, Span>::iterator at);
    std::map<qint64, Span> spans_;
};

class Facturen {
public:
    Facturen() = default;
    Facturen(std::initializer_list<Factuur> list);
    explicit Facturen(const QVector<Factuur>& list);

    void add(const QString& dagboek, int boekjaar, qint32 factuurnr);
    qint64 size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    void clear() { *this = Facturen(); }

    // Sorted on journal, year and number; each run of consecutive numbers within one journal
    // and year is one row (a number met twice ends its run).
    QVector<Reeks> reeksen() const;

private:
    std::map<std::pair<QString, int>, NumberSpans> books_;
    qint64 count_ = 0;
};

inline QVector<Reeks> Reeksen(const Facturen& f) { return f.reeksen(); }
inline QVector<Reeks> Reeksen(const QVector<Factuur>& f) { return Facturen(f).reeksen(); }

} // namespace vat
