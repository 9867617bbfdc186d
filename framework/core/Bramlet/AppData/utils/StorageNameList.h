#pragma once

#include <Shared/Hierarchy/HierarchyNode.h>

#include <QStringList>
#include <QVariant>

#include <memory>

namespace Bramlet::Core {
class HierarchyListPattern;
}

namespace Bramlet::AppData::Storages {
class Storage;
}

namespace Bramlet::AppData::utils {

// The configuration repository's internal list ("storages", "names"): one element per storage,
// named after it, whose value links to the storage node. Without the list every operation
// answers empty or false.
class StorageNameList
{
public:
    StorageNameList();

    QStringList getNames() const;
    // The path of the storage node below the repository's root; empty when not listed.
    QString getStoragePath(const QString &name) const;
    // The storage node listed under the name, below the root; empty when there is none.
    std::shared_ptr<Storages::Storage>
    findStorage(const Shared::Hierarchy::HierarchyNode::Ptr &root, const QString &name) const;
    // Adds the element; a taken name gets a number appended.
    bool add(const QString &name, const QVariant &link) const;
    // Takes the element out of the list and waits until it is deleted, so that the name is
    // free again when this returns.
    bool remove(const QString &name) const;

private:
    const std::shared_ptr<Core::HierarchyListPattern> m_list;
};

} // namespace Bramlet::AppData::utils
