/*
 * Fills the report definitions with the figures of a finished run and returns them as report
 * objects. The caller reads the declarant first and passes it to FillBTWaangifte(); the detail
 * sheet takes its figures from its input struct, and the list of advance invoices queries the
 * database itself. Amounts go through Bedrag2(), directly or by way of amountOf(), so the sheets
 * share one notation.
 */
#include "vat/return/Printouts.h"

#include "core/Checks.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "reportdefs/crBTWaangifte.h"
#include "vat/return/Lists.h"
#include "vat/return/Period.h"

namespace vat {

QString Bedrag2(double x)
{
    QString s = QString::number(x, 'f', 2);
    // Drops the sign of a negative that rounds to zero: -0.001 gives "0.00". This comes before the
    // comma replacement because the test looks for a point.
    if (s.startsWith(QLatin1String("-0.00")) && s.size() == 5)
        s.remove(0, 1);
    if (core::g.gblnDecimaleKomma)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

namespace {
QString amountOf(const QString& text)
{
    // An empty box stays empty instead of printing as zero; other text is read as a number and
    // written again with two decimals.
    return text.isEmpty() ? QString() : Bedrag2(core::cDouble(core::PointToComma(text)));
}
} // namespace

Declarant ReadDeclarant(db::Connection& c)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Dossiernaam, Adres, Woonplaats, BTWnr FROM Dossier ORDER BY DossierID"));
    if (rs.eof())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("De dossiergegevens ontbreken."));
    Declarant d{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toString()};
    // The number is printed without its separators: "123.456-78" becomes "12345678".
    d.btwnr.remove(QLatin1Char('-'));
    d.btwnr.remove(QLatin1Char('.'));
    return d;
}

std::shared_ptr<report::Report> FillBTWaangifte(const FormInput& in, const Declarant& d, QStringList* messages)
{
    auto r = std::make_shared<report::Report>(reportdefs::crBTWaangifteNew());
    r->SetText(QStringLiteral("Naam"), d.naam);
    r->SetText(QStringLiteral("Adres"), d.adres);
    r->SetText(QStringLiteral("Woonplaats"), d.woonplaats);
    r->SetText(QStringLiteral("BTWnr"), d.btwnr);
    const QDate w = in.werkdatum;
    // Day, month and year stand apart by three and four blanks, as in "05   03    2024"; the
    // uneven gaps are part of the text.
    r->SetText(QStringLiteral("Datum"), w.toString(QStringLiteral("dd")) + QStringLiteral("   ") + w.toString(QStringLiteral("MM"))
                                            + QStringLiteral("    ") + w.toString(QStringLiteral("yyyy")));
    // Month and quarter fill different fields, and at most one pair is set. With an invalid first
    // or last month neither is.
    const Periode p = FormulierPeriode(in.vanMaand, in.totMaand);
    if (p.maand) {
        r->SetText(QStringLiteral("Maand"), QStringLiteral("%1").arg(p.maand, 2, 10, QLatin1Char('0')));
        r->SetText(QStringLiteral("JaarMaand"), QString::number(p.jaar));
    } else if (p.kwartaal) {
        r->SetText(QStringLiteral("Kwartaal"), QString::number(p.kwartaal));
        r->SetText(QStringLiteral("JaarKwartaal"), QString::number(p.jaar));
    }
    // The revision codes have no box on this form and appear on the detail sheet instead, so they
    // are passed over without a message.
    static const QStringList revisions{"AV", "CV", "DV", "BA", "CA", "DA"};
    for (int i = 0; i < in.codes.size(); ++i) {
        const QString& code = in.codes[i];
        // value() gives an empty text when there are fewer amounts than codes.
        const QString amount = in.bedragen.value(i);
        if (reportdefs::formBoxCodes().contains(code))
            r->SetText(QStringLiteral("R") + code, amountOf(amount));
        else if (!revisions.contains(code) && !code.trimmed().isEmpty() && messages)
            *messages << QStringLiteral("Niet opgenomen: ") + amount + QStringLiteral(" EURO uit een onbestaand rooster: ") + code;
    }
    r->SetText(QStringLiteral("Terugbetaling"), in.terugbetaling ? QStringLiteral("X") : QString());
    r->SetText(QStringLiteral("Betaalformulieren"), in.betaalformulieren ? QStringLiteral("X") : QString());
    r->SetText(QStringLiteral("ClientListingNihil"), in.clientListingNihil ? QStringLiteral("X") : QString());
    r->SetText(QStringLiteral("Comment"), in.comment);
    return r;
}

std::shared_ptr<report::Report> FillDetailblad(const DetailInput& in)
{
    auto r = std::make_shared<report::Report>(reportdefs::crBTWaangifte_Detailblad());
    report::Table t;
    t.columns = QStringList{"Dagboek", "Boekjaar", "Van", "Tot"};
    // One row per run of invoice numbers; the cells follow the order of the column names above.
    for (const Reeks& k : Reeksen(in.facturen))
        t.rows << QVector<db::Value>{k.dagboek, k.boekjaar, qint64(k.van), qint64(k.tot)};
    r->setData(t);
    r->SetText(report::Definition::DossierText, in.dossiernaam);
    r->SetText(QStringLiteral("VanMaand"), MaandTekst(in.vanMaand));
    r->SetText(QStringLiteral("TotMaand"), MaandTekst(in.totMaand));
    // An index past the end reads as an empty box, so a short array leaves fields blank.
    auto box = [&](int index) { return in.bedragen.value(index); };
    // Tests the text, not the number: a box holding "0" is printed as a zero amount, where
    // ifNonZero leaves its field blank.
    auto ifFilled = [&](const char* object, int index) {
        if (!box(index).isEmpty())
            r->SetText(QString::fromLatin1(object), amountOf(box(index)));
    };
    auto ifNonZero = [&](const char* object, double v) {
        if (v != 0)
            r->SetText(QString::fromLatin1(object), Bedrag2(v));
    };
    // The indexes are positions in the box array, so they must stay in step with the order in
    // which the run lays out its boxes.
    ifFilled("AV", 4);
    ifFilled("CV", 5);
    ifFilled("DV", 6);
    ifFilled("BA", 7);
    ifFilled("CA", 8);
    ifFilled("DA", 9);
    ifFilled("R61", 61);
    // Unlike R61, this box is judged by its value: a filled zero stays blank.
    ifNonZero("R62", core::cDouble(core::PointToComma(box(62))));
    ifNonZero("VI_C", in.eind.VI_C);
    ifFilled("R91", 91);
    ifNonZero("VI_D", in.eind.VI_D);
    ifNonZero("VI_E1", in.eind.VI_E1);
    ifNonZero("VI_E2", in.eind.VI_E2);
    // Both are set without a test, so a zero is printed too.
    r->SetText(QStringLiteral("XX"), Bedrag2(in.roosterXX));
    r->SetText(QStringLiteral("YY"), Bedrag2(in.roosterYY));
    ifFilled("R71", 71);
    ifFilled("R72", 72);
    ifNonZero("Verschuldigd", in.verschuldigd);
    ifNonZero("TeVorderen", in.teVorderen);
    return r;
}

std::shared_ptr<report::Report> FillVoorschotFacturen(db::Connection& c, bool nietOpgenomen, const QDate& van,
                                                      const QDate& tot, const QString& dossiernaam)
{
    report::Definition def = reportdefs::crBTWaangifteNietOpgenomenVoorschotFacturen();
    // The formatter goes on the definition before the report is built from it. This list holds
    // just the invoices without a declaration period, so the column shows blank text.
    if (nietOpgenomen)
        if (report::Item* it = def.find(QStringLiteral("AangiftePeriode")))
            it->formatter = [](const db::Value&) { return QString(); };
    auto r = std::make_shared<report::Report>(def);
    r->setData(VoorschotFacturen(c, nietOpgenomen, van, tot));
    r->SetText(report::Definition::TitleText, nietOpgenomen ? QStringLiteral("Niet opgenomen voorschotfacturen in BTW-aangifte")
                                                            : QStringLiteral("Voorschotfacturen van ") + MaandTekst(van)
                                                                  + QStringLiteral(" tot ") + MaandTekst(tot));
    r->SetText(report::Definition::DossierText, dossiernaam);
    return r;
}

} // namespace vat
