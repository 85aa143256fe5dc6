// The one date reader and the one IBAN reader, as every field, cell and save reads them, under
// every desktop a session may start the program with (C, en_US, nl_BE, fr_BE): the same typed
// texts give the same dates, IBANs and refusals.
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Iban.h"
#include "core/Regional.h"
#include "platform/ui/DateField.h"
#include "platform/ui/Format.h"
#include "tests/support/Desktops.h"

#include <QLineEdit>
#include <QLocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr const char* kReading = "reading: ";

QString shown(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("none"); }

// The year ending in `yy` nearest to this one, as a two-digit year is read.
int nearestYear(int yy)
{
    const int now = QDate::currentDate().year();
    for (int y = now - 50; y <= now + 49; ++y)
        if (y % 100 == yy)
            return y;
    return 0;
}

struct Reading {
    QString what, typed, result, expected;
};

std::vector<Reading> readings()
{
    std::vector<Reading> out;
    auto add = [&](const char* what, const QString& typed, const QString& result, const QString& expected) {
        out.push_back({QString::fromLatin1(what), typed, result, expected});
    };

    struct DateCase {
        const char* typed;
        QDate date;
    };
    const DateCase dates[] = {
        {"15-01-2026", {2026, 1, 15}},
        {"15/01/2026", {2026, 1, 15}},
        {"15.01.2026", {2026, 1, 15}},
        {"5-1-2026", {2026, 1, 5}},
        {"15012026", {2026, 1, 15}},
        {"20012026", {2026, 1, 20}},
        // Two digits are the year of this century, never the year 26.
        {"15-01-26", {2026, 1, 15}},
        {"150126", {2026, 1, 15}},
        {"1-2-26", {2026, 2, 1}},
        {"29-02-24", {2024, 2, 29}},
        {"31-12-99", {nearestYear(99), 12, 31}},
        {"01-01-00", {nearestYear(0), 1, 1}},
        {"15-01-26__", {2026, 1, 15}},      // as a masked box shows what was typed
        {"1_-1_-2026", {2026, 1, 1}},
        {"2026-01-15", {2026, 1, 15}},
        {"15-01-2026 10:30", {2026, 1, 15}},
        {"2026-01-15 10:30:00", {2026, 1, 15}},
        {"29-02-23", {}},
        {"31-02-2026", {}},
        {"15-13-26", {}},
        {"1501", {}},
        {"15-01-202", {}},
        {"15-01-0026", {}},
        {"01/15/2026", {}},
        {"150126x", {}},
        {"", {}},
        {"__-__-____", {}},
        {"gisteren", {}},
    };
    QLineEdit masked;
    masked.setInputMask(QStringLiteral("99-99-9999;_"));
    // The edges of the window of two-digit years: this year's ending and the 49 after it are
    // this century's or the next's, the 50 before it the last century's ("75" is 2075 and "76"
    // 1976 in 2026).
    const int now = QDate::currentDate().year();
    QVector<QPair<QString, QDate>> typed;
    for (const DateCase& c : dates)
        typed.append({QString::fromLatin1(c.typed), c.date});
    for (int y : {now, now + 1, now + 48, now + 49, now - 50, now - 49, now - 1})
        typed.append({QStringLiteral("03-04-%1").arg(y % 100, 2, 10, QLatin1Char('0')), QDate(y, 4, 3)});
    for (const auto& [t, date] : typed) {
        const QString e = shown(date);
        add("date", t, shown(ui::parseDate(t)), e);
        add("date of the program", t, shown(core::ToDate(db::Value(t))), e);
        add("date check", t, core::Check_Date(db::Value(t)) ? QStringLiteral("passes") : QStringLiteral("refused"),
            date.isValid() ? QStringLiteral("passes") : QStringLiteral("refused"));
        const std::optional<db::Value> cell = ui::valueOfText(t, ui::ValueKind::Date, db::Value(QDate(2000, 1, 1)));
        add("date cell", t, !cell ? QStringLiteral("none") : cell->isNull() ? QStringLiteral("null") : shown(cell->toDate()),
            t.trimmed().isEmpty() ? QStringLiteral("null") : e);
        masked.setText(t);
        add("date in a masked field", masked.text(), shown(ui::fieldDate(&masked)),
            masked.text().contains(QLatin1Char(' ')) ? QStringLiteral("none") : shown(ui::parseDate(masked.text())));
    }
    // A month typed without its separator; six digits whose middle two are no month are a date.
    const std::pair<const char*, const char*> months[] = {
        {"01-26", "2026-01-01"},  {"1-2026", "2026-01-01"}, {"032026", "2026-03-01"}, {"1119", "2019-11-01"},
        {"121999", "1999-12-01"}, {"120126", "2026-01-01"}, {"011226", "2026-12-01"}, {"132026", "none"},
        {"0026", "none"},         {"12345", "none"},        {"03-2026-", "none"},
    };
    for (const auto& [typed, first] : months) {
        const QString t = QString::fromLatin1(typed);
        add("month", t, shown(ui::parseMonth(t)), QString::fromLatin1(first));
    }

    // Amounts under a comma: groups set off by points or, as a French desktop writes them, by blanks.
    const std::pair<const char*, const char*> amounts[] = {
        {"1 234,56", "1234.56"},       {"1\u00a0234,56", "1234.56"}, {"-1\u202f234,5", "-1234.50"},
        {"12 345 678,9", "12345678.90"}, {"1.234,56", "1234.56"},      {"1 23,5", "none"},
        {"1 2345,6", "none"},          {"12,5x", "none"},
    };
    for (const auto& [typed, read] : amounts) {
        const QString t = QString::fromUtf8(typed);
        const std::optional<double> v = ui::parseNumber(t, true);
        add("amount", t, v ? QString::number(*v, 'f', 2) : QStringLiteral("none"), QString::fromLatin1(read));
    }

    struct IbanCase {
        const char* typed;
        const char* read;
        const char* refusal;
        const char* derivedBic;
    };
    const IbanCase ibans[] = {
        {"BE71 0961 2345 6769", "BE71096123456769", "", "GKCCBEBB"},
        {"be71096123456769", "BE71096123456769", "", "GKCCBEBB"},
        {" BE71096123456769 ", "BE71096123456769", "", "GKCCBEBB"},
        {"BE71\t0961 2345 6769", "BE71096123456769", "", "GKCCBEBB"},
        {"BE72 0961 2345 6769", "BE72096123456769", "IBAN: de controlecijfers kloppen niet", ""},
        {"nl91 abna 0417 1643 00", "NL91ABNA0417164300", "", ""},
        {"BE98 5390 0000 6393", "BE98539000006393", "", ""},        // a bank code the table lacks
        {"BE99096100008940", "BE99096100008940", "", "GKCCBEBB"},
        {"12345", "12345", "IBAN: landcode, twee controlecijfers en het rekeningnummer", ""},
        {"BE7", "BE7", "IBAN: landcode, twee controlecijfers en het rekeningnummer", ""},
        {"", "", "", ""},
    };
    for (const IbanCase& c : ibans) {
        const QString t = QString::fromLatin1(c.typed), read = core::ReadIban(t);
        add("iban", t, read, QString::fromLatin1(c.read));
        add("iban check", t, core::IbanRefusal(read), QString::fromLatin1(c.refusal));
        add("bic filled in", t, core::DerivedBic(read), QString::fromLatin1(c.derivedBic));
    }

    struct BicCase {
        const char* bic;
        const char* iban;
        const char* refusal;
        const char* pair;
    };
    const QString pair = core::kIbanBicPair;
    const QString unknownBank = QStringLiteral("BIC: 8 of 11 hoofdletters en cijfers, met BE op plaats 5 en 6");
    const BicCase bics[] = {
        {"GKCCBEBB", "BE71096123456769", "", ""},
        {" gkccbebb ", "BE71096123456769", "", ""},
        {"GEBABEBB", "BE71096123456769", "BIC: bij dit IBAN hoort BIC GKCCBEBB", ""},
        {"", "BE71096123456769", "", "x"},
        {"ABCDEFGH", "NL91ABNA0417164300", "", ""},
        {"ABCDBEBB", "BE98539000006393", "", ""},
        {"ABCDBEBB123", "BE98539000006393", "", ""},
        {"ABCDNLBB", "BE98539000006393", "u", ""},
        {"ABCDBEB", "BE98539000006393", "u", ""},
        {"ABC", "", "", "x"},                 // a BIC without its IBAN is no pair
        {"", "", "", ""},
    };
    for (const BicCase& c : bics) {
        const QString bic = core::ReadBic(QString::fromLatin1(c.bic)), iban = QString::fromLatin1(c.iban);
        const QString refusal = QString::fromLatin1(c.refusal);
        add("bic check", bic + QStringLiteral(" / ") + iban, core::BicRefusal(bic, iban),
            refusal == QLatin1String("u") ? unknownBank : refusal);
        add("iban and bic", bic + QStringLiteral(" / ") + iban, core::IbanBicPairRefusal(iban, bic),
            QString::fromLatin1(c.pair).isEmpty() ? QString() : pair);
    }
    return out;
}

// The readings of this process under whatever desktop it runs, before the program's start-up
// sets its own conventions and after; started once per desktop by the test below, and in the
// suite under the suite's own.
TEST(Readers, DatesAndIbansOfOneDesktop)
{
    QLocale::setDefault(QLocale::system());
    std::vector<Reading> all = readings();
    core::resetGlobals();
    core::SetRegionalFormats();
    const std::vector<Reading> after = readings();
    all.insert(all.end(), after.begin(), after.end());
    std::printf("desktop: %s\n", qPrintable(QLocale::system().name()));
    for (const Reading& r : all) {
        EXPECT_EQ(r.result, r.expected) << qPrintable(r.what) << " [" << qPrintable(r.typed) << "] gives "
                                        << qPrintable(r.result) << ", not " << qPrintable(r.expected);
        std::printf("%s%s [%s] = %s\n", kReading, qPrintable(r.what), qPrintable(r.typed), qPrintable(r.result));
    }
    std::fflush(stdout);
    core::resetGlobals();
    core::SetRegionalFormats();
}

TEST(Readers, EveryDesktopReadsDatesAndIbansAlike)
{
    if (testsupport::startedForOneDesktop())
        GTEST_SKIP() << "started for one desktop";
    std::map<QString, QStringList> readingsBy;
    for (const testsupport::DesktopRun& r : testsupport::runUnderEveryDesktop(QStringLiteral("Readers.DatesAndIbansOfOneDesktop"))) {
        SCOPED_TRACE(r.desktop.lang);
        ASSERT_TRUE(r.finished);
        EXPECT_TRUE(r.exitedNormally);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.output) << qPrintable(r.errors);
        EXPECT_TRUE(r.lines.contains(QStringLiteral("desktop: ") + QString::fromLatin1(r.desktop.qtName))) << qPrintable(r.output);
        const QStringList lines = testsupport::linesStartingWith(r.lines, QString::fromLatin1(kReading));
        EXPECT_GT(lines.size(), 200);
        readingsBy[QString::fromLatin1(r.desktop.lang)] = lines;
    }
    for (const auto& [lang, lines] : readingsBy)
        EXPECT_EQ(lines, readingsBy.begin()->second) << qPrintable(lang);
}

} // namespace
