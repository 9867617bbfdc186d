#pragma once

#include <Utilities/FrameworkVisitor.h>

#include <QObject>
#include <QString>

#include <memory>

namespace Utilities {
class BindingNotificationWrapper;
}

namespace CommonDRELM::Tasks {

// Copies every new value of watched attributes unchanged to other attributes (a pattern
// diagram's display settings into its channel's pattern settings). Copies run on the thread
// that made the task and last as long as the task.
class PDChannelPatternMonitoringTask : public QObject, public Utilities::FrameworkVisitor
{
    Q_OBJECT

public:
    explicit PDChannelPatternMonitoringTask(QObject *parent);
    ~PDChannelPatternMonitoringTask() override;

    // Each call adds one more copy, also for a source path that is watched already.
    void monitorPatternProperty(const QString &sourcePath, const QString &targetPath);

private:
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
};

} // namespace CommonDRELM::Tasks
