// The exports through which the framework core takes Lindquar's storage and backend types.
#include <Bramlet/AppConfig/Backends/BackendSelfRegistration.h>
#include <Bramlet/AppConfig/Backends/HtSQLiteBackend.h>
#include <Bramlet/AppConfig/Backends/SQLiteBackend.h>
#include <Bramlet/AppData/Storages/SQLiteStorage.h>
#include <Bramlet/AppData/Storages/StorageSelfRegistration.h>
#include <Bramlet/Plugins/PluginRegistration.h>

namespace {

// The registration objects are built when the library is loaded, so they exist before either
// export can be called.
const Bramlet::AppConfig::Backends::BackendSelfRegistration<
    Bramlet::AppConfig::Backends::SQLiteBackend>
    LindquarSQLiteBackendRegistration;
const Bramlet::AppConfig::Backends::BackendSelfRegistration<
    Bramlet::AppConfig::Backends::HtSQLiteBackend>
    LindquarHtSQLiteBackendRegistration;
// The storage is registered under a list of type names that the storage class itself supplies.
const Bramlet::AppData::Storages::StorageSelfRegistration<Bramlet::AppData::Storages::SQLiteStorage>
    LindquarSQLiteStorageRegistration(Bramlet::AppData::Storages::SQLiteStorage::GetTypeNameList());

} // namespace

extern "C" {

// Adds up the answers of both registrations; the caller gets 0 when the registration is not
// accepted.
Q_DECL_EXPORT int registerBackendInstance(Bramlet::Core::VersionInformationList *versions,
                                          Bramlet::Core::BackendFactory *factory,
                                          const QString &hash)
{
    // Versions and hash are checked before the factory is used, so a refused call registers
    // nothing.
    if (!Bramlet::Plugins::AcceptPluginRegistration(versions, hash))
        return 0;
    return LindquarSQLiteBackendRegistration.registerTypes(factory) +
           LindquarHtSQLiteBackendRegistration.registerTypes(factory);
}

Q_DECL_EXPORT int registerStorageInstance(Bramlet::Core::VersionInformationList *versions,
                                          Bramlet::Core::StorageFactory *factory,
                                          const QString &hash)
{
    // Same gate as for the backends: on refusal the storage factory is not used and 0 is returned.
    if (!Bramlet::Plugins::AcceptPluginRegistration(versions, hash))
        return 0;
    return LindquarSQLiteStorageRegistration.registerTypes(factory);
}
}
