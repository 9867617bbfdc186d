/*
 * Flattens the attributes below a backend node into plain records, so that a file writer needs
 * only paths and values and does not walk the tree; nodes that are no attributes are passed over.
 */
#include "FileBackendAttributes.h"

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Shared/Hierarchy/HierarchyNode.h>

namespace Bramlet::AppConfig::Backends::utils {

QList<FileBackendAttribute>
CollectFileBackendAttributes(const Shared::Hierarchy::HierarchyNode &backend)
{
    QList<FileBackendAttribute> attributes;
    const auto backendPath = backend.getNodePath();
    for (const auto &node :
         backend.queryChildren<Shared::Hierarchy::HierarchyNode>(QStringLiteral("*"))) {
        const auto attribute =
            std::dynamic_pointer_cast<const Interfaces::AttributeInterface>(node);
        if (!attribute)
            continue;
        FileBackendAttribute saved;
        saved.fullPath = node->getNodePath()->getFullPath();
        saved.relativePath = backendPath->getRelativePathElements(saved.fullPath);
        // isValid() comes first, so that an invalid attribute is not read; it still gets its
        // record, with readable false.
        saved.readable = attribute->isValid() && attribute->readValue(saved.value, 0);
        attributes.append(saved);
    }
    return attributes;
}

} // namespace Bramlet::AppConfig::Backends::utils
