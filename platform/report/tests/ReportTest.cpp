#include "platform/db/Connection.h"
#include "platform/report/Format.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/tests/RichReport.h"
#include "platform/report/tests/RichReportText.h"
#include "platform/files/FileWrite.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/AccessKeys.h"
#include "tests/support/BoundedFiles.h"
#include "tests/support/TabPath.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QRegularExpression>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <atomic>
#include <functional>
#include <thread>
#include <unistd.h>

using report::Definition;
using report::Format;

namespace {

struct Line {
    const char* klasse;
    const char* rekeningnr;
    const char* omschrijving;
    double bedrag;
};

db::Recordset lines(const std::vector<Line>& rows)
{
    db::Recordset rs(QVector<db::FieldDef>{{"Klasse", db::FieldType::Text, 1},
                                           {"Rekeningnr", db::FieldType::Text, 8},
                                           {"Omschrijving", db::FieldType::Text, 50},
                                           {"Bedrag", db::FieldType::Double, 0}});
    for (const Line& l : rows) {
        rs.addNew();
        rs.setValue("Klasse", QString::fromUtf8(l.klasse));
        rs.setValue("Rekeningnr", QString::fromUtf8(l.rekeningnr));
        rs.setValue("Omschrijving", QString::fromUtf8(l.omschrijving));
        rs.setValue("Bedrag", l.bedrag);
        rs.update();
    }
    return rs;
}

// A list with a break on the class, a sum per class, a grand total and a running balance.
Definition balanceList()
{
    Definition d("crProef", "Proeflijst");
    d.column("Rekeningnr", "Rekeningnr", 24);
    d.column("Omschrijving", "Omschrijving", 70);
    d.column("Bedrag", "Bedrag", 30, Format::Amount);
    d.details.runningTotal("Saldo", "Bedrag", 130, 0.4, 30);
    d.pageHeader.label("Saldo", 130, 13.0, 30, report::Align::Right).bold();
    report::Group& g = d.group("Klasse", "{ado.Klasse}");
    g.header.label("Klasse", 0, 1, 15).bold();
    g.header.field("KlasseNr", "{ado.Klasse}", 16, 1, 10).bold();
    g.footer.label("Totaal klasse", 26, 1.2, 60).bold();
    d.groupSum(0, "Bedrag");
    d.grandTotal("Bedrag", "Algemeen totaal");
    return d;
}

const std::vector<Line> kLines = {
    {"4", "400000", "Klanten", 1234.5},       {"4", "440000", "Leveranciers", -200.25},
    {"6", "600000", "Aankopen grondstoffen", 10}, {"6", "610000", "Diensten en diverse goederen", 0.125},
    {"7", "700000", "Omzet", -5000},
};

// The balance list over 150 lines: three pages and more.
std::shared_ptr<report::Report> longList()
{
    std::vector<Line> many;
    for (int i = 0; i < 150; ++i)
        many.push_back(Line{"4", "400000", "Regel", 1.0});
    auto r = std::make_shared<report::Report>(balanceList());
    r->setData(lines(many));
    return r;
}

} // namespace

TEST(ReportFormat, AmountsAndNumbersInBelgianForm)
{
    struct Case {
        double value;
        int decimals;
        const char* amount;
    };
    const std::vector<Case> cases = {
        {0, 2, "0,00"},           {1234.56, 2, "1.234,56"},     {-1234.56, 2, "-1.234,56"},
        {1234567.891, 2, "1.234.567,89"}, {100.125, 2, "100,12"}, {100.375, 2, "100,38"},
        {-0.001, 2, "0,00"},      {999.995, 2, "1.000,00"},      {12, 0, "12"},
        {1000, 0, "1.000"},       {0.5, 3, "0,500"},         {2.675, 2, "2,68"}, // a tie as written
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::formatAmount(c.value, c.decimals), QString::fromUtf8(c.amount)) << c.value;
    EXPECT_EQ(report::formatNumber(33.5), "33,5");
    EXPECT_EQ(report::formatNumber(50), "50");
    EXPECT_EQ(report::formatNumber(2.25, 1), "2,2");
}

// The lines of a plain-text rendering that contain `what`.
QStringList linesWith(const QString& text, const QString& what)
{
    QStringList out;
    for (const QString& l : text.split('\n'))
        if (l.contains(what))
            out << l;
    return out;
}

TEST(Report, ShowsDossierTitleRowsInOrderGroupSumsAndGrandTotal)
{
    report::Report r(balanceList());
    r.setData(lines(kLines));
    r.SetText(Definition::DossierText, "Bakkerij De Smet BV");
    const QString text = r.toPlainText();
    SCOPED_TRACE(text.toStdString());

    EXPECT_TRUE(text.contains("Bakkerij De Smet BV"));
    EXPECT_TRUE(text.contains("Proeflijst"));
    EXPECT_TRUE(text.contains("Pagina 1 van 1"));
    // Every row, in the order of the data, with its amount and the running balance on its line.
    qsizetype at = 0;
    for (const Line& l : kLines) {
        const qsizetype found = text.indexOf(QString::fromUtf8(l.omschrijving), at);
        ASSERT_GE(found, at) << l.omschrijving;
        at = found;
    }
    EXPECT_TRUE(linesWith(text, "Leveranciers").value(0).contains(QRegularExpression("-200,25\\s+1.034,25$")));
    // Sums per class under a rule, and the grand total (-3955,625 to two decimals, half to even).
    const QStringList totals = linesWith(text, "Totaal klasse");
    ASSERT_EQ(totals.size(), 3);
    EXPECT_TRUE(totals[0].endsWith("1.034,25"));
    EXPECT_TRUE(totals[1].endsWith("10,12"));
    EXPECT_TRUE(totals[2].endsWith("-5.000,00"));
    EXPECT_TRUE(linesWith(text, "Algemeen totaal").value(0).endsWith("-3.955,62"));
    const QStringList all = text.split('\n');
    const int footer = int(all.indexOf(totals[0]));
    ASSERT_GT(footer, 0);
    EXPECT_TRUE(all[footer - 1].trimmed().startsWith("---"));
}

TEST(Report, LongListsBreakIntoNumberedPagesWithTheHeaderOnEach)
{
    std::vector<Line> many;
    QVector<QByteArray> names;
    for (int i = 0; i < 150; ++i)
        names << QStringLiteral("Rekening %1").arg(i, 3, 10, QChar('0')).toUtf8();
    for (int i = 0; i < 150; ++i)
        many.push_back(Line{i < 75 ? "4" : "6", "400000", names[i].constData(), 1.0});
    report::Report r(balanceList());
    r.setData(lines(many));
    r.SetText(Definition::DossierText, "Dossier X");
    const report::Document doc = r.render();
    ASSERT_GE(doc.pageCount(), 3);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString page = doc.pageText(p);
        EXPECT_TRUE(page.contains("Dossier X")) << p;
        EXPECT_TRUE(page.contains("Omschrijving")) << p;    // column headings repeat
        EXPECT_TRUE(page.contains(QStringLiteral("Pagina %1 van %2").arg(p + 1).arg(doc.pageCount()))) << p;
    }
    const QString text = doc.toPlainText();
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(text.count(QString::fromUtf8(names[i])), 1) << i;
    EXPECT_TRUE(linesWith(text, "Algemeen totaal").value(0).endsWith("150,00"));
}

TEST(Report, TakesTheRowsAsTheSetShowsThemSortedAndFiltered)
{
    db::Recordset rs = lines(kLines);
    rs.setSort("Rekeningnr DESC");
    rs.setFilter("Bedrag <> 0.125");
    rs.moveLast();
    report::Report r(balanceList());
    r.setData(rs);
    const report::Table& t = r.data();
    ASSERT_EQ(t.rows.size(), 4);
    EXPECT_EQ(t.rows.front()[t.column("Rekeningnr")].toString(), "700000");
    EXPECT_EQ(t.rows.back()[t.column("Rekeningnr")].toString(), "400000");
}

TEST(Report, EmptyDataStillShowsTheHeaderAndAZeroTotal)
{
    report::Report r(balanceList());
    r.setData(lines({}));
    r.SetText(Definition::DossierText, "Leeg dossier");
    const QString text = r.toPlainText();
    EXPECT_TRUE(text.contains("Leeg dossier"));
    EXPECT_EQ(text.count("Totaal klasse"), 0);
    EXPECT_TRUE(linesWith(text, "Algemeen totaal").value(0).endsWith("0,00"));
}

TEST(Report, FieldSourcesTextsFormatHookAndSubreport)
{
    Definition d("crDocs", "Documenten");
    d.column("Nr", "Nr", 20);
    d.column("Bedrag", "Bedrag", 30, Format::Amount);
    d.details.subreport("Betalingen", 60, 0);
    // Documents of zero are left out of this list.
    d.details.onFormat = [](report::FormatContext& c) { c.suppress = c.objectValue("Bedrag").toDouble() == 0.0; };
    Definition pay("crBetalingen", {}, false);
    pay.details.field("Datum", "{ado.Datum}", 0, 0.2, 25).date();
    pay.details.field("Betaald", "{ado.Betaald}", 26, 0.2, 25).amount();
    d.subreport("Betalingen", pay, "{ado.MasterID}", "MasterID");

    db::Recordset docs(QVector<db::FieldDef>{{"MasterID", db::FieldType::Long}, {"Factuurnr", db::FieldType::Text, 10},
                                             {"Totaal", db::FieldType::Double}});
    auto doc = [&](int id, const char* nr, double t) {
        docs.addNew();
        docs.setValue("MasterID", id);
        docs.setValue("Factuurnr", nr);
        docs.setValue("Totaal", t);
        docs.update();
    };
    doc(1, "F-001", 121);
    doc(2, "F-002", 0);
    doc(3, "F-003", 2420.5);
    db::Recordset pays(QVector<db::FieldDef>{{"MasterID", db::FieldType::Long}, {"Datum", db::FieldType::Date},
                                             {"Betaald", db::FieldType::Double}});
    auto payment = [&](int id, QDate when, double amount) {
        pays.addNew();
        pays.setValue("MasterID", id);
        pays.setValue("Datum", when);
        pays.setValue("Betaald", amount);
        pays.update();
    };
    payment(3, QDate(2024, 2, 1), 1000);
    payment(1, QDate(2024, 1, 15), 121);
    payment(3, QDate(2024, 3, 1), 1420.5);

    report::Report r(d);
    r.setData(docs);
    r.SetUnboundFieldSource("Nr", "{ado.Factuurnr}");
    r.SetUnboundFieldSource("Bedrag", "{ado.Totaal}");
    r.OpenSubreport("Betalingen").setData(pays);
    r.SetText(Definition::TitleText, "Facturen met betalingen");
    EXPECT_THROW(r.SetText("Bestaat niet", "x"), db::Error);
    EXPECT_THROW(r.SetUnboundFieldSource("Bestaat niet", "{ado.X}"), db::Error);
    EXPECT_THROW(r.OpenSubreport("Geen"), db::Error);

    const QString text = r.toPlainText();
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.contains("Facturen met betalingen"));
    EXPECT_FALSE(text.contains("F-002"));
    const qsizetype f1 = text.indexOf("F-001"), p1 = text.indexOf("15-01-2024"), f3 = text.indexOf("F-003"),
                    p3a = text.indexOf("01-02-2024"), p3b = text.indexOf("01-03-2024");
    EXPECT_TRUE(f1 >= 0 && f1 < p1 && p1 < f3 && f3 < p3a && p3a < p3b);
    EXPECT_TRUE(linesWith(text, "F-003").value(0).endsWith("2.420,50"));
    EXPECT_TRUE(linesWith(text, "01-03-2024").value(0).contains("1.420,50"));
}

TEST(Report, PdfExportHoldsTheSameText)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    testsupport::TempFolder tmp;
    const QString file = tmp.file("proef.pdf");
    report::Report r(balanceList());
    r.setData(lines(kLines));
    r.SetText(Definition::DossierText, "Bakkerij De Smet BV");

    report::ReportViewer viewer;
    viewer.setReportSource(std::make_shared<report::Report>(r));
    viewer.viewReport();
    ui::ScriptedScope script;
    script->expectFile(tmp.file("proef"));        // the extension is added
    ASSERT_TRUE(viewer.exportPdf());
    ASSERT_TRUE(QFile::exists(file));

    QProcess p;
    p.start(pdftotext, {"-layout", file, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString pdf = QString::fromUtf8(p.readAllStandardOutput());
    SCOPED_TRACE(pdf.toStdString());
    for (const char* s : {"Bakkerij De Smet BV", "Proeflijst", "Klanten", "Leveranciers", "Aankopen grondstoffen",
                          "Diensten en diverse goederen", "Omzet", "1.034,25", "10,12", "-5.000,00", "Algemeen totaal",
                          "-3.955,62", "Pagina 1 van 1"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(pdf.indexOf("Klanten") < pdf.indexOf("Omzet"));
}

// The dialog asks about the name as typed; the ".pdf" added after it names a file the dialog
// never asked about: that one is replaced only on Ja.
TEST(Report, PdfExportAsksBeforeReplacingTheFileWithTheAddedExtension)
{
    testsupport::TempFolder tmp;
    const QString file = tmp.file("proef.pdf");
    report::Report r(balanceList());
    r.setData(lines(kLines));
    report::ReportViewer viewer;
    viewer.setReportSource(std::make_shared<report::Report>(r));
    viewer.viewReport();
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ouder");
    }
    for (const ui::Answer a : {ui::Answer::No, ui::Answer::Yes}) {
        ui::ScriptedScope script;
        script->expectFile(tmp.file("proef"));
        script->expectMessage(a, "proef.pdf bestaat al. Vervangen?");
        EXPECT_EQ(viewer.exportPdf(), a == ui::Answer::Yes);
        EXPECT_EQ(script->messages().value(0).defaultButton, ui::DefaultButton::Second);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().startsWith("%PDF"), a == ui::Answer::Yes);
    }
    // Typed with the extension: the dialog asked already, no second question.
    ui::ScriptedScope script;
    script->expectFile(file);
    EXPECT_TRUE(viewer.exportPdf());
    EXPECT_TRUE(script->messages().isEmpty());
}

TEST(Report, PrintOutPrintsEveryPageOnTheProgramsPrinter)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    testsupport::TempFolder tmp;
    QPrinter& printer = ui::printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tmp.file("afdruk.pdf"));
    std::vector<Line> many;
    for (int i = 0; i < 150; ++i)
        many.push_back(Line{"4", "400000", "Regel", 1.0});
    report::Report r(balanceList());
    r.setData(lines(many));
    const int pages = r.render().pageCount();
    ui::ScriptedScope script;
    script->expectPrint(true);
    EXPECT_TRUE(r.PrintOut(true));
    printer.setOutputFileName({});
    QProcess p;
    p.start(pdftotext, {tmp.file("afdruk.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Pagina %1 van %1").arg(pages)));
    EXPECT_TRUE(text.contains("Algemeen totaal"));
}

TEST(ReportViewer, PagesZoomAndPrintThroughTheDialogs)
{
    auto r = longList();
    report::ReportWindow w;
    w.showReport(r);
    report::ReportViewer& v = *w.CRViewer1;
    ASSERT_GE(v.pageCount(), 3);
    EXPECT_EQ(v.currentPage(), 1);
    v.showNextPage();
    EXPECT_EQ(v.currentPage(), 2);
    v.showLastPage();
    EXPECT_EQ(v.currentPage(), v.pageCount());
    v.showNextPage();
    EXPECT_EQ(v.currentPage(), v.pageCount());
    EXPECT_EQ(v.pageLabelText(), QStringLiteral("Pagina %1 van %1").arg(v.pageCount()));
    v.setZoom(150);
    EXPECT_EQ(v.zoom(), 150);

    // A cancelled printer set-up still leads to the print dialog; cancelling that prints nothing.
    ui::ScriptedScope script;
    script->expectPrint(false);
    script->expectPrint(false);
    v.printReport();
    ASSERT_EQ(script->prints().size(), 2);
    EXPECT_TRUE(script->prints()[0].setupOnly);
    EXPECT_FALSE(script->prints()[1].setupOnly);
}

// Paper and PDF by key alone: the access letters, the desktop's keys and Tab then Space on the
// buttons each print (printer set-up, then the print dialog) or write the file; the page keys
// turn the pages. No letter of the toolbar is the window's "&Afsluiten".
TEST(ReportViewer, PrintsAndWritesThePdfByKey)
{
    testsupport::TempFolder tmp;
    auto r = longList();
    report::ReportWindow w;
    w.showReport(r);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    report::ReportViewer& v = *w.CRViewer1;
    ASSERT_GE(v.pageCount(), 3);
    EXPECT_TRUE(testsupport::accessKeyFaults(&w).isEmpty()) << qPrintable(testsupport::accessKeyFaults(&w).join('\n'));

    auto tabTo = [&](QWidget* target) {
        const QWidgetList path = testsupport::tabPath(w.findChild<QScrollArea*>());
        return path.contains(target);
    };
    EXPECT_TRUE(tabTo(v.printButton()));
    EXPECT_TRUE(tabTo(v.exportButton()));

    struct Press {
        const char* how;
        std::function<void()> key;
    };
    auto focusAndSpace = [&](QWidget* b) {
        return [&, b] {
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b, Qt::Key_Space);
        };
    };
    const Press prints[] = {
        {"Alt+D", [&] { QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier); }},
        {"Ctrl+P", [&] { QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier); }},
        {"Space", focusAndSpace(v.printButton())},
    };
    for (const Press& p : prints) {
        SCOPED_TRACE(p.how);
        ui::ScriptedScope script;
        script->expectPrint(false);
        script->expectPrint(false);
        p.key();
        ASSERT_EQ(script->prints().size(), 2);
        EXPECT_TRUE(script->prints()[0].setupOnly);
        EXPECT_FALSE(script->prints()[1].setupOnly);
    }
    const Press exports[] = {
        {"Alt+P", [&] { QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier); }},
        {"Ctrl+Shift+S", [&] { QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Space", focusAndSpace(v.exportButton())},
    };
    int n = 0;
    for (const Press& p : exports) {
        SCOPED_TRACE(p.how);
        const QString file = tmp.file(QStringLiteral("afdruk%1.pdf").arg(++n));
        ui::ScriptedScope script;
        script->expectFile(file);
        p.key();
        EXPECT_TRUE(QFile::exists(file));
    }

    w.findChild<QScrollArea*>()->setFocus();
    QTest::keyClick(&w, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(v.currentPage(), v.pageCount());
    QTest::keyClick(&w, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(v.currentPage(), v.pageCount() - 1);
    QTest::keyClick(&w, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(v.currentPage(), 1);
    QTest::keyClick(&w, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(v.currentPage(), 2);
    // VELORA_SCREENSHOT=<folder>: the screen as the user sees the preview.
    if (const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT"); !folder.isEmpty())
        w.screen()->grabWindow(0).save(folder + QStringLiteral("/preview.png"));
    ui::ScriptedScope s;
    w.close();
}

// A print that fails (here: its file cannot be written) says so, from the viewer alone and
// from the report window's print button; it never reads as done.
TEST(ReportViewer, AFailedPrintIsSaid)
{
    testsupport::TempFolder tmp;
    QPrinter& printer = ui::printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tmp.file("geen map/afdruk.pdf"));
    auto r = std::make_shared<report::Report>(balanceList());
    r->setData(lines(kLines));
    struct Case {
        const char* where;
        std::function<void()> print;
        const char* title;
    };
    report::ReportViewer alone;
    alone.setReportSource(r);
    alone.viewReport();
    report::ReportWindow window;
    window.showReport(r);
    const Case cases[] = {{"viewer", [&] { alone.printReport(); }, "Afdrukken"},
                          {"window", [&] { window.CRViewer1->printReport(); }, "CRViewer1_PrintButtonClicked"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.where);
        ui::ScriptedScope script;
        script->expectPrint(true);
        script->expectPrint(true);
        script->expectMessage(ui::Answer::OK, "geen map kan niet geopend worden");   // the folder the file needs
        k.print();
        ASSERT_EQ(script->messages().size(), 1);
        EXPECT_EQ(script->messages()[0].title, k.title);
        EXPECT_FALSE(QFile::exists(tmp.file("geen map/afdruk.pdf")));
    }
    printer.setOutputFileName({});
}

// An amount is never cut to fit its box: it is set smaller, then given the width it needs;
// only words are cut.
TEST(ReportLayout, AFigureIsNeverCut)
{
    struct Case {
        const char* text;
        report::Format format;
        bool figure;
    };
    const Case cases[] = {
        {"1.234.567,89", Format::Text, true},
        {"-98.765,43 EUR", Format::Text, true},
        {"€ 12.345,00", Format::Text, true},
        {"(21,00 %)", Format::Text, true},
        {"Diensten en diverse goederen", Format::Text, false},
        {"5 stuks", Format::Text, false},
        {"01-02-2026 en later", Format::Text, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const report::Font font;
        EXPECT_EQ(report::Document::isFigure(k.text), k.figure);
        const QString cut = report::Document::elide(k.text, font, 6);
        EXPECT_EQ(cut == k.text, k.figure) << cut.toStdString();
    }

    // in a laid-out page: a text field and an amount field far too narrow for their figures
    Definition d("crSmal", "Smal");
    d.details.textObject("Tekst", 10, 0, 6, "1.234.567,89").right();
    d.details.field("Bedrag", "{ado.Bedrag}", 40, 0, 5).amount();
    d.details.textObject("Woord", 70, 0, 6, "Leveranciers");
    report::Report rep(d);
    rep.setData(lines({{"4", "400000", "Klanten", -7654321.5}}));
    const report::Document doc = rep.render();
    ASSERT_EQ(doc.pageCount(), 1);
    QMap<QString, report::PageItem> shown;
    for (const report::PageItem& it : doc.page(0).items)
        shown.insert(it.text, it);
    ASSERT_TRUE(shown.contains("1.234.567,89"));
    ASSERT_TRUE(shown.contains("-7.654.321,50"));
    for (const QString& figure : {QStringLiteral("1.234.567,89"), QStringLiteral("-7.654.321,50")}) {
        const report::PageItem& it = shown[figure];
        EXPECT_GE(it.rect.width() + 1e-6, report::Document::textWidth(figure, it.font)) << figure.toStdString();
        EXPECT_GE(it.font.pt, report::Font().pt * 0.75 - 1e-9);
        EXPECT_LT(it.font.pt, report::Font().pt);            // made smaller first
    }
    // right-aligned: it grows to the left, its right edge where the box ends
    EXPECT_NEAR(shown["1.234.567,89"].rect.right(), doc.format.marginLeft + 16, 1e-6);
    EXPECT_FALSE(shown.contains("Leveranciers"));
}

TEST(ReportViewer, OpensTitledByTheReportFittedToItsWidthAndTheScreen)
{
    struct Case {
        const char* caption;                  // the window's own caption, "" none
        int rows;
        const char* title;                    // expected caption
    };
    const Case cases[] = {{"", 3, "Proeflijst"}, {"", 0, "Proeflijst"}, {"Checkup facturen", 3, "Checkup facturen"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title + std::to_string(k.rows));
        std::vector<Line> some(kLines.begin(), kLines.begin() + k.rows);
        auto r = std::make_shared<report::Report>(balanceList());
        r->setData(lines(some));
        report::ReportWindow w;
        w.setWindowTitle(QString::fromUtf8(k.caption));
        w.showReport(r);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(k.title));

        // Most of the screen it opens on.
        const QRect room = w.screen()->availableGeometry();
        EXPECT_GE(w.width(), room.width() * 8 / 10);
        EXPECT_GE(w.height(), room.height() * 8 / 10);
        EXPECT_LE(w.width(), room.width());

        // The page fills the view's width, then follows the window; a chosen zoom holds.
        report::ReportViewer& v = *w.CRViewer1;
        auto* scroll = v.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        auto fills = [&] {
            const int page = scroll->widget()->width();
            const int room = scroll->viewport()->width();
            return page <= room && page >= room * 9 / 10;
        };
        EXPECT_TRUE(v.fitsWidth());
        EXPECT_TRUE(fills()) << scroll->widget()->width() << " in " << scroll->viewport()->width();
        const int opened = v.zoom();
        w.resize(w.width() / 2, w.height());
        QCoreApplication::processEvents();
        EXPECT_LT(v.zoom(), opened);
        EXPECT_TRUE(fills());
        v.setZoom(100);
        w.resize(w.width() * 2, w.height());
        QCoreApplication::processEvents();
        EXPECT_EQ(v.zoom(), 100);

        // An empty report shows its page with the headings, one page.
        ASSERT_EQ(v.pageCount(), 1);
        EXPECT_EQ(v.currentPage(), 1);
        const QString text = v.document().toPlainText();
        EXPECT_TRUE(text.contains("Rekeningnr")) << text.toStdString();
        EXPECT_TRUE(text.contains("Omschrijving"));
        EXPECT_TRUE(text.contains("Proeflijst"));
        w.close();
    }
}

// A shrinking field keeps a long text whole in a smaller font as long as its smallest size
// holds it, and only then cuts it; a field that does not shrink cuts at once.
TEST(Report, ShrinkingFieldsKeepLongTextsWholeDownToTheirSmallestSize)
{
    const QString shortText = QStringLiteral("Bakkerij Peeters");
    const QString longText = QStringLiteral("Algemene Bouwonderneming Vandenberghe-Van Damme NV");
    const QString tooLong = longText + QStringLiteral(" en Zonen, Aannemers van Openbare Werken");
    struct Case {
        QString text;
        double shrinkTo;                     // 0: no shrinking
        bool whole;                          // the full text is on the page
        bool smaller;                        // in a font below the field's own 8.5 pt
    };
    const Case cases[] = {{shortText, 6, true, false},
                          {longText, 6, true, true},
                          {longText, 0, false, false},
                          {tooLong, 6, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text.toStdString() + " " + std::to_string(k.shrinkTo));
        Definition d("crEtiket", {}, false);
        d.details.field("Naam", "{ado.Naam}", 4, 3, 85).bold().shrink(k.shrinkTo);
        db::Recordset rs(QVector<db::FieldDef>{{"Naam", db::FieldType::Text, 120}});
        rs.addNew();
        rs.setValue("Naam", k.text);
        rs.update();
        report::Report r(d);
        r.setData(rs);
        const report::Document doc = r.render();
        ASSERT_EQ(doc.pageCount(), 1);
        ASSERT_EQ(doc.page(0).items.size(), 1);
        const report::PageItem& it = doc.page(0).items[0];
        EXPECT_EQ(it.text == k.text, k.whole) << it.text.toStdString();
        EXPECT_EQ(it.text.endsWith(QChar(0x2026)), !k.whole);
        EXPECT_EQ(it.font.pt < 8.5, k.smaller) << it.font.pt;
        EXPECT_GE(it.font.pt, k.shrinkTo);
        EXPECT_LE(report::Document::textWidth(it.text, it.font), 85.0);
    }
}

// Pages are laid out again when asked for: each, in any order, reads as the whole run printed it.
TEST(Report, PagesAskedInAnyOrderReadAsTheWholeLayout)
{
    const report::Document doc = reporttest::richReport().render();
    const QStringList expected = QString::fromUtf8(reporttest::kRichReportText).split(QStringLiteral("\n\f\n"));
    ASSERT_EQ(doc.pageCount(), expected.size());
    auto page = [&](int i) { return doc.pageText(i).replace(report::formatDate(QDate::currentDate()), "DD-MM-JJJJ"); };
    QString all = doc.toPlainText();
    EXPECT_EQ(all.replace(report::formatDate(QDate::currentDate()), "DD-MM-JJJJ"), QString::fromUtf8(reporttest::kRichReportText));
    for (int i : {doc.pageCount() - 1, 3, 0, 7, 6, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page(i) + (i == doc.pageCount() - 1 ? "\n" : ""), expected[i]);
    }
    EXPECT_TRUE(doc.page(doc.pageCount()).items.isEmpty());
}

// A list of many thousand pages keeps a few thousand marks to lay a page out again from: a page
// far from any of them still reads as the whole run printed it, group, running total and all.
TEST(Report, PagesOfALongListReadAsTheWholeLayout)
{
    report::Definition d("crLang", "Lange lijst");
    d.column("Nr", "Nr", 20);
    d.column("Bedrag", "Bedrag", 28, report::Format::Amount);
    d.group("Groep", "{ado.Groep}").header.field("Groep", "{ado.Groep}", 0, 1, 40);
    d.details.runningTotal("Lopend", "Bedrag", 80, 0, 30, 0);
    d.details.height = 140;      // two rows a page
    report::Table t;
    t.columns = QStringList{"Nr", "Groep", "Bedrag"};
    for (int i = 0; i < 20000; ++i)
        t.rows << QVector<db::Value>{db::Value(qint64(i + 1)), QStringLiteral("G%1").arg(i / 7), db::Value(1.25 + i % 13)};
    report::Report r(d);
    r.setData(t);
    const report::Document doc = r.render();
    ASSERT_GT(doc.pageCount(), 9000);
    const QStringList pages = doc.toPlainText().split(QStringLiteral("\n\f\n"));
    ASSERT_EQ(pages.size(), doc.pageCount());
    for (int i : {doc.pageCount() - 1, 8191, 4097, 4095, 4096, 12345, 1, 0, 9001}) {
        SCOPED_TRACE(i);
        ASSERT_LT(i, pages.size());
        EXPECT_EQ(doc.pageText(i).trimmed(), pages[i].trimmed());
    }
}

// Rows kept compactly give back each value as it was handed over, kind and all.
TEST(Report, CompactRowsGiveBackEveryKindOfValue)
{
    const QDateTime stamp(QDate(2024, 2, 29), QTime(13, 45, 10, 250));
    const QVector<QVector<db::Value>> rows = {
        {QStringLiteral("één"), qint64(-9000000000LL), 0.1 + 0.2, true, QDate(2024, 2, 29)},
        {QStringLiteral("één"), qint64(7), -1234567.125, false, stamp},
        {QStringLiteral("éénf"), db::Value::null(), db::Value(), QString(), db::Value::null()},
        {QStringLiteral("ééne"), qint64(0), 0.0, QString(600, QChar(0x20ac)), QDate(1900, 1, 1)},
    };
    report::CompactRows c;
    c.setColumns({"Tekst", "Getal", "Bedrag", "Waar", "Datum"});
    for (const auto& r : rows)
        c.append(r.data());
    ASSERT_EQ(c.rowCount(), rows.size());
    EXPECT_EQ(c.column("datum"), 4);
    EXPECT_EQ(c.column("Geen"), -1);
    for (int r = 0; r < rows.size(); ++r)
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(QStringLiteral("%1/%2").arg(r).arg(k).toStdString());
            const db::Value got = c.value(r, k);
            EXPECT_EQ(got.type(), rows[r][k].type());
            EXPECT_EQ(got.toString(), rows[r][k].toString());
        }
    EXPECT_TRUE(c.value(4, 0).isEmpty());
    EXPECT_TRUE(c.value(0, 5).isEmpty());
}

// A text kept once for equal texts down a column: a text that begins the one above it, or that
// the one above begins, is a text of its own, in memory and back from the file alike.
TEST(Report, TextsThatBeginTheRowAboveComeBackAsTyped)
{
    const char* const column[] = {"Bakkerij Peeters", "Bakkerij", "Bakkerij", "Bakkerij Peeters & Zonen", "Bakkerij Peeters",
                                  "B", "", "Brouwerij", "Brouwerij Martens", "Brouwerij"};
    const int n = int(std::size(column));
    for (qint64 keep : {report::CompactRows::kKeepBytes, qint64(0)}) {
        SCOPED_TRACE(keep == 0 ? "from the file" : "in memory");
        report::CompactRows c(keep);
        c.setColumns({"Naam", "Nr"});
        // Enough rows to fill blocks, each row's text repeated from the table.
        const int rows = 3 * 512 + n;
        for (int i = 0; i < rows; ++i) {
            const db::Value row[] = {QString::fromUtf8(column[i % n]), qint64(i + 1)};
            c.append(row);
        }
        EXPECT_EQ(c.rowsInFile(), keep == 0 ? 3 * 512 : 0);
        for (int i = 0; i < rows; ++i)
            ASSERT_EQ(c.value(i, 0).toString().toStdString(), column[i % n]) << "row " << i;
    }
}

// The rows a printout keeps in memory come to 2 MiB; every block past them waits in the file.
TEST(Report, PrintoutRowsPastTwoMebibytesGoToTheFile)
{
    // One whole-number column: a block of 512 rows takes 512 kinds and 512 eight-byte values.
    const qint64 blockBytes = 512 * (1 + 8);
    const qint64 keptBlocks = (qint64(2) << 20) / blockBytes;       // 455
    report::CompactRows c;
    c.setColumns({"Nr"});
    const int blocks = int(keptBlocks) + 40;
    for (int i = 0; i < blocks * 512; ++i) {
        const db::Value v = qint64(i) * 7 + 3;
        c.append(&v);
        if (i == int(keptBlocks) * 512 - 1) {
            EXPECT_EQ(c.rowsInFile(), 0) << "2 MiB of rows stay in memory";
        }
    }
    EXPECT_EQ(c.rowsInFile(), (blocks - keptBlocks) * 512);
    for (int r : {0, int(keptBlocks) * 512 - 1, int(keptBlocks) * 512, blocks * 512 - 1})
        EXPECT_EQ(c.value(r, 0).toLong(), qint64(r) * 7 + 3) << r;
}

// Rows past the memory a report keeps wait in a file without a name and come back as they were
// handed over, read in any order.
TEST(Report, RowsPastTheirMemoryComeBackFromAFileWithoutAName)
{
    // Open files of this process in the temporary folder without a name; -1 when a spill file
    // has a name another process could open.
    auto deletedSpillFiles = [] {
        const QString temp = QDir::tempPath() + QLatin1Char('/');
        int n = 0;
        for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
            char target[4096];
            const ssize_t len = readlink(("/proc/self/fd/" + fd).toUtf8().constData(), target, sizeof target - 1);
            const QString t = QString::fromUtf8(target, len > 0 ? len : 0);
            if (t.contains("velora-rapport-") && !t.endsWith(" (deleted)"))
                return -1;
            if (t.startsWith(temp) && t.endsWith(" (deleted)"))
                ++n;
        }
        return n;
    };
    const QDateTime stamp(QDate(2024, 3, 31), QTime(23, 59, 58, 125));
    auto row = [&](int i) {
        return QVector<db::Value>{QStringLiteral("Klant %1 – é").arg(i / 100), qint64(i) * 1000003, (i % 997) / 8.0 - 50,
                                  i % 3 == 0, QDate(2024, 1, 1).addDays(i % 366), stamp.addSecs(i),
                                  i % 5 == 0 ? db::Value::null() : i % 5 == 1 ? db::Value() : db::Value(QString())};
    };
    const int n = 1800;
    const int before = deletedSpillFiles();
    {
        report::CompactRows spilled(0);
        report::CompactRows kept;
        for (report::CompactRows* c : {&spilled, &kept}) {
            c->setColumns({"Naam", "Getal", "Bedrag", "Vlag", "Datum", "Stempel", "Leeg"});
            for (int i = 0; i < n; ++i)
                c->append(row(i).data());
        }
        EXPECT_EQ(spilled.rowsInFile(), 1536);    // the full blocks; the last one fills in memory
        EXPECT_EQ(kept.rowsInFile(), 0);
        EXPECT_EQ(deletedSpillFiles(), before + 1);
        QVector<int> order;
        for (int i = 0; i < n; ++i)
            order << i;
        for (int i = n - 1; i >= 0; --i)
            order << i;
        for (int i = 0; i < n; ++i)
            order << (i * 613) % n;                // a jump over more blocks than are kept read back
        for (int r : order) {
            const QVector<db::Value> want = row(r);
            for (int k = 0; k < want.size(); ++k) {
                const db::Value got = spilled.value(r, k);
                ASSERT_EQ(got.type(), want[k].type()) << r << "/" << k;
                ASSERT_EQ(got.toString(), want[k].toString()) << r << "/" << k;
            }
        }
        EXPECT_TRUE(spilled.value(n, 0).isEmpty());
    }
    EXPECT_EQ(deletedSpillFiles(), before);

    // Without a temporary folder to write in, the rows stay in memory, every one of them.
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/nonexistent/velora");
    report::CompactRows nowhere(0);
    nowhere.setColumns({"Naam", "Getal", "Bedrag", "Vlag", "Datum", "Stempel", "Leeg"});
    for (int i = 0; i < n; ++i)
        nowhere.append(row(i).data());
    tmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmp);
    EXPECT_EQ(nowhere.rowsInFile(), 0);
    ASSERT_EQ(nowhere.rowCount(), n);
    for (int r : {0, 511, 512, 1535, n - 1})
        EXPECT_EQ(nowhere.value(r, 1).toLong(), row(r)[1].toLong()) << r;
}

// Rows past their memory on a temporary folder that takes a block in part (its files bounded,
// in a process of its own): every row comes back as it was handed over, from the file or from
// memory, never a byte of the part the file took; narrow blocks and wide ones alike.
TEST(Report, RowsOnAFolderThatTakesABlockInPartComeBackAsHandedOver)
{
    const int ended = testsupport::withBoundedFiles(100000, [] {
        auto row = [](int i, int width) {
            QVector<db::Value> r{qint64(i) * 7919 + 3};
            if (width > 1)
                r << QStringLiteral("Rekening %1").arg(i % 41) << (i % 331) / 4.0 << QDate(2024, 1, 1).addDays(i % 366);
            return r;
        };
        for (const int width : {1, 4}) {
            report::CompactRows rows(0);
            rows.setColumns(width == 1 ? QStringList{"Nr"} : QStringList{"Nr", "Naam", "Bedrag", "Datum"});
            const int n = width == 1 ? 40 * 512 : 12 * 512;
            for (int i = 0; i < n; ++i)
                rows.append(row(i, width).data());
            if (rows.rowsInFile() == 0 || rows.rowsInFile() >= n - 512) {
                fprintf(stderr, "width %d: %d rows in the file, none in memory\n", width, rows.rowsInFile());
                return 1;
            }
            for (int i = 0; i < n; ++i) {
                const QVector<db::Value> want = row(i, width);
                for (int k = 0; k < width; ++k)
                    if (rows.value(i, k).toString() != want[k].toString()) {
                        fprintf(stderr, "width %d, row %d, column %d: %s\n", width, i, k, qPrintable(rows.value(i, k).toString()));
                        return 1;
                    }
            }
        }
        return 0;
    });
    if (ended == 2)
        GTEST_SKIP() << "the size of files cannot be bounded here";
    EXPECT_EQ(ended, 0);
}

// A report whose rows and subreport rows wait in the file prints every page as from a table:
// sums read ahead and back over groups that span blocks, running totals, subreports by key.
TEST(Report, AReportFromRowsInAFilePrintsAsFromATable)
{
    report::Report fromTable = reporttest::richReport();
    const report::Table base = fromTable.data();
    const report::Table pays = fromTable.OpenSubreport("Betalingen").data();
    report::Table big, bigPays;
    big.columns = base.columns;
    bigPays.columns = pays.columns;
    for (int copy = 0; copy < 8; ++copy) {
        for (QVector<db::Value> r : base.rows) {
            r[0] = QString::number(r[0].toLong() + 10 * copy);
            r[2] = QStringLiteral("%1-%2").arg(copy).arg(r[2].toString());
            big.rows << r;
        }
        for (QVector<db::Value> p : pays.rows) {
            p[0] = QStringLiteral("%1-%2").arg(copy).arg(p[0].toString());
            bigPays.rows.prepend(p);             // children in another order than their parents
        }
    }
    auto spilled = [](const report::Table& t) {
        auto c = std::make_shared<report::CompactRows>(0);
        c->setColumns(t.columns);
        for (const auto& r : t.rows)
            c->append(r.data());
        return c;
    };
    fromTable.setData(big);
    fromTable.OpenSubreport("Betalingen").setData(bigPays);
    report::Report fromFile = reporttest::richReport();
    const auto rows = spilled(big);
    fromFile.setRows(rows);
    fromFile.OpenSubreport("Betalingen").setRows(spilled(bigPays));
    ASSERT_GT(rows->rowsInFile(), 1024);
    const report::Document a = fromTable.render(), b = fromFile.render();
    ASSERT_GT(a.pageCount(), 40);
    ASSERT_EQ(b.pageCount(), a.pageCount());
    EXPECT_EQ(b.toPlainText(), a.toPlainText());
    for (int i : {a.pageCount() - 1, 17, 0, 33, 5})
        EXPECT_EQ(b.pageText(i), a.pageText(i)) << i;
}

// A PDF write killed halfway, again and again: the name keeps the file it had, and nothing
// else stands in its folder (the printout goes into a file without a name until it is whole).
TEST(Report, APdfWriteKilledHalfwayLeavesNothingBesideTheName)
{
    testsupport::TempFolder dir;
    const QString path = dir.file(QStringLiteral("proeflijst.pdf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vorige proeflijst");
    }
    report::Document d;
    d.title = QStringLiteral("Proeflijst");
    for (int page = 0; page < 3000; ++page) {
        report::Page pg;
        for (int line = 0; line < 40; ++line) {
            report::PageItem t;
            t.rect = QRectF(20, 20 + line * 6, 170, 6);
            t.text = QStringLiteral("Rekening %1 bladzijde %2 regel %3 bedrag %4,%5").arg(600000 + line).arg(page).arg(line).arg(page * 7 + line).arg(line % 100, 2, 10, QLatin1Char('0'));
            pg.items.push_back(t);
        }
        d.pages.push_back(pg);
    }
    const QByteArray folder = QFile::encodeName(dir.path());
    int killedWriting = 0;
    for (int kill = 0; kill < 6; ++kill) {
        SCOPED_TRACE(kill);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            try {
                d.writePdf(path);
            } catch (...) {
                _exit(3);
            }
            _exit(0);
        }
        // Until the child holds a file of the folder open, then a little longer each round.
        bool writing = false;
        for (int i = 0; i < 2000 && !writing; ++i) {
            QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
            for (const QString& fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
                const QString target = QFileInfo(fds.filePath(fd)).symLinkTarget();
                writing = writing || target.startsWith(QString::fromLocal8Bit(folder) + QLatin1Char('/'));
            }
            if (!writing)
                usleep(2000);
        }
        usleep(useconds_t(20000 * kill));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (writing && WIFSIGNALED(status))
            ++killedWriting;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("proeflijst.pdf")});
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("vorige proeflijst"));
    }
    EXPECT_GE(killedWriting, 4) << "the document must outlast the kills";
}

// What a process of its own said, and the code it ended with (2: it could not be set up).
struct Said {
    int code = -1;
    QString text;
};
using Tell = std::function<void(const QString& text, int code)>;

// Runs `work` in a process of its own, which ends by telling (text and code) through a file.
Said runApart(const testsupport::TempFolder& dir, const std::function<void(const Tell&)>& work)
{
    const QString said = dir.file(QStringLiteral("gezegd.txt"));
    const pid_t pid = fork();
    if (pid == 0) {
        const Tell tell = [&](const QString& text, int code) {
            QFile f(said);
            if (f.open(QIODevice::WriteOnly))
                f.write(text.toUtf8());
            f.close();
            _exit(code);
        };
        work(tell);
        tell(QStringLiteral("ended without a word"), 3);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return {};
    QFile f(said);
    Said out;
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (f.open(QIODevice::ReadOnly))
        out.text = QString::fromUtf8(f.readAll());
    return out;
}

// A private mount namespace for the process: "" when made, else why not.
QString ownMounts()
{
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("geen eigen bestandssysteem: ") + QString::fromLocal8Bit(strerror(errno));
    return {};
}

// Printing to a file and writing a PDF where the system makes no file without a name (/proc
// hidden in a process of its own, so the pages go into a hidden file beside the name), while
// the output folder is swapped again and again with another dossier's folder: what a print
// writes stays in the folder it opened and judged, and nothing is left in the other one.
TEST(Report, PrintingToAFileUnderAFolderSwapLeavesNothingInAnotherFolder)
{
    testsupport::TempFolder dir;
    const QString uit = dir.file(QStringLiteral("uit")), ander = dir.file(QStringLiteral("ander")),
                  weg = dir.file(QStringLiteral("weg"));
    ASSERT_TRUE(QDir().mkpath(uit));
    ASSERT_TRUE(QDir().mkpath(ander));
    {
        QFile f(ander + QStringLiteral("/Velora.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("het andere dossier");
    }
    report::Document d;
    d.title = QStringLiteral("Proeflijst");
    for (int page = 0; page < 2; ++page) {
        report::Page pg;
        report::PageItem t;
        t.rect = QRectF(20, 20, 170, 6);
        t.text = QStringLiteral("Rekening 600000 bladzijde %1").arg(page + 1);
        pg.items.push_back(t);
        d.pages.push_back(pg);
    }
    const Said said = runApart(dir, [&](const Tell& tell) {
        if (const QString why = ownMounts(); !why.isEmpty())
            tell(why, 2);
        if (mount("velora-geen-proc", "/proc", "tmpfs", 0, "size=16k") != 0)
            tell(QStringLiteral("/proc niet te verbergen: ") + QString::fromLocal8Bit(strerror(errno)), 2);
        if (access("/proc/self/fd", X_OK) == 0)
            tell(QStringLiteral("/proc blijft zichtbaar"), 2);
        // A folder holding a dossier database is refused, as the program refuses it.
        files::SetOutputGuard([](const files::Place& place) {
            return place.kind(QStringLiteral("Velora.mdb")) == files::Place::Kind::None ? QString() : QStringLiteral("dossiermap");
        });
        std::atomic<bool> stop{false};
        std::thread swapper([&] {
            const QByteArray u = QFile::encodeName(uit), a = QFile::encodeName(ander), w = QFile::encodeName(weg);
            while (!stop) {
                ::rename(u.constData(), w.constData());
                ::rename(a.constData(), u.constData());
                ::usleep(50);
                ::rename(u.constData(), a.constData());
                ::rename(w.constData(), u.constData());
                // The right folder in place as long as the wrong one: on two busy cores a print
                // would otherwise find the folder gone or swapped in every round.
                ::usleep(50);
            }
        });
        int printed = 0;
        // A loaded machine can lose every race of the first rounds: go on until one print is through.
        for (int i = 0; i < 150 || (printed == 0 && i < 3000); ++i) {
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(uit + QStringLiteral("/afdruk.pdf"));
            try {
                d.print(printer);
                ++printed;
            } catch (const db::Error&) {
            }
            try {
                d.writePdf(uit + QStringLiteral("/proeflijst.pdf"));
                ++printed;
            } catch (const db::Error&) {
            }
        }
        stop = true;
        swapper.join();
        tell(QString::number(printed), 0);
    });
    if (said.code == 2)
        GTEST_SKIP() << said.text.toStdString();
    ASSERT_EQ(said.code, 0) << said.text.toStdString();
    EXPECT_GT(said.text.toInt(), 0) << "nothing was printed at all";
    EXPECT_EQ(QDir(ander).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Velora.mdb")});
    QFile other(ander + QStringLiteral("/Velora.mdb"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("het andere dossier"));
    const QStringList mine = QDir(uit).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& n : mine)
        EXPECT_TRUE(n == QStringLiteral("afdruk.pdf") || n == QStringLiteral("proeflijst.pdf")) << n.toStdString();
}

// A printout whose query needs more room than the temporary folder has left: the message
// names the temporary folder, not the dossier ("database or disk is full"). The folder is
// made full in a process of its own, by a small file system mounted over it there only.
TEST(Report, APrintoutOnAFullTemporaryFolderSaysSo)
{
    testsupport::TempFolder dir;
    const QString cs = QStringLiteral("PROVIDER=SQLite; Data Source=") + dir.file(QStringLiteral("Velora.mdb"));
    {
        db::Connection c(cs);
        c.execute(QStringLiteral("CREATE TABLE Boekingen AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                 "WHERE i < 40000) SELECT i AS Klasse, printf('%0300d', (i * 7919) % 40000) AS Omschrijving, "
                                 "i * 0.25 AS Bedrag FROM n"));
    }
    const Said said = runApart(dir, [&](const Tell& tell) {
        QString temp;
        for (const char* candidate : {"/var/tmp", "/usr/tmp", "/tmp"})
            if (temp.isEmpty() && access(candidate, W_OK | X_OK) == 0)
                temp = QString::fromLatin1(candidate);
        if (const char* t = getenv("TMPDIR"); t && access(t, W_OK | X_OK) == 0)
            temp = QString::fromLocal8Bit(t);
        if (const char* t = getenv("SQLITE_TMPDIR"); t && access(t, W_OK | X_OK) == 0)
            temp = QString::fromLocal8Bit(t);
        if (const QString why = ownMounts(); !why.isEmpty())
            tell(why, 2);
        if (mount("velora-vol", QFile::encodeName(temp).constData(), "tmpfs", 0, "size=64k") != 0)
            tell(QStringLiteral("geen eigen bestandssysteem: ") + QString::fromLocal8Bit(strerror(errno)), 2);
        try {
            db::Connection c(cs);
            c.executeScript(QStringLiteral("PRAGMA cache_size = 50"));
            report::Report r(balanceList());
            r.setQuery(c, QStringLiteral("SELECT Klasse, Omschrijving AS Rekeningnr, Omschrijving, Bedrag FROM Boekingen "
                                         "ORDER BY Omschrijving DESC, Bedrag"));
            tell(QStringLiteral("afgedrukt"), 1);
        } catch (const db::Error& e) {
            tell(temp + QLatin1Char('\n') + e.description(), 0);
        }
    });
    const QString& text = said.text;
    if (said.code == 2)
        GTEST_SKIP() << text.toStdString();
    ASSERT_EQ(said.code, 0) << text.toStdString();
    const QString temp = text.section(QLatin1Char('\n'), 0, 0), message = text.section(QLatin1Char('\n'), 1);
    EXPECT_TRUE(message.contains(QStringLiteral("De tijdelijke map %1 is vol").arg(temp))) << text.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("database or disk is full"))) << message.toStdString();
}
