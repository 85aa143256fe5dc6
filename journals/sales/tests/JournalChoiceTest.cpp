#include "Books.h"
#include "journals/sales/JournalChoice.h"

#include <gtest/gtest.h>

using sales::Icon;
using sales::Melding;

namespace {

class JournalChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        file.emplace();
    }
    void TearDown() override { core::resetGlobals(); }
    std::optional<testsupport::FileDossier> file;
};

// The first journal is protected, the field checks report together, a code another journal
// has is refused, every save ties the journal to the collective account, a journal in use
// stays.
TEST_F(JournalChoice, MaintenanceRules)
{
    db::Connection c = file->connect();
    const salestest::Books b(c);
    const QString cs = core::g.gstrConnection;
    const sales::JournalKind kind = sales::JournalKind::sales();
    db::Value collective = c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '400000'"));
    if (collective.isNullOrEmpty())
        collective = salestest::insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('400000', 'Klanten')"));

    auto codes = [&] {
        QStringList out;
        for (const sales::JournalRow& r : sales::ListJournals(cs, kind))
            out << r.code;
        return out;
    };
    EXPECT_EQ(codes(), (QStringList{"VD", "VD2"}));

    const Melding codeLeeg{QStringLiteral("Code: niet leeg"), QStringLiteral("Opslaan"), Icon::Information};
    const Melding omschrijvingLeeg{QStringLiteral("Omschrijving: niet leeg"), QStringLiteral("Opslaan"), Icon::Information};
    struct Case {
        const char* name;
        qint32 id;
        QString code, omschrijving;
        QVector<Melding> meldingen;
    };
    const Case refused[] = {
        {"the first journal", 1, "VD9", "Eerste",
         {{QStringLiteral("Het eerste verkoopdagboek kan niet gewijzigd worden"), QStringLiteral("Opslaan"), Icon::Critical}}},
        {"both empty", 0, "", "", {codeLeeg, omschrijvingLeeg}},
        {"a code of blanks", 0, "   ", "Derde", {codeLeeg}},
        {"another journal's code", qint32(b.vd2), "vd", "Tweede",
         {{QStringLiteral("Deze code bestaat reeds"), QStringLiteral("Opslaan"), Icon::Critical}}},
        {"a new journal with a taken code", 0, "VD2", "Derde",
         {{QStringLiteral("Deze code bestaat reeds"), QStringLiteral("Opslaan"), Icon::Critical}}},
    };
    for (const Case& k : refused) {
        SCOPED_TRACE(k.name);
        const sales::JournalSave r = sales::SaveJournal(cs, kind, k.id, k.code, k.omschrijving, 6);
        EXPECT_EQ(r.outcome, sales::Outcome::Refused);
        EXPECT_EQ(r.meldingen, k.meldingen);
        EXPECT_EQ(codes(), (QStringList{"VD", "VD2"}));
    }

    const sales::JournalSave added = sales::SaveJournal(cs, kind, 0, QStringLiteral("vd3"), QStringLiteral("  "), 6);
    ASSERT_EQ(added.outcome, sales::Outcome::Saved);
    EXPECT_EQ(codes(), (QStringList{"VD", "VD2", "VD3"}));
    EXPECT_EQ(sales::SaveJournal(cs, kind, qint32(b.vd2), QStringLiteral("vd2"), QStringLiteral("Tweede"), 6).outcome,
              sales::Outcome::Saved);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT RekeningenID FROM Dagboeken WHERE DagboekenID = ?"), {b.vd2}).toLong(), collective.toLong());
    EXPECT_THROW(sales::SaveJournal(cs, kind, added.dagboekenID, QStringLiteral("VD3"), QStringLiteral("x"), 5), db::Error);

    const auto yes = [] { return true; };
    EXPECT_EQ(sales::DeleteJournal(cs, kind, 1, yes).meldingen,
              (QVector<Melding>{{QStringLiteral("Het eerste verkoopdagboek kan niet verwijderd worden"), QStringLiteral("Verwijderen"),
                                 Icon::Critical}}));
    sales::VerkoopDocument doc = b.invoice(1);
    doc.dagboekenID = qint32(b.vd2);
    b.saved(doc);
    EXPECT_EQ(sales::DeleteJournal(cs, kind, qint32(b.vd2), yes).meldingen,
              (QVector<Melding>{{QStringLiteral("In gebruik: kan niet verwijderd worden"), QStringLiteral("Verwijderen"),
                                 Icon::Critical}}));
    EXPECT_FALSE(sales::DeleteJournal(cs, kind, added.dagboekenID, [] { return false; }).deleted());
    EXPECT_TRUE(sales::DeleteJournal(cs, kind, added.dagboekenID, yes).deleted());
    EXPECT_EQ(codes(), (QStringList{"VD", "VD2"}));
}

} // namespace
