#pragma once

#include <Ambrisk/Sequences/Interfaces/StepBuilderInterface.h>

namespace Ambrisk::Sequences::utils {

// A step built in memory; its parameters are those of its step type, if it has one.
class StepBuilderProvider : public Interfaces::StepBuilderInterface
{
public:
    StepBuilderProvider(const QString &name, const QString &typeName,
                        const StepTypes::Interfaces::StepTypeInterface::Ptr &stepType);
    ~StepBuilderProvider() override;

    QString getName() const override;
    QString getTypeName() const override;
    QVariant getMetadata(const QString &key) const override;
    qint64 getTimeout() const override;
    QString getSkipReturnValue() const override;
    // Only the entry of exactly that result.
    QString getNextStep(const QString &result) const override;
    // The mandatory parameters with the optional ones written over them.
    QVariantMap getTypeParameters() const override;

    void setName(const QString &name) override;
    void setNextSteps(const QVariantMap &nextSteps) override;
    QVariantMap getNextSteps() const override;
    void setMetadata(const QVariantMap &metadata) override;
    void setMetadataValue(const QString &key, const QVariant &value) override;
    QVariantMap getMetadata() const override;
    void setTimeout(const qint64 &timeout) override;
    void setSkipReturnValue(const QString &value) override;
    QVariantMap getMandatoryParameters() const override;
    void setMandatoryTypeParameters(const QVariantMap &parameters) override;
    QVariantMap getOptionalParameters() const override;
    void setOptionalTypeParameters(const QVariantMap &parameters) override;
    QStringList getObtainableResults() const override;
    QJsonObject createJsonObject() const override;
    StepTypes::Interfaces::StepTypeInterface::Ptr getStepType() const override;
    QRegExp getParameterRegExp() const override;

private:
    QString m_name;
    QString m_typeName;
    QVariantMap m_metadata;
    qint64 m_timeout = 0;
    QString m_skipReturnValue;
    QVariantMap m_transitions;
    StepTypes::Interfaces::StepTypeInterface::Ptr m_stepType;
};

} // namespace Ambrisk::Sequences::utils
