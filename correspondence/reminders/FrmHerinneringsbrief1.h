#pragma once
// The letters of one reminder run in the viewer, built at its first activation. A build that
// fails says why once and closes the window. A close after letters were made asks whether the
// counters rise; the raise is all or nothing, and a raise that fails (another window raised the
// same documents first) keeps the window open.
#include "correspondence/reminders/Reminders.h"
#include "platform/report/ReportViewer.h"

namespace correspondence {

class FrmHerinneringsbrief1 : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmHerinneringsbrief1(QWidget* parent = nullptr);

    ReminderRequest request;               // the run's public members
    bool built() const { return built_; }
    const QVector<CounterRead>& documents() const { return documents_; }

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool built_ = false;
    bool failed_ = false;
    QVector<CounterRead> documents_;
};

} // namespace correspondence
