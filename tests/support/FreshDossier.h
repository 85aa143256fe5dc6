#pragma once
// A fresh dossier of the engine under test for each case, closed after it; a fixture's own
// windows go before that.
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "tests/support/DossierFixture.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

template <class Base = ::testing::Test>
class FreshDossier : public Base {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        dossier = std::make_unique<EngineDossier>();
        c = connect();
    }
    void TearDown() override
    {
        c.close();
        dossier.reset();
        core::resetGlobals();
    }
    // The case's connection: a plain one, or as the program opens the dossier where a case needs
    // what that opening sets.
    virtual db::Connection connect() { return dossier->connect(); }
    std::unique_ptr<EngineDossier> dossier;
    db::Connection c;
};

// A journal's test `Books` written on the fresh dossier, with the globals its windows read: year
// 2024 of the books' months, 2 decimals, accounts of 6 digits, working on 15-03-2024.
template <class Books>
class BooksDossier : public FreshDossier<> {
protected:
    void SetUp() override
    {
        FreshDossier::SetUp();
        books = std::make_unique<Books>(c);
        core::g.gintBoekjaar = 2024;
        core::g.garrBoekmaanden = books->months;
        core::g.gintDecimalen = 2;
        core::g.gintLengteRekeningnr = 6;
        core::g.gdteDatum = QDate(2024, 3, 15);
    }
    void TearDown() override
    {
        books.reset();
        FreshDossier::TearDown();
    }
    std::unique_ptr<Books> books;
};

} // namespace testsupport
