// One side of a payment race, started twice at once by the payment tests. Reads from standard
// input: "file" and the data folder, or "server" and the connection string, then the job:
// "sepa <order>" (store every document the order is offered) or "domestic <folder>" (a
// domestic run over every offered document, completed into that folder). It prepares, writes
// "ready", waits for a line on standard input, then acts and writes "done", "refused <text>"
// or "error <number> <text>".
#include "core/Connections.h"
#include "core/Globals.h"
#include "payments/domestic/Run.h"
#include "payments/sepa/Orders.h"
#include "payments/sepa/Refusal.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QCoreApplication>
#include <functional>
#include <iostream>
#include <string>

namespace {

QString line()
{
    std::string s;
    std::getline(std::cin, s);
    return QString::fromStdString(s).trimmed();
}

void say(const QString& text)
{
    std::cout << text.toStdString() << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    core::resetGlobals();
    // The program state the test dossiers set, then the connection strings from it.
    core::g.gblnSQL = core::g.gblnSQLMain = line() == QLatin1String("server");
    if (core::g.gblnSQL) {
        core::g.gstrConnectionSQL = core::g.gstrConnectionSQLtemp = line();
    } else {
        core::g.gstrPath = line();
        core::g.gstrDossierMap.clear();
        core::g.gstrExtension2 = QStringLiteral("mdb");
    }
    core::SetConnectionStrings();
    const QStringList job = line().split(QLatin1Char(' '));
    if (job.size() != 2) {
        say(QStringLiteral("error 0 no job"));
        return 2;
    }
    std::function<void()> act;
    std::unique_ptr<domestic::Run> run;
    try {
        if (job[0] == QLatin1String("sepa")) {
            const qint64 order = job[1].toLongLong();
            db::Connection c(core::g.gstrConnection);
            const QVector<sepa::OpenDocument> offered = sepa::LoadSelection(c, order, sepa::Sort::Naam);
            act = [order, offered] { sepa::StoreSelection(order, offered); };
        } else {
            run = domestic::Run::select(false, std::nullopt, std::nullopt);
            for (const auto& r : run->rows(domestic::Sort::Naam))
                run->tick(r.id, true);
            const QString folder = job[1];
            act = [&run, folder] {
                domestic::Output o;
                o.datum = QStringLiteral("20-12-2026");
                o.banknr = QStringLiteral("001-2345678-03");
                domestic::Complete(*run, o, folder);
            };
        }
        say(QStringLiteral("ready"));
        line();
        act();
        say(QStringLiteral("done"));
    } catch (const sepa::Refused& e) {
        say(QStringLiteral("refused ") + e.description());
    } catch (const db::Error& e) {
        say(QStringLiteral("error %1 %2").arg(e.number()).arg(e.description()));
    }
    return 0;
}
