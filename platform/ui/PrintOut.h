#pragma once
// Painting on a printer. When the printer prints to a file (the print dialog's PDF, or a file
// name set on it), the pages are painted as PDF straight into a file without a name (or a
// hidden one where the system makes none) of the folder files::GuardOutput allowed
// (files::NewFile), written through its open handle, and replace the named file whole once
// printed: a link at the name
// never carries the pages into a database, and a printout that is killed leaves nothing.
//
//   ui::PrintOut out(printer);
//   QPainter p;
//   if (!out.begin(p)) ... out.error() (empty: the printer did not start)
//   ... paint ...
//   if (!out.end(p)) ... out.error()
#include <QString>
#include <memory>

class QPainter;
class QPdfWriter;
class QPrinter;

namespace files {
class NewFile;
}

namespace ui {

class PrintOut {
public:
    explicit PrintOut(QPrinter& printer);
    ~PrintOut();                            // the printer keeps the file name it had
    PrintOut(const PrintOut&) = delete;
    PrintOut& operator=(const PrintOut&) = delete;

    bool begin(QPainter& p);
    // The next page: ask it here, not of the printer, which prints to a file through this.
    bool newPage();
    bool end(QPainter& p);
    QString error() const { return error_; }

private:
    QPrinter& printer_;
    QString named_, error_;
    std::unique_ptr<files::NewFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
};

} // namespace ui
