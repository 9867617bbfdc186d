/*
 * Stores a step type's parameters and obtainable results and hands out copies of them, each list
 * under its own mutex. The setters replace a whole list, and createJsonObject() merges both
 * parameter maps into one object.
 */
#include "BaseStepTypeProvider.h"

#include <QJsonObject>
#include <QMutexLocker>

namespace Utilities::MeasurementLogic {

// Until setObtainableResults() is called, the results hold the single entry "*".
BaseStepTypeProvider::BaseStepTypeProvider() : m_obtainableResults{QStringLiteral("*")}
{}

BaseStepTypeProvider::~BaseStepTypeProvider() = default;

// The locks are taken one after the other and never together, so they need no fixed order. With
// mandatory a=1, b=2 and optional b=3, c=4 the result is a=1, b=3, c=4.
QJsonObject BaseStepTypeProvider::createJsonObject()
{
    QJsonObject description;
    {
        QMutexLocker locker(&m_mandatoryLock);
        description = QJsonObject::fromVariantMap(m_mandatoryParameters);
    }
    QJsonObject optional;
    {
        QMutexLocker locker(&m_optionalLock);
        optional = QJsonObject::fromVariantMap(m_optionalParameters);
    }
    // An optional parameter replaces a mandatory one of the same name.
    for (auto it = optional.constBegin(); it != optional.constEnd(); ++it)
        description.insert(it.key(), it.value());
    return description;
}

QMap<QString, QVariant> BaseStepTypeProvider::getMandatoryParameters() const
{
    QMutexLocker locker(&m_mandatoryLock);
    return m_mandatoryParameters;
}

void BaseStepTypeProvider::setMandatoryTypeParameters(const QMap<QString, QVariant> &parameters)
{
    QMutexLocker locker(&m_mandatoryLock);
    // Replaces the whole map: names absent from the new one are gone.
    m_mandatoryParameters = parameters;
}

QMap<QString, QVariant> BaseStepTypeProvider::getOptionalParameters() const
{
    QMutexLocker locker(&m_optionalLock);
    return m_optionalParameters;
}

void BaseStepTypeProvider::setOptionalTypeParameters(const QMap<QString, QVariant> &parameters)
{
    QMutexLocker locker(&m_optionalLock);
    m_optionalParameters = parameters;
}

QStringList BaseStepTypeProvider::getObtainableResults() const
{
    QMutexLocker locker(&m_resultsLock);
    return m_obtainableResults;
}

void BaseStepTypeProvider::setObtainableResults(const QStringList &results)
{
    QMutexLocker locker(&m_resultsLock);
    m_obtainableResults = results;
}

} // namespace Utilities::MeasurementLogic
