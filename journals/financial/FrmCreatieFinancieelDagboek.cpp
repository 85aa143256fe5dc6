/*
 * Maintains the bank and cash journals, the rows of Dagboeken whose general account lies in groups
 * 53 to 57. The base list window works with the options and fields set up in the constructor and
 * with the overrides that check, write and hand over a row. Four boxes are also checked as they
 * lose the focus: eventFilter calls their validators and uses a "changed" property to tell typed
 * text from text filled in by code. The account is held twice, as a visible number and as a key in
 * a label, and the key is what gets stored. DeriveIbanBic proposes an IBAN and BIC from a bank
 * number.
 */
#include "journals/financial/FrmCreatieFinancieelDagboek.h"

#include "core/BelgianChecks.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Iban.h"
#include "core/Journals.h"
#include "masterdata/FrmRekeningen.h"
#include "parties/Registers.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowWriter.h"
#include "platform/ui/Errors.h"
#include "platform/ui/MaskedBox.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>

namespace financial {

namespace {

// The groups here must stay equal to those in FinancialAccount, or a journal could be saved that
// the list does not show. The column names are those that listValue asks for further down.
const QString kListSql = QStringLiteral(
    "SELECT Dagboeken.Code, Rekeningen.Rekeningnr, Rekeningen.Omschrijving, Dagboeken.Banknr, Dagboeken.IBAN, Dagboeken.BIC, "
    "Dagboeken.DagboekenID, Dagboeken.RekeningenID FROM Dagboeken INNER JOIN Rekeningen ON Rekeningen.RekeningenID = "
    "Dagboeken.RekeningenID WHERE substr(Rekeningen.Rekeningnr, 1, 2) IN ('53', '54', '55', '56', '57') ORDER BY Dagboeken.DagboekenID");

// Also true for empty text. An input mask that was never filled in can leave its dashes behind, so
// "--" has to count as no number at all.
bool noDigits(const QString& t)
{
    for (QChar ch : t)
        if (ch.isDigit())
            return false;
    return true;
}

} // namespace

// Looks at the first two characters only: "550000" passes, "580000" and an empty text do not.
bool FinancialAccount(const QString& nr)
{
    for (const char* g : {"53", "54", "55", "56", "57"})
        if (nr.startsWith(QLatin1String(g)))
            return true;
    return false;
}

// Gives nothing when the number has no digits, fails its check or yields no IBAN. The BIC is not
// tested, so it can be empty in a result that does have an IBAN.
std::optional<IbanBic> DeriveIbanBic(const QString& banknr)
{
    if (noDigits(banknr) || !core::Check_Banknr(true, banknr, true))
        return std::nullopt;
    // BE stands in when no country code is found for B, so the IBAN can still be generated.
    QString country = core::GetIntrastatCode(QStringLiteral("B"));
    if (country.isEmpty())
        country = QStringLiteral("BE");
    const QString iban = core::GenerateIBAN(banknr, country);
    if (iban.isEmpty())
        return std::nullopt;
    return IbanBic{iban, core::GenerateBIC(banknr, country)};
}

FrmCreatieFinancieelDagboek::FrmCreatieFinancieelDagboek(QWidget* parent) : ui::ListEditWindow(parent)
{
    ui::ListEditOptions o;
    o.caption = QStringLiteral("Financiële dagboeken");
    o.table = QStringLiteral("Dagboeken");
    o.listSql = kListSql;
    o.grid = {{QStringLiteral("DagboekenID"), {}, 0, true}, {QStringLiteral("RekeningenID"), {}, 0, true},
              {QStringLiteral("Code"), {}, 1200, false}, {QStringLiteral("Rekeningnr"), {}, 1200, false}};
    o.connectionString = [] { return core::g.gstrConnection; };
    setOptions(o);
    TxtCode = addText(QStringLiteral("TxtCode"), QStringLiteral("Code"), QStringLiteral("Code:"), 8, true);
    TxtRekeningnr = addText(QStringLiteral("TxtRekeningnr"), QStringLiteral("Rekeningnr"), QStringLiteral("Rekeningnr:"), 8, false, false);
    CmdKiesRekeningnr = addFieldButton(TxtRekeningnr, QStringLiteral("CmdKiesRekeningnr"), QStringLiteral("Kies rekeningnr (F6)"));
    LblRekeningenID = addKeyLabel(QStringLiteral("LblRekeningenID"), QStringLiteral("RekeningenID"));
    TxtOmschrijving = addLabel(QStringLiteral("TxtOmschrijving"), QStringLiteral("Omschrijving"), QString());
    TxtBanknr = addText(QStringLiteral("TxtBanknr"), QStringLiteral("Banknr"), QStringLiteral("Banknr:"), 14);
    TxtIBAN = addText(QStringLiteral("TxtIBAN"), QStringLiteral("IBAN"), QStringLiteral("IBAN / BIC:"), 34, true);
    TxtIBAN->setToolTip(QStringLiteral("Vul het IBAN-nummer in zonder spaties"));
    TxtBIC = addText(QStringLiteral("TxtBIC"), QStringLiteral("BIC"), QString(), 11, true);
    grdDagboeken = DataGrid1;
    grdDagboeken->setObjectName(QStringLiteral("grdDagboeken"));
    // These boxes are checked on leaving. Only typing raises the property, since textEdited is not
    // emitted by setText; a row loaded into the boxes therefore does not count as changed.
    for (QLineEdit* box : {TxtRekeningnr, TxtBanknr, TxtIBAN, TxtBIC}) {
        box->setProperty("changed", false);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, box, [box] { box->setProperty("changed", true); });
    }
    // Typed into, the bank number takes the Belgian form; a stored number of another form keeps
    // its text.
    ui::maskWhileFocused(TxtBanknr, parties::bankMask(QStringLiteral("B")) + QStringLiteral(";_"), [](const QString& t) {
        // Decides whether the mask may be used: for an empty box or a number such as
        // 123-4567890-12. The expression is static, so it is built once and not at each focus
        // change.
        static const QRegularExpression belgian(QStringLiteral("^\\d{3}-\\d{7}-\\d{2}$"));
        return t.isEmpty() || belgian.match(t).hasMatch();
    });
    ui::onKey(TxtRekeningnr, [this](int key, Qt::KeyboardModifiers m) {
        if (m != Qt::NoModifier || (key != Qt::Key_F6 && key != Qt::Key_Return && key != Qt::Key_Enter))
            return false;
        CmdKiesRekeningnr_Click();
        return true;
    });
    connect(CmdKiesRekeningnr, &QPushButton::clicked, this, [this] { CmdKiesRekeningnr_Click(); });
    setKiesVisible(true);
}

// Runs the validator that belongs to the box being left. The event itself is never held back but
// always goes on to the base class, so the boxes keep their normal focus behaviour.
bool FrmCreatieFinancieelDagboek::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    if (box && (box == TxtRekeningnr || box == TxtBanknr || box == TxtIBAN || box == TxtBIC)) {
        if (e->type() == QEvent::FocusIn) {
            // Reset on entry, so the property tells whether the user typed during this visit to
            // the box.
            box->setProperty("changed", false);
            if (box == TxtIBAN)
                TxtIBAN_GotFocus();
        } else if (e->type() == QEvent::FocusOut) {
            bool ok = true;
            if (box == TxtRekeningnr)
                ok = TxtRekeningnr_Validate();
            else if (box == TxtBanknr) {
                // The mask left without a digit is an empty number.
                if (noDigits(box->text()) && !box->text().isEmpty())
                    box->clear();
                // An untouched bank number is not judged, so moving through the box does not
                // refuse a stored number of another form.
                ok = !box->property("changed").toBool() || TxtBanknr_Validate();
            }
            else if (box == TxtIBAN)
                ok = TxtIBAN_Validate();
            else
                ok = TxtBIC_Validate();
            // The focus is still moving while FocusOut is handled, so it is set back from the
            // event loop once that is over. With the box as context the call lapses if the box is
            // destroyed first.
            if (!ok)
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
        }
    }
    return ui::ListEditWindow::eventFilter(o, e);
}

// Completes a typed account number and finds its key. An empty number is let through here after
// clearing the key; the missing key then makes checks() refuse the save.
bool FrmCreatieFinancieelDagboek::TxtRekeningnr_Validate()
{
    const QString text = TxtRekeningnr->text();
    if (text.isEmpty()) {
        LblRekeningenID->clear();
        return true;
    }
    if (!TxtRekeningnr->property("changed").toBool())
        return true;
    // Without a configured length, six positions are used.
    const int L = core::g.gintLengteRekeningnr > 0 ? core::g.gintLengteRekeningnr : 6;
    // Cuts or fills up with zeros on the right to the fixed length. With length 6, "55" becomes
    // "550000" and "5500012" becomes "550001".
    const QString nr = text.left(L).leftJustified(L, QLatin1Char('0'));
    TxtRekeningnr->setText(nr);
    try {
        db::Connection c = openConnection();
        const db::Value id = c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ?"), {nr});
        if (id.isNullOrEmpty()) {
            ui::notDefined(QStringLiteral("Rekeningnummer"));
            return false;
        }
        LblRekeningenID->setText(QString::number(id.toLong()));
        // The key now fits the number, so another call without new typing skips the database.
        TxtRekeningnr->setProperty("changed", false);
        return true;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("TxtRekeningnr_Validate"), e);
        return false;
    }
}

// A bank number is optional, so text without digits passes before the real check is asked.
bool FrmCreatieFinancieelDagboek::TxtBanknr_Validate()
{
    if (noDigits(TxtBanknr->text()))
        return true;
    return core::Check_Banknr(true, TxtBanknr->text());
}

// Proposes both codes on entering the IBAN box, but only while both are empty, so nothing the user
// or the stored row supplied is overwritten.
void FrmCreatieFinancieelDagboek::TxtIBAN_GotFocus()
{
    if (!TxtIBAN->text().trimmed().isEmpty() || !TxtBIC->text().trimmed().isEmpty())
        return;
    if (const auto d = DeriveIbanBic(TxtBanknr->text())) {
        TxtIBAN->setText(d->iban);
        TxtBIC->setText(d->bic);
    }
}

// Puts the text in its normal form before judging it. IbanRefusal answers with the reason, and an
// empty reason means accepted.
bool FrmCreatieFinancieelDagboek::TxtIBAN_Validate()
{
    const QString iban = core::ReadIban(TxtIBAN->text());
    // Written back only when different, because setText moves the cursor and drops the undo
    // history.
    if (TxtIBAN->text() != iban)
        TxtIBAN->setText(iban);
    if (const QString why = core::IbanRefusal(iban); !why.isEmpty()) {
        ui::msgBox(why, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("IBAN"));
        return false;
    }
    // A BIC that is already there is kept, even after the IBAN was changed; TxtBIC_Validate
    // compares the two when that box is left.
    if (TxtBIC->text().trimmed().isEmpty())
        if (const QString bic = core::DerivedBic(iban); !bic.isEmpty())
            TxtBIC->setText(bic);
    return true;
}

bool FrmCreatieFinancieelDagboek::TxtBIC_Validate()
{
    // Check_BIC works on this copy and may rewrite it. The box takes over the result even when the
    // check fails.
    QString bic = TxtBIC->text();
    const bool ok = core::Check_BIC(bic, TxtIBAN->text());
    if (TxtBIC->text() != bic)
        TxtBIC->setText(bic);
    return ok;
}

// Takes key and number from the same picked account, so they cannot disagree. The property is
// lowered before the focus moves, as leaving the number box would otherwise look the number up
// again.
void FrmCreatieFinancieelDagboek::CmdKiesRekeningnr_Click()
{
    masterdata::AccountPick p;
    p.start = TxtRekeningnr->text();
    if (const auto a = masterdata::pickAccount(p)) {
        LblRekeningenID->setText(QString::number(a->RekeningenID));
        TxtRekeningnr->setText(a->Rekeningnr);
        TxtRekeningnr->setProperty("changed", false);
        TxtBanknr->setFocus();
    }
}

// The conditions for saving; each test returns true when its rule is met and comes with its
// message and the box concerned. For the last one, the IBAN and BIC pair, that box is chosen while
// the list is built: the BIC if it is empty, else the IBAN.
QVector<ui::FieldCheck> FrmCreatieFinancieelDagboek::checks()
{
    return {{[this] {
                 // A local copy, so whatever Check_Text does to the text does not reach the box.
                 QString t = TxtCode->text();
                 return core::Check_Text(t);
             },
             QStringLiteral("Code: niet leeg"), ui::Icon::Information, QStringLiteral("Opslaan"), false, TxtCode},
            {[this] {
                 bool ok = false;
                 // Tests the key rather than the visible number: an empty label does not convert,
                 // so a number that was never resolved to an account is refused.
                 LblRekeningenID->text().toInt(&ok);
                 return ok;
             },
             QStringLiteral("Rekeningnr: niet leeg"), ui::Icon::Information, QStringLiteral("Opslaan"), false, TxtRekeningnr},
            {[this] { return FinancialAccount(TxtRekeningnr->text()); },
             QStringLiteral("Geef een rekeningnr op uit groep 53, 54, 55, 56 of 57"), ui::Icon::Critical, QStringLiteral("Rekeningnr"),
             false, TxtRekeningnr},
            {[this] {
                 // An empty code already fails the first test, so it passes here and is not
                 // reported as a duplicate.
                 if (TxtCode->text().trimmed().isEmpty())
                     return true;
                 return askDatabase([this](db::Connection& c) { return !core::JournalCodeTaken(c, TxtCode->text(), checkedKey()); },
                                    [](const std::exception&) { return true; });   // the save reports the database
             },
             QStringLiteral("Deze code bestaat reeds"), ui::Icon::Critical, QStringLiteral("Opslaan"), true, TxtCode},
            {[this] { return core::IbanBicPairRefusal(TxtIBAN->text(), TxtBIC->text()).isEmpty(); }, core::kIbanBicPair,
             ui::Icon::Information, QStringLiteral("Opslaan"), false, TxtBIC->text().trimmed().isEmpty() ? TxtBIC : TxtIBAN}};
}

// Every journal's save takes the codes' lock before its code is judged.
void FrmCreatieFinancieelDagboek::holdRules(db::Connection& c) { core::HoldJournalCodes(c); }
void FrmCreatieFinancieelDagboek::parkKeys(db::Connection& c, const QVector<db::Value>& keys) { core::ParkJournalCodes(c, keys); }

// Inserts or updates the journal and returns its key. The code, IBAN and BIC are normalised again,
// so what is stored does not depend on the boxes having been left and validated first.
db::Value FrmCreatieFinancieelDagboek::writeRow(db::Connection& c, bool isNew, const db::Value& key)
{
    // Dashes left by an empty mask are stored as an empty number.
    const QString bank = noDigits(TxtBanknr->text()) ? QString() : TxtBanknr->text();
    const db::RowValues v{{QStringLiteral("Code"), TxtCode->text().toUpper()},
                          {QStringLiteral("RekeningenID"), db::Value(qint64(LblRekeningenID->text().toLongLong()))},
                          {QStringLiteral("Banknr"), bank},
                          {QStringLiteral("IBAN"), core::ReadIban(TxtIBAN->text())},
                          {QStringLiteral("BIC"), core::ReadBic(TxtBIC->text())}};
    if (isNew)
        return db::insertRow(c, QStringLiteral("Dagboeken"), v, QStringLiteral("DagboekenID"));
    db::updateRow(c, QStringLiteral("Dagboeken"), key, v, QStringLiteral("DagboekenID"));
    return key;
}

// A key of 0 means that nothing was picked. The three texts keep their old values, so they mean
// something only beside a key that is not 0.
void FrmCreatieFinancieelDagboek::resetPickOutputs() { mlngDagboekenID = 0; }

// Names the journal from the selected list row and not from the boxes, so unsaved typing does not
// change what the question is about. Without an account number the account part stays empty.
QString FrmCreatieFinancieelDagboek::deleteQuestion()
{
    const QString account = listValue(QStringLiteral("Rekeningnr")).toString().trimmed();
    return core::JournalDeleteQuestion(listValue(QStringLiteral("Code")).toString(),
                                       account.isEmpty() ? QString()
                                                         : QStringLiteral("rekening %1 %2").arg(account, listValue(QStringLiteral("Omschrijving")).toString()));
}

// Hands over the selected list row, again as listed and not as edited.
void FrmCreatieFinancieelDagboek::copyPickOutputs()
{
    mlngDagboekenID = qint32(listValue(QStringLiteral("DagboekenID")).toLong());
    mstrCode = listValue(QStringLiteral("Code")).toString();
    mstrBanknr = listValue(QStringLiteral("Banknr")).toString();
    mstrRekeningnr = listValue(QStringLiteral("Rekeningnr")).toString();
}

} // namespace financial
