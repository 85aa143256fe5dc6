/*
 * Turns errors into failure boxes and holds the Dutch texts for the numbers the program raises.
 * The overloads funnel into two functions that call msgBox(), one per box style, with db::Error
 * texts passing through userDescription() first. A counter shared by the QuietLayoutErrors objects
 * suppresses layout errors, on the db::Error routes only.
 */
#include "platform/ui/Errors.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorText.h"

namespace ui {

namespace {

// A count, not a flag, so that guards may nest: with two alive, the end of one leaves 1 and the
// boxes stay quiet.
int quietLayout = 0;

bool quiet(const db::Error& e)
{
    return quietLayout > 0 && isLayoutError(e);
}

} // namespace

QuietLayoutErrors::QuietLayoutErrors() { ++quietLayout; }
QuietLayoutErrors::~QuietLayoutErrors() { --quietLayout; }

QString errorDescription(int number)
{
    switch (number) {
    case errnum::InvalidCall: return QStringLiteral("Ongeldige procedure-aanroep of ongeldig argument");
    case errnum::Overflow: return QStringLiteral("Overloop");
    case errnum::SubscriptOutOfRange: return QStringLiteral("Subscript valt buiten het bereik");
    case errnum::TypeMismatch: return QStringLiteral("Typen komen niet overeen");
    case errnum::FileNotFound: return QStringLiteral("Bestand niet gevonden");
    case errnum::FileExists: return QStringLiteral("Bestand bestaat al");
    case errnum::PermissionDenied: return QStringLiteral("Toegang geweigerd");
    case errnum::PathFileAccess: return QStringLiteral("Fout bij toegang tot pad/bestand");
    case errnum::PathNotFound: return QStringLiteral("Pad niet gevonden");
    case errnum::InvalidNull: return QStringLiteral("Ongeldig gebruik van Null");
    case errnum::PrinterError: return QStringLiteral("Printerfout");
    default: return QStringLiteral("Toepassingsfout");
    }
}

db::Error makeError(int number, const QString& detail)
{
    // makeError(53, "a.txt") reads "Bestand niet gevonden: a.txt".
    QString d = errorDescription(number);
    if (!detail.isEmpty())
        d += QStringLiteral(": ") + detail;
    return db::Error(number, d);
}

void showError(const QString& procedure, int number, const QString& description)
{
    msgBox(QStringLiteral("%1: %2").arg(number).arg(description), Buttons::OK, Icon::Information, procedure);
}

void showError(const QString& procedure, int number)
{
    showError(procedure, number, errorDescription(number));
}

void showError(const QString& procedure, const db::Error& e)
{
    if (quiet(e))
        return;
    showError(procedure, e.number(), userDescription(e));
}

void showErrorCritical(const QString& procedure, int number, const QString& description)
{
    msgBox(QStringLiteral("%1 (%2)").arg(description).arg(number), Buttons::OK, Icon::Critical, procedure);
}

void showErrorCritical(const QString& procedure, const db::Error& e)
{
    if (quiet(e))
        return;
    showErrorCritical(procedure, e.number(), userDescription(e));
}

void showError(const QString& procedure, const std::exception& e)
{
    // A caught std::exception may be a db::Error underneath; found by its real type, it keeps its
    // number, its user wording and the quiet rule. The pointer form gives nullptr for other types
    // instead of throwing.
    if (auto* dbe = dynamic_cast<const db::Error*>(&e)) {
        showError(procedure, *dbe);
        return;
    }
    showError(procedure, 0, QString::fromStdString(e.what()));
}

} // namespace ui
