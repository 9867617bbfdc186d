#pragma once

#include <Shared/Export.h>

#include <QTimer>

namespace Utilities {

// Base of objects that must notice when an awaited event does not come in time: after a start,
// timeoutDetected() is called once the interval has passed without a stop or a new start. The
// timer belongs to the constructing thread, which must run an event loop and make the calls.
class QUENBY_EXPORT SingleShotTimeoutDetector
{
public:
    explicit SingleShotTimeoutDetector(const int &interval);
    virtual ~SingleShotTimeoutDetector();

    SingleShotTimeoutDetector(const SingleShotTimeoutDetector &) = delete;
    SingleShotTimeoutDetector &operator=(const SingleShotTimeoutDetector &) = delete;

    virtual void timeoutDetected();

    // Used from the next start on.
    void setTimeoutInterval(const int &interval);
    // Restarts a running detection.
    void startTimeoutDetection();
    void stopTimeoutDetection();

private:
    QTimer m_timer;
    int m_interval;
};

} // namespace Utilities
