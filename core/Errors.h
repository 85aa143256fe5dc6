#pragma once
// The failure box and the error table live in platform/ui/Errors.h. This name stays only for
// the accounts window until its calls move to ui::showError.
#include "platform/ui/Errors.h"

namespace core {

inline void ShowErrorBox(const std::exception& e, const QString& title) { ui::showError(title, e); }

} // namespace core
