#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Shared::Hierarchy {
class HierarchyNode;
}

namespace Bramlet::AppConfig::Backends::utils {

// An attribute that a file backend writes: where it is and what it holds.
struct FileBackendAttribute
{
    QString fullPath;
    // The elements of its path below the backend node.
    QStringList relativePath;
    // Set only when the attribute is valid and its value could be read.
    bool readable = false;
    QVariant value;
};

// Every attribute below the backend node at any depth, in the order the tree gives them.
QList<FileBackendAttribute>
CollectFileBackendAttributes(const Shared::Hierarchy::HierarchyNode &backend);

} // namespace Bramlet::AppConfig::Backends::utils
