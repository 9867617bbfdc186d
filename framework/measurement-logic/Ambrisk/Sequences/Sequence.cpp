/*
 * Reads a sequence's values from the configuration on demand, below the path its context container
 * gives. The name and the starting step count as required and are read with a message for the
 * missing case. Steps are left to one query provider, created for the "steps" sub-path and shared
 * by both getters.
 */
#include "Sequence.h"

#include <Ambrisk/Sequences/utils/SequenceStepsQueryProvider.h>
#include <Ambrisk/utils/AttributeReading.h>

namespace Ambrisk::Sequences {

// The base is initialised before the members, so getContextPath() and createSubContainer() already
// work on the copied container.
Sequence::Sequence(const Ambrisk::utils::MeasurementLogicContextContainer &container)
    : MeasurementLogicContextContainer(container)
    , m_path(getContextPath())
    , m_stepsQuery(std::make_shared<utils::SequenceStepsQueryProvider>(
          createSubContainer(QStringLiteral("steps"))))
{}

Sequence::~Sequence() = default;

QString Sequence::getName() const
{
    return Ambrisk::utils::GetRequiredKeptAttributeName(
        *this, m_path, m_node, m_nodeMutex,
        "Sequence::getName() could not find context attribute at path=");
}

QVariant Sequence::getMetadata(const QString &key) const
{
    return Ambrisk::utils::ReadMetadataValue(*this, key);
}

QString Sequence::getStartingStep() const
{
    const auto attribute = Ambrisk::utils::GetRequiredAttribute(
        *this, getAbsolutePath(QStringLiteral("startingStep")),
        "Sequence::getStartingStep() could not find required entry attribute at path=");
    // A missing attribute gives an empty name, so callers need no null check.
    return attribute ? attribute->getValue<QString>(QString()) : QString();
}

QVariantMap Sequence::getVariables() const
{
    return Ambrisk::utils::ReadAttributeSubtreeAsMap(*this,
                                                     getAbsolutePath(QStringLiteral("variables")));
}

Interfaces::SequenceStepsQueryInterface::Ptr Sequence::getStepsQueryInterface()
{
    return m_stepsQuery;
}

Interfaces::SequenceStepsQueryInterface::Ptr Sequence::getStepsQueryInterface() const
{
    return m_stepsQuery;
}

} // namespace Ambrisk::Sequences
