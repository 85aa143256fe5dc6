#pragma once
// Text for files other programs read in the Windows code page (exports, logs).
#include <QByteArray>
#include <QString>

namespace core {

// Every kind of blank a pasted text may carry: the ASCII blanks and controls of layout (tab,
// line feed, carriage return...), every Unicode space separator (no-break space U+00A0,
// U+2000-U+200A, U+202F, U+205F, U+3000), the line and paragraph separators, and the
// zero-width space and byte-order mark, which show nothing at all.
bool IsBlank(QChar ch);
// `text` with every blank of IsBlank as one ordinary space each: a name pasted with a no-break
// space or a tab keeps its place in a fixed-width record.
QString PlainBlanks(const QString& text);

// Windows-1252 bytes of `text`; a character the code page lacks becomes '?'.
QByteArray ToWindows1252(const QString& text);
// The text of Windows-1252 bytes; the five bytes the code page leaves unassigned keep their
// Latin-1 control characters.
QString FromWindows1252(const QByteArray& bytes);

} // namespace core
