/*
 * Keeps an ordered list of weak path references whose first entry supplies the text. Entries are
 * compared by the full text they have at that moment, so a path moved in the tree can start or
 * stop matching another. Expired entries stay in the list, and keep isEmpty() false, until
 * cleanup(), pop() or clear() takes them out.
 */
#include "HierarchyStringPathLink.h"

#include <algorithm>

namespace Shared::Hierarchy {

// Delegating stores one empty weak pointer, so the list has one expired entry rather than none.
HierarchyStringPathLink::HierarchyStringPathLink()
    : HierarchyStringPathLink(HierarchyStringPath::ConstWeakPtr())
{}

HierarchyStringPathLink::HierarchyStringPathLink(const HierarchyStringPath::ConstWeakPtr &path)
    : m_paths{path}
{}

bool HierarchyStringPathLink::add(const HierarchyStringPath::ConstWeakPtr &path)
{
    if (contains(path))
        return false;
    m_paths.append(path);
    return true;
}

bool HierarchyStringPathLink::contains(const HierarchyStringPath::ConstWeakPtr &path) const
{
    for (const auto &entry : m_paths) {
        if (IsSamePath(entry, path))
            return true;
    }
    return false;
}

bool HierarchyStringPathLink::remove(const HierarchyStringPath::ConstWeakPtr &path)
{
    if (!contains(path))
        return false;
    // Erases all matches, not just the first: entries that differed when added may since have come
    // to the same full path.
    m_paths.erase(std::remove_if(m_paths.begin(), m_paths.end(),
                                 [&path](const auto &entry) { return IsSamePath(entry, path); }),
                  m_paths.end());
    return true;
}

// The result may be an expired entry, which looks the same as the answer for an empty list;
// isEmpty() beforehand tells them apart.
HierarchyStringPath::ConstWeakPtr HierarchyStringPathLink::pop()
{
    return m_paths.isEmpty() ? HierarchyStringPath::ConstWeakPtr() : m_paths.takeFirst();
}

int HierarchyStringPathLink::cleanup()
{
    const int before = m_paths.size();
    m_paths.erase(std::remove_if(m_paths.begin(), m_paths.end(),
                                 [](const auto &entry) { return entry.expired(); }),
                  m_paths.end());
    return before - m_paths.size();
}

void HierarchyStringPathLink::clear()
{
    m_paths.clear();
}

bool HierarchyStringPathLink::isEmpty() const
{
    return m_paths.isEmpty();
}

HierarchyStringPathLink::operator QString() const
{
    const auto first = m_paths.isEmpty() ? nullptr : m_paths.first().lock();
    return first ? first->getFullPath() : QString();
}

bool HierarchyStringPathLink::IsSamePath(const HierarchyStringPath::ConstWeakPtr &first,
                                         const HierarchyStringPath::ConstWeakPtr &second)
{
    const auto firstPath = first.lock();
    const auto secondPath = second.lock();
    return firstPath && secondPath && firstPath->getFullPath() == secondPath->getFullPath();
}

} // namespace Shared::Hierarchy
