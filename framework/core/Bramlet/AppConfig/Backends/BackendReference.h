#pragma once

#include <Bramlet/AppConfig/Backends/Backend.h>

namespace Bramlet::AppConfig::Backends {

// What modules hold of a backend: forwards while the backend lives, answers empty texts, an
// empty list and false once it is gone.
class BackendReference : public Interfaces::BackendInterface
{
public:
    explicit BackendReference(const Backend::WeakPtr &backend);
    ~BackendReference() override;

    QString getType() const override;
    QString getDescription() const override;
    QString getName() const override;
    QStringList getTypeNames() const override;
    bool setDescription(const QString &description) override;

private:
    const Backend::WeakPtr m_backend;
};

} // namespace Bramlet::AppConfig::Backends
