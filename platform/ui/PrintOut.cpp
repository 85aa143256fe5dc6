/*
 * Paints a document's pages either on the printer itself or, when the printer carried an output
 * file name at construction, through a PDF writer into a files::NewFile. begin() picks the route,
 * newPage() follows it by whether writer_ exists, and end() closes the painter before it commits
 * the file. What goes wrong with the file is kept as text in error_.
 */
#include "platform/ui/PrintOut.h"

#include "platform/files/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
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
        // The pages go through the open file itself, as the printer would lay them out: no name
        // is handed on that a folder swapped since could take elsewhere.
        writer_ = std::make_unique<QPdfWriter>(&file_->device());
        // QPdfWriter has a resolution of its own, so the printer's is taken over before painting
        // starts; coordinates worked out for the printer then fit the PDF page.
        writer_->setResolution(printer_.resolution());
        QPageLayout layout = printer_.pageLayout();
        if (printer_.fullPage())
            layout.setMode(QPageLayout::FullPageMode);
        writer_->setPageLayout(layout);
        writer_->setTitle(printer_.docName());
        writer_->setCreator(printer_.creator());
        return p.begin(writer_.get());
    }
    return p.begin(&printer_);
}

bool PrintOut::newPage()
{
    return writer_ ? writer_->newPage() : printer_.newPage();
}

bool PrintOut::end(QPainter& p)
{
    const bool painted = p.end();
    if (named_.isEmpty() || !file_)
        return painted;
    // The writer goes first: it writes to the device that file_ owns.
    writer_.reset();
    // A painter that failed to end leaves the file uncommitted.
    const QString why = painted ? file_->commit() : QStringLiteral("het afdrukken is mislukt");
    printer_.setOutputFileName(named_);
    file_.reset();
    if (why.isEmpty())
        return true;
    error_ = QStringLiteral("Bestand kan niet geschreven worden: %1: %2").arg(QDir::toNativeSeparators(named_), why);
    return false;
}

} // namespace ui
