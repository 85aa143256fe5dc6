#pragma once
// Per-user settings of the program: application "Velora", one group per section
// ("Database" for most). An INI file in the user's configuration folder, or in the
// folder a test points it at.
#include <QString>
#include <QVariant>

namespace settings {

QString getSetting(const QString& section, const QString& key, const QString& defaultValue = {});
void saveSetting(const QString& section, const QString& key, const QString& value);
bool hasSetting(const QString& section, const QString& key);
void deleteSetting(const QString& section, const QString& key);

// Points the store at a private folder (tests); an empty path restores the user's folder.
void setStoreFolder(const QString& folder);
QString storeFile();

} // namespace settings
