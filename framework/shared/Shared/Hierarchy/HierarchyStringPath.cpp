/*
 * Works on path texts by cutting them into elements at the separator and joining them again. The
 * static helpers take any text, while the members feed them this path's full text, which the base
 * class brings up to date on request. Several methods hold the path's lock across calls that take
 * it again, which works because the base class creates a recursive mutex.
 */
#include "HierarchyStringPath.h"

#include <QRegularExpression>

namespace Shared::Hierarchy {

// The one instantiation behind the extern template declaration in the base header; without it,
// users of the template's members would not link.
template class HierarchyPath<QString, QStringList, QString>;

// The copy hangs below the same parent object but has its own lock and version count, so giving
// either one another parent later leaves the other in place.
HierarchyStringPath::HierarchyStringPath(const HierarchyStringPath &other) : HierarchyPath(other)
{}

HierarchyStringPath::HierarchyStringPath(const Ptr &parent, const QString &separator,
                                         const QString &id)
    : HierarchyPath(parent, separator, id)
{}

HierarchyStringPath::~HierarchyStringPath() = default;

// With separator "." the text "a..b" gives "a", "" and "b", and the empty text gives one empty
// element.
QStringList HierarchyStringPath::SplitPath(const QString &path, const QString &separator)
{
    return path.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString HierarchyStringPath::JoinPath(const QStringList &elements, const QString &separator)
{
    return elements.join(separator);
}

bool HierarchyStringPath::IsEmptyPath(const QString &path, const QString &separator)
{
    return SplitPath(path, separator).isEmpty();
}

bool HierarchyStringPath::IsValidPath(const QString &path, const QString &separator)
{
    if (IsEmptyPath(path, separator))
        return false;
    // Needs at least one character, so an empty part fails: "a..b" is invalid, and so is the empty
    // text, which splits into one empty element.
    static const QRegularExpression element(QStringLiteral("^(\\w+)$"));
    for (const QString &part : SplitPath(path, separator)) {
        if (!element.match(part).hasMatch())
            return false;
    }
    return true;
}

QString HierarchyStringPath::RemoveFront(const HierarchyStringPath &path, const int &count)
{
    Synchronization::ScopedLock lock(&path);
    const QStringList elements = SplitPath(path.getFullPath(), path.getSeparator());
    if (count >= elements.size())
        return QString();
    // A negative count removes nothing. For "a.b.c", count 1 gives "b.c" and count 3 has already
    // returned the null text.
    return JoinPath(elements.mid(qMax(count, 0)), path.getSeparator());
}

QString HierarchyStringPath::RemoveBack(const HierarchyStringPath &path, const int &count)
{
    Synchronization::ScopedLock lock(&path);
    const QStringList elements = SplitPath(path.getFullPath(), path.getSeparator());
    if (count >= elements.size())
        return QString();
    return JoinPath(elements.mid(0, elements.size() - qMax(count, 0)), path.getSeparator());
}

QString HierarchyStringPath::at(const int &index) const
{
    // One split serves both the range check and the access, so a move in between cannot make the
    // index invalid. An index out of range gives the null text.
    const QStringList elements = split();
    return index >= 0 && index < elements.size() ? elements.at(index) : QString();
}

int HierarchyStringPath::size() const
{
    return split().size();
}

QStringList HierarchyStringPath::split() const
{
    Synchronization::ScopedLock lock(this);
    return SplitPath(getFullPath(), getSeparator());
}

bool HierarchyStringPath::isValid() const
{
    Synchronization::ScopedLock lock(this);
    return IsValidPath(getFullPath(), getSeparator());
}

bool HierarchyStringPath::isEmpty() const
{
    Synchronization::ScopedLock lock(this);
    return IsEmptyPath(getFullPath(), getSeparator());
}

QStringList HierarchyStringPath::getPathElementsFromPath(const QString &path) const
{
    return SplitPath(path, getSeparator());
}

QString HierarchyStringPath::getPathFromPathElements(const QStringList &elements) const
{
    return JoinPath(elements, getSeparator());
}

void HierarchyStringPath::getPathElementsFromPath(QString &lastElement, QString &parentPath) const
{
    // The last element is taken off before the rest is joined: "a.b.c" gives "c" and "a.b", while
    // "a" gives "a" and the null text.
    QStringList elements = split();
    lastElement = elements.isEmpty() ? QString() : elements.takeLast();
    parentPath = elements.isEmpty() ? QString() : JoinPath(elements, getSeparator());
}

QStringList HierarchyStringPath::getRelativePathElements(const QString &fullPath) const
{
    Synchronization::ScopedLock lock(this);
    const QStringList own = split();
    const QStringList elements = SplitPath(fullPath, getSeparator());
    // Compares whole elements and stops at the first difference: for own path "a.b.c", "a.b.x.y"
    // shares two and leaves "x", "y", and "a.bc" shares one and leaves "bc". A fullPath that is
    // equal to this path or a leading part of it leaves nothing.
    int shared = 0;
    while (shared < own.size() && shared < elements.size() && own.at(shared) == elements.at(shared))
        ++shared;
    return elements.mid(shared);
}

} // namespace Shared::Hierarchy
