#include "SingleShotTimeoutDetector.h"

namespace Utilities {

SingleShotTimeoutDetector::SingleShotTimeoutDetector(const int &interval) : m_interval(interval)
{
    m_timer.setSingleShot(true);
    QObject::connect(
        &m_timer, &QTimer::timeout, &m_timer, [this] { timeoutDetected(); }, Qt::DirectConnection);
}

SingleShotTimeoutDetector::~SingleShotTimeoutDetector() = default;

void SingleShotTimeoutDetector::timeoutDetected()
{}

void SingleShotTimeoutDetector::setTimeoutInterval(const int &interval)
{
    m_interval = interval;
}

void SingleShotTimeoutDetector::startTimeoutDetection()
{
    m_timer.start(m_interval);
}

void SingleShotTimeoutDetector::stopTimeoutDetection()
{
    m_timer.stop();
}

} // namespace Utilities
