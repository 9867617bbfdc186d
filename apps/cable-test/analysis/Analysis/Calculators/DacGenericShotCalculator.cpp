/*
 * Analyses shots on a worker thread. enqueueShot() fills the queue and starts the thread, run()
 * takes the queue over in batches and hands each shot to the subclass's analyzeShot(), and
 * analyzeAndStore() does the analysis and writes the result. The mutex guards the queue, its
 * pending mark and the stop mark.
 */
#include "DacGenericShotCalculator.h"

#include <Analysis/utils/AnalyzeShot.h>
#include <Analysis/utils/EntryComparison.h>
#include <Analysis/utils/ShotSignalUtilities.h>

#include <CommonDRELM/DateTimeClock.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

namespace Analysis::Calculators {

// The statistics calculator gets no parent because the shared pointer owns it; a QObject parent
// would delete it a second time.
DacGenericShotCalculator::DacGenericShotCalculator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &analysisName,
    QObject *parent)
    : QThread(parent)
    , DacAbstractBaseCalculator(reader, analysisName)
    , statisticsCalculator(
          std::make_shared<DacAnalysisStatisticsCalculator>(reader, analysisName, nullptr))
{}

DacGenericShotCalculator::~DacGenericShotCalculator()
{
    // The thread must end before the members go. A subclass has to call stopAndWait() in its own
    // destructor, since its analyzeShot() is already gone when this one runs.
    stopAndWait();
}

void DacGenericShotCalculator::enqueueShot(const QString &shotUuid,
                                           const CommonDRELM::Entries::Test::ShotV1 &shot)
{
    {
        QMutexLocker locker(&mutex);
        if (stopped || isInterruptionRequested() || shotUuid.isEmpty())
            return;
        queue.append(QueuedShot(shotUuid, shot));
        pending = 1;
    }
    if (!isRunning())
        start(QThread::InheritPriority);
}

void DacGenericShotCalculator::clearShotQueue()
{
    {
        QMutexLocker locker(&mutex);
        queue.clear();
    }
    // A batch already taken by run() is not cleared: its shots are still analysed, and the reset
    // follows after them.
    statisticsRequested = 1;
}

std::shared_ptr<DacAnalysisStatisticsCalculator>
DacGenericShotCalculator::getStatisticsCalculator() const
{
    return statisticsCalculator;
}

void DacGenericShotCalculator::stopAndWait()
{
    {
        QMutexLocker locker(&mutex);
        stopped = true;
        requestInterruption();
    }
    // Waits without the lock, because run() may need the mutex once more before it sees the
    // interruption.
    wait();
}

void DacGenericShotCalculator::analyzeAndStore(const QString &shotUuid,
                                               const CommonDRELM::Entries::Test::ShotV1 &shot,
                                               const bool &dacShot)
{
    using CommonDRELM::Entries::Test::MetaInformationV1;
    const auto context = getAnalysisContext();
    const auto results = context ? context->getMonitoredEntry(QStringLiteral("results")) : nullptr;
    if (!results || utils::HaveEqualProperties(shot, CommonDRELM::Entries::Test::ShotV1()))
        return;
    const quint64 timeStamp = quint64(context->getTestDataInformation().getShotTimestamp(shotUuid));
    const bool imported = context->getTestContent().getMetaInformation().testFlag(
        MetaInformationV1::ImportedMeasurement);
    const utils::ShotRawDataScope rawData(shot);
    // An imported DAC shot is analysed with the flag off, yet still takes its first period from
    // the zero crossings.
    const auto result =
        utils::AnalyzeShot(shotUuid, shot, dacShot && !imported, statisticsCalculator, &timeStamp,
                           dacShot ? CommonDRELM::Analysis::FirstPeriodByZeroCrossings
                                   : CommonDRELM::Analysis::FirstPeriodAfterVlfCutOff,
                           nullptr);
    const QVariant value = QVariant::fromValue(*result);
    // Analysing a shot again updates its result instead of adding a second one. The write carries
    // the current time, not the shot's.
    if (const auto element = context->getResultElementForShot(shotUuid)) {
        element->getManipulationInterface()->updateElement(
            Bramlet::AppData::parsed, value, CommonDRELM::GetCurrentDateTimeMSecs(), true,
            Bramlet::Notification::AnyUpdatePoint);
        return;
    }
    results->getManipulationInterface()->appendDataElement(CommonDRELM::GetCurrentDateTimeMSecs(),
                                                           Bramlet::AppData::parsed, value,
                                                           Bramlet::Notification::AnyCreatePoint);
}

void DacGenericShotCalculator::run()
{
    while (!isInterruptionRequested()) {
        QList<QueuedShot> batch;
        {
            // The reset and the taking of the batch share one lock: shots queued after
            // clearShotQueue() are analysed only after the reset.
            QMutexLocker locker(&mutex);
            // The calculator's state mutex is taken while this mutex is held; code that locks them
            // in the opposite order could deadlock.
            if (statisticsRequested > 0) {
                if (statisticsCalculator)
                    statisticsCalculator->recalculate();
                statisticsRequested = 0;
            }
            if (pending > 0) {
                // Swapping keeps the lock short, so shots can be queued while the batch is
                // analysed.
                batch.swap(queue);
                pending = 0;
            }
        }
        if (batch.isEmpty()) {
            QThread::usleep(5000);
            continue;
        }
        // The request is checked between shots, so a stop drops the rest of the batch.
        while (!batch.isEmpty() && !isInterruptionRequested()) {
            const QueuedShot shot = batch.takeFirst();
            analyzeShot(shot.first, shot.second);
        }
    }
}

} // namespace Analysis::Calculators
