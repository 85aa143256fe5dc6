#pragma once
// A sales document as the journal window holds it before a save: the header fields as typed,
// the hidden ids beside them, and the counter-booking lines. The posting reads only this, so
// tests post documents without a window.
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace sales {

struct VerkoopLijn {
    std::optional<qint32> rekeningenID;
    QString rekeningnr;                         // shown; decides whether a cost centre is kept
    std::optional<QString> omschrijving;        // of the account, shown only
    std::optional<qint32> btwvoetenPerCodeID;   // the rate row valid on the document date
    std::optional<qint32> btwcodesID;
    QString btwcode;
    std::optional<double> bedrag;
    std::optional<QString> info;
    std::optional<qint32> kostenplaatsenID;
    QString kostenplaatsCode;
    std::optional<double> aantal;
    std::optional<qint32> eenhedenID;
    QString eenheid;

    // Nothing entered that is stored: the save drops such a line.
    bool isEmpty() const
    {
        return !rekeningenID && !omschrijving && !btwvoetenPerCodeID && !bedrag && !info;
    }
};

struct VerkoopDocument {
    qint32 verkoopboekMasterID = 0;     // the stored document; 0 while new
    bool nieuw = true;                  // the pending new document of the window
    std::optional<qint32> genomenFactuurnr;     // the number "Nieuw" gave it, offered first on a refusal
    qint32 dagboekenID = 1;

    // Header fields, as typed
    QString boekmaand;                  // month text ("03-2024") or a date text
    qint32 boekmaandenID = 0;           // kept beside the month field
    QString factuurnr;
    QString bedrag;
    QString klantenID;                  // hidden customer id; "" when none is chosen
    QString klantRefnr;                 // the customer's number as shown: names it in a refusal
    QString datum;
    QString vervaldag;
    QString soort;
    QString info;
    bool voorschotFactuur = false;
    QString aangiftePeriode;            // month text, advance invoices only

    QVector<VerkoopLijn> lijnen;
};

// A month field's text as the first day of that month: the program's month format, or a
// whole date; invalid when it is neither.
QDate ReadBoekmaand(const QString& text);

} // namespace sales
