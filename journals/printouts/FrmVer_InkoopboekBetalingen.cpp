/*
 * Lists the invoices of a journal with their payments in a tree, and shows the same selection as a
 * report. Both windows inherit PaymentSelection, so the opener fills the window itself and the
 * first activation queries with those members and the current book year. The list window's print
 * command copies its selection into a new report window. Unloading either window resets its flag,
 * so that a later activation reads the data again.
 */
#include "journals/printouts/FrmVer_InkoopboekBetalingen.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Format.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace printouts {

namespace {

// Null or empty values become blank cells here and in amountText, so a missing date or amount is
// not shown as an invalid date or as zero.
QString dateText(const db::Value& v) { return v.isNullOrEmpty() ? QString() : v.toDate().toString(core::g.gstrDatumFormaat); }
QString amountText(const db::Value& v) { return v.isNullOrEmpty() ? QString() : ui::formatNumber(v.toDouble(), 2, false); }

// The document band, then the payment band beside it on the payment rows.
const QStringList kColumns{QStringLiteral("Soort"),     QStringLiteral("Factuurnr"), QStringLiteral("Datum"),
                           QStringLiteral("Vervaldag"), QStringLiteral("Refnr"),     QStringLiteral("Naam"),
                           QStringLiteral("Bedrag"),    QStringLiteral("Open"),      QStringLiteral("Betaald"),
                           QStringLiteral("DatumBetaald"), QStringLiteral("Code"),   QStringLiteral("Volgnr"),
                           QStringLiteral("Info")};
// Wide enough for a date and for each heading.
const int kWidths[] = {45, 75, 90, 90, 60, 160, 85, 45, 85, 110, 55, 55, 160};

} // namespace

FrmVer_InkoopboekBetalingen1::FrmVer_InkoopboekBetalingen1(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmVer_InkoopboekBetalingen1"));
    auto* menu = new QMenuBar(this);
    MnuAfdrukken = menu->addAction(QStringLiteral("Af&drukken"));
    MnuAfdrukken->setObjectName(QStringLiteral("MnuAfdrukken"));
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuAfsluiten->setObjectName(QStringLiteral("MnuAfsluiten"));
    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menu);
    MSHFlexGrid1 = new QTreeWidget(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setColumnCount(int(kColumns.size()));
    MSHFlexGrid1->setHeaderLabels(kColumns);
    MSHFlexGrid1->setRootIsDecorated(true);
    MSHFlexGrid1->setAlternatingRowColors(true);
    MSHFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The loop runs over the headings, so kWidths needs an entry for each of them; a column added
    // only to kColumns would read past the end of the array.
    for (int i = 0; i < int(kColumns.size()); ++i)
        MSHFlexGrid1->setColumnWidth(i, kWidths[i]);
    v->addWidget(MSHFlexGrid1);
    resize(1100, 500);
    connect(MnuAfdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
}

void FrmVer_InkoopboekBetalingen1::Form_Activate()
{
    if (mblnGeladen)
        return;
    // Set before the query, so a failed load is not repeated at the next activation, such as the
    // one after the error message closes.
    mblnGeladen = true;
    // The window is its own selection; the reference gives the query functions just that part of
    // it.
    const PaymentSelection& s = *this;
    setWindowTitle(paymentsCaption(s));
    MSHFlexGrid1->clear();
    try {
        db::Connection c(core::g.gstrConnection);
        db::Recordset rs = OpenInvoicesWithPayments(c, s, core::g.gintBoekjaar);
        // The chapter names the set of child rows that holds the payments, and it depends on the
        // selection. It is the same for every document, so it is fetched once.
        const QString chapter = paymentsChapter(s);
        for (; !rs.eof(); rs.moveNext()) {
            // Giving the tree as parent makes the document a top-level row owned by the tree; the
            // payments below get the document as parent and are deleted with it.
            auto* doc = new QTreeWidgetItem(MSHFlexGrid1);
            doc->setText(0, rs.value(QStringLiteral("Soort")).toString());
            doc->setText(1, rs.value(QStringLiteral("Factuurnr")).toString());
            doc->setText(2, dateText(rs.value(QStringLiteral("Datum"))));
            doc->setText(3, dateText(rs.value(QStringLiteral("Vervaldag"))));
            doc->setText(4, rs.value(QStringLiteral("Refnr")).toString());
            doc->setText(5, rs.value(QStringLiteral("Naam")).toString());
            doc->setText(6, amountText(rs.value(QStringLiteral("Bedrag"))));
            doc->setText(7, rs.value(QStringLiteral("Open")).toString());
            doc->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
            // childRows belongs to the current document, so the payments are read before the outer
            // loop moves on. A document without payments simply gets no rows under it.
            for (db::Recordset p = rs.childRows(chapter); !p.eof(); p.moveNext()) {
                auto* pay = new QTreeWidgetItem(doc);
                pay->setText(8, amountText(p.value(QStringLiteral("Betaald"))));
                pay->setTextAlignment(8, Qt::AlignRight | Qt::AlignVCenter);
                pay->setText(9, dateText(p.value(QStringLiteral("DatumBetaald"))));
                pay->setText(10, p.value(QStringLiteral("Code")).toString());
                pay->setText(11, p.value(QStringLiteral("Volgnr")).toString());
                pay->setText(12, p.value(QStringLiteral("Info")).toString());
            }
        }
        // Expanding works on rows that exist, so it comes after the filling. If reading fails
        // halfway, the rows already added stay, collapsed, under the error message.
        MSHFlexGrid1->expandAll();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool FrmVer_InkoopboekBetalingen1::Form_Unload()
{
    // Clearing deletes the document rows and their payments; with the flag reset, the next
    // activation fills the tree again.
    MSHFlexGrid1->clear();
    mblnGeladen = false;
    return true;
}

void FrmVer_InkoopboekBetalingen1::MnuAfdrukken_Click()
{
    try {
        auto* w = new FrmVer_InkoopboekBetalingen2;
        // The cast limits the assignment to the PaymentSelection part, leaving the window parts
        // alone. It must precede showNew, because the report is built from these members at
        // activation. The new window has its own copy, so later changes here do not reach it.
        static_cast<PaymentSelection&>(*w) = *this;
        ui::showNew(w);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("MnuAfdrukken_Click"), e);
    }
}

FrmVer_InkoopboekBetalingen2::FrmVer_InkoopboekBetalingen2(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmVer_InkoopboekBetalingen2"));
    setWindowTitle(QString());
}

void FrmVer_InkoopboekBetalingen2::Form_Activate()
{
    if (mblnGeladen)
        return;
    // Qt keeps override cursors on a stack, so this one has to be restored both after building and
    // on failure, or the wait cursor would stay for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Connection c(core::g.gstrConnection);
        std::shared_ptr<report::Report> r = BuildPaymentReport(c, *this, core::g.gintBoekjaar);
        QApplication::restoreOverrideCursor();
        // Set before the null test, so an empty selection also counts as loaded and is not queried
        // again at each activation.
        mblnGeladen = true;
        if (!r)
            return;                         // nothing selected: an empty viewer, no message
        // The member shares ownership of the report, which keeps it alive after the local pointer
        // goes.
        Report = r;
        showReport(Report);
    } catch (const std::exception& e) {
        // Restored before the message, so that the user does not face it with a wait cursor.
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool FrmVer_InkoopboekBetalingen2::Form_Unload()
{
    // Resetting the flag goes with releasing the report: otherwise a window shown again would skip
    // the build and have no report to show.
    mblnGeladen = false;
    releaseReport();
    return true;
}

} // namespace printouts
