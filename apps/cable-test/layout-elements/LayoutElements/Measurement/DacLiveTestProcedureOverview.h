#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace Utilities {
class NotificationWrapper;
namespace Diagrams {
class DiagramRepositoryMonitor;
}
} // namespace Utilities

namespace LayoutElements::Measurement {

// The procedure of the device's running test as a diagram: the planned steps of the simple
// mode, or the target voltages of the shots (always for the VLF id), with the maximum charge.
class DacLiveTestProcedureOverview : public Shared::Layout::LayoutElementWidget,
                                     public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    DacLiveTestProcedureOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Shared::Layout::Orientation &orientation);
    ~DacLiveTestProcedureOverview() override;

    // Between two looks for a repository that is not there yet.
    static constexpr int RetryMs = 250;

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;

private:
    void onSimpleModeChanged(const bool &value);
    void createTestProcedureDiagram();
    bool isVlf() const;

    QGridLayout *gridLayoutContent = nullptr;
    QLabel *labelProcedureOverview = nullptr;
    QVBoxLayout *verticalLayoutProcedureOverview = nullptr;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> diagramMonitor;
    std::shared_ptr<Utilities::NotificationWrapper> simpleModeWrapper;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr diagram;
    bool simpleMode = false;
};

} // namespace LayoutElements::Measurement
