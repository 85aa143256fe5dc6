#pragma once
// A data folder with the template, its main database (a copy of the template) and the
// program-wide state pointed at it, as after start-up in the main dossier.
#include "core/Connections.h"
#include "core/FrmPaswoord.h"
#include "core/Globals.h"
#include "dossiers/Passwords.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/PasswordPrompt.h"

#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <optional>

namespace dossiertest {

using testsupport::copyTemplate;

// On fresh program-wide state with cheap password hashing; the state is reset again after.
class DataFolder : public testsupport::FileDossier {
public:
    DataFolder() : testsupport::FileDossier(false)
    {
        core::resetGlobals();
        dossiers::SetLichteHashKosten(true);
        copyTemplate(file(QStringLiteral("Omvik_Invoice_Empty.mdb")));
        activate();
        db::Connection c(core::g.gstrConnection);
        c.execute(QStringLiteral("UPDATE Dossier SET Dossiernaam = 'Hoofddossier' WHERE DossierID = "
                                 "(SELECT MIN(DossierID) FROM Dossier)"));
    }
    ~DataFolder() override { core::resetGlobals(); }
    db::Connection main() const { return db::Connection(core::g.gstrConnectionMain); }
};

// Answers the next password prompt with `entry` (nullopt: "Annuleren").
inline ui::ModalHandler answer(std::optional<QString> entry)
{
    return testsupport::answerPassword(entry, QStringLiteral("Toegang"));
}

inline void setStored(db::Connection& c, const QString& column, const QString& value)
{
    c.execute(QStringLiteral("UPDATE Dossier SET ") + column
                  + QStringLiteral(" = ? WHERE DossierID = (SELECT MIN(DossierID) FROM Dossier)"),
              {value.isNull() ? db::Value::null() : db::Value(value)});
}

} // namespace dossiertest
