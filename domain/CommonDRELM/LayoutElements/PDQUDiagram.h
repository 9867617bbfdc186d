/*
 * Declares the element that shows one channel's charge over voltage diagram and hides it when the
 * synchronisation source offers no voltage reference.
 */
#pragma once

#include "PDChannelDiagramElement.h"

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <Shared/Layout/LayoutElementWidget.h>

namespace Ui {
class PDQUDiagram;
}

namespace CommonDRELM::LayoutElements {

// Charge over voltage of one PD channel, hidden while the device synchronises internally.
class PDQUDiagram : public Shared::Layout::LayoutElementWidget,
                    public CommonDRELM::Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    PDQUDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                const Shared::Layout::Orientation &orientation);
    // Defined in the source file, because unique_ptr needs the complete form type to delete it.
    ~PDQUDiagram() override;

protected:
    void initializeUi() override;

private Q_SLOTS:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);

private:
    // Acts on the visibility of marked widgets, where PDQtUtDiagram switches only an axis.
    void synchronisationSourceChanged(const QString &source);

    std::unique_ptr<Ui::PDQUDiagram> m_form;
    PDChannelDiagramElement m_channelDiagram;
};

} // namespace CommonDRELM::LayoutElements
