/*
 * Answers attribute look-ups by path or pattern, asking the path cache first and walking the tree
 * where the cache has nothing current. A node that is not an Attribute counts as not found.
 * Reading a value goes through the const look-up, which reaches further than the non-const one.
 */
#include "AttributesQueryProvider.h"

#include <Bramlet/AppConfig/Attributes/Attribute.h>

namespace Bramlet::AppConfig::utils {

AttributesQueryProvider::AttributesQueryProvider(const std::shared_ptr<NodePathCache> &nodes)
    : m_root(nodes->getRoot()), m_nodes(nodes)
{}

AttributesQueryProvider::~AttributesQueryProvider() = default;

QList<Interfaces::AttributeInterface::Ptr>
AttributesQueryProvider::queryAttributes(const QString &pathPattern)
{
    // The lambda runs only when the cache holds no complete current result, and it runs before
    // query() returns, so capturing the pattern by reference is enough.
    const auto nodes = m_nodes->query(pathPattern, [this, &pathPattern] {
        QList<Shared::Hierarchy::HierarchyNode::Ptr> found;
        for (const auto &attribute : m_root->queryChildren<Attributes::Attribute>(pathPattern))
            found.append(std::const_pointer_cast<Attributes::Attribute>(attribute));
        return found;
    });
    QList<Interfaces::AttributeInterface::Ptr> attributes;
    attributes.reserve(nodes.size());
    // Only attributes are kept for a query.
    for (const auto &node : nodes)
        attributes.append(std::static_pointer_cast<Attributes::Attribute>(node));
    return attributes;
}

bool AttributesQueryProvider::readAttributeValue(const QString &path, QVariant &value,
                                                 const int &userType)
{
    // The cast picks the const overload, so attributes behind read-only links can be read too.
    const Interfaces::AttributeInterface::ConstPtr attribute =
        static_cast<const AttributesQueryProvider *>(this)->getAttribute(path);
    // The checks stop at the first failure: for a missing or invalid attribute, value stays
    // untouched.
    return attribute && attribute->isValid() && attribute->readValue(value, userType);
}

Interfaces::AttributeInterface::Ptr AttributesQueryProvider::getAttribute(const QString &path)
{
    return std::dynamic_pointer_cast<Attributes::Attribute>(m_nodes->find(path));
}

Interfaces::AttributeInterface::ConstPtr
AttributesQueryProvider::getAttribute(const QString &path) const
{
    // Failed look-ups are not cached, so a path behind a read-only link takes both walks on each
    // read.
    if (const auto attribute =
            std::dynamic_pointer_cast<Attributes::Attribute>(m_nodes->find(path)))
        return attribute;
    // Read-only links lead only a const walk on.
    const Shared::Hierarchy::HierarchyNode::ConstPtr root = m_root;
    return std::dynamic_pointer_cast<const Attributes::Attribute>(
        root->findChildByRelativePath(path));
}

quint64 AttributesQueryProvider::getStructureVersion() const
{
    return Shared::Hierarchy::GetHierarchyStructureVersion();
}

} // namespace Bramlet::AppConfig::utils
