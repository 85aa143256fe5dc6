#pragma once
// The report viewer: shows the pages of a report with zoom and page navigation, prints
// (printer set-up, then the print dialog) and exports a PDF. ReportWindow is a window
// holding one viewer (`CRViewer1`) and the menu "&Afsluiten", the frame of the report windows.
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/ui/Form.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QScrollArea;
class QToolButton;

namespace report {

class PageView;

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setReportSource(std::shared_ptr<Report> r);
    std::shared_ptr<Report> reportSource() const { return report_; }
    // Lays the report out and shows its first page.
    void viewReport();
    void setDocument(const Document& d);
    const Document& document() const { return doc_; }
    void clear();

    void setZoom(int percent);               // 25 to 400; ends the fit to the width
    int zoom() const { return zoom_; }
    // The page's width fills the view, and keeps filling it as the window is resized, until a
    // zoom is chosen.
    void setFitWidth();
    bool fitsWidth() const { return fitWidth_; }
    int pageCount() const { return doc_.pageCount(); }
    int currentPage() const { return page_ + 1; }   // 1-based; 0 when empty
    void showPage(int pageNumber);           // 1-based, clamped
    void showFirstPage() { showPage(1); }
    void showPreviousPage() { showPage(currentPage() - 1); }
    void showNextPage() { showPage(currentPage() + 1); }
    void showLastPage() { showPage(pageCount()); }

    // The print button: the window's handler when one is set (it takes the printing over),
    // else the printer set-up followed by the print dialog, each with its errors ignored.
    void printReport();
    std::function<void()> printHandler;
    // Asks for a file (Save dialog) and writes the pages as PDF; false when cancelled or failed.
    bool exportPdf();

    QToolButton* printButton() const { return btnPrint_; }
    QToolButton* exportButton() const { return btnExport_; }
    QString pageLabelText() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void updateControls();
    int fitWidthZoom() const;

    std::shared_ptr<Report> report_;
    Document doc_;
    int zoom_ = 100;
    bool fitWidth_ = false;
    int page_ = -1;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* lblPage_ = nullptr;
    QComboBox* cboZoom_ = nullptr;
    QToolButton* btnFirst_ = nullptr;
    QToolButton* btnPrev_ = nullptr;
    QToolButton* btnNext_ = nullptr;
    QToolButton* btnLast_ = nullptr;
    QToolButton* btnPrint_ = nullptr;
    QToolButton* btnExport_ = nullptr;
};

class ReportWindow : public ui::Form {
    Q_OBJECT
public:
    explicit ReportWindow(QWidget* parent = nullptr);

    QMenuBar* menuBar = nullptr;
    QAction* MnuAfsluiten = nullptr;
    ReportViewer* CRViewer1 = nullptr;

    // Shows a report in the viewer, its page fitted to the width; it becomes the one the print
    // button prints. A window without a caption of its own takes the report's title.
    void showReport(std::shared_ptr<::report::Report> r);

    std::shared_ptr<::report::Report> Report;  // the report shown last

private:
    bool titleFromReport_ = false;

protected:
    virtual void MnuAfsluiten_Click();
    // Opens filling most of the screen it opens on.
    void fitOpeningSize() override;
    // Printer set-up first, then the print dialog; cancelling the first still leads to the
    // second, and a failure of either is passed over.
    void CRViewer1_PrintButtonClicked();
    // Lets go of the report and empties the viewer (on unload).
    void releaseReport();
    // Builds the report under the wait cursor and shows it; a failure shows its box under
    // `where` and leaves the viewer as it was.
    void showBuilt(const std::function<std::shared_ptr<::report::Report>()>& build,
                   const QString& where = QStringLiteral("Form_Activate"));
};

} // namespace report
