// The ledger benches write their dossier by bulk SQL. Here a small one is written both ways,
// by bulk SQL and through the journals' posting services with the same inputs, and every
// table of the two dossiers must hold the same rows; the opening entry of its second year
// then balances and saves.
#include "bench/ledger/Generator.h"

#include "core/Globals.h"
#include "core/posting/Context.h"
#include "journals/financial/posting/Posting.h"
#include "journals/misc/posting/Filling.h"
#include "journals/misc/posting/Posting.h"
#include "journals/purchase/Posting.h"
#include "journals/sales/Posting.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "reports/yearend/BeginBalans.h"
#include "tests/support/DossierFixture.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using ledgerbench::Base;
using ledgerbench::Line;

// The sales and purchase services take a document's total as typed text, so the separator has to
// follow the program's setting: 1210.5 becomes "1210.50" or "1210,50".
QString amountText(double x)
{
    QString t = QString::number(x, 'f', 2);
    if (core::g.gblnDecimaleKomma)
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// The same postings through the posting services, as the journal windows would hand them over.
class ServiceWriter : public ledgerbench::Writer {
public:
    // Keeps a reference to `base`, which must therefore outlive the writer. The look-ups are done
    // once here and reused by every save; nr_ maps an account's key to its number, because the
    // services are given both.
    explicit ServiceWriter(const Base& base) : base_(base), c_(core::g.gstrConnection)
    {
        types_ = sales::LookUpDocumentTypes(core::g.gstrConnection);
        opzet_ = financial::LookUpOpzet(c_, 6);
        ids_ = misc::LookUpJournalIds(c_);
        db::Recordset rs = c_.query(QStringLiteral("SELECT RekeningenID, Rekeningnr FROM Rekeningen"));
        for (; !rs.eof(); rs.moveNext())
            nr_[rs.value(0).toLong()] = rs.value(1).toString();
    }
    // Hands over one invoice with two lines, the net amount on the given account and the VAT on
    // the VAT-due account, and returns the key the service gave it, so that later payments can
    // refer to the document.
    qint64 sale(int m, qint64 nr, qint64 klant, double total, qint64 account, double net, double vat) override
    {
        sales::VerkoopDocument d;
        d.dagboekenID = qint32(Base::kVerkoop);
        d.boekmaand = base_.monthDate[m].toString(QStringLiteral("MM-yyyy"));
        d.boekmaandenID = qint32(base_.months[m]);
        d.factuurnr = QString::number(nr);
        d.bedrag = amountText(total);
        d.klantenID = QString::number(klant);
        d.datum = d.vervaldag = base_.monthDate[m].toString(QStringLiteral("yyyy-MM-dd"));
        d.soort = QStringLiteral("F");
        d.lijnen = {saleLine(account, net), saleLine(Base::kBtwVerschuldigd, vat)};
        const sales::SaveResult r = sales::SaveDocument(context(m), d, types_);
        expectSaved(r.outcome == sales::Outcome::Saved, r.meldingen);
        return r.verkoopboekMasterID;
    }
    // Mirrors sale() with the deductible-VAT account. The month goes over as text alone, without
    // the month key that sale() also fills in.
    qint64 purchase(int m, qint64 nr, qint64 leverancier, double total, qint64 account, double net, double vat) override
    {
        purchase::InkoopDocument d;
        d.dagboekenID = qint32(Base::kInkoop);
        d.boekmaand = base_.monthDate[m].toString(QStringLiteral("MM-yyyy"));
        d.factuurnr = QString::number(nr);
        d.bedrag = amountText(total);
        d.leveranciersID = QString::number(leverancier);
        d.datum = d.vervaldag = base_.monthDate[m].toString(QStringLiteral("yyyy-MM-dd"));
        d.soort = QStringLiteral("F");
        d.lijnen = {purchaseLine(account, net), purchaseLine(Base::kBtwAftrekbaar, vat)};
        const purchase::SaveResult r = purchase::SaveDocument(context(m), d, types_);
        expectSaved(r.outcome == purchase::Outcome::Saved, r.meldingen);
        return r.inkoopboekMasterID;
    }
    // The amount also starts the running balance that operation() passes on and updates.
    void beginsaldo(int m, double amount) override
    {
        financial::SaveBeginsaldo(context(m), qint32(base_.bank), qint32(base_.months[m]), base_.monthDate[m], amount);
        saldo_ = amount;
    }
    // Saves nothing: number and month are remembered for the operations that follow. Setting
    // master_ to 0 separates the statements, since otherwise the next operation would carry the
    // key of the previous one.
    void statement(int m, qint64 nr) override
    {
        master_ = 0;
        stmtNr_ = nr;
        stmtMonth_ = m;
    }
    // Saves one operation with a single line on the current statement. `m` dates the operation,
    // while stmtMonth_ supplies the statement's own date, booking month and context, so the two
    // may differ.
    void operation(int m, const Line& l) override
    {
        financial::Regel r;
        r.datum = base_.monthDate[m];
        r.categorie = l.categorie;
        r.bedrag = l.bedrag;
        // A general line is identified by account key and number; a customer or supplier line by
        // the party, the amount still open afterwards and the document it pays, sales for "K" and
        // purchase otherwise.
        if (l.categorie == QLatin1String("R")) {
            r.id = qint32(l.account);
            r.nr = nr_.value(l.account);
        } else {
            r.id = qint32(l.party);
            r.openstaand = l.openAfter;
            if (l.categorie == QLatin1String("K"))
                r.verkoopboekMasterID = qint32(l.document);
            else
                r.inkoopboekMasterID = qint32(l.document);
        }
        financial::Verrichting v;
        v.dagboekenID = qint32(base_.bank);
        v.financieelMasterID = master_;
        v.datum = base_.monthDate[stmtMonth_].toString(QStringLiteral("dd-MM-yyyy"));
        v.uittrekselnr = QString::number(stmtNr_);
        v.boekmaand = base_.monthDate[stmtMonth_];
        v.boekmaandenID = qint32(base_.months[stmtMonth_]);
        // The balance before this operation; its own amount is added after the save. Starting from
        // 1000.00, an operation of 250.00 is sent with 1000.00 and the next one with 1250.00.
        v.dagsaldo = saldo_;
        v.datumDetail = base_.monthDate[m].toString(QStringLiteral("dd-MM-yyyy"));
        v.categorie = l.categorie;
        v.regels = {r};
        const financial::SaveResult res = financial::SaveOperation(context(stmtMonth_), opzet_, v);
        QVector<QString> texts;
        for (const auto& x : res.meldingen)
            texts << x.text;
        EXPECT_TRUE(res.saved()) << texts.join(QLatin1Char('\n')).toStdString();
        // The first operation of a statement goes out with 0 and brings back the statement's key,
        // which ties the following operations to the same statement.
        master_ = res.financieelMasterID;
        saldo_ = ledgerbench::cents(saldo_ + l.bedrag);
    }
    // Builds the entry as the journal window's grid would hold it, one record per line, and saves
    // it in one call.
    void entry(int m, qint64 volgnr, const QVector<Line>& lines) override
    {
        misc::Entry e;
        e.dagboekenID = qint32(Base::kDivers);
        e.volgnr = QString::number(volgnr);
        e.datum = base_.monthDate[m].toString(QStringLiteral("dd-MM-yyyy"));
        e.boekmaand = base_.monthDate[m];
        for (const Line& l : lines) {
            e.lines.addNew();
            e.lines.setValue(misc::f::Categorie, l.categorie);
            const bool r = l.categorie == QLatin1String("R");
            // The same field holds an account key on general lines and a customer or supplier key
            // on the others, so the category must be set along with it.
            e.lines.setValue(misc::f::ID, db::Value(r ? l.account : l.party));
            if (r)
                e.lines.setValue(misc::f::Nr, nr_.value(l.account));
            // The amount goes into one of the two columns; `dc` decides which, and the other stays
            // unset.
            e.lines.setValue(l.dc == QLatin1String("D") ? misc::f::Debet : misc::f::Credit, l.bedrag);
            if (l.categorie == QLatin1String("K"))
                e.lines.setValue(misc::f::VerkoopboekMasterID, db::Value(l.document));
            else if (l.categorie == QLatin1String("L"))
                e.lines.setValue(misc::f::InkoopboekMasterID, db::Value(l.document));
            // Completes the record begun by addNew; the next line starts a new one.
            e.lines.update();
        }
        const misc::SaveResult r = misc::SaveEntry(context(m), e, ids_);
        QVector<QString> texts;
        for (const auto& x : r.meldingen)
            texts << x.text;
        EXPECT_EQ(r.outcome, misc::Outcome::Saved) << texts.join(QLatin1Char('\n')).toStdString();
    }

private:
    // Builds the context a window would have with the year of month `m` as current year. Just the
    // booking months of that year are listed: a month in 2024 gives the months of 2024, even
    // though the base data also covers 2023.
    engine::DossierContext context(int m) const
    {
        engine::DossierContext ctx;
        ctx.connectionString = core::g.gstrConnection;
        ctx.decimals = 2;
        ctx.boekjaar = base_.yearOf(m);
        ctx.lengteRekeningnr = 6;
        for (int i = 0; i < base_.months.size(); ++i)
            if (base_.yearOf(i) == ctx.boekjaar)
                ctx.boekmaanden.push_back({ctx.boekjaar, qint32(base_.months[i]), base_.monthDate[i], false});
        return ctx;
    }
    sales::VerkoopLijn saleLine(qint64 account, double bedrag) const
    {
        sales::VerkoopLijn l;
        l.rekeningenID = qint32(account);
        l.rekeningnr = nr_.value(account);
        l.bedrag = bedrag;
        return l;
    }
    purchase::InkoopLijn purchaseLine(qint64 account, double bedrag) const
    {
        purchase::InkoopLijn l;
        l.rekeningenID = qint32(account);
        l.rekeningnr = nr_.value(account);
        l.bedrag = bedrag;
        return l;
    }
    // A template because each journal has its own message type; all it needs is a `text` member.
    // EXPECT lets the run go on after a refused save, so the comparison of the tables still
    // follows.
    template <class M>
    static void expectSaved(bool saved, const QVector<M>& meldingen)
    {
        QStringList texts;
        for (const auto& x : meldingen)
            texts << x.text;
        EXPECT_TRUE(saved) << texts.join(QLatin1Char('\n')).toStdString();
    }

    const Base& base_;
    db::Connection c_;
    sales::DocumentTypes types_;
    financial::Opzet opzet_;
    misc::JournalIds ids_;
    QHash<qint64, QString> nr_;
    // These four carry the state of the bank statement from one call to the next: beginsaldo()
    // sets the balance, statement() the number and month, and operation() the key and the new
    // balance. The calls must therefore come in posting order.
    qint32 master_ = 0;
    qint64 stmtNr_ = 0;
    int stmtMonth_ = 0;
    double saldo_ = 0;
};

// Every row of every table, in key order, as text (numbers as the engine returns them).
QStringList dump(const QString& file)
{
    // Reads the file directly through SQLite instead of db::Connection, so both dossiers are seen
    // as stored.
    ledgerbench::Bulk b(file);
    QStringList out, tables;
    // SQLite's own tables are left out; they hold its bookkeeping, not the dossier's data. Sorting
    // by name puts the tables of both dumps in the same order.
    sqlite3_stmt* t = b.prep("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name");
    while (sqlite3_step(t) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(t, 0)));
    for (const QString& name : tables) {
        sqlite3_stmt* s = b.prep(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(name).toUtf8().constData());
        while (sqlite3_step(s) == SQLITE_ROW) {
            // The table name comes first, so the comparison can tell from the row alone where it
            // belongs. Column names go in as well, which makes a reported difference readable
            // without the schema.
            QStringList row{name};
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                const char* v = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                const int type = sqlite3_column_type(s, i);
                row << QStringLiteral("%1=%2").arg(QString::fromUtf8(sqlite3_column_name(s, i)),
                                                   type == SQLITE_NULL ? QStringLiteral("NULL")
                                                   : type == SQLITE_FLOAT ? QString::number(sqlite3_column_double(s, i), 'f', 6)
                                                                          : QString::fromUtf8(v));
            }
            out << row.join(QLatin1Char('|'));
        }
    }
    return out;
}

// The writer and the test read settings from the global core::g, and the test changes some of
// them. Resetting on both sides keeps values from leaking in from an earlier test or out to a
// later one.
class BulkDossier : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override { core::resetGlobals(); }
};

// Dumps a dossier made by bulk SQL, builds a second one through ServiceWriter with the same number
// of lines, and compares the dumps row by row. The second dossier then serves for the opening
// entry, which exercises the balances on data written by the services.
TEST_F(BulkDossier, EqualsWhatThePostingServicesWrite)
{
    // Enough steps for full statements of 20 operations, a year end and payments across it.
    constexpr qint64 kLines = 1800;
    testsupport::FileDossier bulk;
    ledgerbench::generate(bulk.file(QStringLiteral("Velora.mdb")), kLines);
    const QStringList expected = dump(bulk.file(QStringLiteral("Velora.mdb")));
    // Two nearly empty dossiers would also be equal. This makes sure that there are enough bank
    // lines for the comparison to mean something, and stops the test if not.
    ASSERT_GT(expected.filter(QStringLiteral("FinancieelDetail|")).size(), 400);

    testsupport::FileDossier services;
    const QString file = services.file(QStringLiteral("Velora.mdb"));
    {
        // The blocks control lifetimes: the bulk handle is gone before the services open their
        // connection, and the writer with its connection is gone before dump() reads the file.
        ledgerbench::Base base;
        {
            ledgerbench::Bulk b(file);
            // Only the base data enters this dossier by bulk SQL; post() sends the postings that
            // follow through the writer.
            base = ledgerbench::writeBase(b);
        }
        ServiceWriter w(base);
        ledgerbench::post(base, w, kLines);
    }
    const QStringList actual = dump(file);

    // The first difference of each table.
    QSet<QString> reported;
    // Runs to the end of the longer list, with an empty string for a row the other side lacks. One
    // missing row shifts those behind it, so without `reported` a single cause would flood the
    // output.
    for (int i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString e = i < expected.size() ? expected[i] : QString(), a = i < actual.size() ? actual[i] : QString();
        // The name is the part before the first bar. When the expected list has run out, it is
        // taken from the actual row.
        const QString table = (e.isEmpty() ? a : e).section(QLatin1Char('|'), 0, 0);
        if (e != a && !reported.contains(table)) {
            reported.insert(table);
            ADD_FAILURE() << "bulk:     " << e.toStdString() << "\nservices: " << a.toStdString();
        }
    }
    // Gives both totals, which shows at once whether rows are missing or merely differ.
    EXPECT_EQ(expected.size(), actual.size());

    // The opening entry of 2024 from 2023's rows balances and is saved.
    core::g.gintBoekjaar = 2024;
    core::g.gintLengteRekeningnr = 6;
    db::Connection c(core::g.gstrConnection);
    const reports::BeginBalans bb = reports::computeBeginBalans(c, 2024);
    QVector<misc::BeginBalansRij> rows;
    db::Recordset rs = bb.rows;
    // Takes over the four columns the opening lines need. Saldo is signed with debit positive, so
    // it alone tells the side of each line.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.push_back({rs["RekeningenID"], rs["Rekeningnr"].toString(), rs["Omschrijving"].toString(), rs["Saldo"]});
    // Without rows the save below would prove nothing about the opening balance.
    ASSERT_FALSE(rows.isEmpty());
    misc::Entry e;
    e.dagboekenID = qint32(Base::kDivers);
    // Number 0 in a miscellaneous journal is what marks an entry as the opening entry of its year.
    e.volgnr = QStringLiteral("0");
    e.datum = QStringLiteral("01-01-2024");
    e.boekmaand = QDate(2024, 1, 1);
    misc::AddOpeningLines(e.lines, rows, 2024, 2);
    engine::DossierContext ctx;
    ctx.connectionString = core::g.gstrConnection;
    ctx.boekjaar = 2024;
    // The months are read back from the dossier because `base`, which held their keys, ended with
    // its block above.
    db::Recordset months = c.query(QStringLiteral("SELECT M.BoekmaandenID, M.Boekmaand FROM Boekmaanden M INNER JOIN Boekjaren J ON "
                                                  "J.BoekjarenID = M.BoekjarenID WHERE J.Boekjaar = 2024 ORDER BY M.Boekmaand"));
    for (; !months.eof(); months.moveNext())
        ctx.boekmaanden.push_back({2024, qint32(months.value(0).toLong()), months.value(1).toDate(), false});
    const misc::SaveResult r = misc::SaveEntry(ctx, e, misc::LookUpJournalIds(c));
    QStringList texts;
    for (const auto& m : r.meldingen)
        texts << m.text;
    // The outcome stands for the balance check as well: there is no separate sum of debit and
    // credit here, and a refusal prints the service's messages.
    EXPECT_EQ(r.outcome, misc::Outcome::Saved) << texts.join(QLatin1Char('\n')).toStdString();
}

} // namespace
