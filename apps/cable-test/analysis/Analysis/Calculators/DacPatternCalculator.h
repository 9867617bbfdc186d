#pragma once

#include "DacAbstractBaseCalculator.h"

#include <Analysis/utils/BackgroundJobs.h>

#include <CommonDRELM/Entries/Results/Space2D/PeriodV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QRecursiveMutex>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace Utilities {
class BindingNotificationWrapper;
}

namespace Analysis::Calculators {

// Builds the phase-resolved PD pattern of an analysed test from the periods of the results of
// its counted shots (active, of the viewed cable core): a job on Qt's global thread pool per
// change of that set or of the y scale writes the event points of DAC, VLF falling and rising
// periods into three vector entries and the rendered pattern into the test's pattern entry.
// Only the newest job writes; the calculator waits for its jobs when it goes.
class DacPatternCalculator : public QObject, public DacAbstractBaseCalculator
{
    Q_OBJECT

public:
    DacPatternCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                         const QString &analysisName, QObject *parent);
    ~DacPatternCalculator() override;

    // Rebuilds the set of counted results from all shots of the test and starts a job when it
    // is not empty.
    void collectResults();

public Q_SLOTS:
    void onResultAdded(QString shotUuid, QString resultUuid);
    void onShotUpdated(QString shotUuid);

private:
    using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;

    bool shotCounts(const QString &shotUuid, const bool &ignoreActivity) const;
    void startJobWhenResultsExist();
    void onPatternScaleYChanged(const double &scale);
    void startPatternJob(const double &scale);
    void runPatternJob(double scale, const quint64 &number);
    // The periods of the results; a scale of 0 becomes 1.05 times their largest magnitude.
    QList<CommonDRELM::Entries::Results::Space2D::PeriodV1> collectPeriods(double &scale) const;

    mutable QRecursiveMutex mutex;
    EntryPtr dacValuesEntry;
    EntryPtr fallingValuesEntry;
    EntryPtr risingValuesEntry;
    QHash<QString, CommonDRELM::Entries::Test::DacResultV1Ptr> results;
    double lastScale = 0.0;
    // The number of the newest job; older ones write nothing.
    quint64 generation = 0;
    // Held while a job checks that it is the newest and writes.
    QMutex writeMutex;
    std::shared_ptr<Utilities::BindingNotificationWrapper> bindingWrapper;
    utils::BackgroundJobs jobs;
};

} // namespace Analysis::Calculators
