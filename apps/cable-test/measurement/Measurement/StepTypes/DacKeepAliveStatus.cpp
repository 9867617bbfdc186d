/*
 * Polls a device for its status while a sequence runs and publishes the answers as attributes
 * below the device's path. executeStepInternal sets up the request attributes, the watchers of the
 * answers, the environment interval and last the timer; from then on each tick writes requests,
 * and the answers come back through the notifications. The step goes on until an abort stops the
 * timer, so whether the timer is active also tells whether the step is still running. Answers set
 * an interim result on the way, and the abort sets the final one.
 */
#include "Measurement/StepTypes/DacKeepAliveStatus.h"

#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>
#include <Measurement/StepTypes/utils/ProtocolAnswer.h>

#include <DacUtils/ConfigurationValues.h>
#include <DacUtils/DeletedLater.h>
#include <Devices/utils/PublishJsonObject.h>

#include <CommonDRELM/Protocols/ProtocolMessageAttribute.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/AccessMode.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/MeasurementLogic/ThreadInterruption.h>
#include <Utilities/NotificationWrapper.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QThread>

namespace Measurement::StepTypes {
namespace {

const utils::FixedStepTypeSelfRegistration<DacKeepAliveStatus>
    DacKeepAliveStatusRegistration({QStringLiteral("dac.keepalive.status")},
                                   utils::RegistrationInstance());

// The conditions are asked for in turn, one in each environment request. The tick takes its index
// modulo the size of this list, so a further entry joins the rotation without other changes.
const QStringList &EnvironmentConditionTypes()
{
    static const QStringList types{QStringLiteral("humidity"), QStringLiteral("pressure"),
                                   QStringLiteral("temperature")};
    return types;
}

// Status keys whose attribute is cleared when an answer lacks them.
const QStringList &StatusKeysClearedWhenAbsent()
{
    static const QStringList keys{QStringLiteral("error")};
    return keys;
}

} // namespace

DacKeepAliveStatus::DacKeepAliveStatus() = default;

DacKeepAliveStatus::~DacKeepAliveStatus()
{
    // The thread's interruption may outlive this object, and the timer goes later.
    QObject::disconnect(m_abortConnection);
    // The timer is null if the step never came as far as startTicks. release() has to come before
    // deleteLater(), or the unique_ptr would delete the timer as well; stop() keeps it from
    // ticking until the event loop deletes it.
    if (m_keepAliveTimer) {
        m_keepAliveTimer->stop();
        m_keepAliveTimer.release()->deleteLater();
    }
}

QRegExp DacKeepAliveStatus::getParameterRegExp(const QString &) const
{
    return QRegExp();
}

bool DacKeepAliveStatus::executeStepInternal(const StepExecutionContainer &container)
{
    using Scope = Ambrisk::StepTypes::Interfaces::StepContextInterface::Scope;
    QVariant devicePathValue;
    // The null check on stepContext comes first and also covers the later uses: past the guard
    // below, the context is read and copied without another check.
    const bool hasDevicePath =
        container.stepContext &&
        container.stepContext->getData(Scope::SequenceScope, QStringLiteral("device_path"),
                                       devicePathValue) &&
        devicePathValue.canConvert<QString>() && !devicePathValue.toString().isEmpty();
    const auto appConfig = getAppConfig();
    if (!hasDevicePath || !appConfig) {
        MODULE_LOG().warning()
            << "DacStatus::executeStepInternal() count not extract the protocol path from the "
               "step execution "
            << "container. Abort the execution!";
        setResult(QStringLiteral("ERROR"), true);
        return false;
    }
    const QString devicePath = devicePathValue.toString();

    // Milliseconds between two ticks, kept when the sequence holds no keep_alive_timeout or one
    // that cannot convert to int.
    int interval = 100;
    QVariant timeout;
    if (container.stepContext->getData(Scope::SequenceScope, QStringLiteral("keep_alive_timeout"),
                                       timeout) &&
        timeout.canConvert<int>())
        interval = timeout.toInt();

    // Read once per execution: requests go below this connection, while the answers are published
    // below the device path. A connection entered later is not followed by a step that already
    // runs.
    const QString connectionPath = DacUtils::ReadConfigurationValue<QString>(
        appConfig, appConfig->getPathFromPathElements({devicePath, QStringLiteral("connection")}),
        QString());
    // The ticks start last, so that the request attributes exist and the watchers are active
    // before the first request goes out.
    makeRequests(appConfig, connectionPath);
    watchAnswers(appConfig, connectionPath, devicePath);
    watchEnvironmentInterval(appConfig, devicePath);
    startTicks(Utilities::MeasurementLogic::StepContextVisitor(container.stepContext), interval);
    return true;
}

void DacKeepAliveStatus::makeRequests(const RepositoryPtr &appConfig, const QString &connectionPath)
{
    const auto request = [&](const QString &message) {
        return std::make_shared<Utilities::AttributeWrapper>(
            appConfig,
            appConfig->getPathFromPathElements(
                {connectionPath, QStringLiteral("protocol"), message}),
            Bramlet::Notification::AnyUpdatePoint);
    };
    m_errorRequest = request(QStringLiteral("get_error"));
    m_environmentRequest = request(QStringLiteral("get_environment_condition"));
    m_statusRequest = request(QStringLiteral("get_status"));
}

void DacKeepAliveStatus::watchAnswers(const RepositoryPtr &appConfig, const QString &connectionPath,
                                      const QString &devicePath)
{
    // The path keeps a trailing %1 for the key of the answer: for device_status, arg("error")
    // later yields the path of its error attribute.
    const auto answerTemplate = [&](const QString &answer) {
        return appConfig->getPathFromPathElements(
            {devicePath, QStringLiteral("response"), answer, QStringLiteral("%1")});
    };
    const QString statusTemplate = answerTemplate(QStringLiteral("device_status"));
    const QString environmentTemplate = answerTemplate(QStringLiteral("environment_status"));
    const auto watch = [&](const QString &message) {
        auto wrapper = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
            appConfig,
            appConfig->getPathFromPathElements(
                {connectionPath, QStringLiteral("protocol"), message}),
            true, false);
        // A request is never stored (the attribute hands it to the device and refuses the
        // value), so each request's own write is reported as failed: the step has no use for
        // those reports. The answers come here straight from the thread that writes them,
        // without a pool thread between.
        wrapper->setUpdateFailuresHeard(false);
        wrapper->setUpdatesHeardOnWriter(true);
        return wrapper;
    };
    // The handlers hold a QPointer instead of this, so a notification that comes after the step's
    // destruction finds null and does nothing.
    const QPointer<DacKeepAliveStatus> self(this);
    m_statusNotification = watch(QStringLiteral("get_status"));
    m_statusNotification->connectUpdateHandler<QVariant>(
        [self, statusTemplate](const QVariant &value) {
            if (self)
                self->onHandleNewStatusAnswer(statusTemplate, value);
        });
    m_environmentNotification = watch(QStringLiteral("get_environment_condition"));
    m_environmentNotification->connectUpdateHandler<QVariant>([self, environmentTemplate](
                                                                  const QVariant &value) {
        if (self)
            self->onHandleNewEnvironment(environmentTemplate, utils::ProtocolAnswerObject(value));
    });
    // Activated after both handlers are connected, so that no notification arrives before there is
    // a handler for it.
    m_statusNotification->setActive(true);
    m_environmentNotification->setActive(true);
}

void DacKeepAliveStatus::watchEnvironmentInterval(const RepositoryPtr &appConfig,
                                                  const QString &devicePath)
{
    const QString intervalPath = appConfig->getPathFromPathElements(
        {devicePath, QStringLiteral("environment_request_timeout")});
    // An interval already configured is left alone. The default of 60000 is compared with elapsed
    // milliseconds in the tick, which makes it one minute.
    if (!appConfig->getAttributesQueryInterface()->getAttribute(intervalPath))
        appConfig->getAttributesManipulationInterface()->createAttribute(
            intervalPath, QVariant::fromValue<qint64>(60000), Bramlet::Notification::PostCreate,
            Bramlet::AppConfig::ReadWriteAccess);
    const QPointer<DacKeepAliveStatus> self(this);
    m_intervalNotification = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        appConfig, intervalPath, true, false);
    m_intervalNotification->connectUpdateHandler<QVariant>([self](const QVariant &value) {
        if (self) {
            bool ok = false;
            const qint64 milliseconds = value.toLongLong(&ok);
            self->m_environmentRequestInterval = ok ? milliseconds : 0;
        }
    });
    m_intervalNotification->setActive(true);
}

void DacKeepAliveStatus::startTicks(const Utilities::MeasurementLogic::StepContextVisitor &context,
                                    const int interval)
{
    // The ticks read these clocks through elapsed(), so they have to run before the tick timer
    // does. The first environment request is therefore due one interval after the start, not at
    // the first tick.
    m_environmentTimer.start();
    m_abortCheckTimer.start();
    m_keepAliveTimer = std::make_unique<QTimer>();
    // The context is captured by value because the ticks come after executeStepInternal has
    // returned.
    connect(m_keepAliveTimer.get(), &QTimer::timeout, this,
            [this, context] { onRequestStatusInformation(context); });
    // A sub-execution tells its thread of an abort: the step ends at once, and no tick reads the
    // request from the repository. Without one the ticks look for it.
    m_thread = QThread::currentThread();
    auto *const interruption = Utilities::MeasurementLogic::ThreadInterruption::current();
    m_abortTold = interruption != nullptr;
    // The timer is the receiver, so the handler runs in the timer's thread. The signal alone does
    // not end the step: the thread's interruption flag must be set when the handler runs.
    if (interruption)
        m_abortConnection =
            connect(interruption, &Utilities::MeasurementLogic::ThreadInterruption::interrupted,
                    m_keepAliveTimer.get(), [this] {
                        if (m_thread->isInterruptionRequested())
                            finishOnAbort();
                    });
    // Has to come before the check below: finishOnAbort does nothing while the timer is inactive,
    // so an abort found before the start would be lost.
    m_keepAliveTimer->start(interval);
    // Told before the connection was made.
    if (m_abortTold && m_thread->isInterruptionRequested())
        finishOnAbort();
}

// Reached from the interruption signal, from startTicks and from a tick. Whichever comes first
// stops the timer and sets the result; later calls return at the inactive timer, so the result is
// set once per run.
void DacKeepAliveStatus::finishOnAbort()
{
    if (!m_keepAliveTimer->isActive())
        return;
    m_keepAliveTimer->stop();
    setResult(QStringLiteral("FINISHED"), true);
}

// False as long as startTicks has not made the timer, true once finishOnAbort has stopped it.
bool DacKeepAliveStatus::isFinished() const
{
    // Only an abort stops the ticks; an answer after it leaves the result.
    return m_keepAliveTimer && !m_keepAliveTimer->isActive();
}

void DacKeepAliveStatus::onRequestStatusInformation(
    Utilities::MeasurementLogic::StepContextVisitor context)
{
    // The thread's flag is cheap enough to read at every tick. Without an interruption object the
    // context is asked instead, and only after more than 500 ms: with ticks every 100 ms that is
    // about every sixth one, so an abort can go unnoticed for some 600 ms.
    if (m_abortTold) {
        if (m_thread->isInterruptionRequested()) {
            finishOnAbort();
            return;
        }
    } else if (m_abortCheckTimer.elapsed() > 500) {
        if (context.isExecutionAbortRequested()) {
            finishOnAbort();
            return;
        }
        m_abortCheckTimer.restart();
    }
    if (m_environmentTimer.elapsed() > m_environmentRequestInterval) {
        // Counted up before use: from 0 the first request asks for index 1, pressure, then
        // temperature, then 3 % 3 = 0, humidity. With three types and an interval of 60000 ms,
        // each one is refreshed about every 180 seconds.
        ++m_environmentRequestCounter;
        const QString type = EnvironmentConditionTypes().at(
            int(m_environmentRequestCounter % quint64(EnvironmentConditionTypes().size())));
        m_environmentRequest->setValue<QString>(
            QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("type"), type}})
                                  .toJson(QJsonDocument::Compact)));
        m_environmentTimer.restart();
    }
    // Sent on every tick that does not end in an abort, whether or not an environment request has
    // just gone out.
    if (m_statusRequest)
        m_statusRequest->setValue<QString>(QStringLiteral("{}"));
}

// Takes the answer as text. Text that does not parse to a JSON object becomes an empty object and
// is handled as a status without any keys, which clears the error attribute.
void DacKeepAliveStatus::onHandleNewStatusInformation(QString publishPathTemplate,
                                                      QString newStatus)
{
    onHandleNewStatus(publishPathTemplate, QJsonDocument::fromJson(newStatus.toUtf8()).object());
}

void DacKeepAliveStatus::onHandleNewStatusAnswer(const QString &publishPathTemplate,
                                                 const QVariant &answer)
{
    onHandleNewStatus(publishPathTemplate, utils::ProtocolAnswerObject(answer));
}

void DacKeepAliveStatus::onHandleNewEnvironmentData(QString publishPathTemplate,
                                                    QString newEnvironmentData)
{
    onHandleNewEnvironment(publishPathTemplate,
                           QJsonDocument::fromJson(newEnvironmentData.toUtf8()).object());
}

// Both status entry points end here. A refused request has to return before anything is written,
// since an answer without an error key clears the attribute. After that come the clearing, the
// bits, the single leaves and the follow-up request for the error.
void DacKeepAliveStatus::onHandleNewStatus(const QString &publishPathTemplate,
                                           const QJsonObject &status)
{
    // The device protocol refused the request by its own policy (a data transfer runs): that
    // says nothing of the device, whose last status stays until a real one arrives.
    if (status.value(QLatin1String("status")).toString() == QLatin1String("request_failed") &&
        status.value(QLatin1String("error")).toString() ==
            CommonDRELM::Protocols::ProtocolMessageAttribute::Policy)
        return;
    const auto appConfig = getAppConfig();
    for (const QString &key : StatusKeysClearedWhenAbsent()) {
        if (status.contains(key))
            continue;
        DacUtils::WriteConfigurationValue(appConfig, publishPathTemplate.arg(key), QVariant());
        // Cleared, so the same value is written again when it comes back.
        m_publishedStatus.remove(key);
    }
    // The bits are also written as one whole object on each answer handled here. If the answer has
    // none, the object is empty, its error bit reads as false and no get_error request follows.
    const QJsonObject bits = status.value(QStringLiteral("status_bits")).toObject();
    DacUtils::WriteConfigurationValue(
        appConfig, publishPathTemplate.arg(QStringLiteral("status_bits")), QVariant(bits));
    // Each leaf is written only when it differs from the value published before (the stamp at
    // every answer), so that the observers of a single member hear of its changes only.
    const bool published = Devices::utils::PublishJsonObject(
        appConfig, publishPathTemplate, QStringLiteral("%1"), status, m_publishedStatus);
    // Asked on every status that reports the error: one error may replace another while the bit
    // stays set.
    if (bits.value(QStringLiteral("error")).toBool() && m_errorRequest)
        m_errorRequest->setValue<QString>(QStringLiteral("{}"));
    // While the ticks run, the result follows the latest status: a failed publish gives FAILED,
    // and the next one that works gives SUCCESS again. After an abort, FINISHED must stay.
    if (!isFinished())
        setResult(published ? QStringLiteral("SUCCESS") : QStringLiteral("FAILED"), false);
}

void DacKeepAliveStatus::onHandleNewEnvironment(const QString &publishPathTemplate,
                                                const QJsonObject &environment)
{
    // Every key is written on every answer.
    QHash<QString, QVariant> cache;
    // The cache is new and empty in each call, so no leaf can equal an earlier value; the status
    // keeps its cache in a member for the opposite effect. The return value is not used, so
    // environment answers leave the step's result as it is.
    Devices::utils::PublishJsonObject(getAppConfig(), publishPathTemplate, QStringLiteral("%1"),
                                      environment, cache);
}

} // namespace Measurement::StepTypes
