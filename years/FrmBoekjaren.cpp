/*
 * Edits bookkeeping years through a grid, a set of fields and a detached recordset whose current
 * row is the year shown. Moving to another row files the typed text in mGetypt under the old
 * year's id and showCurrent() brings it back later, so several years can hold unsaved edits at
 * once. CmdOpslaan_Click writes only the year shown, while savePending() writes all of them for
 * the edit guard. mblnNieuw marks a year that has no row yet, even though mrsLijst may still stand
 * on another one. mblnLoading keeps the grid's selection handler quiet while code moves the
 * selection.
 */
#include "years/FrmBoekjaren.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/MonthEdit.h"
#include "platform/ui/RecordsetModel.h"
#include "years/Boekjaar.h"
#include "years/Boekjaren.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace years {

namespace {

// Brings a picked date back to the first of its month, so 31-12-2001 becomes 01-12-2001.
QDate maandVan(const QDateEdit* e)
{
    const QDate d = e->date();
    return QDate(d.year(), d.month(), 1);
}

const QString kTip = QStringLiteral(" Klik maand of jaar aan, en wijzig deze d.m.v. de muis ");

} // namespace

FrmBoekjaren::FrmBoekjaren(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Definitie boekjaren"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    MnuRefresh = menu->addAction(QStringLiteral("&Refresh"));

    TxtBoekjaar = new QLineEdit(this);
    TxtBoekjaar->setMaxLength(4);
    auto maakMaand = [this](const QDate& d) {
        auto* e = new ui::MonthEdit(core::g.gstrMaandFormaat, this);
        e->setDateRange(QDate(1980, 1, 1), QDate(2080, 12, 31));
        e->setDate(d);
        e->setToolTip(kTip);
        return e;
    };
    dtpStartBoekmaand = maakMaand(QDate(2001, 1, 1));
    dtpStartBoekmaand->setObjectName(QStringLiteral("dtpStartBoekmaand"));
    dtpEindBoekmaand = maakMaand(QDate(2001, 12, 1));
    dtpEindBoekmaand->setObjectName(QStringLiteral("dtpEindBoekmaand"));
    TxtStartnr_Verkoopfacturen = new QLineEdit(this);
    TxtStartnr_Verkoopfacturen->setMaxLength(8);
    TxtStartnr_Inkoopfacturen = new QLineEdit(this);
    TxtStartnr_Inkoopfacturen->setMaxLength(8);
    ChkAfgesloten = new QCheckBox(this);
    ChkAfgesloten->setEnabled(false);
    CmdNieuw = new QPushButton(QStringLiteral("&Nieuw"), this);
    CmdVerwijderen = new QPushButton(QStringLiteral("&Verwijderen"), this);
    CmdOpslaan = new QPushButton(QStringLiteral("O&pslaan"), this);
    DataGrid1 = new QTableView(this);
    model_ = new ui::RecordsetModel(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Boekjaar:"), TxtBoekjaar);
    form->addRow(QStringLiteral("Startmaand:"), dtpStartBoekmaand);
    form->addRow(QStringLiteral("Eindmaand:"), dtpEindBoekmaand);
    form->addRow(QStringLiteral("Startnr verkoopfacturen:"), TxtStartnr_Verkoopfacturen);
    form->addRow(QStringLiteral("Startnr inkoopfacturen:"), TxtStartnr_Inkoopfacturen);
    form->addRow(QStringLiteral("Afgesloten:"), ChkAfgesloten);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(CmdNieuw);
    knoppen->addWidget(CmdVerwijderen);
    knoppen->addWidget(CmdOpslaan);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(form);
    lay->addLayout(knoppen);
    lay->addWidget(DataGrid1);

    connect(MnuAfsluiten, &QAction::triggered, this, [this] { unload(); });
    connect(MnuRefresh, &QAction::triggered, this, [this] { RefreshList(); });
    connect(CmdNieuw, &QPushButton::clicked, this, [this] { CmdNieuw_Click(); });
    connect(CmdOpslaan, &QPushButton::clicked, this, [this] { CmdOpslaan_Click(); });
    connect(CmdVerwijderen, &QPushButton::clicked, this, [this] { CmdVerwijderen_Click(); });
    // textEdited fires for typing but not for setText(), so showing another year does not count as
    // a change of the year number.
    connect(TxtBoekjaar, &QLineEdit::textEdited, this, [this] { mblnBoekjaarChanged = true; });
    connect(TxtBoekjaar, &QLineEdit::editingFinished, this, [this] { TxtBoekjaar_LostFocus(); });
    resize(480, 480);                         // the grid's three columns in full

    guard_.owner = this;
    // The guard gets its two answers from this form: whether something is unsaved, and how to
    // write it. Form_Activate and Form_Unload consult it.
    guard_.pending = [this] { return hasPendingEdits(); };
    guard_.save = [this] { return savePending(); };
}

bool FrmBoekjaren::opRij() const
{
    return mrsLijst.isOpen() && !mrsLijst.eof() && !mrsLijst.bof();
}

FrmBoekjaren::Getypt FrmBoekjaren::getypt() const
{
    return {TxtBoekjaar->text(), TxtStartnr_Verkoopfacturen->text(), TxtStartnr_Inkoopfacturen->text()};
}

// Needs a current row, so callers test opRij() first. The comparison is on text: "2004 " with a
// trailing space differs from "2004" and counts as an edit.
bool FrmBoekjaren::zoalsGeladen(const Getypt& t) const
{
    return t.boekjaar == mrsLijst.value(QStringLiteral("Boekjaar")).toString()
        && t.verkoop == mrsLijst.value(QStringLiteral("Startnr_Verkoopfacturen")).toString()
        && t.inkoop == mrsLijst.value(QStringLiteral("Startnr_Inkoopfacturen")).toString();
}

bool FrmBoekjaren::hasPendingEdits() const
{
    // A new year counts as pending from the moment it is started, even with blank fields. Edits
    // left on other rows count through mGetypt, the row shown through its fields, which
    // storeCurrent() may not have filed yet.
    if (mblnNieuw || !mGetypt.isEmpty())
        return true;
    return opRij() && !zoalsGeladen(getypt());
}

void FrmBoekjaren::Form_Activate()
{
    // Coming back to the window never throws away what was typed.
    if (!mrsLijst.isOpen() || guard_.mayReload())
        RefreshList();
}

void FrmBoekjaren::RefreshList()
{
    // While the list is replaced the fields still hold the old row's text; a selection change
    // handled now would file that text under the id of a new row.
    mblnLoading = true;
    try {
        db::Connection c = core::OpenDossier();
        // Newest year first, with the id settling the order of equal years; CmdVerwijderen_Click
        // relies on it to find the neighbour of a deleted year.
        mrsLijst = c.query(QStringLiteral("SELECT BoekjarenID, Boekjaar, Afgesloten, Startnr_Verkoopfacturen, "
                                          "Startnr_Inkoopfacturen, Actueelnr_Verkoopfacturen, "
                                          "Actueelnr_Inkoopfacturen FROM Boekjaren ORDER BY Boekjaar DESC, BoekjarenID DESC"));
        // The rows are used long after c is closed, so the recordset is detached first.
        mrsLijst.disconnect();
        c.close();
        // The start-number columns as wide as their headings.
        const QFontMetrics kop = DataGrid1->horizontalHeader()->fontMetrics();
        const auto breed = [&kop](const char* veld) { return kop.horizontalAdvance(QLatin1String(veld)) + 30; };
        model_->setRecordset(mrsLijst, {{QStringLiteral("Boekjaar"), QStringLiteral("Boekjaar"), 67},
                                        {QStringLiteral("Startnr_Verkoopfacturen"), {}, breed("Startnr_Verkoopfacturen")},
                                        {QStringLiteral("Startnr_Inkoopfacturen"), {}, breed("Startnr_Inkoopfacturen")}});
        if (DataGrid1->model() != model_) {
            ui::setupGrid(DataGrid1, model_, [this](db::Bookmark b) {
                // A new year keeps what was typed.
                if (mblnLoading || mblnNieuw || !mrsLijst.hasBookmark(b))
                    return;
                // Must come before setBookmark(): storeCurrent() takes the id from the current
                // row, and after the move the text would land on the wrong year.
                storeCurrent();
                mrsLijst.setBookmark(b);
                showCurrent();
            });
        }
        mblnNieuw = false;
        // Cleared before showCurrent(), which would otherwise prefer the old typed text to the
        // values just read.
        mGetypt.clear();
        ui::selectFirstRow(DataGrid1, mrsLijst);
        showCurrent();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("RefreshList"), e);
    }
    mblnLoading = false;
    // An empty table leaves nothing to show, so the form goes straight to entering a first year.
    if (mrsLijst.isOpen() && mrsLijst.recordCount() == 0)
        CmdNieuw_Click();
}

void FrmBoekjaren::showCurrent()
{
    mblnLoading = true;
    if (!opRij()) {
        TxtBoekjaar->clear();
        TxtStartnr_Verkoopfacturen->clear();
        TxtStartnr_Inkoopfacturen->clear();
        ChkAfgesloten->setChecked(false);
    } else {
        const qint32 id = qint32(mrsLijst.value(QStringLiteral("BoekjarenID")).toLong());
        // Typed text filed for this year wins over the stored values; the latter are only the
        // default when mGetypt has no entry.
        const Getypt t = mGetypt.value(id, {mrsLijst.value(QStringLiteral("Boekjaar")).toString(),
                                            mrsLijst.value(QStringLiteral("Startnr_Verkoopfacturen")).toString(),
                                            mrsLijst.value(QStringLiteral("Startnr_Inkoopfacturen")).toString()});
        TxtBoekjaar->setText(t.boekjaar);
        TxtStartnr_Verkoopfacturen->setText(t.verkoop);
        TxtStartnr_Inkoopfacturen->setText(t.inkoop);
        ChkAfgesloten->setChecked(mrsLijst.value(QStringLiteral("Afgesloten")).toBool());
    }
    mblnLoading = false;
    RefreshBoekmaanden();
}

void FrmBoekjaren::storeCurrent()
{
    // What was typed stays with its year, as typed ("1.000" is no number the list could
    // hold), until it is saved or the list is read again.
    if (mblnNieuw || !opRij())
        return;
    const qint32 id = qint32(mrsLijst.value(QStringLiteral("BoekjarenID")).toLong());
    const Getypt t = getypt();
    // Text typed back to its stored value is no longer an edit, so the entry goes: 2004 changed to
    // 2005 and back to 2004 leaves nothing pending.
    if (zoalsGeladen(t))
        mGetypt.remove(id);
    else
        mGetypt.insert(id, t);
}

// Fills the two month fields from the booking months of the current row. A new year is skipped,
// since mrsLijst may still stand on the previously shown year and its months would replace the
// chosen ones.
void FrmBoekjaren::RefreshBoekmaanden()
{
    if (mblnNieuw || !mrsLijst.isOpen() || mrsLijst.eof() || mrsLijst.bof())
        return;
    try {
        db::Connection c = core::OpenDossier();
        QDate start, eind;
        PeriodeVanBoekjaar(c, qint32(mrsLijst.value(QStringLiteral("BoekjarenID")).toLong()), start, eind);
        if (start.isValid())
            dtpStartBoekmaand->setDate(start);
        if (eind.isValid())
            dtpEindBoekmaand->setDate(eind);
    } catch (...) {
    }
}

void FrmBoekjaren::CmdNieuw_Click()
{
    if (!mblnNieuw) {
        storeCurrent();                       // edits of the row shown stay with it
        // Set only after storeCurrent(), which returns at once for a new year and would lose the
        // edits.
        mblnNieuw = true;
        mblnLoading = true;
        TxtBoekjaar->clear();
        TxtStartnr_Verkoopfacturen->clear();
        TxtStartnr_Inkoopfacturen->clear();
        ChkAfgesloten->setChecked(false);
        mblnLoading = false;
    }
    TxtBoekjaar->setFocus();
}

// Moves both month fields to the typed year and keeps their months: with 01-2004 and 12-2004
// shown, typing 2005 gives 01-2005 and 12-2005. Text that is no number, or a year outside 1980 to
// 2080, the range of the month fields, changes nothing.
void FrmBoekjaren::TxtBoekjaar_LostFocus()
{
    if (!mblnBoekjaarChanged)
        return;
    // Reset before the checks, so that leaving the field again without typing does not overwrite a
    // year picked by hand in the month fields.
    mblnBoekjaarChanged = false;
    bool ok = false;
    const int jaar = TxtBoekjaar->text().trimmed().toInt(&ok);
    if (!ok || jaar < 1980 || jaar > 2080)
        return;
    dtpStartBoekmaand->setDate(QDate(jaar, dtpStartBoekmaand->date().month(), 1));
    dtpEindBoekmaand->setDate(QDate(jaar, dtpEindBoekmaand->date().month(), 1));
}

BoekjaarInvoer FrmBoekjaren::invoerVanVelden() const
{
    BoekjaarInvoer j;
    // 0 stands for a year still to be created; CmdOpslaan_Click tests for it.
    j.BoekjarenID = (mblnNieuw || !mrsLijst.isOpen() || mrsLijst.eof() || mrsLijst.bof())
        ? 0
        : qint32(mrsLijst.value(QStringLiteral("BoekjarenID")).toLong());
    j.Boekjaar = TxtBoekjaar->text();
    j.StartBoekmaand = maandVan(dtpStartBoekmaand);
    j.EindBoekmaand = maandVan(dtpEindBoekmaand);
    j.Startnr_Verkoopfacturen = TxtStartnr_Verkoopfacturen->text();
    j.Startnr_Inkoopfacturen = TxtStartnr_Inkoopfacturen->text();
    return j;
}

bool FrmBoekjaren::CmdOpslaan_Click()
{
    const BoekjaarInvoer j = invoerVanVelden();
    const bool nieuw = j.BoekjarenID == 0;
    try {
        db::Connection c = core::OpenDossier();
        const QStringList fouten = ControleerBoekjaar(c, j);
        for (const QString& f : fouten)
            ui::msgBox(f, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
        if (!fouten.isEmpty())
            return false;
        OpslaanBoekjaar(c, j);
    } catch (const db::Refused& e) {
        ui::msgBox(e.description(), ui::Buttons::OK, ui::Icon::Information, e.title());
        return false;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    if (nieuw)
        ui::msgBox(QStringLiteral("Markeer zeker nu ook de beginvoorraad via menu Artikels"), ui::Buttons::OK,
                   ui::Icon::Information, QStringLiteral("Nieuw boekjaar"));
    // Edits left on other years stay pending after the reload.
    QMap<qint32, Getypt> andere = mGetypt;
    andere.remove(j.BoekjarenID);
    SetHuidigBoekjaar(0);
    RefreshList();
    mGetypt = andere;
    // RefreshList() has emptied mGetypt and filled the fields from the database. The fields must
    // show the restored edits before selectBoekjaar() runs, because its storeCurrent() compares
    // them with the row and would drop the entry of an edited first year.
    showCurrent();
    selectBoekjaar(db::Value(j.Boekjaar.trimmed()).toInt());
    DataGrid1->setFocus();
    return true;
}

bool FrmBoekjaren::savePending()
{
    const BoekjaarInvoer shown = invoerVanVelden();
    storeCurrent();
    bool nieuw = false;
    try {
        db::Connection c = core::OpenDossier();
        QVector<BoekjaarInvoer> jaren;
        // A new year never enters mGetypt, as storeCurrent() skips it, so it is added from the
        // fields.
        if (mblnNieuw) {
            jaren << shown;
            nieuw = true;
        }
        for (auto it = mGetypt.cbegin(); it != mGetypt.cend(); ++it) {
            BoekjaarInvoer j;
            j.BoekjarenID = it.key();
            j.Boekjaar = it->boekjaar;
            j.Startnr_Verkoopfacturen = it->verkoop;
            j.Startnr_Inkoopfacturen = it->inkoop;
            // The months of the year shown are in the month fields; another year keeps its own.
            if (j.BoekjarenID == shown.BoekjarenID) {
                j.StartBoekmaand = shown.StartBoekmaand;
                j.EindBoekmaand = shown.EindBoekmaand;
            } else {
                PeriodeVanBoekjaar(c, j.BoekjarenID, j.StartBoekmaand, j.EindBoekmaand);
            }
            jaren << j;
        }
        // All years are checked before the first is written, and one complaint about one year
        // stops the whole batch.
        bool goed = true;
        for (const BoekjaarInvoer& j : jaren)
            for (const QString& f : ControleerBoekjaar(c, j)) {
                ui::msgBox(f, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Opslaan"));
                goed = false;
            }
        if (!goed)
            return false;
        db::Transaction t(c);
        for (const BoekjaarInvoer& j : jaren)
            OpslaanBoekjaar(c, j);
        t.commit();
    } catch (const db::Refused& e) {
        ui::msgBox(e.description(), ui::Buttons::OK, ui::Icon::Information, e.title());
        return false;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdOpslaan_Click"), e);
        return false;
    }
    if (nieuw)
        ui::msgBox(QStringLiteral("Markeer zeker nu ook de beginvoorraad via menu Artikels"), ui::Buttons::OK,
                   ui::Icon::Information, QStringLiteral("Nieuw boekjaar"));
    SetHuidigBoekjaar(0);
    return true;
}

// Returns false, with selection and typed text untouched, when no row has this year.
bool FrmBoekjaren::selectBoekjaar(int boekjaar)
{
    const int r = model_->rowOfId(QStringLiteral("Boekjaar"), boekjaar);
    if (r < 0)
        return false;
    // Order counts: the text is filed while mrsLijst still stands on the old row, and mblnNieuw is
    // cleared after it, so text of an unsaved new year is not filed under that row.
    storeCurrent();
    mblnNieuw = false;
    mblnLoading = true;
    ui::selectGridRow(DataGrid1, model_, mrsLijst, r);
    mblnLoading = false;
    showCurrent();
    return true;
}

void FrmBoekjaren::CmdVerwijderen_Click()
{
    if (mblnNieuw || !mrsLijst.isOpen() || mrsLijst.eof() || mrsLijst.bof())
        return;
    const qint32 id = qint32(mrsLijst.value(QStringLiteral("BoekjarenID")).toLong());
    // The question names the year and the months that go with it.
    qint64 maanden = 0;
    try {
        db::Connection c = core::OpenDossier();
        maanden = AantalBoekmaanden(c, id);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
        return;
    }
    // For a year 2004 this reads "Boekjaar 2004 wordt verwijderd, met zijn 12 boekmaanden."; with
    // 1 month the ending "en" falls away.
    const QString wat = QStringLiteral("Boekjaar %1 wordt verwijderd, met zijn %2 boekmaand%3.\r\n")
                            .arg(mrsLijst.value(QStringLiteral("Boekjaar")).toString())
                            .arg(maanden)
                            .arg(maanden == 1 ? QString() : QStringLiteral("en"));
    if (ui::msgBox(wat + QStringLiteral("Doorgaan (Uitvoeren)"), ui::Buttons::YesNo, ui::Icon::Question,
                   QStringLiteral("Verwijderen"), ui::DefaultButton::Second)
        != ui::Answer::Yes)
        return;
    int volgende = 0;
    {
        // A clone looks ahead so that mrsLijst itself stays on the year being deleted. The list is
        // descending, so the next row is the year before: with 2005, 2004, 2003 and 2004 deleted,
        // volgende is 2003.
        db::Recordset probe = mrsLijst.clone();
        probe.setBookmark(mrsLijst.bookmark());
        probe.moveNext();
        if (!probe.eof())
            volgende = probe.value(QStringLiteral("Boekjaar")).toInt();
    }
    try {
        db::Connection c = core::OpenDossier();
        VerwijderBoekjaar(c, id);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("CmdVerwijderen_Click"), e);
        return;
    }
    RefreshList();
    DataGrid1->setFocus();
    // 0 means the deleted year was the last row; the new last row is then taken, so deleting 2003
    // from 2005, 2004, 2003 selects 2004. An empty list leaves the new-year entry that
    // RefreshList() started.
    if (volgende == 0 || !selectBoekjaar(volgende)) {
        if (model_->rowCount() > 0) {
            const int last = model_->rowCount() - 1;
            mblnLoading = true;
            ui::selectGridRow(DataGrid1, model_, mrsLijst, last);
            mblnLoading = false;
            showCurrent();
        }
    }
}

bool FrmBoekjaren::Form_Unload()
{
    // Yes writes every year with edits, or the window stays open with what was typed.
    if (!guard_.mayClose())
        return false;
    // A closed list makes the next Form_Activate reload without asking the guard.
    mrsLijst.close();
    mblnNieuw = false;
    return true;
}

} // namespace years
