/*
 * Joins the three version constants as decimal text and parses that text back to an integer.
 */
#include "core/Version.h"

#include <QString>

namespace core {

qint32 ProgramVersionNumber()
{
    return (QString::number(kVersionMajor) + QString::number(kVersionMinor)
            + QString::number(kVersionRevision)).toInt();
}

} // namespace core
