#pragma once
// A template dossier for the reference-table windows, with helpers to empty a table and
// to read what was stored: a file dossier, or a server one named after the running test in the
// server run.
#include "codetable_support.h"

#include "masterdata/CodeTable.h"

#include <QCheckBox>
#include <QLineEdit>

namespace reftest {

class RefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (testsupport::onServer())
            dossier = std::make_unique<vattest::ServerDossier>(testsupport::pgTestDatabaseName());
        else
            dossier = std::make_unique<vattest::FileDossier>();
        core::g.gintDecimalen = 2;
    }
    void TearDown() override { core::g.gintDecimalen = 2; }

    qint64 count(const QString& sql, const db::Params& p = {}) { return dossier->count(sql, p); }
    qint64 insert(const QString& sql, const db::Params& p = {}) { return dossier->insert(sql, p); }
    void exec(const QString& sql, const db::Params& p = {}) { dossier->exec(sql, p); }
    db::Value scalar(const QString& sql, const db::Params& p = {})
    {
        db::Connection c = dossier->connect();
        return c.scalar(sql, p);
    }
    static QStringList texts(const ui::ScriptedResponder& s) { return vattest::texts(s); }

    std::unique_ptr<vattest::Dossier> dossier;
};

} // namespace reftest
