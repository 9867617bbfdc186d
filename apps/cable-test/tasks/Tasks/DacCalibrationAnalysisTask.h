#pragma once

#include <Utilities/GuiContextVisitor.h>

#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

namespace Calibration {
class ThreadedCalibrationAnalysisProvider;
}
namespace Utilities {
class DataEntryMonitor;
}

namespace Tasks {

// Hands every calibration analysis request added to or changed in the repository's request
// entry to the module's calibration thread.
class DacCalibrationAnalysisTask : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT
    Q_INTERFACES(Utilities::GuiContextVisitor)

public:
    explicit DacCalibrationAnalysisTask(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~DacCalibrationAnalysisTask() override;

public Q_SLOTS:
    void onAnalyseCalibrationRequest(const QString &uuid);

private:
    void onRequestAdded(const QString &uuid);
    // The requests of the entry that were added before the monitor heard of additions.
    void takeRequestsAddedUnheard();

    // Requests of the entry already taken, or there before the task.
    QSet<QString> knownRequests;
    std::shared_ptr<Utilities::DataEntryMonitor> requestMonitor;
    std::shared_ptr<Calibration::ThreadedCalibrationAnalysisProvider> calibrationThread;
};

} // namespace Tasks
