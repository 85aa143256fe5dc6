/*
 * Keeps the Intrastat lines of one document in lines_ and edits them through a grid and a set of
 * entry fields. The grid mirrors lines_ row for row, and a change of the current row copies that
 * line into the fields. Edits travel back in two stages: CmdOpslaanIntrastat_Click converts the
 * fields into the current element of lines_, and CmdOpslaanIntrastatVerkoopboek_Click hands the
 * whole list to the database. Adding, storing or deleting a line sets unwritten_; load and a
 * successful write clear it. A load has to come first, as it sets the document number the write
 * needs.
 */
#include "journals/sales/IntrastatTab.h"

#include "core/Globals.h"
#include "journals/sales/Pickers.h"
#include "journals/window/JournalWindow.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"
#include "platform/ui/Format.h"

#include <QComboBox>
#include <optional>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace sales {

namespace {
const QString kTitel = QStringLiteral("Opslaan intrastat");
// An absent value becomes an empty text, which keeps it apart from a stored 0.
QString num(const std::optional<double>& v)
{
    return v ? ui::formatNumberPlain(*v) : QString();
}
} // namespace

// Rows are laid out from top to bottom with one running counter, so the order of the calls is the
// order on screen. The connections come last because they need the widgets to exist.
IntrastatTab::IntrastatTab(const IntrastatKind& kind, const QString& writeCaption, QWidget* parent)
    : QWidget(parent), kind_(kind)
{
    auto* g = new QGridLayout(this);
    int row = 0;
    // Takes the member pointer by reference and fills it, then moves on to the next row. A `max`
    // of 0 leaves the length limit as Qt sets it, and a button in column 2 is made only when
    // `pick` is given.
    auto field = [&](QLineEdit*& f, const char* name, const QString& caption, int max, QPushButton** pick = nullptr,
                     const QString& pickText = {}) {
        f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        if (max > 0)
            f->setMaxLength(max);
        g->addWidget(new QLabel(caption, this), row, 0);
        g->addWidget(f, row, 1);
        if (pick) {
            *pick = new QPushButton(pickText, this);
            g->addWidget(*pick, row, 2);
        }
        ++row;
    };
    auto combo = [&](QComboBox*& c, const QString& caption, const QStringList& items) {
        c = new QComboBox(this);
        c->addItems(items);
        g->addWidget(new QLabel(caption, this), row, 0);
        g->addWidget(c, row, 1, 1, 2);
        ++row;
    };
    field(TxtGoederencode, "TxtGoederencode", QStringLiteral("Goederencode:"), 10, &CmdKiesGoederencode,
          QStringLiteral("Kies goederencode (F6)"));
    combo(CmbAardTransactie, QStringLiteral("Aard transactie:"), kAardTransactie);
    field(TxtLand, "TxtLand", QStringLiteral("Partnerland (Intrastatcode):"), 2, &CmdKiesLand,
          QStringLiteral("Kies partnerland (F6)"));
    combo(CmbVervoerswijze, QStringLiteral("Vervoerswijze:"), kVervoerswijze);
    field(TxtNettomassa, "TxtNettomassa", QStringLiteral("Nettomassa:"), 0);
    TxtNettomassa->setToolTip(QStringLiteral(" Dit gewicht wordt afgerond"));
    // The field call has already advanced `row`, so row - 1 is the line of the net mass; its
    // column 2 is free because that field has no pick button.
    g->addWidget(new QLabel(QStringLiteral("KG"), this), row - 1, 2);
    field(TxtEenheden, "TxtEenheden", QStringLiteral("Eenheden:"), 0);
    field(TxtFactuurwaarde, "TxtFactuurwaarde", QStringLiteral("Factuurwaarde:"), 0);
    field(TxtMunt, "TxtMunt", QStringLiteral("Valuta (munt):"), 3, &CmdKiesMunt, QStringLiteral("Kies munt (F6)"));
    field(TxtBedrag_valuta, "TxtBedrag_valuta", QStringLiteral("Bedrag valuta:"), 0);
    field(TxtReferentienr, "TxtReferentienr", QStringLiteral("Referentienr:"), 14);
    combo(CmbLeveringsvoorwaarden, QStringLiteral("Leveringsvoorwaarden:"), kLeveringsvoorwaarden);
    field(TxtGewest, "TxtGewest", QStringLiteral("Gewest:"), 1);
    TxtGewest->setToolTip(QStringLiteral(" 1 = Vlaams Gewest; 2 = Waals Gewest; 3 = Brussels Gewest "));
    // Both fields and the pick button exist or none of them does. Elsewhere a test of
    // TxtLandVanOorsprong therefore covers TxtBTWnr too, and both pointers stay null for a kind
    // without them.
    if (kind_.originAndVatNumber) {
        field(TxtLandVanOorsprong, "TxtLandVanOorsprong", QStringLiteral("Land van oorsprong:"), 2,
              &CmdKiesLandVanOorsprong, QStringLiteral("Kies land van oorsprong (F6)"));
        field(TxtBTWnr, "TxtBTWnr", QStringLiteral("BTW-nr:"), 0);
    }
    auto* buttons = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const QString& text) {
        b = new QPushButton(text, this);
        buttons->addWidget(b);
    };
    button(CmdNieuwIntrastat, QStringLiteral("Nieuw"));
    button(CmdOpslaanIntrastat, QStringLiteral("Opslaan"));
    button(CmdVerwijderenIntrastat, QStringLiteral("Verwijderen"));
    button(CmdOpslaanIntrastatVerkoopboek, writeCaption);
    g->addLayout(buttons, row++, 0, 1, 3);
    grdIntrastat = new QTableWidget(0, 4, this);
    grdIntrastat->setObjectName(QStringLiteral("grdIntrastat"));
    grdIntrastat->setHorizontalHeaderLabels({QStringLiteral("Goederencode"), QStringLiteral("Partnerland"),
                                             QStringLiteral("Nettomassa"), QStringLiteral("Factuurwaarde")});
    grdIntrastat->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdIntrastat->setSelectionMode(QAbstractItemView::SingleSelection);
    grdIntrastat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdIntrastat->verticalHeader()->hide();
    g->addWidget(grdIntrastat, row++, 0, 1, 3);
    // row - 1 is the grid's own row, which thus takes the spare height when the window grows.
    g->setRowStretch(row - 1, 1);

    connect(CmdNieuwIntrastat, &QPushButton::clicked, this, [this] { CmdNieuwIntrastat_Click(); });
    connect(CmdOpslaanIntrastat, &QPushButton::clicked, this, [this] { CmdOpslaanIntrastat_Click(); });
    connect(CmdVerwijderenIntrastat, &QPushButton::clicked, this, [this] { CmdVerwijderenIntrastat_Click(); });
    connect(CmdOpslaanIntrastatVerkoopboek, &QPushButton::clicked, this,
            [this] { CmdOpslaanIntrastatVerkoopboek_Click(); });
    connect(CmdKiesGoederencode, &QPushButton::clicked, this, [this] { CmdKiesGoederencode_Click(); });
    connect(CmdKiesLand, &QPushButton::clicked, this, [this] { CmdKiesLand_Click(); });
    connect(CmdKiesMunt, &QPushButton::clicked, this, [this] { CmdKiesMunt_Click(); });
    if (CmdKiesLandVanOorsprong)
        connect(CmdKiesLandVanOorsprong, &QPushButton::clicked, this, [this] {
            if (const auto k = pickLand())
                TxtLandVanOorsprong->setText(k->code);
        });
    // The signal's first argument is the new row; it is -1 when no cell is current, which showLine
    // ignores.
    connect(grdIntrastat, &QTableWidget::currentCellChanged, this, [this](int r) { showLine(r); });
    ui::onKey(grdIntrastat, [this](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Delete)
            return false;
        CmdVerwijderenIntrastat_Click();
        return true;
    });
    ui::onValidate(TxtLand, [this] { return checkCountry(TxtLand); });
    if (TxtLandVanOorsprong)
        ui::onValidate(TxtLandVanOorsprong, [this] { return checkCountry(TxtLandVanOorsprong); });
    ui::onKey(this, [this](int key, Qt::KeyboardModifiers mods) {
        if (mods != Qt::NoModifier || (key != Qt::Key_F6 && key != Qt::Key_Return && key != Qt::Key_Enter))
            return false;
        QWidget* f = focusWidget();
        if (f == TxtGoederencode)
            CmdKiesGoederencode_Click();
        else if (f == TxtLand)
            CmdKiesLand_Click();
        else if (f == TxtMunt)
            CmdKiesMunt_Click();
        else
            return false;
        return true;
    });
    // Position 2 stands for stored code 3, the default of IntrastatLijn::vervoerswijze. It is set
    // here because load leaves this list alone for a document without lines.
    CmbVervoerswijze->setCurrentIndex(2);
}

// Compares the code with the Intrastat codes in Landen after trimming and upper-casing it, so "be"
// is looked up as "BE". An empty field, or one the user has not edited, passes without a query; an
// unknown code gives a message and false. After a database error the result is true, since a
// failed read says nothing about the code.
bool IntrastatTab::checkCountry(QLineEdit* field)
{
    const QString code = field->text().trimmed().toUpper();
    if (code.isEmpty() || !field->isModified())
        return true;
    field->setText(code);
    try {
        db::Connection c(core::g.gstrConnection);
        if (c.query(QStringLiteral("SELECT LandenID FROM Landen WHERE IntraStatCode = ?"), {code}).eof()) {
            ui::msgBox(QStringLiteral("Niet gedefinieerd: geef INTRASTATcode, niet de landcode !"), ui::Buttons::OK,
                       ui::Icon::Critical, QStringLiteral("Intrastatcode"));
            return false;
        }
    } catch (const db::Error& e) {
        ui::showError(field->objectName() + QStringLiteral("_Validate"), e);
    }
    field->setModified(false);
    return true;
}

// Makes another document current and drops what was in memory without asking, so the caller has to
// settle unwritten lines beforehand. A pending document or number 0 has no stored lines and reads
// nothing.
void IntrastatTab::load(qint32 masterID, bool pending, db::Connection* c)
{
    masterID_ = masterID;
    pending_ = pending;
    // Emptied before the read, so that no line of the previous document can be written under the
    // new number.
    lines_.clear();
    unwritten_ = false;
    if (masterID != 0 && !pending) {
        try {
            // Declared outside the call so that a connection placed in it lives until
            // LoadIntrastat has returned.
            std::optional<db::Connection> own;
            lines_ = LoadIntrastat(journalwin::shownOrOwn(c, own), kind_, masterID);
        } catch (const db::Error& e) {
            ui::showError(QStringLiteral("RefreshIntrastat"), e);
        }
    }
    refreshGrid();
    if (lines_.isEmpty()) {
        // No line of another invoice stays in view; kind, transport, origin and VAT number
        // are what a new line repeats.
        for (QLineEdit* f : {TxtGoederencode, TxtLand, TxtNettomassa, TxtEenheden, TxtFactuurwaarde, TxtMunt, TxtBedrag_valuta,
                             TxtReferentienr, TxtGewest})
            f->clear();
        CmbLeveringsvoorwaarden->setCurrentIndex(0);
    } else {
        // The first line current, as "Verwijderen" and Delete act on it.
        grdIntrastat->setCurrentCell(0, 0);
        // If row 0 was already current, setCurrentCell emits no change signal and the fields would
        // still show the previous document.
        showLine(0);
    }
}

// Rebuilds every row from lines_ and keeps the current row by number, not by line: when row 1 of
// four is deleted, the former row 2 becomes row 1 and is current.
void IntrastatTab::refreshGrid()
{
    const int keep = grdIntrastat->currentRow();
    // Without the blocker the rebuild could reach showLine and overwrite what is in the fields.
    // Callers that want the line shown afterwards call showLine themselves.
    QSignalBlocker b(grdIntrastat);
    grdIntrastat->setRowCount(int(lines_.size()));
    for (int r = 0; r < lines_.size(); ++r) {
        const IntrastatLijn& l = lines_[r];
        grdIntrastat->setItem(r, 0, new QTableWidgetItem(l.goederencode));
        grdIntrastat->setItem(r, 1, new QTableWidgetItem(l.partnerland));
        grdIntrastat->setItem(r, 2, new QTableWidgetItem(num(l.nettomassa)));
        grdIntrastat->setItem(r, 3, new QTableWidgetItem(QString::number(l.factuurwaarde)));
    }
    if (keep >= 0 && keep < lines_.size())
        grdIntrastat->setCurrentCell(keep, 0);
}

// Does the reverse of the conversion for one line: stored codes count from 1 and list positions
// from 0, so code 3 selects position 2. A row outside lines_, such as -1, leaves the fields as
// they are.
void IntrastatTab::showLine(int row)
{
    if (row < 0 || row >= lines_.size())
        return;
    const IntrastatLijn& l = lines_[row];
    TxtGoederencode->setText(l.goederencode);
    CmbAardTransactie->setCurrentIndex(l.aardTransactie - 1);
    TxtLand->setText(l.partnerland);
    CmbVervoerswijze->setCurrentIndex(l.vervoerswijze - 1);
    TxtNettomassa->setText(num(l.nettomassa));
    TxtEenheden->setText(l.eenheden ? QString::number(*l.eenheden) : QString());
    TxtFactuurwaarde->setText(QString::number(l.factuurwaarde));
    TxtMunt->setText(l.valuta);
    TxtBedrag_valuta->setText(num(l.bedragValuta));
    TxtReferentienr->setText(l.referentienr);
    // Stored terms are matched on the first three characters of each entry; without a match the
    // blank first entry is chosen.
    int levering = 0;
    for (int i = 0; i < kLeveringsvoorwaarden.size(); ++i)
        if (kLeveringsvoorwaarden[i].left(3) == l.leveringsvoorwaarden)
            levering = i;
    CmbLeveringsvoorwaarden->setCurrentIndex(levering);
    TxtGewest->setText(l.gewest);
    if (TxtLandVanOorsprong) {
        TxtLandVanOorsprong->setText(l.landVanOorsprong);
        TxtBTWnr->setText(l.btwnr);
    }
    // Marks the stored code as not typed, which lets checkCountry pass it without a query.
    TxtLand->setModified(false);
}

void IntrastatTab::CmdNieuwIntrastat_Click()
{
    // The default line joins lines_ at once, because storing replaces an existing row and needs
    // one to replace.
    lines_.push_back(IntrastatLijn{});
    refreshGrid();
    grdIntrastat->setCurrentCell(int(lines_.size()) - 1, 0);
    CmbAardTransactie->setCurrentIndex(0);
    CmbVervoerswijze->setCurrentIndex(2);
    // Has to follow the row change: showLine has just put the default line's "0" in the invoice
    // value, and clearing afterwards leaves the field empty for typing.
    for (QLineEdit* f : {TxtGoederencode, TxtNettomassa, TxtEenheden, TxtFactuurwaarde, TxtBedrag_valuta})
        f->clear();
    TxtGewest->setText(QStringLiteral("1"));
    TxtMunt->setText(QStringLiteral("EUR"));
    unwritten_ = true;
    TxtGoederencode->setFocus();
}

// Only memory changes here. When the conversion yields no line, the old line in lines_ and the
// typed text both stay, so the user can correct the entry and try again.
bool IntrastatTab::CmdOpslaanIntrastat_Click()
{
    const int row = grdIntrastat->currentRow();
    if (row < 0 || row >= lines_.size())
        return false;
    // List positions are passed on unshifted; turning them into codes is left to ConvertIntrastat.
    IntrastatVelden v;
    v.goederencode = TxtGoederencode->text();
    v.aard = CmbAardTransactie->currentIndex();
    v.land = TxtLand->text();
    v.vervoer = CmbVervoerswijze->currentIndex();
    v.nettomassa = TxtNettomassa->text();
    v.eenheden = TxtEenheden->text();
    v.factuurwaarde = TxtFactuurwaarde->text();
    v.munt = TxtMunt->text();
    v.bedragValuta = TxtBedrag_valuta->text();
    v.referentienr = TxtReferentienr->text();
    v.levering = CmbLeveringsvoorwaarden->currentIndex();
    v.gewest = TxtGewest->text();
    if (TxtLandVanOorsprong) {
        v.landVanOorsprong = TxtLandVanOorsprong->text();
        v.btwnr = TxtBTWnr->text();
    }
    const IntrastatOmzetting o = ConvertIntrastat(v);
    // Messages are shown before the result is looked at, so one that comes with a converted line
    // is seen as well.
    for (const Melding& m : o.meldingen)
        ui::msgBox(m.text, ui::Buttons::OK, m.icon == Icon::Critical ? ui::Icon::Critical : ui::Icon::Information, m.title);
    if (!o.lijn)
        return false;
    lines_[row] = *o.lijn;
    unwritten_ = true;
    refreshGrid();
    // Shows the line as it was converted, so the user sees for instance the invoice value as the
    // whole number that will be written.
    showLine(row);
    return true;
}

// Takes the line out of memory; the database keeps it until the list is written.
void IntrastatTab::CmdVerwijderenIntrastat_Click()
{
    const int row = grdIntrastat->currentRow();
    if (row < 0 || row >= lines_.size())
        return;
    lines_.remove(row);
    unwritten_ = true;
    refreshGrid();
}

// Replaces the stored lines by lines_, so an empty list removes them all. Text still in the entry
// fields is not taken along: CmdOpslaanIntrastat_Click has to bring it into lines_ first.
bool IntrastatTab::CmdOpslaanIntrastatVerkoopboek_Click()
{
    // Without a saved invoice there is no master key to store the lines under.
    if (pending_ || masterID_ == 0) {
        ui::msgBox(QStringLiteral("Sla eerst de factuur op (via het tabblad 'Algemeen')"), ui::Buttons::OK,
                   ui::Icon::Information, kTitel);
        return false;
    }
    try {
        WriteIntrastat(core::g.gstrConnection, kind_, masterID_, lines_);
    } catch (const db::Error& e) {
        ui::showError(kind_.writeProcedure, e);
        return false;
    }
    // Reached only after a successful write; on an error the flag keeps its value and the lines
    // stay available for another attempt.
    unwritten_ = false;
    return true;
}

// Hands the typed text to the picker; when no code comes back the field keeps its text.
void IntrastatTab::CmdKiesGoederencode_Click()
{
    if (const auto k = pickGoederencode({TxtGoederencode->text()}))
        TxtGoederencode->setText(k->code);
}

void IntrastatTab::CmdKiesLand_Click()
{
    if (const auto k = pickLand()) {
        TxtLand->setText(k->code);
        // A picked code counts as not typed, so leaving the field does not look it up again.
        TxtLand->setModified(false);
    }
}

void IntrastatTab::CmdKiesMunt_Click()
{
    if (const auto k = pickMunt())
        TxtMunt->setText(k->code);
}

} // namespace sales
