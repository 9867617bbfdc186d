/*
 * Turns measured blocks into a calibration factor through a small state machine that runs from
 * start to finished, failed or timed out. startCalibrationProcess() clears the previous run and
 * starts the timer, then processCalibrationData() hands blocks to the subclass until the required
 * amount is reached. The subclass calculation then sets the end state and returns the factor,
 * where 0 means no calibration. Both outcomes and the timeout are reported by signals. The pulse
 * variant judges all collected values, the test voltage variant the latest block.
 */
#include "Calibration.h"

#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace CommonDRELM::Data {

namespace {

CalibrationProcess CalibrationProcessOf(const Calibration::InternalState &state)
{
    switch (state) {
    case Calibration::Started:
        return CalibrationStarting;
    case Calibration::Running:
        return CalibrationProcessRunning;
    // A timeout and a failed tolerance check look the same to callers; the internal state tells
    // them apart.
    case Calibration::Failed:
    case Calibration::TimedOut:
        return CalibrationFailed;
    case Calibration::Finished:
        return CalibrationFinished;
    case Calibration::Idle:
        break;
    }
    // Idle has no process value of its own and reads as 0.
    return CalibrationProcess(0);
}

// The bounds are inclusive: for a mean of 100, values from 90 to 110 pass. A negative mean gives a
// negative upper bound, so no magnitude passes.
bool CalibrationWithinTenPercent(const double &value, const double &mean)
{
    return value >= 0.9 * mean && value <= 1.1 * mean;
}

} // namespace

Calibration::Calibration(const double &requiredAmount, const double &timeout)
    : m_timeout(timeout), m_requiredAmount(requiredAmount)
{}

Calibration::~Calibration() = default;

CalibrationProcess Calibration::getCalibrationProcess() const
{
    return CalibrationProcessOf(m_internalState);
}

double Calibration::getCurrentCalibrationFactor() const
{
    return m_currentFactor;
}

CalibrationStatus Calibration::getCurrentCalibrationStatus() const
{
    return m_currentStatus;
}

bool Calibration::canProcessData() const
{
    return m_internalState == Started || m_internalState == Running;
}

// Runs on the first start if it was not called before. The unique connection lets it be called
// again without the timeout being handled twice.
void Calibration::initializeCalibration()
{
    if (!m_timer)
        m_timer = new QTimer(this);
    m_timer->setInterval(int(m_timeout));
    connect(m_timer, &QTimer::timeout, this, &Calibration::onCalibrationTimedOut,
            Qt::UniqueConnection);
}

// Listeners get a calibrationFinished signal with factor 0 here, also when the reset is the first
// step of a new start.
void Calibration::reset()
{
    m_calibrationData.resize(0);
    m_collectedAmount = 0.0;
    m_currentFactor = 0.0;
    stopTimerSoon();
    m_internalState = Idle;
    m_currentStatus = NotCalibrated;
    Q_EMIT calibrationFinished(NotCalibrated, 0.0);
}

// Ends in Finished, not Idle, while the status stays NotCalibrated with factor 0; a new start is
// accepted from there.
void Calibration::resetCalibration()
{
    reset();
    m_internalState = Finished;
    Q_EMIT calibrationProcessStateChanged(CalibrationFinished);
}

bool Calibration::startCalibrationProcess(const double &targetValue)
{
    // The negated comparison also refuses NaN. A run in progress is left untouched.
    if (m_internalState == Started || m_internalState == Running || !(targetValue > 0) ||
        std::abs(targetValue) <= 1e-12) {
        MODULE_LOG().warning()
            << "Calibration::startCalibrationProcess() can not start calibration, targetValue="
            << targetValue << ", internal status=" << int(m_internalState);
        return false;
    }
    // Must come before the target and state are set, because it puts the state back to Idle.
    reset();
    m_targetValue = targetValue;
    m_internalState = Started;
    m_currentStatus = CalibrationRunning;
    Q_EMIT calibrationFinished(CalibrationRunning, 0.0);
    if (!m_timer)
        initializeCalibration();
    // Qt timers must be started from their own thread, so call this in the calibration's thread.
    m_timer->start();
    return true;
}

// Returns false when no run is active or the subclass refuses the block; a refused block adds
// nothing to the amount. With 2000 required and blocks worth 500, the fourth accepted block
// triggers the calculation.
bool Calibration::processCalibrationData(const double &amount, const QVector<double> &data)
{
    if (!canProcessData() || !addCalibrationData(data))
        return false;
    if (m_internalState == Started) {
        m_internalState = Running;
        Q_EMIT calibrationProcessStateChanged(CalibrationProcessRunning);
    }
    m_collectedAmount += amount;
    if (m_collectedAmount < m_requiredAmount)
        return true;
    // Stopped before the calculation, so that the timeout does not follow a result.
    stopTimerSoon();
    // Also moves the internal state, which the process signal below reads; keep this order.
    m_currentFactor = calculateCalibrationFactor();
    m_currentStatus = std::abs(m_currentFactor) <= 1e-12 ? NotCalibrated : Calibrated;
    Q_EMIT calibrationProcessStateChanged(CalibrationProcessOf(m_internalState));
    Q_EMIT calibrationFinished(m_currentStatus, m_currentFactor);
    return true;
}

void Calibration::onCalibrationTimedOut()
{
    // The timer repeats by default, so it is stopped here to report the timeout once.
    if (m_timer)
        m_timer->stop();
    else
        MODULE_LOG().warning() << "Calibration::onCalibrationTimedOut() calibration timed "
                                  "triggered with invalid calibration timer";
    m_internalState = TimedOut;
    m_currentStatus = NotCalibrated;
    Q_EMIT calibrationProcessStateChanged(CalibrationFailed);
    Q_EMIT calibrationFinished(NotCalibrated, 0.0);
}

void Calibration::stopTimerSoon()
{
    // Stopped at once in the calibration's thread: a posted stop would also stop the timer that
    // a restart right after starts.
    if (QThread::currentThread() == thread())
        stopTimer();
    else
        QMetaObject::invokeMethod(this, &Calibration::stopTimer, Qt::QueuedConnection);
}

void Calibration::stopTimer()
{
    // A reset can come before the first start, when there is no timer yet.
    if (m_timer)
        m_timer->stop();
}

PdCalibration::PdCalibration(const double &requiredAmount, const double &timeout)
    : Calibration(requiredAmount, timeout)
{}

PdCalibration::~PdCalibration() = default;

bool PdCalibration::addCalibrationData(const QVector<double> &data)
{
    if (data.size() < 2)
        return false;
    // Blocks accumulate, so one outlier in an early block fails the whole run.
    m_calibrationData += data;
    return true;
}

double PdCalibration::calculateCalibrationFactor()
{
    double sum = 0.0;
    double smallest = std::numeric_limits<double>::max();
    double largest = 0.0;
    for (const double value : qAsConst(m_calibrationData)) {
        sum += value;
        // Magnitudes are compared with the signed mean, so values of mixed sign pull the mean down
        // and fail the check.
        smallest = std::min(smallest, std::abs(value));
        largest = std::max(largest, std::abs(value));
    }
    const double mean = m_calibrationData.isEmpty() ? 0.0 : sum / m_calibrationData.size();
    // The zero test is needed for the division: all-zero data would pass both tolerance checks.
    // One is added because qFuzzyCompare does not work against 0.
    if (qFuzzyCompare(mean + 1, 1.0) || !CalibrationWithinTenPercent(smallest, mean) ||
        !CalibrationWithinTenPercent(largest, mean)) {
        m_internalState = Failed;
        return 0.0;
    }
    m_internalState = Finished;
    // Values 95, 100 and 105 have the mean 100; a target of 50 gives the factor 0.5.
    return m_targetValue / mean;
}

TvCalibration::TvCalibration(const double &requiredAmount, const double &timeout)
    : Calibration(requiredAmount, timeout)
{}

TvCalibration::~TvCalibration() = default;

bool TvCalibration::addCalibrationData(const QVector<double> &data)
{
    if (data.isEmpty())
        return false;
    // Replaces the previous block, while the base class still adds up the amounts of all accepted
    // blocks.
    m_calibrationData = data;
    return true;
}

double TvCalibration::calculateCalibrationFactor()
{
    const auto smallest = std::min_element(m_calibrationData.cbegin(), m_calibrationData.cend());
    const auto largest = std::max_element(m_calibrationData.cbegin(), m_calibrationData.cend());
    if (smallest == largest)
        return 0.0;
    const double low = std::abs(*smallest);
    const double high = std::abs(*largest);
    const double mean = (low + high) / 2;
    // Both peaks must lie near their mean, which rejects a shifted curve: -8 and 12 have the mean
    // 10, and 8 is below 9.
    if (std::abs(mean) <= 1e-12 || !CalibrationWithinTenPercent(low, mean) ||
        !CalibrationWithinTenPercent(high, mean)) {
        m_internalState = Failed;
        return 0.0;
    }
    m_internalState = Finished;
    // The root of 2 turns the RMS target into a peak value. Peaks of -9.8 and 10.2 with target 7
    // give about 0.99.
    return std::sqrt(2.0) * m_targetValue / mean;
}

} // namespace CommonDRELM::Data
