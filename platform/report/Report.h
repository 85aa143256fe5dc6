#pragma once
// A report object: a definition with its data, its texts and its field sources, as the
// windows fill it (the names follow the report runtime calls the windows make):
//
//   report::Report r(reportdefs::crRekeningenAfdrukken());
//   r.AddADOCommand(cn, rs);                        // or r.setData(rs)
//   r.SetText("Dossiernaam", core::g.gstrDossiernaam);
//   r.SetUnboundFieldSource("Rekeningnr", "{ado.Rekeningnr}");
//   report::Document pages = r.render();
//
// The data are copied when they are handed over, so the record set and its connection may
// be closed afterwards. render() lays the pages out as they are asked for (Document::page): the
// document keeps a copy of the report as it was, never all its pages.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/Definition.h"
#include "platform/report/Document.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

class QWidget;

namespace report {

// Rows handed to a report, read by row and column; a report shares them with its laid-out
// pages, which read them again when a page is asked for.
class Rows {
public:
    virtual ~Rows() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual int column(const QString& name) const = 0;          // case-insensitive; -1 when absent
    virtual db::Value value(int row, int column) const = 0;     // empty out of range
    struct Table table() const;                                  // a copy of every value
};

// Rows as a table of values: column names and values.
struct Table : Rows {
    QStringList columns;
    QVector<QVector<db::Value>> rows;
    int column(const QString& name) const override;
    int rowCount() const override { return int(rows.size()); }
    int columnCount() const override { return int(columns.size()); }
    QString columnName(int column) const override { return columns.value(column); }
    db::Value value(int row, int column) const override;
};

// Rows kept compactly, per cell a kind and eight bytes; texts in UTF-8, kept once for a run of
// equal values down a column (the group columns of a list).
class CompactRows final : public Rows {
public:
    void setColumns(const QStringList& names) { names_ = names; width_ = int(names.size()); }
    // One row: a value for each column.
    void append(const db::Value* values);

    int rowCount() const override { return rows_; }
    int columnCount() const override { return width_; }
    QString columnName(int column) const override { return names_.value(column); }
    int column(const QString& name) const override;
    db::Value value(int row, int column) const override;

private:
    enum class Kind : quint8 { Empty, Null, Text, Int, Double, Bool, Date, Other };
    static constexpr int kLengthBits = 24;
    static constexpr qint64 kLengthMask = (qint64(1) << kLengthBits) - 1;
    void store(const db::Value& v, int column);

    QStringList names_;
    int width_ = 0;
    int rows_ = 0;
    std::vector<quint8> kinds_;
    std::vector<qint64> slots_;
    QByteArray texts_;
    std::vector<db::Value> others_;         // date-times and texts too long for a slot
};

class Report {
public:
    explicit Report(const Definition& def);

    const Definition& definition() const { return def_; }
    Definition& definition() { return def_; }

    // Data: every row of the set from its first, whatever its cursor, kept compactly.
    void setData(const db::Recordset& rs);
    void setData(Table t);
    // Rows of another kind: kept as they are, never copied.
    void setRows(std::shared_ptr<const Rows> rows);
    // The rows of a query, read one by one and kept compactly (no record set in between).
    void setQuery(db::Connection& c, const QString& sql, const db::Params& params = {});
    void AddADOCommand(db::Connection&, const db::Recordset& rs) { setData(rs); }
    void SetDataSource(const db::Recordset& rs) { setData(rs); }
    const Rows& rows() const { return *rows_; }
    // The rows as a table (shared, not copied, when they came as one).
    Table data() const;

    // Text objects and labels by name; throws db::Error(3265) for an unknown name.
    void SetText(const QString& objectName, const QString& text);
    QString text(const QString& objectName) const;
    // Points a field (or a sum) at a result column: "{ado.Rekeningnr}".
    void SetUnboundFieldSource(const QString& objectName, const QString& source);
    QString fieldSource(const QString& objectName) const;
    void setBold(const QString& objectName, bool bold);
    void setSuppress(SectionKind kind, bool suppress);   // a whole section kind of the main report
    Report& OpenSubreport(const QString& name);          // throws db::Error(3265) when absent

    Document render() const;
    QString toPlainText() const { return render().toPlainText(); }
    void exportPdf(const QString& path) const { render().writePdf(path); }

    // The printer set-up and the print dialog of the program's printer (ui::printDialog).
    bool PrinterSetup(QWidget* owner = nullptr);
    // Prints on the program's printer; with `prompt` the print dialog comes first. False when cancelled.
    bool PrintOut(bool prompt = true);

private:
    friend class Layouter;
    friend class Layout;
    // A copy that shares the rows but nothing the caller may still change.
    std::shared_ptr<const Report> snapshot() const;
    Definition def_;
    std::shared_ptr<const Rows> rows_;
    const Table* table_ = nullptr;          // rows_ when they are a table
    QMap<QString, std::shared_ptr<Report>> subs_;
};

} // namespace report
