#pragma once
// The program's own version (what the main window shows and the upgrade compares).
#include <QtGlobal>

namespace core {

constexpr int kVersionMajor = 8;
constexpr int kVersionMinor = 0;
constexpr int kVersionRevision = 0;

// Major, minor and revision digits written one after the other, read as a number
// (8.0.0 gives 800, 1.12.3 gives 1123).
qint32 ProgramVersionNumber();

} // namespace core
