#pragma once

#include "DacAbstractBaseCalculator.h"
#include "DacAnalysisStatisticsCalculator.h"

#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <QList>
#include <QMutex>
#include <QPair>
#include <QThread>

#include <memory>

namespace Analysis::Calculators {

// A worker thread with a queue of shots: it takes all queued shots at once every 5 ms and
// analyses them oldest first; after clearShotQueue() it first has the statistics calculator
// start a new test summary.
class DacGenericShotCalculator : public QThread, public DacAbstractBaseCalculator
{
    Q_OBJECT

public:
    DacGenericShotCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                             const QString &analysisName, QObject *parent);
    ~DacGenericShotCalculator() override;

    virtual void enqueueShot(const QString &shotUuid,
                             const CommonDRELM::Entries::Test::ShotV1 &shot);
    void clearShotQueue();
    void clearQueuedShots() { clearShotQueue(); }
    std::shared_ptr<DacAnalysisStatisticsCalculator> getStatisticsCalculator() const;
    // Asks the thread to stop and waits for it; the shot in progress is finished first.
    void stopAndWait();

protected:
    void run() override;
    virtual void analyzeShot(const QString &shotUuid,
                             const CommonDRELM::Entries::Test::ShotV1 &shot) = 0;
    // Analyses the shot and writes its result into the context's "results" entry: in place of
    // the shot's earlier result, else appended. Nothing without entry or for an empty shot.
    void analyzeAndStore(const QString &shotUuid, const CommonDRELM::Entries::Test::ShotV1 &shot,
                         const bool &dacShot);

private:
    using QueuedShot = QPair<QString, CommonDRELM::Entries::Test::ShotV1>;

    QMutex mutex;
    QList<QueuedShot> queue;
    int pending = 0;
    // Set by stopAndWait(): Qt forgets an interruption request once the thread has finished.
    bool stopped = false;
    QAtomicInt statisticsRequested = 0;
    const std::shared_ptr<DacAnalysisStatisticsCalculator> statisticsCalculator;
};

} // namespace Analysis::Calculators
