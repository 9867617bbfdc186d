#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/EntryPropertyKey.h>

#include <Utilities/DataEntryMonitor.h>

#include <QDebug>
#include <QString>
#include <QVariant>

#include <atomic>
#include <memory>

namespace Utilities::Diagrams::SeriesDataProvider::utils {
class SeriesCurveDataProvider;
}

namespace SeriesDataProvider::utils {

using CurveProvider = Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider;
using ElementConstPtr = Utilities::DataEntryMonitor::ConstElementPtr;

// Samples per second where a record names no rate.
constexpr double cDefaultSampleRate = 105000000.0;

// A value in Qt's debug notation, for log lines.
template<typename T> QString DebugText(const T &value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}

// The time of one sample in microseconds; a rate that is not positive counts as missing, so
// that no axis runs to infinity.
double MicrosecondsPerSample(const double &sampleRate);
// The same for the entry's sample rate.
double MicrosecondsPerSample(const CommonDRELM::DataEntry &entry,
                             const CommonDRELM::EntryPropertyKey<double> &sampleRate);

// A stamp no other published value of this library had.
quint64 NextPublishedStamp();

// A value that sample loads read on worker threads while a refresh changes it: a change
// publishes a changed copy under a new stamp, a reader keeps the copy it took. A reader takes
// the shared lock only when the stamp changed since its thread last read a value of the type:
// a load reads the value once per sample without a lock.
template<typename T> class Published
{
public:
    explicit Published(const T &value)
        : m_value(std::make_shared<const T>(value)), m_stamp(NextPublishedStamp())
    {}

    // The thread's copy: valid until the thread's next get() of a Published value of the same
    // type; copy the pointer to keep it.
    const std::shared_ptr<const T> &get() const
    {
        thread_local ReadCopy copy;
        const quint64 stamp = m_stamp.load(std::memory_order_acquire);
        if (copy.stamp != stamp) {
            // The value is at least as new as the stamp: a change stores its stamp after it.
            copy.value = std::atomic_load(&m_value);
            copy.stamp = stamp;
        }
        return copy.value;
    }
    void set(const T &value) const { publish(std::make_shared<const T>(value)); }
    template<typename Change> void change(const Change &change) const
    {
        auto changed = std::make_shared<T>(*get());
        change(*changed);
        publish(std::shared_ptr<const T>(std::move(changed)));
    }

private:
    struct ReadCopy
    {
        quint64 stamp = 0;
        std::shared_ptr<const T> value;
    };

    void publish(std::shared_ptr<const T> value) const
    {
        std::atomic_store(&m_value, std::move(value));
        m_stamp.store(NextPublishedStamp(), std::memory_order_release);
    }

    mutable std::shared_ptr<const T> m_value;
    mutable std::atomic<quint64> m_stamp;
};

// Numeric and bool options: 0 or false when absent or not convertible.
double GetNumberOption(const CurveProvider &provider, const QString &key);
bool GetBoolOption(const CurveProvider &provider, const QString &key);

// The current value of a configuration attribute; false when it cannot be read.
bool ReadConfigurationValue(const QString &path, QVariant &value);
bool ConfigurationAttributeExists(const QString &path);

// The entry's property as double; false when it is missing or not numeric.
bool ReadEntryDouble(const CommonDRELM::DataEntry &entry, const QString &name, double &value);

// The newest active element of the monitored entry (time stamp order); null without one.
ElementConstPtr NewestActiveElement(const Utilities::DataEntryMonitor &monitor);

// The data entry an element holds as parsed value. Null, with the Pellwick warning of the
// prefix followed by the element's uuid, when it holds no value or no entry.
CommonDRELM::DataEntryConstPtr ElementDataEntry(const ElementConstPtr &element,
                                                const QString &providerName);

// The element a provider draws of a monitored data entry, and the rules by which added,
// updated and selected elements replace it.
class DrawnElement
{
public:
    explicit DrawnElement(const QString &monitorName = QString());

    // Stops the monitor and drops the element.
    void stop();
    void follow(const QString &classification, const QString &name);
    void drop() { m_current.reset(); }
    // The newest active element of the entry, if any, becomes the drawn one.
    void takeNewest();

    ElementConstPtr current() const { return m_current; }
    bool isCurrent(const QString &uuid) const;
    quint64 timeStamp() const;
    const Utilities::DataEntryMonitor::Ptr &monitor() const { return m_monitor; }

    // An added element the entry holds replaces a different drawn one; true when it did.
    bool takeAdded(const QString &uuid);
    // Without a drawn element the updated one is taken; true when the drawn one has the uuid.
    bool takeUpdated(const QString &uuid);
    // The entry's element of the uuid (null when none) unless it is drawn already; true when
    // the drawn element changed.
    bool select(const QString &uuid);

    template<typename Receiver>
    void connectSlots(Receiver *receiver, void (Receiver::*added)(const QString &),
                      void (Receiver::*updated)(const QString &))
    {
        QObject::connect(m_monitor.get(), &Utilities::DataEntryMonitor::elementAdded, receiver,
                         added);
        QObject::connect(m_monitor.get(), &Utilities::DataEntryMonitor::elementUpdated, receiver,
                         updated);
    }
    void disconnectSlots(QObject *receiver);

private:
    ElementConstPtr m_current;
    Utilities::DataEntryMonitor::Ptr m_monitor;
};

} // namespace SeriesDataProvider::utils
