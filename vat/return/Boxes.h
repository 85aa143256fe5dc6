#pragma once
// The boxes of one periodic VAT return, known by their code texts, with the revisions the
// dialog gives, the totals XX and YY, box 71 or 72 and the net amounts after the final
// settlement. The grid window edits it; the selections, checks, printouts and the filing
// hand-over read it. Box texts are the general numeric text of the regional format.
#include <QString>
#include <QStringList>
#include <QVector>

namespace vat {

// Index 0..91 of a box, and its code ("00".."91", revisions "AV".."DA" on 4..9).
struct BoxDef {
    int index;
    const char* code;
};
// The 38 boxes in the order of the grid: left column, right column, revisions.
const QVector<BoxDef>& boxDefs();
constexpr int kBoxSlots = 92;             // indexes 0..91

// The final settlement typed in the dialog.
struct Eindafrekening {
    double VI_C = 0;                      // December advance to pay (due)
    double VI_D = 0;                      // quarterly advances paid (to recover)
    double VI_E1 = 0;                     // earlier periods, due
    double VI_E2 = 0;                     // earlier periods, to recover
};

class Aangifte {
public:
    Aangifte();

    // The index of the box whose code is exactly `code` (case and blanks count); -1 when none.
    static int indexOf(const QString& code);
    static QString codeOf(int index);     // "" where there is no box

    QString text(int index) const;
    void setText(int index, const QString& text);
    QString text(const QString& code) const { return text(indexOf(code)); }
    void setText(const QString& code, const QString& t) { setText(indexOf(code), t); }
    bool filled(int index) const { return !text(index).isEmpty(); }
    // cDouble of the text after PointToComma: empty and unreadable are 0.
    double value(int index) const;
    double value(const QString& code) const { return value(indexOf(code)); }

    // Adds `amount`, rounded to `decimals` half to even, to the box of the code; a code no box
    // carries adds nothing (false).
    bool AddRooster(const QString& code, double amount, int decimals);

    // Boxes 61 and 62 take in the revisions AV, CV, DV and BA, CA, DA when any is filled.
    void AddHerzieningen(int decimals);

    // XX, YY, box 71 or 72 and the two net amounts.
    void BerekenTotalen(const Eindafrekening& e);
    QString totaalXX() const { return xx_; }
    QString totaalYY() const { return yy_; }
    double verschuldigd() const { return verschuldigd_; }     // net amount due
    double teVorderen() const { return teVorderen_; }         // net amount to recover

    // Boxes whose text is filled and reads below 0.
    QVector<int> negativeBoxes() const;

    // The two arrays in which a return travels between windows: index i holds the text
    // (code) of box i, "" where there is no box.
    QStringList bedragArray() const;
    static QStringList roosterArray();

private:
    void put(int index, const QString& text);

    // A run adds thousands of lines to a box: the sum is kept as the number its text reads as,
    // and the text is written when asked for.
    mutable QStringList texts_;
    mutable QVector<bool> written_;       // texts_[i] is the text of the box
    mutable QVector<double> values_;
    mutable QVector<bool> known_;         // values_[i] is what the text reads as
    QString xx_, yy_;
    double verschuldigd_ = 0, teVorderen_ = 0;
};

// The general numeric text of a double: regional separator, no grouping, at most 15
// significant digits, no trailing zeros.
QString GetalTekst(double x);
// A box or total as a window shows it: a text that reads as a number with the dossier's
// decimals (2120,30), any other text as it is.
QString ShownBox(const QString& text);

} // namespace vat
