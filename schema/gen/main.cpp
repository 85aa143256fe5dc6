// Build step: writes the template database and the server script into the program folder.
#include "schema/Emit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <exception>

// Returns 2 for a wrong number of arguments, 1 when a file could not be written and 0 when all
// four were. Files finished before a failure stay in the folder.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velora_schemagen <program folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    try {
        const schema::Model& m = schema::dossierModel();
        schema::writeSqliteTemplate(m, dir.filePath("Omvik_Invoice_Empty.mdb"));

        auto write = [&](const char* name, const QString& text) {
            // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
            // failure leaves an earlier script intact. A failed write() also makes commit() return
            // false, which is why its own result goes unchecked.
            QSaveFile script(dir.filePath(QString::fromLatin1(name)));
            if (!script.open(QIODevice::WriteOnly))
                throw std::runtime_error(std::string("cannot write ") + name);
            script.write(text.toUtf8());
            if (!script.commit())
                throw std::runtime_error(std::string("cannot write ") + name);
        };
        write("velora_server.sql", schema::postgresScript(m));
        write("VeloraUpdate.sql", schema::postgresUpdateScript(m));
        write("DocumentHoofdingen.sql", schema::postgresHeadingsScript(m));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velora_schemagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
