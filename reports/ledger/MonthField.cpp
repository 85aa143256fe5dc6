#include "reports/ledger/MonthField.h"

#include "core/Globals.h"
#include "reports/ledger/MonthText.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace reports {

namespace {

class SelectOnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(o))
                QTimer::singleShot(0, box, [box] { box->setSelection(0, 7); });
        return false;
    }
};

} // namespace

void setupMonthField(QLineEdit* box)
{
    QString mask = core::g.gstrMaandMasker;
    mask.replace(QLatin1Char('#'), QLatin1Char('9'));
    box->setInputMask(mask + QStringLiteral(";_"));
    box->installEventFilter(new SelectOnFocus(box));
}

void showMonth(QLineEdit* box, const QDate& month)
{
    if (month.isValid())
        box->setText(monthText(month));
}

} // namespace reports
