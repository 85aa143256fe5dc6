#pragma once
// The common error message of the core routines: the error number, ":" and the
// description, information icon, the routine's name as title.
#include "platform/db/Error.h"

#include <QString>
#include <exception>

namespace core {

// Numbers of the failures the routines raise themselves, with their descriptions.
namespace errnum {
constexpr int InvalidCall = 5;              // "Ongeldige procedure-aanroep of ongeldig argument"
constexpr int Overflow = 6;                 // "Overloop"
constexpr int TypeMismatch = 13;            // "Typen komen niet overeen"
constexpr int FileNotFound = 53;            // "Bestand niet gevonden"
constexpr int PathNotFound = 76;            // "Pad niet gevonden"
constexpr int InvalidNull = 94;             // "Ongeldig gebruik van Null"
}
QString ErrorDescription(int number);
db::Error MakeError(int number, const QString& detail = {});

void ShowErrorBox(int number, const QString& description, const QString& title);
void ShowErrorBox(const db::Error& e, const QString& title);
// Any exception: db::Error keeps its number, others get db::err::Generic.
void ShowErrorBox(const std::exception& e, const QString& title);

} // namespace core
