/*
 * Gives Qt's meta type system the names, stream operators and text converters that the module's
 * values need inside QVariant and in queued signals. A namespace-level constant calls the public
 * function while the library's statics are initialised, and a function-local static there makes
 * later calls do nothing. The work is split into record types, which also get a conversion to
 * QString, and signal types, which get names only. The two small templates look before they
 * register, because other modules in the same process share one registry.
 */
#include "PellwickMetaTypes.h"

#include "Analysis/DacTestDataInformation.h"
#include "Analysis/DacTestInformation.h"
#include "Analysis/Import/ImportProperties.h"
#include "Catalog/Procedure/TranslatableProcedureName.h"
#include "DacUtils/DacControllerData.h"
#include "DacUtils/StorageContainerRequest.h"
#include "Devices/Device.h"
#include "Tasks/DacAnalysisRequestHandlerTask.h"
#include "Tasks/DacLogicDeviceModeMonitorTask.h"

#include <CommonDRELM/DAC/DacEnumerations.h>

#include <Shared/ProjectInformation/ProjectInformationInterface.h>
#include <Utilities/ApplicationPlugins/ApplicationPluginController.h>
#include <Utilities/Diagrams/SeriesDataProvider/SeriesDataProviderRepositoryMonitor.h>
#include <Utilities/StorageMonitor.h>

#include <QFileInfo>
#include <QPair>
#include <QVariantMap>

namespace {

// A converter that another module registered first is kept.
template<typename From, typename Function> void RegisterPellwickTextConverter(Function function)
{
    // qMetaTypeId registers From itself if needed, so the type has an id before its converter is
    // looked up. Qt refuses a second converter for the same pair of types with a warning, which
    // this check avoids.
    if (!QMetaType::hasRegisteredConverterFunction(qMetaTypeId<From>(), QMetaType::QString))
        QMetaType::registerConverter<From, QString>(function);
}

// A name that another module registered first is kept.
template<typename T> void RegisterPellwickNameOnce(const char *name)
{
    // QMetaType::type gives UnknownType for a name it does not know, and isRegistered is false for
    // that id, so a new name gets through.
    if (!QMetaType::isRegistered(QMetaType::type(name)))
        qRegisterMetaType<T>(name);
}

// Values of the module's records: stored procedure names are read back by name, the records
// show as text in logs and attribute values.
void RegisterPellwickRecordTypes()
{
    using Catalog::Procedure::TranslatableProcedureName;
    static const char *const procedureName = "Catalog::Procedure::TranslatableProcedureName";
    // One check covers the name and the stream operators, which a QVariant needs to be written to
    // or read from a QDataStream. Keep this block ahead of the text converter below: asking for
    // the type's id there can register the name, and the operators would then be skipped.
    if (!QMetaType::isRegistered(QMetaType::type(procedureName))) {
        qRegisterMetaType<TranslatableProcedureName>(procedureName);
        qRegisterMetaTypeStreamOperators<TranslatableProcedureName>(procedureName);
    }
    RegisterPellwickTextConverter<TranslatableProcedureName>(&TranslatableProcedureName::toString);
    RegisterPellwickTextConverter<DacUtils::DacRequestControllerData>(
        [](const DacUtils::DacRequestControllerData &record) { return record.toString(); });
    RegisterPellwickTextConverter<DacUtils::DacResponseControllerData>(
        [](const DacUtils::DacResponseControllerData &record) { return record.toString(); });
    RegisterPellwickTextConverter<DacUtils::StorageContainerRequest>(
        [](const DacUtils::StorageContainerRequest &request) { return request.toString(); });
    RegisterPellwickTextConverter<DacUtils::StorageContainerRequestPtr>(
        [](const DacUtils::StorageContainerRequestPtr &request) {
            // A null pointer converts to an empty text instead of being dereferenced, and the
            // conversion still counts as successful.
            return request ? request->toString() : QString();
        });
}

// Values of queued signals and attributes, found by these names.
void RegisterPellwickSignalTypes()
{
    using PluginController = Utilities::ApplicationPlugins::ApplicationPluginController;
    // Registering the same name for the same type again returns the existing id, so these calls
    // need no check of their own.
    qRegisterMetaType<PluginController::ApplicationHideShowEvent>(
        "Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationHideShowEvent");
    qRegisterMetaType<Analysis::DacTestDataInformation>("Analysis::DacTestDataInformation");
    qRegisterMetaType<Analysis::DacTestInformation>("Analysis::DacTestInformation");
    qRegisterMetaType<Analysis::Import::ImportPropertiesPtr>(
        "Analysis::Import::ImportPropertiesPtr");
    qRegisterMetaType<Shared::ProjectInformation::ProjectInformationInterfaceConstPtr>(
        "Shared::ProjectInformation::ProjectInformationInterfaceConstPtr");
    qRegisterMetaType<Tasks::DacAnalysisRequestHandlerTask::Request>(
        "Tasks::DacAnalysisRequestHandlerTask::Request");
    // This name is not the C++ spelling of the type, so a lookup by name has to use exactly this
    // string.
    qRegisterMetaType<Tasks::DacLogicDeviceModeMonitorTask::Ptr>(
        "Tasks::DacLogicDeviceModeMonitorPtr");
    qRegisterMetaType<
        Utilities::Diagrams::SeriesDataProvider::SeriesDataProviderRepositoryMonitor::CreateStatus>(
        "Utilities::Diagrams::SeriesDataProvider::"
        "SeriesDataProviderRepositoryMonitor::CreateStatus");
    qRegisterMetaType<Devices::DeviceWeakPtr>("Devices::DeviceWeakPtr");
    RegisterPellwickNameOnce<CommonDRELM::DAC::DacDeviceMode>("CommonDRELM::DAC::DacDeviceMode");
    RegisterPellwickNameOnce<Utilities::StorageMonitor::LoadStatus>(
        "Utilities::StorageMonitor::LoadStatus");
    // The measurement logic recognises a sequence template by these names.
    qRegisterMetaType<QPair<QVariant, QVariantMap>>("QPair<QVariant,QVariantMap>");
    qRegisterMetaType<QFileInfo>("QFileInfo");
}

// The comma expression turns the void call into an initialiser, which makes the registration run
// during static initialisation. The value itself is never read.
[[maybe_unused]] const bool PellwickMetaTypesRegisteredAtLoad = (RegisterPellwickMetaTypes(), true);

} // namespace

void RegisterPellwickMetaTypes()
{
    // The language runs this initialiser once, and a thread that calls meanwhile waits until it
    // has finished. Nothing called from the lambda may call RegisterPellwickMetaTypes again, since
    // re-entering the initialisation is undefined.
    static const bool registered = [] {
        RegisterPellwickRecordTypes();
        RegisterPellwickSignalTypes();
        return true;
    }();
    Q_UNUSED(registered)
}
