/*
 * Runs the save and deletion of purchase documents together with their history and quantity lines,
 * then compares the tables with what should be left. Each case activates its dossier, connects,
 * builds Books on that connection and inserts its own rows; article, line and qty make the input,
 * saveWith and deleteWith send it through the registers' steps, and stockOf or everything reads
 * the result back. Some cases count whole tables or take the highest master id as the document
 * just saved, so these need a dossier without rows left by another case and without a second
 * writer meanwhile.
 */
#pragma once
// Cases that must hold on a file dossier and on a server dossier alike: the stock effect of
// the article lines, all-or-nothing of the save and deletion with the side lists, two sessions
// on one article, and the deletion of quantity lines by invoice-number range.
#include "core/posting/Faults.h"
#include "core/posting/Session.h"
#include "journals/purchase/tests/Books.h"
#include "journals/registers/History.h"
#include "journals/registers/Quantities.h"
#include "journals/registers/Steps.h"

#include <thread>

namespace registerstest {

using purchasetest::Books;
using purchasetest::count;
using purchasetest::insert;
using purchasetest::num;
using registers::AantalLijn;
using registers::HistoriekLijn;
using testsupport::Dossier;

// In the stock cases the first save is dated kEerste and a second save or a deletion kTweede, so
// the Datum left on an article tells which of them touched its stock last.
inline const QDate kEerste(2024, 3, 1);
inline const QDate kTweede(2024, 5, 20);

// Inserts the article with one description and returns its id. waarde is stored as given, not
// derived from stock and price: with 10 in stock at 2 and waarde 99, a later 20 proves that a save
// recalculated it, and a remaining 99 that none did.
inline qint64 article(db::Connection& c, const QString& code, const db::Value& voorraad, const db::Value& prijs,
                      double waarde = 0)
{
    const qint64 id = insert(c, QStringLiteral("INSERT INTO Artikels (Artikelcode, StrippedArtikelcode, Voorraad, Aankoopprijs, "
                                               "Voorraadwaarde) VALUES (?, ?, ?, ?, ?)"),
                             {code, code.toUpper(), voorraad, prijs, waarde});
    insert(c, QStringLiteral("INSERT INTO ArtikelsOmschrijvingen (ArtikelsID, TalenID, Omschrijving, StrippedOmschrijving) "
                             "VALUES (?, 1, ?, ?)"),
           {id, QStringLiteral("Artikel ") + code, QStringLiteral("ARTIKEL") + code.toUpper()});
    return id;
}

// An artikel of 0 gives a free text line: artikelsID and artikelcode keep their defaults, so the
// line has a description and amounts but no stock to move. The total is worked out here, 3 x 10 =
// 30 without discount, and is filled in even when bedrag is null.
inline HistoriekLijn line(qint64 artikel, const db::Value& aantal, const db::Value& bedrag = db::Value(10.0),
                          const db::Value& korting = db::Value::null())
{
    HistoriekLijn l;
    if (artikel) {
        l.artikelsID = db::Value(artikel);
        l.artikelcode = QStringLiteral("code");
    }
    l.omschrijving = db::Value(QStringLiteral("regel"));
    l.aantal = aantal;
    l.bedrag = bedrag;
    l.korting = korting;
    l.totaal = db::Value(registers::RegelTotaal(aantal, bedrag, korting, 2));
    return l;
}

// Kept as db::Value so that an empty column stays distinct from 0.
struct Stock {
    db::Value voorraad, waarde, datum;
};

// The kind code stays unset; a caller that needs one fills aantallenCodesID afterwards.
inline AantalLijn qty(const db::Value& aantal, const db::Value& gewicht)
{
    AantalLijn l;
    l.aantal = aantal;
    l.gewicht = gewicht;
    return l;
}

// The columns are selected in the member order of Stock, because the braces fill the members by
// position. The article must exist.
inline Stock stockOf(db::Connection& c, qint64 artikel)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Voorraad, Voorraadwaarde, Datum FROM Artikels WHERE ArtikelsID = ?"), {artikel});
    return {rs.value(0), rs.value(1), rs.value(2)};
}

// NaN equals nothing, not even itself, so an empty column makes EXPECT_DOUBLE_EQ fail even where 0
// is expected.
inline double orNan(const db::Value& v)
{
    return v.isNullOrEmpty() ? std::nan("") : v.toDouble();
}

// Saves `doc` (new or stored) with the history and quantity lines given, the way the window's
// save passes them.
inline purchase::SaveResult saveWith(const Books& b, purchase::InkoopDocument& doc, const QVector<HistoriekLijn>& hist,
                                     const QVector<AantalLijn>& aant, const QDate& datum, bool historiek = true)
{
    // The callbacks return pointers to the caller's lists, so hist and aant must live until
    // SaveDocument returns. Temporaries in the call, such as {} or a braced list of lines, do:
    // they last until the full expression around saveWith ends.
    registers::SideLists l;
    l.historiek = [&hist] { return &hist; };
    l.aantallen = [&aant] { return &aant; };
    l.datum = datum;
    // The flag is set on a local context, so switching the history off for one case does not carry
    // over to the next.
    engine::DossierContext ctx = b.context();
    ctx.inkoopboekHistoriek = historiek;
    return purchase::SaveDocument(ctx, doc, b.types, registers::SaveSteps(l));
}

inline purchase::DeleteResult deleteWith(const Books& b, qint32 id, const QDate& datum, bool historiek = true)
{
    // datum becomes the stamp of the articles whose stock is taken back: the "delete" row of
    // stockEffect ends with kTweede on A.
    engine::DossierContext ctx = b.context();
    ctx.inkoopboekHistoriek = historiek;
    return purchase::DeleteDocument(ctx, id, [] { return true; }, registers::DeleteSteps(datum));
}

// The stock effect of saving, saving again and deleting, one row per case.
inline void stockEffect(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    struct Case {
        const char* name;
        db::Value voorraad, prijs;          // of article A (B: 5 in stock at 3)
        // Functions instead of ready lists, since the ids of the two articles exist only once the
        // loop has inserted them.
        std::function<QVector<HistoriekLijn>(qint64 a, qint64 bb)> eerste, tweede;   // tweede null: no second save
        bool verwijderen;                   // then the document is deleted
        bool historiek;
        double voorraadA, voorraadB;        // NaN: empty
        // 99 is the seeded value and means that nothing recalculated it.
        double waardeA;
        int lijnen;                         // stored afterwards
        std::optional<double> prijsTussen;  // A's purchase price changed before the second save
        QDate datumA;                       // A's stamp afterwards; invalid: never stamped
    };
    using V = QVector<HistoriekLijn>;
    const db::Value n = db::Value::null();
    // A save takes the stored quantities off, adds the new ones and sets the value to stock times
    // current purchase price. "5 to 7" gives 10 + 5 = 15, then 15 - 5 + 7 = 17, worth 17 x 2 = 34.
    // "changed article" brings A back to 10 and B from 5 to 10. An empty stock counts as 0 and
    // stays filled after the reversal. Without a purchase price the stock moves and is stamped but
    // the value stays 99. Quantity 0 moves nothing, yet stamps the article and revalues it to 20.
    const QVector<Case> cases{
        {"new lines", db::Value(10.0), db::Value(2.0), [](qint64 a, qint64) { return V{line(a, db::Value(3.0))}; }, nullptr, false, true,
         13, 5, 26, 1, {}, kEerste},
        {"unchanged re-save", db::Value(10.0), db::Value(2.0), [](qint64 a, qint64) { return V{line(a, db::Value(3.0))}; },
         [](qint64 a, qint64) { return V{line(a, db::Value(3.0))}; }, false, true, 13, 5, 39, 1, 3.0, kTweede},
        {"5 to 7", db::Value(10.0), db::Value(2.0), [](qint64 a, qint64) { return V{line(a, db::Value(5.0))}; },
         [](qint64 a, qint64) { return V{line(a, db::Value(7.0))}; }, false, true, 17, 5, 34, 1, {}, kTweede},
        {"changed article", db::Value(10.0), db::Value(2.0), [](qint64 a, qint64) { return V{line(a, db::Value(5.0))}; },
         [](qint64, qint64 bb) { return V{line(bb, db::Value(5.0))}; }, false, true, 10, 10, 20, 1, {}, kTweede},
        {"delete", db::Value(10.0), db::Value(2.0),
         [](qint64 a, qint64 bb) { return V{line(a, db::Value(5.0)), line(bb, db::Value(-2.0)), line(a, db::Value(1.0))}; }, nullptr, true,
         true, 10, 5, 20, 0, {}, kTweede},
        {"null stock", n, db::Value(2.0), [](qint64 a, qint64) { return V{line(a, db::Value(4.0))}; }, nullptr, false, true, 4, 5, 8, 1, {}, kEerste},
        {"null stock reversed", n, db::Value(2.0), [](qint64 a, qint64) { return V{line(a, db::Value(4.0))}; }, nullptr, true, true, 0, 5, 0,
         0, {}, kTweede},
        {"no purchase price", db::Value(10.0), n, [](qint64 a, qint64) { return V{line(a, db::Value(3.0))}; }, nullptr, false, true, 13, 5,
         99, 1, {}, kEerste},
        {"quantity 0", db::Value(10.0), db::Value(2.0), [](qint64 a, qint64) { return V{line(a, db::Value(0.0))}; }, nullptr, false, true,
         10, 5, 20, 1, {}, kEerste},
        {"free text and no quantity", db::Value(10.0), db::Value(2.0),
         [](qint64 a, qint64) { return V{line(0, db::Value(5.0)), line(a, db::Value::null())}; }, nullptr, false, true, 10, 5, 99, 2, {}, QDate()},
        {"empty line not stored", db::Value(10.0), db::Value(2.0),
         [](qint64, qint64) {
             // Only the quantity is filled. Without article and description the line counts as
             // empty, so it is not stored, unlike the free text line of the row before, which has
             // a description.
             HistoriekLijn leeg;
             leeg.aantal = db::Value(5.0);
             return V{leeg};
         },
         nullptr, false, true, 10, 5, 99, 0, {}, QDate()},
        {"history off", db::Value(10.0), db::Value(2.0), [](qint64 a, qint64) { return V{line(a, db::Value(3.0))}; }, nullptr, true, false,
         10, 5, 99, 0, {}, QDate()},
    };
    // Keeps the article codes unique per case. It is raised when the invoice is made, so the first
    // case has articles A200 and B200 with invoice 201.
    int nr = 200;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const qint64 a = article(c, QStringLiteral("A%1").arg(nr), k.voorraad, k.prijs, 99);
        const qint64 bb = article(c, QStringLiteral("B%1").arg(nr), db::Value(5.0), db::Value(3.0), 15);
        purchase::InkoopDocument doc = b.invoice(++nr);
        // A failing ASSERT leaves the function, so the remaining rows do not run; the EXPECT
        // checks at the end of the loop let it go on.
        ASSERT_EQ(saveWith(b, doc, k.eerste(a, bb), {}, kEerste, k.historiek).outcome, purchase::Outcome::Saved);
        const qint32 id = qint32(c.scalar(QStringLiteral("SELECT MAX(InkoopboekMasterID) FROM InkoopboekMaster")).toLong());
        // With the price raised from 2 to 3 between two equal saves the stock stays 13, but the
        // value must go from 26 to 13 x 3 = 39: the whole stock is revalued even when the
        // quantities do not change.
        if (k.prijsTussen)
            c.execute(QStringLiteral("UPDATE Artikels SET Aankoopprijs = ? WHERE ArtikelsID = ?"), {*k.prijsTussen, a});
        // The second save has to address the stored document. Left marked as new, it would post
        // another invoice and the quantities of the first save would not be taken off again.
        if (k.tweede) {
            doc.nieuw = false;
            doc.inkoopboekMasterID = id;
            doc.lijnen = purchase::LoadLines(c, id);
            ASSERT_EQ(saveWith(b, doc, k.tweede(a, bb), {}, kTweede, k.historiek).outcome, purchase::Outcome::Saved);
        }
        if (k.verwijderen) {
            ASSERT_TRUE(deleteWith(b, id, kTweede, k.historiek).deleted());
        }
        const Stock sa = stockOf(c, a), sb = stockOf(c, bb);
        if (std::isnan(k.voorraadA))
            EXPECT_TRUE(sa.voorraad.isNullOrEmpty());
        else
            EXPECT_DOUBLE_EQ(orNan(sa.voorraad), k.voorraadA);
        EXPECT_DOUBLE_EQ(orNan(sb.voorraad), k.voorraadB);
        EXPECT_DOUBLE_EQ(orNan(sa.waarde), k.waardeA);
        // An empty stamp becomes an invalid QDate, and two invalid dates compare equal, so a row
        // with QDate() demands that the article was never stamped.
        EXPECT_EQ(sa.datum.isNullOrEmpty() ? QDate() : sa.datum.toDate(), k.datumA);
        EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekHistoriek WHERE InkoopboekMasterID = ?"), {id}), k.lijnen);
    }
}

// What is stored of a line: 2 x 10 less 25 % = 15, an empty price stores its total empty, an
// empty discount counts as 0, and the description cut to its width stays as given.
inline void storedLines(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const qint64 a = article(c, QStringLiteral("X1"), db::Value(1.0), db::Value(1.0));
    EXPECT_DOUBLE_EQ(registers::RegelTotaal(db::Value(2.0), db::Value(10.0), db::Value(25.0), 2), 15);
    // 2.125 is exact in binary, so this is a true tie between 2.12 and 2.13, and the lower one is
    // expected. An implementation that rounds halves up would fail here.
    EXPECT_DOUBLE_EQ(registers::RegelTotaal(db::Value(1.0), db::Value(2.125), db::Value::null(), 2), 2.12);
    purchase::InkoopDocument doc = b.invoice(300);
    // The second line has no price, yet line() gives it a filled total, so it is the save that has
    // to store the total empty.
    const QVector<HistoriekLijn> lines{line(a, db::Value(2.0), db::Value(10.0), db::Value(25.0)), line(a, db::Value(1.0), db::Value::null())};
    ASSERT_EQ(saveWith(b, doc, lines, {}, kEerste).outcome, purchase::Outcome::Saved);
    const qint32 id = qint32(c.scalar(QStringLiteral("SELECT MAX(InkoopboekMasterID) FROM InkoopboekMaster")).toLong());
    const QVector<HistoriekLijn> back = registers::LoadHistoriek(c, id);
    ASSERT_EQ(back.size(), 2);
    EXPECT_DOUBLE_EQ(back[0].totaal.toDouble(), 15);
    EXPECT_DOUBLE_EQ(back[0].korting.toDouble(), 25);
    EXPECT_TRUE(back[1].bedrag.isNullOrEmpty());
    EXPECT_TRUE(back[1].totaal.isNullOrEmpty());
    // line() put the text "code" in the line, but X1 comes back: the loaded code is that of the
    // article, not the text handed to the save.
    EXPECT_EQ(back[0].artikelcode, QStringLiteral("X1"));
}

// Quantity lines as stored and loaded again: a line without count or weight is kept, a line
// whose kind code was deleted shows no code and keeps its code id through the next save.
inline void quantityLinesKeepTheirCode(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const qint64 kg = insert(c, QStringLiteral("INSERT INTO AantallenCodes (Code, Omschrijving) VALUES ('KG', 'Kilo')"));
    const qint64 st = insert(c, QStringLiteral("INSERT INTO AantallenCodes (Code, Omschrijving) VALUES ('ST', 'Stuks')"));
    AantalLijn withKg = qty(db::Value(3.0), db::Value(7.5));
    withKg.aantallenCodesID = db::Value(kg);
    AantalLijn withSt = qty(db::Value(2.0), db::Value::null());
    withSt.aantallenCodesID = db::Value(st);
    purchase::InkoopDocument doc = b.invoice(300);
    ASSERT_EQ(saveWith(b, doc, {}, {withKg, qty(db::Value::null(), db::Value::null()), withSt}, kEerste).outcome,
              purchase::Outcome::Saved);
    const qint32 id = qint32(c.scalar(QStringLiteral("SELECT MAX(InkoopboekMasterID) FROM InkoopboekMaster")).toLong());
    // Deleted after the save, so the stored line keeps an id that no row of AantallenCodes answers
    // to any more.
    c.execute(QStringLiteral("DELETE FROM AantallenCodes WHERE AantallenCodesID = ?"), {kg});

    // Writes each line as count/weight/code id/code with empty parts for empty values, so a line
    // without anything reads "///". Sorting makes the text independent of the order in which the
    // lines are loaded.
    auto shown = [&] {
        QStringList out;
        for (const AantalLijn& l : registers::LoadAantallen(c, id))
            out << QStringLiteral("%1/%2/%3/%4")
                       .arg(l.aantal.isNullOrEmpty() ? QString() : QString::number(l.aantal.toDouble()),
                            l.gewicht.isNullOrEmpty() ? QString() : QString::number(l.gewicht.toDouble()),
                            l.aantallenCodesID.isNullOrEmpty() ? QString() : QString::number(l.aantallenCodesID.toLong()), l.code);
        out.sort();
        return out.join(QLatin1Char(' ')).toStdString();
    };
    // "/" sorts before the digits, so the empty line comes first, then the ST line with 2, then
    // the KG line with 3. The last ends in "/" because its id is still there while its code is
    // gone.
    const std::string expected = QStringLiteral("/// 2//%1/ST 3/7.5/%2/").arg(st).arg(kg).toStdString();
    EXPECT_EQ(shown(), expected);
    doc.nieuw = false;
    doc.inkoopboekMasterID = id;
    doc.lijnen = purchase::LoadLines(c, id);
    // The loaded lines go back unchanged, among them the one with the id of KG and no code. The
    // save must accept that id although its row is gone, and must not empty it.
    ASSERT_EQ(saveWith(b, doc, {}, registers::LoadAantallen(c, id), kEerste).outcome, purchase::Outcome::Saved);
    EXPECT_EQ(shown(), expected);

    // a kind chosen in the grid and deleted on another workstation before the save: refused in
    // the rule's words, the stored lines as they were
    const qint64 doos = insert(c, QStringLiteral("INSERT INTO AantallenCodes (Code, Omschrijving) VALUES ('DOOS', 'Dozen')"));
    QVector<AantalLijn> lines = registers::LoadAantallen(c, id);
    // Which of the three lines sits at index 1 does not matter, as the save is refused whole.
    lines[1].aantallenCodesID = db::Value(doos);
    // The refusal names DOOS although its row is gone by then, so the text can only come from the
    // line and has to be filled along with the id.
    lines[1].code = QStringLiteral("DOOS");
    c.execute(QStringLiteral("DELETE FROM AantallenCodes WHERE AantallenCodesID = ?"), {doos});
    try {
        saveWith(b, doc, {}, lines, kEerste);
        ADD_FAILURE() << "stored";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("De aantallencode DOOS werd intussen op een andere werkpost verwijderd; er werd niets opgeslagen."));
    }
    EXPECT_EQ(shown(), expected);
}

// Everything the save and deletion with the side lists may change.
inline QVector<double> everything(db::Connection& c, const Books& b)
{
    // Flattened to numbers so that two moments compare with one ==. COALESCE turns the sum over an
    // empty table into 0, and the sums stand beside the row counts because a changed quantity or
    // total leaves the counts as they are.
    const purchasetest::State s = purchasetest::stateOf(c, b);
    return {double(s.masters), double(s.lines), double(s.quantities), s.saldoA, s.saldoB, s.sums,
            double(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekHistoriek"))),
            num(c, QStringLiteral("SELECT COALESCE(SUM(Aantal), 0) + COALESCE(SUM(Totaal), 0) FROM InkoopboekHistoriek")),
            num(c, QStringLiteral("SELECT COALESCE(SUM(Aantal), 0) + COALESCE(SUM(Gewicht), 0) FROM InkoopAantallen")),
            num(c, QStringLiteral("SELECT COALESCE(SUM(Voorraad), 0) + COALESCE(SUM(Voorraadwaarde), 0) FROM Artikels")),
            double(count(c, QStringLiteral("SELECT COUNT(*) FROM Artikels WHERE Datum IS NOT NULL"))),
            double(count(c, QStringLiteral("SELECT COUNT(*) FROM Aankomst")))};
}

// A failure injected at each step of the save (new and stored document) and of the deletion
// leaves no master, line, history, quantity or stock change.
inline void allOrNothing(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const qint64 a = article(c, QStringLiteral("F1"), db::Value(10.0), db::Value(2.0));
    const qint64 a2 = article(c, QStringLiteral("F2"), db::Value(1.0), db::Value(4.0));
    purchase::InkoopDocument stored = b.invoice(120);
    // Leaves F1 at 10 + 3 = 13 and F2 at 1 + 1 = 2, the state each failed attempt below must
    // preserve.
    ASSERT_EQ(saveWith(b, stored, {line(a, db::Value(3.0)), line(a2, db::Value(1.0))}, {qty(db::Value(2.0), db::Value(7.5))}, kEerste).outcome,
              purchase::Outcome::Saved);
    const qint32 id = qint32(c.scalar(QStringLiteral("SELECT MAX(InkoopboekMasterID) FROM InkoopboekMaster")).toLong());
    // Gives the AankomstVerwijderen step of the deletion a row to take away, so that its rollback
    // can be seen.
    insert(c, QStringLiteral("INSERT INTO Aankomst (InkoopboekMasterID, Goederencode, Factuurwaarde) VALUES (?, '1234', 10)"), {id});
    stored.nieuw = false;
    stored.inkoopboekMasterID = id;
    stored.lijnen = purchase::LoadLines(c, id);
    // Taken once, after the setup. Anything a failed attempt left behind would also show in the
    // attempts after it.
    const QVector<double> before = everything(c, b);

    // Other quantities than the stored 3 and 1, plus a free text line: if the save of the stored
    // document came through, F1 would end at 15 and F2 at 3 instead of 13 and 2.
    const QVector<HistoriekLijn> hist{line(a, db::Value(5.0)), line(a2, db::Value(2.0)), line(0, db::Value(1.0))};
    const QVector<AantalLijn> aant{qty(db::Value(1.0), db::Value::null()), qty(db::Value::null(), db::Value(3.0))};
    // Each name must be passed by the save of a new document as well as a stored one, otherwise
    // nothing throws and EXPECT_THROW fails. A new document therefore goes through UpdateHistoriek
    // too, although it has no stored lines yet. A step added to the save needs its name here to be
    // covered.
    const char* const saveSteps[] = {engine::steps::Begin,          purchase::steps::Master,        purchase::steps::Lijnen,
                                     engine::steps::Saldo,          registers::steps::UpdateHistoriek, registers::steps::Voorraad,
                                     registers::steps::AppendHistoriek, registers::steps::InkoopAantallen, engine::steps::Commit};
    for (const bool nieuw : {true, false}) {
        for (const char* step : saveSteps) {
            SCOPED_TRACE(std::string(step) + (nieuw ? " new" : " stored"));
            // A fresh document per attempt, since SaveDocument takes it by reference and could
            // leave changes in it that the next step would start from.
            purchase::InkoopDocument doc = nieuw ? b.invoice(121, 4) : stored;
            // Armed for this pass of the loop only. The object has to outlive the save, so it
            // needs a name; a temporary would be gone before the save starts.
            engine::faults::Scoped armed(QString::fromLatin1(step));
            EXPECT_THROW(saveWith(b, doc, hist, aant, kTweede), db::Error);
            EXPECT_EQ(everything(c, b), before);
        }
    }
    // One stored document serves all steps, because each failed deletion has to leave it in place
    // for the next.
    for (const char* step : {engine::steps::Begin, registers::steps::UpdateHistoriek, registers::steps::Voorraad,
                             registers::steps::AankomstVerwijderen, purchase::steps::Verwijderen, engine::steps::Commit}) {
        SCOPED_TRACE(step);
        engine::faults::Scoped armed(QString::fromLatin1(step));
        EXPECT_THROW(deleteWith(b, id, kTweede), db::Error);
        EXPECT_EQ(everything(c, b), before);
    }
    // Unarmed, the deletion takes the lines, the stock and the arrivals away.
    ASSERT_TRUE(deleteWith(b, id, kTweede).deleted());
    // 13 - 3 = 10 and 2 - 1 = 1, the stock from before the first save.
    EXPECT_DOUBLE_EQ(stockOf(c, a).voorraad.toDouble(), 10);
    EXPECT_DOUBLE_EQ(stockOf(c, a2).voorraad.toDouble(), 1);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM Aankomst")), 0);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen")), 0);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekHistoriek")), 0);
}

// A list the window did not load for the document saved refuses the save; nothing changes.
inline void notLoadedRefuses(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    purchase::InkoopDocument doc = b.invoice(120);
    ASSERT_EQ(saveWith(b, doc, {}, {qty(db::Value(4.0), db::Value(1.0))}, kEerste).outcome, purchase::Outcome::Saved);
    const QVector<double> before = everything(c, b);
    const qint32 id = qint32(c.scalar(QStringLiteral("SELECT MAX(InkoopboekMasterID) FROM InkoopboekMaster")).toLong());
    doc.nieuw = false;
    doc.inkoopboekMasterID = id;
    doc.lijnen = purchase::LoadLines(c, id);
    // An unloaded list and a loaded empty one look alike to the save, both a pointer to zero
    // lines. Only notLoaded tells them apart; without its text the save would delete the stored
    // line, as the last save of this case does.
    const QVector<AantalLijn> none;
    registers::SideLists l;
    l.aantallen = [&none] { return &none; };
    l.notLoaded = [] { return QStringLiteral("De aantallen van deze factuur zijn niet geladen"); };
    try {
        // Called directly, because saveWith offers no way to set notLoaded.
        purchase::SaveDocument(b.context(), doc, b.types, registers::SaveSteps(l));
        ADD_FAILURE() << "saved";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("De aantallen van deze factuur zijn niet geladen"));
    }
    EXPECT_EQ(everything(c, b), before);
    // An empty list that was loaded deletes the stored lines.
    EXPECT_EQ(saveWith(b, doc, {}, none, kEerste).outcome, purchase::Outcome::Saved);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen")), 0);
}

// Two sessions saving invoices on one article at once end at the sum.
inline void twoSessionsOnOneArticle(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const qint64 a = article(c, QStringLiteral("S1"), db::Value(0.0), db::Value(1.0));
    const int perThread = 6;
    // Saves six invoices of quantity 1 in one journal. The two threads use different journals and
    // number ranges, 120 to 125 and 1 to 6, so the article is what they contend for, not an
    // invoice number.
    auto run = [&](int first, qint64 journal) {
        for (int i = 0; i < perThread; ++i) {
            purchase::InkoopDocument doc = b.invoice(first + i, 3, 0, journal);
            // Failures at attempts 0 to 50 are retried and the next one is passed on. Repeating is
            // right only because a failed save leaves nothing behind; a partly kept one would
            // count its quantity twice and break the sum below.
            for (int attempt = 0;; ++attempt) {
                try {
                    const purchase::SaveResult r = saveWith(b, doc, {line(a, db::Value(1.0))}, {}, kEerste);
                    EXPECT_EQ(r.outcome, purchase::Outcome::Saved);
                    break;
                } catch (const db::Error& e) {
                    // A busy file database may refuse to begin; the posting is then retried whole.
                    if (attempt > 50)
                        throw;
                }
            }
        }
    };
    std::thread t1(run, 120, 2), t2(run, 1, b.id2);
    // Both threads must have ended before the stock is read, and before a, b and perThread, which
    // they use by reference, go out of scope.
    t1.join();
    t2.join();
    // 2 x 6 = 12 pieces, at price 1 also worth 12. If one session wrote back a stock it had read
    // before the other's save, the total would fall short.
    EXPECT_DOUBLE_EQ(stockOf(c, a).voorraad.toDouble(), 2 * perThread);
    EXPECT_DOUBLE_EQ(stockOf(c, a).waarde.toDouble(), 2 * perThread);
}

// The deletion of quantity lines by range: bounds included, every journal, other years and the
// other book untouched, first above last selects nothing, a failure midway deletes nothing.
inline void schrappen(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const qint64 jaar23 = insert(c, QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2023, 0)"));
    const qint64 m23 = insert(c, QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) VALUES (?, ?, 0)"),
                              {jaar23, db::Value(QDate(2023, 6, 1))});
    // Two quantity lines per purchase document, so the number of deleted lines differs from the
    // number of documents and the two cannot be mixed up unnoticed.
    auto inkoop = [&](qint64 journal, qint64 month, int nr) {
        const qint64 id = insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, Bedrag) "
                                                   "VALUES (?, ?, ?, 1)"),
                                 {journal, month, nr});
        for (int i = 0; i < 2; ++i)
            insert(c, QStringLiteral("INSERT INTO InkoopAantallen (InkoopboekMasterID, Aantal) VALUES (?, 1)"), {id});
        return id;
    };
    auto verkoop = [&](qint64 month, int nr) {
        const qint64 id = insert(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, Bedrag) "
                                                   "VALUES (1, ?, ?, 1)"),
                                 {month, nr});
        insert(c, QStringLiteral("INSERT INTO VerkoopAantallen (VerkoopboekMasterID, Aantal) VALUES (?, 1)"), {id});
        return id;
    };
    const qint64 m = b.months[2].BoekmaandenID;
    // Six purchase documents, 12 lines. Number 5 occurs three times: in journal 2, in the second
    // journal, and in 2023, where a range of 2024 must not reach it.
    const qint64 i4 = inkoop(2, m, 4), i5 = inkoop(2, m, 5), i7 = inkoop(2, m, 7), i8 = inkoop(2, m, 8), j5 = inkoop(b.id2, m, 5),
                 old5 = inkoop(2, m23, 5);
    const qint64 v5 = verkoop(m, 5);
    auto lines = [&](qint64 id) { return count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen WHERE InkoopboekMasterID = ?"), {id}); };

    using registers::SchrapVraag;
    const QString cs = core::g.gstrConnection;
    // Refused bounds, before anything is read.
    EXPECT_EQ(registers::SchrapWeigering({registers::Boek::Inkoop, 2024, QString(), QStringLiteral("5")}),
              QStringLiteral("Van factuurnr: niet leeg en numerisch"));
    EXPECT_EQ(registers::SchrapWeigering({registers::Boek::Inkoop, 2024, QStringLiteral("5"), QStringLiteral("x")}),
              QStringLiteral("Tot factuurnr: niet leeg en numerisch"));
    // The deletion refuses a bound that is not a number by itself, also when the caller did not
    // ask SchrapWeigering first.
    EXPECT_THROW(registers::SchrapAantallen(cs, {registers::Boek::Inkoop, 2024, QStringLiteral("a"), QStringLiteral("9")}), db::Error);

    {   // A failure midway deletes nothing.
        // The block ends the armed fault; left armed, it would make the deletions below fail too.
        engine::faults::Scoped armed(QString::fromLatin1(registers::steps::AantallenSchrappen));
        EXPECT_THROW(registers::SchrapAantallen(cs, {registers::Boek::Inkoop, 2024, QStringLiteral("1"), QStringLiteral("99")}), db::Error);
    }
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen")), 12);

    // The bounds are not swapped: read as 4 to 8, this range would take five documents.
    const registers::SchrapResultaat none = registers::SchrapAantallen(cs, {registers::Boek::Inkoop, 2024, QStringLiteral("8"), QStringLiteral("4")});
    EXPECT_EQ(none.documenten, 0);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopAantallen")), 12);

    // The question counts what the run then deletes: 5 of both journals and 7, not 5 of 2023.
    const registers::SchrapVraag vijfZeven{registers::Boek::Inkoop, 2024, QStringLiteral("5"), QStringLiteral(" 7")};
    EXPECT_EQ(registers::SchrapVraagTekst(vijfZeven, registers::TelSchrappen(c, vijfZeven)),
              QStringLiteral("Van de inkoopdocumenten van boekjaar 2024 met factuurnr 5 tot 7 (3 documenten) worden 6 aantallijnen "
                             "geschrapt.\r\nDoorgaan (Uitvoeren)"));
    // Runs on the same question that was counted, so the announced 3 and 6 must come back as the
    // result.
    const registers::SchrapResultaat r = registers::SchrapAantallen(cs, vijfZeven);
    EXPECT_EQ(r.documenten, 3);
    EXPECT_EQ(r.lijnen, 6);
    EXPECT_EQ(lines(i4), 2);
    EXPECT_EQ(lines(i5), 0);
    EXPECT_EQ(lines(i7), 0);
    EXPECT_EQ(lines(j5), 0);
    EXPECT_EQ(lines(i8), 2);
    EXPECT_EQ(lines(old5), 2);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM VerkoopAantallen WHERE VerkoopboekMasterID = ?"), {v5}), 1);
    // Only quantity lines go; the six purchase documents themselves stay.
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM InkoopboekMaster")), 6);

    // A range that covers all numbers, but on the sales side: it takes the one sales line and
    // leaves the sales document and the lines of purchase number 4 alone.
    const registers::SchrapResultaat s = registers::SchrapAantallen(cs, {registers::Boek::Verkoop, 2024, QStringLiteral("1"), QStringLiteral("99999999")});
    EXPECT_EQ(s.lijnen, 1);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster")), 1);
    EXPECT_EQ(lines(i4), 2);
}

} // namespace registerstest
