#pragma once
// A data folder with the template, its main database (a copy of the template) and the
// program-wide state pointed at it, as after start-up in the main dossier.
#include "core/Connections.h"
#include "core/FrmPaswoord.h"
#include "core/Globals.h"
#include "dossiers/Passwords.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <optional>

namespace dossiertest {

inline void copyTemplate(const QString& to)
{
    if (!QFile::copy(testsupport::templatePath(), to))
        throw db::Error(db::err::Generic, QStringLiteral("no template at ") + testsupport::templatePath());
    QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
}

class DataFolder {
public:
    DataFolder()
    {
        core::resetGlobals();
        dossiers::SetLichteHashKosten(true);
        copyTemplate(folder_.file(QStringLiteral("Omvik_Invoice_Empty.mdb")));
        copyTemplate(folder_.file(QStringLiteral("Velora.mdb")));
        core::g.gblnSQL = core::g.gblnSQLMain = false;
        core::g.gstrPath = folder_.path();
        core::g.gstrDossierMap.clear();
        core::g.gstrExtension2 = QStringLiteral("mdb");
        core::SetConnectionStrings();
        db::Connection c(core::g.gstrConnection);
        c.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = 'Hoofddossier' WHERE DossierID = "
                                 "(SELECT MIN(DossierID) FROM Dossier)"));
    }
    ~DataFolder() { core::resetGlobals(); }
    QString path() const { return folder_.path(); }
    QString file(const QString& name) const { return folder_.file(name); }
    db::Connection connect() const { return db::Connection(core::g.gstrConnection); }
    db::Connection main() const { return db::Connection(core::g.gstrConnectionMain); }

private:
    testsupport::TempFolder folder_;
};

// Answers the next password prompt with `entry` (nullopt: "Annuleren").
inline ui::ModalHandler answer(std::optional<QString> entry)
{
    return [entry](QWidget* w) {
        auto* f = qobject_cast<core::FrmPaswoord*>(w);
        EXPECT_NE(f, nullptr) << "expected the password prompt";
        if (!f)
            return 0;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Toegang"));
        f->Form_Activate();
        if (entry) {
            f->TxtPaswoord->setText(*entry);
            f->CmdOK_Click();
        } else {
            f->CmdCancel_Click();
        }
        return f->result();
    };
}

inline void setStored(db::Connection& c, const QString& column, const QString& value)
{
    c.execute(QStringLiteral("UPDATE Dossier SET ") + column
                  + QStringLiteral(" = ? WHERE DossierID = (SELECT MIN(DossierID) FROM Dossier)"),
              {value.isNull() ? db::Value::null() : db::Value(value)});
}

} // namespace dossiertest
