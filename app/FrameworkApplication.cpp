#include "FrameworkApplication.h"

#include <Utilities/CoreLibrary.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>

#include <QMutex>
#include <QWaitCondition>

FrameworkCleanupEvent::FrameworkCleanupEvent(QMutex *mutex, QWaitCondition *condition,
                                             bool *released)
    : QEvent(CleanupType), m_mutex(mutex), m_condition(condition), m_released(released)
{}

FrameworkCleanupEvent::~FrameworkCleanupEvent()
{
    if (!m_done)
        release();
}

bool FrameworkCleanupEvent::isDone() const
{
    return m_done;
}

void FrameworkCleanupEvent::release()
{
    m_mutex->lock();
    *m_released = true;
    m_condition->wakeAll();
    m_mutex->unlock();
    m_done = true;
}

FrameworkApplication::FrameworkApplication(int &argc, char **argv) : QApplication(argc, argv)
{}

FrameworkApplication::~FrameworkApplication() = default;

bool FrameworkApplication::event(QEvent *event)
{
    if (event->type() != FrameworkCleanupEvent::CleanupType)
        return QApplication::event(event);
    // The measurement logic first: it ends every execution, whose steps use the framework core.
    Utilities::MeasurementLogic::UnloadMeasurementLogicLibrary();
    Utilities::UnloadCoreLibrary();
    auto *cleanup = dynamic_cast<FrameworkCleanupEvent *>(event);
    if (cleanup && !cleanup->isDone())
        cleanup->release();
    return true;
}
