#pragma once

#include "DacAbstractBaseCalculator.h"

#include <Analysis/utils/BackgroundJobs.h>
#include <Analysis/utils/ReflectionSearch.h>

#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>

#include <Shared/Interval.h>

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QVector>

#include <memory>

namespace Analysis {
class DacTestContent;
}

namespace CommonDRELM::Entries::Test {
class ShotV1;
}

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
class DataEntryInterface;
} // namespace Bramlet::AppData::Interfaces

namespace Analysis::Calculators {

// Answers the reflection-analysis requests of one opened test: each request runs as a job on
// Qt's global thread pool, one at a time, and writes one response element per shot (reused for
// later requests on that shot) and a progress element that ends finished. The calculator waits
// for its jobs when it goes; a running job stops between two shots.
class DacReflectionCalculator : public QObject, public DacAbstractBaseCalculator
{
    Q_OBJECT

public:
    using ReflectionCandidates =
        QVector<CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate>;

    DacReflectionCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                            const QString &analysisName, QObject *parent);
    ~DacReflectionCalculator() override;

    // Appends the reflection candidates of the shot's PD samples in the sample ranges, at most
    // maxCandidates per range.
    void findReflections(const QString &shotUuid, const int &maxCandidates, const int &ratio,
                         const quint64 &deadTime,
                         const QVector<Shared::Interval<quint64>> &sampleRanges,
                         ReflectionCandidates &candidates) const;

    // The candidate limit per range of a request's ratio: half of it, within [5, 50].
    static int MaxCandidatesForRatio(const int &ratio);

public Q_SLOTS:
    void onNewRequestReceived(QString requestUuid);

private:
    using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;
    using ElementPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>;

    void processRequest(const QString &requestUuid);
    QString writeResponse(const QString &requestUuid, const QString &shotUuid,
                          const QVector<Shared::DoubleInterval> &phaseRanges, const int &ratio,
                          const quint64 &deadTime);
    // (before, after): the samples of a window before and after its peak.
    QPair<quint64, quint64> computeSearchOffsets(const QString &shotUuid) const;
    // The stages of a shot's search: its PD samples (denoised as set, or upsampled for malformed
    // samples of a measurement that was not imported), then the settings from the shot, its
    // result, the calibration and the analysis settings.
    utils::ReflectionSamples searchSamples(const CommonDRELM::Entries::Test::ShotV1 &shot,
                                           bool upsample) const;
    utils::ReflectionSearchSettings searchSettings(const QString &shotUuid,
                                                   const CommonDRELM::Entries::Test::ShotV1 &shot,
                                                   const DacTestContent &content,
                                                   bool malformed) const;
    // The attribute paths of a setting shared by the analyses and of one of this analysis.
    QString sharedSettingPath(const char *name) const;
    QString analysisSettingPath(const char *name) const;

    QMutex mutex;
    EntryPtr progressEntry;
    EntryPtr responseEntry;
    QHash<QString, QPair<QString, ElementPtr>> responseElements;
    utils::BackgroundJobs jobs;
};

} // namespace Analysis::Calculators
