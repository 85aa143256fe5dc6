#pragma once
// The import of the external invoicing program's debtors, creditors and sales invoices. The
// whole run is one posting: every file is read to its end, each line that cannot be booked
// is written to the log with its file and line number, and only a run without any such line
// is committed; only then is the financial-mutations file given its ".OLD" name, so a file
// is never booked twice or in part. Widget-free; the window only wires its controls to it.
#include <QDate>
#include <QString>
#include <optional>

namespace engine {
struct DossierContext;
}

namespace exchange {

inline constexpr const char* kLogName = "ImportVerkoopfacturenFromOrvex.log";

struct ImportSettings {
    QString folder;                         // as typed; "" reads the names relative to the current folder
    QString debit = QStringLiteral("DEBITR.CSV");
    QString credit = QStringLiteral("CREDIT.CSV");
    QString finance = QStringLiteral("fmuta6.csv");
    bool klanten = false;
    bool leveranciers = false;
    bool verkoopfacturen = true;
};

struct ImportOutcome {
    bool committed = false;
    int badLines = 0;                       // lines that stopped the run (a run error counts as one)
    int klanten = 0, leveranciers = 0, facturen = 0;
    QString renamedTo;                      // the financial-mutations file's new path, once renamed
    QString renameError;                    // committed, but the file kept its name
    // "Uitgevoerd", or the pointer to the log.
    QString message() const;
};

// The log in the current dossier's folder.
QString ImportLogPath();

// A Belgian or foreign VAT number as the files write it, split into ISOcode and BTWnr. The
// record's country `land` (field 7, any case) decides whose number it is: a German number
// without prefix stays German. A record without country takes the number's prefix, and a
// number without prefix is Belgian. Every blank, ".", "-" and "/" goes (core::BtwZonderScheiding),
// a prefix of that country too; what is left must have the country's form (core::VormVanLand),
// else `fout` says why and both parts are empty. A Belgian number is written "0000-000-000".
// An empty text gives empty parts.
struct VatNumber {
    QString iso;
    QString nr;
    QString fout;
};
VatNumber SplitVatNumber(const QString& text, const QString& land);

// DDMMYY or DMMYY; a two-digit year 00-29 is 20xx, 30-99 19xx.
std::optional<QDate> GetDatum(const QString& text);

// The processed file's new name: the name trimmed and upper-cased with every "CSV" replaced
// by "OLD"; a name without "CSV" gets ".OLD" added.
QString ProcessedName(const QString& financeName);

// Runs the import into the dossier of `ctx`, appending to the log at `logPath`. Throws
// db::Error only when the log cannot be opened, before anything is read.
ImportOutcome ImportVerkoopfacturenFromOrvex(const engine::DossierContext& ctx, const ImportSettings& settings,
                                              const QString& logPath, const QDate& today);

// Names of the run's steps (besides the engine's own Saldo and commit).
namespace importsteps {
inline constexpr const char* Klant = "Klanten";
inline constexpr const char* Leverancier = "Leveranciers";
inline constexpr const char* Master = "VerkoopboekMaster";
inline constexpr const char* Detail = "VerkoopboekDetail";
inline constexpr const char* Rekening = "Rekeningen";
inline constexpr const char* Kostenplaats = "Kostenplaatsen";
inline constexpr const char* Btw = "BTW";
inline constexpr const char* Teller = "Teller";
}

} // namespace exchange
