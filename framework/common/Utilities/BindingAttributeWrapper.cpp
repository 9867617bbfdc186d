#include "BindingAttributeWrapper.h"

#include "Utilities/CoreLibrary.h"

#include <QReadLocker>
#include <QWriteLocker>

namespace Utilities {

BindingAttributeWrapper::BindingAttributeWrapper(const AttributeWrapper::RepositoryPtr &repository)
    : QObject(nullptr), m_repository(repository)
{}

BindingAttributeWrapper::BindingAttributeWrapper()
    : BindingAttributeWrapper(GetAppConfigRepositoryInterface())
{}

BindingAttributeWrapper::~BindingAttributeWrapper()
{
    disconnect();
    m_bindings.clear();
    m_repository.reset();
}

bool BindingAttributeWrapper::addBinding(
    const QString &name, const QString &attributePath,
    const Bramlet::Notification::UpdatePoint &synchronizationPoint)
{
    QWriteLocker locker(&m_lock);
    if (m_bindings.contains(name))
        return false;
    m_bindings.insert(name, std::make_shared<AttributeWrapper>(m_repository, attributePath,
                                                               synchronizationPoint));
    return true;
}

AttributeWrapper::Ptr BindingAttributeWrapper::get(const QString &name)
{
    QReadLocker locker(&m_lock);
    return m_bindings.value(name);
}

AttributeWrapper::ConstPtr BindingAttributeWrapper::get(const QString &name) const
{
    QReadLocker locker(&m_lock);
    return m_bindings.value(name);
}

bool BindingAttributeWrapper::removeBinding(const QString &name)
{
    QWriteLocker locker(&m_lock);
    return m_bindings.remove(name) > 0;
}

} // namespace Utilities
