#pragma once
// The failure box every procedure a user reaches shows when it catches an error.
#include "platform/db/Error.h"

#include <QString>

namespace ui {

// "number: description", information icon, titled with the procedure's name.
void showError(const QString& procedure, const db::Error& e);
void showError(const QString& procedure, int number, const QString& description);
// "description (number)", critical icon: the form of the code-table and pick forms.
void showErrorCritical(const QString& procedure, int number, const QString& description);
void showErrorCritical(const QString& procedure, const db::Error& e);

// Any other exception reaching a procedure, in the first form (number 0 when it has none).
void showError(const QString& procedure, const std::exception& e);

} // namespace ui
