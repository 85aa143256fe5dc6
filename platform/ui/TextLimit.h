#pragma once
// A box of several lines has no maximum length of its own, as a line box has: this keeps one
// to `max` characters as the user types or pastes, so nothing typed is cut off later unseen.
class QPlainTextEdit;

namespace ui {

void limitLength(QPlainTextEdit* box, int max);

} // namespace ui
