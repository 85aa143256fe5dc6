#pragma once
// The option dialogs of the journal printouts, as configuration: which journals the list
// offers, the kinds of range, the check box, what OK refuses and the viewer it opens. One
// dialog (FrmOpties) serves all of them; the differences are the rows of optionsFor().
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <variant>

namespace db {
class Connection;
}

namespace printouts {

enum class JournalFilter { Sales, Purchases, DailyReceipts, Financial, Misc };

struct JournalItem {
    qint32 dagboekenID = 0;
    QString code;
};
// The journals of a kind, in the order of their key.
QVector<JournalItem> ListJournals(db::Connection& c, JournalFilter f);

// What the user chose, as OK hands it to the viewer.
struct Choice {
    qint32 dagboekenID = 0;
    int sortering = 0;                      // 0 months (or dates), 1 numbers
    QDate van, tot;                         // first days of months, or days
    QString vanText, totText;               // the numbers as typed
    std::optional<qint32> vanNr, totNr;     // the numbers read (entry numbers)
    bool check = false;
    bool volledig = false;                  // the complete list: no range read
    int soortLijst = 0;                     // the index of the kind of list
};

struct Refusal {
    QString text, title;
    ui::Icon icon = ui::Icon::Critical;
    bool operator==(const Refusal&) const = default;
};

// An unexpected failure of OK ("number: description", titled "CmdOK_Click").
struct Failure {
    int number = 0;
    QString description;
};

struct OptionsConfig {
    QString caption;
    JournalFilter filter = JournalFilter::Sales;
    bool dates = false;                     // day fields instead of month fields, no range choice
    QStringList sortItems;                  // the range kinds; empty for day fields
    QString monthFrame, numberFrame;        // frame captions of the two ranges
    QString checkCaption;                   // the one option, "" none
    bool journalHidden = false;             // the one journal of the filter, no list shown
    // OK's refusals.
    QString refusalTitle;
    ui::Icon refusalIcon = ui::Icon::Critical;
    QString missingText;                    // a month or day field not filled in
    bool monthsTestedAlways = false;        // the month fields are tested for a number range too
    bool refuseMissingJournal = false;      // "Geef eerst een dagboek op"
    bool refuseBadDates = false;            // a field that holds no date, as missingText
    bool wholeNumbers = false;              // the number range must hold whole numbers
    bool emptyNumberIsZero = false;         // an empty number field is 0 (no bound); other text is refused
    // The invoice-and-payment list: the complete list or a selection, and the kind of list.
    QStringList periodItems;                // "" none; item 0 is the complete list
    QStringList listItems;
    bool namedFields = false;               // "Van maand:", "Van factuurnr:" beside the fields
    // Opens the viewer with the choice (new and non-modal, or the shared one modally).
    std::function<void(const Choice&)> open;
};

// The texts of the dialog's fields as OK reads them.
struct Entered {
    QString dagboekenID;                    // LblDagboekenID
    int sortIndex = 0;
    QString van, tot;                       // month or day fields
    QString vanNr, totNr;
    bool check = false;
    int periodIndex = -1;
    int listIndex = -1;
};

// OK's reading of the fields: the choice, a refusal, or a failure.
std::variant<Choice, Refusal, Failure> ReadChoice(const OptionsConfig& cfg, const Entered& e);

// The eight dialogs. `which`: one of the names below; the viewers are opened by `open`, which
// the caller (the commands) sets.
enum class Dialog {
    VerkoopboekAfdrukken, VerkoopboekCentralisatie, VerkoopboekBTWcentralisatie, DagontvangstenBTWcentralisatie,
    InkoopboekAfdrukken, InkoopboekCentralisatie, FinancieelAfdrukken, FinancieelCentralisatie, DiversAfdrukken,
    DiversCentralisatie, DagontvangstenAfdrukken, DagontvangstenCentralisatie, VerkoopboekBetalingen, InkoopboekBetalingen
};
OptionsConfig optionsFor(Dialog d);

} // namespace printouts
