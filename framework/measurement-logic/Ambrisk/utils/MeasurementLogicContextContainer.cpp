/*
 * Builds configuration paths from a context path and a relative path, and takes absolute paths
 * apart again. The relative forms are made first and the absolute ones put the context path before
 * them, with join() handing the elements to the repository. The object stores only its context and
 * relative path, so each path is computed anew on request.
 */
#include "MeasurementLogicContextContainer.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/Logging/Log.h>

namespace Ambrisk::utils {

MeasurementLogicContextContainer::MeasurementLogicContextContainer(
    const MeasurementLogicContext &context, const QString &relativePath)
    : m_context(context), m_relativePath(relativePath)
{}

MeasurementLogicContextContainer::~MeasurementLogicContextContainer() = default;

QString MeasurementLogicContextContainer::join(const QStringList &elements) const
{
    const auto &repository = m_context.getRepository();
    return repository ? repository->getPathFromPathElements(elements) : QString();
}

QString MeasurementLogicContextContainer::getContextPath() const
{
    // Needed because the next branch returns the context's path without going through join(),
    // which would otherwise supply the empty result.
    if (!m_context.getRepository())
        return QString();
    if (m_relativePath.isEmpty())
        return m_context.getPath();
    return join({m_context.getPath(), m_relativePath});
}

QString MeasurementLogicContextContainer::getRelativePath(const QString &name) const
{
    // An empty relative path is left out rather than passed on as an empty element.
    if (m_relativePath.isEmpty())
        return join({name});
    return join({m_relativePath, name});
}

QString MeasurementLogicContextContainer::getRelativePath(const QStringList &elements) const
{
    if (m_relativePath.isEmpty())
        return join(elements);
    return join(QStringList{m_relativePath} + elements);
}

QString MeasurementLogicContextContainer::getAbsolutePath(const QString &name) const
{
    if (!m_context.getRepository())
        return QString();
    // The relative path goes in as one element although it may already be a joined path of
    // several, so the repository's joining has to accept such pieces.
    return join({m_context.getPath(), getRelativePath(name)});
}

QString MeasurementLogicContextContainer::getAbsolutePath(const QStringList &elements) const
{
    if (!m_context.getRepository())
        return QString();
    return join({m_context.getPath(), getRelativePath(elements)});
}

QString MeasurementLogicContextContainer::getPathInContext(const QString &name) const
{
    if (!m_context.getRepository())
        return QString();
    return join({m_context.getPath(), name});
}

QString MeasurementLogicContextContainer::getPathInContext(const QStringList &elements) const
{
    if (!m_context.getRepository())
        return QString();
    return join(QStringList{m_context.getPath()} + elements);
}

MeasurementLogicContextContainer
MeasurementLogicContextContainer::createSubContainer(const QString &name) const
{
    // Nesting adds up: from relative path "a", the name "b" gives a container at "a" then "b" in
    // the same context.
    return MeasurementLogicContextContainer(m_context, getRelativePath(name));
}

QString MeasurementLogicContextContainer::getRelativePathInContext(const QString &path) const
{
    const auto &repository = m_context.getRepository();
    if (!repository)
        return QString();
    const QString ownPath = getContextPath();
    QStringList remaining = repository->getPathElementsFromPath(path);
    QStringList own = repository->getPathElementsFromPath(ownPath);
    // Whole elements are compared, not text, so a sibling whose name merely starts alike is not
    // taken for a child. With own path [m, s], [m, s, x, y] leaves [x, y], while [m, s1] leaves
    // "s" unmatched and ends in the warning.
    while (!remaining.isEmpty() && !own.isEmpty() && remaining.first() == own.first()) {
        remaining.removeFirst();
        own.removeFirst();
    }
    // The object's own path also gets here, with nothing remaining, and so gives no warning.
    if (own.isEmpty())
        return repository->getPathFromPathElements(remaining);
    MODULE_LOG().warning() << "MeasurementLogicContextContainer::getRelativePathInContext() "
                           << "path=" << path << " is not a subpath of path=" << ownPath;
    return QString();
}

const MeasurementLogicContext &MeasurementLogicContextContainer::getContext() const
{
    // The reference points into this container and must not outlive it.
    return m_context;
}

const MeasurementLogicContext::RepositoryPtr &
MeasurementLogicContextContainer::getRepository() const
{
    return m_context.getRepository();
}

} // namespace Ambrisk::utils
