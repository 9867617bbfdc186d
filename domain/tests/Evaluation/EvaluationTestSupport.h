#pragma once

// Result entries of PD evaluation as the tests read them: a collector follows one entry and keeps
// the parsed value of every element appended to it, in order.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/Data/Period.h>
#include <CommonDRELM/Data/VoltageScope.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Evaluation/EvaluationClock.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QMutex>
#include <QSet>

#include <cmath>
#include <memory>

namespace TrastorTests {

// Records the value of the noticed element at every notice of the entry's monitor. A full entry
// (a single-element one from its second append on) overwrites its oldest element, so a notice
// may show a later value than the append that caused it, never an earlier one.
template<typename Entry> class ResultCollector
{
public:
    explicit ResultCollector(const QString &name)
        : m_state(std::make_shared<State>())
        , m_monitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
    {
        const auto state = m_state;
        const auto monitor = m_monitor.get();
        m_monitor->initializeEntryMonitor(
            Entry::Category(), name, [state, monitor](const QString &uuid) {
                const auto element = monitor->getElement(uuid);
                if (!element)
                    return;
                const auto query = element->getQueryInterface();
                const auto data = query->getParsedData();
                const std::shared_ptr<Entry> value =
                    data ? data->template value<std::shared_ptr<Entry>>() : nullptr;
                QMutexLocker locker(&state->mutex);
                state->values.append(value ? *value : Entry());
                state->timeStamps.append(query->getTimestamp());
            });
    }

    // True once the monitor watches the entry. A collector made before its entry exists starts
    // watching on a notification thread some time after the creation and never hears of the
    // elements appended before: a test waits for this before it produces a finite number.
    bool waitUntilWatching(int timeoutMs = 20000) const
    {
        // The monitor stores the entry and registers its handlers under one hold of its lock.
        return Testing::WaitUntil([&] { return m_monitor->getEntry() != nullptr; }, timeoutMs);
    }
    int count() const
    {
        QMutexLocker locker(&m_state->mutex);
        return m_state->values.size();
    }
    bool waitForCount(int expected, int timeoutMs = 20000) const
    {
        return Testing::WaitUntil([&] { return count() >= expected; }, timeoutMs);
    }
    Entry at(int index) const
    {
        QMutexLocker locker(&m_state->mutex);
        return m_state->values.value(index);
    }
    quint64 timeStampAt(int index) const
    {
        QMutexLocker locker(&m_state->mutex);
        return m_state->timeStamps.value(index);
    }

private:
    struct State
    {
        mutable QMutex mutex;
        QList<Entry> values;
        QList<quint64> timeStamps;
    };
    std::shared_ptr<State> m_state;
    std::shared_ptr<Utilities::DataEntryMonitor> m_monitor;
};

// A prepared period of the given length with pulses of the given signed charges (pC).
inline std::shared_ptr<CommonDRELM::Data::Period> PreparedPeriod(const QVector<double> &charges,
                                                                 qint64 lengthTicks = 20000,
                                                                 quint32 flags = 0,
                                                                 quint32 sampleRate = 1000000)
{
    using CommonDRELM::Entries::Results::Space2D::PeakData;
    QVector<PeakData> peaks;
    for (int index = 0; index < charges.size(); ++index)
        peaks.append(PeakData{qint32(charges.at(index) * 100), 0, 1000 + index, 0});
    CommonDRELM::Entries::Results::Space2D::PeriodV2 entry;
    entry.set("StartTime", qint64(1000));
    entry.set("EndTime", qint64(1000) + lengthTicks);
    entry.set("SampleRate", sampleRate);
    entry.set("Flags", flags);
    entry.set("PdHardwareCorrection", 1.0);
    entry.set("PdCalibration", 0.01);
    entry.set("Peaks", QVariant::fromValue(peaks));
    auto period = std::make_shared<CommonDRELM::Data::Period>();
    period->preProcess(entry, CommonDRELM::GatingDeactivated, false, 0.0, 360.0, false);
    return period;
}

// Creates the attributes (path to value) and returns once their creations were reported. The
// repository reports a creation later to whoever watches the path by then: an object made
// afterwards receives none of them as a change.
inline bool CreateReportedAttributes(const QHash<QString, QVariant> &attributes)
{
    Utilities::BindingNotificationWrapper creations;
    QSet<QString> reported;
    QObject::connect(&creations, &Utilities::BindingNotificationWrapper::updateSuccessful,
                     [&reported](const QVariant &path) { reported.insert(path.toString()); });
    for (auto attribute = attributes.cbegin(); attribute != attributes.cend(); ++attribute) {
        if (!creations.addBinding(attribute.key(), attribute.key()) ||
            !CreateAttribute(attribute.key(), attribute.value()))
            return false;
    }
    return Testing::WaitUntil([&] { return reported.size() == attributes.size(); });
}

// Installs a manual evaluation clock for the life of the object.
class ManualClockScope
{
public:
    ManualClockScope()
        : clock(std::make_shared<CommonDRELM::Evaluation::ManualEvaluationClock>(1700000000000))
    {
        CommonDRELM::Evaluation::EvaluationClock::Install(clock);
    }
    ~ManualClockScope() { CommonDRELM::Evaluation::EvaluationClock::Install(nullptr); }
    std::shared_ptr<CommonDRELM::Evaluation::ManualEvaluationClock> clock;
};

// Three periods of a sine of 10,000 counts scaled to the amplitude, stamped with the device's
// time (0: none).
inline std::shared_ptr<const CommonDRELM::Data::VoltageScope>
SineVoltageScope(double amplitude, bool calibrated, quint64 timeStamp = 0)
{
    const int perPeriod = 1000;
    QVector<double> values(3 * perPeriod);
    for (int index = 0; index < values.size(); ++index)
        values[index] = std::round(10000 * std::sin(2 * M_PI * (index + 0.5) / perPeriod));
    CommonDRELM::Entries::Results::Space2D::SampleInformationV2 samples;
    samples.setSampleData(values);
    auto entry = std::make_shared<CommonDRELM::Entries::Results::Space2D::VoltageScopeV1>();
    entry->set("SampleRate", 50000.0);
    entry->set("HardwareCorrection", amplitude / 10000);
    entry->set("Calibration", calibrated ? 1.0 : 0.0);
    entry->set("Samples", QVariant::fromValue(samples));
    auto scope = std::make_shared<CommonDRELM::Data::VoltageScope>();
    EXPECT_TRUE(scope->processVoltageScope(entry));
    scope->setTimeStamp(timeStamp);
    return scope;
}

} // namespace TrastorTests
