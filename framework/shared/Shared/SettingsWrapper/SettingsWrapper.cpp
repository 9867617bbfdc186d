/*
 * Maps a section and key to a node path below the root and answers whether that node exists; the
 * templates in the header use the same path.
 */
#include "SettingsWrapper.h"

namespace Shared::SettingsWrapper {

SettingsWrapper::SettingsWrapper(QObject *parent, const NodePtr &root, const Reader &reader,
                                 const Writer &writer, const PathCreator &pathCreator)
    : QObject(parent), m_root(root), m_reader(reader), m_writer(writer), m_pathCreator(pathCreator)
{}

SettingsWrapper::~SettingsWrapper() = default;

std::weak_ptr<Hierarchy::HierarchyNode> SettingsWrapper::getRootNode()
{
    // Weak, so callers do not keep the tree alive.
    return m_root;
}

std::weak_ptr<const Hierarchy::HierarchyNode> SettingsWrapper::getRootNode() const
{
    return m_root;
}

bool SettingsWrapper::hasEntry(const QString &section, const QString &key) const
{
    // The root is tested first because the path helper dereferences it; other callers must do the
    // same.
    return m_root && m_root->hasChild(getPathFromSectionAndKey(section, key));
}

QString SettingsWrapper::getPathFromSectionAndKey(const QString &section, const QString &key) const
{
    return m_root->getNodePath()->getPathFromPathElements({section, key});
}

} // namespace Shared::SettingsWrapper
