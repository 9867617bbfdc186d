#pragma once

#include <Shared/Logging/Log.h>

#include <memory>

namespace Shared::Synchronization {

// Hands out shared pointers to the object itself. A copy starts without a self-reference.
template<typename T>
class Shareable : public std::enable_shared_from_this<T>
{
public:
    Shareable() = default;
    Shareable(const Shareable &)
        : std::enable_shared_from_this<T>()
    {}
    Shareable &operator=(const Shareable &) { return *this; }
    virtual ~Shareable() = default;

    // A shared pointer to this object, or null (with a WARNING) when no owner is alive.
    std::shared_ptr<T> getSharedFromThis()
    {
        try {
            return this->shared_from_this();
        } catch (const std::bad_weak_ptr &error) {
            ::Shared::Logging::LogStreamProvider(::Shared::Logging::LogMessageContext(
                                                     QString(), -1, QString(), QStringLiteral(MODULE_NAME),
                                                     {}, {}))
                    .warning(MODULE_STACKTRACE)
                << "Shareable::getSharedFromThis() smart pointer already deleted: " << error.what();
            return {};
        }
    }
};

} // namespace Shared::Synchronization
