#pragma once

#include <Ambrisk/Sequences/Interfaces/StepInterface.h>

#include <QStringList>

namespace Ambrisk::Sequences::Interfaces {

// The steps of one sequence.
class AMBRISK_INTERFACE SequenceStepsQueryInterface
{
public:
    using Ptr = std::shared_ptr<SequenceStepsQueryInterface>;

    virtual int getStepCount() const = 0;
    virtual QStringList getStepNames() const = 0;
    // Null when absent.
    virtual StepInterface::Ptr getStepByName(const QString &name) = 0;
    virtual StepInterface::Ptr getStepByName(const QString &name) const = 0;
    // Null for a position outside the steps, and always for steps kept in the configuration.
    virtual StepInterface::Ptr getStepByIndex(const int &index) = 0;
    virtual StepInterface::Ptr getStepByIndex(const int &index) const = 0;
    virtual ~SequenceStepsQueryInterface() = default;
};

} // namespace Ambrisk::Sequences::Interfaces
