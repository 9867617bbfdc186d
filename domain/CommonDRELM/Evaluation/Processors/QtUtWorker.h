#pragma once

#include <CommonDRELM/Tools/CircularBuffer.h>

#include <Shared/AtomicExchange.h>

#include <QMutex>
#include <QObject>

#include <atomic>
#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}
namespace Utilities {
class DataEntryMonitor;
}

namespace CommonDRELM::Evaluation::Processors {

// The charge-over-time view of one channel: the channel's quasi-peak charge against the device's
// test voltage on a fixed time grid over a sliding window, published as one QtUtDataV1 value per
// point into a volatile single-element entry.
class QtUtWorker : public QObject
{
    Q_OBJECT

public:
    static constexpr unsigned int MinimumUpdatePeriod = 100;

    QtUtWorker(const QString &deviceIdentification, unsigned int channelIndex,
               unsigned int updatePeriod, unsigned int windowMinutes, QObject *parent = nullptr);
    ~QtUtWorker() override;

    // Posts the flag; it takes effect at the next element of either entry.
    void setEnabled(bool enabled);
    unsigned int getUpdatePeriod() const;
    unsigned int getWindowCapacity() const;
    // How many Qiec element notices the worker has handled, taken or not.
    quint64 getHandledQiecNotices() const;

public Q_SLOTS:
    void start();
    // Empties the window and publishes the empty window.
    void clear();
    // Take the element of the uuid from the voltage or the Qiec monitor now set.
    void onVoltageElementAdded(const QString &uuid);
    void onQiecElementAdded(const QString &uuid);

Q_SIGNALS:
    void started();
    void stopped();

private:
    // The same on the given monitor (the one that reports, on the notification pool); none
    // finds no element.
    void takeVoltageElement(Utilities::DataEntryMonitor *monitor, const QString &uuid);
    void takeQiecElement(Utilities::DataEntryMonitor *monitor, const QString &uuid);
    // Takes a posted flag over (clearing the window when it enables); true when enabled.
    bool passEnableGate();
    void appendPoint(const double &qiec, const double &voltage, const quint64 &timeStamp);
    void publishWindow(const quint64 &timeStamp);
    void resetWindow();

    bool m_running = false;
    QMutex m_mutex;
    std::shared_ptr<Utilities::DataEntryMonitor> m_voltageMonitor;
    std::shared_ptr<Utilities::DataEntryMonitor> m_qiecMonitor;
    unsigned int m_updatePeriod;
    QString m_deviceIdentification;
    unsigned int m_channelIndex;
    Shared::AtomicExchange<bool> m_enabled{false};
    Tools::CircularBuffer<double> m_voltageWindow;
    Tools::CircularBuffer<double> m_qiecWindow;
    Tools::CircularBuffer<double> m_timeWindow;
    double m_voltage = 0.0;
    quint64 m_accumulatedTime = 0;
    quint64 m_lastTimeStamp = 0;
    quint64 m_firstTimeStamp = 0;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_outputEntry;
    std::atomic<quint64> m_handledQiecNotices{0};
};

} // namespace CommonDRELM::Evaluation::Processors
