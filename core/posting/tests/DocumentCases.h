#pragma once
// The document effects both bank, cash and miscellaneous postings share, on either engine.
#include "Books.h"

namespace enginetest {

// RefreshDocuments reads each document once, leaves the ones gone and the ones the journal's
// own suspense test picks out, and sets the others' open flags from their payments. The two
// journals' tests differ on a suspense document whose kind is '' instead of NULL.
inline void refreshDocumentsKeepsEachJournalsSuspenseTest(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    // The template's own customers' suspense journal: a code is held once.
    const qint64 dwrk = c.scalar(QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE Code = 'DWRK'")).toLong();
    const QString doc = QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, "
                                       "Bedrag, Soort, DocumentTypesID, Openstaand) VALUES (?, ?, ?, ?, ?, 0, ?, 3, 0)");
    const db::Value jan(QDate(2024, 1, 20));
    const qint64 nullKind = insert(c, doc, {dwrk, b.months[0].BoekmaandenID, 1, b.klant, jan, db::Value::null()});
    const qint64 emptyKind = insert(c, doc, {dwrk, b.months[0].BoekmaandenID, 2, db::Value::null(), jan, ""});
    // Every document has a payment, so that a refresh would turn each flag over.
    const qint64 op = insert(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 165)"), {b.s1});
    const QString line = QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, VerkoopboekMasterID, "
                                        "InkoopboekMasterID) VALUES (?, ?, ?, ?, ?, ?)");
    const db::Value maart(QDate(2024, 3, 10));
    insert(c, line, {op, maart, "K", 100.0, b.verkoop, db::Value::null()});
    insert(c, line, {op, maart, "K", 40.0, nullKind, db::Value::null()});
    insert(c, line, {op, maart, "K", 25.0, emptyKind, db::Value::null()});
    insert(c, line, {op, maart, "L", -20.0, db::Value::null(), b.inkoop});
    c.execute(QStringLiteral("UPDATE InkoopboekMaster SET Openstaand = 0 WHERE InkoopboekMasterID = ?"), {b.inkoop});

    EXPECT_EQ(engine::PartyOfDocument(c, engine::Document::Verkoop, qint32(b.verkoop)), b.klant);
    EXPECT_EQ(engine::PartyOfDocument(c, engine::Document::Inkoop, qint32(b.inkoop)), b.leverancier);
    EXPECT_EQ(engine::PartyOfDocument(c, engine::Document::Verkoop, qint32(emptyKind)), 0);
    EXPECT_EQ(engine::PartyOfDocument(c, engine::Document::Inkoop, qint32(b.inkoop + 99)), 0);

    struct Case {
        const char* name;
        bool emptyKindIsNone;
        bool emptyKindOpen;
    };
    const Case cases[] = {{"only NULL is no kind", false, true}, {"'' is no kind either", true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        int reads = 0;
        const engine::SuspenseTest test = [&](engine::Document kind, const db::Value& journal, const db::Value& soort,
                                              const db::Value& bedrag) {
            ++reads;
            const bool none = soort.isNull() || (k.emptyKindIsNone && soort.toString().isEmpty());
            return kind == engine::Document::Verkoop && journal.toLong() == dwrk && none && bedrag.toDouble() == 0;
        };
        const QVector<QPair<bool, qint32>> docs{{true, qint32(b.verkoop)},   {true, qint32(nullKind)},
                                                {true, qint32(emptyKind)},   {true, qint32(b.verkoop)},
                                                {false, qint32(b.inkoop)},   {true, qint32(b.verkoop + 99)}};
        {
            engine::PostingSession s(b.context());
            engine::RefreshDocuments(s, docs, test);
            s.commit();
        }
        EXPECT_EQ(reads, 4);
        auto open = [&](const char* table, qint64 id) {
            return c.scalar(QStringLiteral("SELECT Openstaand FROM %1 WHERE %1ID = ?").arg(QLatin1String(table)), {id}).toBool();
        };
        EXPECT_FALSE(open("VerkoopboekMaster", b.verkoop));     // paid in full
        EXPECT_FALSE(open("VerkoopboekMaster", nullKind));      // left alone
        EXPECT_EQ(open("VerkoopboekMaster", emptyKind), k.emptyKindOpen);
        EXPECT_TRUE(open("InkoopboekMaster", b.inkoop));        // 20 of 60 paid
        c.execute(QStringLiteral("UPDATE InkoopboekMaster SET Openstaand = 0 WHERE InkoopboekMasterID = ?"), {b.inkoop});
        c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Openstaand = 0 WHERE VerkoopboekMasterID = ?"), {emptyKind});
        c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Openstaand = ? WHERE VerkoopboekMasterID = ?"),
                  {c.dialect().trueValue(), b.verkoop});
    }
}

} // namespace enginetest
