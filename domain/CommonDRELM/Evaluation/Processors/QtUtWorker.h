#pragma once

#include <CommonDRELM/Tools/CircularBuffer.h>

#include <Shared/AtomicExchange.h>

#include <QMutex>
#include <QObject>
#include <QPair>
#include <QVector>

#include <atomic>
#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}
namespace Utilities {
class DataEntryMonitor;
}
namespace CommonDRELM::Evaluation {
class DeviceVoltageFeed;
class TimedValueFeed;
} // namespace CommonDRELM::Evaluation

namespace CommonDRELM::Evaluation::Processors {

// The charge-over-time view of one channel: the channel's quasi-peak charge against the device's
// test voltage on a fixed time grid over a sliding window, published as one QtUtDataV1 value per
// point into a volatile single-element entry. A point goes with the newest voltage stamped at or
// before its charge, on the device's time: a replay's voltages and charges come on two roads, and
// a voltage that comes after the charges of its time re-pairs them. The points made before the
// first voltage since the window was reset wait for it: a charge beside a voltage of 0 that
// nothing measured is no point of the view, and a replay's voltage may come after its first
// charges. The voltages of a device whose voltage processor feeds them are taken from its feed,
// each with its time stamp: the voltage entry keeps the newest only.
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
    quint64 getHandledVoltageNotices() const;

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
    // One charge of its time, under the worker's lock.
    void takeQiec(const double &qiec, const quint64 &timeStamp);
    // The voltages fed since the last take.
    QVector<QPair<quint64, double>>
    takeFedVoltages(const std::shared_ptr<const Evaluation::DeviceVoltageFeed> &feed);
    // Takes a posted flag over (clearing the window when it enables); true when enabled.
    bool passEnableGate();
    void appendPoint(const double &qiec, const double &voltage, const quint64 &timeStamp);
    void pushPoint(const double &qiec, const double &voltage, const quint64 &timeStamp);
    void publishWindow(const quint64 &timeStamp);
    // The voltage of the newest stamp at or before the time stamp; the oldest one before all.
    double voltageAt(const quint64 &timeStamp) const;
    // Pairs the window's points from the time stamp on with their voltages again; true when one
    // changed.
    bool repairVoltagesFrom(const quint64 &timeStamp);
    void resetWindow();

    bool m_running = false;
    QMutex m_mutex;
    std::shared_ptr<Utilities::DataEntryMonitor> m_voltageMonitor;
    std::shared_ptr<Utilities::DataEntryMonitor> m_qiecMonitor;
    unsigned int m_updatePeriod;
    QString m_deviceIdentification;
    unsigned int m_channelIndex;
    QString m_channelName;
    Shared::AtomicExchange<bool> m_enabled{false};
    Tools::CircularBuffer<double> m_voltageWindow;
    Tools::CircularBuffer<double> m_qiecWindow;
    Tools::CircularBuffer<double> m_timeWindow;
    // The voltages (time stamp, RMS) in the order of their stamps, no more than a window holds.
    QVector<QPair<quint64, double>> m_voltages;
    // The feed taken from last, and the serial of the last voltage taken from it.
    std::weak_ptr<const Evaluation::TimedValueFeed> m_feed;
    quint64 m_feedSerial = 0;
    // The same for the channel's charges.
    std::weak_ptr<const Evaluation::TimedValueFeed> m_qiecFeed;
    quint64 m_qiecFeedSerial = 0;
    // The points (Qiec, time stamp) waiting for the first voltage.
    QVector<QPair<double, quint64>> m_waiting;
    quint64 m_accumulatedTime = 0;
    quint64 m_lastTimeStamp = 0;
    quint64 m_firstTimeStamp = 0;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_outputEntry;
    std::atomic<quint64> m_handledQiecNotices{0};
    std::atomic<quint64> m_handledVoltageNotices{0};
};

} // namespace CommonDRELM::Evaluation::Processors
