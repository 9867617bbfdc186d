#include "Devices/utils/DeviceExecutionController.h"

#include <DacUtils/ConfigurationValues.h>
#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/DAC/DacEnumerations.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/AccessMode.h>

#include <Utilities/NotificationWrapper.h>

#include <QPointer>

namespace Devices::utils {

DeviceExecutionController::DeviceExecutionController(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification)
    : QObject()
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
    , m_status(DacUtils::ControllerNames::Idle)
{
    // Made before they are observed, so that the first request is an update: a creation may be
    // reported after it with the value of then, and the request would come twice.
    if (const auto appConfig = getAppConfig()) {
        for (const QString &name : {QStringLiteral("request"), QStringLiteral("response")})
            appConfig->getAttributesManipulationInterface()->createAttribute(
                measurementLogicPath(name), QVariant(), Bramlet::Notification::PostCreate,
                Bramlet::AppConfig::ReadWriteAccess);
    }
    m_requestObserver = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        measurementLogicPath(QStringLiteral("request")), true, false);
    const QPointer<DeviceExecutionController> self(this);
    m_requestObserver->connectUpdateHandler<QVariant>([self](const QVariant &value) {
        if (self)
            self->onNewRequestReceived(value);
    });
    m_requestObserver->setActive(true);
}

DeviceExecutionController::~DeviceExecutionController() = default;

QString DeviceExecutionController::measurementLogicPath(const QString &name) const
{
    return getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("measurement_logic"),
                                name);
}

void DeviceExecutionController::onNewRequestReceived(const QVariant &value)
{
    using namespace DacUtils::ControllerNames;
    // The creation of the empty attribute is no request.
    if (!value.isValid())
        return;
    const int requestType = qMetaTypeId<DacUtils::DacRequestControllerData>();
    if (!value.canConvert(requestType)) {
        MODULE_LOG().warning()
            << "DeviceExecutionController::onNewRequestReceived() could not convert data into "
               "structure "
            << "DacRequestControllerData. The string result was=" << value.toString();
        return;
    }
    DacUtils::DacRequestControllerData request;
    if (value.userType() == requestType) {
        request = value.value<DacUtils::DacRequestControllerData>();
    } else {
        QVariant converted = value;
        if (converted.convert(requestType))
            request = converted.value<DacUtils::DacRequestControllerData>();
    }

    // Whether a test runs is taken when the switch is asked for, not when it begins: a test begun
    // in between is one of the new mode.
    if (request.type == SwitchRequest && request.requested.keepsTest.isEmpty() && !testRunning())
        request.requested.keepsTest = KeepsTest;

    if (m_status == Idle && request.type == SwitchProgress) {
        MODULE_LOG().warning()
            << "DeviceExecutionController::onNewRequestReceived() retrieved invalid value with "
               "progress type "
            << "and during idle status, data=" << value.toString();
        return;
    }
    if (m_status == Pending && request.type == SwitchRequest) {
        m_queue.clear();
        m_queue.append(request);
        MODULE_LOG().debug()
            << "DeviceExecutionController::onNewRequestReceived() retrieved new request during "
               "pending status, "
            << "add the request to list, data=" << value.toString();
        return;
    }

    MODULE_LOG().debug() << "DeviceExecutionController::onNewRequestReceived() retrieved request "
                            "data="
                         << value.toString();
    if (request.type == SwitchRequest) {
        m_response.clear();
        m_status = Pending;
    }
    publishResponse(request);
    if (m_status == Idle && !m_queue.isEmpty()) {
        // Its notification brings it back here, now while idle.
        const DacUtils::DacRequestControllerData queued = m_queue.takeFirst();
        const QMutexLocker locker(&DacUtils::ControllerRequestLock());
        DacUtils::WriteConfigurationValue(getAppConfig(),
                                          measurementLogicPath(QStringLiteral("request")),
                                          QVariant::fromValue(queued));
    }
}

bool DeviceExecutionController::testRunning()
{
    return DacUtils::ReadConfigurationValue<bool>(
        getAppConfig(),
        getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("start_stop_test")),
        false);
}

void DeviceExecutionController::publishResponse(DacUtils::DacRequestControllerData request)
{
    using namespace DacUtils::ControllerNames;
    if (request.step == Ready || request.step == Failed)
        m_status = Idle;
    m_response.status = m_status;
    m_response.step = request.step;
    if (!request.ml.isEmpty())
        m_response.ml = request.ml;
    if (!request.gui.isEmpty())
        m_response.gui = request.gui;
    if (!request.requested.isEmpty())
        m_response.requested = request.requested;
    DacUtils::WriteConfigurationValue(getAppConfig(),
                                      measurementLogicPath(QStringLiteral("response")),
                                      QVariant::fromValue(m_response));
}

void DeviceExecutionController::requestLastModeAgain()
{
    using namespace DacUtils::ControllerNames;
    const QString idle =
        CommonDRELM::DAC::utils::ConvertDacExecutionModeToString(CommonDRELM::DAC::IdleExecution);
    if (m_status != Idle || m_response.requested.isEmpty() ||
        m_response.requested.executionMode == idle)
        return;
    DacUtils::DacRequestControllerData request;
    request.type = SwitchRequest;
    request.step = RequestExecutionMode;
    request.requested = m_response.requested;
    request.requested.keepsTest = KeepsTest;
    // Meanwhile the screens show the idle mode the main loop is in; its page comes back once the
    // switch has ended.
    request.gui.displayedMode = idle;
    // Taken at once, as a GUI request is: the main loop reads the response when it begins.
    onNewRequestReceived(QVariant::fromValue(request));
}

} // namespace Devices::utils
