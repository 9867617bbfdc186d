/*
 * Compares the caller's interface hash with the one compiled into this module and, on a match,
 * adds a description of the module to the caller's list.
 */
#include "PluginRegistration.h"

#include <Bramlet/Core/InterfaceHash.h>
#include <Shared/Logging/Log.h>
#include <Shared/VersionInformation/ModuleFilePath.h>
#include <Shared/VersionInformation/VersionInformation.h>

namespace Bramlet::Plugins {

bool AcceptPluginRegistration(Core::VersionInformationList *versions, const QString &hash)
{
    const QString module = QStringLiteral(MODULE_NAME);
    if (hash != QLatin1String(Core::InterfaceHash)) {
        MODULE_LOG().critical() << "Failed to load '" << module
                                << "' due to mismatching interface hash";
        return false;
    }
    Shared::VersionInformation::VersionInformation version;
    version.addVersionInformationData(module, QStringLiteral(":/%1.vft").arg(module),
                                      Shared::VersionInformation::GetOwnModuleFilePath());
    // A null list is accepted and the result is still true. The list gets a heap copy, which this
    // function never frees, because the local object ends here.
    if (versions)
        versions->append(new Shared::VersionInformation::VersionInformation(version));
    return true;
}

} // namespace Bramlet::Plugins
