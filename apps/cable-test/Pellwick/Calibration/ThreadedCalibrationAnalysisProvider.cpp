/*
 * Takes calibration requests from its callers and passes them to a worker thread through a list
 * guarded by a mutex. The worker polls an atomic flag without locking, takes the whole list at
 * once and analyses it with the mutex released, so callers can go on queuing meanwhile. Stopping
 * uses the same mutex, which gives acceptance and shutdown a definite order.
 */
#include "Calibration/ThreadedCalibrationAnalysisProvider.h"

#include <CommonDRELM/Calibration/DacTdrCalibrationInterfaceProvider.h>
#include <CommonDRELM/Calibration/Interfaces/CalibrationInterface.h>

#include <Shared/Logging/Log.h>

namespace Calibration {

namespace {

// Pause between two polls of an idle worker, and so roughly the longest delay before it notices a
// new request or the interruption.
constexpr unsigned long CalibrationIdleMilliseconds = 5;

} // namespace

ThreadedCalibrationAnalysisProvider::ThreadedCalibrationAnalysisProvider(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ThreadedCalibrationAnalysisProvider(
          context, {{CommonDRELM::Analysis::CalibrationAnalysisDestinationTdr,
                     std::make_shared<CommonDRELM::Calibration::DacTdrCalibrationInterfaceProvider>(
                         context)}})
{}

ThreadedCalibrationAnalysisProvider::ThreadedCalibrationAnalysisProvider(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const Components &components)
    : QThread(nullptr), Utilities::GuiContextVisitor(context), m_components(components)
{}

ThreadedCalibrationAnalysisProvider::~ThreadedCalibrationAnalysisProvider()
{
    {
        // The lock has to be released before wait(): the worker takes the same mutex at the end of
        // each pass, so waiting with it held would never return.
        QMutexLocker locker(&m_mutex);
        requestInterruption();
    }
    // The loop sees the interruption after the analysis that runs.
    wait();
}

bool ThreadedCalibrationAnalysisProvider::analyzeCalibration(const RequestPtr &request)
{
    if (!request) {
        MODULE_LOG().warning() << "ThreadedCalibrationAnalysisProvider::analyzeCalibration() "
                                  "provided request is a nullptr";
        return false;
    }
    if (!request->isValid()) {
        MODULE_LOG().warning() << "ThreadedCalibrationAnalysisProvider::analyzeCalibration() "
                                  "provided invalid data:"
                               << " source=" << int(request->source())
                               << " destination=" << int(request->destination())
                               << " uuid=" << request->elementUuid()
                               << " device identification=" << request->dataEntryName();
        return false;
    }
    {
        QMutexLocker locker(&m_mutex);
        if (isInterruptionRequested())
            return false;
        m_queue.append(request);
        // Set under the same lock as the append, so the flag is 1 exactly when the list holds
        // something.
        m_pending.storeRelease(1);
        if (!isRunning())
            start(QThread::InheritPriority);
    }
    return true;
}

void ThreadedCalibrationAnalysisProvider::run()
{
    bool finished = false;
    while (!finished) {
        if (m_pending.loadAcquire() < 1) {
            msleep(CalibrationIdleMilliseconds);
        } else {
            QList<RequestPtr> requests;
            {
                QMutexLocker locker(&m_mutex);
                // Emptying the list and resetting the flag belong in one locked step. Were the
                // flag reset after unlocking, a request appended in between would lose its signal
                // and stay in the list until another arrived.
                requests.swap(m_queue);
                m_pending.storeRelease(0);
            }
            analyse(requests);
        }
        // Under the lock: a request is either queued before the interruption is seen or refused.
        QMutexLocker locker(&m_mutex);
        finished = isInterruptionRequested();
    }
}

void ThreadedCalibrationAnalysisProvider::analyse(const QList<RequestPtr> &requests)
{
    for (const RequestPtr &request : requests) {
        if (!request || !request->isValid())
            continue;
        // A destination without a component (PD) is dropped.
        const auto component = m_components.value(request->destination());
        // For an unknown destination value() returns a null pointer. The map is const after
        // construction, so the worker reads it without the lock.
        if (component)
            component->analyseCalibration(request->source(), request->elementUuid(),
                                          request->dataEntryName());
    }
}

} // namespace Calibration
