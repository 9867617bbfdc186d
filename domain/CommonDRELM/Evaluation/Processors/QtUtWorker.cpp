#include "CommonDRELM/Evaluation/Processors/QtUtWorker.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space1D/VoltageV1.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtDataV1.h>

#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <cmath>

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

} // namespace

QtUtWorker::QtUtWorker(const QString &deviceIdentification, unsigned int channelIndex,
                       unsigned int updatePeriod, unsigned int windowMinutes, QObject *parent)
    : QObject(parent)
    , m_updatePeriod(std::max(updatePeriod, MinimumUpdatePeriod))
    , m_deviceIdentification(deviceIdentification)
    , m_channelIndex(channelIndex)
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
        channelName = GetDataEntryNameForDeviceChannel(m_deviceIdentification,
                                                       QString::number(m_channelIndex));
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
    if (!passEnableGate())
        return;
    const auto element = monitor ? monitor->getElement(uuid) : nullptr;
    if (!element)
        return;
    const auto value = QtUtElementValue<Entries::Results::Space1D::VoltageV1>(element);
    QMutexLocker locker(&m_mutex);
    m_voltage = value.rms();
}

quint64 QtUtWorker::getHandledQiecNotices() const
{
    return m_handledQiecNotices.load();
}

void QtUtWorker::onQiecElementAdded(const QString &uuid)
{
    takeQiecElement(m_qiecMonitor.get(), uuid);
}

void QtUtWorker::takeQiecElement(Utilities::DataEntryMonitor *monitor, const QString &uuid)
{
    const QtUtNoticeCount counted{m_handledQiecNotices};
    if (!passEnableGate())
        return;
    const auto element = monitor ? monitor->getElement(uuid) : nullptr;
    if (!element)
        return;
    const double qiec = QtUtElementValue<Entries::Results::Space1D::SignalValueV1>(element).value();
    const quint64 timeStamp = element->getQueryInterface()->getTimestamp();
    QMutexLocker locker(&m_mutex);
    if (timeStamp < m_lastTimeStamp)
        return;
    if (m_lastTimeStamp != 0)
        m_accumulatedTime += timeStamp - m_lastTimeStamp;
    m_lastTimeStamp = timeStamp;
    if (m_accumulatedTime >= m_updatePeriod) {
        appendPoint(qiec, m_voltage, timeStamp);
        m_accumulatedTime -= m_updatePeriod;
    }
}

void QtUtWorker::appendPoint(const double &qiec, const double &voltage, const quint64 &timeStamp)
{
    m_voltageWindow.push(voltage);
    m_qiecWindow.push(qiec);
    if (m_timeWindow.size() == 0)
        m_firstTimeStamp = timeStamp;
    m_timeWindow.push(double(timeStamp - m_firstTimeStamp));
    publishWindow(timeStamp);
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
    m_voltage = 0.0;
    m_accumulatedTime = 0;
    m_lastTimeStamp = 0;
    m_firstTimeStamp = 0;
}

} // namespace CommonDRELM::Evaluation::Processors
