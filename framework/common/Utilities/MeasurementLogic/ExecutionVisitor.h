#pragma once

#include <Utilities/FrameworkVisitor.h>

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>

class QWidget;

namespace Ambrisk::ExecutionContexts::Interfaces {
class ExecutionContextInterface;
}

namespace Utilities {
class NotificationWrapper;
}

namespace Utilities::MeasurementLogic {

// The handle of one running execution: it steers the execution through its control attributes
// and reports its end with finished().
class QUENBY_EXPORT ExecutionVisitor : public QObject, public Utilities::FrameworkVisitor
{
    Q_OBJECT

public:
    using ExecutionContextPtr =
        std::shared_ptr<Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterface>;

    // Starts the sequence as a new execution of the context.
    ExecutionVisitor(QObject *parent, const ExecutionContextPtr &executionContext,
                     const QString &sequenceName, QWidget *widget);
    ~ExecutionVisitor() override;

    // The execution's identifier; empty when the start failed.
    QString getId() const;
    // True once the end was reported, or once the measurement logic is unloaded (its unload
    // ends every execution, also when the report never arrives).
    bool hasEnded() const;

    QString controlPath(const QString &name);
    QString controlPath(const QStringList &elements);
    QString globalDataPath(const QString &name);
    QString globalDataPath(const QStringList &elements);

    void setControlAttribute(const QString &name, const QVariant &value);
    void setControlAttribute(const QStringList &elements, const QVariant &value);
    void setGlobalDataAttribute(const QString &name, const QVariant &value);
    void setGlobalDataAttribute(const QStringList &elements, const QVariant &value);

    // "AUTO", "STEP", "SKIP" or "BACK".
    void setMode(const QString &mode);
    void requestAbort();
    // Blocks until the execution waits for a mode, at most timeout ms; false when it did not.
    // Not from the thread that delivers configuration notifications.
    bool ensureWaitingForMode(unsigned long timeout);

Q_SIGNALS:
    // Once, when the started execution has ended.
    void finished();

private Q_SLOTS:
    void onFinishedUpdated(QString path, QVariant newValue, QVariant oldValue);

private:
    QString join(const QStringList &elements);
    void write(const QString &path, const QVariant &value);
    bool readBool(const QString &path);

    ExecutionContextPtr m_executionContext;
    QString m_executionId;
    QString m_sequenceName;
    std::shared_ptr<Utilities::NotificationWrapper> m_finishedWrapper;
    bool m_running = false;
};

} // namespace Utilities::MeasurementLogic
