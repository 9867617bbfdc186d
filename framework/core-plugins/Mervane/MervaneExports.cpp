// The export through which the framework core takes Mervane's backend type.
#include <Bramlet/AppConfig/Backends/XmlFileBackend.h>
#include <Bramlet/Plugins/PluginRegistration.h>

extern "C" {

Q_DECL_EXPORT int registerBackendInstance(Bramlet::Core::VersionInformationList *versions,
                                          Bramlet::Core::BackendFactory *factory,
                                          const QString &hash)
{
    if (!Bramlet::Plugins::AcceptPluginRegistration(versions, hash))
        return 0;
    return Bramlet::AppConfig::Backends::Backend::RegisterCreators<
        Bramlet::AppConfig::Backends::XmlFileBackend>(factory);
}
}
