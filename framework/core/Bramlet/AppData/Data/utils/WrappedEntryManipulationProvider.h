#pragma once

#include <Bramlet/AppData/Data/utils/WrappedTarget.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

namespace Bramlet::AppData::Data::utils {

// The entry manipulation interface as modules hold it. An append starts its task under the
// entry's write lock and waits for it only after releasing the lock.
class WrappedEntryManipulationProvider
    : public Interfaces::DataEntryManipulationInterface,
      private WrappedTarget<Interfaces::DataEntryManipulationInterface>
{
public:
    WrappedEntryManipulationProvider(
        const std::weak_ptr<Interfaces::DataEntryManipulationInterface> &target,
        const LockPtr &lock);
    WrappedEntryManipulationProvider(
        const std::weak_ptr<const Interfaces::DataEntryManipulationInterface> &target,
        const LockPtr &lock, ReadOnlyForm);
    ~WrappedEntryManipulationProvider() override;

    QString appendDataElement(const quint64 &timestamp, const ElementDataType &type,
                              const QVariant &value, const Notification::CreatePoint &point,
                              quint64 *index = nullptr) override;
    bool changeDataElementActivationByUuid(const QString &uuid, const bool &active) override;
    bool changeDataElementActivationByIndex(const quint64 &index, const bool &active) override;
    bool readDataElementValueByUuid(const QString &uuid, QVariant &value) const override;
    bool writeDataElementValueByUuid(const QString &uuid, const ElementDataType &type,
                                     const QVariant &value) override;
    bool readDataElementValueByIndex(const quint64 &index, QVariant &value) const override;
    bool writeDataElementValueByIndex(const quint64 &index, const ElementDataType &type,
                                      const QVariant &value) override;
};

} // namespace Bramlet::AppData::Data::utils
