/*
 * Lets the user translate the descriptions of sales VAT rates, one language at a time. Opening the
 * window fills the language box and picks the first entry; each pick stores the language key in
 * the hidden LblTalenID and reloads the list. That label, not the box, says which language the
 * loaded rows belong to: the list query's parameter and the step before loading both read it. It
 * must therefore change after pending input is settled and before the list is refreshed.
 */
#include "masterdata/FrmBTWvoetenPerCode_Verkoop2.h"

#include "masterdata/BTW.h"
#include "platform/db/Recordset.h"
#include "platform/ui/EditGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace masterdata {

FrmBTWvoetenPerCode_Verkoop2::FrmBTWvoetenPerCode_Verkoop2(QWidget* parent) : CodeTable(parent)
{
    setObjectName(QStringLiteral("FrmBTWvoetenPerCode_Verkoop2"));
    CodeTableOptions o;
    o.caption = QStringLiteral("Vertalingen BTW verkoop");
    o.table = QStringLiteral("BTWOmschrijvingen_Verkoop");
    // The two description columns have different field names, so the original text and its
    // translation can stand side by side in one row.
    o.grid = {{QStringLiteral("BTWOmschrijvingen_VerkoopOmschrijving"), QStringLiteral("Omschrijving"), 2180, false},
              {QStringLiteral("BTWOmschrijvingen_VerkoopID"), {}, 0, true},
              {QStringLiteral("BTWOmschrijvingen_Verkoop_1Omschrijving"), QStringLiteral("Omschrijving"), 2180, false}};
    o.activation = Activation::FirstOnly;
    o.hasKies = false;
    o.hasStatusBar = true;
    o.newAndDeleteDisabled = true;
    o.errorStyle = ErrorStyle::DescriptionParenNumber;
    setOptions(o);

    LstTalen = new QComboBox(Frame1);
    LstTalen->setObjectName(QStringLiteral("LstTalen"));
    auto* lay = Frame1->findChild<QGridLayout*>();
    auto* taal = new QLabel(QStringLiteral("Taal:"), Frame1);
    // Rows without widgets take no space in a grid layout, so the high row number only keeps the
    // language box clear of fields in lower rows.
    if (lay) {
        lay->addWidget(taal, 100, 0);
        lay->addWidget(LstTalen, 100, 1);
    }
    LblTalenID = new QLabel(Frame1);
    LblTalenID->setObjectName(QStringLiteral("LblTalenID"));
    LblTalenID->hide();
    LblBTWcode = addLabel(QStringLiteral("LblBTWcode"), QStringLiteral("BTWcode"), QStringLiteral("BTW-code:"));
    LblBTWvoet = addLabel(QStringLiteral("LblBTWvoet"), QStringLiteral("BTWvoet"), QStringLiteral("BTW-voet:"));
    LblOmschrijving = addLabel(QStringLiteral("LblOmschrijving"), QStringLiteral("BTWOmschrijvingen_VerkoopOmschrijving"),
                               QStringLiteral("Omschrijving Nederlands:"));
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("BTWOmschrijvingen_Verkoop_1Omschrijving"),
                              QStringLiteral("Omschrijving:"), 120, false, false);
    if (QLabel* info = labelOf(TxtOmschrijving))
        info->setObjectName(QStringLiteral("LblInfo1"));
    // activated fires for a choice by the user and not for setCurrentIndex. Setting the box back
    // in LstTalen_Click thus does not call it again, and Form_Activate has to call it itself.
    connect(LstTalen, QOverload<int>::of(&QComboBox::activated), this, [this] { LstTalen_Click(); });
}

// The languages once per opening; the first is chosen at once.
void FrmBTWvoetenPerCode_Verkoop2::Form_Activate()
{
    if (mblnGeactiveerd)
        return;
    // Set before the query, so an activation that follows the closing of an error box does not
    // fill the box again.
    mblnGeactiveerd = true;
    LstTalen->clear();
    try {
        db::Connection c = openConnection();
        db::Recordset rs = c.query(QStringLiteral("SELECT * from Talen Where TalenID <> 1"));
        // The key is stored as qlonglong, the same type that LstTalen_Click passes to findData to
        // find a language again.
        for (; !rs.eof(); rs.moveNext())
            LstTalen->addItem(rs.value(QStringLiteral("Taal")).toString(), QVariant(qlonglong(rs.value(QStringLiteral("TalenID")).toLong())));
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("Form_Activate"));
    }
    if (LstTalen->count() > 0) {
        LstTalen->setCurrentIndex(0);
        LstTalen_Click();
    }
}

void FrmBTWvoetenPerCode_Verkoop2::LstTalen_Click()
{
    if (LstTalen->currentIndex() < 0)
        return;
    // Another language reloads the list: descriptions typed and not saved are saved or dropped
    // first, as the user answers; Annuleren stays on the language they were typed in.
    if (!LblTalenID->text().isEmpty() && hasPendingInput()) {
        const ui::Answer a = ui::askSavePending(this);
        // With language 2 loaded and 3 chosen, Cancel or a failed save puts the box back on 2 and
        // leaves the label and list alone. After No, the refresh below replaces the typed text.
        if (a == ui::Answer::Cancel || (a == ui::Answer::Yes && !savePending())) {
            const int was = LstTalen->findData(QVariant(LblTalenID->text().toLongLong()));
            if (was >= 0)
                LstTalen->setCurrentIndex(was);
            return;
        }
    }
    LblTalenID->setText(QString::number(LstTalen->currentData().toLongLong()));
    RefreshList();
    if (QLabel* info = labelOf(TxtOmschrijving))
        info->setText(QStringLiteral("Omschrijving ") + LstTalen->currentText() + QStringLiteral(":"));
}

QString FrmBTWvoetenPerCode_Verkoop2::listQuery() const
{
    return listSqlVertalingen();
}

// The single value fills the language parameter of the list query; an empty label would give 0.
db::Params FrmBTWvoetenPerCode_Verkoop2::listParams() const
{
    return {db::Value(LblTalenID->text().toLongLong())};
}

void FrmBTWvoetenPerCode_Verkoop2::beforeLoad(db::Connection& c)
{
    ensureDescriptions(c, qint32(LblTalenID->text().toLongLong()));
}

// Only an existing row can be written, so a missing key is an error and the new-row flag is
// ignored. The key is returned unchanged because only the description is saved.
db::Value FrmBTWvoetenPerCode_Verkoop2::writeRow(db::Connection& c, bool, const db::Value& key)
{
    if (key.isNullOrEmpty())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Er is geen huidig record."));
    saveDescription(c, key, TxtOmschrijving->text());
    return key;
}

} // namespace masterdata

