#pragma once
// Intrastat lines of one document: the entry fields of a line turned into a stored line (sign
// rule, whole numbers rounded half to even, transport and region checks), and the lines of a
// document read and replaced in one transaction. Configured per table: the dispatches of the
// sales journal and the arrivals of the purchase journal.
#include "journals/sales/Posting.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace sales {

struct IntrastatKind {
    QString table;                          // "Verzending"
    QString masterKey;                      // "VerkoopboekMasterID"
    bool originAndVatNumber = true;         // LandVanOorsprong and BTWnr are kept
    QString writeProcedure;                 // title of the write's error box

    static IntrastatKind verzending();
    static IntrastatKind aankomst();
};

// The three lists of the entry fields, in list order; a stored code is the position plus 1
// (delivery terms: the first three characters, the first entry being three blanks).
extern const QStringList kAardTransactie;
extern const QStringList kVervoerswijze;
extern const QStringList kLeveringsvoorwaarden;
inline constexpr int kVervoerNietToegelaten = 6;

struct IntrastatLijn {
    QString goederencode;
    int aardTransactie = 1;
    QString partnerland;
    int vervoerswijze = 3;
    std::optional<double> nettomassa;
    std::optional<qint64> eenheden;
    qint64 factuurwaarde = 0;
    QString valuta = QStringLiteral("EUR");
    std::optional<double> bedragValuta;
    QString referentienr;
    QString leveringsvoorwaarden = QStringLiteral("   ");
    QString gewest = QStringLiteral("1");
    QString landVanOorsprong;
    QString btwnr;
    bool operator==(const IntrastatLijn&) const = default;
};

// The entry fields as typed; list positions from 0, -1 when no entry is chosen.
struct IntrastatVelden {
    QString goederencode;
    int aard = 0;
    QString land;
    int vervoer = 2;
    QString nettomassa, eenheden, factuurwaarde, munt, bedragValuta, referentienr;
    int levering = 0;
    QString gewest;
    QString landVanOorsprong, btwnr;
};

struct IntrastatOmzetting {
    std::optional<IntrastatLijn> lijn;      // set only when every field converted
    QVector<Melding> meldingen;
};

IntrastatOmzetting ConvertIntrastat(const IntrastatVelden& v);

QVector<IntrastatLijn> LoadIntrastat(db::Connection& c, const IntrastatKind& kind, qint32 masterID);
// Replaces every stored line of the document by `lines`, all or nothing.
void WriteIntrastat(const QString& connectionString, const IntrastatKind& kind, qint32 masterID,
                    const QVector<IntrastatLijn>& lines);

} // namespace sales
