/*
 * Runs a countdown against the clock: a 50 ms timer compares the current time with a stored end
 * time, so late ticks do not lengthen the wait by adding up.
 */
#include "WaitDialog.h"

#include <algorithm>

namespace StepTypePlugins::Fennick::Widgets {

WaitDialog::WaitDialog(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    connect(&m_countDownTimer, &QTimer::timeout, this, &WaitDialog::countDownFinished);
}

WaitDialog::~WaitDialog() = default;

void WaitDialog::startCountDown(int milliseconds)
{
    m_startTime = QDateTime::currentDateTimeUtc();
    m_endTime = QDateTime::currentDateTimeUtc().addMSecs(milliseconds);
    m_countDownTimer.start(50);
}

void WaitDialog::on_btnAbort_clicked()
{
    m_countDownTimer.stop();
    reject();
}

void WaitDialog::countDownFinished()
{
    const qint64 remaining =
        std::max<qint64>(QDateTime::currentDateTimeUtc().msecsTo(m_endTime), 0);
    // Whole seconds and one cut-off decimal: 12345 ms gives 12 and 123 % 10 = 3, shown as "12.3s".
    lblRemainingTime->setText(
        QStringLiteral("%1.%2s").arg(remaining / 1000).arg((remaining / 100) % 10));
    const qint64 span = m_startTime.msecsTo(m_endTime);
    // With 2500 ms left of 10000 the share is 100 - 25 = 75; a span of zero would divide by zero
    // and counts as finished.
    Q_EMIT countDownUpdated(static_cast<int>(span > 0 ? 100 - (remaining * 100) / span : 100));
    if (remaining == 0) {
        // The timer stops before the dialog is accepted, so no further tick can accept it twice.
        m_countDownTimer.stop();
        Q_EMIT countDownUpdated(100);
        accept();
    }
}

} // namespace StepTypePlugins::Fennick::Widgets
