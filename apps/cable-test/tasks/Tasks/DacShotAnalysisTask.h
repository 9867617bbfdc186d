#pragma once

#include <Analysis/Calculators/DacAbstractBaseCalculator.h>

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <memory>

namespace Analysis::Calculators {
class DacGenericShotCalculator;
}

namespace Tasks {

// Hands the shots of an analysed test to the shot calculator of the test's measure mode: all
// shots at initialisation, each added shot, and all shots again (after dropping what still
// waits) when a shot changes. The hand-over runs in jobs on the global thread pool, one job of
// a task at a time; the task's destructor waits for the jobs that run, and jobs that start
// after it do nothing.
class DacShotAnalysisTask : public QObject, public Analysis::Calculators::DacAbstractBaseCalculator
{
    Q_OBJECT

public:
    DacShotAnalysisTask(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                        const QString &analysisReference, QObject *parent);
    ~DacShotAnalysisTask() override;

    void initialize() override;

public Q_SLOTS:
    bool processShotElement(const QString &shotUuid);
    bool processShotElements(const QStringList &shots, bool resetStatistics = false);
    bool processShotElementUpdated(const QString &shotUuid);

private:
    struct JobState;
    using CalculatorPtr = std::shared_ptr<Analysis::Calculators::DacGenericShotCalculator>;

    void processShotElementsAsynchronous(const QStringList &shots, bool resetStatistics);
    CalculatorPtr analyzer(const QString &measureMode) const;

    QMutex jobLock;
    QHash<QString, CalculatorPtr> analyzers;
    // Guards the analyzers table, which initialisation fills while jobs may read it.
    mutable QMutex analyzersLock;
    const std::shared_ptr<JobState> jobState;
};

} // namespace Tasks
