#include "HierarchyListPattern.h"

#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Core/HierarchyHelpers.h>
#include <Bramlet/Notification/ThreadPool.h>

#include <Shared/Logging/Log.h>
#include <Shared/SettingsWrapper/SettingsWrapper.h>

namespace Bramlet::Core {

HierarchyListPattern::HierarchyListPattern(Notification::ThreadPool *owner, const QString &name)
    : Attribute(name), m_owner(owner)
{}

HierarchyListPattern::~HierarchyListPattern() = default;

QString HierarchyListPattern::getListSeparator() const
{
    const auto settings =
        AppConfig::utils::RepositoryProvider::getInstance()->getInternalSettings();
    return settings
               ? settings->getValue<QString>(QStringLiteral("repository"),
                                             QStringLiteral("list_separators"), QStringLiteral(";"))
               : QStringLiteral(";");
}

QStringList HierarchyListPattern::getListElements() const
{
    Shared::Synchronization::ScopedLock lock(this);
    QStringList names;
    for (const auto &child : getChildren(false))
        names << child->getId();
    return names;
}

bool HierarchyListPattern::hasListElement(const QString &name) const
{
    Shared::Synchronization::ScopedLock lock(this);
    return getChildById(name) != nullptr;
}

QVariant HierarchyListPattern::getListElementValue(const QString &name) const
{
    Shared::Synchronization::ScopedLock lock(this);
    const auto element = std::dynamic_pointer_cast<const Attribute>(getChildById(name));
    return QVariant(element ? element->getValue<QString>(QString()) : QString());
}

bool HierarchyListPattern::addElementToList(const QString &name, const QVariant &value,
                                            const bool &makeUnique)
{
    if (name.isEmpty()) {
        MODULE_LOG().warning() << "HierarchyListPattern::addElementToList() adding elements with "
                                  "empty name is not supported";
        return false;
    }
    // Read before the list's lock: the settings are nodes of the tree the list lives in, some of
    // them its ancestors, whose locks come before the list's.
    const QString separator = getListSeparator();
    Shared::Synchronization::ScopedLock lock(this);
    QStringList names = getListElements();
    QString elementName = name;
    if (makeUnique && names.contains(name)) {
        for (int counter = 1; getChildById(elementName); ++counter)
            elementName = name + QString::number(counter);
    } else if (names.contains(elementName)) {
        m_owner->startUpdateTask(getChildById(elementName), value, Notification::AnyUpdatePoint);
        return true;
    }
    if (AddAttributeByRelativePath(self(), elementName, value)) {
        names << elementName;
        m_owner->startUpdateTask(self(), names.join(separator), Notification::AnyUpdatePoint);
    } else {
        MODULE_LOG().warning() << "HierarchyListPattern::addElementToList() failed to add list "
                                  "entry "
                               << elementName << " to the list " << getNodePath()->getFullPath();
    }
    return true;
}

bool HierarchyListPattern::removeElementFromList(const QString &name)
{
    if (name.isEmpty()) {
        MODULE_LOG().warning() << "HierarchyListPattern::removeElementFromList() removing elements "
                                  "without name is not supported";
        return false;
    }
    const QString separator = getListSeparator();
    Shared::Synchronization::ScopedLock lock(this);
    QStringList names = getListElements();
    if (!names.contains(name))
        return false;
    names.removeAll(name);
    m_owner->startUpdateTask(self(), names.join(separator), Notification::AnyUpdatePoint);
    m_owner->startDeleteTask(getChildById(name), name, Notification::AnyDeletePoint);
    return true;
}

} // namespace Bramlet::Core
