/*
 * Maintains the dated rate rows of the purchase VAT codes and hands a chosen code and VAT system
 * to callers that use the window as a picker. System, code, rate and both accounts are each held
 * as a pair: a text box for the user and a label carrying the database key. Typed input goes
 * through a check method and a button through a pick method, both working on the same pair. Saving
 * takes the keys from the labels, not the text from the boxes, so the two halves of a pair must
 * describe the same record.
 */
#include "masterdata/FrmBTWcodes_Inkoop.h"

#include "core/Checks.h"
#include "masterdata/BTW.h"
#include "masterdata/FrmBTWcodesNew.h"
#include "masterdata/FrmBTWsysteem_Inkoop.h"
#include "masterdata/FrmBTWvoeten.h"
#include "masterdata/VatPick.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace masterdata {

FrmBTWcodes_Inkoop::FrmBTWcodes_Inkoop(QWidget* parent) : FrmBTWvoetenPerCodeBase(parent)
{
    setObjectName(QStringLiteral("FrmBTWcodes_Inkoop"));
    CodeTableOptions o;
    o.caption = QStringLiteral("BTW inkoop");
    o.table = QStringLiteral("BTWvoetenPerCode_Inkoop");
    o.listSql = listSqlInkoop();
    // Column names here must match those delivered by listSqlInkoop. The two account numbers
    // arrive as RekeningenRekeningnr (VAT due) and Rekeningen_1Rekeningnr (deductible VAT), and
    // the account boxes below bind to the same names, so a rename in the query has to be followed
    // in both places.
    o.grid = {{QStringLiteral("BTWvoetenPerCode_InkoopID"), {}, 0, true},
              {QStringLiteral("BTWsysteem_InkoopID"), {}, 0, true},
              {QStringLiteral("BTWsysteemCode"), QStringLiteral("Stelsel"), 1000, false},
              {QStringLiteral("BTWcodes_InkoopID"), {}, 0, true},
              {QStringLiteral("BTWcode"), {}, 1000, false},
              {QStringLiteral("BTWvoetenID"), {}, 0, true},
              {QStringLiteral("BTWvoet"), {}, 1000, false},
              {QStringLiteral("RekeningenID_Verschuldigde_BTW"), {}, 0, true},
              {QStringLiteral("RekeningenRekeningnr"), {}, 0, true},
              {QStringLiteral("RekeningenID_Aftrekbare_BTW"), {}, 0, true},
              {QStringLiteral("Rekeningen_1Rekeningnr"), {}, 0, true}};
    o.activation = Activation::FirstOnly;
    o.hasStatusBar = true;
    setOptions(o);
    // Keep this after setOptions: the status bar is asked for in the options through hasStatusBar.
    StatusBar1->showMessage(
        QStringLiteral("Hiermee koppel je een BTW-code aan een BTW-voet, om bv. een nieuw tarief aan te maken"));

    TxtBTWsysteemCode = addText(QStringLiteral("TxtBTWsysteemCode"), QStringLiteral("BTWsysteemCode"), QStringLiteral("BTW stelsel-code:"), 4, false, false);
    // Holds the key that belongs to the code in the box above it. checks and writeRow read this
    // label, so code that changes the box by itself leaves the old key to be saved.
    LblBTWsysteem_InkoopID = addKeyLabel(QStringLiteral("LblBTWsysteem_InkoopID"), QStringLiteral("BTWsysteem_InkoopID"), false);
    TxtBTWcode = addText(QStringLiteral("TxtBTWcode"), QStringLiteral("BTWcode"), QStringLiteral("BTW-code:"), 4, false, false);
    LblBTWcodes_InkoopID = addKeyLabel(QStringLiteral("LblBTWcodes_InkoopID"), QStringLiteral("BTWcodes_InkoopID"), false);
    TxtBTWvoet = addNumber(QStringLiteral("TxtBTWvoet"), QStringLiteral("BTWvoet"), QStringLiteral("BTW-voet:"), 4, false);
    LblBTWvoetenID = addKeyLabel(QStringLiteral("LblBTWvoetenID"), QStringLiteral("BTWvoetenID"), false);
    TxtOmschrijving = addText(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"), QStringLiteral("Omschrijving:"), 100, false, false);
    // This member is inherited, not declared in this class. The date is read back through
    // typedDate, in the duplicate check as well as in writeRow, so both work with the same value.
    TxtGeldigheidsdatum = addDate(QStringLiteral("TxtGeldigheidsdatum"), QStringLiteral("Geldigheidsdatum"), QStringLiteral("Geldigheidsdatum:"), false);
    TxtRooster_Factuur = addText(QStringLiteral("TxtRooster_Factuur"), QStringLiteral("Rooster_Factuur"), QStringLiteral("Rooster factuur:"), 4, false, false);
    TxtRooster_Creditnota = addText(QStringLiteral("TxtRooster_Creditnota"), QStringLiteral("Rooster_Creditnota"), QStringLiteral("Rooster creditnota:"), 4, false, false);
    TxtRekeningnr_Verschuldigde_BTW = addText(QStringLiteral("TxtRekeningnr_Verschuldigde_BTW"), QStringLiteral("RekeningenRekeningnr"),
                                              QStringLiteral("Rek.nr verschuldigde BTW:"), 8, false, false);
    LblRekeningenID_Verschuldigde_BTW = addKeyLabel(QStringLiteral("LblRekeningenID_Verschuldigde_BTW"),
                                                    QStringLiteral("RekeningenID_Verschuldigde_BTW"), false);
    TxtRekeningnr_Aftrekbare_BTW = addText(QStringLiteral("TxtRekeningnr_Aftrekbare_BTW"), QStringLiteral("Rekeningen_1Rekeningnr"),
                                           QStringLiteral("Rek.nr aftrekbare BTW:"), 8, false, false);
    LblRekeningenID_Aftrekbare_BTW = addKeyLabel(QStringLiteral("LblRekeningenID_Aftrekbare_BTW"),
                                                 QStringLiteral("RekeningenID_Aftrekbare_BTW"), false);
    setFirstField(TxtBTWsysteemCode);

    CmdKiesCode = addFieldButton(TxtBTWsysteemCode, QStringLiteral("CmdKiesCode"), QStringLiteral("Kies BTW-stelsel (F6)"));
    CmdKiesBTWcode = addFieldButton(TxtBTWcode, QStringLiteral("CmdKiesBTWcode"), QStringLiteral("Kies BTW-code (F6)"));
    CmdKiesBTWvoet = addFieldButton(TxtBTWvoet, QStringLiteral("CmdKiesBTWvoet"), QStringLiteral("Kies BTW-voet (F6)"));
    CmdKiesRekeningnr = addFieldButton(TxtRekeningnr_Verschuldigde_BTW, QStringLiteral("CmdKiesRekeningnr"), QStringLiteral("Kies rekeningnr (F6)"));
    CmdKiesRekeningnr1 = addFieldButton(TxtRekeningnr_Aftrekbare_BTW, QStringLiteral("CmdKiesRekeningnr1"), QStringLiteral("Kies rekeningnr (F6)"));
    // Each lookup ties a box, its key label, its button, a check for typed input and a pick action
    // together. The members start as nullptr, so the fields and buttons have to be created before
    // these calls.
    addLookup(TxtBTWsysteemCode, LblBTWsysteem_InkoopID, CmdKiesCode, [this] { return TxtBTWsysteemCode_Validate(); },
              [this] { CmdKiesCode_Click(); }, false);
    addLookup(TxtBTWcode, LblBTWcodes_InkoopID, CmdKiesBTWcode, [this] { return TxtBTWcode_Validate(); },
              [this] { CmdKiesBTWcode_Click(); }, false);
    addLookup(TxtBTWvoet, LblBTWvoetenID, CmdKiesBTWvoet, [this] { return TxtBTWvoet_Validate(); },
              [this] { CmdKiesBTWvoet_Click(); }, false);
    addLookup(TxtRekeningnr_Verschuldigde_BTW, LblRekeningenID_Verschuldigde_BTW, CmdKiesRekeningnr,
              [this] { return CheckRekeningnr_Verschuldigde_BTW(); }, [this] { CmdKiesRekeningnr_Click(); }, true);
    addLookup(TxtRekeningnr_Aftrekbare_BTW, LblRekeningenID_Aftrekbare_BTW, CmdKiesRekeningnr1,
              [this] { return CheckRekeningnr_Aftrekbare_BTW(); }, [this] { CmdKiesRekeningnr1_Click(); }, true);

    MnuBTWsysteem_Inkoop = addMenuAction(QStringLiteral("MnuBTWsysteem_Inkoop"), QStringLiteral("BTW-&stelsels"));
    MnuBTWvoeten = addMenuAction(QStringLiteral("MnuBTWvoeten"), QStringLiteral("&BTW-voeten"));
    MnuBTWcodes_Inkoop = addMenuAction(QStringLiteral("MnuBTWcodes_Inkoop"), QStringLiteral("BTW-&codes"));
    // Passing this as context ends the connection when the window is destroyed, so the lambda
    // cannot run on a window that is gone.
    connect(MnuBTWsysteem_Inkoop, &QAction::triggered, this, [this] { MnuBTWsysteem_Inkoop_Click(); });
    connect(MnuBTWvoeten, &QAction::triggered, this, [this] { MnuBTWvoeten_Click(); });
    connect(MnuBTWcodes_Inkoop, &QAction::triggered, this, [this] { MnuBTWcodes_Inkoop_Click(); });
}

bool FrmBTWcodes_Inkoop::TxtBTWsysteemCode_Validate()
{
    // The shared check gets both halves of the pair, box and label, which lets it deal with the
    // typed code and its key together.
    return checkSysteem(TxtBTWsysteemCode, LblBTWsysteem_InkoopID, QStringLiteral("Code inkoop"),
                        QStringLiteral("TxtBTWsysteemCode_Validate"));
}

bool FrmBTWcodes_Inkoop::TxtBTWcode_Validate()
{
    // The false selects the purchase codes; the sales window passes true to the same check.
    return checkCode(TxtBTWcode, LblBTWcodes_InkoopID, false, QStringLiteral("BTW-code inkoop"),
                     QStringLiteral("TxtBTWcode_Validate"));
}

bool FrmBTWcodes_Inkoop::TxtBTWvoet_Validate()
{
    return checkRate(TxtBTWvoet, LblBTWvoetenID, QStringLiteral("TxtBTWvoet_Validate"));
}

bool FrmBTWcodes_Inkoop::CheckRekeningnr_Verschuldigde_BTW()
{
    // Differs from the check of the deductible account in its box and label, in the texts, and in
    // the account argument: 451 here, 411 there. The last string is not the name of this method,
    // so renaming the method does not change it.
    return checkAccount(TxtRekeningnr_Verschuldigde_BTW, LblRekeningenID_Verschuldigde_BTW, QStringLiteral("451"),
                        QStringLiteral("Rek.nr verschuldigde BTW"), QStringLiteral("TxtRekeningnr_Verschuldigde_BTW_Validate"));
}

bool FrmBTWcodes_Inkoop::CheckRekeningnr_Aftrekbare_BTW()
{
    return checkAccount(TxtRekeningnr_Aftrekbare_BTW, LblRekeningenID_Aftrekbare_BTW, QStringLiteral("411"),
                        QStringLiteral("Rek.nr aftrekbare BTW"), QStringLiteral("TxtRekeningnr_Aftrekbare_BTW_Validate"));
}

void FrmBTWcodes_Inkoop::CmdKiesCode_Click()
{
    const std::optional<VatCodeChoice> p = pickPurchaseVatSystem();
    // An empty result means no choice was made; returning here keeps the old code and its key
    // together.
    if (!p)
        return;
    // Key and code come from the same choice and are set together. With a choice of id 7, the
    // label becomes "7", and that is what writeRow later saves.
    LblBTWsysteem_InkoopID->setText(QString::number(p->id));
    TxtBTWsysteemCode->setText(p->code);
}

void FrmBTWcodes_Inkoop::CmdKiesBTWcode_Click()
{
    const std::optional<VatCodeChoice> p = pickPurchaseCode();
    if (!p)
        return;
    LblBTWcodes_InkoopID->setText(QString::number(p->id));
    TxtBTWcode->setText(p->code);
}

void FrmBTWcodes_Inkoop::CmdKiesBTWvoet_Click()
{
    pickRate(TxtBTWvoet, LblBTWvoetenID);
}

void FrmBTWcodes_Inkoop::CmdKiesRekeningnr_Click()
{
    // The check is passed along as a callback, so a picked account can be held to the same rule as
    // a typed one.
    pickAccount(TxtRekeningnr_Verschuldigde_BTW, LblRekeningenID_Verschuldigde_BTW,
                [this] { return CheckRekeningnr_Verschuldigde_BTW(); });
}

void FrmBTWcodes_Inkoop::CmdKiesRekeningnr1_Click()
{
    pickAccount(TxtRekeningnr_Aftrekbare_BTW, LblRekeningenID_Aftrekbare_BTW,
                [this] { return CheckRekeningnr_Aftrekbare_BTW(); });
}

void FrmBTWcodes_Inkoop::MnuBTWsysteem_Inkoop_Click()
{
    // Opens a separate window on each call. It has no parent, and WA_DeleteOnClose makes Qt free
    // it when it closes, so the pointer must not be kept. Being an instance of its own, it leaves
    // the pick outputs of the shared() form untouched.
    auto* f = new FrmBTWsysteem_Inkoop;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
}

void FrmBTWcodes_Inkoop::MnuBTWvoeten_Click()
{
    auto* f = new FrmBTWvoeten;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
}

void FrmBTWcodes_Inkoop::MnuBTWcodes_Inkoop_Click()
{
    auto* f = new FrmBTWcodes_InkoopNew;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
}

QVector<FieldCheck> FrmBTWcodes_Inkoop::checks()
{
    // one row per code, system and date
    return rateRowChecks(LblBTWcodes_InkoopID, LblBTWvoetenID, TxtOmschrijving, QStringLiteral("BTWvoetenPerCode_InkoopID"),
                         [this](db::Connection& c, const db::Value& code, const db::Value& ownKey) {
                             // The system is read here because the callback hands over only the
                             // code and the row's own key. The own key lets a row be saved again
                             // under its unchanged date without counting as its own duplicate. For
                             // example, code 2 on one date may exist under system 1 and under
                             // system 3, but not twice under system 1.
                             return sameDateExistsInkoop(c, fieldValue(LblBTWsysteem_InkoopID), code, typedDate(), ownKey);
                         });
}

db::Value FrmBTWcodes_Inkoop::writeRow(db::Connection& c, bool isNew, const db::Value& key)
{
    RateRowInkoop r;
    // Only an existing row gets its key; for a new one r.key keeps its default, which is what sets
    // the two cases apart in the record passed to saveRateRowInkoop.
    if (!isNew)
        r.key = key;
    r.systeemID = fieldValue(LblBTWsysteem_InkoopID);
    r.codeID = fieldValue(LblBTWcodes_InkoopID);
    r.voetID = fieldValue(LblBTWvoetenID);
    r.omschrijving = TxtOmschrijving->text();
    r.geldigheidsdatum = typedDate();
    r.roosterFactuur = TxtRooster_Factuur->text();
    r.roosterCreditnota = TxtRooster_Creditnota->text();
    r.rekeningenID_Verschuldigde_BTW = fieldValue(LblRekeningenID_Verschuldigde_BTW);
    r.rekeningenID_Aftrekbare_BTW = fieldValue(LblRekeningenID_Aftrekbare_BTW);
    return saveRateRowInkoop(c, r);
}

void FrmBTWcodes_Inkoop::deleteRow(db::Connection& c, const db::Value& key)
{
    deleteRateRowInkoop(c, key);
}

bool FrmBTWcodes_Inkoop::deleteAllowed()
{
    // The connection comes from allowedUnless, and rateRowRefusal searches the users of purchase
    // rate rows. The key column named here must be the one in the grid.
    return allowedUnless([&](db::Connection& c) {
        return rateRowRefusal(c, purchaseRateRowUsers(), QStringLiteral("BTWvoetenPerCode_InkoopID"));
    });
}

void FrmBTWcodes_Inkoop::resetPickOutputs()
{
    // Clears the two keys but not the two strings, which can still hold an earlier pick. Callers
    // should therefore judge by the keys.
    mdblBTWcodes_InkoopID = 0;
    mdblBTWsysteem_InkoopID = 0;
}

// Each output on its own; a step that fails is skipped and no box is shown.
void FrmBTWcodes_Inkoop::copyPickOutputs()
{
    // A failed read leaves the output as it was: the key stays 0 after a reset, while a string
    // keeps its earlier text.
    try {
        mdblBTWcodes_InkoopID = listValue(QStringLiteral("BTWcodes_InkoopID")).toDouble();
    } catch (const std::exception&) {
    }
    try {
        mstrBTWcode = listValue(QStringLiteral("BTWcode")).toString();
    } catch (const std::exception&) {
    }
    try {
        const db::Value s = listValue(QStringLiteral("BTWsysteem_InkoopID"));
        // A row without a system writes nothing here and relies on resetPickOutputs having run
        // first. Without that reset, a pick with system 3 followed by a row without one would
        // still report 3.
        if (!s.isNullOrEmpty())
            mdblBTWsysteem_InkoopID = s.toDouble();
    } catch (const std::exception&) {
    }
    try {
        const db::Value s = listValue(QStringLiteral("BTWsysteemCode"));
        // A missing system code becomes two blanks, not an empty string, the same form
        // FrmBTWsysteem_Inkoop gives its callers.
        mstrBTWsysteemCode = s.isNullOrEmpty() ? QStringLiteral("  ") : s.toString();
    } catch (const std::exception&) {
    }
}

} // namespace masterdata
