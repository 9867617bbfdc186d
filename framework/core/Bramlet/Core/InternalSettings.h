#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace Shared::VersionInformation {
class VersionInformation;
}

namespace Bramlet::Core {

// The framework core describes itself below the configuration node "internal": repository
// settings, the lists of registered types, the version information of the core and of every
// plug-in, and the framework's meta types. Each step takes the repository locks it needs.

// The "repository" settings, the read-only link "internal" in the configuration tree, and the
// "constraints" backend from "constraints.ini" beside the library file when that file exists.
bool WriteRepositorySettings();
// Hangs each internal list below its group node.
bool AttachInternalLists();
// Adds the backend, storage, validation and memory-strategy type names not listed yet; false
// only when none of the four lists exists.
bool PublishRegisteredTypes();
// One version-information backend per module below "modules.information", listed in
// "modules"."names" as a link to that backend.
bool PublishVersionInformation(
    const QList<Shared::VersionInformation::VersionInformation *> &versions);
// Registers the framework's meta types and lists them by id in "repository"."metatypes".
bool PublishMetaTypes();
// The framework's meta types in publishing order: id and registered name.
QList<QPair<int, QString>> GetFrameworkMetaTypes();
// Detaches everything below "internal", so that the next start publishes into an empty node.
void ClearInternalSettings();

} // namespace Bramlet::Core
