#include "DeviceApi/utils/DeviceLimits.h"

#include <QHash>
#include <QMutex>

#include <algorithm>

namespace DeviceApi::utils {

namespace {

struct ReportedLimits
{
    std::optional<double> maximumKiloVolt;
    std::optional<double> adcHertz;
    std::optional<double> maximumSampleSeconds;
};

struct DeviceLimitTable
{
    QMutex mutex;
    QHash<QString, ReportedLimits> limits;
};

DeviceLimitTable &GetDeviceLimitTable()
{
    static DeviceLimitTable table;
    return table;
}

template<typename Change> void ChangeDeviceLimits(const QString &connectionId, Change change)
{
    DeviceLimitTable &table = GetDeviceLimitTable();
    const QMutexLocker locker(&table.mutex);
    change(table.limits[connectionId]);
}

ReportedLimits ReadDeviceLimits(const QString &connectionId)
{
    DeviceLimitTable &table = GetDeviceLimitTable();
    const QMutexLocker locker(&table.mutex);
    return table.limits.value(connectionId);
}

constexpr qint64 cSmallestDataBound = qint64(32) * 1024 * 1024;
constexpr qint64 cLargestDataBound = qint64(256) * 1024 * 1024;
// Two channels of 16 bits a sample, and a margin of two.
constexpr double cDataBytesPerSample = 2 * 2 * 2;

} // namespace

void SetMaximumHighVoltage(const QString &connectionId, const double &kiloVolt)
{
    ChangeDeviceLimits(connectionId,
                       [&](ReportedLimits &limits) { limits.maximumKiloVolt = kiloVolt; });
}

std::optional<double> MaximumHighVoltage(const QString &connectionId)
{
    return ReadDeviceLimits(connectionId).maximumKiloVolt;
}

void SetAdcFrequency(const QString &connectionId, const double &hertz)
{
    ChangeDeviceLimits(connectionId, [&](ReportedLimits &limits) { limits.adcHertz = hertz; });
}

void SetMaximumSampleTime(const QString &connectionId, const double &seconds)
{
    ChangeDeviceLimits(connectionId,
                       [&](ReportedLimits &limits) { limits.maximumSampleSeconds = seconds; });
}

qint64 MaximumDataBytes(const QString &connectionId)
{
    const ReportedLimits limits = ReadDeviceLimits(connectionId);
    if (!limits.adcHertz || !limits.maximumSampleSeconds)
        return cSmallestDataBound;
    const double bytes = *limits.adcHertz * *limits.maximumSampleSeconds * cDataBytesPerSample;
    return std::clamp(qint64(std::min(bytes, double(cLargestDataBound))), cSmallestDataBound,
                      cLargestDataBound);
}

void ClearDeviceLimits(const QString &connectionId)
{
    DeviceLimitTable &table = GetDeviceLimitTable();
    const QMutexLocker locker(&table.mutex);
    table.limits.remove(connectionId);
}

} // namespace DeviceApi::utils
