#include "WrappedElementQueryProvider.h"

namespace Bramlet::AppData::Data::utils {

using WrappedElementQueryTarget = std::shared_ptr<const Interfaces::DataElementQueryInterface>;

WrappedElementQueryProvider::WrappedElementQueryProvider(
    const std::weak_ptr<Interfaces::DataElementQueryInterface> &target, const LockPtr &lock)
    : WrappedTarget(target, lock)
{}

WrappedElementQueryProvider::WrappedElementQueryProvider(
    const std::weak_ptr<const Interfaces::DataElementQueryInterface> &target, const LockPtr &lock,
    ReadOnlyForm form)
    : WrappedTarget(target, lock, form)
{}

WrappedElementQueryProvider::~WrappedElementQueryProvider() = default;

quint64 WrappedElementQueryProvider::getTimestamp() const
{
    return readTarget(
        quint64(0), [](const WrappedElementQueryTarget &target) { return target->getTimestamp(); });
}

bool WrappedElementQueryProvider::isActive() const
{
    return readTarget(false,
                      [](const WrappedElementQueryTarget &target) { return target->isActive(); });
}

QByteArray WrappedElementQueryProvider::getRawData() const
{
    return readTarget(QByteArray(),
                      [](const WrappedElementQueryTarget &target) { return target->getRawData(); });
}

std::shared_ptr<QVariant> WrappedElementQueryProvider::getParsedData() const
{
    const auto value =
        readTarget(std::shared_ptr<QVariant>(),
                   [](const WrappedElementQueryTarget &target) { return target->getParsedData(); });
    return value ? value : std::make_shared<QVariant>();
}

bool WrappedElementQueryProvider::performQueryCommand(const ElementQueryCommand &command) const
{
    return readTarget(false, [&command](const WrappedElementQueryTarget &target) {
        return target->performQueryCommand(command);
    });
}

} // namespace Bramlet::AppData::Data::utils
