/*
 * Gathers what one measurement-logic context offers behind pure virtual getters: three
 * repositories handed out as shared pointers, and the context's path. A caller starts here and
 * reaches sequences, execution contexts or step types through the repository it receives.
 */
#pragma once

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextRepositoryInterface.h>
#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryInterface.h>
#include <Ambrisk/StepTypes/Interfaces/StepTypeRepositoryInterface.h>

#include <QMetaType>

namespace Ambrisk::MeasurementLogic {

// One measurement-logic context: its sequence, execution-context and step-type repositories.
class AMBRISK_INTERFACE MeasurementLogicInterface
{
public:
    using Ptr = std::shared_ptr<MeasurementLogicInterface>;
    using WeakPtr = std::weak_ptr<MeasurementLogicInterface>;

    virtual Sequences::Interfaces::SequenceRepositoryInterface::Ptr getSequenceRepository() = 0;
    virtual ExecutionContexts::Interfaces::ExecutionContextRepositoryInterface::Ptr
    getExecutionContextRepository() = 0;
    virtual StepTypes::Interfaces::StepTypeRepositoryInterface::Ptr getStepTypeRepository() = 0;
    // measurement_logic.contexts.<name>
    virtual QString getContextPath() const = 0;
    virtual ~MeasurementLogicInterface() = default;
};

using MeasurementLogicInterfacePtr = MeasurementLogicInterface::Ptr;
using MeasurementLogicInterfaceWeakPtr = MeasurementLogicInterface::WeakPtr;

} // namespace Ambrisk::MeasurementLogic

// The weak pointer is registered, so a QVariant can carry a context without keeping it alive; a
// receiver has to lock it and check for null.
Q_DECLARE_METATYPE(Ambrisk::MeasurementLogic::MeasurementLogicInterfaceWeakPtr)
