#pragma once

#include "PDChannelDiagramElement.h"

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <Shared/Layout/LayoutElementWidget.h>

namespace Ui {
class PDQtUtDiagram;
}

namespace CommonDRELM::LayoutElements {

// Charge and voltage over time of one PD channel.
class PDQtUtDiagram : public Shared::Layout::LayoutElementWidget,
                      public CommonDRELM::Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    PDQtUtDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                  const Shared::Layout::Orientation &orientation);
    ~PDQtUtDiagram() override;

protected:
    void initializeUi() override;

private Q_SLOTS:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);

private:
    // Switches the diagram's right axis with the device's synchronisation source.
    void synchronisationSourceChanged(const QString &source);

    std::unique_ptr<Ui::PDQtUtDiagram> m_form;
    PDChannelDiagramElement m_channelDiagram;
};

} // namespace CommonDRELM::LayoutElements
