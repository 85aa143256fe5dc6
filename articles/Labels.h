#pragma once
// Article labels and barcodes: the selection of the labelled articles (values bound), the
// label rows (once, or as many as the stock) and the barcode data of an article.
#include "platform/db/Value.h"

#include <QString>
#include <QVector>
#include <optional>

namespace db { class Connection; }
namespace report { struct Table; }

namespace articles {

struct LabelSelectie {
    int sortering = 0;                      // 0 article code, 1 group, 2 description
    QString van, tot;
    bool eenArtikel = false;                // one article: the highest code is not widened
    qint32 talenID = 1;
    qint32 leveranciersID = 0;              // 0: every supplier
    bool maalVoorraad = false;              // as many labels as the stock
};

struct Barcode {
    enum class Kind { Ean13, Code128 };
    Kind kind = Kind::Code128;
    QString data;                           // EAN-13 with its check digit
    QString symbology() const { return kind == Kind::Ean13 ? QStringLiteral("EAN-13") : QStringLiteral("Code 128"); }
};

struct Label {
    qint32 artikelsID = 0;
    QString artikelcode;
    QString omschrijving;
    db::Value verkoopprijs;
    std::optional<Barcode> barcode;         // nullopt: the stored barcode's check digit is wrong
};

// The query over qr_Artikels for a selection, with its bound values.
struct LabelQuery {
    QString sql;
    db::Params params;
};
LabelQuery BuildLabelQuery(const LabelSelectie& s);

// The labels in code order; with maalVoorraad each article as many times as its stock (none at
// 0 or less, a fraction rounded up), and db::Error (Overflow) beyond kMaxLabels labels.
inline constexpr int kMaxLabels = 10000;
QVector<Label> LabelRows(db::Connection& c, const LabelSelectie& s);

// EAN-13 of 12 digits (the check digit added) or 13 (the check digit verified); nullopt otherwise.
std::optional<QString> Ean13(const QString& digits);
// The barcode of an article: its Barcode when that holds 12 or 13 digits (EAN-13; nullopt when
// the check digit is wrong), else Code 128 of the article code.
std::optional<Barcode> BarcodeOf(const QString& barcode, const QString& artikelcode);

// The rows of the label printout; a label whose barcode was refused has no barcode value.
report::Table LabelTable(const QVector<Label>& labels);

} // namespace articles
