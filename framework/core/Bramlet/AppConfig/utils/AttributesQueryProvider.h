#pragma once

#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/utils/NodePathCache.h>

#include <Shared/Hierarchy/HierarchyNode.h>

namespace Bramlet::AppConfig::utils {

// Finds attributes below the repository's root by path or path pattern and reads them.
class AttributesQueryProvider : public Interfaces::AttributesQueryInterface
{
public:
    // The cache holds the nodes below the root.
    explicit AttributesQueryProvider(const std::shared_ptr<NodePathCache> &nodes);
    ~AttributesQueryProvider() override;

    QList<Interfaces::AttributeInterface::Ptr> queryAttributes(const QString &pathPattern) override;
    // False for a missing attribute and for one whose value is not valid.
    bool readAttributeValue(const QString &path, QVariant &value, const int &userType) override;
    Interfaces::AttributeInterface::Ptr getAttribute(const QString &path) override;
    Interfaces::AttributeInterface::ConstPtr getAttribute(const QString &path) const override;
    quint64 getStructureVersion() const override;

private:
    const Shared::Hierarchy::HierarchyNode::Ptr m_root;
    // The attributes read by path, found once while the tree keeps its shape.
    const std::shared_ptr<NodePathCache> m_nodes;
};

} // namespace Bramlet::AppConfig::utils
