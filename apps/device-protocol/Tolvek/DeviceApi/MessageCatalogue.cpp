#include "DeviceApi/MessageCatalogue.h"

#include "DeviceApi/CustomDacCommand.h"
#include "DeviceApi/GetAvailableMeasureModes.h"
#include "DeviceApi/GetData.h"
#include "DeviceApi/GetEnvironmentCondition.h"
#include "DeviceApi/GetError.h"
#include "DeviceApi/GetHardwareConfiguration.h"
#include "DeviceApi/GetHardwareParameter.h"
#include "DeviceApi/GetRegisterValue.h"
#include "DeviceApi/GetSerialNumber.h"
#include "DeviceApi/GetStatus.h"
#include "DeviceApi/GetVersion.h"
#include "DeviceApi/MessageNames.h"
#include "DeviceApi/ProtocolHeader.h"
#include "DeviceApi/SetDeviceParameter.h"
#include "DeviceApi/SetMeasureMode.h"
#include "DeviceApi/SetRegisterValue.h"
#include "DeviceApi/SetTriggerPulseLength.h"
#include "DeviceApi/StartStopMeasurement.h"
#include "Protocols/utils/ProtocolMessageSelfregistration.h"

namespace DeviceApi::MessageCatalogue {

Shared::Communication::Protocols::ProtocolHeaderCreator
HeaderCreator(const Shared::Communication::Protocols::ProtocolDirection &direction,
              const quint8 &wireCode, const quint32 &payloadLength)
{
    return [direction, wireCode, payloadLength] {
        return Shared::Communication::Protocols::ProtocolHeaderInterfacePtr(
            std::make_shared<ProtocolHeader>(direction, wireCode, payloadLength));
    };
}

QStringList ProtocolMessageNames(const int &version)
{
    namespace N = MessageNames;
    static const QList<QStringList> addedByVersion{
        {N::GetHardwareParameter, N::GetStatus, N::StartStopMeasurement, N::SetMeasurementParameter,
         N::GetError, N::GetEnvironmentCondition, N::SetTriggerPulseLength, N::GetData,
         N::GetVersion, N::CustomDacCommand, N::GetHardwareConfiguration, N::GetWindowingParameter},
        {N::GetSerialNumber},
        {N::SetMeasureMode, N::SetRegisterValue, N::GetRegisterValue, N::AvailableMeasureModes},
        {N::GetInductanceParameter}};
    constexpr int firstVersion = 2;
    if (version < firstVersion || version >= firstVersion + addedByVersion.size())
        return QStringList();
    QStringList names;
    for (int index = 0; index <= version - firstVersion; ++index)
        names += addedByVersion.at(index);
    return names;
}

namespace {

// One registration of the catalogue; the wire code is the code but for the configuration
// queries, which travel as custom commands.
template<typename MessageClass>
Protocols::utils::ProtocolMessageSelfregistration<MessageClass>
CatalogueEntry(const quint8 &code, const char *name, const quint32 &requestLength,
               const quint32 &responseLength, const quint8 &wireCode)
{
    using Direction = Shared::Communication::Protocols::ProtocolDirection;
    return Protocols::utils::ProtocolMessageSelfregistration<MessageClass>(
        code, QString::fromLatin1(name), HeaderCreator(Direction::Request, wireCode, requestLength),
        HeaderCreator(Direction::Response, wireCode, responseLength));
}

template<typename MessageClass>
Protocols::utils::ProtocolMessageSelfregistration<MessageClass>
CatalogueEntry(const quint8 &code, const char *name, const quint32 &requestLength,
               const quint32 &responseLength)
{
    return CatalogueEntry<MessageClass>(code, name, requestLength, responseLength, code);
}

namespace C = MessageCodes;
namespace N = MessageNames;

const auto cGetVersionEntry = CatalogueEntry<GetVersion>(C::GetVersion, N::GetVersion, 0, 1);
const auto cGetHardwareParameterEntry =
    CatalogueEntry<GetHardwareParameter>(C::GetHardwareParameter, N::GetHardwareParameter, 1, 2);
const auto cStartStopMeasurementEntry =
    CatalogueEntry<StartStopMeasurement>(C::StartStopMeasurement, N::StartStopMeasurement, 1, 1);
const auto cSetDeviceParameterEntry = CatalogueEntry<SetDeviceParameter>(
    C::SetMeasurementParameter, N::SetMeasurementParameter, 12, 1);
const auto cSetTriggerPulseLengthEntry =
    CatalogueEntry<SetTriggerPulseLength>(C::SetTriggerPulseLength, N::SetTriggerPulseLength, 4, 1);
const auto cSetMeasureModeEntry =
    CatalogueEntry<SetMeasureMode>(C::SetMeasureMode, N::SetMeasureMode, 1, 1);
const auto cSetRegisterValueEntry =
    CatalogueEntry<SetRegisterValue>(C::SetRegisterValue, N::SetRegisterValue, 9, 1);
const auto cGetDataEntry = CatalogueEntry<GetData>(C::GetData, N::GetData, 0, 4);
const auto cGetRegisterValueEntry =
    CatalogueEntry<GetRegisterValue>(C::GetRegisterValue, N::GetRegisterValue, 1, 1);
const auto cAvailableMeasureModesEntry = CatalogueEntry<GetAvailableMeasureModes>(
    C::AvailableMeasureModes, N::AvailableMeasureModes, 0, 1);
const auto cGetSerialNumberEntry =
    CatalogueEntry<GetSerialNumber>(C::GetSerialNumber, N::GetSerialNumber, 0, 1);
const auto cGetEnvironmentConditionEntry = CatalogueEntry<GetEnvironmentCondition>(
    C::GetEnvironmentCondition, N::GetEnvironmentCondition, 1, 6);
const auto cGetStatusEntry = CatalogueEntry<GetStatus>(C::GetStatus, N::GetStatus, 0, 5);
const auto cGetErrorEntry = CatalogueEntry<GetError>(C::GetError, N::GetError, 0, 6);
const auto cCustomDacCommandEntry =
    CatalogueEntry<CustomDacCommand>(C::CustomDacCommand, N::CustomDacCommand, 0, 1);
const auto cGetHardwareConfigurationEntry = CatalogueEntry<GetHardwareConfiguration>(
    C::GetHardwareConfiguration, N::GetHardwareConfiguration, 0, 1, C::CustomDacCommand);
const auto cGetWindowingParameterEntry = CatalogueEntry<GetHardwareConfiguration>(
    C::GetWindowingParameter, N::GetWindowingParameter, 0, 1, C::CustomDacCommand);
const auto cGetInductanceParameterEntry = CatalogueEntry<GetHardwareConfiguration>(
    C::GetInductanceParameter, N::GetInductanceParameter, 0, 1, C::CustomDacCommand);

// Withdraws what the catalogue registered when the module is unloaded, so that the
// process-wide factory keeps no creator whose code is gone. Made after the registrations, so
// it goes before them.
class CatalogueWithdrawal
{
public:
    ~CatalogueWithdrawal()
    {
        cGetVersionEntry.withdraw();
        cGetHardwareParameterEntry.withdraw();
        cStartStopMeasurementEntry.withdraw();
        cSetDeviceParameterEntry.withdraw();
        cSetTriggerPulseLengthEntry.withdraw();
        cSetMeasureModeEntry.withdraw();
        cSetRegisterValueEntry.withdraw();
        cGetDataEntry.withdraw();
        cGetRegisterValueEntry.withdraw();
        cAvailableMeasureModesEntry.withdraw();
        cGetSerialNumberEntry.withdraw();
        cGetEnvironmentConditionEntry.withdraw();
        cGetStatusEntry.withdraw();
        cGetErrorEntry.withdraw();
        cCustomDacCommandEntry.withdraw();
        cGetHardwareConfigurationEntry.withdraw();
        cGetWindowingParameterEntry.withdraw();
        cGetInductanceParameterEntry.withdraw();
    }
};

const CatalogueWithdrawal cCatalogueWithdrawal;

} // namespace

} // namespace DeviceApi::MessageCatalogue
