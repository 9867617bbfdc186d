/*
 * Serves the periods, voltage scopes, span, speed factor and position of a recorded channel out of
 * the replay loader, and keeps no replay state of its own beyond the shared pointer to that
 * loader. parseReplayFile comes first, since the channel queries depend on the indexes the loader
 * builds. setReplaySpan then narrows the range, extractNextPeriod has the loader update the
 * channel's position, and the scope queries look up the second at which that position stands. An
 * unknown channel or a null loader makes the channel queries return false.
 */
#include "CommonDRELM/Importer/PdReplayImporter.h"

#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Importer/PdReplayFileLoader.h>

#include <Shared/Logging/Log.h>

namespace CommonDRELM::Importer {

// A null loader is accepted: the connection is left out and the channel methods then return false.
PdReplayImporter::PdReplayImporter(const std::shared_ptr<PdReplayFileLoader> &loader,
                                   QObject *parent)
    : QObject(parent), m_loader(loader)
{
    MODULE_LOG().debug() << "PdReplayImporter::PdReplayImporter() fileName="
                         << (m_loader ? m_loader->getFileInformation().absoluteFilePath()
                                      : QString());
    if (m_loader)
        connect(m_loader.get(), &PdReplayFileLoader::loadingStateChanged, this,
                &PdReplayImporter::loadingProgressChanged);
}

PdReplayImporter::~PdReplayImporter()
{
    MODULE_LOG().debug() << "PdReplayImporter::~PdReplayImporter()";
}

std::shared_ptr<PdReplayFileLoader> PdReplayImporter::getLoader() const
{
    return m_loader;
}

bool PdReplayImporter::parseReplayFile()
{
    if (!m_loader)
        return false;
    const ReplayFileStatus status = m_loader->getLoadStatus();
    // A status from IndexBuilt to 7 does not start another load. It is emitted instead, so that a
    // listener connected after the load still learns it, and only IndexBuilt itself gives true.
    if (status < IndexBuilt || status > 7)
        return m_loader->loadReplayFile();
    Q_EMIT loadingProgressChanged(status);
    return status == IndexBuilt;
}

// Tells only that a loader was given, not that its file is loaded.
bool PdReplayImporter::hasValidHandle() const
{
    return m_loader != nullptr;
}

std::shared_ptr<ChannelReplayStatus> PdReplayImporter::channelStatus(const int &channelIndex) const
{
    // A negative index names no channel, and is refused rather than given an empty status.
    if (!m_loader || !m_loader->hasChannel(channelIndex))
        return nullptr;
    // The getter creates an empty entry on the first request, so without the hasChannel() check a
    // mere query for a missing channel would add one.
    return m_loader->getChannelReplayStatus(channelIndex);
}

std::shared_ptr<ChannelTimePosition>
PdReplayImporter::channelPosition(const int &channelIndex) const
{
    if (!m_loader || !m_loader->hasChannel(channelIndex))
        return nullptr;
    return m_loader->getChannelReplayPosition(channelIndex);
}

std::shared_ptr<ChannelTimeNavigation>
PdReplayImporter::currentNavigation(const int &channelIndex) const
{
    const auto status = channelStatus(channelIndex);
    const auto position = status ? channelPosition(channelIndex) : nullptr;
    // The hash returns null for a second that has no record, which covers the -1 of a replay that
    // has not started.
    return position ? status->timeNavigation.value(position->second) : nullptr;
}

bool PdReplayImporter::getCurrentPosition(const int &channelIndex, unsigned int &position) const
{
    const auto current = channelPosition(channelIndex);
    if (!current)
        return false;
    // A second of -1 converted straight to unsigned would give 4294967295, so 0 is written along
    // with the false result. For an unknown channel the argument is left as it was.
    position = current->second < 0 ? 0u : unsigned(current->second);
    return current->second >= 0;
}

bool PdReplayImporter::getReplaySpan(const int &channelIndex,
                                     Shared::Interval<unsigned int> &span) const
{
    const auto status = channelStatus(channelIndex);
    if (!status || !status->spanStatus)
        return false;
    const ChannelReplaySpanStatus &spans = *status->spanStatus;
    // One non-zero bound is enough to count as a selection: [0, 30] is selected, while [0, 0]
    // falls back to the full span.
    const bool selected = spans.selectedSpan.lower != 0 || spans.selectedSpan.upper != 0;
    span = selected ? spans.selectedSpan : spans.fullSpan;
    return !span.isEmpty();
}

bool PdReplayImporter::setReplaySpan(const int &channelIndex,
                                     const Shared::Interval<unsigned int> &span)
{
    const auto status = channelStatus(channelIndex);
    if (!status || !status->spanStatus)
        return false;
    ChannelReplaySpanStatus &spans = *status->spanStatus;
    if (span.lower == 0 && span.upper == 0) {
        spans.selectedSpan = Shared::Interval<unsigned int>{0u, 0u, 0};
        return true;
    }
    // Refused before anything is stored, so a failed call keeps the earlier selection and
    // position.
    if (spans.fullSpan.isEmpty() || span.isEmpty() ||
        !Shared::IntervalsIntersect(spans.fullSpan, span))
        return false;
    // A request for [50, 200] on a recording of [10, 100] is stored as [50, 100].
    spans.selectedSpan = Shared::IntervalIntersection(spans.fullSpan, span);
    Shared::Interval<unsigned int> inForce;
    // Read back after the store, so the first second is that of the new selection. If that second
    // has no record, no qiec is emitted.
    getReplaySpan(channelIndex, inForce);
    if (const auto navigation = status->timeNavigation.value(int(inForce.lower)))
        Q_EMIT initialQiecValueChanged(channelIndex, navigation->qiec);
    // Overwritten in place rather than replaced, so that whoever holds this shared position sees
    // second -1 and the replay starts anew.
    if (const auto position = channelPosition(channelIndex))
        *position = ChannelTimePosition();
    return true;
}

bool PdReplayImporter::extractNextPeriod(
    const int &channelIndex, std::shared_ptr<Entries::Results::Space2D::PeriodV2> &period)
{
    const auto status = channelStatus(channelIndex);
    const auto position = status ? channelPosition(channelIndex) : nullptr;
    if (!position)
        return false;
    // A non-null position implies a loader, so m_loader needs no check here. The loader works on
    // the shared position object, whose block and index are then read below; the period argument
    // stays untouched when the result is false.
    m_loader->updatePeriodInformationForChannelTimePosition(status, position);
    if (!position->periodBlock)
        return false;
    const auto periods = position->periodBlock->periods();
    if (position->periodIndex < 0 || position->periodIndex >= periods.size())
        return false;
    period = periods.at(position->periodIndex);
    return true;
}

bool PdReplayImporter::extractNextVoltageScope(
    const int &channelIndex,
    std::shared_ptr<Entries::Results::Space2D::VoltageScopeV1> &voltageScope)
{
    const auto navigation = currentNavigation(channelIndex);
    if (!navigation)
        return false;
    // Nothing is advanced here, so repeated calls ask for the same uuid until the position moves.
    voltageScope = m_loader->getVoltageScopeByUuid(channelIndex, navigation->voltageScopeUuid);
    return voltageScope != nullptr;
}

bool PdReplayImporter::getCurrentVoltageScopeUuid(const int &channelIndex, QString &uuid) const
{
    const auto navigation = currentNavigation(channelIndex);
    if (!navigation)
        return false;
    uuid = navigation->voltageScopeUuid;
    return !uuid.isEmpty();
}

bool PdReplayImporter::setReplaySpeedFactor(const int &channelIndex, const double &speedFactor)
{
    MODULE_LOG().debug() << "PdReplayImporter::setReplaySpeedFactor() channelIndex=" << channelIndex
                         << " speedFactor=" << speedFactor;
    const auto status = channelStatus(channelIndex);
    if (!status)
        return false;
    status->speedFactor = speedFactor;
    return true;
}

bool PdReplayImporter::getReplaySpeedFactor(const int &channelIndex, double &speedFactor) const
{
    const auto status = channelStatus(channelIndex);
    if (!status)
        return false;
    // This is 1.0, the default of the status, until a factor is stored.
    speedFactor = status->speedFactor;
    return true;
}

} // namespace CommonDRELM::Importer
