#pragma once
// A dossier from the template (file) or the server script (PostgreSQL) for the VAT windows,
// with the VAT tables emptied where a test needs a table of its own.
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Refusal.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QLocale>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace vattest {

class Dossier {
public:
    virtual ~Dossier() = default;
    virtual void activate() = 0;
    virtual const char* engine() const = 0;
    db::Connection connect()
    {
        activate();
        return db::Connection(core::g.gstrConnection);
    }
    qint64 count(const QString& sql, const db::Params& p = {})
    {
        db::Connection c = connect();
        return c.scalar(sql, p).toLong();
    }
    qint64 insert(const QString& sql, const db::Params& p = {})
    {
        db::Connection c = connect();
        return c.insertReturningKey(sql, p);
    }
    void exec(const QString& sql, const db::Params& p = {})
    {
        db::Connection c = connect();
        c.execute(sql, p);
    }
    // Empties the VAT tables (and what names them), for tests that start from nothing.
    void clearVat()
    {
        db::Connection c = connect();
        for (const char* s : {"UPDATE ParametersBoekhouding SET BTWcodes_VerkoopID = NULL, BTWcodes_InkoopID = NULL, "
                              "BTWsysteem_InkoopID = NULL",
                              "UPDATE Rekeningen SET BTWcodes_VerkoopID = NULL, BTWcodes_InkoopID = NULL, BTWsysteem_InkoopID = NULL",
                              "DELETE FROM BTWOmschrijvingen_Verkoop", "DELETE FROM BTWvoetenPerCode_Verkoop",
                              "DELETE FROM BTWvoetenPerCode_Inkoop", "DELETE FROM BTWcodes_Verkoop",
                              "DELETE FROM BTWcodes_Inkoop", "DELETE FROM BTWsysteem_Inkoop", "DELETE FROM BTWvoeten"}) {
            try {
                c.execute(QString::fromUtf8(s));
            } catch (const db::Error& e) {
                ADD_FAILURE() << engine() << ": " << s << ": " << e.description().toStdString();
            }
        }
    }
};

inline void regional()
{
    core::SetRegionalFormats();
    core::g.gintLengteRekeningnr = 6;
}

// The shared template and server dossiers, with the Belgian formats the windows expect.
class FileDossier : public Dossier {
public:
    FileDossier() : d_(false) { activate(); }
    void activate() override
    {
        d_.activate();
        regional();
    }
    const char* engine() const override { return "file"; }
    QString path() const { return d_.path(); }

private:
    testsupport::FileDossier d_;
};

// The data folder beside it holds what every dossier shares (the goods codes).
class ServerDossier : public Dossier {
public:
    explicit ServerDossier(const QString& name) : d_(name, false) { activate(); }
    void activate() override
    {
        core::g.gstrPath = folder_.path();
        d_.activate();
        regional();
    }
    const char* engine() const override { return "server"; }
    QString path() const { return folder_.path(); }

private:
    testsupport::TempFolder folder_;
    testsupport::ServerDossier d_;
};

// The dossier of the window tests that run on both engines: a file dossier in the file run,
// a server dossier named after the running test in the server run.
class EngineDossier : public testsupport::OnEngine<Dossier, FileDossier, ServerDossier> {
public:
    QString path() const { return file_ ? file_->path() : server_->path(); }
};

// A trigger `name` that refuses every row of `event` ("INSERT ON BTWvoeten", "UPDATE OF
// RekeningGroepenID ON Rekeningen") with `message`, in the dialect of the current dossier;
// dropRefusal takes it away again.
inline void addRefusal(const QString& name, const QString& event, const QString& message)
{
    db::Connection c(core::g.gstrConnection);
    testsupport::refuseRows(c, name, event, {}, message);
}

inline void dropRefusal(const QString& name, const QString& table)
{
    db::Connection c(core::g.gstrConnection);
    testsupport::allowRows(c, name, table);
}

// The headings a grid shows, in order (the server names its columns in lower case).
inline QStringList gridHeadings(const QTableView& grid)
{
    QStringList out;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        out << grid.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

// The controls Tab reaches from `start`, in order, by name (shown, enabled, taking Tab).
inline QStringList tabChain(QWidget* start)
{
    QStringList out;
    QWidget* w = start;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            out << w->objectName();
        w = w->nextInFocusChain();
    } while (w && w != start);
    return out;
}

// The texts of the boxes a script saw, in order.
inline QStringList texts(const ui::ScriptedResponder& s)
{
    QStringList out;
    for (const auto& m : s.messages())
        out << m.text;
    return out;
}

} // namespace vattest
