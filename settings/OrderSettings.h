#pragma once
// The one row of order and invoicing settings (ParametersOrders_en_Facturatie), the two Access
// columns of ParametersBoekhouding and the current user's printers, moved between the
// database and the state of the settings window. The window keeps its controls in step with
// a SettingsView; load and save work on the view only, so they run without a window.
//
// A stored value the window cannot show (a list position out of range or Null, an unknown
// export format, Runtime_Access Null, the hidden Position_NAW list) is remembered in its
// ListState and written back unchanged unless the user picks an entry.
#include "platform/db/Value.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace orders {

// Entries of the window's lists, position 0 first.
extern const QStringList kBTWverwerking;
extern const QStringList kKorting;
extern const QStringList kRuntimeAccess;
extern const QStringList kPositionNAW;
extern const QStringList kExportformaat;
extern const QStringList kKortingberekening;

// The suggested program folder of each Access version (entry of kRuntimeAccess).
QString accessFolder(int runtimeEntry);

struct ListState {
    int index = -1;                         // selected entry, -1 none
    std::optional<db::Value> kept;          // stored value to write back while set
    void choose(int i) { index = i; kept.reset(); }
};

// Columns of each group, in the order the load fills them.
extern const QStringList kPositionColumns;  // BTWverwerking, Korting, Position_NAW, Kortingberekening
extern const QStringList kFlagColumns;      // the -1/0 check boxes
extern const QStringList kTextColumns;      // typed texts and numbers
extern const QStringList kPrinterColumns;   // the eight GebruikersPrinters columns

struct SettingsView {
    QMap<QString, ListState> lists;         // by column of kPositionColumns
    QMap<QString, bool> flags;              // kFlagColumns, "Quantumkortingen", "VerkoopprijsNotVisible"
    QMap<QString, QString> texts;           // kTextColumns
    ListState exportformaat;                // index into kExportformaat
    QString cumulativeDatum;                // as the masked box holds it
    QString btwCodeId, btwCode;             // id label and visible code
    QString recupelId, recupelNr;
    QString pathMsAccess;
    ListState runtimeAccess;
    // The printer lists: their common entries, and per kPrinterColumns the selected entry
    // (-1 none) with the stored text, written back for a list left without a selection.
    QStringList printerEntries;
    QVector<int> printerIndex = QVector<int>(8, -1);
    QVector<db::Value> printerStored = QVector<db::Value>(8, db::Value::null());

    // The state in which the window's first activation leaves its controls.
    static SettingsView opened();
    bool flag(const QString& column) const { return flags.value(column); }
};

// One mapping per column group: stored value to control state, control state to stored value.
namespace map {
void loadPosition(const db::Value& stored, int entries, ListState& s);
db::Value savePosition(const ListState& s);
void loadPassThrough(const db::Value& stored, int entries, ListState& s);   // Position_NAW
void loadFlag(const db::Value& stored, bool& box);          // -1 or 1 ticks, 0 clears, else unchanged
db::Value saveFlag(bool box);                               // -1 / 0
db::Value saveQuantum(bool box);                            // 1 / 0
db::Value saveBoolean(bool box);                            // true / false
void loadText(const db::Value& stored, QString& box);
// A typed text for its column: whole numbers and amounts through the one reader of each
// (empty: Null); a text its column cannot take raises db::Error.
db::Value saveText(const QString& column, const QString& text);
void loadExportformaat(const db::Value& stored, ListState& s);
db::Value saveExportformaat(const ListState& s);
void loadDate(const db::Value& stored, QString& box);
db::Value saveDate(const QString& box);                     // only separators and placeholders: Null
db::Value saveId(const QString& label);                     // "" : Null
void loadRuntime(const db::Value& stored, ListState& s);
db::Value saveRuntime(const ListState& s);
} // namespace map

// The window's rules that change stored values: the Access box unticks "Telefoon- en faxnr
// afdrukken:", the cash box unticks "Markeren als betaald".
void applyAccessRule(SettingsView& v);
void applyCashRule(SettingsView& v);

// A printer's device name without the suffix a terminal-server session adds.
QString strippedPrinter(const QString& name);
// Entries of the eight printer lists: a blank, then each installed printer stripped.
QStringList printerEntries(const QStringList& installed);

// Fills the view from the stored rows; a value that cannot be read leaves its control as it
// was. With "Gebruik MS-Access:" ticked the printer lists are filled from `installed` and the
// user's choices selected. Sets gblnVerkoopprijsNotVisible from the stored value.
void load(db::Connection& c, SettingsView& v, qint32 userId, const QStringList& installed);
// Writes the settings row, the Access columns and (Access ticked) the user's printer row in
// one transaction; gblnVerkoopprijsNotVisible follows the box once it is stored. Throws db::Error.
void save(db::Connection& c, const SettingsView& v, qint32 userId);


} // namespace orders

namespace orders {
// The code checks of the window's two reference fields; the id, or nullopt when absent.
std::optional<qint64> lookupSalesVatCode(db::Connection& c, const QString& code);   // exact, after upper-casing
std::optional<qint64> lookupAccount(db::Connection& c, const QString& rekeningnr);
} // namespace orders
