#pragma once
// Masked boxes (a QLineEdit with an input mask: dates, VAT and bank numbers). Qt puts the
// cursor where a click falls, which past what was typed is among the mask's blanks, and drops
// what is typed there. A click into an empty mask starts at its first position, a click past
// what was typed right after it.
#include <QString>
#include <functional>

class QLineEdit;

namespace ui {

// The box carries `mask` only while it has the focus, so that out of it the box shows any text
// as it is; its text stays across both changes. With `fits`, a text it refuses is left without
// the mask.
void maskWhileFocused(QLineEdit* box, const QString& mask, std::function<bool(const QString&)> fits = {});

// Once per program (every form's constructor calls it): watches the clicks of every box that
// carries a mask when clicked, so that a mask set on entering the box is covered too.
void installMaskedBoxes();
// The position just after the last character typed into a masked box (0 when none; for a box
// without a mask its text's length).
int maskTypedEnd(const QLineEdit* box);
// True when the box has a mask and nothing typed in it (only the mask's own characters).
bool maskIsEmpty(const QLineEdit* box);

} // namespace ui
