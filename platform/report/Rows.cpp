/*
 * Stores the rows of a report and hands their values back by row and column, either from a plain
 * Table or from CompactRows, which moves full blocks to a scratch file. In CompactRows, append
 * packs a row into the last block through store, and seal decides at the block's last row whether
 * it stays in memory. Reading goes through block, which returns a block in memory directly and one
 * in the file by way of a small cache. The columns have to be set before the first append, because
 * the width fixes where each cell lies.
 */
#include "platform/report/Rows.h"

#include "platform/db/Error.h"
#include "platform/files/FileWrite.h"

#include <QDataStream>
#include <algorithm>
#include <bit>
#include <cstring>

namespace report {

db::Value Table::value(int row, int column) const
{
    // The column is checked against the row itself, so a row shorter than the list of columns
    // yields empty values.
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

namespace {

// With duplicate names the first one wins.
int columnIn(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

int Table::column(const QString& name) const
{
    return columnIn(columns, name);
}

Table Rows::table() const
{
    Table t;
    for (int i = 0; i < columnCount(); ++i)
        t.columns << columnName(i);
    t.rows.reserve(rowCount());
    // Row by row, so that rows kept in a file are fetched a block at a time instead of once per
    // column.
    for (int r = 0; r < rowCount(); ++r) {
        QVector<db::Value>& row = t.rows.emplace_back();
        for (int i = 0; i < columnCount(); ++i)
            row << value(r, i);
    }
    return t;
}

CompactRows::CompactRows(qint64 keepBytes) : keepBytes_(keepBytes) {}

CompactRows::~CompactRows() = default;

// Counts capacity, not size, because reserved room takes memory too.
qint64 CompactRows::Block::memory() const
{
    return qint64(kinds.capacity() + values.capacity() * sizeof(qint64) + size_t(texts.capacity())
                  + others.capacity() * sizeof(db::Value));
}

// The layout is: two counts, the kinds, the values, the texts, then the others, each with a tag of
// 1 for a date-time or 0 for text. read() has to follow the same order. One count serves kinds and
// values, which are equally long.
QByteArray CompactRows::Block::serialized() const
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << quint32(kinds.size()) << quint32(others.size());
    s.writeRawData(reinterpret_cast<const char*>(kinds.data()), int(kinds.size()));
    s.writeRawData(reinterpret_cast<const char*>(values.data()), int(values.size() * sizeof(qint64)));
    s << texts;
    for (const db::Value& v : others)
        if (v.type() == db::Value::Type::DateTime)
            s << quint8(1) << v.toDateTime();
        else
            s << quint8(0) << v.toString();
    return out;
}

CompactRows::Block CompactRows::Block::read(const QByteArray& bytes)
{
    Block b;
    QDataStream s(bytes);
    quint32 cells = 0, others = 0;
    s >> cells >> others;
    b.kinds.resize(cells);
    b.values.resize(cells);
    s.readRawData(reinterpret_cast<char*>(b.kinds.data()), int(cells));
    s.readRawData(reinterpret_cast<char*>(b.values.data()), int(cells * sizeof(qint64)));
    s >> b.texts;
    b.others.reserve(others);
    for (quint32 i = 0; i < others; ++i) {
        quint8 kind = 0;
        s >> kind;
        if (kind == 1) {
            QDateTime d;
            s >> d;
            b.others.emplace_back(d);
        } else {
            QString t;
            s >> t;
            b.others.emplace_back(t);
        }
    }
    // A QDataStream keeps its first error, so one check at the end covers the extractions above.
    if (s.status() != QDataStream::Ok)
        throw db::Error(db::err::Generic, QStringLiteral("De tijdelijke gegevens van het rapport zijn niet leesbaar"));
    return b;
}

db::Value CompactRows::value(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= width_)
        return {};
    const Block& b = block(row / kBlockRows);
    // Cells lie row after row. With 5 columns, row 1000 and column 2 are in block 1, row 488 of
    // it, at 488 * 5 + 2 = 2442.
    const size_t at = size_t(row % kBlockRows) * size_t(width_) + size_t(column);
    const qint64 s = b.values[at];
    switch (Kind(b.kinds[at])) {
    case Kind::Empty: return {};
    case Kind::Null: return db::Value::null();
    // A text slot holds the offset above the low 24 bits and the length in bytes within them.
    // fromUtf8 copies, so the result outlives the cached block.
    case Kind::Text: return QString::fromUtf8(b.texts.constData() + (s >> kLengthBits), s & kLengthMask);
    case Kind::Int: return s;
    case Kind::Double: return std::bit_cast<double>(s);
    case Kind::Bool: return s != 0;
    case Kind::Date: return QDate::fromJulianDay(s);
    case Kind::Other: return b.others[size_t(s)];
    }
    return {};
}

// The reference may point into the cache, so it holds only until a later call reuses that slot.
const CompactRows::Block& CompactRows::block(int index) const
{
    const Block& b = blocks_[size_t(index)];
    if (b.at < 0)
        return b;
    Cached* slot = &cache_[0];
    for (Cached& c : cache_) {
        if (c.index == index) {
            c.used = ++clock_;
            return c.block;
        }
        // Finds the slot unused the longest. Slots never filled have 0 and go first; with 7, 4, 9
        // and 5 the second one is replaced.
        if (c.used < slot->used)
            slot = &c;
    }
    QByteArray bytes(b.bytes, Qt::Uninitialized);
    if (!file_->seek(b.at) || file_->read(bytes.data(), b.bytes) != b.bytes)
        throw db::Error(db::err::Generic, QStringLiteral("De tijdelijke gegevens van het rapport zijn niet leesbaar: %1")
                                              .arg(file_->errorString()));
    // The slot is changed only after the block has been read whole, so a failure leaves the cache
    // consistent.
    slot->block = Block::read(bytes);
    slot->index = index;
    slot->used = ++clock_;
    return slot->block;
}

int CompactRows::rowsInFile() const
{
    int n = 0;
    // Only full blocks are sealed, so each one in the file counts for 512 rows.
    for (const Block& b : blocks_)
        if (b.at >= 0)
            n += kBlockRows;
    return n;
}

int CompactRows::column(const QString& name) const
{
    return columnIn(names_, name);
}

void CompactRows::append(const db::Value* values)
{
    const int inBlock = rows_ % kBlockRows;
    // Rows 0, 512, 1024 and so on open a new block, with room reserved for all its cells.
    if (inBlock == 0) {
        Block& b = blocks_.emplace_back();
        b.kinds.reserve(size_t(kBlockRows) * size_t(width_));
        b.values.reserve(size_t(kBlockRows) * size_t(width_));
    }
    Block& b = blocks_.back();
    for (int i = 0; i < width_; ++i)
        store(b, inBlock, values[i], i);
    ++rows_;
    if (inBlock == kBlockRows - 1)
        seal(b);
}

// A full block stays while the kept ones are small; after that it goes to the file.
void CompactRows::seal(Block& b)
{
    b.texts.squeeze();
    const qint64 size = b.memory();
    // The test is made per block: with 1.9 of 2 MiB kept, a block of 200 KiB goes to the file, yet
    // a later one of 50 KiB still stays. After one failure the file is not tried again.
    if (kept_ + size <= keepBytes_ || fileFailed_) {
        kept_ += size;
        return;
    }
    if (!file_ && !(file_ = files::OpenScratchFile(QStringLiteral("velora-rapport-")))) {
        fileFailed_ = true;
        kept_ += size;
        return;
    }
    const QByteArray bytes = b.serialized();
    // Reading back moves the file position, so each write first seeks the end. The flush brings a
    // write error out here, while the block is still in memory.
    const qint64 at = file_->size();
    if (!file_->seek(at) || file_->write(bytes) != bytes.size() || !file_->flush()) {
        // A full disk: the rows stay in memory rather than being lost, and the part of them the
        // file took goes.
        file_->resize(at);
        fileFailed_ = true;
        kept_ += size;
        return;
    }
    // Frees the cells; the offset set next marks the block as lying in the file.
    b = Block{};
    b.at = at;
    b.bytes = bytes.size();
}

void CompactRows::store(Block& b, int rowInBlock, const db::Value& v, int column)
{
    Kind k = Kind::Other;
    qint64 s = 0;
    switch (v.type()) {
    case db::Value::Type::Empty: k = Kind::Empty; break;
    case db::Value::Type::Null: k = Kind::Null; break;
    case db::Value::Type::Int: k = Kind::Int; s = v.toLong(); break;
    case db::Value::Type::Double: k = Kind::Double; s = std::bit_cast<qint64>(v.toDouble()); break;
    case db::Value::Type::Bool: k = Kind::Bool; s = v.toBool(); break;
    case db::Value::Type::Date: k = Kind::Date; s = v.toDate().toJulianDay(); break;
    case db::Value::Type::Text: {
        const QByteArray u = v.textIf()->toUtf8();
        // The length has to fit in 24 bits, so a text of more than 16777215 bytes goes to the
        // others.
        if (u.size() <= kLengthMask) {
            k = Kind::Text;
            // The same text as the row above keeps the bytes it has.
            if (rowInBlock > 0) {
                const size_t above = size_t(rowInBlock - 1) * size_t(width_) + size_t(column);
                const qint64 a = b.values[above];
                if (Kind(b.kinds[above]) == Kind::Text && (a & kLengthMask) == u.size()
                    && std::memcmp(b.texts.constData() + (a >> kLengthBits), u.constData(), size_t(u.size())) == 0) {
                    s = a;
                    break;
                }
            }
            s = (qint64(b.texts.size()) << kLengthBits) | qint64(u.size());
            b.texts += u;
            break;
        }
        [[fallthrough]];
    }
    default:
        k = Kind::Other;
        // The slot is the index the value is about to get, so it is taken before the push.
        s = qint64(b.others.size());
        b.others.push_back(v);
        break;
    }
    // Kinds and values grow together, one entry per cell; the position computed in value() depends
    // on it.
    b.kinds.push_back(quint8(k));
    b.values.push_back(s);
}

} // namespace report
