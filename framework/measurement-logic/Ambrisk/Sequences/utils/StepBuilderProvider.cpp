#include "StepBuilderProvider.h"

namespace Ambrisk::Sequences::utils {

StepBuilderProvider::StepBuilderProvider(
    const QString &name, const QString &typeName,
    const StepTypes::Interfaces::StepTypeInterface::Ptr &stepType)
    : m_name(name), m_typeName(typeName), m_stepType(stepType)
{}

StepBuilderProvider::~StepBuilderProvider() = default;

QString StepBuilderProvider::getName() const
{
    return m_name;
}

QString StepBuilderProvider::getTypeName() const
{
    return m_typeName;
}

QVariant StepBuilderProvider::getMetadata(const QString &key) const
{
    return m_metadata.value(key);
}

qint64 StepBuilderProvider::getTimeout() const
{
    return m_timeout;
}

QString StepBuilderProvider::getSkipReturnValue() const
{
    return m_skipReturnValue;
}

QString StepBuilderProvider::getNextStep(const QString &result) const
{
    return m_transitions.value(result).toString();
}

QVariantMap StepBuilderProvider::getTypeParameters() const
{
    if (!m_stepType)
        return QVariantMap();
    QVariantMap parameters = m_stepType->getMandatoryParameters();
    const QVariantMap optional = m_stepType->getOptionalParameters();
    for (auto it = optional.cbegin(); it != optional.cend(); ++it)
        parameters.insert(it.key(), it.value());
    return parameters;
}

void StepBuilderProvider::setName(const QString &name)
{
    m_name = name;
}

void StepBuilderProvider::setNextSteps(const QVariantMap &nextSteps)
{
    m_transitions = nextSteps;
}

QVariantMap StepBuilderProvider::getNextSteps() const
{
    return m_transitions;
}

void StepBuilderProvider::setMetadata(const QVariantMap &metadata)
{
    m_metadata = metadata;
}

void StepBuilderProvider::setMetadataValue(const QString &key, const QVariant &value)
{
    m_metadata.insert(key, value);
}

QVariantMap StepBuilderProvider::getMetadata() const
{
    return m_metadata;
}

void StepBuilderProvider::setTimeout(const qint64 &timeout)
{
    m_timeout = timeout;
}

void StepBuilderProvider::setSkipReturnValue(const QString &value)
{
    m_skipReturnValue = value;
}

QVariantMap StepBuilderProvider::getMandatoryParameters() const
{
    return m_stepType ? m_stepType->getMandatoryParameters() : QVariantMap();
}

void StepBuilderProvider::setMandatoryTypeParameters(const QVariantMap &parameters)
{
    if (m_stepType)
        m_stepType->setMandatoryTypeParameters(parameters);
}

QVariantMap StepBuilderProvider::getOptionalParameters() const
{
    return m_stepType ? m_stepType->getOptionalParameters() : QVariantMap();
}

void StepBuilderProvider::setOptionalTypeParameters(const QVariantMap &parameters)
{
    if (m_stepType)
        m_stepType->setOptionalTypeParameters(parameters);
}

QStringList StepBuilderProvider::getObtainableResults() const
{
    return m_stepType ? m_stepType->getObtainableResults() : QStringList();
}

QJsonObject StepBuilderProvider::createJsonObject() const
{
    if (!m_stepType)
        return QJsonObject();
    return QJsonObject{{QStringLiteral("typeName"), m_typeName},
                       {QStringLiteral("metadata"), QJsonObject::fromVariantMap(m_metadata)},
                       {QStringLiteral("timeout"), m_timeout},
                       {QStringLiteral("skipReturnValue"), m_skipReturnValue},
                       {QStringLiteral("nextSteps"), QJsonObject::fromVariantMap(m_transitions)},
                       {QStringLiteral("typeParameters"), m_stepType->createJsonObject()}};
}

StepTypes::Interfaces::StepTypeInterface::Ptr StepBuilderProvider::getStepType() const
{
    return m_stepType;
}

QRegExp StepBuilderProvider::getParameterRegExp() const
{
    return m_stepType ? m_stepType->getParameterRegExp(QString()) : QRegExp();
}

} // namespace Ambrisk::Sequences::utils
