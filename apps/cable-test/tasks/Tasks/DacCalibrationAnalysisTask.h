#pragma once

#include <Utilities/GuiContextVisitor.h>

#include <QObject>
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
    // The newest request of the entry, which was added before the monitor heard of additions.
    void takeRequestAddedUnheard();

    QString lastAddedRequest;
    std::shared_ptr<Utilities::DataEntryMonitor> requestMonitor;
    std::shared_ptr<Calibration::ThreadedCalibrationAnalysisProvider> calibrationThread;
};

} // namespace Tasks
