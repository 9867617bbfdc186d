#pragma once

#include <Shared/Hierarchy/HierarchyNode.h>

namespace Bramlet::AppConfig::Backends {

// Starts loading a constraints file as a constraints backend below a node when the file
// exists; does not wait for the creation. The framework core constructs one at start-up for
// "constraints.ini" beside its module file, named "constraints", below the internal settings.
class AutomaticConstraintsBackendLoader
{
public:
    AutomaticConstraintsBackendLoader(const QString &fileName, const QString &name,
                                      const Shared::Hierarchy::HierarchyNode::Ptr &parent);
};

} // namespace Bramlet::AppConfig::Backends
