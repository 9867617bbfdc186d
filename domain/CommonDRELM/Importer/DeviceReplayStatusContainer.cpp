#include "CommonDRELM/Importer/DeviceReplayStatusContainer.h"

#include <Shared/Logging/Log.h>

#include <cmath>

namespace CommonDRELM::Importer {

DeviceReplayStatusContainer::DeviceReplayStatusContainer()
{
    const auto add = [this](const LoadingStage stage, const double start, const double end) {
        Stage row;
        row.number = stage;
        row.start = start;
        row.end = end;
        row.current = start;
        m_stages.insert(stage, row);
    };
    add(NoStage, 0.0, 0.0);
    add(OpeningStorage, 15.0, 30.0);
    add(CreatingEntryLoaders, 30.0, 45.0);
    add(LoadingEntries, 45.0, 60.0);
    add(ChannelTimeSpans, 60.0, 75.0);
    add(ChannelTimeNavigation, 75.0, 90.0);
    add(PeriodNavigation, 90.0, 100.0);
    add(Failed, 100.0, 100.0);
}

DeviceReplayStatusContainer::~DeviceReplayStatusContainer() = default;

int DeviceReplayStatusContainer::switchStage(const LoadingStage &newStage, const int &numberOfSteps)
{
    if (newStage == NoStage || numberOfSteps == 0)
        return 0;
    MODULE_LOG().debug() << "DeviceReplayStatusContainer::switchStage() newStage=" << int(newStage)
                         << " numberOfSteps=" << numberOfSteps;
    m_stage = newStage;
    const auto it = m_stages.find(newStage);
    if (it != m_stages.end() && it->number != 0) {
        it->step = std::abs(it->end - it->start) / double(numberOfSteps);
        it->current = it->start;
        it->stepsTaken = 0;
    }
    return overallProgress();
}

int DeviceReplayStatusContainer::advanceInCurrentStage()
{
    const auto it = m_stages.find(m_stage);
    if (it == m_stages.end() || it->number == 0)
        return 0;
    // Counted from the start so that the last step lands on the end without rounding drift.
    ++it->stepsTaken;
    it->current = it->start + it->step * it->stepsTaken;
    if (it->current > it->end)
        it->current = it->end;
    return overallProgress();
}

int DeviceReplayStatusContainer::overallProgress() const
{
    const auto it = m_stages.constFind(m_stage);
    if (it == m_stages.constEnd() || it->number == 0)
        return 0;
    return int(std::floor(it->current + 1e-9));
}

void DeviceReplayStatusContainer::setStatus(ReplayFileStatus status)
{
    m_status = status;
}

ReplayFileStatus DeviceReplayStatusContainer::getStatus() const
{
    return m_status;
}

DeviceReplayStatusContainer::LoadingStage DeviceReplayStatusContainer::currentStage() const
{
    return m_stage;
}

} // namespace CommonDRELM::Importer
