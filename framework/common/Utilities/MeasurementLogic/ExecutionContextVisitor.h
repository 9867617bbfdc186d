#pragma once

#include <Shared/Export.h>

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class QObject;
class QWidget;

namespace Ambrisk::ExecutionContexts::Interfaces {
class ExecutionContextInterface;
}
namespace Ambrisk::MeasurementLogic {
class MeasurementLogicInterface;
}

namespace Utilities::MeasurementLogic {

class ExecutionVisitor;

// Loads a sequence container into a new execution context and starts executions in it.
class QUENBY_EXPORT ExecutionContextVisitor
{
public:
    using ExecutionContextPtr =
        std::shared_ptr<Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterface>;

    // Settings are written in ascending key order once the context exists.
    ExecutionContextVisitor(
        const std::shared_ptr<Ambrisk::MeasurementLogic::MeasurementLogicInterface>
            &measurementLogic,
        const QVariant &containerData, const QMap<QString, QVariant> &settings);
    ExecutionContextVisitor(const ExecutionContextVisitor &other);
    ExecutionContextVisitor &operator=(const ExecutionContextVisitor &other);
    virtual ~ExecutionContextVisitor();

    // Null without an execution context.
    QPointer<ExecutionVisitor> execute(QObject *parent, const QString &sequenceName,
                                       QWidget *widget);
    // Writes <context path>.settings.<name>, creating the setting when it does not exist yet;
    // returns once it holds the value.
    void setSetting(const QString &name, const QVariant &value);

private:
    QString m_containerName;
    QString m_executionContextId;
    ExecutionContextPtr m_executionContext;
};

} // namespace Utilities::MeasurementLogic
