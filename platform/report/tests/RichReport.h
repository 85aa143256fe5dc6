#pragma once
// A report with every kind of band the layout has to carry from page to page: a class that
// starts on a new page, accounts with their total in the heading (read ahead) and at the foot,
// a balance per account, a carried-forward total at the top and foot of each page, texts that
// wrap, payments under some lines (a subreport) and "Pagina N van M".
#include "platform/report/Report.h"

namespace reporttest {

inline report::Report richReport()
{
    report::Definition d("crRijk", "Rijke lijst");
    d.column("Nr", "Nr", 18);
    d.column("Omschrijving", "Omschrijving", 60).grow();
    d.column("Bedrag", "Bedrag", 26, report::Format::Amount);
    d.details.runningTotal("Saldo", "Bedrag", 126, 0.4, 26, 1).amount();
    d.pageHeader.height += 5;
    d.pageHeader.label("Transport", 70, d.pageHeader.height - 4.6, 30);
    d.pageHeader.runningTotal("TransportKop", "Bedrag", 100, d.pageHeader.height - 4.6, 26).amount();
    d.pageFooter.label("Over te dragen", 70, 0.5, 30);
    d.pageFooter.runningTotal("TransportVoet", "Bedrag", 100, 0.5, 26).amount();
    d.pageFooter.height = std::max(d.pageFooter.height, 10.0);
    report::Group& k = d.group("Klasse", "{ado.Klasse}");
    k.newPageBefore = true;
    k.header.field("Klasse", "{ado.Klasse}", 0, 1, 20).bold();
    k.footer.label("Totaal klasse", 20, 1.2, 40).bold();
    d.groupSum(0, "Bedrag");
    report::Group& a = d.group("Rekening", "{ado.Rekeningnr}");
    a.header.field("Rekeningnr", "{ado.Rekeningnr}", 4, 0.8, 20).bold();
    a.header.sum("Vooraf", "Bedrag", 100, 0.8, 26).amount();
    a.footer.label("Totaal rekening", 20, 1.2, 40);
    d.groupSum(1, "Bedrag");
    a.footer.count("Lijnen", 60, 1.2, 10).number(0);
    d.details.subreport("Betalingen", 30, 4.5);
    report::Definition pay("crBetalingen", {}, false);
    pay.details.height = 4;
    pay.details.field("Datum", "{ado.Datum}", 0, 0.2, 25).date();
    pay.details.field("Betaald", "{ado.Betaald}", 26, 0.2, 25).amount();
    d.subreport("Betalingen", pay, "{ado.Nr}", "Nr");
    d.grandTotal("Bedrag", "Algemeen totaal");

    report::Table t;
    t.columns = QStringList{"Klasse", "Rekeningnr", "Nr", "Omschrijving", "Bedrag"};
    report::Table p;
    p.columns = QStringList{"Nr", "Datum", "Betaald"};
    int nr = 0;
    for (int klasse : {4, 6, 7})
        for (int rekening = 0; rekening < 3 + klasse % 3; ++rekening)
            for (int i = 0; i < 11 + 7 * rekening + klasse; ++i) {
                ++nr;
                const QString id = QStringLiteral("D%1").arg(nr, 4, 10, QLatin1Char('0'));
                QString oms = QStringLiteral("Lijn %1").arg(nr);
                if (nr % 9 == 0)
                    oms += QStringLiteral(" met een omschrijving die te lang is voor een enkele regel in deze kolom");
                const double bedrag = ((nr * 7919) % 20001 - 10000) / 100.0;
                t.rows << QVector<db::Value>{QString::number(klasse), QStringLiteral("%1%2000").arg(klasse).arg(rekening + 10),
                                             id, oms, bedrag};
                if (nr % 13 == 0)
                    for (int k = 0; k < 2; ++k)
                        p.rows << QVector<db::Value>{id, QDate(2024, 1 + k, 1 + nr % 28), bedrag / (k + 2)};
            }
    report::Report r(d);
    r.setData(t);
    r.OpenSubreport("Betalingen").setData(p);
    r.SetText(report::Definition::DossierText, "Proefdossier");
    return r;
}

} // namespace reporttest
