#include "WrappedEntryManipulationProvider.h"

#include "Bramlet/AppData/Data/utils/EntryManipulationProvider.h"

namespace Bramlet::AppData::Data::utils {

using WrappedEntryManipulationTarget = std::shared_ptr<Interfaces::DataEntryManipulationInterface>;
using WrappedEntryManipulationConstTarget =
    std::shared_ptr<const Interfaces::DataEntryManipulationInterface>;

WrappedEntryManipulationProvider::WrappedEntryManipulationProvider(
    const std::weak_ptr<Interfaces::DataEntryManipulationInterface> &target, const LockPtr &lock)
    : WrappedTarget(target, lock)
{}

WrappedEntryManipulationProvider::WrappedEntryManipulationProvider(
    const std::weak_ptr<const Interfaces::DataEntryManipulationInterface> &target,
    const LockPtr &lock, ReadOnlyForm form)
    : WrappedTarget(target, lock, form)
{}

WrappedEntryManipulationProvider::~WrappedEntryManipulationProvider() = default;

QString WrappedEntryManipulationProvider::appendDataElement(const quint64 &timestamp,
                                                            const ElementDataType &type,
                                                            const QVariant &value,
                                                            const Notification::CreatePoint &point,
                                                            quint64 *index)
{
    EntryManipulationProvider::StartedAppend started =
        EntryManipulationProvider::StartedAppend::Prepare(index != nullptr);
    {
        QWriteLocker locker(m_lock.get());
        const auto target = m_writing.lock();
        if (!target)
            return QString();
        const auto provider = std::dynamic_pointer_cast<EntryManipulationProvider>(target);
        if (!provider)
            return target->appendDataElement(timestamp, type, value, point, index);
        if (provider->hasRoom())
            started.created =
                provider->startNewElement(timestamp, type, value, started.info, point);
        else
            started.overwritten = provider->startOverwrite(timestamp, type, value, started.info,
                                                           point, started.overwrittenElement);
    }
    return started.finish(point, index);
}

bool WrappedEntryManipulationProvider::changeDataElementActivationByUuid(const QString &uuid,
                                                                         const bool &active)
{
    return writeTarget(false, [&](const WrappedEntryManipulationTarget &target) {
        return target->changeDataElementActivationByUuid(uuid, active);
    });
}

bool WrappedEntryManipulationProvider::changeDataElementActivationByIndex(const quint64 &index,
                                                                          const bool &active)
{
    return writeTarget(false, [&](const WrappedEntryManipulationTarget &target) {
        return target->changeDataElementActivationByIndex(index, active);
    });
}

bool WrappedEntryManipulationProvider::readDataElementValueByUuid(const QString &uuid,
                                                                  QVariant &value) const
{
    return readTarget(false, [&](const WrappedEntryManipulationConstTarget &target) {
        return target->readDataElementValueByUuid(uuid, value);
    });
}

bool WrappedEntryManipulationProvider::writeDataElementValueByUuid(const QString &uuid,
                                                                   const ElementDataType &type,
                                                                   const QVariant &value)
{
    return writeTarget(false, [&](const WrappedEntryManipulationTarget &target) {
        return target->writeDataElementValueByUuid(uuid, type, value);
    });
}

bool WrappedEntryManipulationProvider::readDataElementValueByIndex(const quint64 &index,
                                                                   QVariant &value) const
{
    return readTarget(false, [&](const WrappedEntryManipulationConstTarget &target) {
        return target->readDataElementValueByIndex(index, value);
    });
}

bool WrappedEntryManipulationProvider::writeDataElementValueByIndex(const quint64 &index,
                                                                    const ElementDataType &type,
                                                                    const QVariant &value)
{
    return writeTarget(false, [&](const WrappedEntryManipulationTarget &target) {
        return target->writeDataElementValueByIndex(index, type, value);
    });
}

} // namespace Bramlet::AppData::Data::utils
