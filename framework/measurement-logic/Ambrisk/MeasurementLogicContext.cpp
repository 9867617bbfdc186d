/*
 * Holds the repository, base path and context name that together locate a context, and joins them
 * into one path on request.
 */
#include "MeasurementLogicContext.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Ambrisk {

MeasurementLogicContext::MeasurementLogicContext(const RepositoryPtr &repository,
                                                 const QString &basePath,
                                                 const QString &contextName)
    : m_repository(repository), m_basePath(basePath), m_contextName(contextName)
{}

MeasurementLogicContext::~MeasurementLogicContext() = default;

const MeasurementLogicContext::RepositoryPtr &MeasurementLogicContext::getRepository() const
{
    return m_repository;
}

QString MeasurementLogicContext::getBasePath() const
{
    return m_basePath;
}

QString MeasurementLogicContext::getContextName() const
{
    return m_contextName;
}

QString MeasurementLogicContext::getPath() const
{
    // The repository does the joining, so without one there is no path to give, and the call below
    // would dereference null.
    if (!m_repository)
        return QString();
    return m_repository->getPathFromPathElements({m_basePath, m_contextName});
}

} // namespace Ambrisk
