#pragma once

#include <Ambrisk/StepTypes/Interfaces/StepContextInterface.h>

#include <QString>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Ambrisk::StepTypes::utils {

// Maps a scope and a data name to a configuration path below one base path per scope.
class StepContext : public Interfaces::StepContextInterface
{
public:
    using RepositoryPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

    // Without a repository the process's configuration repository is taken; the base paths
    // are each scope's relative path below the base path.
    StepContext(const RepositoryPtr &repository, const QString &globalPath,
                const QString &sequencePath, const QString &stepTypePath, const QString &stepPath,
                const QString &localPath, const QString &basePath);
    // The scopes' base paths, each joined already with the base path.
    struct ScopePaths
    {
        QString global;
        QString sequence;
        QString stepType;
        QString step;
        QString local;
    };
    StepContext(const RepositoryPtr &repository, const ScopePaths &paths);
    ~StepContext() override;

    QString getPath(const Scope &scope, const QString &name) const override;
    bool getData(const Scope &scope, const QString &name, QVariant &value) const override;
    bool setData(const Scope &scope, const QString &name, const QVariant &value) override;

private:
    RepositoryPtr m_repository;
    QString m_globalPath;
    QString m_sequencePath;
    QString m_stepTypePath;
    QString m_stepPath;
    QString m_localPath;
};

} // namespace Ambrisk::StepTypes::utils
