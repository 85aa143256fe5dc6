/*
 * Moves the order and invoicing settings between the database and a SettingsView. opened() gives
 * the starting values, load() lays the stored ones over them and save() writes the edited view
 * back, with the functions in map converting single values. Loading is lenient: a list value that
 * fits no entry is kept aside to go back unchanged, and a failing step leaves what the view
 * already held. Saving is strict: a text its column cannot take throws before the transaction
 * starts. Both also set core::g.gblnVerkoopprijsNotVisible, load while reading and save after the
 * commit.
 */
#include "settings/OrderSettings.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowLock.h"
#include "platform/db/RowWriter.h"

#include <functional>

namespace orders {

// savePosition stores the index of the chosen entry, so the order is part of the stored data:
// "Inclusief" is 1. The same holds for kKorting, kPositionNAW and kKortingberekening; moving an
// entry changes the meaning of rows already saved.
const QStringList kBTWverwerking = {QStringLiteral("Exclusief"), QStringLiteral("Inclusief")};
const QStringList kKorting = {QStringLiteral("Korting kontant"), QStringLiteral("Kredietbeperking"),
                              QStringLiteral("Geen korting")};
// Not stored by position: saveRuntime writes 0 for the first entry and -1 for the second.
const QStringList kRuntimeAccess = {QStringLiteral("Volledige Access versie"),
                                    QStringLiteral("Runtime versie van Access")};
const QStringList kPositionNAW = {QStringLiteral("Links"), QStringLiteral("Rechts")};
// Stored as the text itself, so a reworded entry no longer matches rows that hold the old text.
// Index 0 is the choice opened() starts with.
const QStringList kExportformaat = {
    QStringLiteral("Microsoft Active Server Pages (*.asp)"),
    QStringLiteral("Microsoft Access Data Access Page (*.htm; *.html)"),
    QStringLiteral("HTML (*.html)"),
    QStringLiteral("Microsoft IIS (*.htx; *.idc)"),
    QStringLiteral("Rich Text Format (*.rtf)"),
    QStringLiteral("Snapshot Format (*.snp)"),
    QStringLiteral("MS-DOS Text (*.txt)"),
    QStringLiteral("Microsoft Excel (*.xls)"),
    QStringLiteral("Snapshot-Format (*.snp)"),
    QStringLiteral("Momentopname-indeling (*.snp)"),
    QStringLiteral("PDF")};
const QStringList kKortingberekening = {QStringLiteral("Korting op verkoopprijs"),
                                        QStringLiteral("Percentage bij aankoopprijs")};

// load() pairs these by position with its list of entry counts, so a new column needs its count at
// the same place there.
const QStringList kPositionColumns = {QStringLiteral("BTWverwerking"), QStringLiteral("Korting"),
                                      QStringLiteral("Position_NAW"), QStringLiteral("Kortingberekening")};
// save() writes these as -1 or 0. Quantumkortingen and VerkoopprijsNotVisible stay out of the list
// because each is written in another form.
const QStringList kFlagColumns = {
    "AfdrukFactuurtekst_Order", "AfdrukHoofding_Order", "AfdrukHoofding_Factuur", "Vermelding_Ordernummer",
    "Archivering_Orders", "Preview_Invoice", "KlantenInfo_op_factuur", "UseAccess", "PrintFaxnr",
    "TitelsInBox", "TransportBlok", "AfdrukHoofding_Bestellingen", "KasBoeken", "AankoopprijsInFacturatie",
    "NieuwDocumentOrders", "AantalVermenigvuldigd", "CumulativeQuantum", "Info_Verkoopboek",
    "SelectieOrders", "AutomatischeEmailBijLevering", "KortingBijOrders", "PopUpInfoOrdersFacturatie",
    "InfoAndLeveringsdatumLeveranciersBestellingen", "NieuwDocumentBackOrders", "MarkAsPaid",
    "ArchiveerManueel"};
const QStringList kTextColumns = {
    "Dagen_KortingKontant", "CopiesOrders", "CopiesFacturen", "CopiesLeveranciersBestellingen",
    "TotaliseerCode", "TopMargin", "BottomMargin", "FontSize", "TekstAantal1", "TekstAantal2",
    "CarPassMethodSelection", "Default_Korting"};
// The position here is the index into printerIndex and printerStored, which load() sizes at 8; the
// list and that size must change together.
const QStringList kPrinterColumns = {
    "RapportFacturatiePrinterOriginal", "RapportFacturatiePrinterCopy", "RapportOrdersPrinterOriginal",
    "RapportOrdersPrinterCopy", "RapportBackOrdersPrinterOriginal", "RapportBackOrdersPrinterCopy",
    "RapportLeveranciersBestellingenPrinterOriginal", "RapportLeveranciersBestellingenPrinterCopy"};

namespace {

constexpr int kTypeMismatch = 13;          // as Basic: a text its column cannot take
const QString kTable = QStringLiteral("ParametersOrders_en_Facturatie");
// saveText turns these and kAmountColumns into numbers. A text column in neither list, such as
// TekstAantal1, is written as typed.
const QStringList kWholeColumns = {"Dagen_KortingKontant", "CopiesOrders", "CopiesFacturen",
                                   "CopiesLeveranciersBestellingen", "CarPassMethodSelection"};
const QStringList kAmountColumns = {"TopMargin", "BottomMargin", "FontSize", "Default_Korting"};

// The whole number a stored value holds; nullopt for Null, a fraction or a text.
std::optional<qint64> whole(const db::Value& v)
{
    if (v.isNullOrEmpty() || !v.isNumeric())
        return std::nullopt;
    const double d = v.toDouble();
    // The cast drops the fraction, so 1.5 becomes 1, differs from d and is refused instead of
    // being rounded.
    if (d != qint64(d))
        return std::nullopt;
    return qint64(d);
}

// Each step of the load ignores its own failure.
void step(const std::function<void()>& f)
{
    // What f changed before it threw stays changed, and the load goes on with the next step.
    try {
        f();
    } catch (const std::exception&) {
    }
}

} // namespace

QString accessFolder(int runtimeEntry)
{
    if (runtimeEntry == 0)
        return QStringLiteral("C:\\Program Files\\Microsoft Office\\Office10");
    if (runtimeEntry == 1)
        return QStringLiteral("C:\\Program Files\\Common Files\\Microsoft Shared\\Access Runtime\\Office10");
    return {};
}

// Inserts a key for each column, so a view is complete even when no settings row can be read. The
// two flags set to true below stay on unless the row holds a readable 0 for them.
SettingsView SettingsView::opened()
{
    SettingsView v;
    for (const QString& c : kPositionColumns)
        v.lists.insert(c, {});
    for (const QString& c : kFlagColumns)
        v.flags.insert(c, false);
    v.flags.insert(QStringLiteral("Quantumkortingen"), false);
    v.flags.insert(QStringLiteral("VerkoopprijsNotVisible"), false);
    v.flags[QStringLiteral("Vermelding_Ordernummer")] = true;
    v.flags[QStringLiteral("Archivering_Orders")] = true;
    for (const QString& c : kTextColumns)
        v.texts.insert(c, {});
    v.exportformaat.index = 0;
    return v;
}

namespace map {

// Korting has 3 entries: a stored 2 chooses the third, while 3, -1, 1.5 or Null chooses nothing
// and is kept as it was.
void loadPosition(const db::Value& stored, int entries, ListState& s)
{
    const auto n = whole(stored);
    if (n && *n >= 0 && *n < entries)
        s.choose(int(*n));
    else
        s.kept = stored;
}

db::Value savePosition(const ListState& s)
{
    // A kept value goes before the index, so opening and saving does not overwrite a stored number
    // the list cannot show.
    if (s.kept)
        return *s.kept;
    return db::Value(s.index);
}

void loadPassThrough(const db::Value& stored, int entries, ListState& s)
{
    loadPosition(stored, entries, s);
}

// Takes both -1 and 1 as ticked, since saveFlag writes the one and saveQuantum the other. Null, a
// text or another number such as 2 leaves the box as the caller set it, which lets the defaults of
// opened() survive.
void loadFlag(const db::Value& stored, bool& box)
{
    const auto n = whole(stored);
    if (n && (*n == -1 || *n == 1))
        box = true;
    else if (n && *n == 0)
        box = false;
}

db::Value saveFlag(bool box) { return db::Value(box ? -1 : 0); }
db::Value saveQuantum(bool box) { return db::Value(box ? 1 : 0); }
db::Value saveBoolean(bool box) { return db::Value(box); }

void loadText(const db::Value& stored, QString& box)
{
    if (stored.isNullOrEmpty())
        return;
    // Fifteen significant digits keep binary rounding noise out of the box: 0.1 shows as 0.1. With
    // gblnDecimaleKomma set, 2.5 shows as "2,5".
    if (stored.type() == db::Value::Type::Double)
        box = QString::number(stored.toDouble(), 'g', 15).replace('.', core::g.gblnDecimaleKomma ? QChar(',') : QChar('.'));
    else
        box = stored.toString();
}

db::Value saveText(const QString& column, const QString& text)
{
    const bool isWhole = kWholeColumns.contains(column);
    // Free text goes back untrimmed, and an empty box is written as an empty text; only the number
    // columns turn a blank box into Null.
    if (!isWhole && !kAmountColumns.contains(column))
        return db::Value(text);
    if (text.trimmed().isEmpty())
        return db::Value::null();
    if (isWhole) {
        // A text refused here falls through to the throw at the end; it is not tried as an amount.
        if (const auto n = core::ReadWholeNumber(text.trimmed()))
            return db::Value(qint64(*n));
    } else if (const auto d = core::ReadAmount(text.trimmed())) {
        return db::Value(*d);
    }
    throw db::Error(kTypeMismatch, QStringLiteral("Type komt niet overeen: ") + column);
}

void loadExportformaat(const db::Value& stored, ListState& s)
{
    // Only an exact match chooses an entry. Another text, a number or Null is kept for
    // saveExportformaat to write back.
    const QString* text = stored.textIf();
    int found = -1;
    if (text)
        for (int i = 0; i < kExportformaat.size(); ++i)
            if (kExportformaat[i] == *text)
                found = i;
    if (found >= 0)
        s.choose(found);
    else
        s.kept = stored;
}

db::Value saveExportformaat(const ListState& s)
{
    if (s.kept)
        return *s.kept;
    if (s.index >= 0 && s.index < kExportformaat.size())
        return db::Value(kExportformaat[s.index]);
    return db::Value::null();
}

void loadDate(const db::Value& stored, QString& box)
{
    const QDate d = core::ToDate(stored);
    if (d.isValid())
        box = core::FormatDatum(d);
}

db::Value saveDate(const QString& box)
{
    // Works on a copy without separators and placeholders, so a date mask nobody filled in, such
    // as "__/__/____" or "  /  /    ", counts as empty and gives Null. Anything left must be a
    // valid date, read from the original text.
    QString rest = box;
    for (QChar ch : {QChar('/'), QChar('-'), QChar('.'), QChar('_')})
        rest.remove(ch);
    while (!rest.isEmpty() && rest.back() == QChar(' '))
        rest.chop(1);
    if (rest.isEmpty())
        return db::Value::null();
    const QDate d = core::ToDate(db::Value(box.trimmed()));
    if (!d.isValid())
        throw db::Error(kTypeMismatch, QStringLiteral("Type komt niet overeen: CumulativeDatum"));
    return db::Value(d);
}

db::Value saveId(const QString& label)
{
    if (label.isEmpty())
        return db::Value::null();
    if (const auto n = core::ReadWholeNumber(label))
        return db::Value(qint64(*n));
    throw db::Error(kTypeMismatch, QStringLiteral("Type komt niet overeen: ") + label);
}

void loadRuntime(const db::Value& stored, ListState& s)
{
    const auto n = whole(stored);
    // Any stored value but 0 shows as the runtime entry, including Null. For Null the kept value
    // is set as well, so saving writes Null again instead of -1.
    s.choose(n && *n == 0 ? 0 : 1);
    if (stored.isNullOrEmpty())
        s.kept = db::Value::null();
}

db::Value saveRuntime(const ListState& s)
{
    if (s.kept)
        return *s.kept;
    return db::Value(s.index == 0 ? 0 : -1);
}

} // namespace map

void applyAccessRule(SettingsView& v)
{
    if (v.flag(QStringLiteral("UseAccess")))
        v.flags[QStringLiteral("PrintFaxnr")] = false;
}

void applyCashRule(SettingsView& v)
{
    if (v.flag(QStringLiteral("KasBoeken")))
        v.flags[QStringLiteral("MarkAsPaid")] = false;
}

// Windows adds a session number to printers redirected over Remote Desktop, and that number can
// change at each logon. Cutting it off lets a stored name match later: "Kantoor (redirected 3)"
// becomes "Kantoor". The search is case-sensitive, and "(session" is tried only when "(redirected"
// is absent.
QString strippedPrinter(const QString& name)
{
    int p = name.indexOf(QStringLiteral("(redirected"), 0, Qt::CaseSensitive);
    if (p < 0)
        p = name.indexOf(QStringLiteral("(session"), 0, Qt::CaseSensitive);
    QString r = p < 0 ? name : name.left(p);
    while (!r.isEmpty() && r.back() == QChar(' '))
        r.chop(1);
    return r;
}

QStringList printerEntries(const QStringList& installed)
{
    // The first entry is one space, the "no printer" choice; save() trims it to an empty text.
    // Installed printers therefore start at index 1.
    QStringList e{QStringLiteral(" ")};
    for (const QString& n : installed)
        e << strippedPrinter(n);
    if (installed.isEmpty())
        e << QString();
    return e;
}

void load(db::Connection& c, SettingsView& v, qint32 userId, const QStringList& installed)
{
    db::Recordset rs;
    step([&] {
        // The left joins keep the settings row when no VAT code or account is linked to it.
        rs = c.query(QStringLiteral(
            "SELECT P.*, B.BTWcode, R.Rekeningnr FROM (ParametersOrders_en_Facturatie P "
            "LEFT JOIN BTWcodes_Verkoop B ON P.LB_BTWcodes_VerkoopID = B.BTWcodes_VerkoopID) "
            "LEFT JOIN Rekeningen R ON P.RecupelRekeningenID = R.RekeningenID"));
    });
    // A failed query leaves rs closed, so it is handled like an empty table: the view keeps its
    // starting values.
    const bool row = rs.isOpen() && !rs.eof();
    auto value = [&](const QString& column) { return row ? rs.value(column) : db::Value::null(); };
    if (row) {
        const QVector<int> entries = {int(kBTWverwerking.size()), int(kKorting.size()), int(kPositionNAW.size()),
                                      int(kKortingberekening.size())};
        for (int i = 0; i < kPositionColumns.size(); ++i)
            step([&] { map::loadPosition(value(kPositionColumns[i]), entries[i], v.lists[kPositionColumns[i]]); });
        // These three are read after applyAccessRule, so a stored PrintFaxnr has the last word: -1
        // ticks it even with UseAccess on. Read before the rule, it would be cleared.
        const QStringList afterAccess = {"PrintFaxnr", "TitelsInBox", "TransportBlok"};
        for (const QString& col : kFlagColumns)
            if (!afterAccess.contains(col))
                step([&] { map::loadFlag(value(col), v.flags[col]); });
        applyAccessRule(v);
        for (const QString& col : afterAccess)
            step([&] { map::loadFlag(value(col), v.flags[col]); });
        step([&] { map::loadFlag(value("Quantumkortingen"), v.flags["Quantumkortingen"]); });
        for (const QString& col : kTextColumns)
            step([&] { map::loadText(value(col), v.texts[col]); });
        step([&] { map::loadExportformaat(value("Exportformaat"), v.exportformaat); });
        step([&] { map::loadDate(value("CumulativeDatum"), v.cumulativeDatum); });
        step([&] {
            const db::Value id = value("LB_BTWcodes_VerkoopID");
            if (!id.isNullOrEmpty()) {
                v.btwCodeId = QString::number(id.toLong());
                v.btwCode = value("BTWcode").toString();
            }
        });
        step([&] {
            const db::Value id = value("RecupelRekeningenID");
            if (!id.isNullOrEmpty()) {
                v.recupelId = QString::number(id.toLong());
                v.recupelNr = value("Rekeningnr").toString();
            }
        });
        step([&] {
            const db::Value stored = value("VerkoopprijsNotVisible");
            // Starts from the current global, so a Null or unreadable column leaves the program's
            // setting alone, while the view's flag keeps its own starting value.
            bool flag = core::g.gblnVerkoopprijsNotVisible;
            map::loadFlag(stored, flag);
            core::g.gblnVerkoopprijsNotVisible = flag;
            map::loadFlag(stored, v.flags["VerkoopprijsNotVisible"]);
        });
    }
    // Runs after all flags are read, so a stored MarkAsPaid is cleared in the view when KasBoeken
    // is on.
    applyCashRule(v);
    step([&] {
        db::Recordset b = c.query(QStringLiteral("SELECT Path_MsAccess, Runtime_Access FROM ParametersBoekhouding "
                                                 "ORDER BY ParametersBoekhoudingID"));
        if (b.eof())
            return;
        if (!b.value(0).isNullOrEmpty())
            v.pathMsAccess = b.value(0).toString();
        map::loadRuntime(b.value(1), v.runtimeAccess);
    });
    if (v.flag(QStringLiteral("UseAccess"))) {
        v.printerEntries = printerEntries(installed);
        v.printerIndex = QVector<int>(8, -1);
        v.printerStored = QVector<db::Value>(8, db::Value::null());
        step([&] {
            db::Recordset p = c.query(QStringLiteral("SELECT * FROM GebruikersPrinters WHERE GebruikersID = ? "
                                                     "ORDER BY GebruikersPrintersID"), {db::Value(userId)});
            if (p.eof())
                return;
            for (int i = 0; i < kPrinterColumns.size(); ++i) {
                const db::Value stored = p.value(kPrinterColumns[i]);
                v.printerStored[i] = stored;
                // Names that become equal once stripped resolve to the last one. A printer that is
                // not installed now gives -1, and its stored name stays in printerStored for
                // save() to write back.
                if (const QString* t = stored.textIf())
                    v.printerIndex[i] = v.printerEntries.lastIndexOf(*t);
            }
        });
    }
}

void save(db::Connection& c, const SettingsView& v, qint32 userId)
{
    // All conversions of this row come before the transaction, so an unreadable number or date
    // stops the save with nothing written.
    db::RowValues row;
    for (const QString& col : kPositionColumns)
        row.push_back({col, map::savePosition(v.lists.value(col))});
    for (const QString& col : kFlagColumns)
        row.push_back({col, map::saveFlag(v.flag(col))});
    row.push_back({QStringLiteral("Quantumkortingen"), map::saveQuantum(v.flag(QStringLiteral("Quantumkortingen")))});
    for (const QString& col : kTextColumns)
        row.push_back({col, map::saveText(col, v.texts.value(col))});
    row.push_back({QStringLiteral("Exportformaat"), map::saveExportformaat(v.exportformaat)});
    row.push_back({QStringLiteral("CumulativeDatum"), map::saveDate(v.cumulativeDatum)});
    row.push_back({QStringLiteral("LB_BTWcodes_VerkoopID"), map::saveId(v.btwCodeId)});
    row.push_back({QStringLiteral("RecupelRekeningenID"), map::saveId(v.recupelId)});
    const bool notVisible = v.flag(QStringLiteral("VerkoopprijsNotVisible"));
    row.push_back({QStringLiteral("VerkoopprijsNotVisible"), map::saveBoolean(notVisible)});

    // The reference checks, both settings rows and the user's printers share this transaction and
    // are committed together.
    db::Transaction t(c);
    // The deletes of the VAT code and the account judge this row: each stays until it commits.
    db::requireReferenced(c, QStringLiteral("BTWcodes_Verkoop"), QStringLiteral("BTWcodes_VerkoopID"), map::saveId(v.btwCodeId),
                          QStringLiteral("De BTW-code verkoop"));
    db::requireReferenced(c, QStringLiteral("Rekeningen"), QStringLiteral("RekeningenID"), map::saveId(v.recupelId),
                          QStringLiteral("De rekening voor Recupel"));
    db::updateRow(c, kTable, db::Value(1), row);
    db::updateRow(c, QStringLiteral("ParametersBoekhouding"), db::Value(1),
                  {{QStringLiteral("Path_MsAccess"), db::Value(v.pathMsAccess)},
                   {QStringLiteral("Runtime_Access"), map::saveRuntime(v.runtimeAccess)}});
    if (v.flag(QStringLiteral("UseAccess"))) {
        db::RowValues printers;
        for (int i = 0; i < kPrinterColumns.size(); ++i) {
            const int at = v.printerIndex.value(i, -1);
            db::Value text;
            if (at >= 0 && at < v.printerEntries.size()) {
                QString s = v.printerEntries[at];
                while (!s.isEmpty() && s.back() == QChar(' '))
                    s.chop(1);
                text = db::Value(s);
            } else {
                // a list left without a choice keeps what the user had
                const db::Value stored = v.printerStored.value(i, db::Value::null());
                text = stored.isNullOrEmpty() ? db::Value(QString()) : stored;
            }
            printers.push_back({kPrinterColumns[i], text});
        }
        // The lowest key is the row load() showed, as it reads the first in the same order. MIN
        // over no rows gives Null, and then the user gets a new row.
        const db::Value key = c.scalar(QStringLiteral("SELECT MIN(GebruikersPrintersID) FROM GebruikersPrinters "
                                                      "WHERE GebruikersID = ?"), {db::Value(userId)});
        if (key.isNullOrEmpty()) {
            printers.push_back({QStringLiteral("GebruikersID"), db::Value(userId)});
            db::insertRow(c, QStringLiteral("GebruikersPrinters"), printers);
        } else {
            db::updateRow(c, QStringLiteral("GebruikersPrinters"), key, printers);
        }
    }
    t.commit();
    // Set only after the commit, so a save that throws leaves the running program on the old
    // setting.
    core::g.gblnVerkoopprijsNotVisible = notVisible;
}

} // namespace orders

namespace orders {

// MIN makes the answer definite: the lowest id when several rows share the code, and Null,
// returned as nullopt, when none has it. lookupAccount works the same way.
std::optional<qint64> lookupSalesVatCode(db::Connection& c, const QString& code)
{
    const db::Value id = c.scalar(QStringLiteral("SELECT MIN(BTWcodes_VerkoopID) FROM BTWcodes_Verkoop WHERE BTWcode = ?"),
                                  {db::Value(code)});
    if (id.isNullOrEmpty())
        return std::nullopt;
    return id.toLong();
}

std::optional<qint64> lookupAccount(db::Connection& c, const QString& rekeningnr)
{
    const db::Value id = c.scalar(QStringLiteral("SELECT MIN(RekeningenID) FROM Rekeningen WHERE Rekeningnr = ?"),
                                  {db::Value(rekeningnr)});
    if (id.isNullOrEmpty())
        return std::nullopt;
    return id.toLong();
}

} // namespace orders
