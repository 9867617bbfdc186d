#include "MetaTypes.h"

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextRepositoryInterface.h>
#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>
#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryInterface.h>

#include <Shared/VersionInformation/VersionInformation.h>

namespace Ambrisk::utils {

void RegisterMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<MeasurementLogic::MeasurementLogicInterfaceWeakPtr>(
            "Ambrisk::MeasurementLogic::MeasurementLogicInterfaceWeakPtr");
        qRegisterMetaType<ExecutionContexts::Interfaces::ExecutionContextRepositoryInterfacePtr>(
            "Ambrisk::ExecutionContexts::Interfaces::ExecutionContextRepositoryInterfacePtr");
        qRegisterMetaType<ExecutionContexts::Interfaces::ExecutionContextInterfacePtr>(
            "Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterfacePtr");
        qRegisterMetaType<Sequences::Interfaces::SequenceRepositoryInterfacePtr>(
            "Ambrisk::Sequences::Interfaces::SequenceRepositoryInterfacePtr");
        qRegisterMetaType<Sequences::Interfaces::SequenceInterfacePtr>(
            "Ambrisk::Sequences::Interfaces::SequenceInterfacePtr");
        qRegisterMetaType<Shared::VersionInformation::VersionInformation>(
            "Shared::VersionInformation::VersionInformation");
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace Ambrisk::utils
