/*
 * Forwards queries to a backend without keeping it alive between calls. Each method locks the weak
 * pointer for its own duration, so the backend cannot vanish halfway through, and answers an empty
 * value or false once it is gone.
 */
#include "BackendReference.h"

namespace Bramlet::AppConfig::Backends {

BackendReference::BackendReference(const Backend::WeakPtr &backend) : m_backend(backend)
{}

BackendReference::~BackendReference() = default;

QString BackendReference::getType() const
{
    const auto backend = m_backend.lock();
    return backend ? backend->getType() : QString();
}

QString BackendReference::getDescription() const
{
    const auto backend = m_backend.lock();
    return backend ? backend->getDescription() : QString();
}

QString BackendReference::getName() const
{
    const auto backend = m_backend.lock();
    return backend ? backend->getName() : QString();
}

QStringList BackendReference::getTypeNames() const
{
    const auto backend = m_backend.lock();
    return backend ? backend->getTypeNames() : QStringList();
}

// False means either that the backend is gone or that it returned false itself; the caller cannot
// tell which.
bool BackendReference::setDescription(const QString &description)
{
    const auto backend = m_backend.lock();
    return backend && backend->setDescription(description);
}

} // namespace Bramlet::AppConfig::Backends
