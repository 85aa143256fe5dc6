#pragma once
// The sales and purchase rate-row windows seen through one set of accessors, and the dated
// rate rows entered through the windows and found back by date on either engine.
#include "codetable_support.h"

#include "core/VatRates.h"
#include "masterdata/FrmBTWcodes_Inkoop.h"
#include "masterdata/FrmBTWcodes_Verkoop.h"
#include "platform/ui/Form.h"

#include <QLabel>
#include <QLineEdit>

namespace vattest {

struct RateRowWindow {
    const char* name;
    bool sales;
    std::function<masterdata::FrmBTWvoetenPerCodeBase*()> make;
    std::function<QLineEdit*(masterdata::FrmBTWvoetenPerCodeBase&)> code, rate, omschrijving, account;
    std::function<QLabel*(masterdata::FrmBTWvoetenPerCodeBase&)> codeLabel, rateLabel, accountLabel;
    QString codeTitle;                      // title of "Niet gedefinieerd" for a code
    QString codeTable;                      // the code table
    QString rowsTable;                      // the rate-row table
    QString accountTitle;
    const char* codePicker;                 // class of the code picker
    // The picker's code output.
    std::function<double(masterdata::FrmBTWvoetenPerCodeBase&)> pickedCode;
};

inline void PrintTo(const RateRowWindow& w, std::ostream* os) { *os << w.name; }

inline QVector<RateRowWindow> rateRowWindows()
{
    using masterdata::FrmBTWcodes_Inkoop;
    using masterdata::FrmBTWcodes_Verkoop;
    using Base = masterdata::FrmBTWvoetenPerCodeBase;
    auto v = [](Base& b) -> FrmBTWcodes_Verkoop& { return static_cast<FrmBTWcodes_Verkoop&>(b); };
    auto i = [](Base& b) -> FrmBTWcodes_Inkoop& { return static_cast<FrmBTWcodes_Inkoop&>(b); };
    return {
        {"Verkoop", true, [] { return new FrmBTWcodes_Verkoop; },
         [v](Base& b) { return v(b).TxtBTWcode; }, [v](Base& b) { return v(b).TxtBTWvoet; },
         [v](Base& b) { return v(b).TxtOmschrijving; }, [v](Base& b) { return v(b).TxtRekeningnr; },
         [v](Base& b) { return v(b).LblBTWcodes_VerkoopID; }, [v](Base& b) { return v(b).LblBTWvoetenID; },
         [v](Base& b) { return v(b).LblRekeningenID; }, "BTW-code Verkoop", "BTWcodes_Verkoop",
         "BTWvoetenPerCode_Verkoop", "Rek.nr verschuldigde BTW", "masterdata::FrmBTWcodes_VerkoopNew",
         [v](Base& b) { return v(b).mdblBTWcodes_VerkoopID; }},
        {"Inkoop", false, [] { return new FrmBTWcodes_Inkoop; },
         [i](Base& b) { return i(b).TxtBTWcode; }, [i](Base& b) { return i(b).TxtBTWvoet; },
         [i](Base& b) { return i(b).TxtOmschrijving; }, [i](Base& b) { return i(b).TxtRekeningnr_Verschuldigde_BTW; },
         [i](Base& b) { return i(b).LblBTWcodes_InkoopID; }, [i](Base& b) { return i(b).LblBTWvoetenID; },
         [i](Base& b) { return i(b).LblRekeningenID_Verschuldigde_BTW; }, "BTW-code inkoop", "BTWcodes_Inkoop",
         "BTWvoetenPerCode_Inkoop", "Rek.nr verschuldigde BTW", "masterdata::FrmBTWcodes_InkoopNew",
         [i](Base& b) { return i(b).mdblBTWcodes_InkoopID; }},
    };
}

// Types a field and leaves it, as the user does.
inline bool typeAndLeave(QLineEdit* field, const QString& text)
{
    field->setText(text);
    return ui::runValidate(field);
}

// Enters one rate row through the window: "&Nieuw", the fields, "O&pslaan".
inline bool enterRateRow(const RateRowWindow& w, masterdata::FrmBTWvoetenPerCodeBase& f, const QString& code,
                         const QString& rate, const QString& date, const QString& omschrijving = QStringLiteral("Tarief"))
{
    f.CmdNieuw_Click();
    if (!typeAndLeave(w.code(f), code) || !typeAndLeave(w.rate(f), rate))
        return false;
    w.omschrijving(f)->setText(omschrijving);
    f.TxtGeldigheidsdatum->setText(date);
    if (!typeAndLeave(w.account(f), QStringLiteral("451")))
        return false;
    return f.CmdOpslaan_Click();
}

// A code whose rate is 21 % until 30-06-2024 and 6 % from 01-07-2024, entered through the
// window; the dated lookup of the core routines finds the right row on each side.
inline void datedRowsFoundOnEachSide(Dossier& d, const RateRowWindow& w)
{
    SCOPED_TRACE(std::string(d.engine()) + " " + w.name);
    const qint64 code = d.insert(QStringLiteral("INSERT INTO %1 (BTWcode, Voorkeur) VALUES ('TD', 0)").arg(w.codeTable));
    ui::ScriptedScope script;
    std::unique_ptr<masterdata::FrmBTWvoetenPerCodeBase> f(w.make());
    f->activate();
    ASSERT_TRUE(enterRateRow(w, *f, "td", "21", "01-01-2020", "Normaal"));
    const qint64 first = f->listValue(w.rowsTable + "ID").toLong();
    ASSERT_TRUE(enterRateRow(w, *f, "TD", "6", "01-07-2024", "Verlaagd"));
    const qint64 second = f->listValue(w.rowsTable + "ID").toLong();
    ASSERT_NE(first, second);

    struct Case { QDate date; qint64 row; double rate; };
    const Case cases[] = {{QDate(2024, 6, 30), first, 21}, {QDate(2024, 7, 1), second, 6}, {QDate(2030, 1, 1), second, 6}};
    for (const Case& c : cases) {
        qint32 row = 0;
        double rate = -1;
        const bool found = w.sales ? core::GetBTWvoet_Verkoop(db::Value(c.date), db::Value(code), row, rate)
                                   : core::GetBTWvoet_Inkoop(db::Value(c.date), db::Value::null(), db::Value(code), row, rate);
        EXPECT_TRUE(found) << c.date.toString().toStdString();
        EXPECT_EQ(row, c.row) << c.date.toString().toStdString();
        EXPECT_EQ(rate, c.rate) << c.date.toString().toStdString();
    }
    qint32 row = 0;
    double rate = 0;
    EXPECT_FALSE(w.sales ? core::GetBTWvoet_Verkoop(db::Value(QDate(2019, 12, 31)), db::Value(code), row, rate)
                         : core::GetBTWvoet_Inkoop(db::Value(QDate(2019, 12, 31)), db::Value::null(), db::Value(code), row, rate));

    // a second row of the code on a date it already has is refused, so a date never has two
    script->expectMessage(ui::Answer::OK, "dezelfde geldigheidsdatum");
    EXPECT_FALSE(enterRateRow(w, *f, "TD", "12", "01-07-2024"));
    EXPECT_EQ(d.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2ID = ?").arg(w.rowsTable, w.codeTable), {code}), 2);
}

} // namespace vattest
