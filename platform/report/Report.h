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
// be closed afterwards.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/Definition.h"
#include "platform/report/Document.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QWidget;

namespace report {

// Rows handed to a report: column names and values.
struct Table {
    QStringList columns;
    QVector<QVector<db::Value>> rows;
    int column(const QString& name) const;   // case-insensitive; -1 when absent
};

class Report {
public:
    explicit Report(const Definition& def);

    const Definition& definition() const { return def_; }
    Definition& definition() { return def_; }

    // Data: every row of the set from its first, whatever its cursor.
    void setData(const db::Recordset& rs);
    void setData(const Table& t) { data_ = t; }
    void AddADOCommand(db::Connection&, const db::Recordset& rs) { setData(rs); }
    void SetDataSource(const db::Recordset& rs) { setData(rs); }
    const Table& data() const { return data_; }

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
    Definition def_;
    Table data_;
    QMap<QString, std::shared_ptr<Report>> subs_;
};

} // namespace report
