#include "WrappedElement.h"

#include "Bramlet/AppData/Data/utils/WrappedElementManipulationProvider.h"
#include "Bramlet/AppData/Data/utils/WrappedElementQueryProvider.h"

namespace Bramlet::AppData::Data::Elements {

WrappedElement::WrappedElement(const std::weak_ptr<Interfaces::DataElementInterface> &target,
                               const LockPtr &lock)
    : WrappedTarget(target, lock)
{}

WrappedElement::WrappedElement(const std::weak_ptr<const Interfaces::DataElementInterface> &target,
                               const LockPtr &lock, utils::ReadOnlyForm form)
    : WrappedTarget(target, lock, form)
{}

WrappedElement::~WrappedElement() = default;

QString WrappedElement::getUuid() const
{
    const auto target = m_reading.lock();
    return target ? target->getUuid() : QString();
}

std::shared_ptr<Interfaces::DataElementQueryInterface> WrappedElement::getQueryInterface()
{
    QWriteLocker locker(m_lock.get());
    const auto target = m_writing.lock();
    return std::make_shared<utils::WrappedElementQueryProvider>(
        target ? target->getQueryInterface() : nullptr, m_lock);
}

std::shared_ptr<const Interfaces::DataElementQueryInterface>
WrappedElement::getQueryInterface() const
{
    QReadLocker locker(m_lock.get());
    const auto target = m_reading.lock();
    return std::make_shared<utils::WrappedElementQueryProvider>(
        target ? target->getQueryInterface() : nullptr, m_lock, utils::ReadOnlyForm());
}

std::shared_ptr<Interfaces::DataElementManipulationInterface>
WrappedElement::getManipulationInterface()
{
    QWriteLocker locker(m_lock.get());
    const auto target = m_writing.lock();
    return std::make_shared<utils::WrappedElementManipulationProvider>(
        target ? target->getManipulationInterface() : nullptr, m_lock);
}

std::shared_ptr<const Interfaces::DataElementManipulationInterface>
WrappedElement::getManipulationInterface() const
{
    QReadLocker locker(m_lock.get());
    const auto target = m_reading.lock();
    return std::make_shared<utils::WrappedElementManipulationProvider>(
        target ? target->getManipulationInterface() : nullptr, m_lock, utils::ReadOnlyForm());
}

} // namespace Bramlet::AppData::Data::Elements
