#pragma once

#include <Bramlet/AppData/Data/utils/WrappedTarget.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

namespace Bramlet::AppData::Data::utils {

// The element query interface as modules hold it: reads under the entry's read lock and fixed
// answers once the element is gone.
class WrappedElementQueryProvider : public Interfaces::DataElementQueryInterface,
                                    private WrappedTarget<Interfaces::DataElementQueryInterface>
{
public:
    WrappedElementQueryProvider(const std::weak_ptr<Interfaces::DataElementQueryInterface> &target,
                                const LockPtr &lock);
    WrappedElementQueryProvider(
        const std::weak_ptr<const Interfaces::DataElementQueryInterface> &target,
        const LockPtr &lock, ReadOnlyForm);
    ~WrappedElementQueryProvider() override;

    quint64 getTimestamp() const override;
    bool isActive() const override;
    QByteArray getRawData() const override;
    // A new invalid value once the element is gone, never an empty pointer.
    std::shared_ptr<QVariant> getParsedData() const override;
    bool performQueryCommand(const ElementQueryCommand &command) const override;
};

} // namespace Bramlet::AppData::Data::utils
