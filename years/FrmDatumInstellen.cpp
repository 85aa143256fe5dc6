/*
 * Takes a new working date from the user and, on OK, stores it in the shared globals and has the
 * current year chosen again from it. The date field has two states: plain formatted text without
 * focus, and masked input with focus. An event filter makes the switch and carries the field's
 * modified flag across it, because activation refreshes the text only while that flag is clear. OK
 * and Afsluiten both clear the flag before closing.
 */
#include "years/FrmDatumInstellen.h"

#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "platform/ui/DateField.h"
#include "years/Boekjaar.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace years {

namespace {

// "##-##-####" in the form's mask notation is "99-99-9999" in Qt's.
QString qtMasker(const QString& masker)
{
    QString m = masker;
    m.replace(QLatin1Char('#'), QLatin1Char('9'));
    return m;
}

} // namespace

FrmDatumInstellen::FrmDatumInstellen(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Datum instellen"));
    auto* menu = new QMenuBar(this);
    MnuAfsluiten = menu->addAction(QStringLiteral("&Afsluiten"));
    TxtDatum = new QLineEdit(this);
    CmdOK = new QPushButton(QStringLiteral("&OK"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Datum:"), TxtDatum);
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addLayout(form);
    lay->addWidget(CmdOK);
    TxtDatum->installEventFilter(this);
    ui::dateField(TxtDatum, false);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(MnuAfsluiten, &QAction::triggered, this, [this] { MnuAfsluiten_Click(); });
}

void FrmDatumInstellen::Form_Activate()
{
    // A date typed and not yet confirmed stays.
    if (!TxtDatum->isModified())
        TxtDatum->setText(core::FormatDatum(core::g.gdteDatum));
}

bool FrmDatumInstellen::eventFilter(QObject* o, QEvent* e)
{
    if (o == TxtDatum) {
        if (e->type() == QEvent::FocusIn) {
            // Parsed before the mask goes on, while text() still holds what was typed. Text that
            // gives no date is left alone instead of being replaced.
            const QDate d = core::ToDate(db::Value(TxtDatum->text()));
            // setText clears the modified flag, so it is saved here and put back below; otherwise
            // the next activation would overwrite a typed date.
            const bool mod = TxtDatum->isModified();
            if (d.isValid())
                TxtDatum->setText(core::FormatDatum(d));
            TxtDatum->setInputMask(qtMasker(core::g.gstrDatumMasker));
            TxtDatum->setSelection(0, 10);
            TxtDatum->setModified(mod);
        } else if (e->type() == QEvent::FocusOut) {
            const bool mod = TxtDatum->isModified();
            // Saved first because taking the mask off can discard the text.
            const QString t = TxtDatum->text();
            TxtDatum->setInputMask(QString());
            TxtDatum->setText(t);
            TxtDatum->setModified(mod);
        }
    }
    return ui::Form::eventFilter(o, e);
}

bool FrmDatumInstellen::TxtDatum_Validate()
{
    return core::Check_Date(db::Value(TxtDatum->text()));
}

void FrmDatumInstellen::CmdOK_Click()
{
    if (!TxtDatum_Validate()) {
        TxtDatum->setFocus();
        return;
    }
    const QDate d = core::ToDate(db::Value(TxtDatum->text()));
    if (d.isValid())
        core::g.gdteDatum = d;
    // Comes after the assignment above, since 0 asks for the year that fits the working date.
    SetHuidigBoekjaar(0);
    TxtDatum->setModified(false);
    close();
}

void FrmDatumInstellen::MnuAfsluiten_Click()
{
    TxtDatum->setModified(false);
    close();
}

} // namespace years
