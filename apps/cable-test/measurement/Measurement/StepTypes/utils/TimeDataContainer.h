#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/EntryPropertyKey.h>

#include <Bramlet/AppData/AppDataTypes.h>

#include <Utilities/FrameworkVisitor.h>

#include <QVector>

#include <functional>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
}

namespace Measurement::StepTypes::utils {

// One curve of a value over time as the single element of a data entry: samples are recorded
// as (time in ms since the epoch, value) pairs and the element is rewritten at most once per
// publishing interval. A new element starts each curve. The container's own record is never
// handed out: each publication gives the repository a copy that nobody changes afterwards,
// since the repository serialises it and hands it to readers on other threads later on.
class TimeDataContainer : public Utilities::FrameworkVisitor
{
public:
    // Milliseconds since the epoch.
    using Clock = std::function<qint64()>;

    // maximumPairs 0 or less: unlimited.
    TimeDataContainer(const qint64 &publishingInterval, const qint64 &maximumPairs,
                      const bool &firstSamplePublishedAtOnce);
    ~TimeDataContainer() override;

    bool createNewDataElement(const QString &storage, const QString &classification,
                              const QString &name, const QString &test, const QString &core);
    // True when the sample was published and the element took it.
    virtual bool addSample(const double &value) = 0;

    QVector<double> samples() const;
    // Replaces the real clock (tests drive long runs in simulated time).
    void setClock(const Clock &clock);

protected:
    virtual CommonDRELM::DataEntryPtr newEntryObject() const = 0;
    // The element value: a copy of the entry object under its own pointer type.
    virtual QVariant snapshotValue() const = 0;
    virtual CommonDRELM::EntryPropertyKey<QVector<double>> samplesProperty() const = 0;
    virtual QString typeIdentifier() const = 0;
    virtual Bramlet::AppData::PersistenceType persistence(const QString &storage) const = 0;
    virtual void elementCreated(const QString &uuid, const QString &test);

    qint64 now() const;
    // Since the element was made; 0 before.
    qint64 elapsed() const;
    void restartTimer();
    void appendPair(const qint64 &time, const double &value);
    // Writes the samples into the element at the time stamp; false without element.
    bool publish(const qint64 &timestamp);

    qint64 m_publishingInterval;
    qint64 m_maximumPairs;
    bool m_firstSamplePublishedAtOnce;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> m_element;
    CommonDRELM::DataEntryPtr m_entryObject;
    QVector<double> m_samples;

private:
    Clock m_clock;
    qint64 m_timerStart = -1;
};

// The leakage current in amperes; entries "drelm_dac_leakage_current_over_time_*", persistent.
class LeakageCurrentTimeDataContainer : public TimeDataContainer
{
public:
    using TimeDataContainer::TimeDataContainer;
    ~LeakageCurrentTimeDataContainer() override;

    bool addSample(const double &value) override;

private:
    CommonDRELM::DataEntryPtr newEntryObject() const override;
    QVariant snapshotValue() const override;
    CommonDRELM::EntryPropertyKey<QVector<double>> samplesProperty() const override;
    QString typeIdentifier() const override;
    Bramlet::AppData::PersistenceType persistence(const QString &storage) const override;
    void elementCreated(const QString &uuid, const QString &test) override;
};

// The VLF test voltage; entries "drelm_dac_vlf_voltage_over_time_*", volatile without storage.
// With a flank time and a period above 0 each polarity change is drawn as a steep flank half a
// period after the previous one (the ideal square wave of the live display). Without, every
// sample keeps its real time, never before an earlier one, and is written at the publishing
// interval only: what a measurement file keeps.
class VlfTimeDataContainer : public TimeDataContainer
{
public:
    VlfTimeDataContainer(const qint64 &publishingInterval, const qint64 &maximumPairs,
                         const bool &firstSamplePublishedAtOnce, const double &flankTime,
                         const double &period);
    ~VlfTimeDataContainer() override;

    bool addSample(const double &value) override;
    // Writes samples recorded since the last publication; false when there are none.
    bool flush();

private:
    CommonDRELM::DataEntryPtr newEntryObject() const override;
    QVariant snapshotValue() const override;
    CommonDRELM::EntryPropertyKey<QVector<double>> samplesProperty() const override;
    QString typeIdentifier() const override;
    Bramlet::AppData::PersistenceType persistence(const QString &storage) const override;
    bool drawsFlanks() const;

    double m_flankTime;
    double m_period;
    int m_polarity = 0;
    qint64 m_lastFlankTime = -1;
    double m_valueAfterLastFlank = 0.0;
    qint64 m_lastSampleTime = -1;
    bool m_unpublished = false;
};

} // namespace Measurement::StepTypes::utils
