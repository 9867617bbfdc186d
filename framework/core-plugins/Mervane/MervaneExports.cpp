// The export through which the framework core takes Mervane's backend type.
#include <Bramlet/AppConfig/Backends/BackendSelfRegistration.h>
#include <Bramlet/AppConfig/Backends/XmlFileBackend.h>
#include <Bramlet/Plugins/PluginRegistration.h>

namespace {

// Built as the library loads, so it is ready before the export can run.
const Bramlet::AppConfig::Backends::BackendSelfRegistration<
    Bramlet::AppConfig::Backends::XmlFileBackend>
    MervaneXmlFileBackendRegistration;

} // namespace

extern "C" {

Q_DECL_EXPORT int registerBackendInstance(Bramlet::Core::VersionInformationList *versions,
                                          Bramlet::Core::BackendFactory *factory,
                                          const QString &hash)
{
    // The check comes before the factory is used, so a refused call registers nothing and returns
    // 0; otherwise the result is that of the one registration.
    if (!Bramlet::Plugins::AcceptPluginRegistration(versions, hash))
        return 0;
    return MervaneXmlFileBackendRegistration.registerTypes(factory);
}
}
