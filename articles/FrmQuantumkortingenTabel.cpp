/*
 * Edits the steps of the quantity-discount codes behind a password gate. The user types or picks a
 * code, but a step is stored with the code's ID, which travels in LblQuantumkortingenID:
 * validation and the picker fill that label and writeRow saves it. Activation and unloading share
 * gateRefused_, so that a refused window closes without entering the base class's handling. For a
 * pick, the current row yields both the step's ID and the code's ID.
 */
#include "articles/FrmQuantumkortingenTabel.h"

#include "articles/ArticleCodeTable.h"
#include "articles/CodeTables.h"
#include "articles/FrmQuantumkortingen.h"
#include "articles/Pickers.h"
#include "core/Amount.h"
#include "core/Checks.h"
#include "dossiers/Passwords.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace articles {

using masterdata::FieldCheck;

FrmQuantumkortingenTabel::FrmQuantumkortingenTabel(QWidget* parent) : masterdata::CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmQuantumkortingenTabel"));
    auto o = articleTableOptions(QStringLiteral("Quatumkortingentabel"), QStringLiteral("QuantumkortingenTabel"));
    // Both tables have a QuantumkortingenID, hence the qualified names. The inner join lists only
    // steps whose code exists, and steps of one code follow each other by rising quantity.
    o.listSql = QStringLiteral(
        "SELECT QuantumkortingenTabel.QuantumkortingenTabelID, QuantumkortingenTabel.QuantumkortingenID, Quantumkortingen.Code, "
        "Quantumkortingen.Omschrijving, QuantumkortingenTabel.Aantal, QuantumkortingenTabel.Korting "
        "FROM QuantumkortingenTabel INNER JOIN Quantumkortingen ON QuantumkortingenTabel.QuantumkortingenID = Quantumkortingen.QuantumkortingenID "
        "ORDER BY Quantumkortingen.Code, QuantumkortingenTabel.Aantal");
    o.grid = {{QStringLiteral("QuantumkortingenTabelID"), {}, 0, true}, {QStringLiteral("QuantumkortingenID"), {}, 0, true},
              {QStringLiteral("Code"), {}, 1400, false}, {QStringLiteral("Omschrijving"), {}, 0, true},
              {QStringLiteral("Aantal"), {}, 1000, false}, {QStringLiteral("Korting"), {}, 1000, false}};
    setOptions(o);
    TxtCode = addText(QStringLiteral("TxtCode"), QStringLiteral("Code"), QStringLiteral("Code:"), 8, true, false);
    CmdKiesQuantumkorting = addFieldButton(TxtCode, QStringLiteral("CmdKiesQuantumkorting"), QStringLiteral("Kies quantumkorting (F6)"));
    LblOmschrijving = addLabel(QStringLiteral("LblOmschrijving"), QStringLiteral("Omschrijving"), QString());
    // Holds the ID that is saved with the step; whatever changes TxtCode has to keep this label in
    // step with it.
    LblQuantumkortingenID = addKeyLabel(QStringLiteral("LblQuantumkortingenID"), QStringLiteral("QuantumkortingenID"), false);
    TxtAantal = addText(QStringLiteral("TxtAantal"), QStringLiteral("Aantal"), QStringLiteral("Aantal:"), 8, false, false);
    TxtKorting = addText(QStringLiteral("TxtKorting"), QStringLiteral("Korting"), QStringLiteral("Korting:"), 8, false, false);
    TxtKorting->setToolTip(QStringLiteral(
        "Facultatief: % per artikelgroep of per artikel (indien geen netto quantumprijzen gebruikt worden)"));
    MnuQuantumkortingen = addMenuAction(QStringLiteral("MnuQuantumkortingen"), QStringLiteral("&Quantumkortingen"));

    for (QLineEdit* e : {TxtCode, TxtAantal, TxtKorting})
        e->setMinimumWidth(110);
    resize(720, 360);
    ui::onValidate(TxtCode, [this] { return TxtCode_Validate(); });
    connect(CmdKiesQuantumkorting, &QPushButton::clicked, this, [this] { CmdKiesQuantumkorting_Click(); });
    connect(MnuQuantumkortingen, &QAction::triggered, this, [this] { MnuQuantumkortingen_Click(); });
    // F6 and Return open the picker only without a modifier, so combinations such as Shift+F6 are
    // left alone.
    ui::onKey(TxtCode, [this](int key, Qt::KeyboardModifiers mods) {
        if (mods == Qt::NoModifier && (key == Qt::Key_F6 || key == Qt::Key_Return || key == Qt::Key_Enter)) {
            CmdKiesQuantumkorting_Click();
        }
        return false;
    });
}

// Asks for the article password on the first activation of a showing. Later activations, such as
// returning from a dialog, stop at the first test and do not ask again.
void FrmQuantumkortingenTabel::Form_Activate()
{
    if (mblnGeactiveerd || gateRefused_)
        return;
    if (!dossiers::gPaswoordArtikels()) {
        // Set before close(), because closing can run Form_Unload at once and that has to see the
        // refusal.
        gateRefused_ = true;
        close();
        return;
    }
    masterdata::CodeTable::Form_Activate();
}

// Lets a window that was never fully activated close without the base class's unload step, whose
// counterpart in Form_Activate did not run. Clearing gateRefused_ here makes the next showing ask
// for the password again.
bool FrmQuantumkortingenTabel::Form_Unload()
{
    if (gateRefused_ || !mblnGeactiveerd) {
        gateRefused_ = false;
        return true;
    }
    return masterdata::CodeTable::Form_Unload();
}

// Turns the typed code into the ID kept in LblQuantumkortingenID. An unknown code gives a message
// and false; an empty one clears the ID and passes, since checks() demands a code on saving.
bool FrmQuantumkortingenTabel::TxtCode_Validate()
{
    const QString text = TxtCode->text();
    // A code only shown from the list is not looked up again.
    if (text == listValue(QStringLiteral("Code")).toString() && !LblQuantumkortingenID->text().isEmpty())
        return true;
    if (text.isEmpty()) {
        LblQuantumkortingenID->clear();
        return true;
    }
    try {
        db::Connection c = openConnection();
        // Should a code occur more than once, the order makes the lowest ID win each time.
        const db::Value id = c.scalar(QStringLiteral("SELECT QuantumkortingenID FROM Quantumkortingen WHERE Code = ? "
                                                     "ORDER BY QuantumkortingenID"),
                                      {text});
        if (id.isNullOrEmpty()) {
            ui::notDefined(QStringLiteral("Quantumkorting"));
            return false;
        }
        LblQuantumkortingenID->setText(QString::number(id.toLong()));
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("TxtCode_Validate"));
    }
    return true;
}

// Sets ID and code together from one choice; a cancelled pick leaves both as they were.
void FrmQuantumkortingenTabel::CmdKiesQuantumkorting_Click()
{
    if (const auto k = pickQuantumkorting()) {
        LblQuantumkortingenID->setText(QString::number(k->id));
        TxtCode->setText(k->code);
    }
}

void FrmQuantumkortingenTabel::MnuQuantumkortingen_Click()
{
    // A new instance, not the shared one that pickQuantumkorting uses. WA_DeleteOnClose hands its
    // deletion to Qt, so the pointer must not be used after the window has closed.
    auto* f = new FrmQuantumkortingen;
    f->setAttribute(Qt::WA_DeleteOnClose);
    ui::showModal(f);
}

QVector<FieldCheck> FrmQuantumkortingenTabel::checks()
{
    // An empty quantity is reported by its own check, so the numeric check lets it through and one
    // mistake gives one message. An empty discount is allowed.
    return {
        {[this] {
             QString t = TxtCode->text();
             return core::Check_Text(t);
         },
         QStringLiteral("Vul code in")},
        {[this] { return !TxtAantal->text().isEmpty(); }, QStringLiteral("Vul aantal in")},
        // A quantity or discount that is no number would be stored as 0.
        {[this] { return TxtAantal->text().isEmpty() || core::ReadAmount(TxtAantal->text()).has_value(); },
         QStringLiteral("Aantal : numerisch")},
        {[this] { return TxtKorting->text().isEmpty() || core::ReadAmount(TxtKorting->text()).has_value(); },
         QStringLiteral("Korting : numerisch")},
    };
}

// Stores the step under the ID from the label, not under the typed code. Once checks() has passed,
// the fallback of 0 is reached only by an empty discount.
db::Value FrmQuantumkortingenTabel::writeRow(db::Connection& c, bool isNew, const db::Value& key)
{
    return SaveQuantumstap(c, isNew, key, fieldValue(LblQuantumkortingenID), core::ReadAmount(TxtAantal->text()).value_or(0),
                           core::ReadAmount(TxtKorting->text()).value_or(0));
}

bool FrmQuantumkortingenTabel::deleteAllowed()
{
    // Tests the step's own ID; whether the code above it is in use is a separate question, asked
    // in FrmQuantumkortingen.
    return allowedUnlessInUse([this](db::Connection& c) {
        return QuantumstapInGebruik(c, listValue(QStringLiteral("QuantumkortingenTabelID")));
    });
}

void FrmQuantumkortingenTabel::copyPickOutputs()
{
    mlngQuantumkortingenTabelID = qint32(listValue(QStringLiteral("QuantumkortingenTabelID")).toLong());
    // pickQuantumstap decides by this ID whether anything was chosen. resetPickOutputs leaves it
    // alone, so the caller has to set it to 0 before showing the window.
    mlngQuantumkortingenID = qint32(listValue(QStringLiteral("QuantumkortingenID")).toLong());
    mstrCode = listValue(QStringLiteral("Code")).toString();
    mstrOmschrijving = listValue(QStringLiteral("Omschrijving")).toString();
}

} // namespace articles
