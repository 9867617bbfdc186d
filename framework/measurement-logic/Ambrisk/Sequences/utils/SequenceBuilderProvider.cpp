/*
 * Builds one sequence in memory and turns it into the JSON object that a container builder stores
 * under the sequence's name. Steps enter through addStep(), which refuses a name already in use,
 * and are found again by a scan of the list. The steps query object is made by the first addStep()
 * that gets past the creation of its step type; it reads this builder's list through a weak
 * pointer, so later additions and removals show in it.
 */
#include "SequenceBuilderProvider.h"

#include <Ambrisk/Sequences/utils/SequenceBuilderStepsQueryProvider.h>
#include <Ambrisk/Sequences/utils/StepBuilderProvider.h>
#include <Ambrisk/StepTypes/utils/StepTypeRepositoryProvider.h>

#include <Shared/Logging/Log.h>

#include <QUuid>

namespace Ambrisk::Sequences::utils {

// The id is drawn once here and does not follow a later setName().
SequenceBuilderProvider::SequenceBuilderProvider(const QString &name)
    : m_name(name), m_id(QUuid::createUuid().toString())
{}

SequenceBuilderProvider::~SequenceBuilderProvider() = default;

QString SequenceBuilderProvider::getName() const
{
    return m_name;
}

QVariant SequenceBuilderProvider::getMetadata(const QString &key) const
{
    return m_metadata.value(key);
}

QString SequenceBuilderProvider::getStartingStep() const
{
    return m_startingStep;
}

QVariantMap SequenceBuilderProvider::getVariables() const
{
    return m_variables;
}

Interfaces::SequenceStepsQueryInterface::Ptr SequenceBuilderProvider::getStepsQueryInterface()
{
    return m_stepsQuery;
}

Interfaces::SequenceStepsQueryInterface::Ptr SequenceBuilderProvider::getStepsQueryInterface() const
{
    return m_stepsQuery;
}

// Null when the step type cannot be created or the name is taken; in both cases the list of steps
// is unchanged. Without createStepType the type name is not looked up, and the step builder
// receives a null step type.
Interfaces::StepBuilderInterface::Ptr SequenceBuilderProvider::addStep(const QString &stepName,
                                                                       const QString &typeName,
                                                                       const bool &createStepType)
{
    StepTypes::Interfaces::StepTypeInterface::Ptr stepType;
    if (createStepType) {
        stepType =
            StepTypes::utils::StepTypeRepositoryProvider::getInstance()->createStepTypeByName(
                typeName);
        if (!stepType) {
            MODULE_LOG().warning()
                << "NULL POINTER - step type could not be created. Is it registerred?";
            return nullptr;
        }
    }
    // Made here and not in the constructor: shared_from_this() works only once a shared pointer
    // owns the object, and throws std::bad_weak_ptr otherwise.
    if (!m_stepsQuery)
        m_stepsQuery = std::make_shared<SequenceBuilderStepsQueryProvider>(shared_from_this());
    // Names must be unique, because createJsonObject() uses them as keys and a second step of the
    // same name would replace the first.
    if (getStep(stepName)) {
        MODULE_LOG().critical() << "Step name collision";
        return nullptr;
    }
    const auto step = std::make_shared<StepBuilderProvider>(stepName, typeName, stepType);
    m_steps.append(step);
    return step;
}

Interfaces::StepBuilderInterface::Ptr
SequenceBuilderProvider::getStep(const QString &stepName) const
{
    for (const auto &step : m_steps) {
        if (step->getName() == stepName)
            return step;
    }
    return nullptr;
}

bool SequenceBuilderProvider::removeStep(const QString &stepName)
{
    for (int index = 0; index < m_steps.size(); ++index) {
        if (m_steps.at(index)->getName() == stepName) {
            // Returning right after the removal matters: the indexes behind this one have moved
            // down by one.
            m_steps.removeAt(index);
            return true;
        }
    }
    return false;
}

void SequenceBuilderProvider::setName(const QString &name)
{
    m_name = name;
}

void SequenceBuilderProvider::setMetadata(const QVariantMap &metadata)
{
    m_metadata = metadata;
}

void SequenceBuilderProvider::setMetadataValue(const QString &key, const QVariant &value)
{
    m_metadata.insert(key, value);
}

QVariantMap SequenceBuilderProvider::getMetadata() const
{
    return m_metadata;
}

void SequenceBuilderProvider::setVariables(const QVariantMap &variables)
{
    m_variables = variables;
}

void SequenceBuilderProvider::setVariable(const QString &name, const QVariant &value)
{
    m_variables.insert(name, value);
}

QString SequenceBuilderProvider::getId() const
{
    return m_id;
}

void SequenceBuilderProvider::setStartingStep(const QString &stepName)
{
    m_startingStep = stepName;
}

// The sequence's own name is not part of the object; the container builder adds it as the key. The
// starting step is written as it was set, with no check that such a step exists, and the order of
// addition is not carried over, since steps are keyed by name.
QJsonObject SequenceBuilderProvider::createJsonObject() const
{
    QJsonObject steps;
    for (const auto &step : m_steps)
        steps.insert(step->getName(), step->createJsonObject());
    return QJsonObject{{QStringLiteral("metadata"), QJsonObject::fromVariantMap(m_metadata)},
                       {QStringLiteral("startingStep"), m_startingStep},
                       {QStringLiteral("variables"), QJsonObject::fromVariantMap(m_variables)},
                       {QStringLiteral("steps"), steps}};
}

QStringList SequenceBuilderProvider::getStepNames() const
{
    QStringList names;
    for (const auto &step : m_steps)
        names << step->getName();
    return names;
}

// The list is a copy but its pointers are shared: changing the list leaves the builder alone,
// changing a step does not.
QList<Interfaces::StepBuilderInterface::Ptr> SequenceBuilderProvider::getStepBuilders() const
{
    return m_steps;
}

} // namespace Ambrisk::Sequences::utils
