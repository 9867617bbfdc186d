/*
 * Makes the measurement logic's types known to Qt's meta-type system under fixed names. A constant
 * initialised at load triggers the registration, and a static inside the function keeps it to a
 * single run, so further explicit calls do nothing.
 */
#include "MetaTypes.h"

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextRepositoryInterface.h>
#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>
#include <Ambrisk/Sequences/Interfaces/SequenceContainerInterface.h>
#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryInterface.h>
#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryManipulationInterface.h>

#include <Shared/VersionInformation/VersionInformation.h>

#include <QFileInfo>

namespace Ambrisk::utils {
namespace {

// The function returns nothing, so the comma expression supplies the value that the constant
// needs; its initialisation is what makes the call.
[[maybe_unused]] const bool AmbriskMetaTypesRegisteredAtLoad = (RegisterAmbriskMetaTypes(), true);

} // namespace

void RegisterAmbriskMetaTypes()
{
    // Initialisation of a local static is thread-safe: a second caller waits until the first has
    // registered everything, then skips the lambda.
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
        qRegisterMetaType<Sequences::Interfaces::SequenceContainerInterfacePtr>(
            "Ambrisk::Sequences::Interfaces::SequenceContainerInterfacePtr");
        qRegisterMetaType<QFileInfo>("QFileInfo");
        // Registered under the spelled-out pair type and not under its alias, so a look-up by name
        // must use exactly this text.
        qRegisterMetaType<Sequences::Interfaces::SequenceContainerTemplate>(
            "QPair<QVariant,QVariantMap>");
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace Ambrisk::utils
