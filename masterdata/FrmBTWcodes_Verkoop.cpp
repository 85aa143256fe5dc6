/*
 * Maintains the dated rate rows of the sales VAT codes and serves as the picker for a sales code.
 * Code, rate and account are each a text box paired with a label that holds the database key;
 * checks and pick buttons work on the pair, and writeRow saves the key from the label. Unlike the
 * purchase window it has no VAT system and one account instead of two. The description has a key
 * of its own, which travels through a hidden list column and back into the saved record.
 */
#include "masterdata/FrmBTWcodes_Verkoop.h"

#include "core/Checks.h"
#include "masterdata/BTW.h"
#include "masterdata/FrmBTWcodesNew.h"
#include "masterdata/FrmBTWvoeten.h"
#include "masterdata/FrmBTWvoetenPerCode_Verkoop2.h"
#include "masterdata/Uses.h"
#include "masterdata/VatPick.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace masterdata {

FrmBTWcodes_Verkoop::FrmBTWcodes_Verkoop(QWidget* parent) : FrmBTWvoetenPerCodeBase(parent)
{
    setObjectName(QStringLiteral("FrmBTWcodes_Verkoop"));
    CodeTableOptions o;
    o.caption = QStringLiteral("BTW verkoop");
    o.table = QStringLiteral("BTWvoetenPerCode_Verkoop");
    o.listSql = listSqlVerkoop();
    // BTWOmschrijvingen_VerkoopID has no field in the form, but writeRow reads it from the list,
    // so this hidden column must not be dropped as unused.
    o.grid = {{QStringLiteral("BTWvoetenPerCode_VerkoopID"), {}, 0, true},
              {QStringLiteral("BTWcodes_VerkoopID"), {}, 0, true},
              {QStringLiteral("BTWcode"), {}, 1000, false},
              {QStringLiteral("BTWvoetenID"), {}, 0, true},
              {QStringLiteral("BTWvoet"), {}, 1000, false},
              {QStringLiteral("BTWOmschrijvingen_VerkoopID"), {}, 0, true},
              {QStringLiteral("RekeningenID"), {}, 0, true}};
    o.activation = Activation::FirstOnly;
    o.afsluitenCaption = QStringLiteral("&Afsluiten");
    o.hasStatusBar = true;
    setOptions(o);
    StatusBar1->showMessage(
        QStringLiteral("Hiermee koppel je een BTW-code aan een BTW-voet, om bv. een nieuw tarief aan te maken"));

    TxtBTWcode = addText(QStringLiteral("TxtBTWcode"), QStringLiteral("BTWcode"), QStringLiteral("BTW-code:"), 4, false, false);
    LblBTWcodes_VerkoopID = addKeyLabel(QStringLiteral("LblBTWcodes_VerkoopID"), QStringLiteral("BTWcodes_VerkoopID"), false);
    TxtBTWvoet = addNumber(QStringLiteral("TxtBTWvoet"), QStringLiteral("BTWvoet"), QStringLiteral("BTW-voet:"), 4, false);
    LblBTWvoetenID = addKeyLabel(QStringLiteral("LblBTWvoetenID"), QStringLiteral("BTWvoetenID"), false);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving:"), 0, false, false);
    TxtGeldigheidsdatum = addDate(QStringLiteral("TxtGeldigheidsdatum"), QStringLiteral("Geldigheidsdatum"), QStringLiteral("Geldig vanaf:"), false);
    TxtRooster_Factuur = addText(QStringLiteral("TxtRooster_Factuur"), QStringLiteral("Rooster_Factuur"), QStringLiteral("Rooster factuur:"), 4, false, false);
    TxtRooster_Creditnota = addText(QStringLiteral("TxtRooster_Creditnota"), QStringLiteral("Rooster_Creditnota"), QStringLiteral("Rooster creditnota:"), 4, false, false);
    TxtRekeningnr = addText(QStringLiteral("TxtRekeningnr"), QStringLiteral("Rekeningnr"), QStringLiteral("Rek.nr verschuldigde BTW:"), 8, false, false);
    LblRekeningenID = addKeyLabel(QStringLiteral("LblRekeningenID"), QStringLiteral("RekeningenID"), false);
    setFirstField(TxtBTWcode);

    CmdKiesBTWcode = addFieldButton(TxtBTWcode, QStringLiteral("CmdKiesBTWcode"), QStringLiteral("Kies BTW-code (F6)"));
    CmdKiesBTWvoet = addFieldButton(TxtBTWvoet, QStringLiteral("CmdKiesBTWvoet"), QStringLiteral("Kies BTW-voet (F6)"));
    CmdKiesRekeningnr = addFieldButton(TxtRekeningnr, QStringLiteral("CmdKiesRekeningnr"), QStringLiteral("Kies rekeningnr (F6)"));
    // Box, label and button are passed as pointers that start as nullptr, so these calls must stay
    // below the lines that create them.
    addLookup(TxtBTWcode, LblBTWcodes_VerkoopID, CmdKiesBTWcode, [this] { return TxtBTWcode_Validate(); },
              [this] { CmdKiesBTWcode_Click(); }, false);
    addLookup(TxtBTWvoet, LblBTWvoetenID, CmdKiesBTWvoet, [this] { return TxtBTWvoet_Validate(); },
              [this] { CmdKiesBTWvoet_Click(); }, false);
    addLookup(TxtRekeningnr, LblRekeningenID, CmdKiesRekeningnr, [this] { return CheckRekeningnr(); },
              [this] { CmdKiesRekeningnr_Click(); }, true);

    MnuBTWvoeten = addMenuAction(QStringLiteral("MnuBTWvoeten"), QStringLiteral("&BTW-voeten"));
    MnuBTWcodes_Verkoop = addMenuAction(QStringLiteral("MnuBTWcodes_Verkoop"), QStringLiteral("BTW-&codes"));
    MnuVertalingen = addMenuAction(QStringLiteral("MnuVertalingen"), QStringLiteral("Ver&talingen"));
    connect(MnuBTWvoeten, &QAction::triggered, this, [this] { MnuBTWvoeten_Click(); });
    connect(MnuBTWcodes_Verkoop, &QAction::triggered, this, [this] { MnuBTWcodes_Verkoop_Click(); });
    connect(MnuVertalingen, &QAction::triggered, this, [this] { MnuVertalingen_Click(); });
}

bool FrmBTWcodes_Verkoop::TxtBTWcode_Validate()
{
    // The true selects the sales codes; the purchase window passes false to the same check.
    return checkCode(TxtBTWcode, LblBTWcodes_VerkoopID, true, QStringLiteral("BTW-code Verkoop"),
                     QStringLiteral("TxtBTWcode_Validate"));
}

bool FrmBTWcodes_Verkoop::TxtBTWvoet_Validate()
{
    return checkRate(TxtBTWvoet, LblBTWvoetenID, QStringLiteral("TxtBTWvoet_Validate"));
}

bool FrmBTWcodes_Verkoop::CheckRekeningnr()
{
    return checkAccount(TxtRekeningnr, LblRekeningenID, QStringLiteral("451"), QStringLiteral("Rek.nr verschuldigde BTW"),
                        QStringLiteral("TxtRekeningnr_Validate"));
}

void FrmBTWcodes_Verkoop::CmdKiesBTWcode_Click()
{
    const std::optional<VatCodeChoice> p = pickSalesCode();
    // Without a choice neither half of the pair changes, so the code shown and the key to be saved
    // still belong together.
    if (!p)
        return;
    LblBTWcodes_VerkoopID->setText(QString::number(p->id));
    TxtBTWcode->setText(p->code);
}

void FrmBTWcodes_Verkoop::CmdKiesBTWvoet_Click()
{
    pickRate(TxtBTWvoet, LblBTWvoetenID);
}

void FrmBTWcodes_Verkoop::CmdKiesRekeningnr_Click()
{
    // CheckRekeningnr goes along as a callback, so typed and picked accounts meet the same check.
    pickAccount(TxtRekeningnr, LblRekeningenID, [this] { return CheckRekeningnr(); });
}

void FrmBTWcodes_Verkoop::MnuBTWvoeten_Click()
{
    // A new parentless window on each call, freed by Qt on closing through WA_DeleteOnClose. show
    // returns at once, so nothing after it may count on changes made in that window.
    auto* f = new FrmBTWvoeten;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
}

void FrmBTWcodes_Verkoop::MnuBTWcodes_Verkoop_Click()
{
    auto* f = new FrmBTWcodes_VerkoopNew;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
}

void FrmBTWcodes_Verkoop::MnuVertalingen_Click()
{
    // Unlike the two windows above, this one is the shared instance and is shown modally. It must
    // not get WA_DeleteOnClose, because shared() hands out the same form again on the next call.
    ui::showModal(&FrmBTWvoetenPerCode_Verkoop2::shared());
}

QVector<FieldCheck> FrmBTWcodes_Verkoop::checks()
{
    return rateRowChecks(LblBTWcodes_VerkoopID, LblBTWvoetenID, TxtOmschrijving, QStringLiteral("BTWvoetenPerCode_VerkoopID"),
                         [this](db::Connection& c, const db::Value& code, const db::Value& ownKey) {
                             // A sales row is identified by code and date alone, with no system as
                             // on the purchase side: code 5 can have rows on two dates, but a
                             // second row on the same date is a duplicate. The own key keeps a row
                             // being edited from clashing with itself.
                             return sameDateExistsVerkoop(c, code, typedDate(), ownKey);
                         });
}

db::Value FrmBTWcodes_Verkoop::writeRow(db::Connection& c, bool isNew, const db::Value& key)
{
    RateRowVerkoop r;
    if (!isNew) {
        r.key = key;
        // Taken from the list row because no field carries it. It ties the edited text to the
        // description the row already has; a new row has none yet, so the default stays.
        r.descriptionKey = listValue(QStringLiteral("BTWOmschrijvingen_VerkoopID"));
    }
    // The keys come from the labels, so a code typed in the box counts only once its label has
    // been set to match.
    r.codeID = fieldValue(LblBTWcodes_VerkoopID);
    r.voetID = fieldValue(LblBTWvoetenID);
    r.geldigheidsdatum = typedDate();
    r.roosterFactuur = TxtRooster_Factuur->text();
    r.roosterCreditnota = TxtRooster_Creditnota->text();
    r.rekeningenID = fieldValue(LblRekeningenID);
    r.omschrijving = TxtOmschrijving->text();
    return saveRateRowVerkoop(c, r);
}

void FrmBTWcodes_Verkoop::deleteRow(db::Connection& c, const db::Value& key)
{
    deleteRateRowVerkoop(c, key);
}

// Booked sales lines and the purchase history name their rate row: deleting it would take
// their VAT rate away.
bool FrmBTWcodes_Verkoop::deleteAllowed()
{
    // The refusal is worked out on the connection supplied by allowedUnless; salesRateRowUsers
    // decides which tables count as users, so a new table that names rate rows belongs in that
    // list.
    return allowedUnless([&](db::Connection& c) {
        return rateRowRefusal(c, salesRateRowUsers(), QStringLiteral("BTWvoetenPerCode_VerkoopID"));
    });
}

void FrmBTWcodes_Verkoop::copyPickOutputs()
{
    // The output is the code, not the rate row: two rows of code 5 with different dates both give
    // 5. The key is set last, so if reading the text throws after a reset, the key is still 0 and
    // reads as nothing chosen.
    mstrBTWcode = listValue(QStringLiteral("BTWcode")).toString();
    mdblBTWcodes_VerkoopID = listValue(QStringLiteral("BTWcodes_VerkoopID")).toDouble();
}

} // namespace masterdata
