#include "platform/ui/PrintOut.h"

#include "platform/files/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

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
        const files::Place place = files::GuardedPlace(named_, error_);
        if (!error_.isEmpty())
            return false;
        file_ = std::make_unique<files::NewFile>(place);
        if (!file_->isOpen()) {
            error_ = QStringLiteral("Bestand kan niet geschreven worden: %1: %2").arg(QDir::toNativeSeparators(named_), file_->errorString());
            file_.reset();
            return false;
        }
        // The printer opens the file by a name: the one that reaches the file not put in place yet.
        printer_.setOutputFileName(file_->reopenPath());
        printer_.setOutputFormat(QPrinter::PdfFormat);
    }
    return p.begin(&printer_);
}

bool PrintOut::end(QPainter& p)
{
    const bool painted = p.end();
    if (named_.isEmpty() || !file_)
        return painted;
    const QString why = painted ? file_->commit() : QStringLiteral("het afdrukken is mislukt");
    printer_.setOutputFileName(named_);
    file_.reset();
    if (why.isEmpty())
        return true;
    error_ = QStringLiteral("Bestand kan niet geschreven worden: %1: %2").arg(QDir::toNativeSeparators(named_), why);
    return false;
}

} // namespace ui
