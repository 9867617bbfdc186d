#pragma once

#include "PDChannelDiagramElement.h"

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <Shared/Layout/LayoutElementWidget.h>

namespace Ui {
class PDPulsesDiagram;
}

namespace Utilities {
class BindingNotificationWrapper;
}

namespace CommonDRELM::LayoutElements {

// The pulses of one PD channel with its trigger level; the diagram's left-axis symmetry and the
// channel's "bipolar" setting follow each other.
class PDPulsesDiagram : public Shared::Layout::LayoutElementWidget,
                        public CommonDRELM::Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    PDPulsesDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const Shared::Layout::Orientation &orientation);
    ~PDPulsesDiagram() override;

protected:
    void initializeUi() override;

private Q_SLOTS:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);

private:
    QMap<QString, QString> placeholders() const;
    void bindSymmetryToBipolar();
    // Switches the diagram's right axis with the device's synchronisation source.
    void synchronisationSourceChanged(const QString &source);

    std::unique_ptr<Ui::PDPulsesDiagram> m_form;
    PDChannelDiagramElement m_channelDiagram;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
};

} // namespace CommonDRELM::LayoutElements
