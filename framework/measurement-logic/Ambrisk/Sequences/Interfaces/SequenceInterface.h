/*
 * Describes one sequence to its readers: its own values come from direct getters, its steps from a
 * separate query interface.
 */
#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceStepsQueryInterface.h>

#include <QMetaType>

namespace Ambrisk::Sequences::Interfaces {

// Read access to one sequence of a container.
class AMBRISK_INTERFACE SequenceInterface
{
public:
    using Ptr = std::shared_ptr<SequenceInterface>;

    virtual QString getName() const = 0;
    // Invalid when absent.
    virtual QVariant getMetadata(const QString &key) const = 0;
    // A name, not a step: look it up with getStepByName() of the steps query interface, which
    // gives null when it is absent.
    virtual QString getStartingStep() const = 0;
    virtual QVariantMap getVariables() const = 0;
    virtual SequenceStepsQueryInterface::Ptr getStepsQueryInterface() = 0;
    virtual SequenceStepsQueryInterface::Ptr getStepsQueryInterface() const = 0;
    virtual ~SequenceInterface() = default;
};

using SequenceInterfacePtr = SequenceInterface::Ptr;

} // namespace Ambrisk::Sequences::Interfaces

Q_DECLARE_METATYPE(Ambrisk::Sequences::Interfaces::SequenceInterfacePtr)
