#pragma once
// Two workstations over what parties, articles, settings and the import name.
#include "tests/races/Rules.h"

#include "articles/FrmArtikelsGroepen.h"
#include "exchange/tests/Cases.h"
#include "journals/registers/Steps.h"
#include "masterdata/Kostenplaatsen.h"
#include "masterdata/FrmKostenplaatsen.h"
#include "settings/OrderSettings.h"
#include "shell/GlobalSettings.h"

#include <QLabel>
#include <QLineEdit>
#include <chrono>
#include <thread>

namespace races {

// Both stored is also sound where the use went first and the delete took it along, or the
// delete went first and the use named nothing: only a stored use of the deleted row breaks
// the rule then.
inline RaceRule deletedWhileNamed(db::Connection& c, const InUse& u, std::function<std::string(int round)> alsoBroken = {})
{
    RaceRule r = deletedWhileUsed(c, u);
    r.broken = [broken = r.broken, alsoBroken](int round, int first, int second) -> std::string {
        if (alsoBroken)
            if (const std::string why = alsoBroken(round); !why.empty())
                return why;
        if (first == testsupport::kStored && second == testsupport::kStored)
            return broken(round, testsupport::kStored, testsupport::kRefused);
        return broken(round, first, second);
    };
    return r;
}

// A delete the layout's relations judge (the rows' own windows have no use check for what is
// named here): false when a relation refused it.
inline bool deletedUnlessRelated(db::Connection& own, const QString& table, qint64 row)
{
    try {
        db::Transaction t(own);
        own.execute(QStringLiteral("DELETE FROM %1 WHERE %1ID = ?").arg(table), {row});
        t.commit();
        return true;
    } catch (const db::Error& e) {
        if (e.number() == db::err::Constraint)
            return false;
        throw;
    }
}

// ---- Quantity discounts ------------------------------------------------------------------

struct QuantumBooks {
    qint32 artikel = 0;
    qint64 groep = 0, kortingsgroep = 0;
};

inline QuantumBooks quantumBooks(db::Connection& c)
{
    QuantumBooks b;
    b.artikel = newArticle(c);
    b.groep = c.insertReturningKey(QStringLiteral("INSERT INTO ArtikelsGroepen (Groep, Omschrijving) VALUES ('WG', 'Wedloop')"));
    b.kortingsgroep = c.insertReturningKey(QStringLiteral("INSERT INTO KortingsGroepen (Code, Omschrijving) VALUES ('WK', 'Wedloop')"));
    return b;
}

// A code of the round with one step; the step's key.
inline qint64 codeWithAStep(db::Connection& t, int round, qint64* code = nullptr)
{
    const qint64 q = t.insertReturningKey(QStringLiteral("INSERT INTO Quantumkortingen (Code, Omschrijving) VALUES (?, 'Wedloop')"),
                                          {QStringLiteral("Q%1").arg(round)});
    if (code)
        *code = q;
    return t.insertReturningKey(QStringLiteral("INSERT INTO QuantumkortingenTabel (QuantumkortingenID, Aantal, Korting) VALUES (?, ?, 0)"),
                                {q, 10 + round});
}

// The step window's delete.
inline bool removeStep(db::Connection& own, qint64 row)
{
    return codeWindowDelete(QStringLiteral("QuantumkortingenTabel"),
                            [](db::Connection& o, qint64 r) { return articles::QuantumstapInGebruik(o, r); })(own, row);
}

// The code window's delete (its steps go with it).
inline bool removeCode(db::Connection& own, qint64 row)
{
    return codeWindowDelete(QStringLiteral("Quantumkortingen"), [](db::Connection& o, qint64 r) { return articles::QuantumkortingInGebruik(o, r); },
                            [](db::Connection& o, qint64 r) { articles::DeleteQuantumkorting(o, r); })(own, row);
}

// The round's code, which no article group names yet.
inline qint64 codeNoGroupNames(db::Connection& t, int round)
{
    t.execute(QStringLiteral("UPDATE ArtikelsGroepen SET QuantumkortingenID = NULL"));
    qint64 code = 0;
    codeWithAStep(t, round, &code);
    return code;
}

// The article window's delete of an article of newArticle().
inline bool removeArticle(db::Connection& own, qint64 row)
{
    return articles::DeleteArtikel(own, qint32(row), QStringLiteral("RACE"), QDate(2024, 1, 1)).isEmpty();
}

// A step deleted by its window while an article's price grid is saved naming it.
inline RaceRule stepOfAnArticlePrice(db::Connection& c)
{
    const QuantumBooks b = quantumBooks(c);
    return deletedWhileUsed(
        c, {"a step an article's price names is not deleted", QStringLiteral("QuantumkortingenTabel"),
            [](db::Connection& t, int round) {
                t.execute(QStringLiteral("DELETE FROM ArtikelsQuantumPrijzen"));
                return codeWithAStep(t, round);
            },
            removeStep,
            [b](db::Connection& own, qint64 row, int round) {
                articles::SaveQuantumRijen(own, articles::QuantumTabel::prijzen(), b.artikel, b.kortingsgroep,
                                           {{row, 10 + round, 20.0 + round}});
                return true;
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("ArtikelsQuantumPrijzen"), QStringLiteral("QuantumkortingenTabelID"))});
}

// The same with an article group's discounts, saved with the group's general code as its
// window saves them.
inline RaceRule stepOfAGroupDiscount(db::Connection& c)
{
    const QuantumBooks b = quantumBooks(c);
    return deletedWhileUsed(
        c, {"a step a group's discount names is not deleted", QStringLiteral("QuantumkortingenTabel"),
            [](db::Connection& t, int round) {
                t.execute(QStringLiteral("UPDATE ArtikelsGroepen SET QuantumkortingenID = NULL"));
                t.execute(QStringLiteral("DELETE FROM ArtikelsGroepenQuantumKortingen"));
                return codeWithAStep(t, round);
            },
            removeStep,
            [b](db::Connection& own, qint64 row, int round) {
                db::Transaction t(own);
                articles::SaveGroepQuantumkorting(own, b.groep, db::Value());
                articles::SaveQuantumRijen(own, articles::QuantumTabel::kortingen(), b.groep, b.kortingsgroep,
                                           {{row, 10 + round, 5.0 + round}});
                t.commit();
                return true;
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("ArtikelsGroepenQuantumKortingen"), QStringLiteral("QuantumkortingenTabelID"))});
}

// A code deleted by its window while an article group's discount save makes it the group's
// general code.
inline RaceRule codeOfAGroupDiscount(db::Connection& c)
{
    const QuantumBooks b = quantumBooks(c);
    return deletedWhileUsed(
        c, {"a code a group's discount save names is not deleted", QStringLiteral("Quantumkortingen"),
            codeNoGroupNames,
            removeCode,
            [b](db::Connection& own, qint64 row, int) {
                articles::SaveGroepQuantumkorting(own, b.groep, row);
                return true;
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("ArtikelsGroepen"), QStringLiteral("QuantumkortingenID"))});
}

// The article-group window's own "O&pslaan" of a code or an account picked in it: the
// window's refusal, in its box, is the workstation's.
inline std::function<bool(db::Connection&, qint64, int)> groupWindowSaves(qint64 groep, const char* label)
{
    return [groep, label](db::Connection&, qint64 row, int) {
        auto user = std::make_shared<SaysYes>();
        ui::setResponder(user);
        articles::FrmArtikelsGroepen w;
        w.activate();
        if (!w.findFromFirst(QStringLiteral("ArtikelsGroepenID = %1").arg(groep)))
            throw db::Error(db::err::Generic, "the group is not in its window");
        w.findChild<QLabel*>(QString::fromLatin1(label))->setText(QString::number(row));
        const bool saved = w.CmdOpslaan_Click();
        ui::setResponder(nullptr);
        if (!saved)
            throw db::Error(db::err::Generic, user->said.join(QStringLiteral(" / ")));
        return true;
    };
}

inline RaceRule codeOfAnArticleGroup(db::Connection& c)
{
    const QuantumBooks b = quantumBooks(c);
    return deletedWhileUsed(
        c, {"a code an article group's save names is not deleted", QStringLiteral("Quantumkortingen"),
            codeNoGroupNames,
            removeCode, groupWindowSaves(b.groep, "LblQuantumkortingenID"), kDeletedMeanwhile,
            usesIn(QStringLiteral("ArtikelsGroepen"), QStringLiteral("QuantumkortingenID"))});
}

inline RaceRule accountOfAnArticleGroup(db::Connection& c)
{
    const QuantumBooks b = quantumBooks(c);
    return deletedWhileUsed(
        c, {"an account an article group's save names is not deleted", QStringLiteral("Rekeningen"),
            [](db::Connection& t, int round) {
                t.execute(QStringLiteral("UPDATE ArtikelsGroepen SET RekeningenID = NULL"));
                return t.insertReturningKey(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein) VALUES (?, 'Wedloop', 0)"),
                                            {QString::number(708000 + round)}, QStringLiteral("RekeningenID"));
            },
            [](db::Connection& own, qint64 row) { return deletedUnlessRelated(own, QStringLiteral("Rekeningen"), row); },
            groupWindowSaves(b.groep, "LblRekeningenID"), kDeletedMeanwhile,
            usesIn(QStringLiteral("ArtikelsGroepen"), QStringLiteral("RekeningenID"))});
}

// A code deleted by its window (its steps with it) while the step window saves a new step of
// it: the step is refused, or stored and then deleted with its code.
inline RaceRule codeOfANewStep(db::Connection& c)
{
    return deletedWhileNamed(
        c, {"a new step of a code being deleted names no deleted code", QStringLiteral("Quantumkortingen"),
            [](db::Connection& t, int round) {
                qint64 code = 0;
                codeWithAStep(t, round, &code);
                return code;
            },
            removeCode,
            [](db::Connection& own, qint64 row, int round) {
                articles::SaveQuantumstap(own, true, db::Value(), row, 50 + round, 3);
                return true;
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("QuantumkortingenTabel"), QStringLiteral("QuantumkortingenID"))});
}

// An article deleted while its price grid is saved: the grid is refused, or stored and then
// deleted with the article.
inline RaceRule articleOfAPriceGrid(db::Connection& c)
{
    const QuantumBooks b = quantumBooks(c);
    const qint64 step = codeWithAStep(c, 99);
    return deletedWhileNamed(
        c, {"a price grid names no deleted article", QStringLiteral("Artikels"),
            [](db::Connection& t, int) { return newArticle(t); },
            removeArticle,
            [b, step](db::Connection& own, qint64 row, int round) {
                articles::SaveQuantumRijen(own, articles::QuantumTabel::prijzen(), row, b.kortingsgroep, {{step, 109, 30.0 + round}});
                return true;
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("ArtikelsQuantumPrijzen"), QStringLiteral("ArtikelsID"))});
}

// ---- Customers, the settings and the articles they name ------------------------------------

// A customer deleted while the customer window, left for another customer, saves its
// invoicing data (a delivery address).
inline RaceRule customerOfInvoicingData(db::Connection& c)
{
    return deletedWhileUsed(
        c, {"a customer its invoicing data names is not deleted", QStringLiteral("Klanten"),
            [](db::Connection& t, int round) {
                return t.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Status) VALUES (?, 'Wedloop', 1)"), {7600 + round});
            },
            [](db::Connection& own, qint64 row) { return parties::remove(own, parties::Kind::Klant, row); },
            [](db::Connection& own, qint64 row, int round) {
                parties::Facturatie f;
                f.loadedFor = row;
                parties::ChildRow a;
                a.values = {{"Naam", QStringLiteral("Levering %1").arg(round)}, {"Adres", QStringLiteral("Straat 1")}};
                f.adressen.rows << a;
                parties::saveFacturatie(own, row, f);
                return true;
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("KlantenLeveringsadressen"), QStringLiteral("KlantenID"))});
}

// A customer deleted while the global settings make it the daily-receipts customer.
inline RaceRule dailyReceiptsCustomer(db::Connection& c)
{
    return deletedWhileUsed(
        c, {"the daily-receipts customer is not deleted", QStringLiteral("Klanten"),
            [](db::Connection& t, int round) {
                t.execute(QStringLiteral("UPDATE ParametersBoekhouding SET KlantenID_Dagontvangsten = NULL"));
                return t.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Status) VALUES (?, 'Wedloop', 1)"), {7700 + round});
            },
            [](db::Connection& own, qint64 row) { return parties::remove(own, parties::Kind::Klant, row); },
            [](db::Connection& own, qint64 row, int) {
                shell::ParametersRij r;
                r.lengteRekeningnr = QStringLiteral("6");
                r.klantenIDDagontvangsten = row;
                shell::SaveParameters(own, r);
                return true;
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("ParametersBoekhouding"), QStringLiteral("KlantenID_Dagontvangsten"))});
}

// A sales VAT code deleted while a customer is saved with it as its default.
inline RaceRule vatCodeOfACustomer(db::Connection& c)
{
    const qint64 party = c.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Status) VALUES (7800, 'Wedloop', 1)"));
    return deletedWhileUsed(
        c, {"a VAT code a customer names is not deleted", QStringLiteral("BTWcodes_Verkoop"),
            [party](db::Connection& t, int round) {
                t.execute(QStringLiteral("UPDATE Klanten SET BTWcodes_VerkoopID = NULL WHERE KlantenID = ?"), {party});
                return t.insertReturningKey(QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES (?)"), {QStringLiteral("K%1").arg(round)},
                                            QStringLiteral("BTWcodes_VerkoopID"));
            },
            [](db::Connection& own, qint64 row) { return deletedUnlessRelated(own, QStringLiteral("BTWcodes_Verkoop"), row); },
            [party](db::Connection& own, qint64 row, int round) {
                parties::save(own, parties::Kind::Klant,
                              {{"Refnr", "7800"}, {"Naam", QStringLiteral("Wedloop %1").arg(round)}, {"Status", "1"},
                               {"BTWcodes_VerkoopID", QString::number(row)}},
                              party);
                return true;
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("Klanten"), QStringLiteral("BTWcodes_VerkoopID"))});
}

// An article deleted while a customer's net price for it is saved.
inline RaceRule netPriceOfAnArticle(db::Connection& c)
{
    const qint64 klant = c.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam, Status) VALUES (7900, 'Wedloop', 1)"));
    return deletedWhileUsed(
        c, {"an article a net price names is not deleted", QStringLiteral("Artikels"),
            [klant](db::Connection& t, int) {
                t.execute(QStringLiteral("DELETE FROM KlantenArtikels"));
                return newArticle(t);
            },
            removeArticle,
            [klant](db::Connection& own, qint64 row, int round) {
                parties::Facturatie f;
                f.loadedFor = klant;
                f.prijzen << parties::NettoPrijs{row, QStringLiteral("RACE"), QStringLiteral("Wedloop"), 12.0 + round};
                parties::saveFacturatie(own, klant, f);
                return true;
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("KlantenArtikels"), QStringLiteral("ArtikelsID"))});
}

// An account deleted while the order settings make it the Recupel account.
inline RaceRule recupelAccountOfTheOrderSettings(db::Connection& c)
{
    return deletedWhileUsed(
        c, {"the Recupel account of the order settings is not deleted", QStringLiteral("Rekeningen"),
            [](db::Connection& t, int round) {
                t.execute(QStringLiteral("UPDATE ParametersOrders_en_Facturatie SET RecupelRekeningenID = NULL"));
                return t.insertReturningKey(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein) VALUES (?, 'Recupel', 0)"),
                                            {QString::number(618000 + round)}, QStringLiteral("RekeningenID"));
            },
            [](db::Connection& own, qint64 row) {
                // The chart's own delete; a use it does not count is refused by the relation.
                try {
                    masterdata::rekeningen::remove(row);
                } catch (const db::Error& e) {
                    if (!e.description().startsWith(QStringLiteral("In gebruik")))
                        throw;
                }
                return count(own, QStringLiteral("SELECT COUNT(*) FROM Rekeningen WHERE RekeningenID = ?"), {row}) == 0;
            },
            [](db::Connection& own, qint64 row, int) {
                orders::SettingsView v = orders::SettingsView::opened();
                orders::load(own, v, 1, {});
                v.recupelId = QString::number(row);
                orders::save(own, v, 1);
                return true;
            },
            kDeletedMeanwhile, usesIn(QStringLiteral("ParametersOrders_en_Facturatie"), QStringLiteral("RecupelRekeningenID"))});
}

// ---- The import --------------------------------------------------------------------------

// An import run of the round's files: stored once committed; a run not committed throws what
// its log's last lines say.
struct ImportFolder {
    std::shared_ptr<testsupport::TempFolder> folder = std::make_shared<testsupport::TempFolder>();
    std::shared_ptr<exchangetest::Books> books;
    exchange::ImportSettings settings;

    explicit ImportFolder(db::Connection& c) : books(std::make_shared<exchangetest::Books>(c))
    {
        settings.folder = folder->path();
    }
    void write(const char* name, const QByteArray& bytes) const
    {
        QFile::remove(folder->file(QStringLiteral("FMUTA6.OLD")));
        exchangetest::writeFile(folder->file(QString::fromLatin1(name)), bytes);
    }
    bool run() const
    {
        const QString log = folder->file(QString::fromLatin1(exchange::kLogName));
        const exchange::ImportOutcome o = exchange::ImportVerkoopfacturenFromOrvex(books->context(), settings, log, QDate(2024, 6, 1));
        if (o.committed)
            return true;
        throw db::Error(db::err::Generic, exchangetest::readText(log).right(400));
    }
};

// In even rounds the import is held at `step`, once it has looked up what it names, while the
// other workstation goes and has time to commit: the crossing the relation or the lock must
// settle. Odd rounds go free.
inline bool runCrossed(const ImportFolder& in, int round, const char* step, Gate& atOnce)
{
    if (round % 2) {
        atOnce();
        return in.run();
    }
    engine::faults::arm(QString::fromLatin1(step), engine::faults::Action::Hold);
    std::thread other([&atOnce] {
        const bool held = engine::faults::waitForHold(10000);
        atOnce();
        if (held)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        engine::faults::disarm();
    });
    struct Join {
        std::thread& t;
        ~Join() { t.join(); }
    } join{other};
    return in.run();
}

// A rule whose second workstation is the import, crossed at `step`.
inline RaceRule importedAt(RaceRule r, std::shared_ptr<ImportFolder> in, const char* step, const QString& refused)
{
    r.work = [work = r.work, in, step, refused](int station, int round, Gate& atOnce) {
        if (station == 0)
            return work(station, round, atOnce);
        return endOfThrowing([&] { return runCrossed(*in, round, step, atOnce); }, refused);
    };
    return r;
}

// An invoice of the round (number 3000 + round) with one line on cost centre `kp`.
inline QByteArray invoiceOnCostCentre(int round, const QString& kp)
{
    using exchangetest::line;
    return line({{1, "0"}, {2, "V"}, {6, QString::number(3000 + round)}, {7, "Wedloop"}, {8, "150324"}, {10, "102"}, {13, "121.00"},
                 {19, "140424"}},
                30)
        + line({{1, "1"}, {2, "V"}, {9, "700000"}, {13, "100.00"}, {21, "3"}, {22, "21.00"}, {27, kp}}, 30);
}

// A town deleted by its window while the import's debtor file names it: the import is refused
// (its log names the town), or stores the customer with the town or without it (the town went
// first).
inline RaceRule townOfAnImportedCustomer(db::Connection& c)
{
    auto in = std::make_shared<ImportFolder>(c);
    in->settings.klanten = true;
    in->settings.verkoopfacturen = false;
    const QString refused = QStringLiteral("De gemeente werd intussen op een andere werkpost");
    return importedAt(
        deletedWhileNamed(
            c, {"a town an imported customer names is not deleted", QStringLiteral("Gemeenten"),
                [in](db::Connection& t, int round) {
                    const QString town = QStringLiteral("Wedloop%1").arg(round);
                    in->write("DEBITR.CSV", exchangetest::line({{1, QString::number(400 + round)}, {2, "Ingevoerd"}, {5, "9999"}, {6, town}}, 53));
                    return t.insertReturningKey(QStringLiteral("INSERT INTO Gemeenten (Postnr, Gemeente) VALUES ('9999', ?)"), {town});
                },
                codeWindowDelete(QStringLiteral("Gemeenten"), [](db::Connection& o, qint64 row) { return masterdata::GemeentenInGebruik(o, row) > 0; }),
                {}, refused, usesIn(QStringLiteral("Klanten"), QStringLiteral("GemeentenID"))}),
        in, exchange::importsteps::Klant, refused);
}

// A cost centre deleted by its window while the import's invoice line names it: the import is
// refused (its log names the cost centre), or books the line on it, or on a new one of that
// code when the old one went first; never one code under two keys.
inline RaceRule costCentreOfAnImportedLine(db::Connection& c)
{
    auto in = std::make_shared<ImportFolder>(c);
    const QString refused = QStringLiteral("De kostenplaats werd intussen op een andere werkpost");
    return importedAt(
        deletedWhileNamed(
            c,
            {"a cost centre an imported line names is not deleted", QStringLiteral("Kostenplaatsen"),
             [in](db::Connection& t, int round) {
                 const QString kp = QStringLiteral("R%1").arg(round);
                 in->write("fmuta6.csv", invoiceOnCostCentre(round, kp));
                 return t.insertReturningKey(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES (?, 'Wedloop')"),
                                             {kp});
             },
             codeWindowDelete(QStringLiteral("Kostenplaatsen"),
                              [](db::Connection& o, qint64 row) { return masterdata::KostenplaatsenInGebruik(o, row) > 0; }),
             {}, refused, usesIn(QStringLiteral("VerkoopboekDetail"), QStringLiteral("KostenplaatsenID"))},
            [&c](int round) -> std::string {
                const qint64 n = count(c, QStringLiteral("SELECT COUNT(*) FROM Kostenplaatsen WHERE KostenplaatsCode = ?"),
                                       {QStringLiteral("R%1").arg(round)});
                return n > 1 ? std::to_string(n) + " cost centres of one code" : "";
            }),
        in, exchange::importsteps::Detail, refused);
}

// The cost-centre window saves a new cost centre while the import books a line on a cost
// centre of the same code: the import books it on the one the window saved when that save
// came first, and makes its own only when it came first itself.
inline RaceRule costCentreCodeOfAnImport(db::Connection& c)
{
    auto in = std::make_shared<ImportFolder>(c);
    return {"the import makes no second cost centre of a code being saved",
            [in](int round) { in->write("fmuta6.csv", invoiceOnCostCentre(round, QStringLiteral("N%1").arg(round))); },
            [in](int station, int round, Gate& atOnce) {
                if (station == 1)
                    return endOfThrowing([&] { return runCrossed(*in, round, exchange::importsteps::Kostenplaats, atOnce); },
                                         QStringLiteral("werd intussen"));
                auto user = std::make_shared<SaysYes>();
                ui::setResponder(user);
                masterdata::FrmKostenplaatsen w;
                w.activate();
                w.CmdNieuw_Click();
                w.TxtKostenplaatsCode->setText(QStringLiteral("N%1").arg(round));
                w.TxtOmschrijving->setText(QStringLiteral("Venster"));
                atOnce();
                const bool saved = w.CmdOpslaan_Click();
                ui::setResponder(nullptr);
                if (!saved)
                    fprintf(stderr, "the window said: %s\n", qPrintable(user->said.join(QStringLiteral(" / "))));
                return saved ? testsupport::kStored : 3;
            },
            [&c](int round, int first, int second) -> std::string {
                if (first != testsupport::kStored || second != testsupport::kStored)
                    return "a workstation was refused";
                const QString code = QStringLiteral("N%1").arg(round);
                const qint64 lowest = count(c, QStringLiteral("SELECT MIN(KostenplaatsenID) FROM Kostenplaatsen WHERE KostenplaatsCode = ?"), {code});
                const qint64 named = count(c, QStringLiteral("SELECT MIN(d.KostenplaatsenID) FROM VerkoopboekDetail d INNER JOIN Kostenplaatsen k "
                                                             "ON d.KostenplaatsenID = k.KostenplaatsenID WHERE k.KostenplaatsCode = ?"),
                                           {code});
                return named == lowest ? "" : "the import made cost centre " + std::to_string(named) + " beside " + std::to_string(lowest);
            }};
}

// ---- Held references ---------------------------------------------------------------------

// An article deleted while its window saves a new stock: no stock-change log row follows the
// log row of its delete.
inline RaceRule stockLogOfAnArticle(db::Connection& c)
{
    auto id = std::make_shared<qint64>(0);
    return {"the stock log names no article deleted before it",
            [id, &c](int) { *id = newArticle(c); },
            [id](int station, int round, Gate& atOnce) {
                db::Connection own = core::OpenDossier();
                if (station == 0) {
                    atOnce();
                    return removeArticle(own, *id) ? testsupport::kStored : testsupport::kRefused;
                }
                const articles::ArtikelOpslag how = shownArticle(own, qint32(*id));
                atOnce();
                return endOfThrowing(
                    [&] {
                        articles::SaveArtikel(own, article(QString::number(40 + round)), {}, how);
                        return true;
                    },
                    kDeletedMeanwhile);
            },
            [id, &c](int, int first, int second) -> std::string {
                const qint64 deleted = count(c, QStringLiteral("SELECT MAX(LogboekVoorraadID) FROM LogboekVoorraad WHERE ArtikelsID = ? AND ActiesID = 3"), {*id});
                const qint64 changed = count(c, QStringLiteral("SELECT MAX(LogboekVoorraadID) FROM LogboekVoorraad WHERE ArtikelsID = ? AND ActiesID = 2"), {*id});
                if (first != testsupport::kStored)
                    return "the delete was refused";
                if (deleted == 0 || changed > deleted)
                    return "a stock change logged after the article's delete";
                if (second == testsupport::kStored && changed == 0)
                    return "a stored stock change without its log row";
                return {};
            }};
}

// A quantity kind deleted by its window (nothing stops that) while a purchase invoice is saved
// with a quantity line of that kind: the save stores the kind only when it committed before
// the delete. The delete marks its moment with a quantity line of another invoice, whose key
// comes after every line the save stored before it.
inline RaceRule quantityKindOfAPurchase(db::Connection& c)
{
    auto b = std::make_shared<purchasetest::Books>(c);
    auto doc = std::make_shared<purchase::InkoopDocument>(b->invoice(131));
    b->saved(*doc);
    purchase::InkoopDocument other = b->invoice(132);
    const qint64 marker = b->saved(other);
    auto kind = std::make_shared<qint64>(0);
    return {"a purchase stores no quantity kind deleted before it",
            [kind, &c](int round) {
                c.execute(QStringLiteral("DELETE FROM InkoopAantallen"));
                *kind = c.insertReturningKey(QStringLiteral("INSERT INTO AantallenCodes (Code, Omschrijving) VALUES (?, 'Wedloop')"),
                                             {QStringLiteral("K%1").arg(round)});
            },
            [b, doc, kind, marker](int station, int round, Gate& atOnce) {
                db::Connection own = core::OpenDossier();
                atOnce();
                if (station == 0) {
                    db::Transaction t(own);
                    own.execute(QStringLiteral("DELETE FROM AantallenCodes WHERE AantallenCodesID = ?"), {*kind});
                    own.execute(QStringLiteral("INSERT INTO InkoopAantallen (InkoopboekMasterID, Aantal) VALUES (?, 1)"), {marker});
                    t.commit();
                    return testsupport::kStored;
                }
                registers::AantalLijn l;
                l.aantal = 2.0 + round;
                l.aantallenCodesID = *kind;
                l.code = QStringLiteral("K%1").arg(round);
                const QVector<registers::AantalLijn> lines{l};
                registers::SideLists lists;
                lists.aantallen = [&lines] { return &lines; };
                purchase::InkoopDocument d = *doc;
                d.nieuw = false;
                return endOfThrowing(
                    [&] {
                        const purchase::SaveResult r = b->save(d, registers::SaveSteps(lists));
                        return storedOrThrown(r, r.outcome == purchase::Outcome::Saved);
                    },
                    kDeletedMeanwhile);
            },
            [doc, marker, &c](int, int first, int second) -> std::string {
                if (first != testsupport::kStored)
                    return "the kind's delete was refused";
                const qint64 at = count(c, QStringLiteral("SELECT MAX(InkoopAantallenID) FROM InkoopAantallen WHERE InkoopboekMasterID = ?"), {marker});
                const qint64 after = count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen WHERE InkoopboekMasterID = ? AND InkoopAantallenID > ?"),
                                           {doc->inkoopboekMasterID, at});
                if (after > 0)
                    return "a quantity line stored after its kind was deleted";
                if (second == testsupport::kStored && count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen WHERE InkoopboekMasterID = ?"),
                                                            {doc->inkoopboekMasterID}) != 1)
                    return "a stored save without its quantity line";
                return {};
            }};
}

inline std::vector<Rule> registerRules()
{
    return {
        {"StepOfAnArticlePrice", stepOfAnArticlePrice},
        {"StepOfAGroupDiscount", stepOfAGroupDiscount},
        {"CodeOfAGroupDiscount", codeOfAGroupDiscount},
        {"CodeOfAnArticleGroup", codeOfAnArticleGroup},
        {"AccountOfAnArticleGroup", accountOfAnArticleGroup},
        {"CodeOfANewStep", codeOfANewStep},
        {"ArticleOfAPriceGrid", articleOfAPriceGrid},
        {"CustomerOfInvoicingData", customerOfInvoicingData},
        {"DailyReceiptsCustomer", dailyReceiptsCustomer},
        {"VatCodeOfACustomer", vatCodeOfACustomer},
        {"NetPriceOfAnArticle", netPriceOfAnArticle},
        {"RecupelAccountOfTheOrderSettings", recupelAccountOfTheOrderSettings},
        {"TownOfAnImportedCustomer", townOfAnImportedCustomer},
        {"CostCentreOfAnImportedLine", costCentreOfAnImportedLine},
        {"CostCentreCodeOfAnImport", costCentreCodeOfAnImport},
        {"StockLogOfAnArticle", stockLogOfAnArticle},
        {"QuantityKindOfAPurchase", quantityKindOfAPurchase},
    };
}

} // namespace races
