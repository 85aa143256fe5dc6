#pragma once
// A line of fixed columns for the text files other programs read: each field has its width,
// alignment and fill; a field that does not fit is refused (Overflow) unless it may be cut.
// Every kind of blank in a field's text is written as an ordinary space (core::PlainBlanks).
#include <QString>

namespace reports {

class FixedRecord {
public:
    enum class Align { Left, Right };
    enum class TooLong { Refuse, Cut };

    FixedRecord& field(const QString& text, int width, Align a = Align::Left, QChar fill = QLatin1Char(' '),
                       TooLong tooLong = TooLong::Refuse, const QString& what = {});
    FixedRecord& raw(const QString& text) { line_ += text; return *this; }
    const QString& text() const { return line_; }

private:
    QString line_;
};

} // namespace reports
