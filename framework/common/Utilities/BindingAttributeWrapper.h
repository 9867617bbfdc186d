#pragma once

#include <Shared/Export.h>

#include <Utilities/AttributeWrapper.h>

#include <QMap>
#include <QReadWriteLock>

namespace Utilities {

// Attribute wrappers under names their owner chooses; usable from any thread. A name is
// registered once: a second registration under it is refused.
class QUENBY_EXPORT BindingAttributeWrapper : public QObject
{
public:
    using Ptr = std::shared_ptr<BindingAttributeWrapper>;

    explicit BindingAttributeWrapper(const AttributeWrapper::RepositoryPtr &repository);
    // On the application's configuration repository.
    BindingAttributeWrapper();
    ~BindingAttributeWrapper() override;

    // The attribute need not exist yet.
    bool addBinding(const QString &name, const QString &attributePath,
                    const Bramlet::Notification::UpdatePoint &synchronizationPoint);
    AttributeWrapper::Ptr get(const QString &name);
    AttributeWrapper::ConstPtr get(const QString &name) const;
    // Wrappers that callers still hold stay usable.
    bool removeBinding(const QString &name);

private:
    mutable QReadWriteLock m_lock{QReadWriteLock::NonRecursive};
    AttributeWrapper::RepositoryPtr m_repository;
    QMap<QString, AttributeWrapper::Ptr> m_bindings;
};

} // namespace Utilities
