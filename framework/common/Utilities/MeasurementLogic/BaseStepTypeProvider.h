#pragma once

#include <Shared/Export.h>

#include <Ambrisk/StepTypes/Interfaces/StepTypeInterface.h>

#include <QMap>
#include <QMutex>
#include <QStringList>
#include <QVariant>

namespace Utilities::MeasurementLogic {

// The descriptive part of a step type: its parameters and the results it can return. Each list
// has its own lock, so the description can be read while a step runs.
class QUENBY_EXPORT BaseStepTypeProvider : public Ambrisk::StepTypes::Interfaces::StepTypeInterface
{
public:
    BaseStepTypeProvider();
    ~BaseStepTypeProvider() override;

    QJsonObject createJsonObject() override;
    QMap<QString, QVariant> getMandatoryParameters() const override;
    void setMandatoryTypeParameters(const QMap<QString, QVariant> &parameters) override;
    QMap<QString, QVariant> getOptionalParameters() const override;
    void setOptionalTypeParameters(const QMap<QString, QVariant> &parameters) override;
    QStringList getObtainableResults() const override;
    void setObtainableResults(const QStringList &results) override;

private:
    QMap<QString, QVariant> m_mandatoryParameters;
    QMap<QString, QVariant> m_optionalParameters;
    QStringList m_obtainableResults;
    mutable QMutex m_mandatoryLock;
    mutable QMutex m_optionalLock;
    mutable QMutex m_resultsLock;
};

} // namespace Utilities::MeasurementLogic
