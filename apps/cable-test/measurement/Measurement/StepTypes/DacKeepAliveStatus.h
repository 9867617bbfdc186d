#pragma once

#include <Measurement/StepTypes/utils/ProtocolAnswer.h>

#include <Utilities/FrameworkVisitor.h>
#include <Utilities/MeasurementLogic/EventLoopStepTypeProvider.h>
#include <Utilities/MeasurementLogic/StepContextVisitor.h>

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QTimer>

#include <atomic>
#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class KeptPathInterface;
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

    // A status answer as the protocol's attribute holds it (how the step hears of them): one that
    // differs from the one published before only in its time stamp writes what publishing it
    // whole would write, without walking it.
    void onHandleNewStatusAnswer(const QString &publishPathTemplate, const QVariant &answer);

public Q_SLOTS:
    void onHandleNewStatusInformation(QString publishPathTemplate, QString newStatus);
    void onHandleNewEnvironmentData(QString publishPathTemplate, QString newEnvironmentData);

private:
    bool executeStepInternal(const StepExecutionContainer &container) override;
    void onRequestStatusInformation(const Utilities::MeasurementLogic::StepContextVisitor &context);
    void publishStamp(const QString &publishPathTemplate, const QString &stamp);
    // False for an answer that publishes nothing (a request refused by the protocol's policy).
    bool onHandleNewStatus(const QString &publishPathTemplate, const QJsonObject &status);
    void onHandleNewEnvironment(const QString &publishPathTemplate, const QJsonObject &environment);
    void finishOnAbort();
    // "get_error" when the answer's status bits report the error.
    void requestErrorIfSet(const QJsonObject &bits);
    // Writes one member of the status below the template, through a path kept for its key.
    void writeStatusValue(const QString &publishPathTemplate, const QString &key,
                          const QVariant &value);

    // The result of an answer, unless the step has finished.
    void setAnswerResult(const QString &result);
    // No answer reaches the step through the gate after this.
    void closeAnswerGate();

    // The status answers are handled on the thread that writes them, one at a time: they reach
    // the step through the gate while it lives.
    struct AnswerGate
    {
        QMutex lock;
        DacKeepAliveStatus *step = nullptr;
    };
    std::shared_ptr<AnswerGate> m_answerGate;
    std::atomic<bool> m_finished{false};

    std::unique_ptr<QTimer> m_keepAliveTimer;
    std::shared_ptr<Utilities::NotificationWrapper> m_statusNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_environmentNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_intervalNotification;
    std::shared_ptr<Utilities::AttributeWrapper> m_statusRequest;
    // The status request is written at every tick, and the members written with every answer:
    // through kept paths (null where the repository keeps none: then by path).
    std::shared_ptr<Bramlet::AppConfig::Interfaces::KeptPathInterface> m_statusRequestPath;
    // By key, for the template they were made from.
    QHash<QString, std::shared_ptr<Bramlet::AppConfig::Interfaces::KeptPathInterface>>
        m_statusValuePaths;
    QString m_statusValuesTemplate;
    std::shared_ptr<Utilities::AttributeWrapper> m_errorRequest;
    std::shared_ptr<Utilities::AttributeWrapper> m_environmentRequest;
    QElapsedTimer m_environmentTimer;
    quint64 m_environmentRequestCounter = 0;
    qint64 m_environmentRequestInterval = 60000;
    QThread *m_thread = nullptr;
    bool m_abortTold = false;
    QMetaObject::Connection m_abortConnection;
    QElapsedTimer m_abortCheckTimer;
    QHash<QString, QVariant> m_publishedStatus;
    // The status answers, one after the other.
    utils::ProtocolAnswerMemo m_statusAnswers;
    // Whether the last status published was the memo's last answer (below the template), and
    // what its publication wrote whatever the stamp: the keys it cleared and its bits.
    bool m_answerPublished = false;
    QString m_answerTemplate;
    QStringList m_clearedStatusKeys;
    QVariant m_publishedBitsValue;
    // The status bits whose members m_publishedStatus holds as published.
    QJsonObject m_publishedBits;
    bool m_publishedBitsKnown = false;
};

} // namespace Measurement::StepTypes
