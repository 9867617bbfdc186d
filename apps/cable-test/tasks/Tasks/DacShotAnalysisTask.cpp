/*
 * Feeds the shots of an analysis context to calculators chosen by measure mode. initialize() fills
 * the calculator table, connects the context's signals and submits the shots already present.
 * Those signals and that first call end in processShotElements(), which queues a job on the thread
 * pool. The job reads the test's measure mode, looks up the calculator and enqueues the active
 * shots. JobState, held jointly by the task and its jobs, lets the destructor shut out jobs that
 * have not begun and wait for those that have.
 */
#include "Tasks/DacShotAnalysisTask.h"

#include <Analysis/Calculators/DacShotCalculator.h>
#include <Analysis/Calculators/DacVlfShotCalculator.h>
#include <Analysis/DacAnalysisContext.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

#include <Shared/Logging/Log.h>

#include <QThreadPool>
#include <QWaitCondition>
#include <QtConcurrent/QtConcurrentRun>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace Tasks {

// What the jobs of a task share with it, and keep while the task goes.
struct DacShotAnalysisTask::JobState
{
    QMutex mutex;
    QWaitCondition idle;
    // Counts the jobs that have passed the closed check and may still use the task. Both values
    // change only under the mutex, so the destructor cannot see zero while a job is between check
    // and count.
    int running = 0;
    bool closed = false;
};

namespace {

// Asks the calculator's thread to stop and leaves the deletion to the calculator's thread of
// ownership, as the calculator may still be finishing a shot.
template<typename Calculator>
std::shared_ptr<Analysis::Calculators::DacGenericShotCalculator>
MakeShotAnalysisCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const QString &reference)
{
    return std::shared_ptr<Analysis::Calculators::DacGenericShotCalculator>(
        new Calculator(context, reference),
        [](Analysis::Calculators::DacGenericShotCalculator *calculator) {
            calculator->requestInterruption();
            calculator->deleteLater();
        });
}

} // namespace

DacShotAnalysisTask::DacShotAnalysisTask(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &analysisReference,
    QObject *parent)
    : QObject(parent)
    , Analysis::Calculators::DacAbstractBaseCalculator(context, analysisReference)
    , jobState(std::make_shared<JobState>())
{}

DacShotAnalysisTask::~DacShotAnalysisTask()
{
    // Closing comes first, so that no further job can raise the count during the wait. The wait
    // releases the mutex while it sleeps, which lets running jobs take it to count themselves out.
    QMutexLocker locker(&jobState->mutex);
    jobState->closed = true;
    while (jobState->running > 0)
        jobState->idle.wait(&jobState->mutex);
}

void DacShotAnalysisTask::initialize()
{
    using namespace Analysis::Calculators;
    using CommonDRELM::DAC::utils::ConvertDacDeviceModeToString;
    {
        QMutexLocker locker(&analyzersLock);
        analyzers.insert(
            ConvertDacDeviceModeToString(CommonDRELM::DAC::VlfMeasurementMode),
            MakeShotAnalysisCalculator<DacVlfShotCalculator>(getContext(), getAnalysisReference()));
        analyzers.insert(
            ConvertDacDeviceModeToString(CommonDRELM::DAC::DacMeasurementMode),
            MakeShotAnalysisCalculator<DacShotCalculator>(getContext(), getAnalysisReference()));
        analyzers.insert(
            ConvertDacDeviceModeToString(CommonDRELM::DAC::TwoSideMeasurementMode),
            MakeShotAnalysisCalculator<DacShotCalculator>(getContext(), getAnalysisReference()));
    }
    const auto context = getAnalysisContext();
    if (!context)
        return;
    // The table is filled before a shot can be submitted, as a job that finds no calculator drops
    // its shots. Connecting before the first submission means that a shot added in between is
    // still reported.
    connect(context.get(), &Analysis::DacAnalysisContext::shotAdded, this,
            &DacShotAnalysisTask::processShotElement);
    connect(context.get(), &Analysis::DacAnalysisContext::shotUpdated, this,
            &DacShotAnalysisTask::processShotElementUpdated);
    processShotElements(context->getTestDataInformation().getShotUuids(), false);
}

bool DacShotAnalysisTask::processShotElement(const QString &shotUuid)
{
    return processShotElements({shotUuid}, false);
}

bool DacShotAnalysisTask::processShotElementUpdated(const QString &shotUuid)
{
    const auto context = getAnalysisContext();
    if (!context)
        return false;
    const Analysis::DacTestDataInformation data = context->getTestDataInformation();
    if (!data.containsShot(shotUuid))
        return false;
    // The reset drops waiting shots whichever shot has changed, so sending only the changed one
    // would lose the others: with shots A, B and C, an update of B submits all three again.
    processShotElements(data.getShotUuids(), true);
    return true;
}

bool DacShotAnalysisTask::processShotElements(const QStringList &shots, bool resetStatistics)
{
    if (shots.isEmpty())
        return false;
    // The job holds its own reference to the state because it may start after the task is gone.
    // Until it has passed the closed check it touches only this state, never the task.
    const std::shared_ptr<JobState> state = jobState;
    QtConcurrent::run(QThreadPool::globalInstance(), [this, state, shots, resetStatistics] {
        {
            QMutexLocker locker(&state->mutex);
            if (state->closed)
                return;
            ++state->running;
        }
        processShotElementsAsynchronous(shots, resetStatistics);
        // Counting out follows the last use of the task: once the count is zero the destructor may
        // finish, and the job needs only the shared state.
        QMutexLocker locker(&state->mutex);
        --state->running;
        state->idle.wakeAll();
    });
    // True means that a job was queued, not that the shots reached a calculator.
    return true;
}

DacShotAnalysisTask::CalculatorPtr DacShotAnalysisTask::analyzer(const QString &measureMode) const
{
    QMutexLocker locker(&analyzersLock);
    return analyzers.value(measureMode);
}

void DacShotAnalysisTask::processShotElementsAsynchronous(const QStringList &shots,
                                                          bool resetStatistics)
{
    // Held for the whole hand-over, so that another job cannot put its shots between a reset and
    // the refill that follows it.
    QMutexLocker jobLocker(&jobLock);
    const auto context = getAnalysisContext();
    const CommonDRELM::DataEntryPtr test =
        context ? context->getTestInformation().getTestEntry() : nullptr;
    // A missing context ends here too, so the code below can use the context without another
    // check.
    if (!test) {
        MODULE_LOG().warning() << "DacShotAnalysisTask::processShotElementsAsynchronous() could "
                                  "not analyze shots without test";
        return;
    }
    const QString measureMode = test->value(TestNames::MeasureMode);
    const CalculatorPtr calculator = analyzer(measureMode);
    if (!calculator) {
        MODULE_LOG().warning() << "DacShotAnalysisTask::processShotElementsAsynchronous() could "
                                  "not find analyzer for "
                               << "measureMode=" << measureMode;
        return;
    }
    if (resetStatistics)
        calculator->clearQueuedShots();
    const Analysis::DacTestDataInformation data = context->getTestDataInformation();
    for (const QString &uuid : shots) {
        {
            // Checked before each shot so that a long list does not hold up the destructor. The
            // return leads back to the job, which still counts itself out.
            QMutexLocker locker(&jobState->mutex);
            if (jobState->closed)
                return;
        }
        const auto element = data.getShotElement(uuid);
        if (!element || !element->getQueryInterface()->isActive())
            continue;
        calculator->enqueueShot(uuid, data.getShot(uuid));
    }
}

} // namespace Tasks
