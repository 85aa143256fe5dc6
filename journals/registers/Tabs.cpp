/*
 * Builds the side pages of the purchase journal window and registers them as tab descriptions
 * whose callbacks the window uses. The two list pages each keep their lines in a vector that a
 * grid edits through a table adapter, with a LoadState beside it telling which document the vector
 * belongs to and whether it changed. When the window shows a document, the quantities tab's
 * callback reloads both lists, on one connection if it can get one. Typed text goes through the
 * columns' commit functions, which write the vector and set the edited flag. For a save, the steps
 * receive accessors to both vectors and a check that reports a list loaded for another document.
 * The Intrastat page wraps the sales journal's editor, which is loaded and saved apart from the
 * lists.
 */
#include "journals/registers/Tabs.h"

#include "articles/ArtikelData.h"
#include "articles/ArtikelLijst.h"
#include "articles/FrmArtikels.h"
#include "core/Amount.h"
#include "core/Globals.h"
#include "core/posting/Session.h"
#include "journals/purchase/Extensions.h"
#include "journals/purchase/FrmInkoopboek.h"
#include "journals/registers/FrmAantallenCodes.h"
#include "journals/registers/Steps.h"
#include "journals/sales/IntrastatTab.h"
#include "journals/window/JournalWindow.h"
#include "journals/window/LineGrid.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Form.h"
#include "platform/ui/Format.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace registers {

namespace {

// Null shows as an empty cell, so a number that was not entered stays distinct from an entered 0.
QString numberText(const db::Value& v)
{
    return v.isNullOrEmpty() ? QString() : ui::formatNumberPlain(v.toDouble());
}

// A typed number: empty is none; anything else must read as a number.
std::optional<db::Value> readNumber(const QString& text, const QString& title)
{
    // A blank text gives a filled optional that holds a database null. Callers must therefore test
    // the optional itself: an empty one means refused text, a null value means the field is
    // cleared.
    if (text.trimmed().isEmpty())
        return db::Value::null();
    if (const auto n = core::ReadAmount(text))
        return db::Value(*n);
    // The message is given here, so a commit function only has to return false after it.
    ui::msgBox(QStringLiteral("Niet numeriek"), ui::Buttons::OK, ui::Icon::Critical, title);
    return std::nullopt;
}

// The page's own layout holds nothing but the group box; callers add their widgets to the returned
// layout, which lies inside the box. The object name goes to the box, not to the page.
QVBoxLayout* framed(QWidget* page, const QString& objectName, const QString& caption)
{
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QGroupBox(caption, page);
    frame->setObjectName(objectName);
    outer->addWidget(frame);
    return new QVBoxLayout(frame);
}

// The window is looked up at each call, so the page may be moved into it after construction. In
// any other window the cast gives nullptr and nothing is shown.
void statusText(QWidget* page, const QString& text)
{
    if (auto* w = qobject_cast<purchase::FrmInkoopboek*>(page->window()))
        if (w->StatusBar1)
            w->StatusBar1->showMessage(text);
}

// Shows "Delete = regel verwijderen" while the grid has the focus.
class StatusOnFocus : public QObject {
public:
    // The grid becomes the parent, so Qt deletes the filter together with it and the pages need
    // not keep a pointer. Only events sent to the grid itself arrive here, not those of its child
    // widgets.
    StatusOnFocus(QWidget* grid, QWidget* page) : QObject(grid), page_(page) { grid->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            statusText(page_, QStringLiteral("Delete = regel verwijderen"));
        else if (e->type() == QEvent::FocusOut)
            statusText(page_, QString());
        // False passes the event on; true would keep the grid from handling its own focus change.
        return false;
    }

private:
    // Not owned; serves to find the window when the focus changes.
    QWidget* page_;
};

using Commit = std::function<bool(int, const QString&, bool)>;

// A column without a commit function is read only, which is how Totaal on the history page is
// declared. The pick function and right alignment are optional extras.
journalwin::LineColumn column(const char* field, int width, Commit commit = {}, Commit pick = {}, bool right = false)
{
    journalwin::LineColumn c;
    c.field = QString::fromLatin1(field);
    c.width = width;
    c.commit = std::move(commit);
    c.pick = std::move(pick);
    // Tests c.commit and not the parameter, which has been moved from by now.
    c.editable = bool(c.commit);
    if (right)
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

} // namespace

// ---------------------------------------------------------------- quantities

AantallenPage::AantallenPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AantallenPage"));
    QVBoxLayout* v = framed(this, QStringLiteral("FrmAantallen"), QStringLiteral("A a n t a l l e n "));
    CmdKiesAantallenCodes = new QPushButton(QStringLiteral("Kies code (F6)"), this);
    CmdKiesAantallenCodes->setObjectName(QStringLiteral("CmdKiesAantallenCodes"));
    auto* row = new QHBoxLayout;
    row->addWidget(CmdKiesAantallenCodes);
    row->addStretch(1);
    v->addLayout(row);
    grdAantallen = new journalwin::LineGrid(this);
    grdAantallen->setObjectName(QStringLiteral("grdAantallen"));
    v->addWidget(grdAantallen, 1);

    // The adapter holds a pointer to RsAantallen, so the vector may be refilled but must remain
    // this same member. The last function recognises a line in which nothing was filled in, by
    // comparing it with a default one.
    table_ = std::make_unique<journalwin::VectorLines<AantalLijn>>(
        &RsAantallen,
        QMap<QString, journalwin::VectorLines<AantalLijn>::Text>{
            {QStringLiteral("Aantal"), [](const AantalLijn& l) { return numberText(l.aantal); }},
            {QStringLiteral("Gewicht"), [](const AantalLijn& l) { return numberText(l.gewicht); }},
            {QStringLiteral("Code"), [](const AantalLijn& l) { return l.code; }}},
        [](const AantalLijn& l) { return l == AantalLijn{}; });
    // Makes the commit function for one number field. The pointer to member lets Aantal and
    // Gewicht share the code, while the title tells the user which one was refused.
    auto number = [this](db::Value AantalLijn::*field, const QString& title) {
        return [this, field, title](int line, const QString& text, bool) {
            const auto n = readNumber(text, title);
            if (!n)
                return false;
            // Written only after the text was accepted, so refused text leaves the old value in
            // place. The line is indexed directly and must already exist in the vector.
            RsAantallen[line].*field = *n;
            state.edited = true;
            return true;
        };
    };
    grdAantallen->setLines(table_.get(),
                           {column("Aantal", 100, number(&AantalLijn::aantal, QStringLiteral("Aantal")), {}, true),
                            column("Gewicht", 100, number(&AantalLijn::gewicht, QStringLiteral("Gewicht")), {}, true),
                            column("Code", 120, [this](int line, const QString& text, bool) { return commitCode(line, text); },
                                   [this](int line, const QString&, bool) {
                                       // KiesAantallenCodes works on the grid's current line, so
                                       // the grid is first moved to the line the pick was asked
                                       // for.
                                       if (line != grdAantallen->currentLine())
                                           grdAantallen->setCurrentCell(line, QStringLiteral("Code"));
                                       return KiesAantallenCodes();
                                   })});
    connect(grdAantallen, &journalwin::LineGrid::linesChanged, this, [this] { state.edited = true; });
    connect(CmdKiesAantallenCodes, &QPushButton::clicked, this, [this] {
        // Without a current line KiesAantallenCodes would give up at once, so the button starts at
        // the first line. It then sends F6 to the grid, so that mouse and keyboard follow the same
        // route.
        if (grdAantallen->currentLine() < 0)
            grdAantallen->setCurrentCell(0, QStringLiteral("Code"));
        grdAantallen->setFocus();
        grdAantallen->pressKey(Qt::Key_F6);
    });
    new StatusOnFocus(grdAantallen, this);
}

// Defined here because the header only forward-declares VectorLines, and the unique_ptr needs the
// complete type to delete it.
AantallenPage::~AantallenPage() = default;

// Lines and state are reset before anything can fail, so a failed load leaves an empty list with
// loadedFor at -1, which the save check compares with the shown document. Id 0 stands for no
// stored document: nothing is read, yet loadedFor becomes 0 and the empty list counts as loaded.
void AantallenPage::RefreshAantallen(qint32 id, db::Connection* shared)
{
    RsAantallen.clear();
    state = LoadState{};
    try {
        if (id != 0) {
            // Declared outside the call so that a connection opened for this load lives until the
            // lines are read.
            std::optional<db::Connection> own;
            db::Connection& c = journalwin::shownOrOwn(shared, own);
            RsAantallen = LoadAantallen(c, id);
        }
        state.loadedFor = id;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("RefreshAantallen"), e);
    }
    // Stands after the try block, so that the grid also drops the previous document's lines when
    // the load failed.
    grdAantallen->reload();
}

// Looks the typed code up and stores its id together with the code as the lookup returns it, not
// as it was typed. An unknown code or a database error gives a message and leaves the line
// unchanged.
bool AantallenPage::commitCode(int line, const QString& text)
{
    AantalLijn& l = RsAantallen[line];
    if (text.trimmed().isEmpty()) {
        // Id and code describe the same choice and are cleared together; the quantity and weight
        // stay.
        l.aantallenCodesID = db::Value::null();
        l.code.clear();
        state.edited = true;
        return true;
    }
    try {
        db::Connection c(core::g.gstrConnection);
        const std::optional<GevondenCode> k = LookUpAantallenCode(c, text.trimmed());
        if (!k) {
            ui::notDefined(QStringLiteral("Code"));
            return false;
        }
        l.aantallenCodesID = db::Value(k->aantallenCodesID);
        l.code = k->code;
        state.edited = true;
        return true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Code"), e);
        return false;
    }
}

// Returns true only when a code was chosen; a cancelled dialog changes nothing.
bool AantallenPage::KiesAantallenCodes()
{
    int line = grdAantallen->currentLine();
    if (line < 0)
        return false;
    const std::optional<AantallenCodeKeuze> k = KiesAantallenCode();
    if (!k)
        return false;
    // The current line can be the one below the last stored line. With 3 stored lines and the
    // cursor on index 3, a line is appended and the choice goes to index 3.
    if (line >= RsAantallen.size()) {
        RsAantallen.append(AantalLijn{});
        line = int(RsAantallen.size()) - 1;
    }
    RsAantallen[line].aantallenCodesID = db::Value(k->aantallenCodesID);
    RsAantallen[line].code = k->code;
    state.edited = true;
    // The vector was changed outside a cell commit, so the grid has to read it again.
    grdAantallen->reload();
    return true;
}

// ---------------------------------------------------------------- history

HistoriekPage::HistoriekPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HistoriekPage"));
    QVBoxLayout* v = framed(this, QStringLiteral("FrmHistoriek"), QStringLiteral("H i s t o r i e k "));
    CmdKiesArtikel = new QPushButton(QStringLiteral("Kies artikel (F6)"), this);
    CmdKiesArtikel->setObjectName(QStringLiteral("CmdKiesArtikel"));
    auto* row = new QHBoxLayout;
    row->addWidget(CmdKiesArtikel);
    row->addStretch(1);
    v->addLayout(row);
    grdHistoriek = new journalwin::LineGrid(this);
    grdHistoriek->setObjectName(QStringLiteral("grdHistoriek"));
    v->addWidget(grdHistoriek, 1);

    using T = journalwin::VectorLines<HistoriekLijn>::Text;
    table_ = std::make_unique<journalwin::VectorLines<HistoriekLijn>>(
        &lines,
        QMap<QString, T>{{QStringLiteral("Artikelcode"), [](const HistoriekLijn& l) { return l.artikelcode; }},
                         {QStringLiteral("Omschrijving"),
                          [](const HistoriekLijn& l) { return l.omschrijving.isNullOrEmpty() ? QString() : l.omschrijving.toString(); }},
                         {QStringLiteral("Aantal"), [](const HistoriekLijn& l) { return numberText(l.aantal); }},
                         {QStringLiteral("Bedrag"), [](const HistoriekLijn& l) { return l.bedrag.isNullOrEmpty() ? QString() : core::AmountText(l.bedrag.toDouble()); }},
                         {QStringLiteral("Korting"), [](const HistoriekLijn& l) { return numberText(l.korting); }},
                         {QStringLiteral("Totaal"), [](const HistoriekLijn& l) {
                              return l.totaal.isNullOrEmpty() ? QString() : core::AmountText(l.totaal.toDouble());
                          }}},
        [](const HistoriekLijn& l) { return l == HistoriekLijn{}; });
    // Works like the number commits of the quantities page, but also brings the line total up to
    // date.
    auto number = [this](db::Value HistoriekLijn::*field, const QString& title) {
        return [this, field, title](int line, const QString& text, bool) {
            const auto n = readNumber(text, title);
            if (!n)
                return false;
            HistoriekLijn& l = lines[line];
            l.*field = *n;
            // Computed after the new value is stored, from all three inputs. Totaal cannot be
            // typed, so without this the line would keep showing the total of the old values.
            l.totaal = RegelTotaal(l.aantal, l.bedrag, l.korting, core::g.gintDecimalen);
            state.edited = true;
            return true;
        };
    };
    journalwin::LineColumn code = column(
        "Artikelcode", 93,
        [this](int line, const QString& text, bool) {
            // An emptied code detaches the line from its article but keeps the description,
            // numbers and total.
            if (text.trimmed().isEmpty()) {
                lines[line].artikelsID = db::Value::null();
                lines[line].artikelcode.clear();
                state.edited = true;
                return true;
            }
            return KiesArtikel(line, text.trimmed());
        },
        [this](int line, const QString& text, bool) { return KiesArtikel_from_Form(line, Pick::Code, text); });
    // Names Aantal as the column after the code, past the description that a chosen article fills
    // in.
    code.next = QStringLiteral("Aantal");
    grdHistoriek->setLines(
        table_.get(),
        {code,
         column("Omschrijving", 227,
                [this](int line, const QString& text, bool) {
                    // Empty text is stored as null and longer text is cut at kOmschrijvingLengte.
                    // The text is not trimmed, so a single space counts as a description.
                    lines[line].omschrijving = text.isEmpty() ? db::Value::null() : db::Value(text.left(kOmschrijvingLengte));
                    state.edited = true;
                    return true;
                },
                [this](int line, const QString& text, bool) { return KiesArtikel_from_Form(line, Pick::Description, text); }),
         column("Aantal", 67, number(&HistoriekLijn::aantal, QStringLiteral("Aantal")), {}, true),
         column("Bedrag", 73, number(&HistoriekLijn::bedrag, QStringLiteral("Bedrag")), {}, true),
         column("Korting", 40, number(&HistoriekLijn::korting, QStringLiteral("Korting")), {}, true),
         column("Totaal", 73, {}, {}, true)});
    connect(grdHistoriek, &journalwin::LineGrid::linesChanged, this, [this] { state.edited = true; });
    connect(CmdKiesArtikel, &QPushButton::clicked, this, [this] {
        // Same route as the code button of the quantities page: make sure there is a line, then
        // let F6 do the work.
        if (grdHistoriek->currentLine() < 0)
            grdHistoriek->setCurrentCell(0, QStringLiteral("Artikelcode"));
        grdHistoriek->setFocus();
        grdHistoriek->pressKey(Qt::Key_F6);
    });
    new StatusOnFocus(grdHistoriek, this);
}

HistoriekPage::~HistoriekPage() = default;

void HistoriekPage::RefreshHistoriek(qint32 id, db::Connection* shared)
{
    lines.clear();
    state = LoadState{};
    try {
        if (id != 0) {
            std::optional<db::Connection> own;
            db::Connection& c = journalwin::shownOrOwn(shared, own);
            lines = LoadHistoriek(c, id);
        }
        // An error in the load skips this line, so loadedFor equals the asked document only when
        // its lines are really there.
        state.loadedFor = id;
    } catch (const db::Error&) {
        // A list that did not load refuses the document's save; no message here.
    }
    grdHistoriek->reload();
}

// Writes a chosen article into a line, for both the typed code and the dialog. An index past the
// end appends one line. Price and description replace what stood there, while the discount is
// kept. The grid is not reloaded here.
void HistoriekPage::fill(int line, qint32 id, const QString& code, const QString& omschrijving, const db::Value& prijs)
{
    const bool adding = line >= lines.size();
    if (adding) {
        lines.append(HistoriekLijn{});
        line = int(lines.size()) - 1;
    }
    HistoriekLijn& l = lines[line];
    // Must be determined before the fields below are written, since afterwards no line would look
    // new. A new line gets quantity 1; a line that already had quantity 5 keeps 5 when its article
    // is replaced.
    const bool nieuw = l.artikelsID.isNullOrEmpty() && l.artikelcode.isEmpty() && l.omschrijving.isNullOrEmpty() && l.aantal.isNullOrEmpty();
    l.artikelsID = db::Value(id);
    l.artikelcode = code;
    l.omschrijving = db::Value(omschrijving);
    l.bedrag = prijs;
    if (nieuw)
        l.aantal = db::Value(1.0);
    // Last of the values, as it needs the new price and, on a new line, the quantity just set.
    l.totaal = RegelTotaal(l.aantal, l.bedrag, l.korting, core::g.gintDecimalen);
    state.edited = true;
}

// A code that is found fills the line without a dialog. Otherwise the same text becomes the start
// text of the pick dialog, and the result is whatever that dialog gives.
bool HistoriekPage::KiesArtikel(int line, const QString& code)
{
    try {
        db::Connection c(core::g.gstrConnection);
        const std::optional<GevondenArtikel> a = FindArtikel(c, code);
        if (!a)
            return KiesArtikel_from_Form(line, Pick::Code, code);
        fill(line, a->artikelsID, a->artikelcode, a->omschrijving, a->aankoopprijs);
        return true;
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("KiesArtikel"), e);
        return false;
    }
}

// Turns the way of searching into a request for the article dialog. The line is touched only when
// an article with a nonzero id comes back.
bool HistoriekPage::KiesArtikel_from_Form(int line, Pick how, const QString& text)
{
    articles::ArtikelPick r;
    r.talenID = 1;
    switch (how) {
    case Pick::Code: r.sortering = 1; r.partOfArtikelcode = text; break;
    case Pick::Group: r.sortering = 1; r.partOfArtikelGroep = text; break;
    case Pick::Description: r.sortering = 2; r.partOfOmschrijving = text; break;
    case Pick::DescriptionContains:
        r.sortering = 2;
        // Text from which no filter can be made leaves the list unfiltered instead of stopping the
        // pick.
        if (const auto f = articles::ArtikelFilter::fromText(articles::ArtikelFilter::Kind::OmschrijvingContains, text))
            r.filters.push_back(*f);
        break;
    }
    const std::optional<articles::ArtikelKeuze> k = articles::pickArtikel(r);
    if (!k || k->artikelsID == 0)
        return false;
    fill(line, k->artikelsID, k->artikelcode, k->omschrijving, db::Value(k->aankoopprijs));
    grdHistoriek->reload();
    return true;
}

// The handler hangs on the whole window, so it first checks that the focus is in this grid or in a
// widget inside it, such as an open cell editor. Otherwise it would take these keys from the other
// tabs.
bool HistoriekPage::extraKey(int key, Qt::KeyboardModifiers mods)
{
    QWidget* f = QApplication::focusWidget();
    if (!f || (f != grdHistoriek && !grdHistoriek->isAncestorOf(f)))
        return false;
    const QString field = grdHistoriek->currentField();
    // Ctrl or Alt with F6 counts as well as Shift, while F12 must come without these modifiers.
    const bool shiftF6 = key == Qt::Key_F6 && (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    const bool f12 = key == Qt::Key_F12 && !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (!((shiftF6 && field == QLatin1String("Artikelcode")) || (f12 && field == QLatin1String("Omschrijving"))))
        return false;
    const int line = std::max(0, grdHistoriek->currentLine());
    // Text in an open editor is not in the vector yet, so it goes before the stored cell text.
    const QString text = grdHistoriek->openEditor() ? grdHistoriek->openEditor()->text() : table_->cellText(line, field);
    if (KiesArtikel_from_Form(line, shiftF6 ? Pick::Group : Pick::DescriptionContains, text))
        grdHistoriek->setCurrentCell(line, QStringLiteral("Aantal"));
    // The key is also used up when the dialog was cancelled, so that nothing else reacts to it.
    return true;
}

// ---------------------------------------------------------------- the window's pages

AantallenPage* aantallenOf(const purchase::FrmInkoopboek& w)
{
    // Finds the page by the object name its constructor sets, at any depth below the window. If
    // the two names differ, the tab's callbacks silently pass the page over.
    return w.findChild<AantallenPage*>(QStringLiteral("AantallenPage"));
}

HistoriekPage* historiekOf(const purchase::FrmInkoopboek& w)
{
    return w.findChild<HistoriekPage*>(QStringLiteral("HistoriekPage"));
}

sales::IntrastatTab* intrastatOf(const purchase::FrmInkoopboek& w)
{
    // This name is given where the Intrastat frame is built, in RegisterPurchaseTabs.
    return w.findChild<sales::IntrastatTab*>(QStringLiteral("IntrastatAankomst"));
}

void RegisterPurchaseTabs()
{
    // Lives for the whole program, so a second call does not register the tabs again.
    static bool done = false;
    if (done)
        return;
    done = true;

    // The quantities page carries the save and deletion steps of both lists, in their order.
    purchase::TabPage aantallen;
    aantallen.caption = QStringLiteral("Aanta&llen");
    aantallen.position = 30;
    aantallen.frame = [](purchase::FrmInkoopboek& w) -> QWidget* { return new AantallenPage(&w); };
    // Both lists of the document on one connection (the history page loads nothing itself).
    aantallen.currentDocument = [](purchase::FrmInkoopboek& w, qint32 id) {
        // Lives until the end of this callback, so that a connection opened here serves both
        // loads. If opening fails, c stays nullptr and each list tries one of its own.
        std::optional<db::Connection> own;
        db::Connection* c = nullptr;
        if (id != 0) {
            try {
                c = &journalwin::shownOrOwn(w.showConnection(), own);
            } catch (const db::Error&) {
                // each list then reports its own failure
            }
        }
        if (AantallenPage* p = aantallenOf(w))
            p->RefreshAantallen(id, c);
        if (HistoriekPage* h = historiekOf(w))
            h->RefreshHistoriek(id, c);
    };
    aantallen.edited = [](const purchase::FrmInkoopboek& w) {
        const AantallenPage* p = aantallenOf(w);
        // A cell still being typed in has not set the edited flag yet, so the grid is asked as
        // well.
        return p && (p->state.edited || p->grdAantallen->editPending());
    };
    aantallen.windowSaveSteps = [](purchase::FrmInkoopboek& w) {
        // The functions below can run after this callback has returned. The QPointer turns null
        // when the window is destroyed, and each function checks it first.
        QPointer<purchase::FrmInkoopboek> win(&w);
        SideLists l;
        l.datum = core::g.gdteDatum;
        // Gives a pointer to the page's own vector and not a copy, so the lines are read as they
        // are when asked for. It is nullptr if the window or page does not exist.
        l.historiek = [win]() -> const QVector<HistoriekLijn>* {
            HistoriekPage* p = win ? historiekOf(*win) : nullptr;
            return p ? &p->lines : nullptr;
        };
        l.aantallen = [win]() -> const QVector<AantalLijn>* {
            AantallenPage* p = win ? aantallenOf(*win) : nullptr;
            return p ? &p->RsAantallen : nullptr;
        };
        // The document number is fixed when the steps are made. If 120 is shown and its quantities
        // failed to load, loadedFor is -1 and the check returns the refusal text. For a new
        // document 0 is compared with 0, so it passes.
        const qint32 shown = w.currentID();
        l.notLoaded = [win, shown]() -> QString {
            if (!win)
                return {};
            const AantallenPage* a = aantallenOf(*win);
            if (a && a->state.loadedFor != shown)
                return QStringLiteral("De aantallen van deze factuur zijn niet geladen: kies Refresh en probeer opnieuw");
            const HistoriekPage* h = historiekOf(*win);
            // The history list can refuse only when the history setting is on, whereas the
            // quantities are checked in either case. An empty text means no objection.
            if (h && core::g.gblnInkoopboekHistoriek && h->state.loadedFor != shown)
                return QStringLiteral("De historiek van deze factuur is niet geladen: kies Refresh en probeer opnieuw");
            return {};
        };
        return SaveSteps(l);
    };
    // The date is read when the steps are asked for, not at registration.
    aantallen.windowDeleteSteps = [](purchase::FrmInkoopboek&) { return DeleteSteps(core::g.gdteDatum); };
    purchase::RegisterTabPage(aantallen);

    purchase::TabPage historiek;
    historiek.caption = QStringLiteral("&Historiek");
    historiek.position = 40;
    historiek.frame = [](purchase::FrmInkoopboek& w) -> QWidget* {
        auto* p = new HistoriekPage(&w);
        // Shift+F6 (by group) and F12 (description contains) reach the window first.
        ui::onKey(&w, [p](int key, Qt::KeyboardModifiers mods) { return p->extraKey(key, mods); });
        return p;
    };
    historiek.edited = [](const purchase::FrmInkoopboek& w) {
        const HistoriekPage* p = historiekOf(w);
        // With the history setting off, changes on this page do not make the document count as
        // edited.
        return core::g.gblnInkoopboekHistoriek && p && (p->state.edited || p->grdHistoriek->editPending());
    };
    // Evaluated at each call, so a changed setting works without registering the tab again.
    historiek.showsGeneralView = [] { return !core::g.gblnInkoopboekHistoriek; };
    purchase::RegisterTabPage(historiek);

    purchase::TabPage intrastat;
    intrastat.caption = QStringLiteral("In&trastat");
    intrastat.position = 50;
    intrastat.frame = [](purchase::FrmInkoopboek& w) -> QWidget* {
        auto* page = new QWidget(&w);
        QVBoxLayout* v = framed(page, QStringLiteral("FrmIntrastat"), QStringLiteral("I n t r a s t a t "));
        auto* t = new sales::IntrastatTab(sales::IntrastatKind::aankomst(), QStringLiteral("Opslaan (alles in inkoopboek)"), page);
        t->setObjectName(QStringLiteral("IntrastatAankomst"));
        v->addWidget(t);
        // "Nieuw" carries the partner country, currency and reference of the line shown over.
        auto shown = std::make_shared<QStringList>();
        QObject::connect(t->CmdNieuwIntrastat, &QPushButton::pressed, t, [t, shown] {
            *shown = {t->TxtLand->text(), t->TxtMunt->text(), t->TxtReferentienr->text()};
        });
        QObject::connect(t->CmdNieuwIntrastat, &QPushButton::clicked, t, [t, shown] {
            // Without three remembered texts the fields are left alone. The list is cleared after
            // use, so one press serves one click.
            if (shown->size() != 3)
                return;
            t->TxtLand->setText(shown->at(0));
            t->TxtMunt->setText(shown->at(1));
            t->TxtReferentienr->setText(shown->at(2));
            shown->clear();
        });
        // A typed currency must exist; it is kept as the currency table writes it.
        ui::onValidate(t->TxtMunt, [t] {
            const QString typed = t->TxtMunt->text().trimmed();
            // The modified flag is set by typing and not by setText, so a currency filled in by
            // code is not looked up again.
            if (typed.isEmpty() || !t->TxtMunt->isModified())
                return true;
            try {
                db::Connection c(core::g.gstrConnection);
                const std::optional<QString> munt = FindMunt(c, typed);
                if (!munt) {
                    ui::notDefined(QStringLiteral("Munt"));
                    return false;
                }
                t->TxtMunt->setText(*munt);
                t->TxtMunt->setModified(false);
            } catch (const db::Error& e) {
                // A database error is reported but still accepts the field; only an unknown
                // currency returns false.
                ui::showError(QStringLiteral("TxtMunt_Validate"), e);
            }
            return true;
        });
        return page;
    };
    // F6 or Enter in the three code fields (the window sees the keys first).
    intrastat.pickers = {
        {QStringLiteral("TxtGoederencode"), [](purchase::FrmInkoopboek& w) { if (auto* t = intrastatOf(w)) t->CmdKiesGoederencode_Click(); }},
        {QStringLiteral("TxtLand"), [](purchase::FrmInkoopboek& w) { if (auto* t = intrastatOf(w)) t->CmdKiesLand_Click(); }},
        {QStringLiteral("TxtMunt"), [](purchase::FrmInkoopboek& w) { if (auto* t = intrastatOf(w)) t->CmdKiesMunt_Click(); }}};
    intrastat.currentDocument = [](purchase::FrmInkoopboek& w, qint32 id) {
        if (sales::IntrastatTab* t = intrastatOf(w)) {
            db::Connection* c = nullptr;
            try {
                // The window's connection is only asked for when there is a stored document. In
                // the other cases the tab gets nullptr.
                c = id != 0 ? w.showConnection() : nullptr;
            } catch (const db::Error&) {
                // the tab opens its own and reports its failure
            }
            t->load(id, id == 0, c);
        }
    };
    intrastat.edited = [](const purchase::FrmInkoopboek& w) {
        const sales::IntrastatTab* t = intrastatOf(w);
        return t && t->unwritten();
    };
    // The conditions run left to right and stop at the first that holds. Without a tab, without
    // unwritten changes or without a stored document (id 0) the answer is true and nothing is
    // saved; otherwise it is the result of the tab's own save.
    intrastat.saveApart = [](purchase::FrmInkoopboek& w) {
        sales::IntrastatTab* t = intrastatOf(w);
        return !t || !t->unwritten() || w.currentID() == 0 || t->CmdOpslaanIntrastatVerkoopboek_Click();
    };
    purchase::RegisterTabPage(intrastat);
}

} // namespace registers
