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
// be closed afterwards; beyond 2 MiB they wait in a temporary file (Rows.h). render() lays
// the pages out as they are asked for (Document::page): the document keeps a copy of the report
// as it was, never all its pages.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/Definition.h"
#include "platform/report/Document.h"
#include "platform/report/Rows.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

class QWidget;

namespace report {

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
    std::shared_ptr<const Rows> sharedRows() const { return rows_; }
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
