#pragma once

#include <QString>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Ambrisk {

// Where a measurement-logic context lives: the configuration repository, the path below which
// contexts live and the context's name. Every copy keeps the repository alive.
class MeasurementLogicContext
{
public:
    using RepositoryPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

    MeasurementLogicContext(const RepositoryPtr &repository, const QString &basePath,
                            const QString &contextName);
    MeasurementLogicContext(const MeasurementLogicContext &other) = default;
    MeasurementLogicContext &operator=(const MeasurementLogicContext &other) = default;
    virtual ~MeasurementLogicContext();

    const RepositoryPtr &getRepository() const;
    QString getBasePath() const;
    QString getContextName() const;
    // The base path and the name joined; empty without a repository.
    QString getPath() const;

private:
    RepositoryPtr m_repository;
    QString m_basePath;
    QString m_contextName;
};

} // namespace Ambrisk
