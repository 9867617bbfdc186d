/*
 * Coordinates one recording of a device by turning blocks, scopes, snapshots and configuration
 * changes into stored elements and pointing the global navigation at them. initialize opens the
 * storage first and hands its id to the entries made after it. An append then goes through the
 * channel state, which gives a uuid, and that uuid is passed on to the global navigation. Period
 * lengths also feed a time total per channel under m_durationsMutex, and a total that enters a new
 * second leads to a time navigation element. finishRecording has to run before resetRecording,
 * which destroys the channel states it writes through.
 */
#include "CommonDRELM/PD/Recording/DeviceRecordingState.h"

#include <CommonDRELM/Clock.h>
#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/Entries/Recording/PdGlobalNavigationType.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>
#include <CommonDRELM/PD/Recording/RecordingNames.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>

#include <cmath>

namespace CommonDRELM::PD::Recording {

namespace {

using Entries::Recording::PdGlobalNavigationType;
using Entries::Results::Space2D::PeriodV2Ptr;
namespace RecordingPeriodNames = Entries::Results::Space2D::PeriodPropertyNames;

// Adds the element of an entry to the global navigation; false without entry or element.
bool DeviceRecordingNavigate(GlobalNavigationState &navigation, const PdGlobalNavigationType &type,
                             const RecordingEntryPtr &entry, const QString &elementUuid,
                             const bool &wait)
{
    // The entry is tested before its classification, name and uuid are read. An empty element uuid
    // needs no test here, because addElement refuses it.
    if (!entry)
        return false;
    return navigation.addElement(type, entry->getClassification(), entry->getName(),
                                 entry->getUuid(), elementUuid, wait);
}

} // namespace

// The base class, the storage and the header derive their identification from the same hardware,
// so they agree on the device. The entries are made in initialize, not here.
DeviceRecordingState::DeviceRecordingState(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const std::shared_ptr<const Hardware::GenericHardwareInformationInterface> &hardware,
    const QString &softwareVersion, const QList<Devices::Channels::ChannelInformation> &channels)
    : PdDeviceContextVisitor(context, RecordingDeviceIdentification(hardware))
    , m_channels(channels)
    , m_storage(context, RecordingDeviceIdentification(hardware))
    , m_header(context, RecordingDeviceIdentification(hardware), hardware, softwareVersion)
{}

DeviceRecordingState::~DeviceRecordingState() = default;

// Between two recordings resetRecording has to run: m_recordedChannels is not cleared here, so
// channels left over from an earlier recording would be skipped below and keep entries made with
// the old storage id.
bool DeviceRecordingState::initialize(const QString &fileName, const QString &comment,
                                      const qint64 &maximumFileSize, const qint64 &maximumDuration)
{
    // Everything below needs the storage id, so a failure returns before durations, settings,
    // header or channel states are touched.
    if (!m_storage.initializeStorage(fileName)) {
        MODULE_LOG().warning()
            << "DeviceRecordingState::initialize() failed to initialize the storage for filename="
            << fileName;
        return false;
    }
    const QString storageId = m_storage.getStorageId();
    m_globalNavigation.initialize(getDeviceIdentification(), storageId);
    {
        // The inner block frees the mutex before the entries are made. It guards the durations
        // alone and is not recursive, so no method that locks it may be called while it is held.
        QMutexLocker locker(&m_durationsMutex);
        m_durations.clear();
    }
    m_settings = RecordingSettings{comment, maximumFileSize, maximumDuration};
    // The header gets the full channel list rather than m_recordedChannels and does its own
    // filtering.
    m_header.initialize(storageId, comment, m_channels);
    m_voltageScopes = CreateRecordingEntry(
        cstrVoltageScopeCategory, cstrVoltageScopeCategory + QStringLiteral("_v1"),
        GetDataEntryNameForDevice(getDeviceIdentification()), storageId, 0);
    for (const auto &information : qAsConst(m_channels)) {
        if (!information.isValid() || information.getChannelIndex() < 0)
            continue;
        const unsigned int index = unsigned(information.getChannelIndex());
        // The first mention of an index wins: a list with the indices 0, 1, 0 gives two states.
        // Building a state again would replace the first one and request its entries a second
        // time.
        if (m_recordedChannels.contains(index))
            continue;
        m_recordedChannels.insert(index);
        auto state =
            std::make_unique<ChannelRecordingState>(getContext(), getDeviceIdentification(), index);
        state->initializePeriodBlockEntry(storageId);
        state->initializeTimeNavigationEntry(storageId);
        state->initializeActionEntry(storageId);
        state->initializeQtUtOverviewEntry(storageId);
        state->initializeAnnotationEntry(storageId);
        // -1 stands for an interval that was never set, in which case the channel keeps its own
        // default of 250 ms here and 30000 ms for the snapshots below. A value of 0 counts as set
        // and is passed on.
        if (m_qtUtOverviewTimeout >= 0)
            state->setQtUtOverviewTimeout(m_qtUtOverviewTimeout);
        if (m_patternSnapshotTimeout >= 0)
            state->setPatternSnapshotTimeout(m_patternSnapshotTimeout);
        m_channelStates[index] = std::move(state);
    }
    return true;
}

// The map keeps ownership. The pointer is null for an unknown channel and must not be kept beyond
// the call, since resetRecording destroys the states.
ChannelRecordingState *DeviceRecordingState::channelState(const unsigned int &channel) const
{
    const auto found = m_channelStates.find(channel);
    return found == m_channelStates.end() ? nullptr : found->second.get();
}

// Stores the block first, then its global navigation element, then the time navigation elements
// for the seconds that its periods complete. The later elements refer to the block by its uuid, so
// the block has to be written before them.
bool DeviceRecordingState::addPeriodBlock(unsigned int channel, const DataEntryPtr &block)
{
    ChannelRecordingState *state = channelState(channel);
    if (!state)
        return false;
    // The block is dereferenced further down without a test of its own, which relies on an empty
    // uuid coming back for a missing block.
    const QString uuid = state->appendPeriodBlock(block);
    if (uuid.isEmpty()) {
        MODULE_LOG().warning()
            << "DeviceRecordingState::addPeriodBlock() failed to add period block for"
            << " channel=" << QString::number(channel);
        return false;
    }
    const auto entry = state->getPeriodBlockEntry();
    if (!entry)
        return false;
    // The result is not used: once the block is stored, the method goes on to count its time even
    // if the navigation element was refused.
    DeviceRecordingNavigate(m_globalNavigation, Entries::Recording::PeriodBlockElement, entry, uuid,
                            false);
    // Second 0 is never reached by crossing a boundary, so the first block of a channel gets its
    // element for second 0, period 0, explicitly.
    if (state->takeFirstBlock())
        state->appendTimeNavigationElement(0, unsigned(m_globalNavigation.getElementCount()), uuid,
                                           0, false);
    const auto periods = block->value(RecordingPeriodNames::Periods);
    // The index is the position in the block's list and becomes the period offset. Missing periods
    // are skipped but still take up a position, so the offset can be used on the same list again.
    for (int index = 0; index < periods.size(); ++index) {
        const PeriodV2Ptr &period = periods.at(index);
        if (!period)
            continue;
        // Rounding up gives whole milliseconds for each period: 1667 samples at 100000 samples per
        // second last 16.67 ms and count as 17. The sample rate is read from each period, so it
        // may differ within a block.
        const quint64 ticks = quint64(period->endTime()) - quint64(period->startTime());
        // The rate in whole samples per second, as the recording has always counted it.
        const double milliseconds = std::ceil(Clock::ConvertSamplesToMs(
            ticks, double(period->variant(RecordingPeriodNames::SampleRate).toUInt())));
        if (addChannelDuration(channel, milliseconds))
            addTimeNavigationElement(channel, uuid, index, false);
    }
    return true;
}

// Adds to the channel's total and tells whether that total entered a new second. From 990 ms, a
// period of 17 ms gives 1007 ms and true; the next one gives 1024 ms and false. A step over
// several seconds, such as 900 ms plus 2200 ms, still gives a single true.
bool DeviceRecordingState::addChannelDuration(const unsigned int &channel,
                                              const double &milliseconds)
{
    if (milliseconds < 0 || std::isnan(milliseconds))
        return false;
    // Whole milliseconds add up exactly, where sums of fractions of a second would drift below
    // the second they reach.
    QMutexLocker locker(&m_durationsMutex);
    // A channel without a total starts at 0.0, because operator[] inserts it. The reference is
    // valid only under the lock, as another insert or a clear could invalidate it.
    double &total = m_durations[channel];
    const double before = std::floor(total / 1000.0);
    total += milliseconds;
    return std::floor(total / 1000.0) != before;
}

// Reads with value() and a default, so asking for an unknown channel gives 0 and adds no total for
// it. It takes the lock itself and must be called with the mutex free.
unsigned int DeviceRecordingState::getChannelSeconds(const unsigned int &channel) const
{
    QMutexLocker locker(&m_durationsMutex);
    return unsigned(std::floor(m_durations.value(channel, 0.0) / 1000.0));
}

bool DeviceRecordingState::addTimeNavigationElement(unsigned int channel, const QString &blockUuid,
                                                    int periodOffset, const bool &wait)
{
    ChannelRecordingState *state = channelState(channel);
    if (!state)
        return false;
    // The count is read before this element enters the global navigation, so it names the position
    // the element is about to take: with 7 elements counted, the index is 7 and the count becomes
    // 8 afterwards. Nothing else may be added to the navigation between this read and the call
    // below. The second is the channel's total after the period that crossed the boundary.
    const QString uuid = state->appendTimeNavigationElement(
        getChannelSeconds(channel), unsigned(m_globalNavigation.getElementCount()), blockUuid,
        unsigned(periodOffset), wait);
    if (uuid.isEmpty()) {
        MODULE_LOG().warning() << "DeviceRecordingState::addTimeNavigationElement() failed to add "
                                  "time navigation element for"
                               << " channel=" << QString::number(channel) << " block=" << blockUuid
                               << " offset=" << QString::number(periodOffset);
        return false;
    }
    return DeviceRecordingNavigate(m_globalNavigation, Entries::Recording::TimeNavigationElement,
                                   state->getTimeNavigationEntry(), uuid, wait);
}

// Scopes belong to the device and not to a channel, so they bypass the channel states and share
// one entry.
bool DeviceRecordingState::addVoltageScope(const DataEntryPtr &scope)
{
    if (!scope || !m_voltageScopes)
        return false;
    // A failed append gives an empty uuid, which the navigation refuses, so the method then
    // returns false.
    const QString uuid = AppendRecordingElement(m_voltageScopes, QVariant::fromValue(scope), false);
    return DeviceRecordingNavigate(m_globalNavigation, Entries::Recording::VoltageScopeElement,
                                   m_voltageScopes, uuid, false);
}

// The shared path of the three channel recorders below. They supply how to append and which entry
// was written to; the callbacks run before this method returns, so their captures by reference
// stay valid.
bool DeviceRecordingState::recordChannelElement(
    const unsigned int &channel, const int &type,
    const std::function<QString(ChannelRecordingState &)> &append,
    const std::function<RecordingEntryPtr(const ChannelRecordingState &)> &entry,
    const QString &failure, const bool &wait)
{
    ChannelRecordingState *state = channelState(channel);
    if (!state)
        return false;
    const QString uuid = append(*state);
    if (uuid.isEmpty()) {
        MODULE_LOG().warning() << failure;
        return false;
    }
    // The navigation element comes after the append because it needs the uuid. With wait set, both
    // writes are asked to wait.
    return DeviceRecordingNavigate(m_globalNavigation, PdGlobalNavigationType(type), entry(*state),
                                   uuid, wait);
}

bool DeviceRecordingState::extractLastPatternSnapshotElement(unsigned int channel, const bool &wait)
{
    return recordChannelElement(
        channel, Entries::Recording::PatternSnapshotElement,
        [&](ChannelRecordingState &state) { return state.appendPatternSnapshot(wait); },
        [](const ChannelRecordingState &state) { return state.getAnnotationEntry(); },
        QStringLiteral("DeviceRecordingState::extractLastPatternSnapshotElement() failed to add "
                       "pattern element for channel=") +
            QString::number(channel),
        wait);
}

bool DeviceRecordingState::extractLastQtUtOverviewElement(unsigned int channel, const bool &wait)
{
    return recordChannelElement(
        channel, Entries::Recording::QtUtOverviewElement,
        [&](ChannelRecordingState &state) { return state.appendQtUtOverview(wait); },
        [](const ChannelRecordingState &state) { return state.getQtUtOverviewEntry(); },
        QStringLiteral("DeviceRecordingState::extractLastQtUtOverviewElement() failed to add "
                       "qt/ut element for channel=") +
            QString::number(channel),
        wait);
}

bool DeviceRecordingState::recordConfigChange(unsigned int channel, const QString &path,
                                              const QVariant &newValue, const QVariant &oldValue,
                                              const bool &wait)
{
    return recordChannelElement(
        channel, Entries::Recording::ConfigChangeElement,
        [&](ChannelRecordingState &state) {
            return state.appendConfigChange(path, newValue, oldValue, wait);
        },
        [](const ChannelRecordingState &state) { return state.getActionEntry(); },
        QStringLiteral("DeviceRecordingState::recordConfigChange() failed to record config change "
                       "for channel=%1 path=%2 newValue=%3 oldValue=%4")
            .arg(QString::number(channel), path, newValue.toString(), oldValue.toString()),
        wait);
}

QString DeviceRecordingState::recordingActivePath() const
{
    return getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("recording_active"));
}

// Must run while the storage is open and the channel states exist. The duration is passed as
// final, and each channel then gets its closing elements with waiting turned on.
void DeviceRecordingState::finishRecording()
{
    m_header.updateDuration(getRecordingDuration(), true);
    const QString path = recordingActivePath();
    // The same test as in initialize picks the channels, so invalid entries and negative indices,
    // which have no state, are passed over.
    for (const auto &information : qAsConst(m_channels)) {
        if (!information.isValid() || information.getChannelIndex() < 0)
            continue;
        const unsigned int index = unsigned(information.getChannelIndex());
        extractLastQtUtOverviewElement(index, true);
        extractLastPatternSnapshotElement(index, true);
        // The arguments after the path are the new value false, the old value true and the wait
        // flag: the channel's log ends with recording_active going from true to false.
        recordConfigChange(index, path, false, true, true);
    }
}

// The hardware, the channel list and the two interval settings are kept, so a following initialize
// can build the same channels again.
void DeviceRecordingState::resetRecording()
{
    // Every reference to the storage's entries goes before the storage closes.
    m_channelStates.clear();
    // Cleared together with the states, because hasChannel answers from this set while
    // channelState looks in the map.
    m_recordedChannels.clear();
    m_globalNavigation.reset();
    m_header.reset();
    m_voltageScopes.reset();
    m_storage.closeStorage();
    {
        QMutexLocker locker(&m_durationsMutex);
        m_durations.clear();
    }
    m_settings = RecordingSettings();
}

QSet<unsigned int> DeviceRecordingState::getRecordedChannels() const
{
    return m_recordedChannels;
}

bool DeviceRecordingState::hasChannel(const unsigned int &channel) const
{
    return m_recordedChannels.contains(channel);
}

// An unknown channel is ignored without a message.
void DeviceRecordingState::setChannelEnabled(const unsigned int &channel, const bool &enabled)
{
    if (ChannelRecordingState *state = channelState(channel))
        state->setEnabled(enabled);
}

void DeviceRecordingState::startChannelTimers()
{
    for (const auto &state : m_channelStates)
        state.second->startTimers();
}

void DeviceRecordingState::processChannels()
{
    for (const auto &state : m_channelStates)
        state.second->processTimers();
}

// The value is stored for states that a later initialize creates and also passed to those that
// exist now, so it can be set before or during a recording.
void DeviceRecordingState::setQtUtOverviewTimeout(const int &ms)
{
    m_qtUtOverviewTimeout = ms;
    for (const auto &state : m_channelStates)
        state.second->setQtUtOverviewTimeout(ms);
}

void DeviceRecordingState::setPatternSnapshotTimeout(const int &ms)
{
    m_patternSnapshotTimeout = ms;
    for (const auto &state : m_channelStates)
        state.second->setPatternSnapshotTimeout(ms);
}

// The channels record in parallel, so their times are not added up: totals of 61400 ms and 59900
// ms give 61. Without any recorded time the result is 0.
unsigned int DeviceRecordingState::getRecordingDuration() const
{
    QMutexLocker locker(&m_durationsMutex);
    double largest = 0.0;
    for (const double milliseconds : m_durations)
        largest = std::max(largest, milliseconds);
    return unsigned(std::floor(largest / 1000.0));
}

StorageState &DeviceRecordingState::getStorageState()
{
    return m_storage;
}

HeaderState &DeviceRecordingState::getHeaderState()
{
    return m_header;
}

DeviceRecordingState::RecordingSettings DeviceRecordingState::getRecordingSettings() const
{
    return m_settings;
}

// Builds a separate map under the lock, so the caller can read it without the mutex. Fractions are
// kept here: 61400 ms becomes 61.4.
QMap<unsigned int, double> DeviceRecordingState::getDurations() const
{
    QMutexLocker locker(&m_durationsMutex);
    QMap<unsigned int, double> seconds;
    for (auto it = m_durations.cbegin(); it != m_durations.cend(); ++it)
        seconds.insert(it.key(), it.value() / 1000.0);
    return seconds;
}

} // namespace CommonDRELM::PD::Recording
