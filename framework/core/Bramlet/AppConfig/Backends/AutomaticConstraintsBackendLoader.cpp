/*
 * Registers a constraints file as a backend if it is present, by filling in the create data and
 * handing it to the repository's backend provider. A missing file is normal and ends the work
 * silently, while a missing provider is logged as critical.
 */
#include "AutomaticConstraintsBackendLoader.h"

#include <Bramlet/AppConfig/Backends/ConstraintsBackend.h>
#include <Bramlet/AppConfig/utils/RepositoryBackendProvider.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

#include <Shared/Logging/Log.h>

#include <QFileInfo>

namespace Bramlet::AppConfig::Backends {

AutomaticConstraintsBackendLoader::AutomaticConstraintsBackendLoader(
    const QString &fileName, const QString &name,
    const Shared::Hierarchy::HierarchyNode::Ptr &parent)
{
    if (!QFileInfo::exists(fileName))
        return;
    // The cast gives null when the repository has no provider or one of another kind; nothing is
    // created then.
    const auto provider = std::dynamic_pointer_cast<AppConfig::utils::RepositoryBackendProvider>(
        AppConfig::utils::RepositoryProvider::getInstance()->getRepositoryBackendProvider());
    if (!provider) {
        MODULE_LOG().critical() << "AutomaticConstraintsBackendLoader() unable to load '"
                                << fileName << "' as constraints '" << name << "' beneath '"
                                << (parent ? parent->getNodePath()->getFullPath() : QString())
                                << "'";
        return;
    }
    BackendCreateDataDetails details;
    details.data = fileName;
    details.description =
        QStringLiteral("Automatically registered constraints from: '%1'").arg(fileName);
    details.accessFlags = ReadWriteAccess;
    // The first listed type name is the one used to find the creator, so that list must not be
    // empty.
    provider->startCreateBackendBelow(ConstraintsBackend::GetTypeNameList().first(), name, details,
                                      parent, Notification::PostCreate);
}

} // namespace Bramlet::AppConfig::Backends
