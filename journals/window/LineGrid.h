#pragma once
// The line grid of a journal window: the counter-booking lines of the current document, edited
// in place. The grid holds no lines itself; it shows and edits the window's own lines through a
// LineTable, and each column says what a committed text or an F6 in its cell does.
//
//   grid->setLines(&lines_, {
//       {.field = "Rekeningnr", .width = 73, .commit = [](int line, const QString& t, bool adding) {...},
//                                            .pick = [](int line, const QString& t, bool adding) {...},
//                                            .next = "BTWcode"},
//       {.field = "Omschrijving", .editable = false}, ...});
//   connect(grid, &journalwin::LineGrid::linesChanged, this, [this] { RefreshTotaal(); });
//
// Editing rules, the same in every journal window:
// - A row below the last line adds a line: the commit of a text there appends an empty line
//   first (`adding` true); a refused commit on a line still empty removes it again.
// - Tab or Enter commits a changed text and moves on (to the column's `next`, else the next
//   editable column, else the next line's first); an unchanged text commits nothing, so passing
//   through a cell looks nothing up. A refused commit keeps the editor open with the text typed;
//   leaving it by a click keeps it open too, so typed input is never dropped.
// - Tab past the last cell of the last row (Shift+Tab before the first cell of the first) goes on
//   to the window's next (previous) control, so the buttons are reached by Tab.
// - F6 runs the column's picker with the cell's text; when it chose, the cursor moves on.
// - Delete with a whole line selected (its row header) removes that line.
// - Esc drops the text of the open editor.
// Keys other than these reach the window first (ui::onKey on the form), so F2 runs once.
#include <QMap>
#include <QString>
#include <QTableView>
#include <QVector>
#include <functional>

class QLineEdit;

namespace journalwin {

// The lines a grid edits, by line number and field name.
class LineTable {
public:
    virtual ~LineTable() = default;
    virtual int lineCount() const = 0;
    virtual QString cellText(int line, const QString& field) const = 0;
    virtual void appendLine() = 0;
    virtual void removeLine(int line) = 0;
    // Nothing entered on the line (a refused first commit takes such a line away again).
    virtual bool lineEmpty(int line) const = 0;
};

// A LineTable over a vector of the window's line structs, with one text per shown field.
template <class Line>
class VectorLines : public LineTable {
public:
    using Text = std::function<QString(const Line&)>;
    using Empty = std::function<bool(const Line&)>;
    VectorLines(QVector<Line>* lines, QMap<QString, Text> texts, Empty empty)
        : lines_(lines), texts_(std::move(texts)), empty_(std::move(empty)) {}
    void setVector(QVector<Line>* lines) { lines_ = lines; }
    int lineCount() const override { return lines_ ? int(lines_->size()) : 0; }
    QString cellText(int line, const QString& field) const override
    {
        const auto t = texts_.value(field);
        return t && line >= 0 && line < lineCount() ? t((*lines_)[line]) : QString();
    }
    void appendLine() override { lines_->append(Line{}); }
    void removeLine(int line) override
    {
        if (line >= 0 && line < lineCount())
            lines_->remove(line);
    }
    bool lineEmpty(int line) const override { return empty_((*lines_)[line]); }

private:
    QVector<Line>* lines_;
    QMap<QString, Text> texts_;
    Empty empty_;
};

struct LineColumn {
    QString field;
    QString caption;                        // the field name when empty
    int width = 0;                          // pixels; 0: the view's default
    bool editable = true;                   // false: shown only, the cursor passes over it
    bool hidden = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // A changed text committed: false refuses (its message shown), the cursor stays.
    std::function<bool(int line, const QString& text, bool adding)> commit;
    // F6 in the cell: true when the picker chose and filled the line.
    std::function<bool(int line, const QString& text, bool adding)> pick;
    QString next;                           // the column the cursor goes to after a commit
};

class LineGridModel;

class LineGrid : public QTableView {
    Q_OBJECT
public:
    explicit LineGrid(QWidget* parent = nullptr);
    ~LineGrid() override;

    void setLines(LineTable* table, const QVector<LineColumn>& columns);
    // Shows the lines again after they changed outside the grid (F2, a recall, another document).
    void reload();
    // No row to add lines (a window in recall mode, a document that cannot change).
    void setAddRow(bool on);
    // The entry test when the grid takes the focus; false: the test moved the focus elsewhere.
    void setEntryCheck(std::function<bool()> check) { entryCheck_ = std::move(check); }

    int currentLine() const;                // -1: none
    QString currentField() const;
    int columnOf(const QString& field) const;
    void setCurrentCell(int line, const QString& field);
    // Opens the editor on a cell (typing starts it too); the open editor, nullptr when none.
    QLineEdit* editCell(int line, const QString& field);
    QLineEdit* openEditor() const { return editor_; }
    // Commits the open editor as Tab would (without moving on); true when nothing refused.
    bool commitEditor();
    // The text typed in the open editor is not committed yet.
    bool editPending() const;

    // Tab, Enter, F6, Delete and Esc as the user presses them in the grid or its editor (tests).
    bool pressKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);

signals:
    void linesChanged();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    friend class LineGridDelegate;
    bool handleKey(int key, Qt::KeyboardModifiers mods, bool inEditor);
    bool commitAt(int row, int column, const QString& text);
    void moveOn(int row, int column);
    // `keepFocus`: the grid takes the focus back from the closed editor (not when it went elsewhere).
    void closeEditorQuietly(bool keepFocus = true);
    void editorOpened(QLineEdit* e, const QModelIndex& index);

    LineTable* table_ = nullptr;
    QVector<LineColumn> columns_;
    LineGridModel* model_ = nullptr;
    QLineEdit* editor_ = nullptr;
    QPersistentModelIndex editorIndex_;
    QString editorStart_;
    std::function<bool()> entryCheck_;
    bool inEntryCheck_ = false;
};

} // namespace journalwin
