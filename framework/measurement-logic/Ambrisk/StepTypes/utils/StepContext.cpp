#include "StepContext.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>

namespace Ambrisk::StepTypes::utils {

StepContext::StepContext(const RepositoryPtr &repository, const QString &globalPath,
                         const QString &sequencePath, const QString &stepTypePath,
                         const QString &stepPath, const QString &localPath, const QString &basePath)
    : m_repository(repository ? repository : ::Utilities::GetAppConfigRepositoryInterface())
{
    if (!m_repository)
        return;
    m_globalPath = m_repository->getPathFromPathElements({basePath, globalPath});
    m_sequencePath = m_repository->getPathFromPathElements({basePath, sequencePath});
    m_stepTypePath = m_repository->getPathFromPathElements({basePath, stepTypePath});
    m_stepPath = m_repository->getPathFromPathElements({basePath, stepPath});
    m_localPath = m_repository->getPathFromPathElements({basePath, localPath});
}

StepContext::StepContext(const RepositoryPtr &repository, const ScopePaths &paths)
    : m_repository(repository ? repository : ::Utilities::GetAppConfigRepositoryInterface())
{
    if (!m_repository)
        return;
    m_globalPath = paths.global;
    m_sequencePath = paths.sequence;
    m_stepTypePath = paths.stepType;
    m_stepPath = paths.step;
    m_localPath = paths.local;
}

StepContext::~StepContext() = default;

QString StepContext::getPath(const Scope &scope, const QString &name) const
{
    if (!m_repository)
        return QString();
    switch (scope) {
    case GlobalScope:
        return m_repository->getPathFromPathElements({m_globalPath, name});
    case SequenceScope:
        return m_repository->getPathFromPathElements({m_sequencePath, name});
    case StepTypeScope:
        return m_repository->getPathFromPathElements({m_stepTypePath, name});
    case StepScope:
        return m_repository->getPathFromPathElements({m_stepPath, name});
    case LocalScope:
        return m_repository->getPathFromPathElements({m_localPath, name});
    }
    MODULE_LOG().fatal() << "StepContext::getPath() provided unknown scope value="
                         << static_cast<int>(scope);
    return QString();
}

bool StepContext::getData(const Scope &scope, const QString &name, QVariant &value) const
{
    if (!m_repository)
        return false;
    const QString path = getPath(scope, name);
    if (path.isEmpty()) {
        MODULE_LOG().warning() << "StepContext::getData() received empty path for scope="
                               << static_cast<int>(scope) << " and name=" << name;
        return false;
    }
    const auto query = m_repository->getAttributesQueryInterface();
    return query && query->readAttributeValue(path, value, 0);
}

bool StepContext::setData(const Scope &scope, const QString &name, const QVariant &value)
{
    if (!m_repository)
        return false;
    const QString path = getPath(scope, name);
    if (path.isEmpty()) {
        MODULE_LOG().warning() << "StepContext::setData() received empty path for scope="
                               << static_cast<int>(scope) << " and name=" << name;
        return false;
    }
    // Waiting for the stored value (not just the first report of the write) makes a refused
    // write fail here and lets the next step read what this one wrote.
    const auto manipulation = m_repository->getAttributesManipulationInterface();
    return manipulation &&
           manipulation->writeAttributeValue(path, value, Bramlet::Notification::PostUpdate) ==
               Bramlet::Notification::UpdateSucceeded;
}

} // namespace Ambrisk::StepTypes::utils
