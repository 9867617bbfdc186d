#pragma once

#include <Ambrisk/StepTypes/Interfaces/StepTypeInterface.h>

#include <functional>

namespace Ambrisk::StepTypes::Interfaces {

using StepTypeCreator = std::function<StepTypeInterface::Ptr()>;

// Step-type creators by name (exact, case-sensitive).
class AMBRISK_INTERFACE StepTypeRepositoryInterface
{
public:
    using Ptr = std::shared_ptr<StepTypeRepositoryInterface>;

    virtual QStringList getStepTypeNames() = 0;
    // A new object on every call; null for an empty or unknown name.
    virtual StepTypeInterface::Ptr createStepTypeByName(const QString &name) = 0;
    // False when the name is taken; the first creator stays.
    virtual bool registerStepTypeByName(const QString &name, const StepTypeCreator &creator) = 0;
    virtual bool unregisterStepTypeByName(const QString &name) = 0;
    virtual ~StepTypeRepositoryInterface() = default;
};

} // namespace Ambrisk::StepTypes::Interfaces
