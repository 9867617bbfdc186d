// A tiny plug-in of the framework core for the plug-in discovery tests, built several times:
// CORE_PLUGIN_FIXTURE_FOREIGN_HASH makes it expect another interface hash, and
// CORE_PLUGIN_FIXTURE_NO_EXPORTS leaves out both register functions. A plug-in that accepts the
// hash registers one creator named after itself in each factory it is handed.
#include <Bramlet/Core/InterfaceHash.h>
#include <Bramlet/Core/PluginDiscovery.h>

#include <Shared/VersionInformation/VersionInformation.h>

#include <QAtomicInt>

namespace {

QAtomicInt corePluginFixtureBackendCalls;
QAtomicInt corePluginFixtureStorageCalls;

[[maybe_unused]] QString CorePluginFixtureExpectedHash()
{
#ifdef CORE_PLUGIN_FIXTURE_FOREIGN_HASH
    return QString(64, QLatin1Char('0'));
#else
    return QString::fromLatin1(Bramlet::Core::InterfaceHash);
#endif
}

template<typename Factory>
[[maybe_unused]] int CorePluginFixtureRegister(QAtomicInt &calls,
                                               Bramlet::Core::VersionInformationList *versions,
                                               Factory *factory, const QString &hash)
{
    calls.ref();
    if (hash != CorePluginFixtureExpectedHash())
        return 0;
    if (versions) {
        versions->append(new Shared::VersionInformation::VersionInformation(
            QStringLiteral(MODULE_NAME), QStringLiteral(":/CorePluginFixture.vft"), QString()));
    }
    if (!factory)
        return 0;
    const typename Factory::CreatorType creator = [](const auto &) {
        return typename Factory::ProductType();
    };
    return factory->registerProduct(QStringLiteral(MODULE_NAME), creator) ? 1 : 0;
}

} // namespace

extern "C" {

#ifndef CORE_PLUGIN_FIXTURE_NO_EXPORTS
Q_DECL_EXPORT int registerBackendInstance(Bramlet::Core::VersionInformationList *versions,
                                          Bramlet::Core::BackendFactory *factory,
                                          const QString &hash)
{
    return CorePluginFixtureRegister(corePluginFixtureBackendCalls, versions, factory, hash);
}

Q_DECL_EXPORT int registerStorageInstance(Bramlet::Core::VersionInformationList *versions,
                                          Bramlet::Core::StorageFactory *factory,
                                          const QString &hash)
{
    return CorePluginFixtureRegister(corePluginFixtureStorageCalls, versions, factory, hash);
}
#endif

// How often the core called the backend (0) or the storage (1) register function.
Q_DECL_EXPORT int corePluginFixtureCalls(int storage)
{
    return storage ? corePluginFixtureStorageCalls.loadAcquire()
                   : corePluginFixtureBackendCalls.loadAcquire();
}
}
