#pragma once
// Widths the layout chooses where the program's own rules leave them open. Each is
// wide enough for what the windows and imports store there.
namespace schema::width {

constexpr int Name = 50;            // names, addresses, towns, descriptions
constexpr int Salutation = 30;      // Aanhef
constexpr int Phone = 20;           // phone, fax and mobile numbers
constexpr int VatNumber = 20;       // BTWnr: "0123-456-789" and foreign numbers
constexpr int BankNumber = 20;      // old-style "###-#######-##" account numbers
constexpr int IsoCode = 3;          // ISO country codes and "NB"
constexpr int Password = 128;       // a salted password hash, never the password itself
constexpr int Code = 16;            // short codes
constexpr int LineInfo = 50;        // Info of journal documents and lines
constexpr int AccountNumber = 8;    // Rekeningnr, at most eight digits
constexpr int AccountClass = 1;     // Klasse
constexpr int AccountGroup = 2;     // Groep
constexpr int AccountSubgroup = 3;  // Subgroep
constexpr int Box = 4;              // Rooster_*: VAT-return box(es)
constexpr int VatCode = 4;          // BTWcode
constexpr int Long = 255;           // free texts, printer names, document numbers lists
constexpr int TransferMessage = 120;
constexpr int Heading = 100;       // descriptions of account classes, groups and subgroups

} // namespace schema::width
