/*
 * Stores rows that name an account the caller chose and turns each save's end into a `Said`:
 * nothing when it was stored, the refusal's text otherwise. `Books` first makes the shared
 * customer, supplier, bank journal, statement and article; its keys and the globals it sets are
 * what the saving methods build on, so it must be constructed before them. `roads()` puts those
 * methods behind one signature with a hook that runs before the save, which lets a caller change
 * the account in between. `naming`, `namingNothing` and `trialBalance` then read the database back
 * to tell what the saves left behind.
 */
#pragma once
// Every road that stores a row naming an account, on a dossier of the template with year 2024:
// the four kinds of journal line (a sales and a purchase invoice, a bank operation, a
// miscellaneous entry, each with an "R" line on the account), a bank journal, a sales and a
// purchase rate row, a customer, a supplier, an article and the order settings. Each road
// stores one use of the account it is given and tells what its user reads when it is refused.
#include "articles/ArtikelStore.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/posting/Context.h"
#include "journals/financial/FrmCreatieFinancieelDagboek.h"
#include "journals/financial/posting/Posting.h"
#include "journals/misc/posting/Posting.h"
#include "journals/purchase/Posting.h"
#include "journals/sales/Posting.h"
#include "masterdata/BTW.h"
#include "masterdata/Rekeningen.h"
#include "parties/Registers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorText.h"
#include "platform/ui/ScriptedResponder.h"
#include "reports/ledger/BalanceEngine.h"
#include "schema/Model.h"
#include "settings/OrderSettings.h"
#include "tests/support/PostingYear.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <functional>
#include <ostream>
#include <memory>
#include <optional>
#include <vector>

namespace accounts {

// What the user read of a refused save; nothing when it was stored.
using Said = std::optional<QString>;

// Works for any result whose `meldingen` have a `text`. Success comes in as a separate flag
// because the results tell it differently: an outcome to compare for sales, purchase and
// miscellaneous, `saved()` for the bank.
template <class Result>
Said saidBy(const Result& r, bool saved)
{
    // Messages that come along with a successful save are dropped here.
    if (saved)
        return std::nullopt;
    QStringList out;
    for (const auto& m : r.meldingen)
        out << m.text;
    // A refusal without messages gives an empty string, not an empty optional, so it still counts
    // as refused. Test whether there is a value, not whether there is text. Messages "a" and "b"
    // read "a / b".
    return out.join(QStringLiteral(" / "));
}

// A save's refusal thrown as db::Error, read as the windows show it.
inline Said thrown(const std::function<void()>& save)
{
    // Only db::Error counts as a refusal. Any other exception passes through to the caller.
    try {
        save();
        return std::nullopt;
    } catch (const db::Error& e) {
        return ui::userDescription(e);
    }
}

// A posting that refuses by its messages or by a throw.
inline Said posted(const std::function<Said()>& save)
{
    // When the save throws, `said` is still empty, so the thrown text must be looked at first;
    // returning `said` alone would report a failed save as stored.
    Said said;
    if (const Said t = thrown([&] { said = save(); }))
        return t;
    return said;
}

// Holds keys and posting settings, not a connection. Several methods open their own on
// `core::g.gstrConnection`, so the connection given to the constructor must lead to that same
// dossier.
struct Books {
    // Zero means not made yet; `articleHow` uses the same zero to choose between a new and an
    // existing article.
    qint64 klant = 0, leverancier = 0, bank = 0, statement = 0, artikel = 0;
    QVector<core::BoekmaandRij> months;
    financial::Opzet opzet;
    misc::JournalIds ids;
    // The template's accounts the lines book against: VAT due and deductible, internal transfers.
    static constexpr qint64 btw451 = 12, btw411 = 5, overboekingen = 20, bankrekening = 18;
    // The template's 21 % rate rows, sales and purchase.
    static constexpr qint32 rij21 = 4;

    // The order matters: the globals come first, the months before the statement rows that use
    // their keys, and the bank journal before its statements.
    explicit Books(db::Connection& c)
    {
        // The account numbers used here all have six digits, such as 701100, and must keep to this
        // length.
        core::g.gintLengteRekeningnr = 6;
        core::g.gintDecimalen = 2;
        // The counters 501 and 120 are also the first numbers `salesLine` and `purchaseLine` hand
        // to `invoice`; change them together.
        months = testsupport::addPostingYear(c, 0, testsupport::InvoiceCounters{501, 120}).months;
        klant = c.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Saldo) VALUES (901, 'Klant', 0)"));
        leverancier = c.insertReturningKey(QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam, Saldo) VALUES (801, 'Leverancier', 0)"));
        bank = c.insertReturningKey(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('BNK', 'Bank', ?)"),
                                    {bankrekening}, QStringLiteral("DagboekenID"));
        // One statement text serves two rows: an opening row numbered 0 in the first month,
        // without a previous date, and statement 1, whose previous date is that of the opening
        // row. Both keep 1000 as old and new balance, so neither holds a movement.
        const QString fm = QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, "
                                          "Dagsaldo, Vorig_saldo, Vorige_datum) VALUES (?, ?, ?, ?, 1000, 1000, ?)");
        c.execute(fm, {bank, months[0].BoekmaandenID, 0, db::Value(QDate(2024, 1, 1)), db::Value::null()});
        // `months[2]` is used together with March dates throughout, so the months must run from
        // January. The key is kept because `bankLine` books on this statement.
        statement = c.insertReturningKey(fm, {bank, months[2].BoekmaandenID, 1, db::Value(QDate(2024, 3, 10)), db::Value(QDate(2024, 1, 1))},
                                         QStringLiteral("FinancieelMasterID"));
        // The article is first stored without the tested account, so that only `articleOn` brings
        // that account in.
        artikel = articles::SaveArtikel(c, article({}), {}, articleHow(0));
        opzet = financial::LookUpOpzet(c, 6);
        ids = misc::LookUpJournalIds(c);
    }

    engine::DossierContext context() const { return testsupport::postingContext(months); }

    // Adds an account and returns its key. The true value comes from the dialect since databases
    // differ in how they write one.
    static qint64 account(db::Connection& c, const QString& nr)
    {
        return c.insertReturningKey(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein, Alert, Beveiligd) "
                                                   "VALUES (?, 'Gebruikt', 0, ?, 0)"),
                                    {nr, c.dialect().trueValue()}, QStringLiteral("RekeningenID"));
    }

    // The same article with only the account left open. The first save and the later change both
    // send the code REK, so they describe one article.
    static articles::ArtikelInvoer article(const db::Value& rekening)
    {
        articles::ArtikelInvoer in;
        in.artikelcode = QStringLiteral("REK");
        in.omschrijving = QStringLiteral("Op een rekening");
        in.voorraad = QStringLiteral("0");
        in.status = QStringLiteral("1");
        in.cumul = QStringLiteral("1");
        in.rekeningenID = rekening;
        return in;
    }
    // With id 0 the options describe a new article. Otherwise they describe a change of the stored
    // one, for which the key of its description row has to be looked up.
    articles::ArtikelOpslag articleHow(qint64 id) const
    {
        articles::ArtikelOpslag how;
        how.werkdatum = QDate(2024, 1, 1);
        if (id == 0)
            return how;
        db::Connection c(core::g.gstrConnection);
        how.nieuw = false;
        how.artikelsID = qint32(id);
        how.omschrijvingenID =
            c.scalar(QStringLiteral("SELECT ArtikelsOmschrijvingenID FROM ArtikelsOmschrijvingen WHERE ArtikelsID = ?"), {id});
        how.shown = {QStringLiteral("0"), QString(), QString()};
        return how;
    }

    // Opens a new connection for each question. The result is read as a number, so the queries use
    // COALESCE to give one on an empty table too.
    static qint64 next(const QString& sql, const db::Params& p = {})
    {
        db::Connection c(core::g.gstrConnection);
        return c.scalar(sql, p).toLong();
    }

    // ---- The roads -------------------------------------------------------------------------

    // An invoice of 121 of journal `dagboek`, the next number after `first`: 100 on the account at
    // 21 %, 21 on the VAT account.
    template <class Document>
    Document invoice(qint32 dagboek, const char* master, int first, qint64 account, const QString& nr, qint64 vat,
                     const QString& vatNr) const
    {
        Document d;
        d.dagboekenID = dagboek;
        d.boekmaand = QStringLiteral("03-2024");
        // With no invoice in the journal the number is `first`, for example 501; once 501 is
        // stored it is 502. The number is read here and not reserved. The table name is put into
        // the text because SQL can't bind one, while the journal is bound.
        d.factuurnr = QString::number(next(QStringLiteral("SELECT COALESCE(MAX(Factuurnr) + 1, %1) FROM %2 WHERE DagboekenID = ?")
                                               .arg(first)
                                               .arg(QLatin1String(master)),
                                           {dagboek}));
        // The amounts hang together: 100 at 21 % gives 21, and both lines add up to 121. Change
        // one and the others must follow.
        d.bedrag = QStringLiteral("121");
        // The date has to stay in the month of `boekmaand`. It is written year first here, while
        // the bank and miscellaneous entries write the day first.
        d.datum = d.vervaldag = QStringLiteral("2024-03-15");
        d.soort = QStringLiteral("F");
        d.lijnen.resize(2);
        d.lijnen[0].rekeningenID = qint32(account);
        d.lijnen[0].rekeningnr = nr;
        d.lijnen[0].bedrag = 100;
        // Only the first line carries a rate row; the VAT line has an account and an amount.
        d.lijnen[0].btwvoetenPerCodeID = rij21;
        d.lijnen[1].rekeningenID = qint32(vat);
        d.lijnen[1].rekeningnr = vatNr;
        d.lijnen[1].bedrag = 21;
        return d;
    }

    Said salesLine(qint64 account) const
    {
        // The invoice is built outside `posted`, so an error while looking up its number reaches
        // the caller as an exception and isn't taken for a refusal of the account.
        auto d = invoice<sales::VerkoopDocument>(1, "VerkoopboekMaster", 501, account, QStringLiteral("701100"), btw451,
                                                 QStringLiteral("451000"));
        // The sales document is given the month's key besides its text; the purchase document gets
        // the text alone.
        d.boekmaandenID = months[2].BoekmaandenID;
        d.klantenID = QString::number(klant);
        return posted([&] {
            const sales::SaveResult r = sales::SaveDocument(context(), d, sales::DocumentTypes{1, 2});
            return saidBy(r, r.outcome == sales::Outcome::Saved);
        });
    }

    Said purchaseLine(qint64 account) const
    {
        // Mirrors the sales invoice, with the VAT on the deductible account and numbers from 120
        // on.
        auto d = invoice<purchase::InkoopDocument>(2, "InkoopboekMaster", 120, account, QStringLiteral("604100"), btw411,
                                                   QStringLiteral("411000"));
        d.leveranciersID = QString::number(leverancier);
        return posted([&] {
            const purchase::SaveResult r = purchase::SaveDocument(context(), d, purchase::DocumentTypes{1, 2});
            return saidBy(r, r.outcome == purchase::Outcome::Saved);
        });
    }

    // 40 received at the bank on the account.
    Said bankLine(qint64 account) const
    {
        // Journal, statement, number 1, date and month repeat what the constructor stored for the
        // March statement, and must change along with it.
        financial::Verrichting v;
        v.dagboekenID = qint32(bank);
        v.financieelMasterID = qint32(statement);
        v.datum = v.datumDetail = QStringLiteral("10-03-2024");
        v.uittrekselnr = QStringLiteral("1");
        v.boekmaand = QDate(2024, 3, 1);
        v.boekmaandenID = months[2].BoekmaandenID;
        v.bedrag = QStringLiteral("40");
        v.categorie = QStringLiteral("R");
        // The single line takes the whole 40, so the operation has no rest left to allocate. Its
        // number text stays 657100 whichever key is passed.
        financial::Regel r;
        r.categorie = QStringLiteral("R");
        r.id = qint32(account);
        r.nr = QStringLiteral("657100");
        r.bedrag = 40;
        r.datum = QDate(2024, 3, 10);
        v.regels = {r};
        return posted([&] {
            const financial::SaveResult s = financial::SaveOperation(context(), opzet, v);
            return saidBy(s, s.saved());
        });
    }

    // 30 moved from internal transfers to the account.
    Said miscLine(qint64 account) const
    {
        misc::Entry e;
        e.dagboekenID = 3;
        // The first entry in an empty journal gets 0 + 1 = 1.
        e.volgnr = QString::number(next(QStringLiteral("SELECT COALESCE(MAX(Volgnr), 0) + 1 FROM DiversDagboekMaster WHERE DagboekenID = 3")));
        e.datum = QStringLiteral("15-03-2024");
        // Adds one row; `update` closes what `addNew` began. A side of zero is left unset: `30, 0`
        // fills only the debit.
        auto line = [&](qint64 id, const QString& nr, double debet, double credit) {
            e.lines.addNew();
            e.lines.setValue(misc::f::Categorie, QStringLiteral("R"));
            e.lines.setValue(misc::f::ID, db::Value(id));
            e.lines.setValue(misc::f::Nr, nr);
            if (debet)
                e.lines.setValue(misc::f::Debet, debet);
            if (credit)
                e.lines.setValue(misc::f::Credit, credit);
            e.lines.update();
        };
        // Debit 30 and credit 30 keep the entry in balance.
        line(account, QStringLiteral("612100"), 30, 0);
        line(overboekingen, QStringLiteral("580000"), 0, 30);
        return posted([&] {
            const misc::SaveResult r = misc::SaveEntry(context(), e, ids);
            return saidBy(r, r.outcome == misc::Outcome::Saved);
        });
    }

    // A bank journal on the account, through its window: the account is picked by its number,
    // then saved; a refusal is read in the window, which keeps what was typed.
    static Said journal(const QString& nr, const std::function<void()>& betweenPickAndSave)
    {
        // At most the one box of a refusal.
        ui::ScriptedScope script(false);
        // The answer is queued before the window exists, so that a box from the validation or from
        // the save finds it ready.
        script->expectMessage(ui::Answer::OK);
        financial::FrmCreatieFinancieelDagboek w;
        w.activate();
        w.CmdNieuw_Click();
        w.TxtCode->setText(QStringLiteral("B") + nr.right(3));
        w.TxtRekeningnr->setText(nr);
        // The number is set from code, so the field is marked as changed by hand before its
        // validation runs.
        w.TxtRekeningnr->setProperty("changed", true);
        const bool picked = w.TxtRekeningnr_Validate();
        // The hook sits between the two steps: the window has already accepted the account when
        // the caller changes it. It runs even when the pick failed, but the save is then not
        // clicked.
        betweenPickAndSave();
        const bool saved = picked && w.CmdOpslaan_Click();
        if (saved)
            return std::nullopt;
        // The code is B with the last three digits, so 551100 gives B100. If the window lost
        // either field, a text of its own is returned, which can't be mistaken for the expected
        // refusal.
        if (w.TxtCode->text() != QStringLiteral("B") + nr.right(3) || w.TxtRekeningnr->text() != nr)
            return QStringLiteral("the typed journal was lost: %1 %2").arg(w.TxtCode->text(), w.TxtRekeningnr->text());
        QStringList said;
        for (const ui::MsgBoxRequest& m : script->messages())
            said << m.text;
        return said.join(QStringLiteral(" / "));
    }

    // Code, rate and date are fixed, so repeated calls offer the same row with only the account
    // differing.
    static Said salesRateRow(qint64 account)
    {
        return thrown([&] {
            db::Connection c(core::g.gstrConnection);
            masterdata::RateRowVerkoop r;
            r.codeID = 4;
            r.voetID = 4;
            r.geldigheidsdatum = QDate(2030, 1, 1);
            r.omschrijving = QStringLiteral("Op een rekening");
            r.rekeningenID = db::Value(account);
            masterdata::saveRateRowVerkoop(c, r);
        });
    }

    // Purchases name the account in the column for deductible VAT, where sales use the plain
    // account column.
    static Said purchaseRateRow(qint64 account)
    {
        return thrown([&] {
            db::Connection c(core::g.gstrConnection);
            masterdata::RateRowInkoop r;
            r.codeID = 4;
            r.voetID = 4;
            r.geldigheidsdatum = QDate(2030, 1, 1);
            r.omschrijving = QStringLiteral("Op een rekening");
            r.rekeningenID_Aftrekbare_BTW = db::Value(account);
            masterdata::saveRateRowInkoop(c, r);
        });
    }

    // Changes the party the constructor made instead of adding one, so the numbers 901 and 801
    // must match those inserts. `column` picks which of the party's account fields takes the key.
    Said party(parties::Kind kind, const QString& column, qint64 account) const
    {
        return thrown([&] {
            db::Connection c(core::g.gstrConnection);
            const bool customer = kind == parties::Kind::Klant;
            parties::save(c, kind,
                          {{"Refnr", customer ? "901" : "801"}, {"Naam", customer ? "Klant" : "Leverancier"}, {"Status", "1"},
                           {column, QString::number(account)}},
                          customer ? klant : leverancier);
        });
    }

    // The lookup in `articleHow` runs inside `thrown` too, so a database error there also reads as
    // a refusal.
    Said articleOn(qint64 account) const
    {
        return thrown([&] {
            db::Connection c(core::g.gstrConnection);
            articles::SaveArtikel(c, article(db::Value(account)), {}, articleHow(artikel));
        });
    }

    static Said orderSettings(qint64 account)
    {
        return thrown([&] {
            db::Connection c(core::g.gstrConnection);
            // The stored settings are loaded first and one field is replaced, so the save sends
            // the others back as they were.
            orders::SettingsView v = orders::SettingsView::opened();
            orders::load(c, v, 0, {});
            v.recupelId = QString::number(account);
            orders::save(c, v, 0);
        });
    }
};

// One road: the numbers of the accounts it books on (base + round) and how the account's
// delete names one stored use.
struct Road {
    const char* name;
    // Round 5 of SalesLine books on 701105. The closest bases lie 1000 apart, so rounds 0 to 999
    // give no two roads the same number.
    int base;
    // `beforeSave` is called once, ahead of the save. Only the bank journal uses `nr`; the others
    // work with the key.
    std::function<Said(const Books&, qint64 account, const QString& nr, const std::function<void()>& beforeSave)> use;
    // Most texts count one use, so a road must store exactly one row on its account.
    QString named;
};

// GoogleTest finds this by argument-dependent lookup and prints the road's name instead of its
// bytes.
inline void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

inline const std::vector<Road>& roads()
{
    using B = Books;
    // Most roads store on the key they were given: what happens before they open their
    // connection is before the save.
    auto onKey = [](Said (B::*f)(qint64) const) {
        // The method pointer is captured by value because the closure outlives this helper: it
        // stays in the static list.
        return [f](const B& b, qint64 a, const QString&, const std::function<void()>& before) {
            before();
            return (b.*f)(a);
        };
    };
    // A static method has a plain function pointer, a different type from a member pointer, hence
    // the second helper.
    auto onKeyStatic = [](Said (*f)(qint64)) {
        return [f](const B&, qint64 a, const QString&, const std::function<void()>& before) {
            before();
            return f(a);
        };
    };
    // Built once, at the first call; the returned reference stays valid until the program ends.
    static const std::vector<Road> all{
        {"SalesLine", 701100, onKey(&B::salesLine), QStringLiteral("1 verkooplijn")},
        {"PurchaseLine", 604100, onKey(&B::purchaseLine), QStringLiteral("1 inkooplijn")},
        {"BankLine", 657100, onKey(&B::bankLine), QStringLiteral("1 bank- of kaslijn")},
        {"MiscLine", 612100, onKey(&B::miscLine), QStringLiteral("1 diverse boekingslijn")},
        {"Journal", 551100, [](const B&, qint64, const QString& nr, const std::function<void()>& before) { return B::journal(nr, before); },
         QStringLiteral("1 dagboek")},
        {"SalesRateRow", 451100, onKeyStatic(&B::salesRateRow), QStringLiteral("1 BTW-tarief verkoop")},
        {"PurchaseRateRow", 411800, onKeyStatic(&B::purchaseRateRow), QStringLiteral("1 BTW-tarief inkoop")},
        {"Customer", 702100,
         [](const B& b, qint64 a, const QString&, const std::function<void()>& before) {
             before();
             return b.party(parties::Kind::Klant, QStringLiteral("RekeningenID"), a);
         },
         QStringLiteral("1 klant")},
        {"Supplier", 605100,
         [](const B& b, qint64 a, const QString&, const std::function<void()>& before) {
             before();
             return b.party(parties::Kind::Leverancier, QStringLiteral("RekeningenID4"), a);
         },
         QStringLiteral("1 leverancier")},
        {"Article", 703100, onKey(&B::articleOn), QStringLiteral("1 artikel")},
        {"OrderSettings", 704100, onKeyStatic(&B::orderSettings), QStringLiteral("de instellingen van orders en facturatie")},
    };
    return all;
}

// The rows of every table that name an account no longer there.
inline qint64 namingNothing(db::Connection& c)
{
    // Goes by the schema's relations, so a new relation to the accounts is counted without a
    // change here. NULL names no account and is left out. A row with two broken columns counts
    // twice.
    qint64 n = 0;
    for (const schema::Relation& r : schema::dossierModel().relations)
        if (schema::sameName(r.table, QStringLiteral("Rekeningen")))
            n += c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL AND NOT EXISTS "
                                         "(SELECT 1 FROM Rekeningen WHERE Rekeningen.RekeningenID = %1.%2)")
                              .arg(r.foreignTable, r.foreignField))
                     .toLong();
    return n;
}

// The rows of every table that name `account`.
inline qint64 naming(db::Connection& c, qint64 account)
{
    // Counts per relation: a row that names the account in two columns adds 2.
    qint64 n = 0;
    for (const schema::Relation& r : schema::dossierModel().relations)
        if (schema::sameName(r.table, QStringLiteral("Rekeningen")))
            n += c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(r.foreignTable, r.foreignField), {account}).toLong();
    return n;
}

// The trial balance of 2024 over every account: its debit and its credit.
inline std::pair<double, double> trialBalance(db::Connection& c)
{
    // The bounds must be set before `Initialiseer`, and the totals can be read only after
    // `InlezenRekeningen`.
    reports::BalanceEngine e;
    e.mstrVanMaand = QStringLiteral("01-2024");
    e.mstrTotMaand = QStringLiteral("12-2024");
    e.mstrVanRekeningnr = QStringLiteral("1");
    e.mstrTotRekeningnr = QStringLiteral("9");
    e.Initialiseer(c);
    e.InlezenRekeningen(c);
    // Balanced entries raise both sides alike: the miscellaneous entry adds 30 to each. A gap
    // between the two points to an entry stored in part.
    return {e.totDebet, e.totCredit};
}

} // namespace accounts
