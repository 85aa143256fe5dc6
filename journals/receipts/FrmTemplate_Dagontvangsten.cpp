/*
 * Sets up the general list-and-edit window for the template lines, each an account with a sales
 * VAT code. Beside each of the two text boxes stands a key label with the id of the row the text
 * refers to. Typed text is turned into an id by the Validate methods when the box is left, while a
 * pick fills text and id together. checks() looks at the ids, so text that was never resolved does
 * not count as filled in.
 */
#include "journals/receipts/FrmTemplate_Dagontvangsten.h"

#include "core/Globals.h"
#include "masterdata/FrmRekeningen.h"
#include "masterdata/VatPick.h"
#include "platform/ui/Errors.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace receipts {

namespace {

// Brings a number to the account length by cutting or by adding zeros on the right. At length 6,
// "7000" becomes "700000" and "70000012" becomes "700000". A length of zero or less counts as 6.
QString padded(const QString& nr)
{
    const int L = core::g.gintLengteRekeningnr > 0 ? core::g.gintLengteRekeningnr : 6;
    return nr.left(L).leftJustified(L, QLatin1Char('0'));
}

} // namespace

// Looks only at the first digits: 700000 and 418000 pass, 411000 and an empty number do not.
bool TemplateAccountAllowed(const QString& nr) { return nr.startsWith(QLatin1Char('7')) || nr.startsWith(QLatin1String("418")); }

FrmTemplate_Dagontvangsten::FrmTemplate_Dagontvangsten(QWidget* parent) : ui::ListEditWindow(parent)
{
    ui::ListEditOptions o;
    o.caption = QStringLiteral("Parameters dagontvangsten");
    o.table = QStringLiteral("Template_Dagontvangsten");
    // Inner joins: a template line is listed only if both its account and its VAT code exist. The
    // column names return in the grid below, in the field definitions and in deleteQuestion, so
    // rename them together.
    o.listSql = QStringLiteral(
        "SELECT Template_Dagontvangsten.Template_DagontvangstenID, Template_Dagontvangsten.RekeningenID, Rekeningen.Rekeningnr, "
        "Rekeningen.Omschrijving, Template_Dagontvangsten.BTWcodes_VerkoopID, BTWcodes_Verkoop.BTWcode FROM Template_Dagontvangsten "
        "INNER JOIN Rekeningen ON Template_Dagontvangsten.RekeningenID = Rekeningen.RekeningenID INNER JOIN BTWcodes_Verkoop ON "
        "Template_Dagontvangsten.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID");
    o.grid = {{QStringLiteral("Template_DagontvangstenID"), {}, 0, true}, {QStringLiteral("RekeningenID"), {}, 0, true},
              {QStringLiteral("Rekeningnr"), {}, 1000, false}, {QStringLiteral("Omschrijving"), {}, 0, true},
              {QStringLiteral("BTWcodes_VerkoopID"), {}, 0, true}, {QStringLiteral("BTWcode"), {}, 9000, false}};
    // A function rather than a string, so the connection string is read when it is asked for and
    // not fixed at construction.
    o.connectionString = [] { return core::g.gstrConnection; };
    o.hasKies = false;
    setOptions(o);
    TxtRekeningnr = addText(QStringLiteral("TxtRekeningnr"), QStringLiteral("Rekeningnr"), QStringLiteral("Rekeningnr:"), 0, false, false);
    CmdKiesRekeningnr = addFieldButton(TxtRekeningnr, QStringLiteral("CmdKiesRekeningnr"), QStringLiteral("Kies rekeningnr (F6)"));
    TxtOmschrijving = addLabel(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"), QString());
    LblRekeningenID = addKeyLabel(QStringLiteral("LblRekeningenID"), QStringLiteral("RekeningenID"));
    TxtBTWcode = addText(QStringLiteral("TxtBTWcode"), QStringLiteral("BTWcode"), QStringLiteral("BTW-code:"), 0, false, false);
    CmdKiesBTWcode = addFieldButton(TxtBTWcode, QStringLiteral("CmdKiesBTWcode"), QStringLiteral("Kies BTW-code (F6)"));
    LblBTWcodes_VerkoopID = addKeyLabel(QStringLiteral("LblBTWcodes_VerkoopID"), QStringLiteral("BTWcodes_VerkoopID"));
    for (QLineEdit* box : {TxtRekeningnr, TxtBTWcode}) {
        // The property records typing only. setText does not raise textEdited, so a box filled
        // from the list or by a pick is not looked up again.
        box->setProperty("changed", false);
        connect(box, &QLineEdit::textEdited, box, [box] { box->setProperty("changed", true); });
        // editingFinished comes on Enter as well as on leaving the box, also when nothing was
        // typed; the property filters those out.
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            if (!box->property("changed").toBool())
                return;
            const bool ok = box == TxtRekeningnr ? TxtRekeningnr_Validate() : TxtBTWcode_Validate();
            // After a refusal "changed" stays true, so the text is checked again next time. The
            // focus is still on its way to another control at this point; the zero timer brings it
            // back once that move is done.
            if (ok)
                box->setProperty("changed", false);
            else
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
        });
        ui::onKey(box, [this, box](int key, Qt::KeyboardModifiers m) {
            if (m != Qt::NoModifier || (key != Qt::Key_F6 && key != Qt::Key_Return && key != Qt::Key_Enter))
                return false;
            if (box == TxtRekeningnr)
                CmdKiesRekeningnr_Click();
            else
                CmdKiesBTWcode_Click();
            return true;
        });
    }
    connect(CmdKiesRekeningnr, &QPushButton::clicked, this, [this] { CmdKiesRekeningnr_Click(); });
    connect(CmdKiesBTWcode, &QPushButton::clicked, this, [this] { CmdKiesBTWcode_Click(); });
}

bool FrmTemplate_Dagontvangsten::TxtRekeningnr_Validate()
{
    const QString text = TxtRekeningnr->text().trimmed();
    // An empty box may be left, but its id goes too. Otherwise the id of the former account would
    // still satisfy checks().
    if (text.isEmpty()) {
        LblRekeningenID->clear();
        return true;
    }
    // Padding comes first, so a short entry works: "70" is judged and looked up as "700000" when
    // accounts have six digits.
    const QString nr = padded(text);
    if (!TemplateAccountAllowed(nr)) {
        ui::msgBox(QStringLiteral("Enkel 7-rekeningen of 418-rekeningen zijn hier toegelaten"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("Rekeningnr"));
        return false;
    }
    try {
        db::Connection c = openConnection();
        db::Recordset rs = c.query(QStringLiteral("SELECT RekeningenID, Rekeningnr FROM Rekeningen WHERE Rekeningnr = ?"), {nr});
        if (rs.eof()) {
            ui::notDefined(QStringLiteral("Rekeningnummer"));
            return false;
        }
        LblRekeningenID->setText(QString::number(rs.value(0).toLong()));
        // Puts the stored number in the box, so the user sees the full account and not the short
        // form that was typed.
        TxtRekeningnr->setText(rs.value(1).toString());
        return true;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("TxtRekeningnr_Validate"), e);
        return false;
    }
}

bool FrmTemplate_Dagontvangsten::TxtBTWcode_Validate()
{
    const QString code = TxtBTWcode->text().toUpper();
    if (code.isEmpty()) {
        LblBTWcodes_VerkoopID->clear();
        return true;
    }
    try {
        db::Connection c = openConnection();
        // Case counts, on both engines: a code stored in lower case is not found by typing.
        db::Recordset rs = c.query(QStringLiteral("SELECT BTWcodes_VerkoopID, BTWcode FROM BTWcodes_Verkoop WHERE BTWcode = ?"), {code});
        // The database may compare without regard to case, so the rows are compared again here.
        // Typing "a1" looks for "A1", and a returned row "a1" is passed over.
        while (!rs.eof() && rs.value(1).toString() != code)
            rs.moveNext();
        if (rs.eof()) {
            ui::notDefined(QStringLiteral("BTW-code verkoop"));
            return false;
        }
        LblBTWcodes_VerkoopID->setText(QString::number(rs.value(0).toLong()));
        TxtBTWcode->setText(rs.value(1).toString());
        return true;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("TxtBTWcode_Validate"), e);
        return false;
    }
}

void FrmTemplate_Dagontvangsten::CmdKiesRekeningnr_Click()
{
    masterdata::AccountPick p;
    p.start = TxtRekeningnr->text();
    // Without a choice, both text and id stay as they were. The 7 or 418 rule is not applied here
    // but in checks().
    if (const auto a = masterdata::pickAccount(p)) {
        LblRekeningenID->setText(QString::number(a->RekeningenID));
        TxtRekeningnr->setText(a->Rekeningnr);
    }
}

void FrmTemplate_Dagontvangsten::CmdKiesBTWcode_Click()
{
    if (const auto v = masterdata::pickSalesVatCode(this)) {
        LblBTWcodes_VerkoopID->setText(QString::number(v->BTWcodes_VerkoopID));
        TxtBTWcode->setText(v->BTWcode);
        // The VAT code is the last field to fill in, so the next step is to save. A cancelled pick
        // leaves the focus alone.
        CmdOpslaan->setFocus();
    }
}

QString FrmTemplate_Dagontvangsten::deleteQuestion()
{
    // Takes its values from listValue and not from the text boxes, whose contents may have been
    // edited.
    return QStringLiteral("De tegenboeking op rekening %1 %2 (BTW-code %3) wordt verwijderd.\r\nDoorgaan (Uitvoeren)")
        .arg(listValue(QStringLiteral("Rekeningnr")).toString().trimmed(), listValue(QStringLiteral("Omschrijving")).toString().trimmed(),
             listValue(QStringLiteral("BTWcode")).toString().trimmed());
}

QVector<ui::FieldCheck> FrmTemplate_Dagontvangsten::checks()
{
    // A label counts as filled when its text reads as a whole number, so a cleared one does not.
    // The lambda captures nothing, so the checks can copy it and outlive this call.
    auto filled = [](QLabel* l) {
        bool ok = false;
        l->text().toInt(&ok);
        return ok;
    };
    return {{[=, this] { return filled(LblBTWcodes_VerkoopID); }, QStringLiteral("BTW-code: niet leeg")},
            {[=, this] { return filled(LblRekeningenID); }, QStringLiteral("Rekeningnr: niet leeg")},
            // A picked account is held to the rule too.
            {[=, this] { return !filled(LblRekeningenID) || TemplateAccountAllowed(padded(TxtRekeningnr->text().trimmed())); },
             QStringLiteral("Enkel 7-rekeningen of 418-rekeningen zijn hier toegelaten"), ui::Icon::Critical, QStringLiteral("Rekeningnr")}};
}

} // namespace receipts
