#include "DeviceApi/utils/DeviceLimits.h"

#include <QHash>
#include <QMutex>

namespace DeviceApi::utils {

namespace {

struct MaximumHighVoltages
{
    QMutex mutex;
    QHash<QString, double> kiloVolts;
};

MaximumHighVoltages &GetMaximumHighVoltages()
{
    static MaximumHighVoltages table;
    return table;
}

} // namespace

void SetMaximumHighVoltage(const QString &connectionId, const double &kiloVolt)
{
    MaximumHighVoltages &table = GetMaximumHighVoltages();
    const QMutexLocker locker(&table.mutex);
    table.kiloVolts.insert(connectionId, kiloVolt);
}

void ClearMaximumHighVoltage(const QString &connectionId)
{
    MaximumHighVoltages &table = GetMaximumHighVoltages();
    const QMutexLocker locker(&table.mutex);
    table.kiloVolts.remove(connectionId);
}

std::optional<double> MaximumHighVoltage(const QString &connectionId)
{
    MaximumHighVoltages &table = GetMaximumHighVoltages();
    const QMutexLocker locker(&table.mutex);
    const auto it = table.kiloVolts.constFind(connectionId);
    if (it == table.kiloVolts.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace DeviceApi::utils
