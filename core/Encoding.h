#pragma once
// Text for files other programs read in the Windows code page (exports, logs).
#include <QByteArray>
#include <QString>

namespace core {

// Windows-1252 bytes of `text`; a character the code page lacks becomes '?'.
QByteArray ToWindows1252(const QString& text);
// The text of Windows-1252 bytes; the five bytes the code page leaves unassigned keep their
// Latin-1 control characters.
QString FromWindows1252(const QByteArray& bytes);

} // namespace core
