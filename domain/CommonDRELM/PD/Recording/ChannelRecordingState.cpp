#include "CommonDRELM/PD/Recording/ChannelRecordingState.h"

#include <CommonDRELM/ParsedElementValue.h>

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Recording/PdReplayActionV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayAnnotationV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayQtUtOverviewV1.h>
#include <CommonDRELM/Entries/Recording/PdTimeNavigationElementV1.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtDataV1.h>
#include <CommonDRELM/Entries/Results/Space3D/PatternV1.h>
#include <CommonDRELM/PD/Recording/RecordingNames.h>
#include <CommonDRELM/Tools/CircularBuffer.h>

#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QImage>
#include <QMutex>

namespace CommonDRELM::PD::Recording {

namespace {

using Entries::Recording::PdReplayActionV1;
using Entries::Recording::PdReplayAnnotationV1;
using Entries::Recording::PdReplayQtUtOverviewV1;
using Entries::Recording::PdTimeNavigationElementV1;
using Entries::Results::Space1D::SignalValueV1;
using Entries::Results::Space2D::QtUtDataV1;
using Entries::Results::Space3D::PatternV1;

// The interval a cell hands over, taken when one waits.
void ChannelRecordingTakeInterval(Shared::AtomicExchange<unsigned int> &cell,
                                  unsigned int &interval)
{
    if (!cell.exchange())
        return;
    interval = cell.value();
    cell.release();
}

} // namespace

// The uuid of the newest Qiec element; the monitor's handler runs on a notification thread and
// may outlive the channel state by a moment.
struct ChannelRecordingState::QiecState
{
    QMutex mutex;
    QString lastElement;
};

ChannelRecordingState::ChannelRecordingState(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification, const unsigned int &channel)
    : PdDeviceChannelContextVisitor(context, deviceIdentification, channel)
    , m_qiec(std::make_shared<QiecState>())
    , m_qiecMonitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
{
    const auto qiec = m_qiec;
    m_qiecMonitor->initializeEntryMonitor(SignalValueV1::Category(), channelName(),
                                          [qiec](const QString &uuid) {
                                              QMutexLocker locker(&qiec->mutex);
                                              qiec->lastElement = uuid;
                                          });
}

ChannelRecordingState::~ChannelRecordingState()
{
    m_qiecMonitor->uninitializeEntryMonitor();
}

QString ChannelRecordingState::channelName() const
{
    return GetDataEntryNameForDeviceChannel(getDeviceIdentification(),
                                            QString::number(getChannelIndex()));
}

void ChannelRecordingState::initializePeriodBlockEntry(const QString &storageId)
{
    QMutexLocker locker(&m_mutex);
    m_periodBlocks = CreateRecordingEntry(cstrPeriodBlockCategory,
                                          cstrPeriodBlockCategory + QStringLiteral("_v1"),
                                          channelName(), storageId, 0);
}

void ChannelRecordingState::initializeTimeNavigationEntry(const QString &storageId)
{
    QMutexLocker locker(&m_mutex);
    {
        QMutexLocker qiecLocker(&m_qiec->mutex);
        m_qiec->lastElement.clear();
    }
    m_timeNavigation = CreateRecordingEntry(PdTimeNavigationElementV1::Category(),
                                            DataEntryParserKey<PdTimeNavigationElementV1>(),
                                            channelName(), storageId, 0);
}

void ChannelRecordingState::initializeActionEntry(const QString &storageId)
{
    QMutexLocker locker(&m_mutex);
    m_actions =
        CreateRecordingEntry(PdReplayActionV1::Category(), DataEntryParserKey<PdReplayActionV1>(),
                             channelName(), storageId, 0);
}

void ChannelRecordingState::initializeQtUtOverviewEntry(const QString &storageId)
{
    QMutexLocker locker(&m_mutex);
    m_qtUtOverview = CreateRecordingEntry(PdReplayQtUtOverviewV1::Category(),
                                          DataEntryParserKey<PdReplayQtUtOverviewV1>(),
                                          channelName(), storageId, 0);
}

void ChannelRecordingState::initializeAnnotationEntry(const QString &storageId)
{
    QMutexLocker locker(&m_mutex);
    m_annotations = CreateRecordingEntry(PdReplayAnnotationV1::Category(),
                                         DataEntryParserKey<PdReplayAnnotationV1>(), channelName(),
                                         storageId, 0);
}

QString ChannelRecordingState::appendPeriodBlock(const DataEntryPtr &block)
{
    QMutexLocker locker(&m_mutex);
    if (!m_enabled || !m_periodBlocks || !block)
        return QString();
    return AppendRecordingElement(m_periodBlocks, QVariant::fromValue(block), false);
}

SignalValueV1 ChannelRecordingState::newestQiec() const
{
    QString uuid;
    {
        QMutexLocker locker(&m_qiec->mutex);
        uuid = m_qiec->lastElement;
    }
    const auto value = uuid.isEmpty()
                           ? nullptr
                           : ParsedElementValue<SignalValueV1>(m_qiecMonitor->getElement(uuid));
    return value ? SignalValueV1(*value) : SignalValueV1();
}

QString ChannelRecordingState::appendTimeNavigationElement(const unsigned int &startingSecond,
                                                           const unsigned int &globalIndex,
                                                           const QString &blockUuid,
                                                           unsigned int periodOffset,
                                                           const bool &wait)
{
    QMutexLocker locker(&m_mutex);
    if (!m_enabled)
        return QString();
    PdTimeNavigationElementV1 element;
    element.setStartingSecond(startingSecond);
    element.setPeriodBlockUuid(blockUuid);
    element.setPeriodOffset(periodOffset);
    element.setIndex(m_timeNavigationIndex++);
    element.setQiec(newestQiec());
    element.setGlobalIndex(globalIndex);
    return AppendRecordingElement(m_timeNavigation, QVariant::fromValue(element), wait);
}

QString ChannelRecordingState::appendPatternSnapshot(const bool &wait)
{
    QMutexLocker locker(&m_mutex);
    if (!m_enabled || !m_annotations)
        return QString();
    const auto element = getLastElement(PatternV1::Category());
    if (!element)
        return QString();
    const auto pattern = ParsedElementValue<PatternV1>(element);
    PdReplayAnnotationV1 annotation;
    annotation.setName(QStringLiteral("patternImage"));
    annotation.setValue(pattern ? pattern->image() : QImage());
    return AppendRecordingElement(m_annotations, QVariant::fromValue(annotation), wait);
}

QString ChannelRecordingState::appendQtUtOverview(const bool &wait)
{
    QMutexLocker locker(&m_mutex);
    if (!m_enabled || !m_qtUtOverview)
        return QString();
    const auto data = ParsedElementValue<QtUtDataV1>(getLastElement(QtUtDataV1::Category()));
    if (!data)
        return QString();
    using Buffer = Tools::CircularBuffer<double>;
    const Buffer voltage = data->voltage();
    const Buffer qiec = data->qiec();
    const Buffer timestamp = data->timestamp();
    if (voltage.size() == 0 || voltage.size() != qiec.size() || voltage.size() != timestamp.size())
        return QString();
    PdReplayQtUtOverviewV1 point;
    point.setVoltage(voltage.newest());
    point.setQiec(qiec.newest());
    point.setTimestamp(timestamp.newest());
    point.setSampleRate(data->sampleRate());
    return AppendRecordingElement(m_qtUtOverview, QVariant::fromValue(point), wait);
}

QString ChannelRecordingState::appendConfigChange(const QString &path, const QVariant &newValue,
                                                  const QVariant &oldValue, const bool &wait)
{
    RecordingEntryPtr actions;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_enabled)
            return QString();
        actions = m_actions;
    }
    PdReplayActionV1 action;
    action.setPath(path);
    action.setNewValue(newValue);
    action.setOldValue(oldValue);
    return AppendRecordingElement(actions, QVariant::fromValue(action), wait);
}

void ChannelRecordingState::setEnabled(const bool &enabled)
{
    QMutexLocker locker(&m_mutex);
    m_enabled = enabled;
}

void ChannelRecordingState::setQtUtOverviewTimeout(const int &ms)
{
    m_pendingQtUtInterval.setValue(unsigned(qMax(ms, 0)));
}

void ChannelRecordingState::setPatternSnapshotTimeout(const int &ms)
{
    m_pendingPatternInterval.setValue(unsigned(qMax(ms, 0)));
}

void ChannelRecordingState::startTimers()
{
    QMutexLocker locker(&m_mutex);
    if (!m_enabled)
        return;
    m_qtUtTimer.start();
    m_patternTimer.start();
}

bool ChannelRecordingState::takeFirstBlock()
{
    QMutexLocker locker(&m_mutex);
    const bool first = !m_firstBlockTaken;
    m_firstBlockTaken = true;
    return first;
}

void ChannelRecordingState::processTimers()
{
    QMutexLocker locker(&m_mutex);
    if (!m_enabled)
        return;
    ChannelRecordingTakeInterval(m_pendingQtUtInterval, m_qtUtInterval);
    ChannelRecordingTakeInterval(m_pendingPatternInterval, m_patternInterval);
    if (m_qtUtTimer.isValid() && m_qtUtTimer.elapsed() > qint64(m_qtUtInterval)) {
        appendQtUtOverview(false);
        m_qtUtTimer.restart();
    }
    if (m_patternTimer.isValid() && m_patternTimer.elapsed() > qint64(m_patternInterval)) {
        appendPatternSnapshot(false);
        m_patternTimer.restart();
    }
}

std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>
ChannelRecordingState::getLastElement(const QString &classification)
{
    const auto appData = getAppData();
    const auto entry =
        appData
            ? appData->getDataEntryInterface()->getDataEntryByName(classification, channelName())
            : nullptr;
    const auto query = entry ? entry->getQueryInterface() : nullptr;
    if (!query)
        return nullptr;
    const auto count = query->getNumberOfDataElements(Bramlet::AppData::AllElements);
    return count > 0 ? query->getDataElementByIndex(count - 1) : nullptr;
}

RecordingEntryPtr ChannelRecordingState::getPeriodBlockEntry() const
{
    QMutexLocker locker(&m_mutex);
    return m_periodBlocks;
}

RecordingEntryPtr ChannelRecordingState::getTimeNavigationEntry() const
{
    QMutexLocker locker(&m_mutex);
    return m_timeNavigation;
}

RecordingEntryPtr ChannelRecordingState::getActionEntry() const
{
    QMutexLocker locker(&m_mutex);
    return m_actions;
}

RecordingEntryPtr ChannelRecordingState::getQtUtOverviewEntry() const
{
    QMutexLocker locker(&m_mutex);
    return m_qtUtOverview;
}

RecordingEntryPtr ChannelRecordingState::getAnnotationEntry() const
{
    QMutexLocker locker(&m_mutex);
    return m_annotations;
}

} // namespace CommonDRELM::PD::Recording
