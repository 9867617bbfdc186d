#include "CommonDRELM/Evaluation/Processors/QtUtWorker.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space1D/VoltageV1.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtDataV1.h>
#include <CommonDRELM/Evaluation/ChannelQiecFeed.h>
#include <CommonDRELM/Evaluation/DeviceVoltageFeed.h>

#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace CommonDRELM::Evaluation::Processors {
namespace {

unsigned int QtUtWindowCapacity(const unsigned int &period, const unsigned int &minutes)
{
    return unsigned(std::ceil(std::max(std::ceil(1000.0 / period * 60 * minutes), 10.0)));
}

// The entry value of the element's parsed data; a default value when it holds none.
template<typename Entry>
Entry QtUtElementValue(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> &element)
{
    const auto data = element->getQueryInterface()->getParsedData();
    if (!data)
        return Entry();
    if (const auto pointer = data->value<std::shared_ptr<Entry>>())
        return *pointer;
    if (data->canConvert<Entry>())
        return data->value<Entry>();
    return Entry();
}

// Counts a handled notice when the handler returns, whichever way.
struct QtUtNoticeCount
{
    std::atomic<quint64> &count;
    ~QtUtNoticeCount() { ++count; }
};

// The index of the first voltage stamped after the time stamp.
int QtUtLaterVoltage(const QVector<QPair<quint64, double>> &voltages, const quint64 &timeStamp)
{
    return int(std::upper_bound(voltages.cbegin(), voltages.cend(), timeStamp,
                                [](const quint64 &stamp, const QPair<quint64, double> &voltage) {
                                    return stamp < voltage.first;
                                }) -
               voltages.cbegin());
}

// What the feed got since the last take from it; a feed made anew counts from its start.
QVector<Evaluation::TimedValueFeed::Value>
QtUtTakeFed(const std::shared_ptr<const Evaluation::TimedValueFeed> &feed,
            std::weak_ptr<const Evaluation::TimedValueFeed> &taken, quint64 &serial,
            const int &limit)
{
    if (taken.lock() != feed) {
        taken = feed;
        serial = 0;
    }
    return feed->takeSince(serial, limit);
}

} // namespace

QtUtWorker::QtUtWorker(const QString &deviceIdentification, unsigned int channelIndex,
                       unsigned int updatePeriod, unsigned int windowMinutes, QObject *parent)
    : QObject(parent)
    , m_updatePeriod(std::max(updatePeriod, MinimumUpdatePeriod))
    , m_deviceIdentification(deviceIdentification)
    , m_channelIndex(channelIndex)
    , m_channelName(
          GetDataEntryNameForDeviceChannel(deviceIdentification, QString::number(channelIndex)))
    , m_voltageWindow(QtUtWindowCapacity(m_updatePeriod, windowMinutes))
    , m_qiecWindow(m_voltageWindow.capacity())
    , m_timeWindow(m_voltageWindow.capacity())
{}

QtUtWorker::~QtUtWorker()
{
    // The monitors first: each waits for its running reports, which publish into the entry under
    // the worker's lock.
    m_qiecMonitor.reset();
    m_voltageMonitor.reset();
    const QMutexLocker locker(&m_mutex);
    m_outputEntry.reset();
}

unsigned int QtUtWorker::getUpdatePeriod() const
{
    return m_updatePeriod;
}

unsigned int QtUtWorker::getWindowCapacity() const
{
    return m_voltageWindow.capacity();
}

void QtUtWorker::start()
{
    std::shared_ptr<Utilities::DataEntryMonitor> voltageMonitor;
    std::shared_ptr<Utilities::DataEntryMonitor> qiecMonitor;
    QString channelName;
    {
        QMutexLocker locker(&m_mutex);
        if (m_running)
            return;
        m_running = true;
        resetWindow();
        m_voltageMonitor = std::make_shared<Utilities::DataEntryMonitor>(QString());
        m_qiecMonitor = std::make_shared<Utilities::DataEntryMonitor>(QString());
        channelName = m_channelName;
        using Entries::Results::Space2D::QtUtDataV1;
        m_outputEntry = DAC::utils::CreateDataEntryWithFullInformation(
            QtUtDataV1::Category(), Bramlet::AppData::Custom,
            QStringLiteral("%1_%2").arg(QtUtDataV1::Category(), QtUtDataV1::Version()), channelName,
            QString(), Bramlet::AppData::Volatile, 1);
        voltageMonitor = m_voltageMonitor;
        qiecMonitor = m_qiecMonitor;
    }
    // Started outside the worker's lock: their reports take it under the monitors' own. A report
    // reads the monitor that makes it, never the member: the destructor clears the members while
    // each monitor waits for its running reports.
    voltageMonitor->initializeEntryMonitor(
        Entries::Results::Space1D::VoltageV1::Category(),
        GetDataEntryNameForDevice(m_deviceIdentification),
        [this, monitor = voltageMonitor.get()](const QString &uuid) {
            takeVoltageElement(monitor, uuid);
        });
    qiecMonitor->initializeEntryMonitor(Entries::Results::Space1D::SignalValueV1::Category(),
                                        channelName,
                                        [this, monitor = qiecMonitor.get()](const QString &uuid) {
                                            takeQiecElement(monitor, uuid);
                                        });
}

void QtUtWorker::setEnabled(bool enabled)
{
    m_enabled.setValue(enabled);
    if (enabled)
        Q_EMIT started();
    else
        Q_EMIT stopped();
}

bool QtUtWorker::passEnableGate()
{
    if (m_enabled.exchange()) {
        const bool enabled = m_enabled.value();
        m_enabled.release();
        if (enabled)
            clear();
        return enabled;
    }
    return m_enabled.value();
}

void QtUtWorker::onVoltageElementAdded(const QString &uuid)
{
    takeVoltageElement(m_voltageMonitor.get(), uuid);
}

void QtUtWorker::takeVoltageElement(Utilities::DataEntryMonitor *monitor, const QString &uuid)
{
    const QtUtNoticeCount counted{m_handledVoltageNotices};
    // The entry keeps the newest voltage only: what the device's voltage processor fed since the
    // last notice is taken, also while disabled, which drops it.
    const auto feed = Evaluation::DeviceVoltageFeed::Find(m_deviceIdentification);
    QVector<QPair<quint64, double>> voltages;
    if (feed)
        voltages = takeFedVoltages(feed);
    if (!passEnableGate())
        return;
    if (!feed) {
        const auto element = monitor ? monitor->getElement(uuid) : nullptr;
        if (!element)
            return;
        voltages = {{element->getQueryInterface()->getTimestamp(),
                     QtUtElementValue<Entries::Results::Space1D::VoltageV1>(element).rms()}};
    }
    if (voltages.isEmpty())
        return;
    QMutexLocker locker(&m_mutex);
    const bool first = m_voltages.isEmpty();
    quint64 earliest = std::numeric_limits<quint64>::max();
    for (const auto &voltage : qAsConst(voltages)) {
        m_voltages.insert(QtUtLaterVoltage(m_voltages, voltage.first), voltage);
        earliest = std::min(earliest, voltage.first);
    }
    const int excess = m_voltages.size() - int(m_timeWindow.capacity());
    if (excess > 0)
        m_voltages.remove(0, excess);
    if (!first) {
        if (repairVoltagesFrom(earliest))
            publishWindow(m_firstTimeStamp + quint64(m_timeWindow.newest()));
        return;
    }
    if (m_waiting.isEmpty())
        return;
    for (const auto &point : qAsConst(m_waiting))
        pushPoint(point.first, voltageAt(point.second), point.second);
    publishWindow(m_waiting.last().second);
    m_waiting.clear();
}

QVector<QPair<quint64, double>>
QtUtWorker::takeFedVoltages(const std::shared_ptr<const Evaluation::DeviceVoltageFeed> &feed)
{
    QMutexLocker locker(&m_mutex);
    return QtUtTakeFed(feed, m_feed, m_feedSerial, int(m_timeWindow.capacity()));
}

double QtUtWorker::voltageAt(const quint64 &timeStamp) const
{
    return m_voltages.at(std::max(QtUtLaterVoltage(m_voltages, timeStamp) - 1, 0)).second;
}

bool QtUtWorker::repairVoltagesFrom(const quint64 &timeStamp)
{
    const quint32 count = m_voltageWindow.size();
    if (count == 0 || m_firstTimeStamp + quint64(m_timeWindow.newest()) < timeStamp)
        return false;
    Tools::CircularBuffer<double> voltages(m_voltageWindow.capacity());
    bool changed = false;
    for (quint32 index = 0; index < count; ++index) {
        const quint64 stamp = m_firstTimeStamp + quint64(m_timeWindow.at(index));
        const double voltage = stamp < timeStamp ? m_voltageWindow.at(index) : voltageAt(stamp);
        changed = changed || voltage != m_voltageWindow.at(index);
        voltages.push(voltage);
    }
    if (changed)
        m_voltageWindow = voltages;
    return changed;
}

quint64 QtUtWorker::getHandledQiecNotices() const
{
    return m_handledQiecNotices.load();
}

quint64 QtUtWorker::getHandledVoltageNotices() const
{
    return m_handledVoltageNotices.load();
}

void QtUtWorker::onQiecElementAdded(const QString &uuid)
{
    takeQiecElement(m_qiecMonitor.get(), uuid);
}

void QtUtWorker::takeQiecElement(Utilities::DataEntryMonitor *monitor, const QString &uuid)
{
    const QtUtNoticeCount counted{m_handledQiecNotices};
    const bool enabled = passEnableGate();
    // The entry keeps the newest charge only: what the channel's Qiec processor fed since the last
    // notice is taken, also while disabled, which drops it. Taken and handled under one lock: the
    // notices come on several threads, the charges go in in their order.
    if (const auto feed = Evaluation::ChannelQiecFeed::Find(m_channelName)) {
        QMutexLocker locker(&m_mutex);
        const auto charges =
            QtUtTakeFed(feed, m_qiecFeed, m_qiecFeedSerial, Evaluation::TimedValueFeed::Capacity);
        if (!enabled)
            return;
        for (const auto &charge : charges)
            takeQiec(charge.second, charge.first);
        return;
    }
    if (!enabled)
        return;
    const auto element = monitor ? monitor->getElement(uuid) : nullptr;
    if (!element)
        return;
    const double qiec = QtUtElementValue<Entries::Results::Space1D::SignalValueV1>(element).value();
    const quint64 timeStamp = element->getQueryInterface()->getTimestamp();
    QMutexLocker locker(&m_mutex);
    takeQiec(qiec, timeStamp);
}

void QtUtWorker::takeQiec(const double &qiec, const quint64 &timeStamp)
{
    // Notices that come in a burst may read the entry's one element each: an element seen before
    // (its time stamp is the last one taken) adds no point again.
    if (m_lastTimeStamp != 0 && timeStamp <= m_lastTimeStamp)
        return;
    if (m_lastTimeStamp != 0)
        m_accumulatedTime += timeStamp - m_lastTimeStamp;
    m_lastTimeStamp = timeStamp;
    if (m_accumulatedTime >= m_updatePeriod) {
        if (!m_voltages.isEmpty()) {
            appendPoint(qiec, voltageAt(timeStamp), timeStamp);
        } else {
            // No more than a window holds.
            if (quint32(m_waiting.size()) >= m_timeWindow.capacity())
                m_waiting.removeFirst();
            m_waiting.append({qiec, timeStamp});
        }
        m_accumulatedTime -= m_updatePeriod;
    }
}

void QtUtWorker::appendPoint(const double &qiec, const double &voltage, const quint64 &timeStamp)
{
    pushPoint(qiec, voltage, timeStamp);
    publishWindow(timeStamp);
}

void QtUtWorker::pushPoint(const double &qiec, const double &voltage, const quint64 &timeStamp)
{
    m_voltageWindow.push(voltage);
    m_qiecWindow.push(qiec);
    if (m_timeWindow.size() == 0)
        m_firstTimeStamp = timeStamp;
    m_timeWindow.push(double(timeStamp - m_firstTimeStamp));
}

void QtUtWorker::publishWindow(const quint64 &timeStamp)
{
    const auto manipulation = m_outputEntry ? m_outputEntry->getManipulationInterface() : nullptr;
    if (!manipulation)
        return;
    Entries::Results::Space2D::QtUtDataV1 value;
    value.setVoltage(m_voltageWindow);
    value.setQiec(m_qiecWindow);
    value.setSampleRate(m_updatePeriod);
    value.setTimestamp(m_timeWindow);
    // Waited for, under the worker's lock: the notices come on several threads, and the entry
    // keeps only the window appended last, which must be the newest.
    manipulation->appendDataElement(timeStamp, Bramlet::AppData::parsed, QVariant::fromValue(value),
                                    Bramlet::Notification::PostCreate);
}

void QtUtWorker::clear()
{
    QMutexLocker locker(&m_mutex);
    const quint64 publishTime = m_lastTimeStamp;
    resetWindow();
    publishWindow(publishTime);
}

void QtUtWorker::resetWindow()
{
    m_voltageWindow.clear();
    m_qiecWindow.clear();
    m_timeWindow.clear();
    m_voltages.clear();
    m_waiting.clear();
    m_accumulatedTime = 0;
    m_lastTimeStamp = 0;
    m_firstTimeStamp = 0;
}

} // namespace CommonDRELM::Evaluation::Processors
