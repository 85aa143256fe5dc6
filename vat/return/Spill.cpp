/*
 * Keeps one byte sequence in two parts: the first inFile_ bytes of a scratch file, then tail_ in
 * memory. Callers append to the tail and settle() moves it to the file whole or not at all, so
 * reading the file part and then the tail gives the bytes in the order they were appended.
 */
#include "vat/return/Spill.h"

#include "platform/files/FileWrite.h"

#include <algorithm>
#include <limits>

namespace vat {

SpillBuffer::SpillBuffer(qint64 keepBytes) : keep_(keepBytes) {}
SpillBuffer::SpillBuffer(SpillBuffer&&) noexcept = default;
SpillBuffer& SpillBuffer::operator=(SpillBuffer&&) noexcept = default;
SpillBuffer::~SpillBuffer() = default;

void SpillBuffer::clear()
{
    tail_.clear();
    file_.reset();
    inFile_ = 0;
}

qint64 SpillBuffer::size() const { return inFile_ + tail_.size(); }

void SpillBuffer::settle()
{
    if (tail_.size() <= keep_)
        return;
    if (!file_ && !(file_ = files::OpenScratchFile(QStringLiteral("velora-btw-")))) {
        keep_ = std::numeric_limits<qint64>::max();     // no file: the bytes stay in memory
        return;
    }
    // The seek is needed because read() leaves the file position elsewhere. With inFile_ 100 and a
    // tail of 20 bytes, the write starts at 100 and inFile_ becomes 120.
    if (file_->seek(inFile_) && file_->write(tail_) == tail_.size()) {
        inFile_ += tail_.size();
        tail_.clear();
        return;
    }
    // A full folder: the part it took is given back and never read, and the bytes stay in
    // memory from here on.
    file_->resize(inFile_);
    keep_ = std::numeric_limits<qint64>::max();
}

QString SpillBuffer::read(qint64 chunk, const std::function<bool(const QByteArray&)>& take) const
{
    if (inFile_ > 0) {
        if (!file_->seek(0))
            return file_->errorString();
        for (qint64 left = inFile_; left > 0;) {
            const QByteArray got = file_->read(std::min(chunk, left));
            if (got.isEmpty())
                return file_->error() != QFileDevice::NoError ? file_->errorString()
                                                              : QStringLiteral("het tijdelijke bestand is ingekort");
            left -= got.size();
            if (!take(got))
                return QStringLiteral("afgebroken");
        }
    }
    // The tail is cut separately from the file part, so a short chunk can come in mid-sequence as
    // well as at the end. `chunk` must be above 0, or this loop never advances.
    for (qint64 at = 0; at < tail_.size(); at += chunk)
        if (!take(tail_.mid(at, chunk)))
            return QStringLiteral("afgebroken");
    return QString();
}

QString SpillBuffer::writeTo(QIODevice& out) const
{
    // The device's own error text is kept here, because read() only knows that the callback
    // stopped it.
    QString why;
    const QString read = this->read(qint64(1) << 20, [&](const QByteArray& chunk) {
        if (out.write(chunk) == chunk.size())
            return true;
        why = out.errorString();
        return false;
    });
    return why.isEmpty() ? read : why;
}

} // namespace vat
