// A date field as people type into it: what the reader takes is shown back in full before the
// focus moves on, and what it does not take is refused with a message, the focus staying in the
// field, so the next keys never land there unannounced.
#include "platform/ui/DateField.h"
#include "platform/ui/Form.h"
#include "platform/ui/Format.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class FrmDatum : public ui::Form {
public:
    explicit FrmDatum(const QString& mask, bool emptyPasses)
    {
        TxtDatum = new QLineEdit(this);
        TxtDatum->setInputMask(mask);
        TxtVolgende = new QLineEdit(this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(TxtDatum);
        l->addWidget(TxtVolgende);
        ui::dateField(TxtDatum, emptyPasses, [this] {
            ++mintGelezen;
            return true;
        });
    }
    QLineEdit* TxtDatum;
    QLineEdit* TxtVolgende;
    int mintGelezen = 0;                    // the window's own check, after the date is read
};

struct Typed {
    const char* keys;
    const char* shown;                      // "" refused
};

TEST(DateField, WhatTheReaderTakesIsShownInFullWhatItRefusesSaysSo)
{
    const Typed cases[] = {
        {"15-01-26", "15-01-2026"}, {"150126", "15-01-2026"}, {"20012026", "20-01-2026"},
        {"1-2-2026", "01-02-2026"}, {"15/01/2026", "15-01-2026"}, {"1501", ""},
        {"15-01-202", ""},          {"31-02-26", ""},           {"15-13-2026", ""},
    };
    for (const char* mask : {"99-99-9999;_", ""}) {
        for (const Typed& c : cases) {
            SCOPED_TRACE(std::string(mask) + " " + c.keys);
            FrmDatum f(QString::fromLatin1(mask), true);
            f.show();
            f.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            f.TxtDatum->setFocus();
            f.TxtDatum->setCursorPosition(0);
            QTest::keyClicks(f.TxtDatum, QString::fromLatin1(c.keys));
            const bool refused = QString::fromLatin1(c.shown).isEmpty();
            ui::ScriptedScope s;
            if (refused)
                s->expectMessage(ui::Answer::OK, QStringLiteral("Geen geldige datum"));
            QTest::keyClick(f.TxtDatum, Qt::Key_Tab);
            QApplication::processEvents();
            if (refused) {
                ASSERT_EQ(s->messages().size(), 1);
                EXPECT_EQ(s->messages()[0].title, ui::kDateTitle);
                EXPECT_EQ(QApplication::focusWidget(), f.TxtDatum);
                EXPECT_EQ(f.mintGelezen, 0);
                // The user's typing stays for them to mend.
                EXPECT_EQ(f.TxtDatum->text().remove(QLatin1Char('-')),
                          QString::fromLatin1(c.keys).remove(QLatin1Char('-')).remove(QLatin1Char('/')));
            } else {
                EXPECT_EQ(f.TxtDatum->text(), QString::fromLatin1(c.shown));
                EXPECT_EQ(QApplication::focusWidget(), f.TxtVolgende);
                EXPECT_EQ(f.mintGelezen, 1);
                EXPECT_TRUE(f.TxtDatum->isModified());      // still the user's typing
                EXPECT_EQ(ui::fieldDate(f.TxtDatum), ui::parseDate(QString::fromLatin1(c.keys)));
            }
        }
    }
}

TEST(DateField, NothingTypedPassesOnlyWhereAnEmptyDateMay)
{
    for (bool emptyPasses : {true, false}) {
        FrmDatum f(QStringLiteral("99-99-9999;_"), emptyPasses);
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.TxtDatum->setFocus();
        ui::ScriptedScope s;
        if (!emptyPasses)
            s->expectMessage(ui::Answer::OK, QStringLiteral("Geen geldige datum"));
        QTest::keyClick(f.TxtDatum, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget() == f.TxtVolgende, emptyPasses);
        EXPECT_TRUE(ui::dateFieldEmpty(f.TxtDatum));
        EXPECT_FALSE(ui::fieldDate(f.TxtDatum).isValid());
    }
    // What a mask leaves when it is taken off is nothing typed either; letters are typed.
    QLineEdit box;
    for (const char* t : {"", "  ", "--", "__-__-____", "  /  /    "}) {
        box.setText(QString::fromLatin1(t));
        EXPECT_TRUE(ui::dateFieldEmpty(&box)) << t;
    }
    box.setText(QStringLiteral("gisteren"));
    EXPECT_FALSE(ui::dateFieldEmpty(&box));
}

} // namespace
