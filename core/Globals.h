#pragma once
// The program-wide state every window reads: written at start-up, on a dossier switch
// and when the current year or working date changes. One instance, `core::g`.
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace core {

// One month of the current year, as the year routines load it (years/Boekjaar.h).
struct BoekmaandRij {
    int Boekjaar = 0;
    qint32 BoekmaandenID = 0;
    QDate Boekmaand;                        // first day of the month
    bool Afgesloten = false;                // blocked
};

struct Globals {
    // Dialect and connections
    bool gblnSQL = false;                   // the dossier is a server (PostgreSQL) dossier
    bool gblnSQLMain = false;               // the main database is on the server
    int gintTrue = -1;                      // literal for true: -1 file dossier, 1 server dossier
    QString gstrDbo;                        // owner prefix of server functions: "" or "dbo."
    QString gstrConcat = "||";
    QString gstrMaskWildcard = "?";
    QString gstrConnection;                 // the dossier database
    QString gstrConnectionShape;
    QString gstrConnectionMain;             // the main database (list of dossiers)
    QString gstrConnectionTemp;
    QString gstrConnectionTempMdb;
    QString gstrConnectionGN8;
    QString gstrConnectionIntrastat;
    QString gstrConnectionBTWaangifte;
    QString gstrConnectionBTWlisting;
    QString gstrConnectionBTWintralisting;
    QString gstrConnectionSQL;              // settings ConnectionSQL / ConnectionSQLtemp
    QString gstrConnectionSQLtemp;
    QString gstrDatabaseNaam;               // "Velora." + extension
    QString gstrTemplateDatabase = "Omvik_Invoice_Empty.mdb";
    QString gstrExtension = "adp";          // setting Extension (office project of a server dossier)
    QString gstrExtension2 = "mdb";         // setting Extension2 (file dossier databases)
    QString gstrPaswoordSQL;                // server password found in or typed for gstrConnectionSQL; never stored
    bool gblnIntegratedSecurity = false;    // the server connection string asks for integrated security

    // Folders
    QString gstrPath;                       // data folder
    QString gstrPrintPath;
    QString gstrDossierMap;                 // "" or separator + sub-folder of the current dossier

    // Working context
    QDate gdteDatum;                        // working date
    QString gstrDossiernaam;
    qint32 glngGebruikersID = 0;
    qint32 glngVersienummer = 0;
    int gintFinancieelPos = 0;

    // Regional formats
    QString gstrDatumFormaat = "dd-MM-yyyy";
    QString gstrDatumMasker = "##-##-####";
    QString gstrMaandFormaat = "MM-yyyy";
    QString gstrMaandMasker = "##-####";
    QString gstrMaandLeeg = "__-____";
    QString gstrDatumScheidingsteken = "-";
    bool gblnDecimaleKomma = true;

    // Defaults of the parameters row
    int gintLengteRekeningnr = 6;
    qint32 glngBetalingsdagen = 0;
    QString gstrBetalingsvoorwaarde;
    db::Value gvarBetalingsvoorwaardenID;
    db::Value gvarRekeningenID_Verkoop;
    QString gstrRekeningnr_Verkoop;
    db::Value gvarRekeningenID_Inkoop;
    QString gstrRekeningnr_Inkoop;
    db::Value gvarBTWcodes_VerkoopID;
    QString gstrBTWcode_Verkoop;
    db::Value gvarBTWsysteem_InkoopID;
    QString gstrBTWsysteemCode;
    db::Value gvarBTWcodes_InkoopID;
    QString gstrBTWcode_Inkoop;
    bool gblnKostenplaatsRequired = false;
    bool gblnInkoopboekHistoriek = false;

    // Switches no routine assigns, read by the customer and article windows
    int gintUurDoorfactureren = 0;
    bool gblnVerkoopprijsNotVisible = false;

    // Preferred currency
    QString gstrMunt;
    double gdblKoers = 1.0;
    int gintDecimalen = 2;
    qint32 glngMuntenID = 0;

    // Current bookkeeping year
    int gintBoekjaar = 0;                   // 0: no current year
    bool gblnBoekjaarAfgesloten = false;
    QVector<BoekmaandRij> garrBoekmaanden;  // the current year's months, ascending
    QDate gdteEersteBoekmaand;              // null when there is no current year
    QDate gdteLaatsteBoekmaand;
};

inline Globals g;

// Back to a fresh start (tests).
inline void resetGlobals() { g = Globals{}; }

} // namespace core
