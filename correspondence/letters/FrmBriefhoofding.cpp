/*
 * Edits the letterhead texts that belong to one pair of language and sales journal. Form_Activate
 * fills both lists once and hands over to pairChosen, which moves the form to the selected pair
 * and lets RefreshList load its fields. The ids in talenID_ and dagboekenID_ name the pair the
 * fields belong to, which during a change of selection is still the previous one. loaded_ keeps
 * the texts as last loaded, and dirty() compares against it to decide whether the guard has
 * something to ask.
 */
#include "correspondence/letters/FrmBriefhoofding.h"

#include "core/Globals.h"
#include "correspondence/letters/Letters.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace correspondence {

FrmBriefhoofding::FrmBriefhoofding(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmBriefhoofding"));
    setWindowTitle(QStringLiteral("Briefhoofding"));
    auto* v = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    menu->addAction(QStringLiteral("&Afsluiten"), this, [this] { close(); });
    v->setMenuBar(menu);
    auto* g = new QGridLayout;
    LstTalen = new QListWidget(this);
    LstTalen->setObjectName(QStringLiteral("LstTalen"));
    LstDagboeken = new QListWidget(this);
    LstDagboeken->setObjectName(QStringLiteral("LstDagboeken"));
    for (QListWidget* l : {LstTalen, LstDagboeken})
        l->setMaximumHeight(90);
    g->addWidget(new QLabel(QStringLiteral("Taal:"), this), 0, 0);
    g->addWidget(LstTalen, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Verkoopdagboek:"), this), 0, 1);
    g->addWidget(LstDagboeken, 1, 1);
    v->addLayout(g);
    auto* f = new QFormLayout;
    // The first string of a row is the column name: it is the key in fields, by which RefreshList
    // reads the letterhead and texts() hands it to saveLetterhead. It also forms the object name,
    // so "Adres" gives TxtAdres. The second string is only the caption.
    const QPair<const char*, const char*> rows[] = {
        {"Dossiernaam", "Benaming:"}, {"Naam2", "Activiteit (Naam2):"}, {"Adres", "Adres:"}, {"Woonplaats", "Woonplaats:"},
        {"Handelsregisternr", "Handelregister:"}, {"BTWnr", "BTW-nr:"}, {"Telefoonnr", "Telefoonnummer:"}, {"Faxnr", "Faxnr:"},
        {"URL", "URL:"}, {"eMail", "E-mail:"}, {"Banknr1", "Banknr:"}, {"Banknr2", "Banknr:"}, {"IBAN", "IBAN:"}, {"BIC", "BIC:"}};
    for (const auto& [col, caption] : rows) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Txt") + QString::fromLatin1(col));
        e->setMaxLength(QString::fromLatin1(col) == QLatin1String("Naam2") ? 255 : 50);
        fields[QString::fromLatin1(col)] = e;
        f->addRow(QString::fromUtf8(caption), e);
    }
    v->addLayout(f);
    CmdOK = new QPushButton(QStringLiteral("O&pslaan"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    v->addWidget(CmdOK, 0, Qt::AlignRight);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(LstTalen, &QListWidget::currentRowChanged, this, [this] { pairChosen(); });
    connect(LstDagboeken, &QListWidget::currentRowChanged, this, [this] { pairChosen(); });
    // A save started by the guard runs the same CmdOK_Click as the button, so its false result
    // reports a failed save to the guard.
    guard_.owner = this;
    guard_.pending = [this] { return dirty(); };
    guard_.save = [this] { return CmdOK_Click(); };
}

QMap<QString, QString> FrmBriefhoofding::texts() const
{
    QMap<QString, QString> t;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        t[it.key()] = it.value()->text();
    return t;
}

// An id of 0 means no complete pair is shown; there is then nothing to store the fields under, so
// they never count as changed.
bool FrmBriefhoofding::dirty() const { return talenID_ != 0 && dagboekenID_ != 0 && texts() != loaded_; }

void FrmBriefhoofding::Form_Activate()
{
    if (activated_)
        return;
    activated_ = true;
    // Selecting the first language would otherwise call pairChosen while no journal is current,
    // and load a pair with journal id 0. With switching_ set, the one call at the end sees both
    // selections.
    switching_ = true;
    try {
        db::Connection c(core::g.gstrConnection);
        for (const Choice& t : languages(c)) {
            auto* it = new QListWidgetItem(t.text, LstTalen);
            it->setData(Qt::UserRole, t.id);
        }
        for (const Choice& j : salesJournals(c)) {
            auto* it = new QListWidgetItem(j.text, LstDagboeken);
            it->setData(Qt::UserRole, j.id);
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
    LstTalen->setCurrentRow(0);
    LstDagboeken->setCurrentRow(0);
    switching_ = false;
    CmdOK->setEnabled(LstTalen->count() > 0 && LstDagboeken->count() > 0);
    pairChosen();
}

void FrmBriefhoofding::pairChosen()
{
    if (switching_)
        return;
    const qint64 t = LstTalen->currentItem() ? LstTalen->currentItem()->data(Qt::UserRole).toLongLong() : 0;
    const qint64 j = LstDagboeken->currentItem() ? LstDagboeken->currentItem()->data(Qt::UserRole).toLongLong() : 0;
    if (t == talenID_ && j == dagboekenID_)
        return;
    // Must come before the new ids are taken over: a save from the guard writes to talenID_ and
    // dagboekenID_, which still name the pair the typed texts belong to.
    if (!guard_.mayClose()) {
        // The typed fields stay: back to the pair they belong to.
        switching_ = true;
        // Finds the rows by id and selects them again; switching_ keeps these selections from
        // starting pairChosen anew.
        for (QListWidget* l : {LstTalen, LstDagboeken})
            for (int i = 0; i < l->count(); ++i)
                if (l->item(i)->data(Qt::UserRole).toLongLong() == (l == LstTalen ? talenID_ : dagboekenID_))
                    l->setCurrentRow(i);
        switching_ = false;
        return;
    }
    talenID_ = t;
    dagboekenID_ = j;
    RefreshList();
}

// Fills the fields for the current pair. They are cleared first, so after a database error they
// stay blank and do not show the texts of the previous pair.
void FrmBriefhoofding::RefreshList()
{
    for (QLineEdit* e : fields)
        e->clear();
    std::optional<Letterhead> proposed;
    try {
        db::Connection c(core::g.gstrConnection);
        if (const auto h = loadLetterhead(c, talenID_, dagboekenID_))
            for (auto it = fields.begin(); it != fields.end(); ++it)
                it.value()->setText(h->value(it.key()).toString());
        else
            proposed = proposedLetterhead(c);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("RefreshList"), e);
    }
    // A pair without a letterhead starts from the company data, stored once it is saved; as
    // proposed it is no typing of the user's, left without a question.
    if (proposed)
        for (auto it = fields.begin(); it != fields.end(); ++it)
            it.value()->setText(proposed->value(it.key()).toString());
    // Read back from the fields and not taken from the record, so a text that a field cuts off at
    // its maximum length does not look like an edit.
    loaded_ = texts();
}

bool FrmBriefhoofding::CmdOK_Click()
{
    try {
        db::Connection c(core::g.gstrConnection);
        saveLetterhead(c, talenID_, dagboekenID_, texts());
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdOK_Click"), e);
        return false;
    }
    // Loading again renews loaded_, after which dirty() is false for the texts just stored.
    RefreshList();
    LstTalen->setFocus();
    return true;
}

} // namespace correspondence
