/*
 * Follows path links through a hierarchy until a node that is no link is reached, and builds entry
 * lookup on top of that. Paths are resolved from the root of the tree that holds the link, while
 * the entry functions start at the data repository's root.
 */
#include "PathLinkResolution.h"

#include "Bramlet/AppData/Data/Entries/Entry.h"
#include "Bramlet/AppData/utils/RepositoryProvider.h"

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Shared/Hierarchy/HierarchyStringPathLink.h>

#include <QSet>

namespace Bramlet::AppData::utils {

Shared::Hierarchy::HierarchyNode::Ptr
ResolvePathLink(const Shared::Hierarchy::HierarchyNode::Ptr &node)
{
    Shared::Hierarchy::HierarchyNode::Ptr current = node;
    // A link that leads back to a node already passed ends the walk there.
    QSet<const Shared::Hierarchy::HierarchyNode *> passed;
    // If A links to B and B links back to A, the third check finds A already passed and A is
    // returned. Without the set the loop would not end.
    while (current && !passed.contains(current.get())) {
        passed.insert(current.get());
        const auto attribute =
            std::dynamic_pointer_cast<AppConfig::Interfaces::AttributeInterface>(current);
        QVariant value;
        // Asking for the link type specifically is what tells a link from an attribute with an
        // ordinary value.
        if (!attribute ||
            !attribute->readValue(value, qMetaTypeId<Shared::Hierarchy::HierarchyStringPathLink>()))
            return current;
        const QString path = value.value<Shared::Hierarchy::HierarchyStringPathLink>();
        // An expired link names nothing (the empty path would name the root).
        current = path.isEmpty() ? nullptr : current->getRootNode()->findChildByRelativePath(path);
    }
    return current;
}

std::shared_ptr<Data::Entries::Entry> FindEntryByLinkPath(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    const auto root = RepositoryProvider::getInstance()->getRootNode();
    if (!root)
        return nullptr;
    // A path that ends at a node of another type gives null as well.
    return std::dynamic_pointer_cast<Data::Entries::Entry>(
        ResolvePathLink(root->findChildByRelativePath(path)));
}

QString ClassificationNamePath(const QString &classification, const QString &name)
{
    const auto root = RepositoryProvider::getInstance()->getRootNode();
    // The empty path returned without a root is answered with null by FindEntryByLinkPath().
    return root ? root->getNodePath()->getPathFromPathElements({classification, name}) : QString();
}

} // namespace Bramlet::AppData::utils
