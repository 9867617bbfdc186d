#pragma once

#include "OverTimeDiagramForm.h"

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QPointer>

#include <memory>

namespace Utilities {
class DataEntryMonitor;
}
namespace Widgets {
class Saturation;
}

namespace LayoutElements::Diagrams {

// The test voltage of a VLF measurement over time, with the signal saturation of the device's
// latest shot at its left; each new result's shot becomes the device's selected shot.
class DacVlfVoltageOverTimeDiagram : public Shared::Layout::LayoutElementWidget,
                                     public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    DacVlfVoltageOverTimeDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Shared::Layout::Orientation &orientation);
    ~DacVlfVoltageOverTimeDiagram() override;

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void onNewDacResult(QString resultUuid);

private:
    void createDiagrams(const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);
    void displayResultInformation(const CommonDRELM::Entries::Test::DacResultV1ConstPtr &result);
    CommonDRELM::Entries::Test::ShotV1 loadShot(const QString &shotUuid) const;

    std::unique_ptr<OverTimeDiagramForm> ui;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> diagramMonitor;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr detailedDiagram;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr overviewDiagram;
    QPointer<Widgets::Saturation> saturation;
    std::shared_ptr<Utilities::DataEntryMonitor> resultMonitor;
};

} // namespace LayoutElements::Diagrams
