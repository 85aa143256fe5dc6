#pragma once
// The investments of a purchase invoice through the purchase journal's registration point:
// made for a class-2 line, kept with their schedule on a re-save, dropped when the line leaves
// class 2, gone with the invoice; a failing step takes the whole save back.
#include "core/posting/Faults.h"
#include "core/posting/Session.h"
#include "journals/investments/Register.h"
#include "journals/investments/Windows.h"
#include "journals/purchase/Extensions.h"
#include "journals/purchase/tests/Books.h"

namespace investmentstest {

inline void invoiceStep(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    purchasetest::Books b(c);
    investments::RegisterInvestmentTab();
    const QVector<purchase::PostingStep> save = purchase::RegisteredSaveSteps(), remove = purchase::RegisteredDeleteSteps();
    auto count = [&](const char* table) { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLong(); };

    purchase::InkoopDocument doc = b.invoice(121);
    doc.lijnen[0].rekeningenID = qint32(b.investering);
    doc.lijnen[0].rekeningnr = QStringLiteral("288000");
    doc.lijnen[0].investeringOmschrijving = QStringLiteral("Heftruck");
    doc.lijnen[0].aantalJaar = 5;
    ASSERT_EQ(b.save(doc, save).outcome, purchase::Outcome::Saved);
    const qint32 id = qint32(c.scalar(QStringLiteral("SELECT MAX(InkoopboekMasterID) FROM InkoopboekMaster")).toLong());
    ASSERT_EQ(count("Investeringen"), 1);
    const qint32 inv = qint32(c.scalar(QStringLiteral("SELECT InvesteringenID FROM Investeringen")).toLong());
    {
        engine::PostingSession s(b.context());
        investments::Investment i;
        i.investeringenID = inv;
        i.rekeningenID = qint32(b.investering);
        i.omschrijving = QStringLiteral("Heftruck");
        i.aanschafwaarde = 100;
        i.aanschafboekjaar = 2024;
        i.aantalJaar = 5;
        i.percentage = db::Value::null();
        investments::ScheduleInput in;
        in.aanschafwaarde = m(100);
        in.basis.aantalJaar = 5;
        in.startjaar = 2024;
        investments::StoreInvestment(s, i, investments::ComputeSchedule(in, {}));
        s.commit();
    }
    ASSERT_EQ(count("Afschrijvingen"), 5);

    // re-saved as it is: investment and schedule stay
    purchase::InkoopDocument stored = doc;
    stored.inkoopboekMasterID = id;
    stored.nieuw = false;
    stored.lijnen = purchase::LoadLines(c, id);
    ASSERT_EQ(b.save(stored, save).outcome, purchase::Outcome::Saved);
    EXPECT_EQ(count("Investeringen"), 1);
    EXPECT_EQ(count("Afschrijvingen"), 5);

    // a failing step takes the save back
    {
        purchase::InkoopDocument moved = stored;
        moved.lijnen[0].rekeningenID = qint32(b.aankoop);
        moved.lijnen[0].rekeningnr = QStringLiteral("604000");
        engine::faults::Scoped f(QString::fromLatin1(investments::steps::Afschrijvingen));
        EXPECT_THROW(b.save(moved, save), db::Error);
    }
    EXPECT_EQ(count("Investeringen"), 1);
    EXPECT_EQ(count("Afschrijvingen"), 5);

    // the line leaves class 2: its investment and schedule go
    stored.lijnen[0].rekeningenID = qint32(b.aankoop);
    stored.lijnen[0].rekeningnr = QStringLiteral("604000");
    ASSERT_EQ(b.save(stored, save).outcome, purchase::Outcome::Saved);
    EXPECT_EQ(count("Investeringen"), 0);
    EXPECT_EQ(count("Afschrijvingen"), 0);

    // back on class 2, then the invoice deleted: everything of it goes
    stored.lijnen = purchase::LoadLines(c, id);
    stored.lijnen[0].rekeningenID = qint32(b.investering);
    stored.lijnen[0].rekeningnr = QStringLiteral("288000");
    stored.lijnen[0].aantalJaar = 5;
    ASSERT_EQ(b.save(stored, save).outcome, purchase::Outcome::Saved);
    const qint32 again = qint32(c.scalar(QStringLiteral("SELECT InvesteringenID FROM Investeringen")).toLong());
    c.execute(QStringLiteral("INSERT INTO Afschrijvingen (InvesteringenID, Boekjaar, Boekwaarde, Afschrijvingswaarde, Restwaarde) "
                             "VALUES (?, 2024, 100, 20, 80)"),
              {again});
    EXPECT_TRUE(purchase::DeleteDocument(b.context(), id, [] { return true; }, remove).deleted());
    EXPECT_EQ(count("Investeringen"), 0);
    EXPECT_EQ(count("Afschrijvingen"), 0);
}

} // namespace investmentstest
