#pragma once

#include <QHash>

namespace CommonDRELM::Importer {

// The load status of a replay file. Values outside Loading to IndexBuilt count as failure.
enum ReplayFileStatus : int {
    NothingLoaded = 0,
    Loading = 1,
    Loaded = 2,
    BuildingIndex = 3,
    IndexBuilt = 4,
    LoadingFailed = 5
};

// Maps the stages of loading a replay file to ranges of the overall progress in percent.
class DeviceReplayStatusContainer
{
public:
    enum LoadingStage : int {
        NoStage = 0,
        OpeningStorage = 1,
        CreatingEntryLoaders = 2,
        LoadingEntries = 3,
        ChannelTimeSpans = 4,
        ChannelTimeNavigation = 5,
        PeriodNavigation = 6,
        Failed = 7
    };

    DeviceReplayStatusContainer();
    DeviceReplayStatusContainer(const DeviceReplayStatusContainer &other) = default;
    DeviceReplayStatusContainer &operator=(const DeviceReplayStatusContainer &other) = default;
    virtual ~DeviceReplayStatusContainer();

    // Makes the stage current with its progress at the stage's start; nothing for stage 0 or 0
    // steps. Returns the overall progress.
    int switchStage(const LoadingStage &newStage, const int &numberOfSteps);
    int advanceInCurrentStage();
    int overallProgress() const;

    void setStatus(ReplayFileStatus status);
    ReplayFileStatus getStatus() const;
    LoadingStage currentStage() const;

private:
    struct Stage
    {
        int number = 0;
        double start = 0.0;
        double end = 0.0;
        double step = 0.0;
        double current = 0.0;
        int stepsTaken = 0;
    };

    ReplayFileStatus m_status = NothingLoaded;
    LoadingStage m_stage = NoStage;
    QHash<int, Stage> m_stages;
};

} // namespace CommonDRELM::Importer
