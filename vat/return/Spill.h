#pragma once
// Bytes a run gathers in order: in memory up to a bound, past it in a temporary file that only
// this user may read, as a printout's rows are, so a run over ten million lines takes the
// memory of one over a month. A temporary folder that cannot take them (none, or full) keeps
// them in memory from there on; what the file took of a write it did not take whole is never
// read.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;
class QTemporaryFile;

namespace vat {

class SpillBuffer {
public:
    explicit SpillBuffer(qint64 keepBytes);
    SpillBuffer(SpillBuffer&&) noexcept;
    SpillBuffer& operator=(SpillBuffer&&) noexcept;
    ~SpillBuffer();

    void setKeepBytes(qint64 bytes) { keep_ = bytes; }
    // Appending goes to tail(); settle() after each append moves it on past the bound.
    QByteArray& tail() { return tail_; }
    void settle();
    void clear();
    qint64 size() const;

    // Every byte from the first, once each, in chunks of at most `chunk` bytes (a whole number
    // of the records appended when each was appended whole): "" when all went, else why not.
    QString read(qint64 chunk, const std::function<bool(const QByteArray&)>& take) const;
    // All of it onto `out`: "" when written, else why not.
    QString writeTo(QIODevice& out) const;

private:
    QByteArray tail_;                       // after those in file_
    std::unique_ptr<QTemporaryFile> file_;
    qint64 inFile_ = 0;                     // the bytes of file_ that count: its whole writes
    qint64 keep_;
};

} // namespace vat
