/*
 * Checks how Vervaldag derives a due date from a document date, a number of days and a payment
 * term, with the defaults in core::g behind the last two. The globals outlive a test, so each test
 * resets them before and after its work. A scripted responder records the messages.
 */
#include "core/Globals.h"
#include "core/Payments.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

TEST(DueDate, DaysMonthsAndEndOfMonth)
{
    core::resetGlobals();
    const db::Value null = db::Value::null();
    struct Case {
        QDate datum;
        db::Value dagen, term;
        qint32 defaultDays;
        const char* defaultTerm;
        QDate due;
    };
    // Days that are a multiple of 30 count as whole months: 420 days are 14 months, so 20 November
    // 2024 gives 20 January 2026. Other numbers count calendar days: 15 March plus 45 gives 29
    // April. The term "M" then moves the result to the end of its month: 10 April plus 45 is 25
    // May, hence 31 May.
    const Case cases[] = {
        {QDate(2024, 3, 15), db::Value(45), null, 0, "", QDate(2024, 4, 29)},
        {QDate(2024, 3, 15), db::Value("45"), db::Value(""), 0, "", QDate(2024, 4, 29)},
        {QDate(2022, 12, 31), db::Value(60), null, 0, "", QDate(2023, 2, 28)},     // whole months, cut to the month
        {QDate(2023, 12, 31), db::Value(60), null, 0, "", QDate(2024, 2, 29)},
        {QDate(2024, 1, 31), db::Value(31), null, 0, "", QDate(2024, 3, 2)},       // not a multiple: calendar days
        {QDate(2023, 1, 15), db::Value(30), db::Value("M"), 0, "", QDate(2023, 2, 28)},
        {QDate(2024, 1, 15), db::Value(30), db::Value("M"), 0, "", QDate(2024, 2, 29)},
        {QDate(2024, 4, 10), null, db::Value("M"), 45, "", QDate(2024, 4, 30)},     // a term: 0 days, not the default
        {QDate(2024, 4, 10), null, null, 45, "M", QDate(2024, 5, 31)},             // defaults for both
        {QDate(2024, 4, 10), null, db::Value(""), 60, "", QDate(2024, 6, 10)},
        {QDate(2024, 4, 10), db::Value(0), null, 45, "", QDate(2024, 4, 10)},     // 0 days are no default
        {QDate(2024, 4, 10), db::Value(30), db::Value("m"), 0, "M", QDate(2024, 5, 10)},   // only "M" moves it
        {QDate(2024, 4, 10), db::Value(30), db::Value("X"), 0, "M", QDate(2024, 5, 10)},   // the party's term wins
        {QDate(2024, 11, 20), db::Value(420), null, 0, "", QDate(2026, 1, 20)},    // 14 months
        {QDate(2024, 3, 31), db::Value(-30), null, 0, "", QDate(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        // Both defaults are set for every row, also when they are 0 or empty; otherwise those of
        // the previous row would still apply.
        core::g.glngBetalingsdagen = c.defaultDays;
        core::g.gstrBetalingsvoorwaarde = QString::fromLatin1(c.defaultTerm);
        ui::ScriptedScope script;               // never a message
        EXPECT_EQ(core::Vervaldag(c.datum, c.dagen, c.term), c.due)
            << c.datum.toString(Qt::ISODate).toStdString() << " " << c.dagen.toString().toStdString() << " "
            << c.term.toString().toStdString();
    }
    core::resetGlobals();
}

TEST(DueDate, DaysThatAreNoNumberAreReportedAndTheDocumentDateKept)
{
    core::resetGlobals();
    // With this default, a kept date that still went through the term step would become 30 April.
    // The expected 10 April shows that the step is skipped.
    core::g.gstrBetalingsvoorwaarde = QStringLiteral("M");
    ui::ScriptedScope script;
    script->expectMessage(ui::Answer::OK);
    EXPECT_EQ(core::Vervaldag(QDate(2024, 4, 10), db::Value("dertig"), db::Value::null()), QDate(2024, 4, 10));
    // Ends the test here if the list is empty, before its first element is read.
    ASSERT_EQ(script->messages().size(), 1u);
    EXPECT_EQ(script->messages()[0].title, "Vervaldag");
    core::resetGlobals();
}

} // namespace
