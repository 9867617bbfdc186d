/*
 * Records a measured value over time as one flat list of times and values and keeps a single
 * repository element up to date with it. createNewDataElement() makes the record, the element and
 * an empty list; after that addSample() decides whether a value is kept and whether it is written
 * now. Both decisions rest on the timer that restartTimer() sets and elapsed() reads. publish()
 * puts the list into the record and gives the element a fresh copy. The two subclasses differ in
 * the record type and in the rule for keeping samples.
 */
#include "Measurement/StepTypes/utils/TimeDataContainer.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Test/LeakageCurrentOverTimeV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace Measurement::StepTypes::utils {
namespace {

template<typename Record>
QVariant TimeDataContainerSnapshot(const CommonDRELM::DataEntryPtr &record)
{
    // The cast is unchecked, so Record must be the very type that newEntryObject() of the same
    // container makes. A change of one needs the same change of the other.
    return QVariant::fromValue(
        std::make_shared<Record>(*std::static_pointer_cast<const Record>(record)));
}

} // namespace

TimeDataContainer::TimeDataContainer(const qint64 &publishingInterval, const qint64 &maximumPairs,
                                     const bool &firstSamplePublishedAtOnce)
    : m_publishingInterval(publishingInterval)
    , m_maximumPairs(maximumPairs)
    , m_firstSamplePublishedAtOnce(firstSamplePublishedAtOnce)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{}

TimeDataContainer::~TimeDataContainer() = default;

QVector<double> TimeDataContainer::samples() const
{
    return m_samples;
}

void TimeDataContainer::setClock(const Clock &clock)
{
    m_clock = clock;
}

qint64 TimeDataContainer::now() const
{
    return m_clock();
}

qint64 TimeDataContainer::elapsed() const
{
    // The start is -1 until the first element exists. With 0 elapsed and an interval of 0 or more,
    // no sample counts as due before that.
    return m_timerStart < 0 ? 0 : now() - m_timerStart;
}

void TimeDataContainer::restartTimer()
{
    m_timerStart = now();
}

void TimeDataContainer::elementCreated(const QString &uuid, const QString &test)
{
    Q_UNUSED(uuid)
    Q_UNUSED(test)
}

bool TimeDataContainer::createNewDataElement(const QString &storage, const QString &classification,
                                             const QString &name, const QString &test,
                                             const QString &core)
{
    const auto entry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        classification, Bramlet::AppData::Custom, typeIdentifier(), name, storage,
        persistence(storage), 0);
    if (entry) {
        // Test and core are set before the first snapshot is taken, so the element carries them
        // from its creation on and not just from the first published sample.
        m_entryObject = newEntryObject();
        namespace OverTimeNames = CommonDRELM::Entries::Test::TestPropertyNames::OverTime;
        m_entryObject->setValue(OverTimeNames::TestRef, test);
        m_entryObject->setValue(OverTimeNames::CoreName, core);
        const QString uuid = entry->getManipulationInterface()->appendDataElement(
            quint64(now()), Bramlet::AppData::parsed, snapshotValue(),
            Bramlet::Notification::PostCreate);
        // Appending returns just the uuid; publish() needs the element itself to rewrite it later.
        m_element = entry->getQueryInterface()->getDataElementByUuid(uuid);
        elementCreated(uuid, test);
        // The interval counts from the creation of the element. The emptied list also marks the
        // next sample as the first one of the curve, which may be published without waiting.
        restartTimer();
        m_samples.clear();
    }
    return bool(m_element);
}

void TimeDataContainer::appendPair(const qint64 &time, const double &value)
{
    // Times stand at the even places and values at the odd ones, so numbers are added and removed
    // in twos. Milliseconds since the epoch are exact in a double.
    m_samples.append(double(time));
    m_samples.append(value);
    // Drops the oldest pairs at the front. With a maximum of 3 pairs, the fourth makes 8 numbers,
    // and 8 - 6 = 2 of them go.
    if (m_maximumPairs > 0 && m_samples.size() > 2 * m_maximumPairs)
        m_samples.remove(0, int(m_samples.size() - 2 * m_maximumPairs));
}

bool TimeDataContainer::publish(const qint64 &timestamp)
{
    if (m_entryObject)
        m_entryObject->setValue(samplesProperty(), m_samples);
    if (!m_element)
        return false;
    return m_element->getManipulationInterface()->updateElement(
        Bramlet::AppData::parsed, snapshotValue(), quint64(timestamp), true,
        Bramlet::Notification::AnyUpdatePoint);
}

LeakageCurrentTimeDataContainer::~LeakageCurrentTimeDataContainer() = default;

bool LeakageCurrentTimeDataContainer::addSample(const double &value)
{
    // A value inside the interval is dropped, not stored for later. With an interval of 1000 ms a
    // value at 1000 ms is dropped and one at 1001 ms is kept; just the first of a curve can pass
    // earlier.
    if (elapsed() <= m_publishingInterval &&
        (!m_samples.isEmpty() || !m_firstSamplePublishedAtOnce))
        return false;
    const qint64 time = now();
    MODULE_LOG().debug() << "LeakageCurrentTimeDataContainer::addSample() publish element: "
                            "currentTime="
                         << time << " elapsed=" << elapsed() << "ms";
    appendPair(time, value);
    restartTimer();
    return publish(time);
}

CommonDRELM::DataEntryPtr LeakageCurrentTimeDataContainer::newEntryObject() const
{
    return std::make_shared<CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1>();
}

QVariant LeakageCurrentTimeDataContainer::snapshotValue() const
{
    return TimeDataContainerSnapshot<CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1>(
        m_entryObject);
}

CommonDRELM::EntryPropertyKey<QVector<double>>
LeakageCurrentTimeDataContainer::samplesProperty() const
{
    return CommonDRELM::Entries::Test::TestPropertyNames::OverTime::LeakageCurrentOverTimeSamples;
}

QString LeakageCurrentTimeDataContainer::typeIdentifier() const
{
    using CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1;
    return QStringLiteral("%1_%2").arg(LeakageCurrentOverTimeV1::Category(),
                                       LeakageCurrentOverTimeV1::Version());
}

Bramlet::AppData::PersistenceType
LeakageCurrentTimeDataContainer::persistence(const QString &storage) const
{
    Q_UNUSED(storage)
    return Bramlet::AppData::Persistent;
}

void LeakageCurrentTimeDataContainer::elementCreated(const QString &uuid, const QString &test)
{
    MODULE_LOG().debug() << "EvaluateLeakageCurrent::createNewDataElement() created new element="
                         << uuid << " for test=" << test;
}

VlfTimeDataContainer::VlfTimeDataContainer(const qint64 &publishingInterval,
                                           const qint64 &maximumPairs,
                                           const bool &firstSamplePublishedAtOnce,
                                           const double &flankTime, const double &period)
    : TimeDataContainer(publishingInterval, maximumPairs, firstSamplePublishedAtOnce)
    , m_flankTime(flankTime)
    , m_period(period)
{}

VlfTimeDataContainer::~VlfTimeDataContainer() = default;

bool VlfTimeDataContainer::drawsFlanks() const
{
    return m_flankTime > 0 && m_period > 0;
}

bool VlfTimeDataContainer::addSample(const double &value)
{
    // The sign bit decides, so 0.0 counts as positive and -0.0 as negative. A polarity of 0 means
    // that no sample has come yet, hence the first sample is no change.
    const int sign = std::signbit(value) ? 2 : 1;
    const bool changed = m_polarity != 0 && m_polarity != sign;
    m_polarity = sign;
    const bool due = elapsed() > m_publishingInterval;
    const bool first = m_samples.isEmpty() && m_firstSamplePublishedAtOnce;
    if (!drawsFlanks()) {
        // Real times, never running backwards; written in batches at the interval.
        if (!due && !changed && !first)
            return false;
        // A clock that is set back can't turn the curve around: after a sample at 5000, one taken
        // at 4900 is recorded at 5000 too.
        const qint64 time = std::max(now(), m_lastSampleTime);
        m_lastSampleTime = time;
        appendPair(time, value);
        m_unpublished = true;
        // A polarity change inside the interval is recorded but not written. It waits for the next
        // due sample or for flush().
        if (!due && !first)
            return false;
        restartTimer();
        m_unpublished = false;
        return publish(time);
    }
    if (!due && !changed && !first)
        return false;
    const qint64 current = now();
    qint64 timestamp = current;
    if (changed) {
        // The flat part of a half period, without its flank. A period of 10000 ms with flanks of
        // 500 ms gives (10000 - 1000) * 0.5 = 4500 ms.
        const qint64 gap = qint64((m_period - 2.0 * m_flankTime) * 0.5);
        // The first change has no flank before it, so one is assumed that lets the flat part end
        // right now.
        if (m_lastFlankTime <= 0)
            m_lastFlankTime = current - gap;
        if (!m_samples.isEmpty())
            appendPair(m_lastFlankTime + gap, m_valueAfterLastFlank);
        // The new flank ends half a period after the last one: 100000 + 4500 + 500 = 105000. It is
        // reckoned from the last flank and not from the clock, which keeps the wave regular when
        // samples arrive late or early.
        const qint64 flank = qint64(double(m_lastFlankTime + gap) + m_flankTime);
        appendPair(flank, value);
        m_lastFlankTime = flank;
        m_valueAfterLastFlank = value;
    } else {
        // The reckoned flank can lie ahead of the clock. With a flank at 20500, a sample taken at
        // 20300 is put at 20500, so that it doesn't fall before the flank.
        timestamp = std::max(current, m_lastFlankTime);
        appendPair(timestamp, value);
    }
    // A change is published at once even inside the interval, but it leaves the timer running, so
    // the regular publications keep their pace.
    if (due)
        restartTimer();
    return publish(timestamp);
}

bool VlfTimeDataContainer::flush()
{
    // Just the recording with real times leaves samples unpublished; with drawn flanks there is
    // nothing to write here. Call it before createNewDataElement() starts another curve, because
    // that empties the list.
    if (!m_unpublished)
        return false;
    restartTimer();
    m_unpublished = false;
    return publish(m_lastSampleTime);
}

CommonDRELM::DataEntryPtr VlfTimeDataContainer::newEntryObject() const
{
    return std::make_shared<CommonDRELM::Entries::Test::VlfVoltageOverTimeV1>();
}

QVariant VlfTimeDataContainer::snapshotValue() const
{
    return TimeDataContainerSnapshot<CommonDRELM::Entries::Test::VlfVoltageOverTimeV1>(
        m_entryObject);
}

CommonDRELM::EntryPropertyKey<QVector<double>> VlfTimeDataContainer::samplesProperty() const
{
    return CommonDRELM::Entries::Test::TestPropertyNames::OverTime::VoltageOverTimeSamples;
}

QString VlfTimeDataContainer::typeIdentifier() const
{
    using CommonDRELM::Entries::Test::VlfVoltageOverTimeV1;
    return QStringLiteral("%1_%2").arg(VlfVoltageOverTimeV1::Category(),
                                       VlfVoltageOverTimeV1::Version());
}

Bramlet::AppData::PersistenceType VlfTimeDataContainer::persistence(const QString &storage) const
{
    return storage.isEmpty() ? Bramlet::AppData::Volatile : Bramlet::AppData::Persistent;
}

} // namespace Measurement::StepTypes::utils
