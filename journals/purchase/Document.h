#pragma once
// A purchase document as the journal window holds it before a save: the header fields as
// typed, the hidden ids beside them and the counter-booking lines with the keys they were
// loaded with. The posting and the VAT computations read only this, so tests run them
// without a window.
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace purchase {

struct InkoopLijn {
    std::optional<qint32> inkoopboekDetailID;   // the stored line; none on a new line
    std::optional<qint32> rekeningenID;
    QString rekeningnr;                         // decides cost centre and investment
    std::optional<QString> omschrijving;        // of the account, shown only
    std::optional<qint32> btwvoetenPerCodeID;   // the rate row; its system and code are shown
    std::optional<qint32> btwsysteemID;
    QString btwsysteemCode;
    std::optional<qint32> btwcodesID;
    QString btwcode;
    std::optional<double> bedrag;
    std::optional<QString> info;
    std::optional<qint32> kostenplaatsenID;
    QString kostenplaatsCode;
    std::optional<double> aantal;
    std::optional<qint32> eenhedenID;
    QString eenheid;
    // The line's investment, as the investments tab keeps it (read only here).
    std::optional<qint32> investeringenID;
    std::optional<QString> investeringOmschrijving;
    std::optional<qint32> methode;
    std::optional<qint32> aantalJaar;
    std::optional<bool> proRata;

    // Nothing entered that is stored: the save drops such a line.
    bool isEmpty() const
    {
        return !rekeningenID && !omschrijving && !btwvoetenPerCodeID && !bedrag && !info;
    }
    // A class-2 account: the line is an investment.
    bool isInvestment() const { return rekeningnr.trimmed().startsWith(QLatin1Char('2')); }
    // The VAT lines the computations make themselves.
    bool isVatLine() const { return rekeningnr.startsWith(QLatin1String("411")) || rekeningnr.startsWith(QLatin1String("451")); }
};

struct InkoopDocument {
    qint32 inkoopboekMasterID = 0;      // the stored document; 0 while new
    bool nieuw = true;                  // the pending new document of the window
    std::optional<qint32> genomenFactuurnr;     // the number "Nieuw" gave it, offered first on a refusal
    qint32 dagboekenID = 2;

    // Header fields, as typed
    QString boekmaand;                  // month text ("03-2024") or a date text
    QString factuurnr;
    QString bedrag;
    QString leveranciersID;             // hidden supplier id; "" when none is chosen
    QString leverancierRefnr;           // the supplier's number as shown: names it in a refusal
    QString datum;
    QString vervaldag;
    QString soort;
    QString info;                       // the supplier's own reference

    QVector<InkoopLijn> lijnen;
};

} // namespace purchase
