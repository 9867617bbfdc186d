#include "Device.h"

#include "DacUtils/GetOrCreateDataEntry.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/MeasurementLogic/SequenceExecutionProvider.h>

#include <Shared/GuiContexts/Type.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Devices {

namespace {

const QString cStartAcquisition = QStringLiteral("start_acquisition");

} // namespace

Device::Device(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
               const QString &deviceIdentification, const ExecutionCreator &executions)
    : SharedLockable<Device>(nullptr, QMutex::Recursive)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
    , m_executionCreator(executions)
{
    if (!QMetaType::isRegistered(QMetaType::type("CommonDRELM::DAC::DacDeviceMode")))
        qRegisterMetaType<CommonDRELM::DAC::DacDeviceMode>("CommonDRELM::DAC::DacDeviceMode");
}

Device::~Device()
{
    releaseExecutions();
}

std::shared_ptr<Device>
Device::Create(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
               const QString &deviceIdentification, const ExecutionCreator &executions)
{
    return std::make_shared<Device>(context, deviceIdentification, executions);
}

const QMap<QString, QVariant> &Device::DefaultDeviceParameters()
{
    static const QMap<QString, QVariant> parameters{
        {QStringLiteral("attenuator_index"), 0},
        {QStringLiteral("calibration_target"), QStringLiteral("100.0 pC")},
        {QStringLiteral("decimation_factor"), 1},
        {QStringLiteral("procedure_navigation"), QVariant()},
        {QStringLiteral("retrieve_data"), QVariant()},
        {QStringLiteral("sample_time"), QStringLiteral("20.0 ms")},
        {cStartAcquisition, false},
        {QStringLiteral("target_voltage"), QStringLiteral("0.0 kV")},
        {QStringLiteral("trigger_level"), 0},
        {QStringLiteral("use_extern_c_input"), false}};
    return parameters;
}

const QMap<QString, QString> &Device::ParameterConverters()
{
    static const QMap<QString, QString> converters{
        {QStringLiteral("calibration_target"), QStringLiteral("DrelmQiecConversion")},
        {QStringLiteral("sample_time"), QStringLiteral("DrelmTdrTimeConversion")},
        {QStringLiteral("target_voltage"), QStringLiteral("DrelmHighVoltageConversion")}};
    return converters;
}

const QMap<QString, QVariant> &Device::TdrDefaults()
{
    static const QMap<QString, QVariant> defaults{
        {QStringLiteral("energy_criterion_search_time"), 2.5},
        {QStringLiteral("tdr_average_depth"), 10},
        {QStringLiteral("tdr_detection_range"), 50},
        {QStringLiteral("tdr_enable_advanced_options"), false},
        {QStringLiteral("tdr_estimated_length"), 5000.0},
        {QStringLiteral("tdr_offset_compensation"), QStringLiteral("adaptive")},
        {QStringLiteral("tdr_reflection_level"), 1.0},
        {QStringLiteral("tdr_show_options"), false},
        {QStringLiteral("tdr_velocity"), 168.0}};
    return defaults;
}

const QMap<QString, QVariant> &Device::DeviceAttributeDefaults()
{
    static const QMap<QString, QVariant> defaults{
        {QStringLiteral("cable_core_name"), QStringLiteral("L1")},
        {QStringLiteral("cal_attenuator_index"), 15}};
    return defaults;
}

void Device::createDeviceAttribute(const QStringList &elements, const QVariant &value)
{
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->createAttribute(
            getAttributePath(Shared::GuiContexts::Modules,
                             QStringList{QStringLiteral("dac"), QStringLiteral("devices"),
                                         getDeviceIdentification()} +
                                 elements),
            value, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
}

void Device::bindConnection(const QString &connectionIdentification)
{
    m_connectionIdentification = connectionIdentification;
    createDeviceAttribute({QStringLiteral("connection")},
                          getAttributePath(Shared::GuiContexts::Modules,
                                           {QStringLiteral("drelm"), QStringLiteral("connections"),
                                            connectionIdentification}));
    m_provider = std::make_shared<CommonDRELM::Devices::DeviceRequestResponseProvider>(
        getContext(), getDeviceIdentification(), ParameterConverters());
    createDeviceAttribute({QStringLiteral("request_response_provider")},
                          QVariant::fromValue(m_provider));
    DacUtils::GetOrCreateDataEntry<CommonDRELM::Entries::Results::Space2D::DacRawDataV1>(
        getDeviceIdentification(), QString(), Bramlet::AppData::Volatile, true);
    createExecutions();
    m_provider->initializeDeviceParameter(DefaultDeviceParameters(), QString());
    for (auto tdr = TdrDefaults().cbegin(); tdr != TdrDefaults().cend(); ++tdr)
        createDeviceAttribute({QStringLiteral("tdr"), tdr.key()}, tdr.value());
    for (auto attribute = DeviceAttributeDefaults().cbegin();
         attribute != DeviceAttributeDefaults().cend(); ++attribute)
        createDeviceAttribute({attribute.key()}, attribute.value());
    using Provider = CommonDRELM::Devices::DeviceRequestResponseProvider;
    connect(m_provider.get(), &Provider::deviceConnected, this, &Device::createExecutions);
    connect(m_provider.get(), &Provider::deviceDisconnected, this, &Device::releaseExecutions);
}

QString Device::getBoundConnection() const
{
    return m_connectionIdentification;
}

void Device::stopExecutions()
{
    // Test configuration, raw data, global sequence, keep-alive: the reverse of their making.
    for (auto execution = m_executions.rbegin(); execution != m_executions.rend(); ++execution) {
        if (!*execution)
            continue;
        (*execution)->abortExecution();
        // Deleting waits (bounded) for the aborted sequence to end.
        execution->reset();
    }
}

void Device::createExecutions()
{
    stopExecutions();
    if (!m_executionCreator)
        return;
    const auto deviceContext = getDeviceContext();
    for (const ExecutionRole role :
         {ExecutionRole::KeepAlive, ExecutionRole::GlobalSequence, ExecutionRole::RetrieveRawData,
          ExecutionRole::TestConfiguration})
        m_executions[size_t(role)] = ExecutionPtr(m_executionCreator(role, deviceContext));
    if (!m_provider)
        return;
    for (const ExecutionRole role : {ExecutionRole::GlobalSequence, ExecutionRole::RetrieveRawData,
                                     ExecutionRole::TestConfiguration}) {
        if (const auto &execution = m_executions[size_t(role)])
            connect(m_provider.get(),
                    &CommonDRELM::Devices::DeviceRequestResponseProvider::parameterInitialized,
                    execution.get(),
                    &CommonDRELM::MeasurementLogic::SequenceExecutionProvider::startExecution);
    }
}

void Device::releaseExecutions()
{
    stopExecutions();
    if (!m_provider)
        return;
    m_provider->setRequestForParameter(cStartAcquisition, false);
    auto request = m_provider->getRequestForParameter(cStartAcquisition);
    request.finish(request.getRequestValue());
}

ExecutionPtr Device::getExecution(const ExecutionRole &role) const
{
    return m_executions[size_t(role)];
}

CommonDRELM::Devices::DeviceRequestResponseProviderPtr Device::getRequestResponseProvider() const
{
    return m_provider;
}

QString Device::getId() const
{
    return getDeviceIdentification();
}

namespace utils {

DevicePtr GetDevice(const QString &path)
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    const auto attribute =
        repository ? repository->getAttributesQueryInterface()->getAttribute(path) : nullptr;
    QVariant value;
    if (!attribute || !attribute->readValue(value, qMetaTypeId<DeviceWeakPtr>()))
        return nullptr;
    return value.value<DeviceWeakPtr>().lock();
}

} // namespace utils

} // namespace Devices
