#pragma once

#include <Shared/Diagrams/Interfaces/ToolSpecificationInterface.h>
#include <Shared/Export.h>

#include <QString>

namespace Shared::Diagrams::Specification::utils {

// The base of every tool specification. A derived class's copy assignment takes the enabled flag
// and its own fields but keeps the target's two identifications.
class QUENBY_EXPORT ToolSpecification
    : public Shared::Diagrams::Interfaces::ToolSpecificationInterface
{
public:
    QString getIdentification() const override;
    QString getInstanceIdentification() const override;
    // The identification is not empty.
    bool isValid() const override;
    bool isEnabled() const override;
    ~ToolSpecification() override;

protected:
    ToolSpecification(const QString &identification, const QString &instanceIdentification,
                      const bool &enabled);
    ToolSpecification(const ToolSpecification &other);
    ToolSpecification &operator=(const ToolSpecification &other);

    // What a derived copy assignment takes over from the base.
    void assignEnabled(const ToolSpecification &other);

private:
    bool m_enabled;
    QString m_identification;
    QString m_instanceIdentification;
};

} // namespace Shared::Diagrams::Specification::utils
