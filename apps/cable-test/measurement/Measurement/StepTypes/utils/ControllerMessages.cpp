#include "Measurement/StepTypes/utils/ControllerMessages.h"

#include <Measurement/StepTypes/utils/DeviceAttributes.h>

#include <DacUtils/ConfigurationValues.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <optional>

namespace Measurement::StepTypes::utils {
namespace {

// The record the variant holds, or null when it holds something else.
template<typename T> const T *ControllerRecordIn(const QVariant &value)
{
    return value.userType() == qMetaTypeId<T>() ? static_cast<const T *>(value.constData())
                                                : nullptr;
}

template<typename T> T ControllerRecordOf(const QVariant &value)
{
    if (const T *const record = ControllerRecordIn<T>(value))
        return *record;
    QVariant converted = value;
    if (converted.isValid() && converted.convert(qMetaTypeId<T>()))
        return converted.value<T>();
    return T();
}

template<typename T> T ReadControllerRecord(const ProviderPtr &provider, const QString &name)
{
    if (!provider)
        return T();
    return ControllerRecordOf<T>(DacUtils::ReadConfigurationVariant(
        provider->getAppConfig(), ControllerMessagePath(provider, name)));
}

} // namespace

QString ControllerMessagePath(const ProviderPtr &provider, const QString &name)
{
    if (!provider)
        return QString();
    return provider->getDeviceContextPath(Shared::GuiContexts::Modules,
                                          QStringLiteral("measurement_logic"), name);
}

DacUtils::DacRequestControllerData ReadControllerRequest(const ProviderPtr &provider)
{
    return ReadControllerRecord<DacUtils::DacRequestControllerData>(provider,
                                                                    QStringLiteral("request"));
}

DacUtils::DacResponseControllerData ReadControllerResponse(const ProviderPtr &provider)
{
    return ReadControllerRecord<DacUtils::DacResponseControllerData>(provider,
                                                                     QStringLiteral("response"));
}

void WriteControllerRequest(const ProviderPtr &provider,
                            const DacUtils::DacRequestControllerData &request)
{
    if (provider)
        DacUtils::WriteConfigurationValue(
            provider->getAppConfig(), ControllerMessagePath(provider, QStringLiteral("request")),
            QVariant::fromValue(request));
}

DacUtils::DacRequestControllerData ProgressReport(const QString &step)
{
    DacUtils::DacRequestControllerData report;
    report.type = DacUtils::ControllerNames::SwitchProgress;
    report.step = step;
    return report;
}

// The request attribute's path kept for one provider.
struct ExitOnModeSwitchRequest::KeptRequest
{
    std::weak_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider> provider;
    KeptRead record;

    DacUtils::DacRequestControllerData read() const
    {
        return ControllerRecordOf<DacUtils::DacRequestControllerData>(record.variant());
    }
};

ExitOnModeSwitchRequest::ExitOnModeSwitchRequest() : m_request(std::make_shared<KeptRequest>())
{}

CommonDRELM::MeasurementLogic::ResultMasking::StepResult ExitOnModeSwitchRequest::operator()(
    const ProviderPtr &provider,
    const CommonDRELM::MeasurementLogic::ResultMasking::StepResult &result) const
{
    using namespace DacUtils::ControllerNames;
    if (!provider)
        return result;
    const QString leaveSequence = QStringLiteral("leave sequence");
    // One acknowledgement at a time, and no switch request written between its read and write.
    const QMutexLocker locker(&DacUtils::ControllerRequestLock());
    // The same provider while its weak pointer holds the control block: no other can share it.
    if (m_request->provider.owner_before(provider) || provider.owner_before(m_request->provider)) {
        m_request->provider = provider;
        m_request->record = KeptRead(provider->getAppConfig(),
                                     ControllerMessagePath(provider, QStringLiteral("request")));
    }
    // Most passes find no switch: the record is looked at where the variant holds it.
    const QVariant stored = m_request->record.variant();
    std::optional<DacUtils::DacRequestControllerData> converted;
    const auto *found = ControllerRecordIn<DacUtils::DacRequestControllerData>(stored);
    if (!found)
        found = &converted.emplace(ControllerRecordOf<DacUtils::DacRequestControllerData>(stored));
    if (found->type == SwitchProgress && found->step == leaveSequence)
        return CommonDRELM::MeasurementLogic::ResultMasking::EXIT;
    if (found->type != SwitchRequest)
        return result;
    // Left only once the device's execution controller has taken the request: the main loop
    // picks the next mode from its response, which it writes after hearing the request, maybe
    // well after a step here read it.
    const DacUtils::DacResponseControllerData response = ReadControllerResponse(provider);
    if (response.status != Pending ||
        response.requested.executionMode != found->requested.executionMode)
        return result;
    DacUtils::DacRequestControllerData request = *found;
    const QJsonObject seen = request.toJson();
    request.type = SwitchProgress;
    request.step = leaveSequence;
    request.ml.info = QStringLiteral("try to switch the new execution mode for device");
    // Compare and set: a record written since the read (a newer switch request) is not
    // overwritten; the device's execution controller has taken it and keeps it for later.
    if (m_request->read().toJson() == seen)
        WriteControllerRequest(provider, request);
    return CommonDRELM::MeasurementLogic::ResultMasking::EXIT;
}

} // namespace Measurement::StepTypes::utils
