#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <QPointer>

#include <memory>

namespace Ui {
class DacMeasurementDiagram;
}

namespace Utilities {
class BindingNotificationWrapper;
class DataEntryMonitor;
} // namespace Utilities
namespace Widgets {
class Saturation;
}

namespace LayoutElements::Measurement {

// The periods of the device's newest shot (PD signal and test voltage) with the saturation of
// that shot, a wait page while the device acquires, and the newest shot published as the
// device's selected shot, which the diagram's providers follow.
class DacMeasurementDiagram : public Shared::Layout::LayoutElementWidget,
                              public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    enum class ResetType { eIdle = 0, ePending = 1, eFinished = 2 };
    Q_ENUM(ResetType)

    DacMeasurementDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                          const Shared::Layout::Orientation &orientation);
    ~DacMeasurementDiagram() override;

    // The one instance id of the diagram; stored settings of its axes rely on it.
    static QString InstanceId();

protected Q_SLOTS:
    void initializeUi() override;

private Q_SLOTS:
    void
    onDiagramRepositoryCreated(Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus status);
    void onNewDacResult(QString resultUuid);

protected:
    void retranslateUi() override;
    // Entered again, the element shows the device as it is: no wait for a shot that no
    // acquisition takes.
    void showEvent(QShowEvent *event) override;

private:
    void displayResultInformation(const CommonDRELM::Entries::Test::DacResultV1ConstPtr &result);
    void resetDisplay(const ResetType &type);
    // A held test takes no shot: the wait text says it is held.
    void showHeld(bool held);
    CommonDRELM::Entries::Test::ShotV1 loadShot(const QString &shotUuid) const;
    QString getShotEntryUuidPath() const;
    QString selectedShotPath() const;
    // The device's response to start_acquisition.
    QString acquisitionPath() const;

    std::unique_ptr<::Ui::DacMeasurementDiagram> ui;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr diagram;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> diagramMonitor;
    QPointer<Widgets::Saturation> saturation;
    std::shared_ptr<Utilities::BindingNotificationWrapper> bindings;
    std::shared_ptr<Utilities::DataEntryMonitor> resultMonitor;
    bool held = false;
};

} // namespace LayoutElements::Measurement
