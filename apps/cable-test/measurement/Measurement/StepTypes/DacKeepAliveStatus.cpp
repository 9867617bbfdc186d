#include "Measurement/StepTypes/DacKeepAliveStatus.h"

#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>
#include <Measurement/StepTypes/utils/ProtocolAnswer.h>
#include <Utilities/PublishJsonObjectToAttributes.h>

#include <DacUtils/ConfigurationValues.h>
#include <DacUtils/DeletedLater.h>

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
    closeAnswerGate();
    // The thread's interruption may outlive this object, and the timer goes later.
    QObject::disconnect(m_abortConnection);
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
    const Utilities::MeasurementLogic::StepContextVisitor context(container.stepContext);
    QVariant devicePathValue;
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

    int interval = 100;
    QVariant timeout;
    if (container.stepContext->getData(Scope::SequenceScope, QStringLiteral("keep_alive_timeout"),
                                       timeout) &&
        timeout.canConvert<int>())
        interval = timeout.toInt();

    const QString connectionPath = DacUtils::ReadConfigurationValue<QString>(
        appConfig, appConfig->getPathFromPathElements({devicePath, QStringLiteral("connection")}),
        QString());
    const auto protocolPath = [&](const QString &message) {
        return appConfig->getPathFromPathElements(
            {connectionPath, QStringLiteral("protocol"), message});
    };
    m_errorRequest = std::make_shared<Utilities::AttributeWrapper>(
        appConfig, protocolPath(QStringLiteral("get_error")),
        Bramlet::Notification::AnyUpdatePoint);
    m_environmentRequest = std::make_shared<Utilities::AttributeWrapper>(
        appConfig, protocolPath(QStringLiteral("get_environment_condition")),
        Bramlet::Notification::AnyUpdatePoint);
    m_environmentTimer.start();
    m_abortCheckTimer.start();

    const QString statusTemplate =
        appConfig->getPathFromPathElements({devicePath, QStringLiteral("response"),
                                            QStringLiteral("device_status"), QStringLiteral("%1")});
    const QString environmentTemplate = appConfig->getPathFromPathElements(
        {devicePath, QStringLiteral("response"), QStringLiteral("environment_status"),
         QStringLiteral("%1")});
    const QString intervalPath = appConfig->getPathFromPathElements(
        {devicePath, QStringLiteral("environment_request_timeout")});
    if (!appConfig->getAttributesQueryInterface()->getAttribute(intervalPath))
        appConfig->getAttributesManipulationInterface()->createAttribute(
            intervalPath, QVariant::fromValue<qint64>(60000), Bramlet::Notification::PostCreate,
            Bramlet::AppConfig::ReadWriteAccess);

    m_statusRequest = std::make_shared<Utilities::AttributeWrapper>(
        appConfig, protocolPath(QStringLiteral("get_status")),
        Bramlet::Notification::AnyUpdatePoint);
    m_statusRequestPath = appConfig->getAttributesManipulationInterface()->keepPath(
        m_statusRequest->getAttributePath());

    const QPointer<DacKeepAliveStatus> self(this);
    closeAnswerGate();
    m_answerGate = std::make_shared<AnswerGate>();
    m_answerGate->step = this;
    m_finished = false;
    m_statusNotification = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        appConfig, protocolPath(QStringLiteral("get_status")), true, false);
    m_statusNotification->connectUpdateHandler<QVariant>(
        [gate = m_answerGate, statusTemplate](const QVariant &value) {
            const QMutexLocker locker(&gate->lock);
            if (gate->step)
                gate->step->onHandleNewStatusAnswer(statusTemplate, value);
        });
    m_environmentNotification = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        appConfig, protocolPath(QStringLiteral("get_environment_condition")), true, false);
    m_environmentNotification->connectUpdateHandler<QVariant>([self, environmentTemplate](
                                                                  const QVariant &value) {
        if (self)
            self->onHandleNewEnvironment(environmentTemplate, utils::ProtocolAnswerObject(value));
    });
    // A request is never stored (the attribute hands it to the device and refuses the value),
    // so each request's own write is reported as failed: the step has no use for those reports.
    m_statusNotification->setUpdateFailuresHeard(false);
    m_environmentNotification->setUpdateFailuresHeard(false);
    // A status answer is published by the thread that writes it (the connection's, at every
    // poll), without waking this one; the rare environment answers come here straight from
    // their writer, without a pool thread between.
    m_statusNotification->setUpdateHandlersCalledOnWriter(true);
    m_environmentNotification->setUpdatesHeardOnWriter(true);
    m_statusNotification->setActive(true);
    m_environmentNotification->setActive(true);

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

    m_keepAliveTimer = std::make_unique<QTimer>();
    connect(m_keepAliveTimer.get(), &QTimer::timeout, this,
            [this, context] { onRequestStatusInformation(context); });
    // A sub-execution tells its thread of an abort: the step ends at once, and no tick reads the
    // request from the repository. Without one the ticks look for it.
    m_thread = QThread::currentThread();
    auto *const interruption = Utilities::MeasurementLogic::ThreadInterruption::current();
    m_abortTold = interruption != nullptr;
    if (interruption)
        m_abortConnection =
            connect(interruption, &Utilities::MeasurementLogic::ThreadInterruption::interrupted,
                    m_keepAliveTimer.get(), [this] {
                        if (m_thread->isInterruptionRequested())
                            finishOnAbort();
                    });
    m_keepAliveTimer->start(interval);
    // Told before the connection was made.
    if (m_abortTold && m_thread->isInterruptionRequested())
        finishOnAbort();
    return true;
}

void DacKeepAliveStatus::finishOnAbort()
{
    if (!m_keepAliveTimer->isActive())
        return;
    m_keepAliveTimer->stop();
    {
        // After an answer being handled: a later one leaves the result.
        const QMutexLocker locker(&m_answerGate->lock);
        m_finished = true;
    }
    setResult(QStringLiteral("FINISHED"), true);
}

void DacKeepAliveStatus::closeAnswerGate()
{
    // An answer being handled on its writer's thread ends first; later ones find no step.
    if (!m_answerGate)
        return;
    const QMutexLocker locker(&m_answerGate->lock);
    m_answerGate->step = nullptr;
}

void DacKeepAliveStatus::setAnswerResult(const QString &result)
{
    if (!m_finished)
        setResult(result, false);
}

void DacKeepAliveStatus::onRequestStatusInformation(
    const Utilities::MeasurementLogic::StepContextVisitor &context)
{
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
        ++m_environmentRequestCounter;
        const QString type = EnvironmentConditionTypes().at(
            int(m_environmentRequestCounter % quint64(EnvironmentConditionTypes().size())));
        m_environmentRequest->setValue<QString>(
            QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("type"), type}})
                                  .toJson(QJsonDocument::Compact)));
        m_environmentTimer.restart();
    }
    if (m_statusRequestPath)
        m_statusRequestPath->writeAttributeValue(QString(QStringLiteral("{}")),
                                                 Bramlet::Notification::AnyUpdatePoint);
    else if (m_statusRequest)
        m_statusRequest->setValue<QString>(QStringLiteral("{}"));
}

void DacKeepAliveStatus::writeStatusValue(const QString &publishPathTemplate, const QString &key,
                                          const QVariant &value)
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    if (publishPathTemplate != m_statusValuesTemplate) {
        m_statusValuePaths.clear();
        m_statusValuesTemplate = publishPathTemplate;
    }
    auto kept = m_statusValuePaths.find(key);
    if (kept == m_statusValuePaths.end())
        kept = m_statusValuePaths.insert(key,
                                         appConfig->getAttributesManipulationInterface()->keepPath(
                                             publishPathTemplate.arg(key)));
    if (kept.value())
        kept.value()->writeAttributeValue(value, Bramlet::Notification::PostUpdate);
    else
        DacUtils::WriteConfigurationValue(appConfig, publishPathTemplate.arg(key), value);
}

void DacKeepAliveStatus::onHandleNewStatusInformation(QString publishPathTemplate,
                                                      QString newStatus)
{
    m_answerPublished = false;
    onHandleNewStatus(publishPathTemplate, QJsonDocument::fromJson(newStatus.toUtf8()).object());
}

void DacKeepAliveStatus::onHandleNewStatusAnswer(const QString &publishPathTemplate,
                                                 const QVariant &answer)
{
    QString stamp;
    if (m_answerPublished && publishPathTemplate == m_answerTemplate &&
        m_statusAnswers.stampOnlyOf(answer, stamp)) {
        publishStamp(publishPathTemplate, stamp);
        return;
    }
    m_answerPublished = onHandleNewStatus(publishPathTemplate, m_statusAnswers.objectOf(answer));
    m_answerTemplate = publishPathTemplate;
}

void DacKeepAliveStatus::publishStamp(const QString &publishPathTemplate, const QString &stamp)
{
    // What publishing the whole answer writes when only its stamp changed: the members the
    // answer lacks cleared again, the bits as one object, and the stamp; the bits and the
    // error are the ones of the answer before.
    for (const QString &key : qAsConst(m_clearedStatusKeys))
        writeStatusValue(publishPathTemplate, key, QVariant());
    writeStatusValue(publishPathTemplate, QStringLiteral("status_bits"), m_publishedBitsValue);
    const QString key = utils::ProtocolAnswerMemo::StampKey();
    const QVariant value(stamp);
    const auto cached = m_publishedStatus.constFind(key);
    if (cached == m_publishedStatus.constEnd() || cached.value() != value) {
        m_publishedStatus.insert(key, value);
        writeStatusValue(publishPathTemplate, key, value);
    }
    requestErrorIfSet(m_publishedBitsValue.toJsonObject());
    setAnswerResult(QStringLiteral("SUCCESS"));
}

void DacKeepAliveStatus::requestErrorIfSet(const QJsonObject &bits)
{
    // Asked on every status that reports the error: one error may replace another while the bit
    // stays set.
    if (bits.value(QStringLiteral("error")).toBool() && m_errorRequest)
        m_errorRequest->setValue<QString>(QStringLiteral("{}"));
}

void DacKeepAliveStatus::onHandleNewEnvironmentData(QString publishPathTemplate,
                                                    QString newEnvironmentData)
{
    onHandleNewEnvironment(publishPathTemplate,
                           QJsonDocument::fromJson(newEnvironmentData.toUtf8()).object());
}

bool DacKeepAliveStatus::onHandleNewStatus(const QString &publishPathTemplate,
                                           const QJsonObject &status)
{
    // The device protocol refused the request by its own policy (a data transfer runs): that
    // says nothing of the device, whose last status stays until a real one arrives.
    if (status.value(QLatin1String("status")).toString() == QLatin1String("request_failed") &&
        status.value(QLatin1String("error")).toString() ==
            CommonDRELM::Protocols::ProtocolMessageAttribute::Policy)
        return false;
    const auto appConfig = getAppConfig();
    m_clearedStatusKeys.clear();
    for (const QString &key : StatusKeysClearedWhenAbsent()) {
        if (status.contains(key))
            continue;
        writeStatusValue(publishPathTemplate, key, QVariant());
        // Cleared, so the same value is written again when it comes back.
        m_publishedStatus.remove(key);
        m_clearedStatusKeys.append(key);
    }
    const QJsonValue bitsValue = status.value(QStringLiteral("status_bits"));
    const QJsonObject bits = bitsValue.toObject();
    m_publishedBitsValue = QVariant(bits);
    writeStatusValue(publishPathTemplate, QStringLiteral("status_bits"), m_publishedBitsValue);
    // Through the kept path of each key: the stamp changes at every answer.
    const auto write = [this, &publishPathTemplate](const QString &key, const QVariant &value) {
        writeStatusValue(publishPathTemplate, key, value);
    };
    // The bits rarely change: when they are the ones published last, each of them is cached with
    // its value and would be skipped one by one.
    if (bitsValue.isObject() && m_publishedBitsKnown && bits == m_publishedBits) {
        QJsonObject rest = status;
        rest.remove(QStringLiteral("status_bits"));
        Utilities::PublishJsonObjectToAttributes(
            appConfig, publishPathTemplate, QStringLiteral("%1"), rest, m_publishedStatus, write);
    } else {
        Utilities::PublishJsonObjectToAttributes(
            appConfig, publishPathTemplate, QStringLiteral("%1"), status, m_publishedStatus, write);
        m_publishedBitsKnown = bitsValue.isObject();
        m_publishedBits = bits;
    }
    requestErrorIfSet(bits);
    setAnswerResult(status.isEmpty() ? QStringLiteral("FAILED") : QStringLiteral("SUCCESS"));
    return true;
}

void DacKeepAliveStatus::onHandleNewEnvironment(const QString &publishPathTemplate,
                                                const QJsonObject &environment)
{
    // Every key is written on every answer.
    QHash<QString, QVariant> cache;
    Utilities::PublishJsonObjectToAttributes(getAppConfig(), publishPathTemplate,
                                             QStringLiteral("%1"), environment, cache);
}

} // namespace Measurement::StepTypes
