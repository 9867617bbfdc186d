#pragma once

#include <Ambrisk/Sequences/Interfaces/StepInterface.h>
#include <Ambrisk/utils/AttributeReading.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>

#include <QMutex>

#include <optional>
#include <vector>

namespace Ambrisk::Sequences {

// A step of a loaded container, read from its configuration node on every call; the paths it
// reads are joined once, when it is made, and the attributes read at every pass of a loop are
// kept while they are still the ones at those paths.
class Step : public Interfaces::StepInterface,
             public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    explicit Step(const Ambrisk::utils::MeasurementLogicContextContainer &container);
    ~Step() override;

    QString getName() const override;
    QString getTypeName() const override;
    QVariant getMetadata(const QString &key) const override;
    qint64 getTimeout() const override;
    QString getSkipReturnValue() const override;
    // The entry of the result, else the default entry "*"; "=" stands for the result itself.
    QString getNextStep(const QString &result) const override;
    QVariantMap getTypeParameters() const override;

private:
    const QString m_path;
    const QString m_typeNamePath;
    const QString m_nextStepsPattern;
    const QString m_typeParametersPattern;
    // The type name's attribute, read at every pass of a step loop.
    mutable QMutex m_typeNameMutex;
    mutable Ambrisk::utils::KeptAttribute m_typeName;
    // The transitions and type parameters found, read at every pass too.
    mutable QMutex m_matchesMutex;
    mutable Ambrisk::utils::KeptMatches m_nextSteps;
    mutable Ambrisk::utils::KeptMatches m_typeParameters;
    // The type parameters' map as last read, with the children it was read from and their
    // values: handed out again while those read the same.
    struct ReadParameters
    {
        QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr> children;
        std::vector<QVariant> values;
        QVariantMap map;
    };
    mutable QMutex m_readParametersMutex;
    mutable std::optional<ReadParameters> m_readParameters;
};

} // namespace Ambrisk::Sequences
