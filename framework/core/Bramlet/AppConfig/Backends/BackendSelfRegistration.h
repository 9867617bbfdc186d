#pragma once

#include <Bramlet/AppConfig/Backends/Backend.h>

#include <QStringList>

namespace Bramlet::AppConfig::Backends {

// The static registration object of one backend class T: it knows T's type names and hands T's
// creator to a backend factory when asked. Building it registers nothing.
template<typename T> class BackendSelfRegistration
{
public:
    explicit BackendSelfRegistration(const QStringList &typeNames = T::GetTypeNameList())
        : m_typeNames(typeNames)
    {}
    virtual ~BackendSelfRegistration() = default;

    QStringList getTypeNames() const { return m_typeNames; }

    // Registers T's creator under every name the factory does not hold yet; returns how many.
    int registerTypes(BackendFactory *factory) const
    {
        if (!factory)
            return 0;
        int registered = 0;
        for (const QString &name : m_typeNames) {
            if (factory->registerProduct(name, &T::create))
                ++registered;
        }
        return registered;
    }

    // The registration of the backends of the framework core at library load.
    int registerCreators(BackendFactory *factory) const { return registerTypes(factory); }

private:
    const QStringList m_typeNames;
};

} // namespace Bramlet::AppConfig::Backends
