/*
 * Keeps a list of path elements per type, either set from outside or derived on the first read.
 * The prefixed and suffixed kinds answer a read through getOrDerive, which looks in the map first,
 * so a list set beforehand wins over the derived one. One mutex per object guards the map.
 */
#include "GuiContexts.h"

#include <QMutexLocker>

namespace Shared::GuiContexts {
namespace {

QString GuiContextsPathName(const Type &type)
{
    switch (type) {
    case Versions:
        return QStringLiteral("versions");
    case Widgets:
        return QStringLiteral("widgets");
    case Navigation:
        return QStringLiteral("navigation");
    case Modules:
        return QStringLiteral("modules");
    case Settings:
        return QStringLiteral("settings");
    case Resources:
        return QStringLiteral("resources");
    case Applications:
        return QStringLiteral("applications");
    }
    // A value outside the enumerators gets a null string; the prefixed kind then answers with the
    // prefix alone.
    return QString();
}

} // namespace

GuiContexts::GuiContexts() = default;

GuiContexts::GuiContexts(const GuiContexts &other) : ReaderInterface(other), WriterInterface(other)
{
    QMutexLocker locker(&other.m_mutex);
    m_contexts = other.m_contexts;
}

GuiContexts &GuiContexts::operator=(const GuiContexts &other)
{
    if (this == &other)
        return *this;
    // Goes through a local copy so that the two mutexes are not held together; otherwise a = b and
    // b = a on two threads could each wait for the other.
    QMap<Type, QStringList> contexts;
    {
        QMutexLocker locker(&other.m_mutex);
        contexts = other.m_contexts;
    }
    QMutexLocker locker(&m_mutex);
    m_contexts = contexts;
    return *this;
}

GuiContexts::~GuiContexts() = default;

QStringList GuiContexts::getGuiContextByType(const Type &type) const
{
    QMutexLocker locker(&m_mutex);
    return m_contexts.value(type);
}

bool GuiContexts::isGuiContextSet(const Type &type) const
{
    QMutexLocker locker(&m_mutex);
    // Also true for an empty list that was set and for a list cached by a read.
    return m_contexts.contains(type);
}

void GuiContexts::setGuiContextByType(const Type &type, const QStringList &elements)
{
    QMutexLocker locker(&m_mutex);
    m_contexts.insert(type, elements);
}

QStringList GuiContexts::getOrDerive(const Type &type,
                                     const std::function<QStringList()> &derive) const
{
    QMutexLocker locker(&m_mutex);
    const auto found = m_contexts.constFind(type);
    if (found != m_contexts.constEnd())
        return found.value();
    // Runs under the lock, so derive must not call back into this object: the mutex is not
    // recursive and the thread would wait for itself.
    const QStringList derived = derive();
    m_contexts.insert(type, derived);
    return derived;
}

PrefixedGuiContexts::PrefixedGuiContexts(const QStringList &prefix) : m_prefix(prefix)
{}

PrefixedGuiContexts::~PrefixedGuiContexts() = default;

QStringList PrefixedGuiContexts::getGuiContextByType(const Type &type) const
{
    return getOrDerive(type, [this, &type] {
        QStringList elements = m_prefix;
        const QString name = GuiContextsPathName(type);
        if (!name.isEmpty())
            elements << name;
        return elements;
    });
}

SuffixedGuiContexts::SuffixedGuiContexts(const ReaderInterface::ConstPtr &base,
                                         const QMap<Type, QStringList> &suffixes)
    : m_base(base), m_suffixes(suffixes)
{}

SuffixedGuiContexts::~SuffixedGuiContexts() = default;

QStringList SuffixedGuiContexts::getGuiContextByType(const Type &type) const
{
    return updateContextByType(type);
}

QStringList SuffixedGuiContexts::updateContextByType(const Type &type) const
{
    return getOrDerive(type, [this, &type] {
        // With a base list of gui, widgets and a suffix of main, the result is gui, widgets, main.
        // A null base counts as an empty list, and a type without a suffix adds nothing.
        QStringList elements = m_base ? m_base->getGuiContextByType(type) : QStringList();
        elements << m_suffixes.value(type);
        return elements;
    });
}

} // namespace Shared::GuiContexts
