/*
 * Asks for a range of months and shows the balance sheet for it as a report. The dialog copies its
 * fields into a new report window before showing it. That window does the work when it is
 * activated: it parses the months, fetches the totals, closes the connection and fills the
 * report's texts with the sorted amounts. A database error ends in a message instead of a report.
 */
#include "reports/ledger/FrmEindbalans.h"

#include "core/Globals.h"
#include "platform/report/Report.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"
#include "reportdefs/crEindbalans.h"
#include "reports/ledger/BalanceSheet.h"
#include "reports/ledger/MonthField.h"
#include "reports/ledger/MonthText.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

FrmEindbalans0::FrmEindbalans0(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Eindbalans"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    TxtVanMaand = new QLineEdit(this);
    TxtTotMaand = new QLineEdit(this);
    setupMonthField(TxtVanMaand);
    setupMonthField(TxtTotMaand);
    ChkDatum = new QCheckBox(this);
    ChkDatum->setChecked(true);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    CmdCancel = new QPushButton(QStringLiteral("A&nnuleren"), this);
    ui::setCausesValidation(CmdCancel, false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Van maand:"), TxtVanMaand);
    form->addRow(QStringLiteral("Tot maand:"), TxtTotMaand);
    form->addRow(QStringLiteral("Datum afdrukken:"), ChkDatum);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(form);
    lay->addLayout(buttons);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmEindbalans0::Form_Activate()
{
    // Without this test, coming back to the dialog would replace the months typed so far by the
    // defaults.
    if (geladen_)
        return;
    showMonth(TxtVanMaand, core::g.gdteEersteBoekmaand);
    showMonth(TxtTotMaand, core::g.gdteLaatsteBoekmaand);
    geladen_ = true;
}

bool FrmEindbalans0::Form_Unload()
{
    // Makes the next activation start from the default months again.
    geladen_ = false;
    return true;
}

FrmEindbalans1* FrmEindbalans0::CmdOK_Click()
{
    auto* w = new FrmEindbalans1;
    w->mstrVanMaand = TxtVanMaand->text();
    w->mstrTotMaand = TxtTotMaand->text();
    w->mblnDatum = ChkDatum->isChecked();
    return ui::showNew(w);
}

FrmEindbalans1::FrmEindbalans1(QWidget* parent) : ::report::ReportWindow(parent)
{
    setWindowTitle(QStringLiteral("Eindbalans"));
}

void FrmEindbalans1::Form_Activate()
{
    try {
        const QDate van = monthOf(mstrVanMaand);
        const QDate tot = monthOf(mstrTotMaand);
        db::Connection c(core::g.gstrConnection);
        const QVector<AccountTotal> rows = balanceSheetTotals(c, van, tot);
        c.close();
        ::report::Definition def = reportdefs::crEindbalans();
        // The date is dropped by turning its item into a label with no text; a definition that
        // lacks the item is left as it is.
        if (!mblnDatum)
            if (::report::Item* it = def.find(QStringLiteral("Afdrukdatum"))) {
                it->kind = ::report::ItemKind::Label;
                it->text.clear();
            }
        auto r = std::make_shared<::report::Report>(def);
        r->SetText(::report::Definition::DossierText, core::g.gstrDossiernaam);
        r->SetText("txtVanaf", monthText(van));
        r->SetText("TxtTot", monthText(tot));
        // Without rows the slot texts are not set at all and keep what the definition holds. With
        // rows, an empty slot is written as zero with two decimals.
        if (!rows.isEmpty()) {
            const auto amounts = balanceSheet(rows);
            // Item names count from 1: index 0, "20/58", goes to Slot1 and index 66, "492/3", to
            // Slot67. The report definition must therefore follow the order of
            // balanceSheetSlots().
            for (int i = 0; i < kSlots; ++i)
                r->SetText(QStringLiteral("Slot%1").arg(i + 1),
                           ui::pointToComma(QString::number(amounts[size_t(i)], 'f', 2), ui::decimalComma()));
        }
        showReport(r);
        CRViewer1->setZoom(100);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

} // namespace reports
