#include "platform/ui/PrintOut.h"

#include "platform/files/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

namespace ui {

PrintOut::PrintOut(QPrinter& printer) : printer_(printer), named_(printer.outputFileName()) {}

PrintOut::~PrintOut()
{
    if (!named_.isEmpty())
        printer_.setOutputFileName(named_);
}

bool PrintOut::begin(QPainter& p)
{
    if (!named_.isEmpty()) {
        target_ = files::GuardedTarget(named_, error_);
        if (!error_.isEmpty())
            return false;
        aside_ = std::make_unique<QTemporaryDir>();
        if (!aside_->isValid()) {
            error_ = QStringLiteral("Bestand kan niet geschreven worden: %1").arg(QDir::toNativeSeparators(named_));
            return false;
        }
        // The same suffix, so that the printer keeps the output format the name gave it.
        const QString suffix = QFileInfo(named_).suffix();
        printer_.setOutputFileName(aside_->filePath(suffix.isEmpty() ? QStringLiteral("afdruk") : QStringLiteral("afdruk.") + suffix));
    }
    return p.begin(&printer_);
}

bool PrintOut::end(QPainter& p)
{
    const bool painted = p.end();
    if (named_.isEmpty() || !aside_)
        return painted;
    QString why = QStringLiteral("het afdrukken is mislukt");
    {
        QFile printed(printer_.outputFileName());
        if (painted && printed.open(QIODevice::ReadOnly))
            why = files::WriteFile(target_, printed.readAll());
    }
    printer_.setOutputFileName(named_);
    aside_.reset();
    if (why.isEmpty())
        return true;
    error_ = QStringLiteral("Bestand kan niet geschreven worden: %1: %2").arg(QDir::toNativeSeparators(named_), why);
    return false;
}

} // namespace ui
