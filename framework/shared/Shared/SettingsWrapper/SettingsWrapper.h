#pragma once

#include <Shared/Export.h>
#include <Shared/Hierarchy/HierarchyNode.h>

#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

namespace Shared::SettingsWrapper {

// Section-and-key access to values kept as nodes of a hierarchy: the setting (section, key) is
// the node at the relative path "section<separator>key" below the root, where the separator is
// the root path's. The owner supplies how a node's value is read and written, and how a missing
// entry is created with its value.
class QUENBY_EXPORT SettingsWrapper : public QObject
{
    Q_OBJECT

public:
    using NodePtr = Hierarchy::HierarchyNode::Ptr;
    using ConstNodePtr = Hierarchy::HierarchyNode::ConstPtr;
    // Fills the value of the node (empty when there is none at the path); true when read.
    using Reader = std::function<bool(const ConstNodePtr &node, QVariant &value)>;
    // True when the value was written to the node.
    using Writer = std::function<bool(const NodePtr &node, const QVariant &value)>;
    // Creates the missing nodes of the relative path below the root, the last one holding the
    // value; returns the last node, or empty on failure.
    using PathCreator = std::function<NodePtr(const NodePtr &root, const QString &relativePath,
                                              const QVariant &value)>;

    SettingsWrapper(QObject *parent, const NodePtr &root, const Reader &reader,
                    const Writer &writer, const PathCreator &pathCreator = PathCreator());
    ~SettingsWrapper() override;

    std::weak_ptr<Hierarchy::HierarchyNode> getRootNode();
    std::weak_ptr<const Hierarchy::HierarchyNode> getRootNode() const;

    bool hasEntry(const QString &section, const QString &key) const;

    // The value converted as QVariant converts it; the default value when there is no root or
    // the reader reads nothing.
    template<typename T>
    T getValue(const QString &section, const QString &key, const T &defaultValue) const
    {
        if (!m_root)
            return defaultValue;
        const ConstNodePtr root = m_root;
        QVariant value;
        if (!m_reader(root->findChildByRelativePath(getPathFromSectionAndKey(section, key)), value))
            return defaultValue;
        return value.value<T>();
    }

    // Writes an existing entry through the writer, or creates a missing one with the path
    // creator (false without one).
    template<typename T> bool setValue(const QString &section, const QString &key, const T &value)
    {
        if (!m_root)
            return false;
        const QString path = getPathFromSectionAndKey(section, key);
        if (const NodePtr node = m_root->findChildByRelativePath(path))
            return m_writer(node, QVariant::fromValue(value));
        return m_pathCreator && m_pathCreator(m_root, path, QVariant::fromValue(value)) != nullptr;
    }

private:
    QString getPathFromSectionAndKey(const QString &section, const QString &key) const;

    NodePtr m_root;
    Reader m_reader;
    Writer m_writer;
    PathCreator m_pathCreator;
};

} // namespace Shared::SettingsWrapper
