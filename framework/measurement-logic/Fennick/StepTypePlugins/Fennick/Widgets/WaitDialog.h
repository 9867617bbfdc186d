#pragma once

#include <QDateTime>
#include <QDialog>
#include <QTimer>

#include "ui_WaitDialog.h"

namespace StepTypePlugins::Fennick::Widgets {

// The countdown of a visible wait: shows the remaining seconds, is accepted when they have run
// out and rejected by its abort button.
class WaitDialog : public QDialog, private Ui::WaitDialog
{
    Q_OBJECT

public:
    explicit WaitDialog(QWidget *parent = nullptr);
    ~WaitDialog() override;

    void startCountDown(int milliseconds);

Q_SIGNALS:
    // The elapsed share of the countdown in percent.
    void countDownUpdated(int remainingInProcent);

private Q_SLOTS:
    void on_btnAbort_clicked();
    void countDownFinished();

private:
    QTimer m_countDownTimer;
    QDateTime m_endTime;
    QDateTime m_startTime;
};

} // namespace StepTypePlugins::Fennick::Widgets
