#pragma once

#include <Ambrisk/MeasurementLogicContext.h>

#include <QStringList>

namespace Ambrisk::utils {

// Base of every object of the measurement logic: its context and its path relative to the
// context, turned into configuration paths by the repository's own joining and splitting.
// Without a repository every path is empty.
class MeasurementLogicContextContainer
{
public:
    MeasurementLogicContextContainer(const MeasurementLogicContext &context,
                                     const QString &relativePath);
    MeasurementLogicContextContainer(const MeasurementLogicContextContainer &other) = default;
    MeasurementLogicContextContainer &
    operator=(const MeasurementLogicContextContainer &other) = default;
    virtual ~MeasurementLogicContextContainer();

    // The absolute path of this object.
    QString getContextPath() const;
    QString getRelativePath(const QString &name) const;
    QString getRelativePath(const QStringList &elements) const;
    QString getAbsolutePath(const QString &name) const;
    QString getAbsolutePath(const QStringList &elements) const;
    // Directly below the context path, whatever the relative path.
    QString getPathInContext(const QString &name) const;
    QString getPathInContext(const QStringList &elements) const;
    MeasurementLogicContextContainer createSubContainer(const QString &name) const;
    // The part of an absolute path below this object's path; empty (with a warning) when the
    // path does not lie below it.
    QString getRelativePathInContext(const QString &path) const;

    const MeasurementLogicContext &getContext() const;
    const MeasurementLogicContext::RepositoryPtr &getRepository() const;

private:
    QString join(const QStringList &elements) const;

    MeasurementLogicContext m_context;
    QString m_relativePath;
};

} // namespace Ambrisk::utils
