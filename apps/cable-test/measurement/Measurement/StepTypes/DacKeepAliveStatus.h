#pragma once

#include <Utilities/FrameworkVisitor.h>
#include <Utilities/MeasurementLogic/EventLoopStepTypeProvider.h>
#include <Utilities/MeasurementLogic/StepContextVisitor.h>

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QTimer>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Utilities {
class AttributeWrapper;
class NotificationWrapper;
} // namespace Utilities
class QThread;

namespace Measurement::StepTypes {

// Keeps a test set's state current while its keep-alive sequence runs: "get_status" on every
// tick ("keep_alive_timeout" ms, 100 by default), one environment condition each
// "environment_request_timeout" ms (pressure, temperature, humidity in turn) and "get_error" after
// every status whose error bit is set. The
// answers are published below <device>/response/device_status and environment_status; a status
// request that the device protocol refused by its own policy (a data transfer runs) publishes
// nothing. The step ends only when its execution is asked to abort.
class DacKeepAliveStatus : public Utilities::MeasurementLogic::EventLoopStepTypeProvider,
                           public Utilities::FrameworkVisitor
{
    Q_OBJECT

public:
    DacKeepAliveStatus();
    ~DacKeepAliveStatus() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;

    // A status answer as the protocol's attribute holds it (how the step hears of them).
    void onHandleNewStatusAnswer(const QString &publishPathTemplate, const QVariant &answer);

public Q_SLOTS:
    void onRequestStatusInformation(Utilities::MeasurementLogic::StepContextVisitor context);
    void onHandleNewStatusInformation(QString publishPathTemplate, QString newStatus);
    void onHandleNewEnvironmentData(QString publishPathTemplate, QString newEnvironmentData);

private:
    using RepositoryPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

    bool executeStepInternal(const StepExecutionContainer &container) override;
    // The requests of the device's protocol below its connection.
    void makeRequests(const RepositoryPtr &appConfig, const QString &connectionPath);
    // The answers of the status and environment requests, published below the device.
    void watchAnswers(const RepositoryPtr &appConfig, const QString &connectionPath,
                      const QString &devicePath);
    // The environment interval below the device, made with its default when missing.
    void watchEnvironmentInterval(const RepositoryPtr &appConfig, const QString &devicePath);
    // Ticks every interval ms until the execution is asked to abort.
    void startTicks(const Utilities::MeasurementLogic::StepContextVisitor &context, int interval);

    void onHandleNewStatus(const QString &publishPathTemplate, const QJsonObject &status);
    void onHandleNewEnvironment(const QString &publishPathTemplate, const QJsonObject &environment);
    void finishOnAbort();
    bool isFinished() const;

    std::unique_ptr<QTimer> m_keepAliveTimer;
    std::shared_ptr<Utilities::NotificationWrapper> m_statusNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_environmentNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_intervalNotification;
    std::shared_ptr<Utilities::AttributeWrapper> m_statusRequest;
    std::shared_ptr<Utilities::AttributeWrapper> m_errorRequest;
    std::shared_ptr<Utilities::AttributeWrapper> m_environmentRequest;
    QElapsedTimer m_environmentTimer;
    quint64 m_environmentRequestCounter = 0;
    qint64 m_environmentRequestInterval = 60000;
    // A sub-execution tells its thread of an abort; without one the ticks look for it.
    QThread *m_thread = nullptr;
    bool m_abortTold = false;
    QMetaObject::Connection m_abortConnection;
    QElapsedTimer m_abortCheckTimer;
    // What was published of the status, by key: a member is written when it changed.
    QHash<QString, QVariant> m_publishedStatus;
};

} // namespace Measurement::StepTypes
