#include "vat/return/Spill.h"

#include "platform/files/FileWrite.h"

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
}

qint64 SpillBuffer::size() const { return (file_ ? file_->size() : 0) + tail_.size(); }

void SpillBuffer::settle()
{
    if (tail_.size() <= keep_)
        return;
    if (!file_ && !(file_ = files::OpenScratchFile(QStringLiteral("velora-btw-")))) {
        keep_ = std::numeric_limits<qint64>::max();     // no file: the bytes stay in memory
        return;
    }
    if (file_->write(tail_) != tail_.size()) {
        // A full disk: what is not written stays in memory.
        keep_ = std::numeric_limits<qint64>::max();
        return;
    }
    tail_.clear();
}

QString SpillBuffer::read(qint64 chunk, const std::function<bool(const QByteArray&)>& take) const
{
    if (file_) {
        if (!file_->flush() || !file_->seek(0))
            return file_->errorString();
        QByteArray got;
        while (!(got = file_->read(chunk)).isEmpty())
            if (!take(got))
                return QStringLiteral("afgebroken");
        if (!file_->seek(file_->size()))
            return file_->errorString();
    }
    for (qint64 at = 0; at < tail_.size(); at += chunk)
        if (!take(tail_.mid(at, chunk)))
            return QStringLiteral("afgebroken");
    return QString();
}

QString SpillBuffer::writeTo(QIODevice& out) const
{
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
