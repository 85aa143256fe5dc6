#pragma once
// The account statement written into a scratch table: the statement's rows in a temporary
// table of the caller's work connection (private to that connection, so two users or two
// windows never share one and it ends with the connection at the latest), the documents
// settled at the cut-off removed there, read back in name order.
#include "reports/accounts/Statement.h"

namespace reports::accounts {

class ScratchStatement {
public:
    // `work` must outlive this object; the table is dropped when this object goes.
    explicit ScratchStatement(db::Connection& work);
    ~ScratchStatement();
    ScratchStatement(const ScratchStatement&) = delete;
    ScratchStatement& operator=(const ScratchStatement&) = delete;

    // Reads the statement on `dossier` and writes it to a new scratch table. `soortLijst` 2:
    // documents of earlier months settled before the cut-off are left out; `openstaand`
    // without `r.volledig`: documents settled at the cut-off are removed. False, and no table,
    // when the selection holds no rows.
    bool build(db::Connection& dossier, const StatementRequest& r, int soortLijst, bool openstaand);

    QString tableName() const { return name_; }
    // The scratch rows by Naam and Refnr, each party's rows in the statement's order (booking
    // month, kind, number), so that a document's payment rows stay under it on both engines.
    db::Recordset rows() const;
    void drop();

private:
    db::Connection& work_;
    QString name_;
};

} // namespace reports::accounts
