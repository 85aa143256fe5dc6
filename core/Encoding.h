#pragma once
// Text for files other programs read in the Windows code page (exports, logs).
#include <QByteArray>
#include <QString>

namespace core {

// Windows-1252 bytes of `text`; a character the code page lacks becomes '?'.
QByteArray ToWindows1252(const QString& text);

} // namespace core
