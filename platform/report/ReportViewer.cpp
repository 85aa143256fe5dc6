/*
 * Shows a laid-out report one page at a time and lets the user zoom, print it or save it as a PDF.
 * ReportViewer owns the document, the zero-based page and the zoom, and whatever changes one of
 * these ends in updateControls, which sets the buttons and hands the state to PageView for
 * painting. ReportWindow puts one viewer in a form and takes over its print button. A report
 * enters through showBuilt or showReport, is rendered by viewReport, and is fitted to the width
 * only after that, because the fit reads the new document's page format.
 */
#include "platform/report/ReportViewer.h"

#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QApplication>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

// The paper itself, inside the scroll area. It borrows the viewer's document by pointer, so after
// that document is replaced, set() has to run again to give the widget its new size and a repaint.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) { setAutoFillBackground(false); }

    void set(const Document* d, int page, int zoom)
    {
        doc_ = d;
        page_ = page;
        zoom_ = zoom;
        const double ppm = pxPerMm();
        // The fixed size is what the scroll area scrolls over. A page 210 mm wide at 100 % on a 96
        // dpi screen is 793 pixels plus two borders of 12, so 817. Without a page a small dummy
        // size stays.
        const QSize s = doc_ && page_ >= 0 ? QSize(int(doc_->format.width() * ppm) + 2 * kBorder,
                                                   int(doc_->format.height() * ppm) + 2 * kBorder)
                                           : QSize(10, 10);
        setFixedSize(s);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The whole widget is filled here, border included, since the constructor turned the
        // automatic background off.
        p.fillRect(rect(), palette().color(QPalette::Dark));
        // set() checks the page only against zero, so the upper bound is checked here before the
        // document is asked for a page.
        if (!doc_ || page_ < 0 || page_ >= doc_->pageCount())
            return;
        const double ppm = pxPerMm();
        const QRectF paper(kBorder, kBorder, doc_->format.width() * ppm, doc_->format.height() * ppm);
        p.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 60));
        p.fillRect(paper, Qt::white);
        // From here on (0, 0) is the corner of the paper, for the document's painting as well as
        // for the error text below.
        p.translate(paper.topLeft());
        // A page is laid out here, from rows that may have to be read back from their file.
        try {
            doc_->paint(p, page_, ppm);
        } catch (const db::Error& e) {
            // Exceptions may not leave a Qt event handler, so the failure is written on the paper
            // instead, 20 pixels in from its edges.
            p.setPen(Qt::black);
            p.drawText(QRectF(QPointF(0, 0), paper.size()).adjusted(20, 20, -20, -20), Qt::TextWordWrap, e.description());
        }
    }

private:
    static constexpr int kBorder = 12;
    // Pixels per millimetre at the current zoom: at 96 dpi, 100 % gives about 3.78 and 150 % about
    // 5.67.
    double pxPerMm() const { return zoom_ / 100.0 * logicalDpiX() / 25.4; }

    const Document* doc_ = nullptr;
    int page_ = -1;
    int zoom_ = 100;
};

namespace {
QToolButton* tool(QWidget* parent, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    // On the Tab path, Space pressing it, as a push button is.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}
} // namespace

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    btnFirst_ = tool(this, QStringLiteral("|<"), QStringLiteral("Eerste pagina"));
    btnPrev_ = tool(this, QStringLiteral("<"), QStringLiteral("Vorige pagina"));
    lblPage_ = new QLabel(this);
    btnNext_ = tool(this, QStringLiteral(">"), QStringLiteral("Volgende pagina"));
    btnLast_ = tool(this, QStringLiteral(">|"), QStringLiteral("Laatste pagina"));
    cboZoom_ = new QComboBox(this);
    // The item data is the zoom in percent; 0 stands for fitting the width, both in the handler
    // below and in updateControls.
    cboZoom_->addItem(QStringLiteral("Paginabreedte"), 0);
    for (int z : {50, 75, 100, 125, 150, 200})
        cboZoom_->addItem(QStringLiteral("%1 %").arg(z), z);
    // "&Afsluiten" of the report window holds A.
    btnPrint_ = tool(this, QStringLiteral("Af&drukken"), QStringLiteral("Afdrukken"));
    btnExport_ = tool(this, QStringLiteral("&PDF"), QStringLiteral("Exporteren naar PDF"));
    for (QWidget* w : std::initializer_list<QWidget*>{btnFirst_, btnPrev_, lblPage_, btnNext_, btnLast_})
        bar->addWidget(w);
    bar->addSpacing(16);
    auto* zoomLabel = new QLabel(QStringLiteral("&Zoom:"), this);
    zoomLabel->setBuddy(cboZoom_);
    bar->addWidget(zoomLabel);
    bar->addWidget(cboZoom_);
    bar->addStretch(1);
    bar->addWidget(btnPrint_);
    bar->addWidget(btnExport_);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    // The scroll area is not told to resize its widget, so the size PageView fixes for itself
    // stands and scroll bars appear when it exceeds the view.
    scroll_->setWidget(view_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(btnFirst_, &QToolButton::clicked, this, [this] { showFirstPage(); });
    connect(btnPrev_, &QToolButton::clicked, this, [this] { showPreviousPage(); });
    connect(btnNext_, &QToolButton::clicked, this, [this] { showNextPage(); });
    connect(btnLast_, &QToolButton::clicked, this, [this] { showLastPage(); });
    connect(btnPrint_, &QToolButton::clicked, this, [this] { printReport(); });
    connect(btnExport_, &QToolButton::clicked, this, [this] { exportPdf(); });
    // The desktop's own keys for printing and for saving under another name, wherever the focus
    // sits in the viewer; the page keys as a reader of documents knows them.
    // A desktop without a key of its own for these gets the common ones.
    auto desktops = [](QKeySequence::StandardKey k, QKeyCombination otherwise) {
        const QKeySequence s(k);
        return s.isEmpty() ? QKeySequence(otherwise) : s;
    };
    const std::pair<QKeySequence, QToolButton*> keys[] = {
        {desktops(QKeySequence::Print, Qt::CTRL | Qt::Key_P), btnPrint_},
        {desktops(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S), btnExport_},
        {QKeySequence(Qt::CTRL | Qt::Key_Home), btnFirst_}, {QKeySequence(Qt::CTRL | Qt::Key_PageUp), btnPrev_},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), btnNext_}, {QKeySequence(Qt::CTRL | Qt::Key_End), btnLast_}};
    for (const auto& [key, button] : keys) {
        button->setToolTip(QStringLiteral("%1 (%2)").arg(button->toolTip(), key.toString(QKeySequence::NativeText)));
        // The shortcut works only while the focus is in this viewer or one of its children, so the
        // same keys remain free elsewhere in the window.
        auto* s = new QShortcut(key, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        // Going through click() gives a key the same path as the mouse. The lambda copies the
        // button pointer because the key table is gone once the constructor returns.
        connect(s, &QShortcut::activated, button, [b = button] {
            if (b->isEnabled())
                b->click();
        });
    }
    // activated fires only on a choice by the user. updateControls also sets the current index,
    // and with currentIndexChanged that would call back into the zoom setters.
    connect(cboZoom_, &QComboBox::activated, this, [this](int i) {
        const int z = cboZoom_->itemData(i).toInt();
        if (z == 0)
            setFitWidth();
        else
            setZoom(z);
    });
    // Has to come last: it touches every control and the page view. With the document still empty
    // it disables the page, print and export buttons.
    updateControls();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReportSource(std::shared_ptr<Report> r)
{
    report_ = std::move(r);
}

// Renders anew on each call and returns to the first page; the zoom is kept. Without a report the
// viewer is emptied.
void ReportViewer::viewReport()
{
    if (report_)
        setDocument(report_->render());
    else
        clear();
}

void ReportViewer::setDocument(const Document& d)
{
    doc_ = d;
    // Page -1 means that there is nothing to show, which makes currentPage() 0.
    page_ = doc_.pageCount() > 0 ? 0 : -1;
    updateControls();
}

void ReportViewer::clear()
{
    doc_ = Document{};
    page_ = -1;
    updateControls();
}

void ReportViewer::setZoom(int percent)
{
    fitWidth_ = false;
    // A percentage outside the range is pulled to its edge: 10 becomes 25 and 1000 becomes 400.
    zoom_ = std::clamp(percent, 25, 400);
    updateControls();
}

void ReportViewer::setFitWidth()
{
    fitWidth_ = true;
    zoom_ = fitWidthZoom();
    updateControls();
}

// Gives the percentage at which the page's width fills the view, without storing it. An empty
// viewer measures with a default page format.
int ReportViewer::fitWidthZoom() const
{
    const PageFormat f = doc_.pageCount() ? doc_.format : PageFormat{};
    // The view's width less the page's border and room for the vertical scroll bar.
    const int room = scroll_->width() - 2 * scroll_->frameWidth() - scroll_->verticalScrollBar()->sizeHint().width()
        - 2 * 12 - 4;
    const double pageAt100 = f.width() * logicalDpiX() / 25.4;
    // A view too narrow to hold anything, as before its first layout, keeps the zoom it has.
    if (room <= 0 || pageAt100 <= 0)
        return zoom_;
    // Rounded down so that the page never comes out wider than the room: 1000 pixels for a page of
    // 793.7 gives 125, not 126.
    return std::clamp(int(100.0 * room / pageAt100), 25, 400);
}

void ReportViewer::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (fitWidth_) {
        const int z = fitWidthZoom();
        // A resize that leaves the percentage alone, such as one in height only, needs no new page
        // size or repaint.
        if (z != zoom_) {
            zoom_ = z;
            updateControls();
        }
    }
}

void ReportViewer::showPage(int pageNumber)
{
    if (doc_.pageCount() == 0)
        return;
    // The clamp lets the navigation methods ask blindly: the previous page of page 1 asks for 0
    // and gets 1, and the next page of the last one stays there.
    page_ = std::clamp(pageNumber, 1, doc_.pageCount()) - 1;
    updateControls();
}

QString ReportViewer::pageLabelText() const
{
    return doc_.pageCount() ? QStringLiteral("Pagina %1 van %2").arg(page_ + 1).arg(doc_.pageCount()) : QString();
}

// The one place where the controls and the page view are brought in line with document, page and
// zoom. It has to run after each change of these, since PageView keeps its own copies of page and
// zoom.
void ReportViewer::updateControls()
{
    lblPage_->setText(pageLabelText());
    const bool any = doc_.pageCount() > 0;
    btnFirst_->setEnabled(any && page_ > 0);
    btnPrev_->setEnabled(any && page_ > 0);
    btnNext_->setEnabled(any && page_ < doc_.pageCount() - 1);
    btnLast_->setEnabled(any && page_ < doc_.pageCount() - 1);
    btnPrint_->setEnabled(any);
    btnExport_->setEnabled(any);
    const int zi = cboZoom_->findData(fitWidth_ ? 0 : zoom_);
    if (zi >= 0)
        cboZoom_->setCurrentIndex(zi);
    else
        cboZoom_->setEditText(QStringLiteral("%1 %").arg(zoom_));
    view_->set(&doc_, page_, zoom_);
}

// The printer's setup, then the print with its own dialog. A failure of either is said: a
// print that did not happen must never read as done.
static void setupAndPrint(Report& r, QWidget* parent, const QString& procedure)
{
    try {
        // Both calls share one try block, so a set-up that throws skips the print and shows a
        // single error box.
        r.PrinterSetup(parent);
        r.PrintOut(true);
    } catch (const db::Error& e) {
        ui::showError(procedure, e);
    } catch (const std::exception& e) {
        ui::showError(procedure, e);
    }
}

void ReportViewer::printReport()
{
    // A handler replaces the viewer's own printing altogether. ReportWindow installs one, so there
    // the button prints the window's report.
    if (printHandler) {
        printHandler();
        return;
    }
    if (report_)
        setupAndPrint(*report_, window(), QStringLiteral("Afdrukken"));
}

// True only once the file has been written; an empty document, a cancelled dialog, a refused
// overwrite and a database error all give false.
bool ReportViewer::exportPdf()
{
    if (doc_.pageCount() == 0)
        return false;
    ui::FileDialogRequest req;
    req.kind = ui::FileDialogKind::Save;
    req.title = QStringLiteral("Exporteren naar PDF");
    req.filter = QStringLiteral("PDF-bestanden (*.pdf)");
    const auto path = ui::fileDialog(req);
    if (!path || path->isEmpty())
        return false;
    QString file = *path;
    // "lijst" becomes "lijst.pdf", while "lijst.PDF" stays as typed.
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        file += QStringLiteral(".pdf");
        // The dialog asked about the name without the extension; the file written is another.
        if (QFileInfo::exists(file)
            && ui::msgBox(QStringLiteral("Het bestand %1 bestaat al. Vervangen?").arg(QDir::toNativeSeparators(file)), ui::Buttons::YesNo,
                          ui::Icon::Question, QStringLiteral("Exporteren naar PDF"), ui::DefaultButton::Second)
                   != ui::Answer::Yes)
            return false;
    }
    try {
        doc_.writePdf(file);
    } catch (const db::Error& e) {
        ui::msgBox(QStringLiteral("%1: %2").arg(e.number()).arg(e.description()), ui::Buttons::OK,
                   ui::Icon::Information, QStringLiteral("Exporteren"));
        return false;
    }
    return true;
}

ReportWindow::ReportWindow(QWidget* parent) : ui::Form(parent)
{
    menuBar = new QMenuBar(this);
    MnuAfsluiten = menuBar->addAction(QStringLiteral("&Afsluiten"));
    CRViewer1 = new ReportViewer(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addWidget(CRViewer1);
    resize(1000, 760);
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { MnuAfsluiten_Click(); });
    // From here the viewer's print button leads to this window's method, so errors carry that
    // method's name as their heading.
    CRViewer1->printHandler = [this] { CRViewer1_PrintButtonClicked(); };
}

// The type is written in full because the member Report hides the class of that name inside this
// window.
void ReportWindow::showReport(std::shared_ptr<::report::Report> r)
{
    Report = r;
    CRViewer1->setReportSource(std::move(r));
    CRViewer1->viewReport();
    // After viewReport, as the fit needs the new page format. It also undoes a zoom chosen for the
    // previous report, and later resizes keep the fit.
    CRViewer1->setFitWidth();
    // A caption set by the window itself is left alone. One taken from a report is replaced by the
    // next report's title, unless that title is empty.
    if (windowTitle().isEmpty() || titleFromReport_) {
        const QString title = CRViewer1->document().title;
        if (!title.isEmpty()) {
            setWindowTitle(title);
            titleFromReport_ = true;
        }
    }
}

void ReportWindow::fitOpeningSize()
{
    ui::Form::fitOpeningSize();
    const QRect room = ui::roomFor(this);
    // Replaces the size the base class chose with nine tenths of the room: 1920 by 1080 gives 1728
    // by 972.
    resize(room.width() * 9 / 10, room.height() * 9 / 10);
}

void ReportWindow::MnuAfsluiten_Click()
{
    unload();
}

void ReportWindow::CRViewer1_PrintButtonClicked()
{
    if (Report)
        setupAndPrint(*Report, this, QStringLiteral("CRViewer1_PrintButtonClicked"));
}

// The window and the viewer each hold a share of the report, and the laid-out document may still
// refer to its rows, so all three are let go.
void ReportWindow::releaseReport()
{
    Report.reset();
    CRViewer1->setReportSource(nullptr);
    CRViewer1->clear();
}

void ReportWindow::showBuilt(const std::function<std::shared_ptr<::report::Report>()>& build, const QString& where)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // If build() throws, the assignment does not happen and the previous report stays the one
        // to print.
        Report = build();
        QApplication::restoreOverrideCursor();
        showReport(Report);
    } catch (const std::exception& e) {
        // The wait cursor goes before the box opens, so that the user does not answer it under an
        // hourglass.
        QApplication::restoreOverrideCursor();
        ui::showError(where, e);
    }
}

} // namespace report
