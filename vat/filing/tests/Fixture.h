/*
 * Gives each test its own dossier with the declarant and accountant columns filled, so that the
 * stores are not refused for want of a VAT number. side() opens the database a store writes to,
 * for reading back the result.
 */
#pragma once
// A file dossier with its three filing side databases and an accountant in the main row.
#include "core/Globals.h"
#include "core/posting/Faults.h"
#include "schema/sidedb/SideDatabases.h"
#include "tests/support/DossierFixture.h"
#include "vat/filing/Stores.h"

#include <gtest/gtest.h>

namespace filetest {

class Filing : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<testsupport::FileDossier>();
        ASSERT_TRUE(sidedb::CreateIntervat(dossier->path()).ok());
        // Set after the reset, which would clear it; the stores take it as the working date.
        core::g.gdteDatum = QDate(2024, 4, 15);
        db::Connection c = dossier->connect();
        c.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = 'Bakkerij Peeters', Adres = 'Markt 3', Woonplaats = 'B-9000 Gent', "
                                 "ISOcode = 'BE', BTWnr = '0477123456', eMail = 'bakker@peeters.be', Telefoonnr = '09 111 22 33', "
                                 "Naam_Boekhouder = 'Kantoor Claes', Adres_Boekhouder = 'Dorp 7', Woonplaats_Boekhouder = '2000 Antwerpen', "
                                 "ISOcode_Boekhouder = 'BE', BTWnr_Boekhouder = '0455999888', eMail_Boekhouder = 'info@claes.be', "
                                 "Telefoonnr_Boekhouder = '03 444 55 66'"));
    }
    void TearDown() override
    {
        // A fault still armed when a test ends early would otherwise strike the next one.
        engine::faults::disarm();
        core::resetGlobals();
    }
    db::Connection side(vat::filing::Soort s) const
    {
        // Only the connection string is used, so user id 0 will do.
        return db::Connection(vat::filing::Omgeving::huidig(s, 0).side);
    }
    std::unique_ptr<testsupport::FileDossier> dossier;
};

} // namespace filetest
