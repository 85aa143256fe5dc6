// Whatever language the desktop speaks (C, en_US, nl_BE, fr_BE), the journals read typed
// amounts, whole numbers, dates and months to the same values and show them alike; each
// desktop runs in a process of its own (tests/support/Desktops.h).
#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "journals/window/HeaderFields.h"
#include "platform/ui/Format.h"
#include "tests/support/Desktops.h"

#include <QLineEdit>
#include <QLocale>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Starts each reading line the child process prints. The parent keeps only lines with this start,
// so the desktop name and the C library's decimal point, which may differ per desktop, stay out of
// the comparison.
constexpr const char* kReading = "reading: ";

// QString::number writes in the C locale whatever the default locale is, so these texts cannot
// themselves vary with the desktop under test. The shortest form still reads back to the same
// double.
QString shown(const std::optional<double>& d) { return d ? QString::number(*d, 'g', QLocale::FloatingPointShortest) : QStringLiteral("none"); }
QString shown(const std::optional<qint32>& d) { return d ? QString::number(*d) : QStringLiteral("none"); }
QString shown(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("none"); }
QString shown(const std::optional<db::Value>& v)
{
    if (!v)
        return QStringLiteral("none");
    // Tested before the number conversion, so an accepted but empty value shows as "null", apart
    // from a refused text ("none") and a real 0.
    if (v->isNullOrEmpty())
        return QStringLiteral("null");
    if (v->type() == db::Value::Type::Date || v->type() == db::Value::Type::DateTime)
        return shown(v->toDate());
    return QString::number(v->toDouble(), 'g', QLocale::FloatingPointShortest);
}

// Asks the C locale in force at the moment of the call, so the test calls it on both sides of the
// start-up.
QString decimalPointOfTheCLibrary() { return QString::fromLatin1(std::localeconv()->decimal_point); }

// One check: the text given, what the code made of it and the literal it must equal. `typed` stays
// empty for forms that are only written.
struct Reading {
    QString what;
    QString typed;
    QString result;
    QString expected;
};

// Every reader a journal field or line cell calls, and every form the journals write.
std::vector<Reading> readingsOfThisProcess()
{
    std::vector<Reading> out;
    QLineEdit field;
    auto add = [&](const char* what, const QString& typed, const QString& result, const QString& expected) {
        out.push_back({QString::fromLatin1(what), typed, result, expected});
    };
    // Sends one text through four readers. The check only passes or refuses, so an expected "none"
    // becomes "refused" there and a number becomes "passes".
    auto amount = [&](const char* text, const char* expected) {
        field.setText(QString::fromUtf8(text));
        const QString t = field.text(), e = QString::fromLatin1(expected);
        add("amount field", t, shown(journalwin::readAmount(&field)), e);
        add("amount", t, shown(core::ReadAmount(t)), e);
        // The check works on a copy, so the cell reading below still gets the text as typed.
        QString checked = t;
        add("amount check", t, core::Check_Double(checked) ? QStringLiteral("passes") : QStringLiteral("refused"),
            e == QLatin1String("none") ? QStringLiteral("refused") : QStringLiteral("passes"));
        add("amount cell", t, shown(ui::valueOfText(t, ui::ValueKind::Number, db::Value(0.0))),
            t.trimmed().isEmpty() ? QStringLiteral("null") : e);
    };
    amount("1210,00", "1210");
    amount("1210.00", "1210");
    // The point groups thousands here, but is the decimal sign in "1210.00" and "2.5".
    amount("1.234,56", "1234.56");
    amount("-12,5", "-12.5");
    amount("2.5", "2.5");
    amount(" 0,01 ", "0.01");
    amount("1,5e3", "1500");
    // A double could hold this value; the readers are still expected to refuse it.
    amount("1e308", "none");
    amount("1,234.5", "none");
    amount("twaalf", "none");

    auto whole = [&](const char* text, const char* expected) {
        field.setText(QString::fromUtf8(text));
        const QString t = field.text(), e = QString::fromLatin1(expected);
        add("whole field", t, shown(journalwin::readWhole(&field)), e);
        add("whole", t, shown(core::ReadWholeNumber(t)), e);
    };
    whole("12", "12");
    // Halves go to the even neighbour: 2,5 gives 2 and 3,5 gives 4.
    whole("2,5", "2");
    whole("3,5", "4");
    whole("1.000", "1000");
    whole("x1", "none");

    auto date = [&](const char* text, const char* expected) {
        field.setText(QString::fromUtf8(text));
        const QString t = field.text(), e = QString::fromLatin1(expected);
        add("date field", t, shown(journalwin::readDate(&field)), e);
        add("date", t, shown(core::ToDate(db::Value(t))), e);
        add("date cell", t, shown(ui::valueOfText(t, ui::ValueKind::Date, db::Value(QDate(2000, 1, 1)))), e);
    };
    date("15-01-2026", "2026-01-15");
    date("15/01/2026", "2026-01-15");
    date("5-1-2026", "2026-01-05");
    date("2026-01-15", "2026-01-15");
    // The day comes first, so 15 would be the month: refused, not swapped into the American order.
    date("01/15/2026", "none");
    // Refused, not rolled over into March.
    date("31-02-2026", "none");
    // As people type them: a two-digit year is this century's, never the year 26.
    date("15-01-26", "2026-01-15");
    // Without separators, six digits are day, month and two-digit year; eight carry the full year.
    // Four, as in "1501", are too few.
    date("150126", "2026-01-15");
    date("20012026", "2026-01-20");
    date("15-01-202", "none");
    date("1501", "none");

    auto month = [&](const char* text, const char* expected) {
        const QString t = QString::fromUtf8(text), e = QString::fromLatin1(expected);
        add("month field", t, shown(journalwin::readMonth(t)), e);
        add("month label", t, shown(ui::parseMonth(t)), e);
    };
    month("12-2026", "2026-12-01");
    // A full date is accepted too; its day is dropped for the first of the month.
    month("17-12-2026", "2026-12-01");
    month("13-2026", "none");
    month("01-26", "2026-01-01");

    const QDate day(2026, 1, 15), first(2026, 12, 1);
    auto written = [&](const char* what, const QString& text, const char* expected) {
        add(what, QString(), text, QString::fromUtf8(expected));
    };
    written("date text", journalwin::dateText(day), "15-01-2026");
    written("date in a list", ui::formatDate(day), "15-01-2026");
    written("date of the program", core::FormatDatum(day), "15-01-2026");
    written("month text", journalwin::monthText(first), "12-2026");
    written("month in a list", ui::formatMonth(first), "12-2026");
    written("amount in a list", ui::formatNumber(1234.5, 2), "1.234,50");
    written("amount plain", ui::formatNumberPlain(1234.5), "1234,5");
    // The terms add up to 993.41 on paper; the binary remainder must not show in either text
    // below.
    const double credits = 121.0 + 126.0 + 25.41 + 121.0 + 600.0;       // not 993.41 in binary
    written("sum plain", ui::formatNumberPlain(credits), "993,41");
    written("sum shown", core::AmountText(credits), "993,41");
    // AmountText pads to two decimals, whereas NumberText below leaves -0,5 as it is.
    written("box shown", core::AmountText(2120.3), "2120,30");
    written("amount of the program", core::NumberText(-0.5), "-0,5");
    written("amount by Qt", QLocale().toString(2.5), "2,5");
    // strtod follows the C locale: with a decimal comma in force it would stop at the point and
    // return 2.
    written("number by the C library", QString::number(std::strtod("2.75", nullptr)), "2.75");
    return out;
}

// The readings of this process after the program's start-up, under whatever desktop it runs;
// started by the test below once per desktop, and in the suite under the suite's own.
TEST(DesktopLocale, ReadingsAfterStartUp)
{
    const QString desktop = QLocale::system().name();
    // Must be read before SetRegionalFormats, or the desktop's own decimal sign could no longer be
    // seen.
    const QString pointBefore = decimalPointOfTheCLibrary();
    core::resetGlobals();
    QLocale::setDefault(QLocale::system());     // Qt's default, until the program sets its own
    core::SetRegionalFormats();
    const std::vector<Reading> readings = readingsOfThisProcess();
    std::printf("desktop: %s\n", qPrintable(desktop));
    std::printf("C library before: %s\n", qPrintable(pointBefore));
    std::printf("C library after: %s\n", qPrintable(decimalPointOfTheCLibrary()));
    for (const Reading& r : readings) {
        // EXPECT lets the loop run on after a mismatch, so the parent still receives the full
        // list.
        EXPECT_EQ(r.result, r.expected) << qPrintable(r.what) << " [" << qPrintable(r.typed) << "]";
        std::printf("%s%s [%s] = %s\n", kReading, qPrintable(r.what), qPrintable(r.typed), qPrintable(r.result));
    }
    std::fflush(stdout);
    // In the suite other tests follow in this process, so the globals and formats are set up
    // afresh.
    core::resetGlobals();
    core::SetRegionalFormats();
}

TEST(DesktopLocale, EveryDesktopReadsAlike)
{
    // The child processes must not start desktops of their own in turn.
    if (testsupport::startedForOneDesktop())
        GTEST_SKIP() << "started for one desktop";
    // Names the test above as a string, so the two must be renamed together.
    const std::vector<testsupport::DesktopRun> runs = testsupport::runUnderEveryDesktop(QStringLiteral("DesktopLocale.ReadingsAfterStartUp"));
    std::map<QString, QStringList> readingsBy;
    for (const testsupport::DesktopRun& r : runs) {
        SCOPED_TRACE(r.desktop.lang);
        ASSERT_TRUE(r.finished);
        EXPECT_TRUE(r.exitedNormally);
        // A failed expectation in the child makes its exit code non-zero, which is how it surfaces
        // here.
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.output) << qPrintable(r.errors);
        // Proves that the child really ran under the desktop asked for; otherwise equal readings
        // would say nothing.
        EXPECT_TRUE(r.lines.contains(QStringLiteral("desktop: ") + QString::fromLatin1(r.desktop.qtName))) << qPrintable(r.output);
        // The C library met the desktop's comma where its data is there, and reads a point again.
        if (r.desktop.commaInTheCLibrary && r.cLibraryBuilt) {
            EXPECT_TRUE(r.lines.contains(QStringLiteral("C library before: ,"))) << qPrintable(r.output);
        }
        EXPECT_TRUE(r.lines.contains(QStringLiteral("C library after: ."))) << qPrintable(r.output);
        const QStringList readings = testsupport::linesStartingWith(r.lines, QString::fromLatin1(kReading));
        // Guards against empty or cut-off output, since empty lists would also compare equal. A
        // full run prints 104 readings.
        EXPECT_GT(readings.size(), 50);
        readingsBy[QString::fromLatin1(r.desktop.lang)] = readings;
    }
    // The first language in map order is the yardstick; the lists must match line by line, in the
    // same order.
    for (const auto& [lang, readings] : readingsBy)
        EXPECT_EQ(readings, readingsBy.begin()->second) << qPrintable(lang);
}

} // namespace
