#pragma once
// The rows a report prints: read by row and column, as often and in what order the layout needs.
#include "platform/db/Value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <memory>
#include <vector>

class QFile;

namespace report {

// Rows handed to a report, read by row and column; a report shares them with its laid-out
// pages, which read them again when a page is asked for.
class Rows {
public:
    virtual ~Rows() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual int column(const QString& name) const = 0;          // case-insensitive; -1 when absent
    virtual db::Value value(int row, int column) const = 0;     // empty out of range
    struct Table table() const;                                  // a copy of every value
};

// Rows as a table of values: column names and values.
struct Table : Rows {
    QStringList columns;
    QVector<QVector<db::Value>> rows;
    int column(const QString& name) const override;
    int rowCount() const override { return int(rows.size()); }
    int columnCount() const override { return int(columns.size()); }
    QString columnName(int column) const override { return columns.value(column); }
    db::Value value(int row, int column) const override;
};

// Rows kept compactly, per cell a kind and eight bytes, texts in UTF-8 (kept once for a run of
// equal values down a column, the group columns of a list), in blocks of rows. Once the blocks
// kept hold `keepBytes`, every further block is written to a temporary file that only this
// user may read and that no name reaches (gone with the rows, or with the process), and read
// back a block at a time: a printout of the whole year takes no more memory than one of a
// month. When the file cannot be written the blocks stay in memory. Read on one thread.
class CompactRows final : public Rows {
public:
    static constexpr qint64 kKeepBytes = qint64(2) << 20;
    explicit CompactRows(qint64 keepBytes = kKeepBytes);
    ~CompactRows() override;
    CompactRows(const CompactRows&) = delete;
    CompactRows& operator=(const CompactRows&) = delete;

    void setColumns(const QStringList& names) { names_ = names; width_ = int(names.size()); }
    // One row: a value for each column.
    void append(const db::Value* values);

    int rowCount() const override { return rows_; }
    int columnCount() const override { return width_; }
    QString columnName(int column) const override { return names_.value(column); }
    int column(const QString& name) const override;
    // Throws db::Error when a block written out cannot be read back.
    db::Value value(int row, int column) const override;

    // How many rows wait in the file.
    int rowsInFile() const;

private:
    static constexpr int kBlockRows = 512;
    static constexpr int kCached = 4;       // blocks read back and kept: a group's first and the current
    enum class Kind : quint8 { Empty, Null, Text, Int, Double, Bool, Date, Other };
    static constexpr int kLengthBits = 24;
    static constexpr qint64 kLengthMask = (qint64(1) << kLengthBits) - 1;

    struct Block {
        std::vector<quint8> kinds;
        std::vector<qint64> values;
        QByteArray texts;
        std::vector<db::Value> others;      // date-times and texts too long for a slot
        qint64 at = -1, bytes = 0;          // where it lies in the file; -1 while in memory
        qint64 memory() const;
        QByteArray serialized() const;
        static Block read(const QByteArray& bytes);
    };
    void store(Block& b, int rowInBlock, const db::Value& v, int column);
    void seal(Block& b);
    const Block& block(int index) const;

    QStringList names_;
    int width_ = 0;
    int rows_ = 0;
    qint64 keepBytes_;
    qint64 kept_ = 0;                        // bytes of the sealed blocks in memory
    std::vector<Block> blocks_;              // the last one fills
    std::unique_ptr<QFile> file_;
    bool fileFailed_ = false;
    struct Cached {
        int index = -1;
        quint64 used = 0;
        Block block;
    };
    mutable std::array<Cached, kCached> cache_;
    mutable quint64 clock_ = 0;
};

} // namespace report
