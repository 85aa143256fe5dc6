#pragma once
// The failure box every procedure a user reaches shows when it catches an error, and the one
// table of the error numbers the program raises itself with their Dutch descriptions.
#include "platform/db/Error.h"

#include <QString>
#include <exception>

namespace ui {

namespace errnum {
constexpr int InvalidCall = 5;              // "Ongeldige procedure-aanroep of ongeldig argument"
constexpr int Overflow = 6;                 // "Overloop"
constexpr int SubscriptOutOfRange = 9;      // "Subscript valt buiten het bereik"
constexpr int TypeMismatch = 13;            // "Typen komen niet overeen"
constexpr int FileNotFound = 53;            // "Bestand niet gevonden"
constexpr int FileExists = 58;              // "Bestand bestaat al"
constexpr int PermissionDenied = 70;        // "Toegang geweigerd"
constexpr int PathFileAccess = 75;          // "Fout bij toegang tot pad/bestand"
constexpr int PathNotFound = 76;            // "Pad niet gevonden"
constexpr int InvalidNull = 94;             // "Ongeldig gebruik van Null"
constexpr int PrinterError = 482;           // "Printerfout"
}
// The description of one of the numbers above; "Toepassingsfout" for any other.
QString errorDescription(int number);
// The error with its table description, followed by ": " and `detail` when one is given.
db::Error makeError(int number, const QString& detail = {});

// "number: description", information icon, titled with the procedure's name.
void showError(const QString& procedure, const db::Error& e);
void showError(const QString& procedure, int number, const QString& description);
// The description from the table.
void showError(const QString& procedure, int number);
// Any other exception reaching a procedure, in the first form (number 0 when it has none).
void showError(const QString& procedure, const std::exception& e);

// While one lives, the failure boxes of the server's older layout (ui::isLayoutError) stay
// unshown: the start-up has named that layout once, in words.
class QuietLayoutErrors {
public:
    QuietLayoutErrors();
    ~QuietLayoutErrors();
    QuietLayoutErrors(const QuietLayoutErrors&) = delete;
    QuietLayoutErrors& operator=(const QuietLayoutErrors&) = delete;
};

// "description (number)", critical icon: the form of the code-table and pick forms.
void showErrorCritical(const QString& procedure, int number, const QString& description);
void showErrorCritical(const QString& procedure, const db::Error& e);

} // namespace ui
