/*
 * Turns error numbers into Dutch texts, builds db::Error objects from them, and passes failures on
 * to ui::showError.
 */
#include "core/Errors.h"

#include "platform/ui/Errors.h"

namespace core {

QString ErrorDescription(int number)
{
    switch (number) {
    case errnum::InvalidCall: return QStringLiteral("Ongeldige procedure-aanroep of ongeldig argument");
    case errnum::Overflow: return QStringLiteral("Overloop");
    case errnum::TypeMismatch: return QStringLiteral("Typen komen niet overeen");
    case errnum::FileNotFound: return QStringLiteral("Bestand niet gevonden");
    case errnum::PathNotFound: return QStringLiteral("Pad niet gevonden");
    case errnum::InvalidNull: return QStringLiteral("Ongeldig gebruik van Null");
    default: return QStringLiteral("Toepassingsfout");
    }
}

// The detail follows the text after a colon: FileNotFound with "a.mdb" reads "Bestand niet
// gevonden: a.mdb".
db::Error MakeError(int number, const QString& detail)
{
    QString d = ErrorDescription(number);
    if (!detail.isEmpty())
        d += QStringLiteral(": ") + detail;
    return db::Error(number, d);
}

void ShowErrorBox(int number, const QString& description, const QString& title)
{
    ui::showError(title, number, description);
}

void ShowErrorBox(const db::Error& e, const QString& title)
{
    ui::showError(title, e);
}

void ShowErrorBox(const std::exception& e, const QString& title)
{
    // The run-time type decides: a db::Error caught as std::exception keeps its own number, while
    // others get the Generic number and their what() text, read as UTF-8.
    if (auto* de = dynamic_cast<const db::Error*>(&e))
        ShowErrorBox(*de, title);
    else
        ShowErrorBox(db::err::Generic, QString::fromUtf8(e.what()), title);
}

} // namespace core
