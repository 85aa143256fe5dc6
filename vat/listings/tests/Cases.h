#pragma once
// Listing cases that the file and the server tests share.
#include "core/Globals.h"
#include "core/VatNumber.h"
#include "tests/support/DossierFixture.h"
#include "vat/listings/Listings.h"
#include "vat/listings/tests/Listingbooks.h"

#include <gtest/gtest.h>

namespace listtest {

struct KlantVerwacht {
    const char* btwnr;
    double omzet, btw;
};

// The customer listing of 2024 and its customers without a number, as the worked books give them.
inline void customerListingOf2024(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Books b(c);
    customerYear(b);
    const QVector<vat::listings::KlantRij> rows = vat::listings::GetListingData(c, 2024, 250, 6);
    const KlantVerwacht expected[] = {
        {"0123456789", 1250, 262.5},    // two customers share the number "0123.456.789"
        {"0200000001", 250, 0},         // "0200-000-001", equal to the minimum
        {"0400000001", -100, -21},      // negative, whatever the minimum
        {"0500000001", 300, 0},         // trailing blank ignored: 200 + 100 passes together
        {"0600000001", 300, 0},         // 709000 left out, 709100 counted
        {"0700000001", 400, 0},         // dated 31 December, booked in January
        {"0800000001", 1234.56, 0},     // other classes count nowhere
    };
    ASSERT_EQ(rows.size(), int(std::size(expected)));
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].btwnr);
        EXPECT_EQ(rows[i].iso, QStringLiteral("BE"));
        EXPECT_EQ(rows[i].btwnr, QString::fromLatin1(expected[i].btwnr));
        EXPECT_NEAR(rows[i].omzet, expected[i].omzet, 1e-9);
        EXPECT_NEAR(rows[i].btw, expected[i].btw, 1e-9);
    }
    db::Recordset missing = vat::listings::OntbrekendeNummers(c, 2024);
    QStringList names;
    for (; !missing.eof(); missing.moveNext())
        names << missing.value(QStringLiteral("Naam")).toString();
    EXPECT_EQ(names, (QStringList{"Hermans", "Ickx", "Nys"}));
    EXPECT_TRUE(vat::listings::GetListingData(c, 2023, 250, 6).isEmpty());
    EXPECT_TRUE(vat::listings::OntbrekendeNummers(c, 2023).eof());

    // One number typed three ways is one customer of the listing: each spelling alone stays
    // under the minimum, together they pass it (249.99 + 0.01 reaching it exactly).
    const QDate mrt(2024, 3, 5);
    b.sale(b.klant("Smet", "BE", "BE 0900.000.001"), mrt, "2024-03", {{"700000", 200}, {"451000", 42}});
    b.sale(b.klant("Smet BV", "BE", "0900-000-001"), mrt, "2024-03", {{"700000", 49.99}});
    b.sale(b.klant("Smet NV", "BE", "0900000001"), mrt, "2024-03", {{"700000", 0.01}});
    b.sale(b.klant("Smets", "BE", "0910.000.001"), mrt, "2024-03", {{"700000", 249.99}});
    const QVector<vat::listings::KlantRij> again = vat::listings::GetListingData(c, 2024, 250, 6);
    ASSERT_EQ(again.size(), int(std::size(expected)) + 1);
    const vat::listings::KlantRij& smet = again[int(std::size(expected))];
    EXPECT_EQ(smet.btwnr, QStringLiteral("0900000001"));
    EXPECT_NEAR(smet.omzet, 250, 1e-9);
    EXPECT_NEAR(smet.btw, 42, 1e-9);
    EXPECT_EQ(smet.naam, QStringLiteral("Smet"));
    EXPECT_EQ(core::BtwnummerVan(QStringLiteral("BE"), QStringLiteral(" be0123/456.789 ")).nummer, QStringLiteral("0123456789"));
}

struct IntraVerwacht {
    const char* iso;
    const char* btwnr;
    const char* naam;
    vat::listings::Soort soort;
    double bedrag;
    bool ontbreekt;
};

inline void intraListingOfQuarter(testsupport::Dossier& d)
{
    using S = vat::listings::Soort;
    db::Connection c = d.connect();
    Books b(c);
    intraQuarter(b);
    const QVector<vat::listings::IntraRij> rows = vat::listings::SelectKwartaallisting(c, QDate(2024, 4, 1), QDate(2024, 6, 1));
    const IntraVerwacht expected[] = {
        {"", "X1", "Zonder land", S::Wederverkoop, 10, true},       // null country code: listed and missing
        {"DE", "111222333", "Duits GmbH", S::Goederen, -5.25, false},
        {"ES", "", "Spanje SL", S::Wederverkoop, 20, true},
        {"FR", "12345678901", "Alpha SARL", S::Goederen, 100, false},  // same number, own rows
        {"FR", "12345678901", "Beta SARL", S::Goederen, 50, false},
        {"IT", "IT-00.11.22", "Italia SpA", S::Wederverkoop, 0, false}, // cancelling lines
        {"NL", "123.456.789B01", "Nederland BV", S::Goederen, 1000, false},
        {"NL", "123.456.789B01", "Nederland BV", S::Diensten, 200, false},  // booking month counts, not the date
    };
    ASSERT_EQ(rows.size(), int(std::size(expected)));
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].naam);
        EXPECT_EQ(rows[i].iso, QString::fromLatin1(expected[i].iso));
        EXPECT_EQ(rows[i].btwnr, QString::fromLatin1(expected[i].btwnr));
        EXPECT_EQ(rows[i].naam, QString::fromLatin1(expected[i].naam));
        EXPECT_EQ(rows[i].soort, expected[i].soort);
        EXPECT_NEAR(rows[i].bedrag, expected[i].bedrag, 1e-9);
        EXPECT_EQ(rows[i].ontbreekt(), expected[i].ontbreekt);
    }
    EXPECT_TRUE(vat::listings::SelectKwartaallisting(c, QDate(2024, 6, 1), QDate(2024, 4, 1)).isEmpty());
    EXPECT_EQ(vat::listings::SelectKwartaallisting(c, QDate(2024, 3, 1), QDate(2024, 3, 1)).size(), 1);
}

} // namespace listtest
